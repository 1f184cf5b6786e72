/*
 * Checks generated WAV sounds byte by byte, then the encoder on its own with hand-picked samples.
 * Two small readers pull little-endian numbers out of the buffer without a bounds check, so it
 * must be long enough for the offset asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "domain/planning/ambient.hpp"

namespace ambient_test {

using namespace quillmark::domain::ambient;

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}
std::int16_t sample_at(const std::vector<std::uint8_t>& b, std::size_t i) {
  // Samples follow the 44-byte header at two bytes each, so sample 1 is at 46 and 47. The cast
  // restores the sign: 50217 becomes -15319.
  return static_cast<std::int16_t>(b[44 + 2 * i] | b[45 + 2 * i] << 8);
}

TEST(Ambient, EachSoundIsATwentySecondLoopAtTheSameLevel) {
  for (const auto sound : {AmbientSound::Rain, AmbientSound::Brown, AmbientSound::Waves}) {
    const auto bytes = wav(sound);
    // Twenty seconds at 24,000 samples a second make 480,000 samples, or 960,000 bytes plus the
    // header.
    ASSERT_EQ(bytes.size(), 960'044u);
    EXPECT_EQ(u32_at(bytes, 4), 960'036u);
    EXPECT_EQ(u32_at(bytes, 24), 24'000u);
    EXPECT_EQ(u32_at(bytes, 40), 960'000u);
    int low = 0, high = 0;
    for (std::size_t i = 0; i < 480'000; ++i) {
      low = std::min<int>(low, sample_at(bytes, i));
      high = std::max<int>(high, sample_at(bytes, i));
    }
    EXPECT_EQ(std::max(-low, high), 15'319) << static_cast<int>(sound);
    // The negative peak must reach the level exactly; the positive one may stay below it.
    EXPECT_EQ(low, -15'319) << static_cast<int>(sound);
    EXPECT_EQ(wav(sound), bytes);  // deterministic
  }
  // A value outside the enum falls back to Waves.
  EXPECT_EQ(wav(static_cast<AmbientSound>(9)), wav(AmbientSound::Waves));
  EXPECT_NE(wav(AmbientSound::Rain), wav(AmbientSound::Brown));
}

TEST(Ambient, EncodingBoundsAndRoundsSamples) {
  const auto empty = encode_wav({}, 24'000);
  ASSERT_EQ(empty.size(), 44u);
  EXPECT_EQ(std::string(empty.begin(), empty.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(empty.begin() + 8, empty.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(std::string(empty.begin() + 36, empty.begin() + 40), "data");
  EXPECT_EQ(u32_at(empty, 4), 36u);
  EXPECT_EQ(u32_at(empty, 28), 48'000u);
  EXPECT_EQ(u32_at(empty, 40), 0u);

  const std::vector<float> samples = {2.0f, -2.0f, 0.0f, 0.5f, -0.4675f};
  const auto bytes = encode_wav(samples, 8'000);
  // Samples are limited to the range -1 to 1 before scaling, so 2.0 gives 32767. Then 0.5 * 32767
  // = 16383.5 rounds away from zero to 16384.
  const std::int16_t expected[] = {32767, -32767, 0, 16384, -15319};
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(sample_at(bytes, i), expected[i]);
}

}  // namespace ambient_test
