// The class grades panel built in the window from its record: what its letter pill is named as
// a screen reader hears it, and the lines between its grades and under the last one; and on the
// sample planner, where the keyboard stays as goal chips leave and join the row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "domain/grades/gpa.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/demo_walk.hpp"
#include "ui/grade_sheet_opener.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace grades_panel_view_test {

class GradesPanel : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    window_->set_page(PageId::Grades);
    settle();
  }

  // The panel for one class with these grades' titles, its letter and points as given; each
  // grade of the kind at its place in `kinds`, where there is one.
  void show_panel(const QString& letter, const QString& points, const std::vector<QString>& titles,
                  const std::vector<QString>& kinds = {}) {
    GradesView view = window_->get_grades_view();
    view.has_selection = true;
    view.panel_class_id = QStringLiteral("c1");
    view.panel_name = QStringLiteral("Calculus II");
    view.panel_initials = QStringLiteral("CA");
    view.panel_percent = letter.isEmpty() ? QStringLiteral("—") : QStringLiteral("77.0%");
    view.panel_letter = letter;
    view.panel_points = points;
    if (view.grade_lines == nullptr) view.grade_lines = RowModel::create<GradeLineRow>(window_.get());
    std::vector<GradeLineRow> lines;
    for (std::size_t i = 0; i < titles.size(); ++i) {
      const QString& title = titles[i];
      GradeLineRow line;
      line.key = title;
      line.title = title;
      if (i < kinds.size()) line.kind_label = kinds[i];
      line.detail = QStringLiteral("Mon, Dec 14 · weight 20%");
      line.score_text = QStringLiteral("77/100");
      line.percent_text = QStringLiteral("77%");
      lines.push_back(line);
    }
    view.grade_lines->set_rows(lines);
    window_->set_grades_view(view);
    settle();
  }

  std::vector<QString> names() const {
    std::vector<QString> out;
    for (QAccessibleInterface* element : testing::listed_elements(quick())) {
      out.push_back(element->text(QAccessible::Name));
    }
    return out;
  }
};

// The pill is named with its letter and, after a comma, the points that letter is worth.
TEST_F(GradesPanel, TheLetterPillIsNamedWithItsPoints) {
  testing::ScreenReaderListening listening;
  struct Case {
    const char* what;
    const char* letter;
    const char* points;
    const char* name;  // nullptr: no pill
  };
  const Case cases[] = {
      {"a band's letter", "C+", "2.3 pts", "Letter grade C+, 2.3 pts"},
      {"below every band", "F", "0.0 pts", "Letter grade F, 0.0 pts"},
      {"a custom letter of six", "Merit+", "3.5 pts", "Letter grade Merit+, 3.5 pts"},
      {"a letter without points", "A", "", "Letter grade A, "},
      {"nothing graded", "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show_panel(QString::fromUtf8(c.letter), QString::fromUtf8(c.points), {});
    const auto heard = names();
    std::vector<QString> pills;
    for (const QString& name : heard) {
      if (name.startsWith(QStringLiteral("Letter grade"))) pills.push_back(name);
    }
    if (c.name == nullptr) {
      EXPECT_TRUE(pills.empty());
      continue;
    }
    ASSERT_EQ(pills.size(), 1U);
    EXPECT_EQ(pills.front(), QString::fromUtf8(c.name));
  }
}

// Each grade draws its line above it across the whole row, and one more line closes the list
// across the panel's content width; without grades there is no line.
TEST_F(GradesPanel, TheGradeListIsClosedByALineAcrossTheContent) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(count);
    std::vector<QString> titles;
    for (std::size_t i = 0; i < count; ++i) titles.push_back(QStringLiteral("Quiz %1").arg(i + 1));
    show_panel(QStringLiteral("C+"), QStringLiteral("2.3 pts"), titles);
    QQuickItem* end = find_first("gradeListEnd", true);
    const auto rows = find_all("gradeRow", true);
    ASSERT_EQ(rows.size(), count);
    if (count == 0) {
      EXPECT_EQ(end, nullptr);
      continue;
    }
    ASSERT_NE(end, nullptr);
    QQuickItem* column = end->parentItem();
    QQuickItem* panel = column->parentItem();
    EXPECT_EQ(end->height(), 1);
    EXPECT_EQ(end->mapToItem(panel, QPointF(0, 0)).x(), 20);
    EXPECT_EQ(end->width(), panel->width() - 40);
    EXPECT_EQ(end->property("color").value<QColor>(),
              window_->theme_global()->property("line").value<QColor>());
    QQuickItem* last = rows.back();
    for (QQuickItem* row : rows) {
      if (row->y() > last->y()) last = row;
    }
    EXPECT_EQ(end->y(), last->y() + last->height());
    for (QQuickItem* row : rows) {
      QQuickItem* line = nullptr;
      for (QQuickItem* child : row->findChildren<QQuickItem*>(QStringLiteral("gradeRowLine"))) {
        line = child;
      }
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->mapToItem(row, QPointF(0, 0)), QPointF(0, 0));
      EXPECT_EQ(line->width(), row->width());
      EXPECT_EQ(line->width(), end->width());
      EXPECT_EQ(line->height(), 1);
    }
  }
}

