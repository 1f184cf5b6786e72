/*
 * Splits a note into paragraphs with page numbers, searches them for a query and draws an outline
 * of definitions, examples and questions from them. Search and grounding compare text in one
 * normalised form: NFKC, lower case, plain quotes and hyphens, single spaces. Search also keeps a
 * byte map from that form back to the source, so snippets are cut from the words as written. The
 * outline works on whole sentences and finally marks which sections the normalised block bears
 * out. Callers split the text with blocks() first and pass the same list on, because hits refer to
 * blocks by index.
 */
#include "domain/notes/handout_study.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <tuple>
#include <utility>

#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::handout_study {

namespace {

constexpr std::size_t kContext = 60;  // characters of context on each side of a snippet

bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

// The lines are views into the text, and a final newline does not add an empty line after it.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t at = text.find('\n', from);
    const std::size_t end = at == std::string_view::npos ? text.size() : at;
    lines.push_back(text.substr(from, end - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return lines;
}

std::vector<std::string_view> white_space_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = next_char(text, i);
    if (is_white_space(c.code_point)) {
      if (start != std::string_view::npos) words.push_back(text.substr(start, i - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = i;
    }
    i += c.size;
  }
  if (start != std::string_view::npos) words.push_back(text.substr(start));
  return words;
}

std::string_view right_trim(std::string_view text) {
  const std::string_view trimmed = trim_white_space(text);
  if (trimmed.empty()) return {};
  // The trimmed view points into the same text, so the distance between the two starts is the
  // length of the leading white space, which is kept.
  return text.substr(0, static_cast<std::size_t>(trimmed.data() - text.data()) + trimmed.size());
}

bool is_marker(char32_t c) {
  return is_white_space(c) || c == U'#' || c == U'*' || c == U'-' || c == U'>' || c == U'\u2022';
}

// Only markers at the start are removed, in any mixture: "> - Osmosis" becomes "Osmosis". A rule
// such as "---" is cleaned down to nothing and therefore ends a paragraph in blocks(), as a blank
// line does.
std::string_view clean_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  line = trim_white_space(line);
  std::size_t i = 0;
  while (i < line.size()) {
    const Utf8Char c = next_char(line, i);
    if (!is_marker(c.code_point)) break;
    i += c.size;
  }
  return line.substr(i);
}

// "Page N" (optionally "Page +N"), with N in 64 bits.
std::optional<std::uint64_t> page_marker(std::string_view line) {
  constexpr std::string_view prefix = "Page ";
  if (!line.starts_with(prefix)) return std::nullopt;
  std::string_view digits = line.substr(prefix.size());
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number that does not fit in 64 bits is no marker, and the line then stays in the note as
  // ordinary text.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::u16string to_utf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char32_t c : decode_utf8_lossy(text)) {
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  return out;
}

// The line in normalisation form NFKC, as scalar values; the line unchanged if ICU fails.
std::u32string nfkc(std::string_view line) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* form = unorm2_getNFKCInstance(&status);
  const std::u16string source = to_utf16(line);
  if (U_FAILURE(status) || form == nullptr) return decode_utf8_lossy(line);
  std::u16string out(source.size() * 2 + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    // ICU functions return at once when handed a failed status, so it must be reset before the
    // second attempt.
    status = U_ZERO_ERROR;
    const int32_t n = unorm2_normalize(
        form, reinterpret_cast<const UChar*>(source.data()), static_cast<int32_t>(source.size()),
        reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
    // Tested before U_FAILURE, which counts an overflow as a failure too. ICU returns the length
    // it needs in n, so the second attempt has a buffer of the right size.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<std::size_t>(n), u'\0');
      continue;
    }
    if (U_FAILURE(status)) return decode_utf8_lossy(line);
    out.resize(static_cast<std::size_t>(n));
    break;
  }
  std::u32string scalars;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char16_t unit = out[i];
    if (U16_IS_LEAD(unit) && i + 1 < out.size() && U16_IS_TRAIL(out[i + 1])) {
      scalars.push_back(static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, out[i + 1])));
      ++i;
    } else {
      scalars.push_back(unit);
    }
  }
  return scalars;
}

// The last scalar value of a non-empty text.
char32_t last_char(std::string_view text) {
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return next_char(text, at).code_point;
}

