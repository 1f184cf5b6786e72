/*
 * Writes the grades of the given classes as CSV text: a heading, a row for each grade under its
 * class, a summary of the class averages and the overall GPA. Cells reach the text by way of
 * add_line and csv_field, so quoting is done in one place. The averages come from tally_class and
 * overall_gpa, not from the rounded figures in the rows, and file_contents puts a byte order mark
 * in front for the file.
 */
#include "domain/grades/grade_report.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::grade_report {

namespace {

// The cells are only views, so text made on the spot must live until the call ends, as temporaries
// in the call's arguments do. No cells at all gives a blank line.
void add_line(std::string& out, std::initializer_list<std::string_view> cells) {
  bool first = true;
  for (std::string_view cell : cells) {
    if (!first) out += ',';
    first = false;
    out += csv_field(cell);
  }
  out += "\r\n";
}

}  // namespace

// A leading apostrophe makes spreadsheets take "=A1" as text, not as a formula; numbers get it
// too, so "-5" becomes "'-5". It is added before the quoting and so ends up inside the quotes.
// Inner quotes are doubled: a"b is written as "a""b".
std::string csv_field(std::string_view text) {
  std::string cell;
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    cell += '\'';
  }
  cell += text;
  if (cell.find_first_of(",\"\n\r") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string build_grade_report(std::span<const ClassItem> classes,
                               std::span<const GradeItem> grades, std::span<const ScaleBand> bands,
                               std::string_view term_name, Date date) {
  std::string out;
  add_line(out, {"QuillMark grade report"});
  if (const std::string_view term = trim_white_space(term_name); !term.empty()) {
    add_line(out, {"Term", term});
  }
  add_line(out, {"Generated", day_text(date)});
  add_line(out, {});
  add_line(out,
           {"Class", "Credits", "Item", "Type", "Date", "Score", "Out of", "Percent", "Weight %"});
  for (const auto& cls : classes) {
    std::vector<const GradeItem*> own;
    for (const auto& g : grades) {
      if (g.class_id == cls.id) own.push_back(&g);
    }
    // Dates sort as text, so a grade without a date comes first; the stable sort keeps grades of
    // the same day in their given order.
    std::stable_sort(own.begin(), own.end(),
                     [](const GradeItem* a, const GradeItem* b) { return a->date < b->date; });
    const std::string credits = js_string(class_credits(cls));
    for (const GradeItem* g : own) {
      add_line(out,
               {cls.name, credits, g->title, g->kind ? text(*g->kind) : "", g->date,
                js_string(g->score), js_string(g->max),
                js_to_fixed(g->max > 0 ? g->score / g->max * 100 : 0.0, 1), js_string(g->weight)});
    }
  }
  add_line(out, {});
  add_line(out, {"Class summary"});
  add_line(out, {"Class", "Credits", "Average %", "Letter", "Points"});
  for (const auto& cls : classes) {
    const auto average = tally_class(cls.id, grades).percentage;
    // A class without a counted grade gets no summary line, though it may have rows above.
    if (!average) continue;
    const auto band = band_for(bands, *average);
    add_line(out, {cls.name, js_string(class_credits(cls)), js_to_fixed(*average, 1),
                   band ? std::string_view(band->letter) : "F",
                   js_to_fixed(band ? band->points : 0.0, 1)});
  }
  add_line(out, {});
  const auto gpa = overall_gpa(classes, grades, bands);
  add_line(out, {"Overall GPA", gpa ? js_to_fixed(*gpa, 2) : "n/a"});
  return out;
}

std::string file_contents(std::string_view report) {
  std::string bytes(kByteOrderMark);
  bytes += report;
  return bytes;
}

std::string saved_message(std::string_view path) {
  return "Report saved to " + std::string(path) + ".";
}

std::string save_failed_message(std::string_view error) {
  return "Could not save the report: " + std::string(error);
}

}  // namespace quillmark::domain::grade_report
