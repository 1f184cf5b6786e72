// Long unbroken words and long rows in the sheets, at the window's smallest size: every text
// wraps inside its card, a row of buttons that does not fit wraps, and every field of a sheet
// stays inside the sheet's visible body, where a click lands on it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/window_ids.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace long_text_view_test {

// 120 letters with nowhere to break.
const QString kWord = QString(120, QLatin1Char('w'));

class LongText : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    resize(960, 680);
  }

  static QRectF scene_rect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }
  // Where a text draws: its lines may be wider than the text item itself.
  static QRectF drawn_rect(const QQuickItem* text) {
    const qreal wide = std::max(text->width(), text->property("contentWidth").toReal());
    return text->mapRectToScene(QRectF(0, 0, wide, text->height()));
  }
  // The shown items under `root` whose `text` is `text`.
  static std::vector<QQuickItem*> showing(QQuickItem* root, const QString& text) {
    std::vector<QQuickItem*> found;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->property("text").toString() == text) found.push_back(item);
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(root);
    return found;
  }
  static bool inside(const QRectF& inner, const QRectF& outer) {
    return inner.adjusted(0.5, 0.5, -0.5, -0.5).intersected(outer) ==
           inner.adjusted(0.5, 0.5, -0.5, -0.5);
  }
};

