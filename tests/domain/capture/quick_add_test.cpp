/*
 * Follows a typed line from open_state and read_typed_text, through picks and field edits, to
 * commit, which answers with a task, a note, a refusal or Ignore. The state carries everything
 * between those steps, and commit takes it as const, so a test can commit, edit and commit again.
 * Day, instant, id and clock are passed in, which makes each saved item predictable. Further tests
 * cover the date order taken from the locale, the length limits on lines and saved text, and the
 * sorting of class rows.
 */
#include <gtest/gtest.h>

#include "domain/capture/quick_add.hpp"
#include "domain/classes/initials.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/wall_clock.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/text/unicode_text.hpp"

namespace quick_add_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;
using draft::DraftField;

const Date kThu = make_date(2026, 12, 17);
const Date kFri = make_date(2026, 12, 18);
// Counted in milliseconds and passed separately from kThu: a note takes its date from the day and
// its updated_at from this instant.
constexpr Instant kNow = 1'766'000'000'000;
using planner_fixture::clock;

using planner_fixture::named_class;

// History is archived, so it must be neither a candidate for a line nor a remembered class.
const std::vector<ClassItem> kClasses{named_class("p", "Physics"), named_class("c", "Chemistry"),
                                      named_class("old", "History", true)};

Instant wall(const LocalDateTime& t) { return planning::wall_ms(t); }

CaptureState typed(std::string_view line, const std::vector<ClassItem>& classes = kClasses) {
  CaptureState s = open_state(classes, std::nullopt, std::nullopt);
  read_typed_text(s, line, classes, kThu, true);
  return s;
}

// A fixed id lets a test compare it exactly. The result is only returned, so nothing in the state
// shows that an add was tried.
Commit add(const CaptureState& s) { return commit(s, kThu, kNow, "id-1", wall); }

TEST(QuickAddLocale, DateOrderFromTheEnvironment) {
  using V = std::optional<std::string_view>;
  // Unset and empty differ: nullopt moves on to LANG, while an empty LC_ALL ends the search and
  // gives month first. C and POSIX count only as a whole name, optionally with an encoding after a
  // dot, so POSIXLY and Ca_ES are ordinary locales.
  const struct {
    V lc_all, lang;
    bool month_first;
  } cases[] = {
      {std::nullopt, std::nullopt, true},
      {"en_US.UTF-8", "de_DE", true},  // LC_ALL wins
      {std::nullopt, "en-GB", false},
      {std::nullopt, "en-US", true},
      {"", "de_DE", true},  // set but empty: LANG is not read
      {"  ", "de_DE", true},
      {"C", "de_DE", true},
      {"C.UTF-8", std::nullopt, true},
      {"POSIX", std::nullopt, true},  // POSIX is the C locale
      {"POSIX.UTF-8", "de_DE", true},
      {"POSIXLY", std::nullopt, false},
      {"Ca_ES", std::nullopt, false},
      {std::nullopt, " en_US ", true},
      {std::nullopt, "fr_FR.UTF-8", false},
      {"\xFF\xFE", "de_DE", false},  // not text: counts as unset
      {"\xFF", "\xFF", true},
  };
  for (const auto& c : cases) {
    // Each optional is read only when it holds a value, since reading an empty one is undefined
    // behaviour.
    EXPECT_EQ(month_first_from_locale(c.lc_all, c.lang), c.month_first)
        << (c.lc_all ? *c.lc_all : "unset") << " / " << (c.lang ? *c.lang : "unset");
  }
}