std::optional<char32_t> first_non_space(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = next_char(text, i);
    if (!is_white_space(c.code_point)) return c.code_point;
    i += c.size;
  }
  return std::nullopt;
}

// A normalised text that remembers, for each of its bytes, the source bytes it came from, so a
// stretch found in it can be cut from the text as the student wrote it.
struct Mapped {
  std::string text;
  std::vector<std::size_t> from;  // per byte of text: first source byte
  std::vector<std::size_t> to;    // per byte of text: end of the source bytes (exclusive)

  // The text and both lists grow together here, one entry per byte; the other methods add through
  // this one. The source range is half open, and several bytes may share one range.
  void push(char c, std::size_t begin, std::size_t end) {
    text.push_back(c);
    from.push_back(begin);
    to.push_back(end);
  }
  void push_utf8(char32_t c, std::size_t begin, std::size_t end) {
    std::string bytes;
    append_utf8(bytes, c);
    for (const char b : bytes) push(b, begin, end);
  }
  void put_space(std::size_t begin, std::size_t end) {
    // Collapses white space as it is written: a space is skipped at the very start and after
    // another space, so the normalised text has no double spaces.
    if (!text.empty() && text.back() != ' ') push(' ', begin, end);
  }
  void right_trim() {
    // The namespace is spelled out because the member's own name hides the free function. Both
    // lists are cut to the same length as the text to keep the three in step.
    const std::size_t keep = handout_study::right_trim(text).size();
    text.resize(keep);
    from.resize(keep);
    to.resize(keep);
  }
};

// Typographic quotes, dashes and the minus sign are folded to their ASCII forms, which NFKC does
// not do for most of them, so a query typed with a plain apostrophe finds text that has a curly
// one.
void put_char(Mapped& out, char32_t c, std::size_t begin, std::size_t end) {
  if (c >= 0x2018 && c <= 0x201B) {
    out.push('\'', begin, end);
  } else if (c >= 0x201C && c <= 0x201F) {
    out.push('"', begin, end);
  } else if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212) {
    out.push('-', begin, end);
  } else if (is_white_space(c)) {
    out.put_space(begin, end);
  } else {
    out.push_utf8(c, begin, end);
  }
}

// Each character is lower-cased on its own, so no neighbour changes how it maps.
void put_lowered(Mapped& out, char32_t c, std::size_t begin, std::size_t end) {
  if (c < 0x80) {
    put_char(out, (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c, begin, end);
    return;
  }
  std::string one;
  append_utf8(one, c);
  const std::string lowered = to_lower(one);
  // Lowering one character may yield more than one; each of them is given the source range of the
  // original.
  for (std::size_t i = 0; i < lowered.size();) {
    const Utf8Char l = next_char(lowered, i);
    put_char(out, l.code_point, begin, end);
    i += l.size;
  }
}

// One line in NFKC, lower-cased. The line is normalised piece by piece between the points where
// normalisation may start afresh, which gives the same text as the whole line at once and ties
// every output character to the source characters it came from. `base` is where the line starts
// in the source.
void put_line(Mapped& out, std::string_view line, std::size_t base) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* form = unorm2_getNFKCInstance(&status);
  const bool can_split = U_SUCCESS(status) && form != nullptr;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t start = i;
    const Utf8Char first = next_char(line, i);
    i += first.size;
    while (can_split && i < line.size()) {
      const Utf8Char c = next_char(line, i);
      if (unorm2_hasBoundaryBefore(form, static_cast<UChar32>(c.code_point))) break;
      i += c.size;
    }
    // Without ICU's normaliser the whole line is one piece, so every output byte maps to the full
    // line and snippets widen to whole lines.
    if (!can_split) i = line.size();
    const std::string_view piece = line.substr(start, i - start);
    // A single ASCII character is already in NFKC, so the common case skips the conversion.
    if (piece.size() == 1 && first.code_point < 0x80) {
      put_lowered(out, first.code_point, base + start, base + i);
      continue;
    }
    for (const char32_t c : nfkc(piece)) put_lowered(out, c, base + start, base + i);
  }
}

