// The settings sections, the semester prompt and the restore and tidy sheets built in the
// window from their records: what shows when, where it sits and in which colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/imports/imports_records.hpp"
#include "app/features/window_records.hpp"
#include "app/window/accessibility/announced_item.hpp"
#include "app/window/drawn/icon_kind.hpp"
#include "app/window/drawn/theme.hpp"
#include "app/window/records/row_fill.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace settings_sections_view_test {

class SettingsSections : public testing::ShownWindow {
 protected:
  void SetUp() override { show_window(); }

  void open_section(const char* id) {
    window_->set_page(PageId::Settings);
    window_->set_settings_section(QString::fromLatin1(id));
    settle();
  }
  void set_record(const std::function<void(SignInState&)>& change) {
    SignInState s = window_->get_sign_in_state();
    change(s);
    window_->set_sign_in_state(s);
    settle();
  }
  QQuickItem* find(const char* name, QQuickItem* within = nullptr) const {
    QQuickItem* found = nullptr;
    if (within == nullptr) {
      found = find_first(name, true);
    } else {
      std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (found != nullptr || !item->isVisible()) return;
        if (item->objectName() == QLatin1String(name)) found = item;
        for (QQuickItem* child : item->childItems()) visit(child);
      };
      visit(within);
    }
    if (found == nullptr) ADD_FAILURE() << "no shown item " << name;
    return found;
  }
  // The account section signed in, its review card in that state.
  void open_review(int rating, bool sent, const QString& label = {}) {
    set_record([](SignInState& s) { s.signed_in = true; });
    auto* more = window_->global<ProfileMoreActions>();
    ReminderSettings settings = more->get_reminder_settings();
    settings.rating = rating;
    settings.rating_label = label;
    settings.review_sent = sent;
    more->set_reminder_settings(settings);
    open_section("account");
  }
  QColor token(const char* name) const {
    return window_->theme_global()->property(name).value<QColor>();
  }
  static QRectF scene_rect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }
};

// The settings record changed as `change` says.
void change_settings(MainWindow& window, const std::function<void(ReminderSettings&)>& change) {
  auto* more = window.global<ProfileMoreActions>();
  ReminderSettings settings = more->get_reminder_settings();
  change(settings);
  more->set_reminder_settings(settings);
}

// A section chosen from the list opens at its top, however far down the page was scrolled to
// reach the list's row: at 1280 x 800 the list beside the section is taller than the window.
TEST_F(SettingsSections, ASectionChosenOpensAtItsTop) {
  resize(1280, 800);
  window_->set_page(PageId::Settings);
  settle();
  QQuickItem* view = find("settingsScroller");
  ASSERT_NE(view, nullptr);
  const auto area_top = [&] {
    QQuickItem* area = find("shownSectionArea");
    return area == nullptr ? -1e9 : area->mapToItem(view, QPointF(0, 0)).y();
  };
  const double opened_at = area_top();
  for (const char* row : {"importRow", "dataRow", "importRow"}) {
    SCOPED_TRACE(row);
    const double end = view->property("contentHeight").toDouble() - view->height();
    ASSERT_GT(end, 0);
    view->setProperty("contentY", end);
    settle();
    click(find(row));
    EXPECT_EQ(area_top(), opened_at);
  }
  // The profile's card heads the list: scrolled only a little, so it still shows, and chosen.
  view->setProperty("contentY", 87);
  settle();
  click(find("profileCard"));
  EXPECT_EQ(window_->get_settings_section(), u"account"_qs);
  EXPECT_EQ(area_top(), opened_at);
  resize(1360, 880);
}

TEST_F(SettingsSections, StartANewTermNeedsACurrentClassAndKeepsItsFormAcrossSections) {
  set_record([](SignInState& s) { s.class_count = 0; });
  open_section("semester");
  EXPECT_EQ(find_first("startNewTerm", true), nullptr);

  set_record([](SignInState& s) {
    s.class_count = 2;
    s.draft_term_name = QStringLiteral("Fall 2026");
  });
  // Below the fold of the page: pressed as the keyboard does, which also hands the field focus.
  QQuickItem* start = find("startNewTerm");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->property("bodyColor").value<QColor>(), token("accentSoft"));
  // The Dates card's hint is a field hint: 13 px in the muted colour.
  if (QQuickItem* hint = find("termDatesHint")) {
    EXPECT_DOUBLE_EQ(hint->property("font").value<QFont>().pointSizeF(),
                     window_->theme_global()->points(13));
    EXPECT_EQ(hint->property("color").value<QColor>(), token("muted"));
  }
  QMetaObject::invokeMethod(start, "activated");
  settle();
  QQuickItem* field = find("newTermName");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->property("text").toString(), u"Fall 2026"_qs);
  // The form: the name, then 12 px below it "Cancel" on the accent pill's fill and "Archive".
  if (QQuickItem* cancel = find("cancelNewTerm")) {
    EXPECT_EQ(scene_rect(cancel).top() - scene_rect(field).bottom(), 12);
    EXPECT_EQ(cancel->property("bodyColor").value<QColor>(), token("accentSoft"));
  }
  for (const QChar c : QStringLiteral(" (old)")) QTest::keyClick(quick(), c.toLatin1());
  settle();
  ASSERT_EQ(find("newTermName")->property("text").toString(), u"Fall 2026 (old)"_qs);

  open_section("appearance");
  EXPECT_EQ(find_first("newTermName", true), nullptr);
  open_section("semester");
  EXPECT_EQ(find_first("startNewTerm", true), nullptr);  // the form, not its button
  QQuickItem* again = find("newTermName");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->property("text").toString(), u"Fall 2026 (old)"_qs);
}