TEST(QuickAdd, OpeningRemembersOnlyAnActiveNotebookClass) {
  EXPECT_EQ(open_state(kClasses, "p", "c").hints, (ClassHints{"p", "c"}));
  // An archived class and an unknown id are treated alike: the hint becomes empty, so no later
  // step gets an id it cannot offer.
  EXPECT_EQ(open_state(kClasses, "old", std::nullopt).hints.last_used, std::nullopt);
  EXPECT_EQ(open_state(kClasses, "gone", std::nullopt).hints.last_used, std::nullopt);
  const CaptureState fresh = open_state(kClasses, std::nullopt, std::nullopt);
  EXPECT_EQ(fresh.draft, draft::DraftState{});
  EXPECT_TRUE(fresh.text.empty());
  EXPECT_FALSE(fresh.date_text || fresh.time_text);
  EXPECT_EQ(class_candidates(kClasses),
            (std::vector<ClassRef>{{"p", "Physics", ""}, {"c", "Chemistry", ""}}));
}

TEST(QuickAdd, AClassRequestNeverChangesTheKind) {
  CaptureState s = typed("chem exam friday");
  EXPECT_EQ(s.draft.kind, CaptureKind::Exam);
  // The state is reused on purpose: the exam kind read from the previous line must survive a line
  // that asks for a class.
  read_typed_text(s, "add a class for chemistry", kClasses, kThu, true);
  EXPECT_EQ(s.draft.kind, CaptureKind::Exam);

  // On a fresh state the same words leave the default kind, so the request sets no kind of its
  // own.
  s = typed("add a class for chemistry");
  EXPECT_EQ(s.draft.kind, CaptureKind::Assignment);

  // A picked kind outlasts later typing: the next line says exam, yet the kind stays Reminder.
  ASSERT_TRUE(pick_kind(s, "reminder"));
  read_typed_text(s, "chem exam friday", kClasses, kThu, true);
  EXPECT_EQ(s.draft.kind, CaptureKind::Reminder);
}

TEST(QuickAdd, PanelInputOutsideItsRangeIsIgnored) {
  CaptureState s = typed("lab next friday");
  // This copy proves by comparison that the refused calls below leave the whole state untouched,
  // not just the date.
  const CaptureState before = s;
  // Kind keys are matched by case, and course is refused although the panel can display it.
  EXPECT_FALSE(pick_kind(s, "course"));
  EXPECT_FALSE(pick_kind(s, "Exam"));
  EXPECT_FALSE(keep_suggestion(s, 6));
  EXPECT_FALSE(drop_suggestion(s, -1));
  EXPECT_FALSE(pick_option(s, 2, -1));
  EXPECT_FALSE(pick_option(s, 9, 0));
  EXPECT_EQ(s, before);
  // True does not mean that a date was set. The question stays open, so the next call can still
  // take index 1, the 25th.
  EXPECT_TRUE(pick_option(s, 2, 1'000'000));  // past the choices: nothing chosen
  EXPECT_FALSE(s.draft.date);
  EXPECT_TRUE(pick_option(s, 2, 1));
  EXPECT_EQ(s.draft.date, make_date(2026, 12, 25));

  pick_class(s, "c");
  EXPECT_EQ(s.draft.class_id, "c");
  // The empty id is the panel's Inbox option and clears the class.
  pick_class(s, "");
  EXPECT_EQ(s.draft.class_id, std::nullopt);
}

TEST(QuickAdd, UnreadableFieldTextBlocksAddUntilCleared) {
  CaptureState s = typed("essay");
  // This error is a probe: it must outlive an edit that cannot be read and vanish with one that
  // reaches the draft.
  s.error.give("old");
  edit_date(s, "soonish", kThu);
  EXPECT_EQ(s.date_text, "soonish");
  EXPECT_EQ(s.error.text, "old");  // kept: no action was reduced
  EXPECT_EQ(add(s), Commit{Refuse{std::string(kDateFieldMessage)}});
  edit_time(s, "25:00");
  // With both fields unreadable the date is reported first, and the time message appears only
  // after the date is cleared.
  EXPECT_EQ(add(s), Commit{Refuse{std::string(kDateFieldMessage)}});
  // Blank text counts as clearing the field, not as unreadable text: the kept text, the draft's
  // date and the old error all go.
  edit_date(s, "  ", kThu);
  EXPECT_FALSE(s.date_text);
  EXPECT_FALSE(s.draft.date);
  EXPECT_TRUE(s.error.empty());
  EXPECT_EQ(add(s), Commit{Refuse{std::string(kTimeFieldMessage)}});
  // The draft takes the time although no due day is set at this point. The saved task has it
  // because a date follows.
  edit_time(s, "5 pm");
  EXPECT_FALSE(s.time_text);
  EXPECT_EQ(s.draft.time, clock(17, 0));
  edit_date(s, "tomorrow", kThu);
  EXPECT_EQ(s.draft.date, kFri);
  const Commit c = add(s);
  ASSERT_TRUE(std::holds_alternative<SaveTask>(c));
  EXPECT_EQ(std::get<SaveTask>(c).task.due, kFri);
  EXPECT_EQ(std::get<SaveTask>(c).task.due_time, clock(17, 0));
}

