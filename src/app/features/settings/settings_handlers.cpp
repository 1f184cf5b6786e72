#include "app/features/settings/settings_handlers.hpp"

#include "app/desktop/file_dialogs.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/detached_worker.hpp"
#include "app/core/handler_support.hpp"
#include "app/core/ui_thread.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/settings/profile_photo_file.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/settings/trash_rows.hpp"
#include "app/life/version.hpp"
#include "app/shared/profile_theme.hpp"
#include "domain/core/record_edit.hpp"
#include "domain/core/typed.hpp"
#include "domain/documents/restore.hpp"
#include "domain/imports/calendar_export.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "domain/profile/recovery.hpp"
#include "domain/text/counted_list.hpp"
#include "storage/backup_io.hpp"

namespace quillmark::app {
namespace {

namespace wa = domain::web_account;
using domain::reminders::QuietHours;

constexpr std::size_t kReviewCharacters = 4000;
constexpr QuietHours kDefaultQuietHours{1320, 420};  // 10:00 PM to 7:00 AM

// A choice is taken only once it is stored: a failed save leaves the profile as it was and
// says why, so the screen never shows a setting that the next start would lose.
bool save_profile(AppState& state, const domain::Profile& profile) {
  auto saved = save_profile_change(state, profile, now_ms());
  if (!saved) {
    state.settings_status.give("Could not save: " + saved.error().message());
    return false;
  }
  state.planner.profile = std::move(*saved);
  state.settings_status.clear();
  return true;
}

// The first `limit` characters of UTF-8 text.
std::string first_characters(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == limit) return text.substr(0, i);
    ++characters;
  }
  return text;
}

template <class Items>
std::size_t live_count(const Items& items) {
  return static_cast<std::size_t>(
      std::count_if(items.begin(), items.end(), [](const auto& item) { return !item.deleted_at; }));
}

void report_if_failed(const storage::Result<void>& result) {
  if (!result) report_storage_error(result.error());
}

}  // namespace

void open_profile_editor(AppState& state) {
  state.settings.draft = domain::ProfileDraft::from_profile(state.planner.profile);
  state.settings.draft_from = state.planner.profile;
  state.settings_status.clear();
  state.settings.notice.text.clear();
}

void set_open_at_login(MainWindow& window, AppState& state, bool wanted) {
  auto& login = *state.adapters.login_item;
  if (auto changed = login.set_enabled(wanted); !changed) {
    state.settings_status.give("Couldn't change Open at login: " + changed.error());
  } else {
    state.settings_status.clear();
  }
  const auto enabled = login.is_enabled();
  if (state.tray) state.tray->set_login_checked(enabled && *enabled);
  after_change(window, state, Changed::Settings);
}

void profile_field(AppState& state, const std::string& field, const std::string& text) {
  // Typed over what the form shows now, so that a field typed back to an older stored value is
  // still the student's.
  state.settings.draft = shown_profile_draft(state);
  state.settings.draft_from = state.planner.profile;
  auto& draft = state.settings.draft;
  if (field == "username") draft.name = text;
  else if (field == "term-name") draft.term_name = text;
  else if (field == "term-start") draft.start = text;
  else if (field == "term-end") draft.end = text;
  else if (field == "finals") draft.finals = text;
  state.settings.notice.text.clear();
}

void archive_term(MainWindow& window, AppState& state, const std::string& name) {
  state.settings_status.clear();
  auto archived =
      domain::term_setup::archive_term(state.planner.classes, state.planner.profile, name);
  if (!archived) {
    state.settings_status.give("Name this term first, like Fall 2026.");
    return;
  }
  storage::ImportWrites writes;
  for (auto& c : archived->classes) {
    writes.classes.push_back({domain::edit_from(state.planner.find_class(c.id)), std::move(c)});
  }
  writes.profile =
      domain::RecordEdit<domain::Profile>{state.planner.profile, std::move(archived->profile)};
  if (auto applied = state.store.apply_import(writes, now_ms()); !applied) {
    state.settings_status.give("Could not archive this term: " + applied.error().message());
    return;
  }
  read_back(state, Changed::Classes | Changed::Profile);
  open_profile_editor(state);
  state.settings.notice.give("Term archived, your timetable is clear.");
  after_change(window, state, Changed::Classes | Changed::Profile);
}