// Each form's Save stores the fields it shows: the name form's its name, Term & finals' the term
// and its dates. The cards show the stored name, not one typed and unsaved.
TEST_F(SettingsSections, EachFormsSaveIsItsOwn) {
  QStringList saved;
  window_->on_save_profile(window_.get(), [&] { saved.push_back(u"term"_qs); });
  window_->on_save_profile_name(window_.get(), [&] { saved.push_back(u"name"_qs); });
  set_record([](SignInState& s) {
    s.username = QStringLiteral("Grace");
    s.draft_username = QStringLiteral("Typed, not saved");
  });
  open_section("account");
  QQuickItem* name_save = find("profileNameSave");
  ASSERT_NE(name_save, nullptr);
  QMetaObject::invokeMethod(name_save, "activated");
  open_section("semester");
  QQuickItem* term_save = find("saveTermDates");
  ASSERT_NE(term_save, nullptr);
  QMetaObject::invokeMethod(term_save, "activated");
  EXPECT_EQ(saved, (QStringList{u"name"_qs, u"term"_qs}));

  window_->set_settings_section(QString());
  settle();
  QQuickItem* card = find("profileCard");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->parentItem()->property("name").toString(), u"Grace"_qs);
  const QString label = card->parentItem()->property("label").toString();
  EXPECT_TRUE(label.startsWith(u"Your profile: Grace, "_qs)) << label.toStdString();
}

TEST_F(SettingsSections, ThePromptsButtonsSitRightAndItsErrorIsTheTintedBox) {
  TermPrompt prompt;
  prompt.title = QStringLiteral("When does your semester run?");
  prompt.error = QStringLiteral("Add both dates, or choose Not now.");
  prompt.body = QStringLiteral("Set this once to keep your timetable in the right term.");
  window_->term_dates_actions()->set_term_prompt(prompt);
  window_->set_sheet(static_cast<int>(SheetId::TermDatesPrompt));
  settle();
  QQuickItem* error = find("termDatesError");
  QQuickItem* buttons = find("termDatesButtons");
  ASSERT_NE(error, nullptr);
  ASSERT_NE(buttons, nullptr);
  EXPECT_NEAR(scene_rect(buttons).right(), scene_rect(error).right(), 0.5);
  for (QQuickItem* button : buttons->childItems()) EXPECT_EQ(button->height(), 44);
  QQuickItem* text = find("errorNoticeText", error);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->property("color").value<QColor>(), token("dangerInk"));
  // The body in 15 px muted text, the card's parts 18 px apart, "Not now" on the accent pill.
  QQuickItem* body = find("termDatesBody");
  QQuickItem* notNow = find("notNowTermPrompt");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(notNow, nullptr);
  EXPECT_EQ(body->property("font").value<QFont>().pixelSize(), 15);
  EXPECT_EQ(body->property("color").value<QColor>(), token("muted"));
  EXPECT_EQ(scene_rect(buttons).top() - scene_rect(error).bottom(), 18);
  EXPECT_EQ(notNow->property("bodyColor").value<QColor>(), token("accentSoft"));
}

// Every section's success line: the 14 px check mark centred on the sentence, 6 px before it.
TEST_F(SettingsSections, SuccessNoticesCentreTheirCheckOnTheSentence) {
  struct Case {
    const char* section;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"semester", [&] { set_record([](SignInState& s) { s.settings_notice = u"Saved."_qs; }); }},
      {"data", [&] { set_record([](SignInState& s) { s.settings_notice = u"Backup saved."_qs; }); }},
      {"import",
       [&] {
         ImportPreview preview = window_->get_import_preview();
         preview.notice = QStringLiteral("Added 3 classes.");
         window_->set_import_preview(preview);
         settle();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    open_section(c.section);
    c.show();
    QQuickItem* check = find("noticeCheck");
    QQuickItem* text = find("noticeText");
    if (check == nullptr || text == nullptr) continue;
    const QRectF mark = scene_rect(check);
    const QRectF words = scene_rect(text);
    EXPECT_EQ(mark.width(), 14);
    EXPECT_NEAR(words.left() - mark.right(), 6, 0.5);
    EXPECT_NEAR(mark.center().y(), words.center().y(), 1.0);
    EXPECT_EQ(text->property("color").value<QColor>(), token("success"));
  }
}

TEST_F(SettingsSections, TheImportSectionsRefusalIsADangerBoxAndTheHandoutButtonHasItsIcon) {
  ImportPreview preview = window_->get_import_preview();
  preview.message = QStringLiteral("That file isn't a calendar.");
  window_->set_import_preview(preview);
  open_section("import");
  QQuickItem* box = find("importMessage");
  ASSERT_NE(box, nullptr);
  QQuickItem* text = find("errorNoticeText", box);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->property("color").value<QColor>(), token("dangerInk"));
  QQuickItem* handout = find("importHandout");
  ASSERT_NE(handout, nullptr);
  EXPECT_EQ(handout->property("icon").toInt(), static_cast<int>(IconKind::Download));
}