TEST(QuickAdd, BlankLinesAndOpenClassQuestionsAddNothing) {
  CaptureState s = typed("   ");
  EXPECT_EQ(add(s), Commit{Ignore{}});
  EXPECT_FALSE(return_adds(s));
  // U+3000, the wide ideographic space, is blank here just like a tab.
  s = typed("\u3000\t");
  EXPECT_EQ(add(s), Commit{Ignore{}});

  const std::vector<ClassItem> intro{named_class("a", "Intro Biology"),
                                     named_class("b", "Intro Art")};
  s = typed("intro quiz", intro);
  // Makes sure the class question is really open, so that the Ignore below is caused by it.
  ASSERT_EQ(draft::DraftState::open_fields(s.draft, Certainty::Question),
            std::vector{DraftField::Class});
  EXPECT_EQ(add(s), Commit{Ignore{}});
  pick_option(s, 1, 0);
  EXPECT_TRUE(std::holds_alternative<SaveTask>(add(s)));
}

TEST(QuickAdd, NoteKeepsTheTrimmedLine) {
  CaptureState s = typed("  lecture thoughts for physics  ");
  pick_kind(s, "note");
  const Commit c = add(s);
  ASSERT_TRUE(std::holds_alternative<SaveNote>(c));
  const Note& n = std::get<SaveNote>(c).note;
  EXPECT_EQ(n.id, "id-1");
  EXPECT_EQ(n.body, "lecture thoughts for physics");
  EXPECT_EQ(n.title, "");
  EXPECT_EQ(n.date, "2026-12-17");
  // Compared with the draft and not with a fixed id, so this holds whichever class the line was
  // matched to.
  EXPECT_EQ(n.class_id, s.draft.class_id.value_or(""));
  EXPECT_EQ(n.updated_at, kNow);
  EXPECT_FALSE(n.task_id || n.deleted_at);
}

