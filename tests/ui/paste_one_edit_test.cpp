// A paste, or a screen reader's replacement, over a selection reaches the field's owner as one
// edit, in the fields that store as they are typed (the grading scale's bands, the quiet hours,
// the open note's title and body): never the text with the selection taken out and then the text
// with the paste put in, of which the first may be stored while the second is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/grades/grades_models.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/features/window_records.hpp"
#include "app/window/accessibility/atspi_editing.hpp"
#include "app/window/accessibility/text_editing.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/typing_window.hpp"

namespace quillmark::app {
namespace paste_one_edit_test {

// How the new text comes over the selection: the student's Ctrl+A then Ctrl+V, or the editing
// menu's Select All then Paste; a screen reader setting the whole text (AT-SPI's
// EditableText.SetTextContents), or replacing the selected stretch (Qt's replaceText, which
// Qt's own bridge calls).
enum class Way { Keys, Menu, ReaderSetsAll, ReaderReplaces };

const Way kWays[] = {Way::Keys, Way::Menu, Way::ReaderSetsAll, Way::ReaderReplaces};

const char* way_name(Way way) {
  switch (way) {
    case Way::Keys: return "Ctrl+A, Ctrl+V";
    case Way::Menu: return "the menu's Select All and Paste";
    case Way::ReaderSetsAll: return "a screen reader's SetTextContents";
    case Way::ReaderReplaces: return "a screen reader's replaceText over the selection";
  }
  return "";
}

class PasteOneEdit : public testing::TypingWindow {
 protected:
  storage::PlannerData stored() {
    auto loaded = cell->borrow_mut()->store.load_all();
    EXPECT_TRUE(loaded.has_value());
    return loaded ? *loaded : storage::PlannerData{};
  }
  // The custom scale as the planner's file holds it: each band as "letter min points".
  std::vector<std::string> stored_bands() {
    std::vector<std::string> out;
    for (const auto& band : stored_scale_editor(stored().profile).rows)
      out.push_back(band.letter + " " + band.min + " " + band.points);
    return out;
  }
  // What the editor shows, band by band, as "letter min points".
  std::vector<std::string> shown_bands() {
    const auto column = [&](const QString& label) { return shown_all(label); };
    const auto letters = column(u"Grade"_qs);
    const auto mins = column(u"Minimum percentage"_qs);
    const auto points = column(u"Grade points"_qs);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < letters.size() && i < mins.size() && i < points.size(); ++i)
      out.push_back(letters[i] + " " + mins[i] + " " + points[i]);
    return out;
  }
  void open_settings(const char* section) {
    window_->invoke_go_to_page(static_cast<int>(PageId::Settings));
    settle();
    window_->set_settings_section(QString::fromLatin1(section));
    settle();
  }
  void open_custom_standard_scale() {
    {
      auto s = cell->borrow_mut();
      on_save_scale(*window_, *s, "custom");
      on_scale_preset(*window_, *s, "standard");
    }
    open_settings("grades");
  }
  // The text field labelled `label` whose input shows `text`, and its input; null when none is.
  QQuickItem* field_showing(const QString& label, const QString& text) {
    for (QQuickItem* input : find_all("textInput", true)) {
      for (QQuickItem* item = input->parentItem(); item != nullptr; item = item->parentItem()) {
        if (!item->property("shownText").isValid()) continue;
        if (item->property("label").toString() == label &&
            item->property("shownText").toString() == text)
          return input;
        break;
      }
    }
    return nullptr;
  }
  // Chooses `entry` of the editing menu that a right press on `input` opens.
  void choose_from_menu(QQuickItem* input, const QString& entry) {
    QQuickItem* shown_in = input;
    while (!shown_in->clip() && shown_in->parentItem() != nullptr)
      shown_in = shown_in->parentItem();
    const QPointF inside(std::min(shown_in->width() / 2, 20.0),
                         std::min(shown_in->height() / 2, 12.0));
    QTest::mouseClick(quick(), Qt::RightButton, {}, shown_in->mapToScene(inside).toPoint());
    settle();
    choose_from_open_menu(input, entry);
  }
  // Chooses `entry` of `input`'s editing menu, open.
  void choose_from_open_menu(QQuickItem* input, const QString& entry) {
    QObject* menu = nullptr;
    for (QObject* child : input->findChildren<QObject*>())
      if (child->inherits("QQuickMenu") && child->property("visible").toBool()) menu = child;
    if (menu == nullptr) {
      // The one-line field's menu is made on the field, around the input.
      for (QQuickItem* up = input->parentItem(); up != nullptr && menu == nullptr;
           up = up->parentItem()) {
        for (QObject* child : up->findChildren<QObject*>())
          if (child->inherits("QQuickMenu") && child->property("visible").toBool()) menu = child;
      }
    }
    ASSERT_NE(menu, nullptr) << entry.toStdString();
    QQuickItem* chosen = nullptr;
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
      QQuickItem* item = nullptr;
      QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
      if (item != nullptr && item->property("text").toString() == entry) chosen = item;
    }
    ASSERT_NE(chosen, nullptr) << entry.toStdString();
    click(chosen);
    EXPECT_FALSE(menu->property("visible").toBool());
  }
  // Puts `text` over all of `input`'s text the way `way` does.
  void put_over_all(QQuickItem* input, Way way, const QString& text) {
    input->forceActiveFocus(Qt::TabFocusReason);
    settle();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(face, nullptr);
    switch (way) {
      case Way::Keys:
        QGuiApplication::clipboard()->setText(text);
        control_letter(Qt::Key_A);
        control_letter(Qt::Key_V);
        break;
      case Way::Menu:
        QGuiApplication::clipboard()->setText(text);
        ASSERT_NO_FATAL_FAILURE(choose_from_menu(input, u"Select All"_qs));
        ASSERT_NO_FATAL_FAILURE(choose_from_menu(input, u"Paste"_qs));
        break;
      case Way::ReaderSetsAll: {
        QDBusMessage set = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"),
            QStringLiteral("/org/a11y/atspi/accessible/1"),
            QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"));
        set << text;
        // The answer goes to no bus: what counts here is what the call did.
        answer_editable_text(face, set, QDBusConnection(QStringLiteral("no bus")));
        settle();
        break;
      }
      case Way::ReaderReplaces: {
        QAccessibleEditableTextInterface* editable = face->editableTextInterface();
        ASSERT_NE(editable, nullptr);
        QAccessibleTextInterface* reading = face->textInterface();
        ASSERT_NE(reading, nullptr);
        // Selected as AT-SPI's Text.SetSelection selects.
        ASSERT_TRUE(select_text(face, 0, reading->characterCount()));
        int start = 0;
        int end = 0;
        reading->selection(0, &start, &end);
        editable->replaceText(start, end, text);
        settle();
        break;
      }
    }
  }

