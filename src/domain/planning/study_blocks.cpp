/*
 * Turns the stored list of study blocks into plans and back without losing elements it cannot
 * read. read_block takes an object or a positional array and brings both into the order of
 * `kKeys`, so read_values applies one set of rules; one bad value refuses the whole element.
 * blocks_from skips refused elements, while without_blocks_of and blocks_json copy them as they
 * are. A caller that writes must therefore hand blocks_json the value stored before.
 */
#include "domain/planning/study_blocks.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace quillmark::domain::study_scheduler {

namespace {

// The order is part of the stored format: read_values picks values by index, and array elements
// are read by position.
constexpr std::array<std::string_view, 8> kKeys = {"id",
                                                   "assignmentId",
                                                   "startAtEpochMillis",
                                                   "expectedDurationMinutes",
                                                   "actualDurationMinutes",
                                                   "status",
                                                   "source",
                                                   "estimateVersion"};

// Written without fraction or exponent and inside the signed 64-bit range.
std::optional<std::int64_t> whole_i64(const Json& v) {
  // Must come before the integer test, which is true for unsigned numbers as well;
  // 9223372036854775808 would otherwise turn negative instead of being refused.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

std::optional<StudyBlockStatus> parse_status(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  for (const auto status : {StudyBlockStatus::PENDING, StudyBlockStatus::COMPLETED,
                            StudyBlockStatus::SKIPPED, StudyBlockStatus::RESCHEDULED}) {
    // Compared with the writer's own spelling, so case matters: "pending" refuses the block.
    if (s == text(status)) return status;
  }
  return std::nullopt;
}

// The eight values in table order; a missing one is null-less absence (nullptr pointer).
std::optional<StudyBlockPlan> read_values(std::array<const Json*, 8> v) {
  StudyBlockPlan b;
  if (!v[0] || !v[0]->is_string() || !v[1] || !v[1]->is_string()) return std::nullopt;
  b.id = v[0]->get<std::string>();
  b.assignment_id = v[1]->get<std::string>();
  if (!v[2] || !v[3]) return std::nullopt;
  const auto start = whole_i64(*v[2]);
  const auto minutes = whole_i64(*v[3]);
  if (!start || !minutes) return std::nullopt;
  b.start_at_epoch_millis = *start;
  b.expected_duration_minutes = *minutes;
  // Only this value may be null. A null status, source or version refuses the block, while a
  // missing one keeps the default of StudyBlockPlan.
  if (v[4] && !v[4]->is_null()) {
    const auto actual = whole_i64(*v[4]);
    if (!actual) return std::nullopt;
    b.actual_duration_minutes = *actual;
  }
  if (v[5]) {
    const auto status = parse_status(*v[5]);
    if (!status) return std::nullopt;
    b.status = *status;
  }
  if (v[6]) {
    if (!v[6]->is_string()) return std::nullopt;
    b.source = v[6]->get<std::string>();
  }
  if (v[7]) {
    const auto version = whole_i64(*v[7]);
    if (!version) return std::nullopt;
    b.estimate_version = *version;
  }
  return b;
}

std::optional<StudyBlockPlan> read_block(const Json& element) {
  std::array<const Json*, 8> values{};
  if (element.is_object()) {
    Json unknown = Json::object();
    for (const auto& [key, value] : element.items()) {
      const auto at = std::find(kKeys.begin(), kKeys.end(), key);
      if (at == kKeys.end()) {
        unknown[key] = value;
      } else {
        // Points into `element`; read_values copies what it keeps, so no pointer outlives the
        // call.
        values[static_cast<std::size_t>(at - kKeys.begin())] = &value;
      }
    }
    auto block = read_values(values);
    if (block) block->unknown = std::move(unknown);
    return block;
  }
  if (element.is_array()) {
    // The first four values are required. ["b1", "t1", 0, 30, null, "SKIPPED"] reads as a skipped
    // block without an actual duration, with source and version at their defaults.
    if (element.size() < 4 || element.size() > 8) return std::nullopt;
    for (std::size_t i = 0; i < element.size(); ++i) values[i] = &element[i];
    return read_values(values);
  }
  return std::nullopt;
}

}  // namespace

std::string_view text(StudyBlockStatus status) {
  switch (status) {
    case StudyBlockStatus::PENDING: return "PENDING";
    case StudyBlockStatus::COMPLETED: return "COMPLETED";
    case StudyBlockStatus::SKIPPED: return "SKIPPED";
    case StudyBlockStatus::RESCHEDULED: return "RESCHEDULED";
  }
  // Reached only by a value outside the four enumerators.
  return "PENDING";
}

std::vector<StudyBlockPlan> blocks_from(const Json& stored) {
  std::vector<StudyBlockPlan> out;
  if (!stored.is_array()) return out;
  for (const auto& element : stored) {
    if (auto block = read_block(element)) out.push_back(std::move(*block));
  }
  return out;
}

std::vector<StudyBlockPlan> pending_for(std::span<const StudyBlockPlan> blocks,
                                        std::string_view task_id) {
  std::vector<StudyBlockPlan> out;
  for (const auto& b : blocks) {
    if (b.assignment_id == task_id && b.status == StudyBlockStatus::PENDING) out.push_back(b);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.start_at_epoch_millis < b.start_at_epoch_millis;
  });
  return out;
}

