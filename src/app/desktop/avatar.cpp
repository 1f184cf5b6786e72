/*
 * Keeps the window's profile photo in step with the address in the planner's profile. avatar_tick
 * is called repeatedly and carries its progress in AvatarState: it first collects a finished
 * download, then applies a due retry, then compares addresses and starts a new load if they
 * differ.
 */
#include "app/desktop/avatar.hpp"

#include <QImage>

#include "app/composition/main_window.hpp"

namespace quillmark::app {

std::string photo_address(const domain::Profile& profile) {
  const auto it = profile.extra.find("avatarUrl");
  if (it == profile.extra.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

void show_profile_photo(MainWindow& window, const integrations::RgbaImage& image) {
  const auto pixels =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // QImage reads the raw buffer unchecked, so the size must match first: 2x3 pixels need 24 bytes.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() / 4 != pixels) return;
  QImage picture(image.pixels.data(), image.width, image.height, image.width * 4,
                 QImage::Format_RGBA8888);
  window.set_profile_photo(picture.copy());  // the copy owns its pixels
  window.set_has_profile_photo(true);
}

void avatar_tick(const WeakWindow& window, AppCell& cell, AvatarState& avatar,
                 const PhotoDownloadStarter& start_download,
                 std::chrono::steady_clock::time_point now) {
  MainWindow* w = window.get();
  // A cell in use elsewhere skips this tick; the next one tries again.
  if (w == nullptr || cell.in_use()) return;
  auto state = cell.borrow();

  if (avatar.pending) {
    if (auto message = avatar.pending->try_take()) {
      avatar.pending.reset();
      if (message->address == avatar.shown_address) {
        if (message->outcome) {
          show_profile_photo(*w, *message->outcome);
        } else {
          avatar.retry_at = now + kPhotoRetryDelay;
        }
      }
    }
  }
  // Forgetting the address makes the comparison below see a change, so a download that failed at 0
  // s starts again on the first tick from 60 s on.
  if (avatar.retry_at && now >= *avatar.retry_at) {
    avatar.shown_address.clear();
    avatar.retry_at.reset();
  }

  const std::string address = photo_address(state->planner.profile);
  if (address == avatar.shown_address) return;
  // Recorded before loading, so an inline photo that can't be decoded isn't tried again on each
  // tick. Dropping the old mailbox and retry time keeps them from affecting the new address.
  avatar.shown_address = address;
  avatar.pending.reset();
  avatar.retry_at.reset();
  w->set_has_profile_photo(false);
  w->set_profile_photo(QImage());
  switch (integrations::classify_photo_address(address)) {
    case integrations::PhotoAddressKind::Inline:
      if (auto image = integrations::decode_inline_photo(address)) show_profile_photo(*w, *image);
      break;
    case integrations::PhotoAddressKind::Download: avatar.pending = start_download(address); break;
    case integrations::PhotoAddressKind::None: break;
  }
}

}  // namespace quillmark::app
