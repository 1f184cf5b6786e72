/*
 * Reads and applies what an import yields: strict parsing of two date spellings, the class colour
 * rotation, the import plan, the term's effect on a profile and the JSON form of a result. The
 * date readers move one shared position through the text with small helpers and accept a date only
 * if the whole text is used up. Term dates stay text when read from JSON; apply_term turns them
 * into dates, so a bad one shows up there and not while reading.
 */
#include "domain/imports/import_result.hpp"

#include "domain/core/calendar.hpp"
#include "domain/documents/record_documents.hpp"

namespace quillmark::domain::imports {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One to `max` ASCII digits at `at`; advances past them.
std::optional<unsigned> digits(std::string_view s, std::size_t& at, std::size_t min,
                               std::size_t max) {
  unsigned v = 0;
  std::size_t n = 0;
  // Stops at `max` even if more digits follow; the next check then meets a digit where it wants a
  // separator or the end, so "2026-011-2" is refused.
  while (at < s.size() && n < max && is_digit(s[at])) {
    v = v * 10 + static_cast<unsigned>(s[at] - '0');
    ++at;
    ++n;
  }
  if (n < min) return std::nullopt;
  return v;
}

// Moves `at` only on a match.
bool literal(std::string_view s, std::size_t& at, char c) {
  if (at >= s.size() || s[at] != c) return false;
  ++at;
  return true;
}

// Digits in the right places may still name no real day, such as 2026-02-30.
std::optional<Date> checked(unsigned y, unsigned m, unsigned d) {
  const Date date = make_date(static_cast<int>(y), m, d);
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace

std::optional<Date> read_ymd(std::string_view s) {
  std::size_t at = 0;
  const auto y = digits(s, at, 4, 4);
  if (!y || !literal(s, at, '-')) return std::nullopt;
  const auto m = digits(s, at, 1, 2);
  if (!m || !literal(s, at, '-')) return std::nullopt;
  const auto d = digits(s, at, 1, 2);
  // Text left over after the day, even a blank, makes the whole date unreadable.
  if (!d || at != s.size()) return std::nullopt;
  return checked(*y, *m, *d);
}

std::optional<Date> read_mdy(std::string_view s) {
  std::size_t at = 0;
  const auto m = digits(s, at, 1, 2);
  if (!m || !literal(s, at, '/')) return std::nullopt;
  const auto d = digits(s, at, 1, 2);
  if (!d || !literal(s, at, '/')) return std::nullopt;
  const auto y = digits(s, at, 4, 4);
  if (!y || at != s.size()) return std::nullopt;
  return checked(*y, *m, *d);
}

SubjectColor rotation_color(std::size_t n) {
  static constexpr SubjectColor kRotation[] = {SubjectColor::Indigo, SubjectColor::Coral,
                                               SubjectColor::Teal,   SubjectColor::Amber,
                                               SubjectColor::Violet, SubjectColor::Ocean};
  // With six colours, n = 7 gives entry 1, Coral.
  return kRotation[n % std::size(kRotation)];
}

ImportPlan plan_import(const ImportResult& result) {
  return ImportPlan{.classes = result.classes,
                    .tasks = result.tasks,
                    .total = result.classes.size() + result.tasks.size()};
}

Profile apply_term(const Profile& profile, const ImportTerm& term) {
  Profile out = profile;
  const auto start = read_ymd(term.start);
  if (!start) return out;
  out.term_start = start;
  // Cleared once the start is accepted, so the old term's end can't remain beside a new start.
  out.term_end.reset();
  if (term.end) {
    // An end on the start day itself is allowed.
    if (const auto end = read_ymd(*term.end); end && *end >= *start) out.term_end = end;
  }
  return out;
}

std::expected<ImportResult, std::string> import_result_from_json(const Json& value) {
  if (!value.is_object()) return std::unexpected("The import response isn't an object.");
  ImportResult result;
  if (const auto it = value.find("classes"); it != value.end() && it->is_array()) {
    for (const Json& element : *it) {
      // Elements that aren't objects are passed over, but an object that can't be read as a class
      // fails the whole reply.
      if (!element.is_object()) continue;
      auto item = class_from_json(element);
      if (!item) return std::unexpected(std::move(item.error()));
      result.classes.push_back(std::move(*item));
    }
  }
  if (const auto it = value.find("tasks"); it != value.end() && it->is_array()) {
    for (const Json& element : *it) {
      if (element.is_object()) result.tasks.push_back(task_from_json(element));
    }
  }
  if (const auto it = value.find("cancelled"); it != value.end() && it->is_array()) {
    for (const Json& element : *it) {
      if (element.is_string()) result.cancelled.push_back(element.get<std::string>());
    }
  }
  if (const auto it = value.find("term"); it != value.end() && it->is_object()) {
    const auto start = it->find("start");
    // A term needs a start given as text; without it the term is left out, while a missing end is
    // accepted.
    if (start != it->end() && start->is_string()) {
      ImportTerm term{.start = start->get<std::string>(), .end = std::nullopt};
      if (const auto end = it->find("end"); end != it->end() && end->is_string()) {
        term.end = end->get<std::string>();
      }
      result.term = std::move(term);
    }
  }
  if (const auto it = value.find("skipped"); it != value.end()) {
    // Unsigned and signed integers are read separately; a negative, fractional or non-numeric
    // count leaves `skipped` at 0.
    if (it->is_number_unsigned()) {
      result.skipped = it->get<std::uint64_t>();
    } else if (it->is_number_integer() && it->get<std::int64_t>() >= 0) {
      result.skipped = static_cast<std::uint64_t>(it->get<std::int64_t>());
    }
  }
  return result;
}

}  // namespace quillmark::domain::imports
