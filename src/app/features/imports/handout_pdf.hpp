#pragma once
// Reading a PDF handout without opening it in this process: a second copy of the program reads
// it (see pdf_child.hpp) under a size limit, an output limit and a time limit. Runs on a worker
// thread (see read_pdf_in_background), never on the UI thread.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "app/features/imports/handout_state.hpp"

namespace quillmark::app::handout {

inline constexpr std::string_view kPdfReadFailed =
    "This PDF couldn't be read. Try an unlocked one, or paste its text.";
inline constexpr std::string_view kPdfNoText =
    "No text was found in this PDF. It may be a scan; try pasting its text.";
inline constexpr std::string_view kPdfTooLarge = "That PDF is over 25 MB. Try a smaller one.";

struct PdfReadLimits {
  std::uint64_t largest_file = 26'214'400;
  std::size_t output = 2'097'152;
  std::chrono::milliseconds poll{40};
  std::chrono::seconds time_limit{20};
};

// Pages cut at form feeds, numbered from 1; lines trimmed, blank runs squeezed to one; empty
// pages dropped (the others keep their numbers). The no-text sentence when none is left.
PdfOutcome pdf_pages(std::string_view output);

// Reads the pipe to its end, at most `limit` bytes, and closes it at once, so a child that
// writes more meets a broken pipe instead of blocking. Invalid UTF-8 becomes U+FFFD.
std::expected<std::string, int> read_child_output(int fd, std::size_t limit = 2'097'152);

// The whole read of `file` by `program` started with the reader flag: the pages or the message.
PdfOutcome read_pdf(const std::filesystem::path& file, const std::filesystem::path& program,
                    const PdfReadLimits& limits = {});

// What starts the running program again, also after its file was replaced; empty when the
// system offers no way.
std::filesystem::path own_executable();

}  // namespace quillmark::app::handout
