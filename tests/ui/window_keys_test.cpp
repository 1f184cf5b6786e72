// Real key presses on the shown window with every handler wired: Ctrl with a digit as X
// delivers it (the text a control code), where the keyboard goes when a sheet opens and
// closes, so that the window's keys keep working afterwards, and undo in the one-line fields,
// whose owners keep the text in their drafts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAccessible>
#include <QClipboard>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/app_fixture.hpp"
#include "app/features/features.hpp"
#include "ui/typing_window.hpp"

namespace quillmark::app {
namespace window_keys_test {

class WindowKeys : public testing::TypingWindow {
 protected:
  // Escape as the accessibility bridge gives it back when a screen reader lets it through: sent
  // to the window itself, past the shortcuts of the window's popups.
  void escape_as_a_screen_reader_hands_it_over() {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, u"\x1b"_qs);
      QCoreApplication::sendEvent(quick(), &key);
    }
    settle();
  }

  // What a field shows and where its keyboard goes in: a control's (TextField, TextArea) or a
  // bare input's (the note's title and body).
  static QString shown_text(const QQuickItem* field) {
    const QVariant shown = field->property("shownText");
    return shown.isValid() ? shown.toString() : field->property("text").toString();
  }
  void focus_in(QQuickItem* field) {
    if (field->metaObject()->indexOfMethod("focusInput()") >= 0)
      QMetaObject::invokeMethod(field, "focusInput");
    else
      field->forceActiveFocus(Qt::TabFocusReason);
    settle();
  }
  // The editing menu a field has made, or null.
  static QObject* menu_of(const QQuickItem* field) {
    for (QObject* child : field->findChildren<QObject*>()) {
      if (child->inherits("QQuickMenu")) return child;
    }
    return nullptr;
  }
  static QQuickItem* entry_at(QObject* menu, int index) {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
  }
  static QString current_entry(QObject* menu) {
    const QQuickItem* item = entry_at(menu, menu->property("currentIndex").toInt());
    return item != nullptr ? item->property("text").toString() : QString();
  }
  // Leaves the field holding "ab", the caret at its end.
  void write_ab(QQuickItem* field) {
    focus_in(field);
    QMetaObject::invokeMethod(field, "selectAll");
    press(Qt::Key_Backspace, Qt::NoModifier, u"\x08"_qs);
    type("ab");
  }
  // Opens the field's editing menu by the Menu key or by the right button; the menu, or null.
  QObject* open_menu(QQuickItem* field, bool by_keys) {
    if (by_keys) {
      press(Qt::Key_Menu, Qt::NoModifier, QString());
    } else {
      const QPointF inside(field->width() / 2, std::min(field->height() / 2, 12.0));
      QTest::mouseClick(quick(), Qt::RightButton, {}, field->mapToScene(inside).toPoint());
      settle();
    }
    return menu_of(field);
  }
  // A field with an editing menu: how its screen opens, the field there, and the sheet it is in.
  struct MenuField {
    const char* name;
    std::function<void()> open;
    std::function<QQuickItem*()> field;
    SheetId sheet;
  };
  MenuField quick_add_line() {
    return {"quick add's line", [this] { control_letter(Qt::Key_K); },
            [this] { return focus_field(u"What do you need to do?"_qs); }, SheetId::QuickAddSheet};
  }
  MenuField task_form_notes() {
    return {"the task form's notes", [this] { control_letter(Qt::Key_N); },
            [this] { return find_first("notesField"); }, SheetId::TaskFormSheet};
  }
  // The control pressed as a screen reader activates it: no key or pointer event, so no
  // popup of the window closes first.
  void press_as_a_screen_reader(QQuickItem* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
  }
  // A new note, open in the editor.
  void open_new_note() {
    window_->invoke_go_to_page(static_cast<int>(PageId::Notes));
    settle();
    window_->invoke_new_note();
    settle();
  }
};

