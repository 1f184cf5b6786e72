// Sizes and places that follow from another element's (a list's width less its scroll bar's
// strip, a card's corner less its padding, a row's height less its padding, a label plus its
// button's margins), read off the real window offscreen, each against what it is stated from;
// and every sheet's title is the large one.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "ui/grade_sheet_opener.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace stated_sizes_view_test {

// Puts the window into one scene after another and compares positions and sizes read from its
// items with values worked out from other items or from fixed pixel counts. An opener, either a
// free function or a lambda inside the test, fills the window's models and picks a page or sheet;
// open_anew runs it between two settles; only then are the items looked up by object name and
// measured. The cases of one test share one window and run in table order. Data that one opener
// sets stays for the next, so an opener has to set whatever its own measures depend on.
class StatedSizes : public testing::ShownWindow {
 protected:
  // GoogleTest builds a new fixture for each TEST_F, so the window is shown once per test and not
  // once per table entry.
  void SetUp() override { show_window(); }

  // The window on Today with no sheet, then `open` run on it.
  void open_anew(const std::function<void(MainWindow&)>& open) {
    // Only the sheet and the page go back to a known state here. Models, sign-in state, the
    // settings section and the open note keep what the last opener gave them.
    window_->set_sheet(SheetId::None);
    window_->set_page(PageId::Today);
    // Settling before `open` lets the last case's sheet and page go first, so that `open` starts
    // from Today at rest. The second settle lets the new scene come to rest before anything is
    // measured.
    settle();
    open(*window_);
    settle();
  }
  // Where `item` stands in `frame`.
  static QPointF place_in(QQuickItem* item, QQuickItem* frame) {
    // Maps the item's own top left corner, so the two items need not be parent and child. Plain
    // x() and y() count from the direct parent only and would be wrong for an item nested deeper
    // in the frame.
    return item->mapToItem(frame, QPointF(0, 0));
  }
};

void empty_notes(MainWindow& window) {
  // A newly created model has no rows, which is what brings up the line for an empty list,
  // whatever list the window held before.
  window.set_note_list(RowModel::create<NoteEntry>(&window));
  window.set_page(PageId::Notes);
}

void check_in(MainWindow& window, const char* mode) {
  // The panel is built from scratch and not read back from the window, so nothing from an earlier
  // check-in is left in it. The cases pass "ask" for the question and "off" for the done step; the
  // title is the same in both.
  TodayExtrasPanel panel;
  panel.check_in_mode = QString::fromLatin1(mode);
  panel.check_in_title = QStringLiteral("Nice, nothing to log");
  window.today_extras_actions()->set_today_extras_panel(panel);
  window.set_sheet(static_cast<int>(SheetId::ClassCheckInSheet));
}

// Gives the shared opener the signature that a Case's `open` takes, so the table can name it
// directly.
void grade_sheet(MainWindow& window) { testing::open_grade_sheet(window); }

// The Tasks page grouped by class: one group, its heading and one task.
void task_group(MainWindow& window) {
  TaskList list;
  // The list is a fresh value, so its three models are created here before it is handed to the
  // window; the two chip models stay empty.
  list.rows = RowModel::create<TaskListRow>(&window);
  list.class_chips = RowModel::create<ChoiceRow>(&window);
  list.kind_chips = RowModel::create<ChoiceRow>(&window);
  TaskListRow heading;
  heading.key = QStringLiteral("group:c1");
  heading.heading = true;
  heading.title = QStringLiteral("Biology");
  heading.count = 1;
  heading.class_color = 2;
  TaskListRow task;
  task.key = QStringLiteral("task:t1");
  task.task_id = QStringLiteral("t1");
  task.title = QStringLiteral("Essay");
  // The group's one task is both its first and its last row, so both flags are set. With a second
  // task, `last` would move to that one, and the heading's count and task_count would each become
  // 2.
  task.first = true;
  task.last = true;
  list.rows->set_rows(std::vector<TaskListRow>{heading, task});
  list.task_count = 1;
  list.by_class = true;
  window.set_task_list(list);
  window.set_page(PageId::Tasks);
}

