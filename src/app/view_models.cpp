#include "app/view_models.hpp"

#include <algorithm>

#include <QGuiApplication>
#include <QPalette>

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

std::vector<const domain::ClassItem*> current_classes(const storage::PlannerData& planner) {
  std::vector<const domain::ClassItem*> out;
  for (const auto& c : planner.classes) {
    if (!c.archived && !c.deleted_at) out.push_back(&c);
  }
  return out;
}

std::vector<const domain::TaskItem*> open_tasks(const storage::PlannerData& planner) {
  std::vector<const domain::TaskItem*> out;
  for (const auto& t : planner.tasks) {
    if (!t.done && !t.deleted_at) out.push_back(&t);
  }
  return out;
}

void build_today_models(MainWindow& window, const AppState& state) {
  const auto& planner = state.planner;
  std::vector<ClassRow> current, archived;
  for (const auto& c : planner.classes) {
    if (c.deleted_at) continue;
    (c.archived ? archived : current).push_back(ClassRow{qs(c.id), qs(c.name)});
  }
  window.get_classes()->set_rows(current);
  window.get_archived_classes()->set_rows(archived);

  const QString name = qs(planner.profile.username);
  window.set_profile_name(name);
  ProfileView profile = window.get_profile_view();
  profile.initials = first_initial(name);
  window.set_profile_view(profile);

  window.set_tasks_badge_count(static_cast<int>(open_tasks(planner).size()));
  // Without a sync engine joined, the planner is saved on this device whether signed in or not.
  window.set_sync_label(QStringLiteral("Saved on this device"));
  window.set_sync_tone(QStringLiteral("good"));
  window.set_undo_text(state.pending_undo ? qs(state.pending_undo->label) : QString());
  window.set_undo_failed(state.pending_undo && state.pending_undo->kind == UndoKind::Failed);
}

void refresh_new_menu(MainWindow& window, const AppState& state) {
  window.set_page(state.page);
  window.set_sheet(state.sheet);
}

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

void refresh_home_models(MainWindow& window, const AppState& state) {
  OpenNote note = window.get_open_note();
  RowModel* blocks = note.blocks;
  note = OpenNote{};
  note.blocks = blocks;
  if (state.note_draft) {
    const auto& draft = *state.note_draft;
    note.id = qs(draft.id);
    note.title = qs(draft.title);
    note.title_trimmed = note.title.trimmed();
    note.body = qs(draft.body);
    note.class_id = qs(draft.class_id);
    note.class_name = QStringLiteral("Inbox");
    for (const auto& c : state.planner.classes) {
      if (!draft.class_id.empty() && c.id == draft.class_id) note.class_name = qs(c.name);
    }
    note.date = qs(draft.date);
    note.reading = state.note_reading;
  }
  window.set_open_note(note);
  window.set_notes_filter(qs(state.class_filter));
}

void apply_theme(MainWindow& window, bool dark, bool ocean) {
  window.theme_global()->apply(dark, ocean);
  if (qGuiApp != nullptr) QGuiApplication::setPalette(toolkit_palette(dark));
}

}  // namespace quillmark::app