void set_dark_theme(MainWindow& window, AppState& state, bool dark) {
  auto profile = state.planner.profile;
  profile.theme = dark ? domain::ProfileTheme::Dark : domain::ProfileTheme::Light;
  if (save_profile(state, profile)) follow_chosen_look(state, profile.theme);
  apply_profile_theme(window, state);
  // The notes' ink colours follow the theme.
  after_change(window, state, Changed::NotesPage);
}

void set_accent(MainWindow& window, AppState& state, bool ocean) {
  auto profile = state.planner.profile;
  profile.accent = ocean ? domain::ProfileAccent::Ocean : domain::ProfileAccent::Pink;
  if (save_profile(state, profile)) follow_chosen_look(state, profile.accent);
  apply_profile_theme(window, state);
}

void set_attention_days(MainWindow& window, AppState& state, int days) {
  auto profile = state.planner.profile;
  profile.attention_days = days == 4 ? 4 : 3;
  save_profile(state, std::move(profile));
  after_change(window, state, Changed::Profile);
}

void set_quiet_hours(MainWindow&, AppState& state, bool on) {
  state.settings.quiet_typed.reset();
  save_profile(state,
               domain::reminders::with_quiet_hours(
                   state.planner.profile, on ? std::optional(kDefaultQuietHours) : std::nullopt));
}

void set_post_class_nudge(MainWindow&, AppState& state, bool on) {
  save_profile(state, domain::reminders::with_post_class_nudge(state.planner.profile, on));
}

namespace {

constexpr const char* kNotAClock = "Use a time like 10:00 PM or 22:00.";

// Stores one typed end of the quiet hours; a text that reads as no time stores nothing.
void store_quiet_time(AppState& state, const std::string& which, const std::string& text) {
  const auto quiet = domain::reminders::quiet_hours_of(state.planner.profile);
  const auto minute = domain::parse_clock(text);
  if (!quiet || !minute || *minute < 0 || *minute >= 1440) return;
  const auto t = static_cast<std::uint16_t>(*minute);
  QuietHours next = *quiet;
  // The two ends never coincide: the end moves one minute past the start.
  if (which == "from") {
    next.start = t;
    if (t == next.end) next.end = static_cast<std::uint16_t>((next.end + 1) % 1440);
  } else {
    next.end = t == next.start ? static_cast<std::uint16_t>((next.start + 1) % 1440) : t;
  }
  // A blank typed after a settled time changes nothing to store.
  if (next == *quiet) return;
  save_profile(state, domain::reminders::with_quiet_hours(state.planner.profile, next));
}

}  // namespace

void quiet_hours_field(MainWindow& window, AppState& state, const std::string& which,
                       const std::string& text) {
  if (!domain::reminders::quiet_hours_of(state.planner.profile)) return;
  auto& typed = state.settings.quiet_typed;
  // The other field's time was done when the keyboard left it.
  if (typed && typed->which != which) finish_quiet_hours_typing(state);
  const auto minute = domain::parse_clock(text);
  if (!minute || *minute < 0 || *minute >= 1440) {
    // Typed, not pressed: the line stands while the typing keeps it, told once as it comes.
    state.settings.quiet_hours_error.text = kNotAClock;
  } else {
    state.settings.quiet_hours_error.clear();
  }
  if (domain::clock_is_settled(text)) {
    typed.reset();
    store_quiet_time(state, which, text);
  } else {
    typed = TypedQuietTime{which, text};
  }
  after_change(window, state, Changed::Settings);
}

void quiet_hours_done(MainWindow& window, AppState& state) {
  if (!state.settings.quiet_typed) return;
  finish_quiet_hours_typing(state);
  after_change(window, state, Changed::Settings);
}

