#include <gtest/gtest.h>

#include "domain/grades/grade_form.hpp"
#include "domain/text/styled_text.hpp"

namespace styled_text_test {

using namespace quillmark::domain;

struct Case {
  const char* in;
  const char* out;
};

TEST(StyledText, BoldRunsAndEscapes) {
  const Case cases[] = {
      {"plain", "plain"},
      {"You need **92.0%** more", "You need <b>92.0%</b> more"},
      {"<b>hi</b> & \"q\"", "&lt;b&gt;hi&lt;/b&gt; &amp; &quot;q&quot;"},
      {"**<i>x</i>**", "<b>&lt;i&gt;x&lt;/i&gt;</b>"},
      // Unpaired marks: the text as typed, escaped.
      {"a **b <c>", "a **b &lt;c&gt;"},
      // A backslash keeps punctuation literal, marks included.
      {"\\*\\*x\\*\\* \\<", "**x** &lt;"},
      {"back\\slash", "back\\slash"},
      {"\u00C9t\u00E9 **\u00FC**", "\u00C9t\u00E9 <b>\u00FC</b>"},
      {"You need **82%** on the rest.", "You need <b>82%</b> on the rest."},
      {"**unclosed <b>", "**unclosed &lt;b&gt;"},
      {"a \\*\\* b", "a ** b"},
  };
  for (const auto& c : cases) EXPECT_EQ(styled_from_markdown(c.in), c.out) << c.in;
}

TEST(StyledText, LiteralsReadAsThemselves) {
  const Case cases[] = {
      {"B+", "B\\+"},
      {"A-", "A\\-"},
      {"C", "C"},
      {"\\`*_{}[]()#+-.!|<>~", "\\\\\\`\\*\\_\\{\\}\\[\\]\\(\\)\\#\\+\\-\\.\\!\\|\\<\\>\\~"},
      {"\u00C9:=\"'$", "\u00C9:=\"'$"}};
  for (const auto& c : cases) EXPECT_EQ(markdown_literal(c.in), c.out) << c.in;
  // Whatever a name holds, written through both it comes out as its own escaped text.
  for (const char* name : {"**Bio**", "<b>Chem</b>", "A\\*B", "R&D *1*"}) {
    std::string escaped;
    for (char ch : std::string(name)) {
      escaped += ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '&' ? "&amp;" : std::string(1, ch);
    }
    EXPECT_EQ(styled_from_markdown(markdown_literal(name)), escaped) << name;
  }
}

// A synced class name with marks of its own never makes the budget sentence bold or styled.
TEST(StyledText, BudgetSentenceShowsClassNameAsText) {
  const auto over = grade_form::budget("**Bio** <i>1</i>", 90, 20);
  EXPECT_TRUE(styled_from_markdown(over.message)
                  .starts_with("This puts **Bio** &lt;i&gt;1&lt;/i&gt; at <b>110%</b> of its"))
      << over.message;
  const auto first = grade_form::budget("Lab *A*", 0, 10);
  EXPECT_EQ(styled_from_markdown(first.message).find("<b>"), std::string::npos);
  EXPECT_NE(styled_from_markdown(first.message).find("Lab *A*"), std::string::npos);
}

}  // namespace styled_text_test
