#pragma once
// The semantic versions the update channel compares.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::updates {

// A semantic version as written: major.minor.patch[-pre-release][+build].
struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre;
  std::vector<std::string> build;
  std::string text;  // as it was written
  bool operator==(const Version&) const = default;
};

// Nothing unless `text` is a full semantic version (no leading "v", no white space).
std::optional<Version> parse_version(std::string_view text);
// SemVer 2.0.0 precedence, then the build metadata as the last tie-break (none lowest).
int compare_versions(const Version& a, const Version& b);

}  // namespace quillmark::updates
