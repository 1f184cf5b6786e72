#include "domain/planning/kept_due_order.hpp"

#include <algorithm>
#include <limits>

namespace quillmark::domain::attention {

namespace {

constexpr std::uint32_t kNew = std::numeric_limits<std::uint32_t>::max();
// Up to this many new tasks are put in one by one; more are sorted and merged in.
constexpr std::size_t kMostPutOneByOne = 16;

}  // namespace

void KeptDueOrder::sort(TaskRefs& refs, std::span<const std::uint64_t> editions) {
  const std::size_t n = refs.size();
  const auto edition = [&](std::size_t i) -> std::uint64_t {
    return i < editions.size() ? editions[i] : 0;
  };
  // Each task's place among the last call's, or kNew if it is new or its place may have moved.
  // The tasks are walked in step with the last call's, as the given order of the tasks kept is
  // their order last time; a task added or gone shifts the walk by one.
  std::vector<std::uint32_t> was(n, kNew);
  std::size_t fresh = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TaskItem& t = *refs[i];
    if (j + 1 < given_.size() && given_[j].id != t.id && given_[j + 1].id == t.id) ++j;
    if (j < given_.size() && given_[j].id == t.id) {
      Seen& seen = given_[j];
      const bool same_record = edition(i) != 0 && seen.edition == edition(i);
      if (same_record ||
          (seen.due == *t.due && seen.due_time == t.due_time && seen.title == t.title)) {
        was[i] = static_cast<std::uint32_t>(j);
        seen.edition = edition(i);
      }
      ++j;
    }
    if (was[i] == kNew) ++fresh;
  }

  std::vector<std::uint32_t> order;  // places in refs
  if (given_.empty() || fresh * 4 > n) {
    order = due_order(refs);
  } else {
    // The kept tasks keep their order among themselves: their keys are the same and the walk
    // above keeps their given order.
    std::vector<std::uint32_t> now_at(given_.size(), kNew);
    for (std::size_t i = 0; i < n; ++i) {
      if (was[i] != kNew) now_at[was[i]] = static_cast<std::uint32_t>(i);
    }
    order.reserve(n);
    for (const std::uint32_t old : order_) {
      if (now_at[old] != kNew) order.push_back(now_at[old]);
    }
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
      if (due_before(*refs[a], *refs[b])) return true;
      return !due_before(*refs[b], *refs[a]) && a < b;
    };
    std::vector<std::uint32_t> added;
    for (std::size_t i = 0; i < n; ++i) {
      if (was[i] == kNew) added.push_back(static_cast<std::uint32_t>(i));
    }
    if (added.size() <= kMostPutOneByOne) {
      for (const std::uint32_t i : added) order.insert(std::ranges::upper_bound(order, i, before), i);
    } else {
      std::ranges::sort(added, before);
      std::vector<std::uint32_t> merged;
      merged.reserve(n);
      std::ranges::merge(order, added, std::back_inserter(merged), before);
      order = std::move(merged);
    }
  }

  // Kept for the next call: the records of tasks kept are moved over, not copied.
  std::vector<Seen> given;
  given.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TaskItem& t = *refs[i];
    if (was[i] != kNew) given.push_back(std::move(given_[was[i]]));
    else given.push_back({t.id, t.title, *t.due, t.due_time, edition(i)});
  }
  given_ = std::move(given);
  const TaskRefs unsorted = refs;
  for (std::size_t i = 0; i < n; ++i) refs[i] = unsorted[order[i]];
  order_ = std::move(order);
}

}  // namespace quillmark::domain::attention
