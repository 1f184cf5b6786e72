/*
 * Turns a sound's bytes in memory into a WAV file in a folder closed to other users, and returns
 * its path. prepare_sound_file gets the folder from private_temp_folder, keeps the file already
 * there when holds_exactly finds the same bytes in it, and otherwise replaces it. Failed system
 * calls come back as the text of their errno value.
 */
#include "app/desktop/focus_sound.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "integrations/posix_io.hpp"

namespace quillmark::app {
namespace {

using integrations::os_error_text;
using integrations::UniqueFd;

std::unexpected<std::string> os_failure(int error) { return std::unexpected(os_error_text(error)); }

// Whether `fd` is a regular file of this user holding exactly `bytes`.
bool holds_exactly(int fd, std::span<const std::uint8_t> bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
  // Comparing sizes first turns away a file of another length without reading it.
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) != bytes.size()) return false;
  std::vector<std::uint8_t> found(bytes.size());
  std::size_t have = 0;
  // One read may return fewer bytes than asked for, so reading goes on until the buffer is full. A
  // file cut short after fstat gives 0 here and counts as different.
  while (have < found.size()) {
    const ssize_t n = ::read(fd, found.data() + have, found.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    have += static_cast<std::size_t>(n);
  }
  // An empty span may have a null data pointer, which memcmp must not get even for length 0.
  return bytes.empty() || std::memcmp(found.data(), bytes.data(), bytes.size()) == 0;
}

}  // namespace

std::expected<std::filesystem::path, std::string> user_temp_dir() {
  const char* named = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset.
  const std::filesystem::path dir = named != nullptr && *named != '\0' ? named : "/tmp";
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) return os_failure(errno);
  if (!S_ISDIR(info.st_mode)) return os_failure(ENOTDIR);
  return dir;
}

std::expected<std::filesystem::path, std::string> private_temp_folder(
    const std::filesystem::path& temp_dir) {
  const auto folder = temp_dir / ("quillmark-" + std::to_string(::geteuid()));
  // A folder left by an earlier run is fine at this point; the checks on the open descriptor
  // decide whether it is used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return os_failure(errno);
  // Opened without following a link, so the checks below are about the folder itself.
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return os_failure(errno == ELOOP ? ENOTDIR : errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return os_failure(errno);
  // Another user's folder of this name could hand us files of its choosing.
  if (info.st_uid != ::geteuid()) return os_failure(EACCES);
  // A folder with mode 0755 has 055 left after the mask, so it is narrowed to 0700.
  if ((info.st_mode & 077) != 0 && ::fchmod(fd.get(), 0700) != 0) return os_failure(errno);
  return folder;
}

std::expected<std::filesystem::path, std::string> prepare_sound_file(
    const std::filesystem::path& temp_dir, std::string_view key,
    std::span<const std::uint8_t> bytes) {
  auto folder = private_temp_folder(temp_dir);
  if (!folder) return std::unexpected(folder.error());
  const auto path = *folder / ("quillmark-" + std::string(key) + "-1.wav");
  {
    // O_NONBLOCK keeps a named pipe at this path from stalling the open until a writer comes.
    UniqueFd existing(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // A file of the right length is not enough: its bytes must be ours.
    if (existing.valid() && holds_exactly(existing.get(), bytes)) return path;
  }
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto written = integrations::replace_file(path, content, 0600);
  if (!written) return std::unexpected(written.error());
  return path;
}

}  // namespace quillmark::app
