#include "integrations/sound.hpp"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace quillmark::integrations::sound {

struct SystemPlayer::Current {
  QAudioOutput output;
  QMediaPlayer player;
};

SystemPlayer::SystemPlayer() = default;
SystemPlayer::~SystemPlayer() { stop(); }

std::expected<void, std::string> SystemPlayer::play(std::string_view path) {
  stop();
  // Invalid UTF-8 becomes U+FFFD, which then names no file.
  const QString file = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) return std::unexpected(std::string(kCannotOpen));
  auto current = std::make_unique<Current>();
  current->player.setAudioOutput(&current->output);
  current->player.setLoops(QMediaPlayer::Infinite);
  current->player.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
  if (current->player.error() != QMediaPlayer::NoError) return std::unexpected(std::string(kCannotOpen));
  current->player.play();
  if (current->player.error() != QMediaPlayer::NoError) return std::unexpected(std::string(kCannotPlay));
  current_ = std::move(current);
  return {};
}

void SystemPlayer::pause() {
  if (current_) current_->player.pause();
}

void SystemPlayer::resume() {
  if (current_) current_->player.play();
}

void SystemPlayer::stop() {
  if (current_) current_->player.stop();
  current_.reset();
}

bool SystemPlayer::has_sound() const { return current_ != nullptr; }

std::unique_ptr<LoopPlayer> system_player() { return std::make_unique<SystemPlayer>(); }

}  // namespace quillmark::integrations::sound
