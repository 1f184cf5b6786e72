/*
 * Runs an HTTP server on its own thread, so a test can take a client through sign-in and token
 * refreshes. A ticket from issue_ticket() is traded by sign_in() for a session kept in sessions_;
 * tokens() then signs a session token once a request shows that session's device token and client
 * id. Both handlers first go through record_and_script(), where a queued reply takes the place of
 * the normal one. The test and the handler threads share this state under mutex_ or as atomics.
 */
#pragma once
// A stand-in of the sign-in service's frontend API on 127.0.0.1: it redeems one-time tickets for
// a device token and issues short-lived HS256 session tokens for known sessions. It logs every
// request and can answer the next requests with scripted replies. It shares no code with the
// client under test.

#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "sync/base64url.hpp"

namespace quillmark::testing {

// An HS256 JSON Web Token over claims written as they stand (which may be no strict JSON).
inline std::string signed_token_text(std::string_view claims, std::string_view secret) {
  const std::string head =
      base64url(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url(claims);
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state state;
  // The three-step form takes a key of any length, such as the 23 bytes of kSigningSecret, while
  // the one-call crypto_auth_hmacsha256() needs a key of fixed size.
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()),
                              secret.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(head.data()),
                                head.size());
  crypto_auth_hmacsha256_final(&state, mac);
  return head + "." + base64url(std::string_view(reinterpret_cast<const char*>(mac), sizeof mac));
}

// An HS256 JSON Web Token over the claims.
inline std::string signed_token(const nlohmann::json& claims, std::string_view secret) {
  return signed_token_text(claims.dump(), secret);
}

// Being outside SignInService lets issue_ticket() default its argument to {}: the member
// initializers of a nested class cannot be used there, before the enclosing class is complete.
struct SignInUser {
  std::string id = "user_1";
  std::string first_name = "Ada";
  std::string last_name = "Lovelace";
  std::string email = "ada@example.edu";
};

class SignInService {
 public:
  using User = SignInUser;
  struct Logged {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;  // names lower-cased
    std::string body;
  };
  struct Scripted {
    int status = 200;
    std::string body;
    std::optional<std::string> authorization;  // the reply's Authorization header
  };

