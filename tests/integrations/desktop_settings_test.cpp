/*
 * Tests the reduced-motion decision with the desktop's answer passed in as a callable, then the
 * command runner with real shell commands. A variable that is set decides without asking the
 * desktop, and an unusable desktop answer leaves motion on.
 */
#include "integrations/desktop_settings.hpp"
#include "integrations/child_process.hpp"

#include <gtest/gtest.h>

#include <array>

namespace quillmark::integrations {
namespace desktop_settings_test {

TEST(ReduceMotion, TheVariableDecidesAloneAndOnlyOneMeansYes) {
  int asked = 0;
  // Answers "false", which alone would mean yes, so each refusal below shows the variable winning;
  // asked staying 0 shows the callable is not even run.
  const auto desktop_off = [&]() -> std::optional<std::string> {
    ++asked;
    return "false\n";
  };
  EXPECT_TRUE(reduce_motion_from("1", desktop_off));
  EXPECT_FALSE(reduce_motion_from("0", desktop_off));
  EXPECT_FALSE(reduce_motion_from("true", desktop_off));
  EXPECT_FALSE(reduce_motion_from("yes", desktop_off));
  EXPECT_FALSE(reduce_motion_from("", desktop_off));
  EXPECT_FALSE(reduce_motion_from(" 1", desktop_off));
  EXPECT_EQ(asked, 0);
}

TEST(ReduceMotion, WithoutTheVariableTheDesktopSettingDecides) {
  const auto answer = [](std::optional<std::string> text) { return [text] { return text; }; };
  // The sense is inverted: "false" from the desktop means reduce motion. The newline a command
  // prints is tolerated.
  EXPECT_TRUE(reduce_motion_from(std::nullopt, answer("false\n")));
  EXPECT_FALSE(reduce_motion_from(std::nullopt, answer("true\n")));
  EXPECT_FALSE(reduce_motion_from(std::nullopt, answer(std::nullopt)));  // no tool, no schema
  EXPECT_FALSE(reduce_motion_from(std::nullopt, answer("")));
  EXPECT_FALSE(reduce_motion_from(std::nullopt, answer("\xff")));
}

TEST(RunAndCapture, ReturnsOutputOnlyForASuccessfulQuickCommand) {
  // The noise on stderr must not appear in the captured text.
  const std::array<std::string, 3> prints = {"sh", "-c", "printf 'false\\n'; echo noise >&2"};
  EXPECT_EQ(run_and_capture(prints, std::chrono::seconds(5), 64), "false\n");
  const std::array<std::string, 3> fails = {"sh", "-c", "echo x; exit 1"};
  EXPECT_EQ(run_and_capture(fails, std::chrono::seconds(5), 64), std::nullopt);
  const std::array<std::string, 3> slow = {"sh", "-c", "sleep 5"};
  EXPECT_EQ(run_and_capture(slow, std::chrono::milliseconds(100), 64), std::nullopt);
  const std::array<std::string, 3> chatty = {"sh", "-c", "yes"};
  // yes prints without end, so passing 64 bytes gives no result, not a shortened one.
  EXPECT_EQ(run_and_capture(chatty, std::chrono::seconds(5), 64), std::nullopt);
  const std::array<std::string, 1> missing = {"quillmark-no-such-tool"};
  EXPECT_EQ(run_and_capture(missing, std::chrono::seconds(5), 64), std::nullopt);
}

}  // namespace desktop_settings_test
}  // namespace quillmark::integrations
