/*
 * Checks which addresses may be opened and how the system opener is started for them.
 * LinkOpenerTest fills a temporary folder with files of different names, modes and kinds, and
 * judges check_openable and the recording opener by them without starting a program. StandInOpener
 * points PATH at a scripted xdg-open, which leaves its arguments in a file that the tests read
 * back. A test there must install the script before it expects a start to succeed. Because PATH
 * belongs to the whole process, the fixture puts the old value back after each test.
 */
#include "integrations/link_opener.hpp"

#include "test_support.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace quillmark::integrations {
namespace link_opener_test {

using testing::TempFolder;

// export.docx is the plain case that must be accepted. The others depart from it in one respect,
// such as an execute bit, a .desktop ending in either letter case, a symbolic link or a folder, so
// a wrong verdict points at one rule.
class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make("export.docx", 0644);
    make("my notes.ics", 0600);
    make("run.sh", 0755);
    make("evil.desktop", 0644);
    make("EVIL.DESKTOP", 0644);
    // The link leads to a file that is accepted under its own path, so a refusal of link.docx can
    // come only from its being a link.
    std::filesystem::create_symlink(path("export.docx"), path("link.docx"));
    std::filesystem::create_directory(path("folder"));
  }
  std::string path(const std::string& name) const { return (temp_.path() / name).string(); }
  // The unnamed stream is destroyed at the end of its statement, so the content is written and the
  // file closed before chmod. chmod then sets the exact mode, which the umask would otherwise
  // trim.
  void make(const std::string& name, mode_t mode) const {
    std::ofstream(path(name)) << "content";
    ::chmod(path(name).c_str(), mode);
  }
  TempFolder temp_;
};

