/*
 * Checks how a profile edited on two devices is reconciled column by column, using the last agreed
 * row as the common base. Profiles are built by applying small edits to an agreed one, turned into
 * rows by the planner, and handed to the merge, push and agreement functions. The pull cases
 * compare the merged profile and the list of conflicting columns; the push cases compare the
 * columns to write and the agreement to store afterwards. The tests share no state, since each
 * builds its own profiles.
 */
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

// Goes through the row's text because the agreement and the pulled row are passed as parsed JSON,
// while the planner returns a Row.
Json row_json(const row::Row& r) { return Json::parse(r.to_json()); }

// Failure text for the comparison of profiles; extra is printed separately so that a difference
// there can be read as well.
std::string shown(const Profile& p) {
  return domain::profile_to_json(p).dump() + " " + p.extra.dump();
}

// The profile as agreed, changed on this device and on the server since, merged as a pull
// merges it: the server's row read alone, and onto the device's profile.
merge::ProfileMerge merged(const Profile& agreed, const std::function<void(Profile&)>& here,
                           const std::function<void(Profile&)>& there, bool agreement_known) {
  // Both sides start as copies of the agreed profile, so a column that neither edit touches is
  // equal in all three rows.
  Profile device = agreed;
  here(device);
  Profile server = agreed;
  there(server);
  const Json server_row = row_json(planner::profile_row(server, "u"));
  const Profile pulled = engine::profile_from_row(device, server_row);
  // The server's row is read onto an empty Profile and mapped back, so both rows being compared
  // come out of the same mapper and nothing of the device's profile leaks into the server's side.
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
                  {"pingsReadAt", 100},
                  {"termName", "Fall Term"},
                  {"gradeScale", "custom"},
                  {"customScale", Json::parse(R"([{"letter":"A","min":90,"points":4}])")}};
  using Edit = std::function<void(Profile&)>;
  // Each edit touches one thing, so a case can be read as a pair of changes and its expected
  // profile built from the same edits.
  const Edit name = [](Profile& p) { p.username = "Ana"; };
  const Edit other_name = [](Profile& p) { p.username = "Bea"; };
  const Edit dark = [](Profile& p) { p.theme = domain::ProfileTheme::Dark; };
  const Edit quotes = [](Profile& p) { p.extra["quotes"] = {"Fresh"}; };
  const Edit term = [](Profile& p) { p.term_start = domain::make_date(2027, 1, 11); };
  const Edit quiet_start = [](Profile& p) { p.extra["quietHours"]["start"] = 1380; };
  const Edit quiet_end = [](Profile& p) { p.extra["quietHours"]["end"] = 360; };
  // The time is captured by value because the returned edit runs after this lambda has ended.
  const auto pings = [](int at) { return Edit([at](Profile& p) { p.extra["pingsReadAt"] = at; }); };
  const Edit no_term_name = [](Profile& p) { p.extra.erase("termName"); };
  const Edit no_scales = [](Profile& p) {
    p.extra.erase("gradeScale");
    p.extra.erase("customScale");
  };
  // Runs a before b, so b wins where both set the same key; the copies keep the two edits alive
  // inside the combined one.
  const auto both = [](Edit a, Edit b) { return Edit([a, b](Profile& p) { a(p), b(p); }); };
  struct Case {
    const char* name;
    Edit here;
    Edit there;
    bool agreement_known;
    std::vector<std::string> conflicts;
    Edit expected;  // onto the agreed profile
  };
  // The quiet hours are settled as a pair: start 1380 here against end 360 there is a conflict
  // listed as quiet_start, and the result is 1380 to 420 with the server's 360 dropped. Reading
  // pings on both sides is no conflict and leaves this device's 200, not the larger 300. With no
  // agreement, differing columns count as conflicts and the device's values stay.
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
      {"the term name cleared there, the theme here", dark, no_term_name, true, {},
       both(dark, no_term_name)},
      {"the scales cleared there, the name here", name, no_scales, true, {},
       both(name, no_scales)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const merge::ProfileMerge m = merged(agreed, c.here, c.there, c.agreement_known);
    // The list is compared in order too, so username has to come before theme.
    EXPECT_EQ(m.conflicts, c.conflicts);
    Profile expected = agreed;
    c.expected(expected);
    EXPECT_EQ(m.merged, expected) << shown(m.merged) << "\n" << shown(expected);
  }
}

// The stored text is handed back as JSON when its hash matches the agreed hash. A different hash,
// a missing text or a missing hash gives nullopt, which the merge takes as no agreement known.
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

// A push over the server's row read just now: only the fields this device changed that the
// server left as agreed are written, and the agreement takes them alone.
TEST(ProfileMerge, APushSendsTheFieldsOnlyThisDeviceChanged) {
  Profile agreed;
  agreed.username = "Sam";
  agreed.extra = {{"termName", "Fall Term"}, {"quietHours", {{"start", 1320}, {"end", 420}}}};
  // Four situations in one push: the username changed on both sides, the theme here alone, the
  // term name on the server alone, and the quiet hours one end on each side.
  Profile device = agreed;
  device.username = "Bea";
  device.theme = domain::ProfileTheme::Dark;
  device.extra["quietHours"]["start"] = 1380;
  Profile server = agreed;
  server.username = "Ana";
  server.extra.erase("termName");
  server.extra["quietHours"]["end"] = 360;
  const row::Row device_row = planner::profile_row(device, "u");
  const Json agreed_row = row_json(planner::profile_row(agreed, "u"));
  const merge::ProfilePush push =
      merge::profile_push(device_row, planner::profile_row(server, "u"), agreed_row);
  // The quiet start stays out although the server left that column alone, because its partner
  // quiet_end changed there. user_id is present even when no field is.
  EXPECT_EQ(push.changes, (row::Row{{"user_id", "u"}, {"theme", "dark"}}));
  // The username stays "Sam" in the agreement, neither "Bea" nor "Ana", so a later merge can still
  // tell that both sides moved away from it.
  Json expected = agreed_row;
  expected["theme"] = "dark";
  EXPECT_EQ(row_json(push.agreed), expected);

  // Nothing changed here: nothing to write.
  EXPECT_EQ(merge::profile_push(planner::profile_row(agreed, "u"), planner::profile_row(server, "u"),
                                agreed_row)
                .changes,
            (row::Row{{"user_id", "u"}}));
}

// The agreement after a held field: the server's row, that field as last agreed.
TEST(ProfileMerge, AHeldFieldKeepsItsAgreementAlone) {
  Profile agreed;
  agreed.username = "Sam";
  Profile server = agreed;
  server.username = "Ana";
  server.theme = domain::ProfileTheme::Dark;
  // The theme moves on to the server's dark while the held username stays "Sam" instead of
  // becoming "Ana".
  const row::Row held = merge::agreement_holding(planner::profile_row(server, "u"),
                                                 row_json(planner::profile_row(agreed, "u")),
                                                 {"username"});
  Profile expected = agreed;
  expected.theme = domain::ProfileTheme::Dark;
  EXPECT_EQ(held, planner::profile_row(expected, "u"));
}

}  // namespace profile_merge_test
}  // namespace quillmark::sync
