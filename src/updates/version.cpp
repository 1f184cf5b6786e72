/*
 * Parses and orders semantic versions. `parse_version` cuts the text from the back, build first,
 * then pre-release, then the three core numbers, and refuses the whole text if one piece is
 * malformed. `compare_versions` relies on those checks and walks the same parts from the front,
 * most significant first, returning -1, 0 or 1.
 */
#include "updates/version.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace quillmark::updates {
namespace {

bool is_ident_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
bool all_digits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

// Empty pieces are kept: "1..2" gives "1", "" and "2", and empty text gives one empty piece. That
// is how the callers notice a stray dot or a bare "-" or "+".
std::vector<std::string> split_dots(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto dot = text.find('.', start);
    parts.emplace_back(text.substr(start, dot == std::string_view::npos ? text.npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// Refuses a leading zero ("01", though not "0") and a number too large for 64 bits, which
// from_chars reports as an error instead of wrapping.
std::optional<std::uint64_t> core_number(std::string_view s) {
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Numeric identifiers by value (any length), below alphanumeric ones; those in ASCII order.
int compare_identifier(std::string_view a, std::string_view b) {
  const bool an = all_digits(a);
  const bool bn = all_digits(b);
  if (an && bn) {
    // Leading zeros can still occur in build identifiers. Once they are gone, the longer number is
    // the larger: "007" becomes "7" and sorts below "10", and no digits have to be converted, so
    // no length overflows.
    const auto strip = [](std::string_view s) {
      const auto first = s.find_first_not_of('0');
      return first == std::string_view::npos ? std::string_view{} : s.substr(first);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  } else if (an != bn) {
    return an ? -1 : 1;
  }
  const int c = a.compare(b);
  // `compare` promises only a sign, so it is reduced to -1, 0 or 1.
  return (c > 0) - (c < 0);
}

// The first difference decides. If one list runs out first, it is the lower: "rc" comes before
// "rc.1".
int compare_lists(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (const int c = compare_identifier(a[i], b[i]); c != 0) return c;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  Version v;
  v.text = std::string(text);
  std::string_view rest = text;
  std::string_view build;
  // The plus sign is looked for first because build metadata may contain a dash: in "1.2.3+b-5"
  // the dash belongs to the build "b-5" and starts no pre-release.
  if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
    build = rest.substr(plus + 1);
    rest = rest.substr(0, plus);
    v.build = split_dots(build);
    if (!std::ranges::all_of(v.build, [](const std::string& id) {
          return !id.empty() && std::ranges::all_of(id, is_ident_char);
        })) {
      return std::nullopt;
    }
  }
  // Only the first dash separates, so "1.0.0-a-b" has the single identifier "a-b". Unlike in the
  // build part, a number with a leading zero is refused here.
  if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
    v.pre = split_dots(rest.substr(dash + 1));
    rest = rest.substr(0, dash);
    if (!std::ranges::all_of(v.pre, [](const std::string& id) {
          return !id.empty() && std::ranges::all_of(id, is_ident_char) &&
                 !(all_digits(id) && id.size() > 1 && id[0] == '0');
        })) {
      return std::nullopt;
    }
  }
  const auto core = split_dots(rest);
  if (core.size() != 3) return std::nullopt;
  const auto major = core_number(core[0]);
  const auto minor = core_number(core[1]);
  const auto patch = core_number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

// 0 doesn't mean the two are equal by `==`, which compares the written text too: "1.0.0+1" and
// "1.0.0+01" rank the same.
int compare_versions(const Version& a, const Version& b) {
  for (const auto& [x, y] : {std::pair{a.major, b.major}, {a.minor, b.minor}, {a.patch, b.patch}}) {
    if (x != y) return x < y ? -1 : 1;
  }
  // Having a pre-release lowers a version, so 1.0.0-rc.1 is below 1.0.0; having build metadata
  // raises it, so the signs are the other way round further down.
  if (a.pre.empty() != b.pre.empty()) return a.pre.empty() ? 1 : -1;
  if (const int c = compare_lists(a.pre, b.pre); c != 0) return c;
  if (a.build.empty() != b.build.empty()) return a.build.empty() ? -1 : 1;
  return compare_lists(a.build, b.build);
}

}  // namespace quillmark::updates
