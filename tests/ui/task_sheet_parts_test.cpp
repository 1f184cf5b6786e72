// The task sheet's cards as they are drawn and named, built in the window offscreen: the size,
// weight, colour and alignment of their texts, where "New note" and "Unlink" stand, and what
// a checklist step's tick is called.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <QAccessible>
#include <QFont>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/task_detail/task_detail_records.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "app/window/records/window_ids.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace task_sheet_parts_test {

class TaskSheetParts : public testing::ShownWindow {
 protected:
  void SetUp() override { show_window(); }

  // A sheet with a part of every kind: notes, a notice, steps, linked notes, planned blocks, the
  // reminder's chips and the exam's countdown.
  TaskDetail full_detail(bool with_choices) {
    TaskDetail detail;
    detail.id = u"t1"_qs;
    detail.title = u"Midterm"_qs;
    detail.type_text = u"Exam"_qs;
    detail.deadline_text = u"Tomorrow · 9:00 AM"_qs;
    detail.focused_text = u"No sessions yet"_qs;
    detail.reminder_summary = u"Nudging until it's done"_qs;
    detail.body = u"Bring a calculator."_qs;
    detail.status_text = u"Could not save on this device: disk full"_qs;
    detail.class_id = u"c1"_qs;
    detail.class_name = u"Cell Biology"_qs;
    detail.has_deadline = true;
    detail.nudge_on = true;
    detail.nudge_active = true;
    detail.prep_visible = true;
    detail.prep_countdown = u"3 days to go"_qs;
    detail.prep_plan_text = u"A 3-step plan working back from the exam, 45 minutes a session."_qs;
    detail.study_typical_text = u"Usually takes about 90 minutes."_qs;
    detail.study_remaining_text = u"90 focused minutes remaining"_qs;
    detail.subtasks = RowModel::create<DetailStep>(window_.get());
    detail.subtasks->set_rows(std::vector<DetailStep>{{u"Read chapter 4"_qs, false},
                                                      {u"Past paper"_qs, true}});
    detail.leads = RowModel::create<LeadChip>(window_.get());
    detail.leads->set_rows(std::vector<LeadChip>{{u"1 week"_qs, 10080, true}});
    detail.snooze_choices = RowModel::create<TextLine>(window_.get());
    detail.snooze_choices->set_rows(std::vector<TextLine>{{u"1 hour"_qs}});
    detail.blocks = RowModel::create<IdLabel>(window_.get());
    detail.blocks->set_rows(std::vector<IdLabel>{{u"b1"_qs, u"Mon, Dec 14 · 4:00 PM · 45 min"_qs}});
    detail.proposals = RowModel::create<TextLine>(window_.get());
    detail.linked_notes = RowModel::create<IdLabel>(window_.get());
    detail.linked_notes->set_rows(std::vector<IdLabel>{{u"n1"_qs, u"Lab notes"_qs}});
    detail.link_choices = RowModel::create<IdLabel>(window_.get());
    if (with_choices) detail.link_choices->set_rows(std::vector<IdLabel>{{u"n2"_qs, u"Lecture 3"_qs}});
    return detail;
  }
  void open(const TaskDetail& detail) {
    window_->task_detail_actions()->set_task_detail(detail);
    window_->set_sheet(SheetId::TaskDetailSheet);
    settle();
  }

  // The visible text item showing exactly `text`, or null.
  QQuickItem* shown(const QString& text) const {
    std::function<QQuickItem*(QQuickItem*)> visit = [&](QQuickItem* item) -> QQuickItem* {
      if (!item->isVisible()) return nullptr;
      if (item->inherits("QQuickText") && item->property("text").toString() == text) return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = visit(child)) return found;
      }
      return nullptr;
    };
    return visit(quick()->contentItem());
  }
  // The size a text is drawn at in logical pixels, whether it was given in pixels or points.
  double pixels(const QQuickItem* text) const {
    const QFont font = text->property("font").value<QFont>();
    if (font.pixelSize() > 0) return font.pixelSize();
    return font.pointSizeF() / window_->theme_global()->points(1.0);
  }
  static QVariant attached(QQuickItem* item, const char* name) {
    return QQmlProperty::read(item, QString::fromLatin1(name), qmlContext(item));
  }
  // The nearest item at or above `item` that is a button to assistive technology.
  static QQuickItem* button_of(QQuickItem* item) {
    for (; item != nullptr; item = item->parentItem()) {
      if (attached(item, "Accessible.role").toInt() == QAccessible::Button) return item;
    }
    return nullptr;
  }
};

