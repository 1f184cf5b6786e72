/*
 * Checks the bytes encode_bmp32 returns for tiny RGBA images: the header field by field, the pixel
 * and row order, and a pixel buffer shorter than the stated size. u32 and u16 read header fields
 * back as numbers.
 */
#include "app/demo/bmp_image.hpp"

#include <gtest/gtest.h>

namespace quillmark::app {
namespace bmp_image_test {

// Little-endian, so 3E 00 00 00 reads as 62. Each byte is widened before its shift, since a plain
// int could overflow at << 24. The caller keeps at + 3 inside b.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(BmpImage, TwoByOneHasTheDocumentedHeaderAndPixelOrder) {
  const std::vector<std::uint8_t> rgba = {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0x00};
  const auto bmp = encode_bmp32(2, 1, rgba);
  // 54 header bytes plus 2 pixels of 4 bytes; fatal, because the reads below would run past a
  // shorter result.
  ASSERT_EQ(bmp.size(), 62u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(u32(bmp, 2), 62u);
  EXPECT_EQ(u32(bmp, 6), 0u);
  EXPECT_EQ(u32(bmp, 10), 54u);
  EXPECT_EQ(u32(bmp, 14), 40u);
  EXPECT_EQ(static_cast<std::int32_t>(u32(bmp, 18)), 2);
  // A negative height is how BMP marks rows stored top to bottom.
  EXPECT_EQ(static_cast<std::int32_t>(u32(bmp, 22)), -1);
  EXPECT_EQ(u16(bmp, 26), 1);
  EXPECT_EQ(u16(bmp, 28), 32);
  for (std::size_t i = 30; i < 54; ++i) EXPECT_EQ(bmp[i], 0) << i;
  const std::vector<std::uint8_t> pixels(bmp.begin() + 54, bmp.end());
  // RGBA comes out as BGRA, and an alpha of 0 leaves the colours as they were.
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0x44, 0xCC, 0xBB, 0xAA, 0x00}));
}

TEST(BmpImage, RowsRunTopDownWithoutPadding) {
  // 3 × 2: a width whose 24-bit rows would need padding; 32-bit rows never do.
  std::vector<std::uint8_t> rgba;
  for (std::uint8_t i = 0; i < 6; ++i) rgba.insert(rgba.end(), {i, 0, 0, 0xFF});
  const auto bmp = encode_bmp32(3, 2, rgba);
  ASSERT_EQ(bmp.size(), 54u + 24u);
  EXPECT_EQ(static_cast<std::int32_t>(u32(bmp, 22)), -2);
  for (std::uint8_t i = 0; i < 6; ++i) EXPECT_EQ(bmp[54u + 4u * i + 2u], i);  // red of pixel i
}

TEST(BmpImage, NeverReadsPastTheImage) {
  const std::vector<std::uint8_t> rgba(4 * 3, 0x7F);  // three pixels for a 2 × 2 header
  const auto bmp = encode_bmp32(2, 2, rgba);
  // The header states the full 54 + 16 = 70 bytes, while the result ends at 66, after the 12 pixel
  // bytes given.
  EXPECT_EQ(u32(bmp, 2), 54u + 16u);
  EXPECT_EQ(bmp.size(), 54u + 12u);
}

}  // namespace bmp_image_test
}  // namespace quillmark::app
