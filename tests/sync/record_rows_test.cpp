/*
 * Checks the mapping of classes, notes, grades, task plans and study sessions between documents
 * and table rows, in both directions. One test compares the column order of all five mappers with
 * the table definitions; the others feed in missing, mistyped or out-of-range values and look at
 * what is sent or read back. As with profiles, a column or key left out (kAbsent) is a different
 * result from one holding null, and the expected values depend on that difference.
 */
#include "sync/record_rows.hpp"

#include <gtest/gtest.h>

#include "sync/columns.hpp"
#include "sync/row_lookup.hpp"

namespace quillmark::sync::map {
namespace record_rows_test {

using nlohmann::json;
using row_lookup::column;
using row_lookup::key;
using row_lookup::kAbsent;

// Keeps the row's own order, which the column comparison relies on.
std::vector<std::string> names(const row::Row& r) {
  std::vector<std::string> out;
  for (const auto& [name, value] : r.entries()) out.push_back(name);
  return out;
}

TEST(RecordRows, EveryMapperWritesItsTablesColumnsInOrder) {
  // One document serves all five mappers, each picking out its own keys. It has to be complete
  // because some columns, such as a note's date or a session's mode, are left out when their key
  // is missing.
  const json full = {{"id", "x"},        {"classId", "c"},     {"date", "2026-01-01"},
                     {"title", "t"},     {"body", "b"},        {"taskId", "k"},
                     {"score", 1},       {"max", 2},           {"weight", 1},
                     {"minutes", 25},    {"mode", "timer"},    {"priority", 1},
                     {"completedAt", 5}, {"name", "n"},        {"short", "s"},
                     {"color", 1},       {"days", {1}},        {"start", 540},
                     {"end", 600},       {"remindBefore", 10}, {"alarm", true}};
  struct Case {
    const char* table;
    row::Row row;
  };
  const Case cases[] = {
      {"classes", class_to_row(full, "u")},
      {"notes", note_to_row(full, "u")},
      {"grades", grade_to_row(full, "u")},
      {"task_plans", task_plan_to_row(full, "u")},
      {"study_sessions", study_session_to_row(full, "u")},
  };
  for (const auto& c : cases) {
    // The variable may share the namespace's name because a name before :: is looked up among
    // namespaces and types alone.
    const auto columns = *columns::table_columns(c.table);
    EXPECT_EQ(names(c.row), std::vector<std::string>(columns.begin(), columns.end())) << c.table;
  }
}

// The check-in columns depend on asyncOnline: without a true there, all four go out as null even
// if an interval is set.
TEST(RecordRows, OnlineFieldsPassOnlyValidCheckIns) {
  struct Case {
    json doc;
    json every, time, anchor, async;
  };
  // An interval of 1 or 2 passes, while 0, 4 and the float 2.0 become null. With a valid interval,
  // a missing or unusable time falls back to 1080 and a missing anchor to 1970-01-01. The time is
  // less strict about its type: 600.0 is sent as 600, but 90.5, "600", -5 and 1440 are replaced.
  // Without a valid interval no defaults are added, though an anchor that was given is still sent.
  const Case cases[] = {
      {{{"asyncOnline", false}, {"checkinEvery", 2}}, nullptr, nullptr, nullptr, nullptr},
      {{{"checkinEvery", 2}}, nullptr, nullptr, nullptr, nullptr},
      {{{"asyncOnline", true}, {"checkinEvery", 2}}, 2, 1080, "1970-01-01", true},
      {{{"asyncOnline", true}, {"checkinEvery", 2.0}, {"checkinAnchor", "2026-01-05"}},
       nullptr,
       nullptr,
       "2026-01-05",
       true},
      {{{"asyncOnline", true}, {"checkinEvery", 1}, {"checkinTime", 600.0}},
       1,
       600,
       "1970-01-01",
       true},
      {{{"asyncOnline", true}, {"checkinEvery", 1}, {"checkinTime", 1440}},
       1,
       1080,
       "1970-01-01",
       true},
      {{{"asyncOnline", true}, {"checkinEvery", 1}, {"checkinTime", -5}},
       1,
       1080,
       "1970-01-01",
       true},
      {{{"asyncOnline", true}, {"checkinEvery", 1}, {"checkinTime", 90.5}},
       1,
       1080,
       "1970-01-01",
       true},
      {{{"asyncOnline", true}, {"checkinEvery", 1}, {"checkinTime", "600"}},
       1,
       1080,
       "1970-01-01",
       true},
      {{{"asyncOnline", true}, {"checkinEvery", 4}}, nullptr, nullptr, nullptr, true},
      {{{"asyncOnline", true}, {"checkinEvery", 0}}, nullptr, nullptr, nullptr, true},
  };
  for (const auto& c : cases) {
    const row::Row r = class_to_row(c.doc, "u");
    EXPECT_EQ(column(r, "checkin_every_days"), c.every) << c.doc.dump();
    EXPECT_EQ(column(r, "checkin_time"), c.time) << c.doc.dump();
    EXPECT_EQ(column(r, "checkin_anchor"), c.anchor) << c.doc.dump();
    EXPECT_EQ(column(r, "async_online"), c.async) << c.doc.dump();
  }
  // Reading fills in the same two defaults, here for a null time and a missing anchor.
  const json pulled =
      row_to_class({{"async_online", true}, {"checkin_every_days", 3}, {"checkin_time", nullptr}});
  EXPECT_EQ(pulled["checkinTime"], 1080);
  EXPECT_EQ(pulled["checkinAnchor"], "1970-01-01");
}

TEST(RecordRows, ClassFieldsFallBackBothWays) {
  // Modality is matched by exact case, so "Online" is sent as null, as is a meeting address that
  // isn't a link.
  const row::Row sent = class_to_row({{"modality", "Online"}, {"meetingUrl", "not a link"}}, "u");
  EXPECT_EQ(column(sent, "modality"), nullptr);
  EXPECT_EQ(column(sent, "meeting_url"), nullptr);
  EXPECT_EQ(column(sent, "archived"), false);
  EXPECT_EQ(column(sent, "extra_reminders"), json::array());
  EXPECT_EQ(column(class_to_row({{"modality", "hybrid"}}, "u"), "modality"), "hybrid");

  struct Case {
    json row;
    const char* key_name;
    json expected;
  };
  // Reading drops what writing would have made null or a default: an unknown modality, an archived
  // flag other than a real true, reminders that arrive as text, and an unreadable deletion time
  // all leave their key out.
  const Case cases[] = {
      {{{"modality", "Online"}}, "modality", kAbsent},
      {{{"archived", false}}, "archived", kAbsent},
      {{{"archived", "true"}}, "archived", kAbsent},
      {{{"archived", true}}, "archived", true},
      {{{"extra_reminders", "[]"}}, "reminders", kAbsent},
      {{{"deleted_at", "yesterday"}}, "deletedAt", kAbsent},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(key(row_to_class(c.row), c.key_name), c.expected) << c.row.dump();
  }
}

TEST(RecordRows, NotesGradesPlansAndSessions) {
  // No class is an empty string in the document and null in the row; the check on classId below
  // covers the way back.
  EXPECT_EQ(column(note_to_row({{"classId", ""}}, "u"), "class_id"), nullptr);
  EXPECT_EQ(column(note_to_row({{"date", "2026-01-05T10:00:00.000Z"}}, "u"), "date"), "2026-01-05");
  // A date is shortened when it is an instant but otherwise not checked: an empty text and the
  // number 5 go out unchanged, and a missing date leaves the column out.
  EXPECT_EQ(column(note_to_row({{"date", ""}}, "u"), "date"), "");
  EXPECT_EQ(column(note_to_row({{"date", 5}}, "u"), "date"), 5);
  EXPECT_EQ(column(note_to_row(json::object(), "u"), "date"), kAbsent);
  EXPECT_EQ(column(note_to_row({{"taskId", ""}}, "u"), "task_id"), nullptr);
  // With no id in the document the id column is skipped, so the row starts with user_id.
  EXPECT_EQ(names(note_to_row(json::object(), "u")).front(), "user_id");

  const json note = row_to_note({{"class_id", nullptr}, {"updated_at", "x"}, {"task_id", nullptr}});
  EXPECT_EQ(note["classId"], "");
  EXPECT_EQ(note["updatedAt"], 0);
  EXPECT_FALSE(note.contains("taskId"));
  EXPECT_FALSE(note.contains("deletedAt"));

  struct Score {
    json value;
    json expected;
  };
  // Text is read as a number once the blanks around it are ignored, so " 17.5 " gives 17.5. A
  // boolean is not taken as 1 but becomes null.
  for (const auto& s : {Score{17, 17.0}, Score{" 17.5 ", 17.5}, Score{"abc", nullptr},
                        Score{true, nullptr}, Score{nullptr, nullptr}}) {
    const json grade = row_to_grade({{"score", s.value}});
    EXPECT_EQ(grade["score"], s.expected) << s.value.dump();
    // Needed beside the comparison above, because 17 and 17.0 compare equal in JSON and an integer
    // score would pass unnoticed.
    EXPECT_TRUE(grade["score"].is_null() || grade["score"].is_number_float());
  }
  EXPECT_EQ(row_to_grade(json::object())["score"], nullptr);
  // A missing kind is sent as null, and that null adds no key when read back.
  EXPECT_EQ(column(grade_to_row(json::object(), "u"), "kind"), nullptr);
  EXPECT_FALSE(row_to_grade({{"kind", nullptr}}).contains("kind"));

  // The priority must be an integer within range: 3 stays, 3.0 and "3" have the wrong type, and 0
  // and 4 lie outside.
  for (const auto& [value, expected] : std::vector<std::pair<json, json>>{
           {3, 3}, {3.0, nullptr}, {"3", nullptr}, {0, nullptr}, {4, nullptr}}) {
    EXPECT_EQ(row_to_task_plan({{"priority", value}})["priority"], expected) << value.dump();
  }

  // Zero is a real completion time here and becomes the epoch, unlike a profile's ping time, where
  // zero is sent as null.
  EXPECT_EQ(column(study_session_to_row({{"completedAt", 0}}, "u"), "completed_at"),
            "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(column(study_session_to_row({{"completedAt", "5"}}, "u"), "completed_at"), nullptr);
  EXPECT_EQ(column(study_session_to_row(json::object(), "u"), "mode"), kAbsent);
  // An unknown mode is read as timer, and a missing completion time as 0.
  const json session = row_to_study_session({{"mode", "Pomodoro"}, {"minutes", "25"}});
  EXPECT_EQ(session["mode"], "timer");
  EXPECT_EQ(session["minutes"], 25.0);
  EXPECT_EQ(session["completedAt"], 0);
  // The whole text has to be a number; the leading 25 is not picked out of "25 min".
  EXPECT_EQ(row_to_study_session({{"minutes", "25 min"}})["minutes"], nullptr);
}

}  // namespace record_rows_test
}  // namespace quillmark::sync::map
