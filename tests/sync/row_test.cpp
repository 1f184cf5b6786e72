/*
 * Checks the text a Row is written to and the hash taken over such text. Single values go through
 * value_text(), which hands a bare value to write_value(); whole rows go through to_json(), whose
 * result hash_row() takes.
 */
#include "sync/row.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace quillmark::sync::row {
namespace row_test {

using nlohmann::json;

std::string value_text(const json& value) {
  std::string out;
  write_value(out, value);
  return out;
}

TEST(SyncRow, CanonicalTextKeepsRowOrderAndSortsNestedKeys) {
  EXPECT_EQ(Row{}.to_json(), "{}");
  const Row example{{"id", "t1"},
                    {"user_id", "u1"},
                    {"title", "Essay \"draft\""},
                    {"done", false},
                    {"score", 17.0}};
  EXPECT_EQ(example.to_json(),
            R"({"id":"t1","user_id":"u1","title":"Essay \"draft\"","done":false,"score":17})");
  EXPECT_EQ(hash::hash_row(example.to_json()), "fy3iphg3cb");

  // The keys go in as b, then a, and the text must list a first, while the row's own two columns
  // stay as b, then a.
  json nested = json::object();
  nested["b"] = 1;
  nested["a"] = json::array({nullptr, true});
  const Row ordered{{"b", 2}, {"a", nested}};
  EXPECT_EQ(ordered.to_json(), R"({"b":2,"a":{"a":[null,true],"b":1}})");
}

TEST(SyncRow, NumbersAreWrittenWithoutExponentOrNeedlessFraction) {
  struct Case {
    json value;
    const char* text;
  };
  // A whole double is padded with zeros after its shortest digits, so the double 2^60 ends in
  // 847000 where the integer 2^60 keeps its exact 846976. Negative zero loses its sign.
  const Case cases[] = {
      {17.0, "17"},
      {17, "17"},
      {-3.0, "-3"},
      {-0.0, "0"},
      {17.5, "17.5"},
      {0.1, "0.1"},
      {1e-7, "0.0000001"},
      {9007199254740992.0, "9007199254740992"},
      {std::ldexp(1.0, 60), "1152921504606847000"},
      {std::uint64_t{1} << 60, "1152921504606846976"},
      {1e21, "1000000000000000000000"},
      {std::int64_t{-42}, "-42"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_text(c.value), c.text) << c.value.dump();
}

TEST(SyncRow, StringsEscapeOnlyQuotesBackslashesAndControlCharacters) {
  // The literal is split after \x1f because a hex escape takes in every hex digit that follows,
  // and the next letter, c, is one.
  const std::string text =
      "a\tb\x1f"
      "c\x7f\u00e9/\\\"\x0b\b\f\r\n";
  EXPECT_EQ(value_text(text), "\"a\\tb\\u001fc\x7f\u00e9/\\\\\\\"\\u000b\\b\\f\\r\\n\"");
}

TEST(SyncRow, HashIsCyrb53OverUtf16Units) {
  EXPECT_EQ(hash::hash_row("abc"), "1dtlchkfkb1");
  EXPECT_EQ(hash::hash_row("{}"), "24xpth6jso7");
  EXPECT_EQ(hash::hash_row(""), "wvjl67o803");
  // An emoji counts as its surrogate pair, so it differs from the code point read as one unit.
  EXPECT_NE(hash::hash_row("\U0001F600"), hash::hash_row("\uF600"));
}

}  // namespace row_test
}  // namespace quillmark::sync::row
