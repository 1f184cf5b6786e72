/*
 * Reads a PDF named on the command line and prints its text, leaving the parsing to a function
 * looked up in a separate module. Data moves in one direction: whole file into memory, bytes
 * through that function, text to standard output. Each step that fails gives an empty optional,
 * which the child's main turns into exit status 1.
 */
#include "app/life/pdf_child.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "integrations/posix_io.hpp"
#include "integrations/program_module.hpp"
#include "modules/pdf_text.hpp"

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
      // A signal that interrupts the read is no error: the loop asks again and keeps what it has.
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// The reader module's entry point, opened on first use; none when the module cannot be loaded.
modules::PdfPagesTextFunction* pdf_reader() {
  // The static is initialised once, so a null result is kept too and a failed load is not tried
  // again.
  static modules::PdfPagesTextFunction* const entry =
      integrations::program_module_function<modules::PdfPagesTextFunction>(
          modules::kPdfTextModule, modules::kPdfTextEntry, "the PDF reader");
  return entry;
}

}  // namespace

bool is_pdf_child(const std::vector<std::string>& args) {
  return args.size() >= 2 && args[1] == kReadPdfFlag;
}

std::optional<std::string> pdf_pages_text(const std::string& bytes) {
  modules::PdfPagesTextFunction* read = pdf_reader();
  if (read == nullptr) return std::nullopt;
  std::string out;
  if (!read(bytes.data(), bytes.size(), &out)) return std::nullopt;
  return out;
}

int pdf_child_main(const std::vector<std::string>& args) {
  // The path is args[2], but is_pdf_child already accepts two arguments; the flag without a path
  // ends here with 1.
  if (args.size() < 3) return 1;
  const auto bytes = read_whole_file(args[2]);
  if (!bytes || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return 1;
  const auto text = pdf_pages_text(*bytes);
  if (!text) return 1;
  // A failed write is not the child's failure.
  integrations::write_all(STDOUT_FILENO, *text);
  return 0;
}

}  // namespace quillmark::app
