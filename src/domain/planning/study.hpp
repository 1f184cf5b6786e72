#pragma once
// Focused minutes summed over study sessions (read by documents/study_sessions.hpp).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "domain/core/model.hpp"

namespace quillmark::domain::study {

struct MinutesQuery {
  std::optional<Instant> since;  // 0 is no limit
  std::optional<std::string> task_id;
  std::optional<std::string> class_id;
};

std::uint32_t study_minutes(std::span<const StudySession> sessions, const MinutesQuery& query);

}  // namespace quillmark::domain::study
