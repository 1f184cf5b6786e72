#include "sync/profile_merge.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/documents/profile_document.hpp"
#include "sync/planner_rows.hpp"

namespace quillmark::sync {
namespace profile_merge_test {

using domain::Json;
using domain::Profile;

Json row_json(const row::Row& r) { return Json::parse(r.to_json()); }

std::string shown(const Profile& p) {
  return domain::profile_to_json(p).dump() + " " + p.extra.dump();
}

// The profile as agreed, changed on this device and on the server since, merged as a pull
// merges it: the server's row read alone, and onto the device's profile.
merge::ProfileMerge merged(const Profile& agreed, const std::function<void(Profile&)>& here,
                           const std::function<void(Profile&)>& there, bool agreement_known) {
  Profile device = agreed;
  here(device);
  Profile server = agreed;
  there(server);
  const Json server_row = row_json(planner::profile_row(server, "u"));
  const Profile pulled = engine::profile_from_row(device, server_row);
  return merge::merge_profile(
      device, pulled, planner::profile_row(device, "u"),
      planner::profile_row(engine::profile_from_row(Profile{}, server_row), "u"),
      agreement_known ? std::optional(row_json(planner::profile_row(agreed, "u"))) : std::nullopt);
}

TEST(ProfileMerge, EachFieldTakesTheSideThatChangedIt) {
  Profile agreed;
  agreed.username = "Sam";
  agreed.extra = {{"quotes", {"Keep going"}},
                  {"quietHours", {{"start", 1320}, {"end", 420}}},
                  {"pingsReadAt", 100}};
  using Edit = std::function<void(Profile&)>;
  const Edit name = [](Profile& p) { p.username = "Ana"; };
  const Edit other_name = [](Profile& p) { p.username = "Bea"; };
  const Edit dark = [](Profile& p) { p.theme = domain::ProfileTheme::Dark; };
  const Edit quotes = [](Profile& p) { p.extra["quotes"] = {"Fresh"}; };
  const Edit term = [](Profile& p) { p.term_start = domain::make_date(2027, 1, 11); };
  const Edit quiet_start = [](Profile& p) { p.extra["quietHours"]["start"] = 1380; };
  const Edit quiet_end = [](Profile& p) { p.extra["quietHours"]["end"] = 360; };
  const auto pings = [](int at) { return Edit([at](Profile& p) { p.extra["pingsReadAt"] = at; }); };
  const auto both = [](Edit a, Edit b) { return Edit([a, b](Profile& p) { a(p), b(p); }); };
  struct Case {
    const char* name;
    Edit here;
    Edit there;
    bool agreement_known;
    std::vector<std::string> conflicts;
    Edit expected;  // onto the agreed profile
  };
  const Case cases[] = {
      {"the name here, the theme there", name, dark, true, {}, both(name, dark)},
      {"quotes here, a term start there", quotes, term, true, {}, both(quotes, term)},
      {"the name on both sides alike", both(name, dark), name, true, {}, both(name, dark)},
      {"the name on both sides apart",
       both(name, quotes),
       both(other_name, dark),
       true,
       {"username"},
       both(both(name, quotes), dark)},
      {"the quiet hours' start here, their end there",
       quiet_start,
       quiet_end,
       true,
       {"quiet_start"},
       quiet_start},
      {"the pings read on both sides",
       both(name, pings(200)),
       both(dark, pings(300)),
       true,
       {},
       both(both(name, dark), pings(200))},
      {"no agreement known", name, dark, false, {"username", "theme"}, name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const merge::ProfileMerge m = merged(agreed, c.here, c.there, c.agreement_known);
    EXPECT_EQ(m.conflicts, c.conflicts);
    Profile expected = agreed;
    c.expected(expected);
    EXPECT_EQ(m.merged, expected) << shown(m.merged) << "\n" << shown(expected);
  }
}

TEST(ProfileMerge, AnAgreedRowIsKnownOnlyByItsHash) {
  Profile p;
  p.username = "Sam";
  const std::string text = planner::profile_row(p, "u").to_json();
  const std::string hash = hash::hash_row(text);
  EXPECT_EQ(merge::agreed_profile_row(text, hash), Json::parse(text));
  EXPECT_EQ(merge::agreed_profile_row(text, hash::hash_row("{}")), std::nullopt);
  EXPECT_EQ(merge::agreed_profile_row(std::nullopt, hash), std::nullopt);
  EXPECT_EQ(merge::agreed_profile_row(text, std::nullopt), std::nullopt);
}

}  // namespace profile_merge_test
}  // namespace quillmark::sync
