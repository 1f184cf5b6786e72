// The window a long text is held in: the document never holds more than the window's cap, the
// whole text the owner hears is exact after edits anywhere and after each undo and redo, and no
// cut falls between the halves of a surrogate pair.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "app/window/text/text_window.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace text_window_test {

QString lines(qsizetype length) {
  QString text;
  for (int i = 0; text.size() < length; ++i) {
    text += QStringLiteral("Week %1: reading on thermodynamics, chapters %1 and %2.\n").arg(i).arg(i + 1);
  }
  return text;
}

QString one_line(qsizetype length) {
  QString text;
  while (text.size() < length) text += QStringLiteral("thermodynamics reading chapter ");
  return text;
}

// A document tells of its changes only once it has a layout, as an input's has. These tests read
// the text the window holds, never where it would be drawn: laying out every part of a megabyte
// as it comes and goes was most of their time.
class UnlaidLayout : public QAbstractTextDocumentLayout {
 public:
  using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
  void draw(QPainter*, const PaintContext&) override {}
  int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override { return {}; }
  QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
  QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

 protected:
  void documentChanged(int, int, int) override {}
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::test_app();
    doc.setDocumentLayout(new UnlaidLayout(&doc));
    // As wide as the view the window is started in, as the input lays its document out.
    doc.setTextWidth(kWidth);
    window.attach(&doc);
  }
  static constexpr qreal kWidth = 400;
  void start(const QString& text) { window.start(text, kWidth, 300, 15); }
  int held() const { return doc.characterCount() - 1; }
  // Scrolls down a part, giving one back at the start past the cap, as the view does.
  bool down() {
    if (!window.appendNext()) return false;
    window.dropStart(window.startCut());
    return true;
  }
  bool up() {
    if (window.prependPrevious() == 0) return false;
    window.dropEnd();
    return true;
  }
  // A key's edit in the document, at the whole text's `at`.
  void type(qsizetype at, const QString& text, int removed_before = 0) {
    QTextCursor cursor(&doc);
    cursor.setPosition(static_cast<int>(at - window.offset()));
    for (int i = 0; i < removed_before; ++i) cursor.deletePreviousChar();
    if (!text.isEmpty()) cursor.insertText(text);
  }

  QTextDocument doc;
  TextWindow window;
};

TEST_F(Window, HoldsNoMoreThanItsCapScrollingDownAndBack) {
  for (const QString& text : {lines(1 << 20), one_line(1 << 20)}) {
    start(text);
    EXPECT_LT(held(), text.size() / 10);
    int parts = 0;
    while (down()) {
      ++parts;
      ASSERT_LE(held(), TextWindow::kCap);
    }
    EXPECT_EQ(window.whole(), text);
    EXPECT_GT(parts, 100);
    EXPECT_FALSE(window.more_below());
    EXPECT_EQ(doc.toPlainText(), text.right(held()));
    while (up()) ASSERT_LE(held(), TextWindow::kCap + TextWindow::kPart * 2);
    EXPECT_FALSE(window.more_above());
    EXPECT_EQ(window.whole(), text);
    EXPECT_EQ(doc.toPlainText(), text.left(held()));
  }
}

