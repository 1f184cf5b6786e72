// What a screen reader reads of a text area holding a long text in a window: the whole text in
// the whole text's positions (its length, any stretch of it, the word and line around a place
// far from the window, the caret and a selection held outside the window), and of a short text
// exactly what the input's own interface reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include "app/window/accessibility/atspi_text.hpp"
#include "app/window/accessibility/text_boundaries.hpp"
#include "app/window/accessibility/whole_text.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {
namespace whole_text_test {

QString one_line(qsizetype length) {
  QString text;
  while (text.size() < length) text += QStringLiteral("thermodynamics reading chapter ");
  return text;
}

QString lines(qsizetype length) {
  QString text;
  for (int i = 0; text.size() < length; ++i) {
    text += QStringLiteral("Week %1: reading on thermodynamics, chapters %1 and %2.\n").arg(i).arg(i + 1);
  }
  return text;
}

// What the layer told of carets, and the events it passed on, while a test watches them.
std::vector<std::pair<QObject*, int>> told;
std::vector<std::pair<QObject*, QAccessible::Event>> passed;

// As the accessibility bus is answered: from the whole text while windowed, else by Qt.
class Read {
 public:
  explicit Read(QAccessibleInterface* face) : whole_(whole_text_of(face)), face_(face) {}
  QAccessibleTextInterface* operator->() const {
    return whole_ != nullptr ? whole_.get() : face_->textInterface();
  }
  bool whole() const { return whole_ != nullptr; }

 private:
  std::unique_ptr<QAccessibleTextInterface> whole_;
  QAccessibleInterface* face_;
};

class WholeTextRead : public ::testing::Test {
 protected:
  void SetUp() override { host_.open(); }
  void TearDown() override { host_.close(); }

