/*
 * Checks the texts and flags that build_panel derives from a capture state: questions,
 * suggestions, labels, field texts, the reminder line and the error. Most tests read a typed line
 * into a state, build a panel from it, then change the state through a pick, an edit or a dispatch
 * and build again. A panel is a snapshot, so a change shows only in one built after it. Lines are
 * read against a fixed Thursday, which turns words such as friday into exact dates.
 */
#include <gtest/gtest.h>

#include "domain/capture/labels.hpp"
#include "domain/capture/panel.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/wall_clock.hpp"

namespace panel_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;
using draft::DraftField;

// Serves as today when a line is read: friday is then the very next day, and next friday may mean
// the 18th or the 25th.
const Date kThu = make_date(2026, 12, 17);
const Date kFri = make_date(2026, 12, 18);
using planner_fixture::clock;

using planner_fixture::named_class;

// Two names share the word intro, so a line with that word alone fits both. The flags on History
// and Gone must keep them out of the class options.
const std::vector<ClassItem> kClasses{
    named_class("a", "Intro Biology"), named_class("old", "History", true),
    named_class("b", "Intro Art"), named_class("x", "Gone", false, true)};

Instant wall(const LocalDateTime& t) { return planning::wall_ms(t); }

// No class hints are passed, so a class in the result can come only from the words of the line.
CaptureState typed(std::string_view line, const std::vector<ClassItem>& classes = kClasses) {
  CaptureState s = open_state(classes, std::nullopt, std::nullopt);
  read_typed_text(s, line, classes, kThu, true);
  return s;
}

// The class list is passed apart from the state, which lets a test show a state against a list
// that has changed since the line was read.
CapturePanel panel(const CaptureState& s, const std::vector<ClassItem>& classes = kClasses) {
  return build_panel(s, classes, wall);
}

TEST(CapturePanel, FreshEntry) {
  const CapturePanel p = panel(open_state(kClasses, std::nullopt, std::nullopt));
  EXPECT_TRUE(p.questions.empty());
  EXPECT_TRUE(p.suggestions.empty());
  EXPECT_EQ(p.add_label, "Add assignment");
  EXPECT_EQ(p.title, "");
  EXPECT_FALSE(p.can_add);
  EXPECT_FALSE(p.is_note);
  EXPECT_EQ(p.kind, "assignment");
  // An empty id stands for no class. The classes follow in planner order, without History and
  // Gone.
  EXPECT_EQ(p.class_options,
            (std::vector<PanelOption>{{"", "Inbox"}, {"a", "Intro Biology"}, {"b", "Intro Art"}}));
  EXPECT_EQ(p.kind_options, (std::vector<PanelOption>{{"assignment", "Assignment"},
                                                      {"exam", "Exam"},
                                                      {"reminder", "Reminder"},
                                                      {"note", "Note"}}));
  EXPECT_EQ(p.reminder_line, "");
}

TEST(CapturePanel, AddLabelFollowsTheKind) {
  CaptureState s = typed("chem exam friday");
  EXPECT_EQ(panel(s).add_label, "Add exam");
  EXPECT_EQ(panel(s).kind, "exam");
  pick_kind(s, "note");
  EXPECT_EQ(panel(s).add_label, "Add note");
  EXPECT_TRUE(panel(s).is_note);
  pick_kind(s, "reminder");
  EXPECT_EQ(panel(s).add_label, "Add reminder");
  // Class is not among the kind options, so the test dispatches it directly. The button then falls
  // back to the word task while the kind key reads course.
  dispatch(s, draft::SetKind{CaptureKind::Class});
  EXPECT_EQ(panel(s).add_label, "Add task");
  EXPECT_EQ(panel(s).kind, "course");
}

