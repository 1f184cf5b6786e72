#pragma once
// Notes, grades and study sessions in the web application's collection form: how the kept map
// and backups carry them, and the strict note reader for collections read back.

#include <expected>
#include <string>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// {"body","classId","date","deletedAt"?,"id","taskId"?,"title","updatedAt"}.
Json note_to_json(const Note& note);
// {"classId","date","deletedAt"?,"id","kind"?,"max","score","taskId"?,"title","weight"}; the
// three numbers are integers when whole and below 2^53 in magnitude, null when not finite.
Json grade_to_json(const GradeItem& grade);
// {"classId","completedAt","id","minutes","mode","taskId"}; missing ids are null.
Json study_session_to_json(const StudySession& session);

// One note document: "id", "date" (texts) and "updatedAt" (whole number) required; "classId",
// "title", "body" texts when present; "taskId" and "deletedAt" may be absent or null.
std::expected<Note, std::string> read_note(const Json& value);
// An array of note documents; the first bad one fails the whole collection.
std::expected<std::vector<Note>, std::string> read_notes(const Json& value);

}  // namespace quillmark::domain
