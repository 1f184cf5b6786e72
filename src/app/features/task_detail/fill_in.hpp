#pragma once
// Screen texts with their values: each "{}" of the pattern takes the next value, numbers written
// in plain decimal (the compiler in use has no std::format).

#include <string>
#include <string_view>
#include <type_traits>

namespace quillmark::app {

template <class T>
std::string fill_in_piece(const T& value) {
  if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(value);
  } else {
    return std::string(value);
  }
}

template <class... Args>
std::string fill_in(std::string_view pattern, const Args&... values) {
  const std::string pieces[] = {fill_in_piece(values)..., std::string()};
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' &&
        next < sizeof...(Args)) {
      out += pieces[next++];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace quillmark::app