// The soft pills of the import and calendar cards have the accent pill's fill; while a feed is
// checked (or nothing can be exported) they stay in it at half strength.
TEST_F(SettingsSections, TheImportAndExportPillsDimInTheirOwnFill) {
  ImportPreview preview = window_->get_import_preview();
  preview.checking_feed = true;
  window_->set_import_preview(preview);
  change_settings(*window_, [](ReminderSettings& r) { r.can_export = false; });
  const struct {
    const char* section;
    const char* button;
    bool disabled;
  } cases[] = {{"import", "chooseCsv", true},
               {"import", "pasteTimetable", true},
               {"import", "importHandout", false},
               {"reminders", "saveCalendarFile", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    open_section(c.section);
    QQuickItem* button = find(c.button);
    if (button == nullptr) continue;
    EXPECT_EQ(button->property("bodyColor").value<QColor>(), token("accentSoft"));
    EXPECT_EQ(button->property("shownInk").value<QColor>(), token("accentInk"));
    EXPECT_EQ(button->isEnabled(), !c.disabled);
    EXPECT_EQ(button->opacity(), c.disabled ? 0.5 : 1.0);
  }
  // Under the calendar file's button, 12 px down, what the file would hold as a settings hint.
  QQuickItem* save = find("saveCalendarFile");
  QQuickItem* summary = find("exportSummary");
  if (save == nullptr || summary == nullptr) return;
  EXPECT_EQ(scene_rect(summary).top() - scene_rect(save).bottom(), 12);
  EXPECT_DOUBLE_EQ(summary->property("font").value<QFont>().pointSizeF(),
                   window_->theme_global()->points(13.5));
}

TEST_F(SettingsSections, TheBackupRowsAreSeparatedButTheLastOne) {
  set_record([](SignInState& s) { s.trash_count = 3; });
  open_section("data");
  const std::pair<const char*, bool> rows[] = {
      {"backUpRow", true}, {"restoreRow", true}, {"recentlyDeletedRow", false}};
  for (const auto& [name, divided] : rows) {
    SCOPED_TRACE(name);
    QQuickItem* row = find(name);
    if (row == nullptr) continue;
    QQuickItem* divider = nullptr;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (item->objectName() == u"rowDivider"_qs && item->isVisible()) divider = item;
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(row);
    ASSERT_EQ(divider != nullptr, divided);
    // A rounded row with a bold title and a muted chevron.
    EXPECT_EQ(row->property("radius").toReal(), 16);
    if (QQuickItem* title = find("rowTitle", row)) {
      EXPECT_EQ(title->property("font").value<QFont>().weight(), QFont::Bold);
    }
    if (QQuickItem* chevron = find("rowChevron", row)) {
      EXPECT_EQ(chevron->property("color").value<QColor>(), token("muted"));
    }
    if (!divided) continue;
    EXPECT_EQ(divider->height(), 1);
    EXPECT_EQ(divider->x(), 78);
    EXPECT_EQ(divider->y(), row->height() - 1);
    EXPECT_EQ(divider->x() + divider->width(), row->width());
    EXPECT_EQ(divider->property("color").value<QColor>(), token("line"));
  }
  // Recently Deleted's count: one line of 13.5 px in the faint colour.
  QQuickItem* count = find("rowTrailing");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->property("text").toString(), u"3"_qs);
  const QFont font = count->property("font").value<QFont>();
  EXPECT_DOUBLE_EQ(font.pointSizeF(), window_->theme_global()->points(13.5));
  EXPECT_EQ(font.weight(), QFont::Normal);
  EXPECT_EQ(count->property("color").value<QColor>(), token("faint"));
}

// The home's DATA & MORE rows and the backup card's entries are one row: 72 px tall, a 44 px
// tile rounded to 13 at 16 px in, a 16 px bold title at 74 and a 16 px chevron 18 px from the
// right edge, each centred on the row's height.
TEST_F(SettingsSections, TheHomesLinkRowsAndTheBackupRowsAreDrawnAlike) {
  set_record([](SignInState& s) { s.trash_count = 3; });
  const std::pair<const char*, const char*> rows[] = {{"", "dataRow"},
                                                      {"", "importRow"},
                                                      {"", "trashRow"},
                                                      {"", "aboutRow"},
                                                      {"data", "backUpRow"},
                                                      {"data", "restoreRow"},
                                                      {"data", "recentlyDeletedRow"}};
  for (const auto& [section, name] : rows) {
    SCOPED_TRACE(name);
    open_section(section);
    QQuickItem* row = find(name);
    if (row == nullptr) continue;
    EXPECT_EQ(row->height(), 72);
    if (QQuickItem* tile = find("rowTile", row)) {
      EXPECT_EQ(tile->x(), 16);
      EXPECT_EQ(tile->y(), (row->height() - 44) / 2);
      EXPECT_EQ(tile->width(), 44);
      EXPECT_EQ(tile->property("radius").toReal(), 13);
    }
    if (QQuickItem* title = find("rowTitle", row)) {
      const QRectF in_row = title->mapRectToItem(row, QRectF(0, 0, 1, 1));
      EXPECT_EQ(in_row.left(), 74);
      const QFont font = title->property("font").value<QFont>();
      EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
      EXPECT_EQ(font.weight(), QFont::Bold);
    }
    if (QQuickItem* chevron = find("rowChevron", row)) {
      EXPECT_EQ(chevron->x(), row->width() - 18 - 16);
      EXPECT_EQ(chevron->y(), (row->height() - 16) / 2);
      EXPECT_EQ(chevron->width(), 16);
    }
  }
}

