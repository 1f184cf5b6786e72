// The window built from its QML module, offscreen: the sidebar's two forms, the page and sheet
// hosting, the undo toast and the key scope.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QMetaEnum>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/records/screen_files.hpp"
#include "app/window/drawn/theme.hpp"
#include "app/window/records/window_ids.hpp"
#include "ui/shown_window.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace window_view_test {

class WindowView : public testing::ShownWindow {
 protected:
  void SetUp() override { show_window(); }

  // The item of that object name; a test that needs one fails when it is missing.
  QQuickItem* find(const char* name) const {
    QQuickItem* found = find_first(name);
    if (found == nullptr) ADD_FAILURE() << "no item " << name;
    return found;
  }
};

TEST_F(WindowView, BuildsWithTheDefaults) {
  EXPECT_EQ(quick()->title(), u"QuillMark"_qs);
  EXPECT_EQ(quick()->minimumSize(), QSize(960, 680));
  EXPECT_EQ(window_->get_page(), 0);
  EXPECT_EQ(window_->get_sheet(), 0);
  EXPECT_EQ(window_->get_sync_tone(), u"good"_qs);
}

TEST(WindowCreation, PreparesTheInterfaceBeforeTheViewIsBuilt) {
  testing::test_app();
  bool view_existed = true;
  auto made = MainWindow::create([&](MainWindow& w) {
    view_existed = w.quick_window() != nullptr;
    w.theme_global()->apply(true, true);
  });
  ASSERT_TRUE(made.has_value());
  EXPECT_FALSE(view_existed);
  // The view starts in the prepared theme.
  EXPECT_EQ((*made)->quick_window()->color(), (*made)->theme_global()->canvas());
  EXPECT_EQ((*made)->quick_window()->color(), QColor(Qt::black));
}

TEST_F(WindowView, IconIsTheLogoTileAtEachSizeAsked) {
  const QIcon icon = quick()->icon();
  ASSERT_FALSE(icon.isNull());
  for (int side : {16, 48, 128}) {
    SCOPED_TRACE(side);
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    ASSERT_EQ(image.size(), QSize(side, side));
    // Opaque pink from corner to corner, the white bell in the middle.
    const QColor top_left = image.pixelColor(0, 0);
    const QColor bottom_right = image.pixelColor(side - 1, side - 1);
    EXPECT_EQ(top_left.alpha(), 255);
    EXPECT_EQ(bottom_right.alpha(), 255);
    EXPECT_GT(top_left.red(), 240);
    EXPECT_LT(bottom_right.green(), 80);
    // The tile's green stays under 0x90; the bell's white lifts it even where 16 px blur it.
    EXPECT_GT(image.pixelColor(side / 2, side / 2).green(), 180);
  }
}

TEST_F(WindowView, SidebarFormFollowsTheWidth) {
  window_->set_tasks_badge_count(3);
  const struct {
    int width;
    bool wide;
    qreal region;
    qreal panel;
  } cases[] = {{1279, false, 104, 88},
               {1280, true, 280, 264},
               {960, false, 104, 88},
               {1600, true, 280, 264}};
  for (const auto& c : cases) {
    resize(c.width, 800);
    SCOPED_TRACE(c.width);
    EXPECT_EQ(window_->get_sidebar_expanded(), c.wide);
    EXPECT_EQ(find("sidebar")->width(), c.region);
    EXPECT_EQ(find("sidebarPanel")->width(), c.panel);
    EXPECT_EQ(find("pageArea")->x(), c.region);
    EXPECT_EQ(find("brandLabel")->isVisible(), c.wide);
    EXPECT_EQ(find("newLabel")->isVisible(), c.wide);
    EXPECT_EQ(find("deviceStatus")->isVisible(), c.wide);
    EXPECT_EQ(find("openTaskBadge")->isVisible(), c.wide);
  }
}

TEST_F(WindowView, PanelKeepsItsInsetAtTheSmallestSize) {
  resize(960, 680);
  QQuickItem* panel = find("sidebarPanel");
  EXPECT_EQ(panel->height(), 648);
  QQuickItem* profile = find("profileButton");
  const QPointF bottom = profile->mapToItem(panel, QPointF(0, profile->height()));
  EXPECT_EQ(panel->height() - bottom.y(), 16);
}

TEST_F(WindowView, BadgeShowsOpenTasksOnly) {
  resize(1400, 900);
  QQuickItem* badge = find("openTaskBadge");
  for (int count : {0, -2}) {
    window_->set_tasks_badge_count(count);
    settle();
    EXPECT_FALSE(badge->isVisible()) << count;
  }
  window_->set_tasks_badge_count(1);
  settle();
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->width(), 24);
  EXPECT_EQ(badge->height(), 22);
  window_->set_tasks_badge_count(1234);
  settle();
  EXPECT_GT(badge->width(), 24);
}

TEST_F(WindowView, EntriesCarryTheirAccessibleLabels) {
  auto name = [&](const char* object) {
    return QQmlProperty::read(find(object), u"Accessible.name"_qs, qmlContext(find(object)))
        .toString();
  };
  window_->set_tasks_badge_count(0);
  settle();
  EXPECT_EQ(name("tasksEntry"), u"Tasks"_qs);
  window_->set_tasks_badge_count(3);
  window_->set_sync_label(u"Synced"_qs);
  settle();
  EXPECT_EQ(name("tasksEntry"), u"Tasks, 3 open"_qs);
  EXPECT_EQ(name("profileButton"), u"Profile and settings: This device, Synced"_qs);
  window_->set_profile_name(u"Sam"_qs);
  settle();
  EXPECT_EQ(name("profileButton"), u"Profile and settings: Sam, Synced"_qs);

  // The New button is told as expanded exactly while the New menu is open.
  QQuickItem* new_button = find("newButton");
  EXPECT_TRUE(new_button->property("expandable").toBool());
  EXPECT_FALSE(new_button->property("expanded").toBool());
  window_->set_sheet(SheetId::NewMenu);
  settle();
  EXPECT_TRUE(new_button->property("expanded").toBool());
  window_->set_sheet(SheetId::TaskFormSheet);
  settle();
  EXPECT_FALSE(new_button->property("expanded").toBool());
}

