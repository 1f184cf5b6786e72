#include "app/life/startup.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QQuickWindow>
#include <QSessionManager>
#include <QTimer>

#include "app/composition/main_window.hpp"
#include "app/composition/qml_registration.hpp"
#include "app/core/after_change.hpp"
#include "app/shared/profile_theme.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/demo/demo_harness.hpp"
#include "app/desktop/adapters.hpp"
#include "app/environment/environment.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/life/account_file.hpp"
#include "app/life/data_location.hpp"
#include "app/life/display_check.hpp"
#include "app/life/exit_flush.hpp"
#include "app/life/launch_timers.hpp"
#include "app/life/pdf_child.hpp"
#include "app/life/quit_signals.hpp"
#include "app/life/scene_renderer.hpp"
#include "app/life/start_heaps.hpp"
#include "app/life/version.hpp"
#include "app/shared/quit_work.hpp"
#include "app/window/drawn/theme.hpp"
#include "integrations/deep_link.hpp"
#include "integrations/desktop_entry.hpp"
#include "integrations/desktop_settings.hpp"
#include "integrations/instance.hpp"

namespace quillmark::app {
namespace {

namespace instance = integrations::instance;
namespace deep_link = integrations::deep_link;

int fail(const std::string& debug) {
  std::fprintf(stderr, "Error: %s\n", debug.c_str());
  return 1;
}

void warn(const std::string& line) {
  if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

bool has_argument(const std::vector<std::string>& args, std::string_view wanted) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == wanted) return true;
  }
  return false;
}

// The theme override of QUILLMARK_THEME: case-sensitive words, in memory only.
AppState::LookWord theme_override(const std::string& value) {
  return {value.find("dark") != std::string::npos ? domain::ProfileTheme::Dark
                                                  : domain::ProfileTheme::Light,
          value.find("ocean") != std::string::npos ? domain::ProfileAccent::Ocean
                                                   : domain::ProfileAccent::Pink};
}

// The desktop's animation preference is read through a helper program; reading it on a thread of
// its own lets that overlap the rest of start-up.
std::future<bool> start_reduce_motion_read() {
  try {
    return std::async(std::launch::async, [] { return integrations::reduce_motion(); });
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, [] { return integrations::reduce_motion(); });
  }
}

// The time-zone database is read whole on the first local time; reading it on a thread of its
// own overlaps the toolkit's start. Without a thread the first local time reads it as before.
std::future<void> start_time_zone_read() {
  try {
    return std::async(std::launch::async, [] { local_now(); });
  } catch (const std::system_error&) {
    return {};
  }
}

// QUILLMARK_HOLD_START and QUILLMARK_HOLD_FONTS name files: with the tests' QUILLMARK_NO_NOTICES
// also set, the planner's read (once done, before start-up learns how it went) and the window's
// font loader (before it reads a font) each wait, a minute at most, until their file exists, so
// that a test can act while this process is still starting. Nothing otherwise.
std::function<void()> hold_for_tests(const Environment& env, std::string_view name) {
  const auto release = env.raw(name);
  if (!release || !env.present("QUILLMARK_NO_NOTICES")) return {};
  return [file = std::filesystem::path(*release)] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
}

struct OpenedPlanner {
  storage::Database store;
  bool planner_on_device = false;
  storage::PlannerData planner;
};

// The base file is opened for its device setting; then the account's own file is opened, the
// base file closed first. Signed out, the account's file is the base file, which stays open.
std::expected<OpenedPlanner, storage::StorageError> open_planner(
    const std::filesystem::path& base, const std::filesystem::path& account) {
  bool on_device = false;
  {
    auto base_store = storage::Database::open(base);
    if (!base_store) return std::unexpected(base_store.error());
    auto setting = base_store->device_settings().get("sync.plannerOnDevice");
    if (!setting) return std::unexpected(setting.error());
    on_device = *setting == std::optional<std::string>("true");
    if (account == base) return OpenedPlanner{std::move(*base_store), on_device};
  }
  auto store = storage::Database::open(account);
  if (!store) return std::unexpected(store.error());
  return OpenedPlanner{std::move(*store), on_device};
}

