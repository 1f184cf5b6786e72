#pragma once
// The one writer of styled text: Markdown with bold runs ("**…**") turned into the small HTML
// subset that Qt's styled text reads, with every other character escaped, so that text from
// the planner (a class name, a title) can never add markup of its own.

#include <string>
#include <string_view>

namespace quillmark::domain {

// "**bold**" as <b>bold</b>; '&', '<', '>' and '"' escaped; a backslash before ASCII
// punctuation keeps that character literal. When the bold marks do not pair up, the whole text
// is escaped as it stands (the marks shown as typed).
std::string styled_from_markdown(std::string_view text);

// `text` with a backslash before every character that would make a mark, so that it reads as
// itself inside a sentence that styled_from_markdown turns into styled text.
std::string markdown_literal(std::string_view text);

}  // namespace quillmark::domain