TEST_F(WindowView, EntriesRaiseTheirWindowCallbacks) {
  std::vector<int> pages;
  int menus = 0;
  window_->on_go_to_page(window_.get(), [&](int page) { pages.push_back(page); });
  window_->on_open_new_menu(window_.get(), [&] { ++menus; });
  resize(1400, 900);
  for (const char* entry :
       {"todayEntry", "notesEntry", "tasksEntry", "gradesEntry", "profileButton"}) {
    QQuickItem* item = find(entry);
    QTest::mouseClick(quick(), Qt::LeftButton, {}, item->mapToScene(QPointF(20, 20)).toPoint());
    EXPECT_TRUE(item->hasActiveFocus()) << entry;
  }
  QTest::mouseClick(quick(), Qt::LeftButton, {},
                    find("newButton")->mapToScene(QPointF(20, 20)).toPoint());
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(menus, 1);

  // Return and Space on the focused entry; other keys pass through.
  find("gradesEntry")->forceActiveFocus();
  QTest::keyClick(quick(), Qt::Key_Return);
  QTest::keyClick(quick(), Qt::Key_Space, Qt::ShiftModifier);
  QTest::keyClick(quick(), Qt::Key_G);
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 4, 3, 3}));
}

TEST_F(WindowView, KeysReachTheShortcutHandlerFirst) {
  std::vector<QString> keys;
  bool take = false;
  window_->on_shortcut_key(window_.get(), [&](const QString& text, bool control, bool, bool, bool) {
    keys.push_back(control ? u"ctrl+"_qs + text : text);
    return take;
  });
  window_->set_sheet(SheetId::QuickAddSheet);
  settle();
  QQuickItem* input = find("quickAddInput");
  ASSERT_NE(input, nullptr);
  // The quick-add line takes the keyboard when it opens.
  QQuickItem* typing = input->findChild<QQuickItem*>("textInput");
  ASSERT_NE(typing, nullptr);
  ASSERT_TRUE(typing->hasActiveFocus());
  QTest::keyClick(quick(), Qt::Key_A);
  QTest::keyClick(quick(), Qt::Key_B);
  take = true;
  QTest::keyClick(quick(), Qt::Key_C);
  QTest::keyClick(quick(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(quick(), Qt::Key_Escape);
  QTest::keyClick(quick(), Qt::Key_Return);
  EXPECT_EQ(input->property("text").toString(), u"ab"_qs);
  EXPECT_EQ(keys,
            (std::vector<QString>{u"a"_qs, u"b"_qs, u"c"_qs, u"ctrl+n"_qs, u"\x1b"_qs, u"\n"_qs}));
}

TEST_F(WindowView, PagesAreBuiltForTheirValueOnly) {
  auto page = [&] { return find("pageLoader")->property("item").value<QQuickItem*>(); };
  ASSERT_NE(page(), nullptr);
  window_->set_page(PageId::Tasks);
  settle();
  QQuickItem* tasks = page();
  ASSERT_NE(tasks, nullptr);
  window_->set_page(PageId::Tasks);
  settle();
  EXPECT_EQ(page(), tasks);
  window_->set_page(8);
  settle();
  EXPECT_EQ(page(), nullptr);
  EXPECT_TRUE(find("sidebar")->isVisible());
}

// The hosts load each screen by the file named after its value: every value has its file, and
// nothing else has one.
TEST_F(WindowView, EveryPageAndSheetValueNamesAFileOfTheModule) {
  const ScreenFiles files;
  const auto exists = [](const QUrl& url) {
    return url.scheme() == u"qrc"_qs && QFile::exists(u":"_qs + url.path());
  };
  const QMetaEnum pages = QMetaEnum::fromType<PageId>();
  for (int i = 0; i < pages.keyCount(); ++i) {
    EXPECT_TRUE(exists(files.page(pages.value(i)))) << pages.key(i);
  }
  const QMetaEnum sheets = QMetaEnum::fromType<SheetId>();
  QVariantList every_sheet;
  for (int i = 0; i < sheets.keyCount(); ++i) {
    if (sheets.value(i) == 0) continue;
    every_sheet.push_back(sheets.value(i));
    EXPECT_TRUE(exists(files.sheet(sheets.value(i)))) << sheets.key(i);
  }
  EXPECT_EQ(files.sheets(), every_sheet);
  for (const int outside : {-1, pages.keyCount(), 255}) EXPECT_TRUE(files.page(outside).isEmpty());
  for (const int outside : {0, -1, sheets.keyCount(), 255})
    EXPECT_TRUE(files.sheet(outside).isEmpty());
}

TEST_F(WindowView, SheetsAreBuiltAndEnteredOnce) {
  auto sheet = [&](int value) {
    const std::string name = "sheetLoader" + std::to_string(value);
    QQuickItem* loader = find_first(name.c_str());
    return loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
  };
  EXPECT_EQ(sheet(11), nullptr);
  window_->set_sheet(SheetId::QuickAddSheet);
  settle();
  QQuickItem* quick_add = sheet(11);
  ASSERT_NE(quick_add, nullptr);
  EXPECT_TRUE(quick_add->property("entered").toBool());
  window_->set_sheet(SheetId::QuickAddSheet);
  settle();
  EXPECT_EQ(sheet(11), quick_add);
  window_->set_sheet(SheetId::TaskFormSheet);
  settle();
  EXPECT_EQ(sheet(11), nullptr);
  ASSERT_NE(sheet(3), nullptr);
  EXPECT_TRUE(sheet(3)->property("entered").toBool());
  window_->set_sheet(18);
  settle();
  for (int value = 1; value <= 17; ++value) EXPECT_EQ(sheet(value), nullptr) << value;
}

// Quick add's and the quick reminder's titles are the class form's: 26 px bold.
TEST_F(WindowView, QuickReminderTitleMatchesTheClassForm) {
  for (const SheetId sheet :
       {SheetId::ClassFormSheet, SheetId::QuickReminderSheet, SheetId::QuickAddSheet}) {
    SCOPED_TRACE(static_cast<int>(sheet));
    window_->set_sheet(sheet);
    settle();
    const std::string name = "sheetLoader" + std::to_string(static_cast<int>(sheet));
    QQuickItem* loader = find(name.c_str());
    ASSERT_NE(loader, nullptr);
    auto* made = loader->property("item").value<QQuickItem*>();
    ASSERT_NE(made, nullptr);
    QQuickItem* title = nullptr;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (title == nullptr && item->objectName() == u"sheetTitle"_qs) title = item;
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(made);
    ASSERT_NE(title, nullptr);
    const QFont font = title->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 26);
    EXPECT_EQ(font.weight(), QFont::Bold);
  }
  window_->set_sheet(0);
  settle();
}

TEST_F(WindowView, UndoToastExistsWhileThereIsText) {
  auto toast = [&] { return find("undoToast")->property("item").value<QQuickItem*>(); };
  EXPECT_EQ(toast(), nullptr);
  window_->set_undo_text(u" "_qs);
  settle();
  ASSERT_NE(toast(), nullptr);
  EXPECT_TRUE(toast()->property("entered").toBool());
  window_->set_undo_text(QString());
  settle();
  EXPECT_EQ(toast(), nullptr);
}

TEST_F(WindowView, UndoToastSitsOverThePageArea) {
  window_->set_undo_text(u"Essay done"_qs);
  for (int width : {1280, 1279}) {
    resize(width, 800);
    QQuickItem* loader = find("undoToast");
    const qreal shift = width >= 1280 ? 140 : 52;
    EXPECT_DOUBLE_EQ(loader->x(), (width - loader->width()) / 2 + shift) << width;
    EXPECT_DOUBLE_EQ(loader->y(), 800 - 88);
    EXPECT_EQ(loader->height(), 60);
  }
}

// However long the text, the toast stays inside the page area (off the sidebar, inside the
// window's right edge) and its buttons with it; the text is cut short instead.
TEST_F(WindowView, ALongUndoTextStaysInsideThePageArea) {
  int undos = 0;
  int dismissals = 0;
  window_->on_undo(window_.get(), [&] { ++undos; });
  window_->on_dismiss_undo(window_.get(), [&] { ++dismissals; });
  window_->set_undo_text(u"Moved to the archive: "_qs +
                         u"Organic chemistry lab report, "_qs.repeated(12));
  for (const QSize size : {QSize(1360, 880), QSize(1279, 800), QSize(960, 680)}) {
    resize(size.width(), size.height());
    const QRectF page =
        find("pageArea")->mapRectToScene(QRectF(QPointF(), find("pageArea")->size()));
    QQuickItem* card = find("toastCard");
    const QRectF toast = card->mapRectToScene(QRectF(QPointF(), card->size()));
    EXPECT_GE(toast.left(), page.left()) << size.width();
    EXPECT_LE(toast.right(), page.right()) << size.width();
    for (const char* name : {"undoButton", "dismissButton"}) {
      QQuickItem* button = find(name);
      const QRectF rect = button->mapRectToScene(QRectF(QPointF(), button->size()));
      EXPECT_TRUE(toast.contains(rect)) << name << " at " << size.width();
    }
    EXPECT_TRUE(find("toastMessage")->property("truncated").toBool()) << size.width();
  }
  QTest::mouseClick(quick(), Qt::LeftButton, {},
                    find("undoButton")->mapToScene(QPointF(10, 22)).toPoint());
  QTest::mouseClick(quick(), Qt::LeftButton, {},
                    find("dismissButton")->mapToScene(QPointF(22, 22)).toPoint());
  EXPECT_EQ(undos, 1);
  EXPECT_EQ(dismissals, 1);
}

TEST_F(WindowView, UndoAndDismissRaiseTheirCallbacks) {
  int undos = 0;
  int dismissals = 0;
  window_->on_undo(window_.get(), [&] { ++undos; });
  window_->on_dismiss_undo(window_.get(), [&] { ++dismissals; });
  window_->set_undo_text(u"Essay done"_qs);
  settle();
  QQuickItem* undo = find("undoButton");
  QQuickItem* dismiss = find("dismissButton");
  ASSERT_TRUE(undo && dismiss);
  EXPECT_TRUE(undo->isVisible());
  QTest::mouseClick(quick(), Qt::LeftButton, {}, undo->mapToScene(QPointF(10, 22)).toPoint());
  EXPECT_TRUE(undo->hasActiveFocus());
  QTest::mouseClick(quick(), Qt::LeftButton, {}, dismiss->mapToScene(QPointF(22, 22)).toPoint());
  dismiss->forceActiveFocus();
  QTest::keyClick(quick(), Qt::Key_Space);
  QTest::keyClick(quick(), Qt::Key_X);
  EXPECT_EQ(undos, 1);
  EXPECT_EQ(dismissals, 2);
  // The toast only shows what the handlers set: it does not close itself.
  EXPECT_EQ(window_->get_undo_text(), u"Essay done"_qs);
}

// An offer puts the toast's buttons right after the control the keyboard lands on once the
// change has settled (the row the student acted on has gone by then), one Tab away; Tab goes on
// from them to what followed that control, and Shift+Tab walks back the same way. From the first
// Tab on they stay there, wherever the keyboard goes.
TEST_F(WindowView, TheToastsButtonsComeRightAfterWhereTheKeyboardLands) {
  QQuickItem* today = find("todayEntry");
  QQuickItem* notes = find("notesEntry");
  QQuickItem* tasks = find("tasksEntry");
  ASSERT_TRUE(today && notes && tasks);
  today->forceActiveFocus(Qt::TabFocusReason);
  window_->set_undo_text(u"Essay done"_qs);
  settle();
  // The keyboard handed on by the program (the page's rule), not by the student.
  notes->forceActiveFocus(Qt::OtherFocusReason);
  const auto focused = [&] { return quick()->activeFocusItem(); };
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), find("undoButton"));
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), find("dismissButton"));
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), tasks);
  QTest::keyClick(quick(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), find("dismissButton"));
  QTest::keyClick(quick(), Qt::Key_Backtab);
  QTest::keyClick(quick(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), notes);
  // Moved on since: the buttons stay after the control they followed.
  today->forceActiveFocus(Qt::OtherFocusReason);
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), notes);
  // A new offer places them anew.
  window_->set_undo_text(u"Lab done"_qs);
  settle();
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), find("undoButton"));
}

