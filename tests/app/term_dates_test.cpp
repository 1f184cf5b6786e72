/*
 * Checks the prompt that asks for a term's start and end: its wording, and what saving, declining
 * or leaving it does to the open sheet, the draft and the stored profile. `offer_term_dates` opens
 * the prompt, edits change the draft in `state->term_dates`, and accepting either stores it and
 * closes the prompt or keeps both with an error. Declining leaves a mark in the profile, which
 * `first_term_setup` answers from later. Most tests call the handlers directly on a borrowed
 * state; the one on leaving goes through the wired window, so no borrow may be held while it acts.
 */
#include "app/features/classes/term_dates_actions_handlers.hpp"

#include <functional>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/composition/action_singletons.hpp"
#include "app/features/features.hpp"
#include "app/refuse_writes.hpp"

namespace quillmark::app {
namespace term_dates_test {

using testing::AppFixture;

// Text that is not a real, zero-padded, dashed date comes back unchanged. 2026-02-30 has the right
// shape but no such day exists, so it stays as written, as does 2026-9-2 for want of padding.
TEST(TermDateLabel, ShortensOnlyRealDatesWrittenInFull) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-09-02", "Sep 2"},
      {"2026-12-18", "Dec 18"},
      {"2026-9-2", "2026-9-2"},
      {"2026-13-01", "2026-13-01"},
      {"2026-02-30", "2026-02-30"},
      {"next week", "next week"},
      {"", ""},
      {"2026/09/02", "2026/09/02"},
  };
  for (const auto& [text, label] : cases) EXPECT_EQ(term_date_label(text), label) << text;
}

using TermDates = AppFixture;

TEST_F(TermDates, ThePromptSaysWhetherATermWasFound) {
  struct Case {
    std::optional<DetectedTerm> detected;
    const char* title;
    const char* body;
    const char* start;
  };
  // Both ends are needed for "We found a term". A start alone gets the general question but is
  // still filled in. Detected text that is no full date appears in the body as it was found.
  const Case cases[] = {
      {DetectedTerm{"2026-09-02", "2026-12-18"}, "We found a term",
       "We found a term from Sep 2 to Dec 18. Use these dates?", "2026-09-02"},
      {DetectedTerm{"2026-09-02", std::nullopt}, "When does your semester run?",
       "Set this once to keep your timetable and grade report in the right term. You can change "
       "it later in Profile.",
       "2026-09-02"},
      {DetectedTerm{"2026-9-2", "soon"}, "We found a term",
       "We found a term from 2026-9-2 to soon. Use these dates?", "2026-9-2"},
  };
  for (const Case& c : cases) {
    auto state = cell->borrow_mut();
    offer_term_dates(*window, *state, c.detected, false);
    const TermPrompt prompt = window->term_dates_actions()->get_term_prompt();
    EXPECT_EQ(prompt.title, c.title);
    EXPECT_EQ(prompt.body, c.body);
    EXPECT_EQ(prompt.start, c.start);
    EXPECT_EQ(state->sheet, SheetId::TermDatesPrompt);
  }
}

TEST_F(TermDates, SavingClosesThePromptAndARefusedDateKeepsIt) {
  struct Case {
    const char* start;
    const char* end;
    bool back_to_class_form;
    bool saved;
    SheetId sheet_after;
  };
  const Case cases[] = {
      {"2099-01-12", "2099-05-01", false, true, SheetId::None},
      {"2099-01-12", "2099-05-01", true, true, SheetId::ClassFormSheet},
      {"not a date", "2099-05-01", false, false, SheetId::TermDatesPrompt},
  };
  for (const Case& c : cases) {
    // Starts each case from a new app. Otherwise the term saved by the first case would still be
    // in the profile when the refused date expects none.
    SetUp();
    auto state = cell->borrow_mut();
    offer_term_dates(*window, *state, std::nullopt, c.back_to_class_form);
    on_edit_term_dates(*state, "start", c.start);
    on_edit_term_dates(*state, "end", c.end);
    on_accept_term_dates(*window, *state);
    EXPECT_EQ(state->sheet, c.sheet_after) << c.start;
    // The draft lasts as long as the prompt is unanswered: gone after a save, kept after a
    // refusal.
    EXPECT_EQ(state->term_dates.has_value(), !c.saved) << c.start;
    // Loaded from the store, so it shows what was written and not just what the state holds.
    EXPECT_EQ(state->store.load_all()->profile.term_start.has_value(), c.saved) << c.start;
    if (!c.saved) {
      EXPECT_FALSE(window->term_dates_actions()->get_term_prompt().error.isEmpty());
      EXPECT_EQ(window->term_dates_actions()->get_term_prompt().start, c.start);
    }
  }
}

