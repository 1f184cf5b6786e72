/*
 * Reduces note bodies to plain text for titles, previews and searches, and turns dates into
 * labels. The note-wide functions send each line from for_each_line through strip_markers, which
 * cuts the block marker measured by marker_len and then runs the strip passes over the rest.
 * Searches are substring tests on lower-cased text, so a query has to pass through search_query
 * before it is compared with a SearchText.
 */
#include "domain/notes/note_text.hpp"

#include <algorithm>

#include "domain/core/calendar.hpp"
#include "domain/notes/blanks.hpp"
#include "domain/notes/markdown.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Calls f once more than there are newlines: "a\n" gives "a" and an empty line, and an empty body
// gives one empty line.
template <typename F>
void for_each_line(std::string_view body, F&& f) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = body.find('\n', start);
    f(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// Each pass below copies the text between the places it changes in one piece: this copies
// s[from, mark) (to the end when no mark was found) and returns where the copy stopped.
std::size_t copy_to_mark(std::string& out, std::string_view s, std::size_t from,
                         std::size_t mark) {
  // npos is larger than any size, so a missing mark copies to the end, and callers stop when the
  // result equals s.size().
  const std::size_t end = std::min(mark, s.size());
  out += s.substr(from, end - from);
  return end;
}

// "[[colour|text]]" becomes "text" where a "]]" follows; other "[[" stay.
std::string strip_pens(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    i = copy_to_mark(out, s, i, s.find("[[", i));
    if (i == s.size()) break;
    bool replaced = false;
    for (NoteColor c : kNoteColors) {
      const std::string_view name = color_name(c);
      const std::size_t bar = i + 2 + name.size();
      // compare accepts a start equal to the size, so a "[[" at the very end simply fails to
      // match.
      if (s.compare(i + 2, name.size(), name) != 0 || bar >= s.size() || s[bar] != '|') continue;
      const std::size_t close = s.find("]]", bar + 1);
      if (close == std::string_view::npos) continue;
      out += s.substr(bar + 1, close - bar - 1);
      i = close + 2;
      replaced = true;
      break;
    }
    if (replaced) continue;
    // Only one bracket is passed over, so "[[[red|x]]" still matches from its second bracket and
    // gives "[x".
    out += '[';
    ++i;
  }
  return out;
}

// Keeps the label and drops the target, so "see [docs](u)" becomes "see docs"; a bracket that
// starts no link is copied alone and the scan goes on behind it.
std::string strip_links(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    i = copy_to_mark(out, s, i, s.find('[', i));
    if (i == s.size()) break;
    const std::size_t rb = s.find(']', i + 1);
    if (rb != std::string_view::npos && rb + 1 < s.size() && s[rb + 1] == '(') {
      const std::size_t rp = s.find(')', rb + 2);
      if (rp != std::string_view::npos) {
        out += s.substr(i + 1, rb - i - 1);
        i = rp + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

// Stars and backticks go one by one, but equals signs and underscores only in pairs: "==hi=="
// gives "hi" while "a_b" stays whole.
std::string strip_emphasis(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    i = copy_to_mark(out, s, i, s.find_first_of("*`=_", i));
    if (i == s.size()) break;
    if (s[i] == '*' || s[i] == '`') {
      ++i;
    } else if ((s[i] == '=' || s[i] == '_') && i + 1 < s.size() && s[i + 1] == s[i]) {
      i += 2;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string resolve_escapes(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    i = copy_to_mark(out, s, i, s.find('\\', i));
    if (i == s.size()) break;
    if (i + 1 < s.size() &&
        std::string_view("*=[\\]_`").find(s[i + 1]) != std::string_view::npos) {
      // The escaped character is stepped over too, so two backslashes give one and the second
      // starts no escape of its own.
      out += s[++i];
      continue;
    }
    out += s[i];
  }
  return out;
}

bool is_structural(std::string_view rest) {
  if (rest.starts_with("```") && !contains_line_break(rest)) return true;
  const std::string_view t = trim_blanks_end(rest);
  return t == ":::" || t == ":::col" || t == ":::columns";
}

std::string lower_query(std::string_view q) { return to_lower(trim_blanks(q)); }

}  // namespace

std::string note_title(const Note& note) {
  if (const std::string_view t = trim_blanks(note.title); !t.empty()) return std::string(t);
  std::optional<std::string> found;
  for_each_line(note.body, [&](std::string_view line) {
    // for_each_line cannot be stopped, so lines after the first hit are passed over here.
    if (found) return;
    const std::string stripped = strip_markers(line);
    if (const std::string_view t = trim_blanks(stripped); !t.empty())
      found = truncate_js(t, kTitleUnits);
  });
  return found ? *found : std::string("Untitled note");
}

std::string note_preview(std::string_view body, std::size_t max_units) {
  std::string joined;
  for_each_line(body, [&](std::string_view line) {
    const std::string stripped = strip_markers(line);
    const std::string_view t = trim_blanks(stripped);
    if (t.empty()) return;
    if (!joined.empty()) joined += ' ';
    joined += t;
  });
  std::string result(trim_blanks(joined));
  if (utf16_length(result) <= max_units) return result;
  // One unit is held back for the ellipsis; the zero case keeps the subtraction from wrapping.
  return truncate_js(result, max_units == 0 ? 0 : max_units - 1) + "\u2026";
}

std::string strip_markers(std::string_view line) {
  if (trim_blanks_start(line).starts_with('|')) {
    if (markdown::is_table_delimiter(line)) return {};
    std::string joined;
    const auto cells = markdown::split_row(line);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) joined += ' ';
      joined += cells[i];
    }
    return std::string(trim_blanks(strip_pens(joined)));
  }
  const std::string_view rest = line.substr(marker_len(line));
  if (is_structural(rest)) return {};
  // Pens go before links: in "[[red|[a](u)]]" the link pass would otherwise pair the first bracket
  // with the one after "a" and break the pen.
  return resolve_escapes(strip_emphasis(strip_links(strip_pens(rest))));
}

std::string note_text(std::string_view body) {
  std::string out;
  bool first = true;
  for_each_line(body, [&](std::string_view line) {
    // The newline goes in front of each line but the first, and marker lines stay as empty ones,
    // so line numbers match the body.
    if (!first) out += '\n';
    first = false;
    out += strip_markers(line);
  });
  return out;
}

bool matches_search(const Note& note, std::string_view query) {
  const std::string q = search_query(query);
  return q.empty() || matches_search(search_text(note), q);
}

SearchText search_text(const Note& note) {
  return {to_lower(note.title), to_lower(note_text(note.body))};
}

std::string search_query(std::string_view typed) { return lower_query(typed); }

bool matches_search(const SearchText& note, std::string_view query) {
  return query.empty() || note.title.find(query) != std::string::npos ||
         note.text.find(query) != std::string::npos;
}

std::string day_label(std::string_view s, Date today) {
  const bool shaped = s.size() == 10 && is_digit(s[0]) && is_digit(s[1]) && is_digit(s[2]) &&
                      is_digit(s[3]) && s[4] == '-' && is_digit(s[5]) && is_digit(s[6]) &&
                      s[7] == '-' && is_digit(s[8]) && is_digit(s[9]);
  if (!shaped) return std::string(s);
  auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + (s[at + i] - '0');
    return v;
  };
  int year = num(0, 4);
  // Years below 100 count from 1900, so "0025" is 1925.
  if (year < 100) year += 1900;
  const int month = num(5, 2);
  const int day = num(8, 2);
  using namespace std::chrono;
  year_month ym = std::chrono::year{year} / January;
  ym += months{month == 0 ? -1 : month - 1};
  // Months and days beyond their range roll over: "2024-02-30" is 29 days after 1 February, so 1
  // March, and day 0 is the last day of the month before.
  const sys_days d = sys_days{ym / 1} + days{day == 0 ? -1 : day - 1};
  const Date date{d};
  if (date == today) return "Today";
  if (d == sys_days{today} - days{1}) return "Yesterday";
  return std::string(weekday_short(weekday_index(date))) + ", " +
         std::string(month_short(static_cast<unsigned>(date.month()))) + " " +
         std::to_string(static_cast<unsigned>(date.day()));
}