// A review taken: a 52 px check tile in the success tints, then "Thank you!" at 20 px, bold, in
// both appearances.
TEST_F(SettingsSections, TheReviewsThanksStandUnderACheckTile) {
  open_review(4, true);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    window_->theme_global()->apply(dark, false);
    settle();
    QQuickItem* tile = find("thanksTile");
    QQuickItem* title = find("thanksTitle");
    if (tile == nullptr || title == nullptr) continue;
    EXPECT_EQ(tile->width(), 52);
    EXPECT_EQ(tile->height(), 52);
    EXPECT_EQ(tile->property("radius").toReal(), 15);
    EXPECT_EQ(tile->property("kind").toInt(), static_cast<int>(IconKind::Check));
    EXPECT_EQ(tile->property("iconSize").toReal(), 24);
    EXPECT_EQ(tile->property("color").value<QColor>(), token("okSoft"));
    EXPECT_EQ(tile->property("iconColor").value<QColor>(), token("success"));
    const QRectF mark = scene_rect(tile);
    const QRectF words = scene_rect(title);
    EXPECT_EQ(mark.left(), words.left());
    EXPECT_EQ(words.top() - mark.bottom(), 10);
    const QFont font = title->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_EQ(font.weight(), QFont::Bold);
    QQuickItem* sentence = find("thanksSentence");
    QQuickItem* again = find("leaveAnother");
    if (sentence == nullptr || again == nullptr) continue;
    EXPECT_EQ(sentence->property("text").toString(),
              u"Your 4-star review landed in my inbox. It genuinely shapes what gets built next."_qs);
    EXPECT_DOUBLE_EQ(sentence->property("font").value<QFont>().pointSizeF(),
                     window_->theme_global()->points(13.5));
    EXPECT_EQ(sentence->property("color").value<QColor>(), token("muted"));
    EXPECT_EQ(again->height(), 44);
    EXPECT_EQ(again->property("radius").toReal(), 22);
    EXPECT_EQ(again->property("bodyColor").value<QColor>(), token("accentSoft"));
    EXPECT_EQ(scene_rect(again).left(), mark.left());
  }
  window_->theme_global()->apply(false, false);
}

// The review form's stars: 44 px circles 2 px apart, the word after the fifth at x 230; a chosen
// star is filled in the star colour, the others outlined in the neutral; the note is a hint.
TEST_F(SettingsSections, TheReviewStarsFillUpToTheRating) {
  open_review(3, false, u"It's alright"_qs);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    window_->theme_global()->apply(dark, false);
    settle();
    const auto stars = find_all("ratingStar", true);
    const auto icons = find_all("ratingStarIcon", true);
    QQuickItem* word = find("ratingWord");
    QQuickItem* note = find("reviewNote");
    ASSERT_EQ(stars.size(), 5U);
    ASSERT_EQ(icons.size(), 5U);
    if (word == nullptr || note == nullptr) continue;
    const double left = scene_rect(stars[0]).left();
    for (std::size_t i = 0; i < stars.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(scene_rect(stars[i]).left() - left, 46.0 * static_cast<double>(i));
      EXPECT_EQ(stars[i]->width(), 44);
      EXPECT_EQ(stars[i]->property("radius").toReal(), 22);
      EXPECT_EQ(icons[i]->width(), 28);
      EXPECT_EQ(icons[i]->position(), QPointF(8, 8));
      const bool chosen = i < 3;
      EXPECT_EQ(icons[i]->property("filled").toBool(), chosen);
      EXPECT_EQ(icons[i]->property("color").value<QColor>(),
                token(chosen ? "star" : "classNeutral"));
    }
    EXPECT_EQ(scene_rect(word).left() - left, 230);
    EXPECT_EQ(word->property("text").toString(), u"It's alright"_qs);
    EXPECT_DOUBLE_EQ(note->property("font").value<QFont>().pointSizeF(),
                     window_->theme_global()->points(13.5));
    EXPECT_EQ(note->property("color").value<QColor>(), token("muted"));
  }
  window_->theme_global()->apply(false, false);
}