void finish_quiet_hours_typing(AppState& state) {
  if (auto typed = std::exchange(state.settings.quiet_typed, std::nullopt)) {
    store_quiet_time(state, typed->which, typed->text);
  }
}

void set_clear_data_confirm(MainWindow& window, AppState& state, bool open) {
  state.settings.clear_confirm = open;
  state.settings.cleared = false;
  state.settings.clear_error.clear();
  after_change(window, state, Changed::Settings);
}

void set_delete_account_confirm(MainWindow& window, AppState& state, bool ticked) {
  state.settings.delete_confirm = ticked;
  state.settings.delete_error.clear();
  after_change(window, state, Changed::Settings);
}

bool cancel_section_question(MainWindow& window, AppState& state) {
  const auto& s = state.settings;
  if (state.settings_section == "data" && s.clear_confirm) {
    set_clear_data_confirm(window, state, false);
    return true;
  }
  if (state.settings_section == "account" && s.delete_confirm && !s.deleting) {
    set_delete_account_confirm(window, state, false);
    return true;
  }
  return false;
}

void set_review_rating(MainWindow& window, AppState& state, int stars) {
  state.settings.review_rating =
      stars >= 0 && stars <= 255 ? static_cast<std::uint8_t>(std::min(stars, 5)) : 0;
  state.settings.review_error.clear();
  after_change(window, state, Changed::Settings);
}

void set_review_text(AppState& state, const std::string& text) {
  state.settings.review_comment = first_characters(text, kReviewCharacters);
}

void reset_review(AppState& state) {
  state.settings.review_rating = 0;
  state.settings.review_comment.clear();
  state.settings.review_error.clear();
  state.settings.review_sent = false;
}

// Both cards of the profile edit one draft: either Save stores all of it, onto the profile as
// the draft was filled from (what another writer stored since, in a field the student left
// alone, stays; a row removed meanwhile comes back whole), and the cards then show what is stored.
// The copy it starts from is the form's own build of that profile: a finals date the form fills
// in from the term's end is no edit.
void save_profile_form(MainWindow& window, AppState& state) {
  const auto& editor = state.settings;
  const domain::Profile& opened = editor.draft_from ? *editor.draft_from : state.planner.profile;
  const auto today = local_today();
  const auto applied = domain::profile_form::apply(editor.draft, opened, today);
  if (!applied) {
    state.settings_status.give(applied.error());
    return;
  }
  const domain::Profile before =
      domain::profile_form::apply(domain::ProfileDraft::from_profile(opened), opened, today)
          .value_or(opened);
  auto saved = state.store.profile().save_edit({before, *applied}, now_ms());
  if (!saved) {
    state.settings_status.give("Could not save: " + saved.error().message());
    return;
  }
  state.planner.profile = std::move(*saved);
  open_profile_editor(state);
  state.settings.notice.give("Saved.");
  after_change(window, state, Changed::Profile);
}

void choose_photo(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver) {
  const auto path = file_chooser().open_path("Choose a profile photo",
                                             {"Images", {"jpg", "jpeg", "png", "webp", "gif"}});
  if (!path) return;
  auto address = photo_from_file(*path);
  if (!address) {
    state.settings_status.give(address.error());
    return;
  }
  auto profile = state.planner.profile;
  profile.extra["avatarUrl"] = *address;
  auto saved = save_profile_change(state, profile, now_ms());
  if (!saved) {
    state.settings_status.give("Could not save the photo: " + saved.error().message());
    return;
  }
  state.planner.profile = std::move(*saved);
  state.settings_status.clear();
  state.settings.notice.give("Photo saved.");
  upload_photo(state, *address, deliver);
  after_change(window, state, Changed::Profile);
}

void remove_photo(MainWindow& window, AppState& state) {
  auto profile = state.planner.profile;
  profile.extra.erase("avatarUrl");
  auto saved = save_profile_change(state, profile, now_ms());
  if (!saved) {
    state.settings_status.give("Could not remove the photo: " + saved.error().message());
    return;
  }
  state.planner.profile = std::move(*saved);
  state.settings_status.clear();
  state.settings.notice.give("Photo removed.");
  after_change(window, state, Changed::Profile);
}

