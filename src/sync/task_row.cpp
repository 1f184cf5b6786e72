#include "sync/task_row.hpp"

#include "sync/map_rules.hpp"

namespace quillmark::sync::map {

namespace {

constexpr std::int64_t kMaxEstimate = 1440;

}  // namespace

row::Row task_to_row(const json& doc, std::string_view user_id) {
  row::Row r;
  copy_if_present(r, "id", doc, "id");
  r.add("user_id", std::string(user_id));
  r.add("class_id", truthy_or_null(doc, "classId"));
  copy_if_present(r, "title", doc, "title");
  const json* due = lookup(doc, "due");
  const bool dated = due != nullptr && is_date_text(*due);
  r.add("due", dated ? *due : json(nullptr));
  const json* due_time = lookup(doc, "dueTime");
  r.add("due_time",
        dated && due_time != nullptr && is_time_text(*due_time) ? *due_time : json(nullptr));
  copy_if_present(r, "reminder", doc, "reminder");
  copy_if_present(r, "done", doc, "done");
  r.add("kind", value_or_null(doc, "kind"));
  r.add("notes", value_or_null(doc, "notes"));
  const json* subtasks = lookup(doc, "subtasks");
  r.add("subtasks", subtasks != nullptr && !subtasks->is_null() ? *subtasks : json::array());
  const json* estimate = lookup(doc, "estimateMinutes");
  const auto minutes =
      estimate != nullptr ? whole_minutes(*estimate, 1, kMaxEstimate) : std::nullopt;
  r.add("estimate_minutes", minutes ? json(*minutes) : json(nullptr));
  const auto leads = normalize_leads(lookup(doc, "remindLeads"));
  r.add("remind_leads", leads ? int_array(*leads) : json::array());
  const json* snoozed = lookup(doc, "snoozedUntil");
  json snoozed_text = nullptr;
  if (snoozed != nullptr && snoozed->is_number() && is_truthy(*snoozed)) {
    if (auto text = iso_of_ms(instant_ms(*snoozed))) snoozed_text = *text;
  }
  r.add("snoozed_until", snoozed_text);
  r.add("repeat_rule", value_or_null(doc, "repeat"));
  r.add("repeat_until", value_or_null(doc, "repeatUntil"));
  r.add("recurrence_parent_id", value_or_null(doc, "recurrenceParentId"));
  r.add("source_feed", value_or_null(doc, "sourceFeed"));
  r.add("source_uid", value_or_null(doc, "sourceUid"));
  r.add("source_hash", value_or_null(doc, "sourceHash"));
  r.add("deleted_at", deleted_at_iso(doc));
  return r;
}

json row_to_task(const json& row) {
  json doc = json::object();
  copy_if_present(doc, "id", row, "id");
  const json* class_id = lookup(row, "class_id");
  doc["classId"] = class_id != nullptr && !class_id->is_null() ? *class_id : json("");
  copy_if_present(doc, "title", row, "title");
  const json* due = lookup(row, "due");
  const bool dated = due != nullptr && is_date_text(*due);
  doc["due"] = dated ? *due : json(nullptr);
  json due_time = nullptr;
  if (const json* t = lookup(row, "due_time"); dated && t != nullptr && t->is_string()) {
    const std::string& text = t->get_ref<const std::string&>();
    // Hours and minutes only: a time written with seconds keeps its first five characters.
    if (text.size() >= 5 && is_time_text(std::string_view(text).substr(0, 5))) {
      due_time = text.substr(0, 5);
    }
  }
  doc["dueTime"] = due_time;
  copy_if_present(doc, "reminder", row, "reminder");
  copy_if_present(doc, "done", row, "done");
  copy_if_not_null(doc, "kind", row, "kind");
  copy_if_not_null(doc, "notes", row, "notes");
  if (const json* s = lookup(row, "subtasks"); s != nullptr && s->is_array()) doc["subtasks"] = *s;
  if (const json* e = lookup(row, "estimate_minutes")) {
    if (const auto minutes = whole_minutes(*e, 1, kMaxEstimate)) doc["estimateMinutes"] = *minutes;
  }
  if (const auto leads = normalize_leads(lookup(row, "remind_leads"))) {
    doc["remindLeads"] = int_array(*leads);
  }
  if (const json* s = lookup(row, "snoozed_until"); s != nullptr && s->is_string()) {
    if (const auto ms = ms_of_iso(s->get_ref<const std::string&>()); ms && *ms != 0) {
      doc["snoozedUntil"] = *ms;
    }
  }
  if (const json* r = lookup(row, "repeat_rule");
      r != nullptr && (*r == "weekly" || *r == "monthly")) {
    doc["repeat"] = *r;
  }
  copy_if_not_null(doc, "repeatUntil", row, "repeat_until");
  copy_if_not_null(doc, "recurrenceParentId", row, "recurrence_parent_id");
  copy_if_not_null(doc, "sourceFeed", row, "source_feed");
  copy_if_not_null(doc, "sourceUid", row, "source_uid");
  copy_if_not_null(doc, "sourceHash", row, "source_hash");
  if (const json* d = lookup(row, "deleted_at"); d != nullptr && d->is_string()) {
    if (const auto ms = ms_of_iso(d->get_ref<const std::string&>())) doc["deletedAt"] = *ms;
  }
  return doc;
}

}  // namespace quillmark::sync::map
