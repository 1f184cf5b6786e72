// Lists that can grow long, built in the real window offscreen: each makes only the rows its
// page shows, a row made on the way down still acts on its own record, and the item Tab reaches
// in a scrolling list is scrolled into its view. The sideways chip strips likewise, across.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <ranges>
#include <string>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QTest>

#include "app/composition/main_window.hpp"
#include "app/features/classes/timetable_paste_actions.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/window_records.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/list_walk.hpp"
#include "ui/printed_messages.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace long_lists_view_test {

class LongLists : public testing::ShownWindow {
 protected:
  using Read = std::function<QString(QQuickItem*)>;

  void SetUp() override { show_window(); }

  void open(PageId page) {
    window_->set_page(page);
    settle();
  }
  // Today's class choices, which the class strips and grids read: "Course 0" to "Course n-1".
  void set_class_choices(int count, bool no_classes) {
    TodayView today = window_->get_today_view();
    today.no_classes = no_classes;
    if (today.class_choices == nullptr) {
      today.class_choices = RowModel::create<ClassChoiceEntry>(window_.get());
    }
    std::vector<ClassChoiceEntry> choices;
    for (int i = 0; i < count; ++i) {
      choices.push_back({QStringLiteral("c%1").arg(i), QStringLiteral("Course %1").arg(i), i % 9});
    }
    today.class_choices->set_rows(choices);
    window_->set_today_view(today);
  }
  // What each made row of that object name shows.
  std::vector<QString> made(const char* row, const Read& read) const {
    std::vector<QString> shown;
    for (QQuickItem* item : find_all(row)) shown.push_back(read(item));
    return shown;
  }
  // Clicks the made row that shows `wanted`, or its child named `part`.
  void click_made(const char* row, const Read& read, const QString& wanted,
                  const char* part = nullptr) {
    for (QQuickItem* item : find_all(row)) {
      if (read(item) != wanted) continue;
      if (part == nullptr) return click(item);
      for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QString::fromLatin1(part)) return click(child);
      }
    }
    ADD_FAILURE() << "no made row shows " << wanted.toStdString();
  }
  // The keyboard's item lies wholly inside the visible part of `view`, down it or across it.
  void expect_focus_in_view(QQuickItem* view, int step, Qt::Orientation along = Qt::Vertical) {
    QQuickItem* focused = quick()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    const QRectF box =
        focused->mapRectToItem(view, QRectF(0, 0, focused->width(), focused->height()));
    if (along == Qt::Horizontal) {
      EXPECT_GE(box.left(), 0) << "step " << step;
      EXPECT_LE(box.right(), view->width()) << "step " << step;
      return;
    }
    EXPECT_GE(box.top(), 0) << "step " << step;
    EXPECT_LE(box.bottom(), view->height()) << "step " << step;
  }
  // Few rows made at the top; after scrolling the page to row `index`, still few, that one among
  // them.
  void expect_made_only_in_view(const char* scroller, const char* row, const Read& read, int index,
                                double gap, const QString& at_index) {
    EXPECT_FALSE(made(row, read).empty());
    EXPECT_LT(made(row, read).size(), 60U);
    ASSERT_TRUE(scroll_page_to_row(scroller, row, index, gap));
    const auto shown = made(row, read);
    EXPECT_LT(shown.size(), 60U);
    EXPECT_NE(std::ranges::find(shown, at_index), shown.end());
  }
};

QString name_of(QQuickItem* row) { return row->property("name").toString(); }

void set_grade_classes(MainWindow& window, int count) {
  GradesView view = window.get_grades_view();
  if (view.class_rows == nullptr) view.class_rows = RowModel::create<GradeClassLine>(&window);
  std::vector<GradeClassLine> rows;
  for (int i = 0; i < count; ++i) {
    GradeClassLine row;
    row.key = QStringLiteral("c%1").arg(i);
    row.name = QStringLiteral("Course %1").arg(i);
    row.initials = QStringLiteral("C%1").arg(i % 10);
    row.count_text = QStringLiteral("3 grades");
    row.percent_text = QStringLiteral("88%");
    row.letter = QStringLiteral("B+");
    row.bar = 0.88F;
    row.color = i % 9;
    rows.push_back(row);
  }
  view.class_rows->set_rows(rows);
  window.set_grades_view(view);
}

TEST_F(LongLists, TheGradesPageMakesOnlyTheClassRowsInView) {
  set_grade_classes(*window_, 300);
  open(PageId::Grades);
  expect_made_only_in_view("gradesScroller", "gradesClassRow", name_of, 150, 4,
                           QStringLiteral("Course 150"));
  QString chosen;
  window_->on_select_grades_class(window_.get(), [&](const QString& id) { chosen = id; });
  click_made("gradesClassRow", name_of, QStringLiteral("Course 150"));
  EXPECT_EQ(chosen, QStringLiteral("c150"));
}

// With no class, the card offers to add one instead of listing rows.
TEST_F(LongLists, AnEmptyTermOffersToAddAClass) {
  open(PageId::Grades);
  set_grade_classes(*window_, 0);
  settle();
  EXPECT_TRUE(made("gradesClassRow", name_of).empty());
  EXPECT_NE(find_first("addFirstClass", true), nullptr);
  set_grade_classes(*window_, 2);
  settle();
  EXPECT_EQ(made("gradesClassRow", name_of).size(), 2U);
  EXPECT_EQ(find_first("addFirstClass", true), nullptr);
}

