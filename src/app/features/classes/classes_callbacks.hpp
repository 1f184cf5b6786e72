#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_CLASSES_CALLBACKS(X) \
  X(editClass, edit_class, void, (const QString& id), (id), on_edit_class) \
  X(saveClass, save_class, void, (bool on), (on), on_save_class) \
  X(deleteClass, delete_class, void, (), (), on_delete_class) \
  X(classFieldEdited, class_field_edited, void, (const QString& key, const QString& value), (key, value), then_change(on_class_field, Changed::ClassForm)) \
  X(classChoiceEdited, class_choice_edited, void, (const QString& key, const QString& value), (key, value), on_class_choice) \
  X(chooseClassColor, choose_class_color, void, (int value), (value), on_class_color) \
  X(setClassReminderMinutes, set_class_reminder_minutes, void, (int value), (value), on_class_reminder_minutes) \
  X(toggleClassFlag, toggle_class_flag, void, (const QString& key), (key), on_class_toggle) \
  X(addMeeting, add_meeting, void, (), (), on_add_meeting) \
  X(removeMeeting, remove_meeting, void, (int row), (row), on_remove_meeting) \
  X(toggleMeetingDay, toggle_meeting_day, void, (int row, int weekday), (row, weekday), on_meeting_day) \
  X(meetingFieldEdited, meeting_field_edited, void, (const QString& key, int row, const QString& value), (key, row, value), then_change(meeting_field_edited, Changed::ClassForm)) \
  X(openMeetingLink, open_meeting_link, void, (const QString& url), (url), on_open_meeting_link) \
  X(takeTodaysNote, take_todays_note, void, (const QString& class_id), (class_id), by_hand)
// clang-format on
