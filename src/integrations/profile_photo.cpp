/*
 * Turns a photo address into a square RGBA image. classify_photo_address tells the caller which
 * way to go: decode_inline_photo unpacks a data: address at once, while
 * start_profile_photo_download runs download_profile_photo on its own thread. Both ways end in
 * decode_profile_photo, which checks format and size before decoding. The worker and its caller
 * share only the mailbox, which the caller owns and the worker watches through a weak pointer.
 */
#include "integrations/profile_photo.hpp"

#include "domain/text/base64.hpp"
#include "net/http_client.hpp"
#include "net/web_address.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <thread>

namespace quillmark::integrations {
namespace {

// Compared as whole strings, so an extra parameter or different letter case before the comma is
// refused.
constexpr std::array<std::string_view, 4> kInlineHeaders = {
    "data:image/png;base64", "data:image/gif;base64", "data:image/jpeg;base64",
    "data:image/webp;base64"};

bool is_photo_format(const QByteArray& format) {
  return format == "png" || format == "jpeg" || format == "gif" || format == "webp";
}

std::string status_text(std::uint16_t status) {
  return "the server answered " + std::to_string(status);
}

}  // namespace

std::expected<RgbaImage, std::string> decode_profile_photo(std::string_view bytes) {
  // fromRawData does not copy: the QByteArray points into the caller's bytes, which stay valid for
  // the length of this call.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly))
    return std::unexpected(std::string(kUnreadablePhoto));
  QImageReader reader(&buffer);
  // The format comes from the bytes themselves; anything Qt can read beyond the four accepted
  // formats is turned away below.
  reader.setDecideFormatFromContent(true);
  if (!is_photo_format(reader.format())) {
    return std::unexpected(std::string("That file is not a JPEG, PNG, GIF or WebP image."));
  }
  // The header's size is checked before any pixel memory is taken.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() <= 0 || size.height() <= 0) {
    return std::unexpected(std::string(kUnreadablePhoto));
  }
  // Both limits are needed: 16384 x 16384 passes the side test but has over 268 million pixels,
  // while 5000 x 5000 is exactly 25,000,000 and is accepted. The product is taken in long long so
  // that it cannot overflow int.
  if (size.width() > kPhotoMaxSide || size.height() > kPhotoMaxSide ||
      static_cast<long long>(size.width()) * size.height() > kPhotoMaxPixels) {
    return std::unexpected(std::string(kPhotoTooLarge));
  }
  QImage image = reader.read();
  if (image.isNull()) return std::unexpected(reader.errorString().toStdString());
  // Gives every source format the same layout, four bytes per pixel in the order R, G, B, A, which
  // the row copy below relies on.
  image = image.convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull()) return std::unexpected(std::string(kUnreadablePhoto));

  RgbaImage source;
  source.width = image.width();
  source.height = image.height();
  const std::size_t row_bytes = static_cast<std::size_t>(source.width) * 4;
  source.pixels.resize(row_bytes * static_cast<std::size_t>(source.height));
  // Copied row by row, so the result is tightly packed whatever row stride QImage uses.
  for (int y = 0; y < source.height; ++y) {
    std::memcpy(source.pixels.data() + row_bytes * static_cast<std::size_t>(y),
                image.constScanLine(y), row_bytes);
  }
  return cover_square(source, kPhotoSide);
}

PhotoAddressKind classify_photo_address(std::string_view address) {
  if (address.starts_with("data:image/")) return PhotoAddressKind::Inline;
  if (address.starts_with("https://")) return PhotoAddressKind::Download;
  return PhotoAddressKind::None;
}

std::expected<RgbaImage, std::string> decode_inline_photo(std::string_view address) {
  // The limit covers the whole address, header included, and is tested before any decoding work.
  if (address.size() > kInlinePhotoLimit)
    return std::unexpected(std::string("the inline picture is too long"));
  const auto comma = address.find(',');
  if (comma == std::string_view::npos)
    return std::unexpected(std::string("the inline picture has no data"));
  const std::string_view header = address.substr(0, comma);
  if (std::find(kInlineHeaders.begin(), kInlineHeaders.end(), header) == kInlineHeaders.end()) {
    return std::unexpected(
        std::string("the inline picture is not a base64 PNG, GIF, JPEG or WebP image"));
  }
  const std::string_view encoded = address.substr(comma + 1);
  const auto bytes = domain::decode_base64(encoded);
  if (!bytes) return std::unexpected(std::string("the inline picture is not valid base64"));
  return decode_profile_photo(*bytes);
}