namespace {

void restore_one(AppState& state, const TrashKey& key, domain::Instant now) {
  switch (key.kind) {
    case domain::TrashKind::Class:
      report_if_failed(state.store.classes().restore(key.id, now));
      break;
    case domain::TrashKind::Task: report_if_failed(state.store.tasks().restore(key.id, now)); break;
    case domain::TrashKind::Note: report_if_failed(state.store.notes().restore(key.id, now)); break;
    case domain::TrashKind::Grade:
      report_if_failed(state.store.grades().restore(key.id, now));
      break;
  }
}

// A class a live grade keeps comes back live rather than going: it leaves the list all the same,
// so the student is told why it stays, and what was deleted with it stays listed, each record
// to restore or delete on its own.
std::string kept_class_line(const AppState& state, const std::string& id, std::int64_t grades,
                            const domain::DeletedWith& with) {
  const domain::ClassItem* kept = state.planner.find_class(id);
  std::string line = (kept != nullptr ? kept->name : id) + " was kept: it holds " +
                     (grades == 1 ? std::string("a grade") : std::to_string(grades) + " grades") +
                     ".";
  const domain::Counted stays[] = {{with.tasks, "task", "tasks"},
                                   {with.notes, "note", "notes"},
                                   {with.grades, "grade", "grades"}};
  if (const std::string listed = domain::counted_list(stays); !listed.empty()) {
    line += " What was deleted with it stays here: " + listed + ".";
  }
  return line;
}

// Deletes the entry for good; returns what the student is told beside the list, if anything.
std::optional<std::string> purge_one(AppState& state, const TrashKey& key, domain::Instant now) {
  switch (key.kind) {
    case domain::TrashKind::Class: {
      const domain::ClassItem* listed = state.planner.find_class(key.id);
      // The class's own stamp, read before the purge takes the class's row out of the planner.
      const bool stamped = listed != nullptr && listed->deleted_at.has_value();
      const domain::Instant stamp = stamped ? *listed->deleted_at : 0;
      const auto kept = state.store.classes().purge(key.id, now);
      if (!kept) {
        report_storage_error(kept.error());
      } else if (*kept > 0) {
        // What stays is read as stored now, beside the class live again.
        read_back(state, kStored);
        const auto& p = state.planner;
        return kept_class_line(
            state, key.id, *kept,
            stamped ? domain::deleted_with_class(p.tasks, p.notes, p.grades, key.id, stamp)
                    : domain::DeletedWith{});
      }
      break;
    }
    case domain::TrashKind::Task: report_if_failed(state.store.tasks().purge(key.id)); break;
    case domain::TrashKind::Note: report_if_failed(state.store.notes().purge(key.id)); break;
    case domain::TrashKind::Grade: report_if_failed(state.store.grades().purge(key.id)); break;
  }
  return std::nullopt;
}

std::vector<TrashRowData> listed_trash(const AppState& state) {
  return trash_rows(state.planner.classes, state.planner.tasks, state.planner.notes,
                    state.planner.grades, now_ms());
}

void after_trash_change(MainWindow& window, AppState& state) {
  after_change(window, state, kStored | Changed::Undo | Changed::Settings);
}

}  // namespace

void restore_deleted(MainWindow& window, AppState& state, const std::string& key) {
  const auto parsed = parse_trash_key(key);
  if (!parsed) return;
  state.settings.trash_notice.clear();
  restore_one(state, *parsed, now_ms());
  after_trash_change(window, state);
}

void delete_for_good(MainWindow& window, AppState& state, const std::string& key) {
  const auto parsed = parse_trash_key(key);
  if (!parsed) return;
  // Only what Recently Deleted lists now: a key kept from an older list may name a record
  // that has been restored since, or one that goes with its class.
  bool listed = false;
  for (const auto& row : listed_trash(state)) {
    listed = listed || (row.key == key && row.restorable_alone);
  }
  if (!listed) return;
  state.settings.trash_notice.clear();
  if (auto told = purge_one(state, *parsed, now_ms())) state.settings.trash_notice.give(*told);
  after_trash_change(window, state);
}

