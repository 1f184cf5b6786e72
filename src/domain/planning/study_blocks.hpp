#pragma once
// Planned study blocks: the records kept under "plannedStudyBlocks", their lenient reader and
// their writer. Elements and keys this program does not understand come from other devices or
// backups and are written back as they were.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::study_scheduler {

// The kept key the blocks are stored under.
inline constexpr const char* kStudyBlocksKey = "plannedStudyBlocks";

enum class StudyBlockStatus : std::uint8_t {
  PENDING = 0,
  COMPLETED = 1,
  SKIPPED = 2,
  RESCHEDULED = 3
};

std::string_view text(StudyBlockStatus status);

struct StudyBlockPlan {
  std::string id;
  std::string assignment_id;
  std::int64_t start_at_epoch_millis = 0;
  std::int64_t expected_duration_minutes = 0;
  std::optional<std::int64_t> actual_duration_minutes;
  StudyBlockStatus status = StudyBlockStatus::PENDING;
  std::string source = "SUGGESTED";
  std::int64_t estimate_version = 1;
  Json unknown = Json::object();  // members of the stored object this program does not read
  friend bool operator==(const StudyBlockPlan&, const StudyBlockPlan&) = default;
};

// The readable elements of the stored value, in stored order; anything else reads as none.
std::vector<StudyBlockPlan> blocks_from(const Json& stored);
// A task's pending blocks, earliest first, equal starts in list order.
std::vector<StudyBlockPlan> pending_for(std::span<const StudyBlockPlan> blocks,
                                        std::string_view task_id);

// The blocks whose task stands: a row of `tasks` that is not deleted. A deleted task's blocks
// come back with its restore; a task without a row holds no time at all.
std::vector<StudyBlockPlan> of_standing_tasks(std::span<const StudyBlockPlan> blocks,
                                              std::span<const TaskItem> tasks);
// `stored` without the readable blocks of `task_ids`, every other element as it is stored; none
// when it holds no block of theirs.
std::optional<Json> without_blocks_of(const Json& stored, std::span<const std::string> task_ids);

Json block_json(const StudyBlockPlan& block);
// The value to store for `blocks`: the elements of `previous` that cannot be read, untouched
// and in their order, then the blocks.
Json blocks_json(std::span<const StudyBlockPlan> blocks, const Json& previous);

}  // namespace quillmark::domain::study_scheduler