// Today's "Add class" takes the cell after the last class, however far down the page has
// scrolled: a grid whose window ran past its last row of classes drew them lower, under the
// button.
TEST_F(LongLists, TodaysAddClassFollowsTheLastClassAtThePagesEnd) {
  set_class_choices(200, false);
  open(PageId::Today);
  QQuickItem* page = find_first("todayScroller");
  ASSERT_NE(page, nullptr);
  page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
  settle();
  QQuickItem* add = find_first("addClassButton", true);
  ASSERT_NE(add, nullptr);
  const QRectF add_box = add->mapRectToScene(QRectF(0, 0, add->width(), add->height()));
  const auto chips = find_all("myClassChip", true);
  ASSERT_FALSE(chips.empty());
  qreal lowest = 0;
  for (QQuickItem* chip : chips) {
    const QRectF box = chip->mapRectToScene(QRectF(0, 0, chip->width(), chip->height()));
    EXPECT_FALSE(box.intersects(add_box)) << chip->property("name").toString().toStdString();
    lowest = std::max(lowest, box.bottom());
  }
  // The classes' last row ends a gap above the button's row.
  EXPECT_LT(lowest, add_box.top());
  EXPECT_LE(add_box.bottom(),
            page->mapRectToScene(QRectF(0, 0, page->width(), page->height())).bottom());
}

