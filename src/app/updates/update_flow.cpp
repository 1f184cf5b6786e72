#include "app/updates/update_flow.hpp"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <mutex>

#include "app/composition/main_window.hpp"
#include "app/core/detached_worker.hpp"
#include "app/core/handler_support.hpp"
#include "app/state/app_state.hpp"
#include "integrations/link_opener.hpp"

#ifndef QUILLMARK_UPDATE_MANIFEST_URL
#define QUILLMARK_UPDATE_MANIFEST_URL ""
#endif
#ifndef QUILLMARK_UPDATE_PUBLIC_KEY
#define QUILLMARK_UPDATE_PUBLIC_KEY ""
#endif
#ifndef QUILLMARK_UPDATE_DOWNLOAD_HOSTS
#define QUILLMARK_UPDATE_DOWNLOAD_HOSTS ""
#endif
#ifndef QUILLMARK_UPDATE_CA_FILE
#define QUILLMARK_UPDATE_CA_FILE ""
#endif

namespace quillmark::app {
namespace {

namespace update = ::quillmark::updates;

constexpr const char* kRunningVersion = "0.2.3";
// The download entry this build reads from the manifest.
constexpr const char* kPlatform = "linux";
constexpr const char* kNotifiedKey = "update.notified";

// Puts each text in place of the next "{}" of `pattern`.
template <class... Texts>
std::string fill(std::string_view pattern, const Texts&... texts) {
  std::string out;
  std::size_t at = 0;
  const auto put = [&](std::string_view text) {
    const auto hole = pattern.find("{}", at);
    out += pattern.substr(at, hole - at);
    out += text;
    at = hole + 2;
  };
  (put(texts), ...);
  out += pattern.substr(at);
  return out;
}

std::mutex services_mutex;
std::optional<UpdateServices>& installed_services() {
  static std::optional<UpdateServices> services;
  return services;
}

UpdateServices current_services() {
  std::lock_guard lock(services_mutex);
  if (installed_services()) return *installed_services();
  return built_update_services();
}

std::vector<std::string> split_hosts(std::string_view text) {
  std::vector<std::string> hosts;
  std::string current;
  for (const char c : text) {
    if (c == ',' || c == ' ') {
      if (!current.empty()) hosts.push_back(std::exchange(current, {}));
    } else {
      current += c;
    }
  }
  if (!current.empty()) hosts.push_back(current);
  return hosts;
}

// A folder of this user's own under Downloads; in the shared temporary folder when there is no
// Downloads folder, named for the user so another account cannot take the name first.
std::filesystem::path default_download_folder() {
  const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (!downloads.isEmpty() && QDir(downloads).exists()) {
    return std::filesystem::path(downloads.toStdString()) / "QuillMark updates";
  }
  return std::filesystem::temp_directory_path() /
         ("quillmark-updates-" + std::to_string(::geteuid()));
}

// The same opener as links and printed pages: success once it has started.
std::expected<void, std::string> open_with_system(const std::filesystem::path& path) {
  return integrations::SystemLinkOpener().open(path.string());
}

}  // namespace

UpdateServices built_update_services() {
  std::optional<std::string> key;
  if (std::string_view built = QUILLMARK_UPDATE_PUBLIC_KEY; !built.empty()) key = built;
  return UpdateServices{
      .channel = update::Channel{.manifest_url = QUILLMARK_UPDATE_MANIFEST_URL,
                                 .key = std::move(key),
                                 .download_hosts = split_hosts(QUILLMARK_UPDATE_DOWNLOAD_HOSTS),
                                 .platform = kPlatform,
                                 .ca_file = QUILLMARK_UPDATE_CA_FILE},
      .running_version = kRunningVersion,
      .fetch = net::http_perform,
      .stream = net::http_stream,
      .download_folder = default_download_folder,
      .open_file = open_with_system,
  };
}

ScopedUpdateServices::ScopedUpdateServices(UpdateServices services) {
  std::lock_guard lock(services_mutex);
  previous_ = std::exchange(installed_services(), std::move(services));
}

ScopedUpdateServices::~ScopedUpdateServices() {
  std::lock_guard lock(services_mutex);
  installed_services() = std::move(previous_);
}

std::string check_message(const UpdateCheckResult& outcome, bool manual,
                          const std::string& running_version) {
  if (outcome.result) {
    if (!*outcome.result) return fill("You're up to date ({}).", running_version);
    return fill("QuillMark {} is available.", (*outcome.result)->version.text);
  }
  const auto& error = outcome.result.error();
  if (std::holds_alternative<update::NotConfigured>(error.kind)) {
    return "Updates aren't set up in this build.";
  }
  if (std::holds_alternative<update::Unreachable>(error.kind)) {
    return manual ? "Couldn't check for updates. Are you online?" : "";
  }
  return fill("Couldn't check for updates: {}.", error.display());
}

void show_update_state(MainWindow& window, const AppState& state) {
  window.set_update_status(QString::fromStdString(state.update_status));
  window.set_update_available(state.update_offer.has_value());
  window.set_update_checking(state.update_running);
}

void check_for_update(MainWindow& window, AppState& state, bool manual) {
  if (state.update_running) return;
  state.update_running = true;
  if (manual) state.update_status = "Checking…";
  show_update_state(window, state);
  window.set_update_checking(true);

  UpdateServices services = current_services();
  std::shared_ptr<UpdateSlot> slot = state.update_slot;
  WeakWindow weak(&window);
  start_detached_worker([services = std::move(services), slot, weak, manual] {
    UpdateCheckResult outcome{
        update::check(services.channel, services.running_version, services.fetch)};
    std::string message = check_message(outcome, manual, services.running_version);
    slot->put(std::move(outcome));
    // Without an event loop the result stays in the slot.
    post_to_ui([weak, message = std::move(message)] {
      MainWindow* w = weak.get();
      if (w == nullptr) return;
      w->set_update_status(QString::fromStdString(message));
      w->invoke_update_result_ready();
    });
  });
}

void download_update(MainWindow& window, AppState& state) {
  if (!state.update_offer || state.update_running) return;
  state.update_running = true;
  state.update_status = fill("Downloading QuillMark {}…", state.update_offer->version.text);
  show_update_state(window, state);

  UpdateServices services = current_services();
  std::shared_ptr<UpdateSlot> slot = state.update_slot;
  WeakWindow weak(&window);
  start_detached_worker([services = std::move(services), release = *state.update_offer, slot,
                         weak] {
    slot->put(UpdateDownloadResult{update::download(release, services.download_folder(),
                                                    services.channel.download_hosts,
                                                    services.stream, services.channel.ca_file)});
    post_to_ui([weak] {
      if (MainWindow* w = weak.get()) w->invoke_update_result_ready();
    });
  });
}

void apply_update_result(MainWindow& window, AppState& state) {
  auto taken = state.update_slot->take();
  state.update_running = false;
  if (taken) {
    if (auto* downloaded = std::get_if<UpdateDownloadResult>(&*taken)) {
      if (!downloaded->result) {
        state.update_status =
            fill("The update didn't download: {}.", downloaded->result.error().display());
      } else {
        const std::string path = downloaded->result->string();
        const auto opened = current_services().open_file(*downloaded->result);
        // The file's own name and the folder it is in, so the user can find it again.
        state.update_status =
            opened ? fill(
                         "Saved {} in {} and opened it with your desktop's installer. Quit "
                         "QuillMark, then install it there.",
                         downloaded->result->filename().string(),
                         downloaded->result->parent_path().string())
                   : fill("Downloaded to {}, but couldn't open it: {}", path, opened.error());
      }
    } else {
      auto& checked = std::get<UpdateCheckResult>(*taken);
      state.update_status = window.get_update_status().toStdString();
      state.update_offer = checked.result ? *checked.result : std::nullopt;
      if (state.update_offer) {
        const std::string& version = state.update_offer->version.text;
        auto& settings = state.store.device_settings();
        const auto notified = settings.get(kNotifiedKey);
        if (!notified || *notified != version) {
          if (settings.save(kNotifiedKey, version) && state.adapters.notifier) {
            auto notifier = state.adapters.notifier;
            integrations::Notice notice{fill("QuillMark {} is available", version),
                                        "Open About QuillMark to download it."};
            start_detached_worker([notifier, notice = std::move(notice)] {
              if (auto shown = notifier->notify(notice); !shown) {
                std::fprintf(stderr, "QuillMark notification error: %s\n", shown.error().c_str());
              }
            });
          }
        }
      }
    }
  }
  show_update_state(window, state);
}

}  // namespace quillmark::app