void delete_all_now(MainWindow& window, AppState& state) {
  // Exactly what the page lists; a row that goes with its deleted class is purged with it.
  const domain::Instant now = now_ms();
  std::string told;
  for (const auto& row : listed_trash(state)) {
    if (!row.restorable_alone) continue;
    const auto key = parse_trash_key(row.key);
    if (!key) continue;
    if (auto line = purge_one(state, *key, now)) told += (told.empty() ? "" : " ") + *line;
  }
  state.settings.trash_notice.clear();
  if (!told.empty()) state.settings.trash_notice.give(std::move(told));
  state.pending_undo.reset();
  after_trash_change(window, state);
}

void back_up(AppState& state) {
  const domain::Date today = local_today();
  const auto path = file_chooser().save_path(
      "Export a QuillMark backup", domain::backup_filename(today), {"QuillMark backup", {"json"}});
  if (!path) {
    state.settings.notice.text.clear();
    return;
  }
  const auto fail = [&](std::string line) {
    state.settings_status.give(std::move(line));
    state.settings.notice.text.clear();
  };
  auto kept = state.store.kept().all();
  if (!kept) return fail("Could not read this device's data: " + kept.error().message());
  const auto document =
      domain::build_backup(state.planner.classes, state.planner.tasks, state.planner.profile, *kept,
                           domain::export_instant_text(now_ms()), version_text());
  std::string text;
  try {
    text = domain::serialize_backup(document);
  } catch (const std::exception& e) {
    return fail(std::string("Could not write the backup: ") + e.what());
  }
  if (auto written = storage::write_file_atomically(*path, text); !written) {
    return fail("Could not save the backup: " + written.error());
  }
  state.settings_status.clear();
  state.settings.notice.give("Backup saved to " + path->string() + ".");
}

namespace {

// The file's backup, checked; the text goes as soon as it is checked.
std::expected<domain::ValidatedBackup, std::string> read_and_check_backup(
    const std::filesystem::path& path) {
  auto text = storage::read_backup_text(path);
  if (!text) return std::unexpected(std::move(text.error()));
  return domain::validate_backup(*text);
}

// Tells the window, from a worker, that a backup job left its result in the slot.
void tell_backup_job_done(const WeakWindow& weak) {
  post_to_ui([weak] {
    if (MainWindow* w = weak.get()) w->invoke_backup_job_done();
  });
}

}  // namespace

void choose_backup(MainWindow& window, AppState& state) {
  state.settings_status.clear();
  if (state.settings.reading_backup || state.settings.restoring) return;
  const auto path =
      file_chooser().open_path("Restore from a QuillMark backup", {"QuillMark backup", {"json"}});
  if (!path) return;
  // Reading and checking a file near the size cap takes seconds: a worker does it.
  state.settings.reading_backup = true;
  const std::uint64_t job = ++state.settings.backup_job;
  start_detached_worker(
      [path = *path, job, slot = state.settings.backup_slot, weak = WeakWindow(&window)] {
        slot->put(BackupRead{job, path.filename().string(), read_and_check_backup(path)});
        tell_backup_job_done(weak);
      });
}

