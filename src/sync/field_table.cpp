/*
 * Translates between documents and rows by walking a table of Field entries and calling the rule
 * each entry points to. row_of goes one way with the `out` rules, doc_of the other with the `in`
 * rules, and an entry without a rule for a direction is passed over. The rules differ mainly in
 * how they treat an absent, null or wrongly typed value.
 */
#include "sync/field_table.hpp"

#include <string>

namespace quillmark::sync::map {
namespace {

// None for an absent column, a value that is not a string, and text ms_of_iso cannot read; a plain
// number is not taken as an instant.
std::optional<std::int64_t> instant_in(const json& row, std::string_view column) {
  const json* v = lookup(row, column);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return ms_of_iso(v->get_ref<const std::string&>());
}

}  // namespace

row::Row row_of(std::span<const Field> fields, const json& doc, std::string_view user_id) {
  row::Row r;
  const Outgoing from{doc, user_id};
  for (const Field& field : fields) {
    if (field.to_row != nullptr) field.to_row(r, field, from);
  }
  return r;
}

// Starts from an empty object, so even a row that is no object yields one, holding what the
// defaulting rules put in.
json doc_of(std::span<const Field> fields, const json& row) {
  json doc = json::object();
  for (const Field& field : fields) {
    if (field.to_doc != nullptr) field.to_doc(doc, field, row);
  }
  return doc;
}

namespace out {

void user(row::Row& row, const Field& field, const Outgoing& from) {
  row.add(std::string(field.column), std::string(from.user_id));
}

void present(row::Row& row, const Field& field, const Outgoing& from) {
  copy_if_present(row, std::string(field.column), from.doc, field.key);
}

// Writes the column in every case, so absent and null look the same in the row.
void or_null(row::Row& row, const Field& field, const Outgoing& from) {
  row.add(std::string(field.column), value_or_null(from.doc, field.key));
}

void truthy(row::Row& row, const Field& field, const Outgoing& from) {
  row.add(std::string(field.column), truthy_or_null(from.doc, field.key));
}

// Replaces only null or absent; a value of another type passes through as it is.
void or_empty_list(row::Row& row, const Field& field, const Outgoing& from) {
  const json* v = lookup(from.doc, field.key);
  row.add(std::string(field.column), v != nullptr && !v->is_null() ? *v : json::array());
}

void deleted(row::Row& row, const Field& field, const Outgoing& from) {
  row.add(std::string(field.column), deleted_at_iso(from.doc));
}

}  // namespace out

namespace in {

void present(json& doc, const Field& field, const json& row) {
  copy_if_present(doc, field.key, row, field.column);
}

void not_null(json& doc, const Field& field, const json& row) {
  copy_if_not_null(doc, field.key, row, field.column);
}

void or_null(json& doc, const Field& field, const json& row) {
  doc[std::string(field.key)] = value_or_null(row, field.column);
}

// The type is not checked: a number 5 stays 5.
void text_or_empty(json& doc, const Field& field, const json& row) {
  const json* v = lookup(row, field.column);
  doc[std::string(field.key)] = v != nullptr && !v->is_null() ? *v : json("");
}

void list_only(json& doc, const Field& field, const json& row) {
  if (const json* v = lookup(row, field.column); v != nullptr && v->is_array()) {
    doc[std::string(field.key)] = *v;
  }
}

void instant(json& doc, const Field& field, const json& row) {
  if (const auto ms = instant_in(row, field.column)) doc[std::string(field.key)] = *ms;
}

// Unlike `instant`, sets the key even for unreadable text, to 0.
void instant_or_zero(json& doc, const Field& field, const json& row) {
  doc[std::string(field.key)] = instant_in(row, field.column).value_or(0);
}

}  // namespace in

}  // namespace quillmark::sync::map
