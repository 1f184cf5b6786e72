#pragma once
// Capping typed text the way the web application counts it: in UTF-16 code units.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark::domain {

// The longest leading part of whole characters that is at most `max_units` UTF-16 code units
// long (a character above U+FFFF counts 2). A surrogate pair is never split.
std::string truncate_js(std::string_view text, std::size_t max_units);

}  // namespace quillmark::domain
