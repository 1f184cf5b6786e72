#include "app/window/records/record_mirror.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/features/capture/capture_records.hpp"
#include "app/features/classes/classes_records.hpp"
#include "app/features/today/today_records.hpp"
#include "app/window/records/kept_records.hpp"
#include "app/window/records/row_model.hpp"
#include "domain/capture/panel.hpp"
#include "domain/capture/quick_add.hpp"
#include "domain/today/board.hpp"

namespace quillmark::app::testing {
namespace record_mirror_test {

// Texts arrive as UTF-8, colours and fields as their numbers, lists element by element.
TEST(RecordMirror, ConvertsTextsNumbersAndListsAsTheyAreShown) {
  domain::capture::ClassRow from{
      "c1", "Économie · 経済", "ÉC", domain::SubjectColor::Coral, "Mon 9:00", true};
  const auto row = from_domain<ClassRow>(from);
  EXPECT_EQ(row, (ClassRow{QStringLiteral("c1"), QString::fromUtf8("Économie · 経済"),
                           QString::fromUtf8("ÉC"), 2, QStringLiteral("Mon 9:00"), true}));

  domain::capture::CaptureQuestion question{
      "Class", "Which class?", {"Art", "Biología"}, domain::capture::draft::DraftField::Class};
  const auto asked = from_domain<CaptureQuestionRow>(question);
  EXPECT_EQ(asked.options, (QStringList{QStringLiteral("Art"), QString::fromUtf8("Biología")}));
  EXPECT_EQ(asked.field, 1);

  domain::board::WeekCell cell;
  cell.colours = {3, 0, 7};
  EXPECT_EQ(from_domain<WeekDayEntry>(cell).colours, (QList<int>{3, 0, 7}));
}

// A record that mirrors only some of its fields keeps the others as they were.
TEST(RecordMirror, APartMirrorLeavesTheOtherFieldsAlone) {
  TodayView view;
  view.initial = QStringLiteral("A");
  const std::unique_ptr<RowModel> lists(RowModel::create<ClassTodayEntry>());
  view.day_classes = lists.get();
  domain::board::Board board;
  board.greeting = "Good morning";
  board.up_first_colour = 4;
  fill_from_domain(view, board);
  EXPECT_EQ(view.initial, QStringLiteral("A"));
  EXPECT_EQ(view.day_classes, lists.get());
  EXPECT_EQ(view.greeting, QStringLiteral("Good morning"));
  EXPECT_EQ(view.up_first_colour, 4);
}

// Records kept from the last list are taken over where their domain record is unchanged; after
// each change, in turn, the list must read as one converted afresh.
TEST(RecordMirror, KeptRecordsReadAsAFreshConversion) {
  // "a b' c": rows a, b and c; a trailing ' marks a changed title.
  const auto works = [](const std::string& ids) {
    std::vector<domain::board::Work> out;
    std::string id;
    for (std::size_t i = 0; i <= ids.size(); ++i) {
      if (i < ids.size() && ids[i] != ' ') {
        id += ids[i];
        continue;
      }
      if (id.empty()) continue;
      domain::board::Work w;
      w.task_id = id.back() == '\'' ? id.substr(0, id.size() - 1) : id;
      w.title = "Title of " + id;
      out.push_back(std::move(w));
      id.clear();
    }
    return out;
  };
  KeptRecords<WorkEntry, domain::board::Work> kept;
  for (const char* list : {"a b c d", "a b c d", "a b' c d", "a c d", "a x c d", "x c d",
                           "y x c d", "x c d e f", "f d x", "a b", "", "a b c", "b a c",
                           "a b c' d'", "a"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(kept.convert(works(list)), from_domain_all<WorkEntry>(works(list)));
  }
}

}  // namespace record_mirror_test
}  // namespace quillmark::app::testing
