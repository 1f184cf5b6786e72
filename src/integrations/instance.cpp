#include "integrations/instance.hpp"
#include "domain/text/unicode_text.hpp"

#include "integrations/text_rules.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <system_error>
#include <thread>

namespace quillmark::integrations::instance {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLineLimit = 8192;
// The real file is one short line; anything much larger is not ours.
constexpr std::size_t kInstanceFileLimit = 4096;
constexpr std::string_view kOpenPrefix = "open ";

std::string last_os_error() { return os_error_text(errno); }

// Reads lines from a socket until a shared deadline, so that a silent or trickling instance
// cannot hold a launch longer than the exchange time-out.
class LineReader {
 public:
  LineReader(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}

  void extend_to(Clock::time_point deadline) { deadline_ = deadline; }

  // One line including its line feed, or what came before the end of the stream. Nothing on a
  // read error, the deadline, or a line longer than the limit.
  std::optional<std::string> read_line() {
    std::string line;
    for (;;) {
      const auto newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        line = buffer_.substr(0, newline + 1);
        buffer_.erase(0, newline + 1);
        return line;
      }
      if (buffer_.size() > kLineLimit) return std::nullopt;
      if (ended_) {
        line = std::move(buffer_);
        buffer_.clear();
        return line;
      }
      if (!fill()) return std::nullopt;
    }
  }

