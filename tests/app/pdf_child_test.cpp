/*
 * Checks how the program recognises a PDF child's command line, extracts page text, and exits with
 * 1 on failure, using PDFs that make_pdf builds in memory.
 */
#include "app/life/pdf_child.hpp"

#include <gtest/gtest.h>

#include "app/pdf_samples.hpp"

namespace quillmark::app {
namespace pdf_child_test {

// Strips only trailing newlines and spaces, so a stray form feed still shows up in the comparison.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

TEST(PdfChild, OnlyTheExactFirstArgumentSelectsTheChild) {
  EXPECT_TRUE(is_pdf_child({"quillmark", "--quillmark-read-pdf", "a.pdf"}));
  // The flag alone selects the child; the missing path is refused later, when pdf_child_main
  // returns 1.
  EXPECT_TRUE(is_pdf_child({"quillmark", "--quillmark-read-pdf"}));
  EXPECT_FALSE(is_pdf_child({"quillmark", "--sample", "--quillmark-read-pdf", "a.pdf"}));
  EXPECT_FALSE(is_pdf_child({"quillmark", "--quillmark-read-pdf=a.pdf"}));
  EXPECT_FALSE(is_pdf_child({"quillmark"}));
}

TEST(PdfChild, PagesAreJoinedByOneFormFeed) {
  const auto text = pdf_pages_text(testing::make_pdf({"First page", "Second page", "Third page"}));
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t ff; (ff = text->find('\f', start)) != std::string::npos; start = ff + 1) {
    pages.push_back(trimmed(text->substr(start, ff - start)));
  }
  // What follows the last form feed is the last page, so "A\fB\f" would give a third, empty entry
  // and fail.
  pages.push_back(trimmed(text->substr(start)));
  EXPECT_EQ(pages, (std::vector<std::string>{"First page", "Second page", "Third page"}));
}

TEST(PdfChild, ADocumentWithoutPagesGivesNothing) {
  const auto text = pdf_pages_text(testing::make_pdf({}));
  // No pages is a success with empty text, unlike the nullopt for unreadable input.
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "");
}

TEST(PdfChild, FailuresExitWithOne) {
  EXPECT_FALSE(pdf_pages_text("plain text, not a PDF").has_value());
  EXPECT_EQ(pdf_child_main({"quillmark", "--quillmark-read-pdf"}), 1);
  EXPECT_EQ(pdf_child_main({"quillmark", "--quillmark-read-pdf", "/nonexistent/handout.pdf"}), 1);
}

}  // namespace pdf_child_test
}  // namespace quillmark::app
