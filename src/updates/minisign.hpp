#pragma once
// The minisign signature of the update manifest.

#include <expected>
#include <string_view>

#include "updates/update_error.hpp"

namespace quillmark::updates {

// Checks the minisign signature of `manifest` with `key`: pre-hashed kind only, matching key id,
// and the global signature over the trusted comment too.
std::expected<void, UpdateError> verify(std::string_view manifest, std::string_view signature,
                                        std::string_view key);

// Without the white space around it (space, tab, CR, LF, FF, VT), as signature lines and keys
// are read.
std::string_view trim(std::string_view s);

}  // namespace quillmark::updates
