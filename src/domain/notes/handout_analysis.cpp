/*
 * Turns the text of handout pages into candidate tasks, a class format and the body of a note. The
 * analysis takes each page's cleaned pieces in order, tests a space-padded lower-case form of the
 * piece for phrases, and reads the date and time from the piece itself. What those readers found
 * is then cut out of the line to make the title. A piece needs a due word, or a work word together
 * with a date, to become a candidate. Nothing is kept between calls here; the expressions used for
 * titles belong to the calling thread.
 */
#include "domain/notes/handout_analysis.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "domain/notes/handout_dates.hpp"
#include "domain/text/truncate.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::handout {

namespace {

constexpr std::size_t kLongLineUnits = 240;
constexpr std::size_t kTitleUnits = 120;

using Phrases = std::initializer_list<std::string_view>;

// The text must come from normalize_words(), which leaves one space between words and one at each
// end. Padding the phrase the same way makes this a whole-word search: "lab" is found in " lab 3 "
// but not in " labor day ".
bool has_phrase(std::string_view normalized, Phrases phrases) {
  return std::any_of(phrases.begin(), phrases.end(), [&](std::string_view phrase) {
    std::string needle = " ";
    needle += phrase;
    needle += ' ';
    return normalized.find(needle) != std::string_view::npos;
  });
}

bool has_due_word(std::string_view normalized) {
  return has_phrase(normalized, {"due", "deadline", "submit", "submission", "turn in", "hand in"});
}

std::optional<TaskKind> kind_of_normalized(std::string_view normalized) {
  if (has_phrase(normalized, {"exam", "midterm", "mid-term", "final exam", "test"})) {
    return TaskKind::Exam;
  }
  // The order of these tests settles a line that names several kinds of work: "Quiz on the lab"
  // holds both "quiz" and "lab" and comes out as a quiz because this test runs before the
  // assignment words.
  if (has_phrase(normalized, {"quiz"})) return TaskKind::Quiz;
  if (has_phrase(normalized, {"assignment", "homework", "hw", "problem set", "pset", "paper",
                              "essay", "project", "lab report", "lab", "report", "presentation",
                              "worksheet", "reading response", "discussion post"})) {
    return TaskKind::Assignment;
  }
  return std::nullopt;
}

// Words separated by runs of white space, joined with one space.
std::string collapse(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  bool pending_space = false;
  while (at < text.size()) {
    const Utf8Char c = next_char(text, at);
    const std::size_t size = std::min(c.size, text.size() - at);
    if (is_white_space(c.code_point)) {
      // White space is only remembered here and written when the next visible character arrives,
      // so a run at the end leaves nothing behind. While out is still empty it is forgotten, which
      // drops a run at the start.
      pending_space = !out.empty();
    } else {
      if (pending_space) out += ' ';
      pending_space = false;
      out.append(text.substr(at, size));
    }
    at += size;
  }
  return out;
}

// A long line cut after each ".", "!" or "?" that white space follows.
std::vector<std::string_view> sentence_pieces(std::string_view line) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t at = 0;
  char32_t previous = 0;
  while (at < line.size()) {
    const Utf8Char c = next_char(line, at);
    const std::size_t size = std::min(c.size, line.size() - at);
    // In "Read 3.5 pages. Then submit." the dot inside 3.5 has no white space after it and stays,
    // while the dot after "pages" ends a piece.
    if (is_white_space(c.code_point) && (previous == '.' || previous == '!' || previous == '?')) {
      pieces.push_back(line.substr(start, at - start));
      // The next piece starts at the next character that is not white space.
      std::size_t next = at;
      while (next < line.size()) {
        const Utf8Char n = next_char(line, next);
        if (!is_white_space(n.code_point)) break;
        next += std::min(n.size, line.size() - next);
      }
      start = at = next;
      previous = 0;
      continue;
    }
    previous = c.code_point;
    at += size;
  }
  pieces.push_back(line.substr(start));
  return pieces;
}

bool on_boundary(std::string_view text, std::size_t at) {
  return at == text.size() ||
         (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U);
}

std::string replace_span(std::string_view text, Span span) {
  // A span that passes the end, runs backwards or would split a UTF-8 character leaves the text
  // uncut. For a good span, the space put in its place keeps the words on either side apart.
  if (span.end > text.size() || span.start > span.end || !on_boundary(text, span.start) ||
      !on_boundary(text, span.end)) {
    return std::string(text);
  }
  std::string out(text.substr(0, span.start));
  out += ' ';
  out.append(text.substr(span.end));
  return out;
}