// No sheet has been open yet: the keyboard is where a closing sheet leaves it, and Tab starts
// at the sidebar's first control.
TEST_F(WindowKeys, TheKeyboardStartsOnThePage) {
  EXPECT_EQ(focused(), find_first("pageArea"));
  press(Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
  EXPECT_EQ(focused(), find_first("newButton"));
}

TEST_F(WindowKeys, ControlDigitsMoveBetweenPagesWithOrWithoutASheetOpen) {
  struct Case {
    Qt::Key key;
    char16_t code;  // the text X gives the key with Control held
    int page;
  };
  const Case cases[] = {{Qt::Key_1, u'1', 0},
                        {Qt::Key_2, u'\0', 1},
                        {Qt::Key_3, u'\x1b', 2},
                        {Qt::Key_4, u'\x1c', 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    window_->invoke_go_to_page(c.page == 0 ? 3 : 0);
    settle();
    control(c.key, c.code);
    EXPECT_EQ(window_->get_page(), c.page);
    EXPECT_EQ(window_->get_sheet(), 0);

    // With the task form open the key is still its page key, never an Escape that only closes.
    window_->invoke_go_to_page(c.page == 0 ? 3 : 0);
    control(Qt::Key_N, u'\x0e');
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::TaskFormSheet));
    control(c.key, c.code);
    EXPECT_EQ(window_->get_sheet(), 0);
    EXPECT_EQ(window_->get_page(), c.page);
    settle();
  }
}

TEST_F(WindowKeys, ASheetOpensOnItsTitleAndHandsTheKeyboardBackWhenClosed) {
  QQuickItem* tasks = find_first("tasksEntry");
  ASSERT_NE(tasks, nullptr);
  struct Case {
    const char* label;
    bool from_entry;  // the keyboard was on the sidebar's Tasks entry
  };
  for (const Case c : {Case{"opened from an entry", true}, Case{"opened with nothing focused", false}}) {
    SCOPED_TRACE(c.label);
    if (c.from_entry) {
      tasks->forceActiveFocus(Qt::TabFocusReason);
    } else {
      tasks->setFocus(false);
    }
    control(Qt::Key_N, u'\x0e');
    QQuickItem* sheet = open_sheet();
    ASSERT_NE(sheet, nullptr);
    // The title holds the keyboard: no button is armed, so Space does nothing.
    EXPECT_EQ(focused(), find_first("sheetTitle"));
    press(Qt::Key_Space, Qt::NoModifier, u" "_qs);
    EXPECT_EQ(window_->get_sheet(), static_cast<int>(SheetId::TaskFormSheet));

    press(Qt::Key_Escape, Qt::NoModifier, u"\x1b"_qs);
    ASSERT_EQ(window_->get_sheet(), 0);
    if (c.from_entry) {
      EXPECT_EQ(focused(), tasks);
    } else {
      EXPECT_TRUE(within(focused(), find_first("pageArea")))
          << (focused() ? focused()->metaObject()->className() : "none") << " "
          << (focused() ? focused()->objectName().toStdString() : "");
    }
    // The window's keys still reach their handler.
    control(Qt::Key_K, u'\x0b');
    EXPECT_EQ(window_->get_sheet(), static_cast<int>(SheetId::QuickAddSheet));
    window_->invoke_close_sheet();
    settle();
  }
}

