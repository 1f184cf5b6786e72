// Qt Quick's software renderer, the one the program draws with where OpenGL would only be Mesa's
// rasteriser, paints only what changed since its last frame over what it painted before. After
// each change the window goes through (screens, sheets opening and closing, demo states, rows
// expanding, toasts, focus mode, scrolling) what it has drawn must be exactly what a repaint of
// the whole scene draws: a node drawn where it no longer is, or a part left stale, shows there.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QStyleHints>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/demo/demo_harness.hpp"
#include "app/features/features.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "ui/picture_difference.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace software_frames_test {

using Vars = std::map<std::string, std::string, std::less<>>;

class SoftwareFrames : public testing::ShownWindow {
 protected:
  void SetUp() override {
    // A blinking cursor would differ between two pictures taken a moment apart.
    flash_time_ = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    show_window();
    cell = testing::make_state();
    cell->borrow_mut()->snapshot = true;
    wire_all_features(*window_, cell);
  }
  void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flash_time_); }

  void with_sample() {
    {
      auto state = cell->borrow_mut();
      ASSERT_TRUE(
          state->store.import(sample_classes("frames"), sample_tasks(local_today(), "frames"), 1)
              .has_value());
    }
    refresh_everything();
  }
  void refresh_everything() {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(reload_all(*state).has_value());
    show_everything(*window_, *state);
  }

  // Puts the window in a demo state as the program's harness does at start-up, here on the
  // running window: the screen, sheet, note and state words, then the settings section.
  void apply(const Vars& vars) {
    const Environment env(vars);
    apply_demo_first_half(*window_, cell, env);
    show_everything(*window_, *cell->borrow_mut());
    apply_demo_second_half(*window_, cell, env);
  }

  // Once the window is still: what the renderer has drawn against a repaint of the same scene.
  void expect_drawn_whole(const std::string& what) {
    ASSERT_TRUE(testing::still(*quick())) << what << ": the window never stayed still";
    const QImage drawn = quick()->grabWindow();
    const QImage whole = testing::whole_picture(*quick());
    const testing::Difference d = testing::difference(drawn, whole);
    if (d.pixels == 0) return;
    ADD_FAILURE() << what << ": " << d.pixels << " pixels differ from a whole repaint, within "
                  << d.bounds.x() << "," << d.bounds.y() << " " << d.bounds.width() << "x"
                  << d.bounds.height()
                  << testing::keep_pictures(what, {{"drawn", drawn}, {"whole", whole}});
  }

  void press(Qt::Key key, QString text = {}) {
    QTest::sendKeyEvent(QTest::Click, quick(), key, std::move(text), Qt::NoModifier);
    settle();
  }

  // Each view of the window that can scroll, scrolled half way and to its end.
  void scroll_each_view(const std::string& where) {
    std::vector<QQuickItem*> views;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->inherits("QQuickFlickable") &&
          item->property("contentHeight").toDouble() > item->height() + 1) {
        views.push_back(item);
      }
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(quick()->contentItem());
    for (QQuickItem* view : views) {
      const double end = view->property("contentHeight").toDouble() - view->height();
      for (const double share : {0.5, 1.0}) {
        view->setProperty("contentY", end * share);
        expect_drawn_whole(where + " scrolled " + view->objectName().toStdString() + " to " +
                           std::to_string(static_cast<int>(share * 100)) + "%");
      }
      view->setProperty("contentY", 0.0);
    }
  }

  AppCellRef cell;
  int flash_time_ = 0;
};

TEST_F(SoftwareFrames, TheQuotesEditorOpensAndClosesOnTheFirstRunCard) {
  const auto space_on = [&](const char* name) {
    QQuickItem* button = find_first(name, true);
    ASSERT_NE(button, nullptr) << name;
    button->forceActiveFocus(Qt::TabFocusReason);
    press(Qt::Key_Space, u" "_qs);
  };
  for (const bool dark : {false, true}) {
    const std::string theme = dark ? "dark" : "light";
    window_->theme_global()->apply(dark, false);
    refresh_everything();
    expect_drawn_whole(theme + " first-run Today");
    ASSERT_NO_FATAL_FAILURE(space_on("editQuotesButton"));
    ASSERT_NE(find_first("quotesArea", true), nullptr);
    expect_drawn_whole(theme + " quotes editor opened from the keyboard");
    for (const char c : std::string("Keep going")) QTest::keyClick(quick(), c);
    settle();
    expect_drawn_whole(theme + " a quote typed");
    ASSERT_NO_FATAL_FAILURE(space_on("cancelQuotesButton"));
    expect_drawn_whole(theme + " quotes editor closed");
  }
}

TEST_F(SoftwareFrames, TodaysClassRowsExpandAndCollapse) {
  with_sample();
  expect_drawn_whole("sample Today");
  const auto headers = find_all("classRowHeader", true);
  ASSERT_FALSE(headers.empty());
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::string row = "class row " + std::to_string(i);
    click(headers[i]);
    expect_drawn_whole(row + " expanded");
    click(headers[i]);
    expect_drawn_whole(row + " collapsed");
  }
  scroll_each_view("Today");
}

