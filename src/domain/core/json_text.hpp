#pragma once
// A text written as a JSON string literal with the web application's escapes, so that rows and
// fingerprints written here hash to the bytes the web application writes.

#include <string>
#include <string_view>

namespace quillmark::domain {

// Appends `text` quoted, with `"` and `\` escaped, the short escapes for backspace, tab, line
// feed, form feed and return, other control characters as \u00XX, and "/" and non-ASCII kept.
void append_json_text(std::string& out, std::string_view text);

// The same as a string of its own.
std::string json_text(std::string_view text);

}  // namespace quillmark::domain
