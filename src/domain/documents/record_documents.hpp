#pragma once
// Tasks and classes as the web application's JSON documents: one object per record, camelCase
// members in ascending byte order at every depth. Reading is lenient (a missing or mistyped member
// takes the field's default) and keeps every member the record does not model in `extra`, so a
// document read and written again loses nothing.

#include <expected>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

inline constexpr std::string_view kInvalidClassTimes =
    "This backup contains invalid class meeting times. Correct the file before restoring.";

Json task_to_json(const TaskItem& task);
Json class_to_json(const ClassItem& item);

// Never fails; a value that is not an object reads as an empty task.
TaskItem task_from_json(const Json& document);

// Fails with kInvalidClassTimes when the primary or an additional meeting's times cannot be
// trusted. The meeting link is kept as the text it was, for the round trip only: it is not a
// checked link, and nothing may offer to open it before the meeting-link normalisation accepts it.
std::expected<ClassItem, std::string> class_from_json(const Json& document);

}  // namespace quillmark::domain
