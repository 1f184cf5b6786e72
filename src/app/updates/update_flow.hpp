#pragma once
// The program's side of self-update: checks (5 s after launch, every 6 h, on demand) and the
// download run on worker threads and hand their results back through one shared slot; the
// update-finished handler applies them on the UI thread. Nothing is installed: a verified
// download is opened with the system.

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/core/ui_thread.hpp"
#include "updates/download.hpp"
#include "updates/manifest.hpp"

namespace quillmark::app {

class MainWindow;
struct AppState;

struct UpdateCheckResult {
  std::expected<std::optional<updates::Release>, updates::UpdateError> result;
};
struct UpdateDownloadResult {
  std::expected<std::filesystem::path, updates::UpdateError> result;
};
using UpdateSlot = ResultSlot<std::variant<UpdateCheckResult, UpdateDownloadResult>>;

// What the update flow reaches outside the program. The build's settings and the real network,
// folders and file opener by default; tests put loopback servers and recorders in their place.
struct UpdateServices {
  updates::Channel channel;
  std::string running_version;
  updates::Fetch fetch;
  updates::StreamFetch stream;
  std::function<std::filesystem::path()> download_folder;
  std::function<std::expected<void, std::string>(const std::filesystem::path&)> open_file;
};

// The build's update settings: the manifest address, the public key and the download hosts are
// empty unless the build sets them, and then every check ends "Updates aren't set up in this
// build." without a request. Nothing is read from the environment.
UpdateServices built_update_services();

// Replaces the services for as long as the guard lives (tests only).
class ScopedUpdateServices {
 public:
  explicit ScopedUpdateServices(UpdateServices services);
  ~ScopedUpdateServices();
  ScopedUpdateServices(const ScopedUpdateServices&) = delete;
  ScopedUpdateServices& operator=(const ScopedUpdateServices&) = delete;

 private:
  std::optional<UpdateServices> previous_;
};

// The message a finished check shows; an automatic check made offline clears the message.
std::string check_message(const UpdateCheckResult& outcome, bool manual,
                          const std::string& running_version);

// Starts a check on a worker unless an update job is under way. UI thread.
void check_for_update(MainWindow& window, AppState& state, bool manual);
// "Download and open": fetches the offered release on a worker; nothing without an offer or
// while a job runs.
void download_update(MainWindow& window, AppState& state);
// The update-finished handler's work: takes the slot's result and shows it.
void apply_update_result(MainWindow& window, AppState& state);

// Sets the window's update status, available and busy properties from the state.
void show_update_state(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
