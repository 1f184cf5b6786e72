#include "app/features/imports/file_chooser.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

FileProblem read_problem(std::string_view why) {
  return FileProblem{"Could not read that file: " + std::string(why)};
}

std::string errno_text(int error) { return std::system_category().message(error); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

PickedText read_text_file(const std::filesystem::path& path, std::uint64_t limit) {
  // O_NONBLOCK keeps a FIFO from holding the window while it waits for a writer; the checks
  // below run on the opened file itself, so it cannot be swapped between check and read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return read_problem(errno_text(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return read_problem(errno_text(errno));
  if (!S_ISREG(info.st_mode)) return read_problem("it is not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    return FileProblem{"That file is too large to be a schedule."};
  }
  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      // The file may have grown since fstat: read on, but never past the limit.
      if (text.size() > limit) return FileProblem{"That file is too large to be a schedule."};
      text.resize(std::min<std::size_t>(text.size() + 65'536, static_cast<std::size_t>(limit) + 1));
    }
    const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return read_problem(errno_text(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  if (text.size() > limit) return FileProblem{"That file is too large to be a schedule."};
  if (!domain::is_valid_utf8(text)) return read_problem("its text is not UTF-8");
  return FileText{std::move(text)};
}

PickedText pick_text_file(const FileQuestion& question) {
  auto path = file_chooser().open_path(question.title, question.filter);
  if (!path) return std::monostate{};
  return read_text_file(*path, kScheduleFileLimit);
}

}  // namespace quillmark::app