// The Email card's body: its notes are settings hints, the failed load's "Try again" an accent
// pill at the start of a 44 px row 8 px under the note, and the switches 4 px apart with the
// unsubscribed note as the list's last part; in both appearances and accents.
TEST_F(SettingsSections, TheEmailCardsBodyFollowsItsLoad) {
  set_record([](SignInState& s) { s.signed_in = true; });
  auto* more = window_->global<ProfileMoreActions>();
  const auto show = [&](const char* state, bool unsubscribed = false) {
    ReminderSettings settings = more->get_reminder_settings();
    settings.email_state = QString::fromLatin1(state);
    settings.unsubscribed_all = unsubscribed;
    settings.email_rows = fill_rows(settings.email_rows, window_.get(),
                                    std::vector<EmailPrefRow>{{u"Once a day."_qs, u"Digest"_qs, true},
                                                              {u""_qs, u"Week ahead"_qs, false}});
    more->set_reminder_settings(settings);
    settle();
  };
  const auto expect_hint = [&](QQuickItem* note, const char* text) {
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), QString::fromUtf8(text));
    const QFont font = note->property("font").value<QFont>();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), window_->theme_global()->points(13.5));
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(note->property("color").value<QColor>(), token("muted"));
    EXPECT_EQ(note->property("wrapMode").toInt(), 1 /* Text.WordWrap */);
  };
  show("loading");
  open_section("account");
  for (const auto& [dark, ocean] : {std::pair{false, false}, {true, false}, {false, true},
                                    {true, true}}) {
    SCOPED_TRACE(std::string(dark ? "dark" : "light") + (ocean ? " ocean" : " pink"));
    window_->theme_global()->apply(dark, ocean);
    show("loading");
    expect_hint(find("emailLoading"), "Loading your email settings…");
    EXPECT_EQ(find_first("retryEmail", true), nullptr);

    show("failed");
    EXPECT_EQ(find_first("emailLoading", true), nullptr);
    QQuickItem* note = find("emailFailed");
    expect_hint(note, "Couldn't load your email settings.");
    QQuickItem* row = find("retryEmailRow");
    QQuickItem* retry = find("retryEmail");
    if (note == nullptr || row == nullptr || retry == nullptr) continue;
    EXPECT_EQ(row->height(), 44);
    EXPECT_EQ(row->width(), note->width());
    EXPECT_EQ(scene_rect(row).top() - scene_rect(note).bottom(), 8);
    EXPECT_EQ(scene_rect(retry).topLeft(), scene_rect(row).topLeft());
    EXPECT_EQ(retry->height(), 44);
    EXPECT_EQ(retry->property("radius").toReal(), 22);
    EXPECT_EQ(retry->property("borderWidth").toReal(), 0);
    EXPECT_EQ(retry->property("bodyColor").value<QColor>(), token("accentSoft"));
    QQuickItem* label = find("buttonLabel", retry);
    if (label == nullptr) continue;
    EXPECT_EQ(retry->width(), label->implicitWidth() + 40);
    EXPECT_EQ(label->property("color").value<QColor>(), token("accentInk"));
    const QFont font = label->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    EXPECT_EQ(label->property("text").toString(), u"Try again"_qs);

    show("ready", true);
    EXPECT_EQ(find_first("emailFailed", true), nullptr);
    const auto rows = find_all("emailPrefRow", true);
    QQuickItem* unsubscribed = find("unsubscribedNote");
    ASSERT_EQ(rows.size(), 2U);
    expect_hint(unsubscribed, "You unsubscribed from all QuillMark email. Turn any switch back "
                              "on to start receiving it again.");
    if (unsubscribed == nullptr) continue;
    EXPECT_EQ(scene_rect(rows[1]).top() - scene_rect(rows[0]).bottom(), 4);
    EXPECT_EQ(scene_rect(unsubscribed).top() - scene_rect(rows[1]).bottom(), 4);
    // A title alone: the 26 px switch and 6 px above and below it.
    EXPECT_EQ(rows[1]->height(), 38);
  }
  window_->theme_global()->apply(false, false);
}

// Clear all data: its lines are settings hints 12 px apart; with nothing to clear the button
// stays in its danger colours at half strength; the confirmation's three buttons are label-only
// pills in the accent, soft surface and danger colours.
TEST_F(SettingsSections, TheClearCardDimsItsButtonInItsOwnColours) {
  change_settings(*window_, [](ReminderSettings& r) {
    r.clear_summary = u"2 classes"_qs;
    r.clear_wait = u"Waiting for this device to finish syncing."_qs;
  });
  open_section("data");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    window_->theme_global()->apply(dark, false);
    settle();
    QQuickItem* summary = find("clearSummary");
    QQuickItem* wait = find("clearWait");
    QQuickItem* button = find("clearAllData");
    if (summary == nullptr || wait == nullptr || button == nullptr) continue;
    for (QQuickItem* line : {summary, wait}) {
      EXPECT_DOUBLE_EQ(line->property("font").value<QFont>().pointSizeF(),
                       window_->theme_global()->points(13.5));
      EXPECT_EQ(line->property("color").value<QColor>(), token("muted"));
    }
    EXPECT_EQ(scene_rect(wait).top() - scene_rect(summary).bottom(), 12);
    EXPECT_EQ(scene_rect(button).top() - scene_rect(wait).bottom(), 12);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->opacity(), 0.5);
    EXPECT_EQ(button->property("bodyColor").value<QColor>(), token("dangerSoft"));
    EXPECT_EQ(button->property("shownInk").value<QColor>(), token("dangerInk"));
  }
  change_settings(*window_, [](ReminderSettings& r) { r.confirm_clear = true; });
  settle();
  const struct {
    const char* name;
    const char* fill;
    const char* ink;
  } buttons[] = {{"backUpFirst", "accentSoft", "accentInk"},
                 {"keepData", "card", "ink"},
                 {"clearEverything", "dangerSoft", "dangerInk"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    QQuickItem* button = find(b.name);
    if (button == nullptr) continue;
    EXPECT_EQ(button->property("icon").toInt(), static_cast<int>(IconKind::None));
    EXPECT_EQ(button->property("bodyColor").value<QColor>(), token(b.fill));
    EXPECT_EQ(button->property("shownInk").value<QColor>(), token(b.ink));
  }
  window_->theme_global()->apply(false, false);
}

// Delete account: while the deletion runs, "Cancel" (on the soft surface) and "Deleting…" are
// both drawn at half strength in their own colours and take nothing.
TEST_F(SettingsSections, DeletingDimsBothButtonsInTheirOwnColours) {
  set_record([](SignInState& s) { s.signed_in = true; });
  change_settings(*window_, [](ReminderSettings& r) {
    r.confirm_delete = true;
    r.deleting = true;
  });
  open_section("account");
  QQuickItem* cancel = find("cancelDeleteAccount");
  QQuickItem* confirming = find("deleteForever");
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(confirming, nullptr);
  EXPECT_EQ(confirming->property("text").toString(), u"Deleting…"_qs);
  for (QQuickItem* button : {cancel, confirming}) {
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->opacity(), 0.5);
  }
  EXPECT_EQ(cancel->property("bodyColor").value<QColor>(), token("card"));
  EXPECT_EQ(cancel->property("shownInk").value<QColor>(), token("ink"));
  EXPECT_EQ(confirming->property("bodyColor").value<QColor>(), token("dangerSoft"));
  EXPECT_EQ(confirming->property("shownInk").value<QColor>(), token("dangerInk"));
}