// The signed-in account section with `rating` stars chosen and their word.
void review_form(MainWindow& window, int rating, const char* word) {
  // The state is read, changed in one field and written back, so the other sign-in fields keep
  // their values. The reminder settings below are handled the same way.
  SignInState s = window.get_sign_in_state();
  s.signed_in = true;
  window.set_sign_in_state(s);
  auto* more = window.global<ProfileMoreActions>();
  ReminderSettings settings = more->get_reminder_settings();
  // The cases use 3 with a word and 0 with an empty word. The pair shows that the word's place
  // does not depend on whether a rating was chosen.
  settings.rating = rating;
  settings.rating_label = QString::fromUtf8(word);
  settings.review_sent = false;
  more->set_reminder_settings(settings);
  window.set_page(PageId::Settings);
  window.set_settings_section(QStringLiteral("account"));
}

// The signed-in import section with one saved feed named `label`.
void saved_feed(MainWindow& window, const QString& label) {
  SignInState s = window.get_sign_in_state();
  s.signed_in = true;
  window.set_sign_in_state(s);
  // This replaces the rows of the model the window already has, where the other openers hand it a
  // new model. One row is left however many feeds were there before.
  window.get_calendar_feeds()->set_rows(
      std::vector<SavedFeedRow>{{QStringLiteral("f1"), label, QStringLiteral("Never refreshed")}});
  window.set_page(PageId::Settings);
  window.set_settings_section(QStringLiteral("import"));
}

