#pragma once
// ProfileMoreActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a
// line. (moc reads an included file once per header, so the rows are a table macro, not a .def
// file.)

// clang-format off
#define QM_PROFILE_MORE_ACTIONS_CALLBACKS(X) \
  X(quietHoursEdited, quiet_hours_edited, void, (const QString& key, const QString& clock), (key, clock))  \
  X(setClearDataConfirm, set_clear_data_confirm, void, (bool on), (on))                                    \
  X(setDeleteAccountConfirm, set_delete_account_confirm, void, (bool on), (on))                            \
  X(loadEmailPrefs, load_email_prefs, void, (), ())                                                        \
  X(toggleEmailPref, toggle_email_pref, void, (int index), (index))                                        \
  X(exportCalendar, export_calendar, void, (), ())                                                         \
  X(clearData, clear_data, void, (), ())                                                                   \
  X(deleteAccount, delete_account, void, (), ())                                                           \
  X(reviewTextEdited, review_text_edited, void, (const QString& text), (text))                             \
  X(setReviewRating, set_review_rating, void, (int value), (value))                                        \
  X(sendReview, send_review, void, (), ())                                                                 \
  X(closeReview, close_review, void, (), ())                                                               \
  X(dismissUndoRestore, dismiss_undo_restore, void, (), ())                                                \
  X(undoRestore, undo_restore, void, (), ())                                                               \
  X(webRepliesReady, web_replies_ready, void, (), ())
// clang-format on