// "Aiming for" takes the row's left and the letters stand together at its right end, each at
// least 44 px wide and 8 px apart; a grade row gives its delete button 44 px square at its
// right end, its card everything left of it and 8 px, and stands 1 + 6 + card + 6 px tall.
TEST_F(GradesPanel, GoalChipsStandRightAndGradeRowsKeepTheirButton) {
  GradesView view = window_->get_grades_view();
  if (view.goal_chips == nullptr) view.goal_chips = RowModel::create<GoalChipRow>(window_.get());
  view.goal_chips->set_rows(std::vector<GoalChipRow>{
      {QStringLiteral("A"), 93, false}, {QStringLiteral("B"), 83, true}, {QStringLiteral("I"), 60, false}});
  window_->set_grades_view(view);
  show_panel(QStringLiteral("C+"), QStringLiteral("2.3 pts"), {QStringLiteral("Midterm")});

  QQuickItem* row = find_first("goalRow", true);
  ASSERT_NE(row, nullptr);
  auto chips = find_all("goalChip", true);
  ASSERT_EQ(chips.size(), 3U);
  std::sort(chips.begin(), chips.end(), [&](QQuickItem* a, QQuickItem* b) {
    return a->mapToItem(row, QPointF(0, 0)).x() < b->mapToItem(row, QPointF(0, 0)).x();
  });
  EXPECT_EQ(chips[0]->property("text").toString(), QStringLiteral("A"));
  for (std::size_t i = 0; i < chips.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(chips[i]->width(), 44);
    EXPECT_EQ(chips[i]->height(), 36);
    if (i > 0) {
      EXPECT_NEAR(chips[i]->mapToItem(row, QPointF(0, 0)).x(),
                  chips[i - 1]->mapToItem(row, QPointF(chips[i - 1]->width(), 0)).x() + 8, 0.5);
    }
  }
  EXPECT_NEAR(chips.back()->mapToItem(row, QPointF(chips.back()->width(), 0)).x(), row->width(), 0.5);

  QQuickItem* grade = find_first("gradeRow", true);
  QQuickItem* remove = nullptr;
  for (QQuickItem* item : find_all("deleteGrade", true)) {
    if (item->parentItem() != nullptr && grade->isAncestorOf(item)) remove = item;
  }
  ASSERT_NE(grade, nullptr);
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(remove->width(), 44);
  EXPECT_EQ(remove->height(), 44);
  EXPECT_NEAR(remove->mapToItem(grade, QPointF(44, 0)).x(), grade->width(), 0.5);
  EXPECT_NEAR(remove->mapToItem(grade, QPointF(0, 0)).y(), 1 + (grade->height() - 1 - 44) / 2, 0.5);
  EXPECT_GE(grade->height(), 1 + 6 + 44 + 6);
}