 private:
  bool fill() {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) return false;
    pollfd poller{fd_, POLLIN, 0};
    const int ready = ::poll(&poller, 1, static_cast<int>(left.count()));
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return false;
    char chunk[4096];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    if (got == 0) {
      ended_ = true;
      return true;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int fd_;
  Clock::time_point deadline_;
  std::string buffer_;
  bool ended_ = false;
};

void set_timeouts(int fd, std::chrono::milliseconds limit, bool write_too) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(limit.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
  // A failure leaves the socket without a limit, which the shared deadline still bounds.
  (void)::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  if (write_too) (void)::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

constexpr std::string_view kSocketPrefix = "instance-";
constexpr int kHandOffAttempts = 2;
constexpr std::size_t kSocketDigits = 16;

// Calls `use` with a socket address for `path`. A path too long for the address goes through a
// descriptor of its folder ("/proc/self/fd/N/name"), which always fits.
template <class Use>
auto with_address(const std::filesystem::path& path, Use use) -> decltype(use(sockaddr_un{})) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string text = path.native();
  UniqueFd folder;
  if (text.size() >= sizeof address.sun_path) {
    folder = UniqueFd(::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return use(std::nullopt);
    text = "/proc/self/fd/" + std::to_string(folder.get()) + "/" + path.filename().native();
    if (text.size() >= sizeof address.sun_path) {
      errno = ENAMETOOLONG;
      return use(std::nullopt);
    }
  }
  std::memcpy(address.sun_path, text.data(), text.size());
  return use(address);
}

bool is_ours(int fd) {
  const auto uid = peer_uid(fd);
  return uid && *uid == ::geteuid();
}

constexpr std::string_view kWaitReply = "wait";
constexpr std::string_view kWaitLine = "wait\n";
constexpr std::string_view kFailedPrefix = "failed ";
// A claim that finds the instance it waited on gone reads the file again this often at most.
constexpr int kClaimRounds = 4;
// The part of a start's error that goes into the reply line.
constexpr std::size_t kFailureLimit = 4096;

enum class HandOff { Accepted, NoListener, NoAnswer, Failed, Gone };

struct HandOffResult {
  HandOff outcome;
  std::string error;  // Failed only
};

// The hand-off half of a claim: Accepted when a live instance of this user answered "ok"
// (after any number of "wait" while it was starting); Failed when it said it could not start;
// Gone when it was starting and then ended without a word.
HandOffResult hand_off(const std::filesystem::path& socket, const std::string& token,
                       const Message& message) {
  auto connection = connect_to(socket);
  if (!connection) {
    return {connection.error() == ECONNREFUSED || connection.error() == ENOENT ? HandOff::NoListener
                                                                               : HandOff::NoAnswer,
            {}};
  }
  // Whoever listens there must be this user before the token and the link go out.
  if (!is_ours(connection->get())) return {HandOff::NoAnswer, {}};
  std::string request = token;
  request += '\n';
  request += message.encode();
  request += '\n';
  if (!write_all(connection->get(), request)) return {HandOff::NoAnswer, {}};
  const auto started = Clock::now();
  LineReader reader(connection->get(), started + kExchangeTimeout);
  bool waited = false;
  for (;;) {
    const auto reply = reader.read_line();
    if (!reply || !domain::is_valid_utf8(*reply)) return {HandOff::NoAnswer, {}};
    const std::string_view line = domain::trim_white_space(*reply);
    if (line == "ok") return {HandOff::Accepted, {}};
    if (line.starts_with(kFailedPrefix))
      return {HandOff::Failed, std::string(line.substr(kFailedPrefix.size()))};
    if (line == kWaitReply && Clock::now() - started < kStartWaitLimit) {
      waited = true;
      reader.extend_to(Clock::now() + kExchangeTimeout);
      continue;
    }
    return {waited && reply->empty() ? HandOff::Gone : HandOff::NoAnswer, {}};
  }
}

// The error of a start as one line of the reply: control characters become blanks, and a long
// text is cut at a character boundary.
std::string failure_line(std::string_view error) {
  std::string line(kFailedPrefix);
  std::size_t size = std::min(error.size(), kFailureLimit);
  while (size > 0 && size < error.size() &&
         (static_cast<unsigned char>(error[size]) & 0xC0) == 0x80)
    --size;
  for (const char c : error.substr(0, size))
    line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  if (line.size() == kFailedPrefix.size()) line += "the program could not start";
  line += '\n';
  return line;
}

// The longest a launch waits for another's claim to finish before going on without the lock.
constexpr std::chrono::seconds kClaimLockWait{5};

// Held while a claim reads the instance file and, when no live instance is named there, writes
// its own, so that launches in the same instant never both take the planner. The folder itself
// is locked, which adds nothing to it. Where it cannot be locked (some network file systems), or
// another holder keeps it too long, the claim goes on without.
class ClaimLock {
 public:
  explicit ClaimLock(const std::filesystem::path& dir)
      : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!fd_.valid()) return;
    const auto give_up = Clock::now() + kClaimLockWait;
    while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= give_up) {
        fd_.reset();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Closing the descriptor releases the lock.
  void release() { fd_.reset(); }

 private:
  UniqueFd fd_;
};

// Removes a socket this user left behind in a crash; anything else under the name stays.
void remove_stale_socket(const std::filesystem::path& socket) {
  struct stat info {};
  if (::lstat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid())
    (void)::unlink(socket.c_str());
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Where one connection's exchange stands: complete once both lines are in (or the client has
// ended or overrun the limit), with the request only when the token and the request were right.
struct Exchange {
  bool complete = false;
  std::optional<Message> message;
};

Exchange read_exchange(std::string_view received, bool ended, std::string_view token) {
  const auto first_end = received.find('\n');
  const auto second_end =
      first_end == std::string_view::npos ? first_end : received.find('\n', first_end + 1);
  if (second_end == std::string_view::npos && !ended) {
    return Exchange{received.size() > 2 * kLineLimit, std::nullopt};
  }
  if (first_end == std::string_view::npos) return Exchange{true, std::nullopt};
  const std::string_view first = received.substr(0, first_end + 1);
  const std::string_view second = received.substr(first_end + 1, second_end - first_end);
  if (first.size() > kLineLimit || second.size() > kLineLimit) return Exchange{true, std::nullopt};
  if (!domain::is_valid_utf8(first) || !domain::is_valid_utf8(second))
    return Exchange{true, std::nullopt};
  if (!constant_time_equal(domain::trim_white_space(first), token))
    return Exchange{true, std::nullopt};
  return Exchange{true, Message::decode(second)};
}

}  // namespace

std::string Message::encode() const {
  if (const auto* open = std::get_if<Open>(&request)) return std::string(kOpenPrefix) + open->link;
  return "show";
}

std::optional<Message> Message::decode(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  if (text == "show") return Message::show();
  if (text.starts_with(kOpenPrefix)) {
    const std::string_view link = text.substr(kOpenPrefix.size());
    if (link.empty() || link.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    return Message::open(std::string(link));
  }
  return std::nullopt;
}

std::optional<InstanceFile> parse_instance_file(std::string_view content) {
  if (!domain::is_valid_utf8(content)) return std::nullopt;
  const std::string_view trimmed = domain::trim_white_space(content);
  const auto blank = trimmed.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view socket = trimmed.substr(0, blank);
  if (socket.size() != kSocketPrefix.size() + kSocketDigits || !socket.starts_with(kSocketPrefix))
    return std::nullopt;
  for (char c : socket.substr(kSocketPrefix.size())) {
    if (!is_hex_digit(c) || (c >= 'A' && c <= 'F')) return std::nullopt;
  }
  const std::string_view token = domain::trim_white_space(trimmed.substr(blank + 1));
  if (token.size() != 64) return std::nullopt;
  for (char c : token) {
    if (!is_hex_digit(c)) return std::nullopt;
  }
  return InstanceFile{std::string(socket), std::string(token)};
}

std::optional<InstanceFile> read_instance_file(const std::filesystem::path& file) {
  // Non-blocking so that a FIFO planted under the name cannot stall the launch.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  // Only a file this user wrote can name the instance that receives our links.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    return std::nullopt;
  std::string content;
  char chunk[1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(chunk, static_cast<std::size_t>(got));
    if (content.size() > kInstanceFileLimit) return std::nullopt;
  }
  return parse_instance_file(content);
}

std::optional<unsigned> peer_uid(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      size != sizeof credentials)
    return std::nullopt;
  return credentials.uid;
}

std::expected<UniqueFd, int> connect_to(const std::filesystem::path& path) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return std::unexpected(errno);
  // A busy listener's full queue makes the connect wait, up to the send time-out.
  set_timeouts(fd.get(), kExchangeTimeout, true);
  const bool connected = with_address(path, [&](std::optional<sockaddr_un> address) {
    return address &&
           ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  });
  if (!connected) return std::unexpected(errno);
  return fd;
}

