#pragma once
// Links of the program's own URL scheme. Every path a link can take (the command line, the
// desktop handing a link to the running process, a second launch) passes one filter.

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::integrations::deep_link {

inline constexpr std::string_view kScheme = "quillmark-native";
inline constexpr std::size_t kMaxLinkBytes = 4096;

// The link trimmed of white space, with the scheme in lower case, or nothing when it is not
// one of ours: another scheme, nothing after "://", longer than kMaxLinkBytes, or holding a
// control character. Pure; callable from any thread.
std::optional<std::string> accept_link(std::string_view text);

// The first accepted link among the arguments after the program path; arguments that are not
// UTF-8 are never links.
std::optional<std::string> launch_link_from_args(std::span<const std::string> args_after_program);

// Links handed to the running process by the desktop. Linux desktops start a new process with
// the link instead, which reaches this one through the instance guard; the slot keeps the
// same contract for any path that delivers a link in-process.
using LinkCallback = std::function<void(std::string)>;

// A slot that holds one callback for good: the first registration wins.
class LinkSlot {
 public:
  // True when this call registered its callback.
  bool listen(LinkCallback callback);
  // Filters `text` and passes an accepted link to the callback. True when delivered.
  bool deliver(std::string_view text) const;

 private:
  std::once_flag once_;
  LinkCallback callback_;
};

// The process-wide slot.
bool listen(LinkCallback callback);
bool deliver_system_link(std::string_view text);

// The browser sign-in's return: exactly "quillmark-native://auth", or followed by "/" or "?".
bool is_sign_in_return(std::string_view accepted_link);

// The query parameter `key` of a link, percent-decoded; nothing when absent, repeated, or not
// UTF-8 after decoding.
std::optional<std::string> query_value(std::string_view link, std::string_view key);

// The state of a browser sign-in in progress. A return link is accepted only while a sign-in is
// pending and only when its "state" matches (compared in constant time); accepting it ends the
// pending sign-in, so a replayed link is refused. Thread-safe.
class PendingBrowserSignIn {
 public:
  // Starts a sign-in: a fresh random state, replacing any earlier one. Nothing when the random
  // source cannot be used.
  std::optional<std::string> begin();
  void cancel();
  bool pending() const;
  // True when `link` is a sign-in return whose state matches the pending one.
  bool accept_return(std::string_view link);

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> state_;
};

}  // namespace quillmark::integrations::deep_link
