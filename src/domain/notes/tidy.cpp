#include "domain/notes/tidy.hpp"

#include <algorithm>
#include <array>

#include "domain/notes/blanks.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes::tidy {

namespace {

constexpr std::size_t kHeadingUnits = 60;
constexpr std::size_t kLooseUnits = 90;
constexpr std::size_t kMaxUnits = 20'000;
constexpr std::string_view kAlreadyTidy = "This note already looks tidy.";

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) {
      lines.emplace_back(text.substr(from));
      return lines;
    }
    lines.emplace_back(text.substr(from, nl - from));
    from = nl + 1;
  }
}

std::string_view left_trim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const Utf8Char c = next_char(s, i);
    if (!is_white_space(c.code_point)) break;
    i += c.size;
  }
  return s.substr(i);
}

std::string_view right_trim(std::string_view s) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char c = next_char(s, i);
    i += c.size;
    if (!is_white_space(c.code_point)) end = i;
  }
  return s.substr(0, end);
}

bool starts_with_white_space(std::string_view s) {
  return !s.empty() && is_white_space(next_char(s, 0).code_point);
}

bool is_blank_line(std::string_view line) { return trim_blanks(line).empty(); }

bool is_heading_text(std::string_view t) {
  std::size_t hashes = 0;
  while (hashes < t.size() && t[hashes] == '#') ++hashes;
  return hashes >= 1 && hashes <= 3 && starts_with_white_space(t.substr(hashes));
}

bool is_heading_line(std::string_view line) { return is_heading_text(trim_blanks(line)); }

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool ends_sentence(std::string_view t) {
  return !t.empty() && (t.back() == '.' || t.back() == '!' || t.back() == '?');
}

bool capitals_heading(std::string_view t) {
  if (utf16_length(t) > kHeadingUnits || ends_sentence(t)) return false;
  std::size_t letters = 0;
  for (const char c : t) {
    if (!is_ascii_letter(c)) continue;
    if (c >= 'a' && c <= 'z') return false;
    ++letters;
  }
  return letters >= 3;
}

std::size_t word_count(std::string_view s) {
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char c = next_char(s, i);
    i += c.size;
    const bool space = is_white_space(c.code_point);
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

bool label_heading(std::string_view t) {
  if (!t.ends_with(':')) return false;
  const std::string_view h = right_trim(t.substr(0, t.size() - 1));
  return !h.empty() && utf16_length(h) <= kHeadingUnits &&
         h.find_first_of(".!?") == std::string_view::npos && word_count(h) <= 8;
}

struct Tallies {
  std::size_t headings = 0;
  std::size_t lists = 0;
  bool spacing = false;
};

std::string glyph_line(std::string_view line) {
  static constexpr std::array<std::string_view, 6> kGlyphs{
      "*", "\xc2\xb7", "\xe2\x80\xa2", "\xe2\x80\xa3", "\xe2\x96\xaa", "\xe2\x97\xa6"};
  const std::string_view r = right_trim(line);
  const std::string_view body = left_trim(r);
  for (const std::string_view g : kGlyphs) {
    if (body.starts_with(g) && starts_with_white_space(body.substr(g.size()))) {
      return std::string(r.substr(0, r.size() - body.size())) + "- " +
             std::string(left_trim(body.substr(g.size())));
    }
  }
  return std::string(r);
}

void tidy_lines(const std::vector<std::string>& run, std::vector<std::string>& out,
                Tallies& tally) {
  std::vector<std::string> lines;
  lines.reserve(run.size());
  for (const std::string& line : run) lines.push_back(glyph_line(line));

  // Whether a later line of the run has text, for each line.
  std::vector<bool> text_below(lines.size(), false);
  for (std::size_t i = lines.size(); i-- > 1;)
    text_below[i - 1] = text_below[i] || !is_blank_line(lines[i]);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (is_blank_line(line) || is_structured_line(line)) continue;
    const std::string_view t = trim_blanks(line);
    if (capitals_heading(t) || (text_below[i] && label_heading(t))) {
      std::string_view h = t;
      if (h.ends_with(':')) h = right_trim(h.substr(0, h.size() - 1));
      lines[i] = "## " + std::string(h);
      ++tally.headings;
    }
  }

  auto loose = [&](const std::string& line) {
    if (is_blank_line(line) || is_structured_line(line)) return false;
    const std::string_view t = trim_blanks(line);
    return utf16_length(t) <= kLooseUnits && !t.ends_with(',');
  };
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t k = 0;
    while (i + k < lines.size() && loose(lines[i + k])) ++k;
    if (k >= 2) {
      for (std::size_t n = 0; n < k; ++n)
        out.push_back("- " + std::string(trim_blanks(lines[i + n])));
      ++tally.lists;
      i += k;
    } else {
      out.push_back(lines[i]);
      ++i;
    }
  }
}

// Copies a fence or columns block from line i on; returns the index after it.
std::size_t copy_block(const std::vector<std::string>& lines, std::size_t i,
                       std::vector<std::string>& out, bool (*closes)(std::string_view)) {
  out.push_back(lines[i]);
  for (++i; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    if (closes(trim_blanks(lines[i]))) return i + 1;
  }
  return i;
}

