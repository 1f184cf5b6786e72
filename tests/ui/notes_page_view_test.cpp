// The Notes page built in the real window offscreen: which body the content area shows, what the
// sidebar marks as chosen, where its actions go, that planner text is never read as markup, and
// that the note lists make only the rows they show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/accessibility/announced_item.hpp"
#include "app/window/drawn/theme.hpp"
#include "ui/contrast.hpp"
#include "ui/shown_window.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace notes_page_view_test {

NotebookEntry notebook(const char* id, const QString& name, int count, bool live = false) {
  NotebookEntry entry;
  entry.id = QString::fromLatin1(id);
  entry.initials = QStringLiteral("BI");
  entry.name = name;
  entry.meeting_summary = QStringLiteral("Mon, Wed 9:00 AM");
  entry.color_index = 2;
  entry.note_count = count;
  entry.live = live;
  return entry;
}

NoteEntry note_row(const QString& id, const QString& title) {
  NoteEntry entry;
  entry.id = id;
  entry.title = title;
  entry.day_label = QStringLiteral("Today");
  entry.meta = QStringLiteral("Biology · Today");
  entry.preview = QStringLiteral("Cells divide");
  return entry;
}

class NotesPageView : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    window_->set_notebooks(RowModel::create<NotebookEntry>(window_.get()));
    window_->set_note_list(RowModel::create<NoteEntry>(window_.get()));
    window_->set_archived_classes(RowModel::create<ClassRow>(window_.get()));
    set_notebooks({notebook("c1", QStringLiteral("Biology"), 1), notebook("c2", QStringLiteral("Chemistry"), 0)});
    set_notes({note_row(QStringLiteral("n1"), QStringLiteral("Mitosis"))});
    window_->set_selected_notebook(QStringLiteral("*"));
    window_->set_page(PageId::Notes);
    settle();
  }

  void set_notebooks(const std::vector<NotebookEntry>& rows) {
    window_->get_notebooks()->set_rows(rows);
    settle();
  }
  void set_notes(const std::vector<NoteEntry>& rows) {
    window_->get_note_list()->set_rows(rows);
    settle();
  }
  // A note not yet stored is one just started.
  void open_note(const char* id, bool fresh = false) {
    OpenNote note;
    note.id = QString::fromLatin1(id);
    note.fresh = fresh;
    window_->set_open_note(note);
    settle();
  }
  void choose(const char* filter) {
    window_->set_selected_notebook(QString::fromUtf8(filter));
    settle();
  }
  QQuickItem* find(const char* name) const { return find_first(name); }
  // Shows the class card for Cell Biology, coming up or on now.
  void show_class_card(bool on_now) {
    NotesHome home = window_->get_notes_home();
    home.has_class = true;
    home.class_id = QStringLiteral("c1");
    home.initials = QStringLiteral("CB");
    home.label = QStringLiteral("UP NEXT · MON 9:00 AM");
    home.class_name = QStringLiteral("Cell Biology");
    home.subtitle = QStringLiteral("Science 204 · No notes yet");
    home.on_now = on_now;
    window_->set_notes_home(home);
  }
  // Opens note n1 rendered with these rows; the record comes back to change its rows later.
  OpenNote show_rendered(const std::vector<ReaderBlock>& blocks) {
    OpenNote note;
    note.id = QStringLiteral("n1");
    note.reading = true;
    note.blocks = RowModel::create<ReaderBlock>(window_.get());
    note.blocks->set_rows(blocks);
    window_->set_open_note(note);
    settle();
    return note;
  }
  bool editor_slot_active() const {
    QQuickItem* slot = find("noteEditorSlot");
    return slot != nullptr && slot->property("active").toBool();
  }
};

TEST_F(NotesPageView, TheContentAreaShowsExactlyOneBody) {
  struct Case {
    const char* name;
    const char* open;
    const char* filter;
    bool notebooks;
    const char* body;  // object name of the body shown; "editor" for the editor's slot
  };
  const Case cases[] = {
      {"all notebooks", "", "*", true, "notebooksGrid"},
      {"a planner without classes", "", "*", false, "notesEmptyState"},
      {"the Inbox without classes is a notebook", "", "", false, "notebookSheet"},
      {"a class notebook", "", "c1", true, "notebookSheet"},
      {"an open note wins", "n1", "*", false, "editor"},
      {"an open note wins over a notebook", "n1", "c1", true, "editor"},
  };
  const char* bodies[] = {"notebooksGrid", "notesEmptyState", "notebookSheet"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_notebooks(c.notebooks ? std::vector{notebook("c1", QStringLiteral("Biology"), 1)}
                              : std::vector<NotebookEntry>{});
    choose(c.filter);
    open_note(c.open);
    EXPECT_EQ(editor_slot_active(), std::string(c.body) == "editor");
    for (const char* body : bodies) {
      EXPECT_EQ(find(body) != nullptr, std::string(c.body) == body) << body;
    }
  }
}

TEST_F(NotesPageView, TheSidebarMarksTheChosenNotebookAndTheOpenNote) {
  const auto selected = [&](const char* name) {
    std::vector<bool> flags;
    for (QQuickItem* row : find_all(name)) flags.push_back(row->property("selected").toBool());
    return flags;
  };
  struct Case {
    const char* filter;
    bool all;
    bool inbox;
    std::vector<bool> rows;
  };
  const Case cases[] = {{"*", true, false, {false, false}},
                        {"", false, true, {false, false}},
                        {"c2", false, false, {false, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    choose(c.filter);
    EXPECT_EQ(find("allNotesRow")->property("selected").toBool(), c.all);
    EXPECT_EQ(find("inboxRow")->property("selected").toBool(), c.inbox);
    EXPECT_EQ(selected("sidebarNotebookRow"), c.rows);
  }
  QQuickItem* row = find("sidebarNoteRow");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->property("open").toBool());
  open_note("n1");
  EXPECT_TRUE(find("sidebarNoteRow")->property("open").toBool());
}

// The chosen notebook, the open note and "Import a handout" wear the accent's soft tint, and
// a note row's ring turns at 12 px inside its 14 px corners.
TEST_F(NotesPageView, TheSidebarsTintsAndRingsAreTheAccents) {
  const auto body_of = [](QQuickItem* control) -> QQuickItem* {
    if (control == nullptr) return nullptr;
    for (QQuickItem* child : control->childItems()) {
      if (child->objectName() == u"pressableBody"_qs) return child;
    }
    return nullptr;
  };
  const QColor soft = window_->theme_global()->property("accentSoft").value<QColor>();
  open_note("n1");
  choose("c2");
  QQuickItem* chosen = nullptr;
  for (QQuickItem* row : find_all("sidebarNotebookRow")) {
    if (row->property("selected").toBool()) chosen = row;
  }
  for (QQuickItem* control : {chosen, find("sidebarNoteRow"), find("importHandout")}) {
    QQuickItem* body = body_of(control);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->property("color").value<QColor>(), soft) << control->objectName().toStdString();
  }
  EXPECT_EQ(find("sidebarNoteRow")->property("ringRadius").toDouble(), 12);
}

TEST_F(NotesPageView, CountsAndTheEmptyListLineReadAsWritten) {
  for (const auto& [count, text] : std::vector<std::pair<int, const char*>>{
           {1, "1 note"}, {0, "0 notes"}, {12, "12 notes"}}) {
    window_->set_inbox_note_count(count);
    settle();
    EXPECT_EQ(find("inboxRow")->property("countText").toString(), QString::fromUtf8(text));
  }
  set_notebooks({notebook("c1", QStringLiteral("Biology"), 1, true),
                 notebook("c2", QStringLiteral("Chemistry"), 2, true)});
  const auto rows = find_all("sidebarNotebookRow");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0]->property("countText").toString(), QStringLiteral("1 note · on now"));
  EXPECT_EQ(rows[1]->property("countText").toString(), QStringLiteral("2 notes · on now"));

  set_notes({});
  for (const auto& [search, line] : std::vector<std::pair<const char*, const char*>>{
           {"", "No notes here yet."}, {"bio", "No notes match “bio”."}, {" ", "No notes match “ ”."}}) {
    window_->set_notes_search(QString::fromUtf8(search));
    settle();
    QQuickItem* text = find("noNotesLine");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(line));
  }
  set_notes({note_row(QStringLiteral("n1"), QStringLiteral("Mitosis"))});
  EXPECT_FALSE(find("noNotesLine")->isVisible());
  // The archived heading comes with the first archived class.
  EXPECT_FALSE(find("archivedHeading")->isVisible());
  ClassRow archived;
  archived.id = QStringLiteral("old");
  archived.name = QStringLiteral("Latin");
  archived.archived = true;
  window_->get_archived_classes()->set_rows(std::vector{archived});
  settle();
  EXPECT_TRUE(find("archivedHeading")->isVisible());
}

