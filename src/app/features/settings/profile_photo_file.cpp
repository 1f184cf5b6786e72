/*
 * Turns a picture file into a data address in stages: a bounded read, decoding, flattening onto
 * white, then JPEG encoding at falling quality. A failing stage ends the work and returns its
 * message as the error.
 */
#include "app/features/settings/profile_photo_file.hpp"

#include <fstream>
#include <system_error>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "integrations/profile_photo.hpp"

namespace quillmark::app {

// Expects four bytes a pixel with alpha last, and does not check the buffer's length;
// photo_from_file does that first.
std::string flatten_on_white(const integrations::RgbaImage& image) {
  const auto pixels =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  std::string rgb(pixels * 3, '\0');
  for (std::size_t i = 0; i < pixels; ++i) {
    const unsigned a = image.pixels[i * 4 + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      const unsigned value = image.pixels[i * 4 + c];
      // Integer blend that rounds down: value 100 at alpha 128 gives (12800 + 32385) / 255 = 177.
      // Alpha 255 keeps the value and alpha 0 gives 255.
      rgb[i * 3 + c] = static_cast<char>((value * a + (255 - a) * 255) / 255);
    }
  }
  return rgb;
}

std::expected<std::string, std::string> jpeg_data_address(const integrations::RgbaImage& image) {
  const std::string rgb = flatten_on_white(image);
  // The QImage borrows rgb's bytes, so rgb must outlive it. The row length is passed because Qt
  // otherwise assumes rows padded to 4 bytes: at width 5 a row here is 15 bytes, not 16.
  const QImage flat(reinterpret_cast<const uchar*>(rgb.data()), image.width, image.height,
                    static_cast<qsizetype>(image.width) * 3, QImage::Format_RGB888);
  for (const int quality : {82, 70, 55, 40}) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(flat)) return std::unexpected(writer.errorString().toStdString());
    std::string address = "data:image/jpeg;base64," + jpeg.toBase64().toStdString();
    // The limit counts the whole address, and base64 turns 3 bytes into 4 characters, so 240,000
    // characters hold just under 180,000 bytes of JPEG.
    if (address.size() <= integrations::kInlinePhotoLimit) return address;
  }
  return std::unexpected(std::string(integrations::kPhotoTooLarge));
}

std::expected<std::string, std::string> photo_from_file(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::unexpected(error.message());
  if (size > kMaxPhotoFileBytes) {
    return std::unexpected(std::string("That image is too large. Choose one under 12 MB."));
  }
  // The read stops one byte past the limit, so a file that grew since its size was taken
  // (or a device that never ends) is refused rather than read whole.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(std::string("the file could not be read"));
  std::string bytes(static_cast<std::size_t>(kMaxPhotoFileBytes) + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the end and fail bits, which is the normal case, so only
  // bad() counts as a read error.
  if (in.bad()) return std::unexpected(std::string("the file could not be read"));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxPhotoFileBytes) {
    return std::unexpected(std::string("That image is too large. Choose one under 12 MB."));
  }
  auto image = integrations::decode_profile_photo(bytes);
  if (!image) return std::unexpected(image.error());
  const auto needed =
      static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
  // flatten_on_white indexes by width and height alone, so a short pixel buffer has to be refused
  // here.
  if (image->pixels.size() < needed)
    return std::unexpected(std::string(integrations::kUnreadablePhoto));
  return jpeg_data_address(*image);
}

}  // namespace quillmark::app