// Each kind's pill wears its pair in both appearances: exams the warning pair, quizzes the
// information pair, any other kind the track and the muted ink.
TEST_F(GradesPanel, EachKindsBadgeWearsItsPair) {
  Theme* theme = window_->theme_global();
  const std::vector<QString> kinds{u"Exam"_qs, u"Quiz"_qs, u"Project"_qs};
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme->set_dark(dark);
    show_panel(u"C+"_qs, u"2.3 pts"_qs, {u"Exam one"_qs, u"Quiz one"_qs, u"Project one"_qs}, kinds);
    const struct {
      const char* kind;
      QColor fill;
      QColor ink;
    } cases[] = {{"Exam", theme->warn_soft(), theme->warn()},
                 {"Quiz", theme->info_soft(), theme->info()},
                 {"Project", theme->track(), theme->muted()}};
    const std::vector<QQuickItem*> badges = find_all("gradeKindBadge", true);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.kind);
      const auto found = std::find_if(badges.begin(), badges.end(), [&](QQuickItem* badge) {
        return badge->property("kind").toString() == QLatin1String(c.kind);
      });
      ASSERT_NE(found, badges.end());
      EXPECT_EQ((*found)->property("color").value<QColor>(), c.fill);
      QQuickItem* label = shown_within(*found, "gradeKindLabel");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->property("color").value<QColor>(), c.ink);
    }
  }
  theme->set_dark(false);
}

// A kind badge and the title beside it both start at the top of their line, the title's words
// at the top of its box, whichever of the two is taller; a title alone starts at the line's left.
TEST_F(GradesPanel, AKindBadgeAndItsTitleStartAtTheTopOfTheirLine) {
  show_panel(u"C+"_qs, u"2.3 pts"_qs, {u"Exam one"_qs, u"Plain one"_qs}, {u"Exam"_qs, u""_qs});
  const std::vector<QQuickItem*> titles = find_all("gradeTitle", true);
  ASSERT_EQ(titles.size(), 2U);
  for (QQuickItem* title : titles) {
    SCOPED_TRACE(title->property("text").toString().toStdString());
    QQuickItem* line = title->parentItem();
    EXPECT_EQ(title->y(), 0);
    EXPECT_EQ(title->property("verticalAlignment").toInt(), Qt::AlignTop);
    EXPECT_EQ(title->height(), line->height());
    QQuickItem* badge = shown_within(line, "gradeKindBadge");
    if (title->property("text").toString() == u"Exam one"_qs) {
      ASSERT_NE(badge, nullptr);
      EXPECT_EQ(badge->y(), 0);
      EXPECT_EQ(line->height(), std::max(badge->height(), title->implicitHeight()));
    } else {
      EXPECT_EQ(badge, nullptr);
      EXPECT_EQ(title->x(), 0);
    }
  }
}

// A press on a grade turns its card alone, about the card's centre: the card and its words draw
// smaller, while the delete button and the line above stay where they are.
TEST_F(GradesPanel, APressTurnsTheGradesCardAlone) {
  Theme* theme = window_->theme_global();
  theme->set_reduce_motion(true);
  show_panel(u"C+"_qs, u"2.3 pts"_qs, {u"Exam one"_qs}, {u"Exam"_qs});
  QQuickItem* row = find_first("gradeRow", true);
  QQuickItem* title = find_first("gradeTitle", true);
  QQuickItem* remove = find_first("deleteGrade", true);
  QQuickItem* line = find_first("gradeRowLine", true);
  ASSERT_TRUE(row != nullptr && title != nullptr && remove != nullptr && line != nullptr);
  QQuickItem* card = row->property("ringOver").value<QQuickItem*>();
  ASSERT_NE(card, nullptr);
  const auto scene = [](QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  };
  const QRectF card_at = scene(card);
  const QRectF title_at = scene(title);
  const QRectF remove_at = scene(remove);
  const QRectF line_at = scene(line);
  const QPoint centre = card_at.center().toPoint();
  QTest::mousePress(quick(), Qt::LeftButton, {}, centre);
  settle();
  const QRectF pressed = scene(card);
  EXPECT_NEAR(pressed.width(), card_at.width() * 0.97, 0.01);
  EXPECT_NEAR(pressed.height(), card_at.height() * 0.97, 0.01);
  EXPECT_NEAR(pressed.center().x(), card_at.center().x(), 0.01);
  EXPECT_NEAR(pressed.center().y(), card_at.center().y(), 0.01);
  EXPECT_NEAR(scene(title).width(), title_at.width() * 0.97, 0.01);
  EXPECT_EQ(scene(remove), remove_at);
  EXPECT_EQ(scene(line), line_at);
  QTest::mouseRelease(quick(), Qt::LeftButton, {}, centre);
  settle();
  EXPECT_EQ(scene(card), card_at);
  theme->set_reduce_motion(false);
}

