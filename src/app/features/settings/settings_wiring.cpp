#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"
#include "app/core/ui_thread.hpp"
#include "app/features/account/web_account_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/features/settings/profile_photo_file.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/wire_rows.hpp"
#include "app/life/version.hpp"
#include "app/shared/quit_work.hpp"
#include "app/updates/update_flow.hpp"
#include "domain/documents/backup_file.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "integrations/image_resize.hpp"

namespace quillmark::app {
namespace {

void check_for_updates(MainWindow& w, AppState& s) { check_for_update(w, s, true); }

// The dialog's switch says "Merge" when on; off replaces everything.
void set_restore_merge(MainWindow& w, AppState& s, bool on) { set_restore_replace(w, s, !on); }

// The settings page's calls to the web application; their replies come back as webRepliesReady
// on the UI thread.
WebRepliesDelivery web_replies_delivery(MainWindow& window) {
  return [weak = WeakWindow(&window)] {
    post_to_ui([weak] {
      if (MainWindow* w = weak.get()) w->profile_more_actions()->invoke_web_replies_ready();
    });
  };
}
void toggle_email_pref_row(MainWindow& w, AppState& s, int index) {
  toggle_email_pref(w, s, index, web_replies_delivery(w));
}
void send_review_row(MainWindow& w, AppState& s) { send_review(w, s, web_replies_delivery(w)); }
void choose_photo_row(MainWindow& w, AppState& s) { choose_photo(w, s, web_replies_delivery(w)); }
void delete_account_row(MainWindow& w, AppState& s) {
  delete_account(w, s, web_replies_delivery(w));
}

}  // namespace

void wire_settings(MainWindow& window, const AppCellRef& cell) {
  // The profile editor starts from the loaded profile.
  if (!cell->in_use()) open_profile_editor(*cell->borrow_mut());
  QM_WIRE_ROWS(window, QM_SETTINGS_CALLBACKS);
  ProfileMoreActions& more = *window.profile_more_actions();
  QM_WIRE_ROWS(more, QM_PROFILE_MORE_ACTIONS_CALLBACKS);

  const WeakWindow weak(&window);
  // The settings page writes the open section into the window; the state follows it, so that the
  // next settings refresh keeps the section the user chose instead of closing it.
  QObject::connect(&window, &MainWindow::settingsSectionChanged, &window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) {
      s.settings_section = w.get_settings_section().toStdString();
    });
  });
  // By hand: the section asks while it is being made, so the request waits for the next turn of
  // the loop.
  more.on_load_email_prefs(&window, [weak, cell] {
    scheduler().single_shot(std::chrono::milliseconds{0}, [weak, cell] {
      with_state(weak, cell, [](MainWindow& w, AppState& s) {
        load_email_prefs(w, s, web_replies_delivery(w));
      });
    });
  });
}

namespace {

// Recently Deleted with a class that took a task with it, a task and a grade of their own.
void demo_deleted(MainWindow&, AppState& s) {
  const auto& planner = s.planner;
  const domain::Instant now = now_ms();
  if (!planner.classes.empty()) (void)s.store.classes().soft_delete(planner.classes[0].id, now);
  for (const auto& task : planner.tasks) {
    if (task.class_id != (planner.classes.empty() ? "" : planner.classes[0].id)) {
      (void)s.store.tasks().soft_delete(task.id, now - 3 * 86'400'000);
      break;
    }
  }
  if (!planner.grades.empty()) (void)s.store.grades().soft_delete(planner.grades[0].id, now);
  read_back(s, Changed::Classes | Changed::Tasks | Changed::Grades);
}

// Recently Deleted with the first class deleted, its tasks with it, while another writer put a
// grade of it back live: "Delete now" keeps the class.
void demo_deleted_held(MainWindow&, AppState& s) {
  if (s.planner.classes.empty()) return;
  domain::ClassItem deleted = s.planner.classes[0];
  const domain::Instant now = now_ms();
  deleted.deleted_at = now;
  domain::GradeItem grade;
  grade.id = deleted.id + "-held-grade";
  grade.class_id = deleted.id;
  grade.title = "Quiz 1";
  grade.score = 8;
  grade.max = 10;
  grade.weight = 10;
  grade.date = "2026-12-01";
  // The grade brings its class back as it is written; the other writer's class row comes after.
  (void)s.store.classes().soft_delete(deleted.id, now);
  (void)s.store.grades().save(grade, now);
  (void)s.store.classes().save(deleted, now);
  read_back(s, Changed::Classes | Changed::Tasks | Changed::Grades);
}

// The restore dialog over a backup of this planner taken before its last task was written.
void demo_restore(MainWindow& window, AppState& s) {
  const auto& planner = s.planner;
  auto tasks = planner.tasks;
  if (!tasks.empty()) tasks.pop_back();
  auto kept = s.store.kept().all();
  const auto document =
      domain::build_backup(planner.classes, tasks, planner.profile,
                           kept ? *kept : domain::Json::object(), "2026-12-01T09:00:00Z", "0");
  auto backup = domain::validate_backup(domain::serialize_backup(document));
  if (!backup) return;
  s.settings.pending_restore =
      PendingRestore{std::make_shared<const domain::ValidatedBackup>(std::move(*backup)),
                     "quillmark-backup-2026-12-01.json",
                     {},
                     false};
  s.sheet = SheetId::RestoreBackupDialog;
  show_restore_dialog(window, s);
}

// The About page's update states, as the update handlers leave them.
void demo_update(MainWindow& w, AppState& s, bool running, bool offered, std::string status) {
  s.update_running = running;
  s.update_status = std::move(status);
  if (offered) {
    s.update_offer = updates::Release{.version = *updates::parse_version("0.3.0"),
                                      .url = "https://example.invalid/QuillMark-0.3.0.AppImage",
                                      .sha256 = std::string(64, '0'),
                                      .size = 1,
                                      .notes = {}};
  } else {
    s.update_offer.reset();
  }
  show_update_state(w, s);
}

}  // namespace

