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

#include <string>
#include <vector>

#include "app/window/drawn/theme.hpp"
#include "ui/demo_walk.hpp"
#include "ui/picture_difference.hpp"

namespace quillmark::app {
namespace software_frames_test {

class SoftwareFrames : public testing::DemoWindow {
 protected:
  void SetUp() override {
    // A blinking cursor would differ between two pictures taken a moment apart.
    flash_time_ = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    show_demo_window();
  }
  void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(flash_time_); }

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

  for (const bool dark : {false, true}) {
    window_->theme_global()->apply(dark, dark);
    for (const testing::DemoVars& vars : testing::every_demo_case()) {
      const std::string what = (dark ? "dark-ocean" : "light-pink") + testing::demo_case_name(vars);
      apply(vars);
      expect_drawn_whole(what + " arrives");
      if (window_->get_sheet() != 0) {
        window_->invoke_close_sheet();
        expect_drawn_whole(what + " closes");
      }
      leave_the_page();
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
