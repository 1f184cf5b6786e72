#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_SETTINGS_CALLBACKS(X) \
  X(checkForUpdates, check_for_updates, void, (), ())                                                          \
  X(downloadUpdate, download_update, void, (), ())                                                             \
  X(updateResultReady, update_result_ready, void, (), ())                                                      \
  X(exportBackup, export_backup, void, (), ())                                                                 \
  X(chooseBackupToRestore, choose_backup_to_restore, void, (), ())                                             \
  X(setRestoreMerge, set_restore_merge, void, (bool on), (on))                                                 \
  X(restoreBackup, restore_backup, void, (), ())                                                               \
  X(emptyRecentlyDeleted, empty_recently_deleted, void, (), ())                                                \
  X(deleteForever, delete_forever, void, (const QString& key), (key))                                          \
  X(restoreDeleted, restore_deleted, void, (const QString& key), (key))                                        \
  X(profileFieldEdited, profile_field_edited, void, (const QString& key, const QString& value), (key, value))  \
  X(saveProfile, save_profile, void, (), ())                                                                   \
  X(chooseProfilePhoto, choose_profile_photo, void, (), ())                                                    \
  X(removeProfilePhoto, remove_profile_photo, void, (), ())                                                    \
  X(setDarkTheme, set_dark_theme, void, (bool on), (on))                                                       \
  X(setAccent, set_accent, void, (bool on), (on))                                                              \
  X(setAttentionDays, set_attention_days, void, (int value), (value))                                          \
  X(setOpenAtLogin, set_open_at_login, void, (bool on), (on))                                                  \
  X(setQuietHoursEnabled, set_quiet_hours_enabled, void, (bool on), (on))                                      \
  X(setPostClassNudge, set_post_class_nudge, void, (bool on), (on))                                            \
  X(archiveTerm, archive_term, void, (const QString& name), (name))
// clang-format on
