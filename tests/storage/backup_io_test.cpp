/*
 * Exercises write_file_atomically and read_backup_text on real files, each test in a TempDir of
 * its own. The write tests check the target's content and count the directory's entries, after a
 * successful replacement and after a failed one. The read tests compare the exact error text for
 * input that is refused, and a FIFO is read on a second thread so that a blocked open shows as a
 * timeout.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <filesystem>
#include <fstream>

#include "storage/backup_io.hpp"
#include "storage_test_support.hpp"

namespace backup_io_test {

using namespace quillmark::storage;
using quillmark::storage::testing::read_file;
using quillmark::storage::testing::TempDir;
namespace fs = std::filesystem;

TEST(BackupWrite, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
  TempDir dir;
  const fs::path target = dir.path() / "quillmark-backup-2026-03-05.json";
  ASSERT_TRUE(write_file_atomically(target, "old\n"));
  ASSERT_TRUE(write_file_atomically(target, "new\n"));
  EXPECT_EQ(read_file(target), "new\n");
  // One entry means the target alone: a temporary file left beside it would make two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST(BackupWrite, AFullDiskKeepsThePreviousBackup) {
  TempDir dir;
  const fs::path target = dir.path() / "b.json";
  ASSERT_TRUE(write_file_atomically(target, "precious\n"));
  // A file-size limit makes the write fail as a full disk would, even for root.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ ends the process by default; ignored, it lets the oversized write return an error
  // instead.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  // Copying the old limits leaves the hard limit alone, so the soft one can be raised again
  // afterwards.
  struct rlimit tiny = old;
  tiny.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  auto r = write_file_atomically(target, "replacement that does not fit\n");
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  // Checked only now because the limit covers every file the process writes, test reports
  // included.
  EXPECT_FALSE(r);
  EXPECT_EQ(read_file(target), "precious\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST(BackupRead, RefusesWhatNoBackupCouldBe) {
  TempDir dir;
  const fs::path good = dir.path() / "good.json";
  ASSERT_TRUE(write_file_atomically(good, "{\"app\":\"QuillMark\"}"));
  EXPECT_EQ(read_backup_text(good).value(), "{\"app\":\"QuillMark\"}");

  const fs::path binary = dir.path() / "bad.json";
  // The byte 0xFF occurs nowhere in valid UTF-8.
  ASSERT_TRUE(write_file_atomically(binary, std::string("{\"a\":\"\xff\"}")));
  EXPECT_EQ(read_backup_text(binary).error(), "Could not read that file: it is not UTF-8 text.");

  // The file's 19 bytes exceed the limit of 4, which the message shows as 0 MB.
  EXPECT_EQ(read_backup_text(good, 4).error(),
            "Could not read that file: it is larger than 0 MB, which no QuillMark backup is.");
  EXPECT_EQ(read_backup_text(dir.path()).error(),
            "Could not read that file: it is not a regular file.");
  EXPECT_EQ(read_backup_text(dir.path() / "missing.json").error(),
            "Could not read that file: No such file or directory");
}

// A FIFO with no writer must be refused at once, not wait for one while the window hangs.
TEST(BackupRead, AFifoIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const fs::path fifo = dir.path() / "backup.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // std::launch::async forces a real thread; a deferred call would never become ready in wait_for.
  auto read = std::async(std::launch::async, [&] { return read_backup_text(fifo); });
  if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Let the blocked read go so the test can end.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    // Opening the write end completes the reader's blocked open, and closing it gives that reader
    // end of file.
    if (writer >= 0) ::close(writer);
    read.wait();
    FAIL() << "reading a FIFO waited for a writer";
  }
  const auto result = read.get();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Could not read that file: it is not a regular file.");
}

}  // namespace backup_io_test
