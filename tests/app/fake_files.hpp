#pragma once
// A file chooser for tests: answers every dialog with the path it holds, or cancels when there is
// none, and keeps what it was asked.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/file_dialogs.hpp"

namespace quillmark::app::testing {

class FakeFiles : public FileChooser {
 public:
  std::optional<std::filesystem::path> answer;
  std::vector<std::string> titles;
  std::vector<std::string> suggested;
  std::vector<FileFilter> filters;
  std::optional<std::filesystem::path> save_path(const std::string& title, const std::string& name,
                                                 const FileFilter& filter) override {
    titles.push_back(title);
    suggested.push_back(name);
    filters.push_back(filter);
    return answer;
  }
  std::optional<std::filesystem::path> open_path(const std::string& title,
                                                 const FileFilter& filter) override {
    titles.push_back(title);
    filters.push_back(filter);
    return answer;
  }
};

}  // namespace quillmark::app::testing
