#include <gtest/gtest.h>

#include "domain/classes/initials.hpp"

namespace initials_test {

using namespace quillmark::domain;

TEST(ClassInitials, SignificantWordsFirst) {
  const struct {
    const char* name;
    const char* initials;
  } cases[] = {
      {"Intro to Computer Science 101", "CS"},
      {"Calculus II", "CA"},
      {"Art & Design", "AD"},
      {"Organic Chemistry 2B", "OC"},
      {"101", "10"},
      {"", "?"},
      {" \u3000 ", "?"},
      {"&", "&"},
      {"IV", "IV"},                         // only insignificant words: use them all
      {"Topics in Advanced Optics", "OP"},  // one significant word: its first two letters
      {"History of the 2nd World War", "H2"},
      {"Physics 12AB", "P1"},  // two letters after the number: significant
      {"Bio-Chem", "BC"},
      {"Mixed\u2014Media", "MM"},
      {"Data/Systems: (Lab)", "DS"},
      {"C++ Programming", "CP"},
      {"A.P. U.S. History", "AU"},
      {"économie politique", "ÉP"},
      {"straße", "ST"},
      {"ßeta", "SSE"},  // full upper-case mapping
      {"INTRODUCTION TO Music", "MU"},
      {"x", "X"},
  };
  for (const auto& c : cases) EXPECT_EQ(class_initials(c.name), c.initials) << c.name;
}

}  // namespace initials_test
