#include "domain/capture/course.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <numeric>
#include <unordered_map>

namespace quillmark::domain::capture::course {

namespace {

using text::Word;
using Words = std::vector<std::string>;

struct AliasPair {
  std::vector<std::string_view> text_side;
  std::vector<std::string_view> class_side;
};

const AliasPair kAliases[] = {
    {{"machine learning", "ml"}, {"machine learning"}},
    {{"database", "databases", "sql", "db", "db systems"}, {"database", "databases"}},
    {{"cybersecurity", "cyber", "security"}, {"cybersecurity", "security"}},
    {{"calculus", "calc", "derivatives"}, {"calculus"}},
    {{"linear algebra", "linear"}, {"linear"}},
    {{"creative writing", "cw", "english", "writing", "poetry"}, {"writing", "english"}},
    {{"physics", "phys", "kinematics"}, {"physics"}},
    {{"government", "gov", "pols", "politics", "poli sci", "american gov"},
     {"government", "gov", "political", "pols"}},
};

constexpr std::string_view kMathNames[] = {"calculus", "algebra", "mathematics", "math"};
constexpr std::string_view kMathText[] = {"math", "mathematics"};
constexpr std::string_view kCsNames[] = {"cos", "cs", "csci", "computer", "computing"};
constexpr std::string_view kCsText[] = {"cs", "comp sci", "computer science"};

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t leading_letters(std::string_view w) {
  std::size_t n = 0;
  while (n < w.size() && is_letter(w[n])) ++n;
  return n;
}

// 2 to 4 digits, then at most one letter.
bool is_number_part(std::string_view w) {
  std::size_t n = 0;
  while (n < w.size() && is_digit(w[n])) ++n;
  if (n < 2 || n > 4) return false;
  return w.size() == n || (w.size() == n + 1 && is_letter(w[n]));
}

bool holds_digit(std::string_view w) { return std::any_of(w.begin(), w.end(), is_digit); }
bool holds_letter(std::string_view w) { return std::any_of(w.begin(), w.end(), is_letter); }

Words texts(std::span<const Word> words) {
  Words out;
  out.reserve(words.size());
  for (const auto& w : words) out.push_back(w.text);
  return out;
}

bool contains(std::span<const std::string_view> list, std::string_view w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

bool holds_any(const Words& words, std::span<const std::string_view> list) {
  return std::any_of(words.begin(), words.end(), [&](const auto& w) { return contains(list, w); });
}

// Phrases split into their folded words once, since the lists are fixed and scoring runs on
// every keystroke for every class.
using Split = std::vector<Words>;

Split split(std::span<const std::string_view> phrases) {
  Split out;
  out.reserve(phrases.size());
  for (auto phrase : phrases) out.push_back(phrase_words(phrase));
  return out;
}

bool mentions_split(const Split& phrases, std::span<const std::string> words) {
  for (const Words& needle : phrases) {
    if (needle.empty() || needle.size() > words.size()) continue;
    for (std::size_t i = 0; i + needle.size() <= words.size(); ++i) {
      if (std::equal(needle.begin(), needle.end(), words.begin() + static_cast<long>(i))) {
        return true;
      }
    }
  }
  return false;
}

std::optional<Span> first_phrase(const Split& phrases, std::span<const Word> text_words) {
  for (const Words& needle : phrases) {
    if (auto span = find_words(needle, text_words)) return span;
  }
  return std::nullopt;
}

struct SplitAlias {
  Split text_side;
  Split class_side;
};

const std::vector<SplitAlias>& split_aliases() {
  static const std::vector<SplitAlias> aliases = [] {
    std::vector<SplitAlias> out;
    for (const auto& pair : kAliases)
      out.push_back({split(pair.text_side), split(pair.class_side)});
    return out;
  }();
  return aliases;
}

Candidate make(const ClassRef& cls, Span span, std::int64_t score) {
  return {span, cls.id, score, score};
}

// The edit table's one row for a word of `length`, counting up from 0. Words are short: the row
// lives on the stack, and only a long word's takes the heap.
class EditRow {
 public:
  explicit EditRow(std::size_t length) {
    if (length + 1 > small_.size()) large_.resize(length + 1);
    row = large_.empty() ? std::span<std::size_t>(small_).first(length + 1) : std::span(large_);
    std::iota(row.begin(), row.end(), std::size_t{0});
  }
  EditRow(const EditRow&) = delete;
  EditRow& operator=(const EditRow&) = delete;

  std::span<std::size_t> row;

 private:
  std::array<std::size_t, 48> small_{};
  std::vector<std::size_t> large_;
};

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
  EditRow table(b.size());
  const std::span<std::size_t> row = table.row;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<Span> find_words(std::span<const std::string> needle,
                               std::span<const Word> text_words) {
  if (needle.empty() || needle.size() > text_words.size()) return std::nullopt;
  for (std::size_t i = 0; i + needle.size() <= text_words.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < needle.size() && all; ++k)
      all = text_words[i + k].text == needle[k];
    if (all) return Span{text_words[i].start, text_words[i + needle.size() - 1].end};
  }
  return std::nullopt;
}

std::vector<std::string> phrase_words(std::string_view phrase) {
  return texts(text::words(phrase));
}

bool mentions_any(std::span<const std::string_view> phrases, std::span<const std::string> words) {
  return mentions_split(split(phrases), words);
}

namespace {

// What scoring needs from a class's name, worked out once per name: scoring runs for every
// class on every keystroke, and the names rarely change.
struct NameProfile {
  Words n;
  Words sh;
  bool short_usable = false;
  std::vector<std::pair<Words, Words>> codes;  // "cs 101" and "cs101", in name order
  std::vector<const Split*> alias_texts;
  Words distinctive;
  bool math = false;
  bool cs = false;
};

NameProfile profile_of(const ClassRef& cls) {
  NameProfile p;
  p.n = phrase_words(cls.name);
  p.sh = phrase_words(cls.short_name);
  const Words& n = p.n;
  for (std::size_t i = 0; i < n.size(); ++i) {
    const std::string& w = n[i];
    const std::size_t letters = leading_letters(w);
    std::optional<std::pair<std::string, std::string>> code;
    if (letters >= 2 && letters <= 6 && is_number_part(std::string_view(w).substr(letters))) {
      code.emplace(w.substr(0, letters), w.substr(letters));
    } else if (letters == w.size() && letters >= 2 && letters <= 6 && !holds_digit(w) &&
               i + 1 < n.size() && is_number_part(n[i + 1])) {
      code.emplace(w, n[i + 1]);
    }
    if (!code) continue;
    p.codes.push_back({Words{code->first, code->second}, Words{code->first + code->second}});
  }
  std::size_t short_length = 0;
  for (const auto& w : p.sh) short_length += w.size();
  p.short_usable = short_length >= 2 && p.sh != n;
  for (const auto& pair : split_aliases()) {
    if (mentions_split(pair.class_side, n)) p.alias_texts.push_back(&pair.text_side);
  }
  for (const auto& w : n) {
    if (w.size() >= 4 && holds_letter(w)) p.distinctive.push_back(w);
  }
  p.math = holds_any(n, kMathNames);
  p.cs = holds_any(n, kCsNames);
  return p;
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

// Kept per thread and keyed by the name (the short name is checked on the way out); a
// long-running session that sees many names starts the memory afresh rather than growing it.
const NameProfile& cached_profile(const ClassRef& cls) {
  struct Entry {
    std::string short_name;
    NameProfile profile;
  };
  thread_local std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> cache;
  if (auto it = cache.find(std::string_view(cls.name)); it != cache.end()) {
    if (it->second.short_name != cls.short_name) it->second = {cls.short_name, profile_of(cls)};
    return it->second.profile;
  }
  if (cache.size() >= 256) cache.clear();
  return cache.emplace(cls.name, Entry{cls.short_name, profile_of(cls)}).first->second.profile;
}

}  // namespace

bool within_edits(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > limit) return false;
  // Each byte one text holds more often than the other needs an edit of its own: a cheap
  // bound that rules out most pairs of unrelated words before the table is filled. Bytes
  // share 32 bins (letters get one each); sharing only loosens the bound, never breaks it.
  std::uint32_t in_a = 0;
  std::uint32_t in_b = 0;
  for (char c : a) in_a |= 1u << (static_cast<unsigned char>(c) & 31u);
  for (char c : b) in_b |= 1u << (static_cast<unsigned char>(c) & 31u);
  // Each bin only one side uses needs at least one edit: cheaper still, and enough for most.
  const auto only = [](std::uint32_t x) { return static_cast<std::size_t>(std::popcount(x)); };
  if (std::max(only(in_a & ~in_b), only(in_b & ~in_a)) > limit) return false;
  std::array<int, 32> surplus{};
  for (char c : a) ++surplus[static_cast<unsigned char>(c) & 31u];
  for (char c : b) --surplus[static_cast<unsigned char>(c) & 31u];
  std::size_t more = 0;
  std::size_t fewer = 0;
  for (int n : surplus) (n > 0 ? more : fewer) += static_cast<std::size_t>(n > 0 ? n : -n);
  if (std::max(more, fewer) > limit) return false;
  EditRow table(b.size());
  const std::span<std::size_t> row = table.row;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t lowest = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      lowest = std::min(lowest, row[j]);
    }
    // A row's smallest distance never shrinks in the rows below it.
    if (lowest > limit) return false;
  }
  return row[b.size()] <= limit;
}

