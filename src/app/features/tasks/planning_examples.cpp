#include "app/features/tasks/planning_examples.hpp"

#include "app/core/handler_support.hpp"
#include "domain/core/json_limits.hpp"
#include "domain/core/strict_json.hpp"

namespace quillmark::app {
namespace {

// A JSON array text split at its top-level commas, and where its closing bracket stands. The text
// has already been read as an array, so its brackets and strings are balanced.
struct ArrayText {
  std::vector<std::string_view> elements;
  std::size_t close = std::string_view::npos;
};

ArrayText scan_array(std::string_view text) {
  ArrayText out;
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
        out.elements.push_back(text.substr(start, i - start));
        out.close = i;
        break;
      }
    } else if (c == ',' && depth == 1) {
      out.elements.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

bool blank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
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
    // A value that is no list is kept as it is, as text that is no JSON is.
    if (whole->is_array() || whole->is_null()) out.appendable = std::move(*whole);
    return out;
  }
  // Not readable whole: keep what each element gives on its own, and never write over it.
  const auto lenient = domain::parse_json_within_limits(text);
  if (!lenient || !lenient->is_array()) return out;
  domain::Json readable = domain::Json::array();
  for (const auto element : scan_array(text).elements) {
    if (auto value = domain::strict::parse_strict(element)) readable.push_back(std::move(*value));
  }
  out.examples = domain::planning::read_training_examples(&readable);
  out.array_text = text;
  return out;
}

std::optional<std::string> text_with_example(std::string_view stored, const domain::Json& example) {
  const ArrayText array = scan_array(stored);
  if (array.close == std::string_view::npos) return std::nullopt;
  std::string written;
  try {
    written = example.dump();
  } catch (const domain::Json::exception&) {
    return std::nullopt;
  }
  const bool empty = array.elements.size() == 1 && blank(array.elements.front());
  std::string out(stored.substr(0, array.close));
  if (!empty) out += ',';
  out += written;
  out += stored.substr(array.close);
  return out;
}

std::vector<domain::planning::TrainingExample> load_training_examples(storage::Database& db) {
  return read_kept_examples(db).examples;
}

}  // namespace quillmark::app
