#pragma once
// The five pen colours of note text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmark::domain::notes {

enum class NoteColor : std::uint8_t { Red = 0, Orange = 1, Green = 2, Blue = 3, Purple = 4 };

inline constexpr NoteColor kNoteColors[] = {NoteColor::Red, NoteColor::Orange, NoteColor::Green,
                                            NoteColor::Blue, NoteColor::Purple};

std::string_view color_name(NoteColor c);
// Exactly one of the five names, byte for byte; other letter cases give none.
std::optional<NoteColor> color_from_name(std::string_view name);

}  // namespace quillmark::domain::notes
