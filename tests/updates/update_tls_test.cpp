// The update check and download through the real HTTP client against an HTTPS server whose
// certificate comes from a throwaway authority, which is the only one trusted.

#include <sodium.h>

#include <gtest/gtest.h>

#include "updates/sha256_hex.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sync/tls_update_server.hpp"
#include "updates/download.hpp"
#include "updates/download_policy.hpp"
#include "updates/manifest.hpp"
#include "updates/minisign.hpp"
#include "updates/update_error.hpp"
#include "updates/version.hpp"
#include "updates/update_fixtures.hpp"

namespace quillmark::updates {
namespace update_tls_test {

namespace fs = std::filesystem;
using quillmark::testing::update_fixture;
using quillmark::testing::update_fixture_key;
using quillmark::testing::TlsUpdateServer;

// A file that can't be opened gives an empty string, not an error. RunKey::sign relies on this: a
// signature file that was never written comes back as the same empty result as a failed run.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns everything after the first newline, including any later lines and the final newline.
// Text without a newline comes back whole, because npos + 1 wraps to 0.
std::string second_line(const std::string& text) { return text.substr(text.find('\n') + 1); }

using quillmark::testing::sha256_hex;

// A minisign key made for this run, so that a manifest naming this run's port can be signed by
// minisign itself.
class RunKey {
 public:
  // Runs the minisign command line tool, which must be on the PATH. -W makes a key without a
  // password, so neither this call nor sign stops at a prompt, and -f overwrites an earlier pair.
  // Failure is only recorded in ok_, so a test has to check ok() before using the key.
  explicit RunKey(const fs::path& folder) : folder_(folder) {
    ok_ = run("minisign -G -W -f -p '" + (folder_ / "run.pub").string() + "' -s '" +
              (folder_ / "run.key").string() + "'");
  }
  bool ok() const { return ok_; }
  std::string public_line() const { return second_line(read_file(folder_ / "run.pub")); }
  // The signature file of `manifest`, or empty when minisign failed.
  std::string sign(const std::string& manifest) const {
    const fs::path file = folder_ / "manifest.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream would still be open when minisign reads the file and could leave it short.
    std::ofstream(file, std::ios::binary) << manifest;
    if (!run("minisign -S -s '" + (folder_ / "run.key").string() + "' -m '" + file.string() +
             "' -t 'quillmark update'")) {
      return {};
    }
    return read_file(file.string() + ".minisig");
  }

