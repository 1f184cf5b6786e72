#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_IMPORTS_CALLBACKS(X) \
  X(importCalendarFile, import_calendar_file, void, (), (), then_change(on_import_calendar_file, Changed::Imports)) \
  X(importScheduleFile, import_schedule_file, void, (), (), then_change(on_import_schedule_file, Changed::Imports)) \
  X(feedAddressEdited, feed_address_edited, void, (const QString& text), (text), then_change(on_feed_address_edited, Changed::Imports)) \
  X(addCalendarFeed, add_calendar_feed, void, (), (), add_calendar_feed) \
  X(refreshCalendarFeed, refresh_calendar_feed, void, (const QString& id), (id), refresh_calendar_feed) \
  X(removeCalendarFeed, remove_calendar_feed, void, (const QString& id), (id), then_change(on_remove_calendar_feed, Changed::Imports)) \
  X(calendarFeedsReady, calendar_feeds_ready, void, (), (), then_change(apply_fetched_feed, Changed::Imports)) \
  X(toggleImportItem, toggle_import_item, void, (const QString& key), (key), then_change(on_toggle_import_item, Changed::Imports)) \
  X(setImportOption, set_import_option, void, (bool on), (on), then_change(on_set_import_option, Changed::Imports)) \
  X(confirmImport, confirm_import, void, (), (), confirm_import) \
  X(cancelImport, cancel_import, void, (), (), then_change(on_cancel_import, Changed::Imports))
// clang-format on