// Three classes at one hour on Monday and one on Tuesday: the two drawn under the third make no
// label, and the keyboard brings each forward with its label, in the list's order.
TEST_F(LongLists, ACrowdedWeekLabelsOnlyTheBlocksInSightAndTheOneWithTheKeyboard) {
  WeekView week = window_->get_week();
  if (week.blocks == nullptr) week.blocks = RowModel::create<WeekBlockRow>(window_.get());
  const auto row = [](const char* name, int day, bool covered) {
    const QString text = QString::fromLatin1(name);
    return WeekBlockRow{text,
                        text,
                        QStringLiteral("9:00"),
                        text + QStringLiteral(", 9:00 AM"),
                        day,
                        62,
                        62,
                        false,
                        0,
                        covered};
  };
  week.blocks->set_rows(std::vector<WeekBlockRow>{row("Bio", 0, true), row("Chem", 0, true),
                                                  row("Math", 0, false), row("Art", 1, false)});
  week.grid_height = 620;
  window_->set_week(week);
  open(PageId::Week);

  const auto labels = [&] {
    std::vector<QString> out;
    for (QQuickItem* name : find_all("weekBlockName", true))
      out.push_back(name->property("text").toString());
    std::ranges::sort(out);
    return out;
  };
  EXPECT_EQ(labels(), (std::vector<QString>{QStringLiteral("Art"), QStringLiteral("Math")}));
  // The covered blocks come in the frames after the first.
  const auto blocks_made = [&](std::size_t count) {
    for (int frame = 0; frame < 20 && find_all("weekBlock").size() < count; ++frame) settle();
    return find_all("weekBlock");
  };
  const auto blocks = blocks_made(4);
  ASSERT_EQ(blocks.size(), 4U);

  const auto block_named = [&](const QString& name) -> QQuickItem* {
    for (QQuickItem* b : blocks) {
      if (b->property("shortName").toString() == name) return b;
    }
    return nullptr;
  };
  QQuickItem* bio = block_named(QStringLiteral("Bio"));
  ASSERT_NE(bio, nullptr);
  // The covered blocks, made after the page's first frame, take their places in the Tab order.
  std::vector<QString> order;
  for (QQuickItem* item = bio; item != nullptr && order.size() < 4;
       item = item->nextItemInFocusChain(true)) {
    order.push_back(item->property("shortName").toString());
  }
  EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("Bio"), QStringLiteral("Chem"),
                                         QStringLiteral("Math"), QStringLiteral("Art")}));
  bio->forceActiveFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(labels(), (std::vector<QString>{QStringLiteral("Art"), QStringLiteral("Bio"),
                                            QStringLiteral("Math")}));
  const auto drawn_over = [](const QQuickItem* a, const QQuickItem* b) { return a->z() > b->z(); };
  for (QQuickItem* other : blocks) {
    if (other != bio) {
      EXPECT_TRUE(drawn_over(bio, other));
    }
  }

  QTest::keyClick(quick(), Qt::Key_Tab);
  settle();
  QQuickItem* chem = block_named(QStringLiteral("Chem"));
  EXPECT_EQ(quick()->activeFocusItem(), chem);
  EXPECT_EQ(labels(), (std::vector<QString>{QStringLiteral("Art"), QStringLiteral("Chem"),
                                            QStringLiteral("Math")}));
  // Back under the later blocks of its day.
  EXPECT_TRUE(drawn_over(block_named(QStringLiteral("Math")), bio));
  const auto rings = find_all("focusRing", true);
  ASSERT_EQ(rings.size(), 1U);
  EXPECT_TRUE(chem->isAncestorOf(rings[0]));

  // The block brought forward opens its card by key and by a click on it, and keeps the
  // keyboard and its face through the click.
  std::vector<QString> opened;
  window_->on_open_class_detail(window_.get(),
                                [&](const QString& key, int) { opened.push_back(key); });
  QTest::keyClick(quick(), Qt::Key_Space);
  click(chem);
  settle();
  EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("Chem"), QStringLiteral("Chem")}));
  EXPECT_EQ(quick()->activeFocusItem(), chem);
  EXPECT_EQ(labels(), (std::vector<QString>{QStringLiteral("Art"), QStringLiteral("Chem"),
                                            QStringLiteral("Math")}));

  // Held down, the face shrinks as every control does, and comes back once let go.
  QQuickItem* face = nullptr;
  for (QQuickItem* f : find_all("weekBlockFace")) {
    if (chem->isAncestorOf(f)) face = f;
  }
  ASSERT_NE(face, nullptr);
  const QPoint centre = face->mapToScene(QPointF(face->width() / 2, face->height() / 2)).toPoint();
  const auto settled_scale = [&](bool shrunk) {
    const auto done = [&] { return shrunk ? face->scale() < 0.99 : face->scale() == 1.0; };
    // Waited on itself: the press runs for a time, and frames that come quickly pass no measure
    // of it.
    (void)QTest::qWaitFor(done, 20'000);
    return face->scale();
  };
  QTest::mousePress(quick(), Qt::LeftButton, {}, centre);
  EXPECT_LT(settled_scale(true), 0.99);
  QTest::mouseRelease(quick(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(settled_scale(false), 1.0);
  settle();
  EXPECT_EQ(opened.size(), 3U);
  EXPECT_EQ(quick()->activeFocusItem(), chem);

  // A meeting added once the page is settled, covered or not, is made too.
  week.blocks->set_rows(std::vector<WeekBlockRow>{row("Bio", 0, true), row("Chem", 0, true),
                                                  row("Math", 0, false), row("Art", 1, false),
                                                  row("Dance", 2, true), row("Drama", 3, false)});
  EXPECT_EQ(blocks_made(6).size(), 6U);
  EXPECT_EQ(labels(), (std::vector<QString>{QStringLiteral("Art"), QStringLiteral("Chem"),
                                            QStringLiteral("Drama"), QStringLiteral("Math")}));
}

// A week of many meetings each day, listed latest first, most of them wholly under a later one;
// their names by day, then time, and at one time in the list's order, as Tab goes.
struct CrowdedWeek {
  std::vector<WeekBlockRow> rows;
  std::vector<QString> by_time;
};

CrowdedWeek crowded_week(int days, int per_day) {
  CrowdedWeek week;
  for (int day = 0; day < days; ++day) {
    // Two halves of the day's list, each latest first, so two blocks at each time, one in each
    // half. In sight (so made first): the first of the second half, the latest, and the last
    // few, the earliest, whose partners at their times come before it in the list.
    std::vector<std::pair<float, int>> times;
    for (int i = 0; i < per_day; ++i) {
      const QString name = QStringLiteral("D%1-%2").arg(day).arg(i);
      const auto offset = static_cast<float>((per_day - 1 - i) % (per_day / 2) * 4);
      const bool in_sight = i == per_day / 2 || i >= per_day - 3;
      week.rows.push_back(WeekBlockRow{name, name, QStringLiteral("9:00"), name, day, offset, 62,
                                       false, 0, !in_sight});
      times.emplace_back(offset, i);
    }
    std::ranges::sort(times);
    for (const auto& [offset, i] : times)
      week.by_time.push_back(QStringLiteral("D%1-%2").arg(day).arg(i));
  }
  return week;
}

// Tab goes down each day by time, day by day, and reaches every block from the first key press,
// before the frames that make the covered ones; Shift+Tab goes back the same way.
TEST_F(LongLists, OnACrowdedWeekTabGoesDownEachDayByTimeFromTheFirstKey) {
  constexpr int kPerDay = 120;
  WeekView week = window_->get_week();
  if (week.blocks == nullptr) week.blocks = RowModel::create<WeekBlockRow>(window_.get());
  const auto [rows, by_time] = crowded_week(7, kPerDay);
  week.blocks->set_rows(rows);
  week.grid_height = 620;
  window_->set_week(week);
  // The key comes as the page appears: once what it made first is ordered, before the frames
  // that make the rest.
  window_->set_page(PageId::Week);
  QCoreApplication::processEvents();
  const auto blocks = find_all("weekBlock");
  ASSERT_LT(blocks.size(), by_time.size()) << "the covered blocks were all made before the first key";
  // From the first made, which is second: the first is under another.
  QQuickItem* first = nullptr;
  for (QQuickItem* b : blocks) {
    if (b->property("shortName").toString() == by_time[1]) first = b;
  }
  ASSERT_NE(first, nullptr);
  first->forceActiveFocus(Qt::TabFocusReason);
  const auto focused_name = [&] {
    QQuickItem* item = quick()->activeFocusItem();
    return item != nullptr ? item->property("shortName").toString() : QString();
  };
  std::vector<QString> reached{focused_name()};
  for (std::size_t i = 2; i < by_time.size(); ++i) {
    QTest::keyClick(quick(), Qt::Key_Tab);
    reached.push_back(focused_name());
  }
  EXPECT_TRUE(std::ranges::equal(reached, by_time | std::views::drop(1)));
  std::vector<QString> back;
  for (int i = 0; i < kPerDay + 2; ++i) {
    back.push_back(focused_name());
    QTest::keyClick(quick(), Qt::Key_Backtab);
  }
  EXPECT_TRUE(std::ranges::equal(back, std::views::reverse(by_time) | std::views::take(kPerDay + 2)));
  first->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(quick(), Qt::Key_Backtab);
  EXPECT_EQ(focused_name(), by_time.front());
}

// The week's blocks a screen reader is told of, in its order: name, and whether each can take
// the keyboard and is shown.
struct Listed {
  QString name;
  bool focusable = false;
  bool invisible = false;
  bool operator==(const Listed&) const = default;
};

void PrintTo(const Listed& listed, std::ostream* out) {
  *out << listed.name.toStdString() << (listed.focusable ? " focusable" : "")
       << (listed.invisible ? " invisible" : "");
}

bool is_block(QAccessibleInterface* element) {
  return element->role() == QAccessible::Button &&
         element->text(QAccessible::Name).startsWith(QLatin1Char('D'));
}

std::vector<Listed> listed_blocks(QQuickWindow* window) {
  std::vector<Listed> out;
  for (QAccessibleInterface* element : testing::listed_elements(window)) {
    if (is_block(element)) {
      out.push_back({element->text(QAccessible::Name), element->state().focusable != 0,
                     element->state().invisible != 0});
    }
  }
  return out;
}

QAccessibleInterface* listed_block(QQuickWindow* window, const QString& name) {
  for (QAccessibleInterface* element : testing::listed_elements(window)) {
    if (is_block(element) && element->text(QAccessible::Name) == name) return element;
  }
  return nullptr;
}

// On a crowded week a screen reader lists every meeting as the page appears, before the frames
// that make the blocks wholly covered by later ones: each a button that takes the keyboard, in
// the order Tab goes, as it lists them once every block is made. Pressed, or given the keyboard,
// by the screen reader there, a covered one acts as its block does.
TEST_F(LongLists, OnACrowdedWeekAScreenReaderListsEveryMeetingFromTheFirstFrame) {
  const testing::ScreenReaderListening listening;
  WeekView week = window_->get_week();
  if (week.blocks == nullptr) week.blocks = RowModel::create<WeekBlockRow>(window_.get());
  const auto [rows, by_time] = crowded_week(7, 120);
  week.blocks->set_rows(rows);
  week.grid_height = 620;
  window_->set_week(week);
  window_->set_page(PageId::Week);
  QCoreApplication::processEvents();
  ASSERT_LT(find_all("weekBlock").size(), by_time.size()) << "every block was made at once";
  std::vector<Listed> expected;
  for (const QString& name : by_time) expected.push_back({name, true, false});
  EXPECT_EQ(listed_blocks(quick()), expected);
  // Each is found where its parent, the window, says it is, as a screen reader walks the tree.
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(quick());
  for (QAccessibleInterface* element : testing::listed_elements(quick())) {
    if (!is_block(element)) continue;
    QAccessibleInterface* up = element->parent();
    ASSERT_EQ(up, top) << element->text(QAccessible::Name).toStdString();
    EXPECT_EQ(up->child(up->indexOfChild(element)), element)
        << element->text(QAccessible::Name).toStdString();
  }

  // A covered meeting pressed opens its class; given the keyboard, its block has it, in the
  // place the screen reader was told of, and the list stays as it was.
  std::vector<QString> opened;
  window_->on_open_class_detail(window_.get(),
                                [&](const QString& key, int) { opened.push_back(key); });
  const QString covered = rows[10].caption;
  ASSERT_TRUE(rows[10].covered);
  for (QQuickItem* block : find_all("weekBlock"))
    ASSERT_NE(block->property("shortName").toString(), covered) << "already made";
  QAccessibleInterface* listed = listed_block(quick(), covered);
  ASSERT_NE(listed, nullptr);
  const QRect place = listed->rect();
  EXPECT_FALSE(place.isEmpty());
  ASSERT_NE(listed->actionInterface(), nullptr);
  listed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press acts once the call is answered.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(opened, std::vector<QString>{covered});
  listed = listed_block(quick(), covered);
  ASSERT_NE(listed, nullptr);
  listed->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  settle();
  QQuickItem* focused = quick()->activeFocusItem();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->objectName(), QStringLiteral("weekBlock"));
  EXPECT_EQ(focused->property("shortName").toString(), covered);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(focused)->rect(), place);
  EXPECT_EQ(find_all("weekBlock").size(), by_time.size());
  EXPECT_EQ(listed_blocks(quick()), expected);
}

