/*
 * Takes a handout from text or file to saved work and checks each stage. Typed text and text files
 * are analysed in place or, when long, on a worker; PDFs are read by a child process. Background
 * outcomes come through a `PdfResultSlot` stamped with a generation, and `apply_pdf_result` fills
 * the review only when the generation is still current. `save_import` then writes tasks, a note
 * and the class format together or not at all. The fixture tests call `apply_pdf_result`
 * themselves, where the running window would do it by callback, while the PDF tests at the end
 * call `pdf_pages` and `read_pdf` without a window.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/composition/action_singletons.hpp"
#include "app/fake_files.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/imports/handout_actions_models.hpp"
#include "app/features/imports/handout_pdf.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/pdf_samples.hpp"
#include "app/refuse_writes.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace handout_import_test {

using domain::handout::Candidate;
using domain::handout::HandoutPage;
using testing::AppFixture;
using testing::FakeFiles;
namespace ho = handout;

// Inside the test process's own folder, so that the handouts go with it.
std::filesystem::path scratch_dir() {
  auto dir = testing::test_folder() / "handouts";
  // Does nothing when the folder is already there, so each helper can ask for the path without
  // caring who came first.
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path write_file(const std::string& name, const std::string& bytes) {
  auto path = scratch_dir() / name;
  // The stream is a temporary, so the bytes are flushed and the file closed before the path is
  // returned. A file of the same name is overwritten, and binary mode keeps bytes such as a lone
  // 0xE9 as given.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The helpers borrow the state just for their own call, so they can be mixed with tests that
// borrow it in inner blocks. What the user sees is read from the window's review and not from the
// state, which also checks that the handlers refreshed it.
class HandoutImportTest : public AppFixture {
 protected:
  HandoutReview review() { return window->handout_actions()->get_handout_review(); }
  // Copies the shown rows out. A review without a row model counts as having none, so this can be
  // called before any analysis.
  std::vector<HandoutCandidateEntry> rows() {
    std::vector<HandoutCandidateEntry> out;
    const HandoutReview r = review();
    for (int i = 0; r.rows != nullptr && i < r.rows->rowCount(); ++i) {
      out.push_back(r.rows->row<HandoutCandidateEntry>(i));
    }
    return out;
  }
  // The classes offered for filing, as the window lists them, with "No class" as the first entry.
  std::vector<HandoutClassOption> class_options() {
    std::vector<HandoutClassOption> out;
    const HandoutReview r = review();
    for (int i = 0; r.class_options != nullptr && i < r.class_options->rowCount(); ++i) {
      out.push_back(r.class_options->row<HandoutClassOption>(i));
    }
    return out;
  }
  // Opens the import on the built-in sample and analyses it in one go, so afterwards the review is
  // already showing.
  void sample() {
    auto state = cell->borrow_mut();
    ho::demo_sample_handout(*window, *state);
  }
  void save() {
    auto state = cell->borrow_mut();
    ho::save_import(*window, *state);
  }
  // Needs an open import, since it dereferences the optional. The borrow ends on return, so this
  // is for short reads or for setting a field that no handler would set that way.
  HandoutImport& open_import() { return *cell->borrow_mut()->handout; }
};

TEST_F(HandoutImportTest, TheSampleHandoutIsReviewedWithItsClassFormatAndRows) {
  seed({planner_fixture::named_class("c1", "Databases")}, {});
  sample();
  const HandoutReview r = review();
  EXPECT_TRUE(r.reviewing);
  EXPECT_EQ(r.summary, "Found 4 items");
  // The label counts the ticked items and adds the note, which is saved in any case.
  EXPECT_EQ(r.save_label, "Save 4 + note");
  EXPECT_EQ(r.format, "online");
  EXPECT_EQ(r.class_id, "c1");
  EXPECT_EQ(r.format_hint, "Detected from the handout. Change it if the handout is unclear.");
  const auto found = rows();
  ASSERT_EQ(found.size(), 4U);
  EXPECT_EQ(found[0].kind_label, "Exam");
  // The item quotes the line it was found in, with its page, and "5pm" from that line becomes its
  // time.
  EXPECT_EQ(found[0].source_text, "Page 1: \u201cDatabase exam due Dec 3 at 5pm.\u201d");
  EXPECT_EQ(found[0].time_text, "at 5:00 PM");
  EXPECT_TRUE(found[0].include);
  EXPECT_EQ(found[3].due_text, "");
  // The fourth item comes from a line without a date. It is ticked like the others and flagged,
  // but can be saved undated.
  EXPECT_TRUE(found[3].needs_date);
  const auto options = class_options();
  ASSERT_EQ(options.size(), 2U);
  // An empty id stands for "No class".
  EXPECT_EQ(options[0].class_id, "");
  EXPECT_EQ(options[0].name, "No class");
  EXPECT_EQ(options[1].class_id, "c1");
}

TEST_F(HandoutImportTest, WithoutClassesOnlyNoClassIsOfferedAndTheHintAsksForOne) {
  // An archived class is not offered either.
  seed({planner_fixture::named_class("old", "Old", true)}, {});
  sample();
  EXPECT_EQ(review().format_hint, "Choose a class to save its format.");
  ASSERT_EQ(class_options().size(), 1U);
  EXPECT_EQ(class_options()[0].name, "No class");
}

TEST_F(HandoutImportTest, SavingTheSampleWritesTasksNoteAndClassFormatAndCloses) {
  seed({planner_fixture::named_class("c1", "Databases")}, {});
  sample();
  save();
  {
    auto state = cell->borrow();
    // A successful save ends the import and closes the sheet; after a refused one both stay.
    EXPECT_FALSE(state->handout.has_value());
    EXPECT_EQ(state->sheet, SheetId::None);
  }
  const auto data = stored();
  ASSERT_EQ(data.tasks.size(), 4U);
  int undated = 0;
  for (const auto& t : data.tasks) {
    EXPECT_EQ(t.class_id, "c1");
    // The default is false, so a task without the key would fail here as well.
    EXPECT_EQ(t.extra.value("reminder", false), true);
    EXPECT_TRUE(t.notes->starts_with("From CS340 Syllabus.pdf, page 1: \u201c"));
    // A time means nothing without a day, so an undated task must not carry one.
    if (!t.due) {
      ++undated;
      EXPECT_FALSE(t.due_time.has_value());
    }
  }
  EXPECT_EQ(undated, 1);
  ASSERT_EQ(data.notes.size(), 1U);
  // The file name without its extension.
  EXPECT_EQ(data.notes[0].title, "CS340 Syllabus");
  EXPECT_EQ(data.notes[0].class_id, "c1");
  // The whole text goes into the note, including the lines that gave no item.
  EXPECT_EQ(data.notes[0].body,
            "CS 340 Database Systems\nThis is a fully online course.\nDatabase exam due Dec 3 "
            "at 5pm.\nNormalization assignment due December 10.\nQuiz 2 on Dec 12\nSubmit the "
            "project proposal by email.");
  ASSERT_EQ(data.classes.size(), 1U);
  EXPECT_EQ(data.classes[0].extra.value("modality", ""), "online");
}

TEST_F(HandoutImportTest, UntickingEveryItemSavesOnlyTheNoteAndTheFormat) {
  seed({planner_fixture::named_class("c1", "Databases")}, {});
  sample();
  {
    auto state = cell->borrow_mut();
    // Items start ticked, so one toggle each unticks the four.
    for (int i = 0; i < 4; ++i) ho::on_toggle_item(*window, *state, i);
    // Indexes outside the list change nothing.
    ho::on_toggle_item(*window, *state, -1);
    // Valid indexes are 0 to 3, so 4 is the first one past the end.
    ho::on_toggle_item(*window, *state, 4);
  }
  EXPECT_EQ(review().save_label, "Save note");
  save();
  const auto data = stored();
  EXPECT_TRUE(data.tasks.empty());
  EXPECT_EQ(data.notes.size(), 1U);
  EXPECT_EQ(data.classes[0].extra.value("modality", ""), "online");
}

// A date must be written in full, with two-digit month and day, and must exist. Blanks around it
// are dropped, and a blank field means no date. Blanks around a title are dropped on saving, but a
// title of blanks alone is refused.
TEST_F(HandoutImportTest, TickedItemsMustHaveARealDateOrNoneAndATitle) {
  struct Case {
    std::string due;
    std::string title;
    std::string message;  // empty: saved
  };
  // 2026-2-3 lacks its zeros, 2026-02-30 isn't a day, and 2026-02-03x has something after it.
  // 2028-02-29 is accepted because 2028 is a leap year.
  const Case cases[] = {
      {"2026-2-3", "Lab report", "\u201cLab report\u201d needs a date like 2026-12-03, or none."},
      {"2026-02-30", " Essay ", "\u201c Essay \u201d needs a date like 2026-12-03, or none."},
      {"2026-02-03x", "Essay", "\u201cEssay\u201d needs a date like 2026-12-03, or none."},
      {"2026-12-03", "   ", "Give every ticked item a title, or untick it."},
      {"   ", "Essay", ""},
      {" 2028-02-29 ", "Essay", ""},
  };
  for (const Case& c : cases) {
    // Sets the fixture up afresh, so that tasks saved by one case aren't found by the next.
    SetUp();
    sample();
    {
      auto state = cell->borrow_mut();
      // Only the first item stays ticked; its time is dropped when it has no date.
      for (int i = 1; i < 4; ++i) ho::on_toggle_item(*window, *state, i);
      // Edits go to the state alone, by field name and item index, which is why no window is
      // passed.
      ho::on_edit_item(*state, "due", 0, c.due);
      ho::on_edit_item(*state, "title", 0, c.title);
    }
    save();
    const auto data = stored();
    if (!c.message.empty()) {
      // The message quotes the title exactly as typed, so " Essay " keeps its blanks there.
      EXPECT_EQ(review().message.toStdString(), c.message) << c.due;
      // One bad item holds back the whole import, the note included.
      EXPECT_TRUE(data.tasks.empty() && data.notes.empty()) << c.due;
      EXPECT_TRUE(cell->borrow()->handout.has_value());
      continue;
    }
    ASSERT_EQ(data.tasks.size(), 1U) << c.due;
    EXPECT_EQ(data.tasks[0].title, "Essay");
    // The first sample item has a time of 5 pm, so these checks show that the time goes when the
    // date is emptied.
    if (c.due.find_first_not_of(' ') == std::string::npos) {
      EXPECT_FALSE(data.tasks[0].due.has_value());
      EXPECT_FALSE(data.tasks[0].due_time.has_value());
    } else {
      EXPECT_EQ(data.tasks[0].due, domain::Date(std::chrono::year(2028) / 2 / 29));
      EXPECT_TRUE(data.tasks[0].due_time.has_value());
    }
  }
}

TEST_F(HandoutImportTest, AFullNotebookOrAFailedWriteSavesNothingAndKeepsTheReview) {
  // A full notebook: deleted notes still count.
  std::vector<domain::Note> notes;
  for (int i = 0; i < 400; ++i) {
    const std::string id = "n" + std::to_string(i);
    notes.push_back(testing::note(id.c_str(), "Old", "text"));
    // Half of the 400 are marked deleted. If only live notes counted, 200 would be left and the
    // save would go through.
    if (i % 2 == 0) notes.back().deleted_at = 5;
  }
  seed({planner_fixture::named_class("c1", "Databases")}, {}, notes);
  sample();
  save();
  EXPECT_EQ(review().message,
            "There's no room left for another note. Delete one first, then save again.");
  // The items are valid and the note alone has no room, yet no task may be written without it.
  EXPECT_TRUE(stored().tasks.empty());

  // Starts over with an empty notebook, as this part needs a save that gets as far as writing.
  SetUp();
  seed({planner_fixture::named_class("c1", "Databases")}, {});
  sample();
  {
    auto state = cell->borrow_mut();
    // An edit of the user's own, so the comparison below would notice if the failed save brought
    // back the analysed title.
    ho::on_edit_item(*state, "title", 1, "Normalization homework");
  }
  // A copy, since the import in the state goes on changing with the save.
  const HandoutImport before = open_import();
  // Only `notes` is refused, so the tasks and the class format could have been written and must be
  // undone with it.
  testing::refuse_writes(cell->borrow()->store.path(), "notes");
  save();
  EXPECT_TRUE(review().message.startsWith("Couldn't save on this device, so nothing was added: "));
  EXPECT_TRUE(review().reviewing);
  const auto data = stored();
  EXPECT_TRUE(data.tasks.empty());  // the transaction was rolled back
  EXPECT_TRUE(data.classes[0].extra.value("modality", "").empty());
  HandoutImport after = open_import();
  // The failure message is the one permitted difference; with it cleared, the import must equal
  // the copy taken before.
  after.message = {};
  EXPECT_EQ(after, before);
}

// The review is rebuilt from the text with each analysis, so choices made in the previous one are
// lost. Saving uses the text and items of the last analysis, whatever has been typed since.
TEST_F(HandoutImportTest, AnalysingAgainResetsTheFormatAndTicksAndUsesTheTextOfTheLastAnalysis) {
  seed({planner_fixture::named_class("c1", "Databases")}, {});
  sample();
  {
    auto state = cell->borrow_mut();
    // Choosing a format by hand also changes the hint, which no longer says that the format was
    // detected.
    ho::on_set_choice(*window, *state, "format", "hybrid");
    ho::on_toggle_item(*window, *state, 0);
  }
  EXPECT_EQ(review().format_hint, "You can change this later in Edit Class.");
  {
    auto state = cell->borrow_mut();
    ho::on_back_to_text(*window, *state);
    ho::on_find_work(*window, *state);
  }
  // "hybrid" and the unticked first item are gone: the detected format is back and the item is
  // ticked.
  EXPECT_EQ(review().format, "online");
  EXPECT_TRUE(rows()[0].include);

  // Typed after the last analysis: not part of the note.
  {
    auto state = cell->borrow_mut();
    ho::on_back_to_text(*window, *state);
    ho::on_edit_text(*state, "Something else entirely");
    // Typed text no longer belongs to the sample file, so its name is dropped.
    EXPECT_TRUE(state->handout->title.empty());
    // Takes the class away, so the save below has nowhere to put the format.
    ho::on_set_choice(*window, *state, "class", "");
  }
  save();
  const auto data = stored();
  ASSERT_EQ(data.notes.size(), 1U);
  // The note holds the analysed text and not "Something else entirely", since its tasks were found
  // in the former.
  EXPECT_TRUE(data.notes[0].body.starts_with("CS 340 Database Systems"));
  EXPECT_EQ(data.notes[0].class_id, "");
  // Without a class the format is saved nowhere.
  EXPECT_TRUE(data.classes[0].extra.value("modality", "").empty());
}

TEST_F(HandoutImportTest, BlankTextAsksForTextAndALongHandoutIsClippedInTheNote) {
  {
    auto state = cell->borrow_mut();
    ho::open_import(*window, *state);
    // Whitespace alone counts as no text.
    ho::on_edit_text(*state, " \n\t ");
    ho::on_find_work(*window, *state);
  }
  EXPECT_EQ(review().message, "Paste the handout's text first, or open a file.");
  EXPECT_FALSE(review().reviewing);

  {
    auto state = cell->borrow_mut();
    ho::on_edit_text(*state, "Quiz 1 on Dec 3");
    ho::on_find_work(*window, *state);
  }
  EXPECT_EQ(review().note_hint, "The text is saved as a note, so the handout stays searchable.");
  {
    auto state = cell->borrow_mut();
    ho::on_back_to_text(*window, *state);
    // More than a note can hold, and a single line without a break or a name to take a title from.
    ho::on_edit_text(*state, std::string(25'000, 'a'));
    ho::on_find_work(*window, *state);
    EXPECT_EQ(state->handout->title, "Handout");
  }
  // Said before saving: the note keeps the first part only.
  EXPECT_EQ(review().note_hint,
            "This handout is longer than a note can hold: the note keeps its first part, and only "
            "that part is searchable.");
  save();
  const auto data = stored();
  ASSERT_EQ(data.notes.size(), 1U);
  // 19,999 letters and the ellipsis make 20,000 characters, so the mark that shows the cut fits
  // within the limit.
  EXPECT_EQ(data.notes[0].body, std::string(19'999, 'a') + "\u2026");
  EXPECT_EQ(data.notes[0].title, "Handout");
}

TEST_F(HandoutImportTest, NoteTitlesLoseOnlyARealExtension) {
  // An ending is dropped when it is short and made of letters or digits: "md" and "2024" go. The
  // single letter in "notes.v", the six in "notes.abcdef" and the hyphen in "intro.to-x" keep
  // theirs. The last title is cut from 130 to 120 characters.
  const std::pair<std::string, std::string> cases[] = {
      {"CS340 Syllabus.pdf", "CS340 Syllabus"},
      {"week.md", "week"},
      {"notes.v", "notes.v"},
      {"notes.abcdef", "notes.abcdef"},
      {"intro.to-x", "intro.to-x"},
      {"plan.2024", "plan"},
      {std::string(130, 'x') + ".txt", std::string(120, 'x')},
  };
  for (const auto& [title, expected] : cases) {
    SetUp();
    {
      auto state = cell->borrow_mut();
      ho::open_import(*window, *state);
      ho::on_edit_text(*state, "Read chapter one.");
      ho::on_find_work(*window, *state);
      // Set straight in the state, and after the typing, because `on_edit_text` clears the title.
      state->handout->title = title;
    }
    save();
    const auto data = stored();
    ASSERT_EQ(data.notes.size(), 1U) << title;
    EXPECT_EQ(data.notes[0].title, expected);
  }
}

TEST_F(HandoutImportTest, TimesReadOnATwelveHourClock) {
  // Covers the hours where a twelve-hour clock goes wrong: 0:30 is 12:30 AM, 12:00 is PM, and the
  // minutes of 9:07 keep their zero.
  const std::pair<domain::TimeOfDay, const char*> cases[] = {
      {{12, 0}, "at 12:00 PM"}, {{23, 59}, "at 11:59 PM"}, {{0, 30}, "at 12:30 AM"},
      {{12, 5}, "at 12:05 PM"}, {{17, 0}, "at 5:00 PM"},   {{9, 7}, "at 9:07 AM"},
  };
  {
    auto state = cell->borrow_mut();
    ho::open_import(*window, *state);
    // The items are made by hand, without an analysis, so a time can be tested without a text that
    // would yield it.
    for (const auto& [time, _] : cases) {
      HandoutReviewItem item;
      item.candidate.time = time;
      item.candidate.line = "x";
      state->handout->items.push_back(item);
    }
    // Nothing has told the window about the added items yet; this builds its rows from the state.
    ho::refresh_review_model(*window, *state);
  }
  const auto found = rows();
  ASSERT_EQ(found.size(), std::size(cases));
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].time_text, cases[i].second);
  EXPECT_EQ(review().summary, "Found 6 items");
}

TEST_F(HandoutImportTest, OpeningPreselectsTheNotebookAndClosingTheSheetDiscardsTheImport) {
  auto old = planner_fixture::named_class("old", "Old", true);
  seed({planner_fixture::named_class("c1", "Databases"), old}, {});
  // An archived class's notebook files nothing under it.
  const std::pair<std::string, std::string> cases[] = {
      {"*", ""}, {"", ""}, {"c1", "c1"}, {"old", ""}, {"gone", ""}};
  for (const auto& [filter, expected] : cases) {
    auto state = cell->borrow_mut();
    state->class_filter = filter;
    // Opening again replaces the import of the previous round, so no class is carried from case to
    // case.
    ho::open_import(*window, *state);
    EXPECT_EQ(state->handout->class_id, expected) << filter;
    EXPECT_EQ(state->sheet, SheetId::HandoutImportSheet);
  }
  auto state = cell->borrow_mut();
  reset_drafts(*window, *state, DraftAction::CloseSheet, state->page);
  EXPECT_FALSE(state->handout.has_value());
}

TEST_F(HandoutImportTest, WorkIsNeverFiledUnderAnArchivedClass) {
  seed({planner_fixture::named_class("old", "Old", true)}, {});
  sample();
  // Set in the state, because the list of classes doesn't offer an archived one.
  open_import().class_id = "old";  // chosen before the class was archived elsewhere
  save();
  const auto data = stored();
  ASSERT_FALSE(data.tasks.empty());
  // The work itself is still saved, just without a class.
  for (const auto& t : data.tasks) EXPECT_EQ(t.class_id, "") << t.title;
  ASSERT_EQ(data.notes.size(), 1U);
  EXPECT_EQ(data.notes[0].class_id, "");
  EXPECT_EQ(data.classes[0].extra.value("modality", ""), "");  // the archived class is untouched
}

TEST_F(HandoutImportTest, PastedTextIsCappedLikeAFileAndALongOneIsAnalysedOnAWorker) {
  {
    auto state = cell->borrow_mut();
    ho::open_import(*window, *state);
    // One character past the limit. The text is refused before any analysis, so the review doesn't
    // open.
    ho::on_edit_text(*state, std::string(ho::kHandoutFileLimit + 1, 'a'));
    ho::on_find_work(*window, *state);
  }
  EXPECT_EQ(review().message, "That text is too large to be a handout.");
  EXPECT_FALSE(review().reviewing);

  // The letters alone reach the threshold, and the quiz line takes the text past it. That line is
  // also the one thing to be found, which shows that the end of the text was analysed.
  const std::string text = std::string(ho::kAnalyseInBackground, 'a') + "\nQuiz 1 on Dec 3";
  {
    auto state = cell->borrow_mut();
    ho::on_edit_text(*state, text);
    ho::on_find_work(*window, *state);
  }
  EXPECT_TRUE(review().reading);
  EXPECT_TRUE(review().message.isEmpty());
  {
    // Asked again while the worker runs, nothing more starts.
    auto state = cell->borrow_mut();
    // A new read gets a new generation, so an unchanged number shows that no second worker was
    // started.
    const auto generation = state->pdf_generation;
    ho::on_find_work(*window, *state);
    EXPECT_EQ(state->pdf_generation, generation);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // The worker's outcome is taken as the window's callback would take it.
  while (!review().reviewing && std::chrono::steady_clock::now() < deadline) {
    // Sleeps before borrowing, so the state isn't held while waiting. With an empty slot
    // `apply_pdf_result` changes nothing, which makes it fine to call in each round.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto state = cell->borrow_mut();
    ho::apply_pdf_result(*window, *state);
  }
  // Fails here when the deadline passed, before the checks below look at rows that never came.
  ASSERT_TRUE(review().reviewing);
  EXPECT_FALSE(review().reading);
  ASSERT_EQ(rows().size(), 1U);
  EXPECT_EQ(rows()[0].kind_label, "Quiz");
}

// Adds a file dialog that returns a prepared answer, and a PDF reader that only notes what it was
// asked to read. No child process is started in these tests, while long text files still go to a
// real worker.
class HandoutFiles : public HandoutImportTest {
 protected:
  std::shared_ptr<FakeFiles> files = std::make_shared<FakeFiles>();
  // Built after `files`, which it is given; members are initialised in the order they are
  // declared.
  ScopedFileChooser chooser{files};
  // Path and generation of each PDF read that was asked for.
  std::vector<std::pair<std::filesystem::path, std::uint64_t>> started;
  // Answers the dialog with `path`, or cancels it when empty. The reader passed in ignores the
  // result slot, so after choosing a PDF the import stays in its reading state.
  void choose(const std::optional<std::filesystem::path>& path) {
    files->answer = path;
    auto state = cell->borrow_mut();
    ho::on_choose_file(*window, *state,
                       [this](std::filesystem::path p, std::shared_ptr<PdfResultSlot>, WeakWindow,
                              std::uint64_t generation) { started.emplace_back(p, generation); });
  }
  // Takes a worker's outcome as the window's callback would, once it is there.
  void settle() {
    // The generous limit only keeps a lost worker from hanging the test. When nothing is being
    // read the loop ends at once, so this can follow any choice of file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (review().reading && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      auto state = cell->borrow_mut();
      ho::apply_pdf_result(*window, *state);
    }
  }
};

TEST_F(HandoutFiles, ALongTextFileIsAnalysedOnAWorkerAndDroppedWithItsSheet) {
  // Long enough to be handed to a worker, with one item at its end.
  const auto long_file =
      write_file("long.txt", std::string(ho::kAnalyseInBackground, 'a') + "\nQuiz 1 on Dec 3");
  {
    auto state = cell->borrow_mut();
    ho::open_import(*window, *state);
  }
  // The window's thread only starts the work; the sheet reads "Reading the file…" meanwhile.
  choose(long_file);
  EXPECT_TRUE(review().reading);
  EXPECT_FALSE(review().reviewing);
  settle();
  ASSERT_TRUE(review().reviewing);
  ASSERT_EQ(rows().size(), 1U);
  EXPECT_EQ(rows()[0].kind_label, "Quiz");

  // Closed while the worker runs: its outcome fills neither that import nor the next one.
  {
    auto state = cell->borrow_mut();
    ho::open_import(*window, *state);
  }
  choose(long_file);
  ASSERT_TRUE(review().reading);
  {
    auto state = cell->borrow_mut();
    // Closes the sheet while the worker is still busy. The worker isn't waited for, so its outcome
    // arrives once the next import is already open.
    reset_drafts(*window, *state, DraftAction::CloseSheet, state->page);
    EXPECT_FALSE(state->handout.has_value());
    ho::open_import(*window, *state);
  }
  // The dropped worker's outcome arrives, and is taken as the window's callback would take it.
  const auto slot = cell->borrow()->pdf_slot;
  std::optional<PdfResultSlot::Taken> arrived;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // Taking from the slot directly is the only way to know that the outcome has come, since
  // `apply_pdf_result` would drop it without a sign.
  while (!(arrived = slot->take()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(arrived.has_value());
  // Put back under the generation it came with, so that the call below meets it just as it
  // arrived.
  slot->put(arrived->generation, std::move(arrived->outcome), std::move(arrived->found));
  {
    auto state = cell->borrow_mut();
    ho::apply_pdf_result(*window, *state);
  }
  EXPECT_FALSE(review().reviewing);
  EXPECT_FALSE(review().reading);
  EXPECT_TRUE(rows().empty());
}

TEST_F(HandoutFiles, TextFilesAreReadWithACapAndOnlyWhenTheyAreRegular) {
  const auto fifo = scratch_dir() / "pipe.txt";
  // A pipe left by an earlier run would make `mkfifo` fail.
  std::filesystem::remove(fifo);
  // Opening a pipe that nobody writes to can block for good, so the import has to turn it away
  // instead of waiting for text.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    std::string message;  // empty: the review opens
  };
  // The limit is 1,048,576 bytes. In "exactly.md" the 1,048,559 blanks and the 17 characters after
  // them reach it exactly and are read; "big.txt" has one byte more and is refused.
  const Case cases[] = {
      {write_file("syllabus.txt", "Quiz 1 on Dec 3\n"), ""},
      {write_file("exactly.md", std::string(1'048'559, ' ') + "Quiz due Dec 3 ok"), ""},
      {write_file("big.txt", std::string(1'048'577, 'a')),
       "That file is too large to be a handout."},
      {write_file("blank.md", " \n\t\n"), "That file has no text in it."},
      {scratch_dir() / "missing.txt", "Could not open the file: No such file or directory"},
      {fifo, "Could not open the file: it is not a regular file"},
  };
  for (const Case& c : cases) {
    {
      auto state = cell->borrow_mut();
      ho::open_import(*window, *state);
    }
    choose(c.path);
    // Some of these files may be analysed on a worker; for the others this returns at once.
    settle();
    EXPECT_EQ(review().message.toStdString(), c.message) << c.path;
    EXPECT_EQ(review().reviewing, c.message.empty()) << c.path;
    // The sheet names the chosen file even when it couldn't be read.
    EXPECT_EQ(review().title.toStdString(), c.path.filename().string());
    if (!c.message.empty()) {
      EXPECT_TRUE(open_import().text.empty());
    }
  }
  EXPECT_EQ(files->titles.back(), "Import a handout");
  EXPECT_EQ(files->filters.back().extensions, (std::vector<std::string>{"pdf", "txt", "md"}));
  // None of these names may reach the PDF reader.
  EXPECT_TRUE(started.empty());
}

TEST_F(HandoutFiles, InvalidBytesInATextFileAreReplaced) {
  {
    auto state = cell->borrow_mut();
    ho::open_import(*window, *state);
  }
  // A lone 0xE9 is "é" in Latin-1 but not valid UTF-8, so it is replaced by U+FFFD and the rest of
  // the line stays readable. The blank after it also ends the escape in the literal.
  choose(write_file("latin1.txt", "Caf\xe9 quiz due Dec 3"));
  ASSERT_EQ(open_import().pages.size(), 1U);
  EXPECT_EQ(open_import().pages[0].text, "Caf\uFFFD quiz due Dec 3");
}

// An opened file goes straight to the review; the editor keeps what was typed, so "Back" shows
// that text and "Find dated work" analyses it, not the file.
TEST_F(HandoutFiles, AnOpenedFileNeverBecomesTheTypedText) {
  // The empty text matters too: after "Back" the editor must be empty and not filled from the
  // file.
  for (const char* typed : {"", "Essay due Dec 9"}) {
    SCOPED_TRACE(typed);
    {
      auto state = cell->borrow_mut();
      ho::open_import(*window, *state);
      ho::on_edit_text(*state, typed);
    }
    choose(write_file("syllabus.txt", "Quiz 1 on Dec 3\n"));
    ASSERT_TRUE(review().reviewing);
    ASSERT_EQ(rows().size(), 1U);
    EXPECT_EQ(rows()[0].kind_label, "Quiz");
    {
      auto state = cell->borrow_mut();
      ho::on_back_to_text(*window, *state);
    }
    EXPECT_FALSE(review().reviewing);
    EXPECT_EQ(review().text.toStdString(), typed);
    EXPECT_EQ(open_import().text, typed);
  }
}

TEST_F(HandoutFiles, OnlyNamesEndingInDotPdfStartABackgroundRead) {
  {
    auto state = cell->borrow_mut();
    ho::open_import(*window, *state);
  }
  choose(std::nullopt);  // cancelled
  EXPECT_TRUE(started.empty());
  // The ending is matched without regard to case. The content plays no part here, as the recorded
  // reader never opens the file.
  choose(write_file("Syllabus.PdF", "%PDF"));
  ASSERT_EQ(started.size(), 1U);
  // The reader gets the generation the state holds, and has to hand it back with its outcome to
  // have it accepted.
  EXPECT_EQ(started[0].second, cell->borrow()->pdf_generation);
  EXPECT_TRUE(review().reading);
  // The first has no name before the ending, the second a longer ending; neither counts as a PDF.
  for (const char* name : {".pdf", "notes.pdfx"}) {
    choose(write_file(name, "Exam due Dec 3"));
    EXPECT_EQ(started.size(), 1U) << name;
  }
  // With no import open, nothing starts.
  cell->borrow_mut()->handout.reset();
  choose(write_file("late.pdf", "%PDF"));
  EXPECT_EQ(started.size(), 1U);
}

// Plays the worker's part by putting outcomes into the slot by hand. An outcome is applied only if
// its generation is the current one and an import is there to wait for it.
TEST_F(HandoutImportTest, OnlyTheOutcomeOfTheLatestReadIsApplied) {
  auto state = cell->borrow_mut();
  ho::open_import(*window, *state);
  // Sets up a read in progress, the second one started, without starting any.
  state->handout->reading = true;
  state->pdf_generation = 2;
  const auto apply = [&] { ho::apply_pdf_result(*window, *state); };

  // An outdated outcome is dropped, the read goes on.
  state->pdf_slot->put(1, std::string("old"));
  apply();
  EXPECT_TRUE(state->handout->reading);
  EXPECT_TRUE(state->handout->message.empty());

  // An older read finishing late does not displace the newer outcome waiting in the slot.
  state->pdf_slot->put(2, std::vector<HandoutPage>{{"Quiz 1 on Dec 3", 4}});
  // Put in after generation 2 but older, so it must not replace the outcome that is already
  // waiting.
  state->pdf_slot->put(1, std::string("old"));
  apply();
  EXPECT_FALSE(state->handout->reading);
  EXPECT_TRUE(state->handout->reviewing);
  ASSERT_EQ(state->handout->items.size(), 1U);
  // The page number comes from the reader's outcome, not from the position in the list, which is 0
  // here.
  EXPECT_EQ(state->handout->items[0].candidate.page, 4U);

  // A failure becomes the message; an empty slot changes nothing.
  state->handout->reading = true;
  state->pdf_slot->put(2, std::string(ho::kPdfReadFailed));
  apply();
  EXPECT_EQ(state->handout->message.text, ho::kPdfReadFailed);
  // Cleared by hand, so a message seen after the next call could only come from an outcome applied
  // twice.
  state->handout->message.clear();
  apply();
  EXPECT_TRUE(state->handout->message.empty());

  // A closed import stays closed.
  state->handout.reset();
  state->pdf_slot->put(2, std::string(ho::kPdfReadFailed));
  apply();
  EXPECT_FALSE(state->handout.has_value());

  // A read that outlives its sheet never fills the next import, waiting or not.
  ho::open_import(*window, *state);
  // Generation 2 was current for the import just closed. The new one has no read of its own yet,
  // so the outcome must be dropped.
  state->pdf_slot->put(2, std::vector<HandoutPage>{{"Quiz 1 on Dec 3", 1}});
  apply();
  EXPECT_FALSE(state->handout->reviewing);
  EXPECT_TRUE(state->handout->items.empty());
  state->handout->reading = true;  // the new import's own read is under way
  // Harder than the case above: the new import is waiting for an outcome, so only the generation
  // tells that this one isn't its own.
  state->pdf_slot->put(2, std::vector<HandoutPage>{{"Quiz 1 on Dec 3", 1}});
  apply();
  EXPECT_TRUE(state->handout->reading);
  EXPECT_TRUE(state->handout->items.empty());
}

// Lines are trimmed and runs of empty lines become one, so the first page reads "Intro", an empty
// line and "Exam due Dec 3". The second page is blank and left out, but it still counts, so "Quiz
// 1" is on page 3.
TEST(HandoutPdfPages, FormFeedsSplitPagesThatKeepTheirNumbers) {
  const auto pages = std::get<std::vector<HandoutPage>>(
      ho::pdf_pages("  Intro  \r\n\r\n\r\n  Exam due Dec 3 \n\f \n \f\nQuiz 1\n"));
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[0], (HandoutPage{"Intro\n\nExam due Dec 3", 1}));
  EXPECT_EQ(pages[1], (HandoutPage{"Quiz 1", 3}));
  for (const char* empty : {"", "\f\f", " \n \f\r\n"}) {
    // Text without anything but blanks and page breaks is an error with its own message, not an
    // empty list.
    EXPECT_EQ(std::get<std::string>(ho::pdf_pages(empty)), ho::kPdfNoText) << empty;
  }
}

// A stand-in for the reader child: a shell script that gets the flag and the path.
std::filesystem::path child_script(const std::string& name, const std::string& body) {
  // The shebang line and the execute permission set below let the script be started like a
  // program.
  auto path = write_file(name, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// Checks the agreement with the child: it gets a flag and a path, prints the pages split by form
// feeds, and must exit with 0 within the time limit.
TEST(HandoutPdfRead, TheChildIsHeldToItsProtocolAndLimits) {
  const auto pdf = write_file("doc.pdf", std::string(100, 'x'));
  ho::PdfReadLimits limits;
  // Kept short, because the sleeping script below has to run into it.
  limits.time_limit = std::chrono::seconds(1);

  // `std::get` throws when the outcome holds a message instead, so a failed read also fails the
  // test.
  const auto pages = [](const PdfOutcome& outcome) {
    return std::get<std::vector<HandoutPage>>(outcome);
  };
  // Pages in order, with the flag and the path as arguments.
  auto out = ho::read_pdf(pdf, child_script("ok.sh", R"(
[ "$1" = "--quillmark-read-pdf" ] && [ -f "$2" ] || exit 3
printf 'Quiz 1 due Dec 3\fExam due Dec 9\377')"),
                          limits);
  ASSERT_EQ(pages(out).size(), 2U);
  // The byte 377 in octal isn't valid UTF-8, so the child's output gets the same replacement as a
  // text file.
  EXPECT_EQ(pages(out)[1].text, "Exam due Dec 9\uFFFD");

  struct Failure {
    const char* script;
    std::string_view message;
  };
  // Text printed before a non-zero exit is thrown away, and a child ended by a signal is a failure
  // too. Form feeds alone are a proper answer without text. The last one sleeps far past the limit
  // of one second; `exec` puts the sleep in the shell's place, so there is no further process to
  // end.
  const Failure failures[] = {
      {"printf 'Quiz 1 due Dec 3'; exit 1", ho::kPdfReadFailed},
      {"kill -9 $$", ho::kPdfReadFailed},
      {"printf '\\f \\f'", ho::kPdfNoText},
      {"exec sleep 30", ho::kPdfReadFailed},
  };
  for (const Failure& f : failures) {
    const auto started = std::chrono::steady_clock::now();
    out = ho::read_pdf(pdf, child_script("fail.sh", f.script), limits);
    EXPECT_EQ(std::get<std::string>(out), f.message) << f.script;
    // Well below the 30 seconds of the sleeping script, so it must have been cut short, with room
    // for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << f.script;
  }
  EXPECT_EQ(std::get<std::string>(ho::read_pdf(pdf, "/nonexistent/program", limits)),
            ho::kPdfReadFailed);
  // An empty program path is reported as a failed read as well.
  EXPECT_EQ(std::get<std::string>(ho::read_pdf(pdf, "", limits)), ho::kPdfReadFailed);
}

TEST(HandoutPdfRead, OutputPastTheCapIsNotReadAndSizesAreCheckedFirst) {
  const auto pdf = write_file("big-output.pdf", std::string(100, 'x'));
  ho::PdfReadLimits limits;
  limits.output = 1000;
  // The writer meets a closed pipe; the child still exits with 0.
  const auto out = ho::read_pdf(
      pdf, child_script("loud.sh", "yes 'Quiz due Dec 3' | head -c 3000000; exit 0"), limits);
  const auto& pages = std::get<std::vector<HandoutPage>>(out);
  ASSERT_EQ(pages.size(), 1U);
  // Each line is 15 bytes with its break, so a cap of 1000 holds 66 lines and 10 bytes of the
  // next. The lower bound shows that the text up to the cap was kept and not thrown away.
  EXPECT_LE(pages[0].text.size(), 1000U);
  EXPECT_GE(pages[0].text.size(), 990U);

  // A file of exactly the largest size is read; one byte more is refused before any child runs.
  limits.largest_file = 100;
  // The child creates this file, so its presence tells whether a child ran at all.
  const auto marker = scratch_dir() / "child-ran";
  std::filesystem::remove(marker);
  const auto child = child_script("mark.sh", "touch '" + marker.string() + "'; printf 'Hello'");
  EXPECT_EQ(std::get<std::vector<HandoutPage>>(ho::read_pdf(pdf, child, limits))[0].text, "Hello");
  // Left by the read that was accepted; without removing it the check below would fail.
  std::filesystem::remove(marker);
  const auto bigger = write_file("bigger.pdf", std::string(101, 'x'));
  EXPECT_EQ(std::get<std::string>(ho::read_pdf(bigger, child, limits)), ho::kPdfTooLarge);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(std::get<std::string>(ho::read_pdf(scratch_dir() / "gone.pdf", child, limits)),
            "Could not open the file: No such file or directory");
}

// Runs the built program as its own reader, with the default limits, on a PDF made for the test.
// The earlier tests use scripts, so here both ends of the protocol are the real ones.
TEST(HandoutPdfRead, TheProgramItselfReadsARealPdfPageByPage) {
  const auto pdf = write_file("real.pdf", testing::make_pdf({"Quiz 1 due Dec 3", "Exam on Dec 9"}));
  const auto out = ho::read_pdf(pdf, QUILLMARK_PROGRAM);
  const auto& pages = std::get<std::vector<HandoutPage>>(out);
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[0], (HandoutPage{"Quiz 1 due Dec 3", 1}));
  EXPECT_EQ(pages[1], (HandoutPage{"Exam on Dec 9", 2}));
  // The right header with nothing valid behind it, so the child has to fail while parsing.
  const auto broken = write_file("broken.pdf", "%PDF-1.4 not really");
  EXPECT_EQ(std::get<std::string>(ho::read_pdf(broken, QUILLMARK_PROGRAM)), ho::kPdfReadFailed);
}

// A package upgrade replaces the program file while the program runs; the path the running
// program was started from then names another file or none. The reader child must still start.
TEST(HandoutPdfRead, TheReaderStillStartsAfterTheProgramFileIsReplacedOrRemoved) {
  const auto pdf = write_file("upgraded.pdf", testing::make_pdf({"Quiz 1 due Dec 3"}));
  for (const char* how : {"replace", "remove"}) {
    SCOPED_TRACE(how);
    const auto dir = scratch_dir() / (std::string("upgrade-") + how);
    // Clears what an earlier run left, since `copy_file` fails when the target exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto probe = dir / "pdf_probe";
    // Works on a copy, because the test replaces or removes the running program's file and must
    // not touch the built one.
    std::filesystem::copy_file(QUILLMARK_PDF_PROBE, probe);
    // The reader opens its module from beside the program, as the installed program does.
    const std::filesystem::path module = QUILLMARK_PDF_MODULE;
    std::filesystem::copy_file(module, dir / module.filename());
    // The probe is given its own path, what to do with that file, and the PDF to read. The quotes
    // keep blanks in the paths from splitting the arguments in the shell.
    const std::string command =
        "'" + probe.string() + "' '" + probe.string() + "' " + how + " '" + pdf.string() + "'";
    FILE* run = ::popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string printed;
    char buffer[4096];
    // Reads until the probe closes its output. This has to come before `pclose`, which waits for
    // the probe to end.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
      printed.append(buffer, n);
    const int status = ::pclose(run);
    EXPECT_EQ(printed, "Quiz 1 due Dec 3");
    // `pclose` returns a wait status and not the exit code, so it is taken apart to tell a normal
    // exit with 0 from an end by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

}  // namespace handout_import_test
}  // namespace quillmark::app
