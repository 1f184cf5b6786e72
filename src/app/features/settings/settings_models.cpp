/*
 * Turns AppState into the value records the settings pages show, and registers the builders that
 * do so. A full refresh fills a new SignInState from top to bottom, where later steps read fields
 * set by earlier ones, then stores it and goes on to the ReminderSettings record. Row models are
 * the exception to building anew: they are taken from the record the window already holds and
 * handed back to fill_rows. Typing takes a lighter path, which reads the held records and replaces
 * just the typed texts. The restore dialog has a separate builder, which works out its plan again
 * at each run.
 */
#include "app/features/settings/settings_models.hpp"

#include <climits>
#include <variant>

#include <QGuiApplication>
#include <QStyleHints>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/account/account_records.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/features/settings/settings_records.hpp"
#include "app/features/settings/trash_rows.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/life/version.hpp"
#include "app/shared/initials.hpp"
#include "app/shared/profile_theme.hpp"
#include "app/sync/last_sync.hpp"
#include "app/sync/shown_status.hpp"
#include "app/window/drawn/theme.hpp"
#include "app/window/records/row_fill.hpp"
#include "app/window/records/row_model.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/js_number.hpp"
#include "domain/documents/restore.hpp"
#include "domain/grades/gpa.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "domain/profile/profile_form.hpp"
#include "domain/profile/profile_hub.hpp"
#include "domain/profile/term.hpp"

