#pragma once
// A backup file near the size cap (60 MiB, about 81,500 tasks in seven classes), made once, for
// the benchmarks that read, check and restore one.

#include <cstddef>
#include <string>
#include <vector>

#include "domain/documents/backup_file.hpp"

namespace quillmark::bench {

inline std::vector<domain::TaskItem> backup_tasks(std::size_t count) {
  std::vector<domain::TaskItem> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    domain::TaskItem& t = out[i];
    t.id = "3f2b8c1e-5d4a-4c7b-9e1f-" + std::to_string(100000000000 + i);
    t.class_id = "class-" + std::to_string(i % 7);
    t.title = "Problem set " + std::to_string(i) + ": chapters on thermodynamics";
    t.notes = "Show all working. Bring the formula sheet and a calculator.";
    t.subtasks = {{"s1", "Read the chapter", true}, {"s2", "Do the exercises", false}};
    t.extra["remindLeads"] = domain::Json::array({15, 1440});
    t.extra["createdAt"] = "2026-01-12T09:30:00Z";
  }
  return out;
}

inline std::string backup_text(std::size_t count) {
  std::vector<domain::ClassItem> classes(7);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    classes[i].id = "class-" + std::to_string(i);
    classes[i].name = "Class " + std::to_string(i);
    classes[i].start = 540;
    classes[i].end = 600;
  }
  return domain::serialize_backup(domain::build_backup(classes, backup_tasks(count),
                                                       domain::Profile{}, domain::Json::object(),
                                                       "2026-03-05T14:07:09.123Z", "1.0.0"));
}

// A backup of about 60 MiB, sized from a small sample.
inline const std::string& big_backup() {
  static const std::string text = [] {
    constexpr std::size_t kTargetBytes = 60u * 1024u * 1024u;
    const std::size_t sample = 1000;
    const std::size_t per_task = backup_text(sample).size() / sample;
    return backup_text(kTargetBytes / per_task);
  }();
  return text;
}

}  // namespace quillmark::bench
