#pragma once
// What a step of the update channel failed with.

#include <string>
#include <variant>

namespace quillmark::updates {

struct NotConfigured {
  bool operator==(const NotConfigured&) const = default;
};
struct Unreachable {
  std::string detail;
  bool operator==(const Unreachable&) const = default;
};
struct BadSignature {
  bool operator==(const BadSignature&) const = default;
};
struct Unreadable {
  std::string detail;
  bool operator==(const Unreadable&) const = default;
};
struct Mismatch {
  bool operator==(const Mismatch&) const = default;
};
struct Save {
  std::string detail;
  bool operator==(const Save&) const = default;
};

struct UpdateError {
  std::variant<NotConfigured, Unreachable, BadSignature, Unreadable, Mismatch, Save> kind;
  bool operator==(const UpdateError&) const = default;
  // The sentence part the user sees inside the update messages.
  std::string display() const;
};

// Unreadable update information, with what was wrong.
UpdateError unreadable(std::string detail);

}  // namespace quillmark::updates