TEST_F(TermDates, AFailedSaveKeepsThePromptWithTheTypedDates) {
  // This borrow ends with the statement, before the mutable one is taken below.
  testing::refuse_writes(cell->borrow()->store.path(), "profile");
  auto state = cell->borrow_mut();
  offer_term_dates(*window, *state, DetectedTerm{"2099-01-12", "2099-05-01"}, false);
  on_accept_term_dates(*window, *state);
  const TermPrompt prompt = window->term_dates_actions()->get_term_prompt();
  // Only the opening words are compared, as the rest of the message depends on the failure.
  EXPECT_TRUE(prompt.error.startsWith("Could not save on this device: "))
      << prompt.error.toStdString();
  EXPECT_EQ(prompt.start, "2099-01-12");
  EXPECT_EQ(state->sheet, SheetId::TermDatesPrompt);
}

TEST_F(TermDates, NotNowIsRememberedSoImportsStopAsking) {
  auto state = cell->borrow_mut();
  // Asked before declining as well, so that the false at the end is known to come from "Not now".
  EXPECT_TRUE(first_term_setup(*state));
  offer_term_dates(*window, *state, std::nullopt, false);
  decline_term_dates(*window, *state);
  EXPECT_EQ(state->sheet, SheetId::None);
  EXPECT_FALSE(first_term_setup(*state));
}

// The prompt closes even though the answer could not be stored. With no mark in the profile,
// `first_term_setup` stays true and the question can come up again.
TEST_F(TermDates, NotNowThatCannotBeSavedStillClosesThePromptUnmarked) {
  testing::refuse_writes(cell->borrow()->store.path(), "profile");
  auto state = cell->borrow_mut();
  offer_term_dates(*window, *state, std::nullopt, false);
  decline_term_dates(*window, *state);
  EXPECT_EQ(state->sheet, SheetId::None);
  EXPECT_FALSE(state->term_dates.has_value());
  EXPECT_TRUE(first_term_setup(*state));
}

// Every way of leaving the prompt but saving answers it as "Not now" does: otherwise it asks
// again after the next import or first class.
TEST_F(TermDates, EscapeAnotherSheetOrAnotherPageDeclinesLikeNotNow) {
  struct Case {
    const char* how;
    bool back_to_class_form;
    std::function<void(MainWindow&)> leave;
    SheetId sheet_after;
  };
  // "\x1b" is the Escape character. Escape returns to the class form if the prompt was opened from
  // there; opening another sheet leaves that sheet showing, not an empty screen.
  const Case cases[] = {
      {"Escape", false, [](MainWindow& w) { w.invoke_shortcut_key("\x1b", false, false, false, false); },
       SheetId::None},
      {"Escape, back to the class form", true,
       [](MainWindow& w) { w.invoke_shortcut_key("\x1b", false, false, false, false); },
       SheetId::ClassFormSheet},
      {"close", false, [](MainWindow& w) { w.invoke_close_sheet(); }, SheetId::None},
      {"another page", false, [](MainWindow& w) { w.invoke_go_to_page(2); }, SheetId::None},
      {"another sheet", false, [](MainWindow& w) { w.invoke_open_new_menu(); }, SheetId::NewMenu},
  };
  for (const Case& c : cases) {
    SetUp();
    // `SetUp` has just made a new window, and the ways of leaving act through its callbacks, so
    // they are connected again for each case.
    wire_all_features(*window, cell);
    // The mutable borrow lasts for this call alone, which leaves the cell free for the handlers
    // that `leave` sets off; the next borrow is taken after they finish.
    offer_term_dates(*window, *cell->borrow_mut(), std::nullopt, c.back_to_class_form);
    c.leave(*window);
    auto state = cell->borrow_mut();
    EXPECT_EQ(state->sheet, c.sheet_after) << c.how;
    EXPECT_FALSE(state->term_dates.has_value()) << c.how;
    EXPECT_FALSE(first_term_setup(*state)) << c.how;
    // The default is false, so a mark that was never stored fails here even if the state in memory
    // looks right.
    EXPECT_EQ(state->store.load_all()->profile.extra.value("termSetupPrompted", false), true)
        << c.how;
  }
}

}  // namespace term_dates_test
}  // namespace quillmark::app
