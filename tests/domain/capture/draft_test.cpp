/*
 * Checks the capture draft as a reducer: each action goes through DraftState::reduce, which
 * returns a new state. typed() runs the real resolver over fixed classes and a fixed day, so the
 * tests follow a line from its reading to the draft's fields. Most of them check what survives the
 * next edit of the line: values set by hand, picked candidates and dismissed suggestions.
 * open_fields and can_submit_with_return are asked along the way whether anything still needs an
 * answer.
 */
#include <gtest/gtest.h>

#include "domain/capture/draft.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"

namespace draft_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;
using namespace quillmark::domain::capture::draft;

const Date kThu = make_date(2026, 12, 17);
using planner_fixture::clock;

// Two names share the word Intro, so "intro" ties and raises a question, while "psychology"
// settles on one class.
const std::vector<ClassRef> kClasses{
    {"a", "Intro Biology", ""}, {"b", "Intro Art", ""}, {"p", "Psychology", ""}};

Typed typed(std::string_view line) {
  // An empty line and a line of spaces both become BlankLine, which is a different action from
  // parsing a line with nothing in it.
  if (line.find_first_not_of(' ') == std::string_view::npos) return Typed{BlankLine{}};
  return Typed{ParsedLine{resolver::resolve(line, kClasses, {}, kThu, true), std::string(line)}};
}

// Applies the actions in order to a fresh state, so a Dismiss listed after typed() acts on that
// line's reading.
DraftState run(std::initializer_list<DraftAction> actions) {
  DraftState s;
  for (const auto& a : actions) s = DraftState::reduce(s, a);
  return s;
}

TEST(CaptureDraft, ActionsBeforeAParseOnlySettle) {
  const DraftState fresh;
  for (const DraftAction& a :
       {DraftAction{Choose{DraftField::Date, 0}}, DraftAction{Accept{DraftField::Class}},
        DraftAction{Dismiss{DraftField::Time}}}) {
    // Without a parse there is nothing to choose, accept or dismiss, so the state must come back
    // equal.
    EXPECT_EQ(DraftState::reduce(fresh, a), fresh);
  }
  EXPECT_TRUE(DraftState::open_fields(fresh, Certainty::Question).empty());
  EXPECT_FALSE(DraftState::can_submit_with_return(fresh));
  const auto titled = DraftState::reduce(fresh, SetTitle{"x"});
  EXPECT_EQ(titled.title, "x");
  EXPECT_TRUE(titled.edited.contains(DraftField::Title));
}

TEST(CaptureDraft, PickingADayCutsItAndSurvivesTyping) {
  auto s = run({typed("lab next friday")});
  EXPECT_EQ(DraftState::open_fields(s, Certainty::Question), std::vector{DraftField::Date});
  EXPECT_FALSE(s.date);
  EXPECT_FALSE(DraftState::can_submit_with_return(s));
  // Only two days are offered, so index 9 is out of range and must leave the choice unset.
  s = DraftState::reduce(s, Choose{DraftField::Date, 9});
  EXPECT_FALSE(s.date_choice);
  // From Thursday the 17th the offers are the 18th and the 25th, so index 1 picks the 25th. The
  // pick also cuts "next friday" from the title.
  s = DraftState::reduce(s, Choose{DraftField::Date, 1});
  EXPECT_EQ(s.date, make_date(2026, 12, 25));
  EXPECT_EQ(s.title, "lab");
  EXPECT_TRUE(DraftState::can_submit_with_return(s));
  s = DraftState::reduce(s, typed("lab next friday!"));
  EXPECT_EQ(s.date, make_date(2026, 12, 25));
  // "next monday" offers different days, so the old pick no longer applies and the date is empty
  // again.
  s = DraftState::reduce(s, typed("lab next monday"));
  EXPECT_FALSE(s.date_choice);
  EXPECT_FALSE(s.date);
}

TEST(CaptureDraft, ReCleanedTitleDropsTheReminderLeadLikeTheLine) {
  auto s = run({typed("remind me: about the essay next friday")});
  EXPECT_EQ(s.title, "the essay next friday");
  // Picking a day cleans the title again, and the words "remind me: about" must not come back with
  // it.
  s = DraftState::reduce(s, Choose{DraftField::Date, 0});
  EXPECT_EQ(s.date, make_date(2026, 12, 18));
  EXPECT_EQ(s.title, "the essay");
}

