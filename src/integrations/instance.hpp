#pragma once
// One running copy per database directory. The first launch listens on a Unix-domain socket in
// that (owner-only) directory and publishes the socket's name and a random token in the file
// "instance"; a later launch hands its request to that socket and ends. Each side checks that the
// other is this user (SO_PEERCRED), so another local user can neither receive a request nor hand
// one over. The exchange is one connection: the token and the request, each followed by a line
// feed, answered by "ok\n" only when both were right. While the running instance has not yet
// opened its planner it answers "wait\n" instead, again every kWaitBeat, and then "ok\n", or
// "failed " and its error when it could not start; a launch waiting on one that ends without a
// word claims again. The socket and the file go when the instance ends; those a crashed
// instance left behind are replaced by the next launch.

#include "integrations/posix_io.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace quillmark::integrations::instance {

// Every blocking step of the exchange, on either side, is bounded by this.
inline constexpr std::chrono::milliseconds kExchangeTimeout{800};
// How often a starting instance tells a waiting launch that it still starts; well inside the
// time-out, so that a busy machine does not make a live instance look silent.
inline constexpr std::chrono::milliseconds kWaitBeat{200};
// The longest a launch waits for a starting instance to say how its start went.
inline constexpr std::chrono::minutes kStartWaitLimit{2};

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
// socket is removed when the guard goes, and the file too unless another launch has since
// written its own.
class InstanceGuard {
 public:
  InstanceGuard(UniqueFd listener, std::string token, std::filesystem::path file,
                std::string socket_name)
      : listener_(std::move(listener)),
        token_(std::move(token)),
        file_(std::move(file)),
        socket_name_(std::move(socket_name)) {}
  InstanceGuard(InstanceGuard&&) noexcept = default;
  InstanceGuard& operator=(InstanceGuard&&) = delete;
  ~InstanceGuard();

  int listener() const { return listener_.get(); }
  const std::string& token() const { return token_; }
  const std::filesystem::path& file() const { return file_; }
  // The socket's name, beside the file.
  const std::string& socket_name() const { return socket_name_; }
  std::filesystem::path socket_path() const { return file_.parent_path() / socket_name_; }

 private:
  UniqueFd listener_;  // invalid once moved from, which then leaves the socket and file alone
  std::string token_;
  std::filesystem::path file_;
  std::string socket_name_;
};

// The running instance took the request; this process should end with status 0.
struct HandedOff {};

// The instance that took the request could not start; `error` is what it reported. This process
// should say so and end with a failure status: it would fail the same way.
struct StartFailed {
  std::string error;
};

using ClaimOutcome = std::variant<InstanceGuard, HandedOff, StartFailed>;

// Hands `message` to a live instance named by `directory`/instance (trying twice), or claims the
// guard. The directory is created owner-only when missing and refused when it is not this
// user's alone (see private_folder); the file is written owner-only through an exclusive
// temporary file and a rename. Launches in the same instant take turns reading and writing the
// file under a lock on the folder, so only one of them claims. Errors are the operating
// system's texts.
std::expected<ClaimOutcome, std::string> claim(const std::filesystem::path& directory,
                                               const Message& message);

// Nothing when `directory` is a folder of this user that no one else may write to; otherwise why
// not. Anywhere else another user could plant or remove the file and socket that decide which
// launch owns the planner.
std::optional<std::string> unshared_folder_problem(const std::filesystem::path& directory);

// The content of the instance file as a later launch reads it: the name of the socket, in the
// file's own folder, and the token.
struct InstanceFile {
  std::string socket;  // "instance-" and 16 lower-case hexadecimal digits; never a path
  std::string token;   // exactly as written, 64 hexadecimal digits of either case
  bool operator==(const InstanceFile&) const = default;
};
std::optional<InstanceFile> parse_instance_file(std::string_view content);
// Nothing unless the file is a regular file of this user, small, UTF-8 and well formed.
std::optional<InstanceFile> read_instance_file(const std::filesystem::path& file);

// The user id of the process at the other end of a connected Unix-domain socket.
std::optional<unsigned> peer_uid(int fd);

// A connection to the Unix-domain socket at `path` (paths too long for a socket address go
// through the folder's descriptor), bounded by kExchangeTimeout. Errors are errno values.
std::expected<UniqueFd, int> connect_to(const std::filesystem::path& path);

// Receives the encoded text of each accepted request on the listener's thread; it must only post
// the text to the UI event loop (the listener thread never touches UI objects).
using MessagePoster = std::function<void(std::string)>;

// At most this many connections are served at once; a new one beyond it pushes out the oldest.
inline constexpr std::size_t kConnectionLimit = 64;

// At most this many accepted requests are kept while the program is starting; beyond it a
// request gets no answer (its launch then opens its own window) rather than a false "ok".
inline constexpr std::size_t kHeldLimit = 64;

// Serves the guard's socket on a thread of its own: every connection at once, each given
// kExchangeTimeout for its two lines (the token and the request), so that no client delays
// another; connections from another user are closed at once. Serving starts at the claim, so a
// launch during a slow start-up hands over instead of opening a second window. A request with
// the right token waits (answered "wait\n" every kWaitBeat) until the program says its planner is
// open (`vouch`), then gets "ok\n", or "failed " and the error when the program could not start
// (`refuse`); accepted requests are kept until `deliver` names where they go, then passed on in
// order. Anything else is closed without a reply. Dropping the listener stops and joins the
// thread, after which the poster is never called again, then removes the socket and file; a
// launch still waiting then sees the connection end and claims again.
class InstanceListener {
 public:
  // Fails only when the thread or its wake-up channel cannot be made.
  static std::expected<std::unique_ptr<InstanceListener>, std::string> start(InstanceGuard guard);
  static std::expected<std::unique_ptr<InstanceListener>, std::string> start(InstanceGuard guard,
                                                                             MessagePoster post);
  ~InstanceListener();
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;

  // The planner is open: waiting launches and later ones are answered "ok". Safe from any thread.
  void vouch();
  // The program could not start: waiting launches and later ones are answered with `error`
  // (one line), and no request is passed on. Safe from any thread.
  void refuse(std::string error);
  // Passes the requests kept so far to `post`, then each later one as it comes; vouches too.
  void deliver(MessagePoster post);

 private:
  enum class Verdict { Starting, Open, Failed };
  InstanceListener(InstanceGuard guard, UniqueFd wake);
  void run();
  void wake();
  // False when the request cannot be kept.
  bool accept_request(std::string text);

  InstanceGuard guard_;
  UniqueFd wake_;  // an eventfd: written when the verdict changes or the thread is to stop
  std::mutex mutex_;
  Verdict verdict_ = Verdict::Starting;  // guarded by mutex_
  std::string failure_;                  // guarded by mutex_: the reply line of Failed
  bool stopping_ = false;                // guarded by mutex_
  MessagePoster post_;                   // guarded by mutex_
  std::vector<std::string> held_;        // guarded by mutex_
  std::thread thread_;
};

}  // namespace quillmark::integrations::instance