// An offer made in a sheet that stays open (a task completed from its sheet) is the one thing
// outside the sheet the keyboard reaches: the toast is drawn over the sheet, its buttons come
// right after where the keyboard is in the sheet, Tab goes on from them back into the sheet, and
// when the toast goes the keyboard stays in the sheet. Once the sheet closes the toast follows
// where the keyboard lands on the page. An offer older than the sheet stays under it.
TEST_F(WindowView, AnOfferMadeInASheetIsReachedFromThatSheet) {
  TaskDetail detail;
  detail.id = u"t1"_qs;
  detail.title = u"Essay"_qs;
  detail.subtasks = RowModel::create<DetailStep>(window_.get());
  detail.linked_notes = RowModel::create<IdLabel>(window_.get());
  detail.link_choices = RowModel::create<IdLabel>(window_.get());
  window_->task_detail_actions()->set_task_detail(detail);
  QQuickItem* today = find("todayEntry");
  QQuickItem* toast = find("undoToast");
  QQuickItem* sheets = find("sheetLoader9")->parentItem();
  ASSERT_TRUE(today && toast && sheets);
  const auto focused = [&] { return quick()->activeFocusItem(); };
  const auto in_sheets = [&](QQuickItem* item) { return item != nullptr && sheets->isAncestorOf(item); };

  // Older than the sheet: under it, and Tab keeps going round the sheet.
  today->forceActiveFocus(Qt::TabFocusReason);
  window_->set_undo_text(u"Lab done"_qs);
  settle();
  window_->set_sheet(SheetId::TaskDetailSheet);
  settle();
  EXPECT_LE(toast->z(), sheets->z());
  for (int i = 0; i < 40; ++i) {
    QTest::keyClick(quick(), Qt::Key_Tab);
    ASSERT_TRUE(in_sheets(focused())) << i;
  }

  QTest::keyClick(quick(), Qt::Key_Tab);
  QQuickItem* landing = focused();
  QTest::keyClick(quick(), Qt::Key_Tab);
  QQuickItem* next = focused();
  QTest::keyClick(quick(), Qt::Key_Backtab);
  ASSERT_EQ(focused(), landing);
  ASSERT_TRUE(in_sheets(landing) && in_sheets(next) && landing != next);

  window_->set_undo_text(u"Essay done"_qs);
  settle();
  EXPECT_GT(toast->z(), sheets->z());
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), find("undoButton"));
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), find("dismissButton"));
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), next);
  QTest::keyClick(quick(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), find("dismissButton"));
  QTest::keyClick(quick(), Qt::Key_Backtab);
  QTest::keyClick(quick(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), landing);

  // Gone while it holds the keyboard: back to where the keyboard was in the sheet.
  QTest::keyClick(quick(), Qt::Key_Tab);
  ASSERT_EQ(focused(), find("undoButton"));
  window_->set_undo_text(QString());
  settle();
  EXPECT_EQ(focused(), landing);

  // The sheet closed (Escape on the toast): the toast comes one Tab after where the keyboard
  // lands, under no sheet.
  window_->set_undo_text(u"Essay done"_qs);
  settle();
  QTest::keyClick(quick(), Qt::Key_Tab);
  ASSERT_EQ(focused(), find("undoButton"));
  window_->set_sheet(0);
  settle();
  EXPECT_EQ(focused(), today);
  EXPECT_LE(toast->z(), sheets->z());
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(focused(), find("undoButton"));
}

