#pragma once
// The readers of outside input, each as one function of the raw bytes, shared by the corpus
// replay test and the fuzz driver (scripts/fuzz). A target may do anything but fail: the
// sanitizers report what goes wrong.

#include <span>
#include <string_view>

namespace quillmark::fuzz {

struct Target {
  std::string_view name;  // also the folder of its corpus under tests/fuzz/corpus
  void (*run)(std::string_view input);
  // Pieces the mutator splices in: the syntax the reader looks for.
  std::span<const std::string_view> words;
};

std::span<const Target> targets();
const Target* find_target(std::string_view name);

}  // namespace quillmark::fuzz
