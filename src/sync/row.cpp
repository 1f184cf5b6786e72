/*
 * Writes rows and JSON values as canonical text and passes text on to the domain's row hash.
 * Row::to_json walks the columns in stored order and gives each value to write_value, which calls
 * itself for lists and objects and sends numbers to write_integer or write_double. All of them
 * append to one string handed along by reference.
 */
#include "sync/row.hpp"

#include <charconv>
#include <cmath>

#include "domain/core/js_number.hpp"
#include "domain/core/json_text.hpp"
#include "domain/imports/row_hash.hpp"

namespace quillmark::sync::row {

namespace {

template <class Integer>
void write_integer(std::string& out, Integer value) {
  // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so to_chars
  // always has room and its error code needs no test.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void write_double(std::string& out, double value) {
  constexpr double kTwo53 = 9007199254740992.0;
  if (!std::isfinite(value)) {
    // Never held by a row; written as JSON would write it rather than as invalid text.
    out += "null";
    return;
  }
  // Below 2^53 a whole double converts to an integer exactly, so 1080.0 and 1080 give the same
  // text. Fractions and larger numbers go to js_string.
  if (std::fabs(value) < kTwo53 && std::trunc(value) == value) {
    write_integer(out, static_cast<std::int64_t>(value));  // -0.0 becomes 0
    return;
  }
  out += domain::js_string(value);
}

}  // namespace

void write_value(std::string& out, const nlohmann::json& value) {
  using Kind = nlohmann::json::value_t;
  switch (value.type()) {
    case Kind::null:
    case Kind::discarded: out += "null"; break;
    case Kind::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case Kind::number_integer: write_integer(out, value.get<std::int64_t>()); break;
    case Kind::number_unsigned: write_integer(out, value.get<std::uint64_t>()); break;
    case Kind::number_float: write_double(out, value.get<double>()); break;
    case Kind::string: domain::append_json_text(out, value.get_ref<const std::string&>()); break;
    case Kind::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        write_value(out, item);
      }
      out += ']';
      break;
    }
    case Kind::object: {
      // nlohmann::json keeps object members in a std::map: byte order of the keys.
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        domain::append_json_text(out, key);
        out += ':';
        write_value(out, item);
      }
      out += '}';
      break;
    }
    case Kind::binary: out += "null"; break;
  }
}

// The pointer reaches into entries_, so a later add can invalidate it when the vector grows.
const nlohmann::json* Row::find(std::string_view column) const {
  for (const auto& [name, value] : entries_) {
    if (name == column) return &value;
  }
  return nullptr;
}

// An empty row gives {}. A name added twice is written twice, although find returns only the
// first.
std::string Row::to_json() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [name, value] : entries_) {
    if (!first) out += ',';
    first = false;
    domain::append_json_text(out, name);
    out += ':';
    write_value(out, value);
  }
  out += '}';
  return out;
}

}  // namespace quillmark::sync::row

namespace quillmark::sync::hash {

std::string hash_row(std::string_view text) { return domain::hash::hash_row(text); }

}  // namespace quillmark::sync::hash
