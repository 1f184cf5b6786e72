/*
 * Checks how a sound's bytes are put in a per-user folder under a temporary directory, and when a
 * file already there may be used again. Each test gets a fresh directory, plants something at the
 * folder's or file's name, calls prepare_sound_file and looks at the type, mode, inode and content
 * left behind. Links are looked at themselves, not followed.
 */
#include "app/desktop/focus_sound.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"

namespace quillmark::app {
namespace focus_sound_test {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& path, const std::string& text) {
  // The stream is a temporary, so the file is closed and complete when this statement ends.
  std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat because stat would describe a link's target and hide that a link is still there.
struct stat lstat_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

class SoundFile : public ::testing::Test {
 protected:
  // The folder's path is worked out but not created, so a test can decide what lies there first.
  void SetUp() override {
    temp = testing::fresh_database_path().replace_extension("tmp");
    fs::create_directories(temp);
    folder = temp / ("quillmark-" + std::to_string(::geteuid()));
    file = folder / "quillmark-rain-1.wav";
  }
  void TearDown() override { fs::remove_all(temp); }

  // Eight bytes, as long as "RIFFxxxx" and "keep me!", so comparing sizes alone would not tell
  // them apart.
  const std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F', 1, 2, 3, 4};
  std::string as_text() const { return {bytes.begin(), bytes.end()}; }
  fs::path temp, folder, file;
};

TEST_F(SoundFile, WrittenPrivatelyAndReusedOnlyWhenTheBytesAreOurs) {
  struct Case {
    const char* before;  // what lies at the file's name first
    bool reused;
  };
  const Case cases[] = {
      {"nothing", false},
      {"the same bytes", true},
      {"other bytes of the same length", false},
      {"a shorter file", false},
      {"a link to another file", false},
  };
  const fs::path elsewhere = temp / "victim.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    write_all(elsewhere, "keep me!");
    const std::string before = c.before;
    if (before == "the same bytes") write_all(file, as_text());
    if (before == "other bytes of the same length") write_all(file, "RIFFxxxx");
    if (before == "a shorter file") write_all(file, "RIFF");
    if (before == "a link to another file") fs::create_symlink(elsewhere, file);
    // symlink_status sees the link itself. With nothing there the inode is taken as 0, which
    // cannot match the new file's.
    const ino_t inode_before = fs::exists(fs::symlink_status(file)) ? lstat_of(file).st_ino : 0;

    const auto prepared = prepare_sound_file(temp, "rain", bytes);
    ASSERT_TRUE(prepared.has_value()) << prepared.error();
    EXPECT_EQ(*prepared, file);
    const struct stat after = lstat_of(file);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    EXPECT_EQ(read_all(file), as_text());
    EXPECT_EQ(after.st_ino == inode_before, c.reused);
    // A reused file keeps the mode this test wrote it with, so the private mode is expected of new
    // files alone.
    if (!c.reused) {
      EXPECT_EQ(after.st_mode & 0777, 0600u);
    }
    // Writing through the link would have changed this file.
    EXPECT_EQ(read_all(elsewhere), "keep me!");
    EXPECT_EQ(lstat_of(folder).st_mode & 0777, 0700u);
  }
}

// The first call creates the folder; the second finds it at 0777 and must bring it back to 0700.
TEST_F(SoundFile, TheFolderIsMadeForItsOwnerAndNarrowedWhenTooOpen) {
  ASSERT_TRUE(prepare_sound_file(temp, "waves", bytes).has_value());
  EXPECT_EQ(lstat_of(folder).st_mode & 0777, 0700u);
  fs::permissions(folder, fs::perms::all);
  ASSERT_TRUE(prepare_sound_file(temp, "waves", bytes).has_value());
  EXPECT_EQ(lstat_of(folder).st_mode & 0777, 0700u);
}

TEST_F(SoundFile, RefusesAFolderItDoesNotOwnOrThatIsALink) {
  const fs::path planted = temp / "planted";
  fs::create_directory(planted);
  fs::create_directory_symlink(planted, folder);
  const auto through_link = prepare_sound_file(temp, "rain", bytes);
  EXPECT_FALSE(through_link.has_value());
  EXPECT_TRUE(fs::is_empty(planted));

  // Skips just the rest; the link checks above have run by now.
  if (::geteuid() != 0) GTEST_SKIP() << "another user's folder needs root to plant";
  // Removes the link, not the folder it leads to.
  fs::remove(folder);
  fs::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
  // Root could write here regardless of the mode, so the refusal has to come from looking at the
  // owner.
  EXPECT_FALSE(prepare_sound_file(temp, "rain", bytes).has_value());
  EXPECT_FALSE(fs::exists(file));
}

// A plain file in the directory's place and a path whose parents are missing must both give an
// error with a message.
TEST_F(SoundFile, AnUnusableTemporaryDirectoryIsAnError) {
  const fs::path not_a_folder = temp / "plain-file";
  write_all(not_a_folder, "x");
  for (const fs::path& dir : {not_a_folder, temp / "missing" / "deeper"}) {
    const auto prepared = prepare_sound_file(dir, "rain", bytes);
    ASSERT_FALSE(prepared.has_value()) << dir;
    EXPECT_FALSE(prepared.error().empty());
  }
}

}  // namespace focus_sound_test
}  // namespace quillmark::app
