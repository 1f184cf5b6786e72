/*
 * Checks where the planner database, its data directory and its guard directory end up for a given
 * set of environment variables. Each test hands the functions a map of variables and leaves the
 * process environment alone. Tests that look at the disk first take a path from scratch, so
 * whatever exists there afterwards was made during the test.
 */
#include "app/life/data_location.hpp"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"

namespace quillmark::app {
namespace data_location_test {

namespace fs = std::filesystem;

Environment env(std::map<std::string, std::string, std::less<>> vars) {
  return Environment(std::move(vars));
}

// Returns a path that does not exist yet: leftovers are removed and nothing is created, so a test
// can tell what was made later.
fs::path scratch(const char* name) {
  const auto dir = testing::fresh_database_path().parent_path() / name;
  fs::remove_all(dir);
  return dir;
}

TEST(DataLocation, AnEmptyDatabaseVariableIsRefused) {
  const auto chosen = choose_base_database(env({{"QUILLMARK_DB", ""}}));
  ASSERT_FALSE(chosen.has_value());
  EXPECT_NE(chosen.error().find("QUILLMARK_DB is set but empty"), std::string::npos);
}

// The byte 0xFF is never valid in UTF-8, so the value has to reach the path without any text
// conversion. HOME is given so that a data directory made by mistake would show up.
TEST(DataLocation, TheDatabaseVariableIsUsedAsItStands) {
  const auto home = scratch("home-unused");
  const auto chosen =
      choose_base_database(env({{"QUILLMARK_DB", "rel/\xFF.sqlite"}, {"HOME", home.string()}}));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->path, fs::path("rel/\xFF.sqlite"));
  EXPECT_FALSE(fs::exists(home));  // no data directory is made
  EXPECT_EQ(guard_directory(chosen->path, env({})), fs::path("rel"));
}

TEST(DataLocation, TheGuardStaysWhereNoOtherUserCanWrite) {
  const auto root = scratch("guard-folders");
  const auto own = root / "own";
  const auto shared = root / "shared";
  const auto runtime = root / "runtime";
  for (const auto& [dir, mode] : {std::pair{own, 0700}, {shared, 01777}, {runtime, 0700}}) {
    fs::create_directories(dir);
    // An explicit chmod is needed because the umask limits the modes create_directories gives.
    // 01777 means writable by everyone with the sticky bit, as /tmp usually is.
    ASSERT_EQ(::chmod(dir.c_str(), static_cast<mode_t>(mode)), 0);
  }
  const auto with_runtime = env({{"XDG_RUNTIME_DIR", runtime.string()}});
  // This comes from the function under test, so the cases that use it only prove that spellings
  // agree. The checks after the loop pin its parent folder and show that b.sqlite gets a different
  // guard.
  const auto keyed = guard_directory(shared / "a.sqlite", with_runtime);
  struct Case {
    const char* what;
    fs::path base;
    Environment environment;
    fs::path guard;
  };
  const Case cases[] = {
      {"a private folder keeps it", own / "p.sqlite", with_runtime, own},
      {"a folder still to be made keeps it", root / "later" / "p.sqlite", with_runtime,
       root / "later"},
      {"a shared folder sends it to the runtime folder", shared / "a.sqlite", with_runtime, keyed},
      {"any spelling of the same planner", shared / "." / "a.sqlite", with_runtime, keyed},
      {"a shared folder without a runtime folder keeps it, to be refused", shared / "a.sqlite",
       env({}), shared},
      {"a shared runtime folder is no refuge", shared / "a.sqlite",
       env({{"XDG_RUNTIME_DIR", shared.string()}}), shared},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guard_directory(c.base, c.environment), c.guard) << c.what;
  }
  EXPECT_EQ(keyed.parent_path(), runtime / "app.quillmark.QuillMark");
  EXPECT_NE(guard_directory(shared / "b.sqlite", with_runtime), keyed);
  EXPECT_EQ(guard_directory("planner.sqlite", env({})).parent_path(), fs::path());
}

TEST(DataLocation, DefaultDirectoryFollowsXdgThenHome) {
  EXPECT_EQ(default_data_directory(env({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}})),
            fs::path("/x/data/app.quillmark.QuillMark"));
  // A relative XDG_DATA_HOME is not a base directory.
  EXPECT_EQ(default_data_directory(env({{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}})),
            fs::path("/h/.local/share/app.quillmark.QuillMark"));
}

TEST(DataLocation, TheDataDirectoryIsPrivate) {
  const auto home = scratch("home-private");
  const auto chosen = choose_base_database(env({{"HOME", home.string()}}));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->warning, "");
  const auto dir = home / ".local/share/app.quillmark.QuillMark";
  EXPECT_EQ(chosen->path, dir / "quillmark.sqlite");
  for (const auto& made : {home, home / ".local", home / ".local/share", dir}) {
    // The word struct is needed here, since a function named stat exists too.
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
    // The mask drops the file type bits. Each level from home down must be 0700, not just the
    // last.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
}

TEST(DataLocation, AFileInTheWayIsReportedAndStartUpGoesOn) {
  const auto home = scratch("home-blocked");
  fs::create_directories(home / ".local");
  std::ofstream(home / ".local/share") << "not a directory";
  const auto chosen = choose_base_database(env({{"HOME", home.string()}}));
  ASSERT_TRUE(chosen.has_value());
  // Finding the text at position 0 is a prefix test, so the warning may go on after the system's
  // reason.
  EXPECT_EQ(chosen->warning.rfind("could not create " +
                                      (home / ".local/share/app.quillmark.QuillMark").string() +
                                      ": Not a directory",
                                  0),
            0u)
      << chosen->warning;
}

}  // namespace data_location_test
}  // namespace quillmark::app
