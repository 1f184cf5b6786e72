/*
 * Reads a timetable in CSV form into classes. parse_rows() splits the text into trimmed cells, the
 * first row becomes a map from normalized header to column, and header_cell() then finds each
 * value by a list of accepted column names. Days and times go through parse_days() and
 * parse_time(); a row that lacks a usable name, day or time range is counted as skipped rather
 * than failing the import. The term dates are taken from the first data row alone.
 */
#include "domain/imports/csv_schedule.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "domain/classes/class_form.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::imports {

namespace {

// Trims every cell, a quoted one too, and empties the buffer for the next cell.
void end_cell(Row& row, std::string& cell) {
  row.emplace_back(trim_white_space(cell));
  cell.clear();
}

void end_row(std::vector<Row>& rows, Row& row, std::string& cell) {
  end_cell(row, cell);
  // Rows whose cells are all empty are dropped, so blank lines and lines of bare commas do not
  // count as data.
  if (std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); })) {
    rows.push_back(std::move(row));
  }
  // A moved-from row has no promised content, so it is cleared before it is used again.
  row.clear();
}

// Matches whole lower-case words; the caller lowers the text first. A single "t" is Tuesday and
// "r" is Thursday.
std::optional<DayIndex> day_from_token(std::string_view word) {
  struct Name {
    std::string_view word;
    DayIndex day;
  };
  static constexpr Name kNames[] = {
      {"m", 0},         {"mo", 0},       {"mon", 0},     {"monday", 0}, {"t", 1},      {"tu", 1},
      {"tue", 1},       {"tues", 1},     {"tuesday", 1}, {"w", 2},      {"we", 2},     {"wed", 2},
      {"wednesday", 2}, {"r", 3},        {"th", 3},      {"thu", 3},    {"thur", 3},   {"thurs", 3},
      {"thursday", 3},  {"f", 4},        {"fr", 4},      {"fri", 4},    {"friday", 4}, {"sa", 5},
      {"sat", 5},       {"saturday", 5}, {"su", 6},      {"sun", 6},    {"sunday", 6}};
  for (const Name& n : kNames) {
    if (n.word == word) return n.day;
  }
  return std::nullopt;
}

// Lets "a.m." read as "am" and "Tues." as "tues".
std::string without_full_stops(std::string text) {
  std::erase(text, '.');
  return text;
}

// An unsigned decimal number of digits with one optional leading "+"; capped so that a long run
// of digits cannot overflow.
std::optional<int> small_number(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    // The cap keeps the next step at 1000009 or less, well within an int, and the capped value
    // still fails the hour and minute checks in parse_time().
    v = std::min(v * 10 + (c - '0'), 100000);
  }
  return v;
}

// These lists hold names as normalized_header() writes them, in lower case with single spaces.
// Their order is a priority: a "course" column is used before a "title" column.
const std::initializer_list<std::string_view> kName = {"course", "course name", "course title",
                                                       "class",  "class name",  "title"};
const std::initializer_list<std::string_view> kDays = {"days", "meeting days", "meeting day",
                                                       "day"};
const std::initializer_list<std::string_view> kStart = {"start", "start time", "meeting start",
                                                        "class start"};
const std::initializer_list<std::string_view> kEnd = {"end", "end time", "meeting end",
                                                      "class end"};
const std::initializer_list<std::string_view> kRoom = {"room", "location", "meeting location"};
const std::initializer_list<std::string_view> kInstructor = {"instructor", "teacher", "professor",
                                                             "faculty"};
const std::initializer_list<std::string_view> kCredits = {"credits", "credit", "credit hours",
                                                          "units"};
const std::initializer_list<std::string_view> kTermStart = {"semester start", "term start",
                                                            "semester begins", "term begins"};
const std::initializer_list<std::string_view> kTermEnd = {"semester end", "term end",
                                                          "semester ends", "term ends"};

std::string header_cell(const std::map<std::string, std::size_t, std::less<>>& header,
                        const Row& row, std::initializer_list<std::string_view> aliases) {
  for (std::string_view alias : aliases) {
    const auto it = header.find(alias);
    // A row may be shorter than the header, in which case the next name is tried. A cell that
    // exists but is empty ends the search and is returned empty.
    if (it != header.end() && it->second < row.size()) {
      return std::string(trim_white_space(row[it->second]));
    }
  }
  return {};
}

std::optional<Date> term_date(std::string_view cell) {
  if (auto d = read_ymd(cell)) return d;
  return read_mdy(cell);
}

