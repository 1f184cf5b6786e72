// The Grades page built in the real window offscreen: its BY CLASS list makes only the rows the
// page shows, and a row made on the way down still chooses its own class.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QQuickItem>

#include "app/features/window_records.hpp"
#include "app/window/main_window.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace grades_page_view_test {

class GradesPageView : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    window_->set_page(PageId::Grades);
    settle();
  }

  void set_classes(int count) {
    GradesView view = window_->get_grades_view();
    std::vector<GradeClassLine> rows;
    for (int i = 0; i < count; ++i) {
      GradeClassLine row;
      row.key = QStringLiteral("c%1").arg(i);
      row.name = QStringLiteral("Course %1").arg(i);
      row.initials = QStringLiteral("C%1").arg(i % 10);
      row.count_text = QStringLiteral("3 grades");
      row.percent_text = QStringLiteral("88%");
      row.letter = QStringLiteral("B+");
      row.bar = 0.88F;
      row.color = i % 9;
      rows.push_back(row);
    }
    if (view.class_rows == nullptr) view.class_rows = RowModel::create<GradeClassLine>(window_.get());
    view.class_rows->set_rows(rows);
    window_->set_grades_view(view);
    settle();
  }

  std::vector<QString> made_names() const {
    std::vector<QString> names;
    for (QQuickItem* row : find_all("gradesClassRow")) names.push_back(row->property("name").toString());
    return names;
  }
};

TEST_F(GradesPageView, OnlyTheClassRowsInViewAreMade) {
  set_classes(300);
  EXPECT_LT(made_names().size(), 40U);

  ASSERT_TRUE(scroll_page_to_row("gradesScroller", "gradesClassRow", 150, 4));
  const auto names = made_names();
  EXPECT_LT(names.size(), 40U);
  ASSERT_NE(std::ranges::find(names, QStringLiteral("Course 150")), names.end());

  QString chosen;
  window_->on_select_grades_class(window_.get(), [&](const QString& id) { chosen = id; });
  for (QQuickItem* row : find_all("gradesClassRow")) {
    if (row->property("name").toString() == QStringLiteral("Course 150")) click(row);
  }
  EXPECT_EQ(chosen, QStringLiteral("c150"));
}

// With no class, the card offers to add one instead of listing rows.
TEST_F(GradesPageView, AnEmptyTermOffersToAddAClass) {
  set_classes(0);
  EXPECT_TRUE(made_names().empty());
  EXPECT_NE(find_first("addFirstClass", true), nullptr);
  set_classes(2);
  EXPECT_EQ(made_names().size(), 2U);
  EXPECT_EQ(find_first("addFirstClass", true), nullptr);
}

}  // namespace grades_page_view_test
}  // namespace quillmark::app
