#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_IMPORTS_CALLBACKS(X) \
  X(importCalendarFile, import_calendar_file, void, (), (), then_refresh(on_import_calendar_file, refresh_import_models)) \
  X(importScheduleFile, import_schedule_file, void, (), (), then_refresh(on_import_schedule_file, refresh_import_models)) \
  X(feedAddressEdited, feed_address_edited, void, (const QString& text), (text), then_refresh(on_feed_address_edited, refresh_import_models)) \
  X(addCalendarFeed, add_calendar_feed, void, (), (), add_calendar_feed) \
  X(refreshCalendarFeed, refresh_calendar_feed, void, (const QString& id), (id), refresh_calendar_feed) \
  X(removeCalendarFeed, remove_calendar_feed, void, (const QString& id), (id), then_refresh(on_remove_calendar_feed, refresh_import_models)) \
  X(calendarFeedsReady, calendar_feeds_ready, void, (), (), then_refresh(apply_fetched_feed, refresh_import_models)) \
  X(toggleImportItem, toggle_import_item, void, (const QString& key), (key), then_refresh(on_toggle_import_item, refresh_import_models)) \
  X(setImportOption, set_import_option, void, (bool on), (on), then_refresh(on_set_import_option, refresh_import_models)) \
  X(confirmImport, confirm_import, void, (), (), confirm_import) \
  X(cancelImport, cancel_import, void, (), (), then_refresh(on_cancel_import, refresh_import_models))
// clang-format on
