#pragma once
// The shown window with every handler wired, on a planner of its own, and the keys a student
// presses on it: letters, Control with a letter, the fields and buttons found by their names.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/app_fixture.hpp"
#include "app/features/features.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app::testing {

class TypingWindow : public ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    cell = testing::make_state();
    wire_all_features(*window_, cell);
  }

  // One press and release as X gives it: with Control held, the text of a digit or a letter is
  // the control code, not the character.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers, QString text) {
    QTest::sendKeyEvent(QTest::Click, quick(), key, std::move(text), modifiers);
    settle();
  }
  void control(Qt::Key key, char16_t code) { press(key, Qt::ControlModifier, QString(QChar(code))); }
  // Control with a letter, Shift too where asked.
  void control_letter(Qt::Key key, bool shift = false) {
    const auto code = static_cast<char16_t>(key - Qt::Key_A + 1);
    press(key, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier,
          QString(QChar(code)));
  }
  void type(const char* letters) {
    for (const char* c = letters; *c != '\0'; ++c)
      press(static_cast<Qt::Key>(Qt::Key_A + (*c - 'a')), Qt::NoModifier, QString(QChar(*c)));
  }

  QQuickItem* focused() const { return quick()->activeFocusItem(); }
  // What every field labelled `label` shows, in the window's order.
  std::vector<std::string> shown_all(const QString& label) {
    std::vector<std::string> texts;
    for (QQuickItem* input : find_all("textInput", true)) {
      for (QQuickItem* item = input->parentItem(); item != nullptr; item = item->parentItem()) {
        if (!item->property("shownText").isValid()) continue;
        if (item->property("label").toString() == label)
          texts.push_back(item->property("shownText").toString().toStdString());
        break;
      }
    }
    return texts;
  }
  // The text field of the open window whose accessible label is `label`, its input focused.
  QQuickItem* focus_field(const QString& label) {
    for (QQuickItem* input : find_all("textInput", true)) {
      for (QQuickItem* item = input->parentItem(); item != nullptr; item = item->parentItem()) {
        if (!item->property("shownText").isValid()) continue;
        if (item->property("label").toString() != label) break;
        QMetaObject::invokeMethod(item, "focusInput");
        settle();
        return item;
      }
    }
    return nullptr;
  }
  // The open window's pressable control labelled `label`.
  QQuickItem* button_labelled(const QString& label) const {
    const std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
      if (!item->isVisible()) return nullptr;
      if (item->property("label").toString() == label &&
          item->metaObject()->indexOfSignal("activated()") >= 0) {
        return item;
      }
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return find(quick()->contentItem());
  }
  QQuickItem* open_sheet() const {
    QQuickItem* loader = find_first(("sheetLoader" + std::to_string(window_->get_sheet())).c_str());
    return loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
  }
  static bool within(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item != nullptr; item = item->parentItem()) {
      if (item == ancestor) return true;
    }
    return false;
  }

  // Plain ASCII text, a key a character, as typed.
  void type_text(const QString& text) {
    for (const QChar c : text) QTest::keyClick(quick(), c.toLatin1());
    settle();
  }

  AppCellRef cell;
};

}  // namespace quillmark::app::testing
