// What a screen reader reads of a text area holding a long text in a window: the whole text in
// the whole text's positions (its length, any stretch of it, the word and line around a place
// far from the window, the caret and a selection held outside the window), and of a short text
// exactly what the input's own interface reads.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

#include "app/window/whole_text.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {
namespace whole_text_test {

QString lines(qsizetype length) {
  QString text;
  for (int i = 0; text.size() < length; ++i) {
    text += QStringLiteral("Week %1: reading on thermodynamics, chapters %1 and %2.\n").arg(i).arg(i + 1);
  }
  return text;
}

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

  // A text area wide enough that no line of `lines` wraps, given `text`; its input.
  QQuickItem* area_with(const QString& text) {
    host_.window()->resize(900, 300);
    QQuickItem* root = host_.build(
        "Item {\n width: 900; height: 300\n TextArea { objectName: \"control\"; width: 880; "
        "height: 260; label: \"Handout text\" }\n}\n",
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
  static QString as_read(QString text) { return text.replace(u'\n', QChar::ParagraphSeparator); }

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
  EXPECT_EQ(read->text(0, read->characterCount()), as_read(text));
  EXPECT_EQ(read->text(size - 40, size), as_read(text.right(40)));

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
