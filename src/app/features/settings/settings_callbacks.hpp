#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_SETTINGS_CALLBACKS(X) \
  X(checkForUpdates, check_for_updates, void, (), (), check_for_updates) \
  X(downloadUpdate, download_update, void, (), (), download_update) \
  X(updateResultReady, update_result_ready, void, (), (), apply_update_result) \
  X(exportBackup, export_backup, void, (), (), then_change(back_up, Changed::Settings)) \
  X(chooseBackupToRestore, choose_backup_to_restore, void, (), (), then_change(choose_backup, Changed::Settings)) \
  X(setRestoreMerge, set_restore_merge, void, (bool on), (on), set_restore_merge) \
  X(restoreBackup, restore_backup, void, (), (), then_change(restore_backup, Changed::Settings | Changed::RestoreDialog)) \
  X(backupJobDone, backup_job_done, void, (), (), apply_backup_job) \
  X(emptyRecentlyDeleted, empty_recently_deleted, void, (), (), delete_all_now) \
  X(deleteForever, delete_forever, void, (const QString& key), (key), delete_for_good) \
  X(restoreDeleted, restore_deleted, void, (const QString& key), (key), restore_deleted) \
  X(profileFieldEdited, profile_field_edited, void, (const QString& key, const QString& value), (key, value), then_change(profile_field, Changed::SettingsDrafts)) \
  X(saveProfile, save_profile, void, (), (), then_change(save_profile_form, Changed::Settings)) \
  X(saveProfileName, save_profile_name, void, (), (), then_change(save_profile_form, Changed::Settings)) \
  X(chooseProfilePhoto, choose_profile_photo, void, (), (), then_change(choose_photo_row, Changed::Settings)) \
  X(removeProfilePhoto, remove_profile_photo, void, (), (), then_change(remove_photo, Changed::Settings)) \
  X(setDarkTheme, set_dark_theme, void, (bool on), (on), then_change(set_dark_theme, Changed::Settings)) \
  X(setAccent, set_accent, void, (bool on), (on), then_change(set_accent, Changed::Settings)) \
  X(setAttentionDays, set_attention_days, void, (int value), (value), then_change(set_attention_days, Changed::Settings)) \
  X(setOpenAtLogin, set_open_at_login, void, (bool on), (on), set_open_at_login) \
  X(setQuietHoursEnabled, set_quiet_hours_enabled, void, (bool on), (on), then_change(set_quiet_hours, Changed::Settings)) \
  X(setPostClassNudge, set_post_class_nudge, void, (bool on), (on), then_change(set_post_class_nudge, Changed::Settings)) \
  X(archiveTerm, archive_term, void, (const QString& name), (name), then_change(archive_term, Changed::Settings))
// clang-format on
