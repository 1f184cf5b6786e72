// Quick add on the sample planner, by keyboard and by pointer: where the keyboard goes when the
// question or suggestion it answered leaves the sheet, and that the next key then changes nothing.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/composition/action_singletons.hpp"
#include "app/features/window_records.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace quick_add_keyboard_test {

class QuickAddKeyboard : public testing::DemoWindow {
 protected:
  void open(const char* line) {
    ASSERT_NO_FATAL_FAILURE(
        start_demo_window({{"QUILLMARK_SHEET", "capture"}, {"QUILLMARK_TEXT", line}}));
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::QuickAddSheet));
  }

  static QString name_of(QQuickItem* item) {
    QAccessibleInterface* face =
        item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return face != nullptr ? face->text(QAccessible::Name) : QString();
  }
  // The shown items whose name, as a screen reader hears it, begins with `head`, in tree order.
  std::vector<QQuickItem*> named(const QString& head) const {
    std::vector<QQuickItem*> out;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (name_of(item).startsWith(head)) out.push_back(item);
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(quick()->contentItem());
    return out;
  }
  // The answers and suggestions shown, by name.
  QStringList offered() const {
    QStringList out;
    for (const char* head : {"Date: ", "Time: ", "Class: ", "Reminder: ", "Keep the", "Drop the"}) {
      for (QQuickItem* item : named(QString::fromUtf8(head))) out << name_of(item);
    }
    return out;
  }
  // All that a key could change: the draft, what it still asks and offers, the sheet, the tasks.
  struct Draft {
    CapturePanel panel;
    QStringList offered;
    int sheet = 0;
    size_t tasks = 0;
    bool operator==(const Draft&) const = default;
    friend void PrintTo(const Draft& d, std::ostream* os) {
      *os << "kind " << d.panel.kind.toStdString() << ", class " << d.panel.class_id.toStdString()
          << ", date " << d.panel.date_text.toStdString() << ", time "
          << d.panel.time_text.toStdString() << ", offered [" << d.offered.join(u", "_qs).toStdString()
          << "], sheet " << d.sheet << ", " << d.tasks << " tasks";
    }
  };
  Draft draft() const {
    return {window_->global<CaptureActions>()->get_capture_panel(), offered(),
            window_->get_sheet(), cell->borrow()->planner.tasks.size()};
  }
  void press(QQuickItem* item, bool by_pointer) {
    if (by_pointer) {
      click(item);
      return;
    }
    item->forceActiveFocus(Qt::TabFocusReason);
    settle();
    key(Qt::Key_Space);
  }
  void key(Qt::Key which) {
    QTest::keyClick(quick(), which);
    settle();
  }
  // The question's ring lies whole inside the nearest clip around it, and its words within its
  // two 2 px strokes, so the clip cuts no edge of it and it crosses no letter.
  static void expect_ring_clear(QQuickItem* text, QQuickItem* ring) {
    QQuickItem* clip = text->parentItem();
    while (clip != nullptr && !clip->clip()) clip = clip->parentItem();
    ASSERT_NE(clip, nullptr);
    const QRectF box = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    const QRectF shown = clip->mapRectToScene(QRectF(0, 0, clip->width(), clip->height()));
    EXPECT_TRUE(shown.contains(box)) << "the clip cuts the ring";
    const QRectF inside = box.adjusted(4, 4, -4, -4);
    EXPECT_TRUE(inside.contains(words(text))) << "the ring crosses the words";
  }
  // Where the question's words are drawn, in the window.
  static QRectF words(QQuickItem* text) {
    return text->mapRectToScene(QRectF(text->property("leftPadding").toReal(),
                                       text->property("topPadding").toReal(),
                                       text->property("contentWidth").toReal(),
                                       text->property("contentHeight").toReal()));
  }
};

