#pragma once
// The web-account worker: one call per detached thread, with one retry on a fresh session token,
// its reply queued for the UI thread. What the bodies hold and what a reply changes belong to
// the callers; this is the transport between them.

#include "integrations/account_client.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillmark::integrations::web {

// The kinds of call, each with what its reply needs to be applied.
struct EmailPrefsLoad {
  bool operator==(const EmailPrefsLoad&) const = default;
};
struct EmailPrefsSave {
  std::uint64_t sequence = 0;  // from SaveSequence::begin
  bool operator==(const EmailPrefsSave&) const = default;
};
struct Feedback {
  bool operator==(const Feedback&) const = default;
};
struct DeleteAccount {
  bool operator==(const DeleteAccount&) const = default;
};
struct Photo {
  std::string address_when_started;  // the profile's photo address when the upload began
  bool operator==(const Photo&) const = default;
};
using WebCall = std::variant<EmailPrefsLoad, EmailPrefsSave, Feedback, DeleteAccount, Photo>;

struct Route {
  std::string_view method;
  std::string_view path;
};
// GET/PUT "/api/email/prefs", POST "/api/feedback", DELETE "/api/account", POST "/api/avatar".
Route route(const WebCall& call);

struct WebReply {
  std::string user_id;
  WebCall call;
  nlohmann::json body;
  std::uint16_t status = 0;
};

// Appended by workers, emptied at once by the UI thread.
class WebReplyQueue {
 public:
  void push(WebReply reply);
  std::vector<WebReply> take_all();

 private:
  std::mutex mutex_;
  std::vector<WebReply> replies_;
};

// Why no session token could be had: a network failure, or anything else (signed out included).
struct TokenFailure {
  bool network = false;
  std::string text;
};
// Gives the session token, a fresh one when asked to force. Called on the worker thread.
using SessionTokenSource =
    std::function<std::expected<std::string, TokenFailure>(bool force_fresh)>;

struct WebCallJob {
  std::string user_id;
  WebCall call;
  std::optional<nlohmann::json> body;
  // The web application's address; when unset, web_base_address() at the time of the call.
  std::optional<std::string> base_address;
};

// A redirect, 401 or 404 may come from a stale token: ask once more with a fresh one.
bool worth_fresh_token(std::uint16_t status);

// One send with a token from `token`: no token means status 0 for a network failure, else 401.
AccountReply send_with_session_token(const AccountClient& client, const WebCallJob& job,
                                     const SessionTokenSource& token, bool force_fresh);

// The worker's body up to the reply: a refused address gives status 0; a first reply worth a
// fresh token is replaced by a second attempt, whatever that gives.
WebReply run_web_account_call(const WebCallJob& job, const SessionTokenSource& token);

// Runs the call on a detached thread, queues the reply, then calls `deliver` (which should post
// the UI thread's delivery). An error text when no thread can be started.
std::expected<void, std::string> spawn_web_account_call(WebCallJob job, SessionTokenSource token,
                                                        std::shared_ptr<WebReplyQueue> queue,
                                                        std::function<void()> deliver);

}  // namespace quillmark::integrations::web