// The toast tells the window while it holds the keyboard or the pointer, so that its offer waits
// for the student; leaving, or going with its offer, it lets go.
TEST_F(WindowView, TheToastSaysWhileItIsHeld) {
  std::vector<bool> holds;
  window_->on_hold_undo(window_.get(), [&](bool held) { holds.push_back(held); });
  QQuickItem* today = find("todayEntry");
  today->forceActiveFocus(Qt::TabFocusReason);
  window_->set_undo_text(u"Essay done"_qs);
  settle();
  EXPECT_TRUE(holds.empty());
  QTest::keyClick(quick(), Qt::Key_Tab);
  QTest::keyClick(quick(), Qt::Key_Tab);
  QTest::keyClick(quick(), Qt::Key_Tab);
  EXPECT_EQ(holds, std::vector<bool>({true, false}));
  QQuickItem* card = find("toastCard");
  const QPoint middle = card->mapToScene(QPointF(40, 30)).toPoint();
  QTest::mouseMove(quick(), middle);
  settle();
  EXPECT_EQ(holds, std::vector<bool>({true, false, true}));
  QTest::mouseMove(quick(), QPoint(middle.x(), 40));
  settle();
  EXPECT_EQ(holds, std::vector<bool>({true, false, true, false}));
  // Held by the keyboard as the offer goes.
  find("undoButton")->forceActiveFocus(Qt::TabFocusReason);
  window_->set_undo_text(QString());
  settle();
  EXPECT_EQ(holds, std::vector<bool>({true, false, true, false, true, false}));
}

TEST_F(WindowView, AFailureToastOffersNoUndo) {
  int undos = 0;
  window_->on_undo(window_.get(), [&] { ++undos; });
  window_->set_undo_failed(true);
  window_->set_undo_text(u"Couldn't save that change."_qs);
  settle();
  QQuickItem* undo = find("undoButton");
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->isVisible());
  EXPECT_FALSE(undo->property("activeFocusOnTab").toBool() && undo->isVisible());
  QTest::mouseClick(quick(), Qt::LeftButton, {}, undo->mapToScene(QPointF(10, 22)).toPoint());
  EXPECT_EQ(undos, 0);
  EXPECT_TRUE(find("dismissButton")->isVisible());
  EXPECT_EQ(find("toastMessage")->property("text").toString(), u"Couldn't save that change."_qs);
}

TEST_F(WindowView, PlannerTextIsShownAsPlainText) {
  window_->set_undo_text(u"<b>Lab</b> done"_qs);
  window_->set_profile_name(u"<i>Sam</i>"_qs);
  window_->set_sync_label(u"<a href='x'>Offline</a>"_qs);
  resize(1400, 900);
  for (const char* name : {"toastMessage", "deviceName", "syncLabel", "avatarInitials"})
    EXPECT_EQ(find(name)->property("textFormat").toInt(), 0 /* Text.PlainText */) << name;
}

// Every text of both task sheets is plain: titles, notes, steps and class names that look like
// markup are shown as typed.
TEST_F(WindowView, TaskSheetsShowTheirDataAsPlainText) {
  const QString markup = u"<b>Lab</b> <a href='x'>report</a>"_qs;
  // Every text item under `root`; `seen` tells whether the planner's text was among them.
  const auto check = [&](QQuickItem* root, const char* sheet) {
    bool seen = false;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (item->inherits("QQuickText")) {
        EXPECT_EQ(item->property("textFormat").toInt(), 0 /* Text.PlainText */)
            << sheet << ": " << item->property("text").toString().toStdString();
        if (item->property("text").toString().contains(markup)) seen = true;
      }
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(root);
    EXPECT_TRUE(seen) << sheet;
  };
  const auto sheet_item = [&](int id) {
    const std::string name = "sheetLoader" + std::to_string(id);
    QQuickItem* loader = find_first(name.c_str());
    return loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
  };

  TaskForm form;
  form.title = u"Edit task"_qs;
  form.editing = true;
  form.title_text = markup;
  form.notes_text = markup;
  form.focused_line = u"No sessions yet"_qs;
  form.classes = RowModel::create<ChoiceRow>(window_.get());
  form.classes->set_rows(std::vector<ChoiceRow>{{u"c1"_qs, markup}});
  form.checklist = RowModel::create<TaskFormStep>(window_.get());
  form.checklist->set_rows(std::vector<TaskFormStep>{{u"s1"_qs, markup, false}});
  form.message = markup;
  window_->set_task_form(form);
  window_->set_sheet(SheetId::TaskFormSheet);
  settle();
  ASSERT_NE(sheet_item(3), nullptr);
  check(sheet_item(3), "task form");

  TaskDetail detail;
  detail.id = u"t1"_qs;
  detail.title = markup;
  detail.class_id = u"c1"_qs;
  detail.class_name = markup;
  detail.body = markup;
  detail.status_text = markup;
  detail.subtasks = RowModel::create<DetailStep>(window_.get());
  detail.subtasks->set_rows(std::vector<DetailStep>{{markup, true}});
  detail.linked_notes = RowModel::create<IdLabel>(window_.get());
  detail.linked_notes->set_rows(std::vector<IdLabel>{{u"n1"_qs, markup}});
  detail.link_choices = RowModel::create<IdLabel>(window_.get());
  detail.link_choices->set_rows(std::vector<IdLabel>{{u"n2"_qs, markup}});
  window_->task_detail_actions()->set_task_detail(detail);
  window_->set_sheet(SheetId::TaskDetailSheet);
  settle();
  ASSERT_NE(sheet_item(9), nullptr);
  check(sheet_item(9), "task sheet");
}

