/*
 * Checks how quotes are saved, read and picked. with_quotes takes the profile as the editor opened
 * it, the editor's text with one quote per line, and the profile stored at the time of saving; the
 * difference between the first two is the student's edit, which is laid onto the third.
 * normalize_quotes turns a stored value into clean lines of text, and quote_for picks one by the
 * time.
 */
#include <gtest/gtest.h>

#include "domain/today/quotes.hpp"

namespace quotes_test {

using namespace quillmark::domain;

// The editor's text saved over the profile as it opened, with no other writer.
Profile saved_over(const Profile& p, std::string_view editor_text) {
  // One profile serves as both the opened and the stored one, so the merge has no foreign change
  // to respect.
  return quotes::with_quotes(p, editor_text, p);
}
std::vector<std::string> saved(std::string_view editor_text) {
  const Profile p = saved_over(Profile{}, editor_text);
  return p.extra.value("quotes", Json::array()).get<std::vector<std::string>>();
}
std::string numbered(int from, int to, std::string_view between = "\n") {
  std::string out;
  for (int i = from; i <= to; ++i) {
    if (i > from) out += between;
    out += "q" + std::to_string(i);
  }
  return out;
}

TEST(Quotes, SavingTrimsCutsAndKeepsThirty) {
  const std::string letters(250, 'a');
  const std::string emoji = "\xf0\x9f\x98\x80";  // two UTF-16 units
  struct Case {
    std::string text;
    std::vector<std::string> kept;
  };
  // The limit of 200 counts UTF-16 units. After 199 letters the two-unit emoji would reach 201 and
  // is dropped whole, not split; after 198 it fits exactly, and the b behind it is cut.
  const Case cases[] = {
      {"", {}},
      {"\n \n\t\r\n", {}},
      {"  Keep going  \r\nStay curious\n", {"Keep going", "Stay curious"}},
      {"\xef\xbb\xbf One step \xef\xbb\xbf\u3000", {"One step"}},  // byte-order marks and spaces
      {"\xef\xbb\xbf", {}},
      {letters, {std::string(200, 'a')}},
      {std::string(199, 'a') + emoji, {std::string(199, 'a')}},
      {std::string(198, 'a') + emoji + "b", {std::string(198, 'a') + emoji}},
      {"inner  spaces stay", {"inner  spaces stay"}},
  };
  for (const auto& c : cases) EXPECT_EQ(saved(c.text), c.kept) << c.text;

  // 35 quotes with blank lines between them: the first 30 quotes are kept.
  std::vector<std::string> first30;
  for (int i = 1; i <= 30; ++i) first30.push_back("q" + std::to_string(i));
  // The text has 69 lines, 35 quotes and 34 blanks. If blank lines counted towards the limit of
  // thirty, just 15 quotes would be kept.
  EXPECT_EQ(saved(numbered(1, 35, "\n \n")), first30);
}

TEST(Quotes, SavingKeepsTheRestOfTheProfile) {
  Profile p;
  p.username = "Ada";
  p.extra = Json{{"quotes", {"old"}}, {"termName", "Fall"}};
  // Blank text empties the list but leaves the quotes key in place, holding an empty array.
  const Profile next = saved_over(p, " ");
  EXPECT_EQ(next.username, "Ada");
  EXPECT_EQ(next.extra, (Json{{"quotes", Json::array()}, {"termName", "Fall"}}));
}

// The editor's lines written over the stored list: the members it does not show (no text, a blank
// text, past the thirtieth quote) stay in their places, a line left alone keeps its stored text.
TEST(Quotes, SavingKeepsWhatTheEditorCannotShowInItsPlace) {
  struct Case {
    const char* name;
    const char* stored;
    const char* editor;
    const char* saved;
  };
  // An added line is placed by its neighbours in the text: z stands before a, so it lands between
  // the null and a. A stored value that is no list shows no lines, so there a counts as a new
  // quote in a new array.
  const Case cases[] = {
      {"one line edited", R"(["First quote",{"by":"X","text":"Object quote"},7])",
       "First quote and more", R"(["First quote and more",{"by":"X","text":"Object quote"},7])"},
      {"a line removed before a member", R"(["a",{"by":"X"},"b"])", "b", R"([{"by":"X"},"b"])"},
      {"a line added at the end", R"(["a",7])", "a\nb", R"(["a",7,"b"])"},
      {"a line added first", R"([null,"a"])", "z\na", R"([null,"z","a"])"},
      {"every line removed", R"(["a",7,"b"])", "", "[7]"},
      {"a line left alone keeps its stored text", R"(["  Be kind  ","",3,"Rest"])",
       "Be kind\nRest now", R"(["  Be kind  ","",3,"Rest now"])"},
      {"a list that is no list", R"({"0":"a"})", "a", R"(["a"])"},
  };
  for (const auto& c : cases) {
    Profile p;
    p.extra = Json{{"quotes", Json::parse(c.stored)}};
    EXPECT_EQ(saved_over(p, c.editor).extra.at("quotes").dump(), c.saved) << c.name;
  }

  // Past the thirtieth quote nothing shows, and nothing there changes.
  Json many = Json::array();
  for (int i = 1; i <= 32; ++i) many.push_back("q" + std::to_string(i));
  Profile p;
  p.extra = Json{{"quotes", many}};
  Json want = many;
  want[0] = "first";
  // The editor holds thirty lines, first and q2 to q30. q31 and q32 are absent because they were
  // not shown, and must not be taken as removed.
  EXPECT_EQ(saved_over(p, "first\n" + numbered(2, 30)).extra.at("quotes"), want);
}

// The student's edit laid onto the quotes another writer stored after the editor opened: what
// they added, changed or removed stays so, beside the lines the student changed.
TEST(Quotes, SavingLaysTheEditOntoTheQuotesStoredNow) {
  struct Case {
    const char* name;
    const char* opened;  // the quotes the editor opened on; null: none stored
    const char* editor;
    const char* stored;  // the quotes stored at Save; null: none
    const char* saved;
  };
  // Where both sides touched a quote, the new wording survives: removing b does not remove the b2
  // that replaced it, and changing b to b2 brings it back though b was removed meanwhile. An
  // unchanged line follows the store, so when the whole list is gone just the edited a2 returns.
  const Case cases[] = {
      {"a quote appended meanwhile", R"(["a","b"])", "a2\nb", R"(["a","b","c"])",
       R"(["a2","b","c"])"},
      {"a line left alone, changed meanwhile", R"(["a","b"])", "a2\nb", R"(["a","b2"])",
       R"(["a2","b2"])"},
      {"a member the editor cannot show, changed meanwhile", R"(["a",7])", "a2", R"(["a",8])",
       R"(["a2",8])"},
      {"a line added beside one added meanwhile", R"(["a"])", "a\nz", R"(["a","c"])",
       R"(["a","c","z"])"},
      {"a line added between, the lines around it moved", R"(["a","b"])", "a\nx\nb",
       R"(["c","a","b"])", R"(["c","a","x","b"])"},
      {"a line removed, another removed meanwhile", R"(["a","b","c"])", "a\nc", R"(["a","c"])",
       R"(["a","c"])"},
      {"a line removed that was changed meanwhile", R"(["a","b"])", "a", R"(["a","b2"])",
       R"(["a","b2"])"},
      {"a line changed that was removed meanwhile", R"(["a","b","c"])", "a\nb2\nc", R"(["a","c"])",
       R"(["a","b2","c"])"},
      {"no quotes when it opened, some stored meanwhile", nullptr, "mine", R"(["theirs"])",
       R"(["theirs","mine"])"},
      {"the list removed meanwhile", R"(["a","b"])", "a2\nb", nullptr, R"(["a2"])"},
  };
  const auto profile = [](const char* quotes) {
    Profile p;
    p.username = "Ada";
    if (quotes != nullptr) p.extra = Json{{"quotes", Json::parse(quotes)}};
    return p;
  };
  for (const auto& c : cases) {
    const Profile next = quotes::with_quotes(profile(c.opened), c.editor, profile(c.stored));
    EXPECT_EQ(next.extra.at("quotes").dump(), c.saved) << c.name;
    EXPECT_EQ(next.username, "Ada") << c.name;
  }

  // Saved untouched: the quotes as stored, whatever they hold.
  const Profile stored = profile(R"({"0":"theirs"})");
  // Without an edit the stored value comes back as it is, even an object in place of a list; an
  // edit would start a new array there.
  EXPECT_EQ(quotes::with_quotes(profile(R"(["a"])"), "a", stored), stored);
}

TEST(Quotes, ReadingTheStoredList) {
  const Json mixed = Json::parse(R"([3, " Be kind ", null, "", ["x"], "Rest"])");
  EXPECT_EQ(quotes::normalize_quotes(&mixed), (std::vector<std::string>{"Be kind", "Rest"}));
  const Json object = Json{{"0", "a"}};
  EXPECT_TRUE(quotes::normalize_quotes(&object).empty());
  const Json text = "a quote";
  EXPECT_TRUE(quotes::normalize_quotes(&text).empty());
  EXPECT_TRUE(quotes::normalize_quotes(nullptr).empty());

  Json many = Json::array();
  // Odd numbers are quotes and even ones blank, so 40 members hold 20 quotes. Blanks do not use up
  // the limit of thirty, or reading would stop before q39.
  for (int i = 1; i <= 40; ++i) many.push_back(i % 2 ? Json("q" + std::to_string(i)) : Json(" "));
  const auto read = quotes::normalize_quotes(&many);
  ASSERT_EQ(read.size(), 20u);
  EXPECT_EQ(read.back(), "q39");
  Json long_one = Json::array({std::string(201, 'z')});
  EXPECT_EQ(quotes::normalize_quotes(&long_one), std::vector<std::string>{std::string(200, 'z')});
}

TEST(Quotes, QuoteOfTheTwoHourSlot) {
  const std::vector<std::string> three = {"a", "b", "c"};
  struct Case {
    Instant now;
    std::string want;
  };
  // The slot is the time in milliseconds divided by 7,200,000 and rounded down, then taken modulo
  // the list size. Rounding down matters before the epoch: -1 is slot -1, which wraps to index 2,
  // and -7,200,001 is slot -2, index 1.
  const Case own[] = {
      {0, "a"},          {7'199'999, "a"},  {7'200'000, "b"},
      {14'400'000, "c"}, {21'600'000, "a"}, {-1, "c"},  // the slot before the epoch
      {-7'200'000, "c"}, {-7'200'001, "b"},
  };
  for (const auto& c : own) EXPECT_EQ(quotes::quote_for(three, c.now), c.want) << c.now;

  EXPECT_EQ(quotes::quote_for({}, 0), "Small steps every day add up to big results.");
  EXPECT_EQ(quotes::quote_for({}, 7'200'000),
            "You don't have to be perfect, you just have to start.");
  EXPECT_EQ(quotes::quote_for({}, 9 * 7'200'000), "Show up, even when it's just for ten minutes.");
  // An empty list falls back to the ten built-in quotes, so slot 10 wraps to the first and slot -1
  // to the last.
  EXPECT_EQ(quotes::quote_for({}, 10 * 7'200'000), quotes::kBuiltInQuotes[0]);
  EXPECT_EQ(quotes::quote_for({}, -1), quotes::kBuiltInQuotes[9]);
}

}  // namespace quotes_test