// The rows changing while the covered meetings are still listed without their blocks: the
// screen reader then finds the new week's meetings, each once, with every block made.
TEST_F(LongLists, ACrowdedWeekChangedBeforeItsBlocksAreMadeListsTheNewWeek) {
  const testing::ScreenReaderListening listening;
  WeekView week = window_->get_week();
  if (week.blocks == nullptr) week.blocks = RowModel::create<WeekBlockRow>(window_.get());
  const CrowdedWeek before = crowded_week(7, 40);
  week.blocks->set_rows(before.rows);
  week.grid_height = 620;
  window_->set_week(week);
  window_->set_page(PageId::Week);
  QCoreApplication::processEvents();
  ASSERT_LT(find_all("weekBlock").size(), before.by_time.size()) << "every block was made at once";

  const auto [rows, by_time] = crowded_week(5, 20);
  week.blocks->set_rows(rows);
  for (int frame = 0; frame < 20 && find_all("weekBlock").size() != by_time.size(); ++frame) settle();
  EXPECT_EQ(find_all("weekBlock").size(), by_time.size());
  settle();
  std::vector<Listed> expected;
  for (const QString& name : by_time) expected.push_back({name, true, false});
  EXPECT_EQ(listed_blocks(quick()), expected);
}

TEST_F(LongLists, AWeekWithoutMeetingsSettlesWithoutAComplaint) {
  WeekView week = window_->get_week();
  if (week.blocks == nullptr) week.blocks = RowModel::create<WeekBlockRow>(window_.get());
  week.blocks->set_rows(std::vector<WeekBlockRow>{});
  window_->set_week(week);
  const auto said = testing::messages_during([&] {
    open(PageId::Week);
    settle();
  });
  EXPECT_EQ(said, std::vector<std::string>{});
  EXPECT_TRUE(find_all("weekBlock").empty());
}