TEST(QuickAdd, SavedTextKeepsToTheNoteLimit) {
  // 19,999 units then a character that takes two: it may not be cut in half.
  const std::string line = std::string(19'999, 'a') + "\xF0\x9F\x98\x80" + std::string(50, 'b');
  CaptureState note = typed(line);
  pick_kind(note, "note");
  const Commit n = add(note);
  ASSERT_TRUE(std::holds_alternative<SaveNote>(n));
  // The two-unit character would bring the body from 19,999 to 20,001 units, past the limit of
  // 20,000, so it is dropped whole and the body ends one unit short.
  EXPECT_EQ(std::get<SaveNote>(n).note.body, std::string(19'999, 'a'));

  const Commit t = add(typed(line));
  ASSERT_TRUE(std::holds_alternative<SaveTask>(t));
  const auto& notes = std::get<SaveTask>(t).task.notes;
  ASSERT_TRUE(notes);
  // The prefix "Captured from: " takes 15 units, so the cut falls among the plain letters after
  // 19,985 of them and the limit is met exactly.
  EXPECT_EQ(utf16_length(*notes), 20'000u);
  EXPECT_TRUE(notes->starts_with("Captured from: aaa"));
}

TEST(QuickAdd, TaskFromAPlainLine) {
  const Commit c = add(typed(" finish lab writeup "));
  ASSERT_TRUE(std::holds_alternative<SaveTask>(c));
  const TaskItem& t = std::get<SaveTask>(c).task;
  EXPECT_EQ(t.id, "id-1");
  EXPECT_EQ(t.title, "finish lab writeup");
  // The title may lose words to the parse, so the notes keep the line itself, trimmed at both
  // ends.
  EXPECT_EQ(t.notes, "Captured from: finish lab writeup");
  EXPECT_EQ(t.kind, TaskKind::Assignment);
  EXPECT_FALSE(t.due || t.due_time || t.done || t.estimate_minutes);
  EXPECT_TRUE(t.subtasks.empty());
  EXPECT_EQ(t.class_id, "");
  // The false default makes a missing key fail the check as well as a false one.
  EXPECT_EQ(t.extra.value("reminder", false), true);
  EXPECT_FALSE(t.extra.contains("remindLeads"));
  // The comparison is in whole seconds. kNow ends in three zeros, so dividing and multiplying
  // leaves it unchanged.
  EXPECT_EQ(instant_ms(t, kCreatedAt), kNow / 1000 * 1000);
}

TEST(QuickAdd, TaskKindIsTheDraftKind) {
  // A null pick leaves the kind to the words of the line. A given pick wins even when the line
  // says exam.
  const struct {
    const char* line;
    const char* pick;
    TaskKind kind;
  } cases[] = {
      {"buy milk", nullptr, TaskKind::Reminder},  // an errand word
      {"read chapter 3", nullptr, TaskKind::Assignment},
      {"chem exam friday", nullptr, TaskKind::Exam},
      {"chem quiz friday", nullptr, TaskKind::Exam},
      {"chem exam friday", "assignment", TaskKind::Assignment},
      {"read chapter 3", "reminder", TaskKind::Reminder},
  };
  for (const auto& c : cases) {
    CaptureState s = typed(c.line);
    if (c.pick != nullptr) pick_kind(s, c.pick);
    const Commit out = add(s);
    ASSERT_TRUE(std::holds_alternative<SaveTask>(out)) << c.line;
    EXPECT_EQ(std::get<SaveTask>(out).task.kind, c.kind) << c.line;
  }
}

TEST(QuickAdd, TaskCarriesTheReminderLead) {
  CaptureState s = typed("physics lab due friday 5pm, remind me thursday at 6pm");
  Commit c = add(s);
  ASSERT_TRUE(std::holds_alternative<SaveTask>(c));
  TaskItem t = std::get<SaveTask>(c).task;
  EXPECT_EQ(t.title, "physics lab");
  EXPECT_EQ(t.class_id, "p");
  EXPECT_EQ(t.due, kFri);
  EXPECT_EQ(t.due_time, clock(17, 0));
  // Thursday 18:00 to Friday 17:00 is 23 hours, and 23 * 60 = 1380 minutes.
  EXPECT_EQ(t.extra["remindLeads"], Json::array({1380}));
  EXPECT_EQ(t.extra["reminder"], true);

  // Without a due day the time is not kept and no lead can be measured.
  edit_date(s, "", kThu);
  t = std::get<SaveTask>(add(s)).task;
  EXPECT_FALSE(t.due || t.due_time);
  EXPECT_FALSE(t.extra.contains("remindLeads"));

  // Silencing is stored as an explicit false, so the key is present either way and only the lead
  // is absent.
  t = std::get<SaveTask>(add(typed("essay due monday, don't remind me"))).task;
  EXPECT_EQ(t.extra["reminder"], false);
  EXPECT_FALSE(t.extra.contains("remindLeads"));
}

// A line as long as quick add's field takes (2,000 UTF-16 units, a character above U+FFFF
// counting two) is read whole: the task keeps all of it.
TEST(QuickAdd, ALineAsLongAsTheFieldTakesIsTheTaskWhole) {
  // The second line swaps two letters for one character that counts as two units, so both are
  // exactly at the limit and a cut of even one unit would show.
  for (const std::string& line :
       {std::string(kParseLimit, 'a'), std::string(kParseLimit - 2, 'a') + "\U0001F600"}) {
    const CaptureState s = typed(line);
    const Commit done = add(s);
    ASSERT_TRUE(std::holds_alternative<SaveTask>(done));
    EXPECT_EQ(std::get<SaveTask>(done).task.title, line);
  }
}

TEST(QuickAdd, LongAndBrokenLinesAreParsedSafely) {
  std::string huge;
  // Thirteen characters repeated 50,000 times make 650,000, far beyond what the parser is given.
  for (int i = 0; i < 50'000; ++i) huge += "essay friday ";
  CaptureState s = typed(huge);
  EXPECT_EQ(s.text, huge);  // the panel keeps the whole line
  const auto* p = s.draft.parsed();
  ASSERT_NE(p, nullptr);
  // size() counts bytes, which equals the UTF-16 count here only because the line is plain ASCII.
  EXPECT_EQ(p->line.size(), kParseLimit);
  EXPECT_TRUE(std::holds_alternative<SaveTask>(add(s)));

  // A character above U+FFFF straddling the limit is left out whole.
  const std::string cut = std::string(kParseLimit - 1, 'a') + "\U0001F600" + "b";
  // 1,999 letters plus a two-unit character would make 2,001 units, one over the limit.
  EXPECT_EQ(parse_line(cut), std::string(kParseLimit - 1, 'a'));
  EXPECT_EQ(utf16_length(parse_line(std::string(3000, 'x'))), kParseLimit);

  // The samples are invalid or truncated UTF-8 and a line with a NUL inside. The explicit length
  // of 3 keeps the NUL, where the literal alone would end at it.
  for (const std::string_view broken :
       {std::string_view("\xFF\xC3 quiz \xE2\x80"), std::string_view("\xC0\xAF friday 5pm"),
        std::string_view("a\0b", 3)}) {
    s = typed(broken);
    // The text must stay byte for byte as typed. The commit after it has no expected value; it
    // only has to return.
    EXPECT_EQ(s.text, broken);
    (void)add(s);
  }
}

TEST(QuickAdd, ClassRowsSortedAndSplit) {
  // The names mix case, an accent, archived classes and one class, Aa, that must appear in neither
  // list.
  std::vector<ClassItem> classes{
      named_class("1", "beta"),         named_class("2", "Alpha"),
      named_class("3", "\xC3\x89tude"), named_class("4", "alpha"),
      named_class("5", "Zoo", true),    named_class("6", "Aa", false, true),
      named_class("7", "ANT", true)};
  // Only beta gets a meeting, 540 to 600 minutes after midnight, so its row is the one whose
  // summary must not be empty.
  classes[0].days = {0};
  classes[0].start = 9 * 60;
  classes[0].end = 10 * 60;
  const ClassRows rows = split_archived_classes(classes);
  std::vector<std::string> active, archived;
  for (const auto& r : rows.active) active.push_back(r.id);
  for (const auto& r : rows.archived) archived.push_back(r.id);
  // Equal lower-case names keep the planner's order; "é" sorts after every ASCII letter.
  EXPECT_EQ(active, (std::vector<std::string>{"2", "4", "1", "3"}));
  // Archived rows are sorted by the same rule: ANT comes before Zoo although it stands later in
  // the input.
  EXPECT_EQ(archived, (std::vector<std::string>{"7", "5"}));
  EXPECT_TRUE(rows.archived[0].archived);
  EXPECT_EQ(rows.active[2].name, "beta");
  EXPECT_EQ(rows.active[2].initials, class_initials("beta"));
  EXPECT_EQ(rows.active[2].meetings, meeting_summary(classes[0]));
  EXPECT_FALSE(rows.active[2].meetings.empty());
}

}  // namespace quick_add_test
