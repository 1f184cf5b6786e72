/*
 * Checks a JSON reader from two sides: against the general JSON library, and its parse path
 * against its parse_stepwise path. Hand-picked texts, accepted and refused, are followed by
 * thousands drawn from fixed seeds. The library comparison goes through dumped text, with an empty
 * optional for a refusal, while the two paths are compared value by value, down to the kind of
 * number, and by error message. The other tests pin down the handling of repeated names, the
 * nesting cap and how parse_into replaces what its target held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "domain/core/json_limits.hpp"
#include "storage/json_reader.hpp"

namespace json_reader_test {

using quillmark::domain::Json;
using namespace quillmark::storage::json_reader;

// What the general JSON library makes of a text: its compact form, or nothing when it refuses.
std::optional<std::string> library(const std::string& text) {
  try {
    // The base exception type matters: a malformed text and a number out of range such as 1e400
    // throw different derived types, and both count as a refusal.
    return Json::parse(text).dump();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> ours(const std::string& text) {
  // LastWins is the policy that matches the library, which keeps the later of two members with one
  // name.
  auto v = parse(text, Duplicates::LastWins);
  if (!v) return std::nullopt;
  return v->dump();
}

Json random_value(std::mt19937_64& rng, int depth) {
  // Kinds 7 and 8 are the containers. From depth 4 on only 0 to 6 can be drawn, so the recursion
  // ends there, and a caller passing 4 gets a scalar.
  std::uniform_int_distribution<int> kind(0, depth > 3 ? 6 : 8);
  switch (kind(rng)) {
    case 0: return nullptr;
    case 1: return rng() % 2 == 0;
    // The random shift spreads the magnitudes from a few bits to the full 64, and the signed type
    // keeps negative numbers in the mix.
    case 2: return static_cast<std::int64_t>(rng()) >> (rng() % 64);
    case 3: return rng() >> (rng() % 64);
    case 4:
      // The exponent runs from -100 to 99, so the result stays below about 2^163 and is always
      // finite. An infinity would be dumped as null and lose its value.
      return std::ldexp(static_cast<double>(static_cast<std::int64_t>(rng())),
                        static_cast<int>(rng() % 200) - 100);
    case 5:
    case 6: {
      // Each piece is a complete UTF-8 sequence, so any joining of them is valid text that dump
      // accepts.
      static const char* pieces[] = {
          "a",    "Zz",  " ",    "\"",       "\\",           "/",
          "\n",   "\t",  "\x01", "\xC3\xA9", "\xE2\x80\x99", "\xF0\x9F\x98\x80",
          "\x7F", "key", "{}",   "[1]"};
      std::string s;
      for (std::uint64_t n = rng() % 6; n > 0; --n) s += pieces[rng() % std::size(pieces)];
      return s;
    }
    case 7: {
      Json a = Json::array();
      for (std::uint64_t n = rng() % 5; n > 0; --n) a.push_back(random_value(rng, depth + 1));
      return a;
    }
    default: {
      Json o = Json::object();
      for (std::uint64_t n = rng() % 5; n > 0; --n) {
        std::string key = std::string("k").append(std::to_string(rng() % 20));
        if (rng() % 3 == 0) key += "\xC3\xA9";
        // A key drawn twice overwrites its earlier value, so a dumped value never repeats a name
        // within an object.
        o[key] = random_value(rng, depth + 1);
      }
      return o;
    }
  }
}

// Same kinds and values all the way down, members in the same order: the library's own equality
// takes 1 for 1.0 and a signed number for an unsigned one.
bool identical(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    // The sizes are compared first because this form of std::equal reads as many elements from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), identical);
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // Both iterators move in step, and only x is tested for the end, which relies on the size
    // check above.
    for (auto x = a.items().begin(), y = b.items().begin(); x != a.items().end(); ++x, ++y) {
      if (x.key() != y.key() || !identical(x.value(), y.value())) return false;
    }
    return true;
  }
  return a == b;
}

// A JSON text whose objects name their members in any order, sometimes twice.
std::string random_text(std::mt19937_64& rng, int depth) {
  // Beyond depth 4 only the two scalar cases remain, which bounds the nesting.
  switch (rng() % (depth > 4 ? 2 : 4)) {
    case 0:
    case 1: return random_value(rng, 4).dump();
    case 2: {
      std::string out = "[";
      for (std::uint64_t n = rng() % 4; n > 0; --n) {
        out += random_text(rng, depth + 1);
        // n counts down, so with three elements a comma follows at 3 and 2 but not at 1.
        if (n > 1) out += ',';
      }
      return out + "]";
    }
    default: {
      // The escaped name decodes to a, so it collides with the plain one only once the escape has
      // been read.
      static const char* names[] = {"\"a\"", "\"b\"",       "\"completedAt\"",
                                    "\"\"",  "\"\\u0061\"", "\"\xC3\xA9\""};
      std::string out = "{";
      for (std::uint64_t n = rng() % 5; n > 0; --n) {
        out += names[rng() % std::size(names)];
        out += rng() % 4 == 0 ? " : " : ":";
        out += random_text(rng, depth + 1);
        if (n > 1) out += ',';
      }
      return out + "}";
    }
  }
}

// Both of the reader's paths give the same value, or fail with the same message.
void expect_paths_agree(const std::string& text) {
  for (Duplicates d : {Duplicates::LastWins, Duplicates::Refuse}) {
    auto built = parse(text, d);
    auto stepped = parse_stepwise(text, d);
    // A mismatch leaves this helper here, before the code below reads a value or an error that one
    // side does not have.
    ASSERT_EQ(built.has_value(), stepped.has_value()) << "[" << text << "]";
    if (built) {
      EXPECT_TRUE(identical(*built, *stepped))
          << "[" << text << "] " << built->dump() << " vs " << stepped->dump();
    } else {
      EXPECT_EQ(built.error(), stepped.error()) << "[" << text << "]";
    }
  }
}

TEST(JsonReader, AgreesWithTheGeneralLibrary) {
  const char* texts[] = {
      "{}",
      "[]",
      " [ ] ",
      "null",
      "true",
      "false",
      "0",
      "-0",
      "-0.0",
      "1.5e3",
      "1E-3",
      "-12",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "1e-400",
      "4.9406564584124654e-324",
      "0.1",
      "123456789012345678901234567890",
      R"("\u00e9\ud83d\ude00\/")",
      R"({"b":1,"a":[true,{"c":null}]})",
      "{\"a\":1,\"a\":2}",
      "\t\r\n{ \"x\" : [ 1 , 2 ] }\n",
      "\xEF\xBB\xBF[1]",
      R"("\b\f\n\r\t\"\\")",
      // refused
      "",
      " ",
      "{",
      "}",
      "[",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{1:2}",
      "{\"a\":}",
      "[1 2]",
      "1 2",
      "01",
      "-01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "1e+",
      "tru",
      "nul",
      "True",
      "NaN",
      "Infinity",
      "1e400",
      "-1e400",
      "\"\\x\"",
      "\"\\u12\"",
      "\"\\ud800\"",
      "\"\\ud800\\u0041\"",
      "\"\\udc00\"",
      "\"a\nb\"",
      "\"\x01\"",
      "\"abc",
      "[1]x",
      "{\"a\":1}}",
      "[\"a\",]",
  };
  for (const char* t : texts) EXPECT_EQ(ours(t), library(t)) << "[" << t << "]";

  std::mt19937_64 rng(20260914);
  for (int i = 0; i < 3000; ++i) {
    const Json v = random_value(rng, 0);
    const std::string compact = v.dump();
    const std::string pretty = v.dump(i % 3);
    // The dump must come back byte for byte, which also shows that numbers survive the round trip.
    EXPECT_EQ(ours(compact), compact);
    EXPECT_EQ(ours(pretty), library(pretty));
    // Cut short, every prefix is refused by both (or accepted by both).
    const std::string cut = compact.substr(0, rng() % (compact.size() + 1));
    // The cut may be empty, whole, or inside a UTF-8 sequence. A cut number can still be valid:
    // 123 shortened to 12 is accepted.
    EXPECT_EQ(ours(cut), library(cut)) << cut;
  }
}

TEST(JsonReader, DuplicateMembers) {
  EXPECT_EQ(ours(R"({"a":1,"b":2,"a":3})"), R"({"a":3,"b":2})");
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"a":1,"a":2})", "duplicate field `a`"},
      {R"([{"id":"x"},{"id":"y","title":"t","id":"z"}])", "duplicate field `id`"},
      {R"({"outer":{"k":[],"k":{}}})", "duplicate field `k`"},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text, Duplicates::Refuse);
    ASSERT_FALSE(v) << c.text;
    // Only the phrase naming the field is looked for, so the message may carry more around it.
    EXPECT_NE(v.error().find(c.error), std::string::npos) << v.error();
  }
  // Names are tracked per object: the same name in two sibling objects is no duplicate.
  EXPECT_TRUE(parse(R"([{"a":1},{"a":2}])", Duplicates::Refuse));
}

// Copying or writing a value recurses once per level: deeper than the shared cap is refused.
TEST(JsonReader, NestingUpToTheSharedCap) {
  const auto nested = [](std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
  };
  // The cap is inclusive: exactly kMaxJsonDepth levels are read, and one more is refused.
  auto v = parse(nested(quillmark::domain::kMaxJsonDepth), Duplicates::LastWins);
  ASSERT_TRUE(v) << v.error();
  EXPECT_TRUE(v->is_array());
  for (const std::size_t levels : {quillmark::domain::kMaxJsonDepth + 1, std::size_t{100'000}}) {
    // The braces deduce one function pointer type, so both functions must keep the same signature
    // and have no overloads.
    for (const auto& read : {parse, parse_stepwise}) {
      auto deep = read(nested(levels), Duplicates::LastWins);
      ASSERT_FALSE(deep) << levels;
      EXPECT_NE(deep.error().find("nesting too deep"), std::string::npos) << deep.error();
    }
  }
  // The explicit length keeps the zero byte and what follows it. Without it the string would end
  // after the first {} and be accepted.
  EXPECT_FALSE(parse(std::string("{}\0{}", 5), Duplicates::LastWins));
}

TEST(JsonReader, BuiltValuesMatchTheStepwiseReader) {
  const std::string nested_64 = std::string(64, '[') + std::string(64, ']');
  const std::string nested_65 = std::string(65, '[') + "1" + std::string(65, ']');
  std::string objects_deep;
  // Seventy objects around an array holding one more object make 72 levels.
  for (int i = 0; i < 70; ++i) objects_deep += "{\"k\":";
  objects_deep += "[1,{\"z\":2,\"a\":3}]" + std::string(70, '}');
  const std::string texts[] = {
      "{}",
      "[]",
      "{ }",
      " [ ] ",
      "null",
      "-0",
      "-0.0",
      "1.5e3",
      "-12",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "\"\\u00e9\\ud83d\\ude00\"",
      R"({"createdAt":"2026-08-20T10:00:00Z","reminder":true,"remindLeads":[60,1440]})",
      // Members that SQL appended out of order, and names given twice.
      R"({"reminder":true,"completedAt":"2026-09-14T13:05:00Z"})",
      R"({"c":1,"a":[2],"b":{"y":1,"x":2}})",
      R"({"a":1,"a":2})",
      R"({"b":1,"a":2,"b":3})",
      R"({"a":{"k":[],"k":{}}})",
      R"({"a":{"x":1},"a":{"y":2}})",
      R"({"":0,"a":1,"a":2})",
      R"({"é":1,"é":2})",
      R"([[1,[2,[3]]],[],[[]],{"a":[1,2,{"b":[3,[4,5]]}]},"s"])",
      "[1,\"two\",3.0,null,true,false,[{}]]",
      " \t\r\n{ \"x\" : [ 1 , { } , [ ] ] , \"y\" : null }\n",
      "\xEF\xBB\xBF{\"a\":1}",
      "\xEF\xBB\xBF[1, 2]",
      nested_64,
      nested_65,
      objects_deep,
      // refused
      "",
      "{",
      "[",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{1:2}",
      "{\"a\":}",
      "[1 2]",
      "01",
      "1e400",
      "{\"a\":[1,2}",
      "[{\"a\":1]",
      "{\"a\":1}}",
      "{\"b\":1,\"a\":\"\\x\"}",
      "{\"a\":1,\"a\":tru}",
      "[[1,2],[3,",
      std::string(65, '[') + "x" + std::string(65, ']'),
  };
  // This asks for agreement alone: a text both paths refuse with the same message passes too.
  for (const std::string& t : texts) expect_paths_agree(t);

  std::mt19937_64 rng(20261001);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = random_text(rng, 0);
    expect_paths_agree(text);
    // Prefixes make the paths fail at arbitrary points, where their messages must still match.
    expect_paths_agree(text.substr(0, rng() % (text.size() + 1)));
  }
}

TEST(JsonReader, ReadingIntoAValueReplacesIt) {
  struct Case {
    Json before;
    const char* text;
    const char* after;  // as the general library reads it
  };
  const Case cases[] = {
      {Json{{"stale", 1}}, R"({"a":1})", R"({"a":1})"},
      {Json{{"stale", 1}}, "{}", "{}"},
      {Json{{"stale", 1}}, "[1]", "[1]"},
      {Json("text"), R"({"a":[]})", R"({"a":[]})"},
      {Json(), "{}", "{}"},
      // Given up part way (a name given twice) and read again from the start.
      {Json{{"stale", 1}}, R"({"z":[1,2],"a":1,"z":3})", R"({"a":1,"z":3})"},
  };
  for (const auto& c : cases) {
    // Each case reads into a copy that already holds a value, so a leftover such as stale would
    // show in the comparison.
    Json target = c.before;
    auto r = parse_into(c.text, Duplicates::LastWins, target);
    ASSERT_TRUE(r) << c.text << ": " << r.error();
    EXPECT_TRUE(identical(target, Json::parse(c.after))) << c.text << " gave " << target.dump();
  }
  Json target = Json{{"stale", 1}};
  // Under Refuse a repeated name is the final result, whereas the last case above reads one
  // successfully under LastWins.
  auto refused = parse_into(R"({"a":1,"a":2})", Duplicates::Refuse, target);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("duplicate field `a`"), std::string::npos) << refused.error();
}

}  // namespace json_reader_test