namespace quillmark::app {
namespace {

namespace wa = domain::web_account;

// Empty both when there is no login item adapter and when asking it fails. refresh_settings_models
// shows either case as switched off.
std::optional<bool> login_enabled(const AppState& state) {
  if (!state.adapters.login_item) return std::nullopt;
  auto enabled = state.adapters.login_item->is_enabled();
  if (!enabled) return std::nullopt;
  return *enabled;
}

// Only exactly 1 takes the singular, so 0 reads "0 days".
std::string day_count(std::int64_t days) {
  return days == 1 ? std::string("1 day") : std::to_string(days) + " days";
}

// The records hold their counts as int. A size that int can't hold becomes 0 instead of being
// narrowed to an unrelated, perhaps negative, number.
int clamp_count(std::size_t n) {
  return n > static_cast<std::size_t>(INT_MAX) ? 0 : static_cast<int>(n);
}

// The overall GPA with two decimals, so 3.5 reads "3.50", or nothing when the domain finds none.
// The bands come from the profile's grading scale, so a change of scale alone can change this
// text.
std::optional<std::string> gpa_text(const AppState& state) {
  const auto classes = current_class_copies(state.planner);
  std::vector<domain::GradeItem> grades;
  // Deleted grades stay in the planner with deleted_at set, so they must be left out here or they
  // would still count.
  for (const auto& g : state.planner.grades) {
    if (!g.deleted_at) grades.push_back(g);
  }
  const auto bands = domain::resolve_scale(state.planner.profile);
  const auto gpa = domain::overall_gpa(classes, grades, bands);
  if (!gpa) return std::nullopt;
  return domain::js_to_fixed(*gpa, 2);
}

// After the sync texts: the profile card's hero line leads with the sync label.
void fill_profile_hub(SignInState& s, const AppState& state, domain::Date today) {
  const auto& profile = state.planner.profile;
  const std::string term_name = domain::profile_form::term_name(profile);
  const std::size_t class_count = current_classes(state.planner).size();
  s.hero_line = qs(domain::profile_hub::hero_line(s.sync_label.toStdString(), class_count));
  // The fraction is used only when the domain says the term bar is shown; otherwise it is set to 0
  // beside has_term_fraction = false.
  const auto hero =
      domain::profile_hub::hero_term(term_name, profile.term_start, profile.term_end, today);
  s.hero_term_title = qs(hero.title);
  s.hero_term_detail = qs(hero.detail);
  s.has_term_fraction = hero.shown;
  s.term_fraction = hero.shown ? static_cast<float>(hero.fraction) : 0.0F;
  const auto gpa = gpa_text(state);
  // The tile is given a view into `gpa`, so that string has to stay alive until the tile's texts
  // have been copied into the record.
  const auto gpa_tile =
      domain::profile_hub::gpa_tile(gpa ? std::optional<std::string_view>(*gpa) : std::nullopt);
  s.gpa_tile_value = qs(gpa_tile.value);
  s.gpa_tile_caption = qs(gpa_tile.caption);
  const auto finals = domain::profile_hub::finals_tile(profile.finals_date, today);
  s.finals_tile_value = qs(finals.value);
  s.finals_tile_caption = qs(finals.caption);
  // Without quiet hours the tile gets no pair at all, which keeps "off" apart from a range that
  // starts at minute 0.
  const auto quiet = domain::reminders::quiet_hours_of(profile);
  const auto reminders = domain::profile_hub::reminders_tile(
      quiet ? std::optional(std::pair<int, int>(quiet->start, quiet->end)) : std::nullopt);
  s.reminders_tile_value = qs(reminders.value);
  s.reminders_tile_caption = qs(reminders.caption);
  const auto semester = domain::profile_hub::semester(profile.term_start, profile.finals_date,
                                                      profile.term_end, today);
  s.semester_start = qs(semester.start);
  s.semester_finals = qs(semester.finals);
  s.semester_end = qs(semester.end);
  s.semester_line = qs(semester.summary);
  s.class_count = clamp_count(class_count);
  s.term_progress = qs(settings_text::term_progress(profile.term_start, profile.term_end, today));
}

// Fills two records from one list: the page itself, stored on the window here, and the count in
// `s`, which the caller stores later.
void fill_recently_deleted(MainWindow& window, const AppState& state, SignInState& s) {
  const auto rows = trash_rows(state.planner.classes, state.planner.tasks, state.planner.notes,
                               state.planner.grades, now_ms());
  const std::vector<TrashRow> shown = from_domain_all<TrashRow>(rows);
  // Starts from the page the window holds, so that fill_rows gets the row model in use and not an
  // empty pointer from a new record.
  RecentlyDeleted page = window.get_recently_deleted();
  page.rows = fill_rows(page.rows, &window, shown);
  s.trash_count = clamp_count(rows.size());
  page.count = s.trash_count;
  page.notice = qs(state.settings.trash_notice.text);
  // Says which action the notice belongs to, so that the same words from a second action can be
  // told from the first.
  page.notice_count = domain::occasion_of(state.settings.trash_notice.given);
  window.set_recently_deleted(page);
}

// The custom scale has no fixed description, so its text is emptied. There is no default case: a
// scale added to the domain needs its own case here, or the name and description stay as they were
// in `s`.
void fill_grading(SignInState& s, const domain::Profile& profile) {
  switch (domain::scale_id(profile)) {
    case domain::ScaleId::Standard:
      s.scale_name = QStringLiteral("standard");
      s.scale_description = QStringLiteral("93+ is an A, 90+ an A−. The usual US scale.");
      break;
    case domain::ScaleId::Simple:
      s.scale_name = QStringLiteral("simple");
      s.scale_description = QStringLiteral("90+ is an A, 80+ a B. No plus or minus bands.");
      break;
    case domain::ScaleId::Custom:
      s.scale_name = QStringLiteral("custom");
      s.scale_description.clear();
      break;
  }
}

// A sign-in under way wins over an opened page: with both flags true the label is "Signing in…",
// not the offer to open the page again.
QString sign_in_label(bool signing_in, bool page_opened) {
  if (signing_in) return QStringLiteral("Signing in…");
  if (page_opened) return QStringLiteral("Open sign-in page again");
  return QStringLiteral("Sign in or create account");
}

// Takes the first text that is not empty: display name, then e-mail, then a plain "Signed in".
// account_detail compares against this result.
std::string account_display_name(const std::optional<SavedCredential>& credential) {
  if (!credential) return "Not signed in";
  if (!credential->display_name.empty()) return credential->display_name;
  if (!credential->email.empty()) return credential->email;
  return "Signed in";
}

// The e-mail is shown only when it is not already the account's name. A credential with an e-mail
// but no display name therefore shows the e-mail as its name and the vault line here.
std::string account_detail(const std::optional<SavedCredential>& credential) {
  if (!credential) return "Sign in, or create a free account, in your browser to sync this device.";
  if (!credential->email.empty() && credential->email != account_display_name(credential)) {
    return credential->email;
  }
  return "Your session is kept in this computer's secure credential vault.";
}

}  // namespace

namespace settings_text {

// Empty when the domain can't place today in a term. The Before phase dereferences `start`, so
// domain::term_progress must report that phase only when a start date is set.
std::string term_progress(std::optional<domain::Date> start, std::optional<domain::Date> end,
                          domain::Date today) {
  const auto progress = domain::term_progress(start, end, today);
  if (!progress) return {};
  switch (progress->phase) {
    case domain::TermPhase::Before:
      return "Starts in " + day_count(domain::days_between(today, *start)) + ".";
    case domain::TermPhase::During:
      return "Week " + std::to_string(progress->week) + " of " + std::to_string(progress->weeks) +
             " · " + day_count(progress->days_left) + " left.";
    case domain::TermPhase::After: return "This term has ended.";
  }
  // Reached only by a phase value outside the three cases.
  return {};
}

// Any number outside 1 to 5 gives an empty label, including the 0 that stands for no rating yet.
std::string rating_label(int stars) {
  switch (stars) {
    case 1: return "Not for me";
    case 2: return "It's rough";
    case 3: return "It's alright";
    case 4: return "Really like it";
    case 5: return "Love it!";
    default: return {};
  }
}

// Expects a minute from 0 to 1439, so 1320 is 22:00. The cast keeps just the low 16 bits: -1 would
// arrive as 65535.
std::string clock(int minute) {
  return domain::reminders::clock_text(static_cast<std::uint16_t>(minute));
}

QString initial(const QString& name) {
  QString letter = first_initial(name);
  return letter.isEmpty() ? QStringLiteral("QM") : letter;
}

}  // namespace settings_text

// Only a signed-in account whose planner syncs can have to wait. Work on an anonymous or
// device-only planner is not fetched back from an account, so both pass at once.
std::string clear_sync_wait_text(const AppState& state) {
  if (state.account_id == kAnonymousAccount || state.planner_on_device) return {};
  // Until a sync pass has completed for this account and nothing is left to send or fetch,
  // cleared work could come back from it.
  if (state.sync->is_synced_for(state.account_id) &&
      std::holds_alternative<sync::SyncStatus::Synced>(shown_sync_status(state).value)) {
    return {};
  }
  return "Waiting for this device to finish syncing, so cleared work can't come back from your "
         "account.";
}

namespace {

// The profile and term fields as typed, and the page's one notice, which a key in them empties.
void fill_drafts(SignInState& s, const AppState& state) {
  // Shared by the full refresh and the one run at each key, so both show the same texts for the
  // same state.
  const auto& editor = state.settings;
  const domain::ProfileDraft draft = shown_profile_draft(state);
  s.draft_username = qs(draft.name);
  s.draft_term_name = qs(draft.term_name);
  s.draft_term_start = qs(draft.start);
  s.draft_term_end = qs(draft.end);
  s.draft_finals = qs(draft.finals);
  s.settings_notice = qs(editor.notice.text);
  s.settings_notice_count = domain::occasion_of(editor.notice.given);
}

}  // namespace

// Gives the domain three things: the texts typed, the profile they were filled from and the
// profile stored now. If a finals date was typed and sync then changes the stored name, the date
// stands and the new name shows. Without a remembered starting profile the stored one takes its
// place, so the two can't differ.
domain::ProfileDraft shown_profile_draft(const AppState& state) {
  const auto& editor = state.settings;
  const domain::Profile& stored = state.planner.profile;
  return domain::profile_form::rebased(editor.draft,
                                       editor.draft_from ? *editor.draft_from : stored, stored);
}

// Starts from an empty SignInState, so a field that is not set below falls back to its default at
// each refresh. The order matters: the profile hub reads sync_label, and sync_note reads both
// sync_detail and planner_on_device.
void refresh_settings_models(MainWindow& window, const AppState& state) {
  const auto& profile = state.planner.profile;
  const domain::Date today = local_today();
  SignInState s;
  {
    const sync::SyncStatus status = shown_sync_status(state);
    std::optional<std::string> age;
    // The anonymous account has no last sync to speak of, so `age` stays empty for it, as it does
    // for an account with no remembered time.
    if (state.account_id != kAnonymousAccount) {
      if (const auto at = remembered_last_sync(state.account_id)) {
        age = sync::relative_time(*at, now_ms());
      }
    }
    s.sync_label = qs(status.label());
    s.sync_detail = qs(status.detail(age));
    s.sync_ok = status.tone() == "good";
  }
  fill_profile_hub(s, state, today);
  fill_recently_deleted(window, state, s);
  s.username = qs(profile.username);
  s.initial = settings_text::initial(s.username);
  s.version = QString::fromLatin1(version_text());
  fill_drafts(s, state);
  // Only 3 and 4 can be shown; any stored value other than 4 appears as 3.
  s.attention_days = profile.attention_days == 4 ? 4 : 3;
  s.quiet_hours_on = domain::reminders::quiet_hours_of(profile).has_value();
  // The nudge is on unless the profile holds a real false. A missing key or a value of another
  // type, such as the text "false", counts as on. The type is checked before get<bool>(), so the
  // conversion is asked only of a boolean.
  const auto nudge = profile.extra.find("postClassNudge");
  s.post_class_nudge = nudge == profile.extra.end() || !nudge->is_boolean() || nudge->get<bool>();
  s.open_at_login = login_enabled(state).value_or(false);
  // Both looks are stored as plain flags: `dark` is true for the Dark theme, `accent` for the
  // Ocean accent.
  s.dark = shown_theme(state) == domain::ProfileTheme::Dark;
  s.accent = shown_accent(state) == domain::ProfileAccent::Ocean;
  s.settings_error = qs(state.settings_status.text);
  s.settings_error_count = domain::occasion_of(state.settings_status.given);
  s.settings_error_at.clear();
  // The fields to mark are worked out from the error's own wording, so changing such a text can
  // stop its field from being marked.
  for (const auto field : domain::profile_form::refused_fields(state.settings_status.text))
    s.settings_error_at.push_back(qs(field));
  fill_grading(s, profile);
  {
    // The sign-in state is guarded by this mutex. `credential` is a reference into it, so
    // everything needed is copied into `s` before the block ends, and the window is set only after
    // the lock is released.
    std::lock_guard lock(state.sign_in->mutex);
    const auto& credential = state.sign_in->credential;
    s.signed_in = credential.has_value();
    s.account_name = qs(account_display_name(credential));
    s.account_detail = qs(account_detail(credential));
    s.sign_in_error = qs(state.sign_in->message.text);
    s.sign_in_error_count = domain::occasion_of(state.sign_in->message.given);
    s.return_link = qs(state.sign_in->return_link);
    s.signing_in = state.sign_in->signing_in;
    s.sign_in_page_opened = state.sign_in->browser_opened;
    s.planner_choice_pending = state.sign_in->awaiting_planner_choice;
    // Uses the two flags just copied, so the label agrees with the flags stored beside it.
    s.sign_in_label = sign_in_label(s.signing_in, s.sign_in_page_opened);
  }
  s.planner_on_device = state.planner_on_device;
  // The account's line under the storage choice says what stays behind while syncing is narrowed:
  // only once the account's own planner is open, as until then nothing syncs.
  s.sync_note = state.account_id != kAnonymousAccount && s.planner_on_device
                    ? QStringLiteral(
                          "Classes, tasks, grades and notes stay here. Profile and "
                          "progress sync. ") +
                          s.sync_detail
                    : s.sync_detail;
  s.import_error = qs(state.import_message.text);
  // Stored once, after every part is filled, so the window never gets a half-filled record from
  // here.
  window.set_sign_in_state(s);
  window.set_settings_section(qs(state.settings_section));
  // ReminderSettings has no builder of its own in register_settings_builders, so it is brought up
  // to date at the end of this one.
  refresh_notification_settings(window, state);
}

// Works on a copy of the record already held, which brings along the e-mail row model. The price
// is that a field added to the record keeps its old value for good unless it is also set here.
void refresh_notification_settings(MainWindow& window, const AppState& state) {
  const auto& planner = state.planner;
  const auto& kept = state.settings;
  ReminderSettings r = window.profile_more_actions()->get_reminder_settings();

  const auto quiet = domain::reminders::quiet_hours_of(planner.profile);
  r.quiet_on = quiet.has_value();
  // Both times are empty when quiet hours are off, while quiet_line is asked for in either case
  // and gets the present minute as well.
  r.quiet_from = quiet ? qs(settings_text::clock(quiet->start)) : QString();
  r.quiet_until = quiet ? qs(settings_text::clock(quiet->end)) : QString();
  const auto minute = domain::minute_of_day(local_now().time);
  r.quiet_line = qs(domain::reminders::quiet_line(quiet, static_cast<std::uint16_t>(minute)));

  // The export covers current classes and open tasks only. With one class and two open tasks the
  // line starts "Exports 1 class and 2 open assignments"; with neither, it asks for one and
  // can_export is false.
  const std::size_t classes = current_classes(planner).size();
  const std::size_t tasks = open_tasks(planner).size();
  if (classes + tasks == 0) {
    r.export_summary = QStringLiteral("Add a class or assignment first.");
  } else {
    r.export_summary =
        qs("Exports " + std::to_string(classes) + (classes == 1 ? " class" : " classes") + " and " +
           std::to_string(tasks) + " open " + (tasks == 1 ? "assignment" : "assignments") +
           ". Add it again after you change your schedule.");
  }
  r.can_export = classes + tasks > 0;

  // Clearing counts each record that is not deleted, unlike the export counts above, which go
  // through current_classes and open_tasks.
  const auto live = [](const auto& items) {
    std::size_t n = 0;
    for (const auto& item : items) {
      if (!item.deleted_at) ++n;
    }
    return n;
  };
  // The four counts have the same type, so a swapped order would compile and put the wrong number
  // beside a kind.
  const auto summary = wa::describe_clear(live(planner.classes), live(planner.tasks),
                                          live(planner.grades), live(planner.notes));
  r.clear_summary = summary ? qs(*summary) : QString();
  // Starts with the widest reach, a planner that syncs, and is replaced for the two narrower ones.
  // The anonymous account is tested first, so its text never mentions other devices.
  std::string scope = ", here and on every device this account syncs with";
  if (state.account_id == kAnonymousAccount) {
    scope = " on this device";
  } else if (state.planner_on_device) {
    scope =
        " on this device, and your term dates and progress on every device this account "
        "syncs with";
  }
  r.clear_confirm_text = qs("This permanently deletes " + summary.value_or("") + scope +
                            ", and empties Recently Deleted. Your preferences stay. It can't be "
                            "undone.");
  r.clear_wait = qs(clear_sync_wait_text(state));

  std::vector<EmailPrefRow> rows;
  // The index ties each row to its switch: is_on(i) must mean the preference described by
  // kEmailPrefRows[i]. Until the preferences have loaded, each switch shows as off.
  for (std::size_t i = 0; i < wa::kEmailPrefRows.size(); ++i) {
    const auto& row = wa::kEmailPrefRows[i];
    // Filled by position as detail, title, on. The first two are both QString, so changing the
    // order in EmailPrefRow would swap them without an error.
    rows.push_back({QString::fromUtf8(row.description.data(), qsizetype(row.description.size())),
                    QString::fromUtf8(row.title.data(), qsizetype(row.title.size())),
                    kept.email_prefs && kept.email_prefs->is_on(i)});
  }
  r.email_rows = fill_rows(r.email_rows, &window, rows);
  // Loaded preferences win over the failure flag, so a later failure doesn't take switches already
  // shown back to "failed".
  r.email_state = kept.email_prefs    ? QStringLiteral("ready")
                  : kept.email_failed ? QStringLiteral("failed")
                                      : QStringLiteral("loading");
  r.unsubscribed_all = kept.email_prefs && kept.email_prefs->unsubscribed_all;

  // An undo is offered only to the account it was taken from. version_after_restore is not looked
  // at here, so the offer alone doesn't mean the planner is unchanged since the restore.
  r.restore_undoable = kept.restore_undo && kept.restore_undo->account_id == state.account_id;
  r.reading_backup = kept.reading_backup;
  r.restoring = kept.restoring;
  r.export_status = qs(kept.export_status.text);
  r.export_status_count = domain::occasion_of(kept.export_status.given);
  r.clear_error = qs(kept.clear_error.text);
  r.clear_error_count = domain::occasion_of(kept.clear_error.given);
  r.delete_error = qs(kept.delete_error.text);
  r.delete_error_count = domain::occasion_of(kept.delete_error.given);
  r.email_problem = qs(kept.email_problem.text);
  r.email_problem_count = domain::occasion_of(kept.email_problem.given);
  r.quiet_error = qs(kept.quiet_hours_error.text);
  r.quiet_error_count = domain::occasion_of(kept.quiet_hours_error.given);
  r.review_error = qs(kept.review_error.text);
  r.review_error_count = domain::occasion_of(kept.review_error.given);
  // The form's box starts from the comment kept so far, so what is sent is always what shows.
  r.review_comment = qs(kept.review_comment);
  r.rating = kept.review_rating;
  r.rating_label = qs(settings_text::rating_label(kept.review_rating));
  r.cleared = kept.cleared;
  r.confirm_clear = kept.clear_confirm;
  r.confirm_delete = kept.delete_confirm;
  r.deleting = kept.deleting;
  r.review_sending = kept.review_sending;
  r.review_sent = kept.review_sent;
  window.set_reminder_settings(r);
}

// Returning early leaves the window's last RestorePlan as it was. With a restore pending, its
// backup pointer must be set, as it is dereferenced without a test.
void build_restore_dialog(MainWindow& window, const AppState& state) {
  if (!state.settings.pending_restore) return;
  const PendingRestore& pending = *state.settings.pending_restore;
  // Worked out against the records held now and the chosen mode, so switching between merge and
  // replace changes the lines once this runs again.
  const auto plan = domain::plan_restore(*pending.backup, state.planner.classes,
                                         state.planner.tasks, pending.kept, pending.replace);
  RestorePlan view;
  for (const auto& line : domain::describe_plan(plan)) view.plan_lines.push_back(qs(line));
  if (plan.has_profile) {
    view.plan_lines.push_back(QStringLiteral("Your name, term dates and look come back too."));
  }
  const std::string& exported = pending.backup->exported_at;
  // Ten bytes when they end on a character boundary ("2026-01-05"), else nothing.
  const bool boundary =
      exported.size() == 10 ||
      (exported.size() > 10 && (static_cast<unsigned char>(exported[10]) & 0xC0) != 0x80);
  // For "2026-01-05T09:30" the eleventh byte is "T", 0x54; masked with 0xC0 it gives 0x40, so the
  // first ten bytes are shown. A byte such as 0xA9 there gives 0x80, the middle of a character,
  // and the date stays empty. That byte is read only when the text is longer than ten.
  view.backup_date = exported.size() >= 10 && boundary ? qs(exported.substr(0, 10)) : QString();
  view.message = qs(pending.message.text);
  view.message_count = domain::occasion_of(pending.message.given);
  view.file_name = qs(pending.file_name);
  for (const auto& notice : pending.backup->warnings) view.notices.push_back(qs(notice));
  // Replacing removes records here, and syncing then removes them from the account as well.
  if (pending.replace && state.account_id != kAnonymousAccount && !state.planner_on_device) {
    view.notices.push_back(
        QStringLiteral("You're signed in: the next sync replaces your account's copy too, on "
                       "every device."));
  }
  view.replace = pending.replace;
  view.restoring = state.settings.restoring;
  window.set_restore_plan(view);
}

// What the settings' fields hold as typed, shown back at each key without the rest of the page:
// a reset to the text shown before the typing must reach the field as a change.
void refresh_settings_drafts(MainWindow& window, const AppState& state) {
  const auto& editor = state.settings;
  // Takes the record the window holds, since a new one would blank the sync, account and profile
  // hub fields that only the full refresh fills.
  SignInState s = window.get_sign_in_state();
  fill_drafts(s, state);
  window.set_sign_in_state(s);
  ReminderSettings r = window.profile_more_actions()->get_reminder_settings();
  r.review_comment = qs(editor.review_comment);
  window.profile_more_actions()->set_reminder_settings(r);
}

// Ties each builder to the changes that make its output stale. Clock is among the page's flags
// because the sync age, the term's week and days left and the quiet-hours line change with time
// alone.
void register_settings_builders(ViewBuilders& builders) {
  using enum Changed;
  // The profile hub counts the classes and shows the GPA, and Recently Deleted lists every kind
  // deleted with the days each has left.
  builders.add_for_pages({PageId::Settings, PageId::About, PageId::RecentlyDeleted},
                         "settings page",
                         Settings | Profile | Sync | Tasks | Classes | Notes | Grades | Clock,
                         refresh_settings_models);
  // SettingsDrafts is not among the page's flags above, so a change of typed text alone runs this
  // small builder and not the whole page's.
  builders.add("settings drafts", SettingsDrafts, refresh_settings_drafts);
  // The plan says what a restore would add beside the classes and tasks held now.
  builders.add("restore dialog", RestoreDialog | Tasks | Classes, build_restore_dialog);
}

}  // namespace quillmark::app
