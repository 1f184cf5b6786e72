#pragma once
// NoteToolsActions's properties: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_NOTE_TOOLS_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::NoteTools, noteTools, note_tools, )
// clang-format on
