/*
 * Checks how a profile is written to JSON and how such a document is merged into an existing
 * profile. profile_to_json writes typed fields together with selected members of extra, and
 * profile_with overlays the known keys of a document on a base profile. Some fields stay on the
 * device: they are neither written nor accepted from a document.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/documents/profile_document.hpp"

namespace profile_document_test {

using namespace quillmark::domain;

Profile full_profile() {
  Profile p;
  p.username = "Ada";
  p.theme = ProfileTheme::Dark;
  p.accent = ProfileAccent::Ocean;
  p.attention_days = 5;
  p.term_start = make_date(2026, 9, 1);
  p.term_end = make_date(2026, 12, 18);
  p.finals_date = make_date(2026, 12, 10);
  // The last two members, feeds and quotes, are not carried by documents; the others are. Both
  // kinds are present so the tests can tell them apart.
  p.extra = Json::parse(R"({"avatarUrl":"https://x/a.png","postClassNudge":true,
      "quietHours":{"start":1320,"end":420},"gradeScale":"standard","customScale":[],
      "termName":"Fall","pingsReadAt":5,"feeds":[1],"quotes":["q"]})");
  return p;
}

TEST(ProfileToJson, TypedFieldsAndWebMembers) {
  const Json doc = profile_to_json(full_profile());
  EXPECT_EQ(doc.dump(),
            R"({"accent":"ocean","avatarUrl":"https://x/a.png","customScale":[],)"
            R"("finalsDate":"2026-12-10","gradeScale":"standard","pingsReadAt":5,)"
            R"("postClassNudge":true,"quietHours":{"end":420,"start":1320},"termEnd":"2026-12-18",)"
            R"("termName":"Fall","termStart":"2026-09-01","theme":"dark","username":"Ada"})");

  Profile bare;
  bare.extra = Json::parse(R"({"theme":"dark"})");
  const Json d = profile_to_json(bare);
  EXPECT_FALSE(d.contains("finalsDate"));
  EXPECT_FALSE(d.contains("termStart"));
  EXPECT_FALSE(d.contains("termEnd"));
  EXPECT_EQ(d["theme"], "dark");  // extra wins over the typed field
}

TEST(ProfileWith, MergesKnownKeys) {
  // The base differs from the defaults, so a reset can be told from a value left alone.
  Profile base = full_profile();
  struct Case {
    const char* doc;
    void (*check)(const Profile&);
  };
  // A known key with an unreadable value does not keep the base value: theme falls back to Light,
  // accent to Pink, and a date is cleared, whether empty, impossible like February 30 or unpadded
  // like 2027-1-05. A null username is the exception and keeps "Ada". A null avatarUrl is stored
  // as null.
  const Case cases[] = {
      {R"({"theme":"Dark"})", [](const Profile& p) { EXPECT_EQ(p.theme, ProfileTheme::Light); }},
      {R"({"accent":1})", [](const Profile& p) { EXPECT_EQ(p.accent, ProfileAccent::Pink); }},
      {R"({"username":null})", [](const Profile& p) { EXPECT_EQ(p.username, "Ada"); }},
      {R"({"username":"Bo"})", [](const Profile& p) { EXPECT_EQ(p.username, "Bo"); }},
      {R"({"termEnd":""})", [](const Profile& p) { EXPECT_FALSE(p.term_end); }},
      {R"({"termStart":"2026-02-30"})", [](const Profile& p) { EXPECT_FALSE(p.term_start); }},
      {R"({"finalsDate":"2027-1-05"})", [](const Profile& p) { EXPECT_FALSE(p.finals_date); }},
      {R"({"finalsDate":"2027-01-05"})",
       [](const Profile& p) { EXPECT_EQ(p.finals_date, make_date(2027, 1, 5)); }},
      {R"({"avatarUrl":null})",
       [](const Profile& p) { EXPECT_TRUE(p.extra.at("avatarUrl").is_null()); }},
      {R"({"feeds":[],"attention_days":9})",
       [](const Profile& p) {
         // Both members are ignored: feeds keeps the base's [1] instead of the empty list, and
         // attention_days stays 5.
         EXPECT_EQ(p.extra.at("feeds"), Json::array({1}));
         EXPECT_EQ(p.attention_days, 5);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    c.check(profile_with(base, Json::parse(c.doc)));
  }
}

TEST(ProfileWith, RoundTripRestoresWebFieldsOnly) {
  const Profile p = full_profile();
  const Profile back = profile_with(Profile{}, profile_to_json(p));
  EXPECT_EQ(back.username, p.username);
  EXPECT_EQ(back.theme, p.theme);
  EXPECT_EQ(back.accent, p.accent);
  EXPECT_EQ(back.term_start, p.term_start);
  EXPECT_EQ(back.term_end, p.term_end);
  EXPECT_EQ(back.finals_date, p.finals_date);
  // The default from the fresh Profile, not the 5 set in full_profile, because the document never
  // carried it.
  EXPECT_EQ(back.attention_days, 3);
  Json expected_extra = p.extra;
  expected_extra.erase("feeds");
  expected_extra.erase("quotes");
  EXPECT_EQ(back.extra, expected_extra);
}

}  // namespace profile_document_test