// A text of the planner or a file, one unbroken word long, stays inside the card it stands in.
TEST_F(LongText, AnUnbrokenWordWrapsInsideItsCard) {
  struct Case {
    const char* name;
    std::function<void(MainWindow&)> open;
    const char* card;
    QString text;
  };
  const Case cases[] = {
      {"a checklist step of the task sheet",
       [](MainWindow& window) {
         TaskDetail detail;
         detail.id = QStringLiteral("t1");
         detail.title = QStringLiteral("Essay");
         detail.subtasks = RowModel::create<DetailStep>(&window);
         detail.subtasks->set_rows(std::vector<DetailStep>{{kWord, false}});
         window.task_detail_actions()->set_task_detail(detail);
         window.set_sheet(SheetId::TaskDetailSheet);
       },
       "checklistStep", kWord},
      {"the handout sheet's message",
       [](MainWindow& window) {
         HandoutReview review;
         review.message = QStringLiteral("Could not open ") + kWord + QStringLiteral(".pdf");
         window.global<HandoutActions>()->set_handout_review(review);
         window.set_sheet(SheetId::HandoutImportSheet);
       },
       "handoutMessage", QStringLiteral("Could not open ") + kWord + QStringLiteral(".pdf")},
      {"where a found item was found",
       [](MainWindow& window) {
         HandoutReview review;
         review.reviewing = true;
         review.rows = RowModel::create<HandoutCandidateEntry>(&window);
         HandoutCandidateEntry item;
         item.title = QStringLiteral("Lab report");
         item.kind_label = QStringLiteral("Assignment");
         item.source_text = kWord;
         item.include = true;
         review.rows->set_rows(std::vector<HandoutCandidateEntry>{item});
         review.class_options = RowModel::create<HandoutClassOption>(&window);
         window.global<HandoutActions>()->set_handout_review(review);
         window.set_sheet(SheetId::HandoutImportSheet);
       },
       "handoutCandidate", kWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(*window_);
    settle();
    QQuickItem* card = find_first(c.card, true);
    ASSERT_NE(card, nullptr);
    const std::vector<QQuickItem*> texts = showing(card, c.text);
    ASSERT_FALSE(texts.empty());
    for (QQuickItem* text : texts) {
      EXPECT_TRUE(inside(drawn_rect(text), scene_rect(card)))
          << "drawn " << drawn_rect(text).right() << " past the card's " << scene_rect(card).right();
    }
    window_->set_sheet(SheetId::None);
    settle();
  }
}

// The Study time card's pills beside "Use suggestion": the last one goes onto a line of its own
// rather than past the card's edge.
TEST_F(LongText, StudyTimePillsWrapInsideTheirCard) {
  TaskDetail detail;
  detail.id = QStringLiteral("t1");
  detail.title = QStringLiteral("Essay");
  detail.can_study = true;
  detail.has_deadline = true;
  detail.can_plan_blocks = true;
  detail.study_overridden = true;
  detail.study_typical_text = QStringLiteral("About 3 h of work");
  window_->task_detail_actions()->set_task_detail(detail);
  window_->set_sheet(SheetId::TaskDetailSheet);
  settle();
  QQuickItem* card = find_first("studyTimeCard", true);
  ASSERT_NE(card, nullptr);
  for (const char* label : {"Adjust", "Use suggestion", "Plan study blocks"}) {
    SCOPED_TRACE(label);
    std::vector<QQuickItem*> pills;
    for (QQuickItem* item : showing(card, QString::fromLatin1(label))) {
      if (!item->inherits("QQuickText")) pills.push_back(item);
    }
    ASSERT_EQ(pills.size(), 1U);
    EXPECT_TRUE(inside(scene_rect(pills.front()), scene_rect(card)))
        << scene_rect(pills.front()).right() << " past " << scene_rect(card).right();
  }
}

// The grade sheet with many classes, archived ones and a long name among them: every field
// lies inside the sheet's visible body, and what lies under a field's centre is the field.
TEST_F(LongText, TheGradeSheetsFieldsStayInsideItWhateverItsClasses) {
  const struct {
    const char* name;
    std::vector<GradeClassRow> classes;
  } cases[] = {
      {"a long class name",
       {{u"c1"_qs, u"BIO 201"_qs, 3, true},
        {u"c2"_qs, u"Introduction to the History and Philosophy of Science and Technology"_qs, 1,
         false}}},
      {"an unbroken class name", {{u"c1"_qs, kWord, 2, true}}},
      {"many classes, archived ones included",
       {{u"c1"_qs, u"BIO 201"_qs, 3, true},
        {u"c2"_qs, u"MAT 152"_qs, 0, false},
        {u"c3"_qs, u"CHEM 110"_qs, 1, false},
        {u"c4"_qs, u"HIST 240 (archived)"_qs, 4, false},
        {u"c5"_qs, u"PHYS 101 (archived)"_qs, 5, false},
        {u"c6"_qs, u"ENGL 120 (archived)"_qs, 6, false},
        {u"c7"_qs, u"PSYC 100 (archived)"_qs, 7, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GradeForm form = window_->get_grade_form();
    form.has_classes = true;
    form.heading = u"Add Grade"_qs;
    form.classes = RowModel::create<GradeClassRow>(window_.get());
    form.classes->set_rows(c.classes);
    form.kinds = RowModel::create<GradeKindRow>(window_.get());
    window_->set_grade_form(form);
    window_->set_sheet(SheetId::AddGradeSheet);
    settle();
    QQuickItem* body = find_first("sheetBody", true);
    ASSERT_NE(body, nullptr);
    const QRectF shown = scene_rect(body);
    std::vector<QQuickItem*> fields;
    for (QQuickItem* field : find_all("textInput", true)) fields.push_back(field->parentItem()->parentItem());
    ASSERT_GE(fields.size(), 5U) << "score, maximum, what was graded, date and weight";
    for (QQuickItem* field : fields) {
      const QRectF at = scene_rect(field);
      EXPECT_TRUE(inside(at, shown)) << "a field at " << at.left() << ".." << at.right()
                                     << " beside a body of " << shown.left() << ".."
                                     << shown.right();
    }
    // A click on the weight field's centre goes into it, not onto the dimmed window around.
    QQuickItem* weight = nullptr;
    for (QQuickItem* field : fields) {
      if (field->property("label").toString() == u"WEIGHT %"_qs) weight = field;
    }
    ASSERT_NE(weight, nullptr);
    click(weight);
    EXPECT_TRUE(weight->property("inputFocused").toBool());
    for (QQuickItem* chip : find_all("chipLabel", true)) {
      EXPECT_TRUE(inside(drawn_rect(chip), shown)) << chip->property("text").toString().toStdString();
    }
    window_->set_sheet(SheetId::None);
    settle();
  }
}

}  // namespace long_text_view_test
}  // namespace quillmark::app
