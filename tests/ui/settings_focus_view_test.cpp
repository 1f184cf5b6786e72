// The Settings page in the real window offscreen: when the control holding the keyboard goes
// away with what it showed (the pass's "Remove" with the photo, a section closed beside the list
// of a wide window), the keyboard stays on the page instead of falling back to the window's
// start, where the next Tab would walk the sidebar; a closed section hands it to its own tile or
// row when it was not opened from the list.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/composition/main_window.hpp"
#include "app/features/settings/settings_records.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace settings_focus_view_test {

class SettingsFocus : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    resize(1360, 1100);
    window_->set_has_profile_photo(true);
    window_->set_settings_section(QStringLiteral("account"));
    window_->set_page(PageId::Settings);
    settle();
  }
  QQuickItem* focused() const { return quick()->activeFocusItem(); }
  std::string focused_name() const {
    return focused() == nullptr ? "(none)" : focused()->objectName().toStdString();
  }
};

TEST_F(SettingsFocus, TheKeyboardStaysOnThePageWhenItsControlGoes) {
  window_->on_remove_profile_photo(window_.get(), [&] { window_->set_has_profile_photo(false); });
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* start;
    std::function<void()> act;
    const char* lands_on;
  };
  const auto close_section = [&] { window_->set_settings_section(QString()); };
  // Opened from elsewhere (a link on another page) rather than from the list.
  const auto open_data = [&] {
    window_->set_settings_section(QStringLiteral("data"));
    settle();
  };
  const Case cases[] = {
      {"Remove by key", nullptr, "passRemoveButton",
       [&] { QTest::keyClick(quick(), Qt::Key_Space); }, "passPhotoButton"},
      {"the section closed in a wide window", nullptr, "passPhotoButton", close_section,
       "profileCard"},
      {"a section opened from elsewhere: its own row", open_data, "backUpRow", close_section,
       "dataRow"},
      {"a section opened from elsewhere after another opened from its tile: its own row",
       [&] {
         QQuickItem* tile = find_first("sectionTile_reminders");
         ASSERT_NE(tile, nullptr);
         tile->forceActiveFocus(Qt::TabFocusReason);
         QTest::keyClick(quick(), Qt::Key_Return);
         settle();
         ASSERT_EQ(window_->get_settings_section(), QStringLiteral("reminders"));
         open_data();
       },
       "backUpRow", close_section, "dataRow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setup) c.setup();
    QQuickItem* start = find_first(c.start);
    ASSERT_NE(start, nullptr);
    start->forceActiveFocus(Qt::TabFocusReason);
    c.act();
    settle();
    EXPECT_EQ(focused_name(), c.lands_on);
  }
}

// The pass's photo tile and its photo button are both Tab stops, the tile first.
TEST_F(SettingsFocus, ThePhotoTileIsATabStopBeforeThePhotoButton) {
  QQuickItem* button = find_first("passPhotoButton");
  ASSERT_NE(button, nullptr);
  button->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(quick(), Qt::Key_Backtab, Qt::ShiftModifier);
  settle();
  EXPECT_EQ(focused_name(), "passPhotoTile");
  QTest::keyClick(quick(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(focused_name(), "passPhotoButton");
}

// "Undo restore" pressed by key: while the undo runs, both banner buttons wait, and the keyboard
// waits on the row just above the banner rather than at the top of the section; it is still there
// once the banner has gone.
TEST_F(SettingsFocus, TheKeyboardWaitsBesideTheRestoreBannerWhileItsUndoRuns) {
  window_->set_settings_section(QStringLiteral("data"));
  ReminderSettings settings;
  settings.restore_undoable = true;
  window_->set_reminder_settings(settings);
  settle();
  QQuickItem* undo = find_first("undoRestoreButton");
  ASSERT_NE(undo, nullptr);
  undo->forceActiveFocus(Qt::TabFocusReason);
  settings.restoring = true;
  window_->set_reminder_settings(settings);
  settle();
  EXPECT_EQ(focused_name(), "recentlyDeletedRow");
  settings.restoring = false;
  settings.restore_undoable = false;
  window_->set_reminder_settings(settings);
  settle();
  EXPECT_EQ(focused_name(), "recentlyDeletedRow");
}

// Beside the list of a wide window, the open section comes next after the tile or row that opens
// it, both ways, and the rest of the list after the section; the list's last row goes on past
// the section it has already led through.
TEST_F(SettingsFocus, TheOpenSectionFollowsItsTileInTheTabOrder) {
  const auto section_area = [&]() -> QQuickItem* {
    QQuickItem* repeater = find_first("settingsSectionArea");
    QQuickItem* area = nullptr;
    if (repeater != nullptr)
      QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, area), Q_ARG(int, 0));
    return area;
  };
  const auto in_section = [&] {
    QQuickItem* area = section_area();
    return area != nullptr && focused() != nullptr && area->isAncestorOf(focused());
  };
  const auto tab = [&](bool forward) {
    QTest::keyClick(quick(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
  };
  struct Case {
    const char* section;
    const char* opener;
    const char* after_section;
  };
  const Case cases[] = {
      {"grades", "sectionTile_grades", "sectionTile_semester"},
      {"reminders", "sectionTile_reminders", "dataRow"},
      {"data", "dataRow", "importRow"},
      {"import", "importRow", "trashRow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    window_->set_settings_section(QString::fromLatin1(c.section));
    settle();
    QQuickItem* opener = find_first(c.opener);
    ASSERT_NE(opener, nullptr);
    opener->forceActiveFocus(Qt::TabFocusReason);
    tab(true);
    ASSERT_TRUE(in_section()) << focused_name();
    QQuickItem* first = focused();
    tab(false);
    EXPECT_EQ(focused(), opener) << focused_name();
    tab(true);
    EXPECT_EQ(focused(), first);
    QQuickItem* last = first;
    for (int stops = 0; stops < 200 && in_section(); ++stops) {
      last = focused();
      tab(true);
    }
    EXPECT_EQ(focused_name(), c.after_section);
    tab(false);
    EXPECT_EQ(focused(), last) << focused_name();
    find_first("aboutRow")->forceActiveFocus(Qt::TabFocusReason);
    tab(true);
    EXPECT_FALSE(in_section()) << focused_name();
    tab(false);
    EXPECT_EQ(focused_name(), "aboutRow");
  }
}

}  // namespace settings_focus_view_test
}  // namespace quillmark::app
