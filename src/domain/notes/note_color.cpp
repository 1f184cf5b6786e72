/*
 * Maps each pen colour to its lower-case name and back; the reverse lookup compares with
 * color_name itself, so the names are spelled in one place.
 */
#include "domain/notes/note_color.hpp"

namespace quillmark::domain::notes {

std::string_view color_name(NoteColor c) {
  switch (c) {
    case NoteColor::Red: return "red";
    case NoteColor::Orange: return "orange";
    case NoteColor::Green: return "green";
    case NoteColor::Blue: return "blue";
    case NoteColor::Purple: return "purple";
  }
  return "red";
}

std::optional<NoteColor> color_from_name(std::string_view name) {
  for (NoteColor c : kNoteColors)
    if (color_name(c) == name) return c;
  return std::nullopt;
}

}  // namespace quillmark::domain::notes