std::expected<std::string, std::string> download_photo_bytes(std::string_view address,
                                                             const PhotoDownloadPolicy& policy) {
  // One deadline for all hops: with 12,000 ms in total, a first request that takes 9,000 ms leaves
  // at most 3,000 ms for the next.
  const auto deadline = std::chrono::steady_clock::now() + policy.timeout;
  std::string current(address);
  for (int redirects = 0;; ++redirects) {
    // Runs again for each redirect target, so a redirect cannot lead from https to a plain http
    // address, except on loopback when the policy allows it.
    const auto parts = net::parse_web_address(current);
    const bool allowed =
        parts && !parts->host.empty() &&
        (parts->scheme == "https" || (policy.allow_loopback_http && net::is_loopback_http(*parts)));
    if (!allowed) {
      return std::unexpected(
          std::string(redirects == 0 ? "the photo address is not an https address"
                                     : "the photo was redirected to an address that is not https"));
    }
    // Rounds down to whole milliseconds, so a remainder below 1 ms counts as no time left and a
    // request never starts with a timeout of zero.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::unexpected(std::string("the photo download took too long"));

    net::HttpRequest request;
    request.url = current;
    request.timeout = left;
    request.max_body = policy.max_bytes;
    auto response = net::http_perform(request);
    if (!response) return std::unexpected(response.error());
    if (response->status >= 300 && response->status <= 399) {
      // A 3xx answer without a target cannot be followed and is reported as a plain status.
      if (response->redirect_to.empty()) return std::unexpected(status_text(response->status));
      // With max_redirects at 10, ten redirects are followed and the eleventh fails, so at most 11
      // requests are made.
      if (redirects >= policy.max_redirects)
        return std::unexpected(std::string("the photo was redirected too often"));
      current = response->redirect_to;
      continue;
    }
    if (response->status >= 400) return std::unexpected(status_text(response->status));
    if (response->body_state != net::HttpResponse::Body::Complete)
      return std::unexpected(response->body_problem);
    // The body is a member of a local, which a return would copy without the explicit move.
    return std::move(response->body);
  }
}

void PhotoMailbox::put(PhotoMessage message) {
  std::lock_guard lock(mutex_);
  // Replaces a message that has not been taken yet; the mailbox holds one at most.
  message_ = std::move(message);
}

std::optional<PhotoMessage> PhotoMailbox::try_take() {
  std::lock_guard lock(mutex_);
  std::optional<PhotoMessage> taken = std::move(message_);
  // Moving from an optional leaves it engaged with a moved-from value, so without the reset the
  // next poll would return a hollow message.
  message_.reset();
  return taken;
}

void download_profile_photo(std::string address, std::weak_ptr<PhotoMailbox> reply_to,
                            PhotoDownloadPolicy policy) {
  auto bytes = download_photo_bytes(address, policy);
  std::expected<RgbaImage, std::string> outcome =
      bytes ? decode_profile_photo(*bytes)
            : std::expected<RgbaImage, std::string>(std::unexpected(bytes.error()));
  // Locked only once the work is done, so a running download does not keep the mailbox alive; the
  // lock then holds it through put.
  if (auto mailbox = reply_to.lock())
    mailbox->put(PhotoMessage{std::move(address), std::move(outcome)});
}

std::shared_ptr<PhotoMailbox> start_profile_photo_download(std::string address,
                                                           PhotoDownloadPolicy policy) {
  auto mailbox = std::make_shared<PhotoMailbox>();
  try {
    // The address is copied into the thread, not moved, because the handler below still needs it
    // if the thread cannot start.
    std::thread(download_profile_photo, address, std::weak_ptr<PhotoMailbox>(mailbox), policy)
        .detach();
  } catch (const std::system_error& error) {
    mailbox->put(PhotoMessage{std::move(address), std::unexpected(std::string(error.what()))});
  }
  return mailbox;
}

}  // namespace quillmark::integrations