TEST_F(WindowKeys, TabGoesRoundTheOpenSheetOnly) {
  control(Qt::Key_N, u'\x0e');
  QQuickItem* sheet = open_sheet();
  ASSERT_NE(sheet, nullptr);
  QQuickItem* close = find_first("closeButton", true);
  ASSERT_NE(close, nullptr);
  press(Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
  EXPECT_EQ(focused(), close);
  // Shift+Tab from the first stop goes round to the last one, the form's Add button.
  press(Qt::Key_Backtab, Qt::ShiftModifier, QString());
  ASSERT_NE(focused(), nullptr);
  EXPECT_EQ(focused()->property("text").toString(), u"Add"_qs);
  for (int step = 0; step < 80; ++step) {
    press(Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
    ASSERT_TRUE(within(focused(), sheet)) << step;
  }
}

// The task form's Notes is a multi-line field like the others: Tab leaves it for the next
// control without typing a tab character, and Shift+Tab comes back.
TEST_F(WindowKeys, TabLeavesTheTaskNotes) {
  control(Qt::Key_N, u'\x0e');
  ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::TaskFormSheet));
  QQuickItem* notes = find_first("notesField");
  ASSERT_NE(notes, nullptr);
  QMetaObject::invokeMethod(notes, "focusInput");
  settle();
  ASSERT_TRUE(within(focused(), notes));
  press(Qt::Key_A, Qt::NoModifier, u"a"_qs);
  press(Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
  EXPECT_EQ(notes->property("shownText").toString(), u"a"_qs);
  EXPECT_FALSE(within(focused(), notes));
  EXPECT_TRUE(within(focused(), open_sheet()));
  press(Qt::Key_Backtab, Qt::ShiftModifier, QString());
  EXPECT_TRUE(within(focused(), notes));
}

// In every one-line field each Ctrl+Z takes back one edit and each Ctrl+Shift+Z brings one
// back: a cut of the whole text, the paste after it and the typing after that are three.
TEST_F(WindowKeys, EachUndoInAOneLineFieldTakesBackOneEdit) {
  struct Field {
    const char* name;
    std::function<void()> open;
    std::function<QString()> label;
  };
  const Field fields[] = {
      {"quick add", [this] { control_letter(Qt::Key_K); },
       [] { return u"What do you need to do?"_qs; }},
      {"the class name", [this] { control_letter(Qt::Key_N, true); },
       [] { return u"Class name"_qs; }},
      {"the task title", [this] { control_letter(Qt::Key_N); },
       [this] { return window_->get_task_form().kind_label; }},
  };
  struct Step {
    const char* keys;  // letters typed, or "^x" for Control and x, "^X" with Shift too
    const char* shown;
  };
  const Step steps[] = {
      {"abc", "abc"}, {"^a", "abc"}, {"^x", ""}, {"^v", "abc"}, {"d", "abcd"},
      {"^z", "abc"},  // the typing after the paste taken back
      {"^z", ""},     // the paste
      {"^z", "abc"},  // the cut
      {"^Z", ""},     // the cut again
      {"^Z", "abc"},  // the paste
      {"^Z", "abcd"}, // the typing
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    f.open();
    QQuickItem* field = focus_field(f.label());
    ASSERT_NE(field, nullptr);
    for (const Step& step : steps) {
      if (step.keys[0] == '^') {
        const char letter = static_cast<char>(step.keys[1] | 0x20);
        control_letter(static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')), step.keys[1] != letter);
      } else {
        type(step.keys);
      }
      EXPECT_EQ(field->property("shownText").toString(), QString::fromUtf8(step.shown))
          << "after " << step.keys;
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"abc"_qs);
    press(Qt::Key_Escape, Qt::NoModifier, u"\x1b"_qs);
    EXPECT_EQ(window_->get_sheet(), 0);
  }
}

// The task is saved with the title undo brought back, as the draft holds it.
TEST_F(WindowKeys, TheTaskIsStoredWithTheTitleUndoBroughtBack) {
  control_letter(Qt::Key_N);
  ASSERT_NE(focus_field(window_->get_task_form().kind_label), nullptr);
  type("abc");
  control_letter(Qt::Key_A);
  control_letter(Qt::Key_X);
  control_letter(Qt::Key_V);
  const auto draft = [this] { return cell->borrow_mut()->task_form.draft.title; };
  control_letter(Qt::Key_Z);
  EXPECT_EQ(draft(), "");
  control_letter(Qt::Key_Z);
  EXPECT_EQ(draft(), "abc");
  click(button_labelled(u"Add"_qs));
  EXPECT_EQ(window_->get_sheet(), 0);

  const auto stored = cell->borrow_mut()->store.load_all();
  ASSERT_TRUE(stored.has_value());
  ASSERT_EQ(stored->tasks.size(), 1U);
  EXPECT_EQ(stored->tasks.front().title, "abc");
}

// A paste at the start of the class notes, full or nearly, keeps every character written there
// and as much of the paste as fits, and the class is stored with the notes as shown.
TEST_F(WindowKeys, APasteAtTheStartOfFullClassNotesKeepsWhatWasWritten) {
  const QString ending = u"END-OF-IT!"_qs.repeated(100);
  struct Case {
    const char* name;  // the class's, typed
    qsizetype written;
    const char* kept;  // what of "iiiii" is kept, before what was written
  };
  const Case cases[] = {{"full", 1000, ""}, {"nearly", 997, "iii"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control_letter(Qt::Key_N, true);
    ASSERT_NE(focus_field(u"Class name"_qs), nullptr);
    type(c.name);
    // Saved without its times.
    window_->invoke_toggle_class_flag(u"unscheduled"_qs);
    settle();
    QQuickItem* notes = focus_field(u"Class notes: office hours, what to bring"_qs);
    ASSERT_NE(notes, nullptr);
    const QString written = ending.right(c.written);
    QGuiApplication::clipboard()->setText(written);
    control_letter(Qt::Key_V);
    ASSERT_EQ(notes->property("shownText").toString(), written);
    press(Qt::Key_Home, Qt::ControlModifier, QString());
    QGuiApplication::clipboard()->setText(u"iiiii"_qs);
    control_letter(Qt::Key_V);
    const QString kept = QString::fromUtf8(c.kept) + written;
    EXPECT_EQ(notes->property("shownText").toString(), kept);
    click(button_labelled(u"Add class"_qs));
    // The first class brings the term's dates up.
    EXPECT_NE(window_->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));
    window_->invoke_close_sheet();
    settle();

    const auto stored = cell->borrow_mut()->store.load_all();
    ASSERT_TRUE(stored.has_value());
    const auto saved = std::ranges::find(stored->classes, std::string(c.name), &domain::ClassItem::name);
    ASSERT_NE(saved, stored->classes.end());
    EXPECT_EQ(QString::fromStdString(saved->extra.value("notes", std::string())), kept);
  }
}

// The editing menu of a one-line field in a sheet, of a multi-line one, of a field on a page and
// of the note's title and body: after any of its entries, chosen by keys (Menu, Down, Return) or
// by the pointer, the next key typed goes into the field where the caret was; its Escape closes
// the menu alone, the sheet open and what was typed kept.
TEST_F(WindowKeys, TheKeyboardIsBackInTheFieldAfterItsMenu) {
  const MenuField fields[] = {
      quick_add_line(),
      task_form_notes(),
      {"the notes page's search", [this] { control(Qt::Key_2, u'\0'); },
       [this] { return focus_field(u"Search every note"_qs); }, SheetId::None},
      {"the note's title", [this] { open_new_note(); },
       [this] { return find_first("noteTitle", true); }, SheetId::None},
      {"the note's body", [this] { open_new_note(); },
       [this] { return find_first("noteBody", true); }, SheetId::None},
  };
  struct Entry {
    const char* entry;  // none: the menu's Escape
    bool whole;         // the field's text selected first
    const char* shown;  // after "ab", the entry with "P" on the clipboard, and "w"
  };
  const Entry entries[] = {{"Paste", false, "abPw"}, {"Copy", true, "w"},
                           {"Cut", true, "w"},       {"Select All", false, "w"},
                           {"Redo", false, "abw"},   {nullptr, false, "abw"}};
  for (const MenuField& f : fields) {
    SCOPED_TRACE(f.name);
    f.open();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(f.sheet));
    QQuickItem* field = f.field();
    ASSERT_NE(field, nullptr);
    for (const bool by_keys : {true, false}) {
      for (const Entry& e : entries) {
        if (e.entry == nullptr && !by_keys) continue;
        SCOPED_TRACE((by_keys ? "by keys: " : "by pointer: ") +
                     std::string(e.entry != nullptr ? e.entry : "Escape"));
        write_ab(field);
        ASSERT_EQ(shown_text(field).toStdString(), "ab");
        if (e.whole) QMetaObject::invokeMethod(field, "selectAll");
        QGuiApplication::clipboard()->setText(u"P"_qs);
        QObject* menu = open_menu(field, by_keys);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->property("visible").toBool());
        if (e.entry == nullptr) {
          escape_as_a_screen_reader_hands_it_over();
        } else if (by_keys) {
          const QString wanted = QString::fromUtf8(e.entry);
          for (int step = 0; step < 10 && current_entry(menu) != wanted; ++step)
            press(Qt::Key_Down, Qt::NoModifier, QString());
          ASSERT_EQ(current_entry(menu), wanted);
          press(Qt::Key_Return, Qt::NoModifier, u"\n"_qs);
        } else {
          QQuickItem* chosen = nullptr;
          for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem* item = entry_at(menu, i);
            if (item != nullptr && item->property("text").toString() == QString::fromUtf8(e.entry))
              chosen = item;
          }
          click(chosen);
        }
        ASSERT_EQ(window_->get_sheet(), static_cast<int>(f.sheet));
        EXPECT_FALSE(menu->property("visible").toBool());
        EXPECT_TRUE(within(focused(), field))
            << (focused() ? focused()->metaObject()->className() : "none");
        type("w");
        EXPECT_EQ(shown_text(field).toStdString(), e.shown);
      }
    }
    window_->invoke_close_sheet();
    settle();
  }
}