// "quiz at 5 next friday" asks which Friday, then morning or afternoon. Whichever answer or
// suggestion the student takes, its row leaves and the chip in its place would stand for another
// answer; the keyboard goes instead onto the question now in its place (read out, no Tab stop,
// nothing to act on), or onto the sheet's title once nothing is asked, and the next Space or
// Return changes nothing.
TEST_F(QuickAddKeyboard, AnAnswerTakenLeavesTheKeyboardWhereAKeyChangesNothing) {
  // An answer by the start of its name and its place among those so named: the days offered
  // follow today's date.
  struct Chip {
    const char* head;
    size_t index;
  };
  const struct {
    const char* what;
    const char* line;
    // answered before, by Space, so that the case starts from what is left
    std::optional<Chip> first;
    Chip pressed;
    bool by_pointer;
    // the question text then holding the keyboard, or nullptr for the sheet's title
    const char* lands;
    // how the stops that Tab and Shift+Tab reach from there begin: its first answer, the stop
    // before it
    const char* tab;
    const char* backtab;
  } cases[] = {
      {"the date question", "quiz at 5 next friday", {}, {"Date: ", 0}, false,
       "Morning or afternoon?", "Time: 5:00 PM", "What do you need to do?"},
      {"the date question clicked", "quiz at 5 next friday", {}, {"Date: ", 0}, true,
       "Morning or afternoon?", "Time: 5:00 PM", "What do you need to do?"},
      {"the time question, the last one shown", "quiz at 5 next friday", {}, {"Time: ", 1},
       false, "Which one did you mean?", "Date: ", "What do you need to do?"},
      {"the last question answered", "quiz at 5 next friday", Chip{"Date: ", 1}, {"Time: ", 0},
       false, nullptr, nullptr, nullptr},
      {"a suggestion kept", "calc homework friday", {}, {"Keep the suggested Class", 0}, false,
       nullptr, nullptr, nullptr},
      {"a suggestion dropped", "calc homework friday", {}, {"Drop the suggested Class", 0},
       false, nullptr, nullptr, nullptr},
      {"a suggestion kept below two questions", "calc quiz at 5 next friday", {},
       {"Keep the suggested Class", 0}, false, "Morning or afternoon?", "Time: 5:00 PM",
       "Date: "},
  };
  const auto chip = [this](const Chip& which) -> QQuickItem* {
    const auto found = named(QString::fromUtf8(which.head));
    return which.index < found.size() ? found[which.index] : nullptr;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(open(c.line));
    if (c.first) {
      QQuickItem* first = chip(*c.first);
      ASSERT_NE(first, nullptr) << offered().join(u", "_qs).toStdString();
      press(first, false);
    }
    QQuickItem* pressed = chip(c.pressed);
    ASSERT_NE(pressed, nullptr) << offered().join(u", "_qs).toStdString();
    const Draft before = draft();
    press(pressed, c.by_pointer);
    const Draft answered = draft();
    EXPECT_NE(answered.offered, before.offered) << "nothing was answered";
    EXPECT_EQ(answered.sheet, static_cast<int>(SheetId::QuickAddSheet));

    QQuickItem* focused = quick()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    if (c.lands != nullptr) {
      EXPECT_EQ(focused->objectName(), u"questionText"_qs);
      EXPECT_EQ(name_of(focused).toStdString(), c.lands);
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focused);
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->role(), QAccessible::StaticText);
      // Seen where it lands: the ring after a key, none after a click, and whole inside the
      // clip of what scrolls it, its words inside its strokes.
      QQuickItem* ring = focused->findChild<QQuickItem*>(u"questionRing"_qs);
      ASSERT_NE(ring, nullptr);
      EXPECT_EQ(ring->isVisible(), !c.by_pointer);
      if (ring->isVisible()) expect_ring_clear(focused, ring);
    } else {
      EXPECT_EQ(focused, find_first("sheetTitle", true));
    }
    // A second press, meant for the answer just given, changes nothing.
    for (Qt::Key again : {Qt::Key_Space, Qt::Key_Return}) {
      key(again);
      EXPECT_EQ(draft(), answered) << "a key changed what the student did not choose";
      EXPECT_EQ(quick()->activeFocusItem(), focused);
    }
    QQuickItem* ring = focused->findChild<QQuickItem*>(u"questionRing"_qs);
    if (c.lands != nullptr) {
      ASSERT_NE(ring, nullptr);
      EXPECT_TRUE(ring->isVisible()) << "a key leaves the keyboard unseen";
      expect_ring_clear(focused, ring);
    }
    if (c.tab != nullptr) {
      key(Qt::Key_Tab);
      EXPECT_TRUE(name_of(quick()->activeFocusItem()).startsWith(QString::fromUtf8(c.tab)))
          << name_of(quick()->activeFocusItem()).toStdString();
      EXPECT_FALSE(ring->isVisible()) << "the ring stayed behind the keyboard";
      focused->forceActiveFocus(Qt::OtherFocusReason);
      key(Qt::Key_Backtab);
      EXPECT_TRUE(name_of(quick()->activeFocusItem()).startsWith(QString::fromUtf8(c.backtab)))
          << name_of(quick()->activeFocusItem()).toStdString();
    }
  }
}

