// What a form shows is what its next save stores: fields typed into by key and then reset by
// the program (a save that gives a blank form, a draft reopened after a save or an archive), or
// stored as typed, read back from the planner's file.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QQuickItem>
#include <QTest>

#include "app/features/grades/grade_handlers.hpp"
#include "app/features/grades/grades_models.hpp"
#include "app/features/window_records.hpp"
#include "app/store_faults.hpp"
#include "domain/tasks/deadline.hpp"
#include "ui/typing_window.hpp"

namespace quillmark::app {
namespace forms_shown_saved_test {

class FormsShownSaved : public testing::TypingWindow {
 protected:
  // The field labelled `label`, emptied and given `text` by key.
  QQuickItem* retype(const QString& label, const QString& text) {
    QQuickItem* field = focus_field(label);
    if (field == nullptr) return nullptr;
    QMetaObject::invokeMethod(field, "selectAll");
    press(Qt::Key_Backspace, Qt::NoModifier, u"\x08"_qs);
    type_text(text);
    return field;
  }
  // What the field labelled `label` shows, or a mark that no such field is shown.
  std::string shown(const QString& label) {
    for (QQuickItem* input : find_all("textInput", true)) {
      for (QQuickItem* item = input->parentItem(); item != nullptr; item = item->parentItem()) {
        if (!item->property("shownText").isValid()) continue;
        if (item->property("label").toString() != label) break;
        return item->property("shownText").toString().toStdString();
      }
    }
    return "(no field)";
  }
  // The label of the text field holding the keyboard, or empty.
  std::string keyboard_field() const {
    for (QQuickItem* item = focused(); item != nullptr; item = item->parentItem()) {
      if (item->property("shownText").isValid())
        return item->property("label").toString().toStdString();
    }
    return {};
  }
  void press_by_keyboard(const QString& button) {
    QQuickItem* found = button_labelled(button);
    ASSERT_NE(found, nullptr) << button.toStdString();
    found->forceActiveFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_Return, Qt::NoModifier, u"\r"_qs);
  }
  storage::PlannerData stored() {
    auto loaded = cell->borrow_mut()->store.load_all();
    EXPECT_TRUE(loaded.has_value());
    return loaded ? *loaded : storage::PlannerData{};
  }
  // The field labelled `label` that shows `text`, its input focused, or null.
  QQuickItem* focus_field_showing(const QString& label, const QString& text) {
    for (QQuickItem* input : find_all("textInput", true)) {
      for (QQuickItem* item = input->parentItem(); item != nullptr; item = item->parentItem()) {
        if (!item->property("shownText").isValid()) continue;
        if (item->property("label").toString() != label ||
            item->property("shownText").toString() != text)
          break;
        QMetaObject::invokeMethod(item, "focusInput");
        settle();
        return item;
      }
    }
    return nullptr;
  }
  // The custom scale as the planner's file holds it, as the editor would open on it: each band
  // as "letter min points".
  std::vector<std::string> stored_bands() {
    std::vector<std::string> out;
    for (const auto& band : stored_scale_editor(stored().profile).rows)
      out.push_back(band.letter + " " + band.min + " " + band.points);
    return out;
  }
  static std::vector<std::string> letters(const std::vector<std::string>& bands) {
    std::vector<std::string> out;
    for (const auto& band : bands) out.push_back(band.substr(0, band.find(' ')));
    return out;
  }
  void open_custom_standard_scale() {
    auto s = cell->borrow_mut();
    on_save_scale(*window_, *s, "custom");
    on_scale_preset(*window_, *s, "standard");
  }
  void open_settings(const char* section) {
    window_->invoke_go_to_page(static_cast<int>(PageId::Settings));
    settle();
    window_->set_settings_section(QString::fromLatin1(section));
    settle();
  }
};

// "Save & add another" on a class typed by key: the next class's form shows the blank draft it
// holds, from its top with the keyboard in the name, and the class saved from it is the one shown.
TEST_F(FormsShownSaved, TheNextBlankClassShowsWhatItStores) {
  // A first class, so that the term's dates are not asked for between the two.
  control_letter(Qt::Key_N, true);
  ASSERT_NE(retype(u"Class name"_qs, u"Biology"_qs), nullptr);
  window_->invoke_toggle_meeting_day(0, 0);
  settle();
  click(button_labelled(u"Add class"_qs));
  window_->invoke_close_sheet();
  settle();

  control_letter(Qt::Key_N, true);
  ASSERT_NE(retype(u"Class name"_qs, u"Drama"_qs), nullptr);
  window_->invoke_toggle_meeting_day(0, 1);
  settle();
  const struct {
    QString label;
    QString typed;
  } typed[] = {
      {u"Starts"_qs, u"08:00"_qs},
      {u"Ends"_qs, u"08:50"_qs},
      {u"Room (optional)"_qs, u"Studio 9"_qs},
      {u"Meeting link"_qs, u"https://example.org/drama"_qs},
      {u"Teacher"_qs, u"Dr. Vale"_qs},
      {u"Badge"_qs, u"DRM"_qs},
  };
  for (const auto& t : typed) {
    ASSERT_NE(retype(t.label, t.typed), nullptr) << t.label.toStdString();
    EXPECT_EQ(shown(t.label), t.typed.toStdString());
  }
  ASSERT_NO_FATAL_FAILURE(press_by_keyboard(u"Save & add another"_qs));
  ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));

  const ClassForm blank = window_->get_class_form();
  EXPECT_EQ(blank.added_note, u"Drama added. Ready for the next class."_qs);
  ASSERT_EQ(blank.meetings->rowCount(), 1);
  const auto meeting = blank.meetings->row<MeetingRow>(0);
  const struct {
    QString label;
    QString held;
  } held[] = {
      {u"Class name"_qs, blank.name},       {u"Badge"_qs, blank.short_name},
      {u"Starts"_qs, meeting.start},        {u"Ends"_qs, meeting.end},
      {u"Room (optional)"_qs, meeting.room}, {u"Meeting link"_qs, blank.meeting_url},
      {u"Teacher"_qs, blank.instructor},
  };
  for (const auto& h : held) {
    SCOPED_TRACE(h.label.toStdString());
    EXPECT_EQ(shown(h.label), h.held.toStdString());
  }
  EXPECT_EQ(keyboard_field(), "Class name");
  QQuickItem* body = find_first("sheetBody", true);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->property("contentY").toDouble(), 0.0);

  // Typed at once, the next class's name lands in its field; what is stored is what was shown.
  type_text(u"Poetry"_qs);
  window_->invoke_toggle_meeting_day(0, 2);
  settle();
  const std::string start = shown(u"Starts"_qs);
  const std::string room = shown(u"Room (optional)"_qs);
  const std::string link = shown(u"Meeting link"_qs);
  click(button_labelled(u"Add class"_qs));
  const auto planner = stored();
  const auto poetry = std::ranges::find(planner.classes, std::string("Poetry"),
                                        &domain::ClassItem::name);
  ASSERT_NE(poetry, planner.classes.end());
  EXPECT_EQ(QStringLiteral("%1:%2")
                .arg(poetry->start / 60, 2, 10, QChar('0'))
                .arg(poetry->start % 60, 2, 10, QChar('0'))
                .toStdString(),
            start);
  EXPECT_EQ(poetry->room.value_or(""), room);
  EXPECT_EQ(poetry->meeting_url.value_or(""), link);
}

