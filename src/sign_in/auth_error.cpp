/*
 * Words a sign-in failure for display, with a prefix chosen by its kind, and checks the length and
 * characters of tickets and tokens.
 */
#include "sign_in/auth_error.hpp"

namespace quillmark::sign_in {
namespace {

bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

}  // namespace

AuthError message(std::string text) { return AuthError{AuthError::Message{std::move(text)}}; }

bool is_token_text(std::string_view text) {
  if (text.empty() || text.size() > 4096) return false;
  for (const char c : text) {
    if (!is_token_char(c)) return false;
  }
  return true;
}

std::string AuthError::display() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Config>) {
          return "configuration error: " + v.text;
        } else if constexpr (std::is_same_v<T, Network>) {
          return "network error: " + v.text;
        } else if constexpr (std::is_same_v<T, Http>) {
          // Status 422 with the message "Bad code" reads "HTTP 422: Bad code".
          return "HTTP " + std::to_string(v.status) + ": " + v.message;
        } else {
          // Message is shown without a prefix. A kind added to the variant also lands here, and
          // compiles only if it has a text member.
          return v.text;
        }
      },
      value);
}

}  // namespace quillmark::sign_in