namespace {

void offer_backup(MainWindow& window, AppState& state, BackupRead read) {
  state.settings.reading_backup = false;
  if (!read.backup) {
    state.settings_status.give(std::move(read.backup.error()));
    return after_change(window, state, Changed::Settings);
  }
  state.settings.pending_restore =
      PendingRestore{std::make_shared<const domain::ValidatedBackup>(std::move(*read.backup)),
                     std::move(read.file_name),
                     {},
                     false};
  read_kept_for_restore(state);
  state.sheet = SheetId::RestoreBackupDialog;
  after_change(window, state, Changed::RestoreDialog | Changed::Page | Changed::Settings);
}

// Takes the planner a worker read back after writing, or reads it here when the worker could
// not. Freeing tens of thousands of records takes a while too: what goes (the planner replaced,
// the worker's connection, `also`) is freed on a worker.
void take_read_back(AppState& state, WorkerReadBack done, std::shared_ptr<const void> also) {
  auto old = std::make_shared<storage::PlannerData>();
  if (done.planner && done.reader) {
    *old = take_planner(state, *done.reader, std::move(*done.planner));
  } else {
    read_back(state, kStored);
  }
  start_detached_worker(
      [old = std::move(old), reader = std::move(done.reader), also = std::move(also)]() mutable {
        old.reset();
        reader.reset();
        also.reset();
      });
}

// The planner as `db` now holds it, read on the worker that wrote it, so the window's thread
// need not read tens of thousands of rows; unread, the window reads it back itself.
WorkerReadBack read_back_on_worker(storage::Database db) {
  WorkerReadBack out;
  storage::PlannerData planner;
  if (db.reload(planner)) {
    out.planner = std::move(planner);
    out.reader = std::make_shared<storage::Database>(std::move(db));
  }
  return out;
}

void finish_restore(MainWindow& window, AppState& state, BackupWritten done) {
  state.settings.restoring = false;
  auto& pending = state.settings.pending_restore;
  if (!done.written) {
    // Said in the dialog, which stays open over the settings page's own message line.
    if (!pending) {
      state.settings_status.give(std::move(done.written.error()));
      return after_change(window, state, Changed::Settings);
    }
    pending->message.give(std::move(done.written.error()));
    return show_restore_dialog(window, state);
  }
  // Written, even when the dialog was closed meanwhile: the planner is read back and shown.
  state.settings.restore_undo = RestoreUndo{
      state.account_id, std::make_shared<const domain::PlannerContents>(std::move(done.before)),
      done.version_after};
  std::shared_ptr<const void> backup;
  if (pending) backup = std::move(pending->backup);
  pending.reset();
  take_read_back(state, std::move(done.read_back), std::move(backup));
  if (state.sheet == SheetId::RestoreBackupDialog) state.sheet = SheetId::None;
  open_profile_editor(state);
  // Counted as the plan counts; what it does not count (the profile, progress) by the rows it
  // took. "Nothing needed to change" only when nothing was written.
  const std::size_t written = *done.written;
  const std::size_t items = written == 0 ? 0 : done.plan_total > 0 ? done.plan_total : written;
  state.settings.notice.give(items == 0   ? std::string("Restored. Nothing needed to change.")
                             : items == 1 ? std::string("Restored 1 item.")
                                          : "Restored " + std::to_string(items) + " items.");
  apply_profile_theme(window, state);
  after_change(window, state, kStored | Changed::Page | Changed::Settings);
}

// On a worker, with a connection of its own: the planner as it stands (kept for undo), the plan
// and the restore, written in one transaction.
BackupWritten write_restore(const std::filesystem::path& file,
                            const domain::ValidatedBackup& backup, const domain::Profile& profile,
                            bool replace, std::int64_t now, std::uint64_t job) {
  BackupWritten out;
  out.job = job;
  const auto unreadable = [&](const storage::StorageError& error) {
    out.written = std::unexpected("Could not read this device's data: " + error.message());
    return std::move(out);
  };
  auto db = storage::Database::open(file);
  if (!db) return unreadable(db.error());
  auto kept = db->kept().all();
  if (!kept) return unreadable(kept.error());
  auto classes = db->classes().all();
  if (!classes) return unreadable(classes.error());
  auto tasks = db->tasks().all();
  if (!tasks) return unreadable(tasks.error());
  out.plan_total = domain::plan_restore(backup, *classes, *tasks, *kept, replace).total;
  const auto restored = domain::apply_restore(backup, profile, *kept, replace);
  out.before.classes = std::move(*classes);
  out.before.tasks = std::move(*tasks);
  out.before.profile = profile;
  out.before.kept = std::move(*kept);
  auto written = db->restore(restored, replace, now);
  if (!written) {
    out.written = std::unexpected("Nothing was changed: " + written.error().message());
    return out;
  }
  out.written = *written;
  if (auto version = db->sync().planner_version()) out.version_after = *version;
  out.read_back = read_back_on_worker(std::move(*db));
  return out;
}

// On a worker, with a connection of its own: the planner from before the restore written back
// whole, in one transaction and only while nothing changed since the restore.
RestoreUndone write_undo(const std::filesystem::path& file, const domain::PlannerContents& copy,
                         std::int64_t version_after_restore, std::int64_t now, std::uint64_t job) {
  RestoreUndone out;
  out.job = job;
  auto db = storage::Database::open(file);
  if (!db) {
    out.written = std::unexpected(db.error().message());
    return out;
  }
  auto written = db->restore_at_version(copy, true, version_after_restore, now);
  if (!written) {
    out.written = std::unexpected(written.error().message());
    return out;
  }
  out.written = written->has_value();
  if (*out.written) out.read_back = read_back_on_worker(std::move(*db));
  return out;
}

constexpr const char* kUndoTooLate =
    "The restore can't be undone any more: the planner has changed since. Nothing was changed.";

// Both failures are problems, told in the settings page's error line, never as a notice.
void refuse_undo(AppState& state, std::string line) {
  state.settings.notice.text.clear();
  state.settings_status.give(std::move(line));
}

void finish_undo(MainWindow& window, AppState& state, RestoreUndone done) {
  state.settings.restoring = false;
  auto& undo = state.settings.restore_undo;
  if (!done.written) {
    // The copy stays, so that the undo can be tried again.
    refuse_undo(state, "Couldn't undo the restore, nothing was changed: " + done.written.error());
    return after_change(window, state, Changed::Settings);
  }
  // The copy goes either way; its records are freed on a worker.
  std::shared_ptr<const void> copy;
  if (undo) copy = std::move(undo->copy);
  undo.reset();
  if (!*done.written) {
    start_detached_worker([copy = std::move(copy)]() mutable { copy.reset(); });
    refuse_undo(state, kUndoTooLate);
    return after_change(window, state, Changed::Settings);
  }
  state.settings_status.clear();
  take_read_back(state, std::move(done.read_back), std::move(copy));
  open_profile_editor(state);
  state.settings.notice.give("Restore undone.");
  apply_profile_theme(window, state);
  after_change(window, state, kStored | Changed::Settings);
}

}  // namespace

