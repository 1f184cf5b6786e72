#pragma once
// Browser sign-in: the web application signs the user in and hands back a one-time ticket
// through the program's link scheme. Tickets are secrets: nothing here logs them or puts them in
// an error.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sign_in/auth_error.hpp"

namespace quillmark::sign_in {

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

}  // namespace quillmark::sign_in
