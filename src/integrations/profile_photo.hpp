#pragma once
// The profile photo: an inline data: address decoded on the spot, or an https address
// downloaded on a worker thread; either way decoded, filled and cropped to 256 x 256 RGBA.

#include "integrations/image_resize.hpp"

#include <chrono>
#include <cstddef>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::integrations {

inline constexpr int kPhotoSide = 256;
inline constexpr std::size_t kInlinePhotoLimit = 240'000;
// Declared sizes beyond these are refused before any pixel is decoded.
inline constexpr int kPhotoMaxSide = 16'384;
inline constexpr long long kPhotoMaxPixels = 25'000'000;
// The sentences a photo that cannot be used shows in the settings.
inline constexpr std::string_view kUnreadablePhoto = "Could not read that image";
inline constexpr std::string_view kPhotoTooLarge = "That image is too large. Try a smaller one.";

// JPEG, PNG, GIF (first frame) or WebP, recognised from the content, as 256 x 256 RGBA.
std::expected<RgbaImage, std::string> decode_profile_photo(std::string_view bytes);

enum class PhotoAddressKind { None, Inline, Download };
// "data:image/…" is decoded inline, "https://…" downloaded; anything else shows no photo.
PhotoAddressKind classify_photo_address(std::string_view address);

// A data: address of at most kInlinePhotoLimit bytes whose header is exactly one of
// "data:image/{png,gif,jpeg,webp};base64" and whose data is canonical padded base64.
std::expected<RgbaImage, std::string> decode_inline_photo(std::string_view address);

struct PhotoDownloadPolicy {
  std::chrono::milliseconds timeout{12'000};  // the whole download, redirects included
  std::size_t max_bytes = 2 * 1024 * 1024;
  int max_redirects = 10;
  // Tests serve the photo over plain http on loopback; the program never sets this.
  bool allow_loopback_http = false;
};

// The body of one GET of `address`, following redirects only to https addresses. An error text
// for a refused address, a transport failure, an error status or a body over the limit.
std::expected<std::string, std::string> download_photo_bytes(
    std::string_view address, const PhotoDownloadPolicy& policy = {});

// One message per download, from the worker to the UI thread.
struct PhotoMessage {
  std::string address;
  std::expected<RgbaImage, std::string> outcome;
};

// The receiving end of one download. The UI thread polls it without blocking; dropping the last
// reference abandons the download, whose later message is then discarded.
class PhotoMailbox {
 public:
  void put(PhotoMessage message);
  std::optional<PhotoMessage> try_take();

 private:
  std::mutex mutex_;
  std::optional<PhotoMessage> message_;
};

// The worker body: download, decode, send one message if anyone still listens.
void download_profile_photo(std::string address, std::weak_ptr<PhotoMailbox> reply_to,
                            PhotoDownloadPolicy policy = {});

// Starts download_profile_photo on a detached thread and returns its mailbox. When no thread can
// be started, the mailbox already holds the failure.
std::shared_ptr<PhotoMailbox> start_profile_photo_download(std::string address,
                                                           PhotoDownloadPolicy policy = {});

}  // namespace quillmark::integrations