std::optional<std::string> unshared_folder_problem(const std::filesystem::path& directory) {
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) return last_os_error();
  if (!S_ISDIR(info.st_mode)) return os_error_text(ENOTDIR);
  if (info.st_uid != ::geteuid()) return directory.string() + " belongs to another user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return directory.string() + " can be written by other users";
  return std::nullopt;
}

namespace {

// The rest of a claim, under its lock: a socket of this launch's own, listening, named in the
// file. A guard dropped on a failure takes the lock itself, so the lock goes first.
std::expected<ClaimOutcome, std::string> take_over(const std::filesystem::path& dir,
                                                   const std::filesystem::path& file,
                                                   ClaimLock& lock) {
  auto token = random_hex_token();
  if (!token) return std::unexpected(token.error());
  auto name_digits = random_hex_token();
  if (!name_digits) return std::unexpected(name_digits.error());
  const std::string socket_name =
      std::string(kSocketPrefix) + name_digits->substr(0, kSocketDigits);
  const auto socket = dir / socket_name;

  UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener.valid()) return std::unexpected(last_os_error());
  const bool bound = with_address(socket, [&](std::optional<sockaddr_un> address) {
    return address && ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address),
                             sizeof *address) == 0;
  });
  if (!bound) return std::unexpected(last_os_error());
  // The guard owns the socket from here on, so every failure below removes it.
  InstanceGuard guard(std::move(listener), std::move(*token), file, socket_name);
  // The folder keeps other users out already; the socket's own mode says the same.
  if (::chmod(socket.c_str(), 0600) != 0 || ::listen(guard.listener(), SOMAXCONN) != 0) {
    const auto error = last_os_error();
    lock.release();
    return std::unexpected(error);
  }

  std::string line = socket_name;
  line += ' ';
  line += guard.token();
  line += '\n';
  if (auto written = replace_file(file, line, 0600); !written) {
    lock.release();
    return std::unexpected(written.error());
  }
  return ClaimOutcome{std::move(guard)};
}

}  // namespace

std::expected<ClaimOutcome, std::string> claim(const std::filesystem::path& directory,
                                               const Message& message) {
  const std::filesystem::path dir = directory.empty() ? std::filesystem::path(".") : directory;
  const std::filesystem::path file = dir / "instance";
  if (auto made = create_private_directories(dir); !made) return std::unexpected(made.error());
  if (auto problem = unshared_folder_problem(dir)) return std::unexpected(std::move(*problem));

  // The file is read again after every instance found gone, silent or ended: another launch may
  // have taken over meanwhile. Only a file that still names the instance passed over is
  // replaced, and only under the lock.
  std::optional<InstanceFile> passed_over;
  for (int round = 0;; ++round) {
    ClaimLock lock(dir);
    const auto running = read_instance_file(file);
    if (!running || running == passed_over || round == kClaimRounds)
      return take_over(dir, file, lock);
    lock.release();
    const auto socket = dir / running->socket;
    // A live instance on a busy machine may miss one exchange's time-out: it gets a second
    // chance before this launch takes over.
    for (int attempt = 0; attempt < kHandOffAttempts; ++attempt) {
      const HandOffResult result = hand_off(socket, running->token, message);
      if (result.outcome == HandOff::Accepted) return ClaimOutcome{HandedOff{}};
      if (result.outcome == HandOff::Failed) return ClaimOutcome{StartFailed{result.error}};
      if (result.outcome == HandOff::NoListener) {
        remove_stale_socket(socket);  // a crashed instance's
        break;
      }
      if (result.outcome == HandOff::Gone) break;
    }
    passed_over = running;
  }
}

