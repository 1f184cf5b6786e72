// The window's list model changes rows in place: inserts, removes and changes, never a reset, so
// that views keep their scroll position and the state of rows that did not change.

#include <gtest/gtest.h>

#include <QObject>

#include "app/features/today/today_records.hpp"
#include "app/features/window_records.hpp"
#include "app/window/records/row_model.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace row_model_test {

// Keeps what the model told its views, as short words: "+1" inserted at 1, "-0..2" removed,
// "~1" changed, "reset", "layout".
class ModelLog {
 public:
  // The connections name no receiver object and the lambdas hold this log's address, so the model
  // must not change rows once the log is gone. Tests declare the log after the model, which
  // destroys it first.
  explicit ModelLog(RowModel& model) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [this](const QModelIndex&, int first, int last) { add("+", first, last); });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [this](const QModelIndex&, int first, int last) { add("-", first, last); });
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [this](const QModelIndex& from, const QModelIndex& to) { add("~", from.row(), to.row()); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { words.push_back("reset"); });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged,
                     [this] { words.push_back("layout"); });
  }

  // Never cleared: a test that makes several changes compares against the whole history so far.
  std::vector<std::string> words;

 private:
  // One row is written as its index alone, a run with both ends: "+", 2, 2 gives "+2" and "-", 0,
  // 1 gives "-0..1".
  void add(const char* sign, int first, int last) {
    std::string word = sign + std::to_string(first);
    if (last != first) word += ".." + std::to_string(last);
    words.push_back(word);
  }
};

// Builds the rows both for filling a model and for the expected result. "b" and "b'" share the id
// b and differ only in name, "b" against "b (new)", so a keyed model sees the same row with new
// content.
std::vector<ClassRow> classes(const std::string& ids) {
  // "a b c'" : ids a, b, c; a trailing ' marks a changed name.
  std::vector<ClassRow> rows;
  std::string word;
  auto flush = [&] {
    // An empty string, or two spaces in a row, arrives here without a word and adds no row.
    if (word.empty()) return;
    const bool changed = word.back() == '\'';
    const std::string id = changed ? word.substr(0, word.size() - 1) : word;
    rows.push_back(
        {QString::fromStdString(id), QString::fromStdString(id + (changed ? " (new)" : ""))});
    word.clear();
  };
  for (char c : ids) {
    if (c == ' ') flush();
    else word += c;
  }
  // The last id has no space after it, so the loop leaves it pending.
  flush();
  return rows;
}

std::vector<ClassRow> rows_of(const RowModel& model) {
  std::vector<ClassRow> rows;
  for (int i = 0; i < model.rowCount(); ++i) rows.push_back(model.row<ClassRow>(i));
  return rows;
}

// The events are listed in the order they are told, and each index counts the rows as the earlier
// events left them. In "move_last_to_front", "a b c" becomes "c a b c" with "+0", so the old c is
// then at 3 and goes with "-3".
struct Update {
  const char* name;
  const char* before;
  const char* after;
  std::vector<std::string> events;
};

class KeyedUpdates : public ::testing::TestWithParam<Update> {};

TEST_P(KeyedUpdates, ChangeRowsInPlace) {
  const Update& update = GetParam();
  RowModel model(QMetaType::fromType<ClassRow>());
  model.set_rows(classes(update.before));
  // Attached after the first fill, so the log holds only what the second set_rows tells.
  ModelLog log(model);
  model.set_rows(classes(update.after));
  EXPECT_EQ(log.words, update.events);
  // The events alone would not show wrong content, nor the content alone a needless event, so both
  // are checked.
  EXPECT_EQ(rows_of(model), classes(update.after));
}

