/*
 * Exercises the update flow from signed bytes to a saved file: signature verification, version
 * ordering, reading the manifest, choosing hosts and file names, the check that joins these, and
 * the download. Several tests are tables whose row label is printed on failure, and errors are
 * compared by the name kind_of gives them or by their display text. FakeServer and FakeDownload
 * stand in for the network as functions passed to check and download, and both log or count
 * requests so that a test can prove when nothing was sent. One test passes no function, so check
 * uses its own client against LoopbackServer. The signed fixtures offer version 0.3.0, which is
 * why the installed version is usually given as 0.2.3.
 */
#include "updates/download.hpp"
#include "updates/download_policy.hpp"
#include "updates/manifest.hpp"
#include "updates/minisign.hpp"
#include "updates/update_error.hpp"
#include "updates/version.hpp"

#include <sodium.h>
#include <sys/stat.h>

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "updates/sha256_hex.hpp"
#include "updates/update_fixtures.hpp"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace quillmark::updates {
namespace update_test {

namespace fs = std::filesystem;
using quillmark::testing::update_fixture;
using quillmark::testing::update_fixture_key;

// Hosts are matched whole, not by suffix: the tables below expect x.quillmark.test and
// sub.quillmark.test to be refused although quillmark.test is listed.
const std::vector<std::string> kHosts{"quillmark.test", "www.quillmark.test",
                                      "releases.quillmark.test"};

// Turns an error into a name that a table row can state. The array is indexed by position, so its
// order must follow the order of the alternatives in error.kind, and a new alternative needs its
// name added at the same place.
std::string kind_of(const UpdateError& error) {
  static const char* const kNames[] = {"NotConfigured", "Unreachable", "BadSignature",
                                       "Unreadable",    "Mismatch",    "Save"};
  return kNames[error.kind.index()];
}

// A key that cannot be read is expected to give NotConfigured, while a well-formed key that did
// not make the signature gives BadSignature. Keeping the two apart tells a badly set up build from
// a bad download.
TEST(UpdateVerify, AcceptsOnlyAGoodPreHashedSignatureByTheKey) {
  const std::string good_sig = update_fixture("manifest.json.minisig");
  std::string relabelled = good_sig;
  // 15 is the length of "quillmark 0.3.0", and the new text is equally long, so nothing else in
  // the file moves. If the fixture lost that text, find would return npos and replace would throw
  // std::out_of_range.
  relabelled.replace(relabelled.find("quillmark 0.3.0"), 15, "quillmark 9.9.9");
  // The signature with one of its lines emptied (0-based).
  const auto blank_line = [&good_sig](int line) {
    // Works on a copy, so each row starts from the intact signature. A minisign signature file has
    // four lines: untrusted comment, signature, trusted comment, global signature; rows 1 and 3
    // used below are therefore the two signatures.
    std::string out = good_sig;
    std::size_t from = 0;
    for (int i = 0; i < line; ++i) from = out.find('\n', from) + 1;
    // The newline itself stays, so the line becomes empty but the later lines keep their numbers.
    // If the last line has no newline, the count is huge and erase simply stops at the end of the
    // string.
    out.erase(from, out.find('\n', from) - from);
    return out;
  };
  // An empty expected means that the signature must be accepted; otherwise it is a name from
  // kind_of.
  struct Case {
    std::string label, manifest, signature, key, expected;
  };
  // The good row and the padded key show that the fixtures work and that white space around the
  // key is harmless; without them, a verify that refused everything would pass the rest. The
  // legacy row has a signature of the raw-bytes kind and must still be refused.
  const std::vector<Case> cases{
      {"good", update_fixture("manifest.json"), good_sig, update_fixture_key(), ""},
      {"key with blanks around", update_fixture("manifest.json"), good_sig, "  \n" + update_fixture_key() + " \n",
       ""},
      {"one byte changed", update_fixture("tampered.json"), update_fixture("tampered.json.minisig"), update_fixture_key(),
       "BadSignature"},
      {"another key", update_fixture("manifest.json"), update_fixture("other_key.minisig"), update_fixture_key(),
       "BadSignature"},
      {"legacy kind", update_fixture("manifest.json"), update_fixture("legacy.minisig"), update_fixture_key(),
       "BadSignature"},
      {"trusted comment edited", update_fixture("manifest.json"), relabelled, update_fixture_key(), "BadSignature"},
      {"signature not minisign", update_fixture("manifest.json"), "hello", update_fixture_key(), "BadSignature"},
      {"signature without global line", update_fixture("manifest.json"),
       good_sig.substr(0, good_sig.find("trusted comment")), update_fixture_key(), "BadSignature"},
      {"key of random text", update_fixture("manifest.json"), good_sig, "not a key at all",
       "NotConfigured"},
      {"blank key", update_fixture("manifest.json"), good_sig, "", "NotConfigured"},
      {"key of blanks", update_fixture("manifest.json"), good_sig, " \n\t", "NotConfigured"},
      {"blank signature line", update_fixture("manifest.json"), blank_line(1), update_fixture_key(), "BadSignature"},
      {"blank global signature line", update_fixture("manifest.json"), blank_line(3), update_fixture_key(),
       "BadSignature"},
      {"the other key's file", update_fixture("manifest.json"), good_sig,
       update_fixture("other_key.pub").substr(update_fixture("other_key.pub").find('\n') + 1), "BadSignature"},
  };
  for (const auto& c : cases) {
    // The order is manifest, signature, key. All three are text, so swapped arguments would still
    // compile.
    const auto result = verify(c.manifest, c.signature, c.key);
    EXPECT_EQ(result ? std::string{} : kind_of(result.error()), c.expected) << c.label;
  }
}

// The rows follow semantic versioning: numeric identifiers compare as numbers (beta.2 before
// beta.11), numbers come before words (alpha.1 before alpha.beta), and a pre-release comes before
// its release. Build metadata, which that standard ignores for precedence, breaks ties here by
// similar rules, so 0.2.3+1 is newer than 0.2.3 and +2 is older than +10.
TEST(UpdateVersion, OrdersByPrecedenceThenBuildMetadata) {
  // Each row: a, b, sign of compare(a, b).
  const std::vector<std::tuple<std::string, std::string, int>> cases{
      {"0.2.4", "0.2.3", 1},
      {"0.2.3", "0.2.3", 0},
      {"0.2.3-beta.1", "0.2.3", -1},
      {"0.2.3+1", "0.2.3", 1},
      {"0.10.0", "0.9.9", 1},
      {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},
      {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-rc.1", "1.0.0-beta.11", 1},
      {"1.0.0+2", "1.0.0+10", -1},
      {"1.0.0+a", "1.0.0+9", 1},
      {"1.0.0+1.1", "1.0.0+1", 1},
      {"1.0.0-1+x", "1.0.0-1", 1},
  };
  for (const auto& [a, b, sign] : cases) {
    const auto va = parse_version(a);
    const auto vb = parse_version(b);
    // Both results are dereferenced next, so a row that fails to parse has to end the test here.
    ASSERT_TRUE(va && vb) << a << " " << b;
    const int c = compare_versions(*va, *vb);
    // Reduces the result to -1, 0 or 1, as only its sign matters: a result of -5 gives 0 - 1 = -1.
    EXPECT_EQ((c > 0) - (c < 0), sign) << a << " vs " << b;
    // The swapped call must give the opposite sign, so that the order is consistent whichever
    // version comes first.
    const int back = compare_versions(*vb, *va);
    EXPECT_EQ((back > 0) - (back < 0), -sign) << b << " vs " << a;
  }
  // Parsing is strict: no prefix, no surrounding blanks, exactly three numbers, no leading zeros,
  // no empty identifiers. The last row has twenty digits and is beyond the range of a 64-bit
  // integer, so it must be refused instead of wrapping to a small number.
  for (const std::string bad :
       {"v0.2.3", "0.2", "0.2.3.4", " 0.2.3", "0.2.3 ", "01.2.3", "0.2.3-", "0.2.3-01", "0.2.3+",
        "0.2.3-a..b", "0.2.x", "", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_version(bad)) << bad;
  }
}

// Builds the manifest text with a single download under "linux"; newer_release finds the entry
// only when asked for that platform. The entry may be of any JSON shape, which lets rows pass
// incomplete ones.
std::string manifest_with(const nlohmann::json& entry, const std::string& version = "0.3.0") {
  nlohmann::json root{{"version", version}, {"notes", "Notes"}};
  root["downloads"] = {{"linux", entry}};
  return root.dump();
}

// An entry that passes each check of newer_release. The digest belongs to no real file; it only
// needs the right form, since no download bytes are at hand when the manifest is read.
nlohmann::json good_entry() {
  return {{"url", "https://releases.quillmark.test/QuillMark-0.3.0.AppImage"},
          {"sha256", std::string(64, 'a')},
          {"size", 1024}};
}

// Covers the three outcomes for an installed 0.2.3: an offer, nothing to offer, or an error.
// Having no entry for this platform is a normal "none", whereas an entry that is present but
// malformed is an error.
TEST(UpdateNewerRelease, ReadsOnlyANewerVersionWithACompleteEntry) {
  // Replaces one field of a good entry, so a refusal can only come from that field.
  const auto with = [](const char* key, nlohmann::json value) {
    auto entry = good_entry();
    entry[key] = std::move(value);
    return manifest_with(entry);
  };
  struct Case {
    std::string label, manifest, expected;  // expected: "offer", "none" or the error display
  };
  // One message serves for each defect of an entry, so these rows do not tell which field was at
  // fault; the label does.
  const std::string incomplete =
      "the update information was unreadable: the download entry is incomplete";
  // The size limit is inclusive: 400 * 1024 * 1024 = 419430400 is offered and 419430401 is not.
  // Size must also be a positive whole number in JSON, so 1.5, -4 and the string "1024" are
  // refused, not converted.
  const std::vector<Case> cases{
      {"newer", manifest_with(good_entry()), "offer"},
      {"build metadata is newer", manifest_with(good_entry(), "0.2.3+1"), "offer"},
      {"same", manifest_with(good_entry(), "0.2.3"), "none"},
      {"pre-release of same", manifest_with(good_entry(), "0.2.3-beta.1"), "none"},
      {"older", manifest_with(good_entry(), "0.1.9"), "none"},
      {"leading v", manifest_with(good_entry(), "v0.3.0"),
       "the update information was unreadable: no version"},
      {"version a number", R"({"version": 3})",
       "the update information was unreadable: no version"},
      {"root an array", "[1]", "the update information was unreadable: no version"},
      {"no downloads", R"({"version": "0.3.0"})", "none"},
      {"downloads not an object", R"({"version": "0.3.0", "downloads": []})", "none"},
      {"only another platform", R"({"version": "0.3.0", "downloads": {"macos": {"url": "x"}}})",
       "none"},
      {"entry not an object", R"({"version": "0.3.0", "downloads": {"linux": 5}})", incomplete},
      {"upper-case digest", with("sha256", std::string(64, 'A')), incomplete},
      {"63-character digest", with("sha256", std::string(63, 'a')), incomplete},
      {"size 0", with("size", 0), incomplete},
      {"size over 400 MiB", with("size", 419430401), incomplete},
      {"size exactly 400 MiB", with("size", 419430400), "offer"},
      {"size fractional", with("size", 1.5), incomplete},
      {"size negative", with("size", -4), incomplete},
      {"size a string", with("size", "1024"), incomplete},
      {"plain http", with("url", "http://releases.quillmark.test/a.AppImage"), incomplete},
      {"foreign host", with("url", "https://evil.test/a.AppImage"), incomplete},
      {"subdomain of a host", with("url", "https://x.quillmark.test/a.AppImage"), incomplete},
      {"missing url", manifest_with({{"sha256", std::string(64, 'a')}, {"size", 1}}), incomplete},
  };
  for (const auto& c : cases) {
    const auto result = newer_release(c.manifest, "0.2.3", "linux", kHosts);
    std::string got;
    // The result has two layers: the outer one holds an error or a value, and the value is an
    // optional that is empty when there is nothing newer. Testing only the outer layer would count
    // "none" as an offer.
    if (!result) {
      got = result.error().display();
    } else {
      got = result->has_value() ? "offer" : "none";
    }
    EXPECT_EQ(got, c.expected) << c.label;
  }

  // JSON cut off in the middle has to come back as an error value; an exception escaping from the
  // parser would fail the test.
  const auto unparsable = newer_release("{\"version\":", "0.2.3", "linux", kHosts);
  ASSERT_FALSE(unparsable);
  EXPECT_EQ(kind_of(unparsable.error()), "Unreadable");
  // The installed version is parsed too. "dev" cannot be ordered against 0.3.0, so the answer is
  // an error and not "none".
  const auto no_build_version = newer_release(manifest_with(good_entry()), "dev", "linux", kHosts);
  ASSERT_FALSE(no_build_version);
  EXPECT_EQ(no_build_version.error().display(),
            "the update information was unreadable: this build has no version");
}

TEST(UpdateNewerRelease, KeepsTheFieldsAndCutsRootNotesToSixHundredCharacters) {
  nlohmann::json root = nlohmann::json::parse(manifest_with(good_entry()));
  std::string notes;
  // In UTF-8 this letter takes two bytes, so 700 of them make 1400 bytes. Cutting by bytes would
  // leave 600 bytes, cutting by characters leaves 1200.
  for (int i = 0; i < 700; ++i) notes += "é";
  root["notes"] = notes;
  root["downloads"]["linux"]["notes"] = "entry notes are not the release's";
  const auto result = newer_release(root.dump(), "0.2.3", "linux", kHosts);
  // Checks both layers, no error and an offer present, before the double dereference below.
  ASSERT_TRUE(result && *result);
  const Release& release = **result;
  EXPECT_EQ(release.version.text, "0.3.0");
  EXPECT_EQ(release.url, "https://releases.quillmark.test/QuillMark-0.3.0.AppImage");
  EXPECT_EQ(release.sha256, std::string(64, 'a'));
  EXPECT_EQ(release.size, 1024u);
  EXPECT_EQ(release.notes.size(), 1200u);  // 600 two-byte characters, none split

  // The entry still carries its own notes, so the empty result shows that they are not used as a
  // fallback.
  root.erase("notes");
  const auto without = newer_release(root.dump(), "0.2.3", "linux", kHosts);
  ASSERT_TRUE(without && *without);
  EXPECT_EQ((*without)->notes, "");
}

// The scheme must be https and the host must equal a listed one, ignoring case. A port or a user
// name does not change the host, so those rows pass.
TEST(UpdateAllowedDownload, NeedsHttpsAndAnExactListedHost) {
  // The row with a backslash can be read as host quillmark.test or as host evil.test, depending on
  // whether the backslash ends the host; it has to be refused. The row with
  // quillmark.test.evil.test would pass a mere prefix comparison.
  const std::vector<std::pair<std::string, bool>> cases{
      {"https://quillmark.test/a.AppImage", true},
      {"https://WWW.QuillMark.test/a", true},
      {"https://releases.quillmark.test:8443/x?y=1", true},
      {"https://user@quillmark.test/a", true},
      {"http://quillmark.test/a", false},
      {"ftp://quillmark.test/a", false},
      {"https://sub.quillmark.test/a", false},
      {"https://quillmark.test.evil.test/a", false},
      {"https://127.0.0.1/a", false},
      {"https://quillmark.test\\@evil.test/a", false},
      {"quillmark.test/a", false},
      {"", false},
  };
  for (const auto& [address, allowed] : cases) {
    EXPECT_EQ(allowed_download(address, kHosts), allowed) << address;
  }
  // An empty list permits no host; it does not mean that hosts are unrestricted.
  EXPECT_FALSE(allowed_download("https://quillmark.test/a", {}));
}

TEST(UpdateFileName, KeepsSafeCharactersOfTheLastSegmentOrFallsBack) {
  const Version v = *parse_version("0.3.0");
  // Query and fragment are cut before the last slash is sought, so "?x=/y#z/w" has no effect.
  // Percent escapes are not decoded: only the % is dropped, which turns "Quill%20Mark" into
  // "Quill20Mark" and keeps "%2F" from becoming a slash. A name that ends up empty or begins with
  // a dot gives way to "QuillMark-" and the version.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"https://quillmark.test/d/QuillMark-0.3.0.dmg", "QuillMark-0.3.0.dmg"},
      {"https://quillmark.test/d/QuillMark-0.3.0.dmg?x=/y#z/w", "QuillMark-0.3.0.dmg"},
      {"https://quillmark.test/d/", "QuillMark-0.3.0"},
      {"https://quillmark.test", "QuillMark-0.3.0"},
      {"https://quillmark.test/d/%%%", "QuillMark-0.3.0"},
      {"https://quillmark.test/d/.hidden", "QuillMark-0.3.0"},
      {"https://quillmark.test/d/Quill%20Mark.AppImage", "Quill20Mark.AppImage"},
      {"https://quillmark.test/d/..%2F..%2Fbashrc", "QuillMark-0.3.0"},
      {"not a url", "QuillMark-0.3.0"},
  };
  for (const auto& [address, name] : cases) EXPECT_EQ(file_name(address, v), name) << address;

  // The last extension is replaced, not extended. For a name without a real extension the final
  // ".0" of the version counts as one, so QuillMark-0.3.0 becomes QuillMark-0.3.part.
  EXPECT_EQ(partial_path("/d/QuillMark-0.3.0.dmg"), fs::path("/d/QuillMark-0.3.0.part"));
  EXPECT_EQ(partial_path("/d/QuillMark-0.3.0"), fs::path("/d/QuillMark-0.3.part"));
  EXPECT_EQ(partial_path("/d/QuillMark"), fs::path("/d/QuillMark.part"));
}

// A scripted update server: each address answers with a status and a body, and every request
// is logged.
struct FakeServer {
  // Keyed by the full address. An address that is not listed acts as a failed connection, not as a
  // 404; a 404 needs a route with that status.
  std::map<std::string, std::pair<std::uint16_t, std::string>> routes;
  // Addresses in the order asked for, including those that fail, because the entry is made before
  // the route is looked up.
  std::vector<std::string> log;
  // The returned function holds a pointer to this object, so the FakeServer must outlive it and
  // must not be moved meanwhile.
  Fetch fetch() {
    return
        [this](const net::HttpRequest& request) -> std::expected<net::HttpResponse, std::string> {
          log.push_back(request.url);
          const auto route = routes.find(request.url);
          if (route == routes.end()) return std::unexpected(std::string("could not connect"));
          net::HttpResponse reply{.status = route->second.first, .body = route->second.second};
          // Applies the limit that the caller put in the request, so the oversized rows test the
          // limits check asks for. A body of exactly max_body bytes still passes.
          if (reply.body.size() > request.max_body) {
            reply.body.clear();
            reply.body_state = net::HttpResponse::Body::TooLarge;
            reply.body_problem = "the reply is larger than the limit";
          }
          return reply;
        };
  }
};

constexpr const char* kManifestUrl = "https://quillmark.test/desktop/native-latest.json";

// The request count shows how far check got: 0 when the channel itself is unusable, 1 when the
// manifest failed, 2 once the signature was asked for as well.
TEST(UpdateCheck, OrdersOutcomesAndSendsNothingWithoutAKey) {
  struct Case {
    std::string label;
    std::optional<std::string> key;
    std::string manifest_url;
    std::string manifest;
    std::uint16_t sig_status;
    std::string signature;
    std::string expected;
    std::size_t requests;
  };
  const std::string manifest = update_fixture("manifest.json");
  const std::string sig = update_fixture("manifest.json.minisig");
  const std::string plain = "http://quillmark.test/desktop/native-latest.json";
  const std::string loopback = "http://127.0.0.1:8080/native-latest.json";
  // Plain http is accepted only for this machine. A key of random text is found out only when
  // verifying, hence two requests, unlike a missing or blank key. The oversized bodies are one
  // byte over 64 KiB and 4 KiB: 65537 and 4097.
  const std::vector<Case> cases{
      {"no key", std::nullopt, kManifestUrl, manifest, 200, sig, "NotConfigured", 0},
      {"blank key", " \t ", kManifestUrl, manifest, 200, sig, "NotConfigured", 0},
      {"no manifest address", update_fixture_key(), "", manifest, 200, sig, "NotConfigured", 0},
      {"plain http to another host", update_fixture_key(), plain, manifest, 200, sig, "NotConfigured", 0},
      {"plain http on this machine", update_fixture_key(), loopback, manifest, 200, sig, "0.3.0", 2},
      {"undecodable key after both fetches", "random text", kManifestUrl, manifest, 200, sig,
       "NotConfigured", 2},
      {"oversized manifest", update_fixture_key(), kManifestUrl, std::string(65537, ' '), 200, sig,
       "Unreachable", 1},
      {"signature 404", update_fixture_key(), kManifestUrl, manifest, 404, sig, "Unreachable", 2},
      {"oversized signature", update_fixture_key(), kManifestUrl, manifest, 200, std::string(4097, 'x'),
       "Unreachable", 2},
      {"signature not UTF-8", update_fixture_key(), kManifestUrl, manifest, 200, "untrusted comment: \xff\n",
       "BadSignature", 2},
      {"tampered manifest", update_fixture_key(), kManifestUrl, update_fixture("tampered.json"), 200, sig,
       "BadSignature", 2},
      {"legacy signature", update_fixture_key(), kManifestUrl, manifest, 200, update_fixture("legacy.minisig"),
       "BadSignature", 2},
      {"good", update_fixture_key(), kManifestUrl, manifest, 200, sig, "0.3.0", 2},
  };
  for (const auto& c : cases) {
    FakeServer server;
    server.routes[c.manifest_url] = {200, c.manifest};
    // The signature lives at the manifest address with ".minisig" appended. Both routes are set
    // for each row, so a low request count means that check stopped by itself and not that the
    // server had nothing to give.
    server.routes[c.manifest_url + ".minisig"] = {c.sig_status, c.signature};
    const Channel channel{.manifest_url = c.manifest_url,
                          .key = c.key,
                          .download_hosts = kHosts,
                          .platform = "linux"};
    const auto result = check(channel, "0.2.3", server.fetch());
    std::string got;
    if (!result) {
      got = kind_of(result.error());
    } else {
      // An offer is reported by its version, so a good row also proves that the signed manifest
      // was the one read.
      got = *result ? (*result)->version.text : "none";
    }
    EXPECT_EQ(got, c.expected) << c.label;
    EXPECT_EQ(server.log.size(), c.requests) << c.label;
  }
}

TEST(UpdateCheck, UnreachableServerStopsBeforeTheSignature) {
  FakeServer server;  // nothing answers
  const Channel channel{.manifest_url = kManifestUrl,
                        .key = update_fixture_key(),
                        .download_hosts = kHosts,
                        .platform = "linux"};
  const auto result = check(channel, "0.2.3", server.fetch());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().display(), "couldn't reach the update server: could not connect");
  // The log holds the manifest address alone: after a failed manifest request the signature must
  // not be asked for.
  EXPECT_EQ(server.log, std::vector<std::string>{kManifestUrl});
}

