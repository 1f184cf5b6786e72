#pragma once
// HandoutActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_HANDOUT_ACTIONS_CALLBACKS(X) \
  X(handoutOpen, handout_open, void, (), ())                                                                                   \
  X(handoutChooseFile, handout_choose_file, void, (), ())                                                                      \
  X(handoutTextEdited, handout_text_edited, void, (const QString& text), (text))                                               \
  X(handoutAnalyzeText, handout_analyze_text, void, (), ())                                                                    \
  X(handoutFieldEdited, handout_field_edited, void, (const QString& key, const QString& value), (key, value))                  \
  X(handoutItemEdited, handout_item_edited, void, (const QString& key, int index, const QString& value), (key, index, value))  \
  X(handoutToggleItem, handout_toggle_item, void, (int index), (index))                                                        \
  X(handoutCancelEdit, handout_cancel_edit, void, (), ())                                                                      \
  X(handoutSave, handout_save, void, (), ())                                                                                   \
  X(handoutTextReady, handout_text_ready, void, (), ())
// clang-format on
