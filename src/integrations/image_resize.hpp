#pragma once
// Resampling of 8-bit RGBA pictures with the Lanczos filter of three lobes.

#include <cstdint>
#include <vector>

namespace quillmark::integrations {

struct RgbaImage {
  std::vector<std::uint8_t> pixels;  // 4 bytes per pixel, rows top to bottom, no padding
  int width = 0;
  int height = 0;
};

// `source` scaled to exactly `width` x `height`.
RgbaImage resize_lanczos3(const RgbaImage& source, int width, int height);

// `source` scaled, keeping its aspect ratio, to the smallest size that covers side x side, then
// cropped equally on both sides of the overflow to exactly side x side.
RgbaImage cover_square(const RgbaImage& source, int side);

}  // namespace quillmark::integrations
