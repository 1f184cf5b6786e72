// A tick of a running focus session changes only the ring and the texts inside it: every other
// item of the focus card keeps its geometry, colours and texts, so nothing else is redrawn. The
// tick that ends the session takes Pause away with its new name untold.

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QJSValue>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/accessibility/bridge_events.hpp"
#include "app/window/drawn/theme.hpp"
#include "app/window/records/window_ids.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace focus_tick_test {

FocusView running(const char* clock, float progress) {
  FocusView v;
  v.phase = QStringLiteral("running");
  v.heading = QStringLiteral("WORKING ON");
  v.title = QStringLiteral("Essay");
  v.clock = QString::fromUtf8(clock);
  v.clock_note = QStringLiteral("left");
  v.progress = progress;
  v.toggle_text = QStringLiteral("Pause");
  v.round_line = QStringLiteral("ROUND 1 OF 4");
  v.marks = {1, 2, 2, 2};
  v.start_text = QStringLiteral("Start 4 rounds");
  v.presets = {15, 25, 45, 60};
  v.round_choices = {2, 3, 4, 6};
  v.pomodoro = true;
  v.rounds = 4;
  v.block_minutes = 25;
  v.minutes = 25;
  return v;
}

// By the visual tree: items a loader makes are not QObject children of the window's content.
QQuickItem* find_item(QQuickItem* item, const QString& name) {
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = find_item(child, name)) return found;
  }
  return nullptr;
}

void collect(QQuickItem* item, std::vector<QQuickItem*>& out) {
  out.push_back(item);
  for (QQuickItem* child : item->childItems()) collect(child, out);
}

// What an item shows: every readable property of its own type and its bases, read as values,
// except the focus record itself, which every part holds and which is replaced whole each tick.
std::map<QByteArray, QVariant> shown(QQuickItem* item) {
  std::map<QByteArray, QVariant> out;
  const QMetaObject* meta = item->metaObject();
  const int record = qMetaTypeId<FocusView>();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    if (!p.isReadable() || p.metaType().id() == record) continue;
    const QVariant value = p.read(item);
    // Only values that compare by value (numbers, texts, colours, lists of them): a script value
    // (a text's fontInfo, a rectangle's gradient) never equals another, even an identical one.
    if ((value.metaType().flags() & QMetaType::PointerToQObject) ||
        value.metaType() == QMetaType::fromType<QJSValue>())
      continue;
    out[p.name()] = value;
  }
  return out;
}

FocusView finished() {
  FocusView v = running("00:00", 1.0f);
  v.phase = QStringLiteral("done");
  v.label = QStringLiteral("Session complete");
  v.done_text = QStringLiteral("Nice work.");
  v.toggle_text = QStringLiteral("Resume");
  return v;
}

// The window with a running session's card fully shown and centred in its sheet.
struct ShownSession {
  std::unique_ptr<MainWindow> window;
  QQuickItem* ring = nullptr;
  QQuickItem* card = nullptr;
};

void show_session(ShownSession& shown) {
  testing::test_app();
  auto made = MainWindow::create();
  ASSERT_TRUE(made.has_value()) << made.error().message().toStdString();
  shown.window = std::move(*made);
  MainWindow* window = shown.window.get();
  window->quick_window()->resize(1200, 900);
  window->set_focus(running("24:59", 0.0007f));
  window->set_sheet(static_cast<int>(SheetId::FocusSession));
  window->show();
  // The sheet is built on a later turn, then its entrance settles.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QQuickItem* content = window->quick_window()->contentItem();
        shown.ring = find_item(content, QStringLiteral("focusProgressRing"));
        shown.card = find_item(content, QStringLiteral("sheetCard"));
        return shown.ring != nullptr && shown.ring->isVisible() && shown.card != nullptr &&
               shown.card->opacity() == 1.0 &&
               qFuzzyCompare(shown.card->y(),
                             (shown.card->parentItem()->height() - shown.card->height()) / 2);
      },
      60000));
}

std::vector<QString>& told_names() {
  static std::vector<QString> told;
  return told;
}