std::optional<Candidate> score_class(const ClassRef& cls, std::span<const Word> text_words,
                                     const ClassHints&) {
  const NameProfile& p = cached_profile(cls);

  // 1. Course codes: "cs101", "chem1010a" or "CS 101".
  for (const auto& [two, one] : p.codes) {
    if (auto span = find_words(two, text_words)) return make(cls, *span, 120);
    if (auto span = find_words(one, text_words)) return make(cls, *span, 120);
  }
  // 2. Full name; 3. short name.
  if (auto span = find_words(p.n, text_words)) return make(cls, *span, 100);
  if (p.short_usable) {
    if (auto span = find_words(p.sh, text_words)) return make(cls, *span, 90);
  }
  // 4. Alias pairs.
  for (const Split* text_side : p.alias_texts) {
    if (auto span = first_phrase(*text_side, text_words)) return make(cls, *span, 70);
  }
  // 5. A distinctive word of the name.
  for (const auto& w : p.distinctive) {
    if (auto span = find_words(std::span<const std::string>(&w, 1), text_words)) {
      return make(cls, *span, 65);
    }
  }
  // 6. Shorthand.
  static const Split math_text = split(kMathText);
  static const Split cs_text = split(kCsText);
  if (p.math) {
    if (auto span = first_phrase(math_text, text_words)) return make(cls, *span, 40);
  }
  if (p.cs) {
    if (auto span = first_phrase(cs_text, text_words)) return make(cls, *span, 40);
  }
  // 7. A near miss of a long word.
  for (const auto& tw : text_words) {
    if (tw.text.size() < 7) continue;
    for (const auto& w : p.distinctive) {
      if (w.size() < 7) continue;
      const std::size_t longer = std::max(tw.text.size(), w.size());
      const std::size_t allowed = longer >= 12 ? 3 : 2;
      if (within_edits(tw.text, w, allowed)) return make(cls, Span{tw.start, tw.end}, 30);
    }
  }
  return std::nullopt;
}

std::vector<Candidate> candidates(std::string_view text, std::span<const ClassRef> classes,
                                  const ClassHints& hints) {
  const auto text_words = text::words(text);
  std::vector<Candidate> out;
  for (const auto& cls : classes) {
    if (auto c = score_class(cls, text_words, hints)) out.push_back(std::move(*c));
  }
  // A stable sort takes a buffer from the heap even for a single candidate.
  if (out.size() > 1) {
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
  }
  return out;
}

std::vector<std::string> tied_top(std::span<const Candidate> candidates,
                                  std::span<const ClassRef> classes) {
  if (candidates.empty()) return {};
  std::int64_t best = candidates.front().score;
  for (const auto& c : candidates) best = std::max(best, c.score);
  if (best <= 0) return {};
  std::vector<std::string> out;
  for (const auto& cls : classes) {
    const bool top = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
      return c.class_id == cls.id && c.score == best;
    });
    if (top && std::find(out.begin(), out.end(), cls.id) == out.end()) out.push_back(cls.id);
  }
  return out;
}

}  // namespace quillmark::domain::capture::course