// The header's buttons are their label and 62 px wide (icon, gap and 19 px each side), the
// secondary one edged in the line colour.
TEST_F(GradesPanel, TheHeaderButtonsAreTheirLabelAndSixtyTwoWide) {
  for (const char* name : {"exportReport", "addGrade"}) {
    SCOPED_TRACE(name);
    QQuickItem* button = find_first(name, true);
    ASSERT_NE(button, nullptr);
    QQuickItem* label = nullptr;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (label == nullptr && item->inherits("QQuickText") &&
          !item->property("text").toString().isEmpty())
        label = item;
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(button);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(button->width(), std::ceil(label->implicitWidth()) + 62, 0.5);
    EXPECT_EQ(button->height(), 44);
  }
  QQuickItem* body = nullptr;
  for (QQuickItem* child : find_first("exportReport", true)->childItems()) {
    if (child->objectName() == QStringLiteral("pressableBody")) body = child;
  }
  ASSERT_NE(body, nullptr);
  QObject* border = body->property("border").value<QObject*>();
  EXPECT_EQ(border->property("color").value<QColor>(), window_->theme_global()->line());
  EXPECT_EQ(border->property("width").toReal(), 1);
}

// Under the pointer each pill of the Grades screens takes a veil of its label's colour at 7 %
// over its face, the accent gradient of a primary one included: white over the header's and the
// grade form's "Add grade", the ink over the secondary "Export report".
TEST_F(GradesPanel, ItsPillsLightenUnderThePointer) {
  Theme* theme = window_->theme_global();
  theme->set_reduce_motion(true);
  const struct {
    const char* name;
    bool in_form;
  } cases[] = {{"addGrade", false}, {"exportReport", false}, {"saveGrade", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_->set_sheet(SheetId::None);
    settle();
    if (c.in_form) {
      testing::open_grade_sheet(*window_, [](GradeForm& form) { form.can_save = true; });
      settle();
    }
    pointer_away();
    ASSERT_TRUE(testing::still(*quick()));
    QQuickItem* pill = find_first(c.name, true);
    ASSERT_NE(pill, nullptr);
    // On the face, clear of the icon and the label, inside the rounded end.
    const QPoint spot = pill->mapToScene(QPointF(pill->height() / 2, pill->height() / 2)).toPoint();
    const QColor rest = quick()->grabWindow().pixelColor(spot);
    const QPointF middle(pill->width() / 2, pill->height() / 2);
    QTest::mouseMove(quick(), pill->mapToScene(middle).toPoint());
    ASSERT_TRUE(testing::still(*quick()));
    ASSERT_TRUE(pill->property("hovered").toBool());
    const QColor hovered = quick()->grabWindow().pixelColor(spot);
    const QColor veil = pill->property("tintColor").value<QColor>();
    const double share = theme->property("opacityHoverTint").toDouble();
    ASSERT_GT(share, 0);
    const auto mixed = [&](double face, double over) { return face * (1 - share) + over * share; };
    EXPECT_NEAR(hovered.red(), mixed(rest.red(), veil.red()), 2);
    EXPECT_NEAR(hovered.green(), mixed(rest.green(), veil.green()), 2);
    EXPECT_NEAR(hovered.blue(), mixed(rest.blue(), veil.blue()), 2);
  }
  pointer_away();
  window_->set_sheet(SheetId::None);
  theme->set_reduce_motion(false);
  settle();
}

// Calculus II of the sample planner on the Grades page, its goal stored at 87, the minimum of B+,
// a band with no chip of its own: the row then holds a B+ chip, chosen, between A and B.
class GoalChipsKeyboard : public testing::DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "grades"}}));
    {
      auto state = cell->borrow_mut();
      for (const auto& c : state->planner.classes) {
        if (c.name == "Calculus II") class_id_ = c.id;
      }
      ASSERT_FALSE(class_id_.empty());
      on_select_grades_class(*window_, *state, class_id_);
    }
    ASSERT_NO_FATAL_FAILURE(store_b_plus());
  }

  // Stores the goal 87 as the window does (a press of its band's chip) and puts the keyboard on
  // the page's first control, away from the chips.
  void store_b_plus() {
    if (goal() != 87.0) {
      auto state = cell->borrow_mut();
      on_set_grade_goal(*window_, *state, 87);
    }
    settle();
    ASSERT_EQ(goal(), 87.0);
    ASSERT_EQ(letters(), (QStringList{u"A"_qs, u"B+"_qs, u"B"_qs, u"C"_qs, u"D"_qs}));
  }

  // The class's stored goal, read from the planner as loaded after each save.
  std::optional<double> goal() const {
    auto state = cell->borrow();
    for (const auto& c : state->planner.classes) {
      if (c.id == class_id_) return domain::class_goal(c);
    }
    return std::nullopt;
  }

  std::vector<QQuickItem*> chips() const { return find_all("goalChip", true); }
  QQuickItem* chip(const QString& letter) const {
    for (QQuickItem* c : chips()) {
      if (c->property("text").toString() == letter) return c;
    }
    return nullptr;
  }
  // The chips' letters from left to right.
  QStringList letters() const {
    auto shown = chips();
    std::sort(shown.begin(), shown.end(), [](QQuickItem* a, QQuickItem* b) {
      return a->mapToScene(QPointF(0, 0)).x() < b->mapToScene(QPointF(0, 0)).x();
    });
    QStringList out;
    for (QQuickItem* c : shown) out << c->property("text").toString();
    return out;
  }
  void key(Qt::Key which) {
    QTest::keyClick(quick(), which);
    settle();
  }

  std::string class_id_;
};

