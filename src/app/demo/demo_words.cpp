/*
 * Turns the text of the demo harness's environment values into typed choices and names the
 * controls that lead to a chosen sheet. The parsers answer nullopt for text they can't use, which
 * leaves the fallback to the caller. The functions share no changing state: the DemoSheet from
 * parse_sheet_word is what sheet_openers and opener_on_sheet_between take, and parse_window_size
 * reads each half with parse_decimal.
 */
#include "app/demo/demo_words.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

// Accepts the text only if the whole of it is one number. from_chars stops at the first character
// it can't use, so "800px" reads 800 but leaves ptr short of the end and is refused; 1e999 fails
// as out of range. "inf" and "nan" do parse, so the caller has to rule them out.
std::optional<double> parse_decimal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::uint8_t> parse_screen_name(std::string_view value) {
  std::string word(domain::trim_white_space(value));
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Entries must be in lower case, as the word compared with them is: " Planner " becomes
  // "planner" and gives kWeek.
  static constexpr std::pair<std::string_view, std::uint8_t> kWords[] = {
      {"today", page::kToday},
      {"0", page::kToday},
      {"notes", page::kNotes},
      {"1", page::kNotes},
      {"tasks", page::kTasks},
      {"2", page::kTasks},
      {"grades", page::kGrades},
      {"3", page::kGrades},
      {"settings", page::kSettings},
      {"5", page::kSettings},
      {"about", page::kAbout},
      {"4", page::kAbout},
      {"trash", page::kRecentlyDeleted},
      {"deleted", page::kRecentlyDeleted},
      {"week", page::kWeek},
      {"planner", page::kWeek},
  };
  for (const auto& [text, id] : kWords) {
    if (word == text) return id;
  }
  return std::nullopt;
}

std::optional<DemoSheet> parse_sheet_word(std::string_view value) {
  static constexpr std::pair<std::string_view, DemoSheet> kWords[] = {
      {"task", DemoSheet::Task},
      {"class", DemoSheet::Class},
      {"grade", DemoSheet::Grade},
      {"term", DemoSheet::Term},
      {"tidy", DemoSheet::Tidy},
      {"pings", DemoSheet::Pings},
      {"paste", DemoSheet::Paste},
      {"paste-first", DemoSheet::PasteFirst},
      {"handout", DemoSheet::Handout},
      {"handout-first", DemoSheet::HandoutFirst},
      {"capture", DemoSheet::Capture},
      {"edit-class", DemoSheet::EditClass},
      {"study-note", DemoSheet::StudyNote},
      {"post-class", DemoSheet::PostClass},
      {"task-detail", DemoSheet::TaskDetail},
      {"task-planning", DemoSheet::TaskPlanning},
      {"task-detail-plain", DemoSheet::TaskDetailPlain},
      {"edit-task", DemoSheet::EditTask},
      {"account-demo", DemoSheet::AccountDemo},
      {"class-detail", DemoSheet::ClassDetail},
      {"quick-reminder", DemoSheet::QuickReminder},
      {"quick-assignment", DemoSheet::QuickAssignment},
      {"study", DemoSheet::FocusSetup},
      {"study-zen", DemoSheet::FocusZen},
      {"study-done", DemoSheet::FocusDone},
  };
  for (const auto& [text, sheet] : kWords) {
    if (value == text) return sheet;
  }
  // Has to come after the exact matches, because "study", "study-zen" and "study-done" share this
  // prefix and would all become FocusRunning. "study-25" gets here; "Study" doesn't match and
  // gives none.
  if (value.starts_with("study")) return DemoSheet::FocusRunning;
  return std::nullopt;
}

