#pragma once
// "Study this note": a note's text cut into paragraphs with their handout page, a search inside
// them, and a review outline of definitions, examples and fill-in-the-blank questions.
// Everything here is a pure function of text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::domain::handout_study {

// One paragraph of a note: its cleaned lines joined with "\n", and the handout page it is on.
struct Block {
  std::string text;
  std::uint64_t page = 1;
  bool operator==(const Block&) const = default;
};

// One word of a normalised text: the stemmed word, and the byte range of the word as written.
struct Token {
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;  // exclusive
  bool operator==(const Token&) const = default;
};

// One block that matches a search: the matching stretch with some context around it, in the
// block's own characters (matching itself runs on the normalised text).
struct Hit {
  std::string snippet;
  std::uint64_t page = 1;
  std::size_t block = 0;  // position in the searched list
  std::uint8_t tier = 0;  // 0 phrase, 1 words close together, 2 words anywhere in the block
  bool operator==(const Hit&) const = default;
};

enum class SectionKind : std::uint8_t { Definition = 0, Example = 1, Question = 2 };

// One outline item. `grounded` says whether the item was checked against the note's own text.
struct Section {
  std::string text;
  std::string source;
  std::optional<std::string> answer;
  std::uint64_t page = 1;
  bool grounded = false;
  SectionKind kind = SectionKind::Definition;
  bool operator==(const Section&) const = default;
};

// Paragraphs in text order. A paragraph that is only "Page N" sets the page of those after it.
std::vector<Block> blocks(std::string_view text);

// One lower-case, single-spaced line: NFKC, typographic quotes and dashes made plain, words
// broken over lines with a hyphen joined again.
std::string normalize(std::string_view text);

// The words of a normalised text, lightly stemmed so that plurals meet their singulars.
std::vector<Token> tokens(std::string_view normalized);

// Blocks holding every word of the query, best first: phrase, then close words, then the rest;
// within a tier by page, then block position.
std::vector<Hit> search(const std::vector<Block>& blocks, std::string_view query);

// A block's sentences: words rejoined with single spaces, each sentence ending at a word that
// ends in ".", "!" or "?".
std::vector<std::string> sentences(std::string_view block_text);

// Definitions, then examples, then questions made from the first five definitions.
std::vector<Section> outline(const std::vector<Block>& blocks);

}  // namespace quillmark::domain::handout_study