void apply_backup_job(MainWindow& window, AppState& state) {
  auto taken = state.settings.backup_slot->take();
  if (!taken) return;
  std::visit(
      [&](auto& result) {
        // A result of an older job (a planner switched meanwhile) is dropped.
        if (result.job != state.settings.backup_job) return;
        using Result = std::decay_t<decltype(result)>;
        if constexpr (std::is_same_v<Result, BackupRead>) {
          if (state.settings.reading_backup) offer_backup(window, state, std::move(result));
        } else if constexpr (std::is_same_v<Result, BackupWritten>) {
          if (state.settings.restoring) finish_restore(window, state, std::move(result));
        } else {
          if (state.settings.restoring) finish_undo(window, state, std::move(result));
        }
      },
      *taken);
}

void read_kept_for_restore(AppState& state) {
  if (!state.settings.pending_restore) return;
  auto kept = state.store.kept().all();
  // Unreadable, the plan is made as if nothing were kept here.
  state.settings.pending_restore->kept = kept ? std::move(*kept) : domain::Json::object();
}

void set_restore_replace(MainWindow& window, AppState& state, bool replace) {
  if (state.settings.pending_restore) state.settings.pending_restore->replace = replace;
  show_restore_dialog(window, state);
}

void show_restore_dialog(MainWindow& window, AppState& state) {
  read_kept_for_restore(state);
  after_change(window, state, Changed::RestoreDialog);
}