// The arrays are static so that the returned span stays valid after the call. Their order is the
// order of preference, so a page's own button stands before "newButton".
std::span<const std::string_view> sheet_openers(DemoSheet sheet) {
  static constexpr std::string_view kTask[] = {"addTaskButton", "newButton"};
  static constexpr std::string_view kClass[] = {"addClassButton", "newButton"};
  static constexpr std::string_view kGrade[] = {"addGrade", "newButton"};
  static constexpr std::string_view kCapture[] = {"newButton"};
  static constexpr std::string_view kPings[] = {"pingsButton"};
  // The Notes page's and the import section's.
  static constexpr std::string_view kHandout[] = {"importHandout"};
  static constexpr std::string_view kPaste[] = {"pasteTimetable"};
  // A task's row: on the Tasks page, Today's This week, Coming up and exams ahead.
  static constexpr std::string_view kTaskRow[] = {"taskOpen", "openButton", "comingUpRow",
                                                  "examTile"};
  static constexpr std::string_view kMeeting[] = {"weekBlock"};
  // The note editor's own.
  static constexpr std::string_view kTidy[] = {"tidyNoteButton"};
  static constexpr std::string_view kStudyNote[] = {"studyNoteButton"};
  static constexpr std::string_view kQuickReminder[] = {"quickReminderButton"};
  static constexpr std::string_view kQuickAssignment[] = {"quickAssignmentButton"};
  switch (sheet) {
    case DemoSheet::Task: return kTask;
    case DemoSheet::Class: return kClass;
    case DemoSheet::Grade: return kGrade;
    case DemoSheet::Capture: return kCapture;
    case DemoSheet::Pings: return kPings;
    case DemoSheet::HandoutFirst: return kHandout;
    case DemoSheet::PasteFirst: return kPaste;
    case DemoSheet::TaskDetail:
    case DemoSheet::TaskPlanning:
    case DemoSheet::TaskDetailPlain:
    case DemoSheet::EditTask:
    case DemoSheet::FocusSetup:
    case DemoSheet::FocusRunning:
    case DemoSheet::FocusZen:
    case DemoSheet::FocusDone: return kTaskRow;
    case DemoSheet::ClassDetail:
    case DemoSheet::EditClass: return kMeeting;
    case DemoSheet::Tidy: return kTidy;
    case DemoSheet::StudyNote: return kStudyNote;
    case DemoSheet::QuickReminder: return kQuickReminder;
    case DemoSheet::QuickAssignment: return kQuickAssignment;
    // Term, Paste, Handout, PostClass and AccountDemo end here with an empty span, and so would a
    // new DemoSheet value that is given no case.
    default: return {};
  }
}

// The second step after sheet_openers: EditClass starts at a "weekBlock", then needs
// "classEditButton" on the sheet that opens.
std::string_view opener_on_sheet_between(DemoSheet sheet) {
  switch (sheet) {
    case DemoSheet::EditClass: return "classEditButton";
    case DemoSheet::EditTask: return "taskEditButton";
    case DemoSheet::FocusSetup:
    case DemoSheet::FocusRunning:
    case DemoSheet::FocusZen:
    case DemoSheet::FocusDone: return "taskStudyButton";
    default: return {};
  }
}

NoteChoice choose_demo_note(std::string_view value, std::span<const domain::Note> notes) {
  NoteChoice choice;
  choice.reading = value != "edit";
  if (value == "none") return choice;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].deleted_at) continue;
    // Deleted notes are skipped before this comparison, so a newer deleted one can't win. With
    // live notes updated at 5, 9 and 9 the index moves from 0 to 1 to 2, as >= lets the later
    // equal one replace the earlier.
    if (!choice.index || notes[i].updated_at >= notes[*choice.index].updated_at) choice.index = i;
  }
  return choice;
}

std::vector<std::string> split_state_words(std::string_view value) {
  std::vector<std::string> words;
  while (true) {
    const auto comma = value.find(',');
    const auto word = domain::trim_white_space(value.substr(0, comma));
    if (!word.empty()) words.emplace_back(word);
    // Tested only after the word is stored, so the last word, which has no comma behind it, is
    // kept. It must also precede remove_prefix, since npos + 1 wraps to 0 and the loop would never
    // end.
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return words;
}

// "1280x800" gives 1280 and 800. In "800x600x2" the second half is "600x2", which parse_decimal
// refuses, and "800x" fails on its empty half.
std::optional<WindowSize> parse_window_size(std::string_view value) {
  const auto x = value.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = parse_decimal(value.substr(0, x));
  const auto height = parse_decimal(value.substr(x + 1));
  if (!width || !height) return std::nullopt;
  // Comparing with 1 alone would let infinity through; the limit also turns away fractions such as
  // 0.5.
  const auto usable = [](double v) { return std::isfinite(v) && v >= 1; };
  if (!usable(*width) || !usable(*height)) return std::nullopt;
  return WindowSize{*width, *height};
}

}  // namespace quillmark::app