// The editing menu, however it opens and wherever its field is (a sheet, a page, the note), opens
// with its first entry current and holding the keyboard, so that a screen reader says it, and Up
// and Down go round its ends; Return then chooses the entry the keys reached.
TEST_F(WindowKeys, TheMenuOpensOnItsFirstEntryAndItsKeysGoRound) {
  struct Field {
    const char* name;
    std::function<QQuickItem*()> open;
  };
  const Field fields[] = {
      {"the task form's title", [this] {
         control_letter(Qt::Key_N);
         return focus_field(window_->get_task_form().kind_label);
       }},
      {"the class notes", [this] {
         control_letter(Qt::Key_N, true);
         return focus_field(u"Class notes: office hours, what to bring"_qs);
       }},
      {"the profile's name", [this] {
         window_->invoke_go_to_page(static_cast<int>(PageId::Settings));
         settle();
         window_->set_settings_section(u"account"_qs);
         settle();
         return focus_field(u"Your name"_qs);
       }},
      {"the note's title", [this] {
         open_new_note();
         return find_first("noteTitle", true);
       }},
      {"the note's body", [this] {
         open_new_note();
         return find_first("noteBody", true);
       }},
  };
  // With "ab" typed and nothing selected, Cut and Copy take no keyboard.
  struct Step {
    Qt::Key key;
    const char* current;
  };
  const Step steps[] = {{Qt::Key_Up, "Select All"}, {Qt::Key_Down, "Undo"},
                        {Qt::Key_Down, "Redo"},     {Qt::Key_Down, "Paste"},
                        {Qt::Key_Down, "Select All"}, {Qt::Key_Down, "Undo"},
                        {Qt::Key_Up, "Select All"}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    QQuickItem* field = f.open();
    ASSERT_NE(field, nullptr);
    for (const bool by_keys : {true, false}) {
      SCOPED_TRACE(by_keys ? "by keys" : "by pointer");
      write_ab(field);
      QObject* menu = open_menu(field, by_keys);
      ASSERT_NE(menu, nullptr);
      ASSERT_TRUE(menu->property("visible").toBool());
      EXPECT_EQ(current_entry(menu).toStdString(), "Undo");
      EXPECT_EQ(focused(), entry_at(menu, 0));
      for (const Step& step : steps) {
        press(step.key, Qt::NoModifier, QString());
        EXPECT_EQ(current_entry(menu).toStdString(), step.current)
            << "after " << (step.key == Qt::Key_Up ? "Up" : "Down");
        EXPECT_EQ(focused(), entry_at(menu, menu->property("currentIndex").toInt()));
      }
      press(Qt::Key_Return, Qt::NoModifier, u"\n"_qs);
      EXPECT_FALSE(menu->property("visible").toBool());
      EXPECT_TRUE(within(focused(), field));
      type("w");
      EXPECT_EQ(shown_text(field).toStdString(), "w");
    }
    window_->invoke_close_sheet();
    settle();
  }
}

