#pragma once
// A ZIP archive built in memory with every entry stored uncompressed, enough for the Word export.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmark::domain::notes {

std::uint32_t crc32(std::string_view bytes);

// The archive's bytes; an error when an entry or the archive outgrows the 32-bit ZIP fields.
std::expected<std::string, std::string> zip_stored(
    const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace quillmark::domain::notes