TEST_F(SoftwareFrames, EveryScreenSheetAndDemoStateArrivesAndLeaves) {
  with_sample();
  std::vector<Vars> cases;
  for (const char* screen :
       {"today", "notes", "tasks", "grades", "settings", "about", "trash", "week"}) {
    cases.push_back({{"QUILLMARK_SCREEN", screen}});
  }
  for (const char* section :
       {"account", "appearance", "data", "grades", "import", "reminders", "semester"}) {
    cases.push_back({{"QUILLMARK_SCREEN", "settings"}, {"QUILLMARK_SECTION", section}});
  }
  // clang-format off
  for (const char* sheet :
       {"task", "class", "grade", "term", "tidy", "pings", "paste", "paste-first", "handout",
        "handout-first", "capture", "edit-class", "study-note", "post-class", "task-detail",
        "task-planning", "task-detail-plain", "edit-task", "account-demo", "class-detail",
        "quick-reminder", "quick-assignment", "study", "study-zen", "study-run"}) {
    // clang-format on
    cases.push_back({{"QUILLMARK_SHEET", sheet}});
  }
  const Vars states[] = {
      {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_STATE", "menu,undo,open,quotes"}},
      {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_STATE", "checkin-answered"}},
      {{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_STATE", "week-live,week-unscheduled"}},
      {{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_STATE", "week-soon"}},
      {{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_STATE", "week-outside"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,inbox"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notebook"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notes-search"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-no-match"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notes-widgets"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notes-covers"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-archived"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_NOTE", "sample"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_NOTE", "sample-read"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "note-long"}},
      {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "note-error"}},
      {{"QUILLMARK_SHEET", "handout-first"}, {"QUILLMARK_STATE", "handout-long"}},
      {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "done"}},
      {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "widgets,by-class"}},
      {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "options"}},
      {{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_STATE", "many-grades"}},
      {{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_STATE", "past-terms"}},
      {{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_STATE", "over-budget"}},
      {{"QUILLMARK_SHEET", "grade"}, {"QUILLMARK_STATE", "scale-problems"}},
      {{"QUILLMARK_SCREEN", "trash"}, {"QUILLMARK_STATE", "deleted"}},
      {{"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "data"},
       {"QUILLMARK_STATE", "restore"}},
      {{"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "data"},
       {"QUILLMARK_STATE", "restore-failed"}},
      {{"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "data"},
       {"QUILLMARK_STATE", "restored"}},
      {{"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "reminders"},
       {"QUILLMARK_STATE", "quiet-hours"}},
      {{"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "reminders"},
       {"QUILLMARK_STATE", "quiet-error"}},
      {{"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "account"},
       {"QUILLMARK_STATE", "photo"}},
      {{"QUILLMARK_SHEET", "account-demo"},
       {"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "account"},
       {"QUILLMARK_STATE", "sign-in-refused"}},
      {{"QUILLMARK_SHEET", "account-demo"},
       {"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "account"},
       {"QUILLMARK_STATE", "choosing-planner"}},
      {{"QUILLMARK_SHEET", "account-demo"},
       {"QUILLMARK_SCREEN", "settings"},
       {"QUILLMARK_SECTION", "account"},
       {"QUILLMARK_STATE", "device-only"}},
      {{"QUILLMARK_SCREEN", "about"}, {"QUILLMARK_STATE", "update-available"}},
      {{"QUILLMARK_SCREEN", "about"}, {"QUILLMARK_STATE", "update-failed"}},
      {{"QUILLMARK_SCREEN", "about"}, {"QUILLMARK_STATE", "update-current"}},
      {{"QUILLMARK_SHEET", "study"}, {"QUILLMARK_STATE", "focus-paused"}},
      {{"QUILLMARK_SHEET", "study-run"}, {"QUILLMARK_STATE", "focus-break"}},
      {{"QUILLMARK_SHEET", "study-run"}, {"QUILLMARK_STATE", "focus-finished"}},
      {{"QUILLMARK_SHEET", "class"}, {"QUILLMARK_STATE", "meetings-20,class-refused"}},
      {{"QUILLMARK_SHEET", "class"}, {"QUILLMARK_STATE", "fully-online"}},
      {{"QUILLMARK_SHEET", "class-detail"}, {"QUILLMARK_STATE", "online"}},
      {{"QUILLMARK_SHEET", "class-detail"}, {"QUILLMARK_STATE", "unscheduled"}},
  };
  cases.insert(cases.end(), std::begin(states), std::end(states));

  for (const bool dark : {false, true}) {
    window_->theme_global()->apply(dark, dark);
    for (const Vars& vars : cases) {
      std::string what = dark ? "dark-ocean" : "light-pink";
      for (const auto& [name, value] : vars) what += " " + name.substr(10) + "=" + value;
      apply(vars);
      expect_drawn_whole(what + " arrives");
      if (window_->get_sheet() != 0) {
        window_->invoke_close_sheet();
        expect_drawn_whole(what + " closes");
      }
      // What a state opened on the page (the New menu, the options panel) goes with it.
      window_->invoke_go_to_page(PageId::Today);
      window_->set_options_open(false);
      window_->demo_flags()->set_open(false);
    }
  }
}

TEST_F(SoftwareFrames, ToastsComeAndGo) {
  with_sample();
  expect_drawn_whole("Today before the toast");
  window_->set_undo_text(u"Problem set 7 done"_qs);
  expect_drawn_whole("the undo toast shows");
  window_->set_undo_failed(true);
  window_->set_undo_text(u"Couldn't complete that task: the disk is full."_qs);
  expect_drawn_whole("the failure toast shows");
  window_->set_undo_text(QString());
  window_->set_undo_failed(false);
  expect_drawn_whole("the toast has gone");
}

TEST_F(SoftwareFrames, EveryPageScrolls) {
  with_sample();
  apply({{"QUILLMARK_STATE", "notes-sample,deleted,many-grades"}});
  for (const PageId page : {PageId::Today, PageId::Notes, PageId::Tasks, PageId::Grades,
                            PageId::Settings, PageId::Week, PageId::RecentlyDeleted}) {
    window_->invoke_go_to_page(page);
    const std::string name = "page " + std::to_string(static_cast<int>(page));
    expect_drawn_whole(name);
    scroll_each_view(name);
  }
}

}  // namespace software_frames_test
}  // namespace quillmark::app
