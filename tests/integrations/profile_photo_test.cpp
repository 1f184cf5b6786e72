/*
 * Follows a profile photo from its address to a square RGBA image. An address is classed as inline
 * data, a download or nothing; the first two yield image bytes, which the decoder checks, crops
 * and scales. Pictures are made in memory by the helpers at the top, and downloads go to a
 * loopback server whose routes are set before it starts. Plain http to that server needs the
 * loopback policy. The background download is observed by polling its mailbox.
 */
#include "integrations/profile_photo.hpp"

#include "test_support.hpp"

#include <sodium.h>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace quillmark::integrations {
namespace profile_photo_test {

using testing::LoopbackServer;

// Qt writes through the buffer into bytes. A quality of -1 takes the format's default. A failed
// save marks the test as failed but still returns what was written, possibly nothing.
std::string encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
  return bytes.toStdString();
}

QImage filled(int width, int height, QColor colour) {
  // A new QImage holds undefined pixels until it is filled.
  QImage image(width, height, QImage::Format_RGBA8888);
  image.fill(colour);
  return image;
}

std::string base64(std::string_view bytes) {
  // The length sodium reports includes a closing NUL: 3 bytes need 4 characters, so it gives 5.
  // The string must have room for it, and it is dropped again below.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating NUL
  return out;
}

// Pixels lie row by row, four bytes each. In an image 256 wide, (10, 10) starts at byte (10 * 256
// + 10) * 4 = 10280. x and y must lie inside the image, as nothing checks them here.
std::array<std::uint8_t, 4> pixel(const RgbaImage& image, int x, int y) {
  const auto* p =
      image.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)) *
                                4;
  return {p[0], p[1], p[2], p[3]};
}

// A PNG holding only a header that declares `width` x `height`.
std::string png_header_only(std::uint32_t width, std::uint32_t height) {
  // The checksum covers the chunk's type and data but not its length, so those two are collected
  // first.
  std::string ihdr = "IHDR";
  for (std::uint32_t v : {width, height}) {
    // PNG numbers have the highest byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    for (int shift = 24; shift >= 0; shift -= 8)
      ihdr.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : ihdr) {
    crc ^= static_cast<unsigned char>(c);
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied when that bit was set, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  std::string png = "\x89PNG\r\n\x1a\n";
  // The data length is 13: four bytes of width, four of height and the five settings. A correct
  // length and checksum let a reader get as far as the declared size.
  png += std::string("\x00\x00\x00\x0d", 4) + ihdr;
  for (int shift = 24; shift >= 0; shift -= 8)
    png.push_back(static_cast<char>((crc >> shift) & 0xFF));
  return png;
}

TEST(DecodeProfilePhoto, WideSourceKeepsItsCentralSquare) {
  // Three bands: 250 red, 500 green, 250 blue; only the green middle survives the crop.
  QImage source(1000, 500, QImage::Format_RGBA8888);
  source.fill(Qt::green);
  // Red covers columns 0 to 249 and blue 750 to 999, so the central 500 x 500 square is exactly
  // the green part.
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 250; ++x) source.setPixelColor(x, y, Qt::red);
    for (int x = 750; x < 1000; ++x) source.setPixelColor(x, y, Qt::blue);
  }
  const auto photo = decode_profile_photo(encode(source, "PNG"));
  ASSERT_TRUE(photo.has_value()) << photo.error();
  ASSERT_EQ(photo->width, kPhotoSide);
  ASSERT_EQ(photo->height, kPhotoSide);
  ASSERT_EQ(photo->pixels.size(), 256u * 256u * 4u);
  // The outer columns tell cropping from squeezing: if all 1000 columns were squeezed into 256,
  // column 4 would come from about column 16, which is red. The small tolerance allows for
  // rounding in the scaling.
  for (int x : {4, 128, 251}) {
    for (int y : {0, 128, 255}) {
      const auto p = pixel(*photo, x, y);
      EXPECT_LE(p[0], 8) << x;
      EXPECT_GE(p[1], 247) << x;
      EXPECT_LE(p[2], 8) << x;
      EXPECT_EQ(p[3], 255);
    }
  }
}

