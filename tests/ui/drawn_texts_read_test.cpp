// Every text the window draws reaches a screen reader, in every screen, settings section, sheet
// and state of the demo harness: as an element of its own, or in what the element it stands in,
// or one beside it, tells (its name, description, text or hint). A sentence drawn with no
// accessible role is seen and never heard.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
#include <QHash>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/window/accessibility/announced_item.hpp"
#include "domain/classes/initials.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace drawn_texts_read_test {

// How a text reads aloud: the words, whatever the line breaks and spaces between them.
QString words_of(const QString& text) {
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  return QString(text).replace(spaces, QStringLiteral(" ")).trimmed();
}

bool see_through(const QQuickItem* item) { return qFuzzyIsNull(item->opacity()); }

// Whether `text` shows: its words, at some opacity and in a colour that is not clear, some of
// them inside the window and inside every clipping item around it.
bool drawn(const QQuickItem* text, const QRectF& window) {
  if (!text->isVisible() || words_of(text->property("text").toString()).isEmpty()) return false;
  if (qvariant_cast<QColor>(text->property("color")).alpha() == 0) return false;
  QRectF shown = text->mapRectToScene(text->boundingRect()).intersected(window);
  for (const QQuickItem* up = text; up != nullptr && !shown.isEmpty(); up = up->parentItem()) {
    if (see_through(up)) return false;
    if (up != text && up->clip()) shown = shown.intersected(up->mapRectToScene(up->clipRect()));
  }
  return !shown.isEmpty();
}

void drawn_texts(QQuickItem* item, const QRectF& window, std::vector<QQuickItem*>& out) {
  if (!item->isVisible() || see_through(item)) return;
  if (item->inherits("QQuickText") && drawn(item, window)) out.push_back(item);
  for (QQuickItem* child : item->childItems()) drawn_texts(child, window, out);
}

bool within(const QQuickItem* item, const QQuickItem* container) {
  for (; item != nullptr; item = item->parentItem()) {
    if (item == container) return true;
  }
  return false;
}

// What an element tells of itself in words: its name, its description, and an input's text and
// hint.
QString told_by(QAccessibleInterface* element) {
  QStringList told{element->text(QAccessible::Name), element->text(QAccessible::Description)};
  if (QAccessibleTextInterface* text = element->textInterface()) {
    told << text->text(0, text->characterCount());
    if (element->object() != nullptr)
      told << element->object()->property("placeholderText").toString();
  }
  return words_of(told.join(u'\n'));
}

bool holds(const QString& told, const QString& words) { return told.contains(words); }

// A class badge's initials stand for the class its owner names: some run of the owner's words
// that abbreviates to them as the badge's do.
bool abbreviates(const QString& told, const QString& initials) {
  const QStringList words = told.split(u' ', Qt::SkipEmptyParts);
  for (qsizetype first = 0; first < words.size(); ++first) {
    for (qsizetype count = 1; first + count <= words.size(); ++count) {
      const QString run = words.mid(first, count).join(u' ');
      if (QString::fromStdString(domain::class_initials(run.toStdString())) == initials)
        return true;
    }
  }
  return false;
}

// Whether an element inside `container` other than `text` carries it.
using Carries = bool (*)(const QString&, const QString&);
bool carried_within(const QQuickItem* container, const QQuickItem* text, const QString& words,
                    Carries carries, const QHash<QObject*, QAccessibleInterface*>& read) {
  for (auto it = read.cbegin(); it != read.cend(); ++it) {
    auto* item = qobject_cast<QQuickItem*>(it.key());
    if (item != nullptr && item != text && within(item, container) &&
        carries(told_by(it.value()), words))
      return true;
  }
  return false;
}

