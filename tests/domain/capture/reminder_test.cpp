/*
 * Takes the reading of reminders apart step by step. clauses splits a line into spans, pieces
 * divides those further and gives each a cue, and reminder_slot reads a day and time from them
 * with a certainty and any choices left open. leads_for then measures the whole minutes between a
 * reminder and the due moment. Spans are offsets into the typed line, so each step needs the very
 * same line.
 */
#include <gtest/gtest.h>

#include "domain/capture/reminder.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/wall_clock.hpp"
#include "domain/planning/zone_clock.hpp"

namespace reminder_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;
using namespace quillmark::domain::capture::reminder;

const Date kThu = make_date(2026, 12, 17);
const Date kFri = make_date(2026, 12, 18);
using planner_fixture::clock;

// Spans are half open, so end minus start is the length. Cutting them from the line lets the tests
// compare words instead of offsets.
std::vector<std::string> clause_texts(std::string_view s) {
  std::vector<std::string> out;
  for (const auto& c : clauses(s)) out.emplace_back(s.substr(c.start, c.end - c.start));
  return out;
}

struct PieceText {
  std::string text;
  Cue cue;
  friend bool operator==(const PieceText&, const PieceText&) = default;
};

std::vector<PieceText> piece_texts(std::string_view s) {
  std::vector<PieceText> out;
  for (const auto& p : pieces(s, clauses(s))) {
    out.push_back({std::string(s.substr(p.span.start, p.span.end - p.span.start)), p.cue});
  }
  return out;
}

// Runs the whole chain on one line, with Thursday the 17th as today.
std::optional<Slot<ReminderSpec>> slot_of(std::string_view line) {
  return reminder_slot(pieces(line, clauses(line)), line, kThu, true);
}

Instant wall(const LocalDateTime& t) { return planning::wall_ms(t); }

