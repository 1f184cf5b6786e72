#pragma once
// One running copy per database directory. The first launch listens on a loopback port and
// publishes the port and a random token in the file "instance"; a later launch hands its request
// to that listener and ends. The exchange is one connection: the token and the request, each
// followed by a line feed, answered by "ok\n" only when both were right.

#include "integrations/posix_io.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

// What a successful claim holds: the listening socket, the token and the file naming them.
class InstanceGuard {
 public:
  InstanceGuard(UniqueFd listener, std::string token, std::filesystem::path file, std::uint16_t port)
      : listener_(std::move(listener)), token_(std::move(token)), file_(std::move(file)), port_(port) {}

  int listener() const { return listener_.get(); }
  const std::string& token() const { return token_; }
  const std::filesystem::path& file() const { return file_; }
  std::uint16_t port() const { return port_; }

 private:
  UniqueFd listener_;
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

// Serves one accepted connection: reads the token line and the request line (together within
// kExchangeTimeout), answers "ok\n" when the token matches and the request decodes. Always
// closes the connection; a refused request gets no reply at all.
std::optional<Message> handle(UniqueFd connection, std::string_view token);

// Receives the encoded text of each accepted request; it must only post the text to the UI
// event loop (the listener thread never touches UI objects).
using MessagePoster = std::function<void(std::string)>;

// Accepts one connection on the guard's socket and serves it; an accepted request is encoded
// again and passed to `post`. Returns after that one connection (or a failed accept).
void serve_next(const InstanceGuard& guard, const MessagePoster& post);

// The listener thread's body: serves connections one at a time until the process ends.
[[noreturn]] void run_instance_listener(InstanceGuard guard, MessagePoster post);

// Starts the detached listener thread; fails only when no thread can be started.
std::expected<void, std::string> start_instance_listener(InstanceGuard guard, MessagePoster post);

}  // namespace quillmark::integrations::instance
