/*
 * Turns the entries that domain::build_trash makes from deleted classes, tasks, notes and grades
 * into display rows, and reads a row's key back into a kind and an id. One table of kind words
 * serves both directions, so a key written by trash_rows is understood by parse_trash_key. Time
 * comes in as a parameter, so the same input gives the same rows.
 */
#include "app/features/settings/trash_rows.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace quillmark::app {
namespace {

constexpr domain::Instant kKeptFor = 2'592'000'000;  // 30 days
constexpr domain::Instant kDay = 86'400'000;

constexpr std::array<std::pair<std::string_view, domain::TrashKind>, 4> kKinds{{
    {"class", domain::TrashKind::Class},
    {"task", domain::TrashKind::Task},
    {"note", domain::TrashKind::Note},
    {"grade", domain::TrashKind::Grade},
}};

std::string_view kind_word(domain::TrashKind kind) {
  for (const auto& [word, k] : kKinds) {
    if (k == kind) return word;
  }
  return "task";
}

std::string days_left(domain::Instant deleted_at, domain::Instant now) {
  const domain::Instant left = std::max<domain::Instant>(deleted_at + kKeptFor - now, 0);
  // Rounds up, so a part of a day counts as a whole one: one millisecond left reads "1 day left",
  // and 86,400,001 read "2 days left". Zero comes out only once the 30 days are used up, since
  // overdue entries were raised to 0 above.
  const domain::Instant days = (left + kDay - 1) / kDay;
  if (days == 0) return "deleted for good today";
  if (days == 1) return "1 day left";
  return std::to_string(days) + " days left";
}

}  // namespace

std::vector<TrashRowData> trash_rows(const std::vector<domain::ClassItem>& classes,
                                     const std::vector<domain::TaskItem>& tasks,
                                     const std::vector<domain::Note>& notes,
                                     const std::vector<domain::GradeItem>& grades,
                                     domain::Instant now) {
  std::vector<TrashRowData> rows;
  for (const domain::TrashEntry& entry : domain::build_trash(classes, tasks, notes, grades)) {
    std::string detail(domain::label(entry.kind));
    if (entry.detail) detail += " · " + *entry.detail;
    // A grade goes at its own purge or its class's, whichever comes first.
    const domain::Instant counted_from =
        std::min(entry.deleted_at, entry.class_deleted_at.value_or(entry.deleted_at));
    // An entry whose class is deleted too shows no countdown and is marked as not restorable
    // alone.
    if (!entry.class_deleted) detail += " · " + days_left(counted_from, now);
    rows.push_back({std::string(kind_word(entry.kind)) + ":" + entry.id, entry.title,
                    std::move(detail), !entry.class_deleted});
  }
  return rows;
}

std::optional<TrashKey> parse_trash_key(std::string_view key) {
  // Splits at the first colon, so an id may hold colons itself: "task:a:b" gives the id "a:b".
  const auto colon = key.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view word = key.substr(0, colon);
  for (const auto& [name, kind] : kKinds) {
    if (word == name) return TrashKey{kind, std::string(key.substr(colon + 1))};
  }
  return std::nullopt;
}

}  // namespace quillmark::app