bool is_trimmed_from_title(char32_t c) {
  return is_white_space(c) || c == '-' || c == U'\u2013' || c == U'\u2014' || c == ':' ||
         c == U'\u2022' || c == '*' || c == U'\u00B7' || c == '.' || c == ',' || c == '|';
}

std::string trim_title_marks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const Utf8Char c = next_char(text, start);
    if (!is_trimmed_from_title(c.code_point)) break;
    start += std::min(c.size, text.size() - start);
  }
  std::size_t end = text.size();
  while (end > start) {
    // Steps back over continuation bytes to the start of the last character, because marks such as
    // the en dash take three bytes and must be compared whole.
    std::size_t back = end - 1;
    while (back > start && (static_cast<unsigned char>(text[back]) & 0xC0U) == 0x80U) --back;
    if (!is_trimmed_from_title(next_char(text, back).code_point)) break;
    end = back;
  }
  return std::string(text.substr(start, end - start));
}

// "Essay 1 due Friday at 5pm" loses "5pm" and "Friday", then the due phrase, then the "at" left
// hanging at the end, and becomes "Essay 1". The hanging word can only be recognised after the
// other cuts. Without the compiled expressions, only the date and time are cut.
std::string title_of(const std::string& line, const std::optional<FoundDate>& date,
                     const std::optional<FoundTime>& time) {
  std::vector<Span> cuts;
  if (date) cuts.push_back(date->span);
  if (time) cuts.push_back(time->span);
  // The later span is cut first, since each cut changes the length of the text and would shift the
  // offsets of whatever stands after it.
  std::sort(cuts.begin(), cuts.end(), [](Span a, Span b) { return a.start > b.start; });
  std::string title = line;
  for (const Span& cut : cuts) title = replace_span(title, cut);
  if (const HandoutPatterns* p = handout_patterns()) {
    std::string without_due;
    std::size_t from = 0;
    for (const Match& m : p->due_phrase.find_all(title)) {
      without_due.append(title, from, m.span().start - from);
      without_due += ' ';
      from = m.span().end;
    }
    without_due.append(title, from);
    title = std::move(without_due);
    if (const auto m = p->trailing_preposition.find(title)) {
      title.erase(m->span().start, m->span().end - m->span().start);
    }
  }
  title = collapse(trim_title_marks(title));
  // A title cut down to almost nothing gives way to the full line: "HW due 10/12" would leave just
  // "HW", so the student sees the whole line instead.
  if (utf16_length(title) <= 2) return line;
  if (utf16_length(title) > kTitleUnits) {
    title = std::string(trim_white_space(take_scalars(title, kTitleUnits - 1)));
    title += "\u2026";
  }
  return title;
}

}  // namespace

std::string normalize_words(std::string_view text) {
  const std::string lower = to_lower(text);
  std::string out = " ";
  std::size_t at = 0;
  while (at < lower.size()) {
    const Utf8Char c = next_char(lower, at);
    at += std::min(c.size, lower.size() - at);
    const char32_t cp = (c.code_point >= 0x2010 && c.code_point <= 0x2015) ? U'-' : c.code_point;
    if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9') || cp == '-') {
      out += static_cast<char>(cp);
    } else if (out.back() != ' ') {
      out += ' ';
    }
  }
  if (out.back() != ' ') out += ' ';
  return out;
}

std::optional<std::string> detect_class_format(std::string_view text) {
  const std::string n = normalize_words(text);
  // Hybrid phrases are tested first, so a handout that mentions both a hybrid course and an online
  // class is reported as hybrid; online likewise wins over in-person.
  if (has_phrase(n, {"hybrid class", "hybrid course", "blended class", "blended course"})) {
    return "hybrid";
  }
  if (has_phrase(
          n, {"online class", "online course", "fully online", "remote instruction", "remote class",
              "remote course", "virtual class", "virtual course", "asynchronous course",
              "asynchronous class", "synchronous online", "zoom class"})) {
    return "online";
  }
  if (has_phrase(n, {"in-person class", "in person class", "in-person course", "in person course",
                     "meets in room", "classroom meeting"})) {
    return "inPerson";
  }
  return std::nullopt;
}

std::optional<TaskKind> kind_of(std::string_view line) {
  return kind_of_normalized(normalize_words(line));
}

std::vector<std::string> line_pieces(std::string_view page_text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // The bound includes the end itself, so text that is empty or ends in a newline gets one last
  // empty line. The length test below drops it, and the last flag ends the loop.
  while (at <= page_text.size()) {
    std::size_t end = page_text.find('\n', at);
    const bool last = end == std::string_view::npos;
    if (last) end = page_text.size();
    std::string_view line = page_text.substr(at, end - at);
    if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> pieces;
    if (utf16_length(line) > kLongLineUnits) {
      pieces = sentence_pieces(line);
    } else {
      pieces.push_back(line);
    }
    for (std::string_view piece : pieces) {
      std::string cleaned = collapse(piece);
      if (utf16_length(cleaned) > 3) out.push_back(std::move(cleaned));
    }
    if (last) break;
    at = end + 1;
  }
  return out;
}

