#pragma once
// What the Today and Home pages show about the current day: the status block, the class on now
// or up next, the live flag of a class, the exams ahead, the task offered first and notes.
// Results point into the caller's lists and must not outlive them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

enum class DayKind : std::uint8_t { Free = 0, Classes = 1, OutsideTerm = 2 };

struct DayStatus {
  std::string label;
  std::string headline;
  std::string line;  // may be empty
  DayKind kind = DayKind::Free;
  friend bool operator==(const DayStatus&, const DayStatus&) = default;
};

struct ClassUpNext {
  std::string label;
  const ClassItem* class_item = nullptr;  // never null
  std::optional<std::string> room;        // absent when the meeting has no room or an empty one
  bool live = false;
};

struct UpFirst {
  const TaskItem* task = nullptr;  // never null
  bool has_more = false;           // two or more tasks are open
  bool exam_ahead = false;         // an exam due after today
};

struct ExamTile {
  std::optional<SubjectColor> colour;  // absent on the finals tile
  std::optional<double> progress;      // 0.0-1.0, the finals tile only
  std::string title;
  std::string subtitle;
  std::optional<std::string> task_id;  // absent on the finals tile
  std::int64_t days_left = 0;
  friend bool operator==(const ExamTile&, const ExamTile&) = default;
};

// The status block of the Today page for the day shown. Only classes neither deleted nor
// archived count; the term dates come from the profile.
DayStatus day_status(std::span<const ClassItem> classes, const Profile& profile, Date shown,
                     const LocalDateTime& now);

// The class on now ("ON NOW · UNTIL 10:15 AM") or the next one within eight days.
std::optional<ClassUpNext> class_up_next(std::span<const ClassItem> classes, const Profile& profile,
                                         const LocalDateTime& now);

// Whether one of the class's meetings is running now (and the class is live, today in term).
bool is_live(const ClassItem& item, const Profile& profile, const LocalDateTime& now);

// The open task to offer first: the first in task order that the user has not put off, or the
// first of all when every one is put off.
std::optional<UpFirst> up_first(std::span<const TaskItem> tasks,
                                const std::unordered_set<std::string>& deferred, Date today);

// Up to three open exams from today on, then the finals tile when the finals are not past.
std::vector<ExamTile> exams_ahead(std::span<const TaskItem> tasks,
                                  std::span<const ClassItem> classes, const Profile& profile,
                                  Date today);

// The class's note for the day: the most recently updated one, the later in the list on a tie.
const Note* todays_note(std::span<const Note> notes, std::string_view class_id, Date day);

// Notes not deleted, newest first (equal times by id), at most `limit` of them.
std::vector<const Note*> recently_edited(std::span<const Note> notes, std::size_t limit);

}  // namespace quillmark::domain
