/*
 * Runs a PDF reader as a child process and turns what it prints into numbered pages or one
 * sentence for the student. read_pdf checks the size, spawns the program with its output on a
 * pipe, drains that pipe on a second thread while polling for the child's exit, and kills the
 * child when time runs out. The child is reaped before the reader's result is taken, and pdf_pages
 * sees the text only after a zero exit status.
 */
#include "app/features/imports/handout_pdf.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include "app/life/pdf_child.hpp"
#include "domain/text/unicode_text.hpp"

extern char** environ;

namespace quillmark::app::handout {

namespace {

using domain::handout::HandoutPage;

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\v\f");
  return text.substr(first, last - first + 1);
}

// A blank run is only remembered, and written once another line follows, so leading and trailing
// blanks vanish: "\na\n\n\nb\n" becomes "a\n\nb".
std::string tidy_page(std::string_view piece) {
  std::string out;
  bool pending_blank = false;
  std::size_t start = 0;
  while (start <= piece.size()) {
    auto end = piece.find('\n', start);
    if (end == std::string_view::npos) end = piece.size();
    std::string_view line = domain::trim_white_space(piece.substr(start, end - start));
    if (line.empty()) {
      pending_blank = !out.empty();
    } else {
      if (!out.empty()) out += pending_blank ? "\n\n" : "\n";
      out += line;
      pending_blank = false;
    }
    start = end + 1;
  }
  return out;
}

// A read stopped at the limit can cut a character in half; the broken bytes are then replaced
// rather than passed on.
std::string lossy_text(std::string_view bytes) {
  if (domain::is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  for (char32_t c : domain::decode_utf8_lossy(bytes)) domain::append_utf8(out, c);
  return out;
}

// Sole owner of a descriptor, with -1 for none. Copying is deleted because two owners would close
// the same number twice, possibly after it was reused.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Blocks until the child is gone, repeating a wait cut short by a signal.
void reap(pid_t pid) {
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void kill_and_reap(pid_t pid) {
  ::kill(pid, SIGKILL);
  reap(pid);
}

}  // namespace

// The piece after the last form feed is looked at too: "A\f\fB\f" gives the pieces A, empty, B,
// empty and so pages 1 and 3.
PdfOutcome pdf_pages(std::string_view output) {
  std::vector<HandoutPage> pages;
  std::uint64_t number = 1;
  std::size_t start = 0;
  while (start <= output.size()) {
    auto end = output.find('\f', start);
    if (end == std::string_view::npos) end = output.size();
    std::string text = tidy_page(output.substr(start, end - start));
    if (!trim(text).empty()) pages.push_back({std::move(text), number});
    ++number;
    start = end + 1;
  }
  if (pages.empty()) return std::string(kPdfNoText);
  return pages;
}

std::expected<std::string, int> read_child_output(int fd, std::size_t limit) {
  Fd pipe(fd);
  std::string bytes;
  std::vector<char> buffer(65'536);
  while (bytes.size() < limit) {
    const std::size_t want = std::min(buffer.size(), limit - bytes.size());
    const ssize_t got = ::read(pipe.get(), buffer.data(), want);
    if (got < 0) {
      if (errno == EINTR) continue;
      // errno is copied here before the Fd destructor closes the pipe and may change it.
      return std::unexpected(errno);
    }
    if (got == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  pipe.reset();
  return lossy_text(bytes);
}

std::filesystem::path own_executable() {
  // The link itself, not the path it names: once an upgrade replaces or removes the program
  // file, that path ends in " (deleted)" and cannot be started, while the link still opens the
  // running program.
  static const std::filesystem::path self = "/proc/self/exe";
  if (::access(self.c_str(), X_OK) != 0) return {};
  return self;
}

PdfOutcome read_pdf(const std::filesystem::path& file, const std::filesystem::path& program,
                    const PdfReadLimits& limits) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    return "Could not open the file: " + std::system_category().message(errno);
  }
  // 26,214,400 bytes is 25 * 1,048,576; a file of exactly that size is still read.
  if (static_cast<std::uint64_t>(info.st_size) > limits.largest_file) {
    return std::string(kPdfTooLarge);
  }
  if (program.empty()) return std::string(kPdfReadFailed);

  int ends[2];
  // Close-on-exec keeps both original ends out of the child; the duplicate made on descriptor 1
  // below lacks the flag and survives.
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::string(kPdfReadFailed);
  Fd read_end(ends[0]);
  Fd write_end(ends[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, write_end.get(), 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program_arg = program.string();
  std::string flag(kReadPdfFlag);
  std::string path_arg = file.string();
  char* argv[] = {program_arg.data(), flag.data(), path_arg.data(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  write_end.reset();  // the child holds the only writer now: its exit ends the read
  if (spawned != 0) return std::string(kPdfReadFailed);

  // Draining must run beside the wait: a child that fills the pipe's buffer blocks until someone
  // reads, and would never exit. release() hands the descriptor to read_child_output, which closes
  // it.
  auto reader = std::async(std::launch::async, [fd = read_end.release(), limit = limits.output] {
    return read_child_output(fd, limit);
  });

  const auto started = std::chrono::steady_clock::now();
  bool failed = false;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) break;
    if (ended < 0 && errno == EINTR) continue;
    // With the defaults a running child is polled every 40 ms and killed once 20 s have passed.
    // Killing it also closes its end of the pipe, so reader.get() below can return.
    if (ended < 0 ||
        std::chrono::steady_clock::now() - started >= std::chrono::seconds(limits.time_limit)) {
      kill_and_reap(pid);
      // reap discards the exit status, so `status` can't tell of the kill and this flag does.
      failed = true;
      break;
    }
    std::this_thread::sleep_for(limits.poll);
  }
  auto text = reader.get();
  if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::string(kPdfReadFailed);
  }
  return pdf_pages(text ? *text : std::string());
}

}  // namespace quillmark::app::handout
