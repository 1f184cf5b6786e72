// The scroll bar's lane in the sheets, read off the real window offscreen: a sheet whose sections
// leave the bar its 14 px keeps them that wide whether its body scrolls or not, and as it grows
// past the window; a sheet whose content takes the card's whole inner width keeps it while it fits.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QQuickItem>

#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "ui/grade_sheet_opener.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace sheet_lane_view_test {

class SheetLane : public testing::ShownWindow {
 protected:
  void SetUp() override { show_window(); }

  // The window at `width` × `height` on Today with no sheet, then `open` run on it.
  void open_at(int width, int height, const std::function<void(MainWindow&)>& open) {
    window_->set_sheet(SheetId::None);
    window_->set_page(PageId::Today);
    resize(width, height);
    open(*window_);
    settle();
  }
  QQuickItem* body() const { return shown_within(find_first("sheetCard", true), "sheetBody"); }
  // The body has more than it shows.
  bool scrolling() const {
    QQuickItem* view = body();
    return view->property("contentHeight").toDouble() > view->height();
  }
  // The shown field of the sheet labelled `label`.
  QQuickItem* labelled(const char* label) const {
    std::function<QQuickItem*(QQuickItem*)> visit = [&](QQuickItem* item) -> QQuickItem* {
      if (!item->isVisible()) return nullptr;
      if (item->property("label").toString() == QString::fromUtf8(label)) return item;
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = visit(child)) return found;
      }
      return nullptr;
    };
    return visit(find_first("sheetCard", true));
  }
};

std::vector<ChoiceRow> choices(std::initializer_list<const char*> labels) {
  std::vector<ChoiceRow> rows;
  for (const char* label : labels)
    rows.push_back({QString::fromUtf8(label).toLower(), QString::fromUtf8(label)});
  return rows;
}
RowModel* model_of(MainWindow& window, const std::vector<ChoiceRow>& rows) {
  RowModel* model = RowModel::create<ChoiceRow>(&window);
  model->set_rows(rows);
  return model;
}

