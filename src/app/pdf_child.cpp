/*
 * Turns one PDF file into plain text on standard output. pdf_child_main reads the file named by
 * args[2], has pdf_pages_text extract its pages, and writes the result. The exit status is 1 when
 * the path is missing or no text could be obtained, and nothing is written in that case.
 */
#include "app/pdf_child.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace quillmark::app {
namespace {

std::optional<std::string> read_whole_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data came; nothing is lost by asking again.
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void write_all(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a failed write is not the child's failure
    // A pipe may take only part of the text, so the loop goes on with what is left.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void silence_poppler(const std::string&, void*) {}

}  // namespace

bool is_pdf_child(const std::vector<std::string>& args) {
  return args.size() >= 2 && args[1] == kReadPdfFlag;
}

std::optional<std::string> pdf_pages_text(const std::string& bytes) {
  poppler::set_debug_error_function(silence_poppler, nullptr);
  // Poppler reads from the caller's buffer without copying it, so `bytes` must outlive the
  // document.
  std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!doc) return std::nullopt;
  if (doc->is_locked() && doc->unlock("", "")) return std::nullopt;  // unlock() is true on failure
  std::string out;
  const int pages = doc->pages();
  for (int i = 0; i < pages; ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    if (!page) break;
    // A blank page still gets its separator: pages "a", "" and "c" give "a\f\fc", so counting form
    // feeds gives the page number.
    if (i > 0) out += '\f';
    const auto utf8 = page->text().to_utf8();
    std::string_view text(utf8.data(), utf8.size());
    // Poppler ends each page's text with its own page break; the pages are joined by exactly one.
    while (!text.empty() && text.back() == '\f') text.remove_suffix(1);
    out += text;
  }
  return out;
}

int pdf_child_main(const std::vector<std::string>& args) {
  if (args.size() < 3) return 1;
  const auto bytes = read_whole_file(args[2]);
  // pdf_pages_text casts the size to int, so a larger file has to be turned away here.
  if (!bytes || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return 1;
  const auto text = pdf_pages_text(*bytes);
  if (!text) return 1;
  write_all(*text);
  return 0;
}

}  // namespace quillmark::app
