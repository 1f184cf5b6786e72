#pragma once
// ProfileMoreActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers. (moc reads an included file once per header,
// so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_PROFILE_MORE_ACTIONS_CALLBACKS(X) \
  X(quietHoursEdited, quiet_hours_edited, void, (const QString& key, const QString& clock), (key, clock), quiet_hours_field) \
  X(quietHoursDone, quiet_hours_done, void, (), (), quiet_hours_done) \
  X(setClearDataConfirm, set_clear_data_confirm, void, (bool on), (on), set_clear_data_confirm) \
  X(setDeleteAccountConfirm, set_delete_account_confirm, void, (bool on), (on), set_delete_account_confirm) \
  X(loadEmailPrefs, load_email_prefs, void, (), (), by_hand) \
  X(toggleEmailPref, toggle_email_pref, void, (int index), (index), toggle_email_pref_row) \
  X(exportCalendar, export_calendar, void, (), (), then_change(export_calendar, Changed::Settings)) \
  X(clearData, clear_data, void, (), (), then_change(clear_data, Changed::Settings)) \
  X(deleteAccount, delete_account, void, (), (), delete_account_row) \
  X(reviewTextEdited, review_text_edited, void, (const QString& text), (text), then_change(set_review_text, Changed::SettingsDrafts)) \
  X(setReviewRating, set_review_rating, void, (int value), (value), set_review_rating) \
  X(sendReview, send_review, void, (), (), send_review_row) \
  X(closeReview, close_review, void, (), (), then_change(reset_review, Changed::Settings)) \
  X(dismissUndoRestore, dismiss_undo_restore, void, (), (), then_change(keep_restore, Changed::Settings)) \
  X(undoRestore, undo_restore, void, (), (), then_change(undo_restore, Changed::Settings)) \
  X(webRepliesReady, web_replies_ready, void, (), (), apply_web_replies)
// clang-format on
