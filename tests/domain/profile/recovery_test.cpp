/*
 * Checks build_trash, which turns deleted classes, tasks, notes and grades into one list of
 * TrashEntry rows, newest deletion first. Four small builders make the records, and an empty
 * optional stamp marks a record as live, which keeps it out of the list. A record whose stamp
 * equals that of its own deleted class is flagged class_deleted, so equal stamps are what tie a
 * class to the things deleted with it. With three arguments the third list holds grades; with four
 * the third holds notes and the fourth grades.
 */
#include <gtest/gtest.h>

#include "domain/profile/recovery.hpp"

namespace recovery_test {

using namespace quillmark::domain;

ClassItem cls(std::string id, std::string name, std::optional<Instant> deleted,
              Json extra = Json::object()) {
  ClassItem c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.deleted_at = deleted;
  c.extra = std::move(extra);
  return c;
}
// A task or a grade titled "<what> <id>".
template <class Item>
Item owned(std::string_view what, std::string id, std::string class_id,
           std::optional<Instant> deleted) {
  Item item;
  // The title copies id, so it has to be built before the next line moves id away.
  item.title = std::string(what) + " " + id;
  item.id = std::move(id);
  item.class_id = std::move(class_id);
  item.deleted_at = deleted;
  return item;
}
TaskItem task(std::string id, std::string class_id, std::optional<Instant> deleted) {
  return owned<TaskItem>("task", std::move(id), std::move(class_id), deleted);
}
GradeItem grade(std::string id, std::string class_id, std::optional<Instant> deleted) {
  return owned<GradeItem>("grade", std::move(id), std::move(class_id), deleted);
}
// An empty title is a case of its own: build_trash then shows the row as Untitled note.
Note note(std::string id, std::string class_id, std::optional<Instant> deleted,
          std::string title = "") {
  Note n;
  n.id = std::move(id);
  n.class_id = std::move(class_id);
  n.title = std::move(title);
  n.deleted_at = deleted;
  return n;
}

// Live records alone give no rows, since only a set stamp puts a record in the trash.
TEST(BuildTrash, Empty) {
  EXPECT_TRUE(
      build_trash({cls("c", "Bio", std::nullopt)}, {task("t", "c", std::nullopt)}, {}).empty());
}

// At stamp 500 the tie is broken by kind: class c, then its tasks t1 and t2 in input order, then
// grade g1. The live task t6 of the same class gets no row.
TEST(BuildTrash, ClassWithItsChildrenShareAStampAndComeClassFirst) {
  const auto trash = build_trash(
      {cls("c", "Biology", 500, Json::parse(R"({"term":"Fall 2026"})")),
       cls("l", "Live", std::nullopt), cls("n", "Numeric", 100, Json::parse(R"({"term":3})"))},
      {task("t1", "c", 500), task("t2", "c", 500), task("t3", "l", 700), task("t4", "", 600),
       task("t5", "gone", 200), task("t6", "c", std::nullopt)},
      {grade("g1", "c", 500), grade("g2", "l", 50)});
  // The third value of a row is the class name for a task or grade, and the term for a class. It
  // is empty for t4, which has no class, for t5, whose class is not in the list, and for n, whose
  // term is the number 3 and not a text. t3 and g2 are not flagged because their class l is live.
  const std::vector<TrashEntry> expected = {
      {"t3", "task t3", "Live", 700, false, TrashKind::Task},
      {"t4", "task t4", std::nullopt, 600, false, TrashKind::Task},
      {"c", "Biology", "Fall 2026", 500, false, TrashKind::Class},
      {"t1", "task t1", "Biology", 500, true, TrashKind::Task},
      {"t2", "task t2", "Biology", 500, true, TrashKind::Task},
      {"g1", "grade g1", "Biology", 500, true, TrashKind::Grade},
      {"t5", "task t5", std::nullopt, 200, false, TrashKind::Task},
      {"n", "Numeric", std::nullopt, 100, false, TrashKind::Class},
      {"g2", "grade g2", "Live", 50, false, TrashKind::Grade},
  };
  EXPECT_EQ(trash, expected);
}

TEST(BuildTrash, LongListKeepsTheOrderRule) {
  std::vector<TaskItem> tasks;
  // The stamps run over 0 to 4, six tasks on each: t0, t5, t10 and so on get 0. A stamp of 0 is
  // still a deletion, so all 30 come back.
  for (int i = 0; i < 30; ++i)
    tasks.push_back(task(std::string("t").append(std::to_string(i)), "", (i * 7) % 5));
  const auto trash = build_trash({}, tasks, {});
  ASSERT_EQ(trash.size(), 30u);
  for (std::size_t i = 1; i < trash.size(); ++i) {
    ASSERT_GE(trash[i - 1].deleted_at, trash[i].deleted_at);
    if (trash[i - 1].deleted_at == trash[i].deleted_at) {
      // Within one stamp the tasks keep their input order. The ids are compared as numbers after
      // the t, because as text t10 would sort before t5.
      EXPECT_LT(std::stoi(trash[i - 1].id.substr(1)), std::stoi(trash[i].id.substr(1)));
    }
  }
  EXPECT_EQ(label(TrashKind::Note), "Note");
}

// A deleted note stands among the other kinds by its stamp, not after them: the list is newest
// deletion first whatever was deleted.
TEST(BuildTrash, NotesTakeTheirPlaceByTheirStamp) {
  struct Case {
    const char* what;
    std::vector<ClassItem> classes;
    std::vector<TaskItem> tasks;
    std::vector<Note> notes;
    std::vector<GradeItem> grades;
    std::vector<std::string> order;  // "<kind label> <id>"
  };
  const Case cases[] = {
      {"a task, then a note ten seconds later",
       {},
       {task("t", "", 1'000)},
       {note("n", "", 11'000)},
       {},
       {"Note n", "Task t"}},
      {"the note deleted last of five, after a class with its task and a grade",
       {cls("c", "Bio", 200)},
       {task("t", "c", 200)},
       {note("early", "", 50), note("last", "", 400)},
       {grade("g", "", 300)},
       {"Note last", "Grade g", "Class c", "Task t", "Note early"}},
      {"notes between the others, and a note older than every other kind",
       {cls("c", "Bio", 300)},
       {task("t1", "", 500), task("t2", "", 100)},
       {note("n1", "", 600), note("n2", "", 200), note("n3", "", 10)},
       {grade("g", "", 400)},
       {"Note n1", "Task t1", "Grade g", "Class c", "Note n2", "Task t2", "Note n3"}},
      {"a class deleted with its task, grade and note: the class first, the note last",
       {cls("c", "Bio", 500)},
       {task("t", "c", 500)},
       {note("n", "c", 500), note("live", "c", std::nullopt)},
       {grade("g", "c", 500)},
       {"Class c", "Task t", "Grade g", "Note n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> order;
    for (const TrashEntry& e : build_trash(c.classes, c.tasks, c.notes, c.grades))
      order.push_back(std::string(label(e.kind)) + " " + e.id);
    EXPECT_EQ(order, c.order);
  }
}

// A note's entry is titled as the notes list titles it, names no class, and goes with its class
// when that class is deleted.
TEST(BuildTrash, ANoteEntryHasItsTitleAndItsClass) {
  const auto trash = build_trash({cls("c", "Bio", 300), cls("l", "Live", std::nullopt)}, {},
                                 {note("a", "c", 300, "Cells"), note("b", "l", 200),
                                  note("d", "", 100, "Inbox thought")},
                                 {});
  // Note a carries the 300 of class c and is flagged; b at 200 belongs to the live class l and is
  // not.
  const std::vector<TrashEntry> expected = {
      {"c", "Bio", std::nullopt, 300, false, TrashKind::Class},
      {"a", "Cells", std::nullopt, 300, true, TrashKind::Note},
      {"b", "Untitled note", std::nullopt, 200, false, TrashKind::Note},
      {"d", "Inbox thought", std::nullopt, 100, false, TrashKind::Note},
  };
  EXPECT_EQ(trash, expected);
}

// Only a record carrying its class's stamp went with it: one deleted on its own, before the
// class or after it, stays deleted when the class is restored, so it stands alone.
TEST(BuildTrash, OnlyTheClassStampGoesWithTheClass) {
  const auto trash = build_trash(
      {cls("c", "Bio", 500)},
      {task("with", "c", 500), task("after", "c", 900), task("before", "c", 100)},
      {note("note-with", "c", 500), note("note-after", "c", 700)},
      {grade("grade-with", "c", 500), grade("grade-after", "c", 800)});
  // Both lists are filled in trash order, so they check the sorting too: alone runs 900, 800, 700,
  // 100.
  std::vector<std::string> went;
  std::vector<std::string> alone;
  for (const TrashEntry& e : trash) {
    if (e.kind == TrashKind::Class) continue;
    (e.class_deleted ? went : alone).push_back(e.id);
  }
  EXPECT_EQ(went, (std::vector<std::string>{"with", "grade-with", "note-with"}));
  EXPECT_EQ(alone, (std::vector<std::string>{"after", "grade-after", "note-after", "before"}));
}

}  // namespace recovery_test