  SignInService() {
    // sodium_init() returns 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0) std::abort();
    server_.Post("/v1/client/sign_ins", [this](const httplib::Request& req,
                                               httplib::Response& res) { sign_in(req, res); });
    server_.Post(R"(/v1/client/sessions/([^/]+)/tokens)",
                 [this](const httplib::Request& req, httplib::Response& res) { tokens(req, res); });
    // Binding before the thread starts fixes port_ for url(), which can read it without a lock
    // because it does not change again.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // join() returns only after running handlers have ended, so a token request still held must be
  // let go with release() before the service is destroyed.
  ~SignInService() {
    server_.stop();
    thread_.join();
  }
  SignInService(const SignInService&) = delete;
  SignInService& operator=(const SignInService&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // A fresh one-time ticket for the user.
  std::string issue_ticket(User user = {}) {
    std::lock_guard lock(mutex_);
    // Tickets and sessions draw on the same counter: the first ticket gets number 1, and redeeming
    // it next creates sess_2.
    const std::string ticket = "tkt_" + std::to_string(++counter_) + ".abc-DEF_9";
    tickets_[ticket] = std::move(user);
    return ticket;
  }
  void script(Scripted reply) {
    std::lock_guard lock(mutex_);
    scripted_.push_back(std::move(reply));
  }
  // Token lifetime in seconds from the service's clock.
  void set_token_lifetime(std::int64_t seconds) { lifetime_ = seconds; }
  // Rotate the device token on each refresh.
  void set_rotate_device_token(bool on) { rotate_ = on; }
  // Makes every token request wait for `release()` (to overlap a refresh with other work).
  void hold_token_requests() { held_ = true; }
  void release() { held_ = false; }
  bool token_request_waiting() const { return waiting_; }

  // Returns a copy, so the caller can walk it while handler threads append to log_.
  std::vector<Logged> log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  std::string all_request_text() const {
    std::string out;
    for (const auto& entry : log()) {
      out += entry.method + " " + entry.path + "\n" + entry.body + "\n";
      for (const auto& [name, value] : entry.headers) out += name + ": " + value + "\n";
    }
    return out;
  }

  static constexpr std::string_view kSigningSecret = "stand-in-signing-secret";

 private:
  struct Session {
    std::string user_id;
    std::string client_id;
    std::string device_token;
  };

  // Returns true when a scripted reply has filled res, and the handler must then stop. It locks
  // mutex_ itself and frees it on return; as std::mutex is not recursive, handlers call it before
  // they take the lock. A scripted request is logged but changes no ticket or session.
  bool record_and_script(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    Logged entry{.method = req.method, .path = req.path, .headers = {}, .body = req.body};
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      entry.headers.emplace(lower, value);
    }
    log_.push_back(std::move(entry));
    if (scripted_.empty()) return false;
    // Copied, since pop_front() destroys the element that front() refers to.
    const Scripted reply = scripted_.front();
    scripted_.pop_front();
    res.status = reply.status;
    if (reply.authorization) res.set_header("Authorization", *reply.authorization);
    res.set_content(reply.body, "application/json");
    return true;
  }

  static void reject(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(
        nlohmann::json{{"errors", {{{"message", text}, {"long_message", text + "."}}}}}.dump(),
        "application/json");
  }

  void sign_in(const httplib::Request& req, httplib::Response& res) {
    if (record_and_script(req, res)) return;
    std::lock_guard lock(mutex_);
    const std::string ticket = req.get_param_value("ticket");
    const auto found = tickets_.find(ticket);
    if (req.get_param_value("strategy") != "ticket" || found == tickets_.end()) {
      reject(res, 422, "Sign in token is invalid");
      return;
    }
    // Copied before erase() destroys the entry. A request refused above leaves its ticket usable.
    const User user = found->second;
    tickets_.erase(found);  // one time only
    const std::string n = std::to_string(++counter_);
    const Session session{.user_id = user.id,
                          .client_id = "client_" + n,
                          .device_token = "dvc_" + n + "_secretdevicetoken"};
    const std::string session_id = "sess_" + n;
    sessions_[session_id] = session;
    const nlohmann::json account = {
        {"id", user.id},
        {"first_name", user.first_name},
        {"last_name", user.last_name},
        {"primary_email_address_id", "idn_1"},
        {"email_addresses", {{{"id", "idn_1"}, {"email_address", user.email}}}}};
    const nlohmann::json body = {
        {"response", {{"status", "complete"}, {"created_session_id", session_id}}},
        {"client",
         {{"id", session.client_id},
          {"sessions", {{{"id", session_id}, {"status", "active"}, {"user", account}}}}}}};
    res.set_header("Authorization", session.device_token);
    res.set_content(body.dump(), "application/json");
  }

  void tokens(const httplib::Request& req, httplib::Response& res) {
    // The wait comes before mutex_ is taken and before the request is logged, so sign-ins and
    // log() go on meanwhile, and a held request appears in the log only after release().
    if (held_) {
      waiting_ = true;
      while (held_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      waiting_ = false;
    }
    if (record_and_script(req, res)) return;
    std::lock_guard lock(mutex_);
    const std::string session_id = req.matches[1];
    const auto found = sessions_.find(session_id);
    if (found == sessions_.end() ||
        req.get_header_value("Authorization") != found->second.device_token ||
        req.get_header_value("x-clerk-client-id") != found->second.client_id) {
      reject(res, 401, "Signed out");
      return;
    }
    // The check above used the old token. From here on only the longer one is accepted, so a
    // client that does not keep the Authorization value of this reply gets a 401 on its next
    // refresh.
    if (rotate_) found->second.device_token += "r";
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The exp claim is in whole seconds since the epoch; a lifetime of zero or less gives a token
    // that has already run out.
    const nlohmann::json claims = {
        {"sub", found->second.user_id}, {"sid", session_id}, {"exp", now + lifetime_.load()}};
    res.set_header("Authorization", found->second.device_token);
    res.set_content(nlohmann::json{{"jwt", signed_token(claims, kSigningSecret)}}.dump(),
                    "application/json");
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Guards tickets_, sessions_, scripted_, log_ and counter_. The atomics below stay outside it,
  // so the test can set them without locking. It is mutable because the const log() locks it.
  mutable std::mutex mutex_;
  std::map<std::string, User> tickets_;
  std::map<std::string, Session> sessions_;
  std::deque<Scripted> scripted_;
  std::vector<Logged> log_;
  int counter_ = 0;
  std::atomic<std::int64_t> lifetime_ = 60;
  std::atomic<bool> rotate_ = false;
  std::atomic<bool> held_ = false;
  std::atomic<bool> waiting_ = false;
};

}  // namespace quillmark::testing