// An open class question takes over the button label and blocks adding, which an open date
// question does not.
TEST(CapturePanel, ClassQuestion) {
  CaptureState s = typed("intro quiz");
  CapturePanel p = panel(s);
  // ASSERT stops the test on a wrong count, before questions[0] could read past the end of an
  // empty vector.
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0].field, DraftField::Class);
  EXPECT_EQ(p.questions[0].field_label, "Class");
  EXPECT_EQ(p.questions[0].prompt, "Which class?");
  EXPECT_EQ(p.questions[0].options.size(), 2u);
  EXPECT_EQ(p.add_label, "Choose a class");
  EXPECT_FALSE(p.can_add);
  EXPECT_EQ(p.title, s.draft.title);

  // A class removed from the planner since the parse shows its id.
  p = panel(s, {named_class("a", "Intro Biology")});
  const auto& options = p.questions[0].options;
  EXPECT_NE(std::ranges::find(options, "Intro Biology"), options.end());
  EXPECT_NE(std::ranges::find(options, "b"), options.end());

  // The first number picks the field (1 is the class, 2 the date, 5 the reminder) and the second
  // is the option's index from zero.
  pick_option(s, 1, 0);
  p = panel(s);
  EXPECT_TRUE(p.questions.empty());
  EXPECT_TRUE(p.can_add);
  // The word quiz gives the exam kind, and its label returns once no class question is open.
  EXPECT_EQ(p.add_label, "Add exam");
}

TEST(CapturePanel, DateQuestions) {
  // Read on Thursday the 17th, next friday could be tomorrow or the Friday a week after that, so
  // both are offered.
  CapturePanel p = panel(typed("lab next friday"));
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0].prompt, "Which one did you mean?");
  EXPECT_EQ(p.questions[0].options, (std::vector<std::string>{"Fri 18 Dec", "Fri 25 Dec"}));
  EXPECT_EQ(p.questions[0].field_label, "Date");
  EXPECT_TRUE(p.can_add);
  // The field stays empty while the question is open, because neither day has been chosen yet.
  EXPECT_EQ(p.date_text, "");

  // Two days named outright get a different prompt from one phrase with two meanings. Both
  // weekdays have passed this week, so they land on the 22nd and 23rd.
  p = panel(typed("essay tuesday or wednesday"));
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0].prompt, "Which day?");
  EXPECT_EQ(p.questions[0].options, (std::vector<std::string>{"Tue 22 Dec", "Wed 23 Dec"}));

  // A word with no day behind it leaves nothing to offer, so the prompt sends the user to the date
  // field and the options stay empty.
  p = panel(typed("essay sometime"));
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0].prompt, "That date is a little vague. Type the day below.");
  EXPECT_TRUE(p.questions[0].options.empty());
}

TEST(CapturePanel, TimeQuestionsAndSuggestions) {
  CapturePanel p = panel(typed("call mom tomorrow morning"));
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0].field, DraftField::Time);
  // The prompt quotes the vague word from the line itself, inside curly quotes.
  EXPECT_EQ(p.questions[0].prompt, "Type a time below for \u201cmorning\u201d.");
  EXPECT_TRUE(p.questions[0].options.empty());

  p = panel(typed("remind me to call mom at 5"));
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0].prompt, "Morning or afternoon?");
  // An hour without AM or PM gives both readings, and for 5 the afternoon comes first.
  EXPECT_EQ(p.questions[0].options, (std::vector<std::string>{"5:00 PM", "5:00 AM"}));

  // The word maybe turns a clear date into a suggestion to keep or drop, not a question.
  CaptureState s = typed("project maybe friday");
  p = panel(s);
  ASSERT_EQ(p.suggestions.size(), 1u);
  EXPECT_EQ(p.suggestions[0], (CaptureSuggestion{"Fri 18 Dec", "Date", DraftField::Date}));
  drop_suggestion(s, 2);
  EXPECT_TRUE(panel(s).suggestions.empty());
}

TEST(CapturePanel, ClockLabelsAndFieldTexts) {
  // Each row holds one time in both forms: the label is on a 12-hour clock, the field text on a
  // zero-padded 24-hour one, so 00:30 pairs with 12:30 AM.
  const struct {
    TimeOfDay t;
    const char* label;
    const char* field;
  } cases[] = {{clock(0, 30), "12:30 AM", "00:30"},
               {clock(12, 0), "12:00 PM", "12:00"},
               {clock(13, 5), "1:05 PM", "13:05"},
               {clock(23, 59), "11:59 PM", "23:59"}};
  for (const auto& c : cases) {
    EXPECT_EQ(clock_label(c.t), c.label);
    CaptureState s = typed("essay");
    // The time is set before the date on purpose: the draft already holds it, but the panel shows
    // it only after SetDate.
    dispatch(s, draft::SetTime{c.t});
    EXPECT_EQ(panel(s).time_text, "") << "no due day, no time shown";
    dispatch(s, draft::SetDate{kFri});
    EXPECT_EQ(panel(s).time_text, c.field);
    EXPECT_EQ(panel(s).date_text, "2026-12-18");
  }
  // Text that a field cannot read is shown back as typed, and such a time text appears even though
  // no due day is set.
  CaptureState s = typed("essay");
  edit_date(s, "nope", kThu);
  edit_time(s, "later");
  EXPECT_EQ(panel(s).date_text, "nope");
  EXPECT_EQ(panel(s).time_text, "later");
  EXPECT_EQ(day_label(kThu), "Thu 17 Dec");
}

