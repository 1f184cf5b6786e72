#pragma once
// The looping player of the focus mode's ambient sound: one sound at a time, repeating until
// stopped. Used on the UI thread.

#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace quillmark::integrations::sound {

class LoopPlayer {
 public:
  virtual ~LoopPlayer() = default;
  // Stops any current sound, then starts `path` looping; an error text when it cannot, in which
  // case no sound is current.
  virtual std::expected<void, std::string> play(std::string_view path) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
};

// Plays nothing and reports success: snapshot and quiet runs.
class SilentPlayer final : public LoopPlayer {
 public:
  std::expected<void, std::string> play(std::string_view) override { return {}; }
  void pause() override {}
  void resume() override {}
  void stop() override {}
};

// Through Qt Multimedia, in the sound module (src/modules) that the first sound opens; needs the
// Qt application and its event loop.
class SystemPlayer final : public LoopPlayer {
 public:
  SystemPlayer();
  ~SystemPlayer() override;
  std::expected<void, std::string> play(std::string_view path) override;
  void pause() override;
  void resume() override;
  void stop() override;
  bool has_sound() const;

 private:
  std::unique_ptr<LoopPlayer> player_;  // the module's, from the first sound on
  bool has_sound_ = false;
};

inline constexpr std::string_view kCannotOpen = "the system could not open the sound";
inline constexpr std::string_view kCannotPlay = "the system could not play the sound";

// A new system player with no current sound.
std::unique_ptr<LoopPlayer> system_player();

}  // namespace quillmark::integrations::sound