TEST_F(NotesPageView, ActionsReachTheWindowWithTheirIds) {
  std::vector<QString> filters;
  std::vector<QString> shown;
  std::vector<QString> edited;
  std::vector<std::pair<QString, bool>> class_notes;
  int new_notes = 0;
  std::vector<QString> searches;
  window_->on_open_class_notes(window_.get(), [&](const QString& id) { filters.push_back(id); });
  window_->on_select_note(window_.get(), [&](const QString& id) { shown.push_back(id); });
  window_->on_edit_class(window_.get(), [&](const QString& id) { edited.push_back(id); });
  window_->on_new_note(window_.get(), [&] { ++new_notes; });
  window_->on_search_notes(window_.get(), [&](const QString& text) { searches.push_back(text); });
  window_->on_take_class_note(window_.get(), [&](const QString& id, bool on_now) {
    class_notes.emplace_back(id, on_now);
  });
  ClassRow archived;
  archived.id = QStringLiteral("old");
  archived.name = QStringLiteral("Latin");
  window_->get_archived_classes()->set_rows(std::vector{archived});
  settle();

  click(find("allNotesRow"));
  click(find("inboxRow"));
  click(find_all("sidebarNotebookRow").at(1));
  // Space and Return on the focused row choose it again; a letter does nothing.
  QTest::keyClick(quick(), Qt::Key_Space);
  QTest::keyClick(quick(), Qt::Key_Return);
  QTest::keyClick(quick(), Qt::Key_X);
  EXPECT_EQ(filters, (std::vector<QString>{QStringLiteral("*"), QString(), QStringLiteral("c2"),
                                           QStringLiteral("c2"), QStringLiteral("c2")}));
  click(find("sidebarNoteRow"));
  click(find("archivedClassRow"));
  EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("n1")});
  EXPECT_EQ(edited, std::vector<QString>{QStringLiteral("old")});

  QQuickItem* search = find("notesSearch");
  ASSERT_NE(search, nullptr);
  click(search);
  for (const Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_O}) {
    QTest::keyClick(quick(), key, Qt::NoModifier);
  }
  QTest::keyClick(quick(), Qt::Key_Backspace);
  EXPECT_EQ(searches, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("bi"),
                                            QStringLiteral("bio"), QStringLiteral("bi")}));

  // The strip of a class notebook asks for the class's note, the Inbox's for a new note.
  NotebookHeader header;
  header.id = QStringLiteral("c1");
  header.name = QStringLiteral("Biology");
  header.live = true;
  window_->set_notebook_header(header);
  choose("c1");
  click(find("newNoteStrip"));
  header = NotebookHeader{};
  header.name = QStringLiteral("Inbox");
  window_->set_notebook_header(header);
  choose("");
  EXPECT_EQ(find_first("editClassButton", true), nullptr);
  click(find("newNoteStrip"));
  click(find("sidebarNewNote"));
  EXPECT_EQ(class_notes, (std::vector<std::pair<QString, bool>>{{QStringLiteral("c1"), true}}));
  EXPECT_EQ(new_notes, 2);
}

TEST_F(NotesPageView, PlannerTextIsNeverReadAsMarkup) {
  const QString hostile = QStringLiteral("<img src=http://127.0.0.1:9/x.png><b>Bio</b>");
  NoteEntry row = note_row(QStringLiteral("n1"), hostile);
  row.meta = hostile;
  row.preview = hostile;
  row.day_label = hostile;
  set_notes({row});
  set_notebooks({notebook("c1", hostile, 1, true)});
  ClassRow archived;
  archived.id = QStringLiteral("old");
  archived.name = hostile;
  window_->get_archived_classes()->set_rows(std::vector{archived});
  NotebookHeader header;
  header.id = QStringLiteral("c1");
  header.name = hostile;
  header.subtitle = hostile;
  window_->set_notebook_header(header);
  window_->set_long_date(hostile);
  for (const char* filter : {"*", "c1"}) {
    SCOPED_TRACE(filter);
    choose(filter);
    const int shown = markup_looking_texts();
    // Date, notebook row, note title and meta, archived row, and the body's texts.
    EXPECT_GE(shown, 6);
  }
}

// The side list stacks its cells 2 px apart: 14 px more between the last notebook and
// "DOCUMENTS", whose cell keeps 4 px under its words, and the empty list's line as tall as its
// words, with the list's notebooks or without them.
TEST_F(NotesPageView, TheSideListsHeadingAndEmptyLineStandInTheirCells) {
  set_notes({});
  for (const bool notebooks : {true, false}) {
    SCOPED_TRACE(notebooks ? "notebooks" : "no notebooks");
    set_notebooks(notebooks ? std::vector{notebook("c1", QStringLiteral("Biology"), 1)}
                            : std::vector<NotebookEntry>{});
    QQuickItem* heading = nullptr;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (item->property("text").toString() == QStringLiteral("DOCUMENTS")) heading = item;
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(find("notesSidebarList"));
    QQuickItem* line = find_first("noNotesLine", true);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(line, nullptr);
    const auto rows = find_all(notebooks ? "sidebarNotebookRow" : "inboxRow", true);
    ASSERT_FALSE(rows.empty());
    const auto top = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); };
    EXPECT_EQ(top(heading) - (top(rows.back()) + rows.back()->height()), 2 + 14 + 2);
    EXPECT_EQ(heading->height(), heading->property("contentHeight").toDouble() + 4);
    EXPECT_EQ(top(line) - (top(heading) + heading->height()), 2);
    EXPECT_EQ(line->height(), line->property("contentHeight").toDouble());
  }
}

// The sidebar's notebooks stand above its notes in one scrolling list: only those the list shows
// are made, and scrolling makes the ones it reaches.
TEST_F(NotesPageView, OnlyTheNotebookRowsInViewAreMade) {
  std::vector<NotebookEntry> rows;
  for (int i = 0; i < 300; ++i) {
    rows.push_back(notebook(("c" + std::to_string(i)).c_str(), QStringLiteral("Course %1").arg(i), 1));
  }
  set_notebooks(rows);
  const auto labels = [&] {
    std::vector<QString> shown;
    for (QQuickItem* row : find_all("sidebarNotebookRow")) shown.push_back(row->property("label").toString());
    return shown;
  };
  EXPECT_LT(labels().size(), 60u);
  QQuickItem* list = find("notesSidebarList");
  ASSERT_NE(list, nullptr);
  list->setProperty("contentY", list->property("originY").toDouble() + 150 * 60.0);
  settle();
  const auto shown = labels();
  EXPECT_LT(shown.size(), 60u);
  EXPECT_NE(std::ranges::find(shown, QStringLiteral("Course 150")), shown.end());
}

// The rendered note carries the reason its last save failed above its rows.
// Every formatting command lies whole inside the window, from the least window size up, and a
// click on its middle reaches it.
TEST_F(NotesPageView, EveryFormattingCommandIsDrawnWholeAndTakesItsClick) {
  const QSize sizes[] = {{960, 680}, {1280, 800}, {1360, 880}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    resize(size.width(), size.height());
    open_note("n1");
    QQuickItem* loader = find_first("formattingCommands", true);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader->property("item").value<QQuickItem*>(); },
                                20'000));
    settle();
    std::vector<QQuickItem*> commands;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->metaObject()->indexOfSignal("activated()") >= 0) commands.push_back(item);
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(loader);
    ASSERT_EQ(commands.size(), 23u);
    const QRectF window(0, 0, quick()->width(), quick()->height());
    QQuickItem* body = find_first("noteBody", true);
    for (QQuickItem* command : commands) {
      const QString label = command->property("label").toString();
      SCOPED_TRACE(label.toStdString());
      const QRectF drawn = command->mapRectToScene(QRectF(0, 0, command->width(), command->height()));
      EXPECT_TRUE(window.contains(drawn)) << drawn.x() << " " << drawn.right();
      if (body != nullptr) {
        EXPECT_LE(drawn.bottom(), body->mapToScene(QPointF(0, 0)).y());
      }
      QSignalSpy activated(command, SIGNAL(activated()));
      QTest::mouseClick(quick(), Qt::LeftButton, {}, drawn.center().toPoint());
      drain();
      EXPECT_EQ(activated.count(), 1);
    }
    window_->set_open_note(OpenNote{});
    settle();
  }
}

TEST_F(NotesPageView, TheRenderedNoteShowsWhyItsSaveFailed) {
  OpenNote note;
  note.id = QStringLiteral("n1");
  note.reading = true;
  note.error = QStringLiteral("Could not save this note: disk full");
  window_->set_open_note(note);
  settle();
  QQuickItem* rendered = find_first("renderedNote", true);
  ASSERT_NE(rendered, nullptr);
  const auto texts = shown_texts(rendered);
  const bool shown = std::ranges::find(texts, note.error) != texts.end();
  EXPECT_TRUE(shown);
}

// The writing surface says why the note's last save failed on one line across the editor, never
// wrapped nor cut short with an ellipsis: a reason wider than the editor runs on past its edge,
// and a screen reader still hears it whole, from the notification the line holds.
TEST_F(NotesPageView, TheWritingSurfaceKeepsWhyItsSaveFailedOnOneLine) {
  resize(960, 680);
  QString detail;
  for (int i = 0; i < 12; ++i) detail += QStringLiteral(" the disk refused the write");
  struct Case {
    const char* name;
    QString error;
    bool wider_than_editor;
  };
  const Case cases[] = {
      {"a short reason", QStringLiteral("Enter a real date as YYYY-MM-DD."), false},
      {"a reason wider than the editor", QStringLiteral("Could not save this note:") + detail, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNote note;
    note.id = QStringLiteral("n1");
    note.date = QStringLiteral("2026-13-45");
    note.error = c.error;
    window_->set_open_note(note);
    settle();
    QQuickItem* editor = find_first("noteEditor", true);
    QQuickItem* line = find_first("noteErrorLine", true);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->property("lineCount").toInt(), 1);
    EXPECT_FALSE(line->property("truncated").toBool());
    EXPECT_DOUBLE_EQ(line->mapToItem(editor, QPointF(0, 0)).x(), 0);
    EXPECT_DOUBLE_EQ(line->width(), editor->width());
    EXPECT_EQ(line->implicitWidth() > line->width(), c.wider_than_editor) << line->implicitWidth();
    const auto told = line->findChildren<AnnouncedItem*>();
    ASSERT_EQ(told.size(), 1);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(told.front());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), c.error);
  }
}