// Runs are not told alike: "clear" is one removal, "-0..1", while "fill" is an insert for each row
// and "replace_all" removes index 0 twice, because b moves up to 0 once a is gone. The cases with
// equal ends expect the shared rows on both sides to stay silent, even when the two ends have the
// same key.
INSTANTIATE_TEST_SUITE_P(
    RowModel, KeyedUpdates,
    ::testing::Values(
        Update{"same", "a b c", "a b c", {}}, Update{"append", "a b", "a b c", {"+2"}},
        Update{"prepend", "b c", "a b c", {"+0"}}, Update{"remove_middle", "a b c", "a c", {"-1"}},
        Update{"change_one", "a b c", "a b' c", {"~1"}},
        Update{"remove_and_change", "a b c d", "a c' d", {"-1", "~1"}},
        Update{"clear", "a b", "", {"-0..1"}}, Update{"fill", "", "a b", {"+0", "+1"}},
        Update{"move_last_to_front", "a b c", "c a b", {"+0", "-3"}},
        Update{"replace_all", "a b", "x y", {"-0", "-0", "+0", "+1"}},
        Update{"insert_between_equal_ends", "a b d e", "a b c d e", {"+2"}},
        Update{"replace_between_equal_ends", "a b c d e", "a b x d e", {"-2", "+2"}},
        Update{"key_repeated_at_both_ends", "a b a", "a a", {"-1"}}),
    [](const ::testing::TestParamInfo<Update>& test) { return std::string(test.param.name); });

TEST(RowModel, RowsWithoutKeyMatchByPosition) {
  RowModel model(QMetaType::fromType<ScaleRow>());
  model.set_rows(
      std::vector<ScaleRow>{{u"A"_qs, u"93"_qs, u"4.0"_qs}, {u"B"_qs, u"83"_qs, u"3.0"_qs}});
  ModelLog log(model);
  model.set_rows(std::vector<ScaleRow>{{u"A"_qs, u"93"_qs, u"4.0"_qs},
                                       {u"A-"_qs, u"90"_qs, u"3.7"_qs},
                                       {u"B"_qs, u"83"_qs, u"3.0"_qs}});
  // Only A- is new, yet row 1 is told as changed from B to A-, and B then arrives as a new row 2.
  EXPECT_EQ(log.words, (std::vector<std::string>{"~1", "+2"}));
  // A row gone from the middle: each row after it shows the next, told as one run.
  model.set_rows(std::vector<ScaleRow>{{u"A"_qs, u"93"_qs, u"4.0"_qs}, {u"B"_qs, u"83"_qs, u"3.0"_qs}});
  EXPECT_EQ(log.words, (std::vector<std::string>{"~1", "+2", "~1", "-2"}));
  model.set_rows(std::vector<ScaleRow>{{u"C"_qs, u"73"_qs, u"2.0"_qs},
                                       {u"B"_qs, u"83"_qs, u"3.0"_qs},
                                       {u"D"_qs, u"63"_qs, u"1.0"_qs}});
  // Row 0 changes from A to C, row 1 is B before and after and so is not told, and D is added at
  // 2.
  EXPECT_EQ(log.words, (std::vector<std::string>{"~1", "+2", "~1", "-2", "~0", "+2"}));
  EXPECT_EQ(model.row<ScaleRow>(1).letter, u"B"_qs);
}

