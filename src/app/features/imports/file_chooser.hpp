#pragma once
// Choosing a file to read and reading it safely: the bounded read of a text file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/file_dialogs.hpp"

namespace quillmark::app {

struct FileQuestion {
  std::string title;
  FileFilter filter;
};

struct FileText {
  std::string text;
};
struct FileProblem {
  std::string message;
};
// Nothing (cancelled), the file's text, or the message to show.
using PickedText = std::variant<std::monostate, FileText, FileProblem>;

inline constexpr std::uint64_t kScheduleFileLimit = 3'145'728;  // bytes

// Why read_regular_file read nothing: the system's error text, or one of the two refusals.
struct ReadRefusal {
  enum class Kind { System, NotRegular, TooLarge } kind = Kind::System;
  std::string system_text;
};
// The bytes of a regular file of at most `limit` bytes; the size is checked on the opened file
// before it is read, and no more than the limit is ever read.
std::expected<std::string, ReadRefusal> read_regular_file(const std::filesystem::path& path,
                                                          std::uint64_t limit);

// Reads a regular file of at most `limit` bytes whose text is UTF-8; the size is checked on the
// opened file before it is read, and no more than the limit is ever read.
PickedText read_text_file(const std::filesystem::path& path, std::uint64_t limit);
// The dialog, then read_text_file with the schedule limit.
PickedText pick_text_file(const FileQuestion& question);

}  // namespace quillmark::app
