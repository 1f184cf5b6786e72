#pragma once
// Unicode-aware text helpers shared by the forms and readers.

#include <string>
#include <string_view>

namespace quillmark::domain {

// Strips Unicode White_Space at both ends (invalid UTF-8 is left as it is).
std::string_view trim_unicode(std::string_view s);
// ASCII letters to lower case; every other byte unchanged.
std::string ascii_lower(std::string_view s);
// Length in UTF-16 code units and in Unicode scalar values.
std::size_t utf16_length(std::string_view s);
std::size_t scalar_count(std::string_view s);
// The first n Unicode scalar values of the text.
std::string_view take_scalars(std::string_view s, std::size_t n);

}  // namespace quillmark::domain
