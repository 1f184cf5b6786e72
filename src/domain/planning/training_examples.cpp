/*
 * Converts training examples to and from JSON. read_training_examples passes each element to
 * read_example, which hands the nested part to read_features; a bad value drops that example
 * alone, and the others still read. Objects and positional arrays are both accepted, with `fields`
 * levelling the two into one list of pointers. append_training_example extends the raw array and
 * not the parsed list, so elements the reader drops stay stored.
 */
#include "domain/planning/training_examples.hpp"

#include <array>

namespace quillmark::domain::planning {

namespace {

// A null pointer stands for a missing member and fails like a wrong type. Unsigned values are
// tested first because the library counts them as integers too, and one above INT64_MAX would
// otherwise turn negative. A float is refused even when whole, such as 30.0.
std::optional<std::int64_t> whole_i64(const Json* v) {
  if (v == nullptr) return std::nullopt;
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return std::nullopt;
}

// Takes the name as a plain string or as the only key of an object whose value is null. An unknown
// name gives nothing, which drops the example.
std::optional<TaskKind> kind_of(const Json* v) {
  if (v == nullptr) return std::nullopt;
  const std::string* name = nullptr;
  if (v->is_string()) {
    name = &v->get_ref<const std::string&>();
  } else if (v->is_object() && v->size() == 1 && v->begin().value().is_null()) {
    name = &v->begin().key();
  }
  if (name == nullptr) return std::nullopt;
  for (const auto kind : kTaskKinds) {
    if (*name == text(kind)) return kind;
  }
  return std::nullopt;
}

// The values of an object by key, or of an array by position; none when the shape is wrong.
template <std::size_t N>
std::optional<std::array<const Json*, N>> fields(const Json& v,
                                                 const std::array<const char*, N>& keys,
                                                 std::size_t min_positional) {
  // Starts as all null pointers, so an absent key or a position past the end of a short array
  // stays null, and the caller decides whether that is allowed. The pointers are good only while
  // `v` lives.
  std::array<const Json*, N> out{};
  if (v.is_object()) {
    for (std::size_t i = 0; i < N; ++i) {
      const auto it = v.find(keys[i]);
      if (it != v.end()) out[i] = &*it;
    }
    return out;
  }
  // An array longer than the key list is refused, whereas unknown keys in an object are ignored.
  if (v.is_array() && v.size() >= min_positional && v.size() <= N) {
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = &v[i];
    return out;
  }
  return std::nullopt;
}

std::optional<TaskFeatures> read_features(const Json* v) {
  if (v == nullptr) return std::nullopt;
  // The order of the keys is also the order of positions in the array form, so it must not change.
  // Five entries are enough, since the sixth, the schema version, is optional.
  const auto f = fields<6>(*v,
                           {"subtaskCount", "titleWordCount", "daysAvailable", "baselineMinutes",
                            "kind", "featureSchemaVersion"},
                           5);
  if (!f) return std::nullopt;
  const auto subtasks = whole_i64((*f)[0]);
  const auto words = whole_i64((*f)[1]);
  const auto days = whole_i64((*f)[2]);
  const auto baseline = whole_i64((*f)[3]);
  const auto kind = kind_of((*f)[4]);
  if (!subtasks || !words || !days || !baseline || !kind) return std::nullopt;
  TaskFeatures out{*subtasks, *words, *days, *baseline, *kind, 1};
  // A missing version means 1, but one that is present and not a whole number, null included,
  // rejects the features.
  if ((*f)[5] != nullptr) {
    const auto version = whole_i64((*f)[5]);
    if (!version) return std::nullopt;
    out.feature_schema_version = *version;
  }
  return out;
}

std::optional<TrainingExample> read_example(const Json& v) {
  // The array form needs all five positions, with null for no course; the object form may leave
  // the course out.
  const auto f = fields<5>(
      v, {"assignmentId", "courseId", "features", "actualFocusedMinutes", "completedAtEpochMillis"},
      5);
  if (!f) return std::nullopt;
  const Json* id = (*f)[0];
  const Json* course = (*f)[1];
  if (id == nullptr || !id->is_string()) return std::nullopt;
  // No course is fine, but a course of another type rejects the whole example.
  if (course != nullptr && !course->is_null() && !course->is_string()) return std::nullopt;
  const auto features = read_features((*f)[2]);
  const auto minutes = whole_i64((*f)[3]);
  const auto completed = whole_i64((*f)[4]);
  if (!features || !minutes || !completed) return std::nullopt;
  TrainingExample out{id->get<std::string>(), std::nullopt, *features, *minutes, *completed};
  if (course != nullptr && course->is_string()) out.course_id = course->get<std::string>();
  return out;
}

}  // namespace

std::vector<TrainingExample> read_training_examples(const Json* stored) {
  std::vector<TrainingExample> out;
  if (stored == nullptr || !stored->is_array()) return out;
  for (const auto& element : *stored) {
    if (auto example = read_example(element)) out.push_back(std::move(*example));
  }
  return out;
}

Json training_example_json(const TrainingExample& e) {
  // The library turns a brace list into an object when each entry is a pair that starts with a
  // string, so an entry of another shape would turn that level into an array. A missing course is
  // written as null, which read_example takes back as no course.
  return Json{{"assignmentId", e.assignment_id},
              {"courseId", e.course_id ? Json(*e.course_id) : Json(nullptr)},
              {"features",
               {{"subtaskCount", e.features.subtask_count},
                {"titleWordCount", e.features.title_word_count},
                {"daysAvailable", e.features.days_available},
                {"baselineMinutes", e.features.baseline_minutes},
                {"kind", text(e.features.kind)},
                {"featureSchemaVersion", e.features.feature_schema_version}}},
              {"actualFocusedMinutes", e.actual_focused_minutes},
              {"completedAtEpochMillis", e.completed_at_epoch_millis}};
}

Json append_training_example(const Json* stored, const TrainingExample& example) {
  Json out = stored != nullptr && stored->is_array() ? *stored : Json::array();
  out.push_back(training_example_json(example));
  return out;
}

}  // namespace quillmark::domain::planning
