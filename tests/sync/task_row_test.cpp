/*
 * Checks both directions between a task document and its table row, task_to_row() for a push and
 * row_to_task() for a pull, along with the instant conversions iso_of_ms() and ms_of_iso(). The
 * directions treat unusable values differently: a push sends null or an empty list in the column,
 * while a pull leaves out some keys altogether.
 */
#include "sync/task_row.hpp"

#include <gtest/gtest.h>

#include "sync/columns.hpp"
#include "sync/map_rules.hpp"

namespace quillmark::sync::map {
namespace task_row_test {

// Returns a copy, as v points into the local row. The marker text keeps a missing column apart
// from one that holds null.
json pushed(const json& doc, std::string_view column) {
  const row::Row r = task_to_row(doc, "u1");
  const json* v = r.find(column);
  return v == nullptr ? json("<absent>") : *v;
}

TEST(TaskRow, PushFollowsTheColumnOrderAndItsRules) {
  const json doc = {{"id", "t1"},          {"title", "Essay"},   {"classId", ""},
                    {"due", "2026-12-03"}, {"dueTime", "17:00"}, {"done", false},
                    {"reminder", true},    {"kind", "exam"},     {"deletedAt", 0}};
  const row::Row r = task_to_row(doc, "u1");
  std::vector<std::string> names;
  for (const auto& [name, value] : r.entries()) names.push_back(name);
  // Compares names and order at once. The document sets only some of these columns, and the rest
  // must be present all the same.
  const auto columns = *columns::table_columns("tasks");
  EXPECT_EQ(names, std::vector<std::string>(columns.begin(), columns.end()));
  EXPECT_EQ(*r.find("class_id"), nullptr);  // the Inbox
  EXPECT_EQ(*r.find("user_id"), "u1");
  EXPECT_EQ(*r.find("subtasks"), json::array());
  EXPECT_EQ(*r.find("remind_leads"), json::array());
  EXPECT_EQ(*r.find("deleted_at"), nullptr);
  // Without a title the row has one pair fewer.
  json untitled = doc;
  untitled.erase("title");
  EXPECT_EQ(task_to_row(untitled, "u1").entries().size(), 20U);
}

TEST(TaskRow, InvalidValuesAreSentAsNull) {
  struct Case {
    json doc;
    const char* column;
    json expected;
  };
  // A time needs a valid date, so 09:00 is dropped along with 2024-02-30. Estimates are rounded
  // before the range check: 0.5 becomes 1 and passes, but 0.4 becomes 0 and 1440.5 becomes 1441,
  // both out of range. Reminder leads come out rounded, in falling order and without duplicates,
  // so 60 appears once. The deletedAt of -9.3e18 lies below the smallest int64, about -9.22e18.
  const Case cases[] = {
      {{{"due", "2024-02-30"}, {"dueTime", "09:00"}}, "due", nullptr},
      {{{"due", "2024-02-30"}, {"dueTime", "09:00"}}, "due_time", nullptr},
      {{{"due", "2024-02-03"}, {"dueTime", "9:05"}}, "due_time", nullptr},
      {{{"due", "2024-02-03"}, {"dueTime", "24:00"}}, "due_time", nullptr},
      {{{"due", "2024-02-03"}, {"dueTime", "12:60"}}, "due_time", nullptr},
      {{{"due", "2024-02-03"}, {"dueTime", "12:59"}}, "due_time", "12:59"},
      {{{"estimateMinutes", 0.4}}, "estimate_minutes", nullptr},
      {{{"estimateMinutes", 0.5}}, "estimate_minutes", 1},
      {{{"estimateMinutes", 1440.4}}, "estimate_minutes", 1440},
      {{{"estimateMinutes", 1440.5}}, "estimate_minutes", nullptr},
      {{{"estimateMinutes", "30"}}, "estimate_minutes", nullptr},
      {{{"snoozedUntil", 0}}, "snoozed_until", nullptr},
      {{{"snoozedUntil", 1700000000123}}, "snoozed_until", "2023-11-14T22:13:20.123Z"},
      {{{"snoozedUntil", -1e300}}, "snoozed_until", nullptr},  // before any year written
      {{{"deletedAt", -9.3e18}}, "deleted_at", nullptr},
      {{{"repeat", "daily"}}, "repeat_rule", "daily"},
      {{{"subtasks", nullptr}}, "subtasks", json::array()},
      {{{"remindLeads", {15, "60", 30.4, 0, 99999, 60, nullptr, "x", 1440}}},
       "remind_leads",
       {1440, 60, 30, 15}},
      {{{"deletedAt", 1700000000123}}, "deleted_at", "2023-11-14T22:13:20.123Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pushed(c.doc, c.column), c.expected) << c.doc.dump() << " " << c.column;
  }
}

TEST(TaskRow, PullKeepsOnlyWhatReadsBack) {
  struct Case {
    json row;
    const char* key;
    json expected;  // "<absent>": no key
  };
  // An epoch snoozed_until yields no key, yet an epoch deleted_at comes back as 0. A time loses
  // its seconds and needs a date beside it. A lead of true reads as 1. A repeat_rule of daily is
  // not read back, although a push sends it.
  const Case cases[] = {
      {{{"class_id", nullptr}}, "classId", ""},
      {json::object(), "classId", ""},
      {{{"due", "2026-01-05"}, {"due_time", "09:30:00"}}, "dueTime", "09:30"},
      {{{"due", nullptr}, {"due_time", "09:30"}}, "dueTime", nullptr},
      {{{"due", "2026-02-30"}}, "due", nullptr},
      {{{"remind_leads", json::array()}}, "remindLeads", "<absent>"},
      {{{"remind_leads", {true}}}, "remindLeads", {1}},
      {{{"snoozed_until", "1970-01-01T00:00:00Z"}}, "snoozedUntil", "<absent>"},
      {{{"deleted_at", "1970-01-01T00:00:00Z"}}, "deletedAt", 0},
      {{{"deleted_at", "2024-03-05 14:07:09.5+00"}}, "deletedAt", 1709647629500},
      {{{"repeat_rule", "daily"}}, "repeat", "<absent>"},
      {{{"repeat_rule", "Weekly"}}, "repeat", "<absent>"},
      {{{"repeat_rule", "monthly"}}, "repeat", "monthly"},
      {{{"subtasks", "[]"}}, "subtasks", "<absent>"},
      {{{"kind", nullptr}}, "kind", "<absent>"},
      {{{"user_id", "u1"}}, "user_id", "<absent>"},
  };
  for (const auto& c : cases) {
    const json doc = row_to_task(c.row);
    const json got = doc.contains(c.key) ? doc[c.key] : json("<absent>");
    EXPECT_EQ(got, c.expected) << c.row.dump() << " " << c.key;
  }
}

TEST(TaskRow, InstantTexts) {
  struct Case {
    std::int64_t ms;
    std::optional<std::string> text;
  };
  // The instant -1 belongs to the day before the epoch, so the split into day and time must round
  // down, not towards zero. Years past 9999 carry a plus sign. The last row is one day above the
  // int64 minimum and still has no text.
  const Case cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
      {1700000000123, "2023-11-14T22:13:20.123Z"},
      {253402300800000, "+10000-01-01T00:00:00.000Z"},
      {-62167219200001, "-0001-12-31T23:59:59.999Z"},
      {std::numeric_limits<std::int64_t>::max(), std::nullopt},
      {std::numeric_limits<std::int64_t>::min(), std::nullopt},
      {std::numeric_limits<std::int64_t>::min() + 86'400'000, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(iso_of_ms(c.ms), c.text) << c.ms;
  EXPECT_EQ(ms_of_iso("2024-03-05T14:07:09.5Z"), 1709647629500);
  EXPECT_EQ(ms_of_iso("  2024-03-05T14:07:09.5Z "), 1709647629500);
  // An offset ahead of UTC is subtracted: +0130 is 90 minutes, or 5,400,000 ms. It may be written
  // without a colon, and a space may stand in place of the T.
  EXPECT_EQ(ms_of_iso("2024-03-05 14:07:09+0130"), 1709647629000 - 90 * 60'000);
  EXPECT_EQ(ms_of_iso("2024-03-05"), std::nullopt);
  EXPECT_EQ(ms_of_iso("soon"), std::nullopt);
}

}  // namespace task_row_test
}  // namespace quillmark::sync::map
