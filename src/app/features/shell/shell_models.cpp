/*
 * Carries the app state onto the parts of the window that surround every page. Two builders do
 * this, each registered with the kinds of change that concern it. They read the state without
 * changing it, so a handler sets the state first and then reports the change. The page, an open
 * sheet and the menu rows go out together, while closing a sheet is a separate last step.
 */
#include "app/features/shell/shell_models.hpp"

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "domain/core/given_line.hpp"
#include "app/features/shell/shell_records.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/shared/initials.hpp"
#include "app/sync/shown_status.hpp"

namespace quillmark::app {

void build_shell_models(MainWindow& window, const AppState& state) {
  const auto& planner = state.planner;
  const QString name = QString::fromStdString(planner.profile.username);
  window.set_profile_name(name);
  // The record is set whole, so it is read, changed in one field and written back.
  ProfileView profile = window.get_profile_view();
  profile.initials = first_initial(name);
  window.set_profile_view(profile);

  window.set_tasks_badge_count(static_cast<int>(open_tasks(planner).size()));
  const sync::SyncStatus status = shown_sync_status(state);
  window.set_sync_label(QString::fromStdString(status.label()));
  // The length goes along because fromUtf8 with a pointer alone reads on to a null byte.
  window.set_sync_tone(
      QString::fromUtf8(status.tone().data(), static_cast<qsizetype>(status.tone().size())));
  window.set_undo_offer(domain::occasion_of(state.undo_hold.offers));
  // With no pending undo the text is empty and the failed flag false, so an earlier toast leaves
  // nothing behind.
  window.set_undo_text(state.pending_undo ? QString::fromStdString(state.pending_undo->label)
                                          : QString());
  window.set_undo_failed(state.pending_undo && state.pending_undo->kind == UndoKind::Failed);
}

std::vector<NewMenuItem> new_menu_entries(bool full) {
  using enum NewEntryOpens;
  std::vector<NewMenuItem> entries = {
      {"capture", "Quick add", QuickAdd, domain::TaskKind::Assignment},
      {"task:assignment", "Assignment", Task, domain::TaskKind::Assignment},
      {"task:exam", "Exam", Task, domain::TaskKind::Exam},
      {"task:reminder", "Reminder", Task, domain::TaskKind::Reminder},
  };
  if (full) {
    entries.push_back({"class", "Class", Class, domain::TaskKind::Assignment});
    entries.push_back({"grade", "Grade", Grade, domain::TaskKind::Assignment});
  }
  return entries;
}

void build_navigation(MainWindow& window, const AppState& state) {
  window.set_page(state.page);
  // Going from one sheet to another happens here directly; None is left to close_shown_sheet.
  if (state.sheet != SheetId::None) window.set_sheet(state.sheet);
  std::vector<NewMenuEntry> rows;
  for (const auto& entry : new_menu_entries(state.new_menu_expanded)) {
    rows.push_back({QString::fromStdString(entry.key), QString::fromStdString(entry.label)});
  }
  // "more" is not among new_menu_entries, so it is added here: 4 entries plus this row make 5, and
  // the expanded menu has 6.
  if (!state.new_menu_expanded) rows.push_back({QStringLiteral("more"), QStringLiteral("More")});
  // The rows are replaced inside the model the window already holds, so the NewMenu record itself
  // is not set again.
  if (RowModel* entries = window.get_new_menu().entries) entries->set_rows(rows);
}

// A sheet closes once everything its change rebuilt is shown: the keyboard it hands back then
// finds the page as the change left it, not a row the change is about to take away.
void close_shown_sheet(MainWindow& window, const AppState& state) {
  if (state.sheet == SheetId::None) window.set_sheet(SheetId::None);
}

void register_shell_builders(ViewBuilders& builders) {
  using enum Changed;
  // A handler that changes the page, the sheet or new_menu_expanded must report Page for it to
  // show.
  builders.add("navigation", Page, build_navigation, close_shown_sheet);
  builders.add("shell", Tasks | Classes | Profile | Undo | Sync | Clock, build_shell_models);
}

}  // namespace quillmark::app
