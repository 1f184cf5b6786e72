// What a screen reader is answered when it reads a text by character, word, sentence or line,
// each from its start or its end: at, before and after every place of a one-line input, a short
// and a long text area, and read-only text, the text's end and places past it included, every
// answer comes, holds or meets the place it was asked of, and the pieces follow each other without
// a gap; and they are the pieces a GTK entry (a text view, for many lines) answers for the same
// text.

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

#include "app/window/accessibility/text_boundaries.hpp"
#include "app/window/accessibility/whole_text.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {

void PrintTo(const TextPiece& piece, std::ostream* out) {
  *out << '"' << piece.text.toStdString() << "\" " << piece.start << ".." << piece.end;
}

namespace text_boundaries_test {

const Boundary kKinds[] = {Boundary::Char,          Boundary::WordStart,   Boundary::WordEnd,
                           Boundary::SentenceStart, Boundary::SentenceEnd, Boundary::LineStart,
                           Boundary::LineEnd};
const Around kSides[] = {Around::At, Around::Before, Around::After};

std::string described(const char* field, int offset, Boundary kind, Around side) {
  const char* sides[] = {"at", "before", "after"};
  return std::string(field) + ": text " + sides[static_cast<int>(side)] + " " +
         std::to_string(offset) + " by boundary " + std::to_string(static_cast<int>(kind));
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
      {"one-line, a letter of two code units",
       "TextField { objectName: \"control\"; width: 300; label: \"Note title\" }", "textInput",
       QStringLiteral("Lab \U0001F9EA kit")},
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
// meets it and reads the text's own characters there; the piece before it ends where it starts,
// and the one after starts where it ends, nothing lying before (after) only the piece starting
// (ending) the text; at the end the piece at it may be nothing, and before it lies the last. A line
// of a text area starts where the input lays out its line.
TEST_F(TextBoundaries, EveryPlaceOfEveryTextIsAnsweredWithItsPiece) {
  Watchdog watchdog;
  for (const Field& field : fields()) {
    SCOPED_TRACE(field.name);
    QAccessibleInterface* face = element(field);
    ASSERT_NE(face, nullptr);
    const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
    QAccessibleTextInterface* read = whole != nullptr ? whole.get() : face->textInterface();
    const int length = read->characterCount();
    const QString text = read_text(face, 0, -1);
    ASSERT_EQ(length, field.text.size());
    ASSERT_EQ(text, field.text);
    const int window_start = whole != nullptr ? length - face->textInterface()->characterCount() : 0;
    ASSERT_EQ(whole != nullptr, QByteArray(field.name) == "windowed");
    const bool area = QByteArray(field.name).contains("multi") || whole != nullptr;
    for (const Boundary kind : kKinds) {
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
        if (offset < 0 || offset > length || length == 0) {
          EXPECT_EQ(at, TextPiece{}) << where;
          EXPECT_EQ(before, TextPiece{}) << where;
          EXPECT_EQ(after, TextPiece{}) << where;
          continue;
        }
        if (at == TextPiece{} && offset == length) {
          EXPECT_EQ(after, TextPiece{}) << where;
          EXPECT_EQ(before.end, length) << where;
          EXPECT_EQ(before.text, text.mid(before.start, before.end - before.start)) << where;
          continue;
        }
        ASSERT_LE(at.start, offset) << where;
        ASSERT_GE(at.end, offset) << where;
        ASSERT_GE(at.start, 0) << where;
        ASSERT_LE(at.end, length) << where;
        ASSERT_LT(at.start, at.end) << where;
        EXPECT_EQ(at.text, text.mid(at.start, at.end - at.start)) << where;
        if (at.start > 0) {
          EXPECT_EQ(before.end, at.start) << where;
          EXPECT_GE(before.start, 0) << where;
          EXPECT_LT(before.start, before.end) << where;
          EXPECT_EQ(before.text, text.mid(before.start, before.end - before.start)) << where;
        } else {
          EXPECT_EQ(before, TextPiece{}) << where;
        }
        if (at.end < length) {
          EXPECT_EQ(after.start, at.end) << where;
          EXPECT_LE(after.end, length) << where;
          EXPECT_LT(after.start, after.end) << where;
          EXPECT_EQ(after.text, text.mid(after.start, after.end - after.start)) << where;
        } else {
          EXPECT_EQ(after, TextPiece{}) << where;
        }
        if (area && kind == Boundary::LineStart && offset < length && text[offset] != u'\n') {
          int start = -1;
          int end = -1;
          read->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
          EXPECT_EQ(at.start, start) << where << ": the input lays its line out from " << start;
        }
      }
    }
    host_.close();
    host_.open();
  }
}

// The texts a GTK 3 entry (the first four) and a GTK 3 text view (the last two) were asked for
// every boundary kind at, before and after each place, and their answers: a piece's start and
// end, or "-" for nothing (an empty piece), each followed by how many places in a row answer it
// ("*N").
const QString kGtkTexts[] = {
    QStringLiteral("alpha beta"),
    QStringLiteral("18:30"),
    QStringLiteral("mitochondria "),
    QStringLiteral("Week 1: read chapter 3. Lab report due Friday!  Bring goggles."),
    QStringLiteral("alpha beta\ngamma\n"),
    kHandout,
};

struct GtkAnswers {
  int text;  // in kGtkTexts
  Boundary kind;
  Around side;
  const char* pieces;
};

// The answers at each place from 0 to the text's end, as the table writes them.
std::vector<TextPiece> gtk_pieces(const QString& text, const char* written) {
  std::vector<TextPiece> out;
  for (const QString& run : QString::fromLatin1(written).split(u' ', Qt::SkipEmptyParts)) {
    const QStringList counted = run.split(u'*');
    const int count = counted.size() > 1 ? counted[1].toInt() : 1;
    TextPiece piece;
    if (counted[0] != QLatin1String("-")) {
      const QStringList ends = counted[0].split(u'-');
      piece.start = ends[0].toInt();
      piece.end = ends[1].toInt();
      piece.text = text.mid(piece.start, piece.end - piece.start);
    }
    out.insert(out.end(), static_cast<std::size_t>(count), piece);
  }
  return out;
}

// A screen reader moving by word from a field's start hears the word and the space after it
// ("alpha "), and every other piece by every kind is the one GTK answers, where a one-line field
// and a text area wide enough that no line wraps hold the same text.
TEST_F(TextBoundaries, EveryPieceIsTheOneGtkAnswersForTheSameText) {
  const GtkAnswers table[] = {
      {0, Boundary::WordStart, Around::At, "0-6*6 6-10*5"},
      {0, Boundary::WordStart, Around::Before, "-*6 0-6*5"},
      {0, Boundary::WordStart, Around::After, "6-10*6 -*5"},
      {0, Boundary::WordEnd, Around::At, "0-5*5 5-10*5 -"},
      {0, Boundary::WordEnd, Around::Before, "-*5 0-5*5 5-10"},
      {0, Boundary::WordEnd, Around::After, "5-10*5 -*6"},
      {0, Boundary::SentenceStart, Around::At, "0-10*11"},
      {0, Boundary::SentenceStart, Around::Before, "-*11"},
      {0, Boundary::SentenceStart, Around::After, "-*11"},
      {0, Boundary::SentenceEnd, Around::At, "0-10*10 -"},
      {0, Boundary::SentenceEnd, Around::Before, "-*10 0-10"},
      {0, Boundary::SentenceEnd, Around::After, "-*11"},
      {0, Boundary::LineStart, Around::At, "0-10*11"},
      {0, Boundary::LineStart, Around::Before, "-*11"},
      {0, Boundary::LineStart, Around::After, "-*11"},
      {0, Boundary::LineEnd, Around::At, "0-10*11"},
      {0, Boundary::LineEnd, Around::Before, "-*11"},
      {0, Boundary::LineEnd, Around::After, "-*11"},
      {1, Boundary::WordStart, Around::At, "0-3*3 3-5*3"},
      {1, Boundary::WordStart, Around::Before, "-*3 0-3*3"},
      {1, Boundary::WordStart, Around::After, "3-5*3 -*3"},
      {1, Boundary::WordEnd, Around::At, "0-2*2 2-5*3 -"},
      {1, Boundary::WordEnd, Around::Before, "-*2 0-2*3 2-5"},
      {1, Boundary::WordEnd, Around::After, "2-5*2 -*4"},
      {1, Boundary::SentenceStart, Around::At, "0-5*6"},
      {1, Boundary::SentenceStart, Around::Before, "-*6"},
      {1, Boundary::SentenceStart, Around::After, "-*6"},
      {1, Boundary::SentenceEnd, Around::At, "0-5*5 -"},
      {1, Boundary::SentenceEnd, Around::Before, "-*5 0-5"},
      {1, Boundary::SentenceEnd, Around::After, "-*6"},
      {1, Boundary::LineStart, Around::At, "0-5*6"},
      {1, Boundary::LineStart, Around::Before, "-*6"},
      {1, Boundary::LineStart, Around::After, "-*6"},
      {1, Boundary::LineEnd, Around::At, "0-5*6"},
      {1, Boundary::LineEnd, Around::Before, "-*6"},
      {1, Boundary::LineEnd, Around::After, "-*6"},
      {2, Boundary::WordStart, Around::At, "0-13*14"},
      {2, Boundary::WordStart, Around::Before, "-*14"},
      {2, Boundary::WordStart, Around::After, "-*14"},
      {2, Boundary::WordEnd, Around::At, "0-12*12 12-13*2"},
      {2, Boundary::WordEnd, Around::Before, "-*12 0-12*2"},
      {2, Boundary::WordEnd, Around::After, "12-13*12 -*2"},
      {2, Boundary::SentenceStart, Around::At, "0-13*14"},
      {2, Boundary::SentenceStart, Around::Before, "-*14"},
      {2, Boundary::SentenceStart, Around::After, "-*14"},
      {2, Boundary::SentenceEnd, Around::At, "0-12*12 12-13*2"},
      {2, Boundary::SentenceEnd, Around::Before, "-*12 0-12*2"},
      {2, Boundary::SentenceEnd, Around::After, "12-13*12 -*2"},
      {2, Boundary::LineStart, Around::At, "0-13*14"},
      {2, Boundary::LineStart, Around::Before, "-*14"},
      {2, Boundary::LineStart, Around::After, "-*14"},
      {2, Boundary::LineEnd, Around::At, "0-13*14"},
      {2, Boundary::LineEnd, Around::Before, "-*14"},
      {2, Boundary::LineEnd, Around::After, "-*14"},
      {3, Boundary::WordStart, Around::At, 
       "0-5*5 5-8*3 8-13*5 13-21*8 21-24*3 24-28*4 28-35*7 35-39*4 39-48*9 48-54*6 54-62*9"},
      {3, Boundary::WordStart, Around::Before, 
       "-*5 0-5*3 5-8*5 8-13*8 13-21*3 21-24*4 24-28*7 28-35*4 35-39*9 39-48*6 48-54*9"},
      {3, Boundary::WordStart, Around::After, 
       "5-8*5 8-13*3 13-21*5 21-24*8 24-28*3 28-35*4 35-39*7 39-48*4 48-54*9 54-62*6 -*9"},
      {3, Boundary::WordEnd, Around::At, 
       "0-4*4 4-6*2 6-12*6 12-20*8 20-22*2 22-27*5 27-34*7 34-38*4 38-45*7 45-53*8 53-61*8 "
       "61-62*2"},
      {3, Boundary::WordEnd, Around::Before, 
       "-*4 0-4*2 4-6*6 6-12*8 12-20*2 20-22*5 22-27*7 27-34*4 34-38*7 38-45*8 45-53*8 53-61*2"},
      {3, Boundary::WordEnd, Around::After, 
       "4-6*4 6-12*2 12-20*6 20-22*8 22-27*2 27-34*5 34-38*7 38-45*4 45-53*7 53-61*8 61-62*8 -*2"},
      {3, Boundary::SentenceStart, Around::At, "0-24*24 24-48*24 48-62*15"},
      {3, Boundary::SentenceStart, Around::Before, "-*24 0-24*24 24-48*15"},
      {3, Boundary::SentenceStart, Around::After, "24-48*24 48-62*24 -*15"},
      {3, Boundary::SentenceEnd, Around::At, "0-23*23 23-46*23 46-62*16 -"},
      {3, Boundary::SentenceEnd, Around::Before, "-*23 0-23*23 23-46*16 46-62"},
      {3, Boundary::SentenceEnd, Around::After, "23-46*23 46-62*23 -*17"},
      {3, Boundary::LineStart, Around::At, "0-62*63"},
      {3, Boundary::LineStart, Around::Before, "-*63"},
      {3, Boundary::LineStart, Around::After, "-*63"},
      {3, Boundary::LineEnd, Around::At, "0-62*63"},
      {3, Boundary::LineEnd, Around::Before, "-*63"},
      {3, Boundary::LineEnd, Around::After, "-*63"},
      {4, Boundary::WordStart, Around::At, "0-6*6 6-11*5 11-17*7"},
      {4, Boundary::WordStart, Around::Before, "-*6 0-6*5 6-11*7"},
      {4, Boundary::WordStart, Around::After, "6-11*6 11-17*5 -*7"},
      // The text view answers nothing by a word's or sentence's end at the last line break, yet
      // that break from the last end at the text's end: here the break is read from the last
      // end at both places, as the entry reads a space after its last word (the third text).
      {4, Boundary::WordEnd, Around::At, "0-5*5 5-10*5 10-16*6 16-17*2"},
      {4, Boundary::WordEnd, Around::Before, "-*5 0-5*5 5-10*6 10-16*2"},
      {4, Boundary::WordEnd, Around::After, "5-10*5 10-16*5 16-17*6 -*2"},
      {4, Boundary::SentenceStart, Around::At, "0-11*11 11-17*7"},
      {4, Boundary::SentenceStart, Around::Before, "-*11 0-11*7"},
      {4, Boundary::SentenceStart, Around::After, "11-17*11 -*7"},
      {4, Boundary::SentenceEnd, Around::At, "0-10*10 10-16*6 16-17*2"},
      {4, Boundary::SentenceEnd, Around::Before, "-*10 0-10*6 10-16*2"},
      {4, Boundary::SentenceEnd, Around::After, "10-16*10 16-17*6 -*2"},
      {4, Boundary::LineStart, Around::At, "0-11*11 11-17*6 -"},
      {4, Boundary::LineStart, Around::Before, "-*11 0-11*6 11-17"},
      {4, Boundary::LineStart, Around::After, "11-17*11 -*7"},
      {4, Boundary::LineEnd, Around::At, "0-10*11 10-16*6 16-17"},
      {4, Boundary::LineEnd, Around::Before, "-*11 0-10*6 10-16"},
      {4, Boundary::LineEnd, Around::After, "10-16*11 16-17*6 -"},
      {5, Boundary::WordStart, Around::At, 
       "0-5*5 5-8*3 8-13*5 13-21*8 21-24*3 24-28*4 28-35*7 35-39*4 39-47*8 47-53*6 53-62*9 "
       "62-66*4 66-68*2 68-74*6 74-78*5"},
      {5, Boundary::WordStart, Around::Before, 
       "-*5 0-5*3 5-8*5 8-13*8 13-21*3 21-24*4 24-28*7 28-35*4 35-39*8 39-47*6 47-53*9 53-62*4 "
       "62-66*2 66-68*6 68-74*5"},
      {5, Boundary::WordStart, Around::After, 
       "5-8*5 8-13*3 13-21*5 21-24*8 24-28*3 28-35*4 35-39*7 39-47*4 47-53*8 53-62*6 62-66*9 "
       "66-68*4 68-74*2 74-78*6 -*5"},
      {5, Boundary::WordEnd, Around::At, 
       "0-4*4 4-6*2 6-12*6 12-20*8 20-22*2 22-27*5 27-34*7 34-38*4 38-45*7 45-52*7 52-60*8 "
       "60-65*5 65-67*2 67-71*4 71-78*7 -"},
      {5, Boundary::WordEnd, Around::Before, 
       "-*4 0-4*2 4-6*6 6-12*8 12-20*2 20-22*5 22-27*7 27-34*4 34-38*7 38-45*7 45-52*8 52-60*5 "
       "60-65*2 65-67*4 67-71*7 71-78"},
      {5, Boundary::WordEnd, Around::After, 
       "4-6*4 6-12*2 12-20*6 20-22*8 22-27*2 27-34*5 34-38*7 38-45*4 45-52*7 52-60*7 60-65*8 "
       "65-67*5 67-71*2 71-78*4 -*8"},
      {5, Boundary::SentenceStart, Around::At, "0-24*24 24-47*23 47-74*27 74-78*5"},
      {5, Boundary::SentenceStart, Around::Before, "-*24 0-24*23 24-47*27 47-74*5"},
      {5, Boundary::SentenceStart, Around::After, "24-47*24 47-74*23 74-78*27 -*5"},
      {5, Boundary::SentenceEnd, Around::At, "0-23*23 23-46*23 46-72*26 72-78*6 -"},
      {5, Boundary::SentenceEnd, Around::Before, "-*23 0-23*23 23-46*26 46-72*6 72-78"},
      {5, Boundary::SentenceEnd, Around::After, "23-46*23 46-72*23 72-78*26 -*7"},
      {5, Boundary::LineStart, Around::At, "0-47*47 47-73*26 73-74 74-78*5"},
      {5, Boundary::LineStart, Around::Before, "-*47 0-47*26 47-73 73-74*5"},
      {5, Boundary::LineStart, Around::After, "47-73*47 73-74*26 74-78 -*5"},
      {5, Boundary::LineEnd, Around::At, "0-46*47 46-72*26 72-73 73-78*5"},
      {5, Boundary::LineEnd, Around::Before, "-*47 0-46*26 46-72 72-73*5"},
      {5, Boundary::LineEnd, Around::After, "46-72*47 72-73*26 73-78 -*5"},
  };
  Watchdog watchdog;
  int shown = -1;
  QAccessibleInterface* face = nullptr;
  for (const GtkAnswers& row : table) {
    const QString& text = kGtkTexts[row.text];
    const bool many_lines = text.contains(u'\n');
    const char* name = many_lines ? "text area" : "one-line field";
    if (row.text != shown) {
      host_.close();
      host_.open();
      const Field field{name,
                        many_lines ? "TextArea { objectName: \"control\"; width: 690; height: 200; "
                                     "label: \"Handout text\" }"
                                   : "TextField { objectName: \"control\"; width: 690; label: "
                                     "\"Note title\" }",
                        "textInput", text};
      face = element(field);
      ASSERT_NE(face, nullptr) << text.toStdString();
      ASSERT_EQ(read_text(face, 0, -1), text);
      shown = row.text;
    }
    const std::vector<TextPiece> want = gtk_pieces(text, row.pieces);
    ASSERT_EQ(want.size(), static_cast<std::size_t>(text.size() + 1)) << row.pieces;
    for (int offset = 0; offset <= text.size(); ++offset) {
      const std::string where =
          described(name, offset, row.kind, row.side) + " of \"" + text.toStdString() + "\"";
      watchdog.asking(where);
      EXPECT_EQ(read_piece(face, offset, row.kind, row.side),
                want[static_cast<std::size_t>(offset)])
          << where;
    }
  }
}

// At a field's end, where the caret stands after a word typed last or Ctrl+Right to the end, a
// screen reader reading by word is told the last word, and nothing lies after it.
TEST_F(TextBoundaries, AtAFieldsEndTheLastPieceIsRead) {
  struct Row {
    int field;  // in fields()
    Boundary kind;
    Around side;
    TextPiece want;
  };
  const QString time = QStringLiteral("18:30");
  const Row rows[] = {
      {0, Boundary::WordStart, Around::At, {QStringLiteral("respiration"), 5, 16}},
      {0, Boundary::WordStart, Around::Before, {QStringLiteral("Cell "), 0, 5}},
      {0, Boundary::WordStart, Around::After, {}},
      {0, Boundary::WordEnd, Around::At, {}},
      {0, Boundary::WordEnd, Around::Before, {QStringLiteral(" respiration"), 4, 16}},
      {0, Boundary::Char, Around::At, {}},
      {0, Boundary::Char, Around::Before, {QStringLiteral("n"), 15, 16}},
      {0, Boundary::Char, Around::After, {}},
      {0, Boundary::SentenceStart, Around::At, {kTitle, 0, 16}},
      {0, Boundary::SentenceStart, Around::Before, {}},
      {0, Boundary::LineStart, Around::At, {kTitle, 0, 16}},
      {0, Boundary::LineEnd, Around::At, {kTitle, 0, 16}},
      {0, Boundary::LineStart, Around::After, {}},
      {1, Boundary::WordStart, Around::At, {QStringLiteral("30"), 3, 5}},
      {1, Boundary::WordStart, Around::Before, {QStringLiteral("18:"), 0, 3}},
      {1, Boundary::SentenceStart, Around::At, {time, 0, 5}},
      {2, Boundary::WordStart, Around::At, {QStringLiteral("mitochondria "), 0, 13}},
      {2, Boundary::WordEnd, Around::At, {QStringLiteral(" "), 12, 13}},
      {2, Boundary::WordEnd, Around::Before, {QStringLiteral("mitochondria"), 0, 12}},
      {3, Boundary::WordStart, Around::At, {}},
      {3, Boundary::Char, Around::Before, {}},
      {4, Boundary::WordStart, Around::At, {QStringLiteral("Quiz"), 74, 78}},
      {4, Boundary::LineStart, Around::At, {QStringLiteral("Quiz"), 74, 78}},
      {4, Boundary::LineEnd, Around::At, {QStringLiteral("\nQuiz"), 73, 78}},
      {4, Boundary::Char, Around::Before, {QStringLiteral("z"), 77, 78}},
      {4, Boundary::WordStart, Around::After, {}},
      {7, Boundary::WordStart, Around::At, {QStringLiteral("respiration"), 5, 16}},
      {7, Boundary::Char, Around::After, {}},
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
