// The window tests' wait for a still window returns only once what was due to move has moved: a
// fade run out, a QML Timer fired, a Behavior's pause and then its fade done; and it knows a
// pause is waiting only while one is. The wait hurries the animations, never a QML Timer.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QQuickItem>
#include <QQuickWindow>

#include <optional>
#include <string>

#include "ui/animation_watch.hpp"
#include "ui/control_window.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace still_window_test {

class StillWindow : public ::testing::Test {
 protected:
  void SetUp() override { host_.open(); }
  void TearDown() override { host_.close(); }

  testing::ControlWindow host_;
};

struct Due {
  const char* name;
  const char* body;
};

class StillWindowWaitsFor : public StillWindow, public ::testing::WithParamInterface<Due> {};

// Each item starts at opacity 1 and is due to end at 0.5, by a way that draws nothing at first.
TEST_P(StillWindowWaitsFor, WhatIsDueToMoveTheWindow) {
  QQuickItem* item = host_.build(GetParam().body, "Due.qml");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(testing::still(*host_.window()));
  EXPECT_DOUBLE_EQ(item->findChild<QQuickItem*>(QStringLiteral("box"))->opacity(), 0.5)
      << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StillWindowWaitsFor,
    ::testing::Values(
        Due{"Fade", R"(Item { Rectangle { objectName: "box"; width: 50; height: 50
              NumberAnimation on opacity { from: 1; to: 0.5; duration: 300 } } })"},
        Due{"Timer", R"(Item { Rectangle { id: box; objectName: "box"; width: 50; height: 50 }
              Timer { interval: 300; running: true; onTriggered: box.opacity = 0.5 } })"},
        Due{"PauseThenFade", R"(Item { Rectangle { id: box; objectName: "box"
              width: 50; height: 50
              Behavior on opacity { SequentialAnimation {
                PauseAnimation { duration: 300 } NumberAnimation { duration: 200 } } } }
              Component.onCompleted: box.opacity = 0.5 })"}),
    [](const ::testing::TestParamInfo<Due>& tested) { return std::string(tested.param.name); });

// While an animation runs, a QML Timer counts down in the animations' time: hurried with them, it
// would fire early.
TEST_F(StillWindow, ATimerBesideAFadeKeepsItsRealTime) {
  const qint64 started = QDateTime::currentMSecsSinceEpoch();
  QQuickItem* item = host_.build(
      R"(Item { property double firedAt: -1
           Rectangle { objectName: "box"; width: 50; height: 50
             NumberAnimation on opacity { from: 1; to: 0.5; duration: 1500 } }
           Timer { interval: 700; running: true; onTriggered: firedAt = Date.now() } })",
      "Beside.qml");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(testing::still(*host_.window()));
  EXPECT_GE(static_cast<qint64>(item->property("firedAt").toDouble()) - started, 700);
  EXPECT_DOUBLE_EQ(item->findChild<QQuickItem*>(QStringLiteral("box"))->opacity(), 0.5);
}

TEST_F(StillWindow, KnowsAPauseIsWaitingOnlyWhileOneIs) {
  QQuickItem* item = host_.build(
      R"(Item { property alias running: timer.running
           Timer { id: timer; interval: 2000; running: true } })",
      "Waiting.qml");
  ASSERT_NE(item, nullptr);
  QTest::qWait(50);
  const std::optional<int> left = testing::animation_watch().next_pause_end();
  ASSERT_TRUE(left.has_value());
  EXPECT_GT(*left, 1000);
  EXPECT_LE(*left, 2100);  // the timers of the event loop run a little late
  item->setProperty("running", false);
  QTest::qWait(50);
  EXPECT_FALSE(testing::animation_watch().next_pause_end().has_value());
}

}  // namespace still_window_test
}  // namespace quillmark::app
