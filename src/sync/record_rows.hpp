#pragma once
// Classes, notes, grades, task plans and study sessions: document to backend row and back.

#include <string_view>

#include <nlohmann/json.hpp>

#include "sync/row.hpp"

namespace quillmark::sync::map {

// Only the valid online-class fields (modality, meeting link, fully online and its check-ins).
nlohmann::json online_fields(const nlohmann::json& source);

row::Row class_to_row(const nlohmann::json& doc, std::string_view user_id);
nlohmann::json row_to_class(const nlohmann::json& row);

row::Row note_to_row(const nlohmann::json& doc, std::string_view user_id);
nlohmann::json row_to_note(const nlohmann::json& row);

row::Row grade_to_row(const nlohmann::json& doc, std::string_view user_id);
nlohmann::json row_to_grade(const nlohmann::json& row);

row::Row task_plan_to_row(const nlohmann::json& doc, std::string_view user_id);
nlohmann::json row_to_task_plan(const nlohmann::json& row);

row::Row study_session_to_row(const nlohmann::json& doc, std::string_view user_id);
nlohmann::json row_to_study_session(const nlohmann::json& row);

}  // namespace quillmark::sync::map
