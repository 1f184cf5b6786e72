#include "domain/capture/text.hpp"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::capture::text {

namespace {

bool is_word_byte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool starts_inside(std::size_t at, std::span<const Span> spans) {
  for (const auto& s : spans) {
    if (at >= s.start && at < s.end) return true;
  }
  return false;
}

// One pass over the characters: those starting inside a span are copied when `inside` is
// true, the others become spaces (or the other way round).
std::string mask(std::string_view text, std::span<const Span> spans, bool keep_inside) {
  std::string out(text.size(), ' ');
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t size = std::min(next_char(text, at).size, text.size() - at);
    if (starts_inside(at, spans) == keep_inside) text.copy(out.data() + at, size, at);
    at += size;
  }
  return out;
}

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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
    out.push_back({fold(text.substr(start, at - start)), start, at});
  }
  return out;
}

std::string fold(std::string_view text) { return ascii_lower(text); }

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
    if (is_ws(c)) {
      if (!in_run) out.push_back(' ');
      in_run = true;
    } else {
      out.push_back(c);
      in_run = false;
    }
  }
  return std::string(trim_white_space(out));
}

std::string clean_title(std::span<const Span> cuts, std::string_view text) {
  std::string s = squash(blank(text, cuts));
  while (!s.empty() && (s.back() == ',' || s.back() == ';')) s.pop_back();
  return std::string(trim_white_space(s));
}

Pattern bounded(std::string_view inner) {
  std::string p(kWordBefore);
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
  const auto m = text::phrases(phrases).find(folded);
  if (!m) return std::nullopt;
  return m->span();
}

std::string negation_pattern() {
  std::string p = "(?:(?:";
  p += alternation(kNegations);
  p += ")(?:";
  p += kWs;
  p += "+ever)?)";
  return p;
}

}  // namespace quillmark::domain::capture::text
