#include "integrations/instance.hpp"
#include "domain/text/unicode_text.hpp"

#include "integrations/text_rules.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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

// Reads lines from a socket until a shared deadline, so that a client trickling bytes cannot
// hold the single listener thread longer than the exchange time-out.
class LineReader {
 public:
  LineReader(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}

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
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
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

sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

std::optional<UniqueFd> connect_loopback(std::uint16_t port) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd.valid()) return std::nullopt;
  const sockaddr_in address = loopback(port);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINPROGRESS) return std::nullopt;
    pollfd poller{fd.get(), POLLOUT, 0};
    int ready;
    do {
      ready = ::poll(&poller, 1, static_cast<int>(kExchangeTimeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return std::nullopt;
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return std::nullopt;
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return std::nullopt;
  return fd;
}

// The hand-off half of a claim: true when a live instance answered "ok".
bool hand_off(const InstanceFile& file, const Message& message) {
  auto connection = connect_loopback(file.port);
  if (!connection) return false;
  set_timeouts(connection->get(), kExchangeTimeout, true);
  std::string request = file.token;
  request += '\n';
  request += message.encode();
  request += '\n';
  if (!write_all(connection->get(), request)) return false;
  LineReader reader(connection->get(), Clock::now() + kExchangeTimeout);
  const auto reply = reader.read_line();
  if (!reply || !domain::is_valid_utf8(*reply)) return false;
  return domain::trim_white_space(*reply) == "ok";
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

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
  std::string_view port_text = trimmed.substr(0, blank);
  if (port_text.starts_with('+')) port_text.remove_prefix(1);
  if (port_text.empty()) return std::nullopt;
  for (char c : port_text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint16_t port = 0;
  const auto parsed = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  if (parsed.ec != std::errc{} || parsed.ptr != port_text.data() + port_text.size()) return std::nullopt;
  const std::string_view token = domain::trim_white_space(trimmed.substr(blank + 1));
  if (token.size() != 64) return std::nullopt;
  for (char c : token) {
    if (!is_hex_digit(c)) return std::nullopt;
  }
  return InstanceFile{port, std::string(token)};
}

std::optional<InstanceFile> read_instance_file(const std::filesystem::path& file) {
  // Non-blocking so that a FIFO planted under the name cannot stall the launch.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  // Only a file this user wrote can name the instance that receives our links.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return std::nullopt;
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

std::expected<ClaimOutcome, std::string> claim(const std::filesystem::path& directory, const Message& message) {
  const std::filesystem::path dir = directory.empty() ? std::filesystem::path(".") : directory;
  const std::filesystem::path file = dir / "instance";

  if (const auto running = read_instance_file(file)) {
    if (hand_off(*running, message)) return ClaimOutcome{HandedOff{}};
  }

  UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener.valid()) return std::unexpected(last_os_error());
  const sockaddr_in address = loopback(0);
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.get(), SOMAXCONN) != 0) {
    return std::unexpected(last_os_error());
  }

  auto token = random_hex_token();
  if (!token) return std::unexpected(token.error());

  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
    return std::unexpected(last_os_error());
  }
  const std::uint16_t port = ntohs(bound.sin_port);

  if (auto made = create_private_directories(dir); !made) return std::unexpected(made.error());

  std::string line = std::to_string(port);
  line += ' ';
  line += *token;
  line += '\n';
  if (auto written = replace_file(file, line, 0600); !written) return std::unexpected(written.error());

  return ClaimOutcome{InstanceGuard(std::move(listener), std::move(*token), file, port)};
}

std::optional<Message> handle(UniqueFd connection, std::string_view token) {
  set_timeouts(connection.get(), kExchangeTimeout, false);
  LineReader reader(connection.get(), Clock::now() + kExchangeTimeout);
  const auto first = reader.read_line();
  if (!first) return std::nullopt;
  const auto second = reader.read_line();
  if (!second) return std::nullopt;
  if (!domain::is_valid_utf8(*first) || !domain::is_valid_utf8(*second)) return std::nullopt;
  if (!constant_time_equal(domain::trim_white_space(*first), token)) return std::nullopt;
  auto message = Message::decode(*second);
  if (!message) return std::nullopt;
  (void)write_all(connection.get(), "ok\n");
  return message;
}

void serve_next(const InstanceGuard& guard, const MessagePoster& post) {
  UniqueFd connection(::accept4(guard.listener(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!connection.valid()) {
    // Out of descriptors and the like: pause briefly rather than spin on the failure.
    if (errno != EINTR && errno != ECONNABORTED) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return;
  }
  if (auto message = handle(std::move(connection), guard.token())) post(message->encode());
}

void run_instance_listener(InstanceGuard guard, MessagePoster post) {
  for (;;) serve_next(guard, post);
}

std::expected<void, std::string> start_instance_listener(InstanceGuard guard, MessagePoster post) {
  try {
    std::thread(run_instance_listener, std::move(guard), std::move(post)).detach();
  } catch (const std::system_error& error) {
    return std::unexpected(std::string(error.what()));
  }
  return {};
}

}  // namespace quillmark::integrations::instance
