#include "modules/pdf_text.hpp"

#include <climits>
#include <memory>
#include <string_view>
#include <type_traits>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace {

void silence_poppler(const std::string&, void*) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool quillmark_pdf_pages_text(const char* bytes,
                                                                                std::size_t size,
                                                                                std::string* out) {
  static_assert(
      std::is_same_v<decltype(quillmark_pdf_pages_text), quillmark::modules::PdfPagesTextFunction>);
  if (size > static_cast<std::size_t>(INT_MAX)) return false;
  poppler::set_debug_error_function(silence_poppler, nullptr);
  std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_raw_data(bytes, static_cast<int>(size)));
  if (!doc) return false;
  if (doc->is_locked() && doc->unlock("", "")) return false;  // unlock() is true on failure
  out->clear();
  const int pages = doc->pages();
  for (int i = 0; i < pages; ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    if (!page) break;
    if (i > 0) *out += '\f';
    const auto utf8 = page->text().to_utf8();
    std::string_view text(utf8.data(), utf8.size());
    // Poppler ends each page's text with its own page break; the pages are joined by exactly one.
    while (!text.empty() && text.back() == '\f') text.remove_suffix(1);
    *out += text;
  }
  return true;
}
