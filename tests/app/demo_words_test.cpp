/*
 * Checks how short words turn into demo settings: a screen, a sheet, a note to open, a list of
 * state words and a window size. Each test calls a free function directly, with no window or store
 * behind it, so the tests can run in any order. The parsers differ in strictness: screen names are
 * trimmed and ignore letter case, while sheet words must match as typed. A refused screen, sheet
 * or size comes back as nullopt.
 */
#include "app/demo/demo_words.hpp"

#include <gtest/gtest.h>

namespace quillmark::app {
namespace demo_words_test {

TEST(DemoWords, ScreenNames) {
  struct Case {
    std::string value;
    std::optional<std::uint8_t> page;
  };
  // Trimming takes Unicode spaces too, but only at the ends, so "we ek" is refused. The last
  // literal is split because the hex escape would otherwise swallow the "da" of "day".
  const Case cases[] = {
      {"today", page::kToday},
      {"0", page::kToday},
      {"notes", page::kNotes},
      {"tasks", page::kTasks},
      {"3", page::kGrades},
      {"4", page::kAbout},
      {"5", page::kSettings},
      {"settings", page::kSettings},
      {"trash", page::kRecentlyDeleted},
      {"deleted", page::kRecentlyDeleted},
      {"WEEK", page::kWeek},
      {" week", page::kWeek},
      {"\xE3\x80\x80planner\n", page::kWeek},  // ideographic space before, newline after
      {"Planner\xC2\xA0", page::kWeek},        // no-break space after
      {"we ek", std::nullopt},
      {"6", std::nullopt},
      {"", std::nullopt},
      {"t\xC3\xB6"
       "day",
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_screen_name(c.value), c.page) << c.value;
}

TEST(DemoWords, SheetWordsAreExact) {
  EXPECT_EQ(parse_sheet_word("task"), DemoSheet::Task);
  EXPECT_EQ(parse_sheet_word("Task"), std::nullopt);
  EXPECT_EQ(parse_sheet_word(" task"), std::nullopt);
  EXPECT_EQ(parse_sheet_word("paste-first"), DemoSheet::PasteFirst);
  EXPECT_EQ(parse_sheet_word("account-demo"), DemoSheet::AccountDemo);
  EXPECT_EQ(parse_sheet_word("class-detail"), DemoSheet::ClassDetail);
  EXPECT_EQ(parse_sheet_word("quick-assignment"), DemoSheet::QuickAssignment);
  EXPECT_EQ(parse_sheet_word("unknown"), std::nullopt);
}

// Three words of the family are matched exactly; other text that starts with "study" falls back to
// FocusRunning. One trailing space is therefore enough to turn "study-note " into FocusRunning.
TEST(DemoWords, StudyFamily) {
  EXPECT_EQ(parse_sheet_word("study"), DemoSheet::FocusSetup);
  EXPECT_EQ(parse_sheet_word("study-note"), DemoSheet::StudyNote);
  EXPECT_EQ(parse_sheet_word("study-zen"), DemoSheet::FocusZen);
  EXPECT_EQ(parse_sheet_word("study-run"), DemoSheet::FocusRunning);
  EXPECT_EQ(parse_sheet_word("studyx"), DemoSheet::FocusRunning);
  EXPECT_EQ(parse_sheet_word("study-note "), DemoSheet::FocusRunning);
  EXPECT_EQ(parse_sheet_word("Study"), std::nullopt);
}

domain::Note note(const char* id, domain::Instant updated, bool deleted = false) {
  domain::Note n;
  n.id = id;
  n.updated_at = updated;
  if (deleted) n.deleted_at = 1;
  return n;
}

TEST(DemoWords, NoteChoice) {
  // Note b has the newest time, 9, but is deleted. That leaves c and d tied at 7, and the later
  // index, 3, wins.
  const std::vector<domain::Note> notes = {note("a", 5), note("b", 9, true), note("c", 7),
                                           note("d", 7)};
  auto choice = choose_demo_note("edit", notes);
  EXPECT_EQ(choice.index, 3u);  // newest live note; the later one of two equal times
  EXPECT_FALSE(choice.reading);
  choice = choose_demo_note("read", notes);
  EXPECT_EQ(choice.index, 3u);
  EXPECT_TRUE(choice.reading);
  // No note is chosen, yet reading is true, so a caller has to test the index and not the flag.
  choice = choose_demo_note("none", notes);
  EXPECT_EQ(choice.index, std::nullopt);
  EXPECT_TRUE(choice.reading);
  const std::vector<domain::Note> all_deleted = {note("x", 1, true)};
  EXPECT_EQ(choose_demo_note("edit", all_deleted).index, std::nullopt);
}

TEST(DemoWords, StateWords) {
  EXPECT_EQ(split_state_words("menu, quiet ,,undo"),
            (std::vector<std::string>{"menu", "quiet", "undo"}));
  // Empty input gives an empty list, not a list holding one empty word.
  EXPECT_EQ(split_state_words(""), std::vector<std::string>{});
  EXPECT_EQ(split_state_words("Menu"), std::vector<std::string>{"Menu"});
}

TEST(DemoWords, WindowSize) {
  struct Case {
    std::string value;
    std::optional<std::pair<double, double>> size;
  };
  // Both sides must be finite numbers above zero, joined by one lowercase x with nothing around
  // them. Words such as "inf" and "nan" need their own refusal, since the standard number parsers
  // accept them.
  const Case cases[] = {
      {"1280x800", std::pair{1280.0, 800.0}},
      {"1280.5x800", std::pair{1280.5, 800.0}},
      {"1280x", std::nullopt},
      {"x800", std::nullopt},
      {"1280X800", std::nullopt},
      {"1280x800x2", std::nullopt},
      {"0x800", std::nullopt},
      {"-5x800", std::nullopt},
      {"infx800", std::nullopt},
      {"nanx800", std::nullopt},
      {" 1280x800", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto size = parse_window_size(c.value);
    // ASSERT leaves the test on a mismatch, so c.size is read below only when it holds a value.
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.value;
    if (size) {
      EXPECT_EQ(size->width, c.size->first);
      EXPECT_EQ(size->height, c.size->second);
    }
  }
}

}  // namespace demo_words_test
}  // namespace quillmark::app