std::string candidate_id(std::uint64_t page, std::string_view line) {
  std::uint32_t hash = 2166136261U;
  const auto mix = [&](char16_t unit) {
    hash ^= unit;
    hash *= 16777619U;
  };
  std::size_t at = 0;
  while (at < line.size()) {
    const Utf8Char c = next_char(line, at);
    at += std::min(c.size, line.size() - at);
    // The hash runs over UTF-16 units, so a character above U+FFFF is mixed in as its surrogate
    // pair: U+1F4DD gives 0xD83D and then 0xDCDD. Changing this would change the ids of lines that
    // hold such characters.
    if (c.code_point > 0xFFFF) {
      const char32_t v = c.code_point - 0x10000;
      mix(static_cast<char16_t>(0xD800 + (v >> 10)));
      mix(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      mix(static_cast<char16_t>(c.code_point));
    }
  }
  std::string digits;
  // Digits come out lowest first and are reversed afterwards. Testing at the end of the loop gives
  // a hash of zero the digit "0" and not an empty string.
  do {
    const std::uint32_t d = hash % 36;
    digits += static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10));
    hash /= 36;
  } while (hash != 0);
  std::reverse(digits.begin(), digits.end());
  return "p" + std::to_string(page) + "-" + digits;
}

HandoutAnalysis analyze(const std::vector<HandoutPage>& pages, Date today) {
  HandoutAnalysis out;
  // Two lines count as one task when kind, lower-cased title and date agree. Page and time are not
  // compared, so a deadline repeated on a later page adds nothing and the first mention keeps its
  // place.
  std::set<std::tuple<TaskKind, std::string, std::optional<Date>>> seen;
  bool full = false;
  for (const HandoutPage& page : pages) {
    if (full) break;
    for (std::string& line : line_pieces(page.text)) {
      const std::string words = normalize_words(line);
      const std::optional<TaskKind> kind = kind_of_normalized(words);
      const bool due_word = has_due_word(words);
      if (!due_word && !kind) continue;
      const std::optional<FoundDate> date = find_date(line, today);
      // "Submit the form" is kept without a date, marked as needing one and taken as an
      // assignment. "Lab safety" names work but has neither due word nor date and is dropped,
      // while "Lab 3, Oct 12" passes on its date.
      if (!due_word && !date) continue;
      const std::optional<FoundTime> time = date ? find_time(line) : std::nullopt;
      Candidate c;
      c.id = candidate_id(page.number, line);
      c.page = page.number;
      c.title = title_of(line, date, time);
      c.kind = kind.value_or(TaskKind::Assignment);
      if (date) c.date = date->date;
      if (time) c.time = time->time;
      c.needs_date = !date;
      // The line is moved only now because the id and the title are both made from it.
      c.line = std::move(line);
      if (!seen.emplace(c.kind, to_lower(c.title), c.date).second) continue;
      out.candidates.push_back(std::move(c));
      if (out.candidates.size() == kMaxCandidates) {
        full = true;
        break;
      }
    }
  }
  std::string all;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) all += '\n';
    all += pages[i].text;
  }
  // The format is read from all pages, including those the loop above skipped once the candidate
  // limit was reached. Joining with a newline, which normalises to a space, lets a phrase run
  // across a page break.
  out.class_format = detect_class_format(all);
  return out;
}

// Blank pages are left out but the others keep their own numbers, so pages 1 and 3 are headed
// "Page 1" and "Page 3". Each heading stands between blank lines, the form in which blocks() in
// handout_study recognises a page marker. With no text at all the body is empty.
std::string note_body(const std::vector<HandoutPage>& pages) {
  std::vector<std::pair<std::uint64_t, std::string_view>> kept;
  for (const HandoutPage& page : pages) {
    const std::string_view text = trim_white_space(page.text);
    if (!text.empty()) kept.emplace_back(page.number, text);
  }
  if (kept.size() == 1) return std::string(kept.front().second);
  std::string out;
  for (const auto& [number, text] : kept) {
    if (!out.empty()) out += "\n\n";
    out += "Page " + std::to_string(number) + "\n\n";
    out += text;
  }
  return out;
}

std::string clip(std::string_view text, std::size_t limit) { return truncate_js(text, limit); }

}  // namespace quillmark::domain::handout
