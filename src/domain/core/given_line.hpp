#pragma once
// A line a handler gives the student (a notice, a refusal), counted: an action that went through
// or was refused again in the same words gives a new line, which the window tells again.

#include <cstdint>
#include <string>
#include <utility>

namespace quillmark::domain {

struct GivenLine {
  std::string text;
  std::uint64_t given = 0;

  void give(std::string words) {
    text = std::move(words);
    ++given;
  }
  // Taken away; the count stays, so words given later are new even when they are the same.
  void clear() { text.clear(); }
  bool empty() const { return text.empty(); }
  bool operator==(const GivenLine&) const = default;
};

// Which one of counted happenings the window is shown, as QML's int: it wraps round long after
// any of them is gone, and only a change from the last one matters.
inline int occasion_of(std::uint64_t count) { return static_cast<int>(count % 1'000'000); }

}  // namespace quillmark::domain