// A meeting moved to another time in its own row of the list moves in the Tab order too: the
// page hears its blocks' rows change.
TEST_F(LongLists, AMeetingMovedToAnotherTimeMovesInTheTabOrder) {
  WeekView week = window_->get_week();
  if (week.blocks == nullptr) week.blocks = RowModel::create<WeekBlockRow>(window_.get());
  const auto row = [](const char* name, float offset) {
    const QString n = QString::fromLatin1(name);
    return WeekBlockRow{n, n, QStringLiteral("9:00"), n, 0, offset, 40, false, 0, false};
  };
  week.blocks->set_rows(std::vector{row("A", 0), row("B", 100), row("C", 200)});
  week.grid_height = 620;
  window_->set_week(week);
  open(PageId::Week);
  settle();
  // The blocks Tab reaches from the one named `from`.
  const auto tabbing_from = [&](const QString& from) {
    for (QQuickItem* block : find_all("weekBlock")) {
      if (block->property("shortName").toString() == from)
        block->forceActiveFocus(Qt::TabFocusReason);
    }
    std::vector<QString> reached;
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(quick(), Qt::Key_Tab);
      QQuickItem* item = quick()->activeFocusItem();
      reached.push_back(item != nullptr ? item->property("shortName").toString() : QString());
    }
    return reached;
  };
  EXPECT_EQ(tabbing_from(u"A"_qs), (std::vector<QString>{u"B"_qs, u"C"_qs}));
  week.blocks->set_rows(std::vector{row("A", 300), row("B", 100), row("C", 200)});
  settle();
  EXPECT_EQ(tabbing_from(u"B"_qs), (std::vector<QString>{u"C"_qs, u"A"_qs}));
}

TEST_F(LongLists, RecentlyDeletedMakesOnlyTheRowsInView) {
  RecentlyDeleted deleted = window_->get_recently_deleted();
  if (deleted.rows == nullptr) deleted.rows = RowModel::create<TrashRow>(window_.get());
  std::vector<TrashRow> rows;
  for (int i = 0; i < 300; ++i) {
    rows.push_back({QStringLiteral("task:t%1").arg(i), QStringLiteral("Problem set %1").arg(i),
                    QStringLiteral("Task · kept 29 more days"), true});
  }
  deleted.rows->set_rows(rows);
  deleted.count = 300;
  window_->set_recently_deleted(deleted);
  open(PageId::RecentlyDeleted);
  const Read key = [](QQuickItem* row) { return row->property("record").value<TrashRow>().key; };
  expect_made_only_in_view("recentlyDeletedScroller", "trashRow", key, 150, 14,
                           QStringLiteral("task:t150"));
  EXPECT_NE(find_first("deleteAllButton", true), nullptr);
  QString restored;
  window_->on_restore_deleted(window_.get(), [&](const QString& k) { restored = k; });
  click_made("trashRow", key, QStringLiteral("task:t150"), "restoreButton");
  EXPECT_EQ(restored, QStringLiteral("task:t150"));
}

// A calendar file that would change thousands of tasks.
TEST_F(LongLists, TheImportReviewMakesOnlyTheChangesInView) {
  std::vector<FeedReviewRow> rows;
  for (int i = 0; i < 2000; ++i) {
    rows.push_back({QStringLiteral("task:e%1").arg(i), QStringLiteral("Lecture %1").arg(i),
                    QStringLiteral("New"), true});
  }
  window_->get_feed_review_rows()->set_rows(rows);
  ImportPreview preview = window_->get_import_preview();
  preview.staged = true;
  preview.summary = QStringLiteral("2,000 new tasks");
  preview.task_count = 2000;
  window_->set_import_preview(preview);
  window_->set_settings_section(QStringLiteral("import"));
  open(PageId::Settings);
  const Read key = [](QQuickItem* row) {
    return row->property("record").value<FeedReviewRow>().key;
  };
  expect_made_only_in_view("settingsScroller", "importChange", key, 1000, 10,
                           QStringLiteral("task:e1000"));
  QString toggled;
  window_->on_toggle_import_item(window_.get(), [&](const QString& k) { toggled = k; });
  click_made("importChange", key, QStringLiteral("task:e1000"));
  EXPECT_EQ(toggled, QStringLiteral("task:e1000"));
}

// A long note's study outline of `count` rows (300 unless told), its sheet open.
void show_study_outline(MainWindow& window, int count = 300) {
  NoteToolsActions* actions = window.note_tools_actions();
  NoteTools tools = actions->get_note_tools();
  if (tools.outline_rows == nullptr) tools.outline_rows = RowModel::create<StudyRow>(&window);
  std::vector<StudyRow> rows;
  for (int i = 0; i < count; ++i) {
    StudyRow row;
    row.text = QStringLiteral("Term %1 is the movement of water across a membrane.").arg(i);
    row.citation = row.text;
    row.heading = i == 0 ? QStringLiteral("DEFINITIONS") : QString();
    row.quoted = true;
    rows.push_back(row);
  }
  tools.outline_rows->set_rows(rows);
  actions->set_note_tools(tools);
  window.set_sheet(static_cast<int>(SheetId::StudyThisNoteSheet));
}

QString study_text(QQuickItem* row) { return row->property("record").value<StudyRow>().text; }

// The study outline's row holding the keyboard, or null.
QQuickItem* focused_study_row(QQuickWindow& window) {
  for (QQuickItem* item = window.activeFocusItem(); item != nullptr; item = item->parentItem()) {
    if (item->objectName() == QStringLiteral("studyResultRow")) return item;
  }
  return nullptr;
}

// A long note's study outline: few rows made, and Tab walks on through the rows, each one it
// reaches scrolled into the list's view and made in time.
TEST_F(LongLists, TheStudyOutlineMakesOnlyTheRowsInViewAndTabWalksOn) {
  show_study_outline(*window_);
  settle();
  const Read text = study_text;
  EXPECT_FALSE(made("studyResultRow", text).empty());
  EXPECT_LT(made("studyResultRow", text).size(), 60U);

  QQuickItem* results = find_first("studyResults", true);
  ASSERT_NE(results, nullptr);
  find_first("studySearch", true)->forceActiveFocus();
  // A frame between keys, as between a student's presses: the list makes the rows ahead then,
  // and keeps the rows that left the view for reuse, out of the tree, without a complaint.
  int reached = -1;
  const auto said = testing::messages_during([&] {
    for (int presses = 0; presses < 120 && reached < 79; ++presses) {
      QTest::keyClick(quick(), Qt::Key_Tab);
      settle();
      QQuickItem* row = focused_study_row(*quick());
      if (row == nullptr) continue;
      const int index = text(row).section(QLatin1Char(' '), 1, 1).toInt();
      ASSERT_EQ(index, reached + 1) << "Tab left the rows' order";
      reached = index;
      expect_focus_in_view(results, index);
    }
  });
  EXPECT_EQ(said, std::vector<std::string>{});
  EXPECT_EQ(reached, 79);
  EXPECT_LT(made("studyResultRow", text).size(), 60U);
}

