/*
 * Splits a class name into words, drops filler words, Roman numerals and course numbers, and
 * upper-cases the first characters of the first two words left. If nothing is left, the full word
 * list is used instead, so a name made only of filler still gets initials. words_of never yields
 * an empty word, and class_initials relies on that when it reads a word's first character
 * unchecked.
 */
#include "domain/classes/initials.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

// Entries must be lower case, because insignificant lower-cases a word before looking it up here.
constexpr std::array<std::string_view, 19> kSmallWords = {
    "a",        "&",          "an",          "of",           "to",          "in",     "on",
    "and",      "the",        "for",         "with",         "intro",       "topics", "applied",
    "advanced", "principles", "foundations", "introduction", "fundamentals"};

bool separator(char32_t c) {
  return is_white_space(c) || c == ',' || c == '/' || c == ':' || c == ';' || c == '(' ||
         c == ')' || c == '-' || c == U'\u2013' || c == U'\u2014';
}

// Looks at the letters only, not their order, so "iix" counts as well as "xii", while "XL" stays
// an ordinary word.
bool roman_numeral(std::u32string_view w) {
  return std::all_of(w.begin(), w.end(), [](char32_t c) {
    return c == 'i' || c == 'v' || c == 'x' || c == 'I' || c == 'V' || c == 'X';
  });
}

// "101", "2B": a course number, perhaps with one letter for its part.
bool course_number(std::u32string_view w) {
  std::size_t digits = 0;
  while (digits < w.size() && ascii_digit(w[digits])) ++digits;
  // Without this, a lone letter such as "B" would pass the test below as zero digits plus one
  // letter.
  if (digits == 0) return false;
  return w.size() == digits || (w.size() == digits + 1 && ascii_alpha(w.back()));
}

bool insignificant(std::u32string_view w) {
  std::string utf8;
  for (const char32_t c : w) append_utf8(utf8, c);
  const std::string lower = to_lower(utf8);
  return std::find(kSmallWords.begin(), kSmallWords.end(), lower) != kSmallWords.end() ||
         roman_numeral(w) || course_number(w);
}

std::vector<std::u32string> words_of(std::string_view name) {
  std::vector<std::u32string> words;
  std::u32string word;
  auto finish = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  // A character that is neither a separator nor kept is dropped without ending the word, so
  // "Women's" becomes "Womens".
  for (const char32_t c : decode_utf8_lossy(name)) {
    if (separator(c)) {
      finish();
    } else if (is_alphabetic(c) || is_numeric(c) || c == '&') {
      word.push_back(c);
    }
  }
  // The last word has no separator after it, so it is stored here.
  finish();
  return words;
}

}  // namespace

std::string class_initials(std::string_view name) {
  const auto words = words_of(name);
  std::vector<std::u32string> significant;
  for (const auto& w : words) {
    if (!insignificant(w)) significant.push_back(w);
  }
  // "Intro to Topics" has no significant word, so all three are used and give "IT".
  const auto& chosen = significant.empty() ? words : significant;
  if (chosen.empty()) return "?";
  std::string initials;
  if (chosen.size() >= 2) {
    append_utf8(initials, chosen[0][0]);
    append_utf8(initials, chosen[1][0]);
  } else {
    // A single word gives its first two characters, "Biology 101" becoming "BI"; a one-character
    // word gives just one.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, chosen[0].size()); ++i) {
      append_utf8(initials, chosen[0][i]);
    }
  }
  return to_upper(initials);
}

}  // namespace quillmark::domain
