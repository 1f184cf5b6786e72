/*
 * Drives the update check, the download and the opening of the file through the window, with
 * scripted answers in place of a server. Outside supplies the fetch, stream, folder and open
 * callbacks and records what they are asked, and ScopedUpdateServices puts them in force for a
 * scope. A handler shows a progress message and leaves the work to a worker, so a test first
 * checks that message, then joins the workers and processes events to let the result reach the
 * window. Two tests use the built services instead, to check what the environment can change and
 * how a file is opened.
 */
#include "app/updates/update_flow.hpp"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/features/features.hpp"
#include "app/core/handler_support.hpp"
#include "app_fixture.hpp"
#include "joined_workers.hpp"
#include "updates/update_fixtures.hpp"

namespace quillmark::app {
namespace update_flow_test {

namespace fs = std::filesystem;
using quillmark::testing::update_fixture;
using quillmark::testing::update_fixture_key;
namespace update = ::quillmark::updates;

constexpr const char* kManifest = "https://quillmark.test/desktop/native-latest.json";

// An update server of scripted files, the download folder and the file opener, all recorded.
struct Outside {
  // Maps a full address to the body served for it. An address that is absent counts as a failed
  // connection, so clearing the map puts the app offline.
  std::map<std::string, std::string> files;
  std::string download_body;
  std::vector<std::string> requests;
  std::vector<fs::path> opened;
  bool open_fails = false;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("qm-update-flow-" + std::to_string(::getpid()));

  // The callbacks capture this, so the Outside must outlive the services made from it. A key of
  // nullopt describes a build without updates set up.
  UpdateServices services(std::optional<std::string> key, std::string running = "0.2.3") {
    return UpdateServices{
        .channel = update::Channel{.manifest_url = kManifest,
                                   .key = std::move(key),
                                   .download_hosts = {"releases.quillmark.test"},
                                   .platform = "linux"},
        .running_version = std::move(running),
        .fetch = [this](const net::HttpRequest& request)
            -> std::expected<net::HttpResponse, std::string> {
          requests.push_back(request.url);
          const auto file = files.find(request.url);
          if (file == files.end()) return std::unexpected(std::string("could not connect"));
          return net::HttpResponse{.status = 200, .body = file->second};
        },
        .stream = [this](const net::HttpRequest& request, const net::ChunkSink& sink)
            -> std::expected<net::StreamReply, std::string> {
          requests.push_back(request.url);
          // The whole body goes out as one chunk. A sink that returns false ends the stream with
          // an error.
          if (!sink(download_body)) return std::unexpected(std::string("stopped"));
          return net::StreamReply{.status = 200};
        },
        .download_folder = [this] { return folder; },
        .open_file = [this](const fs::path& path) -> std::expected<void, std::string> {
          opened.push_back(path);
          if (open_fails) return std::unexpected(std::string("no viewer"));
          return {};
        },
    };
  }
};

class UpdateFlow : public testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    wire_all_features(*window, cell);
    outside.files[kManifest] = update_fixture("manifest.json");
    // The signature is looked up at the manifest's address plus this suffix, so a complete check
    // makes two requests.
    outside.files[std::string(kManifest) + ".minisig"] = update_fixture("manifest.json.minisig");
  }
  void TearDown() override { fs::remove_all(outside.folder); }

