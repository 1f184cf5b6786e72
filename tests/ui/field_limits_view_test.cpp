// Text fields that hold no more than what stores them, each built in the window from its record:
// a screen reader's edit, a key and a paste at the limit are cut from what they put in, never
// from what was there, counted as the store counts (characters, or UTF-16 units); a stored text
// longer than the limit is shown whole, and only ever shortened.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/accessibility/text_editing.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace field_limits_view_test {

class FieldLimits : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    window_->on_note_field_edited(window_.get(), [&](const QString& key, const QString& value) {
      if (key == u"title"_qs) hear(value);
    });
    window_->on_profile_field_edited(window_.get(), [&](const QString& key, const QString& value) {
      if (key == u"term-name"_qs) hear(value);
    });
    window_->global<ProfileMoreActions>()->on_review_text_edited(
        window_.get(), [&](const QString& text) { hear(text); });
    window_->global<CaptureActions>()->on_capture_text_edited(
        window_.get(), [&](const QString& text) { hear(text); });
    window_->global<TodayExtrasActions>()->on_quotes_text_edited(
        window_.get(), [&](const QString& text) { hear(text); });
  }
  void hear(const QString& text) {
    heard_ = text;
    ++told_;
  }
  static QQuickItem* child_named(QQuickItem* root, const char* name) {
    if (root == nullptr) return nullptr;
    for (QQuickItem* child : root->childItems()) {
      if (child->objectName() == QLatin1String(name)) return child;
      if (QQuickItem* found = child_named(child, name)) return found;
    }
    return nullptr;
  }
  QQuickItem* input_of(const char* control) {
    settle();
    return child_named(find_first(control, true), "textInput");
  }

 public:
  // Each shows its field holding `shown`, from its record, and gives its input.
  QQuickItem* note_title(const QString& shown) {
    window_->set_page(PageId::Notes);
    OpenNote note;
    note.id = QStringLiteral("n%1").arg(++opened_);
    note.title = shown;
    window_->set_open_note(note);
    settle();
    return find_first("noteTitle", true);
  }
  QQuickItem* term_name(const QString& shown) {
    window_->set_page(PageId::Settings);
    window_->set_settings_section(QStringLiteral("semester"));
    SignInState s = window_->get_sign_in_state();
    s.draft_term_name = shown;
    window_->set_sign_in_state(s);
    return input_of("termNameField");
  }
  QQuickItem* review_comment(const QString& shown) {
    window_->set_page(PageId::Settings);
    SignInState s = window_->get_sign_in_state();
    s.signed_in = true;
    window_->set_sign_in_state(s);
    window_->set_settings_section(QStringLiteral("account"));
    auto* more = window_->global<ProfileMoreActions>();
    ReminderSettings settings = more->get_reminder_settings();
    settings.review_comment = shown;
    more->set_reminder_settings(settings);
    return input_of("reviewComment");
  }
  QQuickItem* quick_add(const QString& shown) {
    window_->set_sheet(SheetId::None);
    settle();
    auto* capture = window_->global<CaptureActions>();
    CapturePanel panel = capture->get_capture_panel();
    panel.text = shown;
    capture->set_capture_panel(panel);
    window_->set_sheet(SheetId::QuickAddSheet);
    return input_of("quickAddInput");
  }
  QQuickItem* quotes(const QString& shown) {
    window_->set_page(PageId::Today);
    auto* extras = window_->global<TodayExtrasActions>();
    TodayExtrasPanel panel = extras->get_today_extras_panel();
    panel.editing_quotes = false;
    extras->set_today_extras_panel(panel);
    settle();
    panel.editing_quotes = true;
    panel.quotes_draft = shown;
    extras->set_today_extras_panel(panel);
    return input_of("quotesArea");
  }

 protected:
  // As a screen reader's edit reaches the input.
  static bool replace(QQuickItem* input, int from, int to, const QString& text) {
    return replace_text(QAccessible::queryAccessibleInterface(input), from, to, text);
  }
  void type_at(QQuickItem* input, int at, Qt::Key key) {
    input->forceActiveFocus(Qt::TabFocusReason);
    input->setProperty("cursorPosition", at);
    QTest::keyClick(quick(), key);
    settle();
  }
  void paste_at(QQuickItem* input, int at, const QString& text, bool whole = false) {
    QGuiApplication::clipboard()->setText(text);
    input->forceActiveFocus(Qt::TabFocusReason);
    input->setProperty("cursorPosition", at);
    if (whole) QTest::keyClick(quick(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(quick(), Qt::Key_V, Qt::ControlModifier);
    settle();
  }
  static QString text_of(QQuickItem* input) { return input->property("text").toString(); }

  QString heard_;
  int told_ = 0;
  int opened_ = 0;
};

struct Limited {
  const char* name;
  QQuickItem* (FieldLimits::*open)(const QString&);
  int most;
  bool units;     // counted in UTF-16 units, as its store counts
  bool per_line;  // each line alone
};

const Limited kFields[] = {
    {"note title", &FieldLimits::note_title, 200, false, false},
    {"current term", &FieldLimits::term_name, 64, false, false},
    {"review comment", &FieldLimits::review_comment, 4000, false, false},
    {"quick add", &FieldLimits::quick_add, 2000, true, false},
    {"quotes", &FieldLimits::quotes, 200, true, true},
};

TEST_F(FieldLimits, EachFieldHoldsWhatItsStoreKeepsAndCutsOnlyWhatIsPutIn) {
  const QString face = QStringLiteral("\U0001F600");
  for (const Limited& f : kFields) {
    SCOPED_TRACE(f.name);
    const QString full(f.most, u'a');
    QQuickItem* input = (this->*f.open)(QString());
    ASSERT_NE(input, nullptr);

    // A screen reader's text one past the limit: a character outside the Basic Multilingual
    // Plane counts once as a character and twice as UTF-16 units, never split.
    ASSERT_TRUE(replace(input, 0, -1, QString(f.most - 1, u'a') + face + u"b"_qs));
    const QString counted = f.units ? QString(f.most - 1, u'a') : QString(f.most - 1, u'a') + face;
    EXPECT_EQ(text_of(input), counted);
    EXPECT_EQ(heard_, counted);

    ASSERT_TRUE(replace(input, 0, -1, full + u"bcd"_qs));
    EXPECT_EQ(text_of(input), full);
    EXPECT_EQ(heard_, full);
    const int told = told_;

    // At the limit a key adds nothing, and a paste at the start keeps the end that was there.
    type_at(input, f.most, Qt::Key_X);
    EXPECT_EQ(text_of(input), full);
    paste_at(input, 0, QStringLiteral("PQ"));
    EXPECT_EQ(text_of(input), full);
    EXPECT_FALSE(replace(input, 0, 0, QStringLiteral("RS")));
    EXPECT_EQ(text_of(input), full);
    EXPECT_EQ(told_, told);
    // Nothing refused comes back with an undo.
    input->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(quick(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(text_of(input).contains(QRegularExpression(QStringLiteral("[xPQRS]"))));
    const QString undone = text_of(input);
    EXPECT_LE(f.units ? undone.size() : undone.toUcs4().size(), f.most);

    // A paste over all of it keeps as much of the paste as fits.
    paste_at(input, 0, QString(f.most + 5, u'c'), true);
    EXPECT_EQ(text_of(input), QString(f.most, u'c'));
    EXPECT_EQ(heard_, QString(f.most, u'c'));

    if (f.per_line) {
      // Each line is cut alone, the lines after a cut one kept.
      ASSERT_TRUE(replace(input, 0, -1, QString(f.most + 3, u'a') + u"\n"_qs + QString(f.most + 3, u'b')));
      const QString lines = full + u"\n"_qs + QString(f.most, u'b');
      EXPECT_EQ(text_of(input), lines);
      EXPECT_EQ(heard_, lines);
      paste_at(input, 0, QStringLiteral("x\ny"));
      // "x" begins a line of its own; "y" would join the full line.
      EXPECT_EQ(text_of(input), u"x\n"_qs + lines);
    }

    // A stored text past the limit shows whole: nothing goes in, a deletion comes out.
    const QString stored(f.most + 20, u'S');
    input = (this->*f.open)(stored);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(text_of(input), stored);
    const int before = told_;
    type_at(input, f.most + 20, Qt::Key_X);
    EXPECT_EQ(text_of(input), stored);
    EXPECT_EQ(told_, before);
    type_at(input, f.most + 20, Qt::Key_Backspace);
    EXPECT_EQ(text_of(input), QString(f.most + 19, u'S'));
    EXPECT_EQ(heard_, QString(f.most + 19, u'S'));
  }
}

}  // namespace field_limits_view_test
}  // namespace quillmark::app
