#pragma once
// A planner file in a temporary directory of its own, removed with it, and a class shaped as
// the benchmarks' planners make them.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <iterator>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "storage/database.hpp"

namespace quillmark::bench {

struct TempPlanner {
  std::filesystem::path dir;
  std::filesystem::path file;

  explicit TempPlanner(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    dir = tmpl;
    file = dir / "quillmark.sqlite";
  }
  TempPlanner(const TempPlanner&) = delete;
  TempPlanner& operator=(const TempPlanner&) = delete;
  ~TempPlanner() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  storage::Database open() const {
    auto db = storage::Database::open(file);
    if (!db) std::abort();
    return std::move(*db);
  }
};

// Class `i` ("Course i", "Ci" in Hall i, one of the nine colours), meeting on `days` from
// `start` to `end` (minutes after midnight).
inline domain::ClassItem numbered_class(int i, std::vector<domain::DayIndex> days, int start,
                                        int end) {
  domain::ClassItem c;
  c.id = "class-" + std::to_string(i);
  c.name = "Course " + std::to_string(i);
  c.short_name = "C" + std::to_string(i);
  c.color = domain::kSubjectColors[static_cast<std::size_t>(i) % std::size(domain::kSubjectColors)];
  c.days = std::move(days);
  c.start = static_cast<decltype(c.start)>(start);
  c.end = static_cast<decltype(c.end)>(end);
  c.room = "Hall " + std::to_string(i);
  return c;
}

}  // namespace quillmark::bench