// A checklist step's "Remove" is a light label, 13.5 px at normal weight, beside the bolder
// buttons of the task sheet.
TEST_F(WindowView, TaskFormStepRemoveIsALightLabel) {
  TaskForm form;
  form.title = u"Edit task"_qs;
  form.editing = true;
  form.checklist = RowModel::create<TaskFormStep>(window_.get());
  form.checklist->set_rows(std::vector<TaskFormStep>{{u"s1"_qs, u"Read chapter 4"_qs, false}});
  window_->set_task_form(form);
  window_->set_sheet(SheetId::TaskFormSheet);
  settle();
  QQuickItem* remove = find("removeStep");
  ASSERT_NE(remove, nullptr);
  QQuickItem* label = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (item->inherits("QQuickText") && item->property("text").toString() == u"Remove"_qs)
      label = item;
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(remove);
  ASSERT_NE(label, nullptr);
  const QFont font = label->property("font").value<QFont>();
  EXPECT_DOUBLE_EQ(font.pointSizeF(), window_->theme_global()->points(13.5));
  EXPECT_EQ(font.weight(), QFont::Normal);
  window_->set_sheet(0);
  settle();
}

// The task form's Date and Time columns each take what their caption asks (an input's 72 px at
// least) and an even share of the rest of the lane, so the longer "Time (optional)" column is
// the wider one by the difference of their captions; an input fills its column.
TEST_F(WindowView, TaskFormDueColumnsShareTheLaneByTheirCaptions) {
  TaskForm form;
  form.title = u"New assignment"_qs;
  form.due_text = u"2026-12-17"_qs;
  window_->set_task_form(form);
  window_->set_sheet(SheetId::TaskFormSheet);
  settle();
  const auto caption_wants = [](QQuickItem* column) {
    for (QQuickItem* child : column->childItems()) {
      if (child->inherits("QQuickText")) return std::max(72.0, child->implicitWidth());
    }
    return -1.0;
  };
  const auto input_width = [](QQuickItem* column) {
    for (QQuickItem* child : column->childItems()) {
      if (!child->inherits("QQuickText")) return child->width();
    }
    return -1.0;
  };
  for (const int window_width : {1360, 760, 420}) {
    SCOPED_TRACE(window_width);
    resize(window_width);
    QQuickItem* date = find_first("dueDateColumn", true);
    QQuickItem* time = find_first("dueTimeColumn", true);
    ASSERT_NE(date, nullptr);
    ASSERT_NE(time, nullptr);
    const double lane = date->parentItem()->width();
    const double date_wants = caption_wants(date);
    const double time_wants = caption_wants(time);
    ASSERT_GT(time_wants, date_wants) << "the time caption is the longer";
    EXPECT_NEAR(date->width() + 12 + time->width(), lane, 0.5);
    EXPECT_NEAR(time->width() - date->width(), time_wants - date_wants, 1.0);
    EXPECT_NEAR(time->x() - date->x(), date->width() + 12, 0.5);
    EXPECT_NEAR(input_width(date), date->width(), 0.5);
    EXPECT_NEAR(input_width(time), time->width(), 0.5);
  }
  resize(1360);
  window_->set_sheet(0);
  settle();
}

// The task form's repeat and estimate strips, hidden (a reminder, an undated task) and shown
// again, start at their first chip, as they did when the form opened.
TEST_F(WindowView, TaskFormStripsShownAgainStartAtTheirFirstChip) {
  struct Case {
    const char* strip;
    std::function<void(bool)> show;
  };
  TaskForm form;
  form.title = u"New assignment"_qs;
  form.repeat = u"none"_qs;
  form.repeats = RowModel::create<ChoiceRow>(window_.get());
  form.estimates = RowModel::create<ChoiceRow>(window_.get());
  // Labels long enough that the chips run past the strip's end.
  const QString wide = u" and a good while after"_qs.repeated(3);
  form.repeats->set_rows(std::vector<ChoiceRow>{{u"none"_qs, u"None"_qs + wide},
                                                {u"weekly"_qs, u"Weekly"_qs + wide},
                                                {u"monthly"_qs, u"Monthly"_qs + wide}});
  std::vector<ChoiceRow> estimates;
  for (const int minutes : {15, 30, 45, 60, 90, 120})
    estimates.push_back({QString::number(minutes), u"~"_qs + QString::number(minutes) + wide});
  form.estimates->set_rows(estimates);
  const Case cases[] = {
      {"repeatChips", [&](bool shown) { window_->set_task_form_flag(shown); }},
      {"estimateChips",
       [&](bool shown) {
         form.not_reminder = shown;
         window_->set_task_form(form);
       }},
  };
  window_->set_task_form(form);
  window_->set_task_form_flag(true);
  window_->set_sheet(SheetId::TaskFormSheet);
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strip);
    QQuickItem* strip = find_first(c.strip, true);
    ASSERT_NE(strip, nullptr);
    QQuickItem* view = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (view == nullptr && item->inherits("QQuickListView")) view = item;
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(strip);
    ASSERT_NE(view, nullptr);
    const double start = view->property("originX").toDouble();
    ASSERT_GT(view->property("contentWidth").toDouble(), view->width() + 100);
    view->setProperty("contentX", start + 100);
    settle();
    ASSERT_NEAR(view->property("contentX").toDouble(), start + 100, 0.5);
    c.show(false);
    settle();
    EXPECT_FALSE(strip->isVisible());
    c.show(true);
    settle();
    ASSERT_TRUE(strip->isVisible());
    EXPECT_NEAR(view->property("contentX").toDouble(), view->property("originX").toDouble(), 0.5);
  }
}

