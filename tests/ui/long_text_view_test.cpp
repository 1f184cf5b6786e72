// Long unbroken words and long rows in the sheets, at the window's smallest size: every text
// wraps inside its card, a row of buttons that does not fit wraps, and every field of a sheet
// stays inside the sheet's visible body, where a click lands on it. Long names on one line are
// cut short with an ellipsis inside their boxes, at every width, and still read whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <QAccessible>
#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/records/window_ids.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace long_text_view_test {

// 120 letters with nowhere to break.
const QString kWord = QString(120, QLatin1Char('w'));

class LongText : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    resize(960, 680);
  }

  static QRectF scene_rect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }
  // Where a text draws: its lines may be wider than the text item itself.
  static QRectF drawn_rect(const QQuickItem* text) {
    const qreal wide = std::max(text->width(), text->property("contentWidth").toReal());
    return text->mapRectToScene(QRectF(0, 0, wide, text->height()));
  }
  // The shown items under `root` whose `text` is `text`.
  static std::vector<QQuickItem*> showing(QQuickItem* root, const QString& text) {
    std::vector<QQuickItem*> found;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->property("text").toString() == text) found.push_back(item);
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(root);
    return found;
  }
  static bool inside(const QRectF& inner, const QRectF& outer) {
    return inner.adjusted(0.5, 0.5, -0.5, -0.5).intersected(outer) ==
           inner.adjusted(0.5, 0.5, -0.5, -0.5);
  }
};