// A text of 10,000 characters, in words, so that it wraps where it can.
QString long_text() { return QStringLiteral("glycolysis ").repeated(910).left(10'000); }

// A new assignment as the form offers it, with `steps` checklist steps.
void task_form(MainWindow& window, int steps, const QString& text = {}) {
  TaskForm form;
  form.title_text = text;
  form.notes_text = text;
  form.title = QStringLiteral("New assignment");
  form.kind = QStringLiteral("assignment");
  form.kind_label = QStringLiteral("Title");
  form.placeholder = QStringLiteral("e.g. Lab report 3");
  form.kinds = model_of(window, choices({"Assignment", "Quiz", "Exam", "Reminder"}));
  form.classes = model_of(window, choices({"Biology", "Calculus II", "History"}));
  form.due_presets = model_of(window, choices({"Today", "Tomorrow", "Next week"}));
  form.estimates = model_of(window, choices({"30 min", "1 h", "2 h", "4 h"}));
  form.repeats = model_of(window, choices({"Never", "Weekly"}));
  form.checklist = RowModel::create<TaskFormStep>(&window);
  std::vector<TaskFormStep> rows;
  for (int i = 0; i < steps; ++i)
    rows.push_back({QStringLiteral("s%1").arg(i), QStringLiteral("Step %1").arg(i + 1), false});
  form.checklist->set_rows(rows);
  window.set_task_form(form);
  window.set_sheet(SheetId::TaskFormSheet);
}

void class_form(MainWindow& window, const QString& text = {}) {
  ClassForm form = window.get_class_form();
  form.name = text;
  form.meeting_url = text;
  form.notes = text;
  window.set_class_form(form);
  window.set_sheet(static_cast<int>(SheetId::ClassFormSheet));
}

// A grade being logged against one class, its weight budget shown, over full marks: the note
// under the score wraps over many lines, so the body scrolls in a window of the least height.
void grade_sheet(MainWindow& window, const QString& text = {}) {
  testing::open_grade_sheet(window, [&text](GradeForm& form) {
    form.title = text;
    form.budget_shown = true;
    form.budget_line = QStringLiteral("40 % of this class's grade is logged");
    form.score = QStringLiteral("112");
    form.extra_credit_note =
        QStringLiteral("Above full marks: the rest counts as extra credit. ").repeated(20);
  });
}

// A form's sections are as wide in a window where it fits as in one where it scrolls, the least
// and a wide one, empty or holding long texts, the keyboard in them or not: the body less the
// bar's 14 px (the grade sheet's fields less its score column and gap too).
TEST_F(SheetLane, SectionsKeepTheBarsLaneWhetherOrNotTheBodyScrolls) {
  using Open = std::function<void(MainWindow&, const QString&)>;
  struct Case {
    const char* what;
    Open open;
    std::function<QQuickItem*()> section;
    // What the section is narrower than the body by.
    double less;
  };
  const Open task = [](MainWindow& window, const QString& text) { task_form(window, 2, text); };
  const Open klass = [](MainWindow& window, const QString& text) { class_form(window, text); };
  const Open grade = [](MainWindow& window, const QString& text) { grade_sheet(window, text); };
  const std::vector<Case> cases = {
      {"the task form's title field", task, [this] { return labelled("Title"); }, 14},
      {"the task form's Notes field", task, [this] { return find_first("notesField", true); }, 14},
      {"the class form's name row", klass, [this] { return labelled("Class name")->parentItem(); },
       14},
      {"the class form's Meeting link", klass, [this] { return labelled("Meeting link"); }, 14},
      {"the grade sheet's title field", grade,
       [this] { return find_first("gradeTitleField", true); }, 276 + 28 + 14},
  };
  struct Window {
    int width;
    int height;
    bool scrolls;
  };
  const Window windows[] = {{1600, 1400, false}, {1600, 680, true}, {960, 680, true}};
  struct Text {
    const char* what;
    QString text;
    bool focused;
  };
  const Text texts[] = {
      {"empty", {}, false}, {"long", long_text(), false}, {"empty, focused", {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Window& w : windows) {
      for (const Text& t : texts) {
        SCOPED_TRACE(::testing::Message() << w.width << " x " << w.height << ", " << t.what);
        open_at(w.width, w.height, [&](MainWindow& window) { c.open(window, t.text); });
        QQuickItem* section = c.section();
        ASSERT_NE(section, nullptr);
        if (t.focused) {
          QQuickItem* input = section->nextItemInFocusChain(true);
          ASSERT_NE(input, nullptr);
          input->forceActiveFocus(Qt::TabFocusReason);
          settle();
        }
        // Each window gives the state it is here for.
        EXPECT_EQ(scrolling(), w.scrolls);
        EXPECT_DOUBLE_EQ(section->width(), body()->width() - c.less);
      }
    }
  }
}

// The task form growing step by step past the window: its sections never narrow.
TEST_F(SheetLane, TheTaskFormsSectionsKeepTheirWidthAsItGrowsPastTheWindow) {
  open_at(1400, 1100, [](MainWindow& window) { task_form(window, 0); });
  ASSERT_FALSE(scrolling());
  const double notes = find_first("notesField", true)->width();
  const double title = labelled("Title")->width();
  EXPECT_DOUBLE_EQ(notes, body()->width() - 14);
  TaskForm form = window_->get_task_form();
  std::vector<TaskFormStep> rows;
  for (int step = 1; step <= 40 && !scrolling(); ++step) {
    rows.push_back({QStringLiteral("s%1").arg(step), QStringLiteral("Step %1").arg(step), false});
    form.checklist->set_rows(rows);
    settle();
    SCOPED_TRACE(::testing::Message() << step << " steps");
    EXPECT_DOUBLE_EQ(find_first("notesField", true)->width(), notes);
    EXPECT_DOUBLE_EQ(labelled("Title")->width(), title);
  }
  EXPECT_TRUE(scrolling());
}

// A sheet whose content takes the card's whole inner width keeps it while its body fits.
TEST_F(SheetLane, WholeWidthSheetsKeepTheCardsInnerWidthWhileTheyFit) {
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> open;
    std::function<QQuickItem*()> part;
  };
  const std::vector<Case> cases = {
      {"the term prompt's start field",
       [](MainWindow& window) { window.set_sheet(SheetId::TermDatesPrompt); },
       [this] { return labelled("Semester starts")->parentItem(); }},
      {"the grade sheet's no-class line",
       [](MainWindow& window) {
         GradeForm form = window.get_grade_form();
         form.has_classes = false;
         form.heading = QStringLiteral("Add Grade");
         window.set_grade_form(form);
         window.set_sheet(SheetId::AddGradeSheet);
       },
       [this] { return find_first("addFirstClass", true)->parentItem(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_at(1600, 1400, c.open);
    QQuickItem* part = c.part();
    ASSERT_NE(part, nullptr);
    ASSERT_FALSE(scrolling());
    EXPECT_DOUBLE_EQ(part->width(), body()->width());
  }
}

}  // namespace sheet_lane_view_test
}  // namespace quillmark::app
