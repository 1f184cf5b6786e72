/*
 * Builds errors through their factory functions and compares each debug text with an exact
 * literal, so a change of field order, quoting or spacing fails here.
 */
#include <gtest/gtest.h>

#include "storage/storage_error.hpp"

namespace quillmark::storage {
namespace storage_error_test {

// The debug text is what start-up prints after "Error: " when the planner cannot be opened.
TEST(StorageError, DebugTextNamesTheKindAndItsFields) {
  // The second `sql` row pins the escaping: a quote inside the message gains a backslash and a
  // single backslash is doubled, while the number fields stay bare.
  const struct {
    StorageError error;
    const char* debug;
  } cases[] = {
      {StorageError::sql(14, "unable to open database file"),
       R"(Sql { code: 14, message: "unable to open database file" })"},
      {StorageError::sql(1, R"(near "x": syntax \ error)"),
       R"(Sql { code: 1, message: "near \"x\": syntax \\ error" })"},
      {StorageError::json("expected value at line 1"), R"(Json("expected value at line 1"))"},
      {StorageError::future_schema(10, 9), "FutureSchema { found: 10, supported: 9 }"},
      {StorageError::unknown_sync_table("pets"), R"(UnknownSyncTable("pets"))"},
      {StorageError::account_cache_not_empty(), "AccountCacheNotEmpty"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.debug(), c.debug);
}

}  // namespace storage_error_test
}  // namespace quillmark::storage