TEST_F(WindowView, ToneDotFollowsTheSyncTone) {
  resize(1400, 900);
  QQuickItem* dot = find("toneDot");
  const struct {
    const char* tone;
    QRgb light;
  } cases[] = {{"danger", 0xffc9514d},
               {"warn", 0xff7d5a1e},
               {"good", 0xff6f9c65},
               {"", 0xff6f9c65},
               {"odd", 0xff6f9c65}};
  for (const auto& c : cases) {
    window_->set_sync_tone(QString::fromLatin1(c.tone));
    settle();
    EXPECT_EQ(dot->property("color").value<QColor>().rgba(), c.light) << c.tone;
  }
  window_->theme_global()->set_dark(true);
  window_->set_sync_tone(u"danger"_qs);
  settle();
  EXPECT_EQ(dot->property("color").value<QColor>().rgba(), 0xffe88076u);
}

// A status that tells of a failure is told as it comes, in its own words; no other is.
TEST_F(WindowView, ASyncFailureIsToldInItsWords) {
  const struct {
    const char* label;
    const char* tone;
    const char* told;
  } cases[] = {{"Synced", "good", ""},
               {"Offline, 2 changes waiting", "warn", ""},
               {"Couldn't save your latest changes to the cloud.", "danger",
                "Couldn't save your latest changes to the cloud."},
               {"Changes not saved", "danger", "Changes not saved"},
               {"Syncing…", "good", ""}};
  for (const bool wide : {true, false}) {
    resize(wide ? 1400 : 1100, 900);
    QQuickItem* told = find("syncFailureTold");
    ASSERT_NE(told, nullptr);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      window_->set_sync_label(QString::fromUtf8(c.label));
      window_->set_sync_tone(QString::fromLatin1(c.tone));
      settle();
      EXPECT_EQ(told->property("message").toString().toStdString(), c.told);
    }
  }
}

// The now line and its dot keep one colour, the coral of the class colours, whatever the
// appearance and the accent.
TEST_F(WindowView, WeekNowLineKeepsItsColourInEveryTheme) {
  WeekView week = window_->get_week();
  week.has_now_line = true;
  week.now_line = 120;
  week.grid_height = 620;
  window_->set_week(week);
  window_->set_page(PageId::Week);
  settle();
  for (const auto& [dark, ocean] : {std::pair{false, false}, std::pair{true, false},
                                    std::pair{false, true}, std::pair{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "dark " << dark << " ocean " << ocean);
    window_->theme_global()->apply(dark, ocean);
    settle();
    for (const char* name : {"weekNowLine", "weekNowDot"}) {
      QQuickItem* item = find(name);
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->isVisible()) << name;
      EXPECT_EQ(item->property("color").value<QColor>(), QColor(0xc9, 0x9c, 0x8d)) << name;
    }
  }
}

// A failed settings action scrolls its banner back into view, however far down the page the
// control that failed was.
TEST_F(WindowView, ASettingsFailureBringsItsBannerIntoView) {
  resize(1100, 680);
  window_->set_settings_section(u"reminders"_qs);
  window_->set_page(PageId::Settings);
  settle();
  QQuickItem* scroller = find("settingsScroller");
  ASSERT_NE(scroller, nullptr);
  const qreal bottom = scroller->property("contentHeight").toReal() -
                       scroller->property("height").toReal();
  ASSERT_GT(bottom, 100) << "the section must be taller than the window";
  scroller->setProperty("contentY", bottom);
  settle();
  SignInState record = window_->get_sign_in_state();
  record.settings_error = u"Could not save the calendar: the disk is full"_qs;
  window_->set_sign_in_state(record);
  settle();
  settle();
  QQuickItem* text = find("errorNoticeText");
  ASSERT_NE(text, nullptr);
  const qreal top = text->mapToItem(scroller, QPointF(0, 0)).y();
  EXPECT_GE(top, 0);
  EXPECT_LE(top + text->height(), scroller->height());
}