// A new measure is added as a table entry: its opener, what is read off the window, and what that
// should equal. Entries that need the same scene name the same opener and open it again each time.
TEST_F(StatedSizes, MeasuresFollowTheElementsTheyAreStatedFrom) {
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> open;
    // The measure read off the window and the value it is stated as.
    std::function<double()> measure;
    // A function and not a number, because many stated values are themselves read from the window
    // and exist only once the scene is open. Fixed values such as 28.0 are wrapped the same way to
    // fit the table.
    std::function<double()> stated;
  };
  // This lambda and the ones like it search for their item on each call and keep no pointer. They
  // are defined before any scene is open, and the items they name belong to different pages and
  // sheets.
  const auto list_width = [this] { return find_first("notesSidebarList", true)->width(); };
  const auto line = [this] { return find_first("noNotesLine", true); };
  const auto card = [this] { return find_first("sheetCard", true); };
  const auto close = [card] { return shown_within(card(), "closeButton"); };
  const auto body = [card] { return shown_within(card(), "sheetBody"); };
  const auto ask = [](MainWindow& window) { check_in(window, "ask"); };
  const auto answered = [](MainWindow& window) { check_in(window, "off"); };
  const auto group_title = [this] { return find_first("taskGroupTitle", true); };
  // The header's top: 6 px above its words.
  const auto header_top = [group_title] { return group_title()->y() - 6; };
  const auto comment = [this] { return find_first("reviewComment", true); };
  // The form is reached as the parent of the comment box, so the box has to stay a direct child of
  // the item whose width, height and parts are measured below.
  const auto form = [comment] { return comment()->parentItem(); };
  const auto word = [this] { return find_first("ratingWord", true); };
  const auto rated = [](MainWindow& window) { review_form(window, 3, "It's alright"); };
  const auto unrated = [](MainWindow& window) { review_form(window, 0, ""); };
  const auto presets = [this] { return find_first("scalePresets", true); };
  const auto grading_scale = [](MainWindow& window) {
    window.set_page(PageId::Settings);
    window.set_settings_section(QStringLiteral("grades"));
  };
  const auto start = [this] { return find_first("focusStart", true); };
  const auto focus_setup = [](MainWindow& window) {
    FocusView view;
    view.phase = QStringLiteral("setup");
    view.minutes = 25;
    view.start_text = QStringLiteral("Start 25 minutes");
    window.set_focus(view);
    window.set_sheet(static_cast<int>(SheetId::FocusSession));
  };
  // A start label longer than the column is wide.
  const auto focus_setup_long = [](MainWindow& window) {
    FocusView view;
    view.phase = QStringLiteral("setup");
    view.minutes = 25;
    // The label has to ask for more than the column gives, or the case would prove nothing: its
    // stated width is the larger of the two. With a column of 400 and a label asking for 560, the
    // button must be 560 wide.
    view.start_text = QStringLiteral(
        "Start 25 minutes on Problem set 7 for Calculus II, then a "
        "short break and a longer one");
    window.set_focus(view);
    window.set_sheet(static_cast<int>(SheetId::FocusSession));
  };
  // The custom scale with one band.
  const auto custom_scale = [](MainWindow& window) {
    SignInState s = window.get_sign_in_state();
    s.scale_name = QStringLiteral("custom");
    window.set_sign_in_state(s);
    // One band is enough, since the case looks up "scaleBand0", the row at index 0.
    window.get_scale_rows()->set_rows(
        std::vector<ScaleRow>{{QStringLiteral("A"), QStringLiteral("90"), QStringLiteral("4")}});
    window.set_page(PageId::Settings);
    window.set_settings_section(QStringLiteral("grades"));
  };
  // A band row made alone at `width`: the settings section never makes its editor narrower than
  // the row's least width.
  const auto band_row_at = [this](double width) {
    // The component is created in the window's own engine, so that the QuillMark import resolves
    // as it does for the window.
    QQmlComponent component(qmlEngine(quick()));
    component.setData(
        "import QuillMark\n"
        "ScaleBandRow { index: 0; letter: \"A\"; minimum: \"90\"; points: \"4\" }",
        QUrl());
    // create() gives the caller the object, and the row gets no parent here, so the unique_ptr is
    // its owner. In the table the returned pointer is a temporary that lives to the end of the
    // full expression, long enough for the child's width to be read.
    std::unique_ptr<QQuickItem> row(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_NE(row, nullptr) << component.errorString().toStdString();
    // With no parent item, no layout overrides this width. The case passes 250, which is 44 less
    // than the 90 + 72 + 72 + 36 + 24 = 294 the row asks for, so something has to give way, and it
    // must not be the minimum input.
    if (row != nullptr) row->setWidth(width);
    return row;
  };
  const auto dates_card = [this] { return find_first("termDatesCard", true); };
  const auto dates_title = [dates_card] { return shown_within(dates_card(), "cardTitle"); };
  const auto term_section = [](MainWindow& window) {
    window.set_page(PageId::Settings);
    window.set_settings_section(QStringLiteral("semester"));
  };
  const auto feed = [](MainWindow& window) {
    saved_feed(window, QStringLiteral("canvas.westbrook.edu"));
  };
  // Reads the size from the label inside the button. The feed cases compare it with the size in
  // the Preview button and not with the number 15, so they check that the pills agree.
  const auto label_size = [](QQuickItem* button) {
    return static_cast<double>(
        shown_within(button, "buttonLabel")->property("font").value<QFont>().pixelSize());
  };
  // The tidy review with its change list open: one removed line long enough to wrap.
  const auto tidy_lines = [this](MainWindow& window) {
    NoteTools tools = window.note_tools_actions()->get_note_tools();
    tools.tidy_changed = true;
    // The tools may not have a row model yet, so one is made only when the pointer is null;
    // otherwise the existing model gets the new rows.
    if (tools.diff_rows == nullptr) tools.diff_rows = RowModel::create<TidyDiffRow>(&window);
    // The phrase is 40 characters with its closing space, so the line is 320 characters long. It
    // has to wrap, because the mark is tested for growing with a row taller than one line.
    tools.diff_rows->set_rows(std::vector<TidyDiffRow>{
        {QStringLiteral("del"),
         QStringLiteral("glucose is broken down in the cytoplasm ").repeated(8)}});
    window.note_tools_actions()->set_note_tools(tools);
    window.set_sheet(static_cast<int>(SheetId::TidyNoteSheet));
    // The toggle is part of the sheet requested just above, so the window settles before the
    // toggle is looked up and clicked. open_anew settles once more after the click, when the list
    // is open.
    settle();
    click(find_first("changesToggle", true));
  };
  const auto mark = [this] { return find_first("tidyLineMark", true); };
  const auto changed_line = [mark] { return mark()->parentItem(); };
  // All notebooks with one class notebook, as cards, and one recently edited note of it.
  const auto notebook_cards = [](MainWindow& window) {
    NotebookEntry entry;
    entry.id = QStringLiteral("c1");
    entry.initials = QStringLiteral("BI");
    entry.name = QStringLiteral("Biology");
    entry.meeting_summary = QStringLiteral("Mon, Wed 9:00 AM");
    entry.color_index = 2;
    entry.note_count = 1;
    auto notebooks = RowModel::create<NotebookEntry>(&window);
    notebooks->set_rows(std::vector<NotebookEntry>{entry});
    window.set_notebooks(notebooks);
    // The notes home is copied, given a new recent list and set again, so its other fields stay as
    // they were.
    NotesHome home = window.get_notes_home();
    home.recent = RowModel::create<RecentNoteRow>(&window);
    home.recent->set_rows(std::vector<RecentNoteRow>{
        {QStringLiteral("n1"), QStringLiteral("Mitosis"), QStringLiteral("Biology · Today"), 2}});
    window.set_notes_home(home);
    window.set_notes_widgets_layout(true);
    window.set_selected_notebook(QStringLiteral("*"));
    window.set_page(PageId::Notes);
  };
  const auto notebook_card = [this] { return find_first("notebookCard", true); };
  const auto card_top = [this] { return find_first("notebookCardTop", true); };
  const auto recent_title = [this] { return find_first("recentNoteTitle", true); };
  // The handout review with `count` dated items found; a measure in a narrow window, read
  // there and the window then given back its own size.
  const auto handout_review = [](int count) {
    // `count` is captured by value because the returned opener is stored in the table and runs
    // long after this call has ended. Twelve items are used to push the body to its height limit,
    // and one to check the width when nothing needs scrolling.
    return [count](MainWindow& window) {
      HandoutReview review;
      review.reviewing = true;
      review.title = QStringLiteral("Syllabus.pdf");
      review.summary = QStringLiteral("Found items");
      review.format_hint = QStringLiteral("Choose a class to save its format.");
      review.note_hint = QStringLiteral("The text is saved as a note.");
      review.save_label = QStringLiteral("Save note");
      review.class_options = RowModel::create<HandoutClassOption>(&window);
      HandoutClassOption none;
      none.name = QStringLiteral("No class");
      review.class_options->set_rows(std::vector<HandoutClassOption>{none});
      review.rows = RowModel::create<HandoutCandidateEntry>(&window);
      // The vector starts with `count` default entries and the loop fills them through a
      // reference, so all items are alike and only their number differs between cases.
      std::vector<HandoutCandidateEntry> items(static_cast<std::size_t>(count));
      for (HandoutCandidateEntry& item : items) {
        item.title = QStringLiteral("Quiz");
        item.kind_label = QStringLiteral("Quiz");
        item.due_text = QStringLiteral("2026-12-03");
        item.source_text = QStringLiteral("Page 1: \u201cQuiz on Dec 3\u201d");
        item.include = true;
      }
      review.rows->set_rows(items);
      window.global<HandoutActions>()->set_handout_review(review);
      window.set_sheet(SheetId::HandoutImportSheet);
    };
  };
  const auto candidate = [this] { return find_first("handoutCandidate", true); };
  const auto narrow = [this](const std::function<double()>& measure) {
    // `measure` is copied into the wrapper, which outlives the argument. The width is put back
    // before the value is returned, so the stated side sees the wide window whichever of the two
    // is evaluated first. A stated value for a narrowed case therefore has to be a constant, as
    // the zeros in the table are.
    return [this, measure] {
      resize(420, 880);
      const double value = measure();
      resize(1360, 880);
      return value;
    };
  };
  // The top of a shown chip's label, found by its words, in the sheet's body.
  const auto chip_top = [this, body](const QString& words) {
    // The search calls itself, which a plain lambda cannot do by name, hence the std::function. It
    // goes depth first, skips hidden subtrees whole and stops at the first label with the right
    // words.
    std::function<QQuickItem*(QQuickItem*)> visit = [&](QQuickItem* item) -> QQuickItem* {
      if (!item->isVisible()) return nullptr;
      if (item->objectName() == QLatin1String("chipLabel") &&
          item->property("text").toString() == words)
        return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = visit(child)) return found;
      }
      return nullptr;
    };
    QQuickItem* label = visit(find_first("sheetCard", true));
    return label == nullptr ? -1.0 : place_in(label, body()).y();
  };
  // A note read rendered: a table whose first row has one long cell beside a short one.
  const auto rendered_table = [](MainWindow& window) {
    // Earlier cases in the same window leave a notebook and other rows behind; these empty models
    // clear them, so that only the open note has content.
    window.set_notebooks(RowModel::create<NotebookEntry>(&window));
    window.set_note_list(RowModel::create<NoteEntry>(&window));
    window.set_archived_classes(RowModel::create<ClassRow>(&window));
    window.set_selected_notebook(QStringLiteral("*"));
    window.set_page(PageId::Notes);
    ReaderBlock table;
    table.kind = QStringLiteral("table");
    // The table is a list of rows, each a list of cells: here one row with two cells. The long
    // second cell makes the row taller than "Stage" needs, so the short cell's text shows whether
    // it is stretched to the row's height less 16.
    table.table = {QStringList{QStringLiteral("Stage"),
                               QStringLiteral("Glucose splits into two pyruvate molecules in the "
                                              "cytoplasm, which needs no oxygen at all and gives "
                                              "the cell a small net gain of two ATP")}};
    table.table_plain = table.table;
    OpenNote note;
    note.id = QStringLiteral("n1");
    note.reading = true;
    note.blocks = RowModel::create<ReaderBlock>(&window);
    note.blocks->set_rows(std::vector<ReaderBlock>{table});
    window.set_open_note(note);
  };
  // The return type is written out because the two returns, an item pointer and nullptr, would
  // otherwise be deduced as different types.
  const auto cell_text = [this](const char* shown) -> QQuickItem* {
    for (QQuickItem* text : find_all("tableCellText", true)) {
      if (text->property("plainText").toString() == QString::fromLatin1(shown)) return text;
    }
    return nullptr;
  };
  // Recently Deleted with nothing in it: the empty card's tile, heading and body.
  const auto nothing_deleted = [](MainWindow& window) {
    RecentlyDeleted deleted = window.get_recently_deleted();
    deleted.rows = RowModel::create<TrashRow>(&window);
    window.set_recently_deleted(deleted);
    window.set_page(PageId::RecentlyDeleted);
  };
  const auto empty_heading = [this] { return find_first("nothingDeletedLine", true); };
  // Parts are picked by their order among the heading's siblings: 0 is the tile, 1 the heading and
  // 2 the body. An item added before or between them in the card shifts these indexes.
  const auto empty_part = [empty_heading](int index) {
    return empty_heading()->parentItem()->childItems().at(index);
  };
  // The result is in the coordinates of the item's parent, so it can only be compared with the y()
  // of a sibling.
  const auto bottom_of = [](QQuickItem* item) { return item->y() + item->height(); };
  // Quick add with two kinds and two classes to choose from.
  const auto quick_add_chips = [](MainWindow& window) {
    CapturePanel panel = window.global<CaptureActions>()->get_capture_panel();
    panel.kind_options = RowModel::create<ChoiceRow>(&window);
    panel.kind_options->set_rows(std::vector<ChoiceRow>{
        {QStringLiteral("assignment"), QStringLiteral("Assignment")},
        {QStringLiteral("exam"), QStringLiteral("Exam")}});
    panel.kind = QStringLiteral("assignment");
    panel.class_options = RowModel::create<ChoiceRow>(&window);
    panel.class_options->set_rows(std::vector<ChoiceRow>{
        {QString(), QStringLiteral("Inbox")}, {QStringLiteral("c1"), QStringLiteral("Biology")}});
    window.global<CaptureActions>()->set_capture_panel(panel);
    window.set_sheet(SheetId::QuickAddSheet);
  };
  // Where the first chip of a strip stands in it.
  const auto first_chip_top = [this](const char* strip) {
    QQuickItem* view = find_first(strip, true);
    // A scrolling view keeps its children in its contentItem, so the row of chips is looked for
    // there and not among the view's own children.
    for (QQuickItem* row : view->property("contentItem").value<QQuickItem*>()->childItems()) {
      if (!row->inherits("QQuickRow")) continue;
      for (QQuickItem* chip : row->childItems()) {
        // A Repeater is an item too and is listed beside the chips it makes, so it is passed over
        // to reach a real chip. The place is taken in the view, so an offset of the row inside the
        // strip counts as well.
        if (!chip->inherits("QQuickRepeater")) return place_in(chip, view).y();
      }
    }
    // No chip was found. The cases state 0, so -1 fails them and cannot pass for a chip at the
    // top.
    return -1.0;
  };
  const std::vector<Case> cases = {
      {"the empty note list's line: the list's width less 10", empty_notes,
       [line] { return line()->width(); }, [list_width] { return list_width() - 10; }},
      {"the empty note list's line: at the rows' left edge", empty_notes,
       [this, line] { return place_in(line(), find_first("allNotesRow", true)).x(); },
       [] { return 0.0; }},
      {"the empty note list's line: its words 10 px in", empty_notes,
       [line] { return line()->property("leftPadding").toDouble(); }, [] { return 10.0; }},
      {"the check-in's Close: 16 px in from the card's right edge", ask,
       [close, card] { return place_in(close(), card()).x(); },
       [card] { return card()->width() - 16 - 40; }},
      {"the check-in's Close: 16 px below the card's top", ask,
       [close, card] { return place_in(close(), card()).y(); }, [] { return 16.0; }},
      {"the check-in's question: at the card's top padding", ask,
       [body, card] { return place_in(body(), card()).y(); }, [] { return 28.0; }},
      {"the check-in's question: the card is the step and its padding", ask,
       [card] { return card()->height(); }, [body] { return body()->height() + 56; }},
      {"the check-in's done step: at the card's top padding", answered,
       [body, card] { return place_in(body(), card()).y(); }, [] { return 28.0; }},
      {"the grade sheet's fields: the body less the score column, its gap and 14 px", grade_sheet,
       [this] { return find_first("gradeTitleField", true)->width(); },
       [body] { return body()->width() - 276 - 28 - 14; }},
      {"a task group's title: as tall as its words", task_group,
       [group_title] { return group_title()->height(); },
       [group_title] { return group_title()->implicitHeight(); }},
      {"a task group's entry: the header's words, 6 px above them and 10 below", task_group,
       [group_title] { return group_title()->parentItem()->parentItem()->height(); },
       [group_title, header_top] {
         // header_top() is the title's y less 6, so adding 6 returns to the title's y. For a title
         // at y 6 and 20 px tall the entry is 0 + 6 + 20 + 10 = 36 px.
         return header_top() + 6 + group_title()->implicitHeight() + 10;
       }},
      {"a task group's class mark: 3 px below the header's middle", task_group,
       [this, header_top] { return find_first("taskGroupMark", true)->y() - header_top(); },
       [group_title] { return (6 + group_title()->implicitHeight() - 10) / 2 + 3; }},
      // The review form: the word after the five stars, the comment box at its least height.
      {"the review form's rating word: the row less the five stars and their gaps", rated,
       [word] { return word()->width(); }, [form] { return form()->width() - 230; }},
      {"the review form's rating word: at x 230 also with no rating", unrated,
       [word] { return word()->x(); }, [] { return 230.0; }},
      {"the review form's comment box: 96 px", rated, [comment] { return comment()->height(); },
       [] { return 96.0; }},
      {"the review form: its parts' heights and four 12 px gaps", rated,
       [form] { return form()->height(); },
       [form] {
         const auto parts = form()->childItems();
         // Five parts with four gaps between them. The fixed share is 44 + 96 + 44 + 48 = 232 px;
         // the heights of the second part and the note are read from the window.
         return 44 + parts.at(1)->height() + 96 + 44 +
                shown_within(form(), "reviewNote")->height() + 4 * 12;
       }},
      {"the grading scale's preset choice: the section's column", grading_scale,
       [presets] { return presets()->width(); },
       [presets] { return presets()->parentItem()->width(); }},
      {"a focus button with an icon: at least its label plus 62", focus_setup,
       [start] { return start()->implicitWidth(); },
       [start] { return shown_within(start(), "focusPillLabel")->implicitWidth() + 62; }},
      {"a focus button filling its column: wider than it where its label asks", focus_setup_long,
       [start] { return start()->width(); },
       [start] { return std::max(start()->parentItem()->width(), start()->implicitWidth()); }},
      // The custom scale's band rows: the minimum and points inputs keep 72 px each.
      {"a band row: it asks for 90 + 72 + 72 + 36 and three 8 px gaps", custom_scale,
       [this] { return find_first("scaleBand0", true)->implicitWidth(); },
       [] { return 90.0 + 72 + 72 + 36 + 3 * 8; }},
      {"a band row narrower than that: its minimum input keeps 72 px", custom_scale,
       [band_row_at] { return band_row_at(250)->childItems().at(1)->width(); },
       [] { return 72.0; }},
      // The Dates card has no tile beside its title, so nothing holds its title row to 40 px.
      {"the Dates card's title block: as tall as its words", term_section,
       [dates_title] { return dates_title()->parentItem()->height(); },
       [dates_title] { return dates_title()->implicitHeight(); }},
      {"the Dates card: its title, note and fields 14 px apart inside 24 px", term_section,
       [dates_card] { return dates_card()->height(); },
       [dates_card, dates_title] {
         QQuickItem* note = shown_within(dates_card(), "cardIntro");
         QQuickItem* fields = shown_within(dates_card(), "termNameField")->parentItem();
         // The padding and gaps come to 24 + 14 + 14 + 24 = 76 px. The title counts with its
         // implicit height, so a title row held taller than its words makes the card too tall and
         // fails the case.
         return 24 + dates_title()->implicitHeight() + 14 + note->height() + 14 + fields->height() +
                24;
       }},
      // A saved feed's two buttons are small pills with the pill's 15 px label, so each is
      // that label plus 40.
      {"a saved feed's Refresh: its label 15 px, as every pill's", feed,
       [this, label_size] { return label_size(find_first("refreshFeed", true)); },
       [this, label_size] { return label_size(find_first("previewFeed", true)); }},
      {"a saved feed's Remove: its label 15 px, as every pill's", feed,
       [this, label_size] { return label_size(find_first("removeFeed", true)); },
       [this, label_size] { return label_size(find_first("previewFeed", true)); }},
      {"a changed line's mark beside a wrapped line: its row less 3 px above and below", tidy_lines,
       [mark] { return mark()->height(); },
       [changed_line] { return changed_line()->height() - 6; }},
      // All notebooks: a card's name below its badge row, a recent note's two lines.
      {"a notebook card's name: below the badge row, a 2 px cell and the column's two gaps",
       notebook_cards,
       [this, notebook_card] {
         return place_in(find_first("notebookCardName", true), notebook_card()).y();
       },
       [notebook_card, card_top] {
         // The 6 + 2 + 6 is one column gap, the 2 px cell and the next gap, 14 px in all: a badge
         // row ending at 60 puts the name at 74. Both sides are measured from the card's corner,
         // as the two items need not share a parent.
         return place_in(card_top(), notebook_card()).y() + card_top()->height() + 6 + 2 + 6;
       }},
      {"a recently edited note's class and day: 2 px below its title", notebook_cards,
       [this] { return find_first("recentNoteMeta", true)->y(); },
       [recent_title] { return recent_title()->y() + recent_title()->height() + 2; }},
      // The handout review: its own height and width, its format chips in one line.
      {"the handout review: no taller than the window less 280", handout_review(12),
       [body] { return body()->height(); }, [] { return 880.0 - 280; }},
      {"the handout review's found item: the body less the scroll bar's 14 px, also when all fit",
       handout_review(1), [candidate] { return candidate()->width(); },
       [body] { return body()->width() - 14; }},
      {"a found item in a narrow window: its due date ends 12 px inside the row", handout_review(1),
       narrow([candidate] {
         QQuickItem* due = shown_within(candidate(), "itemDue");
         // Gives what is left after the 12 px margin. In a row 360 px wide a due date ending at
         // 348 gives 360 - 12 - 348 = 0; one that runs further right gives a negative number.
         return candidate()->width() - 12 - (place_in(due, candidate()).x() + due->width());
       }),
       [] { return 0.0; }},
      {"the handout review's format chips in a narrow window: on one line", handout_review(1),
       narrow([chip_top] {
         // Chips on one line have the same top, so the difference is 0. If the row wrapped between
         // them it would be the distance between the two lines.
         return chip_top(QStringLiteral("Hybrid")) - chip_top(QStringLiteral("Not sure"));
       }),
       [] { return 0.0; }},
      {"a table cell's text beside a taller cell: its row's height less 16", rendered_table,
       [cell_text] { return cell_text("Stage")->height(); },
       [cell_text] { return cell_text("Stage")->parentItem()->height() - 16; }},
      {"the empty Recently Deleted card: its heading 10 px below the tile", nothing_deleted,
       [empty_heading] { return empty_heading()->y(); },
       [empty_part, bottom_of] { return bottom_of(empty_part(0)) + 10; }},
      {"the empty Recently Deleted card: its body 10 px below the heading", nothing_deleted,
       [empty_part] { return empty_part(2)->y(); },
       [empty_part, bottom_of] { return bottom_of(empty_part(1)) + 10; }},
      {"quick add's kind chips: at the top of their 40 px strip", quick_add_chips,
       [first_chip_top] { return first_chip_top("kindStrip"); }, [] { return 0.0; }},
      {"quick add's class chips: at the top of their 40 px strip", quick_add_chips,
       [first_chip_top] { return first_chip_top("classStrip"); }, [] { return 0.0; }},
  };
  for (const Case& c : cases) {
    // All cases share the one EXPECT_NEAR below, so the trace is what tells in a failure message
    // which entry it was.
    SCOPED_TRACE(c.what);
    open_anew(c.open);
    // The tolerance only absorbs floating point rounding; an element half a pixel off still fails.
    // A failed EXPECT does not end the test, so the remaining entries are still measured.
    EXPECT_NEAR(c.measure(), c.stated(), 0.001);
  }
}

