/*
 * Checks the row_json readers against the JSON library's own behaviour. Checklists, both
 * handwritten and generated from a fixed seed, go through read_subtasks and through a plain parse
 * with strict item reading, and the two must agree on what is refused as well as on the items. The
 * extra field is checked for full replacement of its old content.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/row_json.hpp"

namespace row_json_test {

using quillmark::domain::Json;
using quillmark::domain::Subtask;
namespace row_json = quillmark::storage::row_json;

// The checklist as the general reader sees it: the library's parse, then each item read strictly.
std::optional<std::vector<Subtask>> general_checklist(const std::string& text) {
  Json v;
  try {
    v = Json::parse(text);
  } catch (const Json::exception&) {
    return std::nullopt;
  }
  if (!v.is_array()) return std::nullopt;
  std::vector<Subtask> items;
  for (const Json& element : v) {
    auto item = quillmark::domain::read_subtask(element);
    // One bad item refuses the whole list, so no partial checklist is ever compared.
    if (!item) return std::nullopt;
    items.push_back(*item);
  }
  return items;
}

TEST(RowJson, ChecklistsReadAsTheGeneralReaderReadsThem) {
  // Brackets inside strings, reordered or surplus members and stray endings are where a reader
  // could drift from the library. The \x01 stands in its own literal because raw strings do not
  // process escapes; JSON forbids that byte unescaped in a string.
  std::vector<std::string> texts = {
      "[]",
      " [ ] ",
      R"([{"id":"s1","title":"Read","done":true}])",
      R"([{"id":"s1","title":"{Read}","done":false},{"id":"s{2","title":"[x]","done":true}])",
      R"([{"id":"","title":"","done":false}])",
      R"([{"id":"s1","title":"caf\u00e9 \"q\"","done":true}])",
      R"([{"id":"s1","title":"Read","done":true} ])",
      R"([{"title":"Read","id":"s1","done":true}])",
      R"([{"id":"s1","title":"Read","done":true,"note":1}])",
      R"([{"id":"s1","title":"Read","done":1}])",
      R"([{"id":"s1","title":"Read"}])",
      R"([{"id":"s1","title":"Read","done":true},])",
      R"([{"id":"s1","title":"Read","done":true}]x)",
      R"([{"id":"s1","title":"Read","done":true})",
      R"([{"id":"s1","title":"Re)"
      "\x01"
      R"(ad","done":true}])",
  };
  // The fixed seed gives the same lists on each run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  // These are mostly characters that need escaping or look like JSON structure. The two bytes of é
  // form one piece, so joined pieces remain valid UTF-8.
  static const char* pieces[] = {"a",  "{",  "}",        "[", "]",  ",",  ":",
                                 "\"", "\\", "\xC3\xA9", " ", "\n", "id", "done"};
  for (int i = 0; i < 300; ++i) {
    // Lists hold 0 to 6 items, so the empty list occurs too.
    std::vector<Subtask> items(rng() % 7);
    for (auto& s : items) {
      for (std::uint64_t n = rng() % 4; n > 0; --n) s.id += pieces[rng() % std::size(pieces)];
      for (std::uint64_t n = rng() % 8; n > 0; --n) s.title += pieces[rng() % std::size(pieces)];
      s.done = rng() % 2 == 0;
    }
    auto text = row_json::subtasks_text(items);
    ASSERT_TRUE(text);
    texts.push_back(*text);
    EXPECT_EQ(*row_json::read_subtasks(*text), items) << *text;
  }
  for (const auto& t : texts) {
    auto ours = row_json::read_subtasks(t);
    auto general = general_checklist(t);
    ASSERT_EQ(ours.has_value(), general.has_value()) << t;
    if (ours) {
      EXPECT_EQ(*ours, *general) << t;
    }
  }
}

TEST(RowJson, ExtraReplacesWhatTheFieldHeld) {
  struct Case {
    const char* text;
    const char* read;  // compact, or nothing when refused
  };
  // Here the last of two equal keys wins, giving {"a":2}, whereas kept values with a repeated
  // member are refused.
  const Case cases[] = {
      {"{}", "{}"},
      {" { } ", "{}"},
      {R"({"b":[1,2.5],"a":"x"})", R"({"a":"x","b":[1,2.5]})"},
      {R"({"a":1,"a":2})", R"({"a":2})"},
      {"[]", nullptr},
      {"\"x\"", nullptr},
      {"{", nullptr},
  };
  for (const auto& c : cases) {
    // The field starts filled so that a reader which merged would leave "stale" in the dump.
    Json field = Json{{"stale", true}};
    auto r = row_json::read_extra(c.text, field);
    if (c.read == nullptr) {
      EXPECT_FALSE(r) << c.text;
    } else {
      ASSERT_TRUE(r) << c.text << ": " << r.error().message();
      EXPECT_EQ(field.dump(), c.read) << c.text;
    }
  }
}

}  // namespace row_json_test