  testing::ScreenReaderListening listening_;
};

// The fault: row 2's minimum typed to 88 and stored; then row 3 (B+ from 87) has its
// minimum replaced whole by "120". The owner hears "120" alone, refuses it as it refuses a typed
// 120, and the planner keeps B+ from 87, third in the scale; after another page the editor shows
// the scale so stored again.
TEST_F(PasteOneEdit, ARefusedMinimumPastedOverABandKeepsTheBandStored) {
  for (const Way way : kWays) {
    SCOPED_TRACE(way_name(way));
    open_custom_standard_scale();
    QQuickItem* second = field_showing(u"Minimum percentage"_qs, u"90"_qs);
    ASSERT_NE(second, nullptr);
    second->forceActiveFocus(Qt::TabFocusReason);
    settle();
    control_letter(Qt::Key_A);
    type_text(u"88"_qs);
    auto before = stored_bands();
    ASSERT_GE(before.size(), 3u);
    ASSERT_EQ(before[1], "A- 88 3.7");
    ASSERT_EQ(before[2], "B+ 87 3.3");

    QQuickItem* third = field_showing(u"Minimum percentage"_qs, u"87"_qs);
    ASSERT_NE(third, nullptr);
    QSignalSpy heard(window_.get(), &MainWindow::scaleBandEdited);
    ASSERT_NO_FATAL_FAILURE(put_over_all(third, way, u"120"_qs));
    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(heard.at(0).at(0).toString(), u"min"_qs);
    EXPECT_EQ(heard.at(0).at(1).toInt(), 2);
    EXPECT_EQ(heard.at(0).at(2).toString(), u"120"_qs);
    EXPECT_EQ(third->property("text").toString(), u"120"_qs);
    EXPECT_TRUE(window_->get_scale_editor().problems.contains(
        u"Row 3: the minimum must be between 0 and 100."_qs));
    EXPECT_EQ(stored_bands(), before);

    window_->invoke_go_to_page(static_cast<int>(PageId::Today));
    settle();
    open_settings("grades");
    EXPECT_EQ(shown_bands(), before);
  }
}