std::span<const DemoWord> settings_demo_words() {
  static constexpr DemoWord words[] = {
      {"deleted", demo_deleted},
      {"deleted-held", demo_deleted_held},
      {"restore", demo_restore},
      {"restore-replace",
       [](MainWindow& w, AppState& s) {
         if (!s.settings.pending_restore) demo_restore(w, s);
         set_restore_replace(w, s, true);
       }},
      {"restore-failed",
       [](MainWindow& w, AppState& s) {
         if (!s.settings.pending_restore) demo_restore(w, s);
         if (s.settings.pending_restore) {
           s.settings.pending_restore->message.give("Nothing was changed: database is locked");
         }
         show_restore_dialog(w, s);
       }},
      // Just after a restore: its notice and the banner that can undo it.
      {"restored",
       [](MainWindow&, AppState& s) {
         s.settings.notice.text = "Restored 3 items.";
         s.settings.restore_undo = RestoreUndo{
             s.account_id, std::make_shared<const domain::PlannerContents>(), std::nullopt};
       }},
      {"update-unset",
       [](MainWindow& w, AppState& s) {
         demo_update(w, s, false, false, "Updates aren't set up in this build.");
       }},
      {"update-checking",
       [](MainWindow& w, AppState& s) { demo_update(w, s, true, false, "Checking…"); }},
      {"update-current",
       [](MainWindow& w, AppState& s) {
         demo_update(w, s, false, false,
                     std::string("You're up to date (") + version_text() + ").");
       }},
      {"update-available",
       [](MainWindow& w, AppState& s) {
         demo_update(w, s, false, true, "QuillMark 0.3.0 is available.");
       }},
      {"update-downloading",
       [](MainWindow& w, AppState& s) {
         demo_update(w, s, true, true, "Downloading QuillMark 0.3.0…");
       }},
      {"update-opened",
       [](MainWindow& w, AppState& s) {
         demo_update(w, s, false, true,
                     "Saved QuillMark-0.3.0.AppImage in /home/student/Downloads/QuillMark "
                     "updates and opened it with your desktop's installer. Quit QuillMark, then "
                     "install it there.");
       }},
      {"update-failed",
       [](MainWindow& w, AppState& s) {
         demo_update(w, s, false, false, "Couldn't check for updates. Are you online?");
       }},
      {"update-download-failed",
       [](MainWindow& w, AppState& s) {
         demo_update(w, s, false, true,
                     "The update didn't download: the download didn't match its signature, so "
                     "it was deleted.");
       }},
      {"quiet-hours",
       [](MainWindow&, AppState& s) {
         s.planner.profile = domain::reminders::with_quiet_hours(
             s.planner.profile, domain::reminders::QuietHours{1320, 420});
       }},
      // A profile photo: a soft two-colour square, so the photo's framing shows.
      {"photo",
       [](MainWindow&, AppState& s) {
         integrations::RgbaImage image;
         image.width = 64;
         image.height = 64;
         image.pixels.resize(64 * 64 * 4);
         for (std::size_t i = 0; i < 64 * 64; ++i) {
           const auto x = static_cast<std::uint8_t>(i % 64 * 2);
           const auto y = static_cast<std::uint8_t>(i / 64 * 2);
           image.pixels[i * 4] = static_cast<std::uint8_t>(90 + x);
           image.pixels[i * 4 + 1] = static_cast<std::uint8_t>(120 + y / 2);
           image.pixels[i * 4 + 2] = static_cast<std::uint8_t>(200 - y / 2);
           image.pixels[i * 4 + 3] = 255;
         }
         if (auto address = jpeg_data_address(image))
           s.planner.profile.extra["avatarUrl"] = *address;
       }},
      // A typed quiet-hours time that could not be read.
      {"quiet-error",
       [](MainWindow&, AppState& s) {
         s.settings.quiet_hours_error.give("Use a time like 10:00 PM or 22:00.");
       }},
  };
  return words;
}

void register_settings_quit_work(QuitWork& work) {
  work.add(QuitWork::Round::Typing, finish_quiet_hours_typing);
}

}  // namespace quillmark::app
