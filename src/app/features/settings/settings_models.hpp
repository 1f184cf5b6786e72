#pragma once
// The settings page's builders: the settings record, the reminder and data settings record,
// Recently Deleted, the restore dialog and the window's theme.

#include <optional>
#include <string>

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;
class ViewBuilders;

// The profile and term forms' texts over the profile as stored now: what the student typed
// stands, every other field shows what is stored.
domain::ProfileDraft shown_profile_draft(const AppState& state);
// The settings and account texts, the profile hub and Recently Deleted.
void refresh_settings_models(MainWindow& window, const AppState& state);
// The settings page's builder.
void register_settings_builders(ViewBuilders& builders);
// The record of ProfileMoreActions: quiet hours, e-mail switches, export, clear-data and review.
void refresh_notification_settings(MainWindow& window, const AppState& state);
// The restore dialog of the pending backup; nothing without one.
void build_restore_dialog(MainWindow& window, const AppState& state);

// Empty when clearing may go ahead, else why it must wait for sync.
std::string clear_sync_wait_text(const AppState& state);

namespace settings_text {
// "Week 3 of 14 · 5 days left.", "Starts in 1 day.", "This term has ended." or empty.
std::string term_progress(std::optional<domain::Date> start, std::optional<domain::Date> end,
                          domain::Date today);
// 0 to 5 stars as a word; empty for none.
std::string rating_label(int stars);
// A minute of the day as "10:00 PM".
std::string clock(int minute);
// The avatar letter; "QM" when the name has no word.
QString initial(const QString& name);
}  // namespace settings_text

}  // namespace quillmark::app
