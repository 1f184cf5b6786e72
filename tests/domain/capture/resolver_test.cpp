/*
 * Feeds single quick-add lines to the resolver and checks what became of them: title, kind, class,
 * date, time and reminder. Most tests go through read(), which fixes the day at a Thursday so that
 * weekday words have known answers; the random test calls resolve() itself to vary the last
 * argument. Slots are judged on their value together with how they were read (Exact, Ambiguous,
 * Unclear, Absent) and how sure they are (Settled, Suggested, Question). Spans are half-open byte
 * offsets into the line as typed.
 */
#include <gtest/gtest.h>

#include <random>

#include "domain/capture/resolver.hpp"
#include "domain/core/calendar.hpp"
#include "domain/text/unicode_text.hpp"

namespace resolver_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;
using capture::resolver::resolve;

const Date kThu = make_date(2026, 12, 17);
const Date kFri = make_date(2026, 12, 18);
TimeOfDay hm(int h, int m) { return {static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m)}; }

// With today at Thursday the 17th, "friday" is the next day, and a time without a day, as in "by
// midnight", lands on the 17th. Moving kThu shifts the expected dates in all tests that name a
// weekday.
Resolved read(std::string_view line, std::vector<ClassRef> classes = {}, ClassHints hints = {}) {
  return resolve(line, classes, hints, kThu, true);
}

TEST(CaptureResolver, TaskWithReminderClause) {
  const auto r =
      read("physics lab due friday 5pm, remind me thursday at 6pm", {{"p", "Physics", ""}});
  // The date, the time and the whole reminder clause leave the title, but "physics" stays although
  // it also settled the class.
  EXPECT_EQ(r.title, "physics lab");
  EXPECT_EQ(r.kind.value, CaptureKind::Assignment);
  EXPECT_EQ(r.kind.reading, Reading::Exact);
  EXPECT_EQ(r.class_slot.value, "p");
  EXPECT_EQ(r.class_slot.certainty, Certainty::Settled);
  EXPECT_EQ(r.date.value, kFri);
  EXPECT_EQ(r.date.certainty, Certainty::Settled);
  EXPECT_EQ(r.time.value, hm(17, 0));
  ASSERT_TRUE(r.reminder);
  // Each clause keeps its own day and time: Thursday 18:00 belongs to the reminder and does not
  // disturb Friday 17:00 above.
  EXPECT_EQ(r.reminder->value, (ReminderSpec{kThu, hm(18, 0), false}));
  EXPECT_EQ(r.reminder->certainty, Certainty::Settled);
}

TEST(CaptureResolver, WholeLineReminder) {
  const auto r = read("remind me to call mom at 5");
  // The time is still a question, so its words stay in the title; both readings are offered, the
  // afternoon one first.
  EXPECT_EQ(r.title, "call mom at 5");
  EXPECT_EQ(r.kind.value, CaptureKind::Reminder);
  EXPECT_EQ(r.time.certainty, Certainty::Question);
  EXPECT_EQ(r.time.choices, (std::vector{hm(17, 0), hm(5, 0)}));
  EXPECT_EQ(r.time.reading, Reading::Ambiguous);
  EXPECT_EQ(r.reminder->value, ReminderSpec{});
  EXPECT_EQ(r.reminder->certainty, Certainty::Settled);

  const auto alone = read("remind me");
  EXPECT_EQ(alone.title, "remind me");
  EXPECT_EQ(alone.kind.value, CaptureKind::Reminder);
  // Bytes 0 to 6 are "remind" alone, without "me". With nothing after the phrase, the title falls
  // back to the line instead of coming out empty.
  EXPECT_EQ(alone.kind.span, (Span{0, 6}));

  EXPECT_EQ(read("Please remind me: about the Essay tomorrow").title, "the Essay");

  // A lead-in word only counts as a whole word.
  const struct {
    std::string_view line, title;
  } leads[] = {
      {"remind me tom's birthday", "tom's birthday"},
      {"remind me aboutface drill", "aboutface drill"},
      {"remind me thatcher essay", "thatcher essay"},
      {"remind me often", "often"},
      {"remind me to water plants", "water plants"},
  };
  for (const auto& c : leads) EXPECT_EQ(read(c.line).title, c.title) << c.line;
}

