#pragma once
// One running copy per database directory. The first launch listens on a loopback port and
// publishes the port and a random token in the file "instance"; a later launch hands its request
// to that listener and ends, once the listener on that port is known to be this user's. The
// exchange is one connection: the token and the request, each followed by a line feed, answered
// by "ok\n" only when both were right. The file goes when the instance ends.

#include "integrations/posix_io.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace quillmark::integrations::instance {

// Every blocking step of the exchange, on either side, is bounded by this.
inline constexpr std::chrono::milliseconds kExchangeTimeout{800};

// The request a later launch hands over: show the window, or open one deep link.
struct Message {
  struct Show {
    bool operator==(const Show&) const = default;
  };
  struct Open {
    std::string link;
    bool operator==(const Open&) const = default;
  };
  std::variant<Show, Open> request;

  static Message show() { return Message{Show{}}; }
  static Message open(std::string link) { return Message{Open{std::move(link)}}; }

  // "show", or "open " followed by the link; no line feed.
  std::string encode() const;
  // Trailing CR and LF are dropped; "show" exactly, or "open " with a non-empty link that holds
  // no CR or LF. Anything else is nothing.
  static std::optional<Message> decode(std::string_view text);

  bool operator==(const Message&) const = default;
};

// What a successful claim holds: the listening socket, the token and the file naming them. The
// file is removed when the guard goes, unless another launch has since written its own.
class InstanceGuard {
 public:
  InstanceGuard(UniqueFd listener, std::string token, std::filesystem::path file,
                std::uint16_t port)
      : listener_(std::move(listener)),
        token_(std::move(token)),
        file_(std::move(file)),
        port_(port) {}
  InstanceGuard(InstanceGuard&&) noexcept = default;
  InstanceGuard& operator=(InstanceGuard&&) = delete;
  ~InstanceGuard();

  int listener() const { return listener_.get(); }
  const std::string& token() const { return token_; }
  const std::filesystem::path& file() const { return file_; }
  std::uint16_t port() const { return port_; }

 private:
  UniqueFd listener_;  // invalid once moved from, which then leaves the file alone
  std::string token_;
  std::filesystem::path file_;
  std::uint16_t port_;
};

// The running instance took the request; this process should end with status 0.
struct HandedOff {};

using ClaimOutcome = std::variant<InstanceGuard, HandedOff>;

// Hands `message` to a live instance named by `directory`/instance, or claims the guard. The
// directory is created owner-only when missing; the file is written owner-only through an
// exclusive temporary file and a rename. Errors are the operating system's texts.
std::expected<ClaimOutcome, std::string> claim(const std::filesystem::path& directory,
                                               const Message& message);

// The content of the instance file as a later launch reads it.
struct InstanceFile {
  std::uint16_t port;
  std::string token;  // exactly as written, 64 hexadecimal digits of either case
};
std::optional<InstanceFile> parse_instance_file(std::string_view content);
// Nothing unless the file is a regular file of this user, small, UTF-8 and well formed.
std::optional<InstanceFile> read_instance_file(const std::filesystem::path& file);

// Whether a connection to 127.0.0.1:`port` reaches a socket of this user: on a shared machine
// another user can bind the port of an instance that has ended, and would then receive the token
// and the link (a sign-in ticket, say). Only Linux's socket tables answer; elsewhere, no.
bool listener_is_ours(std::uint16_t port);

// The owners (uids) of the listening sockets in `table`, the text of /proc/net/tcp or
// /proc/net/tcp6, that a connection to 127.0.0.1:`port` could reach: bound to that address or
// to any address.
std::vector<unsigned> loopback_listener_owners(std::string_view table, std::uint16_t port);

// Receives the encoded text of each accepted request on the listener's thread; it must only post
// the text to the UI event loop (the listener thread never touches UI objects).
using MessagePoster = std::function<void(std::string)>;

// At most this many connections are served at once; a new one beyond it pushes out the oldest.
inline constexpr std::size_t kConnectionLimit = 64;

// Serves the guard's socket on a thread of its own: every connection at once, each given
// kExchangeTimeout for its two lines (the token and the request), so that no client delays
// another. A request with the right token is passed to `post` and answered "ok\n"; anything
// else is closed without a reply. Dropping the listener stops and joins the thread, after which
// `post` is never called again, then removes the instance file.
class InstanceListener {
 public:
  // Fails only when the thread or its wake-up channel cannot be made.
  static std::expected<std::unique_ptr<InstanceListener>, std::string> start(InstanceGuard guard,
                                                                             MessagePoster post);
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

 private:
  InstanceListener(InstanceGuard guard, MessagePoster post, UniqueFd wake);
  void run();

  InstanceGuard guard_;
  MessagePoster post_;
  UniqueFd wake_;  // an eventfd: written once to stop the thread
  std::thread thread_;
};

}  // namespace quillmark::integrations::instance