// Line breaks become single spaces, except where a hyphen splits a word: "photo-" followed by
// "synthesis" gives "photosynthesis". The hyphen is dropped only with a letter or digit on both
// sides, so a dash standing after a space at the end of a line is kept.
Mapped normalize_mapped(std::string_view text) {
  std::vector<std::string_view> lines;
  for (const std::string_view line : split_lines(text)) lines.push_back(right_trim(line));
  Mapped out;
  bool joined = false;  // the previous line ended in a hyphen that joins it to this one
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const auto base = static_cast<std::size_t>(line.data() - text.data());
    if (i > 0 && !joined) out.put_space(base == 0 ? 0 : base - 1, base);
    joined = false;
    if (i + 1 < lines.size() && line.size() > 1 && line.back() == '-') {
      const std::string_view before = line.substr(0, line.size() - 1);
      const auto next = first_non_space(lines[i + 1]);
      if (is_alphanumeric(last_char(before)) && next && is_alphanumeric(*next)) {
        line = before;
        joined = true;
      }
    }
    put_line(out, line, base);
  }
  out.right_trim();
  return out;
}

// Shortens plurals by their ending: "studies" becomes "study", "boxes" becomes "box" and "cells"
// becomes "cell", while "class" and "gas" stay. The "ies" test must precede "es", which would
// match the same words. Lengths are counted in characters, but the endings are ASCII, so cutting
// by bytes is sound.
std::string stem(std::string word) {
  const std::size_t length = scalar_count(word);
  if (length >= 5 && word.ends_with("ies")) {
    word.resize(word.size() - 3);
    word += 'y';
  } else if (length >= 5 && word.ends_with("es")) {
    word.resize(word.size() - 2);
  } else if (length >= 4 && word.ends_with('s') && !word.ends_with("ss")) {
    word.pop_back();
  }
  return word;
}

// The last n characters of text.
std::string_view last_scalars(std::string_view text, std::size_t n) {
  std::size_t at = text.size();
  while (at > 0 && n > 0) {
    --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    --n;
  }
  return text.substr(at);
}

using Counts = std::map<std::string, std::size_t, std::less<>>;

Counts count_words(const std::vector<std::string>& words) {
  Counts counts;
  for (const auto& w : words) ++counts[w];
  return counts;
}

struct Window {
  std::size_t first = 0;
  std::size_t last = 0;  // inclusive
  std::uint8_t tier = 0;
};

// Finds where a block answers the query and how well: tier 0 is the query words in order and side
// by side, tier 1 a window at most five words longer than the query, tier 2 anything wider. The
// query must not be empty, which search() ensures.
std::optional<Window> match_block(const std::vector<std::string>& words,
                                  const std::vector<std::string>& query, const Counts& wanted) {
  const Counts have = count_words(words);
  // A quick refusal: the block must hold each word at least as often as the query does, so a query
  // that repeats a word needs it repeated in the block.
  for (const auto& [word, n] : wanted) {
    const auto found = have.find(word);
    if (found == have.end() || found->second < n) return std::nullopt;
  }
  const std::size_t q = query.size();
  for (std::size_t i = 0; i + q <= words.size(); ++i) {
    if (std::equal(query.begin(), query.end(), words.begin() + static_cast<std::ptrdiff_t>(i))) {
      return Window{i, i + q - 1, 0};
    }
  }
  // Shortest window holding every query word as often as the query does.
  Counts inside;
  // Counts the query words the window still lacks, repeats included. The right edge moves on until
  // this is zero; then the left edge moves in, recording each full window, until a needed word
  // drops out.
  std::size_t missing = q;
  std::optional<Window> best;
  std::size_t left = 0;
  for (std::size_t right = 0; right < words.size(); ++right) {
    if (const auto need = wanted.find(words[right]); need != wanted.end()) {
      // The old count is compared, so only an occurrence the query still needs lowers missing;
      // surplus ones are merely counted.
      if (inside[words[right]]++ < need->second) --missing;
    }
    while (missing == 0) {
      // Only a strictly shorter window replaces the best. For "plant cell wall" in "cell wall of
      // plant cell", words 0 to 3 are found first, and the equally long 1 to 4 does not displace
      // them. Four words is within 3 + 5, so the tier is 1.
      if (!best || right - left < best->last - best->first) best = Window{left, right, 0};
      if (const auto need = wanted.find(words[left]); need != wanted.end()) {
        if (inside[words[left]]-- <= need->second) ++missing;
      }
      ++left;
    }
  }
  if (!best) return std::nullopt;
  best->tier = best->last - best->first + 1 <= q + 5 ? 1 : 2;
  return best;
}

