#pragma once
// A wired window whose task sheet the test opens and reads.

#include <QString>

#include "app/app_fixture.hpp"
#include "app/features/features.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"

namespace quillmark::app::testing {

class TaskDetailFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    wire_all_features(*window, cell);
  }
  TaskDetailActions& actions() { return *window->task_detail_actions(); }
  const TaskDetail& detail() { return actions().get_task_detail(); }
  void open(const char* id) { actions().invoke_open_task(QString::fromUtf8(id)); }
};

}  // namespace quillmark::app::testing
