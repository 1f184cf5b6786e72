#pragma once
// The "Export report" spreadsheet of a term's grades, as CSV text for spreadsheet programs.

#include <span>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"
#include "domain/grades/gpa.hpp"

namespace quillmark::domain::grade_report {

inline constexpr std::string_view kFileName = "quillmark-grades.csv";
// Spreadsheet programs read a CSV file as UTF-8 only when it starts with this mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole report: every line, the last one too, ends with CR LF.
std::string build_grade_report(std::span<const ClassItem> classes,
                               std::span<const GradeItem> grades, std::span<const ScaleBand> bands,
                               std::string_view term_name, Date date);
// One cell: a text a spreadsheet would run as a formula gets an apostrophe in front, and a text
// holding a comma, a double quote or a line break is quoted.
std::string csv_field(std::string_view text);
// The bytes of the saved file: the byte-order mark, then the report.
std::string file_contents(std::string_view report);

std::string saved_message(std::string_view path);
std::string save_failed_message(std::string_view error);

}  // namespace quillmark::domain::grade_report