ReaderBlock reader_block(const char* kind, const char* text = "") {
  ReaderBlock block;
  block.kind = QString::fromLatin1(kind);
  block.text = QString::fromLatin1(text);
  block.styled = block.text;
  block.plain = block.text;
  block.number = 1;
  if (block.kind == QStringLiteral("table")) {
    block.table = {QStringList{QStringLiteral("Stage"), QStringLiteral("ATP")},
                   QStringList{QStringLiteral("Glycolysis"), QStringLiteral("2")}};
  }
  return block;
}

// The rendered text under `item` that reads `text`, or null.
QQuickItem* rendered_text(QQuickItem* item, const QString& text) {
  if (item->property("plainText").toString() == text) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = rendered_text(child, text)) return found;
  }
  return nullptr;
}

// Each rendered row is as tall as what its kind draws and follows the one before it 6 px on: a
// kind the reader does not draw takes no height, and a row whose kind changes in place takes the
// height of its new kind.
TEST_F(NotesPageView, TheRenderedRowsLieEndToEndAsTallAsTheirKinds) {
  ReaderBlock columns = reader_block("cols");
  columns.columns = {QVariantList{QVariant::fromValue(reader_block("p", "Left side"))},
                     QVariantList{QVariant::fromValue(reader_block("ul", "Right side")),
                                  QVariant::fromValue(reader_block("check", "Right step"))}};
  std::vector<ReaderBlock> blocks{
      reader_block("h1", "Heading"), reader_block("p", "A paragraph"), reader_block("blank"),
      reader_block("quote", "Quoted"), reader_block("ul", "Bullet"), reader_block("ol", "Numbered"),
      reader_block("check", "A step"), reader_block("code", "x = 1"), reader_block("table"),
      columns, reader_block("unknown", "Never drawn"), reader_block("p", "The end")};
  const OpenNote note = show_rendered(blocks);
  QQuickItem* view = find_first("renderedNote", true);
  ASSERT_NE(view, nullptr);

  const auto rows = [&] {
    std::vector<QQuickItem*> made;
    for (QQuickItem* child : view->property("contentItem").value<QQuickItem*>()->childItems()) {
      if (child->property("block").isValid() && child->isVisible()) made.push_back(child);
    }
    std::ranges::sort(made, {}, &QQuickItem::y);
    return made;
  };
  const auto kind_of = [](QQuickItem* row) {
    return row->property("block").value<ReaderBlock>().kind;
  };
  const auto shows = [](QQuickItem* row, const QString& text) {
    return std::ranges::any_of(shown_texts(row),
                               [&](const QString& shown) { return shown.contains(text); });
  };

  std::vector<QQuickItem*> made = rows();
  ASSERT_EQ(made.size(), blocks.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    const QString kind = kind_of(made[i]);
    SCOPED_TRACE(kind.toStdString());
    if (kind == QStringLiteral("unknown")) {
      EXPECT_EQ(made[i]->height(), 0);
    } else if (kind == QStringLiteral("blank")) {
      EXPECT_EQ(made[i]->height(), 10);
    } else {
      EXPECT_GT(made[i]->height(), 12);
    }
    if (i > 0) {
      EXPECT_DOUBLE_EQ(made[i]->y(), made[i - 1]->y() + made[i - 1]->height() + 6);
    }
  }
  EXPECT_TRUE(shows(made[9], QStringLiteral("Left side")));
  EXPECT_TRUE(shows(made[9], QStringLiteral("Right step")));
  EXPECT_GT(made[9]->height(), made[4]->height() * 2);
  EXPECT_TRUE(shows(made[8], QStringLiteral("Glycolysis")));

  // The rows keep their places: the first becomes a kind not drawn, the unknown one code.
  blocks[0] = reader_block("unknown", "Gone");
  blocks[10] = reader_block("code", "y = 2");
  note.blocks->set_rows(blocks);
  settle();
  made = rows();
  ASSERT_EQ(made.size(), blocks.size());
  EXPECT_EQ(made[0]->height(), 0);
  EXPECT_FALSE(shows(made[0], QStringLiteral("Heading")));
  EXPECT_GT(made[10]->height(), 12);
  EXPECT_TRUE(shows(made[10], QStringLiteral("y = 2")));
  for (std::size_t i = 1; i < made.size(); ++i) {
    EXPECT_DOUBLE_EQ(made[i]->y(), made[i - 1]->y() + made[i - 1]->height() + 6);
  }
}

// A code block's accent stripe runs its whole height down its left edge, cut only where the
// frame's corners round off, and its code stands 15 px in, 27 px narrower than the block; a
// table's rows take the whole table, its frame adding nothing round them.
TEST_F(NotesPageView, CodeBlocksAndTablesFillTheirFrames) {
  ReaderBlock wide = reader_block("table");
  wide.table = {QStringList{QStringLiteral("Stage"), QStringLiteral("Where"), QStringLiteral("ATP")},
                QStringList{QStringLiteral("Glycolysis"), QStringLiteral("Cytoplasm"), QStringLiteral("2")},
                QStringList{QStringLiteral("Krebs"), QStringLiteral("Matrix"), QStringLiteral("2")}};
  show_rendered({reader_block("code", "x = 1"),
                 reader_block("code", "def f(x):\n    return x * 2\n\nprint(f(21))"),
                 reader_block("table"), wide});

  const auto codes = find_all("codeBlock", true);
  ASSERT_EQ(codes.size(), 2U);
  for (QQuickItem* box : codes) {
    const qreal border = box->property("border").value<QObject*>()->property("width").toReal();
    const qreal radius = box->property("radius").toReal();
    QQuickItem* stripe = nullptr;
    QQuickItem* code = nullptr;
    for (QQuickItem* child : box->childItems()) {
      if (child->objectName() == QStringLiteral("codeStripe")) stripe = child;
      if (child->objectName() == QStringLiteral("codeText")) code = child;
    }
    ASSERT_NE(stripe, nullptr);
    ASSERT_NE(code, nullptr);
    SCOPED_TRACE(code->property("text").toString().toStdString());
    EXPECT_EQ(stripe->x(), 0);
    EXPECT_EQ(stripe->y(), 0);
    EXPECT_EQ(stripe->width(), 3);
    EXPECT_EQ(stripe->height(), box->height());
    EXPECT_TRUE(stripe->clip());
    // What it shows is the left edge of the frame's inside, rounded as the frame is.
    ASSERT_EQ(stripe->childItems().size(), 1);
    QQuickItem* shape = stripe->childItems().front();
    EXPECT_EQ(shape->x(), border);
    EXPECT_EQ(shape->y(), border);
    EXPECT_EQ(shape->height(), box->height() - 2 * border);
    EXPECT_EQ(shape->property("radius").toReal(), radius - border);
    EXPECT_GE(shape->width(), 2 * (radius - border));
    EXPECT_EQ(code->x(), 15);
    EXPECT_EQ(code->y(), 12);
    EXPECT_EQ(code->width(), box->width() - 27);
    EXPECT_EQ(box->height(), code->height() + 24);
  }

  const auto tables = find_all("noteTable", true);
  ASSERT_EQ(tables.size(), 2U);
  for (QQuickItem* table : tables) {
    QQuickItem* rows = nullptr;
    for (QQuickItem* child : table->childItems()) {
      if (child->objectName() == QStringLiteral("noteTableRows")) rows = child;
    }
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->x(), 0);
    EXPECT_EQ(rows->y(), 0);
    EXPECT_EQ(rows->width(), table->width());
    EXPECT_EQ(table->height(), rows->height());
    qreal across = 0;
    for (QQuickItem* row : rows->childItems()) {
      if (!row->isVisible() || row->height() == 0) continue;
      EXPECT_EQ(row->width(), table->width());
      qreal right = 0;
      for (QQuickItem* cell : row->childItems()) {
        if (cell->isVisible()) right = std::max(right, cell->x() + cell->width());
      }
      EXPECT_EQ(right, table->width());
      across += row->height();
    }
    EXPECT_EQ(across, table->height());
  }
  // The first cell's text stands 8 px in from the table's own edges. (A read-only TextEdit gives
  // back its Markdown as its document writes it, ending in a blank line.)
  const std::function<QQuickItem*(QQuickItem*)> stage_text = [&](QQuickItem* item) -> QQuickItem* {
    if (item->property("text").toString().trimmed() == QStringLiteral("Stage")) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = stage_text(child)) return found;
    }
    return nullptr;
  };
  QQuickItem* stage = stage_text(tables.front());
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->mapToItem(tables.front(), QPointF(0, 0)), QPointF(8, 8));
}

