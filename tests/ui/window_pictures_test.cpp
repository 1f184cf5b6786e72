// Writes pictures of the window in both appearances, both accents and both sidebar forms when
// QUILLMARK_UI_PICTURES names a directory, so that a developer can look at what the window
// draws. Skipped otherwise.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace window_pictures_test {

// One window serves all the shots, so a property set for one picture carries over to the next
// unless the loop sets it again.
TEST(WindowPictures, WritesEachThemeAndForm) {
  const QByteArray directory = qgetenv("QUILLMARK_UI_PICTURES");
  // An unset variable and an empty one both skip here, before any window is made.
  if (directory.isEmpty()) GTEST_SKIP() << "set QUILLMARK_UI_PICTURES to a directory";
  testing::test_app();
  auto made = MainWindow::create();
  ASSERT_TRUE(made.has_value()) << made.error().message().toStdString();
  MainWindow& window = **made;
  window.set_profile_name(u"Maya Chen"_qs);
  window.set_profile_view(ProfileView{u"M"_qs});
  window.set_sync_label(u"Saved on this device"_qs);
  window.set_tasks_badge_count(3);
  window.set_undo_text(u"Essay draft done"_qs);
  window.show();
  // Widths fall on either side of the sidebar's 1280 px switch: 1400 gives the expanded form, 1100
  // the narrow one.
  const struct {
    const char* name;
    bool dark;
    bool ocean;
    QSize size;
    int page;
    // Rows that leave out the last two values get no sheet and an ordinary undo toast;
    // "light-pink-sheet" gives 11, the quick-add sheet.
    int sheet = 0;
    bool failed = false;
  } shots[] = {
      {"light-pink-wide", false, false, {1400, 900}, 0},
      {"light-pink-narrow", false, false, {1100, 800}, 2},
      {"dark-ocean-wide", true, true, {1400, 900}, 2},
      {"dark-ocean-narrow", true, true, {1100, 800}, 4},
      {"light-ocean-wide", false, true, {1400, 900}, 4},
      {"dark-pink-wide", true, false, {1400, 900}, 1},
      {"light-pink-sheet", false, false, {1400, 900}, 0, 11},
      {"dark-ocean-failure", true, true, {1100, 800}, 3, 0, true},
  };
  for (const auto& shot : shots) {
    window.theme_global()->apply(shot.dark, shot.ocean);
    window.set_page(shot.page);
    // Set even when it is 0, which closes a sheet left open by the shot before.
    window.set_sheet(shot.sheet);
    window.set_undo_failed(shot.failed);
    window.set_undo_text(shot.failed ? u"Couldn't complete that task: the disk is full."_qs
                                     : u"Essay draft done"_qs);
    window.quick_window()->resize(shot.size);
    // Grabbing waits for this, since theme, page, sheet and size have all just changed; a failure
    // ends the test and leaves the remaining shots unwritten.
    ASSERT_TRUE(testing::still(*window.quick_window())) << shot.name;
    QImage image = window.quick_window()->grabWindow();
    ASSERT_FALSE(image.isNull());
    // The .png suffix selects the format. Saving does not create the directory, so a missing one
    // fails here for each shot while the loop goes on.
    EXPECT_TRUE(image.save(
        QDir(QString::fromUtf8(directory)).filePath(QString::fromLatin1(shot.name) + u".png"_qs)));
  }
}

}  // namespace window_pictures_test
}  // namespace quillmark::app
