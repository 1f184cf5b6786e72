#pragma once
// The grade sheet opened on a new grade for one class, BIO 201, out of 100; `adjust` changes the
// form before it is shown.

#include <functional>
#include <vector>

#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"

namespace quillmark::app::testing {

inline void open_grade_sheet(MainWindow& window,
                             const std::function<void(GradeForm&)>& adjust = {}) {
  GradeForm form = window.get_grade_form();
  form.has_classes = true;
  form.heading = QStringLiteral("Add Grade");
  form.maximum = QStringLiteral("100");
  form.classes = RowModel::create<GradeClassRow>(&window);
  form.classes->set_rows(
      std::vector<GradeClassRow>{{QStringLiteral("c1"), QStringLiteral("BIO 201"), 3, true}});
  form.kinds = RowModel::create<GradeKindRow>(&window);
  if (adjust) adjust(form);
  window.set_grade_form(form);
  window.set_sheet(SheetId::AddGradeSheet);
}

}  // namespace quillmark::app::testing
