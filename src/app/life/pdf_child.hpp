#pragma once
// The hidden PDF reader mode: the handout import starts the program again with
// "--quillmark-read-pdf" and a path, and reads the pages' text from its standard output.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::app {

inline constexpr std::string_view kReadPdfFlag = "--quillmark-read-pdf";

// True when the first argument after the program path is exactly the flag (raw bytes).
bool is_pdf_child(const std::vector<std::string>& args);

// The text of the pages from page 1 up to the first page that cannot be read, joined by one form
// feed; none when the document cannot be read, parsed or unlocked.
std::optional<std::string> pdf_pages_text(const std::string& bytes);

// The child's whole run: prints the pages' text with no newline; 0 on success, 1 on any failure.
int pdf_child_main(const std::vector<std::string>& args);

}  // namespace quillmark::app
