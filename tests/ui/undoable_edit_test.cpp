// The stretch where a text input's text and the text it was given differ, compared as the input
// shows characters: what an edit for the user replaces, what the long text's window records as a
// step, and what a note's stored characters keep around the student's edit.

#include <gtest/gtest.h>

#include <limits>

#include "app/window/text/undoable_edit.hpp"

namespace quillmark::app {
namespace {

TEST(AgreementAsShown, FindsTheAgreeingStartAndEndOfTwoTexts) {
  constexpr qsizetype whole = std::numeric_limits<qsizetype>::max();
  struct Case {
    const char* name;
    const char* kept;
    const char* seen;
    qsizetype head_at_most;
    qsizetype head;
    qsizetype tail;
  };
  const Case cases[] = {
      {"equal texts", "abc", "abc", whole, 3, 0},
      {"both empty", "", "", whole, 0, 0},
      {"one empty", "", "abc", whole, 0, 0},
      {"inserted at the start", "bc", "abc", whole, 0, 2},
      {"inserted in the middle", "ac", "abc", whole, 1, 1},
      {"inserted at the end", "ab", "abc", whole, 2, 0},
      {"removed at the start", "abc", "bc", whole, 0, 2},
      {"removed in the middle", "abc", "ac", whole, 1, 1},
      {"removed at the end", "abc", "ab", whole, 2, 0},
      {"one replaced", "abc", "axc", whole, 1, 1},
      {"no-break spaces and separators as shown", "a\u00a0b\u2028c\u2029", "a b\nc\n", whole, 6,
       0},
      {"a shown one changed beside them", "\u00a0x\u2029", "\u00a0y\n", whole, 1, 1},
      {"a space is not shown as a no-break space", "a b", "a\u00a0b", whole, 1, 1},
      {"a line feed is not shown as a separator", "a\nb", "a\u2028b", whole, 1, 1},
      {"repeated, one removed: the ends never overlap", "aaa", "aa", whole, 2, 0},
      {"repeated, one inserted", "aa", "aaa", whole, 2, 0},
      {"a repeated pair removed", "abab", "ab", whole, 2, 0},
      {"the start held back", "abab", "abXab", 0, 0, 2},
      {"the start held back part way", "abab", "abXab", 1, 1, 2},
      {"a negative start limit is none", "ab", "ab", -4, 0, 2},
      {"a pair whose low halves differ stays whole", "a\U0001F600b", "a\U0001F601b", whole, 1,
       1},
      {"a pair whose high halves differ stays whole", "\U0001F600z", "\U0001FA00z", whole, 0, 1},
      {"an emoji removed of two alike", "\U0001F600\U0001F600", "\U0001F600", whole, 2, 0},
      {"an emoji inserted before its like", "\U0001F600", "\U0001F601\U0001F600", whole, 0, 2},
  };
  for (const auto& c : cases) {
    const QString kept = QString::fromUtf8(c.kept);
    const QString seen = QString::fromUtf8(c.seen);
    const Agreement agreement = agreement_as_shown(kept, seen, c.head_at_most);
    EXPECT_EQ(agreement.head, c.head) << c.name;
    EXPECT_EQ(agreement.tail, c.tail) << c.name;
  }
}

}  // namespace
}  // namespace quillmark::app