TEST_F(LinkOpenerTest, OpensOnlyWebAndMailAddressesAndSavedFiles) {
  struct Case {
    std::string address;
    // An empty kind means the address must be refused.
    std::optional<OpenTarget::Kind> kind;
  };
  // Some entries differ by very little. An upper-case scheme is accepted. A bare "?" after a mail
  // address passes, but a field without a name does not. "%61" is an encoded "a", so "%61ttach" is
  // caught only if field names are decoded before they are compared.
  const std::vector<Case> cases = {
      {"https://meet.example.com/abc?pwd=1", OpenTarget::Kind::Web},
      {"http://example.com", OpenTarget::Kind::Web},
      {"HTTPS://Example.com/Path", OpenTarget::Kind::Web},
      {"https://example.com/a b", OpenTarget::Kind::Web},
      {path("export.docx"), OpenTarget::Kind::File},
      {path("my notes.ics"), OpenTarget::Kind::File},
      {"file://" + path("export.docx"), std::nullopt},
      {"FILE:///etc/passwd", std::nullopt},
      {path("evil.desktop"), std::nullopt},
      {path("EVIL.DESKTOP"), std::nullopt},
      {path("run.sh"), std::nullopt},
      {path("link.docx"), std::nullopt},
      {path("folder"), std::nullopt},
      {path("missing.pdf"), std::nullopt},
      {"-https://example.com", std::nullopt},
      {"--help", std::nullopt},
      {"export.docx", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"mailto:someone@example.com", OpenTarget::Kind::Mail},
      {"MAILTO:Tutor@Example.org", OpenTarget::Kind::Mail},
      {"mailto:a@example.com,b@example.com?cc=c@example.com&Subject=Lab%201&body=Hi%0Athere",
       OpenTarget::Kind::Mail},
      {"mailto:?subject=Study%20group", OpenTarget::Kind::Mail},
      {"mailto:a@example.com?", OpenTarget::Kind::Mail},
      // Fields some mail programs read as files of the student's to attach.
      {"mailto:a@example.com?attach=/home/me/.ssh/id_rsa", std::nullopt},
      {"mailto:a@example.com?subject=x&ATTACHMENT=~/notes.db", std::nullopt},
      {"mailto:a@example.com?%61ttach=/etc/passwd", std::nullopt},
      {"mailto:a@example.com?=x", std::nullopt},
      {"mailto:", std::nullopt},
      {"ftp://example.com/file", std::nullopt},
      {"https://", std::nullopt},
      {"https://example.com/\nsecond", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto checked = check_openable(c.address);
    // A mismatch has to end the test here, because the lines below read both the result and the
    // expected kind.
    ASSERT_EQ(checked.has_value(), c.kind.has_value()) << c.address;
    if (checked) {
      EXPECT_EQ(checked->kind, *c.kind) << c.address;
      EXPECT_EQ(checked->address, c.address) << c.address;  // passed on unchanged
    } else {
      EXPECT_FALSE(checked.error().empty());
    }
  }
}

TEST_F(LinkOpenerTest, RecordingOpenerKeepsOnlyWhatItWouldOpen) {
  RecordingLinkOpener opener;
  EXPECT_TRUE(opener.open("https://example.com/one").has_value());
  EXPECT_FALSE(opener.open("file:///etc/passwd").has_value());
  EXPECT_TRUE(opener.open(path("my notes.ics")).has_value());
  // Three calls were made but two targets are expected, in call order: the refused file address
  // leaves no trace.
  const std::vector<OpenTarget> expected = {{OpenTarget::Kind::Web, "https://example.com/one"},
                                            {OpenTarget::Kind::File, path("my notes.ics")}};
  EXPECT_EQ(opener.opened(), expected);
}

// PATH holds only a folder with a stand-in xdg-open that writes its arguments down and ends
// with the status it is given, after a pause when asked.
class StandInOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // The value is copied before setenv runs, since changing the variable may invalidate the
    // pointer that getenv gave.
    old_path_ = path != nullptr ? path : "";
    ::setenv("PATH", temp_.path().c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", old_path_.c_str(), 1); }
  // A gated opener waits (at most 20 s) until the gate file appears.
  void install(int status, bool gated = false) const {
    // Installing again overwrites the earlier script, so one test can go through several exit
    // statuses.
    const auto script = temp_.path() / "xdg-open";
    std::ofstream out(script);
    out << "#!/bin/sh\n";
    if (gated) {
      // sleep and mv are called by full path because PATH no longer leads to the system's folders.
      // The gate is polled up to 400 times, 0.05 s apart.
      out << "n=0; while [ ! -e '" << gate().string() << "' ] && [ $n -lt 400 ]; do "
          << "/bin/sleep 0.05; n=$((n+1)); done\n";
    }
    // Written whole, then moved into place: a reader never sees half of it.
    out << "printf '%s|' \"$#\" \"$@\" > '" << args_file().string() << ".part'\n/bin/mv '"
        << args_file().string() << ".part' '" << args_file().string() << "'\nexit " << status
        << "\n";
    // The script must be flushed and closed before it is run, or the shell could meet a partial or
    // busy file.
    out.close();
    ::chmod(script.c_str(), 0700);
  }
  std::filesystem::path gate() const { return temp_.path() / "gate"; }
  std::filesystem::path args_file() const { return temp_.path() / "args"; }
  // The script writes the argument count and then the arguments, each followed by a bar, so one
  // argument "x" reads "1|x|". If the opener has not written yet, the stream fails to open and the
  // result is an empty string.
  std::string args() const {
    std::ifstream in(args_file());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempFolder temp_;
  std::string old_path_;
};

TEST_F(StandInOpener, RefusesBeforeStartingTheOpener) {
  // A working opener is in place, so the failures below come from the address check and not from a
  // missing program.
  install(0);
  SystemLinkOpener opener;
  for (const char* address : {"file:///etc/passwd", "--help", "javascript:alert(1)",
                              "mailto:a@example.com?attach=/etc/passwd"}) {
    const auto refused = opener.run(address);
    ASSERT_FALSE(refused.has_value()) << address;
    // run passes on the reason given by check_openable unchanged.
    EXPECT_EQ(refused.error(), check_openable(address).error());
    EXPECT_FALSE(opener.open(address).has_value()) << address;
  }
  EXPECT_FALSE(std::filesystem::exists(args_file()));
}

// Running the opener gives its exit status; the address is its one argument, blanks and all.
TEST_F(StandInOpener, RunWaitsForTheOpenerAndGivesItsExitStatus) {
  SystemLinkOpener opener;
  for (const int status : {0, 3, 4}) {
    SCOPED_TRACE(status);
    install(status);
    // Without this, the arguments of the previous round could satisfy the comparison below.
    std::filesystem::remove(args_file());
    // A status such as 3 comes back as a value, not as an error: the opener did start.
    EXPECT_EQ(opener.run("https://example.com/a b"), status);
    EXPECT_EQ(args(), "1|https://example.com/a b|");
  }
  install(0);
  EXPECT_EQ(opener.run("mailto:tutor@example.org?subject=Lab 2"), 0);
  EXPECT_EQ(args(), "1|mailto:tutor@example.org?subject=Lab 2|");
}

TEST_F(StandInOpener, OpenReturnsBeforeTheOpenerEndsAndOnlyAMissingOpenerFails) {
  SystemLinkOpener opener;
  install(4, true);
  // Returns while the opener still waits at its gate, and its failure is not reported.
  EXPECT_TRUE(opener.open("https://example.com").has_value());
  // The script writes its arguments after the gate, so their absence shows that open did not wait
  // for it to end.
  EXPECT_FALSE(std::filesystem::exists(args_file()));
  // Creating the empty file is enough to open the gate.
  std::ofstream(gate()) << "";
  // Polls for up to 400 times 50 ms, about 20 s. The file is renamed into place, so once it exists
  // it is complete.
  for (int i = 0; i < 400 && !std::filesystem::exists(args_file()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(args(), "1|https://example.com|");

  // PATH now leads to a folder without xdg-open, so the start itself fails.
  std::filesystem::remove(temp_.path() / "xdg-open");
  const auto missing = opener.run("https://example.com");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), std::strerror(ENOENT));
  // open ignored exit status 4 above, but it does report that the program could not be started.
  const auto not_started = opener.open("https://example.com");
  ASSERT_FALSE(not_started.has_value());
  EXPECT_EQ(not_started.error(), std::strerror(ENOENT));
}

}  // namespace link_opener_test
}  // namespace quillmark::integrations
