#include "integrations/sound.hpp"

#include <QFileInfo>

#include "integrations/program_module.hpp"
#include "integrations/sound_module.hpp"

namespace quillmark::integrations::sound {
namespace {

// The sound module's player factory, opened at the first sound; none when the module cannot be
// loaded.
NewSoundPlayerFunction* sound_module() {
  static NewSoundPlayerFunction* const entry = program_module_function<NewSoundPlayerFunction>(
      kSoundModule, kSoundEntry, "the sound player");
  return entry;
}

}  // namespace

SystemPlayer::SystemPlayer() = default;
SystemPlayer::~SystemPlayer() { stop(); }

std::expected<void, std::string> SystemPlayer::play(std::string_view path) {
  stop();
  // Invalid UTF-8 becomes U+FFFD, which then names no file.
  const QString file = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) return std::unexpected(std::string(kCannotOpen));
  if (!player_) {
    NewSoundPlayerFunction* make = sound_module();
    if (make == nullptr) return std::unexpected(std::string(kCannotPlay));
    player_.reset(make());
  }
  auto played = player_->play(info.absoluteFilePath().toStdString());
  has_sound_ = played.has_value();
  return played;
}

void SystemPlayer::pause() {
  if (has_sound_) player_->pause();
}

void SystemPlayer::resume() {
  if (has_sound_) player_->resume();
}

void SystemPlayer::stop() {
  if (player_) player_->stop();
  has_sound_ = false;
}

bool SystemPlayer::has_sound() const { return has_sound_; }

std::unique_ptr<LoopPlayer> system_player() { return std::make_unique<SystemPlayer>(); }

}  // namespace quillmark::integrations::sound
