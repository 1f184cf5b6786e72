/*
 * Builds a BMP in memory: a header written field by field, low byte first on any machine, then the
 * pixels with red and blue swapped. Four-byte pixels keep each row a multiple of four bytes, so
 * rows need no padding.
 */
#include "app/demo/bmp_image.hpp"

#include <algorithm>

namespace quillmark::app {
namespace {

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::vector<std::uint8_t> encode_bmp32(std::int32_t width, std::int32_t height,
                                       std::span<const std::uint8_t> rgba) {
  constexpr std::uint32_t kHeader = 54;
  // A negative side counts as zero; 64 bits are needed because 65536 × 65536 would wrap to 0 in
  // 32.
  const std::uint64_t pixels = static_cast<std::uint64_t>(std::max(width, 0)) *
                               static_cast<std::uint64_t>(std::max(height, 0));
  const std::uint64_t data_size = 4 * pixels;
  std::vector<std::uint8_t> out;
  out.reserve(kHeader + std::min<std::uint64_t>(data_size, rgba.size()));
  out.push_back('B');
  out.push_back('M');
  put_u32(out, static_cast<std::uint32_t>(kHeader + data_size));
  put_u32(out, 0);  // two reserved words
  put_u32(out, kHeader);
  put_u32(out, 40);  // information header size
  put_u32(out, static_cast<std::uint32_t>(width));
  // Unsigned wrap-around gives the two's complement: a height of 2 becomes 0xFFFFFFFE, read back
  // as -2.
  put_u32(out, 0u - static_cast<std::uint32_t>(height));  // negative: rows run from the top down
  put_u16(out, 1);                                        // planes
  put_u16(out, 32);                                       // bits per pixel
  // The fields above take 30 bytes, so these 24 complete the 54.
  out.insert(out.end(), 24, 0);  // no compression, sizes and palette counts all zero
  // Only whole pixels count: 10 input bytes give at most 2.
  const std::uint64_t count = std::min<std::uint64_t>(pixels, rgba.size() / 4);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* p = rgba.data() + 4 * i;
    out.push_back(p[2]);
    out.push_back(p[1]);
    out.push_back(p[0]);
    out.push_back(p[3]);
  }
  return out;
}

}  // namespace quillmark::app