// After a restore: the banner on the accent wash, "Undo restore" on the accent pill's fill and
// "Keep" on the soft surface, in both appearances.
TEST_F(SettingsSections, TheRestoredBannersButtonsWearTheirFills) {
  change_settings(*window_, [](ReminderSettings& r) { r.restore_undoable = true; });
  open_section("data");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    window_->theme_global()->apply(dark, false);
    settle();
    QQuickItem* undo = find("undoRestoreButton");
    QQuickItem* keep = find("keepRestoreButton");
    if (undo == nullptr || keep == nullptr) continue;
    EXPECT_EQ(undo->parentItem()->property("color").value<QColor>(), token("accentWash"));
    EXPECT_EQ(undo->property("bodyColor").value<QColor>(), token("accentSoft"));
    EXPECT_EQ(keep->property("bodyColor").value<QColor>(), token("card"));
    EXPECT_EQ(keep->property("borderWidth").toReal(), 1);
  }
  window_->theme_global()->apply(false, false);
}

// Recently Deleted's deletes wait on the soft surface and, armed, turn to the danger colours;
// Restore has the accent pill's fill, and a row that went with its class says so in the
// information colour.
TEST_F(SettingsSections, RecentlyDeletedArmsItsDeletesInTheDangerColours) {
  RecentlyDeleted deleted = window_->get_recently_deleted();
  deleted.rows = fill_rows(deleted.rows, window_.get(),
                           std::vector<TrashRow>{{u"task:a"_qs, u"Essay"_qs, u"Task"_qs, true},
                                                 {u"task:b"_qs, u"Lab"_qs, u"Task"_qs, false}});
  deleted.count = 2;
  window_->set_recently_deleted(deleted);
  window_->set_page(PageId::RecentlyDeleted);
  settle();
  QQuickItem* all = find("deleteAllButton");
  QQuickItem* one = find("deleteButton");
  QQuickItem* restore = find("restoreButton");
  QQuickItem* note = find("wentWithClass");
  if (all == nullptr || one == nullptr || restore == nullptr || note == nullptr) return;
  EXPECT_EQ(restore->property("bodyColor").value<QColor>(), token("accentSoft"));
  EXPECT_EQ(note->property("color").value<QColor>(), token("info"));
  const auto expect_tone = [&](QQuickItem* button, bool armed) {
    EXPECT_EQ(button->property("bodyColor").value<QColor>(), token(armed ? "dangerSoft" : "card"));
    EXPECT_EQ(button->property("shownInk").value<QColor>(), token(armed ? "dangerInk" : "ink"));
    EXPECT_EQ(button->property("borderWidth").toReal(), armed ? 0 : 1);
  };
  expect_tone(all, false);
  expect_tone(one, false);
  click(one);
  EXPECT_EQ(one->property("text").toString(), u"Delete for good?"_qs);
  expect_tone(one, true);
  click(all);
  EXPECT_EQ(all->property("text").toString(), u"Delete everything for good?"_qs);
  expect_tone(all, true);
  expect_tone(one, false);
}

TEST_F(SettingsSections, TheHandoutIntroIsSizedInPointsOnly) {
  window_->set_sheet(static_cast<int>(SheetId::HandoutImportSheet));
  settle();
  QQuickItem* intro = find("handoutIntro");
  ASSERT_NE(intro, nullptr);
  const QFont font = intro->property("font").value<QFont>();
  EXPECT_EQ(font.pixelSize(), -1);
  EXPECT_DOUBLE_EQ(font.pointSizeF(), window_->theme_global()->points(14.5));
}

TEST_F(SettingsSections, TheTidyReviewTogglesWithTheEyeAndTheCross) {
  NoteTools tools = window_->note_tools_actions()->get_note_tools();
  tools.tidy_changed = true;
  window_->note_tools_actions()->set_note_tools(tools);
  window_->set_sheet(static_cast<int>(SheetId::TidyNoteSheet));
  settle();
  QQuickItem* toggle = find("changesToggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->property("icon").toInt(), static_cast<int>(IconKind::Eye));
  click(toggle);
  EXPECT_EQ(toggle->property("icon").toInt(), static_cast<int>(IconKind::Close));
}

// A tidied note that could not be saved says so in the sheet's notice, and the notice tells it
// as it appears, as every refusal is told.
TEST_F(SettingsSections, ATidyThatCouldNotBeSavedIsTold) {
  const QString why = u"Couldn't save the tidied note. Your original is unchanged."_qs;
  NoteTools tools = window_->note_tools_actions()->get_note_tools();
  tools.tidy_changed = true;
  tools.status = why;
  tools.status_count = 1;
  window_->note_tools_actions()->set_note_tools(tools);
  window_->set_sheet(static_cast<int>(SheetId::TidyNoteSheet));
  settle();
  QQuickItem* notice = find("tidyMessage");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  const auto told = notice->findChildren<AnnouncedItem*>();
  ASSERT_EQ(told.size(), 1);
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(told.front());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text(QAccessible::Name), why);
}

