#pragma once
// Reading the demo harness's environment values: which page, sheet, note, state words and window
// size a prepared start asks for. Pure functions; applying them is demo_harness's job.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/records/window_ids.hpp"
#include "domain/core/model.hpp"

namespace quillmark::app {

// Page numbers as the window numbers them.
namespace page {
inline constexpr std::uint8_t number(PageId id) { return static_cast<std::uint8_t>(id); }
inline constexpr std::uint8_t kToday = number(PageId::Today), kNotes = number(PageId::Notes),
                              kTasks = number(PageId::Tasks), kGrades = number(PageId::Grades),
                              kSettings = number(PageId::Settings), kAbout = number(PageId::About),
                              kRecentlyDeleted = number(PageId::RecentlyDeleted),
                              kWeek = number(PageId::Week);
}  // namespace page

// The screen word, trimmed of Unicode white space and lower-cased in its ASCII letters; "4" is
// About and "5" Settings.
std::optional<std::uint8_t> parse_screen_name(std::string_view value);

enum class DemoSheet : std::uint8_t {
  Task,
  Class,
  Grade,
  Term,
  Tidy,
  Pings,
  Paste,
  PasteFirst,
  Handout,
  HandoutFirst,
  Capture,
  EditClass,
  StudyNote,
  PostClass,
  TaskDetail,
  // The task sheet of the first open, dated assignment.
  TaskPlanning,
  TaskDetailPlain,
  EditTask,
  AccountDemo,
  ClassDetail,
  QuickReminder,
  QuickAssignment,
  FocusSetup,
  FocusRunning,
  FocusZen,
  FocusDone
};

// Exact, case-sensitive sheet words; any other word beginning with "study" is a focus session.
std::optional<DemoSheet> parse_sheet_word(std::string_view value);

// The controls a student opens the word's sheet from, by their objectNames, the first one shown
// being the one: the page's own button (Add task, Add class, Add grade), else the side bar's New
// (whose menu's entries open the forms and quick add, closing them going back to it), Today's
// Recent pings, the Notes page's or the import section's handout and timetable buttons, the row
// of the word's task (for the task sheet, and for the form and the session the task sheet opens)
// or the Week block of its class (for the class sheet and the class form it opens), or the note
// editor's own buttons (tidy, study this note, the quick reminder and assignment). None where
// the window opens the sheet by itself or the path starts on a control of another screen.
std::span<const std::string_view> sheet_openers(DemoSheet sheet);

// For a sheet a student opens from the sheet its row opens, that sheet's control (the task
// sheet's Edit and Start studying, the class sheet's Edit class); empty for the others.
std::string_view opener_on_sheet_between(DemoSheet sheet);

// The quick-add text used when no text is given.
inline constexpr std::string_view kDefaultCaptureText =
    "biology lab report next Friday at 5, remind me Thursday";

struct NoteChoice {
  std::optional<std::size_t> index;  // into the loaded notes; none: no note is open
  bool reading = true;               // the rendered view; false: the editor
};
// "none", or no note that is not deleted, opens nothing; otherwise the most recently updated
// live note (the later one in the list among equal times). Only "edit" opens the editor.
NoteChoice choose_demo_note(std::string_view value, std::span<const domain::Note> notes);

// The words of a comma-separated state list, each trimmed, empty ones dropped.
std::vector<std::string> split_state_words(std::string_view value);

struct WindowSize {
  double width = 0;
  double height = 0;
};
// "{width}x{height}" split at the first 'x', both decimal numbers. Sizes that are not finite and
// positive are no usable window size and give none.
std::optional<WindowSize> parse_window_size(std::string_view value);

}  // namespace quillmark::app