// A two-column section gives each column the width its content takes unwrapped and shares the
// rest equally; a column never gets narrower than its widest word, and the other gives way.
TEST_F(NotesPageView, TheColumnsOfASectionAreAsWideAsTheirContentAsks) {
  const char* long_text =
      "Mitochondria turn the energy of food into ATP through glycolysis, the Krebs cycle and the "
      "electron transport chain, which together make most of what a cell spends in a day";
  struct Case {
    const char* name;
    const char* left;
    const char* right;
    // How the left column's content width compares with the right one's (the right column
    // holds its hairline and 18 px of space besides): -1 narrower, 0 equal, 1 wider.
    int left_wider;
  };
  const Case cases[] = {
      {"a word beside a sentence that fits", "Hi", "Mitochondria make the energy", -1},
      {"a paragraph beside a word", long_text, "Osmosis", 1},
      {"the same paragraph twice", long_text, long_text, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderBlock section = reader_block("cols");
    section.columns = {QVariantList{QVariant::fromValue(reader_block("p", c.left))},
                       QVariantList{QVariant::fromValue(reader_block("p", c.right))}};
    show_rendered({reader_block("p", "Before"), section});
    auto columns = find_all("noteColumn", true);
    ASSERT_EQ(columns.size(), 2U);
    std::ranges::sort(columns, {}, &QQuickItem::x);
    QQuickItem* row = columns[0]->parentItem()->parentItem()->parentItem();
    ASSERT_TRUE(row->property("columnsRow").toBool());
    EXPECT_DOUBLE_EQ(columns[1]->x(), columns[0]->width() + 18);
    EXPECT_NEAR(columns[0]->width() + 18 + columns[1]->width(), row->width(), 0.5);
    const double left = columns[0]->width();
    const double right = columns[1]->width() - 19;
    if (c.left_wider == 0) {
      EXPECT_NEAR(left, right, 0.5);
    } else {
      EXPECT_EQ(left > right, c.left_wider > 0) << left << " beside " << right;
    }
    // Every text keeps its words whole: a short one stays on one line.
    for (QQuickItem* column : columns) {
      for (const char* text : {c.left, c.right}) {
        QQuickItem* shown = rendered_text(column, QString::fromUtf8(text));
        if (shown == nullptr) continue;
        EXPECT_LE(shown->property("contentWidth").toDouble(), shown->width() + 0.5);
        if (std::string_view(text).size() < 40) {
          EXPECT_EQ(shown->property("lineCount").toInt(), 1) << text;
        }
      }
    }
  }
}

// The rendered note scrolls sideways only where something cannot be laid out narrower than the
// view: columns at their widest words, or the one line of why the note was not saved. A long
// paragraph wraps instead, and so does a word too long to keep whole. The arrow keys move it
// sideways.
TEST_F(NotesPageView, TheRenderedNoteScrollsSidewaysOnlyForWhatCannotNarrow) {
  const auto section_of = [](const char* word, int columns) {
    ReaderBlock section = reader_block("cols");
    for (int i = 0; i < columns; ++i) {
      section.columns.push_back(QVariantList{QVariant::fromValue(reader_block("p", word))});
    }
    return section;
  };
  std::string paragraph;
  for (int i = 0; i < 40; ++i) paragraph += "the cell divides again ";
  struct Case {
    const char* name;
    std::vector<ReaderBlock> blocks;
    QString error;
    bool sideways;
  };
  const Case cases[] = {
      {"a long paragraph", {reader_block("p", paragraph.c_str())}, {}, false},
      {"six columns of long words", {reader_block("p", "Before"), section_of("Photosynthesis", 6)}, {}, true},
      {"three columns of words too long to keep",
       {section_of("Pneumonoultramicroscopicsilicovolcanoconiosis", 3)},
       {},
       false},
      {"a long reason the save failed",
       {reader_block("p", "Short")},
       QStringLiteral("Could not save this note: ") + QString::fromStdString(paragraph),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNote note;
    note.id = QStringLiteral("n1");
    note.reading = true;
    note.error = c.error;
    note.blocks = RowModel::create<ReaderBlock>(window_.get());
    note.blocks->set_rows(c.blocks);
    window_->set_open_note(note);
    settle();
    QQuickItem* view = find_first("renderedNote", true);
    ASSERT_NE(view, nullptr);
    const double wide = view->property("contentWidth").toDouble();
    EXPECT_EQ(wide > view->width() + 0.5, c.sideways) << wide << " in " << view->width();
    for (QQuickItem* row : view->property("contentItem").value<QQuickItem*>()->childItems()) {
      if (row->property("block").isValid()) {
        EXPECT_DOUBLE_EQ(row->width(), wide - 56);
      }
    }
    for (QQuickItem* column : find_all("noteColumn", true)) {
      EXPECT_GE(column->width(), c.sideways ? 100 : 0);
    }
    view->forceActiveFocus();
    const auto sideways = [&] { return view->property("contentX").toDouble(); };
    const double rest = sideways();
    // Taking the keyboard moves nothing sideways.
    EXPECT_DOUBLE_EQ(rest, view->property("originX").toDouble());
    QTest::keyClick(quick(), Qt::Key_Right);
    settle();
    EXPECT_EQ(sideways() > rest, c.sideways) << sideways();
    QTest::keyClick(quick(), Qt::Key_Left);
    settle();
    EXPECT_DOUBLE_EQ(sideways(), rest);
  }
}

// A five-column table in one column of a section, two one-word bullets in the other: at every
// window width the table's heading words stay whole, and while the table wraps the bullets'
// column keeps no room beyond what its words take.
TEST_F(NotesPageView, ATableBesideShortBulletsTakesTheRoomTheyCannotUse) {
  ReaderBlock table = reader_block("table");
  table.table = {QStringList{u"Alpha"_qs, u"Beta"_qs, u"Gamma"_qs, u"Delta"_qs, u"Epsilon"_qs},
                 QStringList{u"Mean of three runs at room temperature"_qs, u"0.34"_qs, u"0.56"_qs,
                             u"0.78"_qs, u"0.91"_qs},
                 QStringList{u"1.2"_qs, u"3.4"_qs, u"5.6"_qs, u"7.8"_qs, u"Measured twice"_qs}};
  table.table_plain = table.table;
  ReaderBlock section = reader_block("cols");
  section.columns = {QVariantList{QVariant::fromValue(table)},
                     QVariantList{QVariant::fromValue(reader_block("ul", "Mitosis")),
                                  QVariant::fromValue(reader_block("ul", "Meiosis"))}};
  show_rendered({reader_block("h1", "Columns with wide content"), section});
  const std::function<void(QQuickItem*, std::vector<QQuickItem*>&)> cell_texts =
      [&](QQuickItem* item, std::vector<QQuickItem*>& found) {
        if (item->inherits("QQuickTextEdit") && item->parentItem() != nullptr &&
            item->parentItem()->property("modelData").typeId() == QMetaType::QString) {
          found.push_back(item);
        }
        for (QQuickItem* child : item->childItems()) cell_texts(child, found);
      };
  for (const int width : {960, 1280, 1600}) {
    SCOPED_TRACE(::testing::Message() << width << " px");
    resize(width, 880);
    auto columns = find_all("noteColumn", true);
    ASSERT_EQ(columns.size(), 2U);
    std::ranges::sort(columns, {}, &QQuickItem::x);
    std::vector<QQuickItem*> cells;
    cell_texts(columns[0], cells);
    ASSERT_EQ(cells.size(), 15U);
    // A cell's text wraps where its lines unwrapped are wider than the cell gives them.
    const auto wrapped = [](QQuickItem* text) {
      return text->property("implicitWidth").toReal() > text->width() + 0.5;
    };
    bool wraps = false;
    for (QQuickItem* cell : cells) {
      const QString shown = cell->parentItem()->property("modelData").toString();
      if (!shown.contains(u' ')) {
        EXPECT_FALSE(wrapped(cell)) << shown.toStdString() << " is broken inside a word";
      }
      wraps = wraps || wrapped(cell);
    }
    const double edge = columns[1]->mapToScene(QPointF(columns[1]->width(), 0)).x();
    for (const char* word : {"Mitosis", "Meiosis"}) {
      QQuickItem* bullet = rendered_text(columns[1], QString::fromLatin1(word));
      ASSERT_NE(bullet, nullptr) << word;
      EXPECT_FALSE(wrapped(bullet)) << word;
      const double ends =
          bullet->mapToScene(QPointF(bullet->property("implicitWidth").toReal(), 0)).x();
      // A word asks for its width drawn bold, to be safe: a few pixels more than it takes.
      if (wraps) {
        EXPECT_LE(edge - ends, 16.0) << word << " leaves room while the table wraps";
      }
    }
  }
}

// A rendered table draws every divider, between its columns and between its rows, at every
// window width, in either appearance: none falls between two pixels and vanishes.
TEST_F(NotesPageView, EveryTableDividerShowsAtEveryWidth) {
  ReaderBlock table = reader_block("table");
  table.table = {QStringList{u"Stage"_qs, u"ATP"_qs, u"Where"_qs},
                 QStringList{u"Glycolysis"_qs, u"2"_qs, u"Cytoplasm"_qs},
                 QStringList{u"Krebs cycle"_qs, u"2"_qs, u"Matrix"_qs}};
  show_rendered({reader_block("p", "Before"), table});
  for (const bool dark : {false, true}) {
    window_->theme_global()->apply(dark, false);
    for (const int width : {1280, 1301, 1360, 1366, 1400}) {
      SCOPED_TRACE(::testing::Message() << (dark ? "dark " : "light ") << width << " px");
      resize(width, 880);
      QQuickItem* frame = find_first("renderedNote", true);
      ASSERT_NE(frame, nullptr);
      // The cells of the table, found by their texts.
      const std::function<QQuickItem*(QQuickItem*, const QString&)> cell_showing =
          [&](QQuickItem* item, const QString& text) -> QQuickItem* {
        if (item->property("modelData").toString() == text && item->inherits("QQuickRectangle"))
          return item;
        for (QQuickItem* child : item->childItems()) {
          if (QQuickItem* found = cell_showing(child, text)) return found;
        }
        return nullptr;
      };
      QQuickItem* first = cell_showing(frame, u"Glycolysis"_qs);
      QQuickItem* lower = cell_showing(frame, u"Krebs cycle"_qs);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(lower, nullptr);
      const QImage shot = quick()->grabWindow();
      const qreal ratio = shot.devicePixelRatio();
      const auto pixel = [&](qreal x, qreal y) {
        return shot.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
      };
      const auto differs = [](const QColor& a, const QColor& b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                         std::abs(a.blue() - b.blue())}) >= 8;
      };
      const QRectF cell = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
      const QColor inside = pixel(cell.left() + cell.width() / 2, cell.top() + 4);
      // The dividers right of the first and second cells of the middle row.
      for (int column = 1; column <= 2; ++column) {
        const qreal edge = cell.left() + column * cell.width();
        bool shown = false;
        for (qreal x = edge - 1.5; x <= edge + 1.5; x += 1) {
          shown = shown || differs(pixel(x, cell.top() + cell.height() / 2), inside);
        }
        EXPECT_TRUE(shown) << "no divider near x " << edge;
      }
      // The divider between the middle and the last row.
      const qreal row_edge = lower->mapToScene(QPointF(0, 0)).y();
      bool shown = false;
      for (qreal y = row_edge - 1.5; y <= row_edge + 1.5; y += 1) {
        shown = shown || differs(pixel(cell.left() + cell.width() / 2, y), inside);
      }
      EXPECT_TRUE(shown) << "no divider near y " << row_edge;
    }
  }
  window_->theme_global()->apply(false, false);
}

