// What a screen reader is answered when it reads a text by character, word, sentence or line:
// at, before and after every place of a one-line input, a short and a long text area, and
// read-only text, the text's end and places past it included, every answer comes, holds or meets the
// place it was asked of, and where Qt's own one-line answer comes it is kept.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>

#include "app/window/text_boundaries.hpp"
#include "app/window/whole_text.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {

void PrintTo(const TextPiece& piece, std::ostream* out) {
  *out << '"' << piece.text.toStdString() << "\" " << piece.start << ".." << piece.end;
}

namespace text_boundaries_test {

const QAccessible::TextBoundaryType kKinds[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::LineBoundary};
const Around kSides[] = {Around::At, Around::Before, Around::After};

std::string described(const char* field, int offset, QAccessible::TextBoundaryType kind, Around side) {
  const char* sides[] = {"at", "before", "after"};
  return std::string(field) + ": text " + sides[static_cast<int>(side)] + " " +
         std::to_string(offset) + " by boundary " + std::to_string(kind);
}

// A question that never comes back (Qt's walk at a text's end) would hold the whole run: after a
// minute the run ends, naming it.
class Watchdog {
 public:
  Watchdog()
      : thread_([this] {
          std::unique_lock lock(mutex_);
          while (!done_) {
            const long long before = asked_;
            if (wake_.wait_for(lock, std::chrono::seconds(60)) == std::cv_status::timeout &&
                !done_ && asked_ == before) {
              std::fprintf(stderr, "never answered: %s\n", question_.c_str());
              std::fflush(stderr);
              std::_Exit(1);
            }
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void asking(std::string question) {
    {
      std::lock_guard lock(mutex_);
      question_ = std::move(question);
      ++asked_;
    }
    wake_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string question_;
  long long asked_ = 0;
  bool done_ = false;
  std::thread thread_;
};

struct Field {
  const char* name;
  QByteArray qml;      // an item named "control" inside the window's root
  const char* input;   // the object holding the text, below the control (or the control itself)
  QString text;
};

QString lines(qsizetype length) {
  QString text;
  for (int i = 0; text.size() < length; ++i)
    text += QStringLiteral("Week %1: reading on thermodynamics, chapters %1 and %2.\n").arg(i).arg(i + 1);
  return text;
}

const QString kTitle = QStringLiteral("Cell respiration");
const QString kHandout =
    QStringLiteral("Week 1: read chapter 3. Lab report due Friday!\nBring goggles, and a pen.\n\nQuiz");

std::vector<Field> fields() {
  return {
      {"one-line title", "TextField { objectName: \"control\"; width: 300; label: \"Note title\" }",
       "textInput", kTitle},
      {"one-line time", "TextField { objectName: \"control\"; width: 130; label: \"Check-in time\" }",
       "textInput", QStringLiteral("18:30")},
      {"one-line, ends in a space",
       "TextField { objectName: \"control\"; width: 300; label: \"Search every note\" }", "textInput",
       QStringLiteral("mitochondria ")},
      {"empty one-line", "TextField { objectName: \"control\"; width: 300; label: \"Note title\" }",
       "textInput", QString()},
      {"multi-line", "TextArea { objectName: \"control\"; width: 240; height: 200; label: \"Handout text\" }",
       "textInput", kHandout},
      {"multi-line, two spaces between words",
       "TextArea { objectName: \"control\"; width: 400; height: 200; label: \"Note body, Markdown\" }",
       "textInput", QStringLiteral("# Cells\n*  glucose is broken down\n\n> Remember oxygen")},
      {"windowed", "TextArea { objectName: \"control\"; width: 600; height: 200; label: \"Handout text\" }",
       "textInput", lines(200'000)},
      {"read-only one-line",
       "TextField { objectName: \"control\"; width: 300; enabled: false; label: \"Note title\" }",
       "textInput", kTitle},
  };
}

class TextBoundaries : public ::testing::Test {
 protected:
  void SetUp() override { host_.open(); }
  void TearDown() override { host_.close(); }

  // The element reading `field`'s text, built alone in the window.
  QAccessibleInterface* element(const Field& field) {
    host_.window()->resize(700, 300);
    QQuickItem* root = host_.build("Item {\n width: 700; height: 300\n " + field.qml + "\n}\n",
                                   "text_boundaries_test.qml");
    if (root == nullptr) return nullptr;
    auto* control = root->findChild<QQuickItem*>(QStringLiteral("control"));
    if (control == nullptr) return nullptr;
    control->setProperty("text", field.text);
    QCoreApplication::processEvents();
    QObject* input = *field.input != '\0' ? root->findChild<QQuickItem*>(QString::fromLatin1(field.input))
                                          : static_cast<QObject*>(control);
    QAccessibleInterface* face = input != nullptr ? QAccessible::queryAccessibleInterface(input) : nullptr;
    return face != nullptr && face->textInterface() != nullptr ? face : nullptr;
  }

  testing::ScreenReaderListening listening_;
  testing::ControlWindow host_;
};

// The places asked of a text of `length`: all of a short one, and of a long one its start, its
// end and places round the window's edges and between; each with the places past both ends.
std::vector<int> places(int length, int window_start, int window_end) {
  std::vector<int> out{-1};
  if (length <= 400) {
    for (int at = 0; at <= length + 2; ++at) out.push_back(at);
    return out;
  }
  for (const int edge : {0, window_start, window_end, length / 2, length})
    for (int at = edge - 3; at <= edge + 3; ++at)
      if (at >= 0 && at <= length + 2) out.push_back(at);
  return out;
}

// Every question comes back; a place outside the text reads nothing; a piece at a place holds or
// meets it, a piece before it ends at or before the piece at it and one after starts at or after
// it; each reads the text's own characters there; something lies before (after) unless the piece
// at the place starts (ends) the text or only line breaks follow it.
TEST_F(TextBoundaries, EveryPlaceOfEveryTextIsAnsweredWithItsPiece) {
  Watchdog watchdog;
  for (const Field& field : fields()) {
    SCOPED_TRACE(field.name);
    QAccessibleInterface* face = element(field);
    ASSERT_NE(face, nullptr);
    const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
    QAccessibleTextInterface* read = whole != nullptr ? whole.get() : face->textInterface();
    const int length = read->characterCount();
    const QString text = read->text(0, length);
    ASSERT_EQ(length, field.text.size());
    const int window_start = whole != nullptr ? length - face->textInterface()->characterCount() : 0;
    ASSERT_EQ(whole != nullptr, QByteArray(field.name) == "windowed");
    for (const QAccessible::TextBoundaryType kind : kKinds) {
      for (const int offset : places(length, window_start, whole != nullptr ? window_start : length)) {
        TextPiece pieces[3];
        for (const Around side : kSides) {
          watchdog.asking(described(field.name, offset, kind, side));
          pieces[static_cast<int>(side)] = read_piece(face, offset, kind, side);
        }
        const auto& [at, before, after] = pieces;
        const std::string where = described(field.name, offset, kind, Around::At) + ": " +
                                  ::testing::PrintToString(at) + ", before it " +
                                  ::testing::PrintToString(before) + ", after it " +
                                  ::testing::PrintToString(after);
        if (offset < 0 || offset > length) {
          EXPECT_EQ(at, TextPiece{}) << where;
          EXPECT_EQ(before, TextPiece{}) << where;
          EXPECT_EQ(after, TextPiece{}) << where;
          continue;
        }
        // Nothing at the end but a character, as Qt has it; nothing in an empty text.
        if (at == TextPiece{} && offset == length &&
            (kind == QAccessible::CharBoundary || length == 0)) {
          EXPECT_EQ(after, TextPiece{}) << where;
          if (length > 0) {
            EXPECT_EQ(before.end, length) << where;
          }
          continue;
        }
        ASSERT_LE(at.start, offset) << where;
        ASSERT_GE(at.end, offset) << where;
        ASSERT_GE(at.start, 0) << where;
        ASSERT_LE(at.end, length) << where;
        EXPECT_EQ(at.text, text.mid(at.start, at.end - at.start)) << where;
        EXPECT_TRUE(at.start < at.end || offset == length) << where;
        if (at.start > 0) {
          EXPECT_LE(before.end, at.start) << where;
          EXPECT_GE(before.start, 0) << where;
          EXPECT_LT(before.start, before.end) << where;
          EXPECT_EQ(before.text, text.mid(before.start, before.end - before.start)) << where;
        } else {
          EXPECT_EQ(before, TextPiece{}) << where;
        }
        // Line breaks alone after the last piece of a document make no piece of their own.
        const bool breaks_follow = !text.mid(at.end).isEmpty() &&
            text.mid(at.end).count(QChar::ParagraphSeparator) == length - at.end;
        if (at.end < length && !(breaks_follow && after == TextPiece{})) {
          EXPECT_GE(after.start, at.end) << where;
          EXPECT_LE(after.end, length) << where;
          EXPECT_LT(after.start, after.end) << where;
          EXPECT_EQ(after.text, text.mid(after.start, after.end - after.start)) << where;
        } else if (!breaks_follow) {
          EXPECT_EQ(after, TextPiece{}) << where;
        }
      }
    }
    host_.close();
    host_.open();
  }
}

// Where Qt's own answer for a one-line input comes back (every place before the
// text's end), it is the answer given.
TEST_F(TextBoundaries, BeforeTheEndQtsOwnOneLineAnswersAreKept) {
  Watchdog watchdog;
  for (const Field& field : fields()) {
    if (QByteArray(field.name).contains("multi") || QByteArray(field.name) == "windowed") continue;
    SCOPED_TRACE(field.name);
    QAccessibleInterface* face = element(field);
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* own = face->textInterface();
    const int length = own->characterCount();
    for (const QAccessible::TextBoundaryType kind : kKinds) {
      for (int offset = 0; offset < length; ++offset) {
        for (const Around side : kSides) {
          const std::string where = described(field.name, offset, kind, side);
          watchdog.asking("Qt's own: " + where);
          TextPiece qt;
          qt.text = side == Around::At       ? own->textAtOffset(offset, kind, &qt.start, &qt.end)
                    : side == Around::Before ? own->textBeforeOffset(offset, kind, &qt.start, &qt.end)
                                             : own->textAfterOffset(offset, kind, &qt.start, &qt.end);
          // Qt words nothing found in more than one way.
          if (qt.text.isEmpty()) qt = TextPiece{};
          watchdog.asking(where);
          EXPECT_EQ(read_piece(face, offset, kind, side), qt) << where;
        }
      }
    }
    host_.close();
    host_.open();
  }
}

// At a field's end, where the caret stands after a word typed last or Ctrl+Right to the end, a
// screen reader reading by word is told the last word, and nothing lies after it.
TEST_F(TextBoundaries, AtAFieldsEndTheLastPieceIsRead) {
  struct Row {
    int field;  // in fields()
    QAccessible::TextBoundaryType kind;
    Around side;
    TextPiece want;
  };
  const QString time = QStringLiteral("18:30");
  const Row rows[] = {
      {0, QAccessible::WordBoundary, Around::At, {QStringLiteral("respiration"), 5, 16}},
      {0, QAccessible::WordBoundary, Around::Before, {QStringLiteral(" "), 4, 5}},
      {0, QAccessible::WordBoundary, Around::After, {}},
      {0, QAccessible::CharBoundary, Around::At, {}},
      {0, QAccessible::CharBoundary, Around::Before, {QStringLiteral("n"), 15, 16}},
      {0, QAccessible::CharBoundary, Around::After, {}},
      {0, QAccessible::SentenceBoundary, Around::At, {kTitle, 0, 16}},
      {0, QAccessible::SentenceBoundary, Around::Before, {}},
      {0, QAccessible::LineBoundary, Around::At, {kTitle, 0, 16}},
      {0, QAccessible::LineBoundary, Around::After, {}},
      {1, QAccessible::WordBoundary, Around::At, {QStringLiteral("30"), 3, 5}},
      {1, QAccessible::WordBoundary, Around::Before, {QStringLiteral(":"), 2, 3}},
      {1, QAccessible::SentenceBoundary, Around::At, {time, 0, 5}},
      {2, QAccessible::WordBoundary, Around::At, {QStringLiteral(" "), 12, 13}},
      {2, QAccessible::WordBoundary, Around::Before, {QStringLiteral("mitochondria"), 0, 12}},
      {3, QAccessible::WordBoundary, Around::At, {}},
      {3, QAccessible::CharBoundary, Around::Before, {}},
      {4, QAccessible::WordBoundary, Around::At, {QStringLiteral("Quiz"), 74, 78}},
      {4, QAccessible::LineBoundary, Around::At, {QStringLiteral("Quiz"), 74, 78}},
      {4, QAccessible::CharBoundary, Around::Before, {QStringLiteral("z"), 77, 78}},
      {4, QAccessible::WordBoundary, Around::After, {}},
      {7, QAccessible::WordBoundary, Around::At, {QStringLiteral("respiration"), 5, 16}},
      {7, QAccessible::CharBoundary, Around::After, {}},
  };
  Watchdog watchdog;
  const std::vector<Field> all = fields();
  for (const Row& row : rows) {
    const Field& field = all[static_cast<std::size_t>(row.field)];
    QAccessibleInterface* face = element(field);
    ASSERT_NE(face, nullptr) << field.name;
    const auto end = static_cast<int>(field.text.size());
    const std::string where = described(field.name, end, row.kind, row.side);
    watchdog.asking(where);
    EXPECT_EQ(read_piece(face, end, row.kind, row.side), row.want) << where;
  }
}

}  // namespace text_boundaries_test
}  // namespace quillmark::app