 private:
  static bool run(const std::string& command) {
    // Only an exit status of 0 counts as success. The tool's output is discarded, so a missing
    // minisign and a failed one look the same here.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }
  fs::path folder_;
  bool ok_ = false;
};

std::string kind_of(const UpdateError& error) {
  // Indexed by the position of the active alternative in UpdateError::kind, so index 4 gives
  // "Mismatch". The names must stay in the order of those alternatives, and a new one needs its
  // name here at the same place.
  static const char* const kNames[] = {"NotConfigured", "Unreachable", "BadSignature",
                                       "Unreadable",    "Mismatch",    "Save"};
  return kNames[error.kind.index()];
}

// Bytes that differ from place to place, so a cut or a changed byte shows in the digest.
std::string payload(std::size_t size) {
  std::string bytes(size, '\0');
  // i * 31 alone would repeat every 256 bytes. Adding i / 251 shifts the pattern as it goes: byte
  // 0 is 0, but byte 256 is (7936 + 1) % 256 = 1.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) % 256);
  return bytes;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own server
// and an empty request log.
class UpdateOverTls : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on against a server
  // that failed to start.
  void SetUp() override { ASSERT_EQ(server.error(), ""); }

  // The platform is fixed to "linux", which is the key the manifest's downloads must use for a
  // release to be found.
  Channel channel(const std::string& manifest_url, const std::string& key,
                  std::vector<std::string> allowed, std::string ca_file) const {
    return Channel{.manifest_url = manifest_url,
                   .key = key,
                   .download_hosts = std::move(allowed),
                   .platform = "linux",
                   .ca_file = std::move(ca_file)};
  }

  TlsUpdateServer server;
  const std::vector<std::string> hosts{"localhost"};
};

// Walks the whole path: sign a manifest, serve it, check for an offer, download it, then compare
// the saved bytes and the server's request log.
TEST_F(UpdateOverTls, OffersAndDownloadsAVerifiedReleaseTrustingOnlyTheThrowawayAuthority) {
  const RunKey key(server.folder("key"));
  ASSERT_TRUE(key.ok()) << "minisign could not make a key";
  const std::string app = payload(300'000);
  server.put("QuillMark-0.3.0.AppImage", app);
  const nlohmann::json manifest{{"version", "0.3.0"},
                                {"notes", "Calmer Today page."},
                                {"downloads",
                                 {{"linux",
                                   {{"url", server.url("/QuillMark-0.3.0.AppImage")},
                                    {"sha256", sha256_hex(app)},
                                    {"size", app.size()}}}}}};
  // The signature covers exact bytes, so the served text and the signed text must match. Both come
  // from dump(2) on the same unchanged object; another indent in either place would break
  // verification.
  server.put("native-latest.json", manifest.dump(2));
  const std::string signature = key.sign(manifest.dump(2));
  ASSERT_FALSE(signature.empty()) << "minisign could not sign";
  server.put("native-latest.json.minisig", signature);

  const auto offered = check(
      channel(server.url("/native-latest.json"), key.public_line(), hosts, server.authority()),
      "0.2.3");
  ASSERT_TRUE(offered) << offered.error().display();
  // The result has two layers: the outer one holds a release or an error, the inner one is empty
  // when there is nothing to offer. Both are asserted before the double dereference below.
  ASSERT_TRUE(offered->has_value());
  const Release& release = **offered;
  EXPECT_EQ(release.version.text, "0.3.0");
  EXPECT_EQ(release.size, app.size());
  EXPECT_EQ(release.sha256, sha256_hex(app));
  EXPECT_EQ(release.notes, "Calmer Today page.");

  // The test does not create the two nested folders itself, and their path contains a space.
  const fs::path folder = server.folder("home") / "Downloads" / "QuillMark updates";
  const auto saved = download(release, folder, hosts, net::http_stream, server.authority());
  ASSERT_TRUE(saved) << saved.error().display();
  EXPECT_EQ(*saved, folder / "QuillMark-0.3.0.AppImage");
  EXPECT_EQ(read_file(*saved), app);
  EXPECT_FALSE(fs::exists(folder / "QuillMark-0.3.0.part"));

  std::vector<std::string> paths;
  for (const auto& request : server.requests()) {
    paths.push_back(request["path"].get<std::string>());
    EXPECT_TRUE(request["authorization"].is_null()) << request.dump();
  }
  // Compares the full list, so a repeated, extra or reordered request fails too: manifest, then
  // signature, then the file.
  EXPECT_EQ(paths, (std::vector<std::string>{"/native-latest.json", "/native-latest.json.minisig",
                                             "/QuillMark-0.3.0.AppImage"}));
}

TEST_F(UpdateOverTls, RefusesAnUnverifiedManifestAndAnyOtherAuthority) {
  const std::string key = update_fixture_key();
  const std::vector<std::string> fixture_hosts{"releases.quillmark.test"};
  struct Case {
    std::string label, manifest, signature;
    bool rogue_port;
    bool trust_throwaway;  // false: the system's store alone
    std::string expected;  // the offered version, or the error's kind
  };
  // The first case is the control. Each later case changes one thing from it, so its refusal can
  // be put down to that change.
  const std::vector<Case> cases{
      {"good", "manifest.json", "manifest.json.minisig", false, true, "0.3.0"},
      {"legacy signature", "manifest.json", "legacy.minisig", false, true, "BadSignature"},
      {"signed by another key", "manifest.json", "other_key.minisig", false, true, "BadSignature"},
      {"tampered manifest", "tampered.json", "tampered.json.minisig", false, true, "BadSignature"},
      {"certificate of another authority", "manifest.json", "manifest.json.minisig", true, true,
       "Unreachable"},
      {"throwaway authority not trusted", "manifest.json", "manifest.json.minisig", false, false,
       "Unreachable"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A separate name per case keeps one case's manifest and signature from being served to
    // another.
    const std::string name = "case" + std::to_string(i) + ".json";
    server.put(name, update_fixture(c.manifest));
    // Whichever fixture supplies the signature, it is served under the manifest's own name plus
    // ".minisig".
    server.put(name + ".minisig", update_fixture(c.signature));
    const std::string url = c.rogue_port ? server.rogue_url("/" + name) : server.url("/" + name);
    // The log grows across the cases of this test, so the check below compares against the count
    // taken just before this one.
    const std::size_t before = server.requests().size();
    const auto result = check(
        channel(url, key, fixture_hosts, c.trust_throwaway ? server.authority() : ""), "0.2.3");
    std::string got;
    if (!result) {
      got = kind_of(result.error());
    } else {
      // No case expects "none", so a check that succeeds without an offer still fails the
      // comparison.
      got = *result ? (*result)->version.text : "none";
    }
    EXPECT_EQ(got, c.expected) << c.label;
    if (c.expected == "Unreachable") {
      // Refused in the handshake: no request reached the server.
      EXPECT_EQ(server.requests().size(), before) << c.label;
    }
  }
}

TEST_F(UpdateOverTls, EveryBadDownloadLeavesNoPartialFile) {
  const std::string app = payload(200'000);
  std::string changed = app;
  // Flipping the lowest bit keeps the length at 200,000 bytes, so the size matches and only the
  // digest can reveal the change.
  changed[100'000] = static_cast<char>(changed[100'000] ^ 1);
  server.put("app.AppImage", app);
  server.put("long.AppImage", app + "!");
  server.put("short.AppImage", app.substr(0, app.size() - 1));
  server.put("changed.AppImage", changed);
  struct Case {
    std::string label, url, expected;
  };
  const std::vector<Case> cases{
      {"connection drops mid-body", server.url("/cut/app.AppImage"), "Unreachable"},
      {"one byte longer", server.url("/long.AppImage"), "Mismatch"},
      {"one byte shorter", server.url("/short.AppImage"), "Mismatch"},
      {"one byte changed", server.url("/changed.AppImage"), "Mismatch"},
      {"not found", server.url("/gone.AppImage"), "Unreachable"},
      {"certificate of another authority", server.rogue_url("/app.AppImage"), "Unreachable"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Every case promises the size and digest of the intact app; only the URL differs.
    const Release release{.version = *parse_version("0.3.0"),
                          .url = c.url,
                          .sha256 = sha256_hex(app),
                          .size = app.size(),
                          .notes = {}};
    // Each case gets its own folder, so a leftover file is blamed on the case that wrote it.
    const fs::path folder = server.folder("downloads" + std::to_string(i));
    const auto saved = download(release, folder, hosts, net::http_stream, server.authority());
    // Must be fatal, since error() may not be read from a successful result.
    ASSERT_FALSE(saved) << c.label;
    EXPECT_EQ(kind_of(saved.error()), c.expected) << c.label << ": " << saved.error().display();
    // Covers the finished file as well as the partial one. is_empty throws if the folder does not
    // exist.
    EXPECT_TRUE(fs::is_empty(folder)) << c.label;
  }
}

TEST_F(UpdateOverTls, NoUpdateRequestCarriesATokenEvenAcrossARedirectToAnotherHost) {
  const std::string app = payload(50'000);
  server.put("app.AppImage", app);
  const Release release{
      .version = *parse_version("0.3.0"),
      .url = server.url("/moved/127.0.0.1:" + std::to_string(server.port()) + "/app.AppImage"),
      .sha256 = sha256_hex(app),
      .size = app.size(),
      .notes = {}};
  const fs::path folder = server.folder("downloads");
  const auto saved = download(release, folder, hosts, net::http_stream, server.authority());
  ASSERT_TRUE(saved) << saved.error().display();
  EXPECT_EQ(read_file(*saved), app);
  const auto requests = server.requests();
  // Fatal so that requests[1] is never read out of range. Two entries also show that the redirect
  // was really followed.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1]["path"], "/app.AppImage");
  for (const auto& request : requests) {
    EXPECT_TRUE(request["authorization"].is_null()) << request.dump();
  }
}

}  // namespace update_tls_test
}  // namespace quillmark::updates
