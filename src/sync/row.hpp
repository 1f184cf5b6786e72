#pragma once
// A backend row: column names and JSON values in the order they were added. Its canonical text
// is what an upsert sends and what is hashed, so it is written byte for byte as the web
// application writes it; a difference of one character would make every row look changed.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillmark::sync::row {

class Row {
 public:
  using Entry = std::pair<std::string, nlohmann::json>;

  Row() = default;
  Row(std::initializer_list<Entry> entries) : entries_(entries) {}

  // Appends an entry; the row keeps the order of additions.
  void add(std::string column, nlohmann::json value) {
    entries_.emplace_back(std::move(column), std::move(value));
  }
  // Gives the first entry of that name the value, in its place; none of that name: nothing.
  void replace(std::string_view column, nlohmann::json value) {
    for (Entry& e : entries_) {
      if (e.first == column) {
        e.second = std::move(value);
        return;
      }
    }
  }
  // The value of the first entry of that name; null when there is none.
  const nlohmann::json* find(std::string_view column) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // The canonical text: no white space, the row's own order at the top level, nested object
  // keys in byte order, whole doubles below 2^53 as integers, other numbers without exponent.
  std::string to_json() const;

  friend bool operator==(const Row&, const Row&) = default;

 private:
  std::vector<Entry> entries_;
};

// The canonical text of one value, as a row writes it.
void write_value(std::string& out, const nlohmann::json& value);

}  // namespace quillmark::sync::row

namespace quillmark::sync::hash {

// cyrb53 of the text's UTF-16 units, in base 36.
std::string hash_row(std::string_view text);

}  // namespace quillmark::sync::hash