// A machine slower than the keys: the rows ahead are not made yet when the next Tab comes, and
// the rows made or moved stand in any order among their siblings (as when their order was set
// before a reused row had moved to its new place). Tab and Shift+Tab still walk the outline row
// by row, down and back up.
TEST_F(LongLists, TabWalksTheStudyOutlineRowByRowHoweverLateItsRowsAreMadeOrPlaced) {
  show_study_outline(*window_);
  settle();
  find_first("studySearch", true)->forceActiveFocus();
  QQmlEngine* engine = qmlEngine(find_first("studyResults", true));
  ASSERT_NE(engine, nullptr);
  QQmlIncubationController* window_making = engine->incubationController();
  // Makes nothing until something asks it to.
  QQmlIncubationController held;
  engine->setIncubationController(&held);
  const auto stand_in_reverse = [](QQuickItem* row) {
    QQuickItem* content = row;
    while (content->parentItem() != nullptr && !content->parentItem()->inherits("QQuickItemView"))
      content = content->parentItem();
    const QList<QQuickItem*> children = content->childItems();
    for (qsizetype i = 1; i < children.size(); ++i) children[i]->stackBefore(children[i - 1]);
  };
  const auto walk = [&](Qt::Key key, int from, int to) {
    const int step = to > from ? 1 : -1;
    int reached = from;
    for (int presses = 0; presses < 120 && reached != to; ++presses) {
      QTest::keyClick(quick(), key);
      QCoreApplication::processEvents();
      QQuickItem* row = focused_study_row(*quick());
      if (row == nullptr) continue;
      const int index = study_text(row).section(QLatin1Char(' '), 1, 1).toInt();
      ASSERT_EQ(index, reached + step) << "the keys left the rows' order";
      reached = index;
      stand_in_reverse(row);
    }
    EXPECT_EQ(reached, to);
  };
  walk(Qt::Key_Tab, -1, 60);
  walk(Qt::Key_Backtab, 60, 0);
  engine->setIncubationController(window_making);
  settle();
}

void set_deleted_rows(MainWindow& window, int count) {
  RecentlyDeleted deleted = window.get_recently_deleted();
  if (deleted.rows == nullptr) deleted.rows = RowModel::create<TrashRow>(&window);
  std::vector<TrashRow> rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back({QStringLiteral("task:t%1").arg(i), QStringLiteral("Problem set %1").arg(i),
                    QStringLiteral("Task · kept 29 more days"), true});
  }
  deleted.rows->set_rows(rows);
  deleted.count = count;
  window.set_recently_deleted(deleted);
}

