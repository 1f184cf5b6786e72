/*
 * Converts and checks single values on their way between documents and rows: instants to text and
 * back, lead times, dates, clock times and minutes. lookup is the common base of the copying and
 * defaulting helpers, and deleted_at_iso chains is_truthy, instant_ms and iso_of_ms. Input that
 * does not fit is mostly answered with none, null or false; instant_ms expects a number, which its
 * caller here checks first.
 */
#include "sync/map_rules.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "domain/core/js_number.hpp"
#include "domain/core/rfc3339.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::sync::map {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Rounds down where plain division rounds towards zero: -1 ms over a day gives day -1, not day 0.
// The divisor must not be 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date, for years beyond std::chrono's range.
Civil civil_from_days(std::int64_t z) {
  // Moves day 0 to 0000-03-01, so a leap day falls at the end of its counted year. For z = 0 this
  // gives 719468, then era 4, year 369 of the era, day 306 and month index 10, which is
  // 1970-01-01.
  z += 719468;
  // An era is 400 years or 146097 days. Flooring keeps the day within it at 0 or above for early
  // dates too, as the unsigned steps need.
  const std::int64_t era = floor_div(z, 146097);
  const auto doe = static_cast<std::uint64_t>(z - era * 146097);
  const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::uint64_t mp = (5 * doy + 2) / 153;
  const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  // Index 0 is March, so 10 and 11 are January and February, which belong to the next calendar
  // year; hence the 1 added below.
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// Pads but never cuts: 12345 at width 4 stays 12345.
void append_padded(std::string& out, std::uint64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> iso_of_ms(std::int64_t ms) {
  const std::int64_t days = floor_div(ms, kMsPerDay);
  // The remainder itself: days * kMsPerDay leaves the 64-bit range near the lowest instants.
  std::int64_t in_day = ms % kMsPerDay;
  // Pairs the remainder with the floored day: -1 ms becomes 86399999 ms into day -1, written
  // 1969-12-31T23:59:59.999Z.
  if (in_day < 0) in_day += kMsPerDay;
  const Civil c = civil_from_days(days);
  if (c.year < -262143 || c.year > 262142) return std::nullopt;
  std::string out;
  // Other years carry a sign: 10000 is written +10000 and -1 is written -0001.
  if (c.year >= 0 && c.year <= 9999) {
    append_padded(out, static_cast<std::uint64_t>(c.year), 4);
  } else {
    out += c.year < 0 ? '-' : '+';
    append_padded(out, static_cast<std::uint64_t>(c.year < 0 ? -c.year : c.year), 4);
  }
  out += '-';
  append_padded(out, c.month, 2);
  out += '-';
  append_padded(out, c.day, 2);
  out += 'T';
  const auto t = static_cast<std::uint64_t>(in_day);
  append_padded(out, t / 3'600'000, 2);
  out += ':';
  append_padded(out, t / 60'000 % 60, 2);
  out += ':';
  append_padded(out, t / 1000 % 60, 2);
  out += '.';
  append_padded(out, t % 1000, 3);
  out += 'Z';
  return out;
}

// "2024-05-01 08:30:00+02" takes the second reading: the offset 02 becomes 02:00 and the rewritten
// text, its blank kept, is parsed again.
std::optional<std::int64_t> ms_of_iso(std::string_view text) {
  const std::string_view trimmed = domain::trim_white_space(text);
  if (auto ms = domain::parse_rfc3339(trimmed)) return *ms;
  // The second reading: "YYYY-MM-DD HH:MM:SS[.f]" then Z, ±hh, ±hhmm or ±hh:mm.
  if (trimmed.size() < 20 || trimmed[10] != ' ') return std::nullopt;
  std::string_view rest = trimmed.substr(11);
  // Searched after the date, whose own hyphens would otherwise pass for a sign. Text ending in Z
  // has none and stops here.
  const std::size_t sign = rest.find_first_of("+-");
  if (sign == std::string_view::npos) return std::nullopt;
  const std::string_view offset = rest.substr(sign + 1);
  std::string hh;
  std::string mm = "00";
  if (offset.size() == 2 && all_digits(offset)) {
    hh = offset;
  } else if (offset.size() == 4 && all_digits(offset)) {
    hh = offset.substr(0, 2);
    mm = offset.substr(2);
  } else {
    return std::nullopt;  // ±hh:mm was the first reading's form
  }
  std::string rewritten(trimmed.substr(0, 11 + sign + 1));
  rewritten += hh + ":" + mm;
  return domain::parse_rfc3339(rewritten);
}

// Rounds, filters, sorts downwards and drops repeats: 10, 30, 9.6 and null give 30, 10. None
// stands for no array as well as for an array with nothing usable.
std::optional<std::vector<std::int64_t>> normalize_leads(const json* value) {
  if (value == nullptr || !value->is_array()) return std::nullopt;
  std::vector<std::int64_t> out;
  for (const json& item : *value) {
    // Stays NaN for nested arrays and objects, which the finite check then drops.
    double x = std::numeric_limits<double>::quiet_NaN();
    if (item.is_null()) {
      x = 0;
    } else if (item.is_boolean()) {
      x = item.get<bool>() ? 1 : 0;
    } else if (item.is_number()) {
      x = item.get<double>();
    } else if (item.is_string()) {
      const std::string_view t = domain::trim_white_space(item.get_ref<const std::string&>());
      x = t.empty() ? 0 : domain::parse_decimal_number(t);
    }
    const double whole = std::floor(x + 0.5);
    if (std::isfinite(whole) && whole >= 1 && whole <= 20160) {
      out.push_back(static_cast<std::int64_t>(whole));
    }
  }
  std::sort(out.begin(), out.end(), std::greater<>());
  // unique removes neighbours only, so the sort has to come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (out.empty()) return std::nullopt;
  return out;
}

// The pointer leads into `doc` and holds only while that document lives unchanged.
const json* lookup(const json& doc, std::string_view key) {
  if (!doc.is_object()) return nullptr;
  const auto it = doc.find(key);
  return it == doc.end() ? nullptr : &*it;
}

// Follows JavaScript's truthiness: null, false, 0, NaN and the empty string are falsy.
bool is_truthy(const json& value) {
  if (value.is_null()) return false;
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer() || value.is_number_unsigned())
    return value.get<std::int64_t>() != 0;
  if (value.is_number_float()) {
    const double d = value.get<double>();
    return d != 0 && !std::isnan(d);
  }
  if (value.is_string()) return !value.get_ref<const std::string&>().empty();
  return true;  // arrays and objects, empty ones too
}

json value_or_null(const json& doc, std::string_view key) {
  const json* v = lookup(doc, key);
  return v == nullptr ? json(nullptr) : *v;
}

json truthy_or_null(const json& doc, std::string_view key) {
  const json* v = lookup(doc, key);
  return v != nullptr && is_truthy(*v) ? *v : json(nullptr);
}

std::int64_t instant_ms(const json& value) {
  const double d = value.get<double>();
  if (std::isnan(d)) return 0;
  // The literal rounds to 2^63 as a double, one past the largest result, so equality must saturate
  // too; casting a double out of range is undefined.
  if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

json deleted_at_iso(const json& doc) {
  const json* v = lookup(doc, "deletedAt");
  // 0 counts as not deleted.
  if (v == nullptr || !v->is_number() || !is_truthy(*v)) return nullptr;
  if (auto text = iso_of_ms(instant_ms(*v))) return *text;
  return nullptr;
}

bool is_date_text(const json& value) {
  if (!value.is_string()) return false;
  const std::string& t = value.get_ref<const std::string&>();
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  const std::string_view v = t;
  // Digits are checked before std::stoi, which would throw on other text. The calendar check
  // follows: 2024-02-29 passes, 2023-02-29 does not.
  if (!all_digits(v.substr(0, 4)) || !all_digits(v.substr(5, 2)) || !all_digits(v.substr(8, 2))) {
    return false;
  }
  const std::chrono::year_month_day d{
      std::chrono::year(std::stoi(t.substr(0, 4))),
      std::chrono::month(static_cast<unsigned>(std::stoi(t.substr(5, 2)))),
      std::chrono::day(static_cast<unsigned>(std::stoi(t.substr(8, 2))))};
  return d.ok();
}

// Needs two digits on each side: 07:05 and 23:59 pass, 7:05 and 24:00 do not.
bool is_time_text(std::string_view t) {
  if (t.size() != 5 || t[2] != ':' || !all_digits(t.substr(0, 2)) || !all_digits(t.substr(3, 2))) {
    return false;
  }
  const int h = (t[0] - '0') * 10 + (t[1] - '0');
  const int m = (t[3] - '0') * 10 + (t[4] - '0');
  return h <= 23 && m <= 59;
}

bool is_time_text(const json& value) {
  return value.is_string() && is_time_text(std::string_view(value.get_ref<const std::string&>()));
}

std::optional<std::int64_t> whole_minutes(const json& value, std::int64_t low, std::int64_t high) {
  if (!value.is_number()) return std::nullopt;
  // Rounds before the range check: for 1 to 60, 0.5 becomes 1 and passes, while 60.5 becomes 61
  // and fails.
  const double whole = std::floor(value.get<double>() + 0.5);
  if (!std::isfinite(whole) || whole < static_cast<double>(low) ||
      whole > static_cast<double>(high)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(whole);
}

json int_array(const std::vector<std::int64_t>& values) {
  json out = json::array();
  for (const std::int64_t v : values) out.push_back(v);
  return out;
}

void copy_if_present(row::Row& row, std::string column, const json& doc, std::string_view key) {
  if (const json* v = lookup(doc, key)) row.add(std::move(column), *v);
}

// A null is copied as null here; copy_if_not_null leaves the key as it was.
void copy_if_present(json& doc, std::string_view key, const json& row, std::string_view column) {
  if (const json* v = lookup(row, column)) doc[std::string(key)] = *v;
}

void copy_if_not_null(json& doc, std::string_view key, const json& row, std::string_view column) {
  if (const json* v = lookup(row, column); v != nullptr && !v->is_null()) {
    doc[std::string(key)] = *v;
  }
}

}  // namespace quillmark::sync::map
