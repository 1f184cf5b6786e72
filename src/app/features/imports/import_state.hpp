#pragma once
// What a schedule or calendar file import has read and not yet written: the planned classes and
// tasks and the term the file suggested, kept for the review until "Apply import" or "Cancel".

#include <optional>
#include <string>
#include <variant>

#include "domain/imports/import_result.hpp"

namespace quillmark::app {

struct FileImportPlan {
  domain::imports::ImportPlan plan;
  std::optional<domain::imports::ImportTerm> term;
};

using StagedImport = std::variant<std::monostate, FileImportPlan>;

struct ImportArea {
  std::string notice;  // the import section's success line
  StagedImport staged;
  bool use_suggested_dates = false;
};

}  // namespace quillmark::app