// Each long list inside a scrolling page, of forty rows: Shift+Tab walks back up every stop Tab
// walked down, and a key coming in from either end reaches the list's first or last row however
// its page was left scrolled.
TEST_F(LongLists, ShiftTabWalksBackUpEveryLongListAsTabWalkedDown) {
  struct Case {
    const char* what;
    std::function<void()> show;
    const char* start;  // the stop the walk starts from, before the list
    const char* row;
    const char* scroller;
  };
  const Case cases[] = {
      {"the study outline",
       [this] { show_study_outline(*window_, 40); }, "studySearch", "studyResultRow",
       "studyResults"},
      {"Recently Deleted",
       [this] {
         set_deleted_rows(*window_, 40);
         open(PageId::RecentlyDeleted);
       },
       "deleteAllButton", "trashRow", "recentlyDeletedScroller"},
      {"the Grades page's classes",
       [this] {
         set_grade_classes(*window_, 40);
         open(PageId::Grades);
       },
       nullptr, "gradesClassRow", "gradesScroller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show_window();
    c.show();
    settle();
    QQuickItem* scroller = find_first(c.scroller, true);
    ASSERT_NE(scroller, nullptr);
    if (c.start != nullptr) find_first(c.start, true)->forceActiveFocus(Qt::TabFocusReason);
    settle();
    const testing::ListWalk walk{quick(), QString::fromLatin1(c.row), [this] { settle(); },
                                 [scroller](bool end) { testing::scroll_to_edge(scroller, end); }};
    walk.check();
  }
}

// A pasted timetable of many rows: each cell Tab reaches scrolls into the review's view.
TEST_F(LongLists, TabKeepsEachTimetableCellInTheReviewsView) {
  TimetablePasteActions* actions = window_->timetable_paste_actions();
  TimetablePasteState state = actions->get_state();
  if (state.rows == nullptr) state.rows = RowModel::create<TimetableRowEntry>(window_.get());
  std::vector<TimetableRowEntry> rows;
  for (int i = 0; i < 30; ++i) {
    TimetableRowEntry row;
    row.course = QStringLiteral("Course %1").arg(i);
    row.days = QStringLiteral("Mon Wed");
    row.start = QStringLiteral("9:00");
    row.end = QStringLiteral("9:50");
    row.room = QStringLiteral("Room %1").arg(i);
    row.included = true;
    rows.push_back(row);
  }
  state.rows->set_rows(rows);
  state.reviewing = true;
  state.included_count = 30;
  state.can_add = true;
  actions->set_state(state);
  window_->set_sheet(static_cast<int>(SheetId::TimetableImportSheet));
  settle();
  QQuickItem* list = find_first("reviewList", true);
  ASSERT_NE(list, nullptr);
  int checked = 0;
  for (int presses = 0; presses < 200; ++presses) {
    QTest::keyClick(quick(), Qt::Key_Tab);
    QQuickItem* focused = quick()->activeFocusItem();
    bool in_list = false;
    for (QQuickItem* p = focused; p != nullptr; p = p->parentItem()) in_list = in_list || p == list;
    if (!in_list) continue;
    ++checked;
    expect_focus_in_view(list, presses);
  }
  EXPECT_GT(checked, 100);
}

// A rendered note of many checklist items: each tick box Tab reaches scrolls into the view.
TEST_F(LongLists, TabKeepsEachRenderedChecklistItemInView) {
  OpenNote note = window_->get_open_note();
  if (note.blocks == nullptr) note.blocks = RowModel::create<ReaderBlock>(window_.get());
  std::vector<ReaderBlock> blocks;
  for (int i = 0; i < 120; ++i) {
    ReaderBlock block;
    block.kind = QStringLiteral("check");
    block.styled = QStringLiteral("Step %1").arg(i);
    block.plain = block.styled;
    block.line = i;
    blocks.push_back(block);
  }
  note.blocks->set_rows(blocks);
  note.id = QStringLiteral("n1");
  note.title = QStringLiteral("Lab steps");
  note.reading = true;
  window_->set_open_note(note);
  open(PageId::Notes);
  QQuickItem* view = find_first("renderedNote", true);
  ASSERT_NE(view, nullptr);
  view->forceActiveFocus();
  int checked = 0;
  for (int presses = 0; presses < 60; ++presses) {
    QTest::keyClick(quick(), Qt::Key_Tab);
    settle();
    QQuickItem* focused = quick()->activeFocusItem();
    if (focused == nullptr || focused->objectName() != QStringLiteral("tickBox")) continue;
    ++checked;
    expect_focus_in_view(view, presses);
  }
  EXPECT_GT(checked, 40);
}

// Opening another note brings its class's chip into the strip's view, wherever the strip was
// scrolled; the Inbox chip too.
TEST_F(LongLists, AnotherNoteShowsItsClassChipWhole) {
  set_class_choices(80, window_->get_today_view().no_classes);
  open(PageId::Notes);
  const auto open_note = [&](const char* id, const char* class_id) {
    OpenNote note;
    note.id = QString::fromLatin1(id);
    note.title = QStringLiteral("Lecture");
    note.class_id = QString::fromLatin1(class_id);
    window_->set_open_note(note);
    settle();
  };
  open_note("n0", "c0");
  QQuickItem* strip = find_first("noteClassStrip", true);
  ASSERT_NE(strip, nullptr);
  QQuickItem* list = nullptr;
  for (QQuickItem* child : strip->childItems()) {
    if (child->inherits("QQuickListView")) list = child;
  }
  ASSERT_NE(list, nullptr);
  const auto chip_in_view = [&](const QString& label, const char* name) {
    for (QQuickItem* chip : find_all(name, true)) {
      if (chip->property("label").toString() != label) continue;
      const QPointF left = chip->mapToItem(list, QPointF(0, 0));
      return left.x() >= 0 && left.x() + chip->width() <= list->width() + 0.5;
    }
    return false;
  };
  struct Step {
    const char* note;
    const char* class_id;
    double scroll_to;  // share of the strip's scroll range before the note opens
    QString label;
    const char* chip;
  };
  const Step steps[] = {
      {"n1", "c1", 1.0, QStringLiteral("Course 1"), "noteClassChip"},
      {"n2", "c79", 0.0, QStringLiteral("Course 79"), "noteClassChip"},
      {"n3", "c40", 0.0, QStringLiteral("Course 40"), "noteClassChip"},
      {"n4", "", 0.5, QStringLiteral("Inbox"), "noteInboxChip"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.note);
    const double range = list->property("contentWidth").toDouble() - list->width();
    list->setProperty("contentX", list->property("originX").toDouble() + range * step.scroll_to);
    settle();
    open_note(step.note, step.class_id);
    EXPECT_TRUE(chip_in_view(step.label, step.chip));
  }
}

// `count` rows of a key and a label, each ending in the row's number.
template <class Row>
RowModel* numbered_rows(MainWindow& window, int count, const QString& key, const QString& label) {
  RowModel* model = RowModel::create<Row>(&window);
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i)
    rows.push_back({key + QString::number(i), label + QString::number(i)});
  model->set_rows(rows);
  return model;
}

