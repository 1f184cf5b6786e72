#include "domain/text/pattern.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

// The searches are over lines of a few thousand bytes at most; the limit stops a pathological
// backtrack long before a keystroke would feel it.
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

// Room for every pattern of the engines; one with more groups gets a block of its own.
constexpr std::uint32_t kSharedPairs = 24;

// One match block per thread, so a search allocates nothing of its own.
struct SharedMatchData {
  pcre2_match_data* data = pcre2_match_data_create(kSharedPairs, nullptr);
  SharedMatchData() = default;
  ~SharedMatchData() { pcre2_match_data_free(data); }
  SharedMatchData(const SharedMatchData&) = delete;
  SharedMatchData& operator=(const SharedMatchData&) = delete;
};

constexpr std::uint32_t kCompileOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;

// A compiled code with its machine code where the JIT is present; none when it does not compile.
pcre2_code* compile(std::string_view text, std::uint32_t options, bool& jit) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   kCompileOptions | options, &error, &offset, nullptr);
  // The interpreter remains when JIT is missing.
  jit = code != nullptr && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
  return code;
}

}  // namespace

struct CompiledPattern {
  pcre2_code* code = nullptr;
  std::uint32_t pairs = 1;  // the whole match and each group
  bool jit = false;         // compiled to machine code, so the JIT's own entry may be used
  CompiledPattern(pcre2_code* c, bool with_jit, std::string text)
      : code(c), jit(with_jit), source(std::move(text)) {
    std::uint32_t groups = 0;
    if (pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups) == 0) pairs = groups + 1;
  }
  ~CompiledPattern() {
    pcre2_code_free(code);
    pcre2_code_free(anchored_code);
  }
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  // The pattern compiled anchored, for a search at one place, made on its first use. The JIT
  // cannot anchor a search when it runs, and the interpreter checks the UTF-8 of the rest of the
  // text on every call: a long line searched at each of its words took time growing with the
  // square of its length. Patterns are shared between threads, hence the once.
  const pcre2_code* anchored(bool& with_jit) const {
    std::call_once(anchored_once, [this] {
      anchored_code = compile(source, PCRE2_ANCHORED, anchored_jit);
    });
    with_jit = anchored_jit;
    return anchored_code;
  }

 private:
  std::string source;
  mutable std::once_flag anchored_once;
  mutable pcre2_code* anchored_code = nullptr;
  mutable bool anchored_jit = false;
};

namespace {

// The JIT entry skips the general entry's option checks, which on short lines cost about as
// much as many a search itself.
int match(const CompiledPattern& p, std::string_view text, std::size_t from, std::uint32_t options,
          pcre2_match_data* data) {
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  if (p.jit && options == 0) {
    return pcre2_jit_match(p.code, subject, text.size(), from, 0u, data, match_context());
  }
  if (options == PCRE2_ANCHORED) {
    bool jit = false;
    const pcre2_code* anchored = p.anchored(jit);
    if (anchored != nullptr && jit) {
      return pcre2_jit_match(anchored, subject, text.size(), from, 0u, data, match_context());
    }
  }
  return pcre2_match(p.code, subject, text.size(), from, options, data, match_context());
}

}  // namespace

std::optional<std::string_view> Match::group(std::string_view text, std::size_t index) const {
  if (index >= groups.size() || !groups[index]) return std::nullopt;
  return text.substr(groups[index]->start, groups[index]->end - groups[index]->start);
}

std::optional<Match> Pattern::run(std::string_view text, std::size_t from, bool anchored) const {
  if (from > text.size()) return std::nullopt;
  thread_local SharedMatchData shared;
  const bool own = compiled_->pairs > kSharedPairs || shared.data == nullptr;
  pcre2_match_data* data =
      own ? pcre2_match_data_create_from_pattern(compiled_->code, nullptr) : shared.data;
  if (data == nullptr) return std::nullopt;
  const int rc = match(*compiled_, text, from, anchored ? PCRE2_ANCHORED : 0u, data);
  std::optional<Match> out;
  if (rc > 0) {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    const std::uint32_t count = compiled_->pairs;
    Match m;
    m.groups.resize(count);
    for (std::uint32_t i = 0; i < count && i < static_cast<std::uint32_t>(rc); ++i) {
      if (ovector[2 * i] != PCRE2_UNSET) m.groups[i] = Span{ovector[2 * i], ovector[2 * i + 1]};
    }
    out = std::move(m);
  }
  if (own) pcre2_match_data_free(data);
  return out;
}

bool Pattern::is_match(std::string_view text) const {
  thread_local SharedMatchData shared;
  if (shared.data == nullptr) return find(text).has_value();
  // Only whether it matches, so no groups are copied out; 0 is a match whose groups did not
  // all fit the shared block.
  return match(*compiled_, text, 0, 0u, shared.data) >= 0;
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

std::optional<Pattern> try_pattern(std::string_view pattern_text) {
  // A text that failed once stays failed: it is not compiled again.
  thread_local std::unordered_map<std::string, std::shared_ptr<const CompiledPattern>> cache;
  const std::string key(pattern_text);
  if (auto it = cache.find(key); it != cache.end()) {
    if (it->second == nullptr) return std::nullopt;
    return Pattern(it->second);
  }
  bool jit = false;
  pcre2_code* code = compile(key, 0u, jit);
  if (code == nullptr) {
    cache.emplace(key, nullptr);
    return std::nullopt;
  }
  auto compiled = std::make_shared<CompiledPattern>(code, jit, key);
  cache.emplace(key, compiled);
  return Pattern(std::move(compiled));
}

std::string pattern_error(std::string_view pattern_text) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_text.data()),
                                   pattern_text.size(), kCompileOptions, &error, &offset, nullptr);
  if (code != nullptr) {
    pcre2_code_free(code);
    return {};
  }
  PCRE2_UCHAR message[256];
  const int length = pcre2_get_error_message(error, message, sizeof message / sizeof *message);
  if (length < 0) return "error " + std::to_string(error);
  return std::string(reinterpret_cast<const char*>(message), static_cast<std::size_t>(length));
}

}  // namespace quillmark::domain
