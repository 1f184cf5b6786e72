// Where a screen reader and a magnifier learn that a text input draws its characters: every
// character it holds has a place on the screen, the glyph drawn inside it and the spaces' places
// empty of ink, the caret's place moving as the caret moves, a point inside a character giving
// that character back; the text's end as wide as nothing, places out of the text none. A one-line
// field (scrolled sideways too), a text area that wraps and breaks lines, a note body scrolled in
// its view, and a long text held in a window (in the whole text's positions, only the part held
// having places).

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/window/accessibility/whole_text.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {
namespace character_places_test {

struct Case {
  const char* what;
  QByteArray qml;  // the control, named "control", or its root
  QString text;
  const char* input;  // the objectName of its text input
  int scrolled;       // how far the note body's view is scrolled down first
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

const Case kCases[] = {
    {"a one-line field",
     "TextField { objectName: \"control\"; x: 20; y: 30; width: 320; label: \"Title\" }",
     QStringLiteral("Lab report draft 2 for Chem 101"), "textInput", 0},
    {"a one-line field scrolled sideways to its end",
     "TextField { objectName: \"control\"; x: 20; y: 30; width: 160; label: \"Title\" }",
     QStringLiteral("Reading notes on chapter 12 of the organic chemistry book, with questions"),
     "textInput", 0},
    {"a text area that wraps and breaks lines",
     "TextArea { objectName: \"control\"; x: 10; y: 10; width: 220; height: 150; label: \"Notes\" "
     "}",
     QStringLiteral(
         "Office hours\nTuesday 3 pm in room 204 of the science building\n\nBring the lab book"),
     "textInput", 0},
    {"a note body scrolled in its view",
     "Flickable { objectName: \"control\"; x: 30; y: 20; width: 300; height: 90; clip: true\n"
     " contentHeight: body.implicitHeight; property alias text: body.text\n"
     " TextEdit { id: body; objectName: \"noteBody\"; width: 300; wrapMode: TextEdit.Wrap\n"
     "  textFormat: TextEdit.PlainText; font.pixelSize: 15\n"
     "  Accessible.role: Accessible.EditableText; Accessible.name: \"Note body\" }\n}",
     QStringLiteral("Week 1 review\nCells and membranes\nWeek 2 review\nEnzymes and rates\n"
                    "Week 3 review\nPhotosynthesis in two stages\nWeek 4 review\nRespiration"),
     "noteBody", 30},
};

class CharacterPlaces : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { host_.open(); }
  void TearDown() override { host_.close(); }

  QQuickItem* input_for(const Case& c) {
    host_.window()->resize(420, 260);
    QQuickItem* root = host_.build("Item {\n width: 420; height: 260\n " + c.qml + "\n}\n",
                                   "character_places_test.qml");
    if (root == nullptr) return nullptr;
    auto* control = root->findChild<QQuickItem*>(QStringLiteral("control"));
    control->setProperty("text", c.text);
    QCoreApplication::processEvents();
    auto* input = root->findChild<QQuickItem*>(QString::fromLatin1(c.input));
    if (input != nullptr) {
      input->forceActiveFocus();
      // The one-line field shows its end, where the caret goes.
      key(input, Qt::Key_End, Qt::ControlModifier);
      if (c.scrolled > 0) control->setProperty("contentY", c.scrolled);
      QCoreApplication::processEvents();
    }
    return input;
  }
  // The input's interface, while it offers Text.
  static QAccessibleInterface* face_of(QQuickItem* input) {
    QAccessibleInterface* face =
        input != nullptr ? QAccessible::queryAccessibleInterface(input) : nullptr;
    return face != nullptr && face->textInterface() != nullptr ? face : nullptr;
  }
  static void key(QQuickItem* input, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(input, &press);
    QCoreApplication::sendEvent(input, &release);
    QCoreApplication::processEvents();
  }
  // What the input's views show of it, on the screen.
  static QRect visible_area(const QQuickItem* input, QAccessibleInterface* face) {
    QRect area = face->rect();
    for (const QQuickItem* up = input; up != nullptr; up = up->parentItem()) {
      if (up->clip()) area &= QRect(up->mapToGlobal(QPointF(0, 0)).toPoint(), up->size().toSize());
    }
    return area;
  }
  // What the window draws, and a place on the screen in it.
  QImage drawn() const { return host_.window()->grabWindow(); }
  QRect in_window(const QRect& place) const {
    return place.translated(-host_.window()->mapToGlobal(QPoint(0, 0)));
  }
  // Whether anything but the box's own background is drawn in `box` (of the window).
  static bool ink_in(const QImage& image, const QRect& box) {
    const QRect inside = box & image.rect();
    if (inside.isEmpty()) return false;
    const QRgb ground = image.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QRgb here = image.pixel(x, y);
        const int apart = qAbs(qRed(here) - qRed(ground)) + qAbs(qGreen(here) - qGreen(ground)) +
                          qAbs(qBlue(here) - qBlue(ground));
        if (apart > 90) return true;
      }
    }
    return false;
  }

  testing::ScreenReaderListening listening_;
  testing::ControlWindow host_;
};

