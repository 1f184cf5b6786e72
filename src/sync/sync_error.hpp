#pragma once
// The one error value of the sync engine and its clients, with its display text, the test for a
// refused session token, and the sentence the user sees.

#include <cstdint>
#include <string>
#include <variant>

namespace quillmark::sync::client {

struct SyncError {
  struct Network {
    std::string text;
  };
  struct Http {
    std::uint16_t status = 0;
    std::string message;
  };
  struct UnexpectedResponse {
    std::string text;
  };
  struct MissingColumn {
    std::string table;
    std::string column;
  };
  struct Message {
    std::string text;
  };
  struct Conflicts {
    std::uint64_t count = 0;
    std::string table;
  };
  struct UnreadableRows {
    std::uint64_t count = 0;
  };
  struct UnknownTable {
    std::string table;
  };
  using Variant = std::variant<Network, Http, UnexpectedResponse, MissingColumn, Message, Conflicts,
                               UnreadableRows, UnknownTable>;

  Variant value;

  // The text used wherever the error is shown, put into a status or tested.
  std::string display() const;
  std::string message() const { return display(); }
  // The session token was refused: worth one retry with a fresh token.
  bool is_auth() const;
  // The one sentence the user sees.
  std::string describe() const;
};

}  // namespace quillmark::sync::client