TEST(CapturePanel, ReminderLine) {
  // One draft is changed step by step, so the order matters: each check depends on the members set
  // above it.
  draft::DraftState d;
  EXPECT_EQ(reminder_line(d, wall), "");
  // The third member silences the reminder. With it false and no day or time, the reminder is
  // simply on.
  d.reminder = ReminderSpec{std::nullopt, std::nullopt, true};
  EXPECT_EQ(reminder_line(d, wall), "No reminder for this one.");
  d.reminder = ReminderSpec{};
  EXPECT_EQ(reminder_line(d, wall), "Reminder on.");
  d.reminder = ReminderSpec{kFri, clock(9, 0), false};
  EXPECT_EQ(reminder_line(d, wall),
            "Reminder Fri 18 Dec at 9:00 AM needs a due date and time after it.");
  d.time = clock(17, 0);  // a time without a due day does not count
  EXPECT_EQ(reminder_line(d, wall),
            "Reminder Fri 18 Dec at 9:00 AM needs a due date and time after it.");
  // The due day completes the due moment, Friday 17:00, which comes after Friday 9:00, so the
  // warning goes away.
  d.date = kFri;
  EXPECT_EQ(reminder_line(d, wall), "Reminder Fri 18 Dec at 9:00 AM.");
  // Without a day of its own the reminder falls on the due day, where 18:00 is later than the
  // 17:00 due time.
  d.reminder = ReminderSpec{std::nullopt, clock(18, 0), false};
  EXPECT_EQ(reminder_line(d, wall), "Reminder 6:00 PM needs a due date and time after it.");
  // Thursday is before the due day, but without a clock time the reminder has no moment to
  // compare, so the warning stays.
  d.reminder = ReminderSpec{kThu, std::nullopt, false};
  EXPECT_EQ(reminder_line(d, wall), "Reminder Thu 17 Dec needs a due date and time after it.");

  CaptureState s = typed("essay due monday, don't remind me");
  EXPECT_EQ(panel(s).reminder_line, "No reminder for this one.");
  s = typed("physics lab due friday 5pm, remind me thursday at 6pm");
  EXPECT_EQ(panel(s).reminder_line, "Reminder Thu 17 Dec at 6:00 PM.");
}