TEST_P(CharacterPlaces, EachCharacterIsPlacedWhereItIsDrawnAndFoundThere) {
  const Case& c = GetParam();
  QQuickItem* input = input_for(c);
  QAccessibleInterface* face = face_of(input);
  ASSERT_NE(face, nullptr) << c.what << ": no input read";
  QAccessibleTextInterface* text = face->textInterface();
  const int count = text->characterCount();
  ASSERT_EQ(count, c.text.size());
  const QRect shown = visible_area(input, face);
  const QImage image = drawn();
  int seen = 0;
  for (int at = 0; at < count; ++at) {
    const QRect place = text->characterRect(at);
    const QChar ch = c.text.at(at);
    ASSERT_FALSE(place.isNull()) << c.what << ": no place at " << at;
    EXPECT_GT(place.height(), 0) << c.what << " at " << at;
    // Past a line's end, a text of many lines gives its last place, as a GTK text view does; a
    // one-line field nothing, as a GTK entry.
    const QPoint past(place.x() + place.width() + 4, place.y() + place.height() / 2);
    if (ch == u'\n') {
      EXPECT_EQ(place.width(), 0) << c.what << ": a line break at " << at;
      if (shown.contains(past)) {
        EXPECT_EQ(text->offsetAtPoint(past), at) << c.what << ": past a line";
      }
      continue;
    }
    EXPECT_GT(place.width(), 0) << c.what << " at " << at;
    // Only what the input's view shows is drawn, and found at a point.
    if (!shown.contains(place)) {
      EXPECT_EQ(text->offsetAtPoint(place.center()), -1) << c.what << ": hidden at " << at;
      continue;
    }
    ++seen;
    EXPECT_EQ(text->offsetAtPoint(place.center()), at) << c.what;
    EXPECT_EQ(text->offsetAtPoint(place.topLeft()), at) << c.what;
    // A space's place holds no ink but its neighbours' soft edges; a glyph cut by the view's
    // edge may show none of its ink.
    const QRect box = ch.isSpace() ? in_window(place).adjusted(1, 0, -1, 0) : in_window(place);
    const bool cut = place.top() == shown.top() || place.bottom() == shown.bottom() ||
                     place.left() == shown.left() || place.right() == shown.right();
    if (!cut) {
      EXPECT_EQ(ink_in(image, box), !ch.isSpace())
          << c.what << ": " << QString(ch).toStdString() << " at " << at << " drawn in "
          << in_window(place).x() << "," << in_window(place).y() << " " << place.width() << "x"
          << place.height();
    }
    // The next character on the same line starts where this one ends.
    const QRect next = text->characterRect(at + 1);
    if (next.y() == place.y() && shown.contains(next)) {
      EXPECT_EQ(next.x(), place.x() + place.width()) << c.what << " at " << at;
    }
  }
  EXPECT_GT(seen, 8) << c.what << ": too few characters shown to check";
  // The end of the text: as wide as nothing, right after its last character.
  const QRect end = text->characterRect(count);
  const QRect last = text->characterRect(count - 1);
  EXPECT_EQ(end.width(), 0) << c.what;
  EXPECT_EQ(end.x(), last.x() + last.width()) << c.what;
  EXPECT_EQ(end.y(), last.y()) << c.what;
  // Out of the text, nothing; and no character where none is drawn.
  EXPECT_TRUE(text->characterRect(-1).isNull()) << c.what;
  EXPECT_TRUE(text->characterRect(count + 1).isNull()) << c.what;
  EXPECT_EQ(text->offsetAtPoint(shown.topLeft() - QPoint(5, 5)), -1) << c.what;
  const QPoint past_end(end.x() + 4, end.y() + end.height() / 2);
  const bool many_lines = input->inherits("QQuickTextEdit");
  EXPECT_EQ(text->offsetAtPoint(past_end), many_lines && shown.contains(past_end) ? count : -1)
      << c.what;
}

