// Drafts and choices a page shows but the state keeps, walked in the window on the sample
// planner: typed or chosen, then the page left and shown again, or rebuilt by a reload, the
// clock or the undo toast; the page shows what was typed or chosen, and a field rebuilt in place keeps the keyboard.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include <QQuickItem>
#include <QTest>

#include "app/core/after_change.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/window_records.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace kept_drafts_view_test {

class KeptDrafts : public testing::DemoWindow {
 public:
  using ShownWindow::find_first;
  using ShownWindow::quick;
  using ShownWindow::settle;
  using ShownWindow::window_;
  using DemoWindow::cell;
  void edit_quotes() {
    window_->global<TodayExtrasActions>()->invoke_edit_quotes();
    settle();
  }
  // The text input of the shown field of that name, or null.
  QQuickItem* input_of(const char* field) {
    settle();
    QQuickItem* shown = find_first(field, true);
    return shown != nullptr ? shown_within(shown, "textInput") : nullptr;
  }
  // The name of the class chosen in the Grades page's BY CLASS card, or empty.
  QString chosen_grades_class() {
    QString chosen;
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (item->isVisible() && item->property("percentText").isValid() &&
          item->property("selected").toBool())
        chosen = item->property("name").toString();
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(quick()->contentItem());
    return chosen;
  }
  void rebuild(Changed changed) {
    after_change(*window_, *cell->borrow_mut(), changed);
    settle();
  }
  // A task ticked done and brought back by the undo toast: two rebuilds of every list.
  void done_and_undone() {
    QString id;
    for (const auto& task : cell->borrow()->planner.tasks) {
      if (!task.done && !task.deleted_at) id = QString::fromStdString(task.id);
    }
    ASSERT_FALSE(id.isEmpty());
    window_->invoke_complete_task_soon(id);
    shots_.advance(std::chrono::seconds(2));
    settle();
    ASSERT_FALSE(window_->get_undo_text().isEmpty());
    window_->invoke_undo();
    settle();
  }
  void go_to(PageId page) {
    window_->invoke_go_to_page(page);
    settle();
  }

  // The app's delays (a completion's, a note's save) run only when the test moves them on.
  ManualScheduler shots_;
  ScopedScheduler installed_{shots_};
};