// Each field of a band stores the band as it is typed: a paste over a selection in any of them
// is heard once, as the text it leaves, and what is stored is what that one edit leaves (a
// refused one, the band as it was).
TEST_F(PasteOneEdit, EachFieldOfABandHearsAPasteOverASelectionOnce) {
  const struct {
    const char* name;
    QString label;
    QString shown;
    QString pasted;
    const char* key;
    const char* stored;  // row 3 as stored after the paste
  } fields[] = {
      {"the letter", u"Grade"_qs, u"B+"_qs, u"Q"_qs, "letter", "Q 87 3.3"},
      {"the minimum", u"Minimum percentage"_qs, u"87"_qs, u"86"_qs, "min", "B+ 86 3.3"},
      {"the minimum, refused", u"Minimum percentage"_qs, u"87"_qs, u"-5"_qs, "min", "B+ 87 3.3"},
      {"the points", u"Grade points"_qs, u"3.3"_qs, u"3.4"_qs, "points", "B+ 87 3.4"},
      {"the points, refused", u"Grade points"_qs, u"3.3"_qs, u"12"_qs, "points", "B+ 87 3.3"},
  };
  for (const auto& f : fields) {
    for (const Way way : kWays) {
      SCOPED_TRACE(std::string(f.name) + ", " + way_name(way));
      open_custom_standard_scale();
      QQuickItem* input = field_showing(f.label, f.shown);
      ASSERT_NE(input, nullptr);
      QSignalSpy heard(window_.get(), &MainWindow::scaleBandEdited);
      ASSERT_NO_FATAL_FAILURE(put_over_all(input, way, f.pasted));
      ASSERT_EQ(heard.count(), 1);
      EXPECT_EQ(heard.at(0).at(0).toString().toStdString(), f.key);
      EXPECT_EQ(heard.at(0).at(2).toString(), f.pasted);
      const auto bands = stored_bands();
      ASSERT_GE(bands.size(), 3u);
      EXPECT_EQ(bands[2], f.stored);
      // Back to the standard scale for the next way.
      window_->invoke_go_to_page(static_cast<int>(PageId::Today));
      settle();
    }
  }
}

// Quiet hours store a time once it is typed whole: a time pasted over the From time is heard
// once and stored.
TEST_F(PasteOneEdit, AQuietHoursTimePastedOverTheOldOneIsHeardOnceAndStored) {
  for (const Way way : kWays) {
    SCOPED_TRACE(way_name(way));
    {
      auto s = cell->borrow_mut();
      set_quiet_hours(*window_, *s, false);
      set_quiet_hours(*window_, *s, true);
    }
    open_settings("reminders");
    QQuickItem* from = field_showing(u"From"_qs, u"10:00 PM"_qs);
    ASSERT_NE(from, nullptr);
    QSignalSpy heard(window_->global<ProfileMoreActions>(), &ProfileMoreActions::quietHoursEdited);
    ASSERT_NO_FATAL_FAILURE(put_over_all(from, way, u"11:30 PM"_qs));
    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(heard.at(0).at(0).toString(), u"from"_qs);
    EXPECT_EQ(heard.at(0).at(1).toString(), u"11:30 PM"_qs);
    const auto quiet = domain::reminders::quiet_hours_of(stored().profile);
    ASSERT_TRUE(quiet.has_value());
    EXPECT_EQ(quiet->start, 23 * 60 + 30);
    window_->invoke_go_to_page(static_cast<int>(PageId::Today));
    settle();
  }
}

