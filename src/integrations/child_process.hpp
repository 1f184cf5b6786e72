#pragma once
// Running a short helper command and reading what it prints.

#include <chrono>
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>

namespace quillmark::integrations {

// Runs `argv` (searched on PATH, no shell) with standard input and error on /dev/null and
// returns its standard output when it exits with status 0. Nothing when it cannot be started,
// fails, prints more than `max_bytes`, or outlives `limit` (it is then killed).
std::optional<std::string> run_and_capture(std::span<const std::string> argv,
                                           std::chrono::milliseconds limit, std::size_t max_bytes);

// Starts `argv` (searched on PATH, no shell) with the program's own standard streams: its
// process id, or the system's error text when it cannot be started.
std::expected<int, std::string> start_command(std::span<const std::string> argv);
// Waits for a started command to end and reaps it: its exit status (128 plus the signal for
// one that a signal ended), or the system's error text when it cannot be waited for.
std::expected<int, std::string> wait_for_exit(int pid);

}  // namespace quillmark::integrations
