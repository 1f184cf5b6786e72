// The Recently Deleted page built in the real window offscreen: it makes only the rows the page
// shows, and a row made on the way down restores its own item.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QQuickItem>

#include "app/features/window_records.hpp"
#include "app/window/main_window.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace recently_deleted_view_test {

// Fills the Recently Deleted page with a chosen number of rows and reads back which row items the
// view has built for them. The rows go into the model held by the page's record, and the keys come
// from the live items, so the test can compare rows held with rows made, scroll, and press a
// button inside one made row. Each change is followed by a settle, since the items are read
// straight after it.
class RecentlyDeletedView : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    window_->set_page(PageId::RecentlyDeleted);
    settle();
  }

  void set_rows(int count) {
    RecentlyDeleted deleted = window_->get_recently_deleted();
    // Only a missing model is created; one already in the record is refilled.
    if (deleted.rows == nullptr) deleted.rows = RowModel::create<TrashRow>(window_.get());
    std::vector<TrashRow> rows;
    for (int i = 0; i < count; ++i) {
      rows.push_back({QStringLiteral("task:t%1").arg(i), QStringLiteral("Problem set %1").arg(i),
                      QStringLiteral("Task · kept 29 more days"), true});
    }
    deleted.rows->set_rows(rows);
    deleted.count = count;
    window_->set_recently_deleted(deleted);
    settle();
  }

  std::vector<QString> made_keys() const {
    std::vector<QString> keys;
    for (QQuickItem* row : find_all("trashRow")) {
      keys.push_back(row->property("record").value<TrashRow>().key);
    }
    return keys;
  }
};

TEST_F(RecentlyDeletedView, OnlyTheRowsInViewAreMade) {
  set_rows(300);
  // A page that built an item for each row it holds would give 300 here.
  EXPECT_LT(made_keys().size(), 40U);
  EXPECT_NE(find_first("deleteAllButton", true), nullptr);

  ASSERT_TRUE(scroll_page_to_row("recentlyDeletedScroller", "trashRow", 150, 14));
  const auto keys = made_keys();
  EXPECT_LT(keys.size(), 40U);
  ASSERT_NE(std::ranges::find(keys, QStringLiteral("task:t150")), keys.end());

  QString restored;
  // The handler only notes the key and deletes nothing, so the press leaves the model's rows as
  // they were.
  window_->on_restore_deleted(window_.get(), [&](const QString& key) { restored = key; });
  for (QQuickItem* row : find_all("trashRow")) {
    if (row->property("record").value<TrashRow>().key != QStringLiteral("task:t150")) continue;
    QQuickItem* button = nullptr;
    for (QQuickItem* child : row->childItems()) {
      if (child->objectName() == QStringLiteral("restoreButton")) button = child;
    }
    click(button);
  }
  EXPECT_EQ(restored, QStringLiteral("task:t150"));
}

}  // namespace recently_deleted_view_test
}  // namespace quillmark::app
