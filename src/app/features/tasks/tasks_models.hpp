#pragma once
// What the task views are built from, and the Tasks page's model.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/app_state.hpp"
#include "storage/database.hpp"

namespace quillmark::app {

class MainWindow;
class ViewBuilders;
struct TaskRowCache;
struct KeptTaskOrder;
struct ShownLines;

// Tasks neither deleted nor done, in the loaded order.
std::vector<const domain::TaskItem*> open_tasks(const storage::PlannerData& planner);

// "~45 min", "~2 h", "~1 h 30"; empty outside 1 to 1440 minutes.
std::string estimate_text(std::uint16_t minutes);

// Builds the Tasks page from the loaded planner and the view choices. The window's list models
// are kept and updated row by row, so unchanged rows raise no change; a build from what was
// built last is skipped, rows whose task did not change are kept, and so is the order of the
// date groups, into which only the tasks that changed are placed again; only the lines between
// the first and the last that changed are handed to the model.
class TaskListBuilder {
 public:
  void operator()(MainWindow& window, const AppState& state);
  // The same at a given local time.
  void build(MainWindow& window, const AppState& state, const domain::LocalDateTime& now);

 private:
  // What the list was last built from, and for which window.
  struct Built {
    const void* window = nullptr;
    std::uint64_t reload_mark = 0;
    domain::ListChoices choices;
    domain::Date date;
    int minute = -1;
    bool operator==(const Built&) const = default;
  };
  std::optional<Built> built_;
  std::shared_ptr<TaskRowCache> rows_;  // by task, with what each row was built from
  std::shared_ptr<KeptTaskOrder> order_;  // the date groups' order, with what it was sorted by
  std::shared_ptr<ShownLines> shown_;     // what the list model was last given
};

// The Tasks page's builder.
void register_tasks_builders(ViewBuilders& builders);

}  // namespace quillmark::app