  // A text area `width` wide (wide enough by default that no line of `lines` wraps), given
  // `text`; its input.
  QQuickItem* area_with(const QString& text, int width = 880) {
    host_.window()->resize(900, 300);
    QQuickItem* root = host_.build(
        "Item {\n width: 900; height: 300\n TextArea { objectName: \"control\"; width: " +
            QByteArray::number(width) + "; height: 260; label: \"Handout text\" }\n}\n",
        "whole_text_test.qml");
    if (root == nullptr) return nullptr;
    root->findChild<QQuickItem*>(QStringLiteral("control"))->setProperty("text", text);
    QCoreApplication::processEvents();
    return root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  }
  static void key(QQuickItem* input, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(input, &press);
    QCoreApplication::sendEvent(input, &release);
    QCoreApplication::processEvents();
  }
  // Moves the caret far down `text` in a narrow area, then reads places the window holds by
  // each of `types`.
  void in_the_window_it_reads_as_the_input(const QString& text,
                                           std::initializer_list<QAccessible::TextBoundaryType> types) {
    QQuickItem* input = area_with(text, 300);
    ASSERT_NE(input, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(face, nullptr);
    const Read read(face);
    ASSERT_TRUE(read.whole());
    const int far = static_cast<int>(text.size() * 6 / 7);
    read->setCursorPosition(far);
    QCoreApplication::processEvents();
    QAccessibleTextInterface* own = face->textInterface();
    const int offset = read->cursorPosition() - own->cursorPosition();
    ASSERT_GT(offset, 0);
    ASSERT_GT(own->characterCount(), 2'000);
    const int caret = own->cursorPosition();
    for (const QAccessible::TextBoundaryType type : types) {
      for (const int in : {caret, caret + 7, caret + 40, caret + 61, caret + 300, 900}) {
        int start = -1;
        int end = -1;
        int own_start = -1;
        int own_end = -1;
        const QString whole = read->textAtOffset(offset + in, type, &start, &end);
        EXPECT_EQ(whole, as_heard(own->textAtOffset(in, type, &own_start, &own_end)))
            << type << " at " << in;
        EXPECT_EQ(start, offset + own_start) << type << " at " << in;
        EXPECT_EQ(end, offset + own_end) << type << " at " << in;
      }
    }
  }

  testing::ScreenReaderListening listening_;
  testing::ControlWindow host_;
};

TEST_F(WholeTextRead, ALongTextReadsWholeInItsOwnPositions) {
  const QString text = lines(200'000);
  const auto size = static_cast<int>(text.size());
  QQuickItem* input = area_with(text);
  ASSERT_NE(input, nullptr);
  ASSERT_LT(input->property("length").toInt(), text.size() / 2);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  const Read read(face);

  EXPECT_EQ(read->characterCount(), size);
  // A line break as the planner keeps it, not as the input's document reads it.
  EXPECT_EQ(read->text(0, read->characterCount()), text);
  EXPECT_EQ(read->text(size - 40, size), text.right(40));

  // A word and a line far below the window, and the line before it.
  const QString far = QStringLiteral("Week 3000: reading on thermodynamics, chapters 3000 and 3001.");
  const int line = static_cast<int>(text.indexOf(far));
  ASSERT_GT(line, 100'000);
  int start = -1;
  int end = -1;
  EXPECT_EQ(read->textAtOffset(line + 6, QAccessible::WordBoundary, &start, &end),
            QStringLiteral("3000"));
  EXPECT_EQ(start, line + 5);
  EXPECT_EQ(end, line + 9);
  EXPECT_EQ(read->textAtOffset(line + 20, QAccessible::LineBoundary, &start, &end), far);
  EXPECT_EQ(start, line);
  EXPECT_EQ(end, line + far.size());
  EXPECT_EQ(read->textBeforeOffset(line + 20, QAccessible::LineBoundary, &start, &end),
            QStringLiteral("Week 2999: reading on thermodynamics, chapters 2999 and 3000."));
  EXPECT_EQ(start, line - far.size() - 1);

  // The caret: at the end after Ctrl+End, where it was put from outside, and all of it selected.
  input->forceActiveFocus();
  key(input, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(read->cursorPosition(), size);
  read->setCursorPosition(line + 6);
  QCoreApplication::processEvents();
  EXPECT_EQ(read->cursorPosition(), line + 6);
  EXPECT_EQ(read->text(line + 6, line + 9), QStringLiteral("000"));
  key(input, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(read->selectionCount(), 1);
  read->selection(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, size);
  EXPECT_TRUE(read.whole());
}

// The area's place, as a magnifier following the keyboard reads it, is the part of the text
// its view shows (not all the text it has laid out), wherever the view is scrolled.
TEST_F(WholeTextRead, ItsPlaceIsWhatItsViewShows) {
  QQuickItem* input = area_with(lines(30'000), 600);
  ASSERT_NE(input, nullptr);
  auto* view = host_.root()->findChild<QQuickItem*>(QStringLiteral("areaView"));
  ASSERT_NE(view, nullptr);
  ASSERT_GT(input->height(), 2 * view->height()) << "the text is no longer than its view";
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face->textInterface(), nullptr);
  EXPECT_EQ(face->role(), QAccessible::EditableText);
  const QRect shown(view->mapToGlobal(QPointF(0, 0)).toPoint(),
                    QSize(static_cast<int>(input->width()), static_cast<int>(view->height())));
  EXPECT_EQ(face->rect(), shown);
  input->forceActiveFocus();
  key(input, Qt::Key_End, Qt::ControlModifier);
  QCoreApplication::processEvents();
  ASSERT_GT(view->property("contentY").toReal(), 0.0) << "the view did not scroll";
  EXPECT_EQ(face->rect(), shown) << "scrolled to the end";
}

// A text given before the area has its width (as a sheet gives its text) is cut into parts for
// no width: the window at its end is then shorter than the view. Ctrl+End shows the end at the
// view's bottom, the view within its text, so that nothing moves on afterwards: a view left
// past the end pulls itself back later, while a screen reader asks where the characters are.
TEST_F(WholeTextRead, CtrlEndLeavesTheViewOnTheTextsEnd) {
  host_.window()->resize(900, 300);
  QQuickItem* root = host_.build(
      "Item {\n width: 900; height: 300\n property real areaWidth: 0\n"
      " TextArea { objectName: \"control\"; width: parent.areaWidth; height: 260;"
      " label: \"Handout text\" }\n}\n",
      "ctrl_end_test.qml");
  ASSERT_NE(root, nullptr);
  root->findChild<QQuickItem*>(QStringLiteral("control"))->setProperty("text", one_line(30'000));
  QCoreApplication::processEvents();
  root->setProperty("areaWidth", 880);
  QCoreApplication::processEvents();
  auto* input = root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  auto* view = root->findChild<QQuickItem*>(QStringLiteral("areaView"));
  ASSERT_NE(input, nullptr);
  ASSERT_NE(view, nullptr);
  input->forceActiveFocus();
  key(input, Qt::Key_End, Qt::ControlModifier);
  // What the key left to the event loop: the whole text's heights measured (which changes the
  // scroll bar's size), the bar placed.
  QObject* window = root->findChild<QObject*>(QStringLiteral("textWindow"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([window] { return window->property("measured").toBool(); }, 20'000));
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  ASSERT_GT(input->height(), 2 * view->height()) << "no part came in above the end";
  const qreal last = view->property("contentHeight").toReal() - view->height();
  EXPECT_DOUBLE_EQ(view->property("contentY").toReal(), last) << "the view is not on the end";
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  const QRect shown(view->mapToGlobal(QPointF(0, 0)).toPoint(),
                    QSize(static_cast<int>(input->width()), static_cast<int>(view->height())));
  EXPECT_EQ(face->rect(), shown);
}

// An area scrolled out of the view around it (a form's notes below a sheet's fold) keeps its
// place, its own view's box beside that view: a place of nothing would be none, and the bridge
// offers no Component for an element without one, so a screen reader could never place it.
TEST_F(WholeTextRead, AnAreaOutOfTheViewAroundItKeepsItsPlace) {
  host_.window()->resize(400, 300);
  QQuickItem* root = host_.build(
      "Flickable {\n width: 400; height: 200; clip: true; contentHeight: 900\n"
      " TextArea { objectName: \"control\"; y: 600; width: 300; height: 80;"
      " label: \"Class notes\"; text: \"Office hours Tuesday\" }\n}\n",
      "area_out_of_view_test.qml");
  ASSERT_NE(root, nullptr);
  QCoreApplication::processEvents();
  auto* input = root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  auto* view = root->findChild<QQuickItem*>(QStringLiteral("areaView"));
  ASSERT_NE(input, nullptr);
  ASSERT_NE(view, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  const QRect own(view->mapToGlobal(QPointF(0, 0)).toPoint(),
                  QSize(static_cast<int>(input->width()), static_cast<int>(view->height())));
  EXPECT_FALSE(face->rect().isEmpty());
  EXPECT_EQ(face->rect(), own);
  // Scrolled into the view, the part it shows.
  root->setProperty("contentY", 620);
  QCoreApplication::processEvents();
  const QRect seen = own.translated(0, -620) & QRect(root->mapToGlobal(QPointF(0, 0)).toPoint(), QSize(400, 200));
  EXPECT_EQ(face->rect(), seen);
}

// Where the window holds a place, its character, word, sentence, line (wrapped in a narrow area)
// and paragraph read as the input's own interface reads them there, only moved by the window's
// offset.
TEST_F(WholeTextRead, InTheWindowItReadsAsTheInputsOwnInterface) {
  in_the_window_it_reads_as_the_input(
      lines(200'000), {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                       QAccessible::LineBoundary, QAccessible::ParagraphBoundary});
}

// One line of 200,000 characters wraps to the rows the input draws; its sentence and paragraph
// reach past the window, read whole.
TEST_F(WholeTextRead, InTheWindowOneLongLineWrapsAsTheInputWrapsIt) {
  in_the_window_it_reads_as_the_input(
      one_line(200'000), {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary});
}

// Qt's caret event of a windowed input (which the bridge words with the window's position) is
// told as the whole text's caret, once the key's work is done and only when that caret moved;
// every other event, and a short text's caret event, goes on as before.
TEST_F(WholeTextRead, ItsCaretEventsTellTheWholeTextsCaret) {
  told.clear();
  passed.clear();
  QAccessible::installUpdateHandler([](QAccessibleEvent* event) { passed.emplace_back(event->object(), event->type()); });
  watch_caret_events([](QObject* input, int caret) { told.emplace_back(input, caret); });
  // Qt hands an event to the handler installed only while a screen reader listens (offscreen,
  // never): the test hands them itself.
  const QAccessible::UpdateHandler take = QAccessible::installUpdateHandler(nullptr);
  QAccessible::installUpdateHandler(take);
  const QString text = lines(200'000);
  QQuickItem* input = area_with(text);
  ASSERT_NE(input, nullptr);
  input->forceActiveFocus();
  const auto caret_passed = [input] {
    return std::count(passed.begin(), passed.end(), std::pair<QObject*, QAccessible::Event>(input, QAccessible::TextCaretMoved));
  };

  key(input, Qt::Key_End, Qt::ControlModifier);
  // Qt's own event, as the input sends it.
  QAccessibleTextCursorEvent moved(input, input->property("cursorPosition").toInt());
  take(&moved);
  QCoreApplication::processEvents();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), std::make_pair(static_cast<QObject*>(input), static_cast<int>(text.size())));
  EXPECT_EQ(caret_passed(), 0);

  // A window move alone leaves the whole text's caret where it was: nothing more is told.
  const std::size_t before = told.size();
  take(&moved);
  QCoreApplication::processEvents();
  EXPECT_EQ(told.size(), before);

  QAccessibleEvent named(input, QAccessible::NameChanged);
  take(&named);
  EXPECT_EQ(passed.back(), std::make_pair(static_cast<QObject*>(input), QAccessible::NameChanged));

  QQuickItem* short_input = area_with(lines(2'000));
  ASSERT_NE(short_input, nullptr);
  short_input->forceActiveFocus();
  QAccessibleTextCursorEvent short_moved(short_input, 3);
  take(&short_moved);
  EXPECT_EQ(passed.back(), std::make_pair(static_cast<QObject*>(short_input), QAccessible::TextCaretMoved));
}

TEST_F(WholeTextRead, AShortTextReadsAsTheInputsOwnInterfaceReadsIt) {
  const QString text = lines(2'000);
  QQuickItem* input = area_with(text);
  ASSERT_NE(input, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(whole_text_of(face), nullptr);
  EXPECT_EQ(Read(face)->characterCount(), static_cast<int>(text.size()));
}

}  // namespace whole_text_test
}  // namespace quillmark::app
