#include "app/features/notes/notes_models.hpp"

#include "app/features/notes/notes_records.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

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

}  // namespace quillmark::app
