/*
 * Reads a file into memory under a byte limit and turns a refusal into a message to show.
 * read_regular_file does the bounded read and names the kind of refusal, read_text_file adds the
 * schedule wording and the UTF-8 check, and pick_text_file puts the dialog in front. A caller that
 * needs other wording can use read_regular_file directly, as the handout import does.
 */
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

// Closes the descriptor on every way out of the read. Copying is deleted so that it is closed
// once, and a negative value from a failed open is left alone.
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

std::expected<std::string, ReadRefusal> read_regular_file(const std::filesystem::path& path,
                                                          std::uint64_t limit) {
  using Kind = ReadRefusal::Kind;
  // Reads errno when called, so it must directly follow the failed call, before anything else can
  // change errno.
  const auto system = [] { return std::unexpected(ReadRefusal{Kind::System, errno_text(errno)}); };
  const auto too_large = [] { return std::unexpected(ReadRefusal{Kind::TooLarge, {}}); };
  // O_NONBLOCK keeps a FIFO from holding the window while it waits for a writer; the checks
  // below run on the opened file itself, so it cannot be swapped between check and read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return system();
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return system();
  if (!S_ISREG(info.st_mode)) return std::unexpected(ReadRefusal{Kind::NotRegular, {}});
  if (static_cast<std::uint64_t>(info.st_size) > limit) return too_large();
  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      // The file may have grown since fstat: read on, but never past the limit.
      if (text.size() > limit) return too_large();
      // The buffer may reach one byte past the limit, which is how an oversized file shows itself.
      // With a limit of 100 and a file of 100 bytes it grows to 101: a read of 0 ends the loop
      // with 100 bytes, while one more byte fills it and is refused.
      text.resize(std::min<std::size_t>(text.size() + 65'536, static_cast<std::size_t>(limit) + 1));
    }
    const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      // A signal interrupted the read before any data came, so it is tried again.
      if (errno == EINTR) continue;
      return system();
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  // Cuts off the unfilled tail, which is there when the file is shorter than the buffer.
  text.resize(filled);
  if (text.size() > limit) return too_large();
  return text;
}

PickedText read_text_file(const std::filesystem::path& path, std::uint64_t limit) {
  auto bytes = read_regular_file(path, limit);
  if (!bytes) {
    switch (bytes.error().kind) {
      case ReadRefusal::Kind::System: return read_problem(bytes.error().system_text);
      case ReadRefusal::Kind::NotRegular: return read_problem("it is not a regular file");
      case ReadRefusal::Kind::TooLarge:
        return FileProblem{"That file is too large to be a schedule."};
    }
    return read_problem(bytes.error().system_text);
  }
  if (!domain::is_valid_utf8(*bytes)) return read_problem("its text is not UTF-8");
  return FileText{std::move(*bytes)};
}

PickedText pick_text_file(const FileQuestion& question) {
  auto path = file_chooser().open_path(question.title, question.filter);
  // A cancelled dialog gives the empty alternative, which is not a problem to report.
  if (!path) return std::monostate{};
  return read_text_file(*path, kScheduleFileLimit);
}

}  // namespace quillmark::app
