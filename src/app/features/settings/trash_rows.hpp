#pragma once
// Recently Deleted as display rows, and the keys those rows carry back to the handlers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/profile/recovery.hpp"

namespace quillmark::app {

struct TrashRowData {
  std::string key;  // "class:<id>", "task:<id>", "note:<id>" or "grade:<id>"
  std::string title;
  std::string detail;
  bool restorable_alone = false;
  friend bool operator==(const TrashRowData&, const TrashRowData&) = default;
};

// The rows in the order the recovery entries come, newest deletion first whatever the kind, with
// the days left before each is purged.
std::vector<TrashRowData> trash_rows(const std::vector<domain::ClassItem>& classes,
                                     const std::vector<domain::TaskItem>& tasks,
                                     const std::vector<domain::Note>& notes,
                                     const std::vector<domain::GradeItem>& grades,
                                     domain::Instant now);

struct TrashKey {
  domain::TrashKind kind;
  std::string id;
  friend bool operator==(const TrashKey&, const TrashKey&) = default;
};
// None unless the key is one of the four lower-case kind words, a colon and the id.
std::optional<TrashKey> parse_trash_key(std::string_view key);

}  // namespace quillmark::app
