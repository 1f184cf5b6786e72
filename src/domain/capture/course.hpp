#pragma once
// Which of the student's classes a quick-add line may mean, from its words: course codes, full
// and short names, common aliases, distinctive words, shorthand and near misses.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/capture/text.hpp"

namespace quillmark::domain::capture {

// An active class as the matcher sees it.
struct ClassRef {
  std::string id;
  std::string name;
  std::string short_name;
  friend bool operator==(const ClassRef&, const ClassRef&) = default;
};

// The quick-add class memory: the resolver's fallback classes.
struct ClassHints {
  std::optional<std::string> last_used;
  std::optional<std::string> just_ended;
  friend bool operator==(const ClassHints&, const ClassHints&) = default;
};

}  // namespace quillmark::domain::capture

namespace quillmark::domain::capture::course {

struct Candidate {
  std::optional<Span> span;
  std::string class_id;
  std::int64_t score = 0;
  std::int64_t rank = 0;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// The classes the text may mean, highest rank first; equal ranks keep the class order.
std::vector<Candidate> candidates(std::string_view text, std::span<const ClassRef> classes,
                                  const ClassHints& hints);
std::optional<Candidate> score_class(const ClassRef& cls, std::span<const text::Word> text_words,
                                     const ClassHints& hints);
// The ids, in class order, of the classes with the highest score (when above 0).
std::vector<std::string> tied_top(std::span<const Candidate> candidates,
                                  std::span<const ClassRef> classes);
// Where the needle words follow one another among the text words.
std::optional<Span> find_words(std::span<const std::string> needle,
                               std::span<const text::Word> text_words);
std::vector<std::string> phrase_words(std::string_view phrase);
bool mentions_any(std::span<const std::string_view> phrases, std::span<const std::string> words);

// Insertions, deletions and substitutions of single bytes.
std::size_t edit_distance(std::string_view a, std::string_view b);
// Whether the edit distance is at most `limit`, giving up as soon as it cannot be.
bool within_edits(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace quillmark::domain::capture::course