bool is_terminal(std::string_view word) {
  return word.ends_with('.') || word.ends_with('!') || word.ends_with('?');
}

// Limits a term to 80 characters and six words, so a long clause before a colon or verb is not
// mistaken for the name of a thing.
bool term_passes(std::string_view term) {
  const std::size_t length = scalar_count(term);
  return length >= 1 && length <= 80 && white_space_words(term).size() <= 6;
}

// Looks at the first colon only, and a space must follow it. "Osmosis: water crosses a membrane"
// gives "Osmosis", while the colon in "3:30" gives none.
std::optional<std::string> colon_term(std::string_view sentence) {
  const std::size_t colon = sentence.find(':');
  if (colon == std::string_view::npos || colon + 1 >= sentence.size() ||
      sentence[colon + 1] != ' ') {
    return std::nullopt;
  }
  std::string term(trim_white_space(sentence.substr(0, colon)));
  if (!term_passes(term)) return std::nullopt;
  return term;
}

std::optional<std::string> verb_term(std::string_view sentence) {
  const std::string lower = to_lower(sentence);
  // Offsets found in the lower-cased text only carry over when nothing changed length.
  if (lower.size() != sentence.size()) return std::nullopt;
  static constexpr std::array<std::string_view, 6> verbs = {
      " is ", " are ", " means ", " refers to ", " occurs when ", " exists when "};
  std::size_t split = std::string::npos;
  // The earliest verb in the sentence wins, whatever its place in the list. A verb that is absent
  // gives npos, the largest value, and so does not affect the minimum.
  for (const std::string_view verb : verbs) split = std::min(split, lower.find(verb));
  if (split == std::string::npos) return std::nullopt;
  // Equal total lengths do not rule out that one character grew and another shrank, so an offset
  // landing inside a character of the original is refused.
  if ((static_cast<unsigned char>(sentence[split]) & 0xC0) == 0x80) return std::nullopt;
  std::string term(trim_white_space(sentence.substr(0, split)));
  if (!term_passes(term)) return std::nullopt;
  return term;
}

bool is_example(std::string_view sentence) {
  const std::string n = normalize(sentence);
  for (const std::string_view cue : {"example", "e.g.", "for instance", "consider"}) {
    if (n.find(cue) != std::string::npos) return true;
  }
  for (const std::string_view arrow : {"\u2192", "->", "=>"}) {
    if (sentence.find(arrow) != std::string_view::npos) return true;
  }
  return false;
}

// Numbers and "a -> b" steps of a text: the pieces that must appear in the note as they are.
std::vector<std::string> checked_pieces(std::string_view text) {
  std::vector<std::string> pieces;
  const auto words = white_space_words(text);
  for (const std::string_view word : words) {
    std::size_t from = 0;
    std::size_t to = word.size();
    // Strips punctuation from both ends of the word, so "(1789)," is checked as "1789". The second
    // loop keeps at least one byte in the range it passes to last_char(), which cannot take an
    // empty text.
    while (from < to) {
      const Utf8Char c = next_char(word, from);
      if (is_alphanumeric(c.code_point)) break;
      from += c.size;
    }
    while (to > from && !is_alphanumeric(last_char(word.substr(from, to - from)))) {
      std::size_t at = to - 1;
      while (at > from && (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80) --at;
      to = at;
    }
    const std::string_view core = word.substr(from, to - from);
    if (std::ranges::any_of(core, [](char c) { return c >= '0' && c <= '9'; })) {
      pieces.emplace_back(core);
    }
  }
  // A chain is checked link by link: "a -> b -> c" yields "a -> b" and "b -> c".
  for (std::size_t i = 0; i + 2 < words.size(); ++i) {
    const std::string_view middle = words[i + 1];
    if (middle == "->" || middle == "=>" || middle == "\u2192") {
      pieces.push_back(std::string(words[i]) + " " + std::string(middle) + " " +
                       std::string(words[i + 2]));
    }
  }
  return pieces;
}

// A section is grounded when its source has 6 to 40 words and stands in the block, each number and
// arrow step of its text and answer stands there too, and the answer occurs in the source itself.
// The block must be passed in normalised already; the rest is normalised here.
bool grounded(const Section& section, const std::string& normalized_block) {
  const std::string source = normalize(section.source);
  const std::size_t count = tokens(source).size();
  if (count < 6 || count > 40 || normalized_block.find(source) == std::string::npos) return false;
  auto pieces = checked_pieces(section.text);
  if (section.answer) {
    auto more = checked_pieces(*section.answer);
    pieces.insert(pieces.end(), more.begin(), more.end());
  }
  for (const auto& piece : pieces) {
    if (normalized_block.find(normalize(piece)) == std::string::npos) return false;
  }
  if (section.answer) {
    const std::string answer = normalize(*section.answer);
    // An empty answer is refused explicitly, because find() would report an empty string as
    // present in any source.
    if (answer.empty() || source.find(answer) == std::string::npos) return false;
  }
  return true;
}

}  // namespace

