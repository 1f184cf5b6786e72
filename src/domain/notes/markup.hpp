#pragma once
// Parsed note content written as other markup: the UI's styled text, and escaped characters for
// the HTML print page and the Word document's XML.

#include <array>
#include <string>

#include "domain/notes/markdown.hpp"

namespace quillmark::domain::notes {

// Five pen colours in NoteColor order, then the highlight colour.
using ColourTexts = std::array<std::string, 6>;

std::string inline_markup(const markdown::Inline& run, const ColourTexts& colours);
std::string escape_markup_char(char32_t c);

}  // namespace quillmark::domain::notes