InstanceGuard::~InstanceGuard() {
  if (!listener_.valid()) return;
  (void)::unlink(socket_path().c_str());
  // A launch that found this instance unresponsive may have written its own file since.
  const ClaimLock lock(file_.parent_path());
  const auto current = read_instance_file(file_);
  if (current && current->socket == socket_name_ && current->token == token_)
    (void)::unlink(file_.c_str());
}

std::expected<std::unique_ptr<InstanceListener>, std::string> InstanceListener::start(
    InstanceGuard guard) {
  UniqueFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wake.valid()) return std::unexpected(last_os_error());
  // Accepting never blocks: a client that gives up between the poll and the accept is no stall.
  const int flags = ::fcntl(guard.listener(), F_GETFL);
  if (flags < 0 || ::fcntl(guard.listener(), F_SETFL, flags | O_NONBLOCK) != 0) {
    return std::unexpected(last_os_error());
  }
  std::unique_ptr<InstanceListener> listener(
      new InstanceListener(std::move(guard), std::move(wake)));
  try {
    listener->thread_ = std::thread(&InstanceListener::run, listener.get());
  } catch (const std::system_error& error) {
    return std::unexpected(std::string(error.what()));
  }
  return listener;
}

std::expected<std::unique_ptr<InstanceListener>, std::string> InstanceListener::start(
    InstanceGuard guard, MessagePoster post) {
  auto started = start(std::move(guard));
  if (started) (*started)->deliver(std::move(post));
  return started;
}

InstanceListener::InstanceListener(InstanceGuard guard, UniqueFd wake)
    : guard_(std::move(guard)), wake_(std::move(wake)) {}

InstanceListener::~InstanceListener() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake();
    thread_.join();
  }
}

void InstanceListener::wake() {
  const std::uint64_t one = 1;
  (void)!::write(wake_.get(), &one, sizeof one);
}

void InstanceListener::vouch() {
  {
    std::lock_guard lock(mutex_);
    if (verdict_ != Verdict::Starting) return;
    verdict_ = Verdict::Open;
  }
  wake();
}

void InstanceListener::refuse(std::string error) {
  {
    std::lock_guard lock(mutex_);
    if (verdict_ != Verdict::Starting) return;
    verdict_ = Verdict::Failed;
    failure_ = failure_line(error);
    held_.clear();
  }
  wake();
}

void InstanceListener::deliver(MessagePoster post) {
  {
    std::lock_guard lock(mutex_);
    post_ = std::move(post);
    for (auto& text : held_) post_(std::move(text));
    held_.clear();
  }
  vouch();
}

bool InstanceListener::accept_request(std::string text) {
  std::lock_guard lock(mutex_);
  if (post_) {
    post_(std::move(text));
    return true;
  }
  if (held_.size() >= kHeldLimit) return false;
  held_.push_back(std::move(text));
  return true;
}

