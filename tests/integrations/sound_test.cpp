#include "integrations/sound.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace quillmark::integrations::sound {
namespace sound_test {

TEST(SilentPlayer, ReportsSuccessAndDoesNothing) {
  SilentPlayer player;
  EXPECT_TRUE(player.play("/nowhere/rain.wav").has_value());
  player.pause();
  player.resume();
  player.stop();
  player.stop();
}

TEST(SystemPlayer, MissingFileLeavesNoCurrentSound) {
  SystemPlayer player;
  const auto played = player.play("/nowhere/rain.wav");
  ASSERT_FALSE(played.has_value());
  EXPECT_EQ(played.error(), kCannotOpen);
  EXPECT_FALSE(player.has_sound());
  // Without a current sound these do nothing.
  player.pause();
  player.resume();
  player.stop();
  EXPECT_FALSE(player.has_sound());
}

// A short silent WAV file: 16-bit mono at 8 kHz, a tenth of a second.
std::filesystem::path write_silence(const std::filesystem::path& dir) {
  const std::uint32_t samples = 800;
  const std::uint32_t data_bytes = samples * 2;
  std::string wav = "RIFF";
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto put16 = [&](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  put32(36 + data_bytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);      // PCM
  put16(1);      // mono
  put32(8000);   // samples per second
  put32(16000);  // bytes per second
  put16(2);      // block size
  put16(16);     // bits per sample
  wav += "data";
  put32(data_bytes);
  wav.append(data_bytes, '\0');
  const auto path = dir / "silence.wav";
  std::ofstream(path, std::ios::binary) << wav;
  return path;
}

TEST(SystemPlayer, ARealSoundStartsAndStopsWithoutAnAudioDevice) {
  int argc = 1;
  char name[] = "sound_test";
  char* argv[] = {name, nullptr};
  std::unique_ptr<QCoreApplication> app;
  if (QCoreApplication::instance() == nullptr) app = std::make_unique<QCoreApplication>(argc, argv);
  // A folder of its own: the same test also runs, perhaps at the same time, without plugins.
  const testing::TempFolder dir;
  const auto wav = write_silence(dir.path());
  SystemPlayer player;
  // Without a sound server the player may refuse to play, but it must neither crash nor leave a
  // half-started sound behind.
  const auto played = player.play(wav.string());
  if (played) {
    EXPECT_TRUE(player.has_sound());
    player.pause();
    player.resume();
  } else {
    EXPECT_EQ(played.error(), kCannotPlay);
  }
  player.stop();
  EXPECT_FALSE(player.has_sound());
}

TEST(SystemPlayer, AFolderIsNoSound) {
  SystemPlayer player;
  EXPECT_EQ(player.play("/tmp").error(), kCannotOpen);
}

}  // namespace sound_test
}  // namespace quillmark::integrations::sound