// The chip pressed keeps the keyboard, however it was pressed, while the B+ chip leaves beside
// it; pressed again it clears the goal it set. When the pressed chip itself leaves (B+ pressed
// again clears the goal and goes), the keyboard rests on no chip, where a key would set a goal
// the student did not choose.
TEST_F(GoalChipsKeyboard, TheKeyboardStaysOnTheChipPressed) {
  const struct {
    const char* what;
    const char* pressed;
    bool by_pointer;
    std::optional<double> stored;
    // the chip still holding the keyboard, or nullptr: none holds it
    const char* keeps;
  } cases[] = {
      {"B clicked over the stored B+", "B", true, 83.0, "B"},
      {"B by Space over the stored B+", "B", false, 83.0, "B"},
      {"A by Space over the stored B+", "A", false, 93.0, "A"},
      {"the stored B+ by Space", "B+", false, std::nullopt, nullptr},
      {"the stored B+ clicked", "B+", true, std::nullopt, nullptr},
  };
  // Whichever was pressed, the B+ chip has left: the goal is no longer its band's.
  const QStringList after{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(store_b_plus());
    QQuickItem* pressed = chip(QString::fromUtf8(c.pressed));
    ASSERT_NE(pressed, nullptr);
    if (c.by_pointer) {
      click(pressed);
    } else {
      pressed->forceActiveFocus(Qt::TabFocusReason);
      key(Qt::Key_Space);
    }
    EXPECT_EQ(goal(), c.stored);
    EXPECT_EQ(letters(), after);
    QQuickItem* focused = quick()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    if (c.keeps != nullptr) {
      EXPECT_EQ(focused, pressed) << "the pressed chip was made anew or lost the keyboard";
      EXPECT_EQ(focused->property("text").toString(), QString::fromUtf8(c.keeps));
      // The next Space undoes the goal just chosen, and nothing else.
      key(Qt::Key_Space);
      EXPECT_EQ(goal(), std::nullopt);
      EXPECT_EQ(quick()->activeFocusItem(), pressed);
      continue;
    }
    // It goes on to the panel's next control that sets no goal: Calculus II has no grades, so
    // its Add grade, which opens the grade form and stores nothing.
    EXPECT_EQ(focused->objectName().toStdString(), "panelAddGrade")
        << focused->property("text").toString().toStdString();
    for (const Qt::Key next : {Qt::Key_Space, Qt::Key_Return}) {
      key(next);
      EXPECT_EQ(goal(), std::nullopt) << "a key set a goal nobody chose";
    }
    window_->set_sheet(0);
    settle();
  }
}

}  // namespace grades_panel_view_test
}  // namespace quillmark::app