  // Lets the workers finish and the UI thread apply what they posted.
  void settle() {
    // Joining comes first, so whatever the workers post is already queued when the events are
    // processed. The repeated rounds also pick up events that earlier ones caused.
    workers.join();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  std::string status() const { return window->get_update_status().toStdString(); }
  std::size_t notices() {
    auto state = cell->borrow();
    // The cast is unchecked and relies on the fixture having installed a RecordingNotifier.
    return std::static_pointer_cast<integrations::RecordingNotifier>(state->adapters.notifier)
        ->notices()
        .size();
  }

  Outside outside;
  // Declared after outside and so destroyed before it, because the workers' callbacks reach into
  // outside.
  testing::JoinedWorkers workers;
};

TEST_F(UpdateFlow, ACheckEndsInOneOfItsMessages) {
  struct Case {
    std::string label;
    std::optional<std::string> key;
    std::string running;
    bool manual;
    bool online;
    std::string message;
    bool available;
  };
  // The offline cases differ only in who asked: a manual check reports the failure, an automatic
  // one ends with an empty status. The wrong key is the other key file without its first line, so
  // a well-served manifest still fails on its signature.
  const std::vector<Case> cases{
      {"not set up, manual", std::nullopt, "0.2.3", true, true,
       "Updates aren't set up in this build.", false},
      {"not set up, automatic", std::nullopt, "0.2.3", false, true,
       "Updates aren't set up in this build.", false},
      {"newer offered", update_fixture_key(), "0.2.3", true, true, "QuillMark 0.3.0 is available.", true},
      {"up to date", update_fixture_key(), "0.3.0", true, true, "You're up to date (0.3.0).", false},
      {"offline, manual", update_fixture_key(), "0.2.3", true, false,
       "Couldn't check for updates. Are you online?", false},
      {"offline, automatic", update_fixture_key(), "0.2.3", false, false, "", false},
      {"wrong key", update_fixture("other_key.pub").substr(update_fixture("other_key.pub").find('\n') + 1),
       "0.2.3", true, true, "Couldn't check for updates: the update's signature didn't verify.",
       false},
  };
  for (const auto& c : cases) {
    {
      // The inner scope ends this borrow before the check starts, since the handler needs the
      // state for itself.
      auto state = cell->borrow_mut();
      // A leftover text makes the difference visible: a manual check replaces it with a progress
      // message at once, while an automatic one leaves it until the result is in.
      state->update_status = "an earlier message";
      state->update_offer.reset();
    }
    if (!c.online) outside.files.clear();
    outside.requests.clear();
    ScopedUpdateServices installed(outside.services(c.key, c.running));
    if (c.manual) {
      window->invoke_check_for_updates();
      EXPECT_EQ(status(), "Checking…") << c.label;
    } else {
      with_state(WeakWindow(window.get()), cell,
                 [](MainWindow& w, AppState& s) { check_for_update(w, s, false); });
      EXPECT_EQ(status(), "an earlier message") << c.label;
    }
    // No events have been processed yet, so even a worker that is already done cannot have had its
    // result applied.
    EXPECT_TRUE(window->get_update_checking()) << c.label;
    settle();
    EXPECT_EQ(status(), c.message) << c.label;
    EXPECT_EQ(window->get_update_available(), c.available) << c.label;
    EXPECT_FALSE(window->get_update_checking()) << c.label;
    EXPECT_EQ(cell->borrow()->update_status, c.message) << c.label;
    // Without a key the check ends before it asks the server for anything.
    if (!c.key) {
      EXPECT_TRUE(outside.requests.empty()) << c.label;
    }
    // Wires the features again and puts back the manifest and signature that an offline case
    // cleared.
    SetUp();
  }
}

TEST_F(UpdateFlow, ACheckWhileAJobRunsIsDropped) {
  ScopedUpdateServices installed(outside.services(update_fixture_key()));
  window->invoke_check_for_updates();
  window->invoke_check_for_updates();
  window->invoke_download_update();
  // One worker for three invocations: the second check and the download were both dropped while
  // the first check ran. Events are processed by hand below because settle would discard this
  // count.
  EXPECT_EQ(workers.join(), 1u);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  // The manifest and its signature, once each; a second check would have made it four.
  EXPECT_EQ(outside.requests.size(), 2u);
  EXPECT_EQ(status(), "QuillMark 0.3.0 is available.");
  // Joined here so that the count further down covers the next check's worker alone.
  workers.join();  // the announcement of the new version
  // Finished: the next check runs.
  window->invoke_check_for_updates();
  EXPECT_EQ(workers.join(), 1u);
}

TEST_F(UpdateFlow, ANewVersionIsAnnouncedOnce) {
  ScopedUpdateServices installed(outside.services(update_fixture_key()));
  // The announcement has a worker of its own, started while a result is applied, so the settle of
  // a later round is what joins it. Two more checks of the same version must add no second notice.
  for (int i = 0; i < 3; ++i) {
    window->invoke_check_for_updates();
    settle();
  }
  EXPECT_EQ(notices(), 1u);
  auto state = cell->borrow_mut();
  EXPECT_EQ(state->store.device_settings().get("update.notified").value(), "0.3.0");
}

// Hash and size are taken from body, so the offer matches a download only if the server sends
// these same bytes. "app bytes" gives a size of 9.
update::Release offer_of(const std::string& body) {
  return update::Release{.version = *update::parse_version("0.3.0"),
                         .url = "https://releases.quillmark.test/QuillMark-0.3.0.AppImage",
                         .sha256 = QCryptographicHash::hash(QByteArray::fromStdString(body),
                                                            QCryptographicHash::Sha256)
                                       .toHex()
                                       .toStdString(),
                         .size = body.size(),
                         .notes = {}};
}

TEST_F(UpdateFlow, DownloadAndOpenShowsWhatBecameOfTheFile) {
  // The file is expected under the last part of the offer's address.
  const fs::path saved = outside.folder / "QuillMark-0.3.0.AppImage";
  struct Case {
    std::string label;
    std::string body;
    bool open_fails;
    std::string message;
  };
  const std::vector<Case> cases{
      {"opened", "app bytes", false,
       "Saved QuillMark-0.3.0.AppImage in " + outside.folder.string() +
           " and opened it with your desktop's installer. Quit QuillMark, then install it "
           "there."},
      {"cannot open", "app bytes", true,
       "Downloaded to " + saved.string() + ", but couldn't open it: no viewer"},
      {"wrong bytes", "other bytes!", false,
       "The update didn't download: the download didn't match its signature, so it was "
       "deleted."},
  };
  for (const auto& c : cases) {
    outside.download_body = c.body;
    outside.open_fails = c.open_fails;
    ScopedUpdateServices installed(outside.services(update_fixture_key()));
    // The offer is put straight into the state, so no check has to run first. It describes "app
    // bytes" in each case, which is why the 12 bytes of "other bytes!" are turned down. The borrow
    // ends with this statement, before the handler runs.
    cell->borrow_mut()->update_offer = offer_of("app bytes");
    window->invoke_download_update();
    EXPECT_EQ(status(), "Downloading QuillMark 0.3.0…") << c.label;
    EXPECT_TRUE(window->get_update_checking()) << c.label;
    settle();
    EXPECT_EQ(status(), c.message) << c.label;
    EXPECT_FALSE(window->get_update_checking()) << c.label;
    // The release stays offered either way.
    EXPECT_TRUE(window->get_update_available()) << c.label;
    // Clears what was saved, so a file from one case cannot pass for the result of the next.
    fs::remove_all(outside.folder);
  }
}

TEST_F(UpdateFlow, DownloadWithoutAnOfferDoesNothing) {
  ScopedUpdateServices installed(outside.services(update_fixture_key()));
  window->invoke_download_update();
  // No worker was started at all, so there is no running flag left for a result to clear.
  EXPECT_EQ(workers.join(), 0u);
  EXPECT_FALSE(cell->borrow()->update_running);
}

TEST_F(UpdateFlow, TheEnvironmentGivesNoAddressKeyHostOrAuthority) {
  // Taken before the variables are set, as the measure for the services built while they are in
  // place.
  const UpdateServices reference = built_update_services();
  const std::vector<std::pair<const char*, std::string>> planted{
      {"QUILLMARK_UPDATE_MANIFEST_URL", "https://evil.test/native-latest.json"},
      {"QUILLMARK_UPDATE_PUBLIC_KEY", update_fixture_key()},
      {"QUILLMARK_UPDATE_DOWNLOAD_HOSTS", "evil.test"},
      {"QUILLMARK_UPDATE_CA_FILE", "/tmp/evil-authority.pem"},
      {"QUILLMARK_WEB_URL", "https://evil.test"},
  };
  for (const auto& [name, value] : planted) ::setenv(name, value.c_str(), 1);
  const UpdateServices built = built_update_services();
  // No scripted services are installed here, so this check runs on the built ones while the
  // variables are still set.
  window->invoke_check_for_updates();
  settle();
  for (const auto& [name, value] : planted) ::unsetenv(name);

  EXPECT_EQ(built.channel.manifest_url, reference.channel.manifest_url);
  EXPECT_EQ(built.channel.key, reference.channel.key);
  EXPECT_EQ(built.channel.download_hosts, reference.channel.download_hosts);
  EXPECT_EQ(built.channel.ca_file, reference.channel.ca_file);
  // The test build sets no update channel, so the real check stops before any request.
  if (!reference.channel.key) {
    EXPECT_EQ(status(), "Updates aren't set up in this build.");
  }
}

// The downloaded file goes to xdg-open, as links and printed pages do, as its one argument; an
// opener that cannot be started gives the system's reason.
TEST_F(UpdateFlow, TheDownloadedFileOpensThroughTheDesktopsOpener) {
  const fs::path dir = outside.folder / "opener";
  fs::create_directories(dir);
  // The space in the name matters: an opener that split its argument would be given more than one.
  const fs::path file = dir / "QuillMark 0.3.0.deb";
  std::ofstream(file) << "package";
  const fs::path seen = dir / "seen";
  const char* old_path = std::getenv("PATH");
  // Copied into a string because the pointer from getenv may stop being valid once setenv changes
  // the variable.
  const std::string kept_path = old_path != nullptr ? old_path : "";
  ::setenv("PATH", dir.c_str(), 1);
  const auto open_file = built_update_services().open_file;

  // PATH now names only the test's folder, which holds no xdg-open yet, so the start itself fails
  // with ENOENT.
  const auto missing = open_file(file);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), std::strerror(ENOENT));

  // The script writes its argument count and first argument to a .part file and then renames it,
  // so the loop below never reads half a result. mv is named by its full path because PATH no
  // longer leads to it.
  std::ofstream(dir / "xdg-open") << "#!/bin/sh\nprintf '%s|' \"$#\" \"$1\" > '" << seen.string()
                                  << ".part'\n/bin/mv '" << seen.string() << ".part' '"
                                  << seen.string() << "'\n";
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  EXPECT_TRUE(open_file(file).has_value());
  // open_file does not wait for the opener to finish, so the test looks for its output up to 400
  // times, 50 ms apart, about 20 seconds in all.
  for (int i = 0; i < 400 && !fs::exists(seen); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::setenv("PATH", kept_path.c_str(), 1);
  std::ifstream in(seen);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1|" + file.string() + "|");
  fs::remove_all(dir);
}

TEST_F(UpdateFlow, AResultForAClosedWindowIsNotApplied) {
  ScopedUpdateServices installed(outside.services(update_fixture_key()));
  window->invoke_check_for_updates();
  // The check has started, but its result can be applied only once events are processed in settle,
  // when the window is gone. The cell keeps the state alive for the checks below.
  window.reset();
  settle();
  // The result waits in the slot; nothing cleared the running flag.
  auto state = cell->borrow_mut();
  EXPECT_TRUE(state->update_running);
  EXPECT_FALSE(state->update_offer);
  EXPECT_TRUE(state->update_slot->take().has_value());
}

}  // namespace update_flow_test
}  // namespace quillmark::app