void InstanceListener::run() {
  struct Connection {
    UniqueFd fd;
    std::string received;
    Clock::time_point deadline;
  };
  // A launch whose request came while the program was starting, told "wait" until the verdict.
  struct Waiting {
    UniqueFd fd;
    std::string request;
    Clock::time_point next_beat;
  };
  std::deque<Waiting> waiting;
  // Answers a complete request as the verdict stands; true when it waits for the verdict.
  const auto answer = [this, &waiting](UniqueFd& fd, std::string request) {
    Verdict verdict;
    std::string failure;
    bool room = true;
    {
      std::lock_guard lock(mutex_);
      verdict = verdict_;
      failure = failure_;
      room = held_.size() + waiting.size() < kHeldLimit;
    }
    switch (verdict) {
      case Verdict::Open:
        if (accept_request(std::move(request))) (void)write_all(fd.get(), "ok\n");
        return false;
      case Verdict::Failed: (void)write_all(fd.get(), failure); return false;
      case Verdict::Starting:
        // Beyond the limit a launch gets no answer (and opens its own window) rather than a false
        // "ok".
        if (!room || !write_all(fd.get(), kWaitLine)) return false;
        waiting.push_back(Waiting{std::move(fd), std::move(request), Clock::now() + kWaitBeat});
        return true;
    }
    return false;
  };
  // Reads what has arrived; true once the exchange is over (answered, refused or waiting).
  const auto serve = [this, &answer](Connection& connection) {
    for (;;) {
      char chunk[4096];
      const ssize_t got = ::recv(connection.fd.get(), chunk, sizeof chunk, MSG_DONTWAIT);
      if (got < 0 && errno == EINTR) continue;
      const bool ended = got == 0 || (got < 0 && errno != EAGAIN);
      if (got > 0) connection.received.append(chunk, static_cast<std::size_t>(got));
      const Exchange exchange = read_exchange(connection.received, ended, guard_.token());
      if (exchange.complete) {
        if (exchange.message) answer(connection.fd, exchange.message->encode());
        return true;
      }
      if (got <= 0) return false;
    }
  };
  // Once the verdict is in, every waiting launch hears it; until then each hears "wait" again.
  const auto tell_waiting = [this, &waiting, &answer] {
    if (waiting.empty()) return;
    bool decided;
    {
      std::lock_guard lock(mutex_);
      decided = verdict_ != Verdict::Starting;
    }
    const auto now = Clock::now();
    std::deque<Waiting> still;
    for (auto& launch : waiting) {
      if (decided) {
        (void)answer(launch.fd, std::move(launch.request));
      } else if (now < launch.next_beat) {
        still.push_back(std::move(launch));
      } else if (write_all(launch.fd.get(), kWaitLine)) {  // a launch that gave up is dropped
        launch.next_beat = now + kWaitBeat;
        still.push_back(std::move(launch));
      }
    }
    waiting = std::move(still);
  };
  std::deque<Connection> connections;
  std::vector<pollfd> polls;
  for (;;) {
    polls.assign({pollfd{wake_.get(), POLLIN, 0}, pollfd{guard_.listener(), POLLIN, 0}});
    std::optional<Clock::time_point> earliest;
    for (const auto& connection : connections) {
      polls.push_back(pollfd{connection.fd.get(), POLLIN, 0});
      earliest = std::min(earliest.value_or(connection.deadline), connection.deadline);
    }
    for (const auto& launch : waiting)
      earliest = std::min(earliest.value_or(launch.next_beat), launch.next_beat);
    int wait_ms = -1;
    if (earliest) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(*earliest - Clock::now()).count();
      wait_ms = static_cast<int>(std::max<decltype(left)>(left, 0));
    }
    if (::poll(polls.data(), polls.size(), wait_ms) < 0 && errno != EINTR) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    if (polls[0].revents != 0) {
      std::uint64_t count = 0;
      (void)!::read(wake_.get(), &count, sizeof count);
    }
    // A verdict given just before the stop still reaches the launches waiting for it.
    tell_waiting();
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }

    const auto now = Clock::now();
    std::deque<Connection> still_open;
    for (std::size_t i = 0; i < connections.size(); ++i) {
      Connection& connection = connections[i];
      if (polls[i + 2].revents != 0 && serve(connection)) continue;
      if (now < connection.deadline) still_open.push_back(std::move(connection));
    }
    connections = std::move(still_open);

    if (polls[1].revents == 0) continue;
    // A round accepts at most the limit, so that a flood of new connections cannot push out one
    // whose request is arriving before it has been read.
    for (std::size_t round = 0; round < kConnectionLimit; ++round) {
      UniqueFd accepted(
          ::accept4(guard_.listener(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (!accepted.valid()) {
        // Out of descriptors and the like: pause briefly rather than spin on the failure.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        break;
      }
      if (!is_ours(accepted.get())) continue;
      // A launch writes its whole request right after connecting, so it is usually complete
      // here already and never waits behind a crowd of idle connections.
      Connection connection{std::move(accepted), {}, Clock::now() + kExchangeTimeout};
      if (serve(connection)) continue;
      if (connections.size() >= kConnectionLimit) connections.pop_front();
      connections.push_back(std::move(connection));
    }
  }
}

}  // namespace quillmark::integrations::instance
