#pragma once
// The accessibility interface of a text input: Qt Quick's own, with the editing interface that
// Qt Quick's lacks (a screen reader's edits, done by the input's control: text_editing.hpp),
// offered while the input takes edits. Every input is also placed where its view shows it:
// Qt 6.4 reports an input's place as all the text it has laid out (a one-line field's whole
// line, scrolled sideways in its box; a multi-line input's every line, in a scrolling view),
// which runs far past the field, so a magnifier following the keyboard, a screen reader's
// highlight or a pointer sent to its middle would land off the field, outside the window even;
// here it is clipped to the items that clip it, as far as it lies in their view (an input
// scrolled out of a view keeps its place beside it).
// Its characters are placed where they are drawn (character_places.hpp), where Qt's answers an
// empty place for each. Everything else stays Qt's.

namespace quillmark::app {

// Puts the interface before Qt Quick's own. Once per process, before any input is asked for;
// later calls do nothing.
void install_text_input_accessibility();

}  // namespace quillmark::app