// A key anywhere (the window brought there first, as a scroll or Ctrl+End does) changes the
// whole text just there, and undo and redo give each text back to the character.
TEST_F(Window, EditsAnywhereUndoAndRedoExactly) {
  struct Case {
    const char* name;
    QString text;
    std::function<qsizetype(qsizetype)> at;  // from the text's length
    QString typed;
    int backspaces;
  };
  const QString many = lines(1 << 20);
  const QString line = one_line(1 << 20);
  const std::vector<Case> cases = {
      {"start of many lines", many, [](qsizetype) { return 0; }, QStringLiteral("x"), 0},
      {"middle of many lines", many, [](qsizetype n) { return n / 2; }, QStringLiteral("xy\n"), 0},
      {"end of many lines", many, [](qsizetype n) { return n; }, QStringLiteral("x"), 2},
      {"start of one line", line, [](qsizetype) { return 0; }, QStringLiteral("x"), 0},
      {"middle of one line", line, [](qsizetype n) { return n / 2 + 3; }, {}, 3},
      {"end of one line", line, [](qsizetype n) { return n; }, QStringLiteral("xyz"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.text);
    const qsizetype at = c.at(c.text.size());
    window.showAround(static_cast<int>(at));
    ASSERT_LE(held(), TextWindow::kCap);
    ASSERT_GE(at, window.offset());
    ASSERT_LE(at, window.offset() + held());
    // One key at a time, as typed: they join one step.
    for (int i = 0; i < c.backspaces; ++i) type(at - i, {}, 1);
    for (int i = 0; i < c.typed.size(); ++i) type(at - c.backspaces + i, c.typed.mid(i, 1));
    QString edited = c.text;
    edited.replace(at - c.backspaces, c.backspaces, c.typed);
    ASSERT_EQ(window.whole(), edited);
    const auto steps = window.undo_steps().size();
    // Backspaces are a step, the typing after them another; a line break is one of its own.
    EXPECT_LE(steps, 3U);
    // Far away and back, then undo: the step is applied where it was.
    window.showAround(at < c.text.size() / 2 ? static_cast<int>(c.text.size()) : 0);
    while (window.undo() >= 0) ASSERT_LE(held(), TextWindow::kCap);
    EXPECT_EQ(window.whole(), c.text);
    while (window.redo() >= 0) ASSERT_LE(held(), TextWindow::kCap);
    EXPECT_EQ(window.whole(), edited);
  }
}

// A replacement reaching outside the window (all of it selected, a paste over a stretch that
// runs below) is one step, undone and redone exactly; the window comes to where the caret goes
// after it, the end of what came in, as an editor shows a paste's end.
TEST_F(Window, ReplacesAcrossTheWindowsEdgeInOneStep) {
  const QString text = lines(300'000);
  start(text);
  const int end = held();
  struct Case {
    const char* name;
    int from;
    int to;
    QString with;
  };
  const std::vector<Case> cases = {
      {"from the window to far below", end - 10, 200'000, QStringLiteral("pasted")},
      {"all of it deleted", 0, static_cast<int>(text.size()), {}},
      {"all of it typed over", 0, static_cast<int>(text.size()), QStringLiteral("q")},
      {"a long paste in the middle", 1000, 1000, lines(100'000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(text);
    window.replace(c.from, c.to, c.with);
    QString after = text;
    after.replace(c.from, c.to - c.from, c.with);
    EXPECT_EQ(window.whole(), after);
    EXPECT_LE(held(), TextWindow::kCap);
    const auto shows = [&](qsizetype at) { return window.offset() <= at && at <= window.offset() + held(); };
    EXPECT_TRUE(shows(c.from + c.with.size()));
    EXPECT_EQ(window.undo_steps().size(), 1U);
    EXPECT_EQ(window.undo(), c.to);
    EXPECT_TRUE(shows(c.to));
    EXPECT_EQ(window.whole(), text);
    EXPECT_EQ(window.redo(), c.from + c.with.size());
    EXPECT_TRUE(shows(c.from + c.with.size()));
    EXPECT_EQ(window.whole(), after);
    EXPECT_EQ(window.undo(), c.to);
    EXPECT_EQ(window.whole(), text);
  }
}

// Typed characters join one step and Backspaces another, as the input's own history joins them;
// a key elsewhere, or after an undo, starts a new one.
TEST_F(Window, JoinsTypingAsTheInputDoes) {
  const QString text = lines(100'000);
  start(text);
  type(10, QStringLiteral("a"));
  type(11, QStringLiteral("b"));
  type(12, QStringLiteral("c"));
  EXPECT_EQ(window.undo_steps().size(), 1U);
  type(13, {}, 1);
  type(12, {}, 1);
  EXPECT_EQ(window.undo_steps().size(), 2U);
  type(40, QStringLiteral("z"));
  EXPECT_EQ(window.undo_steps().size(), 3U);
  EXPECT_EQ(window.undo(), 40);
  type(40, QStringLiteral("y"));
  EXPECT_EQ(window.undo_steps().size(), 3U);
  EXPECT_EQ(window.undo(), 40);
  EXPECT_EQ(window.undo(), 13);
  EXPECT_EQ(window.whole(), text.left(10) + QStringLiteral("abc") + text.mid(10));
  EXPECT_EQ(window.undo(), 10);
  EXPECT_EQ(window.whole(), text);
  EXPECT_EQ(window.undo(), -1);
}

// No cut, down or up, falls inside a pair; a no-break space the document shows as a space is
// kept in what the owner hears, and the owner's text reads as held.
TEST_F(Window, KeepsPairsWholeAndCharactersAsGiven) {
  QString text;
  while (text.size() < 200'000) text += QString::fromUtf8("\xF0\x9F\x98\x80");
  text += QChar(0x00A0) + QStringLiteral("end");
  start(text);
  const auto whole_pairs = [&] {
    const QString shown = doc.toPlainText();
    return !shown.isEmpty() && !shown.front().isLowSurrogate() && !shown.back().isHighSurrogate();
  };
  while (down()) ASSERT_TRUE(whole_pairs());
  while (up()) ASSERT_TRUE(whole_pairs());
  window.showAround(static_cast<int>(text.size()));
  type(text.size(), QStringLiteral("!"));
  EXPECT_EQ(window.whole(), text + QStringLiteral("!"));
  EXPECT_TRUE(window.holds(text + QStringLiteral("!")));
  EXPECT_FALSE(window.holds(text));
}


// The whole text's heights as a document holding it whole lays it out: a part of
// short lines and a part of one long wrapped paragraph, after edits that change them, and at
// another width.
class Heights : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    QFont font = doc.defaultFont();
    font.setPixelSize(15);
    doc.setDefaultFont(font);
    doc.setTextWidth(400);
  }
  // Measures a piece at a time to the end, however long each takes: the text counts as
  // measured only once its last piece is.
  void measure() {
    for (int pieces = 0; !window.heights().measure_for(0); ++pieces) {
      ASSERT_FALSE(window.measured()) << "after " << pieces << " pieces";
      ASSERT_LT(pieces, 1'000'000) << "the measure does not move on";
    }
    ASSERT_TRUE(window.measured());
  }
  // An edit measures what its slice of time allows at once, more or less as the machine is
  // loaded; whatever it came to, a text that counts as measured is measured right.
  void expect_right_if_measured() {
    if (window.measured()) expect_as_laid_out_whole();
  }
  // Where the line holding `at` starts in a document holding the whole text.
  static qreal line_top(const QTextDocument& whole, int at) {
    const QTextBlock block = whole.findBlock(at);
    // Laid out this far (a long document is laid out a piece at a time).
    const qreal top = whole.documentLayout()->blockBoundingRect(block).y();
    const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
    return top + line.y() - whole.documentMargin();
  }
  void expect_as_laid_out_whole() {
    QTextDocument whole;
    whole.setDefaultFont(doc.defaultFont());
    whole.setDocumentMargin(doc.documentMargin());
    whole.setTextWidth(doc.textWidth());
    whole.documentLayout();
    const QString text = window.whole();
    whole.setPlainText(text);
    line_top(whole, int(text.size()));
    // To the pixel, where a line is some twenty.
    const qreal line = 1;
    EXPECT_NEAR(window.whole_height(), whole.size().height(), line);
    for (const int at : {0, 1, int(text.size()) / 3, int(text.size()) / 2, int(text.size()) * 3 / 4,
                         int(text.size()) - 1, int(text.size())}) {
      SCOPED_TRACE(at);
      EXPECT_NEAR(window.heights().top_of(at), line_top(whole, at), line);
      // The line at a height is the one there.
      const qreal top = line_top(whole, at);
      EXPECT_NEAR(line_top(whole, window.atHeight(top + 1)), top, line);
    }
  }
};

TEST_F(Heights, MeasuresTheWholeTextAsLaidOutWhole) {
  const QString text = lines(30'000) + one_line(30'000) + QStringLiteral("\n") + lines(30'000);
  start(text);
  EXPECT_FALSE(window.measured());
  measure();
  expect_as_laid_out_whole();
  // A paragraph of short lines laid out as the long one shows heights far from the window's
  // own characters per pixel.
  const qreal short_part = window.heights().top_of(30'000);
  const qreal long_part = window.heights().top_of(60'000) - short_part;
  EXPECT_GT(short_part, long_part * 1.5);

  // Words typed into a short line are measured again about that line alone: what the edit's
  // slice of time left is a piece or two, never the text after it.
  type(window.offset() + 10, QStringLiteral("more words "));
  int left = 0;
  while (!window.heights().measure_for(0)) ASSERT_LT(++left, 3);
  expect_as_laid_out_whole();

  // Lines typed into the long paragraph in the window, and a long paragraph put in far below.
  down();
  down();
  type(window.offset() + 20, QStringLiteral("\n\n\n\nbreaks\n"));
  window.replace(80'000, 80'000, one_line(6'000));
  expect_right_if_measured();
  measure();
  expect_as_laid_out_whole();
  window.replace(10, 20'000, {});
  expect_right_if_measured();
  measure();
  expect_as_laid_out_whole();
  // A long paste: not measured until it is.
  window.replace(0, 0, lines(200'000));
  expect_right_if_measured();
  measure();
  expect_as_laid_out_whole();

  doc.setTextWidth(250);
  window.remeasure();
  EXPECT_FALSE(window.measured());
  measure();
  expect_as_laid_out_whole();

  // Edits before and after where a measure that has only begun has come to.
  start(text);
  ASSERT_FALSE(window.heights().measure_for(0));
  type(window.offset() + 5, QStringLiteral("\n\nwords\n"));
  window.replace(70'000, 75'000, QStringLiteral("a line\n"));
  measure();
  expect_as_laid_out_whole();
}

}  // namespace text_window_test
}  // namespace quillmark::app