// The changed lines, like both panes, sit in a clear well, inset 12 px, and a screen reader
// reads each row by its name and then its mark and its line, as they are shown.
TEST_F(SettingsSections, TheChangedLinesSitInAClearWellAndReadTheirMarkAndLine) {
  const testing::ScreenReaderListening listening;
  struct Case {
    const char* kind;
    const char* text;
    const char* name;
    const char* mark;
    const char* line;
  };
  const Case cases[] = {
      {"del", "", "Removed: ", "\u2212", " "},
      {"add", "## Cells", "Added: ## Cells", "+", "## Cells"},
      {"same", "glucose is broken down", "glucose is broken down", " ", "glucose is broken down"},
      {"moved", "odd", "odd", " ", "odd"},
  };
  NoteTools tools = window_->note_tools_actions()->get_note_tools();
  tools.tidy_changed = true;
  if (tools.diff_rows == nullptr) tools.diff_rows = RowModel::create<TidyDiffRow>(window_.get());
  std::vector<TidyDiffRow> rows;
  for (const Case& c : cases) rows.push_back(TidyDiffRow{QString::fromUtf8(c.kind), QString::fromUtf8(c.text)});
  tools.diff_rows->set_rows(rows);
  window_->note_tools_actions()->set_note_tools(tools);
  window_->set_sheet(static_cast<int>(SheetId::TidyNoteSheet));
  settle();
  click(find("changesToggle"));
  QQuickItem* box = find("tidyChangedLines");
  ASSERT_NE(box, nullptr);
  QQuickItem* hint = find("tidyHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_DOUBLE_EQ(hint->property("font").value<QFont>().pointSizeF(),
                   window_->theme_global()->points(14.5));
  std::vector<QQuickItem*> wells = {box};
  for (const char* pane : {"originalPane", "suggestedPane"}) {
    QQuickItem* reader = find("tidyReader", find(pane));
    ASSERT_NE(reader, nullptr);
    wells.push_back(reader->parentItem());
    EXPECT_EQ(QQmlProperty::read(wells.back(), "border.width").toInt(), 0) << pane;
  }

  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    window_->theme_global()->apply(dark, false);
    settle();
    for (QQuickItem* well : wells) {
      const QColor fill = well->property("color").value<QColor>();
      EXPECT_EQ(fill.rgb(), window_->theme_global()->track().rgb());
      EXPECT_NEAR(fill.alphaF(), window_->theme_global()->opacity_well(), 0.01);
    }
    // No border: the box's edge is drawn in its fill.
    ASSERT_TRUE(testing::still(*quick()));
    const QImage shot = quick()->grabWindow();
    const QRectF well_place = scene_rect(box);
    const int middle = static_cast<int>(well_place.center().y());
    const QColor edge = shot.pixelColor(static_cast<int>(well_place.left()), middle);
    const QColor inside = shot.pixelColor(static_cast<int>(well_place.left()) + 6, middle);
    EXPECT_LE(std::abs(edge.red() - inside.red()) + std::abs(edge.green() - inside.green()) +
                  std::abs(edge.blue() - inside.blue()),
              3);
  }
  window_->theme_global()->apply(false, false);

  std::vector<QQuickItem*> made;
  std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
    if (item->objectName() == u"tidyChangedLine"_qs && item->isVisible()) made.push_back(item);
    for (QQuickItem* child : item->childItems()) visit(child);
  };
  visit(box);
  ASSERT_EQ(made.size(), std::size(cases));
  std::sort(made.begin(), made.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  EXPECT_DOUBLE_EQ(scene_rect(made.front()).top() - scene_rect(box).top(), 12);
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(cases[i].kind);
    QQuickItem* row = made[i];
    const QRectF place = scene_rect(row);
    EXPECT_DOUBLE_EQ(place.left() - scene_rect(box).left(), 12);
    EXPECT_DOUBLE_EQ(place.width(), box->width() - 24);
    if (i > 0) {
      EXPECT_DOUBLE_EQ(place.top(), scene_rect(made[i - 1]).bottom());
    }

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(cases[i].name));
    ASSERT_EQ(read->childCount(), 2);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(read->child(k)->role(), QAccessible::StaticText);
      EXPECT_EQ(read->child(k)->text(QAccessible::Name),
                QString::fromUtf8(k == 0 ? cases[i].mark : cases[i].line));
    }
  }

  // More lines than the box holds: the bar shows in the rows' right inset, beside them, and the
  // rows keep their width.
  std::vector<TidyDiffRow> many;
  for (int i = 0; i < 60; ++i) many.push_back(TidyDiffRow{u"same"_qs, QStringLiteral("Line %1").arg(i)});
  tools.diff_rows->set_rows(many);
  window_->note_tools_actions()->set_note_tools(tools);
  settle();
  QQuickItem* bar = nullptr;
  std::function<void(QQuickItem*)> find_bar = [&](QQuickItem* item) {
    if (item->inherits("QQuickScrollBar")) bar = item;
    for (QQuickItem* child : item->childItems()) find_bar(child);
  };
  find_bar(box);
  ASSERT_NE(bar, nullptr);
  ASSERT_LT(bar->property("size").toDouble(), 1.0);
  made.clear();
  visit(box);
  ASSERT_FALSE(made.empty());
  EXPECT_DOUBLE_EQ(made.front()->width(), box->width() - 24);
  EXPECT_GE(scene_rect(bar).left(), scene_rect(made.front()).right());
}