// A text of the planner or a file, one unbroken word long, stays inside the card it stands in.
TEST_F(LongText, AnUnbrokenWordWrapsInsideItsCard) {
  struct Case {
    const char* name;
    std::function<void(MainWindow&)> open;
    const char* card;
    QString text;
  };
  const Case cases[] = {
      {"a checklist step of the task sheet",
       [](MainWindow& window) {
         TaskDetail detail;
         detail.id = QStringLiteral("t1");
         detail.title = QStringLiteral("Essay");
         detail.subtasks = RowModel::create<DetailStep>(&window);
         detail.subtasks->set_rows(std::vector<DetailStep>{{kWord, false}});
         window.task_detail_actions()->set_task_detail(detail);
         window.set_sheet(SheetId::TaskDetailSheet);
       },
       "checklistStep", kWord},
      {"the handout sheet's message",
       [](MainWindow& window) {
         HandoutReview review;
         review.message = QStringLiteral("Could not open ") + kWord + QStringLiteral(".pdf");
         window.global<HandoutActions>()->set_handout_review(review);
         window.set_sheet(SheetId::HandoutImportSheet);
       },
       "handoutMessage", QStringLiteral("Could not open ") + kWord + QStringLiteral(".pdf")},
      {"where a found item was found",
       [](MainWindow& window) {
         HandoutReview review;
         review.reviewing = true;
         review.rows = RowModel::create<HandoutCandidateEntry>(&window);
         HandoutCandidateEntry item;
         item.title = QStringLiteral("Lab report");
         item.kind_label = QStringLiteral("Assignment");
         item.source_text = kWord;
         item.include = true;
         review.rows->set_rows(std::vector<HandoutCandidateEntry>{item});
         review.class_options = RowModel::create<HandoutClassOption>(&window);
         window.global<HandoutActions>()->set_handout_review(review);
         window.set_sheet(SheetId::HandoutImportSheet);
       },
       "handoutCandidate", kWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(*window_);
    settle();
    QQuickItem* card = find_first(c.card, true);
    ASSERT_NE(card, nullptr);
    const std::vector<QQuickItem*> texts = showing(card, c.text);
    ASSERT_FALSE(texts.empty());
    for (QQuickItem* text : texts) {
      EXPECT_TRUE(inside(drawn_rect(text), scene_rect(card)))
          << "drawn " << drawn_rect(text).right() << " past the card's " << scene_rect(card).right();
    }
    window_->set_sheet(SheetId::None);
    settle();
  }
}

// The Study time card's pills beside "Use suggestion": the last one goes onto a line of its own
// rather than past the card's edge.
TEST_F(LongText, StudyTimePillsWrapInsideTheirCard) {
  TaskDetail detail;
  detail.id = QStringLiteral("t1");
  detail.title = QStringLiteral("Essay");
  detail.can_study = true;
  detail.has_deadline = true;
  detail.can_plan_blocks = true;
  detail.study_overridden = true;
  detail.study_typical_text = QStringLiteral("About 3 h of work");
  window_->task_detail_actions()->set_task_detail(detail);
  window_->set_sheet(SheetId::TaskDetailSheet);
  settle();
  QQuickItem* card = find_first("studyTimeCard", true);
  ASSERT_NE(card, nullptr);
  for (const char* label : {"Adjust", "Use suggestion", "Plan study blocks"}) {
    SCOPED_TRACE(label);
    std::vector<QQuickItem*> pills;
    for (QQuickItem* item : showing(card, QString::fromLatin1(label))) {
      if (!item->inherits("QQuickText")) pills.push_back(item);
    }
    ASSERT_EQ(pills.size(), 1U);
    EXPECT_TRUE(inside(scene_rect(pills.front()), scene_rect(card)))
        << scene_rect(pills.front()).right() << " past " << scene_rect(card).right();
  }
}

// The grade sheet with many classes, archived ones and a long name among them: every field
// lies inside the sheet's visible body, and what lies under a field's centre is the field.
TEST_F(LongText, TheGradeSheetsFieldsStayInsideItWhateverItsClasses) {
  const struct {
    const char* name;
    std::vector<GradeClassRow> classes;
  } cases[] = {
      {"a long class name",
       {{u"c1"_qs, u"BIO 201"_qs, 3, true},
        {u"c2"_qs, u"Introduction to the History and Philosophy of Science and Technology"_qs, 1,
         false}}},
      {"an unbroken class name", {{u"c1"_qs, kWord, 2, true}}},
      {"many classes, archived ones included",
       {{u"c1"_qs, u"BIO 201"_qs, 3, true},
        {u"c2"_qs, u"MAT 152"_qs, 0, false},
        {u"c3"_qs, u"CHEM 110"_qs, 1, false},
        {u"c4"_qs, u"HIST 240 (archived)"_qs, 4, false},
        {u"c5"_qs, u"PHYS 101 (archived)"_qs, 5, false},
        {u"c6"_qs, u"ENGL 120 (archived)"_qs, 6, false},
        {u"c7"_qs, u"PSYC 100 (archived)"_qs, 7, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GradeForm form = window_->get_grade_form();
    form.has_classes = true;
    form.heading = u"Add Grade"_qs;
    form.classes = RowModel::create<GradeClassRow>(window_.get());
    form.classes->set_rows(c.classes);
    form.kinds = RowModel::create<GradeKindRow>(window_.get());
    window_->set_grade_form(form);
    window_->set_sheet(SheetId::AddGradeSheet);
    settle();
    QQuickItem* body = find_first("sheetBody", true);
    ASSERT_NE(body, nullptr);
    const QRectF shown = scene_rect(body);
    std::vector<QQuickItem*> fields;
    for (QQuickItem* field : find_all("textInput", true)) fields.push_back(field->parentItem()->parentItem());
    ASSERT_GE(fields.size(), 5U) << "score, maximum, what was graded, date and weight";
    for (QQuickItem* field : fields) {
      const QRectF at = scene_rect(field);
      EXPECT_TRUE(inside(at, shown)) << "a field at " << at.left() << ".." << at.right()
                                     << " beside a body of " << shown.left() << ".."
                                     << shown.right();
    }
    // A click on the weight field's centre goes into it, not onto the dimmed window around.
    QQuickItem* weight = nullptr;
    for (QQuickItem* field : fields) {
      if (field->property("label").toString() == u"WEIGHT %"_qs) weight = field;
    }
    ASSERT_NE(weight, nullptr);
    click(weight);
    EXPECT_TRUE(weight->property("inputFocused").toBool());
    for (QQuickItem* chip : find_all("chipLabel", true)) {
      EXPECT_TRUE(inside(drawn_rect(chip), shown)) << chip->property("text").toString().toStdString();
    }
    window_->set_sheet(SheetId::None);
    settle();
  }
}

// A class name of 115 letters and a task title of 300.
const QString kLongClass =
    u"Advanced Topics in Comparative Molecular Biology, Biochemistry and Cell Physiology for "
    u"Second Year Science Majors I"_qs;
const QString kLongTitle =
    u"Columns with wide content: a reading report on the chapters about membrane transport, "
    u"osmosis and diffusion, with a table of five measured values for each of the three "
    u"experiments, two diagrams redrawn by hand, and a short summary of what the class discussed "
    u"on Thursday about the lab rules, in full."_qs;
const QString kDueLine = u"Due tomorrow \u00b7 Fri, Jan 9, 11:59 PM"_qs;

// Where a text's lines are drawn, by its alignment in its item: a line wider than the item
// spills out of it.
QRectF painted_rect(const QQuickItem* text) {
  const qreal wide = text->property("contentWidth").toReal();
  const qreal tall = text->property("contentHeight").toReal();
  const int across = text->property("effectiveHorizontalAlignment").toInt();
  const int down = text->property("verticalAlignment").toInt();
  qreal x = 0;
  if (across == Qt::AlignRight) x = text->width() - wide;
  if (across == Qt::AlignHCenter) x = (text->width() - wide) / 2;
  qreal y = 0;
  if (down == Qt::AlignBottom) y = text->height() - tall;
  if (down == Qt::AlignVCenter) y = (text->height() - tall) / 2;
  return text->mapRectToScene(QRectF(x, y, wide, tall));
}

// The texts drawn under `root`: shown, not see-through, with something to draw.
std::vector<QQuickItem*> drawn_texts(QQuickItem* root) {
  std::vector<QQuickItem*> found;
  std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    if ((item->inherits("QQuickText") || item->inherits("QQuickTextInput")) &&
        !item->property("text").toString().isEmpty() &&
        item->property("color").value<QColor>().alpha() > 0) {
      found.push_back(item);
    }
    for (QQuickItem* child : item->childItems()) visit(child);
  };
  visit(root);
  return found;
}

// Whether a screen reader is told `text` whole, as an element's name or value.
bool read_whole(QQuickWindow* window, const QString& text) {
  for (QAccessibleInterface* element : testing::listed_elements(window)) {
    if (element->text(QAccessible::Name).contains(text) ||
        element->text(QAccessible::Value) == text) {
      return true;
    }
  }
  return false;
}

// A long class name and a long title, in the task sheet's meta line and linked notes, the note
// editor's class strip, the rendered note's header and the Week page's notices, from a narrow
// window to a wide one:
// every text is drawn inside its box and inside what clips it, over no other text; the name
// shows in full view, ending in an ellipsis where it is too long for its box; and a screen
// reader reads every name whole.
TEST_F(LongText, ALongNameIsCutShortInsideItsBox) {
  // Wider than the sheet's meta line at every width.
  const QString wider_class = kLongClass + u" and "_qs + kLongClass;
  const auto task_sheet = [](const QString& class_name) {
    return [class_name](MainWindow& window) {
      TaskDetail detail;
      detail.id = u"t1"_qs;
      detail.title = kLongTitle;
      detail.class_id = u"c1"_qs;
      detail.class_name = class_name;
      detail.class_color = 2;
      detail.due_line = kDueLine;
      detail.linked_notes = RowModel::create<IdLabel>(&window);
      detail.linked_notes->set_rows(std::vector<IdLabel>{{u"n1"_qs, kLongTitle}});
      detail.link_choices = RowModel::create<IdLabel>(&window);
      detail.link_choices->set_rows(std::vector<IdLabel>{{u"n2"_qs, kLongTitle}});
      window.task_detail_actions()->set_task_detail(detail);
      window.set_sheet(SheetId::TaskDetailSheet);
    };
  };
  const auto open_note = [](bool reading) {
    return [reading](MainWindow& window) {
      TodayView today = window.get_today_view();
      today.class_choices = RowModel::create<ClassChoiceEntry>(&window);
      today.class_choices->set_rows(
          std::vector<ClassChoiceEntry>{{u"c1"_qs, kLongClass, 2}, {u"c2"_qs, u"Chemistry"_qs, 3}});
      window.set_today_view(today);
      window.set_sheet(SheetId::None);
      window.set_page(PageId::Notes);
      OpenNote note;
      note.id = u"n1"_qs;
      note.title = kLongTitle;
      note.class_id = u"c1"_qs;
      note.class_name = kLongClass;
      note.day_label = u"Today"_qs;
      note.reading = reading;
      note.blocks = RowModel::create<ReaderBlock>(&window);
      window.set_open_note(note);
    };
  };
  // The Week page's notice of a class about to start, or the banner of one to join online.
  const auto week_notice = [](bool online) {
    return [online](MainWindow& window) {
      WeekView week = window.get_week();
      week.has_soon = !online;
      week.soon_title = online ? QString() : kLongClass + u" starts soon"_qs;
      week.soon_class = online ? QString() : kLongClass;
      week.soon_detail = online ? QString() : u"10:20 AM \u00b7 that's in 20 minutes"_qs;
      week.has_online_now = online;
      week.online_class = online ? kLongClass : QString();
      week.online_status = online ? u"Live now \u00b7 online"_qs : QString();
      week.online_link = online ? u"https://zoom.us/j/123456"_qs : QString();
      week.online_join = online ? u"Join Zoom"_qs : QString();
      window.set_week(week);
      window.set_sheet(SheetId::None);
      window.set_page(PageId::Week);
    };
  };
  struct Case {
    const char* name;
    std::function<void(MainWindow&)> open;
    const char* box;
    // Texts drawn wholly in view at every width; those of them cut short with an ellipsis at
    // 960 px, and those that keep every letter there; what a screen reader reads whole.
    std::vector<QString> seen;
    std::vector<QString> cut;
    std::vector<QString> read;
    std::vector<QString> kept = {};
  };
  const Case cases[] = {
      {"the task sheet's meta line",
       task_sheet(kLongClass),
       "taskDetailMeta",
       {kLongClass},
       {},
       {kLongClass, kDueLine}},
      {"the task sheet's meta line with a name wider than it",
       task_sheet(wider_class),
       "taskDetailMeta",
       {wider_class},
       {wider_class},
       {wider_class, kDueLine}},
      {"the task sheet's linked notes",
       task_sheet(kLongClass),
       "linkedNotesCard",
       {kLongTitle, u"+ "_qs + kLongTitle},
       {kLongTitle, u"+ "_qs + kLongTitle},
       {u"Open note "_qs + kLongTitle, u"Link the note "_qs + kLongTitle}},
      {"the note editor's class strip",
       open_note(false),
       "noteClassRow",
       {kLongClass},
       {kLongClass},
       {kLongClass}},
      {"the rendered note's header",
       open_note(true),
       "noteHeaderBand",
       {kLongTitle},
       {kLongTitle},
       {kLongTitle}},
      {"the Week page's notice of a class starting soon",
       week_notice(false),
       "weekSoonNotice",
       {kLongClass, u" starts soon"_qs},
       {kLongClass},
       {kLongClass + u" starts soon"_qs},
       {u" starts soon"_qs}},
      {"the Week page's banner of a class to join",
       week_notice(true),
       "weekJoinCard",
       {kLongClass},
       {kLongClass},
       {kLongClass}},
  };
  const testing::ScreenReaderListening listening;
  for (const Case& c : cases) {
    for (const int width : {960, 1280, 1600}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << width << " px");
      resize(width, 900);
      c.open(*window_);
      settle();
      QQuickItem* box = find_first(c.box, true);
      ASSERT_NE(box, nullptr);
      const QRectF bounds = scene_rect(box);
      // What each text shows of itself through what clips it; a text scrolled out of its view
      // shows nothing.
      std::vector<std::pair<QQuickItem*, QRectF>> shown_parts;
      for (QQuickItem* text : drawn_texts(box)) {
        QRectF part = painted_rect(text);
        for (QQuickItem* up = text->parentItem(); up != nullptr && up != box->parentItem();
             up = up->parentItem()) {
          if (up->clip()) part = part.intersected(scene_rect(up));
        }
        if (part.width() > 0.5 && part.height() > 0.5) shown_parts.emplace_back(text, part);
      }
      ASSERT_FALSE(shown_parts.empty());
      for (const QString& name : c.seen) {
        const auto at = std::ranges::find_if(shown_parts, [&](const auto& shown) {
          return shown.first->property("text").toString() == name;
        });
        ASSERT_NE(at, shown_parts.end()) << name.left(40).toStdString() << " is not drawn";
        EXPECT_TRUE(inside(painted_rect(at->first), at->second))
            << name.left(40).toStdString() << " is not wholly in view";
        if (width == 960 && std::ranges::find(c.cut, name) != c.cut.end()) {
          EXPECT_TRUE(at->first->property("truncated").toBool())
              << name.left(40).toStdString() << " is not cut short with an ellipsis";
        }
        if (width == 960 && std::ranges::find(c.kept, name) != c.kept.end()) {
          EXPECT_FALSE(at->first->property("truncated").toBool())
              << name.left(40).toStdString() << " is cut short";
        }
      }
      for (const auto& [text, part] : shown_parts) {
        const QString shown = text->property("text").toString();
        SCOPED_TRACE(shown.left(40).toStdString());
        const QRectF drawn = painted_rect(text);
        EXPECT_TRUE(inside(part, bounds))
            << "shown " << part.left() << ".." << part.right() << " in a box of " << bounds.left()
            << ".." << bounds.right();
        // A clip may hide what its view scrolls away, never what no scrolling brings into view.
        for (QQuickItem* up = text->parentItem(); up != nullptr && up != box->parentItem();
             up = up->parentItem()) {
          if (!up->clip()) continue;
          const QRectF view = scene_rect(up);
          if (up->inherits("QQuickFlickable")) {
            EXPECT_LE(drawn.width(), view.width() + 0.5)
                << "wider than its view: " << drawn.width() << " in " << view.width();
          } else {
            EXPECT_TRUE(inside(drawn, view))
                << "cut by its clip: drawn to " << drawn.right() << ", shown to " << view.right();
          }
        }
        for (const auto& [other, other_part] : shown_parts) {
          if (other == text) continue;
          const QRectF both = part.intersected(other_part);
          EXPECT_FALSE(both.width() > 1 && both.height() > 1)
              << "drawn over " << other->property("text").toString().left(40).toStdString();
        }
      }
      for (const QString& text : c.read) {
        EXPECT_TRUE(read_whole(quick(), text)) << text.left(40).toStdString();
      }
      window_->set_sheet(SheetId::None);
      window_->set_open_note(OpenNote{});
      settle();
    }
  }
}

// The note's class chip, as wide as its strip, stays whole in view as the window widens or
// narrows under it: the strip shows it again once the chips have taken their new width.
TEST_F(LongText, TheChosenClassChipStaysWholeAsTheWindowChanges) {
  TodayView today = window_->get_today_view();
  today.class_choices = RowModel::create<ClassChoiceEntry>(window_.get());
  today.class_choices->set_rows(
      std::vector<ClassChoiceEntry>{{u"c0"_qs, u"Chemistry"_qs, 3}, {u"c1"_qs, kLongClass, 2}});
  window_->set_today_view(today);
  window_->set_page(PageId::Notes);
  OpenNote note;
  note.id = u"n1"_qs;
  note.title = u"Lab notes"_qs;
  note.class_id = u"c1"_qs;
  note.blocks = RowModel::create<ReaderBlock>(window_.get());
  window_->set_open_note(note);
  settle();
  for (const int width : {960, 1600, 1280, 960}) {
    SCOPED_TRACE(::testing::Message() << width << " px");
    resize(width, 900);
    QQuickItem* strip = find_first("noteClassStrip", true);
    ASSERT_NE(strip, nullptr);
    const QRectF view = scene_rect(strip);
    const auto labels = showing(strip, kLongClass);
    ASSERT_FALSE(labels.empty());
    for (QQuickItem* label : labels) {
      if (!label->inherits("QQuickText")) continue;
      const QRectF drawn = painted_rect(label);
      EXPECT_TRUE(inside(drawn, view)) << "drawn " << drawn.left() << ".." << drawn.right()
                                       << " in a strip of " << view.left() << ".." << view.right();
    }
  }
}

}  // namespace long_text_view_test
}  // namespace quillmark::app
