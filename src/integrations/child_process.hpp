#pragma once
// Running a short helper command and reading what it prints.

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace quillmark::integrations {

// Runs `argv` (searched on PATH, no shell) with standard input and error on /dev/null and
// returns its standard output when it exits with status 0. Nothing when it cannot be started,
// fails, prints more than `max_bytes`, or outlives `limit` (it is then killed).
std::optional<std::string> run_and_capture(std::span<const std::string> argv,
                                           std::chrono::milliseconds limit, std::size_t max_bytes);

}  // namespace quillmark::integrations