// Settings' fields after the program reopens their draft: each shows what it holds, and the next
// Save stores what is shown.
TEST_F(FormsShownSaved, SettingsFieldsShowTheReopenedDraft) {
  // The term's dates typed, not saved, then a term archived: the reopened draft has none.
  open_settings("semester");
  ASSERT_NE(retype(u"Classes start"_qs, u"2026-09-01"_qs), nullptr);
  ASSERT_NE(retype(u"Finals begin"_qs, u"2026-12-10"_qs), nullptr);
  window_->invoke_archive_term(u"Spring 2026"_qs);
  settle();
  const SignInState after_archive = window_->get_sign_in_state();
  EXPECT_EQ(after_archive.settings_notice, u"Term archived, your timetable is clear."_qs);
  EXPECT_EQ(shown(u"Classes start"_qs), after_archive.draft_term_start.toStdString());
  EXPECT_EQ(shown(u"Finals begin"_qs), after_archive.draft_finals.toStdString());
  window_->invoke_save_profile();
  settle();
  // The planner had no dates, and the reopened draft none: nothing shown, nothing stored.
  EXPECT_EQ(shown(u"Classes start"_qs), "");
  EXPECT_EQ(shown(u"Finals begin"_qs), "");
  const auto profile = stored().profile;
  EXPECT_FALSE(profile.term_start.has_value());
  EXPECT_FALSE(profile.finals_date.has_value());

  // A name of spaces leaves the saved one, and the field shows it again.
  open_settings("account");
  ASSERT_NE(retype(u"Your name"_qs, u"Maya"_qs), nullptr);
  window_->invoke_save_profile_name();
  settle();
  ASSERT_NE(retype(u"Your name"_qs, u"   "_qs), nullptr);
  window_->invoke_save_profile_name();
  settle();
  EXPECT_EQ(shown(u"Your name"_qs), "Maya");
  EXPECT_EQ(stored().profile.username, "Maya");
}

