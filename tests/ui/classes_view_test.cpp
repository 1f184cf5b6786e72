// The class card of the Week page and the class form, built in the window offscreen: the card's
// meeting link before joining opens, the form's line after "Save & add another".

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/composition/main_window.hpp"
#include "app/window/drawn/theme.hpp"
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

// The line that names the class just added wraps to its whole height however long the name: its
// end is never cut off, and the form's next part starts 18 px below its last line.
TEST_F(ClassesView, AddedLineWrapsToItsWholeHeight) {
  const struct {
    const char* what;
    QString name;
  } cases[] = {
      {"a long name of many words", QStringLiteral("Advanced Topics in Molecular Biology ").repeated(12)},
      {"one word as long as the name field takes", QString(2048, u'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window_->set_sheet(SheetId::None);
    settle();
    ClassForm form = window_->get_class_form();
    form.added_note = c.name.trimmed() + QStringLiteral(" added. Ready for the next class.");
    window_->set_class_form(form);
    window_->set_sheet(static_cast<int>(SheetId::ClassFormSheet));
    settle();

    QQuickItem* line = shown_text(c.name.left(8));
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->property("lineCount").toInt(), 2);
    EXPECT_FALSE(line->property("truncated").toBool());
    EXPECT_EQ(line->height(), line->implicitHeight());
    EXPECT_LE(line->property("contentWidth").toDouble(), line->width() + 0.5);
    QQuickItem* next = find_first("timetablePastePrompt", true);
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->mapToItem(line, QPointF(0, 0)).y(), line->height() + 18, 0.001);
  }
}

// The class form's switch rows: an off track in the neutral grey at 45 %, the accent when on;
// and the green line after "Save & add another" in the theme's success ink, in both modes.
TEST_F(ClassesView, SwitchTracksAndTheAddedLineWearTheirColours) {
  ClassForm form = window_->get_class_form();
  form.added_note = u"Biology added. Ready for the next class."_qs;
  form.unscheduled = false;
  form.alarm = true;
  window_->set_class_form(form);
  window_->set_sheet(static_cast<int>(SheetId::ClassFormSheet));
  settle();
  const auto track_of = [&](const QString& title) -> QQuickItem* {
    QQuickItem* row = shown_text(title);
    while (row != nullptr && !row->property("keyboardFocused").isValid()) row = row->parentItem();
    if (row == nullptr) return nullptr;
    std::function<QQuickItem*(QQuickItem*)> visit = [&](QQuickItem* item) -> QQuickItem* {
      if (item->inherits("QQuickRectangle") && item->width() == 44 && item->height() == 26) return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = visit(child)) return found;
      }
      return nullptr;
    };
    return visit(row);
  };
  Theme* theme = window_->theme_global();
  theme->set_reduce_motion(true);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme->set_dark(dark);
    settle();
    QQuickItem* off = track_of(u"Schedule not known yet"_qs);
    QQuickItem* on = track_of(u"Pre-class reminder"_qs);
    ASSERT_TRUE(off != nullptr && on != nullptr);
    QColor grey = theme->property("classNeutral").value<QColor>();
    grey.setAlphaF(static_cast<float>(theme->property("opacitySwitchOff").toDouble()));
    EXPECT_EQ(off->property("color").value<QColor>().rgba(), grey.rgba());
    EXPECT_EQ(on->property("color").value<QColor>(), theme->property("brandStrong").value<QColor>());
    QQuickItem* note = shown_text(u"Biology added."_qs);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("color").value<QColor>(), theme->property("success").value<QColor>());
  }
  theme->set_dark(false);
  theme->set_reduce_motion(false);
}

// The tinted pills of the class card and the class form wear the accent's soft tint: "Edit
// class", "Close" and "Add another meeting time".
TEST_F(ClassesView, TintedPillsWearTheSoftAccent) {
  const auto body_of = [&](const QString& text) -> QQuickItem* {
    QQuickItem* item = shown_text(text);
    while (item != nullptr && !item->property("keyboardFocused").isValid()) item = item->parentItem();
    if (item == nullptr) return nullptr;
    for (QQuickItem* child : item->childItems()) {
      if (child->objectName() == u"pressableBody"_qs) return child;
    }
    return nullptr;
  };
  const QColor soft = window_->theme_global()->property("accentSoft").value<QColor>();
  ClassDetail card = window_->get_class_detail();
  card.class_id = QStringLiteral("c1");
  card.name = QStringLiteral("Calculus II");
  window_->set_class_detail(card);
  window_->set_sheet(static_cast<int>(SheetId::ClassDetailSheet));
  settle();
  for (const QString& label : {u"Edit class"_qs, u"Close"_qs}) {
    QQuickItem* body = body_of(label);
    ASSERT_NE(body, nullptr) << label.toStdString();
    EXPECT_EQ(body->property("color").value<QColor>(), soft) << label.toStdString();
  }
  ClassForm form = window_->get_class_form();
  form.can_add_meeting = true;
  form.async_online = false;
  form.unscheduled = false;
  window_->set_class_form(form);
  window_->set_sheet(static_cast<int>(SheetId::ClassFormSheet));
  settle();
  QQuickItem* add = body_of(u"Add another meeting time"_qs);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->property("color").value<QColor>(), soft);
}

}  // namespace classes_view_test
}  // namespace quillmark::app
