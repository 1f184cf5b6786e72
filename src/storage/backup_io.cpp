/*
 * Writes go to a temporary sibling that takes the target's name only after its bytes are complete
 * and synced. Reads check the opened descriptor, then gather the content in chunks and accept it
 * only as valid UTF-8. Both functions return system failures as text and leave closing to a small
 * guard object.
 */
#include "storage/backup_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "domain/text/unicode_text.hpp"

namespace quillmark::storage {

namespace {

std::string errno_text(int err) { return std::strerror(err); }

// Closes the descriptor on every path out.
struct Fd {
  // Negative means nothing to close, which covers a failed open and a descriptor already closed by
  // hand.
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::unexpected<std::string> cannot_read(const std::string& why) {
  return std::unexpected("Could not read that file: " + why);
}

}  // namespace

std::expected<void, std::string> write_file_atomically(const std::filesystem::path& target,
                                                       std::string_view bytes) {
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  std::string name = ".";
  name += target.filename().string();
  // mkstemp requires the six X's at the end and replaces them in place, so temp holds the real
  // name afterwards. For plan.json the pattern is .plan.json.XXXXXX.
  name += ".XXXXXX";
  std::string temp = (dir / name).string();
  Fd out{::mkstemp(temp.data())};
  if (out.fd < 0) return std::unexpected(errno_text(errno));
  // The error number arrives by value, so the unlink cannot overwrite errno before it becomes
  // text.
  const auto fail = [&](int err) -> std::expected<void, std::string> {
    ::unlink(temp.c_str());
    return std::unexpected(errno_text(err));
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    // A write may take fewer bytes than asked, so the next pass resumes after those accepted.
    done += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file readable by its owner alone; 0644 lets others read it too. The sync
  // comes before the rename so the new name never precedes its data.
  if (::fchmod(out.fd, 0644) != 0 || ::fsync(out.fd) != 0) return fail(errno);
  const int closed = ::close(out.fd);
  // Cleared even when close failed, or the destructor would close the same number a second time.
  out.fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  return {};
}

std::expected<std::string, std::string> read_backup_text(const std::filesystem::path& path,
                                                         std::size_t max_bytes) {
  // O_NONBLOCK: a FIFO or a device would otherwise hold the window until someone writes to it.
  // It is refused below, on the opened file itself; a regular file reads the same either way.
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (in.fd < 0) return cannot_read(errno_text(errno));
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return cannot_read(errno_text(errno));
  if (!S_ISREG(st.st_mode)) return cannot_read("it is not a regular file.");
  const auto too_big = [&] {
    return cannot_read("it is larger than " + std::to_string(max_bytes / (1024 * 1024)) +
                       " MB, which no QuillMark backup is.");
  };
  // Tested before the reserve below, so an oversized file costs no allocation. A file of exactly
  // max_bytes passes.
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return too_big();
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return cannot_read(errno_text(errno));
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > max_bytes) return too_big();  // grew while read
    text.append(buffer, static_cast<std::size_t>(n));
  }
  // Checked on the whole text, since a multibyte character may straddle two reads.
  if (!domain::is_valid_utf8(text)) return cannot_read("it is not UTF-8 text.");
  return text;
}

}  // namespace quillmark::storage