// A band of the custom scale typed with the keyboard still in it is stored with each key.
TEST_F(FormsShownSaved, ABandTypedIsStoredWhileTheKeyboardIsInIt) {
  {
    auto s = cell->borrow_mut();
    on_save_scale(*window_, *s, "custom");
    on_scale_preset(*window_, *s, "standard");
  }
  open_settings("grades");
  QQuickItem* field = retype(u"Minimum percentage"_qs, u"88"_qs);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(keyboard_field(), "Minimum percentage");
  // The first band, A, now from 88.
  const auto bands = stored_scale_editor(stored().profile).rows;
  const auto a = std::ranges::find(bands, std::string("A"), &domain::BandDraft::letter);
  ASSERT_NE(a, bands.end());
  EXPECT_EQ(a->min, "88");
}

// The empty row "Add a grade" gives is no band and is not stored: after another page the editor
// shows the stored scale again, as every settings form shows what the planner holds.
TEST_F(FormsShownSaved, TheScaleEditorReopensOnTheStoredScaleAfterAnotherPage) {
  open_custom_standard_scale();
  open_settings("grades");
  const auto before = letters(stored_bands());
  ASSERT_EQ(shown_all(u"Grade"_qs), before);
  QQuickItem* add = find_first("addBand", true);
  ASSERT_NE(add, nullptr);
  add->forceActiveFocus(Qt::TabFocusReason);
  settle();
  press(Qt::Key_Return, Qt::NoModifier, u"\r"_qs);
  auto with_empty = before;
  with_empty.emplace_back();
  ASSERT_EQ(shown_all(u"Grade"_qs), with_empty);

  window_->invoke_go_to_page(static_cast<int>(PageId::Today));
  settle();
  open_settings("grades");
  EXPECT_EQ(shown_all(u"Grade"_qs), letters(stored_bands()));
  EXPECT_EQ(letters(stored_bands()), before);
  EXPECT_TRUE(window_->get_scale_editor().problems.isEmpty());
}

// A band renamed by key to a letter another band has: while both rows show the same letter the
// planner keeps the scale it last stored without a problem, every band of it present, and the
// first letter no other band has is stored with every band.
TEST_F(FormsShownSaved, ALetterTwiceKeepsEveryBandShownStored) {
  open_custom_standard_scale();
  open_settings("grades");
  const auto standard = stored_bands();
  ASSERT_NE(focus_field_showing(u"Grade"_qs, u"A-"_qs), nullptr);
  QMetaObject::invokeMethod(focused(), "selectAll");
  press(Qt::Key_Backspace, Qt::NoModifier, u"\x08"_qs);
  EXPECT_EQ(stored_bands(), standard);

  const struct {
    QString typed;
    QString shown;
  } twice[] = {{u"B"_qs, u"B"_qs}, {u"+"_qs, u"B+"_qs}};
  for (const auto& key : twice) {
    SCOPED_TRACE(key.shown.toStdString());
    type_text(key.typed);
    EXPECT_EQ(keyboard_field(), "Grade");
    EXPECT_EQ(std::ranges::count(shown_all(u"Grade"_qs), key.shown.toStdString()), 2);
    EXPECT_TRUE(window_->get_scale_editor().problems.contains(
        QStringLiteral("\"%1\" appears more than once.").arg(key.shown)));
    EXPECT_EQ(stored_bands(), standard);
  }

  press(Qt::Key_Backspace, Qt::NoModifier, u"\x08"_qs);
  press(Qt::Key_Backspace, Qt::NoModifier, u"\x08"_qs);
  type_text(u"E"_qs);
  auto renamed = standard;
  renamed[1] = "E" + renamed[1].substr(2);
  EXPECT_EQ(stored_bands(), renamed);
  EXPECT_EQ(shown_all(u"Grade"_qs), letters(renamed));
  EXPECT_TRUE(window_->get_scale_editor().problems.isEmpty());
}

