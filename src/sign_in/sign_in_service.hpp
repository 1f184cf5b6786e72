#pragma once
// The sign-in service's frontend API: a browser sign-in's ticket is redeemed for a device token,
// which in turn buys short-lived session tokens. The program never sees a password. Tokens and
// keys are secrets: nothing here logs them or puts them in an error.

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "net/http_client.hpp"
#include "sign_in/auth_error.hpp"

namespace quillmark::sign_in {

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

}  // namespace quillmark::sign_in
