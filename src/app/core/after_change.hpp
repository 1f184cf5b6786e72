#pragma once
// The one rule after a change: reload what was stored, then rebuild what shows it. Handlers say
// what changed; each feature registers its builders with the changes they read, and only the
// builders that read what changed run (those of a page not shown once it is). Nothing else
// reloads the planner or calls a builder.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/state/app_state.hpp"
#include "app/window/records/window_ids.hpp"

namespace quillmark::app {

class MainWindow;

// Sixty-four bits: stored records and screen flags share the set, with room for a feature's own.
enum class Changed : std::uint64_t {
  Nothing = 0,
  // Stored: the planner is reloaded before any builder runs.
  Tasks = 1ULL << 0,
  Classes = 1ULL << 1,
  Notes = 1ULL << 2,
  Profile = 1ULL << 3,
  Grades = 1ULL << 4,
  Study = 1ULL << 20,  // the study sessions
  // Shown only.
  Undo = 1ULL << 5,          // the undo toast
  Settings = 1ULL << 6,      // the settings page's texts (device and sign-in state)
  Page = 1ULL << 7,          // the page, the sheet and the New menu
  Today = 1ULL << 8,         // Today's chosen day, its extras and the items put aside
  TaskList = 1ULL << 9,      // the Tasks page's view choices
  Week = 1ULL << 10,         // the Week page's week, notices and class card
  GradesPage = 1ULL << 11,   // the class the Grades page shows
  TaskSheet = 1ULL << 12,    // the open task sheet and what is typed or proposed in it
  NotesPage = 1ULL << 13,    // the notebook, the open note and its tools
  Focus = 1ULL << 14,        // the focus session
  Imports = 1ULL << 15,      // the staged import and the saved calendar feeds
  Sync = 1ULL << 16,         // the sync state
  Clock = 1ULL << 17,        // time moved on: texts that follow the clock
  NoteTools = 1ULL << 18,    // the open note's tools: tidy, quick task, study search
  TodayExtras = 1ULL << 19,  // Today's extras: the check-in, the after-class card, the quotes
  // The sheets' drafts as typed.
  TaskForm = 1ULL << 21,
  GradeForm = 1ULL << 22,
  ClassForm = 1ULL << 23,
  QuickAdd = 1ULL << 24,
  TimetablePaste = 1ULL << 25,
  Handout = 1ULL << 26,
  TermDates = 1ULL << 27,
  TaskFormDue = 1ULL << 28,    // the task form's due date or time as typed: its due line alone
  NoteEditor = 1ULL << 29,     // the open note as typed and where its cursor stands
  RestoreDialog = 1ULL << 30,  // the backup offered for restoring and how it would be restored
  NotesSearch = 1ULL << 31,    // the notes search as typed: the note list alone
  SettingsDrafts = 1ULL << 32, // the profile and term fields and the review as typed
  TaskFormText = 1ULL << 33,   // the task form's texts as typed: those fields alone
};

constexpr Changed operator|(Changed a, Changed b) {
  return static_cast<Changed>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}
constexpr bool touches(Changed changed, Changed any_of) {
  return (static_cast<std::uint64_t>(changed) & static_cast<std::uint64_t>(any_of)) != 0;
}
// What is stored in the database: a change to any of these reloads the planner.
inline constexpr Changed kStored = Changed::Tasks | Changed::Classes | Changed::Notes |
                                   Changed::Profile | Changed::Grades | Changed::Study;
// Every flag, taken or not yet taken: the first build of a window.
inline constexpr Changed kEverything = static_cast<Changed>(~std::uint64_t{0});

// The builders of the window's models, each with the changes it reads. One set per state: a
// builder that keeps what it last built keeps it here, not in the state it reads.
class ViewBuilders {
 public:
  using Build = std::function<void(MainWindow&, const AppState&)>;
  struct Builder {
    std::string_view name;
    Changed reads;
    Build build;
    // The pages that alone show what it builds; empty when anything else may show it.
    std::vector<PageId> pages;
    // What of it runs once every builder of the round has run (a sheet closing onto the window
    // the change rebuilt); empty for most.
    Build after_all = {};
  };
  // Builders run in the order they were added, then the after-all steps of those that ran.
  void add(std::string_view name, Changed reads, Build build, Build after_all = {});
  // A builder whose models only `pages` show (and the sheets opened over them).
  void add_for_pages(std::vector<PageId> pages, std::string_view name, Changed reads, Build build);
  // Runs every builder that reads any of `changed`, and first every builder held back, but for
  // those whose pages are all other than the state's: they are held back (stale) until a run
  // while one of their pages is shown, or run_held.
  void run(MainWindow& window, const AppState& state, Changed changed);
  // Every builder, none held back.
  void run_everything(MainWindow& window, const AppState& state);
  // Runs every builder but those whose pages are all other than `shown`, which are held back.
  void run_for_page(MainWindow& window, const AppState& state, PageId shown);
  // Runs the builders held back, if any, whichever page is shown.
  void run_held(MainWindow& window, const AppState& state);
  bool holds_back() const;
  const std::vector<Builder>& all() const { return builders_; }
  // The names of the builders the last run called, in order (what a change cost).
  const std::vector<std::string_view>& last_run() const { return last_run_; }

