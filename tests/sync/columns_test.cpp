/*
 * Pins down how rows are narrowed to a table's known columns before a write: which table names are
 * accepted, which rows are refused, and which columns survive. scope_rows gives back either the
 * narrowed rows or an error whose exact text is checked here, and column_list joins the names
 * those rows hold.
 */
#include "sync/columns.hpp"

#include <gtest/gtest.h>

namespace quillmark::sync::columns {
namespace columns_test {

using row::Row;

TEST(SyncColumns, KnowsExactlyTheEightTables) {
  for (const char* name : {"classes", "tasks", "grades", "notes", "task_plans", "study_sessions",
                           "profiles", "game_state"}) {
    EXPECT_TRUE(table_columns(name).has_value()) << name;
  }
  for (const char* name : {"kept", "", "Tasks"}) EXPECT_FALSE(table_columns(name)) << name;
  EXPECT_EQ(table_columns("classes")->size(), 29U);
  EXPECT_EQ(table_columns("tasks")->size(), 21U);
  EXPECT_EQ(table_columns("profiles")->size(), 20U);
}

TEST(SyncColumns, ScopingRefusesUnknownTablesAndRowsWithoutTheirKeys) {
  EXPECT_EQ(scope_rows("kept", {}).error().display(), "kept is not a table this client writes");
  EXPECT_TRUE(scope_rows("tasks", {})->empty());
  // A null key counts as missing: user_id is present here but holds nullptr, and the whole call
  // fails.
  const auto missing = scope_rows("tasks", {Row{{"id", "t1"}, {"user_id", nullptr}}});
  EXPECT_EQ(missing.error().display(),
            "tasks: a row is missing user_id, which is not safe to omit");
  EXPECT_TRUE(scope_rows("profiles", {Row{{"user_id", "u1"}}}).has_value());
}

TEST(SyncColumns, ScopingKeepsOnlyColumnsEveryRowHoldsInTableOrder) {
  const std::vector<Row> rows = {
      Row{{"title", "A"}, {"id", "t1"}, {"user_id", "u"}, {"estimate_minutes", 30}, {"bogus", 1}},
      Row{{"id", "t2"}, {"user_id", "u"}, {"title", "B"}, {"title", "ignored"}},
  };
  // Only t1 holds estimate_minutes, so it is dropped from t1 too. Of the two titles in t2, the
  // first wins.
  const auto scoped = scope_rows("tasks", rows);
  ASSERT_TRUE(scoped.has_value());
  EXPECT_EQ(column_list(*scoped), "id,user_id,title");
  EXPECT_EQ((*scoped)[1].to_json(), R"({"id":"t2","user_id":"u","title":"B"})");
  // Without scoping, column_list is a union in first-seen order.
  EXPECT_EQ(column_list({Row{{"a", 1}, {"b", 2}}, Row{{"b", 3}, {"c", 4}}}), "a,b,c");
  EXPECT_EQ(column_list({}), "");
}

}  // namespace columns_test
}  // namespace quillmark::sync::columns
