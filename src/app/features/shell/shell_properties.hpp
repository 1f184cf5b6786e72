#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_SHELL_PROPERTIES(X) \
  X(int, page, page, 0)                                                                   \
  X(int, sheet, sheet, 0)                                                                 \
  X(bool, sidebarExpanded, sidebar_expanded, false)                                       \
  X(QString, versionText, version_text, )                                                 \
  X(QString, undoText, undo_text, )                                                       \
  /* true while undo_text is the failure sentence of a change whose write failed: the */  \
  /* toast then shows it without an Undo button */                                        \
  X(bool, undoFailed, undo_failed, false)                                                 \
  /* which offer the toast shows: a new one with the same words is told and placed anew */ \
  X(int, undoOffer, undo_offer, 0)                                                        \
  X(QString, syncLabel, sync_label, )                                                     \
  X(QString, syncTone, sync_tone, QStringLiteral("good"))                                 \
  X(QString, profileName, profile_name, )                                                 \
  X(quillmark::app::ProfileView, profileView, profile_view, )                             \
  X(QImage, profilePhoto, profile_photo, )                                                \
  X(bool, hasProfilePhoto, has_profile_photo, false)                                      \
  X(int, tasksBadgeCount, tasks_badge_count, 0)                                           \
  X(bool, optionsOpen, options_open, false)                                               \
  X(int, newPingsCount, new_pings_count, 0)                                               \
  X(quillmark::app::NewMenu, newMenu, new_menu, )
// clang-format on
