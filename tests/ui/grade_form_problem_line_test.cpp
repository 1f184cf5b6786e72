// The grade form's line saying why it cannot be saved, read off the real window offscreen: it
// comes and goes as a key is typed, and the sheet keeps its size and every field its place, so
// nothing moves under the caret.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QQuickItem>
#include <QRectF>

#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "ui/grade_sheet_opener.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace grade_form_problem_line_test {

class GradeFormProblemLine : public testing::ShownWindow {
 protected:
  void SetUp() override { show_window(); }

  // Where every shown item of the card is drawn, in the window, but the line's.
  std::vector<std::vector<double>> places() const {
    std::vector<std::vector<double>> found;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      // The line itself is as tall as its words.
      if (!item->isVisible() || item->objectName() == QStringLiteral("gradeFormProblem")) return;
      const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
      found.push_back({place.x(), place.y(), place.width(), place.height()});
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(find_first("sheetCard", true));
    return found;
  }
};

// A weight above 100 typed into the form, a grade new or edited, in the least window and a
// large one: the refusal shows in full beside the buttons, and no item of the sheet moves.
TEST_F(GradeFormProblemLine, TheRefusalComesWithoutMovingAnything) {
  struct Case {
    const char* what;
    bool editing;
    int width;
    int height;
    const char* words;
  };
  const Case cases[] = {
      {"new grade, the weight", false, 960, 800,
       "Enter the weight as a percentage above 0, up to 100."},
      {"edited grade, the weight", true, 960, 800,
       "Enter the weight as a percentage above 0, up to 100."},
      {"new grade, the full marks", false, 960, 800, "Enter the full marks as a number above 0."},
      {"edited grade, the score", true, 1360, 880, "Enter the score as a number, 0 or more."},
      {"new grade, the date", false, 1360, 880, "Enter the date like 2026-12-01."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_->set_sheet(SheetId::None);
    resize(c.width, c.height);
    const auto form = [&c](const char* error) {
      return [&c, error](GradeForm& f) {
        f.editing = c.editing;
        f.weight = QStringLiteral("16");
        f.error = QString::fromUtf8(error);
        f.error_count = error[0] == '\0' ? 0 : 1;
      };
    };
    // Read once the sheet has risen into place: its entrance moves every item 28 px.
    testing::open_grade_sheet(*window_, form(""));
    ASSERT_TRUE(testing::still(*quick()));
    const auto before = places();
    testing::open_grade_sheet(*window_, form(c.words));
    ASSERT_TRUE(testing::still(*quick()));
    EXPECT_EQ(places(), before);

    QQuickItem* line = find_first("gradeFormProblem", true);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->property("text").toString(), QString::fromUtf8(c.words));
    // Drawn whole inside its own place, which lies clear of the buttons beside it.
    EXPECT_LE(line->property("paintedWidth").toDouble(), line->width());
    EXPECT_LE(line->property("paintedHeight").toDouble(), line->height());
    const QRectF drawn = line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
    for (const char* button : {"cancelGrade", "saveGrade", "deleteGrade", "saveAndAddAnother"}) {
      if (QQuickItem* shown = find_first(button, true)) {
        EXPECT_FALSE(drawn.intersects(
            shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()))))
            << button;
      }
    }
  }
}

}  // namespace grade_form_problem_line_test
}  // namespace quillmark::app
