/*
 * Starts helper programs with posix_spawnp and collects their results in two ways. start_command
 * and wait_for_exit form a pair: the process id from the first goes to the second, and until then
 * an ended child stays behind as a zombie. run_and_capture does the whole cycle itself, reading
 * the child's output through a pipe and returning it only after exit status 0.
 */
#include "integrations/child_process.hpp"

#include "integrations/posix_io.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace quillmark::integrations {
namespace {

// A signal can interrupt waitpid before the child ends, so EINTR tries again. On -1, errno still
// holds the reason, which wait_for_exit reports.
int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// The pointers borrow the strings' buffers, so `argv` must outlive the result. The closing null
// ends the list for posix_spawnp.
std::vector<char*> arguments(std::span<const std::string> argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  return args;
}

}  // namespace

std::expected<int, std::string> start_command(std::span<const std::string> argv) {
  if (argv.empty()) return std::unexpected(std::string(std::strerror(EINVAL)));
  auto args = arguments(argv);
  pid_t pid = 0;
  // posix_spawnp returns its error code rather than reporting it through errno.
  if (const int code = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
      code != 0) {
    return std::unexpected(std::string(std::strerror(code)));
  }
  return static_cast<int>(pid);
}

std::expected<int, std::string> wait_for_exit(int pid) {
  const int status = wait_for(static_cast<pid_t>(pid));
  if (status < 0) return std::unexpected(std::string(std::strerror(errno)));
  // A child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

std::optional<std::string> run_and_capture(std::span<const std::string> argv,
                                           std::chrono::milliseconds limit, std::size_t max_bytes) {
  if (argv.empty()) return std::nullopt;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd reader(ends[0]);
  UniqueFd writer(ends[1]);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writer.get(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  auto args = arguments(argv);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading: while it is open the pipe never reports
  // end of file, and the loop would run until the deadline.
  writer.reset();
  if (spawned != 0) return std::nullopt;

  std::string output;
  bool complete = false;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Recomputed each round, so interrupted polls and many small writes share one limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd poller{reader.get(), POLLIN, 0};
    const int ready = ::poll(&poller, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char chunk[1024];
    const ssize_t got = ::read(reader.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      complete = got == 0;
      break;
    }
    output.append(chunk, static_cast<std::size_t>(got));
    // Exactly max_bytes is accepted; one byte more leaves `complete` false, and the output is
    // discarded.
    if (output.size() > max_bytes) break;
  }
  // Comes before the wait, which would otherwise block on a child that is still running.
  if (!complete) ::kill(pid, SIGKILL);
  const int status = wait_for(pid);
  if (!complete || status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return output;
}

}  // namespace quillmark::integrations