// A reminder asked for at a moment no due date and time comes after is a problem with the line
// typed, as its words say; any other reminder line is not.
TEST(CapturePanel, AReminderWithNoDueTimeAfterItIsAProblem) {
  // A bare request has no moment that could clash, so "Reminder on." is no problem. The problem
  // rows either lack a due date or are due before the reminder.
  const struct {
    const char* line;
    const char* words;
    bool problem;
  } cases[] = {
      {"lab", "", false},
      {"essay due monday, don't remind me", "No reminder for this one.", false},
      {"essay due friday, remind me", "Reminder on.", false},
      {"physics lab due friday 5pm, remind me thursday at 6pm", "Reminder Thu 17 Dec at 6:00 PM.",
       false},
      {"lab remind me thu 6pm", "Reminder Thu 17 Dec at 6:00 PM needs a due date and time after it.",
       true},
      {"essay due thursday 5pm, remind me friday at 9am",
       "Reminder Fri 18 Dec at 9:00 AM needs a due date and time after it.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const CapturePanel p = panel(typed(c.line));
    EXPECT_EQ(p.reminder_line, c.words);
    EXPECT_EQ(p.reminder_problem, c.problem);
  }
}

TEST(CapturePanel, BlankLineShowsNoTitle) {
  CaptureState s = typed("   ");
  // The draft does get this title, but the blank line wins: the panel hides it and still hands
  // back the typed spaces.
  dispatch(s, draft::SetTitle{"kept"});
  const CapturePanel p = panel(s);
  EXPECT_EQ(p.title, "");
  EXPECT_FALSE(p.can_add);
  EXPECT_EQ(p.text, "   ");
}

TEST(CapturePanel, ClassSuggestionFromTheClassJustEnded) {
  // Both hints name a usable class, b as the last used one and a as the one just ended. The
  // suggestion must take a.
  CaptureState s = open_state(kClasses, "b", "a");
  read_typed_text(s, "quiz friday", kClasses, kThu, true);
  CapturePanel p = panel(s);
  ASSERT_EQ(p.suggestions.size(), 1u);
  EXPECT_EQ(p.suggestions[0], (CaptureSuggestion{"Intro Biology", "Class", DraftField::Class}));
  // A suggested class already fills the field, yet Return adds nothing until it is kept or
  // dropped. Keeping it leaves the value alone and only settles it.
  EXPECT_EQ(p.class_id, "a");
  EXPECT_FALSE(return_adds(s));
  keep_suggestion(s, 1);
  p = panel(s);
  EXPECT_TRUE(p.suggestions.empty());
  EXPECT_EQ(p.class_id, "a");
  EXPECT_TRUE(return_adds(s));
}

TEST(CapturePanel, ReminderQuestionAndSuggestion) {
  CaptureState s = typed("essay friday, remind me thursday at 5");
  CapturePanel p = panel(s);
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(p.questions[0].field_label, "Reminder");
  EXPECT_EQ(p.questions[0].prompt, "When should it remind you?");
  EXPECT_EQ(p.questions[0].options,
            (std::vector<std::string>{"Thu 17 Dec, 5:00 PM", "Thu 17 Dec, 5:00 AM"}));
  // The line stays silent while the reminder question is open, so the panel does not state a
  // moment nobody has chosen.
  EXPECT_EQ(p.reminder_line, "");
  pick_option(s, 5, 0);
  p = panel(s);
  EXPECT_TRUE(p.questions.empty());
  // The essay has a due day but no due time, so there is still no due moment to place the reminder
  // before.
  EXPECT_EQ(p.reminder_line, "Reminder Thu 17 Dec at 5:00 PM needs a due date and time after it.");

  s = typed("essay friday 5pm, remind me maybe thursday at 9am");
  p = panel(s);
  ASSERT_EQ(p.suggestions.size(), 1u);
  EXPECT_EQ(p.suggestions[0],
            (CaptureSuggestion{"Thu 17 Dec, 9:00 AM", "Reminder", DraftField::Reminder}));
  // A hedged reminder is already in the draft, so its line shows next to the suggestion.
  EXPECT_EQ(p.reminder_line, "Reminder Thu 17 Dec at 9:00 AM.");
}

// A refusal that names the date or the time is that field's own; any other error is the form's.
TEST(CapturePanel, ErrorNamesTheFieldItRefuses) {
  const struct {
    std::string error;
    std::string field;
  } cases[] = {
      {std::string(kDateFieldMessage), "date"},
      {std::string(kTimeFieldMessage), "time"},
      {save_failed("disk full"), ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    CaptureState s = typed("lab report");
    // The error is put in directly, and the state is otherwise the same for each row, so the field
    // can only follow from the error text.
    s.error.give(c.error);
    const CapturePanel p = panel(s);
    EXPECT_EQ(p.error, c.error);
    EXPECT_EQ(p.error_field, c.field) << c.error;
  }
}

// A Return that adds nothing says what waits: the first question in its own words, else the
// first suggestion to keep or drop; nothing on a line Return adds or on a blank one.
TEST(CapturePanel, ReturnRefusedSaysWhatWaits) {
  const struct {
    const char* line;
    std::string why;
  } cases[] = {
      {"essay friday, remind me thursday at 5",
       "Answer the question above first: When should it remind you?"},
      {"intro quiz", "Answer the question above first: Which class?"},
      {"call mom tomorrow morning",
       "Answer the question above first: Type a time below for \u201cmorning\u201d."},
      {"project maybe friday", "Keep or drop the suggested date above first."},
      {"lab report", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) {
    const CaptureState s = typed(c.line);
    EXPECT_EQ(return_refusal(panel(s)), c.why) << c.line;
    // A leading space stands for a blank line here, so a new row with real words must not begin
    // with one.
    EXPECT_EQ(return_adds(s), c.why.empty() && c.line[0] != ' ') << c.line;
  }
  CapturePanel untitled;
  // With an empty prompt there are no words to quote, so the refusal names the field instead.
  untitled.questions.push_back({"Title", "", {}, DraftField::Title});
  EXPECT_EQ(return_refusal(untitled), "Answer the title question above first.");
}

}  // namespace panel_test
