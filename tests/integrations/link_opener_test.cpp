#include "integrations/link_opener.hpp"

#include "test_support.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

namespace quillmark::integrations {
namespace link_opener_test {

using testing::TempFolder;

class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make("export.docx", 0644);
    make("my notes.ics", 0600);
    make("run.sh", 0755);
    make("evil.desktop", 0644);
    make("EVIL.DESKTOP", 0644);
    std::filesystem::create_symlink(path("export.docx"), path("link.docx"));
    std::filesystem::create_directory(path("folder"));
  }
  std::string path(const std::string& name) const { return (temp_.path() / name).string(); }
  void make(const std::string& name, mode_t mode) const {
    std::ofstream(path(name)) << "content";
    ::chmod(path(name).c_str(), mode);
  }
  TempFolder temp_;
};

TEST_F(LinkOpenerTest, OpensOnlyWebAddressesAndSavedFiles) {
  struct Case {
    std::string address;
    std::optional<OpenTarget::Kind> kind;
  };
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
      {"mailto:someone@example.com", std::nullopt},
      {"ftp://example.com/file", std::nullopt},
      {"https://", std::nullopt},
      {"https://example.com/\nsecond", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto checked = check_openable(c.address);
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
  const std::vector<OpenTarget> expected = {{OpenTarget::Kind::Web, "https://example.com/one"},
                                            {OpenTarget::Kind::File, path("my notes.ics")}};
  EXPECT_EQ(opener.opened(), expected);
}

TEST(SystemLinkOpener, RefusesBeforeReachingTheDesktop) {
  // No GUI application exists here; a refused address must fail on its own merits first.
  SystemLinkOpener opener;
  const auto refused = opener.open("file:///etc/passwd");
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), check_openable("file:///etc/passwd").error());
  EXPECT_FALSE(opener.open("https://example.com").has_value());  // no desktop to ask
}

}  // namespace link_opener_test
}  // namespace quillmark::integrations
