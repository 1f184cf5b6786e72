#include "integrations/sound_module.hpp"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <gst/gst.h>

#include <memory>
#include <type_traits>

namespace {

using quillmark::integrations::sound::kCannotOpen;
using quillmark::integrations::sound::kCannotPlay;

// Qt's GStreamer backend crashes while building a player when one of these elements is missing
// (a machine without the base and good plugin sets), so their presence is checked first.
bool gstreamer_ready() {
  static const bool ready = [] {
    if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
    for (const char* name : {"audioconvert", "audioresample", "volume", "autoaudiosink",
                             "decodebin", "uridecodebin", "queue"}) {
      GstElementFactory* factory = gst_element_factory_find(name);
      if (factory == nullptr) return false;
      gst_object_unref(factory);
    }
    return true;
  }();
  return ready;
}

class QtLoopPlayer final : public quillmark::integrations::sound::LoopPlayer {
 public:
  ~QtLoopPlayer() override { stop(); }

  std::expected<void, std::string> play(std::string_view path) override {
    stop();
    if (!gstreamer_ready()) return std::unexpected(std::string(kCannotPlay));
    auto current = std::make_unique<Current>();
    current->player.setAudioOutput(&current->output);
    current->player.setLoops(QMediaPlayer::Infinite);
    current->player.setSource(
        QUrl::fromLocalFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()))));
    if (current->player.error() != QMediaPlayer::NoError)
      return std::unexpected(std::string(kCannotOpen));
    current->player.play();
    if (current->player.error() != QMediaPlayer::NoError)
      return std::unexpected(std::string(kCannotPlay));
    current_ = std::move(current);
    return {};
  }

  void pause() override {
    if (current_) current_->player.pause();
  }

  void resume() override {
    if (current_) current_->player.play();
  }

  void stop() override {
    if (current_) current_->player.stop();
    current_.reset();
  }

 private:
  struct Current {
    QAudioOutput output;
    QMediaPlayer player;
  };
  std::unique_ptr<Current> current_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) quillmark::integrations::sound::LoopPlayer*
quillmark_new_sound_player() {
  static_assert(std::is_same_v<decltype(quillmark_new_sound_player),
                               quillmark::integrations::sound::NewSoundPlayerFunction>);
  return new QtLoopPlayer;
}
