#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_SETTINGS_PROPERTIES(X) \
  X(QString, settingsSection, settings_section, )                          \
  X(bool, updateChecking, update_checking, false)                          \
  X(bool, updateAvailable, update_available, false)                        \
  X(QString, updateStatus, update_status, )                                \
  X(quillmark::app::RecentlyDeleted, recentlyDeleted, recently_deleted, )  \
  X(quillmark::app::RestorePlan, restorePlan, restore_plan, )
// clang-format on
