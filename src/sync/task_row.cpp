/*
 * Maps a task document to its backend row and back through one field table. Local function pairs
 * handle the columns that need checking: the _out one adds a column to the row, the _in one sets a
 * key in the document. The _out functions add their column even without a valid value, as null or
 * an empty list, while most _in functions then leave the key unset. The due time depends on the
 * due date in both directions.
 */
#include "sync/task_row.hpp"

#include "sync/field_table.hpp"

namespace quillmark::sync::map {

namespace {

// Shared by both directions, so an estimate accepted for sending is also accepted when it comes
// back.
constexpr std::int64_t kMaxEstimate = 1440;

// A true result means lookup finds the key, which is why due_out and due_in dereference a second
// lookup without a null test.
bool dated(const json& record, std::string_view key) {
  const json* due = lookup(record, key);
  return due != nullptr && is_date_text(*due);
}

void due_out(row::Row& r, const Field& f, const Outgoing& from) {
  r.add(std::string(f.column), dated(from.doc, f.key) ? *lookup(from.doc, f.key) : json(nullptr));
}

void due_in(json& doc, const Field& f, const json& row) {
  // The key is set even without a valid date, so a task read from a row has an explicit null due.
  doc[std::string(f.key)] = dated(row, f.column) ? *lookup(row, f.column) : json(nullptr);
}

// A time only beside a date.
void due_time_out(row::Row& r, const Field& f, const Outgoing& from) {
  const json* t = lookup(from.doc, f.key);
  r.add(std::string(f.column),
        dated(from.doc, "due") && t != nullptr && is_time_text(*t) ? *t : json(nullptr));
}

void due_time_in(json& doc, const Field& f, const json& row) {
  json due_time = nullptr;
  // "due" is the column name here and the document key in due_time_out; the two are spelled alike,
  // so dated works on either side.
  if (const json* t = lookup(row, f.column); dated(row, "due") && t != nullptr && t->is_string()) {
    const std::string& text = t->get_ref<const std::string&>();
    // Hours and minutes only: a time written with seconds keeps its first five characters.
    if (text.size() >= 5 && is_time_text(std::string_view(text).substr(0, 5))) {
      // "14:05:30" is stored as "14:05". A text under five characters, such as "9:30", leaves the
      // time null.
      due_time = text.substr(0, 5);
    }
  }
  doc[std::string(f.key)] = due_time;
}

void estimate_out(row::Row& r, const Field& f, const Outgoing& from) {
  const json* estimate = lookup(from.doc, f.key);
  const auto minutes =
      estimate != nullptr ? whole_minutes(*estimate, 1, kMaxEstimate) : std::nullopt;
  r.add(std::string(f.column), minutes ? json(*minutes) : json(nullptr));
}

void estimate_in(json& doc, const Field& f, const json& row) {
  if (const json* e = lookup(row, f.column)) {
    // An estimate that whole_minutes refuses leaves the document without the key, where
    // estimate_out sends null.
    if (const auto minutes = whole_minutes(*e, 1, kMaxEstimate)) doc[std::string(f.key)] = *minutes;
  }
}

void leads_out(row::Row& r, const Field& f, const Outgoing& from) {
  const auto leads = normalize_leads(lookup(from.doc, f.key));
  // When normalize_leads gives nothing, the column still gets an empty list instead of null.
  r.add(std::string(f.column), leads ? int_array(*leads) : json::array());
}

void leads_in(json& doc, const Field& f, const json& row) {
  // The same normalization runs on the way in, so leads stored by another client take the same
  // form before they reach the document.
  if (const auto leads = normalize_leads(lookup(row, f.column))) {
    doc[std::string(f.key)] = int_array(*leads);
  }
}

void snoozed_out(row::Row& r, const Field& f, const Outgoing& from) {
  const json* snoozed = lookup(from.doc, f.key);
  json snoozed_text = nullptr;
  // Zero means not snoozed. It is dropped here and, as the epoch instant, in snoozed_in as well,
  // so the two directions agree.
  if (snoozed != nullptr && snoozed->is_number() && is_truthy(*snoozed)) {
    if (auto text = iso_of_ms(instant_ms(*snoozed))) snoozed_text = *text;
  }
  r.add(std::string(f.column), snoozed_text);
}

void snoozed_in(json& doc, const Field& f, const json& row) {
  if (const json* s = lookup(row, f.column); s != nullptr && s->is_string()) {
    // The text must parse as an instant; if it does not, the task comes back without a snooze.
    if (const auto ms = ms_of_iso(s->get_ref<const std::string&>()); ms && *ms != 0) {
      doc[std::string(f.key)] = *ms;
    }
  }
}

void repeat_in(json& doc, const Field& f, const json& row) {
  // Any rule other than these two, null included, leaves the task without a repeat key.
  if (const json* r = lookup(row, f.column); r != nullptr && (*r == "weekly" || *r == "monthly")) {
    doc[std::string(f.key)] = *r;
  }
}

// The order of these lines matters as it does for the other kinds, since row text follows the
// order of additions. The key repeat is the one whose column has another word in its name,
// repeat_rule.
constexpr Field kTaskFields[] = {
    {"id", "id", out::present, in::present},
    {"user_id", "", out::user, nullptr},
    {"class_id", "classId", out::truthy, in::text_or_empty},
    {"title", "title", out::present, in::present},
    {"due", "due", due_out, due_in},
    {"due_time", "dueTime", due_time_out, due_time_in},
    {"reminder", "reminder", out::present, in::present},
    {"done", "done", out::present, in::present},
    {"kind", "kind", out::or_null, in::not_null},
    {"notes", "notes", out::or_null, in::not_null},
    {"subtasks", "subtasks", out::or_empty_list, in::list_only},
    {"estimate_minutes", "estimateMinutes", estimate_out, estimate_in},
    {"remind_leads", "remindLeads", leads_out, leads_in},
    {"snoozed_until", "snoozedUntil", snoozed_out, snoozed_in},
    {"repeat_rule", "repeat", out::or_null, repeat_in},
    {"repeat_until", "repeatUntil", out::or_null, in::not_null},
    {"recurrence_parent_id", "recurrenceParentId", out::or_null, in::not_null},
    {"source_feed", "sourceFeed", out::or_null, in::not_null},
    {"source_uid", "sourceUid", out::or_null, in::not_null},
    {"source_hash", "sourceHash", out::or_null, in::not_null},
    {"deleted_at", "deletedAt", out::deleted, in::instant},
};

}  // namespace

row::Row task_to_row(const json& doc, std::string_view user_id) {
  return row_of(kTaskFields, doc, user_id);
}

json row_to_task(const json& row) { return doc_of(kTaskFields, row); }

}  // namespace quillmark::sync::map