// A due shortcut chosen over a date and time typed by key: both fields show the shortcut's, and
// the task stored is due as shown.
TEST_F(FormsShownSaved, ADueShortcutReplacesTheTypedDueInItsFields) {
  control_letter(Qt::Key_N);
  ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::TaskFormSheet));
  ASSERT_NE(retype(window_->get_task_form().kind_label, u"Lab write-up"_qs), nullptr);
  ASSERT_NE(retype(u"Due date"_qs, u"someday"_qs), nullptr);
  ASSERT_NE(retype(u"Due time"_qs, u"23:30"_qs), nullptr);
  for (int preset = 0; preset < window_->get_task_form().due_presets->rowCount(); ++preset) {
    window_->invoke_choose_due_preset(preset);
    settle();
    const TaskForm form = window_->get_task_form();
    SCOPED_TRACE(form.due_text.toStdString());
    EXPECT_EQ(shown(u"Due date"_qs), form.due_text.toStdString());
    EXPECT_EQ(shown(u"Due time"_qs), form.time_text.toStdString());
  }
  const std::string due = shown(u"Due date"_qs);
  window_->invoke_save_task();
  settle();
  const auto planner = stored();
  const auto task = std::ranges::find(planner.tasks, std::string("Lab write-up"),
                                      &domain::TaskItem::title);
  ASSERT_NE(task, planner.tasks.end());
  ASSERT_TRUE(task->due.has_value());
  EXPECT_EQ(domain::day_text(*task->due), due);
}

// The note editor beside another writer: a save of the body brings the title and date that
// writer stored into their fields (the date typed by key before it), and what the student types
// next goes onto them.
TEST_F(FormsShownSaved, TheNoteFieldsShowWhatTheirSaveStored) {
  {
    auto s = cell->borrow_mut();
    ASSERT_TRUE(s->store.notes().save(testing::note("n1", "Cell respiration", "first")));
    ASSERT_TRUE(reload_all(*s).has_value());
  }
  window_->invoke_go_to_page(static_cast<int>(PageId::Notes));
  window_->invoke_select_note(u"n1"_qs);
  settle();
  ASSERT_NE(retype(u"Note date"_qs, u"2024-09-05"_qs), nullptr);
  window_->invoke_save_note();
  settle();
  testing::run_sql(cell->borrow()->store.path(),
                   "UPDATE notes SET title = 'Other title', date = '2024-09-09' WHERE id = 'n1'");

  window_->invoke_note_field_edited(u"body"_qs, u"first, typed"_qs);
  window_->invoke_save_note();
  settle();
  QQuickItem* title = find_first("noteTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->property("text").toString().toStdString(), "Other title");
  EXPECT_EQ(shown(u"Note date"_qs), "2024-09-09");

  title->forceActiveFocus(Qt::TabFocusReason);
  settle();
  press(Qt::Key_End, Qt::NoModifier, QString());
  press(Qt::Key_Space, Qt::NoModifier, u" "_qs);
  type("x");
  window_->invoke_save_note();
  settle();
  const auto notes = stored().notes;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "Other title x");
  EXPECT_EQ(notes[0].date, "2024-09-09");
  EXPECT_EQ(notes[0].body, "first, typed");
}

}  // namespace forms_shown_saved_test
}  // namespace quillmark::app
