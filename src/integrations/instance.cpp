#include "integrations/instance.hpp"
#include "domain/text/unicode_text.hpp"

#include "integrations/text_rules.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <span>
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
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
      return std::nullopt;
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

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

template <class Number>
std::optional<Number> parse_hex(std::string_view text) {
  Number value{};
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.empty() || parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

// The socket tables print an address as 32-bit words in the machine's byte order: 8 digits for
// IPv4, 32 for IPv6. The bytes come back in network order.
std::optional<std::vector<std::uint8_t>> parse_table_address(std::string_view hex) {
  if (hex.size() != 8 && hex.size() != 32) return std::nullopt;
  std::vector<std::uint8_t> bytes(hex.size() / 2);
  for (std::size_t word = 0; word < hex.size() / 8; ++word) {
    const auto value = parse_hex<std::uint32_t>(hex.substr(word * 8, 8));
    if (!value) return std::nullopt;
    std::memcpy(bytes.data() + word * 4, &*value, 4);
  }
  return bytes;
}

// 127.0.0.1 or the any-address, in IPv4 or IPv4-mapped IPv6 form, or the IPv6 any-address (which
// takes IPv4 connections unless the socket is IPv6-only, which the table does not say).
bool reaches_loopback(const std::vector<std::uint8_t>& address) {
  static constexpr std::uint8_t kLoopback[4] = {127, 0, 0, 1};
  std::span<const std::uint8_t> v4(address);
  if (address.size() == 16) {
    if (std::ranges::all_of(address, [](std::uint8_t b) { return b == 0; })) return true;
    static constexpr std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (!std::ranges::equal(v4.first(12), kMapped)) return false;
    v4 = v4.last(4);
  }
  return std::ranges::equal(v4, kLoopback) ||
         std::ranges::all_of(v4, [](std::uint8_t b) { return b == 0; });
}

// The whole of a small system file; empty when it cannot be read.
std::string read_small_file(const char* path) {
  UniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC));
  std::string content;
  if (!fd.valid()) return content;
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return content;
    content.append(chunk, static_cast<std::size_t>(got));
  }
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
  std::string_view port_text = trimmed.substr(0, blank);
  if (port_text.starts_with('+')) port_text.remove_prefix(1);
  if (port_text.empty()) return std::nullopt;
  for (char c : port_text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint16_t port = 0;
  const auto parsed = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  if (parsed.ec != std::errc{} || parsed.ptr != port_text.data() + port_text.size())
    return std::nullopt;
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

std::expected<ClaimOutcome, std::string> claim(const std::filesystem::path& directory,
                                               const Message& message) {
  const std::filesystem::path dir = directory.empty() ? std::filesystem::path(".") : directory;
  const std::filesystem::path file = dir / "instance";

  if (const auto running = read_instance_file(file)) {
    // A port left behind by an ended instance may have been taken by someone else since.
    if (listener_is_ours(running->port) && hand_off(*running, message))
      return ClaimOutcome{HandedOff{}};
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
  if (auto written = replace_file(file, line, 0600); !written)
    return std::unexpected(written.error());

  return ClaimOutcome{InstanceGuard(std::move(listener), std::move(*token), file, port)};
}

InstanceGuard::~InstanceGuard() {
  if (!listener_.valid()) return;
  // A launch that found this instance unresponsive may have written its own file since.
  const auto current = read_instance_file(file_);
  if (current && current->port == port_ && current->token == token_) (void)::unlink(file_.c_str());
}

std::vector<unsigned> loopback_listener_owners(std::string_view table, std::uint16_t port) {
  std::vector<unsigned> owners;
  while (!table.empty()) {
    const auto end = table.find('\n');
    const std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);

    // "sl: local remote state tx:rx tr:when retransmits uid ..."; the heading has no "sl:".
    std::vector<std::string_view> fields;
    for (std::size_t at = 0; fields.size() < 8;) {
      at = line.find_first_not_of(' ', at);
      if (at == std::string_view::npos) break;
      const auto stop = std::min(line.find(' ', at), line.size());
      fields.push_back(line.substr(at, stop - at));
      at = stop;
    }
    if (fields.size() < 8 || !fields[0].ends_with(':') || fields[3] != "0A")
      continue;  // 0A: listening

    const std::string_view local = fields[1];
    const auto colon = local.find(':');
    if (colon == std::string_view::npos) continue;
    const auto local_port = parse_hex<std::uint16_t>(local.substr(colon + 1));
    const auto address = parse_table_address(local.substr(0, colon));
    if (!local_port || *local_port != port || !address || !reaches_loopback(*address)) continue;
    unsigned uid = 0;
    const std::string_view uid_text = fields[7];
    const auto parsed = std::from_chars(uid_text.data(), uid_text.data() + uid_text.size(), uid);
    if (parsed.ec != std::errc{} || parsed.ptr != uid_text.data() + uid_text.size()) continue;
    owners.push_back(uid);
  }
  return owners;
}

bool listener_is_ours(std::uint16_t port) {
  std::vector<unsigned> owners;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    const auto found = loopback_listener_owners(read_small_file(table), port);
    owners.insert(owners.end(), found.begin(), found.end());
  }
  const unsigned me = ::geteuid();
  return !owners.empty() && std::ranges::all_of(owners, [me](unsigned uid) { return uid == me; });
}

