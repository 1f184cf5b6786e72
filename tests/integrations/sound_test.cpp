#include "integrations/sound.hpp"

#include <gtest/gtest.h>

namespace quillmark::integrations::sound {
namespace {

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

TEST(SystemPlayer, AFolderIsNoSound) {
  SystemPlayer player;
  EXPECT_EQ(player.play("/tmp").error(), kCannotOpen);
}

}  // namespace
}  // namespace quillmark::integrations::sound
