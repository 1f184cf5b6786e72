/*
 * Synthesises a noise track and packs it as a WAV file. raw makes slightly more samples than the
 * loop needs, wav blends that surplus into the beginning and evens out the loudness, and
 * encode_wav turns the floats into 16-bit samples behind a 44-byte header.
 */
#include "domain/planning/ambient.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmark::domain::ambient {

namespace {

constexpr std::uint32_t kRate = 24'000;
constexpr std::size_t kLoop = 480'000;
// The surplus for the blend: 18,000 samples are 0.75 seconds at kRate.
constexpr std::size_t kFade = 18'000;
constexpr std::size_t kRaw = kLoop + kFade;

// mulberry32: small, published, and the same numbers everywhere.
struct Mulberry32 {
  std::uint32_t s;
  // Advances the state, wrapping modulo 2^32, and returns a value from 0 up to but not including
  // 1. The order of draws shapes the sound, so adding or moving one changes everything after it.
  double draw() {
    s += 0x6D2B79F5u;
    std::uint32_t t = s;
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
  }
  double signed_draw() { return 2.0 * draw() - 1.0; }
};

std::vector<double> raw(AmbientSound sound) {
  std::vector<double> r(kRaw);
  Mulberry32 rng{7};
  switch (sound) {
    case AmbientSound::Brown: {
      double a = 0;
      for (auto& x : r) {
        // Dividing by 1.02 leaks a little of the sum each step, which keeps a within -1 and 1
        // instead of drifting away.
        a = (a + 0.02 * rng.signed_draw()) / 1.02;
        x = 3.5 * a;
      }
      break;
    }
    case AmbientSound::Rain: {
      double e = 0, p = 0, q = 0;
      for (auto& x : r) {
        // About one sample in nine starts a new drop, which then fades by 0.86 per sample; q adds
        // a smoothed hiss beneath.
        if (rng.draw() < 0.11) e = rng.signed_draw();
        const double n = rng.signed_draw();
        e *= 0.86;
        p += 0.45 * (e - p);
        q += 0.18 * (n - q);
        x = 0.9 * p + 1.6 * q;
      }
      break;
    }
    default: {
      double a = 0, h = 0, theta = 0;
      // One swell lasts 223,200 samples, or 9.3 seconds, and moves the volume factor between 0.18
      // and 1.
      const double step = 2.0 * std::numbers::pi / 223'200.0;
      for (auto& x : r) {
        a = (a + 0.02 * rng.signed_draw()) / 1.02;
        theta += step;
        const double env = std::pow((1.0 - std::cos(theta)) / 2.0, 1.6);
        h += 0.3 * (rng.signed_draw() - h);
        x = (0.35 * h + 3.2 * a) * (0.18 + 0.82 * env);
      }
      break;
    }
  }
  return r;
}

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> wav(AmbientSound sound) {
  const auto r = raw(sound);
  std::vector<double> out(r.begin(), r.begin() + kLoop);
  // At the first sample the weight is almost all on r[kLoop], the natural successor of the loop's
  // last sample, so the wrap is continuous; by the end it is almost all on r[i]. Sine and cosine
  // keep the summed power steady.
  for (std::size_t i = 0; i < kFade; ++i) {
    const double w =
        static_cast<double>(i + 1) / static_cast<double>(kFade + 1) * std::numbers::pi / 2.0;
    out[i] = std::sin(w) * r[i] + std::cos(w) * r[kLoop + i];
  }
  double peak = 0;
  for (const double x : out) peak = std::max(peak, std::abs(x));
  // Silence would divide by zero, so it keeps a gain of 1. Otherwise the loudest sample ends at
  // 0.85 * 0.55, about 0.47.
  const double gain = peak > 0 ? 0.85 / peak : 1.0;
  std::vector<float> samples(kLoop);
  for (std::size_t i = 0; i < kLoop; ++i) {
    samples[i] = static_cast<float>(out[i] * gain) * 0.55f;
  }
  return encode_wav(samples, kRate);
}

std::vector<std::uint8_t> encode_wav(std::span<const float> samples, std::uint32_t rate) {
  const auto data = static_cast<std::uint32_t>(2 * samples.size());
  std::vector<std::uint8_t> out;
  out.reserve(44 + data);
  const auto text = [&out](const char* s) {
    for (; *s; ++s) out.push_back(static_cast<std::uint8_t>(*s));
  };
  text("RIFF");
  // Counts what follows this field: the other 36 header bytes and the data.
  put(out, 36 + data, 4);
  text("WAVEfmt ");
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, rate, 4);
  put(out, 2 * rate, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  text("data");
  put(out, data, 4);
  for (const float s : samples) {
    const double x = std::clamp(static_cast<double>(s), -1.0, 1.0);
    // Rounds to the nearest step, halves upward: 0.5 gives 16384 and -1 gives -32767.
    const double y = std::clamp(std::floor(x * 32767.0 + 0.5), -32768.0, 32767.0);
    put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(y)), 2);
  }
  return out;
}

}  // namespace quillmark::domain::ambient
