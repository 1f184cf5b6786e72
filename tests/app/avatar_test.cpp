/*
 * Runs the photo tick by hand: the profile's avatarUrl goes in, and the window's photo and the
 * list of started downloads come out. Nothing reaches the network, as the starter only notes the
 * address and returns a mailbox for the test to fill. The avatar state lives from tick to tick
 * within a test, so a test sets an address, ticks, puts an answer in the mailbox and ticks again.
 */
#include "app/desktop/avatar.hpp"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>

#include "app/app_fixture.hpp"

namespace quillmark::app {
namespace avatar_test {

using testing::AppFixture;
using Clock = std::chrono::steady_clock;

// The picture is 8 by 4, so a shown photo of 256 by 256 proves that it was decoded and resized.
std::string png_data_address() {
  QImage image(8, 4, QImage::Format_RGBA8888);
  image.fill(QColor(200, 40, 90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return "data:image/png;base64," + bytes.toBase64().toStdString();
}

class PhotoTick : public AppFixture {
 protected:
  void set_address(const std::string& address) {
    cell->borrow_mut()->planner.profile.extra["avatarUrl"] = address;
  }
  void tick(Clock::time_point now = Clock::now()) {
    avatar_tick(WeakWindow(window.get()), *cell, avatar, starter, now);
  }
  AvatarState avatar;
  std::vector<std::string> downloads;
  // Holds the latest download's mailbox only; the next start replaces it.
  std::shared_ptr<integrations::PhotoMailbox> mailbox;
  PhotoDownloadStarter starter = [this](const std::string& address) {
    downloads.push_back(address);
    mailbox = std::make_shared<integrations::PhotoMailbox>();
    return mailbox;
  };
};

TEST_F(PhotoTick, AnInlinePictureIsShownAtOnce) {
  set_address(png_data_address());
  tick();
  EXPECT_TRUE(window->get_has_profile_photo());
  EXPECT_EQ(window->get_profile_photo().size(), QSize(256, 256));
  EXPECT_TRUE(downloads.empty());
  // Removing the photo clears it at the next tick.
  set_address("");
  tick();
  EXPECT_FALSE(window->get_has_profile_photo());
  EXPECT_TRUE(window->get_profile_photo().isNull());
}

TEST_F(PhotoTick, PlainHttpShowsNothingAndDownloadsNothing) {
  set_address("http://example.com/me.png");
  tick();
  EXPECT_FALSE(window->get_has_profile_photo());
  EXPECT_TRUE(downloads.empty());
}

TEST_F(PhotoTick, ADownloadIsShownWhenItAnswersTheCurrentAddress) {
  set_address("https://example.com/a.png");
  tick();
  ASSERT_EQ(downloads.size(), 1u);
  tick();  // nothing has arrived yet
  EXPECT_FALSE(window->get_has_profile_photo());
  integrations::RgbaImage image;
  image.width = image.height = 256;
  // Four bytes a pixel, 262,144 in all, to match the width and height.
  image.pixels.assign(256 * 256 * 4, 0x80);
  mailbox->put({"https://example.com/a.png", image});
  tick();
  EXPECT_TRUE(window->get_has_profile_photo());
  EXPECT_EQ(downloads.size(), 1u);
}

TEST_F(PhotoTick, AFailedDownloadIsTriedAgainAfterAMinute) {
  const auto start = Clock::now();
  set_address("https://example.com/a.png");
  tick(start);
  mailbox->put({"https://example.com/a.png", std::unexpected(std::string("404"))});
  // This tick takes in the failure, so the wait counts from start: 59 s is too early, 61 s starts
  // the second download.
  tick(start);
  tick(start + std::chrono::seconds(59));
  EXPECT_EQ(downloads.size(), 1u);
  tick(start + std::chrono::seconds(61));
  EXPECT_EQ(downloads.size(), 2u);
}

TEST_F(PhotoTick, AnAnswerForAnOlderAddressIsDropped) {
  set_address("https://example.com/a.png");
  tick();
  // Kept so that the first download can still answer after the second has replaced the mailbox.
  auto first = mailbox;
  set_address("https://example.com/b.png");
  tick();
  integrations::RgbaImage image;
  image.width = image.height = 256;
  image.pixels.assign(256 * 256 * 4, 0x10);
  first->put({"https://example.com/a.png", image});
  mailbox->put({"https://example.com/a.png", image});  // even on the current channel
  tick();
  EXPECT_FALSE(window->get_has_profile_photo());
}

TEST_F(PhotoTick, DoesNothingWhileTheStateIsBusy) {
  set_address(png_data_address());
  {
    // Even a read borrow makes the tick give up without an error; the next one does the work.
    auto busy = cell->borrow();
    tick();
  }
  EXPECT_FALSE(window->get_has_profile_photo());
  tick();
  EXPECT_TRUE(window->get_has_profile_photo());
}

}  // namespace avatar_test
}  // namespace quillmark::app
