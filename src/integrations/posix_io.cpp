/*
 * Wraps the system calls for descriptors, folders and files so that failures come back as values.
 * replace_file builds on the rest: UniqueFd holds the temporary file, write_all fills it and
 * os_error_text words the failure. Error texts are made from errno, so each is built before
 * another call can change it.
 */
#include "integrations/posix_io.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillmark::integrations {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a self-move would close the descriptor it is meant to keep.
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() { reset(); }

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string os_error_text(int error_number) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not live in the buffer.
  const char* text = strerror_r(error_number, buffer, sizeof buffer);
  return std::string(text) + " (os error " + std::to_string(error_number) + ")";
}

bool write_all(int fd, std::string_view bytes) {
  struct stat info {};
  // send works on sockets only, and write has no flag against SIGPIPE, so the kind of descriptor
  // picks the call.
  const bool is_socket = ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
  while (!bytes.empty()) {
    const ssize_t written = is_socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                      : ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A call may accept only part: if 4 of 10 bytes go out, the next turn sends the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::expected<void, std::string> create_private_directories(
    const std::filesystem::path& directory) {
  std::filesystem::path partial;
  for (const auto& part : directory) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    // Saved at once, because the stat below may overwrite errno.
    const int error = errno;
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder.
    if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    return std::unexpected(os_error_text(error == EEXIST ? ENOTDIR : error));
  }
  return {};
}

std::expected<void, std::string> replace_file(const std::filesystem::path& target,
                                              std::string_view content, unsigned mode) {
  std::filesystem::path temporary = target;
  temporary += "." + std::to_string(::getpid());
  const auto failure = [] { return std::unexpected(os_error_text(errno)); };
  // A leftover from an earlier process with the same id; unlinking removes a link, not its target.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return failure();
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     static_cast<mode_t>(mode)));
  if (!fd.valid()) return failure();
  if (!write_all(fd.get(), content)) return failure();
  // Closed by hand before the rename, because close can still report a write error; release keeps
  // the destructor from closing the number twice.
  if (::close(fd.release()) != 0) return failure();
  if (::rename(temporary.c_str(), target.c_str()) != 0) return failure();
  return {};
}

}  // namespace quillmark::integrations
