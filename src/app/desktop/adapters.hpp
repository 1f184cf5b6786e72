#pragma once
// Which operating-system adapters this run uses: the system ones, or the in-memory, recording
// and silent ones for snapshot and quiet runs. Every choice start-up makes is here.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "integrations/link_opener.hpp"
#include "integrations/login_item.hpp"
#include "integrations/notifier.hpp"
#include "integrations/program_module.hpp"
#include "integrations/secret_store.hpp"
#include "integrations/sound.hpp"

namespace quillmark::app {

struct Adapters {
  // Shared with worker threads.
  std::shared_ptr<integrations::SecretStore> secrets;
  std::shared_ptr<integrations::Notifier> notifier;
  std::shared_ptr<integrations::LinkOpener> links;
  // Used on the UI thread only.
  std::unique_ptr<integrations::login::LoginItem> login_item;
  std::unique_ptr<integrations::sound::LoopPlayer> player;
};

struct AdapterSwitches {
  bool snapshot = false;        // QUILLMARK_SNAPSHOT present
  bool no_notices = false;      // QUILLMARK_NO_NOTICES present
  bool memory_secrets = false;  // QUILLMARK_MEMORY_SECRETS present
};

// The running executable's path, none when it cannot be determined.
using integrations::running_executable;

// The in-memory login item in snapshot and quiet runs, without an executable path, or when the
// system one cannot be made (then `warning` is "open at login unavailable: {}").
std::unique_ptr<integrations::login::LoginItem> choose_login_item(
    const AdapterSwitches& switches, const std::optional<std::filesystem::path>& executable,
    std::string& warning);
std::shared_ptr<integrations::SecretStore> choose_secret_store(const AdapterSwitches& switches);
std::shared_ptr<integrations::Notifier> choose_notifier(const AdapterSwitches& switches);
std::unique_ptr<integrations::sound::LoopPlayer> choose_player(const AdapterSwitches& switches);
std::shared_ptr<integrations::LinkOpener> choose_link_opener();

}  // namespace quillmark::app
