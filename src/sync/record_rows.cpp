/*
 * Translates classes, notes, grades, task plans and study sessions to backend rows and back,
 * driven by one constant table per kind. A table line names a column, a document key, a function
 * for the way out and one for the way in; a null function means that direction has none. The
 * exported pairs hand their table to row_of and doc_of. Where the shared out:: and in:: functions
 * do not fit, a local function with the same signature stands in the table. Classes also pass
 * through online_fields, before the table on the way out and after it on the way in.
 */
#include "sync/record_rows.hpp"

#include <array>
#include <cmath>

#include "domain/classes/online.hpp"
#include "domain/core/js_number.hpp"
#include "domain/text/unicode_text.hpp"
#include "sync/field_table.hpp"

namespace quillmark::sync::map {

namespace {

// The anchor given to a check-in rhythm whose own anchor is missing or no date, so that a rhythm
// is never written without one.
constexpr std::string_view kEpochAnchor = "1970-01-01";
constexpr std::int64_t kDefaultCheckinTime = 1080;  // 18:00
// The keys online_fields can write. with_valid_online erases exactly these before it copies the
// valid ones back, so a key added there but not here would keep its unchecked value whenever the
// check rejects it.
constexpr std::array<std::string_view, 6> kOnlineKeys = {
    "meetingUrl", "asyncOnline", "checkinEvery", "checkinTime", "checkinAnchor", "modality"};

// A date with a time after it ("2027-01-02T09:00:00Z", "2027-01-02 09:00").
bool reads_as_instant(const std::string& text) {
  // The second test catches shapes ms_of_iso gives nothing for: in "2027-01-02 09:00" index 10 is
  // a space and the ten characters before it are a date. The size test must come first, as it
  // keeps text[10] within the text.
  if (ms_of_iso(text)) return true;
  return text.size() > 10 && (text[10] == 'T' || text[10] == ' ') &&
         is_date_text(json(text.substr(0, 10)));
}

// An instant text is sent as its date, its first ten characters; any other value as it is, so
// that a date written in a shape this program does not read goes back whole.
void day_part_out(row::Row& r, const Field& f, const Outgoing& from) {
  const json* v = lookup(from.doc, f.key);
  // When lookup finds nothing the column is left out of the row altogether, not sent as null.
  if (v == nullptr) return;
  if (v->is_string() && reads_as_instant(v->get_ref<const std::string&>())) {
    r.add(std::string(f.column),
          std::string(domain::take_scalars(v->get_ref<const std::string&>(), 10)));
  } else {
    r.add(std::string(f.column), *v);
  }
}

// The column is added in every case: a missing or null flag goes out as false.
void archived_out(row::Row& r, const Field& f, const Outgoing& from) {
  const json* v = lookup(from.doc, f.key);
  r.add(std::string(f.column), v != nullptr && !v->is_null() ? *v : json(false));
}

void archived_in(json& doc, const Field& f, const json& row) {
  // Only a JSON true sets the key. False, null, 1 and "true" leave the document without it, which
  // matches archived_out, where a missing key becomes false.
  if (const json* a = lookup(row, f.column); a != nullptr && *a == true) {
    doc[std::string(f.key)] = true;
  }
}

// A number as a double; a text read as a decimal number; anything else, or not finite, null.
json number_or_null(const json& row, std::string_view column) {
  const json* v = lookup(row, column);
  if (v == nullptr) return nullptr;
  // Starting from NaN lets one finiteness test at the end serve all cases: a boolean, list or
  // object never changes x and so gives null, just as an infinite number does.
  double x = std::nan("");
  if (v->is_number()) {
    x = v->get<double>();
  } else if (v->is_string()) {
    x = domain::parse_decimal_number(domain::trim_white_space(v->get_ref<const std::string&>()));
  }
  return std::isfinite(x) ? json(x) : json(nullptr);
}

void number_in(json& doc, const Field& f, const json& row) {
  // The key is set even when the column is missing or unreadable, so both cases look the same in
  // the document: null.
  doc[std::string(f.key)] = number_or_null(row, f.column);
}

bool is_json_integer(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// JSON equality: 2.0 is a double and is not the integer 2.
void priority_in(json& doc, const Field& f, const json& row) {
  const json* p = lookup(row, f.column);
  // 1, 2 and 3 pass; 0, 4, 2.0 and "2" become null. An unsigned number too large for the signed
  // type wraps to a negative one and fails the lower bound.
  const bool valid = p != nullptr && is_json_integer(*p) && p->get<std::int64_t>() >= 1 &&
                     p->get<std::int64_t>() <= 3;
  doc[std::string(f.key)] = valid ? *p : json(nullptr);
}

void completed_out(row::Row& r, const Field& f, const Outgoing& from) {
  // The document holds the instant as a number and the column takes ISO text. Null stays when the
  // value is missing, is no number or has no text from iso_of_ms.
  json completed = nullptr;
  if (const json* c = lookup(from.doc, f.key); c != nullptr && c->is_number()) {
    if (auto text = iso_of_ms(instant_ms(*c))) completed = *text;
  }
  r.add(std::string(f.column), completed);
}

void minutes_in(json& doc, const Field& f, const json& row) {
  const json* m = lookup(row, f.column);
  if (m != nullptr && m->is_number()) {
    // Copied as it stands, so an integer 25 stays an integer; number_or_null would make it the
    // double 25.0. Only text takes that path, and other types become null.
    doc[std::string(f.key)] = *m;
  } else {
    doc[std::string(f.key)] =
        m != nullptr && m->is_string() ? number_or_null(row, f.column) : json(nullptr);
  }
}

void mode_in(json& doc, const Field& f, const json& row) {
  const json* mode = lookup(row, f.column);
  // Anything but exactly "pomodoro", a missing column included, reads as "timer", so the document
  // always gets one of the two.
  doc[std::string(f.key)] = mode != nullptr && *mode == "pomodoro" ? "pomodoro" : "timer";
}

// The document with its online fields replaced by the valid ones.
json with_valid_online(const json& doc) {
  // Erasing by key throws on a JSON value that is not an object, so such a value goes back
  // unchanged.
  if (!doc.is_object()) return doc;
  json out = doc;
  // Validation reads the source, then the copy loses all six keys before the valid ones return.
  // Without the erasing, a rejected value would survive: asyncOnline false with checkinEvery 2 has
  // to lose both.
  const json valid = online_fields(doc);
  for (const std::string_view key : kOnlineKeys) out.erase(std::string(key));
  for (const auto& [key, value] : valid.items()) out[key] = value;
  return out;
}

// A row's text follows the order in which columns were added, and that text is hashed, so treat
// the order of these lines as part of the format.
constexpr Field kClassFields[] = {
    {"id", "id", out::present, in::present},
    {"user_id", "", out::user, nullptr},
    {"name", "name", out::present, in::present},
    {"short", "short", out::present, in::present},
    {"color", "color", out::present, in::present},
    {"days", "days", out::present, in::present},
    {"additional_meetings", "additionalMeetings", out::or_empty_list, in::list_only},
    {"start_min", "start", out::present, in::present},
    {"end_min", "end", out::present, in::present},
    {"remind_before", "remindBefore", out::present, in::present},
    {"alarm", "alarm", out::present, in::present},
    {"extra_reminders", "reminders", out::or_empty_list, in::list_only},
    {"credits", "credits", out::or_null, in::not_null},
    {"room", "room", out::or_null, in::not_null},
    {"instructor", "instructor", out::or_null, in::not_null},
    {"notes", "notes", out::or_null, in::not_null},
    {"term", "term", out::or_null, in::not_null},
    {"archived", "archived", archived_out, archived_in},
    {"goal", "goal", out::or_null, in::not_null},
    {"source_feed", "sourceFeed", out::or_null, in::not_null},
    {"source_uid", "sourceUid", out::or_null, in::not_null},
    {"source_hash", "sourceHash", out::or_null, in::not_null},
    // The online fields travel only in their valid form (with_valid_online, both ways).
    {"meeting_url", "meetingUrl", out::or_null, in::present},
    {"async_online", "asyncOnline", out::or_null, in::present},
    {"checkin_every_days", "checkinEvery", out::or_null, in::present},
    {"checkin_time", "checkinTime", out::or_null, in::present},
    {"checkin_anchor", "checkinAnchor", out::or_null, in::present},
    {"modality", "modality", out::or_null, in::present},
    {"deleted_at", "deletedAt", out::deleted, in::instant},
};

// updated_at has no function for the way out: the table reads it into updatedAt but does not send
// it.
constexpr Field kNoteFields[] = {
    {"id", "id", out::present, in::or_null},
    {"user_id", "", out::user, nullptr},
    {"class_id", "classId", out::truthy, in::text_or_empty},
    {"date", "date", day_part_out, in::or_null},
    {"title", "title", out::present, in::text_or_empty},
    {"body", "body", out::present, in::text_or_empty},
    {"task_id", "taskId", out::truthy, in::not_null},
    {"updated_at", "updatedAt", nullptr, in::instant_or_zero},
    {"deleted_at", "deletedAt", out::deleted, in::instant},
};

// The three numbers come back through number_in, which also accepts numbers held as text, such as
// "87.5".
constexpr Field kGradeFields[] = {
    {"id", "id", out::present, in::or_null},
    {"user_id", "", out::user, nullptr},
    {"class_id", "classId", out::truthy, in::text_or_empty},
    {"title", "title", out::present, in::or_null},
    {"score", "score", out::present, number_in},
    {"max", "max", out::present, number_in},
    {"weight", "weight", out::present, number_in},
    {"date", "date", day_part_out, in::or_null},
    {"kind", "kind", out::or_null, in::not_null},
    {"deleted_at", "deletedAt", out::deleted, in::instant},
};

// Unlike classes, notes and grades, plans and the study sessions below have no deleted_at line, so
// these tables cannot express a deletion.
constexpr Field kTaskPlanFields[] = {
    {"id", "id", out::present, in::or_null},
    {"user_id", "", out::user, nullptr},
    {"task_id", "taskId", out::present, in::or_null},
    {"date", "date", out::present, in::or_null},
    {"priority", "priority", out::present, priority_in},
    {"updated_at", "updatedAt", nullptr, in::instant_or_zero},
};

constexpr Field kStudySessionFields[] = {
    {"id", "id", out::present, in::or_null},
    {"user_id", "", out::user, nullptr},
    {"task_id", "taskId", out::present, in::or_null},
    {"class_id", "classId", out::present, in::or_null},
    {"minutes", "minutes", out::present, minutes_in},
    {"completed_at", "completedAt", completed_out, in::instant_or_zero},
    {"mode", "mode", out::present, mode_in},
};

}  // namespace

// Starts from an empty object and adds a key only once its value has passed, so a source with
// nothing valid gives {}. The modality and the link are judged on their own; the check-in keys
// count only when asyncOnline is true.
json online_fields(const json& source) {
  json out = json::object();
  if (const json* m = lookup(source, "modality");
      m != nullptr && (*m == "online" || *m == "hybrid" || *m == "inPerson")) {
    out["modality"] = *m;
  }
  if (const json* u = lookup(source, "meetingUrl"); u != nullptr && u->is_string()) {
    if (auto link = domain::normalize_meeting_url(u->get_ref<const std::string&>())) {
      // The normalized link is stored, which may differ from the source text.
      out["meetingUrl"] = *link;
    }
  }
  const json* async = lookup(source, "asyncOnline");
  if (async == nullptr || *async != true) return out;
  out["asyncOnline"] = true;
  json anchor = std::string(kEpochAnchor);
  if (const json* a = lookup(source, "checkinAnchor"); a != nullptr && is_date_text(*a)) {
    // A valid anchor is kept even if the rhythm below is refused: with checkinEvery 5 the result
    // still has asyncOnline and this anchor. The fallback anchor is written only together with a
    // full rhythm.
    out["checkinAnchor"] = *a;
    anchor = *a;
  }
  const json* every = lookup(source, "checkinEvery");
  if (every == nullptr || !is_json_integer(*every)) return out;
  const auto days = every->get<std::int64_t>();
  if (days < 1 || days > 3) return out;
  // A bad time does not cost the rhythm, it only falls back to the default: 1440 and 90.5 both
  // become 1080, while 90.0 is accepted and stored as the integer 90.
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
  return row_of(kClassFields, with_valid_online(doc), user_id);
}

// Validation comes last here because online_fields looks for document keys such as meetingUrl,
// which exist only after doc_of has renamed the columns.
json row_to_class(const json& row) { return with_valid_online(doc_of(kClassFields, row)); }

row::Row note_to_row(const json& doc, std::string_view user_id) {
  return row_of(kNoteFields, doc, user_id);
}

json row_to_note(const json& row) { return doc_of(kNoteFields, row); }

row::Row grade_to_row(const json& doc, std::string_view user_id) {
  return row_of(kGradeFields, doc, user_id);
}

json row_to_grade(const json& row) { return doc_of(kGradeFields, row); }

row::Row task_plan_to_row(const json& doc, std::string_view user_id) {
  return row_of(kTaskPlanFields, doc, user_id);
}

json row_to_task_plan(const json& row) { return doc_of(kTaskPlanFields, row); }

row::Row study_session_to_row(const json& doc, std::string_view user_id) {
  return row_of(kStudySessionFields, doc, user_id);
}

json row_to_study_session(const json& row) { return doc_of(kStudySessionFields, row); }

}  // namespace quillmark::sync::map
