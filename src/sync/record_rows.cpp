#include "sync/record_rows.hpp"

#include <cmath>

#include "domain/classes/online.hpp"
#include "domain/core/js_number.hpp"
#include "domain/text/unicode_text.hpp"
#include "sync/map_rules.hpp"

namespace quillmark::sync::map {

namespace {

constexpr std::string_view kEpochAnchor = "1970-01-01";
constexpr std::int64_t kDefaultCheckinTime = 1080;  // 18:00

void add_default(row::Row& r, std::string column, const json& doc, std::string_view key,
                 json fallback) {
  const json* v = lookup(doc, key);
  r.add(std::move(column), v != nullptr && !v->is_null() ? *v : std::move(fallback));
}

// A non-empty text keeps its first ten characters, so an instant text is sent as its date.
void add_day_part(row::Row& r, const json& doc) {
  const json* v = lookup(doc, "date");
  if (v == nullptr) return;
  if (v->is_string() && !v->get_ref<const std::string&>().empty()) {
    r.add("date", std::string(domain::take_scalars(v->get_ref<const std::string&>(), 10)));
  } else {
    r.add("date", *v);
  }
}

void user_after_id(row::Row& r, const json& doc, std::string_view user_id) {
  copy_if_present(r, "id", doc, "id");
  r.add("user_id", std::string(user_id));
}

void text_or_empty(json& doc, std::string_view key, const json& row, std::string_view column) {
  const json* v = lookup(row, column);
  doc[std::string(key)] = v != nullptr && !v->is_null() ? *v : json("");
}

std::optional<std::int64_t> instant_of(const json& row, std::string_view column) {
  const json* v = lookup(row, column);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return ms_of_iso(v->get_ref<const std::string&>());
}

void deleted_at_if_read(json& doc, const json& row) {
  if (const auto ms = instant_of(row, "deleted_at")) doc["deletedAt"] = *ms;
}

// A number as a double; a text read as a decimal number; anything else, or not finite, null.
json number_or_null(const json& row, std::string_view column) {
  const json* v = lookup(row, column);
  if (v == nullptr) return nullptr;
  double x = std::nan("");
  if (v->is_number()) {
    x = v->get<double>();
  } else if (v->is_string()) {
    x = domain::parse_decimal_number(domain::trim_white_space(v->get_ref<const std::string&>()));
  }
  return std::isfinite(x) ? json(x) : json(nullptr);
}

bool is_json_integer(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

json online_fields(const json& source) {
  json out = json::object();
  if (const json* m = lookup(source, "modality");
      m != nullptr && (*m == "online" || *m == "hybrid" || *m == "inPerson")) {
    out["modality"] = *m;
  }
  if (const json* u = lookup(source, "meetingUrl"); u != nullptr && u->is_string()) {
    if (auto link = domain::normalize_meeting_url(u->get_ref<const std::string&>())) {
      out["meetingUrl"] = *link;
    }
  }
  const json* async = lookup(source, "asyncOnline");
  if (async == nullptr || *async != true) return out;
  out["asyncOnline"] = true;
  json anchor = std::string(kEpochAnchor);
  if (const json* a = lookup(source, "checkinAnchor"); a != nullptr && is_date_text(*a)) {
    out["checkinAnchor"] = *a;
    anchor = *a;
  }
  const json* every = lookup(source, "checkinEvery");
  if (every == nullptr || !is_json_integer(*every)) return out;
  const auto days = every->get<std::int64_t>();
  if (days < 1 || days > 3) return out;
  std::int64_t time = kDefaultCheckinTime;
  if (const json* t = lookup(source, "checkinTime"); t != nullptr && t->is_number()) {
    const double x = t->get<double>();
    if (std::trunc(x) == x && x >= 0 && x <= 1439) time = static_cast<std::int64_t>(x);
  }
  out["checkinEvery"] = days;
  out["checkinTime"] = time;
  out["checkinAnchor"] = anchor;
  return out;
}

row::Row class_to_row(const json& doc, std::string_view user_id) {
  const json online = online_fields(doc);
  row::Row r;
  user_after_id(r, doc, user_id);
  copy_if_present(r, "name", doc, "name");
  copy_if_present(r, "short", doc, "short");
  copy_if_present(r, "color", doc, "color");
  copy_if_present(r, "days", doc, "days");
  add_default(r, "additional_meetings", doc, "additionalMeetings", json::array());
  copy_if_present(r, "start_min", doc, "start");
  copy_if_present(r, "end_min", doc, "end");
  copy_if_present(r, "remind_before", doc, "remindBefore");
  copy_if_present(r, "alarm", doc, "alarm");
  add_default(r, "extra_reminders", doc, "reminders", json::array());
  r.add("credits", value_or_null(doc, "credits"));
  r.add("room", value_or_null(doc, "room"));
  r.add("instructor", value_or_null(doc, "instructor"));
  r.add("notes", value_or_null(doc, "notes"));
  r.add("term", value_or_null(doc, "term"));
  add_default(r, "archived", doc, "archived", false);
  r.add("goal", value_or_null(doc, "goal"));
  r.add("source_feed", value_or_null(doc, "sourceFeed"));
  r.add("source_uid", value_or_null(doc, "sourceUid"));
  r.add("source_hash", value_or_null(doc, "sourceHash"));
  r.add("meeting_url", value_or_null(online, "meetingUrl"));
  r.add("async_online", online.contains("asyncOnline") ? json(true) : json(nullptr));
  r.add("checkin_every_days", value_or_null(online, "checkinEvery"));
  r.add("checkin_time", value_or_null(online, "checkinTime"));
  r.add("checkin_anchor", value_or_null(online, "checkinAnchor"));
  r.add("modality", value_or_null(online, "modality"));
  r.add("deleted_at", deleted_at_iso(doc));
  return r;
}

json row_to_class(const json& row) {
  json doc = json::object();
  copy_if_present(doc, "id", row, "id");
  copy_if_present(doc, "name", row, "name");
  copy_if_present(doc, "short", row, "short");
  copy_if_present(doc, "color", row, "color");
  copy_if_present(doc, "days", row, "days");
  if (const json* m = lookup(row, "additional_meetings"); m != nullptr && m->is_array()) {
    doc["additionalMeetings"] = *m;
  }
  copy_if_present(doc, "start", row, "start_min");
  copy_if_present(doc, "end", row, "end_min");
  copy_if_present(doc, "remindBefore", row, "remind_before");
  copy_if_present(doc, "alarm", row, "alarm");
  if (const json* m = lookup(row, "extra_reminders"); m != nullptr && m->is_array()) {
    doc["reminders"] = *m;
  }
  copy_if_not_null(doc, "credits", row, "credits");
  copy_if_not_null(doc, "room", row, "room");
  copy_if_not_null(doc, "instructor", row, "instructor");
  copy_if_not_null(doc, "notes", row, "notes");
  copy_if_not_null(doc, "term", row, "term");
  if (const json* a = lookup(row, "archived"); a != nullptr && *a == true) doc["archived"] = true;
  copy_if_not_null(doc, "goal", row, "goal");
  copy_if_not_null(doc, "sourceFeed", row, "source_feed");
  copy_if_not_null(doc, "sourceUid", row, "source_uid");
  copy_if_not_null(doc, "sourceHash", row, "source_hash");
  json online = json::object();
  copy_if_present(online, "meetingUrl", row, "meeting_url");
  copy_if_present(online, "asyncOnline", row, "async_online");
  copy_if_present(online, "checkinEvery", row, "checkin_every_days");
  copy_if_present(online, "checkinTime", row, "checkin_time");
  copy_if_present(online, "checkinAnchor", row, "checkin_anchor");
  copy_if_present(online, "modality", row, "modality");
  const json valid = online_fields(online);
  for (const auto& [key, value] : valid.items()) doc[key] = value;
  deleted_at_if_read(doc, row);
  return doc;
}

row::Row note_to_row(const json& doc, std::string_view user_id) {
  row::Row r;
  user_after_id(r, doc, user_id);
  r.add("class_id", truthy_or_null(doc, "classId"));
  add_day_part(r, doc);
  copy_if_present(r, "title", doc, "title");
  copy_if_present(r, "body", doc, "body");
  r.add("task_id", truthy_or_null(doc, "taskId"));
  r.add("deleted_at", deleted_at_iso(doc));
  return r;
}

json row_to_note(const json& row) {
  json doc = json::object();
  doc["id"] = value_or_null(row, "id");
  text_or_empty(doc, "classId", row, "class_id");
  doc["date"] = value_or_null(row, "date");
  text_or_empty(doc, "title", row, "title");
  text_or_empty(doc, "body", row, "body");
  copy_if_not_null(doc, "taskId", row, "task_id");
  doc["updatedAt"] = instant_of(row, "updated_at").value_or(0);
  deleted_at_if_read(doc, row);
  return doc;
}

row::Row grade_to_row(const json& doc, std::string_view user_id) {
  row::Row r;
  user_after_id(r, doc, user_id);
  r.add("class_id", truthy_or_null(doc, "classId"));
  copy_if_present(r, "title", doc, "title");
  copy_if_present(r, "score", doc, "score");
  copy_if_present(r, "max", doc, "max");
  copy_if_present(r, "weight", doc, "weight");
  add_day_part(r, doc);
  r.add("kind", value_or_null(doc, "kind"));
  r.add("deleted_at", deleted_at_iso(doc));
  return r;
}

json row_to_grade(const json& row) {
  json doc = json::object();
  doc["id"] = value_or_null(row, "id");
  text_or_empty(doc, "classId", row, "class_id");
  doc["title"] = value_or_null(row, "title");
  doc["score"] = number_or_null(row, "score");
  doc["max"] = number_or_null(row, "max");
  doc["weight"] = number_or_null(row, "weight");
  doc["date"] = value_or_null(row, "date");
  copy_if_not_null(doc, "kind", row, "kind");
  deleted_at_if_read(doc, row);
  return doc;
}

row::Row task_plan_to_row(const json& doc, std::string_view user_id) {
  row::Row r;
  user_after_id(r, doc, user_id);
  copy_if_present(r, "task_id", doc, "taskId");
  copy_if_present(r, "date", doc, "date");
  copy_if_present(r, "priority", doc, "priority");
  return r;
}

json row_to_task_plan(const json& row) {
  json doc = json::object();
  doc["id"] = value_or_null(row, "id");
  doc["taskId"] = value_or_null(row, "task_id");
  doc["date"] = value_or_null(row, "date");
  const json* p = lookup(row, "priority");
  // JSON equality: 2.0 is a double and is not the integer 2.
  const bool valid = p != nullptr && is_json_integer(*p) && p->get<std::int64_t>() >= 1 &&
                     p->get<std::int64_t>() <= 3;
  doc["priority"] = valid ? *p : json(nullptr);
  doc["updatedAt"] = instant_of(row, "updated_at").value_or(0);
  return doc;
}

row::Row study_session_to_row(const json& doc, std::string_view user_id) {
  row::Row r;
  user_after_id(r, doc, user_id);
  copy_if_present(r, "task_id", doc, "taskId");
  copy_if_present(r, "class_id", doc, "classId");
  copy_if_present(r, "minutes", doc, "minutes");
  json completed = nullptr;
  if (const json* c = lookup(doc, "completedAt"); c != nullptr && c->is_number()) {
    if (auto text = iso_of_ms(instant_ms(*c))) completed = *text;
  }
  r.add("completed_at", completed);
  copy_if_present(r, "mode", doc, "mode");
  return r;
}

json row_to_study_session(const json& row) {
  json doc = json::object();
  doc["id"] = value_or_null(row, "id");
  doc["taskId"] = value_or_null(row, "task_id");
  doc["classId"] = value_or_null(row, "class_id");
  const json* m = lookup(row, "minutes");
  if (m != nullptr && m->is_number()) {
    doc["minutes"] = *m;
  } else {
    doc["minutes"] =
        m != nullptr && m->is_string() ? number_or_null(row, "minutes") : json(nullptr);
  }
  doc["completedAt"] = instant_of(row, "completed_at").value_or(0);
  const json* mode = lookup(row, "mode");
  doc["mode"] = mode != nullptr && *mode == "pomodoro" ? "pomodoro" : "timer";
  return doc;
}

}  // namespace quillmark::sync::map
