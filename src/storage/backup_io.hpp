#pragma once
// Reading and writing backup files on disk. Writes never leave a half-written file in place of
// an older backup, and reads refuse files no backup could be.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillmark::storage {

// Far above any real planner's backup; a larger file is refused before it is read into memory.
inline constexpr std::size_t kMaxBackupBytes = 64u * 1024u * 1024u;

// Writes through a temporary file in the same directory, flushed to disk, then renamed over the
// target. On failure the target is untouched and the error text says why.
std::expected<void, std::string> write_file_atomically(const std::filesystem::path& target,
                                                       std::string_view bytes);

// The file's text, or "Could not read that file: {}" with the reason.
std::expected<std::string, std::string> read_backup_text(const std::filesystem::path& path,
                                                         std::size_t max_bytes = kMaxBackupBytes);

}  // namespace quillmark::storage
