#pragma once
// The PDF text reader, a module of its own (libquillmark_pdf_text.so) that only the PDF reader
// child opens: Poppler and the libraries under it stay out of the window's start-up.

#include <cstddef>
#include <string>

namespace quillmark::modules {

inline constexpr const char* kPdfTextModule = "libquillmark_pdf_text.so";
inline constexpr const char* kPdfTextEntry = "quillmark_pdf_pages_text";

// The module's entry point: true with the pages' text in `out` (see pdf_pages_text), false when
// the document cannot be read, parsed or unlocked.
using PdfPagesTextFunction = bool(const char* bytes, std::size_t size, std::string* out);

}  // namespace quillmark::modules