 private:
  // One round: the builders held back and those reading `changed`, but for those of pages other
  // than `shown` (none when it is empty), which are held back instead.
  void run_round(MainWindow& window, const AppState& state, Changed changed,
                 std::optional<PageId> shown);
  // Runs builder `i`, noting it among those that ran this round.
  void build(std::size_t i, MainWindow& window, const AppState& state,
             std::vector<std::size_t>& ran_now);
  void run_after_all(const std::vector<std::size_t>& ran_now, MainWindow& window,
                     const AppState& state);

  std::vector<Builder> builders_;
  std::vector<bool> held_;  // per builder
  std::vector<std::string_view> last_run_;
};

// The state's builders, made with every feature's registrations on first use.
ViewBuilders& view_builders(AppState& state);
// Adds every feature's builders in the feature list's order. The window's feature list defines it
// (features/features.cpp), so that the core names no feature.
void register_feature_builders(ViewBuilders& builders);

// Loads classes, tasks, notes, grades, study sessions and the profile; rows whose stored bytes
// did not change keep their records, and nothing is read when nothing was committed since. A
// list that does not read keeps what was loaded of it, a row that does not is left out, and the
// rest is taken all the same; the failure is returned. For a store just opened (start-up, an
// account switch), whose failed load fails that step; after a change, after_change or read_back
// reloads.
std::expected<void, storage::StorageError> reload_all(AppState& state);
// Takes a planner that `reader`, another connection to the planner's file (a worker's), has just
// read whole: what a reload would have read, without reading it on this thread. Every record
// counts as changed. Returns the planner it replaces, for the caller to free.
storage::PlannerData take_planner(AppState& state, storage::Database& reader,
                                  storage::PlannerData planner);
// Reads the device's view settings; a read error is written to standard error and leaves that
// setting at its default.
void load_view_settings(AppState& state);

// Reloads the planner when stored data changed (a failed reload is reported and leaves the last
// loaded planner), then runs the builders that read what changed.
void after_change(MainWindow& window, AppState& state, Changed changed);
// The first build of a window: every builder runs, on the planner as loaded.
void show_everything(MainWindow& window, AppState& state);
// The same, but with no sheet open the builders of pages other than the one shown wait for
// show_held (or the first run while their page is shown, the switch to it, which runs them
// first).
void show_first_page(MainWindow& window, AppState& state);
// Runs every builder held back, whichever page is shown (the other pages, once the first frame
// is out).
void show_held(MainWindow& window, AppState& state);
// For a handler that reads the planner back before its change is shown: reloads when stored
// data changed (reporting a failure), and rebuilds nothing. The after_change that follows
// reads nothing more unless another write came in between.
void read_back(AppState& state, Changed changed);

}  // namespace quillmark::app