TEST(DecodeProfilePhoto, ReadsTheFourFormatsByContent) {
  const QImage orange = filled(40, 30, QColor(255, 128, 0));
  // The decoder is handed bytes without a name or type. Quality 100 keeps the loss small, and the
  // margin of 6 takes up what JPEG and WebP still change.
  for (const char* format : {"PNG", "JPEG", "WEBP"}) {
    const auto photo = decode_profile_photo(encode(orange, format, 100));
    ASSERT_TRUE(photo.has_value()) << format << ": " << photo.error();
    const auto p = pixel(*photo, 128, 128);
    EXPECT_NEAR(p[0], 255, 6) << format;
    EXPECT_NEAR(p[1], 128, 6) << format;
    EXPECT_NEAR(p[2], 0, 6) << format;
  }
  // A 1 x 1 red GIF (Qt writes no GIF).
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
      35);
  const auto photo = decode_profile_photo(gif);
  ASSERT_TRUE(photo.has_value()) << photo.error();
  // The single pixel is enlarged over the whole square, so the corner shows it too.
  EXPECT_EQ(pixel(*photo, 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
}

TEST(DecodeProfilePhoto, RefusesOtherFormatsDamageAndAbsurdSizes) {
  const QImage small = filled(8, 8, Qt::red);
  EXPECT_FALSE(decode_profile_photo(encode(small, "BMP")).has_value());
  EXPECT_FALSE(
      decode_profile_photo("<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>")
          .has_value());
  EXPECT_FALSE(decode_profile_photo("").has_value());
  std::string broken = encode(small, "PNG");
  // The signature and header survive the cut, so this reaches the decoder as a PNG and fails on
  // its missing data.
  broken.resize(broken.size() / 2);
  EXPECT_FALSE(decode_profile_photo(broken).has_value());
  // The sizes are extreme in different ways: both sides, one side alone, and 6000 x 6000, where
  // the sides are moderate but make 36 million pixels.
  for (const auto& [w, h] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
           {100000, 100000}, {20000, 1}, {1, 20000}, {6000, 6000}}) {
    // Refused from the header alone: the file holds no pixel data at all.
    const auto refused = decode_profile_photo(png_header_only(w, h));
    ASSERT_FALSE(refused.has_value()) << w << "x" << h;
    // The reader may give up on the size itself before the limits are looked at.
    EXPECT_TRUE(refused.error() == kPhotoTooLarge || refused.error() == kUnreadablePhoto)
        << w << "x" << h << ": " << refused.error();
  }
  // What the settings show is a sentence, never a decoder's fragment.
  struct Refusal {
    const char* label;
    std::string bytes;
    std::string_view error;
  };
  // BMP gets a message of its own, while a PNG without a usable size gets the general one.
  const Refusal refusals[] = {
      {"no size in the header", png_header_only(0, 0), kUnreadablePhoto},
      {"another format", encode(small, "BMP"), "That file is not a JPEG, PNG, GIF or WebP image."},
  };
  for (const auto& r : refusals) {
    const auto refused = decode_profile_photo(r.bytes);
    ASSERT_FALSE(refused.has_value()) << r.label;
    EXPECT_EQ(refused.error(), r.error) << r.label;
  }
}

TEST(PhotoAddress, ChoosesInlineDownloadOrNothing) {
  EXPECT_EQ(classify_photo_address("data:image/png;base64,AAAA"), PhotoAddressKind::Inline);
  // The prefix alone decides, slash included. Whether the rest is usable is left to
  // decode_inline_photo.
  EXPECT_EQ(classify_photo_address("data:image/"), PhotoAddressKind::Inline);
  EXPECT_EQ(classify_photo_address("data:image"), PhotoAddressKind::None);
  EXPECT_EQ(classify_photo_address("https://cdn.example.com/a.png"), PhotoAddressKind::Download);
  EXPECT_EQ(classify_photo_address("http://cdn.example.com/a.png"), PhotoAddressKind::None);
  EXPECT_EQ(classify_photo_address(""), PhotoAddressKind::None);
}