// The focus setup: typed minutes take digits only, a paste goes in whole, and Return starts
// nothing; the presets and the sounds each fill their row; chosen silence is neutral, a chosen
// sound the accent.
TEST_F(WindowView, FocusSetupRowsAndTypedMinutes) {
  const auto sound = [](const char* key, const char* label) {
    FocusSound c;
    c.key = QString::fromUtf8(key);
    c.label = QString::fromUtf8(label);
    return QVariant::fromValue(c);
  };
  FocusView view;
  view.phase = u"setup"_qs;
  view.presets = {15, 25, 45, 60};
  view.round_choices = {2, 3, 4, 6};
  view.minutes = 25;
  view.minutes_text = u"25"_qs;
  view.start_text = u"Start 25 minutes"_qs;
  view.sounds = {sound("", "Silent"), sound("rain", "Rain"), sound("brown", "Deep noise"),
                 sound("waves", "Waves")};
  window_->set_focus(view);
  window_->set_sheet(SheetId::FocusSession);
  settle();

  QStringList typed;
  int started = 0;
  window_->on_type_focus_minutes(window_.get(), [&](const QString& text) { typed << text; });
  window_->on_start_focus(window_.get(), [&] { ++started; });
  QQuickItem* field = find("minutesField");
  ASSERT_NE(field, nullptr);
  QMetaObject::invokeMethod(field, "focusInput");
  QMetaObject::invokeMethod(field, "selectAll");
  for (const char c : std::string("4x0-.")) QTest::keyClick(quick(), c);
  EXPECT_EQ(field->property("shownText").toString(), u"40"_qs);
  ASSERT_FALSE(typed.isEmpty());
  EXPECT_EQ(typed.last(), u"40"_qs);
  QTest::keyClick(quick(), Qt::Key_Return);
  EXPECT_EQ(started, 0);
  // A paste goes in as it is, for the timer's own reading of it.
  QGuiApplication::clipboard()->setText(u" 12.5 "_qs);
  QMetaObject::invokeMethod(field, "selectAll");
  QTest::keyClick(quick(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->property("shownText").toString(), u" 12.5 "_qs);
  EXPECT_EQ(typed.last(), u" 12.5 "_qs);

  // Each row spans the setup's width: chips alike, the field taking what the texts leave.
  const auto row_children = [&](const char* name) {
    std::vector<QQuickItem*> out;
    QQuickItem* row = find(name);
    if (row == nullptr) return out;
    for (QQuickItem* child : row->childItems()) {
      if (child->isVisible() && child->width() > 0) out.push_back(child);
    }
    return out;
  };
  QQuickItem* presets = find("minutePresets");
  ASSERT_NE(presets, nullptr);
  const auto chips = row_children("minutePresets");
  ASSERT_EQ(chips.size(), 4U);
  for (QQuickItem* chip : chips) {
    EXPECT_EQ(chip->height(), 58);
    EXPECT_DOUBLE_EQ(chip->width(), chips.front()->width());
  }
  EXPECT_NEAR(chips.back()->x() + chips.back()->width(), presets->width(), 0.5);
  QQuickItem* typed_row = field->parentItem();
  EXPECT_NEAR(field->x() + field->width(), typed_row->width() - 10 -
                  typed_row->childItems().back()->width(), 0.5);
  EXPECT_GT(field->width(), 72);

  // One block and Pomodoro share what their labels leave of the frame equally.
  QQuickItem* modes = find("modeOptions");
  ASSERT_NE(modes, nullptr);
  const auto options = row_children("modeOptions");
  ASSERT_EQ(options.size(), 2U);
  std::vector<double> spare;
  for (QQuickItem* option : options) {
    QQuickItem* label = shown_within(option, "modeLabel");
    ASSERT_NE(label, nullptr);
    spare.push_back(option->width() - label->width());
  }
  EXPECT_NEAR(spare[0], spare[1], 0.5);
  EXPECT_NEAR(options[0]->width() + 4 + options[1]->width(), modes->parentItem()->width() - 8, 0.5);

  QQuickItem* sounds = find("soundChoices");
  ASSERT_NE(sounds, nullptr);
  const auto sound_chips = row_children("soundChoices");
  ASSERT_EQ(sound_chips.size(), 4U);
  EXPECT_NEAR(sound_chips.back()->x() + sound_chips.back()->width(), sounds->width(), 0.5);
  for (QQuickItem* chip : sound_chips) EXPECT_EQ(chip->y(), 0) << "the sounds never wrap";
  Theme* theme = window_->theme_global();
  const auto body = [](QQuickItem* chip) {
    for (QQuickItem* child : chip->childItems()) {
      if (child->objectName() == u"pressableBody"_qs) return child->property("color").value<QColor>();
    }
    return QColor();
  };
  EXPECT_EQ(body(sound_chips[0]), theme->line_strong());
  theme->set_reduce_motion(true);  // the fills change at once
  view.sound = u"rain"_qs;
  window_->set_focus(view);
  settle();
  EXPECT_EQ(body(sound_chips[1]), theme->brand_strong());
  EXPECT_EQ(body(sound_chips[0]), theme->inset());
  // In dark mode the sounds not chosen stand in the glass edge; the chosen one has none.
  theme->apply(true, false);
  settle();
  const auto edge = [](QQuickItem* chip) {
    QQuickItem* face = shown_within(chip, "pressableBody");
    return face == nullptr ? std::pair<int, QColor>{-1, QColor()}
                           : std::pair<int, QColor>{QQmlProperty::read(face, "border.width").toInt(),
                                                    QQmlProperty::read(face, "border.color")
                                                        .value<QColor>()};
  };
  EXPECT_EQ(edge(sound_chips[0]), (std::pair<int, QColor>{1, theme->highlight()}));
  EXPECT_EQ(edge(sound_chips[1]).first, 0);
  theme->apply(false, false);
  theme->set_reduce_motion(false);
  window_->set_sheet(0);
  settle();
}

// The grade form: the date's placeholder, the chosen class in its own colours, the footer's
// Cancel and Delete on the soft accent, and the added line under the fields it speaks of.
TEST_F(WindowView, GradeFormChipsFooterAndAddedLine) {
  GradeForm form = window_->get_grade_form();
  form.has_classes = true;
  form.editing = true;
  form.heading = u"Edit Grade"_qs;
  form.added_line = u"1 grade added, still on BIO 201."_qs;
  form.classes = RowModel::create<GradeClassRow>(window_.get());
  form.classes->set_rows(std::vector<GradeClassRow>{
      {u"c1"_qs, u"BIO 201"_qs, 3, true}, {u"c2"_qs, u"MAT 152"_qs, 0, false}});
  form.kinds = RowModel::create<GradeKindRow>(window_.get());
  window_->set_grade_form(form);
  window_->set_sheet(SheetId::AddGradeSheet);
  settle();
  Theme* theme = window_->theme_global();
  theme->set_reduce_motion(true);

  const auto body_of = [](QQuickItem* control) -> QQuickItem* {
    for (QQuickItem* child : control->childItems()) {
      if (child->objectName() == u"pressableBody"_qs) return child;
    }
    return nullptr;
  };
  const auto label_of = [](QQuickItem* control) {
    QQuickItem* found = nullptr;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (found == nullptr && item->inherits("QQuickText") && item->isVisible() &&
          !item->property("text").toString().isEmpty())
        found = item;
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(control);
    return found;
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme->apply(dark, false);
    settle();
    std::vector<QQuickItem*> chips;
    for (QQuickItem* label : find_all("chipLabel", true)) {
      if (label->property("text").toString() == u"BIO 201"_qs) chips.push_back(label->parentItem());
    }
    ASSERT_EQ(chips.size(), 1U);
    QQuickItem* chip = chips.front();
    while (chip != nullptr && body_of(chip) == nullptr) chip = chip->parentItem();
    ASSERT_NE(chip, nullptr);
    QQuickItem* body = body_of(chip);
    EXPECT_EQ(body->property("color").value<QColor>(), theme->classTint(3));
    QObject* border = body->property("border").value<QObject*>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->property("color").value<QColor>(), theme->classListColor(3));
    EXPECT_EQ(border->property("width").toReal(), 2);
    EXPECT_EQ(label_of(chip)->property("color").value<QColor>(), theme->classInk(3));

    for (const char* name : {"cancelGrade", "deleteGrade"}) {
      QQuickItem* button = find(name);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(body_of(button)->property("color").value<QColor>(), theme->accent_soft()) << name;
      EXPECT_EQ(label_of(button)->property("color").value<QColor>(), theme->accent_ink()) << name;
    }
  }
  theme->apply(false, false);
  theme->set_reduce_motion(false);

  QQuickItem* date = nullptr;
  for (QQuickItem* field : find_all("placeholder")) {
    if (field->property("text").toString() == u"2026-11-19"_qs) date = field;
  }
  EXPECT_NE(date, nullptr) << "the date field shows the form a date takes";

  QQuickItem* added = find("gradesAddedLine");
  ASSERT_NE(added, nullptr);
  QQuickItem* caption = nullptr;
  for (QQuickItem* item : find_all("chipLabel", true)) {
    if (item->property("text").toString() == u"BIO 201"_qs) caption = item->parentItem();
  }
  ASSERT_NE(caption, nullptr);
  QQuickItem* root = quick()->contentItem();
  const QRectF text = added->mapRectToItem(
      root, QRectF(added->property("contentWidth").toReal() > 0
                       ? (added->width() - added->property("contentWidth").toReal()) / 2
                       : 0,
                   0, added->property("contentWidth").toReal(), added->height()));
  EXPECT_GE(text.left(), caption->mapToItem(root, QPointF(0, 0)).x() - 0.5)
      << "the line starts inside the fields' column";
  window_->set_sheet(0);
  settle();
}

