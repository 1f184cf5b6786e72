#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_IMPORTS_CALLBACKS(X) \
  X(importCalendarFile, import_calendar_file, void, (), ())                       \
  X(importScheduleFile, import_schedule_file, void, (), ())                       \
  X(feedAddressEdited, feed_address_edited, void, (const QString& text), (text))  \
  X(addCalendarFeed, add_calendar_feed, void, (), ())                             \
  X(refreshCalendarFeed, refresh_calendar_feed, void, (const QString& id), (id))  \
  X(removeCalendarFeed, remove_calendar_feed, void, (const QString& id), (id))    \
  X(calendarFeedsReady, calendar_feeds_ready, void, (), ())                       \
  X(toggleImportItem, toggle_import_item, void, (const QString& key), (key))      \
  X(setImportOption, set_import_option, void, (bool on), (on))                    \
  X(confirmImport, confirm_import, void, (), ())                                  \
  X(cancelImport, cancel_import, void, (), ())
// clang-format on