void restore_backup(MainWindow& window, AppState& state) {
  if (!state.settings.pending_restore || state.settings.restoring) return;
  PendingRestore& pending = *state.settings.pending_restore;
  // Writing tens of thousands of records takes seconds: a worker writes them while the dialog
  // says so, and the planner is read back once it is done.
  state.settings.restoring = true;
  pending.message.clear();
  const std::uint64_t job = ++state.settings.backup_job;
  start_detached_worker([file = state.store.path(), backup = pending.backup,
                         profile = state.planner.profile, replace = pending.replace, now = now_ms(),
                         job, slot = state.settings.backup_slot, weak = WeakWindow(&window)] {
    slot->put(write_restore(file, *backup, profile, replace, now, job));
    tell_backup_job_done(weak);
  });
}

void undo_restore(MainWindow& window, AppState& state) {
  auto& undo = state.settings.restore_undo;
  if (!undo || state.settings.restoring || state.settings.reading_backup) return;
  // A copy never crosses accounts.
  if (undo->account_id != state.account_id) {
    undo.reset();
    return;
  }
  // Putting the old planner back replaces everything; once the planner changed after the
  // restore, that would throw the newer work away without a word. The worker checks again as
  // it writes.
  const auto version = state.store.sync().planner_version();
  if (!undo->version_after_restore || !version || *version != *undo->version_after_restore) {
    undo.reset();
    refuse_undo(state, kUndoTooLate);
    return;
  }
  // Writing tens of thousands of records back takes seconds: a worker writes them, in one
  // transaction (a quit meanwhile leaves the restored planner whole), while the banner says so.
  state.settings.restoring = true;
  state.settings_status.clear();
  const std::uint64_t job = ++state.settings.backup_job;
  start_detached_worker([file = state.store.path(), copy = undo->copy,
                         version = *undo->version_after_restore, now = now_ms(), job,
                         slot = state.settings.backup_slot, weak = WeakWindow(&window)] {
    static const domain::PlannerContents nothing;
    slot->put(write_undo(file, copy ? *copy : nothing, version, now, job));
    tell_backup_job_done(weak);
  });
}

void keep_restore(AppState& state) {
  // While the undo is written, its outcome decides what becomes of the copy.
  if (!state.settings.restoring) state.settings.restore_undo.reset();
}

void export_calendar(AppState& state) {
  const auto path = file_chooser().save_path("Save your timetable as a calendar file",
                                             "quillmark.ics", {"Calendar", {"ics"}});
  if (!path) return;
  const auto& planner = state.planner;
  const std::string text =
      domain::calendar_export::build_calendar(planner.classes, planner.tasks, local_now(), now_ms(),
                                              planner.profile.term_start, planner.profile.term_end);
  if (auto written = storage::write_file_atomically(*path, text); !written) {
    state.settings_status.give("Could not save the calendar: " + written.error());
    state.settings.export_status.text.clear();
    return;
  }
  state.settings.export_status.give("Saved to " + path->string() +
                                    ". Open it to add everything to your calendar.");
}

void clear_data(MainWindow& window, AppState& state) {
  auto& kept = state.settings;
  const auto& planner = state.planner;
  const auto summary = wa::describe_clear(live_count(planner.classes), live_count(planner.tasks),
                                          live_count(planner.grades), live_count(planner.notes));
  if (!summary || !clear_sync_wait_text(state).empty()) {
    kept.clear_confirm = false;
    return;
  }
  const auto profile = wa::cleared_profile(planner.profile);
  if (auto cleared = state.store.clear_planner(profile, wa::cleared_progress(), now_ms());
      !cleared) {
    kept.clear_error.give("Couldn't save on this device. Nothing was cleared. (" +
                          cleared.error().message() + ")");
    return;
  }
  kept.clear_confirm = false;
  kept.cleared = true;
  // Nothing that pointed into the erased planner survives it.
  kept.restore_undo.reset();
  state.pending_undo.reset();
  if (state.note_save) state.note_save->stop();
  state.note_draft.reset();
  state.open_note_id.reset();
  read_back(state, kStored);
  open_profile_editor(state);
  after_change(window, state, kStored | Changed::NotesPage | Changed::Undo);
}

}  // namespace quillmark::app
