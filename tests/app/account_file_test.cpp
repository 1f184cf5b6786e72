/*
 * Checks how an account id becomes part of a file name and where that file sits beside the base
 * planner file. Paths are compared as text only, and the tests create none of the files they name.
 */
#include "app/life/account_file.hpp"

#include <gtest/gtest.h>

namespace quillmark::app {
namespace account_file_test {

TEST(AccountFile, SanitizesEachCharacterToOneUnderscore) {
  struct Case {
    std::string id;
    std::string expected;
  };
  const Case cases[] = {
      {"a.b c", "a_b_c"},
      {"user_2x", "user_2x"},
      {"\xC3\xA9", "_"},            // é: two bytes, one character
      {"\xF0\x9F\x98\x80x", "_x"},  // an emoji: four bytes, one character
      {"AbC-09", "AbC-09"},
      {"a/../b", "a____b"},  // no path separators survive
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize_account_id(c.id), c.expected) << c.id;
}

TEST(AccountFile, NamesTheFileBesideTheBase) {
  struct Case {
    std::string base;
    std::string id;
    std::string expected;
  };
  // The account part goes before the last extension only, so a.b.db gives a.b-account-u1.db. A
  // leading dot belongs to the stem, a name without an extension gets .sqlite, and an empty name,
  // as in /data/, gets the stem quillmark.
  const Case cases[] = {
      {"/data/quillmark.sqlite", "u1", "/data/quillmark-account-u1.sqlite"},
      {"quillmark.sqlite", "u1", "quillmark-account-u1.sqlite"},
      {"/data/planner", "u1", "/data/planner-account-u1.sqlite"},
      {"/data/.planner", "u1", "/data/.planner-account-u1.sqlite"},
      {"/data/a.b.db", "u1", "/data/a.b-account-u1.db"},
      {"/data/quillmark.sqlite", "", "/data/quillmark-account-.sqlite"},
      {"/data/quillmark.sqlite", "user 1/x", "/data/quillmark-account-user_1_x.sqlite"},
      {"/data/", "u1", "/data/quillmark-account-u1.sqlite"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(account_database_path(c.base, c.id).string(), c.expected) << c.base;
  }
}

TEST(AccountFile, StemThatIsNotTextFallsBack) {
  // The byte 0xFF never occurs in UTF-8. A stem made of such bytes is replaced by quillmark.
  EXPECT_EQ(account_database_path("/d/\xFF\xFE.sqlite", "u").string(),
            "/d/quillmark-account-u.sqlite");
  // A bad extension becomes .sqlite and leaves the stem p alone.
  EXPECT_EQ(account_database_path("/d/p.\xFF", "u").string(), "/d/p-account-u.sqlite");
}

}  // namespace account_file_test
}  // namespace quillmark::app