// The grade form's own sizes: the larger sheet title, the weight's smaller caption and larger
// figures, kind chips of the chip height with an edge in the dark only, the 32 px use-remaining
// pill, a primary button dimmed to 55 % where Save & add another is dimmed to half, and pills
// with an icon as wide as their label and 62 px.
TEST_F(WindowView, GradeFormSizesItsTitleCaptionsChipsAndButtons) {
  GradeForm form = window_->get_grade_form();
  form.has_classes = true;
  form.editing = false;
  form.can_save = false;
  form.heading = u"New Grade"_qs;
  form.weight = u"20"_qs;
  form.budget_shown = true;
  form.remaining_chip = u"Use remaining 60%"_qs;
  form.classes = RowModel::create<GradeClassRow>(window_.get());
  form.classes->set_rows(std::vector<GradeClassRow>{{u"c1"_qs, u"BIO 201"_qs, 3, true}});
  form.kinds = RowModel::create<GradeKindRow>(window_.get());
  form.kinds->set_rows(std::vector<GradeKindRow>{{u"assignment"_qs, u"Assignment"_qs, true},
                                                 {u"quiz"_qs, u"Quiz"_qs, false}});
  window_->set_grade_form(form);
  window_->set_sheet(SheetId::AddGradeSheet);
  settle();
  Theme* theme = window_->theme_global();

  const auto text_item = [&](const QString& text) -> QQuickItem* {
    QQuickItem* found = nullptr;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (found == nullptr && item->inherits("QQuickText") && item->isVisible() &&
          item->property("text").toString() == text)
        found = item;
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(quick()->contentItem());
    return found;
  };
  const auto font_of = [](QQuickItem* item) { return item->property("font").value<QFont>(); };
  const auto border_width = [](QQuickItem* control) {
    for (QQuickItem* child : control->childItems()) {
      if (child->objectName() == u"pressableBody"_qs)
        return child->property("border").value<QObject*>()->property("width").toReal();
    }
    return -1.0;
  };

  const struct {
    const char* text;
    qreal pixels;
    int weight;
    qreal spacing;
  } texts[] = {
      {"New Grade", 26, 700, -0.5},
      {"CLASS", 12.5, 700, 0.8},
      {"DATE", 12.5, 700, 0.8},
      {"WEIGHT %", 12, 700, 0.6},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.text);
    QQuickItem* item = text_item(QString::fromUtf8(c.text));
    ASSERT_NE(item, nullptr);
    const QFont font = font_of(item);
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72.0;
    EXPECT_NEAR(pixels, c.pixels, 0.05);
    EXPECT_EQ(font.weight(), c.weight);
    EXPECT_NEAR(font.letterSpacing(), c.spacing, 0.01);
  }
  bool weight_field_seen = false;
  for (QQuickItem* input : find_all("textInput")) {
    if (input->property("text").toString() == u"20"_qs) {
      weight_field_seen = true;
      EXPECT_EQ(font_of(input).pixelSize(), 16) << "the weight's figures";
    }
  }
  EXPECT_TRUE(weight_field_seen);

  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme->apply(dark, false);
    settle();
    const auto kinds = find_all("gradeKindChip", true);
    ASSERT_EQ(kinds.size(), 2U);
    for (QQuickItem* chip : kinds) {
      EXPECT_EQ(chip->height(), 36);
      const bool selected = chip->property("selected").toBool();
      EXPECT_EQ(border_width(chip), !selected && dark ? 1 : 0) << chip->property("text").toString().toStdString();
    }
  }
  theme->apply(false, false);
  settle();

  QQuickItem* remaining = find_first("useRemaining", true);
  ASSERT_NE(remaining, nullptr);
  EXPECT_EQ(remaining->height(), 32);
  QQuickItem* remaining_label = text_item(u"Use remaining 60%"_qs);
  ASSERT_NE(remaining_label, nullptr);
  EXPECT_EQ(remaining_label->property("color").value<QColor>(), theme->accent_ink());
  EXPECT_NEAR(font_of(remaining_label).pointSizeF() *
                  QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0,
              13, 0.05);
  EXPECT_NEAR(remaining->width(), std::ceil(remaining_label->implicitWidth()) + 40, 0.5);

  QQuickItem* primary = find_first("saveGrade", true);
  QQuickItem* another = find_first("saveAndAddAnother", true);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(another, nullptr);
  EXPECT_DOUBLE_EQ(primary->opacity(), 0.55);
  EXPECT_DOUBLE_EQ(another->opacity(), 0.5);
  form.can_save = true;
  window_->set_grade_form(form);
  settle();
  EXPECT_DOUBLE_EQ(primary->opacity(), 1.0);
  EXPECT_DOUBLE_EQ(another->opacity(), 1.0);

  // With no class, the prompt's button: its label, the icon, the gap and 19 px each side.
  form.has_classes = false;
  window_->set_grade_form(form);
  settle();
  QQuickItem* add_class = find_first("addFirstClass", true);
  QQuickItem* add_class_label = text_item(u"Add your first class"_qs);
  ASSERT_NE(add_class, nullptr);
  ASSERT_NE(add_class_label, nullptr);
  EXPECT_NEAR(add_class->width(), std::ceil(add_class_label->implicitWidth()) + 62, 0.5);
  window_->set_sheet(0);
  settle();
}

TEST_F(WindowView, TheEmbeddedFontIsTheDefault) {
  EXPECT_TRUE(QFontDatabase::families().contains(u"Archivo"_qs));
  EXPECT_EQ(QGuiApplication::font().family(), u"Archivo"_qs);
}

}  // namespace window_view_test
}  // namespace quillmark::app
