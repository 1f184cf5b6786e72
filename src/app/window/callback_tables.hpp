#pragma once
// Every callback the screens raise, in one place. Each line is
//   X(qmlName, cpp_name, Result, (parameters), (arguments))
// and expands (interface_macros.hpp) into the Qt signal the screens raise, the invoke_ function
// the program raises it with, and the on_ function that installs its one handler.
// Argument order where a table mixes kinds: texts and numbers as they are listed here.

#include <QString>

#include "app/window/records.hpp"

// Callbacks of the window itself that the program handles.
#define QM_MAIN_WINDOW_CALLBACKS(X) \
  X(goToPage, go_to_page, void, (int page), (page)) \
  X(closeSheet, close_sheet, void, (), ()) \
  X(openNewMenu, open_new_menu, void, (), ()) \
  X(openNewEntry, open_new_entry, void, (const QString& key), (key)) \
  X(shortcutKey, shortcut_key, bool, (const QString& text, bool control, bool shift, bool alt, bool meta), (text, control, shift, alt, meta)) \
  X(handleMessage, handle_message, void, (const QString& text), (text)) \
  X(openPings, open_pings, void, (), ()) \
  X(markPingsRead, mark_pings_read, void, (), ()) \
  X(openOrCreateTask, open_or_create_task, void, (const QString& id, const QString& title), (id, title)) \
  X(toggleTheme, toggle_theme, void, (), ()) \
  X(loadSamplePlanner, load_sample_planner, void, (), ()) \
  X(dismissUndo, dismiss_undo, void, (), ()) \
  X(undo, undo, void, (), ()) \
  X(editTask, edit_task, void, (const QString& id), (id)) \
  X(saveTask, save_task, void, (), ()) \
  X(deleteTask, delete_task, void, (), ()) \
  X(taskFieldEdited, task_field_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(taskFormChoice, task_form_choice, void, (const QString& key, const QString& value), (key, value)) \
  X(chooseDuePreset, choose_due_preset, void, (int value), (value)) \
  X(addSubtask, add_subtask, void, (const QString& title), (title)) \
  X(removeSubtask, remove_subtask, void, (int index), (index)) \
  X(toggleSubtask, toggle_subtask, void, (int index), (index)) \
  X(focusOnFormTask, focus_on_form_task, void, (), ()) \
  X(focusOnOpenTask, focus_on_open_task, void, (), ()) \
  X(taskListChoice, task_list_choice, void, (const QString& key, const QString& value), (key, value)) \
  X(taskListShow, task_list_show, void, (const QString& text), (text)) \
  X(completeTaskSoon, complete_task_soon, void, (const QString& id), (id)) \
  X(toggleTaskDone, toggle_task_done, void, (const QString& id), (id)) \
  X(deferItem, defer_item, void, (const QString& id), (id)) \
  X(editClass, edit_class, void, (const QString& id), (id)) \
  X(saveClass, save_class, void, (bool on), (on)) \
  X(deleteClass, delete_class, void, (), ()) \
  X(classFieldEdited, class_field_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(classChoiceEdited, class_choice_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(chooseClassColor, choose_class_color, void, (int value), (value)) \
  X(setClassReminderMinutes, set_class_reminder_minutes, void, (int value), (value)) \
  X(toggleClassFlag, toggle_class_flag, void, (const QString& key), (key)) \
  X(addMeeting, add_meeting, void, (), ()) \
  X(removeMeeting, remove_meeting, void, (int row), (row)) \
  X(toggleMeetingDay, toggle_meeting_day, void, (int row, int weekday), (row, weekday)) \
  X(meetingFieldEdited, meeting_field_edited, void, (const QString& key, int row, const QString& value), (key, row, value)) \
  X(openMeetingLink, open_meeting_link, void, (const QString& url), (url)) \
  X(takeTodaysNote, take_todays_note, void, (const QString& class_id), (class_id)) \
  X(setWeek, set_week, void, (int value), (value)) \
  X(shiftWeek, shift_week, void, (int value), (value)) \
  X(openClassDetail, open_class_detail, void, (const QString& class_id, int meeting), (class_id, meeting)) \
  X(closeWeekDetail, close_week_detail, void, (), ()) \
  X(shiftWeekPage, shift_week_page, void, (int value), (value)) \
  X(openAddGrade, open_add_grade, void, (), ()) \
  X(editGrade, edit_grade, void, (const QString& id), (id)) \
  X(saveGrade, save_grade, void, (bool on), (on)) \
  X(deleteGrade, delete_grade, void, (), ()) \
  X(deleteGradeById, delete_grade_by_id, void, (const QString& id), (id)) \
  X(gradeFieldEdited, grade_field_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(chooseGradeClass, choose_grade_class, void, (const QString& class_id), (class_id)) \
  X(chooseGradeKind, choose_grade_kind, void, (const QString& text), (text)) \
  X(useRemainingWeight, use_remaining_weight, void, (), ()) \
  X(selectGradesClass, select_grades_class, void, (const QString& class_id), (class_id)) \
  X(setGradeGoal, set_grade_goal, void, (float value), (value)) \
  X(exportGradeReport, export_grade_report, void, (), ()) \
  X(setGradingScale, set_grading_scale, void, (const QString& key), (key)) \
  X(addScaleBand, add_scale_band, void, (), ()) \
  X(scaleBandEdited, scale_band_edited, void, (const QString& key, int row, const QString& value), (key, row, value)) \
  X(removeScaleBand, remove_scale_band, void, (int row), (row)) \
  X(chooseScalePreset, choose_scale_preset, void, (const QString& text), (text)) \
  X(newNote, new_note, void, (), ()) \
  X(selectNote, select_note, void, (const QString& id), (id)) \
  X(closeNote, close_note, void, (), ()) \
  X(saveNote, save_note, void, (), ()) \
  X(deleteNote, delete_note, void, (), ()) \
  X(noteFieldEdited, note_field_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(noteCursorMoved, note_cursor_moved, void, (const QString& body, int cursor), (body, cursor)) \
  X(noteTableTab, note_table_tab, quillmark::app::NoteTableEdit, (const QString& body, int cursor, bool backwards), (body, cursor, backwards)) \
  X(applyNoteFormat, apply_note_format, void, (const QString& format_key, const QString& body, int start, int end), (format_key, body, start, end)) \
  X(toggleNoteCheck, toggle_note_check, void, (int index), (index)) \
  X(openNoteLink, open_note_link, void, (const QString& url), (url)) \
  X(setNoteClass, set_note_class, void, (const QString& class_id), (class_id)) \
  X(setNoteReading, set_note_reading, void, (bool on), (on)) \
  X(openClassNotes, open_class_notes, void, (const QString& text), (text)) \
  X(openNotebook, open_notebook, void, (const QString& class_id), (class_id)) \
  X(setNotesLayout, set_notes_layout, void, (bool on), (on)) \
  X(exportNoteWord, export_note_word, void, (), ()) \
  X(printNote, print_note, void, (), ()) \
  X(typeFocusMinutes, type_focus_minutes, void, (const QString& text), (text)) \
  X(setFocusMinutes, set_focus_minutes, void, (int value), (value)) \
  X(setFocusUseRounds, set_focus_use_rounds, void, (bool on), (on)) \
  X(setFocusRoundMinutes, set_focus_round_minutes, void, (int value), (value)) \
  X(setFocusRounds, set_focus_rounds, void, (int value), (value)) \
  X(chooseFocusSound, choose_focus_sound, void, (const QString& text), (text)) \
  X(startFocus, start_focus, void, (), ()) \
  X(pauseResumeFocus, pause_resume_focus, void, (), ()) \
  X(stopFocus, stop_focus, void, (), ()) \
  X(resetFocus, reset_focus, void, (), ()) \
  X(completeFocusTask, complete_focus_task, void, (), ()) \
  X(setFocusOverlay, set_focus_overlay, void, (bool on), (on)) \
  X(startBrowserSignIn, start_browser_sign_in, void, (), ()) \
  X(signInLinkEdited, sign_in_link_edited, void, (const QString& text), (text)) \
  X(submitSignInLink, submit_sign_in_link, void, (), ()) \
  X(signOut, sign_out, void, (), ()) \
  X(openAccountPlanner, open_account_planner, void, (bool on), (on)) \
  X(setPlannerOnDevice, set_planner_on_device, void, (bool on), (on)) \
  X(checkForUpdates, check_for_updates, void, (), ()) \
  X(downloadUpdate, download_update, void, (), ()) \
  X(updateResultReady, update_result_ready, void, (), ()) \
  X(exportBackup, export_backup, void, (), ()) \
  X(chooseBackupToRestore, choose_backup_to_restore, void, (), ()) \
  X(setRestoreMerge, set_restore_merge, void, (bool on), (on)) \
  X(restoreBackup, restore_backup, void, (), ()) \
  X(emptyRecentlyDeleted, empty_recently_deleted, void, (), ()) \
  X(deleteForever, delete_forever, void, (const QString& key), (key)) \
  X(restoreDeleted, restore_deleted, void, (const QString& key), (key)) \
  X(profileFieldEdited, profile_field_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(saveProfile, save_profile, void, (), ()) \
  X(chooseProfilePhoto, choose_profile_photo, void, (), ()) \
  X(removeProfilePhoto, remove_profile_photo, void, (), ()) \
  X(setDarkTheme, set_dark_theme, void, (bool on), (on)) \
  X(setAccent, set_accent, void, (bool on), (on)) \
  X(setAttentionDays, set_attention_days, void, (int value), (value)) \
  X(setOpenAtLogin, set_open_at_login, void, (bool on), (on)) \
  X(setQuietHoursEnabled, set_quiet_hours_enabled, void, (bool on), (on)) \
  X(setPostClassNudge, set_post_class_nudge, void, (bool on), (on)) \
  X(archiveTerm, archive_term, void, (const QString& name), (name)) \
  X(importCalendarFile, import_calendar_file, void, (), ()) \
  X(importScheduleFile, import_schedule_file, void, (), ()) \
  X(feedAddressEdited, feed_address_edited, void, (const QString& text), (text)) \
  X(addCalendarFeed, add_calendar_feed, void, (), ()) \
  X(refreshCalendarFeed, refresh_calendar_feed, void, (const QString& id), (id)) \
  X(removeCalendarFeed, remove_calendar_feed, void, (const QString& id), (id)) \
  X(calendarFeedsReady, calendar_feeds_ready, void, (), ()) \
  X(toggleImportItem, toggle_import_item, void, (const QString& key), (key)) \
  X(setImportOption, set_import_option, void, (bool on), (on)) \
  X(confirmImport, confirm_import, void, (), ()) \
  X(cancelImport, cancel_import, void, (), ())

// CaptureActions: the quick-add panel (a field index 0-5 names one panel row).
#define QM_CAPTURE_ACTIONS_CALLBACKS(X) \
  X(captureTextEdited, capture_text_edited, void, (const QString& text), (text)) \
  X(captureSetText, capture_set_text, void, (const QString& text), (text)) \
  X(captureSetDay, capture_set_day, void, (const QString& text), (text)) \
  X(captureSetTime, capture_set_time, void, (const QString& text), (text)) \
  X(captureChooseKind, capture_choose_kind, void, (const QString& text), (text)) \
  X(captureAcceptField, capture_accept_field, void, (int field), (field)) \
  X(captureChooseOption, capture_choose_option, void, (int field, int option), (field, option)) \
  X(captureFieldAction, capture_field_action, void, (int field), (field)) \
  X(captureReturnPressed, capture_return_pressed, void, (), ()) \
  X(captureCommit, capture_commit, void, (), ())

// HandoutActions: the handout import.
#define QM_HANDOUT_ACTIONS_CALLBACKS(X) \
  X(handoutOpen, handout_open, void, (), ()) \
  X(handoutChooseFile, handout_choose_file, void, (), ()) \
  X(handoutTextEdited, handout_text_edited, void, (const QString& text), (text)) \
  X(handoutAnalyzeText, handout_analyze_text, void, (), ()) \
  X(handoutFieldEdited, handout_field_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(handoutItemEdited, handout_item_edited, void, (const QString& key, int index, const QString& value), (key, index, value)) \
  X(handoutToggleItem, handout_toggle_item, void, (int index), (index)) \
  X(handoutCancelEdit, handout_cancel_edit, void, (), ()) \
  X(handoutSave, handout_save, void, (), ()) \
  X(handoutTextReady, handout_text_ready, void, (), ())

// NoteToolsActions: tidy and study this note, quick task from a note.
#define QM_NOTE_TOOLS_ACTIONS_CALLBACKS(X) \
  X(openTidy, open_tidy, void, (), ()) \
  X(applyTidy, apply_tidy, void, (), ()) \
  X(undoTidy, undo_tidy, void, (), ()) \
  X(openStudySheet, open_study_sheet, void, (), ()) \
  X(studySearchEdited, study_search_edited, void, (const QString& text), (text)) \
  X(openToolLink, open_tool_link, void, (const QString& url), (url)) \
  X(newNoteInClass, new_note_in_class, void, (), ()) \
  X(openQuickTask, open_quick_task, void, (bool on), (on)) \
  X(quickTaskFieldEdited, quick_task_field_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(saveQuickTask, save_quick_task, void, (), ())

// TimetablePasteActions: the pasted timetable and its review.
#define QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(X) \
  X(openTimetablePaste, open_timetable_paste, void, (), ()) \
  X(timetableTextEdited, timetable_text_edited, void, (const QString& text), (text)) \
  X(timetableUseExample, timetable_use_example, void, (), ()) \
  X(timetableReview, timetable_review, void, (), ()) \
  X(timetableCellEdited, timetable_cell_edited, void, (int row, int column, const QString& text), (row, column, text)) \
  X(timetableToggleRow, timetable_toggle_row, void, (int row), (row)) \
  X(timetableToggleGroup, timetable_toggle_group, void, (), ()) \
  X(timetableBack, timetable_back, void, (), ()) \
  X(addPastedClasses, add_pasted_classes, void, (), ())

// ProfileMoreActions: reminder, e-mail, review and clear-data settings.
#define QM_PROFILE_MORE_ACTIONS_CALLBACKS(X) \
  X(quietHoursEdited, quiet_hours_edited, void, (const QString& key, const QString& clock), (key, clock)) \
  X(setClearDataConfirm, set_clear_data_confirm, void, (bool on), (on)) \
  X(setDeleteAccountConfirm, set_delete_account_confirm, void, (bool on), (on)) \
  X(loadEmailPrefs, load_email_prefs, void, (), ()) \
  X(toggleEmailPref, toggle_email_pref, void, (int index), (index)) \
  X(exportCalendar, export_calendar, void, (), ()) \
  X(clearData, clear_data, void, (), ()) \
  X(deleteAccount, delete_account, void, (), ()) \
  X(reviewTextEdited, review_text_edited, void, (const QString& text), (text)) \
  X(setReviewRating, set_review_rating, void, (int value), (value)) \
  X(sendReview, send_review, void, (), ()) \
  X(closeReview, close_review, void, (), ()) \
  X(dismissUndoRestore, dismiss_undo_restore, void, (), ()) \
  X(undoRestore, undo_restore, void, (), ()) \
  X(webRepliesReady, web_replies_ready, void, (), ())

// TaskDetailActions: the task sheet.
#define QM_TASK_DETAIL_ACTIONS_CALLBACKS(X) \
  X(openTask, open_task, void, (const QString& id), (id)) \
  X(toggleOpenTaskDone, toggle_open_task_done, void, (), ()) \
  X(deleteOpenTask, delete_open_task, void, (), ()) \
  X(addChecklistItem, add_checklist_item, void, (const QString& title), (title)) \
  X(toggleChecklistItem, toggle_checklist_item, void, (int index), (index)) \
  X(setTaskReminder, set_task_reminder, void, (), ()) \
  X(toggleReminderLead, toggle_reminder_lead, void, (int index), (index)) \
  X(snoozeTask, snooze_task, void, (int choice), (choice)) \
  X(clearSnooze, clear_snooze, void, (), ()) \
  X(estimateDuration, estimate_duration, void, (), ()) \
  X(estimateTextEdited, estimate_text_edited, void, (const QString& text), (text)) \
  X(saveEstimate, save_estimate, void, (), ()) \
  X(cancelEstimateEdit, cancel_estimate_edit, void, (), ()) \
  X(clearEstimateOverride, clear_estimate_override, void, (), ()) \
  X(suggestStudyPlan, suggest_study_plan, void, (), ()) \
  X(acceptStudyPlan, accept_study_plan, void, (), ()) \
  X(updateStudyBlock, update_study_block, void, (const QString& id), (id)) \
  X(clearStudyEdit, clear_study_edit, void, (), ()) \
  X(addExamPrep, add_exam_prep, void, (), ()) \
  X(planExamPrep, plan_exam_prep, void, (), ()) \
  X(workDayTextEdited, work_day_text_edited, void, (const QString& text), (text)) \
  X(saveWorkDay, save_work_day, void, (), ()) \
  X(clearWorkDay, clear_work_day, void, (), ()) \
  X(linkNote, link_note, void, (const QString& note_id), (note_id)) \
  X(unlinkNote, unlink_note, void, (const QString& note_id), (note_id)) \
  X(openTaskNote, open_task_note, void, (const QString& note_id), (note_id)) \
  X(newTaskNote, new_task_note, void, (), ()) \
  X(openTaskNotebook, open_task_notebook, void, (const QString& class_id), (class_id))

// TermDatesActions: the semester-dates prompt.
#define QM_TERM_DATES_ACTIONS_CALLBACKS(X) \
  X(termDatesEdited, term_dates_edited, void, (const QString& key, const QString& value), (key, value)) \
  X(acceptTermDates, accept_term_dates, void, (), ()) \
  X(declineTermDates, decline_term_dates, void, (), ())

// TodayExtrasActions: the after-class card, follow-ups and quotes.
#define QM_TODAY_EXTRAS_ACTIONS_CALLBACKS(X) \
  X(openAfterClass, open_after_class, void, (), ()) \
  X(dismissAfterClass, dismiss_after_class, void, (), ()) \
  X(afterClassAddTask, after_class_add_task, void, (), ()) \
  X(showNextClass, show_next_class, void, (), ()) \
  X(openCheckIn, open_check_in, void, (), ()) \
  X(logFollowUpGrade, log_follow_up_grade, void, (), ()) \
  X(skipFollowUp, skip_follow_up, void, (), ()) \
  X(planStudyFor, plan_study_for, void, (const QString& task_id), (task_id)) \
  X(editQuotes, edit_quotes, void, (), ()) \
  X(quotesTextEdited, quotes_text_edited, void, (const QString& text), (text)) \
  X(saveQuotes, save_quotes, void, (), ()) \
  X(cancelQuotesEdit, cancel_quotes_edit, void, (), ())