// Every sheet's title is the 26 px bold one, the term prompt's and the restore dialog's too.
TEST_F(StatedSizes, EverySheetTitleIsTheLargeOne) {
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> open;
  };
  const std::vector<Case> cases = {
      // Its own title's stand-in, "When does your semester run?".
      {"the term prompt", [](MainWindow& window) { window.set_sheet(SheetId::TermDatesPrompt); }},
      {"the restore dialog",
       [](MainWindow& window) { window.set_sheet(SheetId::RestoreBackupDialog); }},
      {"quick add", [](MainWindow& window) { window.set_sheet(SheetId::QuickAddSheet); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_anew(c.open);
    // The title is looked up inside the sheet's card, so a "sheetTitle" elsewhere in the window
    // cannot be taken for it.
    QQuickItem* title = shown_within(find_first("sheetCard", true), "sheetTitle");
    // An ASSERT here, since the next line reads through the pointer. A sheet without a title
    // therefore ends the test and the sheets after it are not checked.
    ASSERT_NE(title, nullptr);
    const QFont font = title->property("font").value<QFont>();
    // The size is compared in pixels, so the title's font has to be set by pixel size; for a font
    // sized in points Qt reports -1 here.
    EXPECT_EQ(font.pixelSize(), 26);
    EXPECT_EQ(font.weight(), QFont::Bold);
  }
}

}  // namespace stated_sizes_view_test
}  // namespace quillmark::app
