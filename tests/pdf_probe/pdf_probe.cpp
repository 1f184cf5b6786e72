// The program in miniature for the handout tests. Started with the reader flag it is the PDF
// reader child. Otherwise it first does to its own program file what a package upgrade does
// while the program runs ("replace": a new file renamed over it; "remove": gone), then reads
// the PDF named after that as the window does, printing the first page's text (exit 0) or the
// message shown instead (exit 1).

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "app/features/imports/handout_pdf.hpp"
#include "app/life/pdf_child.hpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  namespace app = quillmark::app;
  const std::vector<std::string> args(argv, argv + argc);
  if (app::is_pdf_child(args)) return app::pdf_child_main(args);
  if (args.size() != 4) return 2;
  const fs::path self = args[1];
  std::error_code error;
  if (args[2] == "replace") {
    const fs::path next = self.string() + ".new";
    fs::copy_file(self, next, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(next, self, error);
  } else if (args[2] == "remove") {
    fs::remove(self, error);
  }
  if (error) return 2;
  const auto outcome = app::handout::read_pdf(args[3], app::handout::own_executable());
  if (const auto* pages = std::get_if<std::vector<quillmark::domain::handout::HandoutPage>>(&outcome);
      pages != nullptr && !pages->empty()) {
    std::fputs(pages->front().text.c_str(), stdout);
    return 0;
  }
  if (const auto* message = std::get_if<std::string>(&outcome)) std::fputs(message->c_str(), stdout);
  return 1;
}
