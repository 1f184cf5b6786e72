#pragma once
// HandoutActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_HANDOUT_ACTIONS_CALLBACKS(X) \
  X(handoutOpen, handout_open, void, (), (), handout::open_import) \
  X(handoutChooseFile, handout_choose_file, void, (), (), choose_handout_file) \
  X(handoutTextEdited, handout_text_edited, void, (const QString& text), (text), then_change(handout::on_edit_text, Changed::Handout)) \
  X(handoutAnalyzeText, handout_analyze_text, void, (), (), handout::on_find_work) \
  X(handoutFieldEdited, handout_field_edited, void, (const QString& key, const QString& value), (key, value), handout::on_set_choice) \
  X(handoutItemEdited, handout_item_edited, void, (const QString& key, int index, const QString& value), (key, index, value), then_change(handout::on_edit_item, Changed::Handout)) \
  X(handoutToggleItem, handout_toggle_item, void, (int index), (index), handout::on_toggle_item) \
  X(handoutCancelEdit, handout_cancel_edit, void, (), (), handout::on_back_to_text) \
  X(handoutSave, handout_save, void, (), (), handout::save_import) \
  X(handoutTextReady, handout_text_ready, void, (), (), handout::apply_pdf_result)
// clang-format on