TEST(InlinePhoto, HonoursTheLengthLimit) {
  const std::string png = encode(filled(16, 16, Qt::blue), "PNG");
  const std::string header = "data:image/png;base64,";
  // Padding after the end of the picture is ignored by the decoder, so it sets the length.
  const auto address_of = [&](std::size_t base64_chars) {
    // base64_chars must be a multiple of four. Every four characters then stand for three bytes,
    // and the text ends without "=" signs.
    std::string bytes = png;
    bytes.resize(base64_chars / 4 * 3, '\0');
    return header + base64(bytes);
  };
  // The header has 22 characters, so taking off 2 more removes 24 in all and leaves a multiple of
  // four as long as the limit is one.
  const std::string longest =
      address_of(kInlinePhotoLimit - header.size() - 2);  // base64 comes in fours
  // Fails if the limit stops being a multiple of four, since address_of would then round down and
  // the test would miss the boundary.
  ASSERT_EQ(longest.size(), kInlinePhotoLimit - 2);
  EXPECT_TRUE(decode_inline_photo(longest).has_value());
  const std::string too_long = address_of(kInlinePhotoLimit - header.size() + 2);
  ASSERT_EQ(too_long.size(), kInlinePhotoLimit + 2);
  EXPECT_FALSE(decode_inline_photo(too_long).has_value());
  // The two added characters bring the length to exactly the limit, so this is not an overlong
  // address; padding after complete groups is what makes it invalid.
  EXPECT_FALSE(decode_inline_photo(longest + "==").has_value());
}

TEST(InlinePhoto, AcceptsOnlyTheFourBase64Headers) {
  const std::string png = base64(encode(filled(4, 4, Qt::blue), "PNG"));
  EXPECT_TRUE(decode_inline_photo("data:image/png;base64," + png).has_value());
  EXPECT_TRUE(decode_inline_photo("data:image/jpeg;base64," + png).has_value());  // content decides
  // The headers stray by type, letter case, an extra parameter, or a missing ";base64" or comma.
  // The payloads lose a character, gain a line break or hold characters outside the alphabet. The
  // last one is valid base64 but decodes to three bytes that are no picture.
  const std::vector<std::string> refused = {
      "data:image/svg+xml;base64," + png,
      "data:image/png," + png,
      "data:image/PNG;base64," + png,
      "data:image/png;charset=utf-8;base64," + png,
      "data:image/png;base64" + png,
      "data:image/png;base64," + png.substr(0, png.size() - 1),
      "data:image/png;base64," + png + "\n",
      "data:image/png;base64," + png.substr(0, png.size() - 2) + "!!",
      "data:image/png;base64,////",
  };
  // The message shows 40 characters, enough for the header without the whole picture.
  for (const auto& address : refused)
    EXPECT_FALSE(decode_inline_photo(address).has_value()) << address.substr(0, 40);
}

TEST(InlinePhoto, RefusesNonCanonicalPadding) {
  // Sized so that the base64 text ends in one data digit and "==": that digit's low four bits
  // must be zero.
  std::string bytes = encode(filled(4, 4, Qt::blue), "PNG");
  // Fills up to a multiple of three and adds one zero byte. A length of 70 grows by 2 to 72 and
  // then to 73, leaving one byte for the last group, which encodes as "AA==".
  bytes.resize(bytes.size() + (3 - bytes.size() % 3) % 3 + 1, '\0');
  const std::string canonical = base64(bytes);
  ASSERT_TRUE(canonical.ends_with("A=="));
  EXPECT_TRUE(decode_inline_photo("data:image/png;base64," + canonical).has_value());
  std::string stray = canonical;
  // "B" differs from "A" in the lowest bit, which no decoded byte uses. A lenient decoder would
  // return the same bytes for both texts.
  stray[stray.size() - 3] = 'B';
  EXPECT_FALSE(decode_inline_photo("data:image/png;base64," + stray).has_value());
  // Leaving out the padding altogether is refused as well.
  EXPECT_FALSE(
      decode_inline_photo("data:image/png;base64," + canonical.substr(0, canonical.size() - 2))
          .has_value());
}

// The handlers run on the server's side while the test thread reads the request counter, hence the
// atomic. png_ is filled before the server starts and not changed afterwards.
class PhotoDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    png_ = encode(filled(300, 300, Qt::magenta), "PNG");
    auto& r = server_.routes();
    r.Get("/photo.png", [this](const httplib::Request&, httplib::Response& res) {
      ++photo_requests_;
      res.set_content(png_, "image/png");
    });
    r.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3'000'000, 'x'), "image/png");
    });
    r.Get("/relative",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/photo.png"); });
    // This host is never contacted, because the redirect is refused first.
    r.Get("/to-http-elsewhere", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://photos.example.com/a.png");
    });
    r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    r.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    r.Get("/no-location",
          [](const httplib::Request&, httplib::Response& res) { res.status = 302; });
    server_.start();
  }
  // Tests that leave this policy out get the default, under which the loopback server's http
  // address is refused.
  static PhotoDownloadPolicy loopback() {
    PhotoDownloadPolicy policy;
    policy.allow_loopback_http = true;
    return policy;
  }
  std::string png_;
  std::atomic<int> photo_requests_{0};
  // Declared last and so destroyed first, while the picture and counter its handlers use still
  // exist.
  LoopbackServer server_;
};

