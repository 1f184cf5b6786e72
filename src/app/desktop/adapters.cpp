/*
 * Picks the concrete adapter behind each integration interface from the run's switches. The
 * choices are independent of each other and can be made in any order; only the login item can fall
 * back at run time.
 */
#include "app/desktop/adapters.hpp"

#include "app/life/data_location.hpp"
#include "integrations/desktop_entry.hpp"

namespace quillmark::app {

std::unique_ptr<integrations::login::LoginItem> choose_login_item(
    const AdapterSwitches& switches, const std::optional<std::filesystem::path>& executable,
    std::string& warning) {
  using integrations::login::MemoryLoginItem;
  using integrations::login::SystemLoginItem;
  // Testing the executable here is what allows *executable to be read below.
  if (switches.snapshot || switches.no_notices || !executable) {
    return std::make_unique<MemoryLoginItem>();
  }
  auto item = SystemLoginItem::create(integrations::kDesktopEntryId, *executable);
  // A failed system item costs only the open-at-login feature: start-up still gets a working
  // object. The warning is written on this path alone and otherwise left untouched.
  if (!item) {
    warning = "open at login unavailable: " + item.error();
    return std::make_unique<MemoryLoginItem>();
  }
  return std::make_unique<SystemLoginItem>(std::move(*item));
}

std::shared_ptr<integrations::SecretStore> choose_secret_store(const AdapterSwitches& switches) {
  // Only memory_secrets counts here; snapshot and no_notices on their own still give the system
  // store.
  if (switches.memory_secrets) return std::make_shared<integrations::MemorySecretStore>();
  return std::make_shared<integrations::SystemSecretStore>(std::string(kStorageIdentifier));
}

std::shared_ptr<integrations::Notifier> choose_notifier(const AdapterSwitches& switches) {
  if (switches.snapshot || switches.no_notices) {
    return std::make_shared<integrations::RecordingNotifier>();
  }
  return std::make_shared<integrations::SystemNotifier>(std::string(integrations::kDesktopEntryId));
}

std::unique_ptr<integrations::sound::LoopPlayer> choose_player(const AdapterSwitches& switches) {
  if (switches.snapshot || switches.no_notices) {
    return std::make_unique<integrations::sound::SilentPlayer>();
  }
  return integrations::sound::system_player();
}

std::shared_ptr<integrations::LinkOpener> choose_link_opener() {
  return std::make_shared<integrations::SystemLinkOpener>();
}

}  // namespace quillmark::app