// Why `text` is not heard, or empty when it is: read as an element of its own, or by the nearest
// element above it, or by one beside it in its container (a refusal's announcement, an input that
// draws its text apart). A class badge is a picture of its class, read by the nearest element
// that names the class: the one it stands in, or one around it (a sheet's heading).
std::string unheard(QQuickItem* text, const QHash<QObject*, QAccessibleInterface*>& read) {
  const QString words = words_of(text->property("text").toString());
  const bool badge = text->objectName() == QLatin1String("badgeText");
  const Carries carries = badge ? &abbreviates : &holds;
  if (QAccessibleInterface* own = read.value(text))
    return carries(told_by(own), words) ? "" : "read as \"" + told_by(own).toStdString() + "\"";
  for (QQuickItem* up = text->parentItem(); up != nullptr; up = up->parentItem()) {
    if (QAccessibleInterface* above = read.value(up)) {
      return carries(told_by(above), words) ? ""
                                            : "not in \"" + told_by(above).toStdString() + "\"";
    }
    // Beside it: in its own container, or for a badge in the nearest one that names the class.
    if (!badge && up != text->parentItem()) continue;
    if (carried_within(up, text, words, carries, read)) return "";
  }
  return "not in the accessibility tree";
}

// Once every message on show has been told, as a screen reader hears it: until then it is not
// in the tree.
bool messages_told(QQuickItem* item) {
  if (!item->isVisible()) return true;
  if (const auto* message = qobject_cast<AnnouncedItem*>(item);
      message != nullptr && !message->message().isEmpty() && !message->present())
    return false;
  const QList<QQuickItem*> children = item->childItems();
  return std::all_of(children.begin(), children.end(), messages_told);
}

class DrawnTexts : public testing::DemoWindow {};

TEST_F(DrawnTexts, EveryTextDrawnIsHeard) {
  const testing::ScreenReaderListening listening;
  for (const testing::DemoVars& vars : testing::every_demo_case()) {
    SCOPED_TRACE(testing::demo_case_name(vars));
    ASSERT_NO_FATAL_FAILURE(start_demo_window(vars));
    ASSERT_TRUE(testing::still(*quick()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return messages_told(quick()->contentItem()); }, 30'000));
    QHash<QObject*, QAccessibleInterface*> read;
    for (QAccessibleInterface* element : testing::listed_elements(quick())) {
      if (element->object() != nullptr) read.insert(element->object(), element);
    }
    std::vector<QQuickItem*> texts;
    drawn_texts(quick()->contentItem(), QRectF(0, 0, quick()->width(), quick()->height()), texts);
    for (QQuickItem* text : texts) {
      const std::string why = unheard(text, read);
      EXPECT_EQ(why, "") << '"' << text->property("text").toString().toStdString() << "\" ("
                         << text->objectName().toStdString() << " in "
                         << (text->parentItem() != nullptr
                                 ? text->parentItem()->metaObject()->className()
                                 : "")
                         << ")";
    }
  }
}

// The keyboard lands on the semester prompt's heading as it opens and Tab takes it on to the
// dates, past the sentence under the heading: the heading says the sentence as its description,
// and the sentence is read after the heading where it is drawn, whichever it is.
TEST_F(DrawnTexts, TheSemesterPromptsSentenceIsReadWithItsHeading) {
  const testing::ScreenReaderListening listening;
  struct Case {
    std::optional<DetectedTerm> found;
    const char* sentence;
  };
  const Case cases[] = {
      {std::nullopt,
       "Set this once to keep your timetable and grade report in the right term. You can change "
       "it later in Profile."},
      {DetectedTerm{"2026-09-02", "2026-12-18"},
       "We found a term from Sep 2 to Dec 18. Use these dates?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    ASSERT_NO_FATAL_FAILURE(start_demo_window({}));
    offer_term_dates(*window_, *cell->borrow_mut(), c.found, false);
    ASSERT_TRUE(testing::still(*quick()));
    QQuickItem* title = find_first("sheetTitle", true);
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(quick()->activeFocusItem(), title);
    const QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(title);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(QAccessible::Description).toStdString(), c.sentence);

    std::vector<std::string> read;
    for (QAccessibleInterface* element : testing::listed_elements(quick())) {
      if (element->object() == title) read.clear();
      if (element->role() == QAccessible::StaticText || element->role() == QAccessible::Heading ||
          element->role() == QAccessible::EditableText)
        read.push_back(element->text(QAccessible::Name).toStdString());
      if (element->role() == QAccessible::EditableText) break;
    }
    EXPECT_EQ(read, (std::vector<std::string>{heading->text(QAccessible::Name).toStdString(),
                                              c.sentence, "Semester starts", "Semester starts"}));
  }
}

}  // namespace drawn_texts_read_test
}  // namespace quillmark::app