// Each card's texts at the size, weight, colour and alignment of their role, in both appearances.
TEST_F(TaskSheetParts, CardTextsWearTheirRoles) {
  struct Case {
    const char* text;
    double pixels;
    int weight;
    const char* colour;
    Qt::Alignment align;
  };
  const Case cases[] = {
      {"Type", 14, QFont::Normal, "muted", Qt::AlignLeft},
      {"Exam", 14, QFont::DemiBold, "ink", Qt::AlignRight},
      {"Tomorrow · 9:00 AM", 14, QFont::DemiBold, "ink", Qt::AlignRight},
      {"Could not save on this device: disk full", 14, QFont::Normal, "dangerInk", Qt::AlignLeft},
      {"Deleted tasks are kept for 30 days and can be restored.", 13, QFont::Normal, "faint",
       Qt::AlignHCenter},
      {"Lab notes", 14, QFont::DemiBold, "ink", Qt::AlignLeft},
      {"Usually takes about 90 minutes.", 14.5, QFont::DemiBold, "ink", Qt::AlignLeft},
      {"Warn me early", 13.5, QFont::DemiBold, "ink", Qt::AlignLeft},
      {"Not now", 13.5, QFont::DemiBold, "ink", Qt::AlignLeft},
      {"3 days to go", 13.5, QFont::DemiBold, "muted", Qt::AlignLeft},
      {"Remove", 13.5, QFont::DemiBold, "accentInk", Qt::AlignLeft},
  };
  open(full_detail(true));
  for (const bool dark : {false, true}) {
    window_->theme_global()->set_dark(dark);
    settle();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + (dark ? " (dark)" : " (light)"));
      QQuickItem* text = shown(QString::fromUtf8(c.text));
      ASSERT_NE(text, nullptr);
      EXPECT_NEAR(pixels(text), c.pixels, 0.01);
      EXPECT_EQ(text->property("font").value<QFont>().weight(), c.weight);
      EXPECT_EQ(text->property("color").value<QColor>(),
                window_->theme_global()->property(c.colour).value<QColor>());
      EXPECT_EQ(Qt::Alignment(text->property("horizontalAlignment").toInt()) & Qt::AlignHorizontal_Mask,
                c.align);
    }
  }
  window_->theme_global()->set_dark(false);
}

// "New note" stands at the end of its row beside notes to link and at its start without them;
// a linked note's button is as wide as its title, with "Unlink" 8 px after it.
TEST_F(TaskSheetParts, LinkedNotesRowsKeepTheirPlaces) {
  for (const bool choices : {true, false}) {
    SCOPED_TRACE(choices ? "notes to link" : "nothing to link");
    open(full_detail(choices));
    QQuickItem* card = find_first("linkedNotesCard", true);
    QQuickItem* new_note = button_of(shown(u"New note"_qs));
    ASSERT_TRUE(card != nullptr && new_note != nullptr);
    const double left = new_note->mapToItem(card, QPointF(0, 0)).x();
    if (choices)
      EXPECT_NEAR(left + new_note->width(), card->width() - 18, 0.5);
    else
      EXPECT_NEAR(left, 18, 0.5);
    window_->set_sheet(SheetId::None);
    settle();
  }

  open(full_detail(true));
  QQuickItem* title = shown(u"Lab notes"_qs);
  QQuickItem* open_button = button_of(title);
  QQuickItem* unlink = button_of(shown(u"Unlink"_qs));
  ASSERT_TRUE(open_button != nullptr && unlink != nullptr);
  EXPECT_NEAR(open_button->width(), std::ceil(title->property("implicitWidth").toDouble()) + 24, 0.5);
  EXPECT_NEAR(unlink->x(), open_button->x() + open_button->width() + 8, 0.5);
}