bool is_fence(std::string_view t) { return t.starts_with("```"); }
bool is_columns_open(std::string_view t) { return t == ":::columns"; }
bool is_columns_close(std::string_view t) { return t == ":::"; }

std::string collapse_blank_lines(std::string_view joined) {
  std::string out;
  bool seen_text = false;
  bool blank_between = false;
  for (const std::string& raw : split_lines(joined)) {
    std::string_view line = raw;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty()) {
      blank_between = true;
      continue;
    }
    if (seen_text) out += blank_between ? "\n\n" : "\n";
    out.append(line);
    seen_text = true;
    blank_between = false;
  }
  return std::string(trim_blanks(out));
}

std::string summary_of(const Tallies& t) {
  std::vector<std::string> parts;
  if (t.headings == 1) parts.emplace_back("added a heading");
  if (t.headings > 1) parts.push_back("added " + std::to_string(t.headings) + " headings");
  if (t.lists > 0) parts.emplace_back("grouped loose lines into lists");
  if (parts.empty() && t.spacing) parts.emplace_back("tidied the spacing");
  if (parts.empty()) return "Tidied the layout.";
  std::string s = parts.back();
  if (parts.size() > 1) {
    std::string head;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) head += (i > 0 ? ", " : "") + parts[i];
    s = head + " and " + s;
  }
  s[0] = static_cast<char>(s[0] - 'a' + 'A');  // every part starts with an ASCII letter
  return s + ".";
}

}  // namespace

bool is_structured_line(std::string_view line) {
  const std::string_view t = trim_blanks(line);
  if (t.empty()) return false;
  if ((t[0] == '-' || t[0] == '*') && starts_with_white_space(t.substr(1))) return true;
  std::size_t digits = 0;
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
  if (digits > 0 && digits < t.size() && t[digits] == '.' &&
      starts_with_white_space(t.substr(digits + 1)))
    return true;
  return is_heading_text(t) || t[0] == '>';
}

TidyResult tidy_note(std::string_view text) {
  std::string unified;
  unified.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      unified += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      unified += text[i];
    }
  }
  const std::vector<std::string> lines = split_lines(unified);

  Tallies tally;
  std::vector<std::string> out;
  std::vector<std::string> run;
  auto flush = [&] {
    tidy_lines(run, out, tally);
    run.clear();
  };
  for (std::size_t i = 0; i < lines.size();) {
    const std::string_view t = trim_blanks(lines[i]);
    if (is_fence(t)) {
      flush();
      i = copy_block(lines, i, out, is_fence);
    } else if (is_columns_open(t)) {
      flush();
      i = copy_block(lines, i, out, is_columns_close);
    } else if (left_trim(lines[i]).starts_with("|")) {
      flush();
      for (; i < lines.size() && left_trim(lines[i]).starts_with("|"); ++i)
        out.emplace_back(right_trim(lines[i]));
    } else {
      run.push_back(lines[i]);
      ++i;
    }
  }
  flush();

  std::string joined;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i > 0) {
      if (is_heading_line(out[i]) && !is_blank_line(out[i - 1])) {
        joined += '\n';
        tally.spacing = true;
      }
      joined += '\n';
    }
    joined += out[i];
  }

  std::string result = collapse_blank_lines(joined);
  if (result != joined) tally.spacing = true;
  if (result == text || result.empty() || utf16_length(result) > kMaxUnits)
    return {std::string(text), std::string(kAlreadyTidy), false};
  return {std::move(result), summary_of(tally), true};
}

Diff line_diff(std::string_view old_text, std::string_view new_text) {
  const std::vector<std::string> a = split_lines(old_text);
  const std::vector<std::string> b = split_lines(new_text);
  Diff diff;
  if (old_text == new_text) {
    for (const std::string& line : a) diff.emplace_back(LineKind::Same, line);
    return diff;
  }
  // The walk emits a common head as Same whatever follows it, so the table can start after it.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) {
    diff.emplace_back(LineKind::Same, a[head]);
    ++head;
  }
  const std::size_t n = a.size() - head;
  const std::size_t m = b.size() - head;
  if (n != 0 && m != 0 && (n + 1) > kMaxDiffCells / (m + 1)) {
    for (std::size_t i = head; i < a.size(); ++i) diff.emplace_back(LineKind::Removed, a[i]);
    for (std::size_t j = head; j < b.size(); ++j) diff.emplace_back(LineKind::Added, b[j]);
    return diff;
  }
  // Counts never exceed the line counts, which the cell cap keeps far below 2^32.
  const std::size_t width = m + 1;
  std::vector<std::uint32_t> table((n + 1) * width, 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * width + j]; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      at(i, j) =
          a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < n && j < m) {
    if (a[head + i] == b[head + j]) {
      diff.emplace_back(LineKind::Same, a[head + i]);
      ++i;
      ++j;
    } else if (at(i + 1, j) < at(i, j + 1)) {
      diff.emplace_back(LineKind::Added, b[head + j]);
      ++j;
    } else {
      diff.emplace_back(LineKind::Removed, a[head + i]);
      ++i;
    }
  }
  for (; i < n; ++i) diff.emplace_back(LineKind::Removed, a[head + i]);
  for (; j < m; ++j) diff.emplace_back(LineKind::Added, b[head + j]);
  return diff;
}

}  // namespace quillmark::domain::notes::tidy
