#include "domain/profile/recovery.hpp"

#include <algorithm>

#include "domain/notes/note_text.hpp"

namespace quillmark::domain {

namespace {

struct Owner {
  std::optional<std::string> name;
  bool deleted = false;
  std::optional<Instant> deleted_at;  // of a deleted class with the id
};

// The first class with the id names the entry; a deleted class with the id marks it when the
// entry carries that class's stamp (went with it): a record deleted on its own, before or after,
// stays deleted when the class comes back, so it is restored by itself.
Owner owner_of(const std::vector<ClassItem>& classes, const std::string& class_id,
               Instant deleted_at) {
  Owner o;
  for (const ClassItem& c : classes) {
    if (c.id != class_id) continue;
    if (!o.name) o.name = c.name;
    if (c.deleted_at == deleted_at) o.deleted = true;
    if (c.deleted_at && !o.deleted_at) o.deleted_at = c.deleted_at;
  }
  return o;
}

}  // namespace

std::string_view label(TrashKind kind) {
  switch (kind) {
    case TrashKind::Class: return "Class";
    case TrashKind::Task: return "Task";
    case TrashKind::Note: return "Note";
    case TrashKind::Grade: return "Grade";
  }
  return "";
}

std::vector<TrashEntry> build_trash(const std::vector<ClassItem>& classes,
                                    const std::vector<TaskItem>& tasks,
                                    const std::vector<GradeItem>& grades) {
  return build_trash(classes, tasks, {}, grades);
}

std::vector<TrashEntry> build_trash(const std::vector<ClassItem>& classes,
                                    const std::vector<TaskItem>& tasks,
                                    const std::vector<Note>& notes,
                                    const std::vector<GradeItem>& grades) {
  std::vector<TrashEntry> entries;
  for (const ClassItem& c : classes) {
    if (!c.deleted_at) continue;
    std::optional<std::string> term;
    if (const auto it = c.extra.is_object() ? c.extra.find("term") : c.extra.end();
        it != c.extra.end() && it->is_string()) {
      term = it->get<std::string>();
    }
    entries.push_back({c.id, c.name, std::move(term), *c.deleted_at, false, TrashKind::Class});
  }
  // Tasks and grades are named after the class they belong to.
  const auto add_owned = [&](const auto& items, TrashKind kind, auto title_of) {
    for (const auto& item : items) {
      if (!item.deleted_at) continue;
      Owner o = owner_of(classes, item.class_id, *item.deleted_at);
      // A task deleted apart outlives its class's purge in the Inbox; a grade cannot.
      const auto class_deleted_at =
          kind == TrashKind::Grade && !o.deleted ? o.deleted_at : std::nullopt;
      entries.push_back({item.id, title_of(item), std::move(o.name), *item.deleted_at, o.deleted,
                         kind, class_deleted_at});
    }
  };
  const auto own_title = [](const auto& item) { return item.title; };
  add_owned(tasks, TrashKind::Task, own_title);
  add_owned(grades, TrashKind::Grade, own_title);
  for (const Note& note : notes) {
    if (!note.deleted_at) continue;
    entries.push_back({note.id, notes::note_title(note), std::nullopt, *note.deleted_at,
                       owner_of(classes, note.class_id, *note.deleted_at).deleted,
                       TrashKind::Note});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const TrashEntry& a, const TrashEntry& b) {
    return a.deleted_at > b.deleted_at;
  });
  return entries;
}

DeletedWith deleted_with_class(const std::vector<TaskItem>& tasks, const std::vector<Note>& notes,
                               const std::vector<GradeItem>& grades, std::string_view class_id,
                               Instant class_deleted_at) {
  const auto went = [&](const auto& items) {
    return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [&](const auto& r) {
      return r.class_id == class_id && r.deleted_at == class_deleted_at;
    }));
  };
  return {went(tasks), went(notes), went(grades)};
}

}  // namespace quillmark::domain
