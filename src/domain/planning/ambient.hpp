#pragma once
// The focus mode's background loops, synthesised: deterministic 20-second WAV files whose end
// runs into their start without a click.

#include <cstdint>
#include <span>
#include <vector>

namespace quillmark::domain::ambient {

enum class AmbientSound : std::uint8_t { Rain = 0, Brown = 1, Waves = 2 };

// 16-bit mono PCM at 24,000 samples per second; any value but Rain and Brown is Waves.
std::vector<std::uint8_t> wav(AmbientSound sound);
std::vector<std::uint8_t> encode_wav(std::span<const float> samples, std::uint32_t rate);

}  // namespace quillmark::domain::ambient