TEST(CaptureDraft, DroppedSuggestionComesBackWhenTheReadingChanges) {
  auto s = run({typed("psychology essay")});
  EXPECT_EQ(s.class_id, "p");
  s = run({typed("intro essay")});
  EXPECT_EQ(DraftState::open_fields(s, Certainty::Question), std::vector{DraftField::Class});
  EXPECT_FALSE(s.class_id);

  s = run({typed("project maybe friday"), Dismiss{DraftField::Date}});
  EXPECT_FALSE(s.date);
  EXPECT_TRUE(DraftState::can_submit_with_return(s));
  // Text added after the phrase leaves its span alone, so the dismissal holds. The next line puts
  // two characters in front of it, which makes it a new suggestion.
  s = DraftState::reduce(s, typed("project maybe friday x"));
  EXPECT_TRUE(s.dismissed.contains(DraftField::Date));
  EXPECT_FALSE(s.date);
  s = DraftState::reduce(s, typed("x project maybe friday"));  // the span moved
  EXPECT_FALSE(s.dismissed.contains(DraftField::Date));
  EXPECT_EQ(s.date, make_date(2026, 12, 18));
}

TEST(CaptureDraft, SuggestedTimeBlocksReturnUntilKeptOrDropped) {
  auto s = run({typed("lab at 15")});
  EXPECT_EQ(DraftState::open_fields(s, Certainty::Suggested), std::vector{DraftField::Time});
  EXPECT_FALSE(DraftState::can_submit_with_return(s));
  // reduce leaves s as it was, so keeping and dropping the suggested time both start from the same
  // state.
  auto kept = DraftState::reduce(s, Accept{DraftField::Time});
  EXPECT_TRUE(DraftState::can_submit_with_return(kept));
  EXPECT_EQ(kept.time, clock(15, 0));
  EXPECT_EQ(kept.title, "lab");
  auto dropped = DraftState::reduce(s, Dismiss{DraftField::Time});
  EXPECT_TRUE(DraftState::can_submit_with_return(dropped));
  EXPECT_FALSE(dropped.time);
}

TEST(CaptureDraft, EmptyingTheLineKeepsHandSetFieldsAndTheKind) {
  auto s = run({typed("quiz friday at 5pm, remind me thursday"), SetDate{kThu}});
  EXPECT_EQ(s.kind, CaptureKind::Exam);
  EXPECT_TRUE(s.reminder);
  // Blanking the line clears what was read from it, the title, time and reminder, but not the date
  // set by hand.
  s = DraftState::reduce(s, typed("   "));
  EXPECT_EQ(s.title, "");
  EXPECT_FALSE(s.time);
  EXPECT_FALSE(s.reminder);
  EXPECT_EQ(s.date, kThu);
  EXPECT_EQ(s.kind, CaptureKind::Exam);
  s = DraftState::reduce(s, typed("essay tomorrow"));
  EXPECT_EQ(s.date, kThu);  // set by hand: the line no longer moves it
  EXPECT_EQ(s.kind, CaptureKind::Assignment);
  // Until now the kind followed the line, from Exam to Assignment. Once set by hand it stays Note,
  // even when the line says "quiz".
  s = DraftState::reduce(s, SetKind{CaptureKind::Note});
  s = DraftState::reduce(s, typed("quiz"));
  EXPECT_EQ(s.kind, CaptureKind::Note);
}

TEST(CaptureDraft, ReminderChoices) {
  auto s = run({typed("quiz friday, remind me at 5")});
  EXPECT_EQ(DraftState::open_fields(s, Certainty::Question), std::vector{DraftField::Reminder});
  // "at 5" does not say morning or afternoon, so it is a question; index 1 is 5:00 in the morning.
  s = DraftState::reduce(s, Choose{DraftField::Reminder, 1});
  EXPECT_EQ(s.reminder, (ReminderSpec{std::nullopt, clock(5, 0), false}));
  s = DraftState::reduce(s, typed("quiz friday"));
  EXPECT_FALSE(s.reminder_choice);
  EXPECT_FALSE(s.reminder);
  // A line that mentions no reminder has the fingerprint "none", which cannot match the reading
  // the choice was made for.
  EXPECT_EQ(DraftState::fingerprint(s.parse, DraftField::Reminder), "none");
}

}  // namespace draft_test
