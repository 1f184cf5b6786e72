/*
 * Pins down how a profile document is cleaned into a database row and how a pulled row is turned
 * back into document keys. Most tests are tables of one odd input and its expected output, looked
 * up through helpers that tell a missing column or key (kAbsent) from one holding null. Feeds and
 * quotes are also tested directly through their cleaning functions, as is the text cutting by
 * UTF-16 units. The two directions differ in places: a theme goes out as written, but an unknown
 * one comes in as light.
 */
#include "sync/profile_rows.hpp"

#include <gtest/gtest.h>

#include "sync/columns.hpp"
#include "sync/row_lookup.hpp"

namespace quillmark::sync::map {
namespace profile_rows_test {

using nlohmann::json;
using row_lookup::column;
using row_lookup::key;
using row_lookup::kAbsent;

// An empty document still yields a nearly full row, so a missing key is sent as its default or as
// null. username and theme have no default and are left out altogether.
TEST(ProfileRows, EmptyDocumentGivesTheEighteenDefaults) {
  const row::Row r = profile_to_row(json::object(), "u1");
  const json expected = {{"user_id", "u1"},
                         {"avatar_url", nullptr},
                         {"accent", "babypink"},
                         {"style", "soft"},
                         {"post_class_nudge", true},
                         {"quiet_start", nullptr},
                         {"quiet_end", nullptr},
                         {"finals_date", nullptr},
                         {"grade_scale", nullptr},
                         {"term_start", nullptr},
                         {"term_end", nullptr},
                         {"term_name", nullptr},
                         {"term_setup_prompted", false},
                         {"import_feeds", json::array()},
                         {"custom_scale", json::array()},
                         {"quotes", json::array()},
                         {"attention_days", 3},
                         {"pings_read_at", nullptr}};
  // The loop below looks columns up by name and would miss an extra one; the count rules that out.
  ASSERT_EQ(r.entries().size(), 18U);
  for (const auto& [name, value] : expected.items()) EXPECT_EQ(column(r, name), value) << name;
  EXPECT_EQ(column(r, "username"), kAbsent);
  EXPECT_EQ(column(r, "theme"), kAbsent);
}

TEST(ProfileRows, FullRowFollowsTheTableColumnOrder) {
  // Setting the two keys that have no default is what makes the row cover the whole table.
  const json doc = {{"username", "sam"}, {"theme", "dark"}};
  const row::Row r = profile_to_row(doc, "u1");
  const auto cols = *columns::table_columns("profiles");
  // An assertion that ends the test, since the loop would otherwise index past the end of a
  // shorter row.
  ASSERT_EQ(r.entries().size(), cols.size());
  for (std::size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(r.entries()[i].first, cols[i]);
}

// Each document holds one key, so the column checked depends on that value alone.
TEST(ProfileRows, ValuesAreCleanedOnTheWayOut) {
  struct Case {
    const char* name;
    json doc;
    const char* column;
    json sent;
  };
  // The rules differ by column. The nudge is turned off by a real false alone, so null, 0 and
  // "false" all send true, whereas the prompted flag follows truthiness: "no" is true and 0 is
  // false. Attention days must be stored as an integer, so 4.0 falls back to 3 just as 5 does. A
  // ping time is cut to whole milliseconds, 1.7 becoming .001Z, and zero or less is sent as null.
  // Instants keep their date part.
  const Case cases[] = {
      {"ocean kept", {{"accent", "ocean"}}, "accent", "ocean"},
      {"capital ocean", {{"accent", "Ocean"}}, "accent", "babypink"},
      {"theme as written", {{"theme", "midnight"}}, "theme", "midnight"},
      {"nudge null", {{"postClassNudge", nullptr}}, "post_class_nudge", true},
      {"nudge zero", {{"postClassNudge", 0}}, "post_class_nudge", true},
      {"nudge text false", {{"postClassNudge", "false"}}, "post_class_nudge", true},
      {"nudge false", {{"postClassNudge", false}}, "post_class_nudge", false},
      {"finals empty", {{"finalsDate", ""}}, "finals_date", nullptr},
      {"finals number", {{"finalsDate", 20260101}}, "finals_date", nullptr},
      {"finals instant", {{"finalsDate", "2026-05-01T10:00:00Z"}}, "finals_date", "2026-05-01"},
      {"term start instant", {{"termStart", "2026-01-12T00:00"}}, "term_start", "2026-01-12"},
      {"prompted word no", {{"termSetupPrompted", "no"}}, "term_setup_prompted", true},
      {"prompted zero", {{"termSetupPrompted", 0}}, "term_setup_prompted", false},
      {"attention 4", {{"attentionDays", 4}}, "attention_days", 4},
      {"attention 4.0", {{"attentionDays", 4.0}}, "attention_days", 3},
      {"attention text", {{"attentionDays", "4"}}, "attention_days", 3},
      {"attention 5", {{"attentionDays", 5}}, "attention_days", 3},
      {"pings zero", {{"pingsReadAt", 0}}, "pings_read_at", nullptr},
      {"pings negative", {{"pingsReadAt", -5}}, "pings_read_at", nullptr},
      {"pings text", {{"pingsReadAt", "5"}}, "pings_read_at", nullptr},
      {"pings fraction", {{"pingsReadAt", 1.7}}, "pings_read_at", "1970-01-01T00:00:00.001Z"},
      {"grade scale any", {{"gradeScale", "simple"}}, "grade_scale", "simple"},
      {"scale not array", {{"customScale", "A"}}, "custom_scale", json::array()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(column(profile_to_row(c.doc, "u"), c.column), c.sent) << c.name;
  }
}

// Both ends are converted to numbers, rounded and then checked; if either fails or the two are
// equal, both columns are null, so half a span is never sent.
TEST(ProfileRows, QuietHoursAreTwoDistinctMinutesOfTheDay) {
  struct Case {
    const char* name;
    json hours;
    json start;
    json end;
  };
  // Rounding comes before the checks: 1439.6 becomes 1440 and leaves the day, while 59.5 and 60.4
  // both become 60 and are no longer distinct. A start later than the end is fine, as in 1320 to
  // 420. A null end counts as 0, but a missing end voids the pair.
  const Case cases[] = {
      {"night span", {{"start", 1320}, {"end", 420}}, 1320, 420},
      {"both zero", {{"start", 0}, {"end", 0}}, nullptr, nullptr},
      {"rounds past the day", {{"start", 1439.6}, {"end", 60}}, nullptr, nullptr},
      {"rounds half up", {{"start", 59.5}, {"end", 60.4}}, nullptr, nullptr},
      {"text start", {{"start", "600"}, {"end", 1020}}, 600, 1020},
      {"boolean start", {{"start", true}, {"end", 5}}, 1, 5},
      {"clock text", {{"start", "10:00"}, {"end", 5}}, nullptr, nullptr},
      {"missing end", {{"start", 10}}, nullptr, nullptr},
      {"null end is midnight", {{"start", 10}, {"end", nullptr}}, 10, 0},
      {"negative", {{"start", -1}, {"end", 5}}, nullptr, nullptr},
      {"array", {{"start", json::array()}, {"end", 5}}, nullptr, nullptr},
      {"not an object", json::array({1, 2}), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const row::Row r = profile_to_row({{"quietHours", c.hours}}, "u");
    EXPECT_EQ(column(r, "quiet_start"), c.start) << c.name;
    EXPECT_EQ(column(r, "quiet_end"), c.end) << c.name;
  }
}

// The label is taken as JSON rather than text, so a caller can pass a value of another type.
json feed(const std::string& id, const std::string& url, json label = "L") {
  return {{"id", id}, {"url", url}, {"label", std::move(label)}, {"lastSyncedAt", 7}};
}

// Rejected entries don't use up the limit of five: the repeated id, the webcal and ftp addresses,
// the empty id and the bare number are skipped, and b to e still fit after a.
TEST(ProfileRows, FeedsKeepFiveValidWebFeedsEachIdOnce) {
  json feeds = json::array();
  feeds.push_back(feed("a", "https://a.example/cal.ics"));
  feeds.push_back(feed("a", "https://other.example/x.ics"));
  feeds.push_back(feed("w", "webcal://b.example/x.ics"));
  feeds.push_back(feed("f", "ftp://b.example/x.ics"));
  feeds.push_back(feed("", "https://b.example/x.ics"));
  feeds.push_back(42);
  // With a already kept, b, c, d and e fill the five places, so f2 and g fall off the end.
  for (const char* id : {"b", "c", "d", "e", "f2", "g"}) {
    feeds.push_back(feed(id, std::string("https://") + id + ".example/"));
  }
  const json kept = clean_feeds(&feeds);
  std::vector<std::string> ids;
  for (const json& f : kept) ids.push_back(f["id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // Of two feeds with the same id the first one stays, address included.
  EXPECT_EQ(kept[0]["url"], "https://a.example/cal.ics");
}

// Covers what happens to a feed that is kept: the label is trimmed, shortened or replaced and the
// sync time checked, while the address is passed on exactly as written.
TEST(ProfileRows, FeedLabelsAndSyncTimesAreCleaned) {
  struct Case {
    const char* name;
    json element;
    json label;
    json last_synced;
  };
  const std::string seventy(70, 'x');
  const Case cases[] = {
      {"upper-case scheme kept as written",
       {{"id", "1"}, {"url", "HTTPS://Cal.Example.com/a"}, {"label", "School"}},
       "School",
       0},
      {"blank label takes the host without www",
       {{"id", "1"}, {"url", "https://www.Uni.example/a"}, {"label", "   "}},
       "uni.example",
       0},
      {"byte-order mark trimmed",
       {{"id", "1"}, {"url", "https://x.example/"}, {"label", "\xEF\xBB\xBF Term \xEF\xBB\xBF"}},
       "Term",
       0},
      {"long label cut",
       {{"id", "1"}, {"url", "https://x.example/"}, {"label", seventy}},
       std::string(60, 'x'),
       0},
      {"no host", {{"id", "1"}, {"url", "http://"}}, "Calendar feed", 0},
      {"text sync time",
       {{"id", "1"}, {"url", "https://x.example/"}, {"lastSyncedAt", "5"}},
       "x.example",
       0},
      {"fractional sync time kept",
       {{"id", "1"}, {"url", "https://x.example/"}, {"lastSyncedAt", 1.5}},
       "x.example",
       1.5},
  };
  for (const Case& c : cases) {
    const json feeds = json::array({c.element});
    const json kept = clean_feeds(&feeds);
    // kept[0] below needs an element, so a feed dropped by mistake ends the test here.
    ASSERT_EQ(kept.size(), 1U) << c.name;
    EXPECT_EQ(kept[0]["label"], c.label) << c.name;
    EXPECT_EQ(kept[0]["lastSyncedAt"], c.last_synced) << c.name;
    EXPECT_EQ(kept[0]["url"], c.element["url"]) << c.name;
  }
}

TEST(ProfileRows, QuotesAreTrimmedCutAndCapped) {
  // The blank and the number are dropped, which leaves the long quote and " kept " ahead of the 35
  // generated ones.
  json quotes = json::array({"  ", 12, std::string(250, 'q'), " kept "});
  for (int i = 0; i < 35; ++i) quotes.push_back("q" + std::to_string(i));
  const json kept = clean_quotes(&quotes);
  // The limit counts the quotes that survive: two plus q0 to q27 make 30, so q27 sits at index 29
  // and q28 to q34 are cut.
  ASSERT_EQ(kept.size(), 30U);
  EXPECT_EQ(kept[0], std::string(200, 'q'));
  EXPECT_EQ(kept[1], "kept");
  EXPECT_EQ(kept[2], "q0");
  EXPECT_EQ(kept[29], "q27");

  // The emoji would take units 200 and 201. Cutting at 200 would leave half of it, so it goes
  // entirely and 199 letters remain.
  const json emoji_at_edge = json::array({std::string(199, 'a') + "\xF0\x9F\x98\x80"});
  EXPECT_EQ(clean_quotes(&emoji_at_edge)[0], std::string(199, 'a'));
  const json not_array = "quote";
  // Text in place of an array and a null pointer both give an empty array, so the caller needs no
  // check of its own.
  EXPECT_EQ(clean_quotes(&not_array), json::array());
  EXPECT_EQ(clean_quotes(nullptr), json::array());
}

// The limit counts UTF-16 units although the text is UTF-8, so neither bytes nor characters give
// the right length.
TEST(ProfileRows, CutUnitsNeverSplitsACharacter) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string kept;
  };
  const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units
  // A smile with limit 1 gives an empty string because it needs two units. "é" is two bytes but
  // one unit, so with limit 2 it fits and the smile after it, reaching 3, does not.
  const Case cases[] = {
      {"abc", 5, "abc"},       {"abc", 2, "ab"},      {smile + "a", 1, ""},
      {smile + "a", 2, smile}, {"é" + smile, 2, "é"}, {"", 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cut_units(c.text, c.limit), c.kept) << c.text;
}

TEST(ProfileRows, CustomScaleTravelsAsBandsHighestFirst) {
  // Given lowest first on purpose, so that an unsorted result would show.
  const json scale = json::array({{{"letter", "B"}, {"min", 80}, {"points", 3}},
                                  {{"letter", "A"}, {"min", 90}, {"points", 4}}});
  const json sent = column(profile_to_row({{"customScale", scale}}, "u"), "custom_scale");
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0]["letter"], "A");
  // The JSON library compares integers and floats by value, so this checks the number 90 and not
  // how it is stored.
  EXPECT_EQ(sent[0]["min"], 90.0);
  EXPECT_EQ(sent[1]["points"], 3.0);

  // Reading sorts as well: the unsorted scale comes back equal to the one sent. An empty array or
  // a plain text leaves the key out instead of storing an empty scale.
  EXPECT_EQ(key(row_to_profile({{"custom_scale", scale}}), "customScale"), sent);
  EXPECT_EQ(key(row_to_profile({{"custom_scale", json::array()}}), "customScale"), kAbsent);
  EXPECT_EQ(key(row_to_profile({{"custom_scale", "x"}}), "customScale"), kAbsent);
}

// Null is not treated alike everywhere: a null finals date stays as null, while a null grade scale
// or term name removes the key.
TEST(ProfileRows, PulledRowBecomesProfileKeys) {
  struct Case {
    const char* name;
    json row;
    const char* key;
    json value;
  };
  // One null quiet end is read as 0, so null and 420 give 0 to 420, but two nulls or two missing
  // columns make quietHours itself null. Ping times turn back into milliseconds, 1.5 seconds
  // giving 1500, and the epoch counts as never read, which matches sending 0 as null. style and
  // user_id are not carried into the document.
  const Case cases[] = {
      {"theme dark", {{"theme", "dark"}}, "theme", "dark"},
      {"theme other", {{"theme", "Dark"}}, "theme", "light"},
      {"theme absent", json::object(), "theme", "light"},
      {"accent ocean", {{"accent", "ocean"}}, "accent", "ocean"},
      {"accent other", {{"accent", "pink"}}, "accent", "babypink"},
      {"quiet start null",
       {{"quiet_start", nullptr}, {"quiet_end", 420}},
       "quietHours",
       {{"start", 0}, {"end", 420}}},
      {"quiet both null",
       {{"quiet_start", nullptr}, {"quiet_end", nullptr}},
       "quietHours",
       nullptr},
      {"quiet both absent", json::object(), "quietHours", nullptr},
      {"grade scale null", {{"grade_scale", nullptr}}, "gradeScale", kAbsent},
      {"term name null", {{"term_name", nullptr}}, "termName", kAbsent},
      {"finals null kept", {{"finals_date", nullptr}}, "finalsDate", nullptr},
      {"avatar copied", {{"avatar_url", "https://a/x.png"}}, "avatarUrl", "https://a/x.png"},
      {"nudge copied", {{"post_class_nudge", false}}, "postClassNudge", false},
      {"feeds absent", json::object(), "feeds", json::array()},
      {"quotes absent", json::object(), "quotes", json::array()},
      {"attention 4", {{"attention_days", 4}}, "attentionDays", 4},
      {"attention 4.0", {{"attention_days", 4.0}}, "attentionDays", 3},
      {"pings at epoch", {{"pings_read_at", "1970-01-01T00:00:00.000Z"}}, "pingsReadAt", kAbsent},
      {"pings later", {{"pings_read_at", "1970-01-01T00:00:01.500Z"}}, "pingsReadAt", 1500},
      {"pings unreadable", {{"pings_read_at", "soon"}}, "pingsReadAt", kAbsent},
      {"style ignored", {{"style", "loud"}}, "style", kAbsent},
      {"user ignored", {{"user_id", "u"}}, "user_id", kAbsent},
  };
  for (const Case& c : cases) EXPECT_EQ(key(row_to_profile(c.row), c.key), c.value) << c.name;
}

// Unknown keys such as other are dropped, a collection holding null is kept as null, and missing
// ones are not filled in, so an empty document gives an empty data object and not a null column.
TEST(ProfileRows, GameStateKeepsOnlyTheFourCollections) {
  const row::Row r = game_state_to_row({{"xp", 5}, {"pet", nullptr}, {"other", 1}}, "u");
  ASSERT_EQ(r.entries().size(), 2U);
  EXPECT_EQ(column(r, "user_id"), "u");
  EXPECT_EQ(column(r, "data"), (json{{"pet", nullptr}, {"xp", 5}}));
  EXPECT_EQ(column(game_state_to_row(json::object(), "u"), "data"), json::object());
}

}  // namespace profile_rows_test
}  // namespace quillmark::sync::map
