/*
 * Checks the conversion between planner records and database rows in both directions. Most tests
 * build a record, turn it into a row with to_row, pass it through JSON text as a pull would, and
 * read it back with the matching from_row function. What counts is that a row survives this trip
 * unchanged: row hashes decide what is synced, so a value lost or rewritten on the way would look
 * like an edit. The remaining tests cover the profile, whose pull is merged into the local one,
 * and the filtering of rows and items that cannot be used.
 */
#include "sync/planner_rows.hpp"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "domain/planner_fixture.hpp"
#include "sync/row_lookup.hpp"

namespace quillmark::sync {
namespace planner_rows_test {

using domain::Json;

using map::row_lookup::column;
using map::row_lookup::kAbsent;

// The row as the backend hands it back.
Json pulled(const row::Row& r) { return Json::parse(r.to_json()); }

// Score and weight are the arguments because the number tests vary them; the other fields are
// fixed so that two grades made here differ in nothing else.
domain::GradeItem grade(double score, double weight = 1) {
  domain::GradeItem g;
  g.id = "g1";
  g.class_id = "c1";
  g.title = "Midterm";
  g.score = score;
  g.max = 20;
  g.weight = weight;
  g.date = "2026-03-02";
  return g;
}

// A score of 17.0 has to be written as 17, and 17.5 keeps its fraction. JSON has no way to write a
// NaN, so a weight that is not finite is sent as null.
TEST(PlannerRows, GradeNumbersAreWholeWhenTheyCanBe) {
  struct Case {
    const char* name;
    double score;
    double weight;
    std::string score_text;
    Json weight_value;
  };
  const Case cases[] = {
      {"whole score", 17.0, 1, "17", 1},
      {"fraction", 17.5, 1, "17.5", 1},
      {"not finite weight", 17, std::nan(""), "17", nullptr},
  };
  for (const Case& c : cases) {
    const row::Row r = merge::to_row(grade(c.score, c.weight), "u");
    // Compared as text, because JSON values holding 17 and 17.0 compare equal and would hide the
    // difference. The text is what a hash is made from.
    EXPECT_EQ(column(r, "score").dump(), c.score_text) << c.name;
    EXPECT_EQ(column(r, "weight"), c.weight_value) << c.name;
  }
}

// A record that holds no switch of its own goes up as it always has, switch on, so that no row
// changes its hash; one it holds goes up as held.
TEST(PlannerRows, SwitchesARecordDoesNotHoldGoUpOn) {
  domain::TaskItem task;
  task.id = "t1";
  domain::ClassItem item;
  item.id = "c1";
  EXPECT_EQ(column(merge::to_row(task, "u"), "reminder"), true);
  EXPECT_EQ(column(merge::to_row(item, "u"), "alarm"), true);
  // The switches are kept in extra, not in a field of their own. That lets a record without the
  // key be told from one that holds false.
  task.extra["reminder"] = false;
  item.extra["alarm"] = false;
  EXPECT_EQ(column(merge::to_row(task, "u"), "reminder"), false);
  EXPECT_EQ(column(merge::to_row(item, "u"), "alarm"), false);
}

// A link or kind that is not set is still a column in the row, with null as its value, so that
// clearing it reaches the server. Enum values travel as lowercase words.
TEST(PlannerRows, OptionalLinksTravelAsNull) {
  domain::GradeItem g = grade(10);
  EXPECT_EQ(column(merge::to_row(g, "u"), "kind"), nullptr);
  g.kind = domain::GradeKind::Quiz;
  EXPECT_EQ(column(merge::to_row(g, "u"), "kind"), "quiz");

  domain::Note n = planner_fixture::titled_note("T", "B");
  n.id = "n1";
  n.date = "2026-01-01";
  EXPECT_EQ(column(merge::to_row(n, "u"), "task_id"), nullptr);

  domain::StudySession s{.id = "s1",
                         .task_id = {},
                         .class_id = "c1",
                         .minutes = 25,
                         .completed_at = 1000,
                         .mode = domain::StudyMode::Pomodoro};
  const row::Row session = merge::to_row(s, "u");
  EXPECT_EQ(column(session, "task_id"), nullptr);
  EXPECT_EQ(column(session, "mode"), "pomodoro");
  s.mode = domain::StudyMode::Timer;
  EXPECT_EQ(column(merge::to_row(s, "u"), "mode"), "timer");
}

// Takes one record of each type through its row and back. A task is returned directly, while the
// readers for classes, grades, study sessions and notes can refuse a row, so their results are
// checked before use or compared whole.
TEST(PlannerRows, RecordsComeBackFromTheirRows) {
  domain::TaskItem t = planner_fixture::task(
      "t1", "Essay",
      domain::Date{std::chrono::year{2026}, std::chrono::April, std::chrono::day{1}});
  t.class_id = "c1";
  t.done = true;
  t.kind = domain::TaskKind::Exam;
  t.estimate_minutes = 45;
  // Too large for 32 bits, so a conversion that narrows the instant on the way would be noticed.
  t.deleted_at = 1'700'000'000'000;
  const domain::TaskItem back = planner::task_from_row(pulled(merge::to_row(t, "u")));
  EXPECT_EQ(back.id, t.id);
  EXPECT_EQ(back.title, t.title);
  EXPECT_EQ(back.due, t.due);
  EXPECT_EQ(back.done, t.done);
  EXPECT_EQ(back.kind, t.kind);
  EXPECT_EQ(back.estimate_minutes, t.estimate_minutes);
  EXPECT_EQ(back.deleted_at, t.deleted_at);

  const domain::ClassItem c = planner_fixture::course(
      "c1", "Biology", {domain::DayIndex{1}}, planner_fixture::hm(9), planner_fixture::hm(10));
  const auto class_back = planner::class_from_row(pulled(merge::to_row(c, "u")));
  ASSERT_TRUE(class_back.has_value()) << class_back.error();
  EXPECT_EQ(class_back->name, "Biology");
  EXPECT_EQ(class_back->start, c.start);

  domain::GradeItem g = grade(17.5);
  g.kind = domain::GradeKind::Exam;
  // Compares the whole record against a result that may hold an error, so a refused row fails this
  // check as well.
  EXPECT_EQ(planner::grade_from_row(pulled(merge::to_row(g, "u"))), g);

  const domain::StudySession s{.id = "s1",
                               .task_id = "t1",
                               .class_id = {},
                               .minutes = 25,
                               .completed_at = 1'700'000'000'000,
                               .mode = domain::StudyMode::Pomodoro};
  EXPECT_EQ(planner::study_session_from_row(pulled(merge::to_row(s, "u"))), s);

  domain::Note n = planner_fixture::titled_note("T", "B");
  n.id = "n1";
  n.date = "2026-01-01";
  n.task_id = "t1";
  n.deleted_at = 1'700'000'000'000;
  const auto note_back = planner::note_from_row(pulled(merge::to_row(n, "u")));
  ASSERT_TRUE(note_back.has_value()) << note_back.error();
  EXPECT_EQ(note_back->task_id, n.task_id);
  EXPECT_EQ(note_back->deleted_at, n.deleted_at);
}

// Values another writer stored that this program cannot read: each is sent as stored, and a
// pulled row holding it gives a record whose row is that row again.
TEST(PlannerRows, ValuesTheReadCannotReadTravelAsStored) {
  // Each value is put into a record as if it had been read from such a row, then checked in the
  // outgoing row and after a full trip. unread is keyed by the record's field name, so "dueTime"
  // there becomes the column due_time.
  domain::TaskItem t = planner_fixture::task(
      "t1", "Essay",
      domain::Date{std::chrono::year{2027}, std::chrono::January, std::chrono::day{4}});
  t.unread["dueTime"] = "24:30";
  t.subtasks = {{.id = "s1", .title = "Step one", .done = false, .extra = {{"xMember", "keep-s"}}}};
  domain::TaskItem impossible = planner_fixture::task("t2", "Lab report");
  // The date is kept as unread text and the due field itself stays unset. The time beside it is
  // readable, and it must still be sent although the record has no usable date.
  impossible.unread["due"] = "2026-02-30";
  impossible.due_time = planner_fixture::clock(23, 30);
  domain::ClassItem c = planner_fixture::course("c1", "Biology", {domain::DayIndex{1}},
                                                planner_fixture::hm(9), planner_fixture::hm(10));
  c.unread["color"] = "magenta";
  // Placed in extra where the colour above goes into unread, so the two cases cover both ways a
  // class can carry a value that its fields do not hold.
  c.extra["modality"] = "blended";
  domain::GradeItem g = grade(17.5);
  g.unread["kind"] = "lab";

  struct Case {
    const char* name;
    row::Row row;
    std::string column;
    Json sent;
    // Reads a pulled row into a record and makes a row of it again. Each record type needs its own
    // reader, so every case brings its own function.
    std::function<row::Row(const Json&)> back;
  };
  const Case cases[] = {
      {"a time past the day", merge::to_row(t, "u"), "due_time", "24:30",
       [](const Json& r) { return merge::to_row(planner::task_from_row(r), "u"); }},
      {"a step's member", merge::to_row(t, "u"), "subtasks",
       Json::parse(R"([{"done":false,"id":"s1","title":"Step one","xMember":"keep-s"}])"),
       [](const Json& r) { return merge::to_row(planner::task_from_row(r), "u"); }},
      {"a date that does not exist", merge::to_row(impossible, "u"), "due", "2026-02-30",
       [](const Json& r) { return merge::to_row(planner::task_from_row(r), "u"); }},
      {"the time beside it", merge::to_row(impossible, "u"), "due_time", "23:30",
       [](const Json& r) { return merge::to_row(planner::task_from_row(r), "u"); }},
      {"a colour", merge::to_row(c, "u"), "color", "magenta",
       [](const Json& r) { return merge::to_row(*planner::class_from_row(r), "u"); }},
      {"a format", merge::to_row(c, "u"), "modality", "blended",
       [](const Json& r) { return merge::to_row(*planner::class_from_row(r), "u"); }},
      {"a grade kind", merge::to_row(g, "u"), "kind", "lab",
       [](const Json& r) { return merge::to_row(*planner::grade_from_row(r), "u"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(column(k.row, k.column), k.sent);
    // Compares the full row, not just the column under test, so a reader that keeps the odd value
    // but disturbs another column fails too.
    EXPECT_EQ(k.back(pulled(k.row)), k.row);
  }
  // The field changed here sends the change, whatever was stored.
  c.color = domain::SubjectColor::Teal;
  // The unread "magenta" is still in the record at this point. The typed field wins over it once
  // it holds a value, and the same goes for the due time set to 09:00 below.
  EXPECT_EQ(column(merge::to_row(c, "u"), "color"), "teal");
  t.due_time = planner_fixture::clock(9);
  EXPECT_EQ(column(merge::to_row(t, "u"), "due_time"), "09:00");
}

// A value of a type the record cannot hold, stored on the server by another writer: an edit of
// another field sends the row back as the server held it, that field's change alone; a change of
// the field itself sends the change. A date's rule cuts only an instant to its day.
TEST(PlannerRows, ValuesOfAnotherTypeGoBackAsTheServerHeldThem) {
  // Each case writes a value of the wrong type over a good row, reads the row, edits something
  // else and makes a row again. A task whose title is 42 and whose due date is moved must go back
  // with the title still 42 and only due changed.
  const domain::Date day{std::chrono::year{2027}, std::chrono::January, std::chrono::day{4}};
  const Json task_row = pulled(merge::to_row(planner_fixture::task("t1", "Essay", day), "u"));
  const Json class_row =
      pulled(merge::to_row(planner_fixture::course("c1", "Biology", {domain::DayIndex{1}},
                                                   planner_fixture::hm(9), planner_fixture::hm(10)),
                           "u"));
  const Json grade_row = pulled(merge::to_row(grade(17), "u"));
  // Turns an edit on a task into a function from row to row. It takes a plain function pointer, so
  // the lambdas given to it cannot capture anything.
  const auto through_task = [](void (*edit)(domain::TaskItem&)) {
    return [edit](const Json& r) {
      domain::TaskItem t = planner::task_from_row(r);
      edit(t);
      return pulled(merge::to_row(t, "u"));
    };
  };
  const auto retitle = through_task([](domain::TaskItem& t) { t.title = "Essay, final"; });
  struct Case {
    const char* name;
    // Refers to one of the three rows built above. They are shared between cases, so the loop
    // works on a copy.
    const Json& row;
    Json stored;  // {column: value} written over the row
    std::function<Json(const Json&)> edit;
    Json changed;  // {column: value} the edit changes
  };
  const Case cases[] = {
      {"a due date as a number",
       task_row,
       {{"due", 20261201}, {"due_time", 930}},
       retitle,
       {{"title", "Essay, final"}}},
      {"a due time as a number",
       task_row,
       {{"due_time", 930}},
       retitle,
       {{"title", "Essay, final"}}},
      {"steps as an object",
       task_row,
       Json{{"subtasks", {{"s1", {{"title", "x"}}}}}},
       retitle,
       {{"title", "Essay, final"}}},
      {"a task title as a number",
       task_row,
       {{"title", 42}},
       through_task([](domain::TaskItem& t) {
         t.due = domain::Date{std::chrono::year{2027}, std::chrono::February, std::chrono::day{1}};
       }),
       {{"due", "2027-02-01"}}},
      {"class days as an object",
       class_row,
       Json{{"days", {{"mon", true}}}},
       [](const Json& r) {
         domain::ClassItem c = *planner::class_from_row(r);
         c.name = "Cell Biology";
         return pulled(merge::to_row(c, "u"));
       },
       {{"name", "Cell Biology"}}},
      {"a grade date written out",
       grade_row,
       {{"date", "Dec 1, 2026"}},
       [](const Json& r) {
         domain::GradeItem g = *planner::grade_from_row(r);
         g.score = 18;
         return pulled(merge::to_row(g, "u"));
       },
       {{"score", 18}}},
      {"a grade date as an instant",
       grade_row,
       {{"date", "2027-01-02T09:00:00Z"}},
       [](const Json& r) { return pulled(merge::to_row(*planner::grade_from_row(r), "u")); },
       {{"date", "2027-01-02"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Json stored = k.row;
    stored.update(k.stored);
    // The expected row is the stored one with just the edited columns replaced. update overwrites
    // whole top-level values, so a stored object takes the place of an array instead of being
    // merged into it. In the last case nothing is edited: the instant is cut to "2027-01-02",
    // while "Dec 1, 2026" before it stays as written.
    Json expected = stored;
    expected.update(k.changed);
    EXPECT_EQ(k.edit(stored), expected);
  }

  // The field changed here sends the change.
  Json titled = task_row;
  // From here on the odd field itself is changed, and the new value must replace what was kept:
  // the title 42 becomes "Essay", the number in due becomes "2027-01-04", and the object in days
  // becomes the array [2].
  titled["title"] = 42;
  domain::TaskItem t = planner::task_from_row(titled);
  t.title = "Essay";
  EXPECT_EQ(column(merge::to_row(t, "u"), "title"), "Essay");
  Json stepped = task_row;
  stepped["subtasks"] = {{"s1", {{"title", "x"}}}};
  t = planner::task_from_row(stepped);
  t.subtasks = {{.id = "s2", .title = "Read", .done = false}};
  EXPECT_EQ(column(merge::to_row(t, "u"), "subtasks").size(), 1U);
  Json dated = task_row;
  dated["due"] = 20261201;
  t = planner::task_from_row(dated);
  t.due = day;
  EXPECT_EQ(column(merge::to_row(t, "u"), "due"), "2027-01-04");
  Json by_name = class_row;
  by_name["days"] = {{"mon", true}};
  domain::ClassItem c = *planner::class_from_row(by_name);
  c.days = {domain::DayIndex{2}};
  EXPECT_EQ(column(merge::to_row(c, "u"), "days"), Json::array({2}));
}

// A band's member travels with it; a pulled row holding the quiet hours and the scale as this
// profile sends them leaves both as the profile holds them, and quiet hours moved on the server
// keep the profile's other members.
TEST(PlannerRows, ProfileKeepsTheMembersOfItsScaleAndQuietHours) {
  // The row lists the bands from the highest min down, so A at 90 comes before B at 80 although
  // the profile holds them the other way round. Pulling that same row must not reorder the
  // profile's own list.
  domain::Profile local;
  local.extra["customScale"] = Json::parse(
      R"([{"letter":"B","min":80,"points":3},{"letter":"A","min":90,"points":4,"xBand":"b"}])");
  local.extra["quietHours"] = Json::parse(R"({"end":420,"start":1320,"weekdaysOnly":true})");
  const row::Row r = planner::profile_row(local, "u");
  EXPECT_EQ(column(r, "custom_scale"),
            Json::parse(R"([{"letter":"A","min":90,"points":4,"xBand":"b"},
                            {"letter":"B","min":80,"points":3}])"));
  const domain::Profile back = engine::profile_from_row(local, pulled(r));
  // The profile's list still starts with B. Taking the row's order would change the local profile
  // on a pull that brought nothing new.
  EXPECT_EQ(back.extra.at("customScale"), local.extra.at("customScale"));
  EXPECT_EQ(back.extra.at("quietHours"), local.extra.at("quietHours"));

  Json moved = pulled(r);
  // Moves the start from 1320 to 1380 and leaves the rest of the row alone. The new start is
  // taken, the end stays at 420, and weekdaysOnly is kept from the local profile.
  moved["quiet_start"] = 1380;
  EXPECT_EQ(engine::profile_from_row(local, moved).extra.at("quietHours"),
            Json::parse(R"({"end":420,"start":1380,"weekdaysOnly":true})"));
}

// A row that cannot become a record gives an empty result with an error text, so the caller can
// pass over that row and go on with the others.
TEST(PlannerRows, UnusablePulledRowsAreRefused) {
  EXPECT_FALSE(planner::grade_from_row(Json{{"id", 5}, {"score", "x"}}).has_value());
  EXPECT_FALSE(planner::study_session_from_row(Json{{"id", "s"}, {"minutes", 0}}).has_value());
  const auto note = planner::note_from_row(Json{{"date", "2026-01-01"}});
  // Has to stop the test on failure, since error may be read only when there is no value.
  ASSERT_FALSE(note.has_value());
  EXPECT_NE(note.error().find("invalid type"), std::string::npos) << note.error();
  // A class cannot do without its times: a start of "25:00" refuses the whole row, where a task
  // keeps a due time of "24:30" as an unread value.
  const auto cls = planner::class_from_row(
      Json{{"id", "c"}, {"name", "X"}, {"days", {1}}, {"start", "25:00"}, {"end", "10:00"}});
  EXPECT_FALSE(cls.has_value());
}

// The number of attention days is present twice, as a field with 4 and in extra with 3, and the
// field wins. Keys that exist in extra alone are sent under their column names, so termName
// becomes term_name.
TEST(PlannerRows, ProfileRowAddsExtrasTheFormLacks) {
  domain::Profile p;
  p.username = "sam";
  p.theme = domain::ProfileTheme::Dark;
  p.attention_days = 4;
  p.extra = {{"quotes", {"Keep going"}}, {"attentionDays", 3}, {"termName", "Spring"}};
  const row::Row r = planner::profile_row(p, "u");
  EXPECT_EQ(column(r, "theme"), "dark");
  EXPECT_EQ(column(r, "quotes"), Json::array({"Keep going"}));
  EXPECT_EQ(column(r, "attention_days"), 4);
  EXPECT_EQ(column(r, "term_name"), "Spring");
}

// The whole state goes into the single column data. An empty state is sent as an empty object, not
// as null.
TEST(PlannerRows, GameStateRowCarriesOnlyKeptCollections) {
  EXPECT_EQ(column(planner::game_state_row({{"xp", {{"total", 10}}}}, "u"), "data"),
            (Json{{"xp", {{"total", 10}}}}));
  EXPECT_EQ(column(planner::game_state_row(Json::object(), "u"), "data"), Json::object());
}

// The server decides for the keys it has columns for, even by leaving them out: the three keys
// checked in the loop are removed, and feeds becomes an empty list. A key that it does not know,
// localOnly, stays. Texts are trimmed, so " fresh " becomes "fresh".
TEST(PlannerRows, PulledProfileFollowsTheServerForItsOwnKeys) {
  domain::Profile local;
  local.username = "old";
  local.attention_days = 4;
  local.extra = {{"pingsReadAt", 5},
                 {"termSetupPrompted", true},
                 {"quotes", {"old"}},
                 {"postClassNudge", false},
                 {"localOnly", "stays"}};
  const Json row = {
      {"username", "new"}, {"quotes", {" fresh "}}, {"attention_days", 4.0}, {"theme", "dark"}};
  const domain::Profile merged = engine::profile_from_row(local, row);
  EXPECT_EQ(merged.username, "new");
  EXPECT_EQ(merged.theme, domain::ProfileTheme::Dark);
  // The row holds 4.0, a floating-point number, which is not accepted as a count. The result is 3,
  // not the local 4, so an unusable value does not leave the old one in place.
  EXPECT_EQ(merged.attention_days, 3);
  EXPECT_EQ(merged.extra.value("quotes", Json()), Json::array({"fresh"}));
  EXPECT_EQ(merged.extra.value("feeds", Json()), Json::array());
  for (const char* gone : {"pingsReadAt", "termSetupPrompted", "postClassNudge"}) {
    EXPECT_FALSE(merged.extra.contains(gone)) << gone;
  }
  EXPECT_EQ(merged.extra.value("localOnly", Json()), "stays");

  // The same number as an integer is accepted.
  EXPECT_EQ(engine::profile_from_row(local, {{"attention_days", 4}}).attention_days, 4);
}

// Ownership needs an exact text match. Rows b to e and g are refused for another user, a missing
// id, a null, different letter case and a number. These five add to the 1 already counted and give
// 6, and the two rows kept stay in their order.
TEST(PlannerRows, RowsOfAnotherAccountAreRefusedAsUnreadable) {
  const std::vector<Json> rows = {
      {{"id", "a"}, {"user_id", "me"}},
      {{"id", "b"}, {"user_id", "someone"}},
      {{"id", "c"}},
      {{"id", "d"}, {"user_id", nullptr}},
      {{"id", "e"}, {"user_id", "ME"}},
      {{"id", "f"}, {"user_id", "me"}},
      {{"id", "g"}, {"user_id", 1}},
  };
  std::uint64_t unreadable = 1;  // counts add up across tables
  const auto kept = planner::own_rows(rows, "me", unreadable);
  ASSERT_EQ(kept.size(), 2U);
  EXPECT_EQ(kept[0]["id"], "a");
  EXPECT_EQ(kept[1]["id"], "f");
  EXPECT_EQ(unreadable, 6U);

  std::uint64_t none_signed_in = 0;
  // With no user signed in, the empty id must not match a row whose own user_id is empty, or such
  // rows would be taken in as this user's.
  EXPECT_TRUE(planner::own_rows({{{"id", "x"}, {"user_id", ""}}}, "", none_signed_in).empty());
  EXPECT_EQ(none_signed_in, 1U);
}

// An item is accepted when it is an object whose id is a string. A number, a null or a missing id
// is refused, and so are an array and a bare string, even with the right text in them.
TEST(PlannerRows, WebItemNeedsATextId) {
  struct Case {
    Json value;
    bool item;
  };
  const Case cases[] = {
      {{{"id", "p1"}, {"date", "2026-01-01"}}, true},
      {{{"id", 12}}, false},
      {{{"id", nullptr}}, false},
      {{{"taskId", "t"}}, false},
      {Json::array({"p1"}), false},
      {"p1", false},
  };
  for (const Case& c : cases) {
    const auto item = planner::WebItem::from_value(c.value);
    EXPECT_EQ(item.has_value(), c.item) << c.value;
    if (item) {
      EXPECT_EQ(item->id, "p1");
      // The item keeps the complete value beside the id, so members it does not interpret, such as
      // date, are still there when it is written back.
      EXPECT_EQ(item->value, c.value);
    }
  }
}

}  // namespace planner_rows_test
}  // namespace quillmark::sync
