#pragma once
// TodayExtrasActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a
// line. (moc reads an included file once per header, so the rows are a table macro, not a .def
// file.)

// clang-format off
#define QM_TODAY_EXTRAS_ACTIONS_CALLBACKS(X) \
  X(openAfterClass, open_after_class, void, (), ())                             \
  X(dismissAfterClass, dismiss_after_class, void, (), ())                       \
  X(afterClassAddTask, after_class_add_task, void, (), ())                      \
  X(showNextClass, show_next_class, void, (), ())                               \
  X(openCheckIn, open_check_in, void, (), ())                                   \
  X(logFollowUpGrade, log_follow_up_grade, void, (), ())                        \
  X(skipFollowUp, skip_follow_up, void, (), ())                                 \
  X(planStudyFor, plan_study_for, void, (const QString& task_id), (task_id))    \
  X(editQuotes, edit_quotes, void, (), ())                                      \
  X(quotesTextEdited, quotes_text_edited, void, (const QString& text), (text))  \
  X(saveQuotes, save_quotes, void, (), ())                                      \
  X(cancelQuotesEdit, cancel_quotes_edit, void, (), ())                        \
  X(openClassNotebook, open_class_notebook, void, (const QString& class_id), (class_id))
// clang-format on
