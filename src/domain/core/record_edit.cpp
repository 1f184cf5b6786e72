#include "domain/core/record_edit.hpp"

#include "domain/core/strict_json.hpp"
#include "domain/grades/grade_form.hpp"

namespace quillmark::domain {
namespace {

// Each listed field that differs between `before` and `after` is taken from `after`.
template <class Record, class... Field>
Record take_changed(const Record& before, const Record& after, Record stored, Field... fields) {
  const auto take = [&](auto field) {
    if (!(before.*field == after.*field)) stored.*field = after.*field;
  };
  (take(fields), ...);
  return stored;
}

// The custom grading scale is merged band by band, where the members' merge would take the
// edit's list whole.
void merge_custom_scale_into(Json& merged, const Json& before, const Json& after,
                             const Json& stored) {
  constexpr std::string_view kScale = "customScale";
  const Json* was = before.is_object() ? strict::optional(before, kScale) : nullptr;
  const Json* edit = after.is_object() ? strict::optional(after, kScale) : nullptr;
  const Json* now = stored.is_object() ? strict::optional(stored, kScale) : nullptr;
  if (was == nullptr || edit == nullptr || now == nullptr || *was == *edit) return;
  if (!merged.is_object()) return;
  merged[std::string(kScale)] = grade_form::merge_custom_scale(*was, *edit, *now);
}

}  // namespace

Json apply_edit(const Json& before, const Json& after, Json stored) {
  if (before == after) return stored;
  if (!before.is_object() || !after.is_object() || !stored.is_object()) return after;
  for (const auto& [key, was] : before.items()) {
    if (!after.contains(key)) stored.erase(key);
    else if (stored.contains(key)) stored[key] = apply_edit(was, after.at(key), stored.at(key));
    else if (!(was == after.at(key))) stored[key] = after.at(key);
  }
  for (const auto& [key, value] : after.items()) {
    if (!before.contains(key)) stored[key] = value;
  }
  return stored;
}

TaskItem apply_edit(const TaskItem& before, const TaskItem& after, TaskItem stored) {
  Json extra = apply_edit(before.extra, after.extra, std::move(stored.extra));
  stored = take_changed(before, after, std::move(stored), &TaskItem::class_id, &TaskItem::title,
                        &TaskItem::due, &TaskItem::due_time, &TaskItem::done, &TaskItem::kind,
                        &TaskItem::estimate_minutes, &TaskItem::deleted_at, &TaskItem::notes,
                        &TaskItem::subtasks);
  stored.extra = std::move(extra);
  return stored;
}

ClassItem apply_edit(const ClassItem& before, const ClassItem& after, ClassItem stored) {
  Json extra = apply_edit(before.extra, after.extra, std::move(stored.extra));
  stored = take_changed(before, after, std::move(stored), &ClassItem::name,
                        &ClassItem::short_name, &ClassItem::color, &ClassItem::days,
                        &ClassItem::additional_meetings, &ClassItem::start, &ClassItem::end,
                        &ClassItem::remind_before, &ClassItem::room, &ClassItem::archived,
                        &ClassItem::meeting_url, &ClassItem::async_online,
                        &ClassItem::deleted_at);
  stored.extra = std::move(extra);
  return stored;
}

GradeItem apply_edit(const GradeItem& before, const GradeItem& after, GradeItem stored) {
  return take_changed(before, after, std::move(stored), &GradeItem::class_id, &GradeItem::title,
                      &GradeItem::score, &GradeItem::max, &GradeItem::weight, &GradeItem::date,
                      &GradeItem::kind, &GradeItem::deleted_at, &GradeItem::task_id);
}

Note apply_edit(const Note& before, const Note& after, Note stored) {
  stored = take_changed(before, after, std::move(stored), &Note::class_id, &Note::task_id,
                        &Note::date, &Note::title, &Note::body, &Note::deleted_at);
  stored.updated_at = after.updated_at;
  return stored;
}

Profile apply_edit(const Profile& before, const Profile& after, Profile stored) {
  Json extra = apply_edit(before.extra, after.extra, stored.extra);
  merge_custom_scale_into(extra, before.extra, after.extra, stored.extra);
  stored = take_changed(before, after, std::move(stored), &Profile::username, &Profile::theme,
                        &Profile::accent, &Profile::attention_days, &Profile::term_start,
                        &Profile::term_end, &Profile::finals_date);
  stored.extra = std::move(extra);
  return stored;
}

}  // namespace quillmark::domain
