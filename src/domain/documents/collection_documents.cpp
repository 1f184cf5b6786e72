/*
 * Converts notes, grades and study sessions to JSON, and reads notes back strictly. The writers
 * fill an object member by member and cannot refuse a record. The note reader stops at the first
 * member that is missing or of the wrong type and hands its error up unchanged, through read_note
 * to read_notes.
 */
#include "domain/documents/collection_documents.hpp"

#include "domain/core/json_numbers.hpp"
#include "domain/core/strict_json.hpp"

namespace quillmark::domain {

namespace {

// A grade number is a JSON integer when whole and below 2^53 in magnitude.
Json grade_number_json(double v) { return number_json(v, 9007199254740992.0); }

// Writes null and keeps the member; notes and grades instead leave an absent id out.
Json optional_text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// Reads an optional text member that may not be null: absent is empty.
std::expected<std::string, std::string> text_or_empty(const Json& doc, std::string_view key) {
  const Json* v = strict::optional(doc, key);
  if (v == nullptr) return std::string{};
  return strict::as_string(*v);
}

// The result type is that of `read`, whose error must be a std::string so that a missing member
// can be reported the same way.
template <class Read>
auto required_member(const Json& doc, std::string_view key, Read read)
    -> decltype(read(std::declval<const Json&>())) {
  auto v = strict::required(doc, key);
  if (!v) return std::unexpected(v.error());
  return read(**v);
}

}  // namespace

Json note_to_json(const Note& n) {
  Json j = Json::object();
  j["id"] = n.id;
  j["classId"] = n.class_id;
  if (n.task_id) j["taskId"] = *n.task_id;
  j["date"] = n.date;
  j["title"] = n.title;
  j["body"] = n.body;
  j["updatedAt"] = n.updated_at;
  if (n.deleted_at) j["deletedAt"] = *n.deleted_at;
  return j;
}

Json grade_to_json(const GradeItem& g) {
  Json j = Json::object();
  j["id"] = g.id;
  j["classId"] = g.class_id;
  j["title"] = g.title;
  j["score"] = grade_number_json(g.score);
  j["max"] = grade_number_json(g.max);
  j["weight"] = grade_number_json(g.weight);
  j["date"] = g.date;
  // A kind that was understood wins. Otherwise the text kept in `unread` goes back as it was
  // stored, and without either the member is left out.
  if (g.kind) {
    j["kind"] = std::string(text(*g.kind));
  } else if (const std::string* stored = unread_text(g.unread, "kind")) {
    j["kind"] = *stored;
  }
  if (g.deleted_at) j["deletedAt"] = *g.deleted_at;
  if (g.task_id) j["taskId"] = *g.task_id;
  return j;
}

Json study_session_to_json(const StudySession& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["taskId"] = optional_text(s.task_id);
  j["classId"] = optional_text(s.class_id);
  j["minutes"] = s.minutes;
  j["completedAt"] = s.completed_at;
  j["mode"] = std::string(text(s.mode));
  return j;
}

// Members are checked in the order below, so a document with several faults reports only the first
// of these.
std::expected<Note, std::string> read_note(const Json& value) {
  if (!value.is_object()) return std::unexpected(strict::invalid_type(value, "struct Note"));
  Note n;
  auto id = required_member(value, "id", strict::as_string);
  if (!id) return std::unexpected(id.error());
  n.id = std::move(*id);
  auto class_id = text_or_empty(value, "classId");
  if (!class_id) return std::unexpected(class_id.error());
  n.class_id = std::move(*class_id);
  // Absent leaves the id unset without a read; a present value goes to as_optional_string, which
  // can still refuse it.
  if (const Json* task = strict::optional(value, "taskId")) {
    auto t = strict::as_optional_string(*task);
    if (!t) return std::unexpected(t.error());
    n.task_id = std::move(*t);
  }
  auto date = required_member(value, "date", strict::as_string);
  if (!date) return std::unexpected(date.error());
  n.date = std::move(*date);
  auto title = text_or_empty(value, "title");
  if (!title) return std::unexpected(title.error());
  n.title = std::move(*title);
  auto body = text_or_empty(value, "body");
  if (!body) return std::unexpected(body.error());
  n.body = std::move(*body);
  auto updated = required_member(value, "updatedAt", strict::as_i64);
  if (!updated) return std::unexpected(updated.error());
  n.updated_at = *updated;
  // Null is sorted out before as_i64, which reads a number and has no result for "not deleted".
  if (const Json* deleted = strict::optional(value, "deletedAt"); deleted && !deleted->is_null()) {
    auto d = strict::as_i64(*deleted);
    if (!d) return std::unexpected(d.error());
    n.deleted_at = *d;
  }
  return n;
}

std::expected<std::vector<Note>, std::string> read_notes(const Json& value) {
  if (!value.is_array()) return std::unexpected(strict::invalid_type(value, "a sequence"));
  std::vector<Note> notes;
  notes.reserve(value.size());
  for (const Json& element : value) {
    auto note = read_note(element);
    // Notes already read are dropped with the error, so a caller never gets part of a collection.
    if (!note) return std::unexpected(note.error());
    notes.push_back(std::move(*note));
  }
  return notes;
}

}  // namespace quillmark::domain