// The ring that shows the keyboard on a question comes and goes and nothing else moves: not the
// sheet's title nor the typed line above it (the sheet is centred, so a taller body would lift
// them), nor the question's words, nor the answers under it.
TEST_F(QuickAddKeyboard, TheQuestionRingMovesNothing) {
  ASSERT_NO_FATAL_FAILURE(open("quiz at 5 next friday"));
  quick()->resize(960, 800);
  settle();
  const auto days = named(u"Date: "_qs);
  ASSERT_FALSE(days.empty());
  press(days.front(), false);
  QQuickItem* question = quick()->activeFocusItem();
  ASSERT_NE(question, nullptr);
  ASSERT_EQ(question->objectName(), u"questionText"_qs);
  QQuickItem* ring = question->findChild<QQuickItem*>(u"questionRing"_qs);
  ASSERT_NE(ring, nullptr);
  ASSERT_TRUE(ring->isVisible());
  ASSERT_TRUE(testing::still(*quick()));
  const auto places = [&] {
    std::vector<std::pair<std::string, QRectF>> out;
    const auto at = [&](const std::string& what, QQuickItem* item) {
      ASSERT_NE(item, nullptr) << what;
      out.emplace_back(what, item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    };
    at("the title", find_first("sheetTitle", true));
    at("the typed line", named(u"What do you need to do?"_qs).at(0));
    out.emplace_back("the question's words", words(question));
    at("the first answer", named(u"Time: "_qs).at(0));
    at("Cancel, below the body", named(u"Cancel"_qs).at(0));
    return out;
  };
  const auto ringed = places();
  key(Qt::Key_Tab);
  ASSERT_FALSE(ring->isVisible());
  ASSERT_TRUE(testing::still(*quick()));
  const auto bare = places();
  ASSERT_EQ(ringed.size(), bare.size());
  for (size_t i = 0; i < ringed.size(); ++i) {
    EXPECT_EQ(ringed[i].second, bare[i].second)
        << ringed[i].first << " moved as the ring went: y " << ringed[i].second.y() << " with it, "
        << bare[i].second.y() << " without";
  }
}

// An answer given by a screen reader's action, the keyboard elsewhere, leaves the keyboard where
// it was: in the typed line, where the student goes on typing.
TEST_F(QuickAddKeyboard, AnAnswerByAScreenReaderLeavesTheKeyboardInTheLine) {
  ASSERT_NO_FATAL_FAILURE(open("quiz at 5 next friday"));
  QQuickItem* line = quick()->activeFocusItem();
  ASSERT_NE(line, nullptr);
  const auto days = named(u"Date: "_qs);
  ASSERT_FALSE(days.empty());
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(days.front());
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->actionInterface(), nullptr);
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  settle();
  EXPECT_TRUE(named(u"Date: "_qs).empty());
  EXPECT_EQ(quick()->activeFocusItem(), line);
}

}  // namespace quick_add_keyboard_test
}  // namespace quillmark::app
