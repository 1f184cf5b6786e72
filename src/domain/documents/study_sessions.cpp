/*
 * Turns a loosely typed JSON array into StudySession values, skipping unusable elements instead of
 * failing. An element must pass the checks on its id, minutes and completion time before a session
 * is built, so a skipped one leaves nothing behind.
 */
#include "domain/documents/study_sessions.hpp"

#include <cmath>

#include "domain/core/js_number.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/grades/grade_collection.hpp"

namespace quillmark::domain {

namespace {

// Texts count as decimal numbers only, the empty text as 0.
double decimal_text(std::string_view text) {
  const std::string_view t = trim_js_space(text);
  return t.empty() ? 0.0 : parse_decimal_number(t);
}

double loose_number(const Json& doc, std::string_view key) {
  const auto it = doc.find(key);
  return document_number(it == doc.end() ? nullptr : &*it, decimal_text);
}

std::optional<std::string> optional_string(const Json& doc, std::string_view key) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::vector<StudySession> normalize_study_sessions(const Json& value) {
  std::vector<StudySession> sessions;
  if (!value.is_array()) return sessions;
  for (const Json& doc : value) {
    if (!doc.is_object()) continue;
    auto id = optional_string(doc, "id");
    if (!id) continue;
    // Rounding comes before the range check: 0.5 becomes 1 and is kept, 240.4 becomes 240, and
    // 240.5 becomes 241 and is dropped.
    const double minutes = std::floor(loose_number(doc, "minutes") + 0.5);
    // The negated form also drops NaN, which fails both comparisons. The cast to an unsigned
    // integer below relies on this range.
    if (!(minutes >= 1 && minutes <= 240)) continue;
    const double completed = loose_number(doc, "completedAt");
    if (!std::isfinite(completed)) continue;
    StudySession s;
    s.id = std::move(*id);
    s.task_id = optional_string(doc, "taskId");
    s.class_id = optional_string(doc, "classId");
    s.minutes = static_cast<std::uint32_t>(minutes);
    s.completed_at = saturating_i64(completed);
    const auto mode = doc.find("mode");
    // The match is exact, so "Pomodoro", a missing mode or a non-string one gives Timer.
    s.mode =
        mode != doc.end() && mode->is_string() && mode->get_ref<const std::string&>() == "pomodoro"
            ? StudyMode::Pomodoro
            : StudyMode::Timer;
    sessions.push_back(std::move(s));
  }
  return sessions;
}

}  // namespace quillmark::domain