// A decimal number as the credits cell holds it: optional sign, digits, optional fraction and
// exponent, nothing else.
std::optional<double> decimal(std::string_view s) {
  // The shape is checked by hand first because std::from_chars would also take "inf" and "nan".
  std::size_t at = 0;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
  const std::size_t digits_from = at;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
  std::size_t digit_count = at - digits_from;
  if (at < s.size() && s[at] == '.') {
    ++at;
    const std::size_t frac_from = at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
    digit_count += at - frac_from;
  }
  // Digits on either side of the point count together, so "3." and ".5" pass while "." alone does
  // not.
  if (digit_count == 0) return std::nullopt;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    const std::size_t exp_from = at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
    if (at == exp_from) return std::nullopt;
  }
  if (at != s.size()) return std::nullopt;
  std::string_view body = s;
  // std::from_chars takes a leading minus but not a plus.
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // Numbers too large for a double, such as "1e999", end up here as no value.
  if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> read_decimal(std::string_view text) { return decimal(text); }

// Walks the text once, either inside or outside quotes; delimiters and line breaks inside quotes
// are plain content. Blank rows are left out, so a row's index is not its line number.
std::expected<std::vector<Row>, std::string> parse_rows(std::string_view text, char delimiter,
                                                        bool strict) {
  std::vector<Row> rows;
  Row row;
  std::string cell;
  bool quoting = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoting) {
      if (c == '"') {
        // A doubled quote inside quotes stands for one: "say ""hi""" gives say "hi".
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell.push_back('"');
          ++i;
        } else {
          quoting = false;
        }
      } else {
        cell.push_back(c);
      }
    } else if (c == '"') {
      // Quotes may open in the middle of a cell as well, so ab"c,d" reads as abc,d.
      quoting = true;
    } else if (c == delimiter) {
      end_cell(row, cell);
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      end_row(rows, row, cell);
    } else {
      cell.push_back(c);
    }
  }
  // When not strict, an unclosed quote is accepted and the rest of the text has become part of the
  // last cell.
  if (quoting && strict) return std::unexpected(std::string(kUnfinishedQuote));
  // Stores a last row that has no line break after it. After a final line break it sees one empty
  // cell and adds nothing.
  end_row(rows, row, cell);
  return rows;
}

// Makes headers comparable: " Start_Time" and "start - time" both become "start time". The
// byte-order mark goes first, since it would otherwise stay glued to the first column's name.
std::string normalized_header(std::string_view cell) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  while (cell.starts_with(kBom)) cell.remove_prefix(kBom.size());
  std::string text = ascii_lower(trim_white_space(cell));
  std::replace(text.begin(), text.end(), '_', ' ');
  std::replace(text.begin(), text.end(), '-', ' ');
  std::string out;
  std::size_t at = 0;
  bool pending_space = false;
  while (at < text.size()) {
    const Utf8Char c = next_char(text, at);
    if (is_white_space(c.code_point)) {
      pending_space = true;
    } else {
      // A space is written only once another character follows, which joins runs of spaces into
      // one and leaves none at the ends.
      if (pending_space && !out.empty()) out.push_back(' ');
      pending_space = false;
      out.append(text, at, c.size);
    }
    at += c.size;
  }
  return out;
}

// Takes separate names as well as runs of letters: "Mon/Wed" gives 0 and 2, "MWF" gives 0, 2 and
// 4. The set keeps the days sorted and free of repeats.
std::vector<DayIndex> parse_days(std::string_view cell) {
  const std::string text = without_full_stops(ascii_lower(cell));
  std::set<DayIndex> days;
  std::size_t at = 0;
  std::string word;
  auto take_word = [&] {
    if (word.empty()) return;
    if (const auto day = day_from_token(word)) {
      days.insert(*day);
    } else {
      // Not a known name, so it is read letter by letter with "th" turned into "r" first: "tth"
      // becomes "tr", which is Tuesday and Thursday.
      std::string letters;
      for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == 't' && i + 1 < word.size() && word[i + 1] == 'h') {
          letters.push_back('r');
          ++i;
        } else {
          letters.push_back(word[i]);
        }
      }
      // One other letter rules out the whole word, so "online" adds no days instead of a few stray
      // ones.
      if (letters.find_first_not_of("mtwrf") == std::string::npos) {
        for (char c : letters) {
          // The position in "mtwrf" is the day index, from m at 0 to f at 4.
          days.insert(static_cast<DayIndex>(std::string_view("mtwrf").find(c)));
        }
      }
    }
    word.clear();
  };
  while (at < text.size()) {
    const Utf8Char c = next_char(text, at);
    const bool separator = is_white_space(c.code_point) || c.code_point == ',' ||
                           c.code_point == '/' || c.code_point == '&' || c.code_point == ';';
    if (separator) {
      take_word();
    } else {
      word.append(text, at, c.size);
    }
    at += c.size;
  }
  // The last word has no separator after it.
  take_word();
  return {days.begin(), days.end()};
}

