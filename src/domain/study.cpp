/*
 * Turns a loosely typed JSON array of study sessions into typed records, leaving out elements it
 * cannot use instead of reporting an error. Small helpers read one member at a time and give NaN
 * or no value when it is absent or of the wrong type; the loop then skips the element if its id,
 * minutes or completion time fails. Kept sessions stay in input order, and repeated ids are not
 * merged.
 */
#include "domain/study.hpp"

#include <cmath>
#include <limits>

#include "domain/js_number.hpp"

namespace quillmark::domain {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The web application's loose number reading: booleans and null count, texts are decimal.
double loose_number(const Json& doc, std::string_view key) {
  const auto it = doc.find(key);
  if (it == doc.end()) return kNaN;
  switch (it->type()) {
    case Json::value_t::null: return 0.0;
    case Json::value_t::boolean: return it->get<bool>() ? 1.0 : 0.0;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return it->get<double>();
    case Json::value_t::string: {
      const std::string_view t = trim_js_space(it->get_ref<const std::string&>());
      return t.empty() ? 0.0 : parse_decimal_number(t);
    }
    default: return kNaN;
  }
}

std::optional<std::string> string_member(const Json& doc, std::string_view key) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Casting a double outside the 64-bit range is undefined, so both ends are pinned first. NaN would
// pass both tests, so the caller must rule it out.
Instant truncate_instant(double v) {
  if (v >= 9223372036854775808.0) return std::numeric_limits<Instant>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<Instant>::min();
  return static_cast<Instant>(v);
}

}  // namespace

std::vector<StudySession> normalize_study_sessions(const Json& value) {
  std::vector<StudySession> sessions;
  if (!value.is_array()) return sessions;
  for (const Json& doc : value) {
    if (!doc.is_object()) continue;
    auto id = string_member(doc, "id");
    if (!id) continue;
    // Halves round up before the range test: 0.5 becomes 1 and is kept, 240.5 becomes 241 and is
    // dropped.
    const double minutes = std::floor(loose_number(doc, "minutes") + 0.5);
    // Written as a negation so that NaN, which fails both comparisons, is dropped too.
    if (!(minutes >= 1 && minutes <= 240)) continue;
    const double completed = loose_number(doc, "completedAt");
    if (!std::isfinite(completed)) continue;
    StudySession s;
    s.id = std::move(*id);
    s.task_id = string_member(doc, "taskId");
    s.class_id = string_member(doc, "classId");
    s.minutes = static_cast<std::uint32_t>(minutes);
    s.completed_at = truncate_instant(completed);
    const auto mode = doc.find("mode");
    s.mode = mode != doc.end() && mode->is_string() && mode->get_ref<const std::string&>() == "pomodoro"
                 ? StudyMode::Pomodoro
                 : StudyMode::Timer;
    sessions.push_back(std::move(s));
  }
  return sessions;
}

}  // namespace quillmark::domain
