#pragma once
// The text operations and word lists every reader of a quick-add line shares. Positions are
// byte offsets into the typed line, and every transformation here keeps them, so a span found
// in a folded or blanked copy is valid in the line itself.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/text/pattern.hpp"

namespace quillmark::domain::capture {

using domain::Span;

// How one field of a line was read.
enum class Reading : std::uint8_t {
  Exact = 0,
  Absent = 1,
  Unclear = 2,
  Conflicting = 3,
  Ambiguous = 4
};

// How the panel treats a field.
enum class Certainty : std::uint8_t { Settled = 0, Suggested = 1, Question = 2 };

template <class T>
struct Slot {
  std::optional<Span> span;
  std::vector<T> choices;
  std::optional<T> value;
  Certainty certainty = Certainty::Settled;
  Reading reading = Reading::Absent;
  friend bool operator==(const Slot&, const Slot&) = default;
};

}  // namespace quillmark::domain::capture

namespace quillmark::domain::capture::text {

struct Word {
  std::string text;  // A-Z folded to a-z
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const Word&, const Word&) = default;
};

// Runs of ASCII letters and digits; every other byte (each byte of a non-ASCII character too)
// separates words.
std::vector<Word> words(std::string_view text);
// A-Z to a-z, every other byte unchanged.
std::string fold(std::string_view text);
// The same, as the text itself when it holds nothing to fold; otherwise the folded copy is
// kept in `storage`, which must outlive the result.
std::string_view folded(std::string_view text, std::string& storage);
// Characters starting inside a span become spaces, one per byte.
std::string blank(std::string_view text, std::span<const Span> spans);
// The opposite: only characters starting inside a span stay.
std::string keep(std::string_view text, std::span<const Span> spans);
// Whether the text holds any of the bytes: a search whose every match holds one of them is not
// run on a text without them, which keeps a keystroke's many searches short. One scan of the
// text per byte, as the byte lists are short.
inline bool holds_any_of(std::string_view text, std::string_view bytes) {
  for (char b : bytes) {
    if (text.find(b) != std::string_view::npos) return true;
  }
  return false;
}
inline bool holds_digit(std::string_view text) {
  for (char c : text) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}
// Runs of space, tab, CR and LF become one space; Unicode white space is trimmed at both ends.
std::string squash(std::string_view text);
// The line without the cut spans, squashed, without trailing "," and ";".
std::string clean_title(std::span<const Span> cuts, std::string_view text);

using domain::Match;
using domain::Pattern;
// A fixed pattern text of the engine, compiled once per thread. One that does not compile is a
// fault of the engine itself (typed text never becomes a pattern): the program stops, naming
// the compiler's complaint.
Pattern pattern(std::string_view pattern_text);
// The inner pattern between an ASCII start-half and end-half word boundary.
Pattern bounded(std::string_view inner);
// Phrases joined by "|", each phrase's words escaped and joined by one or more whitespace.
std::string alternation(std::span<const std::string_view> phrases);
// Any phrase of the list, bounded. Callers keep it in a static: building the text costs more
// than most searches.
Pattern phrases(std::span<const std::string_view> list);
// True when a phrase of the list occurs (bounded) in the folded text; the first match's span.
std::optional<Span> find_phrase(std::span<const std::string_view> phrases, std::string_view folded);

inline constexpr std::string_view kWs = "[ \\t\\r\\n]";
inline constexpr std::string_view kWordBefore = "(?<![A-Za-z0-9_])";
inline constexpr std::string_view kWordAfter = "(?![A-Za-z0-9_])";

inline constexpr std::string_view kClauseJoiners[] = {"but", "then"};
inline constexpr std::string_view kReminderVerbs = "(?:remind|ping me|nudge me|notify me|alert me)";
inline constexpr std::string_view kNegations[] = {"don't", "don\u2019t", "do not",
                                                  "dont",  "never",      "no"};
inline constexpr std::string_view kReminderWords[] = {"remind", "remind me", "reminder", "notify",
                                                      "alert",  "ping me",   "nudge me"};
inline constexpr std::string_view kDueWords[] = {"due",     "due on",  "due by",  "submit",
                                                 "turn in", "hand in", "deadline"};
inline constexpr std::string_view kEventWords[] = {
    "exam on",    "test on",         "class at",       "meeting on",
    "meeting at", "presentation on", "presentation at"};
inline constexpr std::string_view kStudyPhrase[] = {"study for"};
inline constexpr std::string_view kStudyWords[] = {"study",    "prep",     "revise",
                                                   "revision", "practice", "grind"};
inline constexpr std::string_view kExamWords[] = {"exam", "midterm", "final", "quiz", "test"};
inline constexpr std::string_view kAssignmentWords[] = {
    "assignment",  "homework", "paper", "essay",   "worksheet",
    "problem set", "pset",     "lab",   "project", "reading"};
inline constexpr std::string_view kErrandWords[] = {"call", "meeting", "appointment", "bring",
                                                    "buy",  "pick up", "birthday"};
inline constexpr std::string_view kHedgeWords[] = {"maybe", "perhaps", "or"};

// The negation alternation with its optional trailing "ever".
std::string negation_pattern();

}  // namespace quillmark::domain::capture::text