// A class's notebook: a long name while the class is on is cut short, so the NOW badge and the
// edit button stay on the sheet; Tab goes through the notes before the new-note strip.
TEST_F(NotesPageView, TheNotebookHeaderKeepsItsBadgeAndTabTakesTheRowsFirst) {
  set_notes({note_row(QStringLiteral("n1"), QStringLiteral("Mitosis")),
             note_row(QStringLiteral("n2"), QStringLiteral("Meiosis")),
             note_row(QStringLiteral("n3"), QStringLiteral("Osmosis"))});
  const auto header_of = [](const QString& name, bool live) {
    NotebookHeader header;
    header.id = QStringLiteral("c1");
    header.name = name;
    header.initials = QStringLiteral("BI");
    header.subtitle = QStringLiteral("Mon, Wed 9:00 AM · 3 notes");
    header.color_index = 2;
    header.live = live;
    return header;
  };
  struct Case {
    const char* name;
    QString title;
    bool live;
    bool cut;
  };
  const Case cases[] = {
      {"a short name on now", QStringLiteral("Biology"), true, false},
      {"a long name on now", QString(40, u'W') + QStringLiteral(" Biology"), true, true},
      {"a long name", QString(40, u'W') + QStringLiteral(" Biology"), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->set_notebook_header(header_of(c.title, c.live));
    choose("c1");
    QQuickItem* sheet = find("notebookSheet");
    QQuickItem* title = find_first("notebookTitle", true);
    QQuickItem* edit = find_first("editClassButton", true);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(edit, nullptr);
    const auto right_of = [&](QQuickItem* item) {
      return item->mapToItem(sheet, QPointF(item->width(), 0)).x();
    };
    EXPECT_LE(right_of(edit), sheet->width());
    EXPECT_EQ(title->property("truncated").toBool(), c.cut);
    QQuickItem* now = find_first("notebookNowBadge", true);
    EXPECT_EQ(now != nullptr, c.live);
    if (now != nullptr) {
      EXPECT_LE(right_of(title), now->mapToItem(sheet, QPointF(0, 0)).x());
      EXPECT_LE(right_of(now), edit->mapToItem(sheet, QPointF(0, 0)).x());
    }
  }

  find_first("editClassButton", true)->forceActiveFocus();
  settle();
  std::vector<QString> reached;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(quick(), Qt::Key_Tab);
    settle();
    QQuickItem* focused = quick()->activeFocusItem();
    reached.push_back(focused != nullptr ? focused->objectName() : QString());
  }
  const std::vector<QString> expected{
      QStringLiteral("notebookNoteRow"), QStringLiteral("notebookNoteRow"),
      QStringLiteral("notebookNoteRow"), QStringLiteral("newNoteStrip")};
  EXPECT_EQ(reached, expected);
}

// A notebook's sheet is as tall as its header, notes and strip (never under 420 px) and the page
// scrolls it whole, 32 px of page around it, rather than the notes scrolling inside it.
TEST_F(NotesPageView, TheNotebookSheetIsAsTallAsItsNotesAndThePageScrollsIt) {
  struct Case {
    const char* name;
    int notes;
    bool taller_than_page;
  };
  const Case cases[] = {
      {"an empty notebook", 0, false},
      {"two notes", 2, false},
      {"forty notes", 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<NoteEntry> rows;
    for (int i = 0; i < c.notes; ++i) {
      rows.push_back(note_row(QStringLiteral("n%1").arg(i), QStringLiteral("Note %1").arg(i)));
    }
    choose("*");
    set_notes(rows);
    choose("c1");
    QQuickItem* page = find("notebookNotes");
    QQuickItem* sheet = find("notebookSheet");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(sheet, nullptr);
    const auto top_in_page = [&] { return sheet->mapToItem(page, QPointF(0, 0)).y(); };
    EXPECT_DOUBLE_EQ(top_in_page(), 32);
    EXPECT_GE(sheet->height(), 420);
    EXPECT_EQ(sheet->height() > page->height(), c.taller_than_page) << sheet->height();

    // At the end of the page the strip closes the sheet, 24 px above its edge, and 32 px of
    // page follow it.
    const auto number = [&](const char* name) { return page->property(name).toDouble(); };
    page->setProperty("contentY",
                      std::max(number("originY") - number("topMargin"),
                               number("originY") + number("contentHeight") +
                                   number("bottomMargin") - page->height()));
    settle();
    QQuickItem* strip = find_first("newNoteStrip", true);
    ASSERT_NE(strip, nullptr);
    const double strip_end = strip->mapToItem(sheet, QPointF(0, strip->height())).y();
    const double sheet_end = sheet->mapToItem(page, QPointF(0, sheet->height())).y();
    EXPECT_LE(strip_end, sheet->height() - 24 + 0.5);
    if (c.taller_than_page) {
      EXPECT_NEAR(sheet->height() - strip_end, 24, 0.5);
      EXPECT_NEAR(sheet_end, page->height() - 32, 0.5);
    } else {
      EXPECT_DOUBLE_EQ(sheet->height(), 420);
      EXPECT_DOUBLE_EQ(top_in_page(), 32);
    }
  }
}

// Each link of a rendered text is a control of its own, laid over its words (the first line's of
// one that wraps, those of one in bold, one beside a checklist box), reached by Tab and read as a
// link by its words; when the text wraps anew, the controls follow their words.
TEST_F(NotesPageView, EachLinkIsAControlOverItsWords) {
  resize(960, 680);
  ReaderBlock paragraph = reader_block("p");
  QString filler;
  for (int i = 0; i < 14; ++i) filler += QStringLiteral(" and then some more words");
  paragraph.styled =
      QStringLiteral("Read [the textbook](<https://example.org/book>) first,") + filler +
      QStringLiteral(
          " and **[the bold notes](<https://example.org/notes>)**, then [a link whose words run on "
          "past the end of the line and wrap onto the next one](<https://example.org/wrap>).");
  paragraph.plain = QStringLiteral("Read the textbook first");
  ReaderBlock step = reader_block("check");
  step.styled = QStringLiteral("See [chapter 7](<https://example.org/ch7>)");
  step.plain = QStringLiteral("See chapter 7");
  show_rendered({paragraph, step});
  struct Want {
    const char* label;
    const char* url;
  };
  const Want wants[] = {{"the textbook", "https://example.org/book"},
                        {"the bold notes", "https://example.org/notes"},
                        {"a link whose words run on past the end of the line and wrap onto the "
                         "next one",
                         "https://example.org/wrap"},
                        {"chapter 7", "https://example.org/ch7"}};
  const auto each_lies_over_its_words = [&] {
    auto links = find_all("noteLink", true);
    std::ranges::sort(links, {}, [](QQuickItem* link) {
      const QPointF at = link->mapToScene({0, 0});
      return std::pair(at.y(), at.x());
    });
    ASSERT_EQ(links.size(), std::size(wants));
    for (std::size_t i = 0; i < links.size(); ++i) {
      SCOPED_TRACE(wants[i].label);
      QQuickItem* link = links[i];
      QQuickItem* text = link->parentItem();
      for (const qreal across : {0.2, 0.5, 0.8}) {
        const QPointF at(link->width() * across, link->height() / 2);
        const QPointF in_text = link->mapToItem(text, at);
        QString found;
        QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, found),
                                  Q_ARG(qreal, in_text.x()), Q_ARG(qreal, in_text.y()));
        EXPECT_EQ(found, QString::fromLatin1(wants[i].url)) << across;
      }
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(link);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->role(), QAccessible::Link);
      EXPECT_EQ(read->text(QAccessible::Name), QString::fromLatin1(wants[i].label));
      EXPECT_TRUE(link->activeFocusOnTab());
    }
  };
  each_lies_over_its_words();
  // A narrower window wraps the text anew, and the links follow their words.
  resize(760, 680);
  each_lies_over_its_words();
}

