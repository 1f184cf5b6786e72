#pragma once
// A main window shown offscreen for the window tests, and the ways they find and press its items.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/composition/main_window.hpp"

#include "ui/animation_watch.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app::testing {

// Whether the window's engine is still making something in the background: the rows a list
// view makes past its edges, or an asynchronous Loader's item. Such an item already stands among
// its view's children, neither placed nor drawn, its bindings not yet run (0 wide), until it is
// made; on a loaded machine that can take several frames.
inline bool making(QQuickWindow& window) {
  QQmlEngine* engine = qmlEngine(&window);
  const QQmlIncubationController* controller =
      engine != nullptr ? engine->incubationController() : nullptr;
  return controller != nullptr && controller->incubatingObjectCount() > 0;
}

// Waits until entrances and fades have finished, within half a minute: no animation runs, no
// pause (a QML Timer, a PauseAnimation) ends within a while (less than a text cursor's blink), no
// frame is asked for, nothing is being made in the background, and no frame has come for a few
// frames' time. While an animation runs that draws nothing, the window is still once it has drawn
// nothing for that while.
inline bool still(QQuickWindow& window) {
  constexpr int kWhile = 400;
  constexpr int kFrames = 100;
  AnimationWatch& watch = animation_watch();
  // Only the animations' ends matter here, not their real time.
  const Hurried hurried(watch, window);
  // A frame asked for, or something being made in the background.
  const auto due = [&window] {
    return !QAbstractEventDispatcher::instance()->registeredTimers(&window).isEmpty() ||
           making(window);
  };
  QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
  QElapsedTimer waited;
  QElapsedTimer quiet;
  waited.start();
  quiet.start();
  while (waited.elapsed() < 30'000) {
    const qsizetype frames = swapped.size();
    (void)swapped.wait(10);
    const std::optional<int> pause = watch.next_pause_end();
    if (swapped.size() != frames || due() || (pause && *pause <= kWhile)) {
      quiet.restart();
      continue;
    }
    if (quiet.elapsed() >= (watch.isRunning() ? kWhile : kFrames)) return true;
  }
  return false;
}

class ShownWindow : public ::testing::Test {
 protected:
  // Makes the window; `prepare` runs before it is shown (theme, records).
  void show_window(const std::function<void(MainWindow&)>& prepare = {}) {
    test_app();
    auto made = MainWindow::create();
    ASSERT_TRUE(made.has_value()) << made.error().message().toStdString();
    window_ = std::move(*made);
    if (prepare) prepare(*window_);
    quick()->resize(1360, 880);
    window_->show();
    pointer_away();
    settle();
  }

  QQuickWindow* quick() const { return window_->quick_window(); }

  // The pointer outside the new window, as a window opens away from it: Qt hears no move to where
  // the pointer already is, so a test moving it onto a control an earlier test left it on (by a
  // click on the same place) would hover nothing.
  void pointer_away() { QTest::mouseMove(quick(), QPoint(-1, -1)); }

  // Every item of that object name in the visual tree (Loader-made items included).
  std::vector<QQuickItem*> find_all(const char* name, bool visible_only = false) const {
    std::vector<QQuickItem*> found;
    collect(quick()->contentItem(), QString::fromLatin1(name), visible_only, found);
    return found;
  }
  // The first of them, or null.
  QQuickItem* find_first(const char* name, bool visible_only = false) const {
    const auto found = find_all(name, visible_only);
    return found.empty() ? nullptr : found.front();
  }
  // The first shown item of that object name in `root` (itself included), or null.
  static QQuickItem* shown_within(QQuickItem* root, const char* name) {
    std::vector<QQuickItem*> found;
    collect(root, QString::fromLatin1(name), true, found);
    return found.empty() ? nullptr : found.front();
  }

  void click(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    const QPointF centre(item->width() / 2, item->height() / 2);
    QTest::mouseClick(quick(), Qt::LeftButton, {}, item->mapToScene(centre).toPoint());
    settle();
  }

  void resize(int width, int height = 880) {
    quick()->resize(width, height);
    settle();
  }

  // Scrolls the page view `scroller` until the list whose first made row is `row` would show its
  // row `index`, rows `gap` apart; false when either item is missing.
  bool scroll_page_to_row(const char* scroller, const char* row, int index, double gap) {
    QQuickItem* view = find_first(scroller);
    QQuickItem* first = find_first(row);
    if (view == nullptr || first == nullptr) return false;
    const double top = first->mapToItem(view, QPointF(0, 0)).y();
    view->setProperty("contentY", view->property("contentY").toDouble() + top +
                                      index * (first->height() + gap));
    settle();
    return true;
  }

  // How many texts of the window show a "<"; each must be plain text, never read as markup.
  int markup_looking_texts() const {
    int shown = 0;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      const QVariant text = item->property("text");
      if (item->inherits("QQuickText") && text.toString().contains(QStringLiteral("<"))) {
        ++shown;
        EXPECT_EQ(item->property("textFormat").toInt(), 0 /* Text.PlainText */)
            << text.toString().toStdString();
      }
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(quick()->contentItem());
    return shown;
  }

  // The texts that `root` shows: those of it and the items in it that are visible.
  static std::vector<QString> shown_texts(QQuickItem* root) {
    std::vector<QString> texts;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (const QVariant text = item->property("text"); text.isValid())
        texts.push_back(text.toString());
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(root);
    return texts;
  }

  // Lets posted work run, then waits for two frames: lists lay out their rows while a frame is
  // prepared, and a frame comes on a timer, so draining the event queue alone races it. Then,
  // while rows are still being made between frames, waits until they are, and for two frames
  // more in which the view places them (and maybe asks for the next ones).
  void settle() {
    drain();
    if (!window_ || !quick()->isExposed()) return;
    for (int round = 0; round < 20; ++round) {
      for (int frame = 0; frame < 2; ++frame) {
        QSignalSpy swapped(quick(), &QQuickWindow::frameSwapped);
        quick()->update();
        swapped.wait(20000);
        drain();
      }
      if (!making(*quick())) return;
      (void)QTest::qWaitFor([this] { return !making(*quick()); }, 20'000);
    }
  }
  // Runs the event loop until the QML timer named `name` has stopped, after each restart it
  // meets on the way; false when there is no such timer or it keeps being restarted.
  bool timer_done(const QString& name) {
    QObject* timer = quick()->findChild<QObject*>(name);
    if (timer == nullptr) return false;
    for (int round = 0; round < 10; ++round) {
      settle();
      QSignalSpy fired(timer, SIGNAL(triggered()));
      if (!timer->property("running").toBool()) return true;
      if (!fired.wait(20000)) return false;
    }
    return false;
  }
  static void drain() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  std::unique_ptr<MainWindow> window_;

 private:
  static void collect(QQuickItem* item, const QString& name, bool visible_only,
                      std::vector<QQuickItem*>& out) {
    if (item->objectName() == name && (!visible_only || item->isVisible())) out.push_back(item);
    for (QQuickItem* child : item->childItems()) collect(child, name, visible_only, out);
  }
};

}  // namespace quillmark::app::testing
