/*
 * Checks the three ways of asking for a variable: present looks only at whether the name is set,
 * raw returns the bytes unchanged, and text returns them only when they are valid UTF-8. Two tests
 * build the Environment from a map and the last one reads the real process.
 */
#include "app/environment/environment.hpp"

#include <gtest/gtest.h>

namespace quillmark::app {
namespace environment_test {

TEST(Environment, PresenceCountsEmptyAndInvalidValues) {
  const Environment env({{"QUILLMARK_NO_NOTICES", ""},
                         {"QUILLMARK_DB", "/tmp/\xFF.sqlite"},
                         {"QUILLMARK_MEMORY_SECRETS", "0"}});
  EXPECT_TRUE(env.present("QUILLMARK_NO_NOTICES"));
  // A value of "0" still counts as present, so it does not switch off a flag read this way.
  EXPECT_TRUE(env.present("QUILLMARK_MEMORY_SECRETS"));
  EXPECT_FALSE(env.present("QUILLMARK_SNAPSHOT"));
  EXPECT_EQ(env.raw("QUILLMARK_DB"), "/tmp/\xFF.sqlite");
  EXPECT_EQ(env.raw("QUILLMARK_NO_NOTICES"), "");
}

TEST(Environment, TextNeedsValidUtf8) {
  const Environment env({{"QUILLMARK_THEME", "dark ocean"},
                         {"QUILLMARK_SCREEN", "w\xC3\xA9\x65k"},
                         {"QUILLMARK_SHEET", "ta\xFFsk"},
                         {"QUILLMARK_TEXT", "\xED\xA0\x80"},  // an encoded surrogate
                         {"QUILLMARK_NOTE", "\xC0\xAF"},      // an overlong form
                         {"QUILLMARK_SIZE", ""}});
  EXPECT_EQ(env.text("QUILLMARK_THEME"), "dark ocean");
  EXPECT_EQ(env.text("QUILLMARK_SCREEN"), "w\xC3\xA9\x65k");
  EXPECT_EQ(env.text("QUILLMARK_SHEET"), std::nullopt);
  EXPECT_EQ(env.text("QUILLMARK_TEXT"), std::nullopt);
  EXPECT_EQ(env.text("QUILLMARK_NOTE"), std::nullopt);
  // Empty text is valid and stays distinct from an unset name, which gives nullopt.
  EXPECT_EQ(env.text("QUILLMARK_SIZE"), "");
  EXPECT_EQ(env.text("QUILLMARK_STATE"), std::nullopt);
}

TEST(Environment, FromProcessSeesSetAndEmptyVariables) {
  ::setenv("QUILLMARK_TEST_EMPTY", "", 1);
  ::setenv("QUILLMARK_TEST_VALUE", "a=b", 1);
  // Both variables are set before this call and removed only after the last read.
  const auto env = Environment::from_process();
  EXPECT_EQ(env.raw("QUILLMARK_TEST_EMPTY"), "");
  EXPECT_EQ(env.raw("QUILLMARK_TEST_VALUE"), "a=b");
  ::unsetenv("QUILLMARK_TEST_EMPTY");
  ::unsetenv("QUILLMARK_TEST_VALUE");
}

}  // namespace environment_test
}  // namespace quillmark::app
