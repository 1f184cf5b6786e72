#pragma once
// The due order of a list that changes little from one call to the next, such as the week's open
// work after one task is done: the tasks that are new or changed are placed into the order kept
// from the last call instead of sorting thousands again.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain/planning/attention.hpp"

namespace quillmark::domain::attention {

class KeptDueOrder {
 public:
  // Puts `refs` (tasks with a due date) in due order, ties in the given order: the same result
  // as sort_by_due, whatever changed since the last call. `editions`, beside `refs` or empty,
  // name each record's version where the caller knows it (0 where not): the same edition as
  // last time is the same record, unchanged.
  void sort(TaskRefs& refs, std::span<const std::uint64_t> editions = {});

 private:
  // What a task's place depends on, as it was at the last call.
  struct Seen {
    std::string id;
    std::string title;
    Date due;
    std::optional<TimeOfDay> due_time;
    std::uint64_t edition = 0;
  };
  std::vector<Seen> given_;          // the last call's tasks, in the given order
  std::vector<std::uint32_t> order_;  // the last call's result, as places in given_
};

}  // namespace quillmark::domain::attention
