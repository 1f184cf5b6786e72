// The class card of the Week page and the class form, built in the window offscreen: the card's
// meeting link before joining opens, the form's line after "Save & add another".

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/records/window_ids.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace classes_view_test {

class ClassesView : public testing::ShownWindow {
 protected:
  void SetUp() override { show_window(); }

  // The visible text item that shows `text` (or text starting with it), or null.
  QQuickItem* shown_text(const QString& text) const {
    std::function<QQuickItem*(QQuickItem*)> visit = [&](QQuickItem* item) -> QQuickItem* {
      if (!item->isVisible()) return nullptr;
      if (item->inherits("QQuickText") && item->property("text").toString().startsWith(text))
        return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = visit(child)) return found;
      }
      return nullptr;
    };
    return visit(quick()->contentItem());
  }
};

// The link's words stand clear of the row's rounded ends and of the focus ring drawn inside its
// edge (2 px stroke and 2 px gap), so the ring never covers the first letter.
TEST_F(ClassesView, MeetingLinkWordsClearTheRowsEdgeAndItsFocusRing) {
  ClassDetail card = window_->get_class_detail();
  card.class_id = QStringLiteral("c1");
  card.name = QStringLiteral("Calculus II");
  card.short_name = QStringLiteral("MAT 152");
  card.date = QStringLiteral("Monday, Dec 14");
  card.link = QStringLiteral("https://meet.example.org/calc");
  card.joinable = false;
  window_->set_class_detail(card);
  window_->set_sheet(static_cast<int>(SheetId::ClassDetailSheet));
  settle();

  QQuickItem* words = shown_text(QStringLiteral("Meeting link \u00b7 Join opens 10 min before class"));
  ASSERT_NE(words, nullptr);
  // The pressable row: the text's parent is its body, which fills it.
  QQuickItem* row = words->parentItem();
  while (row != nullptr && !row->property("keyboardFocused").isValid()) row = row->parentItem();
  ASSERT_NE(row, nullptr);
  const QRectF box = words->mapRectToItem(row, QRectF(0, 0, words->width(), words->height()));
  const double edge = std::max(row->property("radius").toDouble(), 4.0);
  EXPECT_GE(box.left(), edge);
  EXPECT_LE(box.left() + words->property("contentWidth").toDouble(), row->width() - edge);
}

// The line that names the class just added keeps to two lines however long the name, so a pasted
// page of text never pushes the form out of the sheet.
TEST_F(ClassesView, AddedLineKeepsToTwoLinesForAnyName) {
  ClassForm form = window_->get_class_form();
  form.added_note = QString(10000, u'a') + QStringLiteral(" added. Ready for the next class.");
  window_->set_class_form(form);
  window_->set_sheet(static_cast<int>(SheetId::ClassFormSheet));
  settle();

  QQuickItem* line = shown_text(QStringLiteral("aaaa"));
  ASSERT_NE(line, nullptr);
  EXPECT_LE(line->property("lineCount").toInt(), 2);
}

}  // namespace classes_view_test
}  // namespace quillmark::app
