#pragma once
// A sentence's list of counted things: "2 classes, 1 note and 3 grades".

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::domain {

struct Counted {
  std::size_t n = 0;
  std::string_view one;
  std::string_view many;
};

// Each count above 0 with its noun, in order, the last two joined by "and"; empty when none is.
std::string counted_list(std::span<const Counted> counts);

}  // namespace quillmark::domain
