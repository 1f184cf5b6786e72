#pragma once
// Small POSIX helpers: an owning file descriptor, error texts in the house style, whole writes.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillmark::integrations {

// Owns one file descriptor and closes it when dropped.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();
  void reset();

 private:
  int fd_ = -1;
};

// "No such file or directory (os error 2)".
std::string os_error_text(int error_number);

// Writes every byte, retrying after signals; sockets never raise SIGPIPE. False on failure
// (errno tells why).
bool write_all(int fd, std::string_view bytes);

// Creates `directory` and its missing parents with access for the owner only (0700); folders
// that exist already are left as they are. Errors are the operating system's texts.
std::expected<void, std::string> create_private_directories(const std::filesystem::path& directory);

// Replaces `target` whole: writes a temporary file beside it ("<name>.<pid>", created
// exclusively, never through a link, with `mode`), then renames it onto `target`, so a reader
// sees the old content or the new, never a mix. Errors are the operating system's texts.
std::expected<void, std::string> replace_file(const std::filesystem::path& target,
                                              std::string_view content, unsigned mode);

}  // namespace quillmark::integrations