// A draft typed and then taken away and brought back (another page), or its page rebuilt: the
// quotes editor on Today and the open note's body on Notes.
TEST_F(KeptDrafts, EachDraftShowsWhatWasTyped) {
  const struct {
    const char* what;
    testing::DemoVars vars;
    PageId page;
    PageId other;
    std::function<void(KeptDrafts&)> open;
    // the typed text's field, and the input in it
    std::function<QQuickItem*(KeptDrafts&)> input;
  } drafts[] = {
      {"the quotes editor", {{"QUILLMARK_SCREEN", "today"}}, PageId::Today, PageId::Tasks,
       [](KeptDrafts& t) { t.edit_quotes(); },
       [](KeptDrafts& t) { return t.input_of("quotesArea"); }},
      {"the open note's body",
       {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_NOTE", "sample"}}, PageId::Notes,
       PageId::Today, [](KeptDrafts&) {},
       [](KeptDrafts& t) {
         t.settle();
         return t.find_first("noteBody", true);
       }},
  };
  const struct {
    const char* what;
    std::function<void(KeptDrafts&, PageId page, PageId other)> then;
    bool keyboard_stays;  // the field is the same one, so the keyboard never left it
  } walks[] = {
      {"another page and back",
       [](KeptDrafts& t, PageId page, PageId other) {
         t.go_to(other);
         t.go_to(page);
       },
       false},
      {"the planner reloaded",
       [](KeptDrafts& t, PageId, PageId) { t.rebuild(Changed::Tasks | Changed::Classes); }, true},
      {"the clock moved on", [](KeptDrafts& t, PageId, PageId) { t.rebuild(Changed::Clock); },
       true},
      {"a task done and undone", [](KeptDrafts& t, PageId, PageId) { t.done_and_undone(); },
       true},
  };
  for (const auto& d : drafts) {
    ASSERT_NO_FATAL_FAILURE(start_demo_window(d.vars));
    int typed_count = 0;
    for (const auto& w : walks) {
      SCOPED_TRACE(std::string(d.what) + ", " + w.what);
      d.open(*this);
      QQuickItem* input = d.input(*this);
      ASSERT_NE(input, nullptr);
      input->forceActiveFocus(Qt::TabFocusReason);
      QTest::keyClick(quick(), Qt::Key_End, Qt::ControlModifier);
      const std::string words = " Keep going " + std::to_string(++typed_count);
      for (const char ch : words) QTest::keyClick(quick(), ch);
      settle();
      const QString typed = input->property("text").toString();
      ASSERT_TRUE(typed.endsWith(QString::fromStdString(words))) << typed.toStdString();
      w.then(*this, d.page, d.other);
      QQuickItem* shown = d.input(*this);
      ASSERT_NE(shown, nullptr) << "the editor closed";
      EXPECT_EQ(shown->property("text").toString().toStdString(), typed.toStdString());
      if (w.keyboard_stays) {
        EXPECT_EQ(quick()->activeFocusItem(), input);
      }
    }
  }
}

// A choice kept above its page, made and then walked the same ways: the week the Week page
// shows, the class the Grades page shows and the Tasks page's options panel stay through another
// page; the settings section goes back to the settings list when the page is opened anew. A
// reload keeps each, and the keyboard where it was.
TEST_F(KeptDrafts, EachPagesChoiceIsShownAgainWhereItIsKept) {
  const struct {
    const char* what;
    testing::DemoVars vars;
    PageId page;
    std::function<void(KeptDrafts&)> choose;
    std::function<QString(KeptDrafts&)> shown;
    bool kept_through_another_page;
  } choices[] = {
      {"the week shown", {{"QUILLMARK_SCREEN", "week"}}, PageId::Week,
       [](KeptDrafts& t) {
         t.window_->invoke_shift_week_page(2);
         t.settle();
       },
       [](KeptDrafts& t) {
         QQuickItem* range = t.find_first("weekRange", true);
         return range != nullptr ? range->property("text").toString() : QString();
       },
       true},
      {"the class graded", {{"QUILLMARK_SCREEN", "grades"}}, PageId::Grades,
       [](KeptDrafts& t) {
         const QString first = t.chosen_grades_class();
         std::string other;
         for (const auto& c : t.cell->borrow()->planner.classes) {
           if (QString::fromStdString(c.name) != first && !c.deleted_at) other = c.id;
         }
         t.window_->invoke_select_grades_class(QString::fromStdString(other));
         t.settle();
       },
       [](KeptDrafts& t) { return t.chosen_grades_class(); }, true},
      {"the options panel", {{"QUILLMARK_SCREEN", "tasks"}}, PageId::Tasks,
       [](KeptDrafts& t) {
         QQuickItem* button = t.find_first("viewOptionsButton", true);
         ASSERT_NE(button, nullptr);
         button->forceActiveFocus(Qt::TabFocusReason);
         QTest::keyClick(t.quick(), Qt::Key_Space);
         t.settle();
       },
       [](KeptDrafts& t) {
         return QString::fromLatin1(t.find_first("viewOptionsPanel", true) != nullptr ? "open"
                                                                                       : "closed");
       },
       true},
      {"the settings section", {{"QUILLMARK_SCREEN", "settings"}}, PageId::Settings,
       [](KeptDrafts& t) {
         // As a tile of the settings list sets it.
         t.window_->set_settings_section(u"appearance"_qs);
         t.settle();
       },
       [](KeptDrafts& t) { return t.window_->get_settings_section(); }, false},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    const QString before = c.shown(*this);
    c.choose(*this);
    const QString chosen = c.shown(*this);
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_NE(chosen, before);
    go_to(PageId::Today);
    go_to(c.page);
    EXPECT_EQ(c.shown(*this), c.kept_through_another_page ? chosen : before)
        << "another page and back";
    if (c.shown(*this) != chosen) c.choose(*this);
    const QQuickItem* held = quick()->activeFocusItem();
    rebuild(Changed::Tasks | Changed::Classes | Changed::Grades);
    EXPECT_EQ(c.shown(*this), chosen) << "the planner reloaded";
    EXPECT_EQ(quick()->activeFocusItem(), held) << "the reload moved the keyboard";
    ASSERT_NO_FATAL_FAILURE(done_and_undone());
    EXPECT_EQ(c.shown(*this), chosen) << "a task done and undone";
    EXPECT_EQ(quick()->activeFocusItem(), held) << "the undo moved the keyboard";
  }
}

}  // namespace kept_drafts_view_test
}  // namespace quillmark::app
