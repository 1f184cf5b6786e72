#pragma once
// Today's after-class check-in.

#include <string>
#include <variant>

namespace quillmark::app {

// The after-class check-in sheet: closed, asking about a class, answered with a closing message,
// or opened while no class had just ended.
struct CheckInClosed {
  bool operator==(const CheckInClosed&) const = default;
};
struct CheckInAsking {
  std::string class_id;
  std::string class_name;
  bool operator==(const CheckInAsking&) const = default;
};
struct CheckInAnswered {
  std::string message;
  bool operator==(const CheckInAnswered&) const = default;
};
struct CheckInNoClassEnded {
  bool operator==(const CheckInNoClassEnded&) const = default;
};
using CheckInState =
    std::variant<CheckInClosed, CheckInAsking, CheckInAnswered, CheckInNoClassEnded>;

}  // namespace quillmark::app
