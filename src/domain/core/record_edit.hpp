#pragma once
// A writer's edit laid onto the record as it is stored now: each field the edit changed from the
// copy it started from takes the edit's value, every other field keeps what is stored, so that
// what another writer (a sync pull, another program) stored meanwhile is not undone. Extra-field
// maps are taken member by member, objects inside them too.

#include <optional>
#include <utility>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// A record as its writer left it, with the copy the writer started from (none: a new record).
template <class Record>
struct RecordEdit {
  std::optional<Record> before;
  Record after;
};

// The copy an edit starts from: the record found, none where there is none (a new record).
template <class Record>
std::optional<Record> edit_from(const Record* found) {
  return found != nullptr ? std::optional<Record>(*found) : std::nullopt;
}

// The copy a form's edit starts from: the form's own build of the record as opened, so that what
// the form fills in or tidies by itself is no edit; the record itself where that build gives
// nothing; none for a new record.
template <class Record, class BuildOpened>
std::optional<Record> form_edit_from(const Record* opened, BuildOpened&& build_opened) {
  if (opened == nullptr) return std::nullopt;
  auto built = std::forward<BuildOpened>(build_opened)(*opened);
  return built ? std::optional<Record>(std::move(*built)) : std::optional<Record>(*opened);
}

// A change applied to the record as stored (`changed`: the stored record as the change left
// it), `read` being the copy its writer saw: like an edit, a change of a live record brings it
// back where another writer deleted it meanwhile.
template <class Record>
Record apply_change(const Record& read, const Record& stored, Record changed) {
  if constexpr (requires { changed.deleted_at; }) {
    if (!read.deleted_at && !(changed == stored)) changed.deleted_at.reset();
  }
  return changed;
}

TaskItem apply_edit(const TaskItem& before, const TaskItem& after, TaskItem stored);
ClassItem apply_edit(const ClassItem& before, const ClassItem& after, ClassItem stored);
GradeItem apply_edit(const GradeItem& before, const GradeItem& after, GradeItem stored);
// The update time is always the edit's: it is the moment of this write.
Note apply_edit(const Note& before, const Note& after, Note stored);
Profile apply_edit(const Profile& before, const Profile& after, Profile stored);
// A value the edit left as it was keeps the stored one; where all three are objects, member by
// member (a member the edit removed is removed); otherwise the edit's value.
Json apply_edit(const Json& before, const Json& after, Json stored);

}  // namespace quillmark::domain
