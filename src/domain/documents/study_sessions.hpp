#pragma once
// Study sessions in the web application's collection form.

#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// The sessions of a "studySessions" collection that are usable, in array order: an object with a
// string "id", "minutes" rounding half up to 1..240 and a finite "completedAt". Anything else is
// dropped without a report; a value that is not an array gives nothing.
std::vector<StudySession> normalize_study_sessions(const Json& value);

}  // namespace quillmark::domain