// A field's own editing menu is not leaving it: a time typed and refused, selected, and the
// menu opened by the Menu key, the field keeps what was typed and its selection, and the menu's
// Paste over it stores the time pasted, in either field.
TEST_F(PasteOneEdit, AQuietHoursFieldsOwnMenuPastesOverWhatWasTyped) {
  const struct {
    QString label;
    QString stored;
    bool start;  // the start of the quiet hours, else their end
  } fields[] = {{u"From"_qs, u"10:00 PM"_qs, true}, {u"Until"_qs, u"7:00 AM"_qs, false}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.label.toStdString());
    {
      auto s = cell->borrow_mut();
      set_quiet_hours(*window_, *s, false);
      set_quiet_hours(*window_, *s, true);
    }
    open_settings("reminders");
    QQuickItem* input = field_showing(f.label, f.stored);
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus(Qt::TabFocusReason);
    settle();
    control_letter(Qt::Key_A);
    type("junk");
    ASSERT_EQ(input->property("text").toString(), u"junk"_qs);
    control_letter(Qt::Key_A);
    QGuiApplication::clipboard()->setText(u"6:15 AM"_qs);
    press(Qt::Key_Menu, Qt::NoModifier, {});
    EXPECT_EQ(input->property("text").toString(), u"junk"_qs) << "as the menu opened";
    EXPECT_EQ(input->property("selectedText").toString(), u"junk"_qs) << "as the menu opened";
    ASSERT_NO_FATAL_FAILURE(choose_from_open_menu(input, u"Paste"_qs));
    EXPECT_EQ(input->property("text").toString(), u"6:15 AM"_qs);
    const auto quiet = domain::reminders::quiet_hours_of(stored().profile);
    ASSERT_TRUE(quiet.has_value());
    EXPECT_EQ(f.start ? quiet->start : quiet->end, 6 * 60 + 15);
    // Left, it shows the time stored.
    press(Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
    EXPECT_EQ(input->property("text").toString(), u"6:15 AM"_qs) << "once left";
    window_->invoke_go_to_page(static_cast<int>(PageId::Today));
    settle();
  }
}

// The open note is saved as it is typed: a paste over its title or its body is heard once, as
// the text it leaves, and that is the note saved.
TEST_F(PasteOneEdit, ANotesTitleAndBodyHearAPasteOverASelectionOnce) {
  const struct {
    const char* name;
    const char* input;
    const char* key;
  } fields[] = {{"the title", "noteTitle", "title"}, {"the body", "noteBody", "body"}};
  int opened = 0;
  for (const auto& f : fields) {
    for (const Way way : kWays) {
      SCOPED_TRACE(std::string(f.name) + ", " + way_name(way));
      window_->invoke_go_to_page(static_cast<int>(PageId::Notes));
      settle();
      window_->invoke_new_note();
      settle();
      std::string id;
      {
        auto s = cell->borrow();
        ASSERT_TRUE(s->note_draft.has_value());
        id = s->note_draft->id;
      }
      QQuickItem* input = find_first(f.input, true);
      ASSERT_NE(input, nullptr);
      input->forceActiveFocus(Qt::TabFocusReason);
      settle();
      const QString first = QStringLiteral("Mitosis %1").arg(++opened);
      type_text(first);
      window_->invoke_save_note();
      settle();
      QSignalSpy heard(window_.get(), &MainWindow::noteFieldEdited);
      ASSERT_NO_FATAL_FAILURE(put_over_all(input, way, u"Meiosis"_qs));
      ASSERT_EQ(heard.count(), 1);
      EXPECT_EQ(heard.at(0).at(0).toString().toStdString(), f.key);
      EXPECT_EQ(heard.at(0).at(1).toString(), u"Meiosis"_qs);
      window_->invoke_save_note();
      settle();
      const auto notes = stored().notes;
      const auto note = std::ranges::find(notes, id, &domain::Note::id);
      ASSERT_NE(note, notes.end());
      EXPECT_EQ(std::string_view(f.key) == "title" ? note->title : note->body, "Meiosis");
      window_->invoke_close_note();
      settle();
    }
  }
}

}  // namespace paste_one_edit_test
}  // namespace quillmark::app