// Gives minutes after midnight: "1:30 PM" is 13 * 60 + 30 = 810. Without a morning or afternoon
// mark the hour is read on the 24-hour clock.
std::optional<int> parse_time(std::string_view cell) {
  std::string text = without_full_stops(ascii_lower(trim_white_space(cell)));
  std::string_view t = text;
  int meridiem = 0;  // 1 morning, 2 afternoon
  if (t.ends_with("am") || t.ends_with("pm")) {
    meridiem = t[t.size() - 2] == 'a' ? 1 : 2;
    t.remove_suffix(2);
  } else if (t.ends_with("a") || t.ends_with("p")) {
    meridiem = t.back() == 'a' ? 1 : 2;
    t.remove_suffix(1);
  }
  t = trim_white_space(t);
  const std::size_t colon = t.find(':');
  // Without a colon this is the whole text, so "9am" has hour 9 and minute 0.
  const std::string_view hour_text = t.substr(0, colon);
  std::optional<int> minute = 0;
  if (colon != std::string_view::npos) {
    const std::string_view minute_text = t.substr(colon + 1);
    // Times with seconds, such as "9:00:00", are refused.
    if (minute_text.find(':') != std::string_view::npos) return std::nullopt;
    minute = small_number(minute_text);
  }
  const auto hour = small_number(hour_text);
  if (!hour || !minute || *minute > 59) return std::nullopt;
  int h = *hour;
  if (meridiem != 0) {
    if (h < 1 || h > 12) return std::nullopt;
    // On the 12-hour clock 12 am is hour 0, while 12 pm stays 12 and the other afternoon hours
    // gain 12.
    if (meridiem == 1 && h == 12) h = 0;
    if (meridiem == 2 && h != 12) h += 12;
  } else if (h > 23) {
    return std::nullopt;
  }
  return h * 60 + *minute;
}

ImportResult parse_csv_schedule(std::string_view text, std::size_t limit) {
  ImportResult result;
  // Reading the result without a check is fine because parse_rows() returns an error only in
  // strict mode.
  const std::vector<Row> rows = *parse_rows(text, ',', false);
  // A header and at least one data row are needed; rows[1] below depends on this.
  if (rows.size() < 2) return result;
  std::map<std::string, std::size_t, std::less<>> header;
  // If two columns normalize to the same name, the later one wins.
  for (std::size_t i = 0; i < rows.front().size(); ++i)
    header[normalized_header(rows.front()[i])] = i;

  // The limit counts classes kept, not rows read. Rows after the limit is reached are not looked
  // at and do not add to `skipped`.
  for (std::size_t r = 1; r < rows.size() && result.classes.size() < limit; ++r) {
    const Row& row = rows[r];
    std::string name = header_cell(header, row, kName);
    std::vector<DayIndex> days = parse_days(header_cell(header, row, kDays));
    const auto start = parse_time(header_cell(header, row, kStart));
    const auto end = parse_time(header_cell(header, row, kEnd));
    // The end must be later than the start on the same day, so a class that runs past midnight is
    // skipped.
    if (!start || !end || name.empty() || *end <= *start || days.empty()) {
      ++result.skipped;
      continue;
    }
    ClassItem item;
    // Has to come before the name is moved away in the next step.
    item.short_name = class_form::default_short(name);
    item.name = std::move(name);
    // Based on the classes kept so far, so a skipped row uses up no color.
    item.color = rotation_color(result.classes.size());
    item.days = std::move(days);
    // parse_time() returns at most 1439, which fits in 16 bits.
    item.start = static_cast<std::uint16_t>(*start);
    item.end = static_cast<std::uint16_t>(*end);
    item.remind_before = 15;
    if (std::string room = header_cell(header, row, kRoom); !room.empty())
      item.room = std::move(room);
    item.extra["alarm"] = true;
    if (std::string who = header_cell(header, row, kInstructor); !who.empty()) {
      item.extra["instructor"] = std::move(who);
    }
    // Credits that are missing, unreadable, zero or negative are left out, but the class is still
    // kept.
    if (const auto credits = decimal(header_cell(header, row, kCredits));
        credits && std::isfinite(*credits) && *credits > 0) {
      item.extra["credits"] = *credits;
    }
    result.classes.push_back(std::move(item));
  }

  const Row& first = rows[1];
  // This row counts even if it was skipped as a class. An end date without a start date is
  // ignored.
  if (const auto term_start = term_date(header_cell(header, first, kTermStart))) {
    ImportTerm term{.start = day_text(*term_start), .end = std::nullopt};
    if (const auto term_end = term_date(header_cell(header, first, kTermEnd))) {
      term.end = day_text(*term_end);
    }
    result.term = std::move(term);
  }
  return result;
}

}  // namespace quillmark::domain::imports