TEST_P(CharacterPlaces, TheCaretsPlaceFollowsTheCaret) {
  const Case& c = GetParam();
  QQuickItem* input = input_for(c);
  QAccessibleTextInterface* text =
      face_of(input) != nullptr ? face_of(input)->textInterface() : nullptr;
  ASSERT_NE(text, nullptr) << c.what << ": no input read";
  key(input, Qt::Key_Home, Qt::ControlModifier);
  key(input, Qt::Key_Home);
  QRect before = text->characterRect(text->cursorPosition());
  for (int step = 0; step < 3; ++step) {
    key(input, Qt::Key_Right);
    const QRect now = text->characterRect(text->cursorPosition());
    EXPECT_GT(now.x(), before.x()) << c.what << " after " << step + 1 << " steps right";
    EXPECT_EQ(now.y(), before.y()) << c.what;
    before = now;
  }
  if (input->inherits("QQuickTextEdit")) {
    key(input, Qt::Key_Down);
    EXPECT_GT(text->characterRect(text->cursorPosition()).y(), before.y())
        << c.what << ": a line down";
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, CharacterPlaces, ::testing::ValuesIn(kCases));

// An input with no text: its one place is the caret's, as wide as nothing; no character at any
// point of it.
TEST(CharacterPlacesEmpty, AnEmptyInputHasOnlyItsCaretsPlace) {
  testing::ScreenReaderListening listening;
  testing::ControlWindow host;
  host.open();
  QQuickItem* root = host.build(
      "Item {\n width: 400; height: 200\n"
      " TextField { objectName: \"control\"; x: 20; y: 30; width: 300; label: \"Title\" }\n}\n",
      "character_places_empty_test.qml");
  ASSERT_NE(root, nullptr);
  QCoreApplication::processEvents();
  auto* input = root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  ASSERT_NE(input, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  QAccessibleTextInterface* text = face->textInterface();
  ASSERT_NE(text, nullptr);
  const QRect caret = text->characterRect(0);
  EXPECT_FALSE(caret.isNull());
  EXPECT_EQ(caret.width(), 0);
  EXPECT_GT(caret.height(), 8);
  EXPECT_TRUE(face->rect().contains(caret.topLeft()));
  EXPECT_TRUE(text->characterRect(1).isNull());
  EXPECT_EQ(text->offsetAtPoint(face->rect().center()), -1);
  host.close();
}

// A one-line field is placed where it is drawn, whatever its text: Qt's place for its input is
// the whole line, which a long text (a meeting link of 620 characters) runs thousands of pixels
// past the field, off the window, where a magnifier following the keyboard or a pointer sent to
// its middle would land. Its characters keep their own places, those scrolled off the field
// beside it.
TEST(OneLineFieldPlace, ItsPlaceIsItsDrawnBoxWhateverItsText) {
  // A form's field below its sheet's fold.
  const QByteArray kInSheet =
      "Flickable { width: 400; height: 150; clip: true; contentHeight: 900\n"
      " property alias text: field.text\n"
      " TextField { id: field; objectName: \"control\"; x: 20; y: 500; width: 320 } }";
  QString link = QStringLiteral("https://meet.example.edu/calculus-2?room=");
  while (link.size() < 620) link += QStringLiteral("k%1v").arg(link.size());
  const struct {
    const char* what;
    QByteArray around;  // the field, named "control", or what holds it
    QString text;
    bool to_end;   // the caret taken to the text's end (the field scrolled there)
    int scrolled;  // how far the view around the field is scrolled down first
  } cases[] = {
      {"a short text", "TextField { objectName: \"control\"; x: 20; y: 30; width: 320 }",
       QStringLiteral("Hall 4"), true, 0},
      {"a long text, the caret at its end",
       "TextField { objectName: \"control\"; x: 20; y: 30; width: 320 }", link, true, 0},
      {"a long text, the caret at its start",
       "TextField { objectName: \"control\"; x: 20; y: 30; width: 320 }", link, false, 0},
      {"a long text in a field scrolled out of its sheet's view", kInSheet, link, true, 0},
      {"a long text in a sheet's view scrolled to it", kInSheet, link, true, 460},
  };
  testing::ScreenReaderListening listening;
  testing::ControlWindow host;
  host.open();
  host.window()->resize(420, 260);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QQuickItem* root = host.build("Item {\n width: 420; height: 260\n " + c.around + "\n}\n",
                                  "one_line_field_place_test.qml");
    ASSERT_NE(root, nullptr);
    QObject* holder = root->childItems().value(0);
    ASSERT_NE(holder, nullptr);
    holder->setProperty("text", c.text);
    auto* field = root->findChild<QQuickItem*>(QStringLiteral("control"));
    auto* input = root->findChild<QQuickItem*>(QStringLiteral("textInput"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    const int caret = c.to_end ? static_cast<int>(c.text.size()) : 0;
    QMetaObject::invokeMethod(input, "select", Q_ARG(int, caret), Q_ARG(int, caret));
    if (c.scrolled > 0) holder->setProperty("contentY", c.scrolled);
    QCoreApplication::processEvents();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);

    // The box the field draws its text in: the input as far as the field's clip shows it.
    const QQuickItem* box = input->parentItem();
    const QRect drawn = QRect(box->mapToGlobal(QPointF(0, 0)).toPoint(), box->size().toSize()) &
                        QRect(input->mapToGlobal(QPointF(0, 0)).toPoint(), input->size().toSize());
    ASSERT_GE(drawn.width(), 290);
    EXPECT_EQ(face->rect(), drawn);

    // Each character where the input draws it, on the field or off it.
    int off = 0;
    for (const int at : {0, 1, static_cast<int>(c.text.size()) / 2,
                         static_cast<int>(c.text.size()) - 1}) {
      QRectF before;
      QRectF after;
      QMetaObject::invokeMethod(input, "positionToRectangle", Q_RETURN_ARG(QRectF, before),
                                Q_ARG(int, at));
      QMetaObject::invokeMethod(input, "positionToRectangle", Q_RETURN_ARG(QRectF, after),
                                Q_ARG(int, at + 1));
      const int left = qRound(input->mapToGlobal(before.topLeft()).x());
      const int right = qRound(input->mapToGlobal(after.topLeft()).x());
      const QRect place = text->characterRect(at);
      if (right <= drawn.left() || left >= drawn.right() + 1) {
        EXPECT_EQ(place.x(), left) << "off the field at " << at;
        EXPECT_EQ(place.width(), right - left) << "off the field at " << at;
        ++off;
      } else {
        EXPECT_TRUE(drawn.contains(place)) << "on the field at " << at;
      }
    }
    EXPECT_EQ(off > 0, c.text.size() > 100) << "characters off the field";
  }
  host.close();
}

// A long text held in a window: the characters it holds are placed and found in the whole text's
// positions; those it does not hold have no place.
TEST(CharacterPlacesWindowed, OnlyTheHeldPartHasPlacesInTheWholeTextsPositions) {
  testing::ScreenReaderListening listening;
  testing::ControlWindow host;
  host.open();
  host.window()->resize(900, 300);
  QQuickItem* root = host.build(
      "Item {\n width: 900; height: 300\n"
      " TextArea { objectName: \"control\"; width: 600; height: 260; label: \"Handout text\" "
      "}\n}\n",
      "character_places_windowed_test.qml");
  ASSERT_NE(root, nullptr);
  QString whole;
  for (int i = 0; whole.size() < 200'000; ++i)
    whole += QStringLiteral("Week %1: reading on thermodynamics, chapters %1 and %2.\n")
                 .arg(i)
                 .arg(i + 1);
  root->findChild<QQuickItem*>(QStringLiteral("control"))->setProperty("text", whole);
  QCoreApplication::processEvents();
  auto* input = root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  ASSERT_NE(input, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  const std::unique_ptr<QAccessibleTextInterface> read = whole_text_of(face);
  ASSERT_NE(read, nullptr);
  const int far = static_cast<int>(whole.size() * 6 / 7);
  read->setCursorPosition(far);
  QCoreApplication::processEvents();
  const int caret = read->cursorPosition();
  const int start = caret - face->textInterface()->cursorPosition();
  ASSERT_GT(start, 0) << "the window did not move";
  const int held_end = start + face->textInterface()->characterCount();
  ASSERT_LT(held_end, whole.size());

  const QRect shown = face->rect();
  const QRect at_caret = read->characterRect(caret);
  ASSERT_FALSE(at_caret.isNull());
  ASSERT_TRUE(shown.contains(at_caret.center())) << "the caret is not in view";
  int found = 0;
  for (int at = caret - 30; at < caret + 30; ++at) {
    const QRect place = read->characterRect(at);
    ASSERT_FALSE(place.isNull()) << at;
    if (whole.at(at) == u'\n' || !shown.contains(place)) continue;
    EXPECT_EQ(read->offsetAtPoint(place.center()), at);
    ++found;
  }
  EXPECT_GT(found, 20);
  EXPECT_TRUE(read->characterRect(start - 1).isNull());
  EXPECT_TRUE(read->characterRect(0).isNull());
  // The held part's end is the first character not held.
  EXPECT_TRUE(read->characterRect(held_end).isNull());
  EXPECT_TRUE(read->characterRect(static_cast<int>(whole.size()) + 1).isNull());
  host.close();
}

}  // namespace character_places_test
}  // namespace quillmark::app