// Today's work rows name their task id as their key: a task leaving a long list is one removal,
// not every later row told to show the next task.
TEST(RowModel, RowsMatchByTheFieldTheirRecordNames) {
  // Borrows the parsing of classes: a name that differs from its id means the word had a trailing
  // mark. "t2'" gives task id t2, title "Task t2" and "Due tomorrow"; without the mark only the
  // due line differs.
  const auto work = [](const std::string& ids) {
    // "t1 t2' t3": task ids; a trailing ' marks a changed due line.
    std::vector<WorkEntry> rows;
    for (const ClassRow& named : classes(ids)) {
      WorkEntry row;
      row.task_id = named.id;
      row.title = u"Task "_qs + named.id;
      row.due_label = named.name != named.id ? u"Due tomorrow"_qs : u"Overdue"_qs;
      rows.push_back(row);
    }
    return rows;
  };
  const struct {
    const char* name;
    const char* before;
    const char* after;
    std::vector<std::string> events;
  } cases[] = {
      {"remove_middle", "t1 t2 t3 t4 t5 t6", "t1 t3 t4 t5 t6", {"-1"}},
      {"insert_middle", "t1 t3 t4 t5", "t1 t2 t3 t4 t5", {"+1"}},
      {"change_one", "t1 t2 t3 t4", "t1 t2 t3' t4", {"~2"}},
      {"remove_one_change_next", "t1 t2 t3 t4", "t1 t3' t4", {"-1", "~1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RowModel model(QMetaType::fromType<WorkEntry>());
    model.set_rows(work(c.before));
    ModelLog log(model);
    model.set_rows(work(c.after));
    EXPECT_EQ(log.words, c.events);
    std::vector<WorkEntry> held;
    for (int i = 0; i < model.rowCount(); ++i) held.push_back(model.row<WorkEntry>(i));
    EXPECT_EQ(held, work(c.after));
  }
}

TEST(RowModel, ExposesFieldsAsRolesAndTheWholeRecord) {
  testing::test_app();
  RowModel model(QMetaType::fromType<ClassCard>());
  ClassCard card;
  card.id = u"c1"_qs;
  card.name = u"Biology"_qs;
  card.color_index = 3;
  card.live = true;
  model.set_rows(std::vector<ClassCard>{card});
  const QHash<int, QByteArray> roles = model.roleNames();
  // Finds a role's number by its name, or -1 when the model has no such role.
  auto role = [&](const QByteArray& name) { return roles.key(name, -1); };
  ASSERT_NE(role("name"), -1);
  ASSERT_NE(role("record"), -1);
  EXPECT_EQ(model.data(model.index(0), role("name")).toString(), u"Biology"_qs);
  // The role name is "colorIndex", although the C++ member is color_index.
  EXPECT_EQ(model.data(model.index(0), role("colorIndex")).toInt(), 3);
  EXPECT_TRUE(model.data(model.index(0), role("live")).toBool());
  EXPECT_EQ(model.data(model.index(0), role("record")).value<ClassCard>(), card);
  EXPECT_EQ(model.get(0).value<ClassCard>(), card);
  // With one row held, index 1 is just past the end and index 5 well past it; both must give an
  // invalid value.
  EXPECT_FALSE(model.get(1).isValid());
  EXPECT_FALSE(model.data(model.index(5), role("name")).isValid());
}

TEST(RowModel, CountNotifiesOnlyWhenItChanges) {
  RowModel model(QMetaType::fromType<ClassRow>());
  int changes = 0;
  QObject::connect(&model, &RowModel::countChanged, [&] { ++changes; });
  model.set_rows(classes("a b"));
  model.set_rows(classes("a b'"));
  model.set_rows(classes("b"));
  // From no rows, the first fill makes the count 2 and notifies; renaming b keeps it at 2 and
  // stays silent; dropping a makes it 1 and notifies again.
  EXPECT_EQ(changes, 2);
}

TEST(RowModel, SetRowIgnoresEqualRowsAndIndexesOutside) {
  RowModel model(QMetaType::fromType<ClassRow>());
  model.set_rows(classes("a b"));
  ModelLog log(model);
  model.set_row(1, QVariant::fromValue(ClassRow{u"b"_qs, u"b"_qs}));
  model.set_row(7, QVariant::fromValue(ClassRow{u"z"_qs, u"z"_qs}));
  model.set_row(0, QVariant::fromValue(ClassRow{u"a"_qs, u"Art"_qs}));
  // Of the three calls only the last leaves a word: the new b equals the row held, index 7 lies
  // past the two rows, and "Art" differs from the name in row 0.
  EXPECT_EQ(log.words, (std::vector<std::string>{"~0"}));
}

}  // namespace row_model_test
}  // namespace quillmark::app
