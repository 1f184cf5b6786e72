#include "app/features/tasks/planning_examples.hpp"

#include "app/core/handler_support.hpp"
#include "domain/core/json_limits.hpp"
#include "domain/core/strict_json.hpp"

namespace quillmark::app {
namespace {

// The texts of the elements of a JSON array text, split at its top-level commas. The text has
// already been read as an array, so its brackets and strings are balanced.
std::vector<std::string_view> element_texts(std::string_view text) {
  std::vector<std::string_view> out;
  const auto open = text.find('[');
  if (open == std::string_view::npos) return out;
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  std::size_t start = open + 1;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (--depth == 0) {
        out.push_back(text.substr(start, i - start));
        break;
      }
    } else if (c == ',' && depth == 1) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

KeptExamples read_kept_examples(storage::Database& db) {
  KeptExamples out;
  auto stored = db.kept().text(kTrainingExamplesKey);
  if (!stored) {
    report_storage_error(stored.error());
    return out;
  }
  if (!*stored) {
    out.appendable = domain::Json(nullptr);
    return out;
  }
  const std::string& text = **stored;
  if (auto whole = domain::strict::parse_strict(text)) {
    out.examples = domain::planning::read_training_examples(&*whole);
    out.appendable = std::move(*whole);
    return out;
  }
  // Not readable whole: keep what each element gives on its own, and never write over it.
  const auto lenient = domain::parse_json_within_limits(text);
  if (!lenient || !lenient->is_array()) return out;
  domain::Json readable = domain::Json::array();
  for (const auto element : element_texts(text)) {
    if (auto value = domain::strict::parse_strict(element)) readable.push_back(std::move(*value));
  }
  out.examples = domain::planning::read_training_examples(&readable);
  return out;
}

std::vector<domain::planning::TrainingExample> load_training_examples(storage::Database& db) {
  return read_kept_examples(db).examples;
}

}  // namespace quillmark::app
