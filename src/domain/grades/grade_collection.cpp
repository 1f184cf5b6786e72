/*
 * Reads stored grade documents of uncertain shape into GradeItem values, without giving up the
 * whole array for one bad field. normalize_grades drops an element only when it is no object or
 * has no usable id; the helpers then give its other fields a default, or leave them unset, when a
 * member is missing or of the wrong type. Numbers go through document_number, whose NaN for
 * unusable input is turned into 0 before it reaches a grade.
 */
#include "domain/grades/grade_collection.hpp"

#include <cmath>
#include <limits>

#include "domain/core/js_number.hpp"
#include "domain/core/json_numbers.hpp"

namespace quillmark::domain {

namespace {

std::string string_or_empty(const Json& doc, std::string_view key) {
  const auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// A score stored as the text "85" reads as 85. NaN and infinity become 0, and a max or weight of 0
// keeps the grade out of the averages.
double finite_or_zero(const Json& doc, std::string_view key) {
  const auto it = doc.find(key);
  const double v = document_number(it == doc.end() ? nullptr : &*it);
  return std::isfinite(v) ? v : 0.0;
}

std::optional<Instant> deletion_stamp(const Json& doc) {
  const auto it = doc.find("deletedAt");
  if (it == doc.end() || !it->is_number()) return std::nullopt;
  // This test comes first because is_number_integer also holds for unsigned values; reading one
  // above the signed range as int64_t would turn it negative. Here it is capped at the largest
  // Instant.
  if (it->is_number_unsigned()) {
    const auto n = it->get<std::uint64_t>();
    if (n == 0) return std::nullopt;
    return static_cast<Instant>(std::min<std::uint64_t>(n, std::numeric_limits<Instant>::max()));
  }
  if (it->is_number_integer()) {
    const auto n = it->get<std::int64_t>();
    return n > 0 ? std::optional<Instant>(n) : std::nullopt;
  }
  const double d = it->get<double>();
  if (!(d > 0)) return std::nullopt;
  return saturating_i64(d);
}

}  // namespace

double document_number(const Json* v) { return document_number(v, js_number); }

double document_number(const Json* v, double (*text_number)(std::string_view)) {
  if (v == nullptr) return std::numeric_limits<double>::quiet_NaN();
  switch (v->type()) {
    case Json::value_t::null: return 0.0;
    case Json::value_t::boolean: return v->get<bool>() ? 1.0 : 0.0;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return v->get<double>();
    case Json::value_t::string: return text_number(v->get_ref<const std::string&>());
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

std::vector<GradeItem> normalize_grades(const Json& value) {
  std::vector<GradeItem> grades;
  if (!value.is_array()) return grades;
  for (const Json& doc : value) {
    if (!doc.is_object()) continue;
    const auto id = doc.find("id");
    if (id == doc.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) continue;
    GradeItem g;
    g.id = id->get<std::string>();
    g.class_id = string_or_empty(doc, "classId");
    g.title = string_or_empty(doc, "title");
    g.score = finite_or_zero(doc, "score");
    g.max = finite_or_zero(doc, "max");
    g.weight = finite_or_zero(doc, "weight");
    g.date = string_or_empty(doc, "date");
    if (const auto kind = doc.find("kind"); kind != doc.end() && kind->is_string()) {
      g.kind = parse_grade_kind(kind->get_ref<const std::string&>());
      // A kind that cannot be parsed is kept as stored, apart from the grade's own kind, instead
      // of being lost.
      if (!g.kind) g.unread["kind"] = *kind;
    }
    g.deleted_at = deletion_stamp(doc);
    if (const auto task = doc.find("taskId");
        task != doc.end() && task->is_string() && !task->get_ref<const std::string&>().empty()) {
      g.task_id = task->get<std::string>();
    }
    grades.push_back(std::move(g));
  }
  return grades;
}

}  // namespace quillmark::domain
