#pragma once
// The row digest the web application computes: cyrb53 (seed 0) over the text's UTF-16 code
// units, written in base 36. Feed fingerprints and synced rows are compared by it.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmark::domain::hash {

std::uint64_t cyrb53(std::string_view utf8);
std::string hash_row(std::string_view text);

}  // namespace quillmark::domain::hash
