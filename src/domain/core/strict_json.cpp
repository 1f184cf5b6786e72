/*
 * Reads JSON text while watching for repeated member names, and gives typed access to the parsed
 * values. Failures travel as message texts in std::expected: the readers build theirs from
 * describe, through invalid_type for the wrong kind of value and invalid_value for a number of the
 * right kind outside its range. Lookups hand out pointers into the object they were given, so that
 * object must outlive them unchanged.
 */
#include "domain/core/strict_json.hpp"

#include "domain/core/json_limits.hpp"

#include <set>
#include <vector>

namespace quillmark::domain::strict {

std::expected<Json, std::string> parse_strict(std::string_view text) {
  if (auto ok = check_json_limits(text); !ok) return std::unexpected(std::move(ok.error()));
  // One set of names for each object still open, innermost last, so a name may recur at another
  // level: {"a":{"a":1}} passes, {"a":1,"a":2} does not.
  std::vector<std::set<std::string>> seen;
  std::string duplicate;
  auto callback = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: seen.emplace_back(); break;
      case Json::parse_event_t::object_end:
        if (!seen.empty()) seen.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!seen.empty() && !seen.back().insert(parsed.get<std::string>()).second &&
            duplicate.empty()) {
          duplicate = parsed.get<std::string>();
        }
        break;
      default: break;
    }
    // True keeps every value; a duplicate is only noted here and parsing goes on, so a syntax
    // error further along is reported in its place.
    return true;
  };
  Json value;
  try {
    value = Json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true);
  } catch (const Json::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
  if (!duplicate.empty()) return std::unexpected("duplicate field `" + duplicate + "`");
  return value;
}

std::string describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    // dump() adds the quotes and escapes, so a line break inside the text does not break the
    // message.
    case Json::value_t::string: return "string " + v.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
    case Json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "value";
  }
}

std::string invalid_type(const Json& v, std::string_view expected) {
  return "invalid type: " + describe(v) + ", expected " + std::string(expected);
}

std::string invalid_value(const Json& v, std::string_view expected) {
  return "invalid value: " + describe(v) + ", expected " + std::string(expected);
}

std::string missing_field(std::string_view name) {
  return "missing field `" + std::string(name) + "`";
}

std::expected<std::string, std::string> as_string(const Json& v) {
  if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
  return v.get<std::string>();
}

std::expected<bool, std::string> as_bool(const Json& v) {
  if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
  return v.get<bool>();
}

std::expected<std::uint64_t, std::string> as_unsigned(const Json& v, std::uint64_t max,
                                                      std::string_view what) {
  // The parser stores whole numbers from zero up as unsigned and negative ones as signed. With max
  // 255 and "u8", 300 and -1 are both invalid values, while 1.0 is an invalid type, being a real.
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > max) return std::unexpected(invalid_value(v, what));
    return n;
  }
  if (v.is_number_integer()) return std::unexpected(invalid_value(v, what));
  return std::unexpected(invalid_type(v, what));
}

std::expected<std::int64_t, std::string> as_i64(const Json& v) {
  // is_number_integer() is true for unsigned numbers as well, so they are excluded here and get
  // the range check below before the cast.
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(INT64_MAX)) return std::unexpected(invalid_value(v, "i64"));
    return static_cast<std::int64_t>(n);
  }
  return std::unexpected(invalid_type(v, "i64"));
}

std::expected<double, std::string> as_f64(const Json& v) {
  // Whole numbers are accepted too; beyond 2^53 the conversion may round them.
  if (v.is_number()) return v.get<double>();
  return std::unexpected(invalid_type(v, "f64"));
}

std::expected<std::optional<std::string>, std::string> as_optional_string(const Json& v) {
  // Null is a valid "none" here; whether the member may be absent altogether is settled by the
  // lookup, required or optional.
  if (v.is_null()) return std::optional<std::string>{};
  if (v.is_string()) return std::optional<std::string>{v.get<std::string>()};
  return std::unexpected(invalid_type(v, "a string"));
}

std::expected<const Json*, std::string> required(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  // A member holding null counts as present. find() on a value that is not an object gives end(),
  // so that too is reported as a missing field.
  if (it == object.end()) return std::unexpected(missing_field(key));
  return &*it;
}

const Json* optional(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  // nullptr means the member is absent, which differs from a pointer to a JSON null.
  return it == object.end() ? nullptr : &*it;
}

}  // namespace quillmark::domain::strict