std::vector<Block> blocks(std::string_view text) {
  std::vector<Block> out;
  std::uint64_t page = 1;
  std::vector<std::string_view> paragraph;
  const auto end_paragraph = [&] {
    // A paragraph made of nothing but a page marker sets the page for the blocks after it and
    // yields no block itself. A "Page 3" line with other lines directly around it stays part of
    // their text. Blocks before the first marker belong to page 1.
    if (paragraph.size() == 1) {
      if (const auto marker = page_marker(paragraph.front())) {
        page = *marker;
        paragraph.clear();
        return;
      }
    }
    if (!paragraph.empty()) {
      Block block{std::string(paragraph.front()), page};
      for (std::size_t i = 1; i < paragraph.size(); ++i) {
        block.text += '\n';
        block.text += paragraph[i];
      }
      out.push_back(std::move(block));
    }
    paragraph.clear();
  };
  for (const std::string_view raw : split_lines(text)) {
    const std::string_view line = clean_line(raw);
    if (line.empty()) {
      end_paragraph();
    } else {
      paragraph.push_back(line);
    }
  }
  // The last paragraph need not be followed by a blank line, so it is closed here.
  end_paragraph();
  return out;
}

std::string normalize(std::string_view text) { return normalize_mapped(text).text; }

// Expects text from normalize(). The token's text is stemmed, but start and end mark the full word
// in the normalised text, so cuts must use the offsets and not the length of the token.
std::vector<Token> tokens(std::string_view normalized) {
  std::vector<Token> out;
  std::optional<std::size_t> start;
  const auto close = [&](std::size_t end) {
    if (!start) return;
    out.push_back(Token{stem(std::string(normalized.substr(*start, end - *start))), *start, end});
    start.reset();
  };
  for (std::size_t i = 0; i < normalized.size();) {
    const Utf8Char c = next_char(normalized, i);
    if (is_alphanumeric(c.code_point)) {
      if (!start) start = i;
    } else {
      close(i);
    }
    i += c.size;
  }
  close(normalized.size());
  return out;
}