// A sheet taken away while a field's editing menu is open, the field's items going with it: by a
// screen reader's press on the side bar's New, on another page's entry or on the sheet's own
// Close, none of which closes the menu first as a key or a click would. The program lives on
// and the keyboard lands on a control still shown.
TEST_F(WindowKeys, ASheetGoneUnderAFieldsOpenMenuEndsNothing) {
  const MenuField fields[] = {
      quick_add_line(),
      {"the task form's repeat end",
       [this] {
         control_letter(Qt::Key_N);
         window_->invoke_task_form_choice(u"repeat"_qs, u"weekly"_qs);
         settle();
       },
       [this] { return focus_field(u"Repeat until"_qs); }, SheetId::TaskFormSheet},
      task_form_notes(),
      {"the class form's notes", [this] { control_letter(Qt::Key_N, true); },
       [this] { return focus_field(u"Class notes: office hours, what to bring"_qs); },
       SheetId::ClassFormSheet},
  };
  struct Way {
    const char* name;
    const char* control;  // pressed, found by its object name
  };
  const Way ways[] = {{"the side bar's New", "newButton"},
                      {"another page", "gradesEntry"},
                      {"the sheet's Close", "closeButton"}};
  for (const MenuField& f : fields) {
    for (const Way& w : ways) {
      SCOPED_TRACE(std::string(f.name) + ", by " + w.name);
      window_->invoke_go_to_page(static_cast<int>(PageId::Today));
      settle();
      f.open();
      ASSERT_EQ(window_->get_sheet(), static_cast<int>(f.sheet));
      QQuickItem* field = f.field();
      ASSERT_NE(field, nullptr);
      focus_in(field);
      QObject* menu = open_menu(field, true);
      ASSERT_NE(menu, nullptr);
      ASSERT_TRUE(menu->property("visible").toBool());
      QQuickItem* control = find_first(w.control, true);
      ASSERT_NE(control, nullptr);
      press_as_a_screen_reader(control);
      EXPECT_NE(window_->get_sheet(), static_cast<int>(f.sheet));
      window_->invoke_close_sheet();
      settle();
      ASSERT_NE(focused(), nullptr);
      EXPECT_TRUE(focused()->isVisible());
    }
  }
}