TEST(FocusTick, OnlyTheRingAndItsTextsChangeFromOneSecondToTheNext) {
  ShownSession session;
  ASSERT_NO_FATAL_FAILURE(show_session(session));
  MainWindow* window = session.window.get();
  QQuickItem* ring = session.ring;
  QQuickItem* card = session.card;
  std::vector<QQuickItem*> items;
  collect(card, items);
  std::vector<std::map<QByteArray, QVariant>> before;
  for (QQuickItem* item : items) before.push_back(shown(item));

  window->set_focus(running("24:58", 0.0013f));
  QCoreApplication::processEvents();

  std::set<QQuickItem*> inside_ring;
  std::vector<QQuickItem*> ring_items;
  collect(ring, ring_items);
  inside_ring.insert(ring_items.begin(), ring_items.end());
  int changed = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A hidden item draws nothing, whatever it holds.
    if (!items[i]->isVisible() || shown(items[i]) == before[i]) continue;
    ++changed;
    EXPECT_TRUE(inside_ring.contains(items[i]))
        << "changed outside the ring: " << items[i]->metaObject()->className() << " "
        << items[i]->objectName().toStdString();
  }
  // The arc and the clock text; the note ("left") stays as it was.
  EXPECT_EQ(changed, 2);
}

// The session runs out with the keyboard on Pause: the tick that shows the finished panel turns
// Pause into "Resume" as it hides it, and a screen reader told that name would say "Resume" as
// the keyboard leaves, before "Session complete".
TEST(FocusTick, TheTickThatEndsTheSessionTellsNoNewNameOfItsGoingPause) {
  ShownSession session;
  ASSERT_NO_FATAL_FAILURE(show_session(session));
  QQuickWindow* quick = session.window->quick_window();
  QQuickItem* pause = find_item(session.card, QStringLiteral("focusToggle"));
  ASSERT_NE(pause, nullptr);
  pause->forceActiveFocus(Qt::TabFocusReason);
  told_names().clear();
  tell_names_through([](QObject*, const QString& name) {
    told_names().push_back(name);
    return true;
  });

  session.window->set_focus(finished());
  // Qt tells the new name only while a screen reader listens (offscreen, never): the test tells
  // it as Qt would, as the binding changes it.
  ASSERT_EQ(pause->property("text").toString(), QStringLiteral("Resume"));
  QAccessibleEvent renamed(pause, QAccessible::NameChanged);
  EXPECT_TRUE(tell_name_change(&renamed));
  QSignalSpy drawn(quick, &QQuickWindow::afterAnimating);
  quick->update();
  EXPECT_TRUE(drawn.wait(5000));
  QTest::qWait(50);
  tell_names_through(nullptr);
  EXPECT_TRUE(told_names().empty()) << "told: " << told_names().front().toStdString();
}

// The running card: the ring's track in the sunken fill, its arc in the accent and on a break in
// the success green; Stop and Pause each take their label's width and half of what is left.
TEST(FocusTick, TheRingTakesItsColoursAndStopAndPauseShareTheRow) {
  ShownSession session;
  ASSERT_NO_FATAL_FAILURE(show_session(session));
  MainWindow* window = session.window.get();
  Theme* theme = window->theme_global();
  QQuickItem* ring = session.ring->childItems().front();
  EXPECT_EQ(ring->property("trackColor").value<QColor>(), theme->inset());
  EXPECT_EQ(ring->property("arcColor").value<QColor>(), theme->brand_strong());
  FocusView rest = running("04:59", 0.2f);
  rest.on_break = true;
  window->set_focus(rest);
  QCoreApplication::processEvents();
  EXPECT_EQ(ring->property("arcColor").value<QColor>(), theme->ok_ink());

  QQuickItem* stop = find_item(session.card, QStringLiteral("focusStop"));
  QQuickItem* pause = find_item(session.card, QStringLiteral("focusToggle"));
  ASSERT_NE(stop, nullptr);
  ASSERT_NE(pause, nullptr);
  EXPECT_NEAR(stop->width() - stop->implicitWidth(), pause->width() - pause->implicitWidth(), 0.5);
  EXPECT_NEAR(stop->width() + 10 + pause->width(), stop->parentItem()->parentItem()->width(), 0.5);
  EXPECT_NE(stop->implicitWidth(), pause->implicitWidth());
}

}  // namespace focus_tick_test
}  // namespace quillmark::app
