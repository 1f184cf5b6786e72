#pragma once
// TermDatesActions's properties: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TERM_DATES_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::TermPrompt, termPrompt, term_prompt, )
// clang-format on
