/*
 * Matches merged records with the device's by id and rebuilds the extra members of those that
 * differ. The device's record is turned into a row and read back, and the server's members are
 * compared with that round trip rather than with the device's map. Both public overloads share one
 * template and differ only in how a row is read back.
 */
#include "sync/member_merge.hpp"

#include <map>
#include <optional>

#include "sync/planner_rows.hpp"

namespace quillmark::sync::merge {

namespace {

using domain::Json;

template <class Record, class Back>
void keep_members(std::vector<Record>& merged, const std::vector<Record>& device,
                  std::string_view user_id, Back back) {
  std::map<std::string_view, const Record*> by_id;
  for (const Record& d : device) by_id.emplace(d.id, &d);
  for (Record& m : merged) {
    const auto it = by_id.find(m.id);
    if (it == by_id.end() || *it->second == m) continue;
    const Record& d = *it->second;
    if (!d.extra.is_object() || !m.extra.is_object()) continue;
    // The device's record as it would come back from a server holding the device's own row.
    const std::optional<Record> travelled = back(Json::parse(to_row(d, user_id).to_json()));
    // When the device's row does not read back there is nothing to compare with, and the merged
    // record keeps its members as they are.
    if (!travelled || !travelled->extra.is_object()) continue;
    Json extra = d.extra;
    for (const auto& [key, value] : m.extra.items()) {
      const auto sent = travelled->extra.find(key);
      // If the device holds a=1 and b=2 and its row carries only a, a server value a=3 gives a=3
      // and b=2.
      if (sent == travelled->extra.end() || *sent != value) extra[key] = value;
    }
    for (const auto& [key, value] : d.extra.items()) {
      // Absence counts as a removal only for a member that survived the round trip; otherwise no
      // row could have brought it.
      if (!m.extra.contains(key) && travelled->extra.contains(key)) extra.erase(key);
    }
    m.extra = std::move(extra);
  }
}

}  // namespace

void keep_device_members(std::vector<domain::ClassItem>& merged,
                         const std::vector<domain::ClassItem>& device, std::string_view user_id) {
  keep_members(merged, device, user_id, [](const Json& row) -> std::optional<domain::ClassItem> {
    auto item = planner::class_from_row(row);
    return item ? std::optional(std::move(*item)) : std::nullopt;
  });
}

void keep_device_members(std::vector<domain::TaskItem>& merged,
                         const std::vector<domain::TaskItem>& device, std::string_view user_id) {
  keep_members(merged, device, user_id, [](const Json& row) -> std::optional<domain::TaskItem> {
    return planner::task_from_row(row);
  });
}

}  // namespace quillmark::sync::merge
