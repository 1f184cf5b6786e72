#pragma once
// TodayExtrasActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers. (moc reads an included file once per header,
// so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TODAY_EXTRAS_ACTIONS_CALLBACKS(X) \
  X(openAfterClass, open_after_class, void, (), (), by_hand) \
  X(dismissAfterClass, dismiss_after_class, void, (), (), by_hand) \
  X(afterClassAddTask, after_class_add_task, void, (), (), then_change(today_extras::on_check_in_yes, Changed::TodayExtras)) \
  X(showNextClass, show_next_class, void, (), (), then_change(today_extras::on_check_in_no, Changed::TodayExtras)) \
  X(openCheckIn, open_check_in, void, (), (), then_change(today_extras::on_open_check_in, Changed::TodayExtras)) \
  X(logFollowUpGrade, log_follow_up_grade, void, (), (), by_hand) \
  X(skipFollowUp, skip_follow_up, void, (), (), by_hand) \
  X(planStudyFor, plan_study_for, void, (const QString& task_id), (task_id), then_change(today_extras::on_plan_study_block, Changed::TodayExtras)) \
  X(editQuotes, edit_quotes, void, (), (), then_change(today_extras::on_edit_quotes, Changed::TodayExtras)) \
  X(quotesTextEdited, quotes_text_edited, void, (const QString& text), (text), then_change(today_extras::on_quotes_text, Changed::TodayExtras)) \
  X(saveQuotes, save_quotes, void, (), (), then_change(today_extras::on_save_quotes, Changed::TodayExtras)) \
  X(cancelQuotesEdit, cancel_quotes_edit, void, (), (), then_change(today_extras::on_cancel_quotes, Changed::TodayExtras)) \
  X(openClassNotebook, open_class_notebook, void, (const QString& class_id), (class_id), today_extras::on_open_class_notebook)
// clang-format on