TEST(CaptureResolver, Classes) {
  const std::vector<ClassRef> cs{{"a", "CS 101 Intro", ""}, {"b", "CS 102 Data", ""}};
  // Both names begin with "CS 10" and the typed word has no space, so the match has to ignore the
  // gap and still tell 101 from 102.
  auto r = read("cs101 quiz", cs);
  EXPECT_EQ(r.class_slot.value, "a");
  EXPECT_EQ(r.class_slot.certainty, Certainty::Settled);
  EXPECT_EQ(r.kind.value, CaptureKind::Exam);

  const std::vector<ClassRef> intro{{"a", "Intro Biology", ""}, {"b", "Intro Art", ""}};
  // A word that fits two classes decides nothing: the value stays empty and both ids are offered,
  // in the order of the class list.
  r = read("intro quiz", intro);
  EXPECT_FALSE(r.class_slot.value);
  EXPECT_EQ(r.class_slot.choices, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(r.class_slot.certainty, Certainty::Question);
  EXPECT_EQ(r.class_slot.reading, Reading::Ambiguous);

  r = read("quiz friday", intro, {"b", "a"});
  EXPECT_EQ(r.class_slot.value, "a");  // just ended wins over last used
  EXPECT_EQ(r.class_slot.certainty, Certainty::Suggested);
  // An id that is not in the class list is passed over: with "gone" as the class just ended, the
  // last used one is suggested. When no hint is usable the slot is empty yet Settled, so there is
  // nothing to ask.
  EXPECT_EQ(read("quiz friday", intro, {"b", "gone"}).class_slot.value, "b");
  r = read("quiz friday", intro, {"gone", std::nullopt});
  EXPECT_FALSE(r.class_slot.value);
  EXPECT_EQ(r.class_slot.reading, Reading::Absent);
  EXPECT_EQ(r.class_slot.certainty, Certainty::Settled);
}

TEST(CaptureResolver, CourseAtTheEnd) {
  // A closing "for the ... class" is cut as one phrase, even before a trailing comma, and only
  // suggests the class. "for the physics exam" and "for mom" further down stay, because they
  // belong to the task itself.
  auto r = read("essay for the english class", {{"e", "English Writing", ""}});
  EXPECT_EQ(r.title, "essay");
  EXPECT_EQ(r.class_slot.value, "e");
  EXPECT_EQ(r.class_slot.certainty, Certainty::Suggested);
  r = read("essay for the Calculus class, ", {{"c", "Calculus I", ""}});
  EXPECT_EQ(r.title, "essay");
  r = read("study for the physics exam", {{"p", "Physics", ""}});
  EXPECT_EQ(r.title, "study for the physics exam");
  EXPECT_EQ(r.kind.value, CaptureKind::Reminder);
  r = read("essay for mom", {{"e", "English Writing", ""}, {"m", "Music", ""}});
  EXPECT_EQ(r.title, "essay for mom");
}

TEST(CaptureResolver, KindsDatesAndRefusals) {
  EXPECT_EQ(read("add a class biology").kind.value, CaptureKind::Class);
  EXPECT_EQ(read("buy milk").kind.value, CaptureKind::Reminder);
  EXPECT_EQ(read("lab exam").kind.value, CaptureKind::Exam);  // by category, not position
  const auto plain = read("something");
  // Assignment is the fallback kind; Absent tells it apart from one that the line named.
  EXPECT_EQ(plain.kind.value, CaptureKind::Assignment);
  EXPECT_EQ(plain.kind.reading, Reading::Absent);
  EXPECT_FALSE(plain.reminder);

  auto r = read("essay due monday, don't remind me");
  EXPECT_EQ(r.title, "essay");
  // A refusal is a reminder that is present with its last member true, not a missing one as for
  // the plain line above.
  EXPECT_EQ(r.reminder->value, (ReminderSpec{std::nullopt, std::nullopt, true}));
  EXPECT_EQ(r.reminder->certainty, Certainty::Settled);

  r = read("project maybe friday");
  EXPECT_EQ(r.date.value, kFri);
  EXPECT_EQ(r.date.certainty, Certainty::Suggested);
  EXPECT_EQ(r.date.reading, Reading::Unclear);

  r = read("lab next tuesday");
  EXPECT_EQ(r.date.certainty, Certainty::Question);
  // Counted from Thursday the 17th, the coming Tuesday is the 22nd and the one after it the 29th.
  // While that is open, the words stay in the title.
  EXPECT_EQ(r.date.choices, (std::vector{make_date(2026, 12, 22), make_date(2026, 12, 29)}));
  EXPECT_EQ(r.title, "lab next tuesday");

  r = read("essay by midnight");
  EXPECT_EQ(r.date.value, kThu);
  EXPECT_EQ(r.time.value, hm(23, 59));
  EXPECT_EQ(r.title, "essay");

  r = read("call mom tomorrow morning");
  EXPECT_EQ(r.time.certainty, Certainty::Question);
  // A part of the day gives no hour, so the time is a question with a label; its word still leaves
  // the title, unlike "at 5".
  EXPECT_EQ(r.time_label, "morning");
  EXPECT_EQ(r.title, "call mom");
}

TEST(CaptureResolver, HostileLinesResolve) {
  std::string long_line;
  for (int i = 0; i < 300; ++i) long_line += "essay for ";
  long_line += "x";
  EXPECT_FALSE(read(long_line, {{"e", "Essay Writing", ""}}).title.empty());
  std::string clauses;
  for (int i = 0; i < 300; ++i) clauses += "a, remind me at 5 and ";
  EXPECT_TRUE(read(clauses).reminder);
  // The byte FF is never valid UTF-8 and the other two sequences are cut short; the word between
  // them must still be found.
  EXPECT_EQ(read("\xFF\xC3 quiz \xE2\x80").kind.value, CaptureKind::Exam);
  EXPECT_EQ(read(std::string(3000, '\n') + "lab").title, "lab");
}

// Random lines of quick-add words, punctuation, blanks and characters of one to four bytes:
// every span lies inside the line on character boundaries, and the title is whole characters.
TEST(CaptureResolver, RandomLinesKeepSpansOnCharacterBoundaries) {
  const char* const pieces[] = {"remind me ",
                                "to ",
                                "about ",
                                "due ",
                                "friday ",
                                "next ",
                                "tomorrow ",
                                "5pm ",
                                "at ",
                                "6:30 ",
                                "12/24 ",
                                "2026-12-20 ",
                                "in 3 days ",
                                "exam ",
                                "lab ",
                                "for ",
                                "physics ",
                                "morning ",
                                "or ",
                                ", ",
                                "- ",
                                ": ",
                                "\t",
                                "\n",
                                "\xC3\xA9",
                                "\xE2\x80\x94",
                                "\xF0\x9F\x93\x9A",
                                "\xE3\x81\x82 ",
                                "bio",
                                "x",
                                "9",
                                " "};
  const std::vector<ClassRef> classes{{"p", "Physics", "PHY"}, {"b", "Biology 101", ""}};
  // The fixed seed repeats the same lines from run to run. The standard fixes the generator's
  // numbers but not the distributions' results, so another standard library may draw other lines.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(1, 14);
  for (int n = 0; n < 3000; ++n) {
    std::string line;
    for (int k = count(random); k > 0; --k) line += pieces[pick(random)];
    if (is_blank(line)) continue;
    const Resolved r = resolve(line, classes, {}, kThu, n % 2 == 0);
    // A UTF-8 continuation byte has the form 10xxxxxx, so masking with 0xC0 leaves 0x80. In "é"
    // (C3 A9) offset 0 passes and offset 1 does not; the end of the line counts as a boundary.
    const auto on_boundary = [&](std::size_t at) {
      return at == line.size() || (static_cast<unsigned char>(line[at]) & 0xC0) != 0x80;
    };
    std::vector<Span> spans = r.cuts;
    for (const auto& s : {r.kind.span, r.class_slot.span, r.date.span, r.time.span}) {
      if (s) spans.push_back(*s);
    }
    if (r.reminder && r.reminder->span) spans.push_back(*r.reminder->span);
    for (const Span& s : spans) {
      // These two stop the test on failure, because on_boundary indexes the line and needs an
      // offset that lies inside it.
      ASSERT_LE(s.start, s.end) << line;
      ASSERT_LE(s.end, line.size()) << line;
      EXPECT_TRUE(on_boundary(s.start) && on_boundary(s.end)) << line;
    }
    EXPECT_TRUE(is_valid_utf8(r.title)) << line;
    EXPECT_FALSE(r.title.empty()) << line;
  }
}

}  // namespace resolver_test
