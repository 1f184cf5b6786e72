// The Settings page in the real window offscreen: when the control holding the keyboard goes
// away with what it showed (the pass's "Remove" with the photo, a section closed beside the list
// of a wide window), the keyboard stays on the page instead of falling back to the window's
// start, where the next Tab would walk the sidebar.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/composition/main_window.hpp"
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
    const char* start;
    std::function<void()> act;
    const char* lands_on;
  };
  const Case cases[] = {
      {"Remove by key", "passRemoveButton",
       [&] { QTest::keyClick(quick(), Qt::Key_Space); },
       "passPhotoButton"},
      {"the section closed in a wide window", "passPhotoButton",
       [&] { window_->set_settings_section(QString()); },
       "profileCard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* start = find_first(c.start);
    ASSERT_NE(start, nullptr);
    start->forceActiveFocus(Qt::TabFocusReason);
    c.act();
    settle();
    EXPECT_EQ(focused_name(), c.lands_on);
  }
}

}  // namespace settings_focus_view_test
}  // namespace quillmark::app
