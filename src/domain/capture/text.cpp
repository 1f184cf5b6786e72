/*
 * Splits a quick-add line into words, blanks or keeps byte ranges of it, tidies titles and builds
 * the search patterns its readers use. Masking writes one space per hidden byte, so offsets stay
 * true until squash shortens the text; clean_title therefore blanks the cut spans first and
 * squashes afterwards. On the pattern side, alternation turns a phrase list into pattern text,
 * bounded puts word boundaries around it and pattern compiles the result or stops the program.
 */
#include "domain/capture/text.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::capture::text {

namespace {

bool is_word_byte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Spans are half-open, so a character at s.end is outside; the spans may come in any order and may
// overlap.
bool starts_inside(std::size_t at, std::span<const Span> spans) {
  for (const auto& s : spans) {
    if (at >= s.start && at < s.end) return true;
  }
  return false;
}

// One pass over the characters: those starting inside a span are copied when `inside` is
// true, the others become spaces (or the other way round).
std::string mask(std::string_view text, std::span<const Span> spans, bool keep_inside) {
  // In pure ASCII a character is a byte, so a span edge can't split one; other text has to be
  // walked character by character.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    // Every character is one byte, so whole spans are copied or blanked at once.
    std::string out = keep_inside ? std::string(text.size(), ' ') : std::string(text);
    for (const auto& s : spans) {
      // A span may reach past the text or start beyond it: the end is clamped, and what is then
      // empty is skipped.
      const std::size_t end = std::min(s.end, text.size());
      if (s.start >= end) continue;
      if (keep_inside) {
        text.copy(out.data() + s.start, end - s.start, s.start);
      } else {
        std::fill(out.begin() + static_cast<long>(s.start), out.begin() + static_cast<long>(end),
                  ' ');
      }
    }
    return out;
  }
  std::string out(text.size(), ' ');
  std::size_t at = 0;
  while (at < text.size()) {
    // The start of a character decides for all its bytes, so a span ending inside a multi-byte
    // character still takes it whole and the output never holds half of one.
    const std::size_t size = std::min(next_char(text, at).size, text.size() - at);
    if (starts_inside(at, spans) == keep_inside) text.copy(out.data() + at, size, at);
    at += size;
  }
  return out;
}

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_ascii_graphic(char c) { return c > ' ' && c < '\x7f'; }

// Trimming asks the Unicode tables about every character; ASCII blanks at the ends are white
// space to them too, and a text that then starts and ends with a visible ASCII character has
// nothing more to trim, which is the common case.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_ws(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_ws(text.back())) text.remove_suffix(1);
  // Both ends are checked because Unicode white space, such as a no-break space, may remain after
  // the ASCII blanks are gone.
  if (text.empty() || (is_ascii_graphic(text.front()) && is_ascii_graphic(text.back())))
    return text;
  return trim_white_space(text);
}

}  // namespace

std::vector<Word> words(std::string_view text) {
  std::vector<Word> out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!is_word_byte(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && is_word_byte(text[at])) ++at;
    // The offsets are those of the typed text, with end one past the last byte: "Don't" gives
    // "don" at 0 to 3 and "t" at 4 to 5.
    Word& w = out.emplace_back(Word{std::string(text.substr(start, at - start)), start, at});
    for (char& c : w.text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

std::string fold(std::string_view text) { return ascii_lower(text); }

// The result views either the argument or storage, so both must stay alive and unchanged while it
// is used.
std::string_view folded(std::string_view text, std::string& storage) {
  if (std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return text;
  }
  storage = fold(text);
  return storage;
}

std::string blank(std::string_view text, std::span<const Span> spans) {
  return mask(text, spans, false);
}

std::string keep(std::string_view text, std::span<const Span> spans) {
  return mask(text, spans, true);
}

std::string squash(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool in_run = false;
  for (char c : text) {
    // Only the first blank of a run is written, and as a plain space, so "a \t b" becomes "a b".
    if (is_ws(c)) {
      if (!in_run) out.push_back(' ');
      in_run = true;
    } else {
      out.push_back(c);
      in_run = false;
    }
  }
  const std::string_view kept = trimmed(out);
  if (kept.size() == out.size()) return out;
  return std::string(kept);
}

std::string clean_title(std::span<const Span> cuts, std::string_view text) {
  std::string s = squash(blank(text, cuts));
  while (!s.empty() && (s.back() == ',' || s.back() == ';')) s.pop_back();
  // Dropping the punctuation can bare the space before it: "essay ," becomes "essay " and needs
  // this second trim.
  const std::string_view kept = trimmed(s);
  if (kept.size() == s.size()) return s;
  return std::string(kept);
}

Pattern pattern(std::string_view pattern_text) {
  // On failure the text goes to pattern_error only to get the message for stderr; callers never
  // receive an uncompiled pattern.
  if (auto compiled = try_pattern(pattern_text)) return *std::move(compiled);
  std::fprintf(stderr, "capture pattern: %s\n", pattern_error(pattern_text).c_str());
  std::abort();
}

Pattern bounded(std::string_view inner) {
  std::string p(kWordBefore);
  // The group holds an inner "a|b" together; without it the first boundary would apply to a alone
  // and the last to b alone. As it doesn't capture, the inner pattern's group numbers stay the
  // same.
  p += "(?:";
  p += inner;
  p += ")";
  p += kWordAfter;
  return pattern(p);
}

std::string alternation(std::span<const std::string_view> phrases) {
  std::string out;
  bool first_phrase = true;
  for (std::string_view phrase : phrases) {
    if (!first_phrase) out += '|';
    first_phrase = false;
    bool first_piece = true;
    std::size_t at = 0;
    // Splits the phrase at each space, so "study for" also matches with several blanks or a tab
    // between the words.
    while (true) {
      const std::size_t space = phrase.find(' ', at);
      const std::string_view piece =
          phrase.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
      if (!first_piece) {
        out += kWs;
        out += '+';
      }
      first_piece = false;
      for (char c : piece) {
        // Characters with a meaning in a pattern are escaped so that a phrase matches literally.
        if (std::string_view("\\^$.|?*+()[]{}#-").find(c) != std::string_view::npos) {
          out += '\\';
        }
        out += c;
      }
      if (space == std::string_view::npos) break;
      at = space + 1;
    }
  }
  return out;
}

Pattern phrases(std::span<const std::string_view> list) { return bounded(alternation(list)); }

std::optional<Span> find_phrase(std::span<const std::string_view> phrases,
                                std::string_view folded) {
  // The parameter hides the function of the same name, hence the text:: in front. The pattern text
  // is built again on each call.
  const auto m = text::phrases(phrases).find(folded);
  if (!m) return std::nullopt;
  return m->span();
}

std::string negation_pattern() {
  // The inner group lets the optional "ever" follow any of the negations, not just the last one
  // listed. No word boundaries are included, so the caller has to add them.
  std::string p = "(?:(?:";
  p += alternation(kNegations);
  p += ")(?:";
  p += kWs;
  p += "+ever)?)";
  return p;
}

}  // namespace quillmark::domain::capture::text
