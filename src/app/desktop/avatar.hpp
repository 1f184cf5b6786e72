#pragma once
// The photo tick: every 80 ms it watches the profile's photo address and shows its picture,
// decoding an inline data: address on the spot and downloading an https one on a worker.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/core/handler_support.hpp"
#include "integrations/profile_photo.hpp"

namespace quillmark::app {

struct AvatarState {
  std::string shown_address;  // whose photo is shown or being fetched; empty for none
  std::shared_ptr<integrations::PhotoMailbox> pending;
  std::optional<std::chrono::steady_clock::time_point> retry_at;
};

inline constexpr std::chrono::seconds kPhotoRetryDelay{60};

// The profile's "avatarUrl" text; empty when missing or not a text.
std::string photo_address(const domain::Profile& profile);

void show_profile_photo(MainWindow& window, const integrations::RgbaImage& image);

// One tick. `start_download` is how https addresses are fetched (a worker thread in the program).
using PhotoDownloadStarter =
    std::function<std::shared_ptr<integrations::PhotoMailbox>(const std::string& address)>;
void avatar_tick(const WeakWindow& window, AppCell& cell, AvatarState& avatar,
                 const PhotoDownloadStarter& start_download,
                 std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

}  // namespace quillmark::app
