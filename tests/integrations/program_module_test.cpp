// The program's modules are opened from beside the running program and nowhere else.

#include "integrations/program_module.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "integrations/sound_module.hpp"

namespace quillmark::integrations {
namespace program_module_test {

TEST(ProgramModule, OpensTheModuleBesideTheProgram) {
  auto module = open_program_module(sound::kSoundModule);
  ASSERT_TRUE(module.has_value()) << module.error();
  sound::NewSoundPlayerFunction* make = nullptr;
  ASSERT_TRUE(module->bind(make, sound::kSoundEntry).has_value());
  const std::unique_ptr<sound::LoopPlayer> player(make());
  ASSERT_NE(player, nullptr);
  // A player without a current sound does nothing when stopped.
  player->stop();
}

TEST(ProgramModule, AMissingModuleOrEntryIsNamed) {
  const auto missing = open_program_module("libquillmark_nothing.so");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("libquillmark_nothing.so"), std::string::npos);

  auto module = open_program_module(sound::kSoundModule);
  ASSERT_TRUE(module.has_value()) << module.error();
  void (*nothing)() = nullptr;
  const auto bound = module->bind(nothing, "quillmark_no_such_entry");
  ASSERT_FALSE(bound.has_value());
  EXPECT_NE(bound.error().find("quillmark_no_such_entry"), std::string::npos);
}

}  // namespace program_module_test
}  // namespace quillmark::integrations
