#pragma once
// Tidy this note, study this note and the quick task from a note.
// An action singleton of the window: screens anywhere raise its
// callbacks and read its record (a QML singleton of the same name).

#include <cstdint>
#include <span>
#include <string>

#include "app/features/notes/note_tools_actions_callbacks.hpp"
#include "app/features/notes/note_tools_actions_properties.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/window/records/callback_host.hpp"
#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// The base is spelt in full so that the QML type description finds it.
class NoteToolsActions : public quillmark::app::CallbackHost {
  Q_OBJECT

  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 signals:
  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 public:
  using Self = NoteToolsActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override {
    static constexpr const char* names[] = {QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
    return names;
  }
  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 private:
  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

class MainWindow;
struct AppState;

namespace note_tools {

// "Tidy this note": opens the review, writes the tidied text, puts the text before it back.
void open_tidy(MainWindow& window, AppState& state);
void apply_tidy(MainWindow& window, AppState& state);
void undo_tidy(MainWindow& window, AppState& state);
// The quick reminder (due tomorrow) or quick assignment (in three days) made from the open note.
void open_quick_task(MainWindow& window, AppState& state, bool reminder);
void edit_quick_task(MainWindow& window, AppState& state, const QString& key, const QString& value);
void save_quick_task(MainWindow& window, AppState& state);
// "Study this note": opens with an empty search; every edit of the search field is kept trimmed.
void open_study_sheet(MainWindow& window, AppState& state);
void study_search_edited(MainWindow& window, AppState& state, const QString& text);
// Where a study row's passage comes from: the note's title, and its page when the note has
// several.
struct StudySource {
  std::string title;
  bool paged = false;
  std::uint64_t page = 1;
};
StudyRow study_row(const QString& heading, const QString& text, const QString& detail, bool quoted,
                   const QString& quote, const StudySource& source);
// Rebuilds the tools' record on the window's NoteToolsActions.
void refresh_models(MainWindow& window, const AppState& state);

}  // namespace note_tools

// "New page": saves the open note, then starts an empty one beside it (same class, task, date).
void new_note_in_class(MainWindow& window, AppState& state);

}  // namespace quillmark::app