TEST(CaptureReminder, Clauses) {
  // The word and splits only where a reminder request follows, so salt and pepper stays whole.
  // Separators are dropped from the clauses, empty clauses vanish, and then must be a whole word:
  // thenar does not split.
  struct Case {
    std::string line;
    std::vector<std::string> clauses;
  } cases[] = {
      {"buy milk and remind me at 5", {"buy milk", "remind me at 5"}},
      {"salt and pepper", {"salt and pepper"}},
      {"groceries and ping me at 5", {"groceries", "ping me at 5"}},
      {"rock and roll essay", {"rock and roll essay"}},
      {"a and don't remind me", {"a", "don't remind me"}},
      {"lab, essay; quiz", {"lab", "essay", "quiz"}},
      {"read but then nap", {"read", "nap"}},
      {"butter thenar", {"butter thenar"}},
      {", ,", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(clause_texts(c.line), c.clauses) << c.line;
}

TEST(CaptureReminder, PiecesAndCues) {
  EXPECT_EQ(piece_texts("physics lab due friday 5pm, remind me thursday at 6pm"),
            (std::vector<PieceText>{{"physics lab due friday 5pm", Cue::Due},
                                    {"remind me thursday at 6pm", Cue::Remind}}));
  // No comma is needed here: the request itself starts a new piece, so one clause can yield two.
  EXPECT_EQ(piece_texts("lab report remind me tomorrow at 8am"),
            (std::vector<PieceText>{{"lab report", Cue::Plain},
                                    {"remind me tomorrow at 8am", Cue::Remind}}));
  EXPECT_EQ(
      piece_texts("essay due monday, don't remind me"),
      (std::vector<PieceText>{{"essay due monday", Cue::Due}, {"don't remind me", Cue::Silence}}));
  // The word please goes with the request, so it does not end up in the lab piece.
  EXPECT_EQ(
      piece_texts("lab please never remind me"),
      (std::vector<PieceText>{{"lab", Cue::Plain}, {"please never remind me", Cue::Silence}}));
  EXPECT_EQ(piece_texts("exam on friday"),
            (std::vector<PieceText>{{"exam on friday", Cue::Event}}));
  // A cue must be a whole word, so reminders stays plain.
  EXPECT_EQ(piece_texts("reminders"), (std::vector<PieceText>{{"reminders", Cue::Plain}}));
}

TEST(CaptureReminder, Slots) {
  EXPECT_FALSE(slot_of("buy milk"));
  auto s = slot_of("physics lab due friday 5pm, remind me thursday at 6pm");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->value, (ReminderSpec{kThu, clock(18, 0), false}));
  EXPECT_EQ(s->certainty, Certainty::Settled);
  EXPECT_EQ(s->reading, Reading::Exact);
  // The request starts after the 28 characters of "physics lab due friday 5pm, " and is 25 long,
  // which gives 28 to 53.
  EXPECT_EQ(s->span, (Span{28, 53}));

  s = slot_of("essay due monday, don't remind me");
  EXPECT_EQ(s->value, (ReminderSpec{std::nullopt, std::nullopt, true}));
  EXPECT_EQ(s->span, (Span{18, 30}));  // "remind" wins over "remind me"
  s = slot_of("never ever remind me about quizzes");
  EXPECT_EQ(s->value, (ReminderSpec{std::nullopt, std::nullopt, true}));

  // With "to call mom" in between, the 5 belongs to the call, so the reminder is on but has no
  // time, and the span covers only the word remind.
  s = slot_of("remind me to call mom at 5");
  EXPECT_EQ(s->value, ReminderSpec{});
  EXPECT_EQ(s->certainty, Certainty::Settled);
  EXPECT_EQ(s->span, (Span{0, 6}));

  s = slot_of("quiz friday, remind me at 5");
  // An open question carries no value. Both readings of 5 wait in choices, the afternoon first.
  EXPECT_FALSE(s->value);
  EXPECT_EQ(s->certainty, Certainty::Question);
  EXPECT_EQ(s->reading, Reading::Ambiguous);
  EXPECT_EQ(s->choices, (std::vector<ReminderSpec>{{std::nullopt, clock(17, 0), false},
                                                   {std::nullopt, clock(5, 0), false}}));

  s = slot_of("exam, remind me next tuesday at 9");
  const Date tue1 = make_date(2026, 12, 22);
  const Date tue2 = make_date(2026, 12, 29);
  EXPECT_EQ(s->reading, Reading::Unclear);
  // Two possible Tuesdays times two readings of 9 make four choices, grouped by day. For 9 the
  // morning comes first, unlike 5.
  EXPECT_EQ(s->choices, (std::vector<ReminderSpec>{{tue1, clock(9, 0), false},
                                                   {tue1, clock(21, 0), false},
                                                   {tue2, clock(9, 0), false},
                                                   {tue2, clock(21, 0), false}}));

  s = slot_of("exam, remind me friday at 5pm or 6pm maybe");  // hedged both ways
  EXPECT_EQ(s->reading, Reading::Unclear);
  EXPECT_EQ(s->choices,
            (std::vector<ReminderSpec>{{kFri, clock(17, 0), false}, {kFri, clock(18, 0), false}}));

  s = slot_of("exam, remind me in the morning");
  EXPECT_EQ(s->certainty, Certainty::Question);
  // Morning names no clock time, so this is a question with nothing to pick from.
  EXPECT_TRUE(s->choices.empty());
  EXPECT_EQ(s->reading, Reading::Ambiguous);

  s = slot_of("exam, remind me maybe friday");
  EXPECT_EQ(s->certainty, Certainty::Suggested);
  // A hedge alone still leaves one reading, so the value is filled and only the certainty drops to
  // Suggested.
  EXPECT_EQ(s->value, (ReminderSpec{kFri, std::nullopt, false}));
  EXPECT_EQ(s->reading, Reading::Unclear);
}

TEST(CaptureReminder, LeadsFor) {
  const ReminderSpec thu6{kThu, clock(18, 0), false};
  EXPECT_EQ(leads_for(thu6, kFri, clock(17, 0), wall), 1380u);
  // A reminder without a day takes the due day: 16:00 to 17:00 is 60 minutes.
  EXPECT_EQ(leads_for({std::nullopt, clock(16, 0), false}, kFri, clock(17, 0), wall), 60u);
  // The reminder must come strictly before the due moment, so an equal one has no lead.
  EXPECT_EQ(leads_for({kFri, clock(17, 0), false}, kFri, clock(17, 0), wall), std::nullopt);
  EXPECT_EQ(leads_for({kFri, clock(18, 0), false}, kFri, clock(17, 0), wall), std::nullopt);
  // Fourteen days, 14 * 1440 = 20160 minutes, is still accepted, while fifteen days is not.
  EXPECT_EQ(leads_for({add_days(kFri, -14), clock(17, 0), false}, kFri, clock(17, 0), wall),
            20160u);
  EXPECT_EQ(leads_for({add_days(kFri, -15), clock(17, 0), false}, kFri, clock(17, 0), wall),
            std::nullopt);
  EXPECT_EQ(leads_for({kThu, clock(18, 0), true}, kFri, clock(17, 0), wall), std::nullopt);
  EXPECT_EQ(leads_for({kThu, std::nullopt, false}, kFri, clock(17, 0), wall), std::nullopt);
  EXPECT_EQ(leads_for(thu6, std::nullopt, clock(17, 0), wall), std::nullopt);
  EXPECT_EQ(leads_for(thu6, kFri, std::nullopt, wall), std::nullopt);
  // A clock that is off by seconds makes no whole minute; extreme instants do not overflow.
  EXPECT_EQ(leads_for(thu6, kFri, clock(17, 0),
                      [](const LocalDateTime& t) { return wall(t) + (t.date == kThu ? 1 : 0); }),
            std::nullopt);
  // The gap between these two instants does not fit in an Instant, so plain subtraction would
  // overflow.
  EXPECT_EQ(leads_for(thu6, kFri, clock(17, 0),
                      [](const LocalDateTime& t) {
                        return t.date == kThu ? std::numeric_limits<Instant>::min()
                                              : std::numeric_limits<Instant>::max();
                      }),
            std::nullopt);
  // Across the spring change in New York the day before is 23 hours long.
  const zone_clock::ZoneClock ny("America/New_York");
  // Holds ny by reference, which is fine because leads_for is called while ny is still in scope.
  const auto ny_ms = [&](const LocalDateTime& t) { return ny.to_ms(t); };
  // Noon to noon would be 1440 minutes on the wall clock. The real instants are an hour closer, so
  // the lead must come from the converter and not from the dates.
  EXPECT_EQ(leads_for({make_date(2026, 3, 7), clock(12, 0), false}, make_date(2026, 3, 8),
                      clock(12, 0), ny_ms),
            1380u);
}

TEST(CaptureReminder, PrintableForm) {
  // The form is compared as exact text: a missing value prints as None, and a time includes its
  // seconds.
  EXPECT_EQ(printable({kThu, clock(18, 5), false}),
            "ReminderSpec { day: Some(2026-12-17), time: Some(18:05:00), suppressed: false }");
  EXPECT_EQ(printable({std::nullopt, std::nullopt, true}),
            "ReminderSpec { day: None, time: None, suppressed: true }");
}

}  // namespace reminder_test