// A real HTTP server on the loopback interface serving the signed files.
class LoopbackServer {
 public:
  // Paths in files are matched as the request gives them, so each starts with a slash. Any other
  // path is answered with 404.
  explicit LoopbackServer(std::map<std::string, std::string> files) : files_(std::move(files)) {
    routes_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      const auto file = files_.find(req.path);
      if (file == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(file->second, "application/octet-stream");
    });
    // Binding happens before the thread starts, so port_ is final and url() is usable as soon as
    // the constructor returns. The system picks a free port, which avoids clashes between tests
    // run side by side.
    port_ = routes_.bind_to_any_port("127.0.0.1");
    // Listening blocks, so it needs its own thread. The wait that follows lets the constructor
    // return only when the server runs, so that the first request and the destructor's stop() both
    // meet a running server.
    thread_ = std::thread([this] { routes_.listen_after_bind(); });
    while (!routes_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call return, which lets join() finish. Without the join, destroying
  // a thread that is still joinable would end the program.
  ~LoopbackServer() {
    routes_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int hits() const { return hits_; }

 private:
  // The handler reads this on the server's threads without a lock, which holds only because it is
  // not changed after construction.
  std::map<std::string, std::string> files_;
  httplib::Server routes_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_ = 0;
};

// No fetch function is passed to check here, so its default client, its size limit and its
// handling of statuses are tested over a real connection.
TEST(UpdateCheck, RunsAgainstALoopbackServerWithTheRealClient) {
  LoopbackServer server({{"/native-latest.json", update_fixture("manifest.json")},
                         {"/native-latest.json.minisig", update_fixture("manifest.json.minisig")},
                         {"/big.json", std::string(65537, ' ')},
                         {"/big.json.minisig", update_fixture("manifest.json.minisig")}});
  Channel channel{.manifest_url = server.url("/native-latest.json"),
                  .key = update_fixture_key(),
                  .download_hosts = kHosts,
                  .platform = "linux"};
  const auto offered = check(channel, "0.2.3");
  ASSERT_TRUE(offered) << offered.error().display();
  ASSERT_TRUE(offered->has_value());
  EXPECT_EQ((*offered)->url, "https://releases.quillmark.test/QuillMark-0.3.0.AppImage");
  EXPECT_EQ((*offered)->size, 1048576u);

  // The manifest offers 0.3.0, the same as the version installed here, so the check succeeds with
  // nothing to offer.
  const auto current = check(channel, "0.3.0");
  ASSERT_TRUE(current);
  EXPECT_FALSE(current->has_value());

  // A signature is served for this path as well, so the expected Unreachable comes from the size
  // of the manifest, not from a missing signature.
  channel.manifest_url = server.url("/big.json");
  const auto big = check(channel, "0.2.3");
  ASSERT_FALSE(big);
  EXPECT_EQ(kind_of(big.error()), "Unreachable");

  channel.manifest_url = server.url("/missing.json");
  const auto missing = check(channel, "0.2.3");
  ASSERT_FALSE(missing);
  EXPECT_EQ(kind_of(missing.error()), "Unreachable");
}

using quillmark::testing::sha256_hex;

// Serves one body in pieces of `piece` bytes, then ends or drops the connection.
struct FakeDownload {
  // Tests set these fields by designated initializers, which must follow the declaration order:
  // status, body, piece, drop_after_body.
  std::uint16_t status = 200;
  std::string body;
  // Must be above zero, or the loop in fetch() would never advance. The last piece may be shorter:
  // 25 bytes in pieces of 7 arrive as 7, 7, 7 and 4.
  std::size_t piece = 7;
  bool drop_after_body = false;
  int requests = 0;
  // The function refers to this object, so it must not outlive it; requests keeps counting across
  // calls and across separate calls of fetch().
  StreamFetch fetch() {
    return [this](const net::HttpRequest&,
                  const net::ChunkSink& sink) -> std::expected<net::StreamReply, std::string> {
      ++requests;
      // The body is handed over only with a 2xx status, so an error page never reaches the sink.
      if (status >= 200 && status < 300) {
        for (std::size_t at = 0; at < body.size(); at += piece) {
          // A sink that returns false ends the transfer at once, and the caller then gets an error
          // in place of a status.
          if (!sink(std::string_view(body).substr(at, piece))) {
            return std::unexpected(std::string("the transfer was stopped"));
          }
        }
      }
      // Comes after the whole body was delivered, so download sees every expected byte and yet a
      // failed transfer.
      if (drop_after_body) return std::unexpected(std::string("connection reset"));
      return net::StreamReply{.status = status};
    };
  }
};

class UpdateDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-update-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so pattern has to be a writable array
    // and is copied to root_ only afterwards.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Digest and size are computed from the body, so a server that sends the same body passes and
  // one that sends anything else must fail. The last segment of the url gives the saved file its
  // name.
  static Release release_of(const std::string& body) {
    return Release{.version = *parse_version("0.3.0"),
                   .url = "https://releases.quillmark.test/dl/QuillMark-0.3.0.AppImage",
                   .sha256 = sha256_hex(body),
                   .size = body.size(),
                   .notes = {}};
  }
  // Only root_ exists at first, so download has to create both levels itself unless the test does.
  fs::path folder() const { return root_ / "Downloads" / "QuillMark updates"; }
  fs::path root_;
};

TEST_F(UpdateDownload, SavesAVerifiedFilePrivatelyUnderItsFinalName) {
  // 100,003 bytes in pieces of 7 make 14,286 full pieces and a last one of a single byte, so the
  // digest has to be carried over many calls of the sink.
  FakeDownload server{.body = std::string(100'000, 'q') + "end"};
  const auto saved = download(release_of(server.body), folder(), kHosts, server.fetch());
  ASSERT_TRUE(saved) << saved.error().display();
  EXPECT_EQ(*saved, folder() / "QuillMark-0.3.0.AppImage");
  std::ifstream in(*saved, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), server.body);
  EXPECT_FALSE(fs::exists(folder() / "QuillMark-0.3.0.part"));
  struct stat info {};
  ASSERT_EQ(::stat(saved->c_str(), &info), 0);
  // The mask 0777 removes the file type bits and leaves the permissions: read and write for the
  // owner alone, and for the folder below also the right to enter it.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(UpdateDownload, EveryFailureLeavesNoPartialFile) {
  const std::string body = "the real application bytes";
  struct Case {
    std::string label;
    std::string served;
    Release release;
    std::string expected;
    std::uint16_t status = 200;
    bool drop_after_body = false;
  };
  Release wrong_digest = release_of(body);
  // The size still fits the served body, so only the digest comparison can refuse this release.
  wrong_digest.sha256 = sha256_hex("something else");
  // A body that is too short shows only once the transfer has ended, as 25 bytes instead of 26. In
  // the row where the connection drops, all bytes arrive and match, but the failed transfer still
  // decides the outcome.
  const Case cases[] = {
      {"one byte longer", body + "!", release_of(body), "Mismatch"},
      {"one byte shorter", body.substr(1), release_of(body), "Mismatch"},
      {"other digest", body, wrong_digest, "Mismatch"},
      {"connection drops", body, release_of(body), "Unreachable", 200, true},
      {"not found", body, release_of(body), "Unreachable", 404},
  };
  for (const auto& c : cases) {
    // A leftover from an earlier try is replaced, then removed with the failure.
    fs::create_directories(folder());
    // The temporary stream is closed at the end of this statement, so the stale bytes are on disk
    // before download starts.
    std::ofstream(folder() / "QuillMark-0.3.0.part") << "stale";
    FakeDownload server{.status = c.status, .body = c.served, .drop_after_body = c.drop_after_body};
    const auto saved = download(c.release, folder(), kHosts, server.fetch());
    ASSERT_FALSE(saved) << c.label;
    EXPECT_EQ(kind_of(saved.error()), c.expected) << c.label;
    EXPECT_FALSE(fs::exists(folder() / "QuillMark-0.3.0.AppImage")) << c.label;
    // With a 404 no body reaches the sink, and the test makes no claim about the stale partial
    // file in that case.
    if (c.label != "not found") {
      EXPECT_FALSE(fs::exists(folder() / "QuillMark-0.3.0.part")) << c.label;
    }
  }
}

TEST_F(UpdateDownload, StopsReadingAsSoonAsTheBodyIsTooLong) {
  FakeDownload server{.body = std::string(1000, 'x'), .piece = 10};
  std::size_t delivered = 0;
  const StreamFetch counting = [&](const net::HttpRequest& request, const net::ChunkSink& sink) {
    return server.fetch()(request, [&](std::string_view piece) {
      // Counted before the real sink decides, so the piece that is refused is included.
      delivered += piece.size();
      return sink(piece);
    });
  };
  const auto saved = download(release_of(std::string(25, 'x')), folder(), kHosts, counting);
  ASSERT_FALSE(saved);
  // The fake reports a stopped transfer as an error, yet the outcome must be Mismatch: the reason
  // why the sink stopped takes priority over the transport error.
  EXPECT_EQ(kind_of(saved.error()), "Mismatch");
  // The release states 25 bytes. Pieces of 10 reach 10 and 20, which fit, and the third reaches 30
  // and is refused, so the other 970 bytes are never sent.
  EXPECT_EQ(delivered, 30u);
}

TEST_F(UpdateDownload, RefusesAForeignHostWithoutARequest) {
  FakeDownload server{.body = "x"};
  Release release = release_of("x");
  // Size and digest still match the served body, so the host is the only ground for refusal.
  release.url = "https://evil.test/QuillMark.AppImage";
  const auto saved = download(release, folder(), kHosts, server.fetch());
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().display(),
            "the update information was unreadable: unexpected download host");
  EXPECT_EQ(server.requests, 0);
  // The host is judged before anything is touched, so not even the folder is created.
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(UpdateDownload, FolderProblemsFailWithSave) {
  FakeDownload server{.body = "x"};
  // A regular file stands where a parent folder is needed, so the folder cannot be created.
  std::ofstream(root_ / "a file") << "in the way";
  const auto blocked =
      download(release_of("x"), root_ / "a file" / "updates", kHosts, server.fetch());
  ASSERT_FALSE(blocked);
  EXPECT_EQ(kind_of(blocked.error()), "Save");

  // A link planted where the folder goes is not followed.
  fs::create_directories(root_ / "elsewhere");
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "linked");
  const auto linked = download(release_of("x"), root_ / "linked", kHosts, server.fetch());
  ASSERT_FALSE(linked);
  EXPECT_EQ(kind_of(linked.error()), "Save");
  // An error alone would not be enough: the link's target must have received no file either.
  EXPECT_TRUE(fs::is_empty(root_ / "elsewhere"));

  // A missing folder is made, parents included.
  const auto made = download(release_of("x"), root_ / "new" / "deeper", kHosts, server.fetch());
  ASSERT_TRUE(made) << made.error().display();
}

}  // namespace update_test
}  // namespace quillmark::updates
