#pragma once
// Regular expressions over UTF-8 text, for the engines' own fixed pattern texts (never typed
// text). PCRE2 with Unicode classes, JIT where present, and a match limit so a pathological
// backtrack ends in "no match" instead of a hang. Positions are byte offsets.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::domain {

// A byte range [start, end) of a text.
struct Span {
  std::size_t start = 0;
  std::size_t end = 0;
  friend auto operator<=>(const Span&, const Span&) = default;
};

// One match of a pattern: group 0 is the whole match; groups that did not take part are empty.
struct Match {
  std::vector<std::optional<Span>> groups;
  Span span() const { return *groups[0]; }
  std::optional<std::string_view> group(std::string_view text, std::size_t index) const;
};

struct CompiledPattern;

// A compiled expression. Searching never fails: a search that runs into the limits finds nothing.
class Pattern {
 public:
  explicit Pattern(std::shared_ptr<const CompiledPattern> compiled)
      : compiled_(std::move(compiled)) {}
  // The leftmost match starting at or after `from`; the text before `from` is still seen by
  // the boundary checks.
  std::optional<Match> find(std::string_view text, std::size_t from = 0) const;
  // A match that starts exactly at `at`.
  std::optional<Match> find_at(std::string_view text, std::size_t at) const;
  // Every match left to right, each search starting where the last match ended.
  std::vector<Match> find_all(std::string_view text) const;
  bool is_match(std::string_view text) const;

 private:
  std::optional<Match> run(std::string_view text, std::size_t from, bool anchored) const;
  std::shared_ptr<const CompiledPattern> compiled_;
};

// Compiled once per thread; none when the text does not compile.
std::optional<Pattern> try_pattern(std::string_view pattern_text);
// The engine's own words for why a text does not compile; empty when it compiles.
std::string pattern_error(std::string_view pattern_text);

// An ASCII-only word boundary (a word character is an ASCII letter, digit or "_"), whatever
// Unicode classes the rest of the pattern uses.
inline constexpr std::string_view kAsciiWordBoundary =
    "(?:(?<=[A-Za-z0-9_])(?![A-Za-z0-9_])|(?<![A-Za-z0-9_])(?=[A-Za-z0-9_]))";

}  // namespace quillmark::domain
