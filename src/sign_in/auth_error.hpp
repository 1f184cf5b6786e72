#pragma once
// What a sign-in step failed with, shared by the browser hand-off and the sign-in service.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quillmark::sign_in {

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

// Shared by the browser hand-off and the sign-in service: an error of the Message kind, and
// whether text is a ticket or token (1 to 4,096 of A-Z, a-z, 0-9, ".", "_", "-").
AuthError message(std::string text);
bool is_token_text(std::string_view text);

}  // namespace quillmark::sign_in
