#include "domain/capture/text.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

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

// The searches are over typed lines of a few thousand bytes at most; the limit stops a
// pathological backtrack long before a keystroke would feel it.
constexpr std::uint32_t kMatchLimit = 2'000'000;

struct MatchContext {
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  MatchContext() { pcre2_set_match_limit(context, kMatchLimit); }
  ~MatchContext() { pcre2_match_context_free(context); }
  MatchContext(const MatchContext&) = delete;
  MatchContext& operator=(const MatchContext&) = delete;
};

pcre2_match_context* match_context() {
  thread_local MatchContext context;
  return context.context;
}

}  // namespace

struct Compiled {
  pcre2_code* code = nullptr;
  explicit Compiled(pcre2_code* c) : code(c) {}
  ~Compiled() { pcre2_code_free(code); }
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
};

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

std::optional<std::string_view> Match::group(std::string_view text, std::size_t index) const {
  if (index >= groups.size() || !groups[index]) return std::nullopt;
  return text.substr(groups[index]->start, groups[index]->end - groups[index]->start);
}

std::optional<Match> Pattern::run(std::string_view text, std::size_t from, bool anchored) const {
  if (from > text.size()) return std::nullopt;
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
  if (data == nullptr) return std::nullopt;
  const int rc =
      pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from,
                  anchored ? PCRE2_ANCHORED : 0u, data, match_context());
  std::optional<Match> out;
  if (rc > 0) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    const std::uint32_t count = pcre2_get_ovector_count(data);
    Match m;
    m.groups.resize(count);
    for (std::uint32_t i = 0; i < count && i < static_cast<std::uint32_t>(rc); ++i) {
      if (ovector[2 * i] != PCRE2_UNSET) m.groups[i] = Span{ovector[2 * i], ovector[2 * i + 1]};
    }
    out = std::move(m);
  }
  pcre2_match_data_free(data);
  return out;
}

std::optional<Match> Pattern::find(std::string_view text, std::size_t from) const {
  return run(text, from, false);
}

std::optional<Match> Pattern::find_at(std::string_view text, std::size_t at) const {
  return run(text, at, true);
}

std::vector<Match> Pattern::find_all(std::string_view text) const {
  std::vector<Match> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    auto m = find(text, from);
    if (!m) break;
    const Span s = m->span();
    out.push_back(std::move(*m));
    if (s.end > s.start) {
      from = s.end;
    } else if (s.end < text.size()) {
      from = s.end + next_char(text, s.end).size;
    } else {
      break;
    }
  }
  return out;
}

Pattern pattern(std::string_view pattern_text) {
  thread_local std::unordered_map<std::string, std::shared_ptr<const Compiled>> cache;
  const std::string key(pattern_text);
  if (auto it = cache.find(key); it != cache.end()) return Pattern(it->second);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(key.data()), key.size(),
                    PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  if (code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    std::fprintf(stderr, "capture pattern: %s\n", reinterpret_cast<const char*>(message));
    std::abort();
  }
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // the interpreter remains when JIT is missing
  auto compiled = std::make_shared<const Compiled>(code);
  cache.emplace(key, compiled);
  return Pattern(std::move(compiled));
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

std::optional<Span> find_phrase(std::span<const std::string_view> phrases,
                                std::string_view folded) {
  const auto m = bounded(alternation(phrases)).find(folded);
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
