/*
 * Drives SaveSequence through overlapping saves and checks which document, if any, each outcome
 * hands back to be shown again. A test announces the loaded document, opens saves with the texts
 * before and after an edit, then settles their tickets in a chosen order. In these cases a text
 * comes back only once no save is open and the newest one has failed; otherwise the shown document
 * stays.
 */
#include "integrations/save_sequence.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmark::integrations {
namespace save_sequence_test {

// Documents are plain texts here: "A" is what the server held, then each toggle adds a letter.
TEST(SaveSequence, AFailedSaveAloneGoesBack) {
  SaveSequence<std::string> saves;
  saves.loaded("A");
  const auto first = saves.begin("A", "AB");
  EXPECT_EQ(saves.settle(first, false), std::optional<std::string>{"A"});
}

TEST(SaveSequence, AFailedEarlierSaveDoesNotRevertALaterSuccess) {
  // Both orders of arrival must end alike: ABC was accepted and already contains the B of the
  // failed save, so there is nothing to go back to.
  for (bool failure_first : {true, false}) {
    SaveSequence<std::string> saves;
    saves.loaded("A");
    const auto first = saves.begin("A", "AB");
    const auto second = saves.begin("AB", "ABC");
    if (failure_first) {
      EXPECT_EQ(saves.settle(first, false), std::nullopt);
      EXPECT_EQ(saves.settle(second, true), std::nullopt);
    } else {
      EXPECT_EQ(saves.settle(second, true), std::nullopt);
      EXPECT_EQ(saves.settle(first, false), std::nullopt);
    }
  }
}

TEST(SaveSequence, WhenTheLatestFailsTheLastAcceptedDocumentComesBack) {
  SaveSequence<std::string> saves;
  saves.loaded("A");
  const auto first = saves.begin("A", "AB");
  const auto second = saves.begin("AB", "ABC");
  EXPECT_EQ(saves.settle(second, false), std::nullopt);  // the first may still succeed
  // AB is accepted after the later save has already failed, so the fallback is AB and not the
  // loaded A.
  EXPECT_EQ(saves.settle(first, true), std::optional<std::string>{"AB"});
}

TEST(SaveSequence, AllFailingGoesBackToTheStart) {
  SaveSequence<std::string> saves;
  const auto first = saves.begin("A", "AB");  // nothing loaded: the shown document counts
  const auto second = saves.begin("AB", "ABC");
  EXPECT_EQ(saves.settle(first, false), std::nullopt);
  EXPECT_EQ(saves.settle(second, false), std::optional<std::string>{"A"});
  // Unknown and repeated outcomes change nothing.
  EXPECT_EQ(saves.settle(second, false), std::nullopt);
  EXPECT_EQ(saves.settle(99, false), std::nullopt);
}

TEST(SaveSequence, ResetDropsLateReplies) {
  SaveSequence<std::string> saves;
  saves.loaded("A");
  const auto first = saves.begin("A", "AB");
  // The reset forgets the loaded A along with the open save, so the next save falls back to its
  // own starting text X.
  saves.reset();
  EXPECT_EQ(saves.settle(first, false), std::nullopt);
  const auto next = saves.begin("X", "XY");
  EXPECT_EQ(saves.settle(next, false), std::optional<std::string>{"X"});
}

}  // namespace save_sequence_test
}  // namespace quillmark::integrations