// A sheet the window opened itself, no control holding the keyboard (the window started on
// quick add): closed by Escape or by saving, it hands the keyboard to the page's first control,
// one a screen reader presents, rather than to the page area, and Tab goes on from there.
TEST_F(WindowKeys, ASheetWithNothingToReturnToHandsTheKeyboardToThePage) {
  QQuickItem* page = find_first("pageArea");
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "Escape");
    page->forceActiveFocus(Qt::OtherFocusReason);
    settle();
    control_letter(Qt::Key_K);
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::QuickAddSheet));
    if (save) {
      ASSERT_NE(focus_field(u"What do you need to do?"_qs), nullptr);
      type("read");
      press(Qt::Key_Return, Qt::NoModifier, u"\n"_qs);
    } else {
      press(Qt::Key_Escape, Qt::NoModifier, u"\x1b"_qs);
    }
    ASSERT_EQ(window_->get_sheet(), 0);
    QQuickItem* now = focused();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->activeFocusOnTab()) << now->metaObject()->className();
    EXPECT_TRUE(within(now, page));
    QAccessibleInterface* presented = QAccessible::queryAccessibleInterface(now);
    ASSERT_NE(presented, nullptr);
    EXPECT_FALSE(presented->text(QAccessible::Name).isEmpty());
    press(Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
    EXPECT_TRUE(within(focused(), page));
  }
}

// "Add a grade" pressed by key again and again: each band goes in above the button, which keeps
// the keyboard and is kept wholly in the page's view rather than pushed below the window. At the
// last band it can add, the keyboard goes on to that band's letter, in view: never to a preset,
// where the next Return would replace every band typed.
TEST_F(WindowKeys, AddAGradeStaysInViewAsEachBandGoesInAboveIt) {
  window_->invoke_go_to_page(static_cast<int>(PageId::Settings));
  settle();
  window_->set_settings_section(u"grades"_qs);
  settle();
  window_->invoke_set_grading_scale(u"custom"_qs);
  settle();
  QQuickItem* add = find_first("addBand", true);
  QQuickItem* scroller = find_first("settingsScroller", true);
  ASSERT_NE(add, nullptr);
  ASSERT_NE(scroller, nullptr);
  add->forceActiveFocus(Qt::TabFocusReason);
  settle();
  const auto shown = [&](QQuickItem* item) {
    const QRectF view = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
    return view.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
  };
  ASSERT_TRUE(shown(add));
  const auto bands = [&] { return window_->get_scale_rows()->rowCount(); };
  const int most = 16;
  ASSERT_LT(bands(), most - 2);
  while (bands() < most - 1) {
    SCOPED_TRACE(bands());
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_qs);
    ASSERT_EQ(focused(), add);
    EXPECT_TRUE(shown(add));
  }
  press(Qt::Key_Return, Qt::NoModifier, u"\r"_qs);
  ASSERT_EQ(bands(), most);
  EXPECT_FALSE(add->isEnabled());
  ASSERT_NE(focused(), nullptr);
  EXPECT_TRUE(shown(focused()));
  EXPECT_TRUE(within(focused(), find_first(("scaleBand" + std::to_string(most - 1)).c_str(), true)));
  press(Qt::Key_Return, Qt::NoModifier, u"\r"_qs);
  EXPECT_EQ(bands(), most);
}

}  // namespace window_keys_test
}  // namespace quillmark::app