std::vector<StudyBlockPlan> of_standing_tasks(std::span<const StudyBlockPlan> blocks,
                                              std::span<const TaskItem> tasks) {
  // Holds views of the ids in `tasks`, not copies.
  std::unordered_set<std::string_view> standing;
  standing.reserve(tasks.size());
  for (const auto& t : tasks) {
    if (!t.deleted_at) standing.insert(t.id);
  }
  std::vector<StudyBlockPlan> out;
  for (const auto& b : blocks) {
    if (standing.contains(b.assignment_id)) out.push_back(b);
  }
  return out;
}

std::optional<Json> without_blocks_of(const Json& stored, std::span<const std::string> task_ids) {
  if (!stored.is_array() || task_ids.empty()) return std::nullopt;
  const std::unordered_set<std::string_view> gone(task_ids.begin(), task_ids.end());
  Json out = Json::array();
  bool dropped = false;
  for (const auto& element : stored) {
    // Read only to learn whose block it is. What stays is the stored element itself, so an array
    // stays an array, and an unreadable element stays even if it names one of these tasks.
    const auto block = read_block(element);
    if (block && gone.contains(block->assignment_id)) {
      dropped = true;
    } else {
      out.push_back(element);
    }
  }
  if (!dropped) return std::nullopt;
  return out;
}

Json block_json(const StudyBlockPlan& block) {
  // The unknown members go in first, so a known key overwrites one of the same name. A block that
  // was read from an array is written as an object.
  Json out = block.unknown.is_object() ? block.unknown : Json::object();
  out["id"] = block.id;
  out["assignmentId"] = block.assignment_id;
  out["startAtEpochMillis"] = block.start_at_epoch_millis;
  out["expectedDurationMinutes"] = block.expected_duration_minutes;
  if (block.actual_duration_minutes) {
    out["actualDurationMinutes"] = *block.actual_duration_minutes;
  } else {
    // No actual duration means no member rather than null; erasing also removes one that `unknown`
    // might carry.
    out.erase("actualDurationMinutes");
  }
  out["status"] = text(block.status);
  out["source"] = block.source;
  out["estimateVersion"] = block.estimate_version;
  return out;
}

Json blocks_json(std::span<const StudyBlockPlan> blocks, const Json& previous) {
  Json out = Json::array();
  if (previous.is_array()) {
    for (const auto& element : previous) {
      // Readable elements of `previous` are not carried over: `blocks` must hold every block to
      // keep, and passing a filtered list such as pending_for's would drop the others.
      if (!read_block(element)) out.push_back(element);
    }
  }
  for (const auto& b : blocks) out.push_back(block_json(b));
  return out;
}

}  // namespace quillmark::domain::study_scheduler
