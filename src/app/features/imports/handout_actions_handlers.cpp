/*
 * Carries a handout import from pasted text or a chosen file to saved tasks, a note and a class
 * format. Short text is analysed at once; long text and PDFs go to a worker, which puts its
 * outcome into the shared slot and posts a callback that ends in apply_pdf_result. Both ways meet
 * in find_dated_work, which fills the review, and save_import writes what was ticked. An import is
 * open only while state.handout holds a value. pdf_generation marks the latest background job, and
 * outcomes with another number are dropped.
 */
#include "app/features/imports/handout_actions_handlers.hpp"

#include <cstdio>
#include <thread>

#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/imports/file_chooser.hpp"
#include "app/features/imports/handout_actions.hpp"
#include "app/features/imports/handout_pdf.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app::handout {

namespace dh = domain::handout;

namespace {

constexpr std::size_t kNoteTitleLimit = 120;

// Writes the form that strict_ymd reads back, with zeros filled in, as in 2026-05-03, so a date
// the student leaves untouched passes the check in save_import.
std::string ymd(domain::Date date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string number(std::uint64_t n) { return std::to_string(n); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Exactly "YYYY-MM-DD" naming a day that exists.
std::optional<domain::Date> strict_ymd(std::string_view text) {
  // The length is tested first, which makes the fixed positions below valid to read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
    if (!is_digit(text[i])) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t n) {
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  // The digits were checked above, so for 2026-12-03 the parts are 2026, 12 and 3. A text such as
  // 2026-02-30 has the right shape but fails ok().
  const domain::Date date{std::chrono::year(number(0, 4)),
                          std::chrono::month(static_cast<unsigned>(number(5, 2))),
                          std::chrono::day(static_cast<unsigned>(number(8, 2)))};
  if (!date.ok()) return std::nullopt;
  return date;
}

// "CS340 Syllabus.pdf" is titled "CS340 Syllabus": an extension is a last "." followed by two to
// five ASCII letters or digits.
std::string title_without_extension(const std::string& title) {
  const auto dot = title.rfind('.');
  if (dot == std::string::npos) return title;
  const std::string_view ext = std::string_view(title).substr(dot + 1);
  if (ext.size() < 2 || ext.size() > 5) return title;
  // In "Week 3. Lab" the part after the dot is four characters long but holds a space, so the
  // title is kept whole.
  for (char c : ext) {
    const bool alnum = is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return title;
  }
  return title.substr(0, dot);
}

std::string trimmed(std::string_view text) { return std::string(domain::trim_white_space(text)); }

// File names and file contents need not be UTF-8. Valid text passes through unchanged, and other
// bytes are decoded with loss and encoded again.
std::string lossy(std::string_view bytes) {
  if (domain::is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  for (char32_t c : domain::decode_utf8_lossy(bytes)) domain::append_utf8(out, c);
  return out;
}

// At least one character must stand before the extension, so a file named just ".pdf" does not
// count. The case of the letters does not matter.
bool names_a_pdf(const std::string& name) {
  if (name.size() < 5) return false;
  return domain::ascii_lower(std::string_view(name).substr(name.size() - 4)) == ".pdf";
}

// Needs an open import, as it writes to state.handout without testing it.
void stop_with(MainWindow& window, AppState& state, std::string message) {
  state.handout->message.give(std::move(message));
  after_change(window, state, Changed::Handout);
}

// Work is filed under a current class only: an archived or deleted one gives the Inbox.
const domain::ClassItem* current_class(const AppState& state, const std::string& id) {
  const domain::ClassItem* c = state.planner.find_live_class(id);
  return c != nullptr && !c->archived ? c : nullptr;
}

// A long text is analysed on a worker, which leaves its outcome where a PDF read leaves its own.
void analyze_in_background(std::vector<dh::HandoutPage> pages, domain::Date today,
                           std::shared_ptr<PdfResultSlot> slot, WeakWindow window,
                           std::uint64_t generation) {
  // The analysis must finish before the next line moves the pages into the slot.
  dh::HandoutAnalysis found = dh::analyze(pages, today);
  slot->put(generation, std::move(pages), std::move(found));
  // The window may close while the worker runs, so the weak handle is resolved only inside the
  // posted call.
  post_to_ui([window] {
    if (MainWindow* w = window.get()) w->handout_actions()->invoke_handout_text_ready();
  });
}

}  // namespace

void open_import(MainWindow& window, AppState& state) {
  HandoutImport fresh;
  // The class the student is filtering by is preselected, but only if work can be filed under it.
  if (current_class(state, state.class_filter) != nullptr) fresh.class_id = state.class_filter;
  state.handout = std::move(fresh);
  // A read still running for an earlier import never fills this one.
  ++state.pdf_generation;
  state.sheet = SheetId::HandoutImportSheet;
  after_change(window, state, Changed::Handout | Changed::Page);
}

// Works on a trimmed copy, so the editor keeps the text as typed. Neither this nor analyze calls
// after_change; their callers do.
void analyze_text(MainWindow& window, AppState& state) {
  if (!state.handout) return;
  std::string text = trimmed(state.handout->text);
  if (text.empty()) {
    state.handout->message.give("Paste the handout's text first, or open a file.");
    return;
  }
  analyze(window, state, std::move(text));
}

void analyze(MainWindow& window, AppState& state, std::string text) {
  // Pasted text is held to the same size as a text file.
  if (text.size() > kHandoutFileLimit) {
    state.handout->message.give("That text is too large to be a handout.");
    return;
  }
  if (state.handout->reading) return;  // a read or an analysis is under way
  // Edited text has an empty title, and the title is used later in the task notes and as the
  // note's title.
  if (state.handout->title.empty()) state.handout->title = "Handout";
  std::vector<dh::HandoutPage> pages;
  // Text without pages of its own becomes a single page numbered 1, which is the page the task
  // notes then cite.
  pages.push_back({std::move(text), 1});
  if (pages.front().text.size() > kAnalyseInBackground) {
    state.handout->reading = true;
    state.handout->message.clear();
    // The number is raised while the thread's arguments are built, so the worker carries the new
    // generation and any earlier outcome is stale.
    std::thread(analyze_in_background, std::move(pages), local_today(), state.pdf_slot,
                WeakWindow(&window), ++state.pdf_generation)
        .detach();
    return;
  }
  find_dated_work(state, std::move(pages));
}

void find_dated_work(AppState& state, std::vector<dh::HandoutPage> pages,
                     std::optional<dh::HandoutAnalysis> analysed) {
  if (!state.handout) return;
  // A worker hands over its finished analysis, so long texts are not analysed a second time on
  // this thread.
  dh::HandoutAnalysis found = analysed ? std::move(*analysed) : dh::analyze(pages, local_today());
  HandoutImport& h = *state.handout;
  // A new analysis replaces the whole list, including ticks and edits made in an earlier review.
  h.items.clear();
  for (dh::Candidate& c : found.candidates) {
    HandoutReviewItem item;
    // The date is read before the candidate is moved into the item. A candidate without a date
    // gets an empty text, which save_import takes as no due date.
    item.due_text = c.date ? ymd(*c.date) : std::string();
    item.candidate = std::move(c);
    h.items.push_back(std::move(item));
  }
  h.pages = std::move(pages);
  h.format_detected = found.class_format.has_value();
  h.format = found.class_format.value_or(std::string());
  h.reviewing = true;
  h.message.clear();
}

void save_import(MainWindow& window, AppState& state) {
  if (!state.handout) return;
  HandoutImport& h = *state.handout;

  // Everything is checked before anything is written.
  std::vector<std::optional<domain::Date>> dues;
  for (const HandoutReviewItem& item : h.items) {
    // Unticked items are not checked, so a bad date in one of them does not block the save.
    if (!item.include) continue;
    const std::string due_text = trimmed(item.due_text);
    std::optional<domain::Date> due;
    if (!due_text.empty()) {
      due = strict_ymd(due_text);
      if (!due) {
        return stop_with(
            window, state,
            "\u201c" + item.candidate.title + "\u201d needs a date like 2026-12-03, or none.");
      }
    }
    if (trimmed(item.candidate.title).empty()) {
      return stop_with(window, state, "Give every ticked item a title, or untick it.");
    }
    // One entry is added for each ticked item, in list order, with an empty one for no date. The
    // writing loop relies on this: with the first and third items ticked, dues[0] belongs to the
    // first and dues[1] to the third.
    dues.push_back(due);
  }

  // The class is looked up again here because it may have been archived or deleted during the
  // review. The work then goes to the Inbox and the format is not written.
  const domain::ClassItem* chosen = current_class(state, h.class_id);
  const std::string class_id = chosen != nullptr ? chosen->id : std::string();

  storage::ImportWrites writes;
  std::size_t next_due = 0;
  for (const HandoutReviewItem& item : h.items) {
    if (!item.include) continue;
    const dh::Candidate& c = item.candidate;
    domain::TaskItem task;
    task.id = new_record_id();
    task.class_id = class_id;
    task.title = trimmed(c.title);
    task.due = dues[next_due++];
    // A time is kept only with a date, so clearing the date also drops the time that was found.
    if (task.due) task.due_time = c.time;
    task.kind = c.kind;
    task.notes = "From " + h.title + ", page " + number(c.page) + ": \u201c" + c.line + "\u201d";
    task.extra["reminder"] = true;
    // A new task has no earlier record, so the first part is empty; the class write below gives
    // the class as it was and as it becomes.
    writes.tasks.push_back({std::nullopt, std::move(task)});
  }

  // With an empty body no note is made, and the note limit does not stand in the way of the tasks.
  std::string body = dh::note_body(h.pages);
  if (!body.empty()) {
    // Deleted notes are still stored, so they count against the limit too.
    if (state.planner.notes.size() >= kNoteLimit) {
      // The refusal comes before anything is stored, so the tasks collected above are not saved
      // either.
      return stop_with(window, state,
                       "There's no room left for another note. Delete one first, then save again.");
    }
    if (domain::utf16_length(body) > kNoteBodyLimit) {
      // Clipping to one less than the limit leaves room for the ellipsis, which takes one UTF-16
      // unit.
      body = dh::clip(body, kNoteBodyLimit - 1) + "\u2026";
    }
    domain::Note note;
    note.id = new_record_id();
    note.class_id = class_id;
    note.date = ymd(local_today());
    // The extension is dropped only here; the task notes name the file in full.
    note.title = dh::clip(title_without_extension(h.title), kNoteTitleLimit);
    note.body = std::move(body);
    note.updated_at = now_ms();
    writes.notes.push_back(std::move(note));
  }

  if (!h.format.empty() && chosen != nullptr) {
    // The class the review only names: its format goes onto the class as stored.
    domain::ClassItem updated = *chosen;
    updated.extra["modality"] = h.format;
    writes.classes.push_back({*chosen, std::move(updated)});
  }

  // Tasks, note and class go in with a single call, and the message on failure relies on nothing
  // having been stored. The import stays open, so the student can try again.
  if (auto saved = state.store.apply_import(writes, now_ms()); !saved) {
    return stop_with(
        window, state,
        "Couldn't save on this device, so nothing was added: " + saved.error().message());
  }
  // This destroys the import that h refers to, so h must not be used from here on.
  state.handout.reset();
  state.sheet = SheetId::None;
  after_change(window, state, Changed::Tasks | Changed::Classes | Changed::Notes | Changed::Page);
}

void demo_sample_handout(MainWindow& window, AppState& state) {
  open_import(window, state);
  const auto classes = current_classes(state.planner);
  state.handout->class_id = classes.empty() ? std::string() : classes.front()->id;
  state.handout->text =
      "CS 340 Database Systems\n"
      "This is a fully online course.\n"
      "Database exam due Dec 3 at 5pm.\n"
      "Normalization assignment due December 10.\n"
      "Quiz 2 on Dec 12\n"
      "Submit the project proposal by email.";
  // The title is set before the analysis, which would otherwise name the import "Handout".
  state.handout->title = "CS340 Syllabus.pdf";
  analyze_text(window, state);
  after_change(window, state, Changed::Handout);
}

void read_pdf_in_background(std::filesystem::path file, std::shared_ptr<PdfResultSlot> slot,
                            WeakWindow window, std::uint64_t generation) {
  PdfOutcome outcome = read_pdf(file, own_executable());
  std::optional<dh::HandoutAnalysis> found;
  // Only a successful read is analysed; a failure travels on as its message. The pages belong to
  // outcome, so the analysis must come before outcome is moved.
  if (const auto* pages = std::get_if<std::vector<dh::HandoutPage>>(&outcome)) {
    found = dh::analyze(*pages, local_today());
  }
  slot->put(generation, std::move(outcome), std::move(found));
  post_to_ui([window] {
    if (MainWindow* w = window.get()) w->handout_actions()->invoke_handout_text_ready();
  });
}

// Has the shape on_choose_file calls through start_pdf, so another starter can take its place.
void start_pdf_thread(std::filesystem::path file, std::shared_ptr<PdfResultSlot> slot,
                      WeakWindow window, std::uint64_t generation) {
  std::thread(read_pdf_in_background, std::move(file), std::move(slot), std::move(window),
              generation)
      .detach();
}

void on_choose_file(MainWindow& window, AppState& state, const PdfStarter& start_pdf) {
  const auto path =
      file_chooser().open_path("Import a handout", FileFilter{"Handouts", {"pdf", "txt", "md"}});
  // The import is tested after the dialog returns, so one that ended in the meantime is not
  // written to.
  if (!state.handout || !path) return after_change(window, state, Changed::Handout);
  HandoutImport& h = *state.handout;
  const std::string name = lossy(path->filename().string());
  h.title = name.empty() ? std::string("Handout") : name;
  h.message.clear();

  if (names_a_pdf(name)) {
    h.reading = true;
    // Choosing another PDF during a read does not stop the first one; the new number makes its
    // outcome stale.
    ++state.pdf_generation;
    start_pdf(*path, state.pdf_slot, WeakWindow(&window), state.pdf_generation);
    return after_change(window, state, Changed::Handout);
  }

  auto bytes = read_regular_file(*path, kHandoutFileLimit);
  if (!bytes) {
    switch (bytes.error().kind) {
      case ReadRefusal::Kind::TooLarge:
        h.message.give("That file is too large to be a handout.");
        break;
      case ReadRefusal::Kind::NotRegular:
        h.message.give("Could not open the file: it is not a regular file");
        break;
      case ReadRefusal::Kind::System:
        h.message.give("Could not open the file: " + bytes.error().system_text);
        break;
    }
    return after_change(window, state, Changed::Handout);
  }
  std::string text = trimmed(lossy(*bytes));
  if (text.empty()) return stop_with(window, state, "That file has no text in it.");
  // The file goes to the review, on a worker when it is long, as pasted text does; the editor
  // keeps what was typed. It replaces whatever was being read.
  h.reading = false;
  // With reading lowered, analyze does not turn back at its own check for work under way, and the
  // raised number shuts out the earlier job's outcome.
  ++state.pdf_generation;
  analyze(window, state, std::move(text));
  after_change(window, state, Changed::Handout);
}

void on_find_work(MainWindow& window, AppState& state) {
  analyze_text(window, state);
  after_change(window, state, Changed::Handout);
}

// Only the view changes: the text and the reviewed items stay until the next analysis replaces the
// items.
void on_back_to_text(MainWindow& window, AppState& state) {
  if (state.handout) {
    state.handout->reviewing = false;
    state.handout->message.clear();
  }
  after_change(window, state, Changed::Handout);
}

// Does not announce the change itself; the callback table wraps it in then_change, as it does for
// on_edit_item.
void on_edit_text(AppState& state, std::string text) {
  if (!state.handout) return;
  state.handout->text = std::move(text);
  state.handout->title.clear();  // a pasted text has no file name
}

void on_set_choice(MainWindow& window, AppState& state, const std::string& key, std::string value) {
  if (!state.handout) return;
  if (key == "class") {
    state.handout->class_id = std::move(value);
  } else {
    // Any key other than "class" sets the format. It is now the student's choice, so it no longer
    // counts as detected.
    state.handout->format = std::move(value);
    state.handout->format_detected = false;
  }
  after_change(window, state, Changed::Handout);
}

void on_toggle_item(MainWindow& window, AppState& state, int index) {
  // A negative index is refused before the cast to size_t, which would turn it into a huge number.
  if (!state.handout || index < 0) return;
  auto& items = state.handout->items;
  if (static_cast<std::size_t>(index) >= items.size()) return;
  items[static_cast<std::size_t>(index)].include = !items[static_cast<std::size_t>(index)].include;
  after_change(window, state, Changed::Handout);
}

void on_edit_item(AppState& state, const std::string& key, int index, std::string value) {
  if (!state.handout || index < 0) return;
  auto& items = state.handout->items;
  if (static_cast<std::size_t>(index) >= items.size()) return;
  HandoutReviewItem& item = items[static_cast<std::size_t>(index)];
  if (key == "title") {
    item.candidate.title = std::move(value);
  } else {
    // The due text is kept as typed, even half finished; save_import is where it must be a valid
    // date or empty.
    item.due_text = std::move(value);
  }
}

void apply_pdf_result(MainWindow& window, AppState& state) {
  auto taken = state.pdf_slot->take();
  // The outcome is used only if an import is open, still waits for one, and made the latest
  // request. If the sheet was opened afresh after job 4, the number is 5 and outcome 4 is dropped.
  if (taken && state.handout && state.handout->reading &&
      taken->generation == state.pdf_generation) {
    state.handout->reading = false;
    if (auto* failure = std::get_if<std::string>(&taken->outcome)) {
      state.handout->message.give(std::move(*failure));
    } else {
      find_dated_work(state, std::get<std::vector<dh::HandoutPage>>(std::move(taken->outcome)),
                      std::move(taken->found));
    }
  }
  after_change(window, state, Changed::Handout);
}

// A worker still running needs no stopping: without an open import its outcome is ignored, and the
// next open_import raises the generation.
void reset_handout_drafts(AppState& state) { state.handout.reset(); }

}  // namespace quillmark::app::handout
