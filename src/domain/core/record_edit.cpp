/*
 * Merges three copies of a record: the one an edit started from, the one it ended with and the one
 * stored now. Typed fields go through take_changed and extra-field maps through the recursive Json
 * merge; records with a deletion mark then pass through revive. Tasks get a last pass in
 * held_to_form, since fields that fit together in each copy may not once they are mixed. The
 * caller hands in the stored copy and gets the merged one back.
 */
#include "domain/core/record_edit.hpp"

#include "domain/core/strict_json.hpp"
#include "domain/grades/grade_form.hpp"
#include "domain/imports/saved_feeds.hpp"
#include "domain/tasks/recurrence.hpp"
#include "domain/tasks/task_form.hpp"

namespace quillmark::domain {
namespace {

// Each listed field that differs between `before` and `after` is taken from `after`.
template <class Record, class... Field>
Record take_changed(const Record& before, const Record& after, Record stored, Field... fields) {
  // A title that is "A" before and after leaves a stored "B" alone, while an edit to "C" replaces
  // it. The stored value is not compared, so the edit wins where both writers changed a field.
  // Fields missing from a caller's list, such as `id` and `unread`, stay as stored.
  const auto take = [&](auto field) {
    if (!(before.*field == after.*field)) stored.*field = after.*field;
  };
  (take(fields), ...);
  return stored;
}

// An edit of a live record that another writer deleted meanwhile brings it back, as a row
// removed outright comes back with the edit; an edit that changed nothing leaves the deletion.
template <class Record>
void revive(const Record& before, const Record& after, bool edited, Record& merged) {
  // An edit that itself deletes or restores needs nothing here: take_changed has already carried
  // its deleted_at over.
  if (edited && !before.deleted_at && !after.deleted_at) merged.deleted_at.reset();
}

// Where the two writers' fields make a task the form would not save, the edit's whole deadline,
// or its kind with the fields that hang on it, wins. A part the edit left alone is not judged:
// what another writer stored there stands as they stored it.
TaskItem held_to_form(const TaskItem& before, const TaskItem& after, TaskItem merged) {
  // The repeat counts toward both parts, so changing it alone has the deadline and the kind
  // checked.
  const bool repeat_edited = !same_repeat(before, after);
  const bool deadline_edited =
      repeat_edited || before.due != after.due || before.due_time != after.due_time;
  const bool kind_edited = repeat_edited || before.kind != after.kind ||
                           before.estimate_minutes != after.estimate_minutes;
  const auto take_deadline = [&] {
    merged.due = after.due;
    merged.due_time = after.due_time;
    copy_repeat(after, merged);
  };
  if (deadline_edited && !task_form::deadline_holds(merged)) take_deadline();
  if (kind_edited && !task_form::kind_holds(merged)) {
    merged.kind = after.kind;
    merged.estimate_minutes = after.estimate_minutes;
    copy_repeat(after, merged);
    // The edit's repeat may upset a deadline that passed the check above, so it is judged again;
    // here the edit's deadline is taken even if only the kind was edited.
    if (!task_form::deadline_holds(merged)) take_deadline();
  }
  return merged;
}

// The custom grading scale is merged band by band, where the members' merge would take the
// edit's list whole.
void merge_custom_scale_into(Json& merged, const Json& before, const Json& after,
                             const Json& stored) {
  constexpr std::string_view kScale = "customScale";
  const Json* was = before.is_object() ? strict::optional(before, kScale) : nullptr;
  const Json* edit = after.is_object() ? strict::optional(after, kScale) : nullptr;
  const Json* now = stored.is_object() ? strict::optional(stored, kScale) : nullptr;
  // The members' merge stands where one of the copies lacks the scale or the edit left it as it
  // was.
  if (was == nullptr || edit == nullptr || now == nullptr || *was == *edit) return;
  if (!merged.is_object()) return;
  merged[std::string(kScale)] = grade_form::merge_custom_scale(*was, *edit, *now);
}

}  // namespace

Json apply_edit(const Json& before, const Json& after, Json stored) {
  if (before == after) return stored;
  // Arrays and scalars have no members to match up, so a changed one is taken whole.
  if (!before.is_object() || !after.is_object() || !stored.is_object()) return after;
  // With before {a:1, b:2}, after {a:1, b:3} and stored {a:5, c:9}, the result is {a:5, b:3, c:9}.
  // A member another writer removed comes back only if the edit changed it.
  for (const auto& [key, was] : before.items()) {
    if (!after.contains(key)) stored.erase(key);
    else if (stored.contains(key)) stored[key] = apply_edit(was, after.at(key), stored.at(key));
    else if (!(was == after.at(key))) stored[key] = after.at(key);
  }
  // A member the edit added has no common starting value to merge from, so it replaces whatever
  // another writer stored under the same key.
  for (const auto& [key, value] : after.items()) {
    if (!before.contains(key)) stored[key] = value;
  }
  return stored;
}

TaskItem apply_edit(const TaskItem& before, const TaskItem& after, TaskItem stored) {
  // Merged apart from the typed fields, because take_changed would take the whole map. The move
  // leaves stored.extra unspecified until the result is put back, which has to happen before
  // held_to_form sees the task.
  Json extra = apply_edit(before.extra, after.extra, std::move(stored.extra));
  stored = take_changed(before, after, std::move(stored), &TaskItem::class_id, &TaskItem::title,
                        &TaskItem::due, &TaskItem::due_time, &TaskItem::done, &TaskItem::kind,
                        &TaskItem::estimate_minutes, &TaskItem::deleted_at, &TaskItem::notes,
                        &TaskItem::subtasks);
  stored.extra = std::move(extra);
  revive(before, after, before != after, stored);
  return held_to_form(before, after, std::move(stored));
}

ClassItem apply_edit(const ClassItem& before, const ClassItem& after, ClassItem stored) {
  Json extra = apply_edit(before.extra, after.extra, std::move(stored.extra));
  // `start` and `end` are separate fields here: an edit of one keeps the other as stored.
  stored = take_changed(before, after, std::move(stored), &ClassItem::name,
                        &ClassItem::short_name, &ClassItem::color, &ClassItem::days,
                        &ClassItem::additional_meetings, &ClassItem::start, &ClassItem::end,
                        &ClassItem::remind_before, &ClassItem::room, &ClassItem::archived,
                        &ClassItem::meeting_url, &ClassItem::async_online,
                        &ClassItem::deleted_at);
  stored.extra = std::move(extra);
  revive(before, after, before != after, stored);
  return stored;
}

GradeItem apply_edit(const GradeItem& before, const GradeItem& after, GradeItem stored) {
  stored = take_changed(before, after, std::move(stored), &GradeItem::class_id, &GradeItem::title,
                        &GradeItem::score, &GradeItem::max, &GradeItem::weight, &GradeItem::date,
                        &GradeItem::kind, &GradeItem::deleted_at, &GradeItem::task_id);
  revive(before, after, before != after, stored);
  return stored;
}

Note apply_edit(const Note& before, const Note& after, Note stored) {
  stored = take_changed(before, after, std::move(stored), &Note::class_id, &Note::task_id,
                        &Note::date, &Note::title, &Note::body, &Note::deleted_at);
  stored.updated_at = after.updated_at;
  // The update time is evened out before comparing, so that a save with a new time and no other
  // change does not bring back a deleted note.
  Note same = after;
  same.updated_at = before.updated_at;
  revive(before, after, before != same, stored);
  return stored;
}

Profile apply_edit(const Profile& before, const Profile& after, Profile stored) {
  // The feeds, the general merge and the custom scale each need the stored map as it was, so it is
  // copied, not moved, and replaced only at the end. The feeds' result goes in after the general
  // merge, which would otherwise overwrite it.
  auto feeds = imports::feeds_after_edit(before.extra, after.extra, stored.extra);
  Json extra = apply_edit(before.extra, after.extra, stored.extra);
  merge_custom_scale_into(extra, before.extra, after.extra, stored.extra);
  if (feeds && extra.is_object()) extra[std::string(imports::kFeedsKey)] = std::move(*feeds);
  stored = take_changed(before, after, std::move(stored), &Profile::username, &Profile::theme,
                        &Profile::accent, &Profile::attention_days, &Profile::term_start,
                        &Profile::term_end, &Profile::finals_date);
  stored.extra = std::move(extra);
  return stored;
}

}  // namespace quillmark::domain