// Opens the planner, removes what was deleted long enough ago and reads the rest.
std::expected<OpenedPlanner, storage::StorageError> read_planner(
    const std::filesystem::path& base, const std::filesystem::path& account) {
  auto opened = open_planner(base, account);
  if (!opened) return opened;
  if (auto purged = opened->store.purge_expired(now_ms()); !purged) {
    report_storage_error(purged.error());
  }
  if (auto loaded = opened->store.reload(opened->planner); !loaded) {
    return std::unexpected(loaded.error());
  }
  return opened;
}

// The connection is used by one thread at a time: this one until the read is collected, the
// window's afterwards. Without a thread the read happens when it is collected. `opened` runs on
// the reading thread as soon as the planner is read, `hold` after it.
std::future<std::expected<OpenedPlanner, storage::StorageError>> start_planner_read(
    std::filesystem::path base, std::filesystem::path account, std::function<void()> opened,
    std::function<void()> hold) {
  const auto read = [base, account, opened = std::move(opened), hold = std::move(hold)] {
    auto planner = read_planner(base, account);
    if (planner && opened) opened();
    if (hold) hold();
    return planner;
  };
  try {
    return std::async(std::launch::async, read);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, read);
  }
}

// Once the first frame is out, or a while after a start with no window shown, the heaps grow as
// they usually do.
void end_start_heaps_after_first_frame(QQuickWindow* quick) {
  QTimer::singleShot(std::chrono::seconds(10), [] { grow_heaps_as_usual(); });
  if (quick == nullptr) return;
  QObject::connect(
      quick, &QQuickWindow::frameSwapped, quick, [] { grow_heaps_as_usual(); },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// Once the first frame is out, the models of the pages it does not show are built; a change
// before then (a page switched to among them) builds them first.
void build_held_after_first_frame(const WeakWindow& weak, const AppCellRef& cell) {
  MainWindow* window = weak.get();
  QQuickWindow* quick = window != nullptr ? window->quick_window() : nullptr;
  if (quick == nullptr) return;
  QObject::connect(
      quick, &QQuickWindow::frameSwapped, quick,
      [weak, cell] { with_state(weak, cell, [](MainWindow& w, AppState& s) { show_held(w, s); }); },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// Once the first frame is out, the other pages' files compile while the student reads it.
void warm_pages_after_first_frame(const WeakWindow& weak) {
  MainWindow* window = weak.get();
  QQuickWindow* quick = window != nullptr ? window->quick_window() : nullptr;
  if (quick == nullptr) return;
  QObject::connect(
      quick, &QQuickWindow::frameSwapped, quick,
      [weak] {
        if (MainWindow* shown = weak.get()) shown->warm_pages();
      },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

int run_application(int argc, char** argv, const std::vector<std::string>& args,
                    const Environment& env) {
  const std::span<const std::string> after_program(args.begin() + 1, args.end());
  // Asked before anything is claimed or made: without a display the toolkit would abort the
  // process and leave the guard behind.
  if (auto missing = missing_display(env, after_program)) return fail(*missing);
  auto base = choose_base_database(env);
  if (!base) return fail(base.error());
  warn(base->warning);
  const bool snapshot = env.present("QUILLMARK_SNAPSHOT");

  const auto launch_link = deep_link::launch_link_from_args(after_program);
  // Served from the claim on, so that a launch during a slow start-up hands over rather than
  // opening a second window; what it hands over waits for the window. Stopped before the
  // application object goes, once it posts through that object.
  std::unique_ptr<instance::InstanceListener> listener;
  if (!snapshot) {
    const auto request =
        launch_link ? instance::Message::open(*launch_link) : instance::Message::show();
    auto claimed = instance::claim(guard_directory(base->path, env), request);
    if (!claimed) {
      // Without the guard a second window could open on the same planner.
      warn("could not check for a running QuillMark: " + claimed.error());
      return fail("QuillMark did not open, so that no second window works on this planner");
    } else if (std::holds_alternative<instance::HandedOff>(*claimed)) {
      return 0;
    } else if (const auto* failed = std::get_if<instance::StartFailed>(&*claimed)) {
      // That instance met what this launch would meet: say so rather than end as if shown.
      warn("the QuillMark started just before this launch could not open");
      return fail(failed->error);
    } else {
      auto started =
          instance::InstanceListener::start(std::move(std::get<instance::InstanceGuard>(*claimed)));
      if (started) {
        listener = std::move(*started);
      } else {
        warn("could not listen for other QuillMark launches: " + started.error());
      }
    }
  }

  auto reduce_motion = start_reduce_motion_read();
  const auto time_zones = start_time_zone_read();
  // The toolkit comes up only once this process is known to stay; the adapters below may use it.
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // The desktop matches the window to the launcher entry by this name (a Wayland window's app
  // id), and so shows the entry's icon in its task bar.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(integrations::kDesktopEntryId.data(),
                                                        integrations::kDesktopEntryId.size()));
  // A signal, or the session's end, quits as the tray's "Quit QuillMark" does. Watched for from
  // here on; one that comes before the window is up waits in the pipe until the event loop runs.
  std::optional<WeakWindow> quit_target;
  auto quit_signals = QuitSignals::install([&quit_target] {
    if (quit_target) post_window_message(*quit_target, "quit");
  });
  if (!quit_signals) warn("could not watch for the signal to quit: " + quit_signals.error());
  choose_scene_renderer(env);

  const AdapterSwitches switches{snapshot, env.present("QUILLMARK_NO_NOTICES"),
                                 env.present("QUILLMARK_MEMORY_SECRETS")};
  std::string login_warning;
  auto login_item = choose_login_item(switches, running_executable(), login_warning);
  warn(login_warning);
  auto secrets = choose_secret_store(switches);
  auto notifier = choose_notifier(switches);

  SignInAtStart sign_in = read_saved_sign_in(*secrets);
  const std::string account_id = account_id_of(sign_in.credential);
  const auto account_path =
      account_id == kAnonymousAccount ? base->path : account_database_path(base->path, account_id);
  // The planner is opened and read on a thread of its own while the view's modules are set up
  // and its files start compiling here; the view is built from both once its models are filled.
  // Launches handed over meanwhile hear how this start went: "ok" once the planner is read, or
  // the error that ends it.
  instance::InstanceListener* const hand_offs = listener.get();
  const auto failed = [hand_offs](const std::string& debug) {
    if (hand_offs != nullptr) hand_offs->refuse(debug);
    return fail(debug);
  };
  auto read = start_planner_read(
      base->path, account_path,
      [hand_offs] {
        if (hand_offs != nullptr) hand_offs->vouch();
      },
      hold_for_tests(env, "QUILLMARK_HOLD_START"));
  start_window_fonts(hold_for_tests(env, "QUILLMARK_HOLD_FONTS"));
  std::unique_ptr<MainWindow> window = MainWindow::start();
  auto opened = read.get();
  if (!opened) return failed(opened.error().debug());

  AppState initial(std::move(opened->store));
  initial.planner = std::move(opened->planner);
  initial.base_db_path = base->path;
  initial.account_db_path = account_path;
  initial.account_id = account_id;
  initial.planner_on_device = opened->planner_on_device;
  initial.adapters = Adapters{secrets, notifier, choose_link_opener(), std::move(login_item),
                              choose_player(switches)};
  initial.sign_in = std::make_shared<SignInShared>();
  initial.sign_in->credential = std::move(sign_in.credential);
  initial.sign_in->message.give(std::move(sign_in.message));
  initial.snapshot = snapshot;
  initial.launch_hidden = has_argument(args, "--hidden");

  // The zone library's first read is not safe beside another: local times on this thread wait
  // for the one started above.
  if (time_zones.valid()) time_zones.wait();
  if (has_argument(args, "--sample") && initial.planner.classes.empty()) {
    const auto today = local_today();
    const std::string key = sample_key(initial.planner.classes, initial.planner.tasks);
    auto seeded = initial.store.import(sample_classes(key), sample_tasks(today, key), now_ms());
    if (!seeded) return failed(seeded.error().debug());
    if (auto loaded = reload_all(initial); !loaded) return failed(loaded.error().debug());
  }
  load_view_settings(initial);
  if (auto theme = env.text("QUILLMARK_THEME")) initial.look_word = theme_override(*theme);

  const auto cell = std::make_shared<AppCell>(std::move(initial));

  // The view is built in the profile's theme: switching it afterwards would redo every colour
  // binding and picture before the first frame.
  const bool dark = shown_theme(*cell->borrow()) == domain::ProfileTheme::Dark;
  const bool ocean = shown_accent(*cell->borrow()) == domain::ProfileAccent::Ocean;
  // The view is built on models already filled: built empty and filled afterwards, every page
  // part would be made for the empty planner first, then remade or rebound for the real one.
  window->theme_global()->apply(dark, ocean);
  window->set_version_text(QString::fromLatin1(version_text()));
  apply_demo_first_half(*window, cell, env);
  show_first_page(*window, *cell->borrow_mut());
  if (auto error = window->build_view()) return failed(error->debug());
  const WeakWindow weak(window.get());
  window->theme_global()->set_reduce_motion(reduce_motion.get());
  wire_all_features(*window, cell);

  RepeatingTimers timers;
  arm_sync_reminders_and_today(timers, weak, cell);
  apply_demo_second_half(*window, cell, env);
  if (snapshot) arm_snapshot(weak, *env.raw("QUILLMARK_SNAPSHOT"));

  deep_link::listen([weak](std::string link) {
    post_window_message(weak, instance::Message::open(std::move(link)).encode());
  });
  if (launch_link) arm_launch_message(weak, instance::Message::open(*launch_link).encode());
  if (listener) {
    listener->deliver([weak](std::string text) { post_window_message(weak, std::move(text)); });
  }
  if (!snapshot) arm_tray(weak, cell);
  install_close_handler(*window, cell);
  quit_target = weak;
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                   [weak](QSessionManager&) { post_window_message(weak, "quit"); });
  if (!snapshot) arm_update_checks(timers, weak, cell);
  window->show();
  end_start_heaps_after_first_frame(window->quick_window());
  build_held_after_first_frame(weak, cell);
  if (!snapshot) warm_pages_after_first_frame(weak);
  arm_photo_tick(timers, weak, cell);

  // However the loop is told to end, what the user typed or ticked off is stored first.
  const auto finish = [cell] {
    if (!cell->in_use()) finish_pending_work(*cell->borrow_mut());
  };
  const auto flush = QObject::connect(&app, &QCoreApplication::aboutToQuit, finish);
  // Also when the display goes and the platform ends the process without ending the loop; the
  // guard goes then too, so that the next launch does not wait on it.
  const ExitFlush at_exit([finish, &listener] {
    finish();
    listener.reset();
  });
  const int status = QApplication::exec();
  listener.reset();
  if (quit_signals) quit_signals->reset();

  timers.stop_all();
  QObject::disconnect(flush);
  {
    // The tray, the note save and the sound player are toolkit objects: they go before the
    // application object does. The rest of the state (and the database) goes with the last
    // reference to it.
    auto state = cell->borrow_mut();
    state->tray.reset();
    state->note_save.reset();
    state->adapters.player.reset();
  }
  window.reset();
  if (status == 0) return 0;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, status).ptr;
  return fail("EventLoop { status: " + std::string(digits, end) + " }");
}

}  // namespace

int run_program(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (is_pdf_child(args)) return pdf_child_main(args);
  grow_heaps_for_start();
  return run_application(argc, argv, args, Environment::from_process());
}

}  // namespace quillmark::app