std::expected<std::unique_ptr<InstanceListener>, std::string> InstanceListener::start(
    InstanceGuard guard, MessagePoster post) {
  UniqueFd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!wake.valid()) return std::unexpected(last_os_error());
  // Accepting never blocks: a client that gives up between the poll and the accept is no stall.
  const int flags = ::fcntl(guard.listener(), F_GETFL);
  if (flags < 0 || ::fcntl(guard.listener(), F_SETFL, flags | O_NONBLOCK) != 0) {
    return std::unexpected(last_os_error());
  }
  std::unique_ptr<InstanceListener> listener(
      new InstanceListener(std::move(guard), std::move(post), std::move(wake)));
  try {
    listener->thread_ = std::thread(&InstanceListener::run, listener.get());
  } catch (const std::system_error& error) {
    return std::unexpected(std::string(error.what()));
  }
  return listener;
}

InstanceListener::InstanceListener(InstanceGuard guard, MessagePoster post, UniqueFd wake)
    : guard_(std::move(guard)), post_(std::move(post)), wake_(std::move(wake)) {}

InstanceListener::~InstanceListener() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    (void)!::write(wake_.get(), &one, sizeof one);
    thread_.join();
  }
}

void InstanceListener::run() {
  struct Connection {
    UniqueFd fd;
    std::string received;
    Clock::time_point deadline;
  };
  std::deque<Connection> connections;
  std::vector<pollfd> polls;
  for (;;) {
    polls.assign({pollfd{wake_.get(), POLLIN, 0}, pollfd{guard_.listener(), POLLIN, 0}});
    for (const auto& connection : connections)
      polls.push_back(pollfd{connection.fd.get(), POLLIN, 0});
    int wait_ms = -1;
    if (!connections.empty()) {
      const auto earliest =
          std::ranges::min_element(connections, {}, &Connection::deadline)->deadline;
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(earliest - Clock::now()).count();
      wait_ms = static_cast<int>(std::max<decltype(left)>(left, 0));
    }
    if (::poll(polls.data(), polls.size(), wait_ms) < 0 && errno != EINTR) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    if (polls[0].revents != 0) return;

    const auto now = Clock::now();
    std::deque<Connection> still_open;
    for (std::size_t i = 0; i < connections.size(); ++i) {
      Connection& connection = connections[i];
      if (polls[i + 2].revents != 0) {
        char chunk[4096];
        const ssize_t got = ::recv(connection.fd.get(), chunk, sizeof chunk, MSG_DONTWAIT);
        const bool ended = got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR);
        if (got > 0) connection.received.append(chunk, static_cast<std::size_t>(got));
        const Exchange exchange = read_exchange(connection.received, ended, guard_.token());
        if (exchange.complete) {
          if (exchange.message) {
            post_(exchange.message->encode());
            (void)write_all(connection.fd.get(), "ok\n");
          }
          continue;
        }
      }
      if (now < connection.deadline) still_open.push_back(std::move(connection));
    }
    connections = std::move(still_open);

    if (polls[1].revents == 0) continue;
    for (;;) {
      UniqueFd accepted(
          ::accept4(guard_.listener(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (!accepted.valid()) {
        // Out of descriptors and the like: pause briefly rather than spin on the failure.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        break;
      }
      if (connections.size() >= kConnectionLimit) connections.pop_front();
      connections.push_back(Connection{std::move(accepted), {}, Clock::now() + kExchangeTimeout});
    }
  }
}

}  // namespace quillmark::integrations::instance
