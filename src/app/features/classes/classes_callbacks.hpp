#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_CLASSES_CALLBACKS(X) \
  X(editClass, edit_class, void, (const QString& id), (id))                                                                  \
  X(saveClass, save_class, void, (bool on), (on))                                                                            \
  X(deleteClass, delete_class, void, (), ())                                                                                 \
  X(classFieldEdited, class_field_edited, void, (const QString& key, const QString& value), (key, value))                    \
  X(classChoiceEdited, class_choice_edited, void, (const QString& key, const QString& value), (key, value))                  \
  X(chooseClassColor, choose_class_color, void, (int value), (value))                                                        \
  X(setClassReminderMinutes, set_class_reminder_minutes, void, (int value), (value))                                         \
  X(toggleClassFlag, toggle_class_flag, void, (const QString& key), (key))                                                   \
  X(addMeeting, add_meeting, void, (), ())                                                                                   \
  X(removeMeeting, remove_meeting, void, (int row), (row))                                                                   \
  X(toggleMeetingDay, toggle_meeting_day, void, (int row, int weekday), (row, weekday))                                      \
  X(meetingFieldEdited, meeting_field_edited, void, (const QString& key, int row, const QString& value), (key, row, value))  \
  X(openMeetingLink, open_meeting_link, void, (const QString& url), (url))                                                   \
  X(takeTodaysNote, take_todays_note, void, (const QString& class_id), (class_id))
// clang-format on
