#pragma once
// Browser sign-in and the sign-in service's frontend API. The program never sees a password: the
// web application signs the user in and hands back a one-time ticket through the program's link
// scheme; the ticket is redeemed for a device token, which in turn buys short-lived session
// tokens. Tickets, tokens and keys are secrets: nothing here logs them or puts them in an error.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "net/http_client.hpp"

namespace quillmark::sync::auth {

struct AuthError {
  struct Config {
    std::string text;
  };
  struct Network {
    std::string text;
  };
  struct Http {
    std::uint16_t status = 0;
    std::string message;
  };
  struct Message {
    std::string text;
  };
  using Variant = std::variant<Config, Network, Http, Message>;

  Variant value;

  std::string display() const;
};

// ---- Browser hand-off ----------------------------------------------------------------------

inline constexpr std::string_view kCallbackScheme = "quillmark-native";
inline constexpr std::int64_t kSignInWaitMs = 600'000;

// Fills the buffer from the operating system's random source, or says why it could not.
using RandomSource = std::function<std::expected<void, std::string>(std::span<std::uint8_t>)>;
std::expected<void, std::string> system_random(std::span<std::uint8_t> out);

// 32 random bytes as 64 lower-case hexadecimal digits.
std::expected<std::string, std::string> new_state(const RandomSource& random = system_random);

// The web application's sign-in page for this state: the base's origin, "/desktop-auth",
// "?state=…&client=native". https only.
std::expected<std::string, AuthError> browser_url(std::string_view web_base,
                                                  std::string_view state);

bool is_ticket(std::string_view text);
bool is_state(std::string_view text);

struct SignInCallback {
  std::string ticket;
  std::string state;
};

enum class CallbackError { NotSignInLink, Malformed, NothingPending, Expired, StateMismatch };

// The sentence the account page shows for a refused return link.
std::string_view callback_message(CallbackError error);

std::expected<SignInCallback, CallbackError> parse_callback(std::string_view link);

struct PendingSignIn {
  std::string state;
  std::int64_t created_at_ms = 0;

  // Checks a return link against the waiting sign-in and consumes it: a ticket comes out at most
  // once. A wrong state leaves the slot as it is so the right link can still arrive.
  static std::expected<std::string, CallbackError> accept(std::optional<PendingSignIn>& slot,
                                                          std::string_view link,
                                                          std::int64_t now_ms);
};

// ---- Sign-in service ------------------------------------------------------------------------

class Config {
 public:
  static std::expected<Config, AuthError> from_frontend_api(std::string_view address);
  // The key's encoded part names the frontend API host.
  static std::expected<Config, AuthError> from_publishable_key(std::string_view key);

  const std::string& frontend_api() const { return frontend_api_; }

 private:
  explicit Config(std::string frontend_api) : frontend_api_(std::move(frontend_api)) {}
  std::string frontend_api_;
};

// 1 to 16,384 bytes, no tab, line feed, form feed, carriage return or blank.
bool is_valid_device_token(std::string_view token);

struct SessionToken {
  std::string token;
  std::string user_id;
  std::string session_id;
  std::int64_t expires_at = 0;  // seconds since the epoch
  bool operator==(const SessionToken&) const = default;
};

// Reads the claims without checking the signature (the backend checks it on use).
std::expected<SessionToken, AuthError> parse_session_token(std::string_view token);

struct Account {
  std::string user_id;
  std::string email;
  std::string display_name;
  bool operator==(const Account&) const = default;
};

struct Credential {
  std::string device_token;
  std::string client_id;
  std::string session_id;
  Account account;

  // The stored form: compact JSON, members in byte order of their names.
  std::string to_secret() const;
  static std::expected<Credential, AuthError> from_secret(std::string_view text);
  bool operator==(const Credential&) const = default;
};

struct RefreshedSession {
  SessionToken token;
  std::string device_token;
};

using Transport =
    std::function<std::expected<net::HttpResponse, std::string>(const net::HttpRequest&)>;

// One client per job, dropped afterwards; each request blocks for at most 20 seconds.
class ClerkClient {
 public:
  explicit ClerkClient(Config config, Transport transport = net::http_perform);

  std::expected<Credential, AuthError> redeem_ticket(std::string_view ticket) const;
  // The credential is only read; keeping the returned device token is the caller's business.
  std::expected<RefreshedSession, AuthError> refresh(const Credential& credential) const;

 private:
  Config config_;
  Transport transport_;
};

}  // namespace quillmark::sync::auth