std::vector<Hit> search(const std::vector<Block>& list, std::string_view query) {
  std::vector<std::string> query_words;
  for (auto& token : tokens(normalize(query))) query_words.push_back(std::move(token.text));
  // A query with no letter or digit finds nothing; going on would hand match_block() an empty
  // query.
  if (query_words.empty()) return {};
  const Counts wanted = count_words(query_words);

  std::vector<Hit> hits;
  for (std::size_t b = 0; b < list.size(); ++b) {
    const Mapped mapped = normalize_mapped(list[b].text);
    const std::string& text = mapped.text;
    const std::vector<Token> block_tokens = tokens(text);
    std::vector<std::string> words;
    words.reserve(block_tokens.size());
    // Kept parallel to block_tokens, so the word indexes in the window also pick out the tokens
    // with their offsets.
    for (const auto& token : block_tokens) words.push_back(token.text);
    const auto window = match_block(words, query_words, wanted);
    if (!window) continue;
    std::optional<std::size_t> first;
    std::size_t last = window->first;
    // Narrows the window to its first and last query words. It holds at least one, which is why
    // first can be read without a check below.
    for (std::size_t i = window->first; i <= window->last; ++i) {
      if (!wanted.contains(words[i])) continue;
      if (!first) first = i;
      last = i;
    }
    const std::size_t from = block_tokens[*first].start;
    const std::size_t to = block_tokens[last].end;
    // The stretch and its context are measured in the normalised text, then cut from the
    // block as written: the student reads and copies their own words, not our lower-cased form.
    const std::string_view view(text);
    const std::size_t begin = from - last_scalars(view.substr(0, from), kContext).size();
    const std::size_t end = to + take_scalars(view.substr(to), kContext).size();
    // The begin offset is looked up directly, the end through the last byte included, whose entry
    // in to is already exclusive. If an offset falls within characters that were normalised
    // together, the snippet takes in their whole source.
    const std::size_t source_begin = mapped.from[begin];
    std::string snippet = list[b].text.substr(source_begin, mapped.to[end - 1] - source_begin);
    hits.push_back(Hit{std::move(snippet), list[b].page, b, window->tier});
  }
  std::ranges::stable_sort(hits, [](const Hit& a, const Hit& b) {
    // Closeness of the match comes first, then page, then place in the list, so an exact phrase on
    // a late page stands above scattered words on page 1.
    return std::tie(a.tier, a.page, a.block) < std::tie(b.tier, b.page, b.block);
  });
  return hits;
}

// White space inside a sentence, line breaks included, becomes one space, and no sentence starts
// with a space; outline() relies on that when it cuts a term off the front. Words left over
// without closing punctuation form a last sentence.
std::vector<std::string> sentences(std::string_view block_text) {
  std::vector<std::string> out;
  std::string current;
  for (const std::string_view word : white_space_words(block_text)) {
    if (!current.empty()) current += ' ';
    current += word;
    if (is_terminal(word)) out.push_back(std::exchange(current, std::string()));
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

// Sections come out as all definitions, then all examples, then questions made from the first five
// definitions. Sections that fail the grounding check are not removed, only left with the flag
// false, so the caller decides what to do with them.
std::vector<Section> outline(const std::vector<Block>& list) {
  struct Found {
    std::size_t block;
    std::string sentence;
    std::string term;  // empty for an example
  };
  std::vector<Found> definitions;
  std::vector<Found> examples;
  for (std::size_t b = 0; b < list.size(); ++b) {
    for (auto& sentence : sentences(list[b].text)) {
      auto term = colon_term(sentence);
      if (!term) term = verb_term(sentence);
      if (term) definitions.push_back(Found{b, sentence, std::move(*term)});
      // Tested apart from the definition, so one sentence can appear in both lists.
      if (is_example(sentence)) examples.push_back(Found{b, sentence, {}});
    }
  }
  std::vector<Section> out;
  // Runs parallel to out and remembers the block index, which a section does not carry, for the
  // grounding pass.
  std::vector<std::size_t> block_of;
  const auto add = [&](std::size_t b, std::string text, const std::string& source,
                       std::optional<std::string> answer, SectionKind kind) {
    out.push_back(Section{std::move(text), source, std::move(answer), list[b].page, false, kind});
    block_of.push_back(b);
  };
  for (const auto& d : definitions)
    add(d.block, d.sentence, d.sentence, {}, SectionKind::Definition);
  for (const auto& e : examples) add(e.block, e.sentence, e.sentence, {}, SectionKind::Example);
  // "Osmosis is the movement of water" becomes "______ is the movement of water" with the answer
  // "Osmosis". The full sentence stays as the source, so the answer can be checked against it.
  for (std::size_t i = 0; i < definitions.size() && i < 5; ++i) {
    const auto& d = definitions[i];
    // The term is the sentence's own opening text, so its first case-insensitive match is at
    // the very start.
    add(d.block, "______" + d.sentence.substr(d.term.size()), d.sentence, d.term,
        SectionKind::Question);
  }
  // Each block is normalised once, up front, as several sections may come from the same block.
  std::vector<std::string> normalized(list.size());
  for (std::size_t b = 0; b < list.size(); ++b) normalized[b] = normalize(list[b].text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].grounded = grounded(out[i], normalized[block_of[i]]);
  }
  return out;
}

}  // namespace quillmark::domain::handout_study