// A rendered paragraph's words are selected by dragging over them, tinted as the note body's
// selection, and copied by Ctrl+C; its link is drawn in the accent ink and a click on it still
// opens it.
TEST_F(NotesPageView, RenderedTextIsSelectedByDragAndCopied) {
  resize(960, 680);
  ReaderBlock paragraph = reader_block("p");
  paragraph.styled = QStringLiteral(
      "Cells divide by mitosis into two daughter cells, see [the "
      "textbook](<https://example.org/book>) tonight.");
  paragraph.plain =
      QStringLiteral("Cells divide by mitosis into two daughter cells, see the textbook tonight.");
  show_rendered({paragraph});
  QString opened;
  window_->on_open_note_link(window_.get(), [&](const QString& url) { opened = url; });
  const auto links = find_all("noteLink", true);
  ASSERT_EQ(links.size(), 1U);
  QQuickItem* link = links.front();
  QQuickItem* text = link->parentItem();
  ASSERT_NE(text, nullptr);
  QGuiApplication::clipboard()->clear();

  // The link's words are drawn in the theme's accent ink.
  const QImage shot = quick()->grabWindow();
  const QRectF words = link->mapRectToScene(QRectF(4, 0, link->width() - 8, link->height()));
  const QColor ink = window_->theme_global()->accent_ink();
  bool inked = false;
  for (int y = int(words.top()); y < int(words.bottom()) && !inked; ++y) {
    for (int x = int(words.left()); x < int(words.right()) && !inked; ++x) {
      const QColor at =
          shot.pixelColor(int(x * shot.devicePixelRatio()), int(y * shot.devicePixelRatio()));
      inked = std::max({std::abs(at.red() - ink.red()), std::abs(at.green() - ink.green()),
                        std::abs(at.blue() - ink.blue())}) <= 12;
    }
  }
  EXPECT_TRUE(inked);

  const qreal middle = link->y() + link->height() / 2;
  const QPoint from = text->mapToScene(QPointF(1, middle)).toPoint();
  const QPoint to = text->mapToScene(QPointF(link->x() - 8, middle)).toPoint();
  QTest::mousePress(quick(), Qt::LeftButton, {}, from);
  for (int step = 1; step <= 8; ++step) QTest::mouseMove(quick(), from + (to - from) * step / 8);
  QTest::mouseRelease(quick(), Qt::LeftButton, {}, to);
  settle();
  const QString selected = text->property("selectedText").toString();
  EXPECT_TRUE(selected.startsWith(QStringLiteral("Cells divide"))) << selected.toStdString();
  // The selection is tinted as the note body's is: between the words, the page shows through
  // the accent's soft tint.
  const QImage chosen = quick()->grabWindow();
  const QColor page = shot.pixelColor(from + QPoint(0, -int(link->height())));
  const QColor tinted = testing::over(window_->theme_global()->accent_soft(), page);
  int between = 0;
  int tinted_between = 0;
  for (int y = from.y() - 2; y <= from.y() + 2; ++y) {
    for (int x = from.x() + 8; x < to.x() - 8; ++x) {
      const QPoint at(int(x * shot.devicePixelRatio()), int(y * shot.devicePixelRatio()));
      if (shot.pixelColor(at) != page) continue;
      ++between;
      const QColor now = chosen.pixelColor(at);
      if (std::max({std::abs(now.red() - tinted.red()), std::abs(now.green() - tinted.green()),
                    std::abs(now.blue() - tinted.blue())}) <= 3)
        ++tinted_between;
    }
  }
  ASSERT_GT(between, 50);
  EXPECT_GT(tinted_between, between * 9 / 10) << tinted_between << " of " << between;
  QTest::keyClick(quick(), Qt::Key_C, Qt::ControlModifier);
  settle();
  EXPECT_FALSE(selected.isEmpty());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), selected);

  // Tab goes on to the text's link; words selected again from there take the keyboard back, and
  // Ctrl+C copies them.
  QTest::keyClick(quick(), Qt::Key_Tab);
  settle();
  ASSERT_TRUE(link->hasActiveFocus());
  EXPECT_EQ(text->property("selectedText").toString(), QString());
  const QPoint again = text->mapToScene(QPointF(40, middle)).toPoint();
  QTest::mousePress(quick(), Qt::LeftButton, {}, again);
  for (int step = 1; step <= 8; ++step)
    QTest::mouseMove(quick(), again + (to - again) * step / 8);
  QTest::mouseRelease(quick(), Qt::LeftButton, {}, to);
  settle();
  const QString reselected = text->property("selectedText").toString();
  EXPECT_FALSE(reselected.isEmpty());
  EXPECT_TRUE(text->hasActiveFocus());
  QTest::keyClick(quick(), Qt::Key_C, Qt::ControlModifier);
  settle();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), reselected);

  click(link);
  EXPECT_EQ(opened, QStringLiteral("https://example.org/book"));
}

// Ticking the first checklist item by mouse, or reaching it by Tab, leaves the rendered note
// where it is (a second click on the same spot finds the box again), and the box the keyboard
// is on shows its ring.
TEST_F(NotesPageView, TheChecklistStaysPutAndShowsWhereTheKeyboardIs) {
  std::vector<ReaderBlock> blocks{reader_block("check", "Read chapter 4"),
                                  reader_block("check", "Lab report")};
  const OpenNote note = show_rendered(blocks);
  QQuickItem* view = find_first("renderedNote", true);
  ASSERT_NE(view, nullptr);
  const auto boxes = [&] {
    auto found = find_all("tickBox", true);
    std::ranges::sort(found, {}, [](QQuickItem* box) { return box->mapToScene({0, 0}).y(); });
    return found;
  };
  ASSERT_EQ(boxes().size(), 2U);
  const QPointF rest = boxes()[0]->mapToScene({0, 0});
  const double rest_y = view->property("contentY").toDouble();
  const auto ring_of = [](QQuickItem* box) {
    std::function<QQuickItem*(QQuickItem*)> seek = [&](QQuickItem* item) -> QQuickItem* {
      if (item->objectName() == QStringLiteral("tickFocus")) return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = seek(child)) return found;
      }
      return nullptr;
    };
    return seek(box);
  };

  // By keyboard: into the list and along it.
  view->forceActiveFocus();
  settle();
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(quick(), Qt::Key_Tab);
    settle();
    QQuickItem* box = boxes()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(i);
    ASSERT_TRUE(box->hasActiveFocus());
    EXPECT_EQ(boxes()[0]->mapToScene({0, 0}), rest);
    QQuickItem* ring = ring_of(box);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    QQuickItem* other = ring_of(boxes()[static_cast<std::size_t>(1 - i)]);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isVisible());
  }

  // By mouse, and the rebuilt note that comes back ticked.
  click(boxes()[0]);
  blocks[0].done = true;
  note.blocks->set_rows(blocks);
  settle();
  EXPECT_EQ(boxes()[0]->mapToScene({0, 0}), rest);
  EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), rest_y);
}

// In a narrow window the class card's texts are cut short before its button rather than run
// under it; a wide one has room for them.
TEST_F(NotesPageView, TheClassCardsTextsStopBeforeItsButton) {
  show_class_card(false);
  for (const int width : {1360, 900}) {
    SCOPED_TRACE(width);
    resize(width);
    settle();
    QQuickItem* card = find("notebookClassCard");
    QQuickItem* pill = find("todaysNoteButton");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(pill, nullptr);
    const qreal pill_left = pill->mapToItem(card, QPointF(0, 0)).x();
    int texts = 0;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (item == pill || !item->isVisible()) return;
      if (QByteArray(item->metaObject()->className()) == "QQuickText") {
        ++texts;
        EXPECT_LE(item->mapToItem(card, QPointF(item->width(), 0)).x(), pill_left)
            << item->property("text").toString().toStdString();
      }
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(card);
    EXPECT_GE(texts, 3);
  }
}