std::size_t marker_len(std::string_view line) {
  std::size_t i = 0;
  // Up to three blanks of indent count towards the length; a fourth stays in s, where no marker
  // can match it, and the result is 0.
  for (int n = 0; n < 3 && i < line.size(); ++n) {
    const Utf8Char c = next_char(line, i);
    if (!is_blank_char(c.code_point)) break;
    i += c.size;
  }
  const std::string_view s = line.substr(i);
  auto blanks_after = [&](std::size_t at) { return leading_blanks(s.substr(at)); };
  std::size_t hashes = 0;
  while (hashes < s.size() && s[hashes] == '#') ++hashes;
  if (hashes >= 1 && hashes <= 3) {
    if (const std::size_t b = blanks_after(hashes); b > 0) return i + hashes + b;
  }
  if (!s.empty() && s[0] == '>') {
    // A quote takes one blank at most, so further ones stay in the text.
    std::size_t n = 1;
    if (s.size() > 1) {
      const Utf8Char c = next_char(s, 1);
      if (is_blank_char(c.code_point)) n += c.size;
    }
    return i + n;
  }
  if (!s.empty() && (s[0] == '-' || s[0] == '*')) {
    if (const std::size_t b = blanks_after(1); b > 0) {
      std::size_t n = 1 + b;
      const std::string_view r = s.substr(n);
      // For "- [x] a" the dash and blank give 2, the box 3 and its blank 1, so 6; the blank after
      // the box may be missing.
      if (r.starts_with("[ ]") || r.starts_with("[x]") || r.starts_with("[X]"))
        n += 3 + blanks_after(n + 3);
      return i + n;
    }
  }
  std::size_t digits = 0;
  while (digits < s.size() && is_digit(s[digits])) ++digits;
  if (digits > 0 && digits < s.size() && s[digits] == '.') {
    if (const std::size_t b = blanks_after(digits + 1); b > 0) return i + digits + 1 + b;
  }
  return 0;
}

// The wrappers go inside the outer blanks; a blank line comes back unchanged.
std::string wrap_line(std::string_view line, std::string_view open, std::string_view close) {
  const std::string_view t = trim_blanks(line);
  if (t.empty()) return std::string(line);
  const auto lead = static_cast<std::size_t>(t.data() - line.data());
  return std::string(line.substr(0, lead)) + std::string(open) + std::string(t) +
         std::string(close) + std::string(line.substr(lead + t.size()));
}

std::optional<std::string> first_meaningful_line(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string collapsed;
    bool pending_space = false;
    for (std::size_t i = 0; i < line.size();) {
      const Utf8Char c = next_char(line, i);
      if (is_white_space(c.code_point)) {
        // White space is only noted here and written before the next character, so none is left at
        // either end.
        pending_space = !collapsed.empty();
      } else {
        if (pending_space) collapsed += ' ';
        pending_space = false;
        collapsed.append(line, i, c.size);
      }
      i += c.size;
    }
    if (utf16_length(collapsed) > 3) return collapsed;
  }
  return std::nullopt;
}

}  // namespace quillmark::domain::notes