TEST_F(PhotoDownload, FetchesAndFollowsRelativeRedirects) {
  EXPECT_EQ(download_photo_bytes(server_.url("/photo.png"), loopback()), png_);
  EXPECT_EQ(download_photo_bytes(server_.url("/relative"), loopback()), png_);
  // Both downloads ended at the photo route, the second after its relative target was resolved
  // against the server's own address.
  EXPECT_EQ(photo_requests_, 2);
}

TEST_F(PhotoDownload, RefusesPlainHttpUnlessItIsTheTestLoopback) {
  const auto refused = download_photo_bytes(server_.url("/photo.png"));
  ASSERT_FALSE(refused.has_value());
  // The refusal comes before a request is sent, not after an answer.
  EXPECT_EQ(photo_requests_, 0);
}

TEST_F(PhotoDownload, FollowsRedirectsOnlyToHttps) {
  // The loopback allowance does not extend to plain http on another host.
  for (const char* path : {"/to-http-elsewhere", "/to-file"}) {
    const auto refused = download_photo_bytes(server_.url(path), loopback());
    ASSERT_FALSE(refused.has_value()) << path;
    EXPECT_EQ(refused.error(), "the photo was redirected to an address that is not https") << path;
  }
  // The route redirects to itself, so only a cap on the number of redirects ends the download.
  EXPECT_EQ(download_photo_bytes(server_.url("/loop"), loopback()).error(),
            "the photo was redirected too often");
  EXPECT_FALSE(download_photo_bytes(server_.url("/no-location"), loopback()).has_value());
}

TEST_F(PhotoDownload, ErrorStatusAndOversizedBodiesFail) {
  const auto missing = download_photo_bytes(server_.url("/missing"), loopback());
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "the server answered 404");
  EXPECT_FALSE(download_photo_bytes(server_.url("/big"), loopback()).has_value());
  // The address passes the loopback policy, so the failure comes from the connection attempt.
  EXPECT_FALSE(download_photo_bytes("http://127.0.0.1:1/closed", loopback()).has_value());
}

TEST_F(PhotoDownload, WorkerAnswersThroughItsMailbox) {
  const std::string address = server_.url("/photo.png");
  auto mailbox = start_profile_photo_download(address, loopback());
  std::optional<PhotoMessage> message;
  // try_take returns at once, with or without a message, so it is repeated until one arrives or
  // the wait runs out.
  ASSERT_TRUE(testing::eventually([&] { return (message = mailbox->try_take()).has_value(); }));
  // The message repeats the address, so a receiver can tell which request it answers.
  EXPECT_EQ(message->address, address);
  ASSERT_TRUE(message->outcome.has_value()) << message->outcome.error();
  EXPECT_EQ(message->outcome->width, kPhotoSide);
  EXPECT_EQ(pixel(*message->outcome, 10, 10), (std::array<std::uint8_t, 4>{255, 0, 255, 255}));
  EXPECT_FALSE(mailbox->try_take().has_value());  // exactly one message

  auto failing = start_profile_photo_download(server_.url("/missing"), loopback());
  // Reusing message does no harm: an empty take overwrites the earlier success, so the wait cannot
  // end on the old answer.
  ASSERT_TRUE(testing::eventually([&] { return (message = failing->try_take()).has_value(); }));
  // A failed download also sends a message, with the error in its outcome.
  EXPECT_FALSE(message->outcome.has_value());
}

TEST_F(PhotoDownload, AnAbandonedDownloadEndsQuietly) {
  // A weak pointer watches the mailbox without keeping it alive.
  std::weak_ptr<PhotoMailbox> watcher;
  {
    auto mailbox = start_profile_photo_download(server_.url("/photo.png"), loopback());
    watcher = mailbox;
  }
  // The caller held the last owning reference, so the worker does not keep the mailbox alive.
  EXPECT_TRUE(watcher.expired());
  // The request still arrives after the mailbox is gone. Waiting for it also keeps the server up
  // until the worker has reached it.
  ASSERT_TRUE(testing::eventually([&] { return photo_requests_ == 1; }));
}

}  // namespace profile_photo_test
}  // namespace quillmark::integrations