// A step's tick is a button named by what it does; a one-line step is 44 px tall and a wrapped
// one as tall as its text.
TEST_F(TaskSheetParts, ChecklistTicksSayWhatTheyDo) {
  TaskDetail detail = full_detail(false);
  const QString long_step = QString(u"Summarise every figure of the chapter "_qs).repeated(6);
  detail.subtasks->set_rows(std::vector<DetailStep>{
      {u"Read chapter 4"_qs, false}, {u"Past paper"_qs, true}, {long_step, false}});
  open(detail);
  const std::vector<QQuickItem*> rows = find_all("checklistStep", true);
  ASSERT_EQ(rows.size(), 3u);
  const char* const names[] = {"Tick Read chapter 4", "Untick Past paper"};
  for (int i = 0; i < 2; ++i) {
    QQuickItem* tick = nullptr;
    for (QQuickItem* child : rows[static_cast<std::size_t>(i)]->childItems()) {
      if (attached(child, "Accessible.role").toInt() == QAccessible::Button) tick = child;
    }
    ASSERT_NE(tick, nullptr) << i;
    EXPECT_EQ(attached(tick, "Accessible.name").toString(), QString::fromLatin1(names[i]));
    EXPECT_FALSE(attached(tick, "Accessible.checkable").toBool()) << i;
    EXPECT_EQ(rows[static_cast<std::size_t>(i)]->height(), 44) << i;
  }
  QQuickItem* wrapped = shown(long_step);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_GT(wrapped->property("lineCount").toInt(), 2);
  EXPECT_NEAR(rows[2]->height(), wrapped->property("implicitHeight").toDouble(), 0.5);
}

// A pill to link a note fades to its hover fill, and changes at once while motion is reduced; the
// open button of a linked note changes at once either way.
TEST_F(TaskSheetParts, HoverFillsChangeAsTheirControlsDo) {
  struct Case {
    const char* text;
    bool reduce_motion;
    bool fades;
  };
  // Tall enough for the whole sheet, so that the pointer reaches the card without scrolling.
  resize(1360, 1800);
  const Case cases[] = {
      {"+ Lecture 3", false, true},
      {"+ Lecture 3", true, false},
      {"Lab notes", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.reduce_motion ? " (reduced motion)" : ""));
    window_->theme_global()->set_reduce_motion(c.reduce_motion);
    open(full_detail(true));
    QTest::mouseMove(quick(), QPoint(2, 2));
    // Risen into place: a panel still on its way would carry the control away from the pointer.
    ASSERT_TRUE(testing::still(*quick()));
    QQuickItem* control = button_of(shown(QString::fromUtf8(c.text)));
    ASSERT_NE(control, nullptr);
    const QColor rest = control->property("bodyColor").value<QColor>();
    QTest::mouseMove(
        quick(),
        control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint());
    ASSERT_TRUE(control->property("hovered").toBool());
    const QColor first = control->property("bodyColor").value<QColor>();
    ASSERT_TRUE(testing::still(*quick()));
    ASSERT_TRUE(control->property("hovered").toBool());
    const QColor hovered = control->property("bodyColor").value<QColor>();
    EXPECT_NE(hovered, rest);
    EXPECT_EQ(first, c.fades ? rest : hovered);
    QTest::mouseMove(quick(), QPoint(2, 2));
    window_->set_sheet(SheetId::None);
    settle();
  }
  window_->theme_global()->set_reduce_motion(false);
}

}  // namespace task_sheet_parts_test
}  // namespace quillmark::app
