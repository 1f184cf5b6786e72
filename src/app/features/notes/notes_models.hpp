#pragma once
// The notes page's builders: the notebooks, the note rows, the notes home card, the open note
// and the editor's status line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/app_state.hpp"
#include "domain/notes/markup.hpp"

namespace quillmark::app {

class MainWindow;
class ViewBuilders;
struct NoteStatus;
struct ReaderBlock;

// The notes page's builders.
void register_notes_builders(ViewBuilders& builders);
// The editor's status line; `in_table` when the cursor stands inside a table.
NoteStatus note_editor_status(const AppState& state, bool in_table);
// Publishes the editor's status line, at the cursor as the editor last reported it.
void build_note_status(MainWindow& window, const AppState& state);

// The note's pen colours and highlight colour from the window's theme, as "#rrggbb".
domain::notes::ColourTexts palette_ink_colours(const MainWindow& window);
// A body as the reader's rows.
std::vector<ReaderBlock> render_note_blocks(std::string_view body,
                                            const domain::notes::ColourTexts& colours);

// A "YYYY-MM-DD" text that names a real day; none for any other shape.
std::optional<domain::Date> parse_note_date(std::string_view text);
std::string format_note_date(domain::Date day);

// Stores a note holding every kind of block (once) in the first class and opens it for
// writing: the demo words "note-sample" and QUILLMARK_NOTE=sample.
void open_sample_note(AppState& state);

}  // namespace quillmark::app