// The import and tidy sheets' pills: with an icon their label plus 62 px (19 px each side of icon
// and label), without one their label plus 40; saving a handout's review has no icon.
TEST_F(SettingsSections, TheSheetsPillsAreTheirLabelAndTheirSides) {
  struct Case {
    const char* sheet;
    std::function<void()> open;
    const char* button;
    double sides;
    bool icon;
  };
  const auto tidy = [this] {
    NoteTools tools = window_->note_tools_actions()->get_note_tools();
    tools.tidy_changed = true;
    window_->note_tools_actions()->set_note_tools(tools);
    window_->set_sheet(static_cast<int>(SheetId::TidyNoteSheet));
  };
  const auto handout = [this](bool reviewing) {
    return [this, reviewing] {
      HandoutReview review;
      review.reviewing = reviewing;
      review.save_label = u"Save 2 + note"_qs;
      review.rows = RowModel::create<HandoutCandidateEntry>(window_.get());
      review.class_options = RowModel::create<HandoutClassOption>(window_.get());
      window_->global<HandoutActions>()->set_handout_review(review);
      window_->set_sheet(static_cast<int>(SheetId::HandoutImportSheet));
    };
  };
  const Case cases[] = {
      {"tidy", tidy, "applyButton", 62, true},
      {"tidy", tidy, "dismissButton", 40, false},
      {"handout text", handout(false), "openFileButton", 62, true},
      {"handout text", handout(false), "findButton", 62, true},
      {"handout review", handout(true), "saveButton", 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + " " + c.button);
    c.open();
    settle();
    QQuickItem* button = find(c.button);
    ASSERT_NE(button, nullptr);
    QQuickItem* label = find("buttonLabel", button);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(button->width(), std::ceil(label->implicitWidth()) + c.sides, 0.5);
    bool drawn_icon = false;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->property("kind").isValid()) drawn_icon = true;
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(button);
    EXPECT_EQ(drawn_icon, c.icon);
    window_->set_sheet(0);
    settle();
  }
}

// The selected option's outline stands outside it; the sheet's body must not cut it off.
TEST_F(SettingsSections, TheRestoreModeOutlineIsDrawnWhole) {
  RestorePlan plan = window_->get_restore_plan();
  plan.file_name = QStringLiteral("backup.json");
  plan.plan_lines = {QStringLiteral("classes: 1 new")};
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    plan.replace = replace;
    window_->set_restore_plan(plan);
    window_->set_sheet(static_cast<int>(SheetId::RestoreBackupDialog));
    settle();
    // The outline fades over to the chosen option.
    ASSERT_TRUE(testing::still(*quick()));
    QQuickItem* body = find("sheetBody");
    QQuickItem* choice = find("restoreMode");
    if (body == nullptr || choice == nullptr) continue;
    const QRectF visible = scene_rect(body);
    int outlines = 0;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (item->objectName() == u"selectionOutline"_qs && item->opacity() > 0.5) {
        ++outlines;
        const QRectF ring = scene_rect(item);
        EXPECT_GE(ring.left(), visible.left());
        EXPECT_LE(ring.right(), visible.right());
      }
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(choice);
    EXPECT_EQ(outlines, 1);
  }
}

// A long file name keeps its beginning on the summary's one line: the line is cut at its end.
TEST_F(SettingsSections, TheRestoreSummaryCutsALongNameAtItsEnd) {
  RestorePlan plan = window_->get_restore_plan();
  plan.file_name = QStringLiteral("quillmark-backup-") + QString(120, u'x') + u".json"_qs;
  plan.backup_date = QStringLiteral("2027-01-02");
  plan.plan_lines = {QStringLiteral("classes: 1 new")};
  window_->set_restore_plan(plan);
  window_->set_sheet(static_cast<int>(SheetId::RestoreBackupDialog));
  settle();
  QQuickItem* summary = find("restoreSummary");
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->property("truncated").toBool());
  EXPECT_EQ(summary->property("lineCount").toInt(), 1);
  EXPECT_EQ(summary->property("elide").toInt(), static_cast<int>(Qt::ElideRight));
  window_->set_sheet(0);
  settle();
}

// The restore dialog's change box is the track at the well's strength, its two ways sit on the
// inset and "Cancel" has the accent pill's fill, in both appearances.
TEST_F(SettingsSections, TheRestoreDialogsBoxAndButtonsWearTheirFills) {
  RestorePlan plan = window_->get_restore_plan();
  plan.file_name = QStringLiteral("backup.json");
  plan.plan_lines = {QStringLiteral("classes: 1 new")};
  window_->set_restore_plan(plan);
  window_->set_sheet(static_cast<int>(SheetId::RestoreBackupDialog));
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    window_->theme_global()->apply(dark, false);
    settle();
    QQuickItem* box = find("planBox");
    QQuickItem* choice = find("restoreMode");
    QQuickItem* cancel = find("cancelRestore");
    if (box == nullptr || choice == nullptr || cancel == nullptr) continue;
    QColor well = token("track");
    well.setAlphaF(0.55F);
    EXPECT_EQ(box->property("color").value<QColor>().rgba(), well.rgba());
    for (const QVariant& option : choice->property("options").toList()) {
      EXPECT_EQ(option.toMap().value(u"fill"_qs).value<QColor>(), token("inset"));
    }
    EXPECT_EQ(cancel->property("bodyColor").value<QColor>(), token("accentSoft"));
  }
  window_->theme_global()->apply(false, false);
}

}  // namespace settings_sections_view_test
}  // namespace quillmark::app
