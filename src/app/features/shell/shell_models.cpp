#include "app/features/shell/shell_models.hpp"

#include <QGuiApplication>
#include <QPalette>

#include "app/features/shell/shell_records.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/window/main_window.hpp"
#include "app/window/theme.hpp"

namespace quillmark::app {
namespace {

QPalette toolkit_palette(bool dark) {
  if (!dark) return QPalette();
  QPalette p;
  const QColor window(0x2b, 0x27, 0x24), base(0x1f, 0x1c, 0x1a), text(0xf2, 0xed, 0xe4);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x92, 0x88));
  return p;
}

}  // namespace

QString first_initial(const QString& name) {
  const auto separator = [](QChar c) { return c == u' ' || c == u'-' || c == u'.' || c == u'_'; };
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (separator(name[i])) continue;
    const qsizetype len = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
    return name.mid(i, len).toUpper();
  }
  return {};
}

void build_shell_models(MainWindow& window, const AppState& state) {
  const auto& planner = state.planner;
  const QString name = QString::fromStdString(planner.profile.username);
  window.set_profile_name(name);
  ProfileView profile = window.get_profile_view();
  profile.initials = first_initial(name);
  window.set_profile_view(profile);

  window.set_tasks_badge_count(static_cast<int>(open_tasks(planner).size()));
  // Without a sync engine joined, the planner is saved on this device whether signed in or not.
  window.set_sync_label(QStringLiteral("Saved on this device"));
  window.set_sync_tone(QStringLiteral("good"));
  window.set_undo_text(state.pending_undo ? QString::fromStdString(state.pending_undo->label)
                                          : QString());
  window.set_undo_failed(state.pending_undo && state.pending_undo->kind == UndoKind::Failed);
}

void refresh_new_menu(MainWindow& window, const AppState& state) {
  window.set_page(state.page);
  window.set_sheet(state.sheet);
}

void apply_theme(MainWindow& window, bool dark, bool ocean) {
  window.theme_global()->apply(dark, ocean);
  if (qGuiApp != nullptr) QGuiApplication::setPalette(toolkit_palette(dark));
}

}  // namespace quillmark::app
