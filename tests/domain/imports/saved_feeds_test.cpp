#include <gtest/gtest.h>

#include "domain/imports/saved_feeds.hpp"

namespace saved_feeds_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

Json feed(const char* id, const char* url) { return Json{{"id", id}, {"url", url}}; }
constexpr std::int64_t kDay = 86'400'000;

TEST(SavedFeeds, NormalizeDropsWhatCannotBeUsed) {
  for (const Json& v : {Json::object(), Json("x"), Json(nullptr)}) {
    EXPECT_TRUE(normalize_feeds(v).empty()) << v.dump();
  }
  const Json stored = Json::array({
      feed("", "https://a.edu/x.ics"),
      Json{{"url", "https://a.edu/x.ics"}},
      Json{{"id", "n"}, {"url", 5}},
      feed("ftp", "ftp://a.edu/x.ics"),
      7,
      feed("a", "HTTPS://www.School.edu/cal.ics"),
      feed("a", "https://other.edu/"),
      Json{{"id", "b"}, {"url", "http://b.edu/c"}, {"label", "   "}, {"lastSyncedAt", "123"}},
      Json{{"id", "c"},
           {"url", "http://c.edu/c"},
           {"label", std::string(61, 'L')},
           {"lastSyncedAt", 1.5}},
      Json{{"id", "d"}, {"url", "http://d.edu/c"}, {"label", " Maths "}, {"lastSyncedAt", -5}},
      Json{{"id", "e"}, {"url", "http://e.edu/c"}, {"lastSyncedAt", 18446744073709551615u}},
      feed("f", "http://f.edu/c"),
  });
  const auto feeds = normalize_feeds(stored);
  ASSERT_EQ(feeds.size(), 5u);
  EXPECT_EQ(feeds[0], (SavedFeed{"a", "HTTPS://www.School.edu/cal.ics", "school.edu", 0}));
  EXPECT_EQ(feeds[1].label, "b.edu");
  EXPECT_EQ(feeds[1].last_synced_at, 0);
  EXPECT_EQ(feeds[2].label, std::string(60, 'L'));
  EXPECT_EQ(feeds[2].last_synced_at, 0);
  EXPECT_EQ(feeds[3].label, "Maths");
  EXPECT_EQ(feeds[3].last_synced_at, -5);
  EXPECT_EQ(feeds[4].id, "e");
  EXPECT_EQ(feeds[4].last_synced_at, 0);
}

TEST(SavedFeeds, WrittenListReadsBack) {
  Profile p;
  p.username = "ana";
  p.extra = Json{{"feeds", "junk"}, {"other", 1}};
  const std::vector<SavedFeed> feeds = {{"1", "https://a.edu/c", "A", 0},
                                        {"2", "http://b.edu/c", "B", 1700000000000}};
  const Profile out = with_feeds(p, feeds);
  EXPECT_EQ(out.extra["other"], 1);
  EXPECT_EQ(out.username, "ana");
  EXPECT_EQ(out.extra["feeds"].dump(),
            R"([{"id":"1","label":"A","lastSyncedAt":0,"url":"https://a.edu/c"},)"
            R"({"id":"2","label":"B","lastSyncedAt":1700000000000,"url":"http://b.edu/c"}])");
  EXPECT_EQ(normalize_feeds(out.extra["feeds"]), feeds);
}

TEST(SavedFeeds, UpsertRemoveAndMark) {
  std::vector<SavedFeed> feeds = {{"1", "https://a.edu/c", "A", 0},
                                  {"2", "https://b.edu/c", "B", 0}};
  const auto same_url = upsert_feed(feeds, {"9", "https://b.edu/c", "New", 42});
  EXPECT_EQ(same_url[1], (SavedFeed{"2", "https://b.edu/c", "New", 42}));
  const auto same_id = upsert_feed(feeds, {"1", "https://z.edu/c", "Z", 0});
  EXPECT_EQ(same_id[0], (SavedFeed{"1", "https://z.edu/c", "Z", 0}));
  EXPECT_EQ(same_id.size(), 2u);
  for (int i = 3; i <= 5; ++i) {
    feeds = upsert_feed(feeds, {std::to_string(i), "https://x.edu/" + std::to_string(i), "X", 0});
  }
  EXPECT_EQ(feeds.size(), 5u);
  EXPECT_EQ(upsert_feed(feeds, {"6", "https://six.edu/c", "6", 0}), feeds);
  EXPECT_EQ(remove_feed(feeds, "3").size(), 4u);
  EXPECT_EQ(remove_feed(feeds, "nope"), feeds);
  const auto marked = mark_synced(feeds, "2", 99);
  EXPECT_EQ(marked[1].last_synced_at, 99);
  EXPECT_EQ(marked[0].last_synced_at, 0);
}

TEST(SavedFeeds, LastSyncedLabel) {
  const std::int64_t at = 1'700'000'000'000;
  struct Case {
    std::int64_t synced;
    std::int64_t now;
    const char* label;
  };
  const Case cases[] = {
      {0, at, "Never refreshed"},
      {at, at + kDay - 60'000, "Refreshed today"},
      {at, at + kDay, "Refreshed yesterday"},
      {at, at + 2 * kDay, "Refreshed 2 days ago"},
      {at, at + 29 * kDay, "Refreshed 29 days ago"},
      {at, at + 30 * kDay, "Refreshed over a month ago"},
      {at, at - 5 * kDay, "Refreshed today"},
      {INT64_MIN, INT64_MAX, "Refreshed over a month ago"},
      {INT64_MAX, INT64_MIN, "Refreshed today"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(last_synced_label(SavedFeed{"1", "https://a", "A", c.synced}, c.now), c.label)
        << c.synced << " " << c.now;
  }
}

TEST(SavedFeeds, LabelFromAddress) {
  struct Case {
    const char* url;
    const char* label;
  };
  const Case cases[] = {
      {"https://www.www.School.EDU/cal.ics", "school.edu"},
      {"https://calendar.google.com/x", "calendar.google.com"},
      {"not a url", "Calendar feed"},
      {"mailto:a@b.c", "Calendar feed"},
      {"https://www./x", "Calendar feed"},
      // a saved address may carry a login; the label shown for it never does
      {"https://ana:s3cret@www.school.edu/cal.ics?token=abc", "school.edu"},
      {"http://ana@school.edu/cal.ics", "school.edu"},
  };
  for (const Case& c : cases) EXPECT_EQ(feed_label_from_url(c.url), c.label) << c.url;
}

}  // namespace saved_feeds_test
