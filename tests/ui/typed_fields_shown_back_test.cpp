// Every one-line field on every screen, section and sheet of the demo harness, typed into by
// key: what its owner hands back as the field's text is what the field shows, so a later reset of
// the draft to the text handed back before reaches the field as a change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QQuickItem>
#include <QTest>

#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace typed_fields_shown_back_test {

class TypedFields : public testing::DemoWindow {};

// One window put into each state in turn: a window taken down between states can meet Qt's
// loader thread still compiling for it, which this walk has no need to risk.
TEST_F(TypedFields, EachFieldShowsWhatItsOwnerHolds) {
  std::vector<std::string> unshown;
  ASSERT_NO_FATAL_FAILURE(start_demo_window({}));
  for (const auto& vars : testing::every_demo_case()) {
    window_->invoke_close_sheet();
    settle();
    apply(vars);
    settle();
    std::vector<QQuickItem*> fields;
    for (QQuickItem* input : find_all("textInput", true)) {
      QQuickItem* field = input->parentItem();
      while (field != nullptr && !field->property("shownText").isValid()) field = field->parentItem();
      if (field != nullptr && field->isEnabled()) fields.push_back(field);
    }
    for (QQuickItem* field : fields) {
      QMetaObject::invokeMethod(field, "focusInput");
      settle();
      QTest::keyClick(quick(), Qt::Key_End);
      QTest::keyClick(quick(), 'q');
      settle();
      const QString shown = field->property("shownText").toString();
      const QString held = field->property("text").toString();
      // A text longer than a multi-line field holds at once shows a part of it; a row's
      // add-a-step field keeps no draft: Return adds its text as a row and empties it.
      const bool windowed = held.size() > 20'000;
      const bool adds_a_row = field->property("label").toString() == u"New checklist item"_qs;
      if (shown != held && !windowed && !adds_a_row) {
        unshown.push_back(testing::demo_case_name(vars) + ": " +
                          field->property("label").toString().toStdString() + " shows \"" +
                          shown.toStdString() + "\", holds \"" + held.toStdString() + "\"");
      }
      QTest::keyClick(quick(), Qt::Key_Backspace);
      settle();
    }
  }
  for (const auto& line : unshown) ADD_FAILURE() << line;
}

}  // namespace typed_fields_shown_back_test
}  // namespace quillmark::app
