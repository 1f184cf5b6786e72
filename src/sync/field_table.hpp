#pragma once
// A record's fields as one table that serves both directions. Each entry names its column and
// its document key, the rule that fills the column on the way out and the rule that fills the
// key on the way back; the entries stand in the order of the table's columns, which is the
// order the row is written in.

#include <span>
#include <string_view>

#include "sync/map_rules.hpp"

namespace quillmark::sync::map {

struct Field;

// What a row is made from: the document and the signed-in user it is sent for.
struct Outgoing {
  const json& doc;
  std::string_view user_id;
};

using ToRow = void (*)(row::Row& row, const Field& field, const Outgoing& from);
using ToDoc = void (*)(json& doc, const Field& field, const json& row);

struct Field {
  std::string_view column;
  std::string_view key;
  ToRow to_row = nullptr;  // none: the column is never sent
  ToDoc to_doc = nullptr;  // none: the key is never read back
};

row::Row row_of(std::span<const Field> fields, const json& doc, std::string_view user_id);
json doc_of(std::span<const Field> fields, const json& row);

// Rules for the way out.
namespace out {
void user(row::Row& row, const Field& field, const Outgoing& from);
void present(row::Row& row, const Field& field, const Outgoing& from);  // left out when absent
void or_null(row::Row& row, const Field& field, const Outgoing& from);
void truthy(row::Row& row, const Field& field, const Outgoing& from);  // a falsy value as null
void or_empty_list(row::Row& row, const Field& field, const Outgoing& from);  // null or absent
void deleted(row::Row& row, const Field& field, const Outgoing& from);        // the instant as text
}  // namespace out

// Rules for the way back.
namespace in {
void present(json& doc, const Field& field, const json& row);   // left out when absent
void not_null(json& doc, const Field& field, const json& row);  // left out when absent or null
void or_null(json& doc, const Field& field, const json& row);
void text_or_empty(json& doc, const Field& field, const json& row);
void list_only(json& doc, const Field& field, const json& row);  // left out unless an array
void instant(json& doc, const Field& field, const json& row);    // left out unless an instant text
void instant_or_zero(json& doc, const Field& field, const json& row);
}  // namespace in

}  // namespace quillmark::sync::map
