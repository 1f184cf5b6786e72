/*
 * Resizes pictures in two one-axis passes. taps_for works out which source samples feed each
 * output position and with what weights; resize_lanczos3 applies the column taps to every source
 * row, then the row taps to that float result, and rounds to bytes once at the end. cover_square
 * scales through it and copies out the middle. Sizes must be above zero, since they serve as
 * divisors and clamp bounds. Alpha is filtered like the colours, independently of them.
 */
#include "integrations/image_resize.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmark::integrations {
namespace {

constexpr double kSupport = 3.0;

// At zero the formula would divide 0 by 0; the limit there is 1.
double sinc(double x) {
  if (x == 0.0) return 1.0;
  const double a = x * std::numbers::pi;
  return std::sin(a) / a;
}

// The second, wider sinc falls to zero at 3, so the kernel ends without a step.
double lanczos3(double x) { return std::abs(x) < kSupport ? sinc(x) * sinc(x / kSupport) : 0.0; }

// The taps of one output sample along one axis: the first source index and normalised weights.
struct Taps {
  // weights[k] belongs to source index first + k.
  int first = 0;
  std::vector<float> weights;
};

std::vector<Taps> taps_for(int source_size, int target_size) {
  const double ratio = static_cast<double>(source_size) / target_size;
  // Widen the kernel when shrinking so every source sample contributes.
  const double scale = std::max(ratio, 1.0);
  const double support = kSupport * scale;
  std::vector<Taps> all(static_cast<std::size_t>(target_size));
  for (int out = 0; out < target_size; ++out) {
    // Positions are measured at pixel centres. Shrinking 8 samples to 4 gives ratio 2 and support
    // 6: output 0 has its centre at 1.0, between source samples 0 and 1, and its taps run from 0
    // up to but not including 7.
    const double centre = (out + 0.5) * ratio;
    const int left = std::clamp(static_cast<int>(std::floor(centre - support)), 0, source_size - 1);
    // The lower bound of left + 1 guarantees at least one tap.
    const int right =
        std::clamp(static_cast<int>(std::ceil(centre + support)), left + 1, source_size);
    Taps& taps = all[static_cast<std::size_t>(out)];
    taps.first = left;
    double sum = 0.0;
    std::vector<double> raw;
    for (int i = left; i < right; ++i) {
      const double w = lanczos3((i + 0.5 - centre) / scale);
      raw.push_back(w);
      sum += w;
    }
    // Weights that total 1 keep a flat area at its value, also at the edges, where taps outside
    // the picture are cut off.
    for (double w : raw) taps.weights.push_back(static_cast<float>(sum != 0.0 ? w / sum : 0.0));
  }
  return all;
}

// Image sizes and offsets are never negative here.
std::size_t to_size(int value) { return static_cast<std::size_t>(value); }

std::uint8_t to_byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace

RgbaImage resize_lanczos3(const RgbaImage& source, int width, int height) {
  const auto columns = taps_for(source.width, width);
  const auto rows = taps_for(source.height, height);

  // Across first: source rows become `width` samples each, kept as floats.
  std::vector<float> across(to_size(width) * to_size(source.height) * 4);
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* row = source.pixels.data() + to_size(y) * to_size(source.width) * 4;
    float* out = across.data() + to_size(y) * to_size(width) * 4;
    for (int x = 0; x < width; ++x) {
      const Taps& taps = columns[static_cast<std::size_t>(x)];
      float sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const std::uint8_t* p =
            row + static_cast<std::size_t>(taps.first + static_cast<int>(k)) * 4;
        for (int c = 0; c < 4; ++c) sum[c] += taps.weights[k] * p[c];
      }
      for (std::size_t c = 0; c < 4; ++c) out[to_size(x) * 4 + c] = sum[c];
    }
  }

  RgbaImage result;
  result.width = width;
  result.height = height;
  result.pixels.resize(to_size(width) * to_size(height) * 4);
  for (int y = 0; y < height; ++y) {
    const Taps& taps = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        // Rows of the intermediate picture are already `width` samples long, so that is the
        // stride, not the source's width.
        const float* p =
            across.data() +
            (to_size(taps.first + static_cast<int>(k)) * to_size(width) + to_size(x)) * 4;
        for (int c = 0; c < 4; ++c) sum[c] += taps.weights[k] * p[c];
      }
      std::uint8_t* out = result.pixels.data() + (to_size(y) * to_size(width) + to_size(x)) * 4;
      for (int c = 0; c < 4; ++c) out[c] = to_byte(sum[c]);
    }
  }
  return result;
}

RgbaImage cover_square(const RgbaImage& source, int side) {
  // The larger ratio makes both sides reach the square: 400 x 200 for side 100 gives 0.25 and 0.5,
  // so the picture becomes 200 x 100 and 50 columns go on the left and on the right.
  const double ratio =
      std::max(static_cast<double>(side) / source.width, static_cast<double>(side) / source.height);
  // Never below `side`, even after rounding, or the crop would read outside the scaled picture.
  const int width = std::max(static_cast<int>(std::lround(source.width * ratio)), side);
  const int height = std::max(static_cast<int>(std::lround(source.height * ratio)), side);
  const RgbaImage scaled = resize_lanczos3(source, width, height);
  // An odd overflow loses its extra pixel on the right or at the bottom: of 5 columns, 2 go left
  // and 3 right.
  const int left = (width - side) / 2;
  const int top = (height - side) / 2;
  RgbaImage square;
  square.width = side;
  square.height = side;
  square.pixels.resize(to_size(side) * to_size(side) * 4);
  for (int y = 0; y < side; ++y) {
    const auto* from =
        scaled.pixels.data() + (to_size(top + y) * to_size(width) + to_size(left)) * 4;
    std::copy_n(from, to_size(side) * 4, square.pixels.data() + to_size(y) * to_size(side) * 4);
  }
  return square;
}

}  // namespace quillmark::integrations
