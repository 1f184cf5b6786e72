/*
 * Checks the way from a stored class to the editable draft and back: ClassDraft::from_class fills
 * the sheet's texts, and class_form::build validates them and returns either a class or the
 * message of the first problem. The stored class is passed to build along with the draft, because
 * fields the sheet cannot show, and values the student left alone, have to survive a save. Times
 * are texts in the draft and minutes after midnight in the class. Most tests start from a small
 * valid draft and change just the part they are about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "domain/classes/class_form.hpp"
#include "domain/core/calendar.hpp"

namespace class_form_test {

using namespace quillmark::domain;

// Becomes the check-in anchor, "2026-09-14", when an online class with check-ins has none yet.
const Date kToday = make_date(2026, 9, 14);

// The wording is more than display text: refused_field() works from the message to find the field
// at fault, so these must match what build returns to the letter.
const char* const kLinkMessage =
    "That doesn't look like a meeting link. Paste the full address, like https://zoom.us/j/123456.";
const char* const kCreditsMessage = "Credit hours must be greater than zero, or left empty.";
const char* const kCheckinMessage = "Enter the check-in time like 18:00 or 6 pm.";

// Days are indexes with 0 for Monday. They become flags, so the order in which a test lists them
// is lost, and {4, 0, 2} equals {0, 2, 4}.
MeetingDraft row(std::string id, std::string start, std::string end,
                 std::initializer_list<int> days, std::string room = "", std::string label = "") {
  MeetingDraft r;
  r.id = std::move(id);
  r.start = std::move(start);
  r.end = std::move(end);
  r.room = std::move(room);
  r.label = std::move(label);
  for (int d : days) r.days[static_cast<std::size_t>(d)] = true;
  return r;
}

// A timetabled class that builds: Mon/Wed 09:00-10:15.
ClassDraft timetabled(std::string name = "Biology") {
  ClassDraft d = ClassDraft::blank();
  d.name = std::move(name);
  // Replaces the row a blank draft already holds; the first row is the class's own meeting, and
  // the rows after it become additional meetings.
  d.meetings[0] = row("primary", "09:00", "10:15", {0, 2});
  return d;
}

// The weekly row stays in the draft on purpose, so build has to drop its days and room itself. An
// interval of 0 means no check-ins.
ClassDraft online(std::uint8_t every, std::string time = "18:00") {
  ClassDraft d = timetabled();
  d.async_online = true;
  d.checkin_every = every;
  d.checkin_time = std::move(time);
  return d;
}

// A stored class whose every field the sheet shows, as the sheet would write it.
ClassItem biology() {
  ClassItem c;
  c.id = "c1";
  c.name = "Biology";
  c.short_name = "BIO";
  c.color = SubjectColor::Mint;
  c.days = {0, 2};
  // Minutes after midnight: 545 is 09:05 and 615 is 10:15; the lab below runs from 780 to 900,
  // 13:00 to 15:00. In extra, "goal" has no place in the draft and shows whether unknown members
  // survive.
  c.start = 545;
  c.end = 615;
  c.room = "Sci 204";
  c.remind_before = 5;
  c.meeting_url = "https://zoom.us/j/1";
  c.additional_meetings = {ClassMeeting{"lab", {4}, 780, 900, "Lab room", "Lab"}};
  c.extra = Json{{"alarm", false}, {"credits", 3.5}, {"instructor", "Dr. A"}, {"goal", 3.7}};
  return c;
}

// Without a stored class the given id is taken. Tests that edit a class pass "unused" instead,
// since the stored id is the one to keep.
std::expected<ClassItem, std::string> build_new(const ClassDraft& d) {
  return class_form::build(d, nullptr, "c-new", kToday);
}

TEST(ClassFormBuild, FirstProblemInCheckOrder) {
  // The name is nothing but blanks, an ideographic space among them, and is empty once trimmed.
  ClassDraft all_wrong = timetabled("  \u3000 ");
  all_wrong.meeting_url = "not a link";
  all_wrong.meetings.push_back(row("lab", "soon", "", {}, "", std::string(81, 'L')));
  all_wrong.credits = "-1";
  all_wrong.async_online = true;
  all_wrong.checkin_every = 1;
  all_wrong.checkin_time = "dinner";
  // Each copy repairs only the problem just reported, so the next message shows which check comes
  // next: name, link, label, credits, check-in time. The lab row also has an unreadable start and
  // no day, yet its label is reported first.
  ClassDraft from_link = all_wrong;
  from_link.name = "Biology";
  ClassDraft from_label = from_link;
  from_label.meeting_url = "  ";
  ClassDraft from_credits = from_label;
  from_credits.meetings.pop_back();
  ClassDraft from_checkin = from_credits;
  from_checkin.credits = "";

  // These drafts have one problem each. The number in a message is the row's place counted from 1,
  // so the added row is "Meeting 2"; "8 am" is readable but earlier than the 09:00 start.
  ClassDraft second_row_word = timetabled();
  second_row_word.meetings.push_back(row("lab", "after lunch", "15:00", {4}));
  ClassDraft second_row_no_day = timetabled();
  second_row_no_day.meetings.push_back(row("lab", "13:00", "15:00", {}));
  ClassDraft end_before_start = timetabled();
  end_before_start.meetings[0].end = "8 am";
  ClassDraft no_rows = timetabled();
  no_rows.meetings.clear();
  ClassDraft duplicate_ids = timetabled();
  duplicate_ids.meetings.push_back(row("primary", "13:00", "15:00", {4}));

  struct Case {
    ClassDraft d;
    std::string message;
  };
  const Case cases[] = {
      {all_wrong, "Enter a class name."},
      {from_link, kLinkMessage},
      {from_label, "Keep the label \u201c" + std::string(81, 'L') + "\u201d under 80 characters."},
      {from_credits, kCreditsMessage},
      {from_checkin, kCheckinMessage},
      {second_row_word, "Meeting 2: enter the start and end as times, like 09:00 or 2:30 pm."},
      {second_row_no_day,
       "Meeting 2: choose at least one day and an end time after the start time."},
      {end_before_start,
       "Meeting 1: choose at least one day and an end time after the start time."},
      {no_rows, "Add between 1 and 20 meeting times."},
      {duplicate_ids, "Meeting identifiers must be unique."},
  };
  // The loop has to bind by reference: the field expected below is chosen by comparing the address
  // of c with the first two cases, and a copy would match neither.
  for (const auto& c : cases) {
    const ClassDraft before = c.d;
    const auto r = build_new(c.d);
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error(), c.message);
    // Only the name's and the link's problems name a field of their own (its description).
    const std::string_view field =
        &c == &cases[0] ? "name" : (&c == &cases[1] ? "meeting-url" : "");
    EXPECT_EQ(class_form::refused_field(r.error()), field) << c.message;
    // A refused draft is left as typed, so the sheet can go on showing it.
    EXPECT_EQ(c.d, before);
  }
}

// Exactly 80 characters pass, although the message says "under 80"; 81 are refused. The accented
// label is 160 bytes long and would fail if bytes were counted.
TEST(ClassFormBuild, MeetingLabelLimitCountsCharacters) {
  std::string accented;
  for (int i = 0; i < 80; ++i) accented += "\xc3\xa9";  // 80 characters, 160 bytes
  struct Case {
    std::string label;
    bool unscheduled;
    bool ok;
  };
  const Case cases[] = {
      {std::string(80, 'L'), false, true},
      {"  " + std::string(80, 'L') + "\u3000", false, true},  // trimmed first
      {accented, false, true},
      {accented + "x", false, false},
      {std::string(81, 'L'), true, false},  // checked even when the rows are dropped
  };
  for (const auto& c : cases) {
    ClassDraft d = timetabled();
    d.unscheduled = c.unscheduled;
    d.meetings.push_back(row("lab", "13:00", "15:00", {4}, "", c.label));
    const auto r = build_new(d);
    EXPECT_EQ(r.has_value(), c.ok) << c.label;
    if (!c.ok) {
      // The message quotes the label in full, so the student can tell which row is meant.
      EXPECT_EQ(r.error(), "Keep the label \u201c" + c.label + "\u201d under 80 characters.");
    }
  }
}

const char* const kLinkLengthMessage = "Keep the meeting link under 2,048 characters.";

// Repeats a piece of several bytes, which the count-and-character constructor of std::string
// cannot do.
std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A link is checked as it is stored: one that grows past the limit once normalised is refused
// with the limit's message, and a link that is taken builds again from what was stored.
TEST(ClassFormBuild, MeetingLinkIsCheckedAsItIsStored) {
  const std::string prefix = "https://zoom.us/j/";
  struct Case {
    std::string typed;
    const char* message;  // null: taken
  };
  // The cases sit on both sides of the limit: 2,048 stored characters pass and 2,049 do not. In
  // the fifth, 18 of prefix, 2,019 letters and two "é" make only 2,039 characters typed, but the
  // two are stored as 12, which gives 2,049.
  const Case cases[] = {
      // 500 characters, 982 bytes typed; each "é" is stored as "%C3%A9": 2,910 in all.
      {prefix + repeated("\u00e9", 500 - prefix.size()), kLinkLengthMessage},
      {prefix + std::string(2049 - prefix.size(), 'p'), kLinkLengthMessage},
      {prefix + std::string(2048 - prefix.size(), 'p'), nullptr},
      // 2,048 once stored: 6 bytes typed for each of 2 characters stored as 6.
      {prefix + std::string(2048 - prefix.size() - 12, 'p') + "\u00e9\u00e9", nullptr},
      {prefix + std::string(2048 - prefix.size() - 11, 'p') + "\u00e9\u00e9", kLinkLengthMessage},
      {"zoom.us/j/" + std::string(2048 - 18, 'p'), nullptr},  // https:// added: 2,048
      {"zoom.us/j/" + std::string(2048 - 17, 'p'), kLinkLengthMessage},
      {"https://zoom us", kLinkMessage},
  };
  for (const auto& c : cases) {
    ClassDraft d = timetabled();
    d.meeting_url = c.typed;
    const auto r = build_new(d);
    if (c.message) {
      ASSERT_FALSE(r) << c.typed.size();
      EXPECT_EQ(r.error(), c.message) << c.typed.size();
      // Both link problems, a bad form and too great a length, lead to the same field.
      EXPECT_EQ(class_form::refused_field(r.error()), "meeting-url");
      continue;
    }
    ASSERT_TRUE(r) << r.error();
    ASSERT_TRUE(r->meeting_url);
    EXPECT_LE(r->meeting_url->size(), 2048u);
    // The next save of the class, renamed, takes the link as stored.
    ClassDraft again = ClassDraft::from_class(*r);
    again.name = "Biology II";
    // The stored link already holds percent signs. Encoding those again would change and lengthen
    // it, and a link stored at exactly 2,048 would then be refused on the next save.
    const auto saved = class_form::build(again, &*r, "unused", kToday);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->meeting_url, r->meeting_url);
  }
}

// A value longer than the form allows (from another device, a backup or an older planner) is
// kept whole through an edit of another field; an edit of it may shorten it but not grow it.
TEST(ClassFormBuild, StoredValuesOverALimitAreKeptWhole) {
  // 18 characters of prefix and 482 times 6 make 2,910. The room, the label and the link are all
  // over their limits at once, so an edit of one also shows that the others are let through.
  const std::string long_link = "https://zoom.us/j/" + repeated("%C3%A9", 482);  // 2,910
  const std::string long_room(250, 'R');
  const std::string long_label(95, 'L');
  const std::string notes(1203, 'n');
  ClassItem stored = biology();
  stored.meeting_url = long_link;
  stored.room = long_room;
  stored.additional_meetings = {ClassMeeting{"lab", {4}, 780, 900, long_room, long_label}};
  stored.extra["notes"] = notes;

  struct Case {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*edit)(ClassDraft&);
    std::string message;  // empty: saved
  };
  // A room cut from 250 to 249 characters is still over 200 but is saved, while 251 is refused;
  // the label behaves the same from 95. The link is stricter: once touched it is held to the
  // limit, even when it is one character shorter than before.
  const Case cases[] = {
      {"a rename", [](ClassDraft& d) { d.name = "Biology II"; }, ""},
      {"the room shortened", [](ClassDraft& d) { d.meetings[0].room.pop_back(); }, ""},
      {"the room grown", [](ClassDraft& d) { d.meetings[0].room += "R"; },
       "Meeting 1: keep the room under 200 characters."},
      {"the lab's room grown", [](ClassDraft& d) { d.meetings[1].room += "R"; },
       "Meeting 2: keep the room under 200 characters."},
      {"the label shortened", [](ClassDraft& d) { d.meetings[1].label.pop_back(); }, ""},
      {"the label grown", [](ClassDraft& d) { d.meetings[1].label += "L"; },
       "Keep the label \u201c" + long_label + "L\u201d under 80 characters."},
      {"the link edited", [](ClassDraft& d) { d.meeting_url.pop_back(); }, kLinkLengthMessage},
  };
  for (const auto& c : cases) {
    ClassDraft d = ClassDraft::from_class(stored);
    c.edit(d);
    const auto r = class_form::build(d, &stored, "unused", kToday);
    if (!c.message.empty()) {
      ASSERT_FALSE(r) << c.what;
      EXPECT_EQ(r.error(), c.message) << c.what;
      continue;
    }
    ASSERT_TRUE(r) << c.what << ": " << r.error();
    EXPECT_EQ(r->meeting_url, long_link) << c.what;
    EXPECT_EQ(r->extra["notes"], notes) << c.what;
    // Compared with the draft and not with the stored room, since one of the saved cases shortens
    // it by a character.
    EXPECT_EQ(r->room, d.meetings[0].room) << c.what;
    ASSERT_EQ(r->additional_meetings.size(), 1u) << c.what;
    EXPECT_EQ(r->additional_meetings[0].room, long_room) << c.what;
    EXPECT_EQ(r->additional_meetings[0].label, d.meetings[1].label) << c.what;
  }

  // A new class, or a new meeting of a stored one, holds to the limits.
  ClassDraft fresh = timetabled();
  fresh.meetings[0].room = std::string(201, 'R');
  EXPECT_EQ(build_new(fresh).error(), "Meeting 1: keep the room under 200 characters.");
  fresh.meetings[0].room = repeated("\U0001F600", 200);  // 200 characters, 400 UTF-16 units
  EXPECT_TRUE(build_new(fresh));
  // The overlong rooms of the two stored meetings are let through in the same save; only the third
  // row, which has no stored value to be measured against, is held to the limit.
  ClassDraft added = ClassDraft::from_class(stored);
  added.meetings.push_back(row("tut", "08:00", "09:00", {1}, std::string(201, 'R')));
  EXPECT_EQ(class_form::build(added, &stored, "unused", kToday).error(),
            "Meeting 3: keep the room under 200 characters.");
}

TEST(ClassFormBuild, TimetabledClassTakesEveryRow) {
  ClassDraft d = timetabled("  Organic Chemistry ");
  // "2:30 pm" is 14 times 60 plus 30, 870, and " 15:45 " is 945 once trimmed. The days are given
  // out of order and stored sorted. The label of the first row is not stored anywhere in the
  // class.
  d.meetings[0] = row("primary", "2:30 pm", " 15:45 ", {4, 0, 2}, "  Sci 204 ", "ignored");
  d.meetings.push_back(row("lab-1", "13:00", "15:00", {3}, "", "  Lab "));
  // A room or label that is only blanks is stored as missing, not as an empty text.
  d.meetings.push_back(row("tut", "8 am", "9:00 am", {1}, " \t", "\u3000"));
  d.meeting_url = " zoom.us/j/42 ";
  d.remind_before = 25;
  d.color = SubjectColor::Teal;
  d.archived = true;
  const auto r = build_new(d);
  ASSERT_TRUE(r) << r.error();

  ClassItem want;
  want.id = "c-new";
  want.name = "Organic Chemistry";
  // No short name was typed, so the first five characters of the first word are taken.
  want.short_name = "Organ";
  want.color = SubjectColor::Teal;
  want.days = {0, 2, 4};
  want.start = 870;
  want.end = 945;
  want.room = "Sci 204";
  want.additional_meetings = {
      ClassMeeting{"lab-1", {3}, 780, 900, std::nullopt, "Lab"},
      ClassMeeting{"tut", {1}, 480, 540, std::nullopt, std::nullopt},
  };
  want.meeting_url = "https://zoom.us/j/42";
  want.remind_before = 25;
  want.archived = true;
  // A new class writes the reminder switch even though it was never touched; the empty texts leave
  // no members behind.
  want.extra = Json{{"alarm", true}};
  EXPECT_EQ(*r, want);
}

TEST(ClassFormBuild, UnscheduledOrOnlineClassKeepsOnlyItsOwnTimes) {
  // Times that do not read are no problem; a new class keeps 09:00 to 10:00 on no day.
  ClassDraft d = timetabled();
  d.unscheduled = true;
  d.meetings[0] = row("primary", "whenever", "11:00", {0, 1}, "Room 1");
  d.meetings.push_back(row("lab", "??", "", {3}));
  auto r = build_new(d);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->start, 540);
  // The end "11:00" reads well but is not used: when the start cannot be read, the pair falls back
  // together to 540 and 600. Mixing them would give an end of 660.
  EXPECT_EQ(r->end, 600);
  EXPECT_TRUE(r->days.empty());
  EXPECT_FALSE(r->room);
  EXPECT_TRUE(r->additional_meetings.empty());
  EXPECT_EQ(r->remind_before, 15);  // the draft's lead
  EXPECT_FALSE(r->async_online);

  // Times that read are taken; the edited class loses its days, room and other meetings.
  ClassItem old;
  old.id = "c1";
  old.days = {1, 3};
  old.room = "Hall";
  old.start = 600;
  old.end = 660;
  old.additional_meetings = {ClassMeeting{"lab", {4}, 780, 900, std::nullopt, std::nullopt}};
  // The sheet does not show this mark, so it has to come through the save from the stored class.
  old.deleted_at = 7;
  d = ClassDraft::from_class(old);
  d.name = "Art";
  d.async_online = true;
  d.meetings[0].start = "1 pm";
  d.meetings[0].end = "12:00";  // before the start: not checked here
  r = class_form::build(d, &old, "unused", kToday);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->id, "c1");
  EXPECT_EQ(r->deleted_at, 7);
  EXPECT_EQ(r->start, 780);
  // The end, 720, is stored before the start, 780, because an online class has no day on which the
  // order would matter.
  EXPECT_EQ(r->end, 720);
  EXPECT_TRUE(r->days.empty());
  EXPECT_FALSE(r->room);
  EXPECT_TRUE(r->additional_meetings.empty());
  EXPECT_TRUE(r->async_online);
}

TEST(ClassFormBuild, CreditHours) {
  struct Case {
    const char* typed;
    Json stored;
  };
  // A whole number is stored as an integer however it was typed: "5." as 5 and "1e1" as 10. 1e20
  // is beyond a 64-bit integer and stays a floating-point number.
  const Case cases[] = {
      {"3", Json(3)},    {"3.5", Json(3.5)},     {" 4\u00a0", Json(4)},
      {"+2", Json(2)},   {".5", Json(0.5)},      {"5.", Json(5)},
      {"1e1", Json(10)}, {"2.5E-1", Json(0.25)}, {"1e20", Json(1e20)},
  };
  for (const auto& c : cases) {
    ClassDraft d = timetabled();
    d.credits = c.typed;
    const auto r = build_new(d);
    ASSERT_TRUE(r) << c.typed;
    EXPECT_EQ(r->extra["credits"], c.stored) << c.typed;
    // Needed beside the comparison above, because the Json type counts 3 and 3.0 as equal.
    EXPECT_EQ(r->extra["credits"].is_number_integer(), c.stored.is_number_integer()) << c.typed;
  }
  // Refused for different reasons: not above zero, not finite, or not a plain decimal number from
  // start to end. "1e400" is too large for a double and "1e-400" too small to be told from zero;
  // the last entry is a full-width digit three.
  for (const char* typed : {"0", "-0", "-1", "three", "inf", "-Infinity", "NaN", "1e400", "1e-400",
                            "1.2.3", "1e", ".", "3 credits", "0x3", "\xef\xbc\x93"}) {
    ClassDraft d = timetabled();
    d.credits = typed;
    const auto r = build_new(d);
    ASSERT_FALSE(r) << typed;
    EXPECT_EQ(r.error(), kCreditsMessage) << typed;
  }
  ClassItem old;
  old.extra = Json{{"credits", 4}, {"goal", "A"}};
  ClassDraft d = timetabled();
  // A blank field removes the stored credits instead of keeping the old 4, while "goal" stays.
  d.credits = " ";
  const auto r = class_form::build(d, &old, "unused", kToday);
  ASSERT_TRUE(r);
  // The reminder switch, left as shown, adds nothing to a class stored without it.
  EXPECT_EQ(r->extra, (Json{{"goal", "A"}}));
}

TEST(ClassFormBuild, ExtraTextsAndAlarm) {
  ClassItem old;
  old.extra = Json{{"instructor", "Dr. Old"},
                   {"notes", "old"},
                   {"modality", "hybrid"},
                   {"teacherEmail", "x@y"},
                   {"alarm", true}};
  ClassDraft d = timetabled();
  d.alarm = false;
  d.instructor = "  Dr. Ada Lovelace\u2003";
  // Only a line break, so it is empty once trimmed and the stored notes are removed.
  // "teacherEmail", which the draft does not hold, is carried over.
  d.notes = "\n";
  d.modality = " online ";
  const auto r = class_form::build(d, &old, "unused", kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->extra, (Json{{"alarm", false},
                            {"instructor", "Dr. Ada Lovelace"},
                            {"modality", "online"},
                            {"teacherEmail", "x@y"}}));
}

// The switch shows "on" for a class stored without it; only the student turning it writes it.
TEST(ClassFormBuild, TheReminderSwitchIsWrittenOnlyOnceTurned) {
  struct Case {
    const char* what;
    Json stored;  // null: a new class
    bool turned;
    Json saved;
  };
  // What counts is a change against what the sheet showed. A stored "yes" is no boolean and shows
  // as on, so leaving the switch alone keeps the "yes" and does not replace it with true.
  const Case cases[] = {
      {"stored without it, left alone", Json::object(), false, Json::object()},
      {"stored without it, turned off", Json::object(), true, Json{{"alarm", false}}},
      {"stored as no boolean, left alone", Json{{"alarm", "yes"}}, false, Json{{"alarm", "yes"}}},
      {"stored off, turned on", Json{{"alarm", false}}, true, Json{{"alarm", true}}},
      {"a new class", nullptr, false, Json{{"alarm", true}}},
  };
  for (const auto& c : cases) {
    ClassItem stored = biology();
    stored.extra = c.stored;
    ClassDraft d = c.stored.is_null() ? timetabled() : ClassDraft::from_class(stored);
    // Flips whatever the draft shows; for a class stored without the member that is on, so one
    // turn writes false.
    if (c.turned) d.alarm = !d.alarm;
    const auto r = class_form::build(d, c.stored.is_null() ? nullptr : &stored, "c-new", kToday);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->extra, c.saved) << c.what;
  }
}

// A check-in member the form cannot show stays through a change of the other.
TEST(ClassFormBuild, CheckInsWriteOnlyTheMemberTheStudentChanged) {
  struct Case {
    const char* what;
    Json stored;  // the check-in members
    std::uint8_t every;
    const char* time;
    Json saved;
  };
  // Neither stored time can be shown, as one is a text and 1440 is one past the last minute of a
  // day, 1439. The draft shows the default "18:00" for both, and giving that same text back is no
  // change, so the stored value stays.
  const Case cases[] = {
      {"the frequency beside a time stored as text", {{"checkinEvery", 1}, {"checkinTime", "18:00"}},
       2, "18:00", {{"checkinEvery", 2}, {"checkinTime", "18:00"}}},
      {"the frequency beside a time past the day", {{"checkinEvery", 1}, {"checkinTime", 1440}},
       3, "18:00", {{"checkinEvery", 3}, {"checkinTime", 1440}}},
  };
  for (const auto& c : cases) {
    ClassItem stored = *build_new(online(1, "18:00"));
    stored.extra.erase("checkinTime");
    // Adds or replaces members one by one, so the anchor written by the first build is still
    // there.
    stored.extra.update(c.stored);
    ClassDraft d = ClassDraft::from_class(stored);
    d.checkin_every = c.every;
    d.checkin_time = c.time;
    const auto r = class_form::build(d, &stored, "unused", kToday);
    ASSERT_TRUE(r) << c.what << ": " << r.error();
    EXPECT_EQ(r->extra.at("checkinEvery"), c.saved.at("checkinEvery")) << c.what;
    EXPECT_EQ(r->extra.at("checkinTime"), c.saved.at("checkinTime")) << c.what;
  }
}

TEST(ClassFormBuild, CheckIns) {
  // Fully online with check-ins every 2 days at 6 pm: the anchor is today when there is none.
  auto r = build_new(online(2, " 6 pm"));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->extra["checkinEvery"], 2);
  EXPECT_EQ(r->extra["checkinTime"], 1080);
  EXPECT_EQ(r->extra["checkinAnchor"], "2026-09-14");

  ClassItem old = *r;
  // An anchor other than today shows whether later saves keep the stored one or write a new one.
  old.extra["checkinAnchor"] = "2026-01-05";
  r = class_form::build(online(9, "07:30"), &old, "unused", kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->extra["checkinEvery"], 3);  // at most every 3 days
  EXPECT_EQ(r->extra["checkinTime"], 450);
  EXPECT_EQ(r->extra["checkinAnchor"], "2026-01-05");  // kept

  // Check-ins off: the rhythm keys go, the anchor of an online class stays.
  r = class_form::build(online(0, "not read"), &old, "unused", kToday);
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(r->extra.contains("checkinEvery"));
  EXPECT_FALSE(r->extra.contains("checkinTime"));
  EXPECT_EQ(r->extra["checkinAnchor"], "2026-01-05");

  // Back to a timetabled class: all three keys go, and the check-in time is not read.
  ClassDraft back = timetabled();
  back.checkin_every = 2;
  back.checkin_time = "not read";
  r = class_form::build(back, &old, "unused", kToday);
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(r->extra.contains("checkinEvery"));
  EXPECT_FALSE(r->extra.contains("checkinTime"));
  EXPECT_FALSE(r->extra.contains("checkinAnchor"));

  // An unscheduled class that is not online reads its meetings leniently but has no check-ins.
  ClassDraft unscheduled = back;
  unscheduled.unscheduled = true;
  EXPECT_TRUE(class_form::build(unscheduled, &old, "unused", kToday));
}

TEST(ClassFormShort, DefaultShortLabel) {
  struct Case {
    const char* name;
    const char* short_name;
  };
  // Words are split at a no-break space too, so the fourth name gives "Math". The fifth is cut
  // after five characters, which are seven bytes; a cut at five bytes would lose letters.
  const Case cases[] = {
      {"Organic Chemistry", "Organ"},
      {"Art", "Art"},
      {"Biology", "Biolo"},
      {"  \u3000Math\u00a0II", "Math"},
      {"\xc3\x89l\xc3\xa9phants d'Afrique", "\xc3\x89l\xc3\xa9ph"},  // characters, not bytes
      {"", ""},
      {" \t\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(class_form::default_short(c.name), c.short_name) << c.name;

  ClassDraft d = timetabled(" Art ");
  EXPECT_EQ(build_new(d)->short_name, "Art");
  // A typed short name is trimmed and then wins over the one made from the name.
  d.short_name = "  BIO1 ";
  EXPECT_EQ(build_new(d)->short_name, "BIO1");
}

TEST(ClassDraftFill, BlankDraft) {
  const ClassDraft d = ClassDraft::blank();
  ASSERT_EQ(d.meetings.size(), 1u);
  EXPECT_EQ(d.meetings[0], (MeetingDraft{"primary", "10:00", "11:00", "", "", {}}));
  EXPECT_EQ(d.checkin_time, "18:00");
  EXPECT_EQ(d.remind_before, 15);
  EXPECT_TRUE(d.alarm);
  EXPECT_FALSE(d.unscheduled || d.async_online || d.archived);
  EXPECT_EQ(d.color, SubjectColor::Indigo);
  EXPECT_EQ(d.checkin_every, 0);
  // The joined text is empty only if every one of these fields is.
  EXPECT_EQ(d.name + d.short_name + d.meeting_url + d.instructor + d.credits + d.notes + d.modality,
            "");
}

TEST(ClassDraftFill, FromClass) {
  ClassItem c = biology();
  // Stored out of order on purpose; the draft's day flags come out the same.
  c.days = {2, 0};
  c.archived = true;
  // Notes stored as a number cannot be shown as text and leave the field empty. The time 75
  // becomes "01:15", an hour and a quarter after midnight.
  c.extra.update(
      Json{{"notes", 4}, {"modality", "inPerson"}, {"checkinTime", 75}, {"checkinEvery", 2}});
  const ClassDraft d = ClassDraft::from_class(c);
  EXPECT_EQ(d.name, "Biology");
  EXPECT_EQ(d.short_name, "BIO");
  EXPECT_EQ(d.color, SubjectColor::Mint);
  ASSERT_EQ(d.meetings.size(), 2u);
  MeetingDraft primary{"primary", "09:05", "10:15", "Sci 204", "", {}};
  primary.days[0] = primary.days[2] = true;
  EXPECT_EQ(d.meetings[0], primary);
  MeetingDraft lab{"lab", "13:00", "15:00", "Lab room", "Lab", {}};
  lab.days[4] = true;
  EXPECT_EQ(d.meetings[1], lab);
  EXPECT_FALSE(d.unscheduled);
  EXPECT_EQ(d.meeting_url, "https://zoom.us/j/1");
  EXPECT_FALSE(d.alarm);
  EXPECT_EQ(d.instructor, "Dr. A");
  EXPECT_EQ(d.notes, "");
  EXPECT_EQ(d.credits, "3.5");
  EXPECT_EQ(d.modality, "inPerson");
  EXPECT_EQ(d.checkin_time, "01:15");
  EXPECT_EQ(d.checkin_every, 2);
  EXPECT_EQ(d.remind_before, 5);
  EXPECT_TRUE(d.archived);
}

TEST(ClassDraftFill, StoredValuesThatDoNotApply) {
  struct Case {
    Json extra;
    bool alarm;
    const char* credits;
    const char* modality;
    const char* time;
    std::uint8_t every;
  };
  // A stored value is shown only if its type and range fit, and otherwise the default is. Credits
  // as the text "3" show nothing, while 4.0 shows as "4"; a check-in time of 90.5, -5 or 1440
  // gives "18:00"; an interval of 1.5 or 4 gives 0. An extra that is no object counts as empty.
  const Case cases[] = {
      {Json::object(), true, "", "", "18:00", 0},
      {Json{{"alarm", "no"}, {"credits", "3"}, {"modality", "remote"}, {"checkinTime", 1440}}, true,
       "", "remote", "18:00", 0},
      {Json{{"credits", 3}, {"modality", "Online"}, {"checkinTime", "600"}, {"checkinEvery", 1.5}},
       true, "3", "Online", "18:00", 0},
      {Json{{"credits", 4.0}, {"checkinTime", 90.5}, {"checkinEvery", 3}}, true, "4", "", "18:00",
       3},
      {Json{{"checkinTime", -5}, {"checkinEvery", 4}}, true, "", "", "18:00", 0},
      {Json::array(), true, "", "", "18:00", 0},
  };
  for (const auto& c : cases) {
    ClassItem item;
    item.extra = c.extra;
    const ClassDraft d = ClassDraft::from_class(item);
    EXPECT_EQ(d.alarm, c.alarm) << c.extra;
    EXPECT_EQ(d.credits, c.credits) << c.extra;
    EXPECT_EQ(d.modality, c.modality) << c.extra;
    EXPECT_EQ(d.checkin_time, c.time) << c.extra;
    EXPECT_EQ(d.checkin_every, c.every) << c.extra;
  }
}

// A format no chip stands for shows no chip chosen (the draft holds none of the chips' keys), is
// kept whole by a save that leaves the chips alone, and is replaced by any chip picked, "Not
// specified" too; a format stored as null is none.
TEST(ClassDraftFill, AFormatNoChipStandsFor) {
  const std::string chips[] = {"", "inPerson", "online", "hybrid"};
  // " online " differs from a chip's key only by its blanks. It must not show as that chip, or the
  // sheet would claim a choice that is not what is stored.
  for (const Json& stored : {Json("blended"), Json(" online "), Json(7), Json{{"mode", "x"}}}) {
    SCOPED_TRACE(stored.dump());
    ClassItem c = biology();
    c.extra["modality"] = stored;
    const ClassDraft d = ClassDraft::from_class(c);
    EXPECT_EQ(std::ranges::find(chips, d.modality), std::end(chips)) << d.modality;

    ClassDraft renamed = d;
    renamed.name = "Cell Biology";
    const auto kept = class_form::build(renamed, &c, "unused", kToday);
    ASSERT_TRUE(kept);
    // Exactly as stored, with its type and blanks, although a typed format is trimmed.
    EXPECT_EQ(kept->extra.at("modality"), stored);

    for (const std::string& chip : chips) {
      ClassDraft picked = d;
      picked.modality = chip;
      const auto r = class_form::build(picked, &c, "unused", kToday);
      ASSERT_TRUE(r);
      // The lookup gives null when the member is absent, which is what picking the empty chip has
      // to lead to.
      EXPECT_EQ(r->extra.value("modality", Json()), chip.empty() ? Json() : Json(chip)) << chip;
    }
  }
  ClassItem c = biology();
  c.extra["modality"] = nullptr;
  EXPECT_EQ(ClassDraft::from_class(c).modality, "");
}

TEST(ClassDraftFill, UnscheduledWhenNoMeetingHasADay) {
  ClassItem c;
  // A class with no days and no additional meetings shows as unscheduled, unless it is online,
  // which explains the missing days.
  EXPECT_TRUE(ClassDraft::from_class(c).unscheduled);
  c.async_online = true;
  EXPECT_FALSE(ClassDraft::from_class(c).unscheduled);
  c.async_online = false;
  c.additional_meetings = {ClassMeeting{"lab", {4}, 780, 900, std::nullopt, std::nullopt}};
  EXPECT_FALSE(ClassDraft::from_class(c).unscheduled);
  // A broken additional list is not listed, so its days do not count.
  c.additional_meetings.push_back(ClassMeeting{"lab", {1}, 780, 900, std::nullopt, std::nullopt});
  EXPECT_TRUE(ClassDraft::from_class(c).unscheduled);
}

TEST(ClassDraftFill, FromClassAndBackAgain) {
  const ClassItem c = biology();
  // Opening a class and saving it untouched must change nothing. The comparison fails as well if
  // build returns a message instead of a class.
  EXPECT_EQ(class_form::build(ClassDraft::from_class(c), &c, "unused", kToday), c);

  ClassItem self_paced = biology();
  self_paced.async_online = true;
  // An online class is stored without days, room or other meetings, so these have to go first or
  // the round trip could not come out equal. Its start and end stay and are expected back.
  self_paced.days.clear();
  self_paced.room.reset();
  self_paced.additional_meetings.clear();
  self_paced.extra.update(Json{{"modality", "online"},
                               {"checkinEvery", 2},
                               {"checkinTime", 450},
                               {"checkinAnchor", "2026-01-05"}});
  EXPECT_EQ(class_form::build(ClassDraft::from_class(self_paced), &self_paced, "unused", kToday),
            self_paced);
}

TEST(ClassDraftRows, RemoveMeeting) {
  ClassDraft d = timetabled();
  d.meetings.push_back(row("a", "13:00", "14:00", {1}));
  d.meetings.push_back(row("b", "15:00", "16:00", {2}));
  const ClassDraft before = d;
  // The first row is the class's own meeting and cannot be removed; 3 is one past the last of the
  // three rows. Both calls leave the draft as it was.
  d.remove_meeting(0);
  d.remove_meeting(3);
  EXPECT_EQ(d, before);
  d.remove_meeting(1);
  ASSERT_EQ(d.meetings.size(), 2u);
  EXPECT_EQ(d.meetings[0].id, "primary");
  EXPECT_EQ(d.meetings[1].id, "b");
}

}  // namespace class_form_test
