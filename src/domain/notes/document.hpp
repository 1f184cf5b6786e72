#pragma once
// A note as a self-printing HTML page and as a Word document.

#include <expected>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain::notes::document {

std::string print_html(const Note& note);
// The main part of the Word document, word/document.xml.
std::string word_document_xml(const Note& note);
// The .docx bytes, or the ZIP writer's error.
std::expected<std::string, std::string> word_bytes(const Note& note);
// Every character escaped for HTML and XML text and attributes; ill-formed bytes read as U+FFFD.
std::string escape_text(std::string_view text);

}  // namespace quillmark::domain::notes::document
