#pragma once
// The window snapshot's file format: an uncompressed 32-bit BMP with a 54-byte header, rows from
// the top down, each pixel as blue, green, red, alpha.

#include <cstdint>
#include <span>
#include <vector>

namespace quillmark::app {

// `rgba` holds the pixels row by row from the top-left, four bytes each (red, green, blue,
// alpha). At most width × height pixels are written and never more than `rgba` holds.
std::vector<std::uint8_t> encode_bmp32(std::int32_t width, std::int32_t height,
                                       std::span<const std::uint8_t> rgba);

}  // namespace quillmark::app
