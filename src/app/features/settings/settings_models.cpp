#include "app/features/settings/settings_models.hpp"

#include "app/features/account/account_records.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/version.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::optional<bool> login_enabled(const AppState& state) {
  if (!state.adapters.login_item) return std::nullopt;
  auto enabled = state.adapters.login_item->is_enabled();
  if (!enabled) return std::nullopt;
  return *enabled;
}

}  // namespace

void refresh_settings_models(MainWindow& window, const AppState& state) {
  SignInState s = window.get_sign_in_state();
  {
    std::lock_guard lock(state.sign_in->mutex);
    const auto& credential = state.sign_in->credential;
    s.signed_in = credential.has_value();
    s.account_name = credential ? qs(credential->display_name) : QString();
    s.account_detail = credential ? qs(credential->email) : QString();
    s.sign_in_error = qs(state.sign_in->message);
    s.return_link = qs(state.sign_in->return_link);
  }
  s.planner_on_device = state.planner_on_device;
  s.version = QString::fromLatin1(version_text());
  s.dark = state.planner.profile.theme == domain::ProfileTheme::Dark;
  s.accent = state.planner.profile.accent == domain::ProfileAccent::Ocean;
  s.attention_days = state.planner.profile.attention_days;
  s.open_at_login = login_enabled(state).value_or(false);
  s.draft_username = qs(state.planner.profile.username);
  s.initial = first_initial(s.draft_username);
  s.settings_error = qs(state.settings_status);
  s.import_error = qs(state.import_message);
  window.set_sign_in_state(s);
  window.set_settings_section(qs(state.settings_section));
}

}  // namespace quillmark::app
