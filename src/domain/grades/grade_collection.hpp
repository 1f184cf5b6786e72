#pragma once
// Reading the web application's grade collection: one JSON array of grade documents, and the
// number rule its fields share with stored grading scales (gpa.hpp includes this header).

#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// A number field of a web document: null 0, true 1, false 0, a number its value, a string
// js_number of it; an array, an object or a missing member (nullptr) NaN.
double document_number(const Json* value);
// The same rule with another reading of strings.
double document_number(const Json* value, double (*text_number)(std::string_view));

// Every element that is an object with a non-empty string "id" becomes a grade, in array order;
// anything else is skipped, and a value that is not an array gives nothing. Never fails.
std::vector<GradeItem> normalize_grades(const Json& value);

}  // namespace quillmark::domain