// The class card's button is its own 48 px pill with a 15 px label, in either of its labels,
// not the taller action pill's 16 px one; its width follows that label.
TEST_F(NotesPageView, TheClassCardsButtonKeepsItsOwnLabelSize) {
  struct Case {
    bool on_now;
    const char* label;
  };
  for (const Case& c : {Case{true, "Today's note"}, Case{false, "Start class note"}}) {
    SCOPED_TRACE(c.label);
    show_class_card(c.on_now);
    settle();
    QQuickItem* pill = find("todaysNoteButton");
    ASSERT_NE(pill, nullptr);
    auto* label = pill->findChild<QQuickItem*>(QStringLiteral("pillLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), QString::fromUtf8(c.label));
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 15);
    EXPECT_DOUBLE_EQ(pill->height(), 48);
    EXPECT_DOUBLE_EQ(pill->property("radius").toDouble(), 24);
    EXPECT_DOUBLE_EQ(pill->width(), std::ceil(label->implicitWidth()) + 62);
  }
}

TEST_F(NotesPageView, OnlyTheNoteRowsOnScreenAreMade) {
  std::vector<NoteEntry> rows;
  for (int i = 0; i < 3000; ++i) {
    rows.push_back(note_row(QString::number(i), QStringLiteral("Note %1").arg(i)));
  }
  set_notes(rows);
  for (const char* filter : {"*", "c1"}) {
    SCOPED_TRACE(filter);
    choose(filter);
    const int sidebar = static_cast<int>(find_all("sidebarNoteRow").size());
    const int sheet = static_cast<int>(find_all("notebookNoteRow").size());
    EXPECT_GT(sidebar, 0);
    EXPECT_LT(sidebar, 200);
    EXPECT_LT(sheet, 200);
  }
}

// "New note" opens a note that takes the keyboard, so typing goes into it, from the sidebar's
// button by click or by key; a note opened from a list leaves the keyboard where it was.
TEST_F(NotesPageView, ANewNoteTakesTheKeyboard) {
  window_->on_new_note(window_.get(), [&] { open_note("fresh", true); });
  struct Case {
    const char* name;
    std::function<void()> act;
    bool title_focused;
  };
  const Case cases[] = {
      {"clicked", [&] { click(find("sidebarNewNote")); }, true},
      {"by key",
       [&] {
         find("sidebarNewNote")->forceActiveFocus(Qt::TabFocusReason);
         QTest::keyClick(quick(), Qt::Key_Return);
         settle();
       },
       true},
      {"opened from a list", [&] { open_note("n1"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_note("");
    find("sidebarNewNote")->forceActiveFocus(Qt::TabFocusReason);
    c.act();
    QQuickItem* title = find("noteTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->hasActiveFocus(), c.title_focused);
  }
}

// Once the first frame is out the window makes the note editor once, out of sight, so that the
// first note opened finds its faces and types made. That editor reads the open note as the shown
// one does: it must tell the window nothing, nor leave anything in the window, nor move the
// keyboard, whether a note is open or not.
TEST_F(NotesPageView, TheEditorMadeOutOfSightRaisesNothingAndLeavesNothing) {
  int raised = 0;
  window_->on_note_field_edited(window_.get(), [&](const QString&, const QString&) { ++raised; });
  window_->on_note_cursor_moved(window_.get(), [&](const QString&, int) { ++raised; });
  window_->on_set_note_class(window_.get(), [&](const QString&) { ++raised; });
  window_->on_close_note(window_.get(), [&] { ++raised; });
  window_->on_save_note(window_.get(), [&] { ++raised; });
  OpenNote note;
  note.id = QStringLiteral("n1");
  note.title = QStringLiteral("Mitosis");
  note.body = QStringLiteral("# Cells\nThey divide.");
  window_->set_open_note(note);
  settle();
  QQuickItem* title = find("noteTitle");
  ASSERT_NE(title, nullptr);
  title->forceActiveFocus(Qt::TabFocusReason);
  settle();

  window_->warm_pages();
  QElapsedTimer waited;
  waited.start();
  while (!window_->pages_warm() && waited.elapsed() < 30'000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_TRUE(window_->pages_warm());
  settle();

  EXPECT_EQ(raised, 0);
  EXPECT_EQ(find_all("noteEditor").size(), 1u);
  EXPECT_EQ(find_all("noteBody").size(), 1u);
  EXPECT_EQ(quick()->activeFocusItem(), title);
  EXPECT_EQ(title->property("text").toString(), QStringLiteral("Mitosis"));
  QQuickItem* body = find("noteBody");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->property("text").toString(), note.body);
}

// The note's title and body have the editing menu, by the pointer too, and its entries do what
// the keys do there: a body held in parts is selected, copied and pasted over whole, the paste
// one step of its history, and a title's paste is mended and cut to what a title stores.
TEST_F(NotesPageView, TheNotesEditingMenuActsOnTheWholeTextAsItsKeysDo) {
  QString long_body;
  for (int line = 1; line <= 8000; ++line)
    long_body += QStringLiteral("Line %1 of the handout pasted into the note\n").arg(line);
  const QString pasted_title = QStringLiteral("Line one\nLine two ") + QString(250, u'x');
  struct Case {
    const char* name;
    const char* input;
    const char* key;  // the field the note is told of
    QString stored;
    QString pasted;
    QString shown;  // after Select All and Paste
  };
  const Case cases[] = {
      {"the body, held in parts", "noteBody", "body", long_body, QStringLiteral("P"),
       QStringLiteral("P")},
      {"the title", "noteTitle", "title", QStringLiteral("Mitosis"), pasted_title,
       (QStringLiteral("Line one Line two ") + QString(250, u'x')).left(200)},
  };
  QString told_key;
  QString told;
  window_->on_note_field_edited(window_.get(), [&](const QString& key, const QString& value) {
    told_key = key;
    told = value;
  });
  int opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNote note;
    note.id = QStringLiteral("menu%1").arg(++opened);
    (std::string_view(c.key) == "body" ? note.body : note.title) = c.stored;
    window_->set_open_note(note);
    settle();
    QQuickItem* input = find_first(c.input, true);
    ASSERT_NE(input, nullptr);
    // Pressed where the input shows, inside the view that clips it (the body scrolls).
    QQuickItem* shown_in = input;
    while (!shown_in->clip() && shown_in->parentItem() != nullptr) shown_in = shown_in->parentItem();
    const auto choose_entry = [&](const QString& entry) {
      const QPointF inside(20, std::min(shown_in->height() / 2, 12.0));
      QTest::mouseClick(quick(), Qt::RightButton, {}, shown_in->mapToScene(inside).toPoint());
      settle();
      QObject* menu = nullptr;
      for (QObject* child : input->findChildren<QObject*>())
        if (child->inherits("QQuickMenu")) menu = child;
      ASSERT_NE(menu, nullptr);
      ASSERT_TRUE(menu->property("visible").toBool());
      QQuickItem* chosen = nullptr;
      for (int i = 0; i < menu->property("count").toInt(); ++i) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
        if (item != nullptr && item->property("text").toString() == entry) chosen = item;
      }
      click(chosen);
      EXPECT_FALSE(menu->property("visible").toBool());
      EXPECT_EQ(quick()->activeFocusItem(), input);
    };
    const auto shown = [&] { return input->property("text").toString(); };
    told.clear();
    choose_entry(QStringLiteral("Select All"));
    choose_entry(QStringLiteral("Copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), c.stored.size());
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == c.stored);
    EXPECT_TRUE(told.isEmpty());
    QGuiApplication::clipboard()->setText(c.pasted);
    choose_entry(QStringLiteral("Paste"));
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(told_key.toStdString(), c.key);
    EXPECT_EQ(told, c.shown);
    choose_entry(QStringLiteral("Undo"));
    EXPECT_EQ(shown().size(), c.stored.size());
    EXPECT_TRUE(shown() == c.stored);
    EXPECT_TRUE(told == c.stored);
    choose_entry(QStringLiteral("Redo"));
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(told, c.shown);
  }
}

// A note opens with its title's start in view, however long the title and whichever way it
// runs.
TEST_F(NotesPageView, ATitleOpensAtItsStart) {
  QString hebrew;
  while (hebrew.size() < 199) hebrew += QStringLiteral("\u05de\u05d4 \u05d0\u05de\u05e8 ");
  hebrew.truncate(199);
  const struct {
    const char* name;
    const char* id;
    QString title;
  } cases[] = {
      {"a long title", "n1",
       QStringLiteral("What the professor said about the midterm, the lab write-up, the reading "
                      "list for the final and the office hours moved to Thursday afternoon")},
      {"a long title starting in Hebrew", "n2", hebrew},
      {"a short one", "n3", QStringLiteral("Mitosis")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenNote note;
    note.id = QString::fromLatin1(c.id);
    note.title = c.title;
    window_->set_open_note(note);
    settle();
    QQuickItem* title = find("noteTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->property("text").toString(), c.title);
    EXPECT_EQ(title->property("cursorPosition").toInt(), 0);
    QRectF start;
    QMetaObject::invokeMethod(title, "positionToRectangle", Q_RETURN_ARG(QRectF, start),
                              Q_ARG(int, 0));
    const QRectF shown = title->parentItem()->mapRectToItem(
        title, QRectF(0, 0, title->parentItem()->width(), title->parentItem()->height()));
    EXPECT_GE(start.x(), shown.left() - 0.5);
    EXPECT_LE(start.x(), shown.right() + 0.5) << "the first letter at " << start.x();
  }
}

// The title's own editing menu is not leaving it: a long title being edited at its end stays
// where it was scrolled as the menu opens, rather than showing its start cut short.
TEST_F(NotesPageView, ATitlesOwnMenuKeepsWhatTheTitleShows) {
  OpenNote note;
  note.id = QStringLiteral("n1");
  note.title = QStringLiteral(
      "What the professor said about the midterm, the lab write-up, the reading list for the "
      "final and the office hours moved to Thursday afternoon");
  window_->set_open_note(note);
  settle();
  QQuickItem* title = find("noteTitle");
  QQuickItem* cut_short = find("noteTitleShown");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(cut_short, nullptr);
  title->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(quick(), Qt::Key_End);
  settle();
  ASSERT_FALSE(cut_short->isVisible());
  QTest::keyClick(quick(), Qt::Key_Menu);
  settle();
  ASSERT_FALSE(title->hasActiveFocus()) << "the menu holds the keyboard";
  EXPECT_FALSE(cut_short->isVisible()) << "as the menu opened";
  QTest::keyClick(quick(), Qt::Key_Escape);
  settle();
  ASSERT_TRUE(title->hasActiveFocus());
  EXPECT_FALSE(cut_short->isVisible()) << "back from the menu";
  QQuickItem* elsewhere = find("sidebarNewNote");
  ASSERT_NE(elsewhere, nullptr);
  elsewhere->forceActiveFocus(Qt::TabFocusReason);
  settle();
  EXPECT_TRUE(cut_short->isVisible()) << "once left";
}

// A notebook whose list loses rows (another notebook chosen, a note deleted) keeps the rows it
// made for reuse: they still hold their old notes, so they stay out of sight, of Tab and of the
// screen reader until they show a note of this list, and are let go once the list rests.
TEST_F(NotesPageView, RowsKeptForReuseStayOutOfTheTabOrder) {
  std::vector<NoteEntry> rows;
  for (int i = 0; i < 6; ++i)
    rows.push_back(note_row(QString::number(i), QStringLiteral("Note %1").arg(i)));
  set_notes(rows);
  choose("c1");
  ASSERT_EQ(find_all("notebookNoteRow", true).size(), 6u);
  set_notes({note_row(QStringLiteral("0"), QStringLiteral("Note 0"))});
  const auto tab_stops = [&] {
    std::vector<std::string> names;
    for (QQuickItem* row : find_all("notebookNoteRow"))
      if (row->isVisible() && row->activeFocusOnTab())
        names.push_back(row->property("title").toString().toStdString());
    return names;
  };
  EXPECT_EQ(tab_stops(), std::vector<std::string>{"Note 0"});
  ASSERT_TRUE(timer_done(QStringLiteral("notebookLetGo")));
  EXPECT_EQ(find_all("notebookNoteRow").size(), 1u);
}

// The magnifier sits over the study sheet's search field and takes no input: a click on it
// puts the keyboard in the field, where typing searches the note.
TEST_F(NotesPageView, TheStudySearchIconLetsAClickThroughToTheField) {
  std::vector<QString> searches;
  window_->note_tools_actions()->on_study_search_edited(
      window_.get(), [&](const QString& text) { searches.push_back(text); });
  window_->set_sheet(static_cast<int>(SheetId::StudyThisNoteSheet));
  settle();
  QQuickItem* icon = find_first("studySearchIcon", true);
  QQuickItem* field = find_first("studySearch", true);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(field, nullptr);
  const QRectF icon_box = icon->mapRectToItem(field, QRectF(0, 0, icon->width(), icon->height()));
  EXPECT_EQ(icon_box, QRectF(13, 13, 16, 16));
  EXPECT_FALSE(field->property("inputFocused").toBool());
  click(icon);
  EXPECT_TRUE(field->property("inputFocused").toBool());
  QTest::keyClick(quick(), Qt::Key_O);
  EXPECT_EQ(searches, std::vector<QString>{QStringLiteral("o")});
}

// The study sheet: its larger title, its cells 18 px apart, and each result in a clear well
// with 14 px of padding, its small pills 13 px, Copy outlined and the answer's toggle tinted.
TEST_F(NotesPageView, TheStudySheetSpacesItsCellsAndSetsItsResultsInClearWells) {
  NoteToolsActions* actions = window_->note_tools_actions();
  NoteTools tools = actions->get_note_tools();
  if (tools.outline_rows == nullptr) tools.outline_rows = RowModel::create<StudyRow>(window_.get());
  StudyRow question;
  question.heading = QStringLiteral("QUESTIONS");
  question.text = QStringLiteral("_____ is released in small steps.");
  question.detail = QStringLiteral("Energy");
  question.citation = QStringLiteral("\u201cEnergy is released in small steps.\u201d \u2014 Cells");
  question.quoted = true;
  tools.outline_rows->set_rows(std::vector<StudyRow>{question});
  actions->set_note_tools(tools);
  window_->set_sheet(static_cast<int>(SheetId::StudyThisNoteSheet));
  settle();
  Theme* theme = window_->theme_global();
  const auto scene = [](QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  };

  QQuickItem* title = find_first("sheetTitle", true);
  QQuickItem* search = find_first("studySearch", true);
  QQuickItem* intro = find_first("studyIntro", true);
  QQuickItem* results = find_first("studyResults", true);
  QQuickItem* card = find_first("studyResultCard", true);
  QQuickItem* copy = find_first("studyCopy", true);
  QQuickItem* toggle = find_first("studyAnswerToggle", true);
  for (QQuickItem* item : {title, search, intro, results, card, copy, toggle}) {
    ASSERT_NE(item, nullptr);
  }
  EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), theme->type_title_large());
  EXPECT_DOUBLE_EQ(scene(intro).top() - scene(search).bottom(), 18);
  EXPECT_DOUBLE_EQ(scene(results).top() - scene(intro).bottom(), 18);

  EXPECT_EQ(card->property("radius").toDouble(), 18);
  const QColor well = card->property("color").value<QColor>();
  EXPECT_EQ(well.rgb(), theme->track().rgb());
  EXPECT_NEAR(well.alphaF(), theme->opacity_well(), 0.01);
  QQuickItem* text = card->childItems().front()->childItems().front();
  EXPECT_DOUBLE_EQ(scene(text).left() - scene(card).left(), 14);
  EXPECT_DOUBLE_EQ(scene(text).width(), card->width() - 28);

  EXPECT_EQ(copy->property("borderWidth").toDouble(), 1);
  EXPECT_EQ(copy->property("borderColor").value<QColor>(), theme->line());
  EXPECT_EQ(toggle->property("fill").value<QColor>(), theme->accent_soft());
  for (QQuickItem* pill : {copy, toggle}) {
    QQuickItem* label = shown_within(pill, "buttonLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), theme->type_caption());
  }
}

// The notebook's new-note strip is edged in the neutral class colour and fills with the card at
// 60 % while hovered; a recently edited note of no class has the faint line's dot, a note of a
// class its class colour.
TEST_F(NotesPageView, TheStripAndTheRecentDotsTakeTheirColours) {
  Theme* theme = window_->theme_global();
  NotesHome home = window_->get_notes_home();
  if (home.recent == nullptr) home.recent = RowModel::create<RecentNoteRow>(window_.get());
  home.recent->set_rows(std::vector<RecentNoteRow>{
      {QStringLiteral("n1"), QStringLiteral("Books to borrow"), QStringLiteral("Inbox · Today"), -1},
      {QStringLiteral("n2"), QStringLiteral("Mitosis"), QStringLiteral("Biology · Today"), 2}});
  window_->set_notes_home(home);
  const auto body_of = [](QQuickItem* control) -> QQuickItem* {
    for (QQuickItem* child : control->childItems()) {
      if (child->objectName() == QStringLiteral("pressableBody")) return child;
    }
    return nullptr;
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme->apply(dark, false);
    choose("*");
    const auto rows = find_all("recentNoteRow", true);
    ASSERT_EQ(rows.size(), 2U);
    for (QQuickItem* row : rows) {
      QQuickItem* dot = nullptr;
      std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (dot == nullptr && item->inherits("QQuickRectangle") && item->width() == 10 &&
            item->height() == 10)
          dot = item;
        for (QQuickItem* child : item->childItems()) visit(child);
      };
      visit(row);
      ASSERT_NE(dot, nullptr);
      const int colour = row->property("record").value<RecentNoteRow>().color_index;
      EXPECT_EQ(dot->property("color").value<QColor>(),
                colour < 0 ? theme->line_strong() : theme->classListColor(colour));
    }

    choose("c1");
    QQuickItem* strip = find_first("newNoteStrip", true);
    ASSERT_NE(strip, nullptr);
    QQuickItem* body = body_of(strip);
    ASSERT_NE(body, nullptr);
    QObject* border = body->property("border").value<QObject*>();
    EXPECT_EQ(border->property("color").value<QColor>(), theme->class_neutral());
    EXPECT_DOUBLE_EQ(border->property("width").toReal(), 1.5);
    QTest::mouseMove(quick(), strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2)).toPoint());
    settle();
    QColor hovered = theme->card();
    hovered.setAlphaF(0.6f);
    const QColor shown = body->property("color").value<QColor>();
    EXPECT_EQ(shown.rgb(), hovered.rgb());
    EXPECT_NEAR(shown.alphaF(), 0.6, 0.01);
    QTest::mouseMove(quick(), QPoint(2, 2));
    settle();
  }
  theme->apply(false, false);
  settle();
}

// The writing surface's class chips: an unselected chip is edged in white at 12 % in the dark
// appearance only, the chosen one not at all.
TEST_F(NotesPageView, TheClassChipsAreEdgedInTheDarkOnly) {
  Theme* theme = window_->theme_global();
  for (const char* class_id : {"c1", ""}) {
    OpenNote note;
    note.id = QStringLiteral("n1");
    note.class_id = QString::fromLatin1(class_id);
    window_->set_open_note(note);
    settle();
    const bool selected = note.class_id.isEmpty();
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(dark ? "dark" : "light") + (selected ? ", chosen" : ""));
      theme->apply(dark, false);
      settle();
      QQuickItem* chip = nullptr;
      for (QQuickItem* label : find_all("classChipLabel", true)) {
        if (label->property("text").toString() == QStringLiteral("Inbox")) chip = label->parentItem();
      }
      while (chip != nullptr && chip->objectName() != QStringLiteral("pressableBody")) chip = chip->parentItem();
      ASSERT_NE(chip, nullptr);
      QObject* border = chip->property("border").value<QObject*>();
      EXPECT_DOUBLE_EQ(border->property("width").toReal(), dark && !selected ? 1.0 : 0.0);
      if (dark && !selected) {
        EXPECT_EQ(border->property("color").value<QColor>(), theme->highlight());
      }
    }
  }
  theme->apply(false, false);
  window_->set_open_note(OpenNote{});
  settle();
}

}  // namespace notes_page_view_test
}  // namespace quillmark::app
