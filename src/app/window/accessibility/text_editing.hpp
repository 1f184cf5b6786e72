#pragma once
// What assistive technology asks of a text input: a selection, the caret, a stretch of its text
// replaced. Each is done by the input's own control, so that a screen reader's edit is taken as
// the student's keys would be: the owner hears it, it is one step of the undo history and the
// input's refusals and limits hold. The control answers through functions of its input item:
// `assistiveSelect(anchor, caret)` (where the input holds its text a part at a time) and
// `assistiveReplace(from, to, text)`, true when the edit went in; an input without the latter
// takes no edit from outside. Positions are the whole text's.

#include <QString>

class QAccessibleInterface;

namespace quillmark::app {

// Whether `face` is a text input whose text can be changed now: on show, neither read-only nor
// disabled, and its control takes edits from outside.
bool editable_input(QAccessibleInterface* face);

// Selects from `anchor` to `caret` (equal: the caret alone); false when either lies outside the
// text or `face` is no input on show.
bool select_text(QAccessibleInterface* face, int anchor, int caret);
// Whether some of its text is selected.
bool has_selection(QAccessibleInterface* face);
// Ends the selection, the caret staying where it is; false when nothing is selected or the input
// is hidden.
bool end_selection(QAccessibleInterface* face);
// Replaces `from` to `to` (-1: the end) with `text` as typing or a paste would; false when the
// stretch lies outside the text, the input takes no edit, or the edit was refused whole.
bool replace_text(QAccessibleInterface* face, int from, int to, const QString& text);

// The characters from `from` to `to` (-1: the end) as the student would copy them, line breaks
// as the planner keeps them; a null string when the stretch lies outside the text.
QString text_between(QAccessibleInterface* face, int from, int to);

}  // namespace quillmark::app