// A sideways strip of 200 chips: few made; Tab from the control before it walks from its first
// chip to its last, each reached made in time and in the strip's view, then on out of it, and
// Shift+Tab from there comes back onto the last; a chip made after scrolling picks its own row.
TEST_F(LongLists, TheChipStripsMakeOnlyTheChipsInViewAndTabWalksThem) {
  constexpr int kChips = 200;
  struct Strip {
    const char* name;
    const char* strip;
    const char* chip;
    QString key_prefix;
    QString label_prefix;
    // Fills the strip's numbered rows and opens its sheet; the callback records the picked key.
    std::function<void(MainWindow&, const Strip&, QString&)> open;
    // The chip before the numbered ones, if the strip has one.
    const char* leading = nullptr;
  };
  const Strip strips[] = {
      {"the task form's classes", "classChips", "formChip", QStringLiteral("c"),
       QStringLiteral("Class "),
       [](MainWindow& window, const Strip& strip, QString& picked) {
         TaskForm form;
         form.title = QStringLiteral("New assignment");
         form.classes =
             numbered_rows<ChoiceRow>(window, kChips, strip.key_prefix, strip.label_prefix);
         window.set_task_form(form);
         window.on_task_form_choice(&window, [&picked](const QString& field, const QString& key) {
           if (field == QStringLiteral("class")) picked = key;
         });
         window.set_sheet(SheetId::TaskFormSheet);
       }},
      {"an Inbox task's notes to link", "linkNoteStrip", "linkNotePill", QStringLiteral("n"),
       QStringLiteral("Note "),
       [](MainWindow& window, const Strip& strip, QString& picked) {
         TaskDetail detail;
         detail.id = QStringLiteral("t1");
         detail.title = QStringLiteral("Read chapter 3");
         detail.link_choices =
             numbered_rows<IdLabel>(window, kChips, strip.key_prefix, strip.label_prefix);
         TaskDetailActions* actions = window.task_detail_actions();
         actions->set_task_detail(detail);
         actions->on_link_note(&window, [&picked](const QString& id) { picked = id; });
         window.set_sheet(SheetId::TaskDetailSheet);
       }},
      {"an open note's classes", "noteClassStrip", "noteClassChip", QStringLiteral("c"),
       QStringLiteral("Class "),
       [](MainWindow& window, const Strip& strip, QString& picked) {
         TodayView today = window.get_today_view();
         today.class_choices =
             numbered_rows<ClassChoiceEntry>(window, kChips, strip.key_prefix, strip.label_prefix);
         window.set_today_view(today);
         window.on_set_note_class(&window, [&picked](const QString& id) { picked = id; });
         window.set_sheet(SheetId::None);
         window.set_page(PageId::Notes);
         OpenNote note;
         note.id = QStringLiteral("n1");
         note.title = QStringLiteral("Lecture");
         window.set_open_note(note);
       },
       "noteInboxChip"},
  };
  QString picked;
  for (const Strip& c : strips) {
    SCOPED_TRACE(c.name);
    picked.clear();
    c.open(*window_, c, picked);
    settle();
    QQuickItem* strip = find_first(c.strip, true);
    ASSERT_NE(strip, nullptr);
    const auto chips = [&] {
      std::vector<QQuickItem*> made;
      std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName() == QString::fromLatin1(c.chip)) made.push_back(item);
        for (QQuickItem* child : item->childItems()) walk(child);
      };
      walk(strip);
      return made;
    };
    const auto label = [](QQuickItem* chip) { return chip->property("label").toString(); };
    EXPECT_FALSE(chips().empty());
    EXPECT_LT(chips().size(), 40U);

    // The strip's view: the list the chips lie in.
    QQuickItem* view = chips().front()->parentItem()->parentItem();
    const auto focused_chip = [&]() -> QQuickItem* {
      QQuickItem* focused = quick()->activeFocusItem();
      for (QQuickItem* item = focused; item != nullptr; item = item->parentItem()) {
        if (item == strip)
          return focused->objectName() == QString::fromLatin1(c.chip) ? focused : nullptr;
      }
      return nullptr;
    };
    QQuickItem* before = strip->nextItemInFocusChain(false);
    ASSERT_NE(before, nullptr);
    before->forceActiveFocus(Qt::TabFocusReason);
    settle();
    const auto on_leading = [&] {
      QQuickItem* focused = quick()->activeFocusItem();
      return focused != nullptr && focused->objectName() == QString::fromLatin1(c.leading);
    };
    if (c.leading != nullptr) {
      QTest::keyClick(quick(), Qt::Key_Tab);
      settle();
      EXPECT_TRUE(on_leading()) << "Tab into the strip passed its first chip";
    }
    for (int i = 0; i < kChips; ++i) {
      QTest::keyClick(quick(), Qt::Key_Tab);
      settle();
      QQuickItem* chip = focused_chip();
      ASSERT_NE(chip, nullptr) << "Tab left the strip at chip " << i;
      ASSERT_EQ(label(chip), c.label_prefix + QString::number(i)) << "Tab left the chips' order";
      EXPECT_TRUE(chip->isVisible()) << i;
      expect_focus_in_view(view, i, Qt::Horizontal);
      if (i == 0 && c.leading != nullptr) {
        QTest::keyClick(quick(), Qt::Key_Tab, Qt::ShiftModifier);
        settle();
        EXPECT_TRUE(on_leading()) << "Shift+Tab from the first numbered chip";
        QTest::keyClick(quick(), Qt::Key_Tab);
        settle();
        ASSERT_NE(focused_chip(), nullptr);
      }
    }
    EXPECT_LT(chips().size(), 40U);
    QTest::keyClick(quick(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(focused_chip(), nullptr) << "Tab stayed in the strip past its last chip";
    QTest::keyClick(quick(), Qt::Key_Tab, Qt::ShiftModifier);
    settle();

    ASSERT_NE(focused_chip(), nullptr);
    EXPECT_EQ(label(focused_chip()), c.label_prefix + QString::number(kChips - 1));

    // Back to the middle: a chip shown there, made or reused since, picks its own row.
    view->setProperty("contentX", view->property("contentWidth").toDouble() / 2);
    settle();
    QQuickItem* target = nullptr;
    for (QQuickItem* chip : chips()) {
      const QRectF box = chip->mapRectToItem(view, QRectF(0, 0, chip->width(), chip->height()));
      if (chip->isVisible() && box.left() >= 0 && box.right() <= view->width()) target = chip;
    }
    ASSERT_NE(target, nullptr);
    const QString shown = label(target);
    ASSERT_TRUE(shown.startsWith(c.label_prefix));
    const int row = shown.mid(c.label_prefix.size()).toInt();
    EXPECT_GT(row, 40);
    click(target);
    EXPECT_EQ(picked, c.key_prefix + QString::number(row));
  }
}

}  // namespace long_lists_view_test
}  // namespace quillmark::app
