#pragma once
// A task's web document to its backend row, and a pulled row back to a document.

#include <string_view>

#include <nlohmann/json.hpp>

#include "sync/row.hpp"

namespace quillmark::sync::map {

row::Row task_to_row(const nlohmann::json& doc, std::string_view user_id);
nlohmann::json row_to_task(const nlohmann::json& row);

}  // namespace quillmark::sync::map
