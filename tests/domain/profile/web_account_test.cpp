/*
 * Checks the rules for the web account: the e-mail preference switches, the review form, account
 * deletion, the photo address, the name taken from the account, and the clearing of data. Replies
 * reach the functions as a status number and a JSON body, with status 0 standing for no answer at
 * all, so no test sends a request. Several tests are tables that pair an input with its expected
 * result.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/profile/web_account.hpp"

namespace web_account_test {

using namespace quillmark::domain;
using namespace quillmark::domain::web_account;

// Shared by the review and deletion tables: status 0 gives the first sentence; 301, 302, 401 and
// 404 give the second, even when the body carries a message.
const char* const kUnreachable = "Couldn't reach the server. Check your connection and try again.";
const char* const kSession = "Your session expired. Sign out and back in, then try again.";

TEST(EmailPreferences, RowsInOrder) {
  ASSERT_EQ(kEmailPrefRows.size(), 6u);
  EXPECT_EQ(kEmailPrefRows[0].key, "checkin");
  EXPECT_EQ(kEmailPrefRows[0].title, "Online class check-ins");
  EXPECT_EQ(kEmailPrefRows[3].description,
            "A day before and an hour before each assignment is due.");
  EXPECT_EQ(kEmailPrefRows[4].description, "What's still open, once the school day is done.");
  EXPECT_EQ(kEmailPrefRows[5].key, "weekly");
  EXPECT_EQ(kEmailPrefRows[5].title, "Week ahead");
}

// Only a JSON true switches a flag on: 1, null and the text true all read as off, and an unknown
// member is ignored. The values of EmailPrefs stand in the order of the reply's members, with
// unsubscribedAll last.
TEST(EmailPreferences, FromReply) {
  const auto prefs = EmailPrefs::from_reply(Json::parse(
      R"({"checkin":true,"preClass":1,"postClass":false,"assignmentDue":true,
          "dailyDigest":null,"weekly":"true","unsubscribedAll":true,"other":true})"));
  ASSERT_TRUE(prefs);
  EXPECT_EQ(*prefs, (EmailPrefs{true, false, false, true, false, false, true}));
  // flag gives the stored switch and is_on what is in effect, so checkin is stored on yet not on
  // while unsubscribedAll is set.
  EXPECT_TRUE(prefs->flag(0));
  EXPECT_FALSE(prefs->is_on(0));  // unsubscribed from all
  EXPECT_FALSE(prefs->flag(6));
  EXPECT_EQ(EmailPrefs::from_reply(Json::object()), EmailPrefs{});
  EXPECT_FALSE(EmailPrefs::from_reply(Json::array({true})));
  EXPECT_FALSE(EmailPrefs::from_reply(Json("checkin")));
}

TEST(EmailPreferences, Flip) {
  auto r = EmailPrefs{}.flip(5);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, Json::parse(R"({"weekly":true})"));
  EXPECT_TRUE(r->prefs.weekly);
  EXPECT_TRUE(r->prefs.is_on(5));

  r = r->prefs.flip(5);
  EXPECT_EQ(r->body, Json::parse(R"({"weekly":false})"));
  EXPECT_EQ(r->prefs, EmailPrefs{});

  // Row 0 is stored on but shows as off, so flipping it turns it on: the body sends checkin true,
  // not false, and lifts unsubscribedAll in the same request. Lifting it also brings pre_class
  // back into effect, as its stored value was kept.
  const EmailPrefs muted{true, true, false, false, false, false, true};
  r = muted.flip(0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, Json::parse(R"({"checkin":true,"unsubscribedAll":false})"));
  EXPECT_EQ(r->prefs, (EmailPrefs{true, true, false, false, false, false, false}));
  r = muted.flip(2);
  EXPECT_EQ(r->body, Json::parse(R"({"postClass":true,"unsubscribedAll":false})"));
  EXPECT_TRUE(r->prefs.pre_class);

  // Index 6 is past the six rows and does not reach unsubscribedAll, the seventh value.
  EXPECT_FALSE(muted.flip(6));
}

TEST(AccountReview, BodyAndProblems) {
  EXPECT_EQ(review_body(5, " Love it ", "Ada"),
            Json::parse(R"({"kind":"review","rating":5,"message":" Love it ","name":"Ada"})"));
  EXPECT_TRUE(review_body(255, "", "")["rating"].is_number_integer());

  struct Case {
    std::uint16_t status;
    Json body;
    const char* sentence;
  };
  // Outside the two shared sentences the server's own message is shown, trimmed, if it is a text
  // with more than white space; otherwise the general sentence is used. A 403 counts as such a
  // refusal, not as an expired session.
  const Case cases[] = {
      {0, Json::object(), kUnreachable},
      {301, Json::object(), kSession},
      {401, {{"message", "Bad token"}}, kSession},
      {404, nullptr, kSession},
      {500, {{"message", "   "}}, "That didn't send. Please try again."},
      {500, {{"message", "  Rate limited \n"}}, "Rate limited"},
      {429, {{"message", 42}}, "That didn't send. Please try again."},
      {400, Json::array({"message"}), "That didn't send. Please try again."},
      {403, {{"message", "Not allowed"}}, "Not allowed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(review_problem({c.status, c.body}), c.sentence) << c.status << c.body.dump();
  }
}

TEST(AccountDeletion, Outcome) {
  using Kind = DeleteOutcome::Kind;
  struct Case {
    std::uint16_t status;
    Json body;
    Kind kind;
    const char* message;
  };
  // Status 200 or 204 means deleted, even with partial set. A 403 with the error member asks for a
  // recent sign-in, and its mere presence counts, as null shows; with 500 it does not. dataDeleted
  // and partial count only as a JSON true, so the text true gives the general sentence.
  const Case cases[] = {
      {200, nullptr, Kind::Deleted, ""},
      {204, {{"partial", true}}, Kind::Deleted, ""},
      {0, Json::object(), Kind::Failed, kUnreachable},
      {302, Json::object(), Kind::Failed, kSession},
      {401, {{"clerk_error", 1}}, Kind::Failed, kSession},
      {404, Json::object(), Kind::Failed, kSession},
      {403, {{"clerk_error", nullptr}, {"dataDeleted", true}}, Kind::RecentSignInNeeded, ""},
      {403,
       {{"dataDeleted", true}},
       Kind::Failed,
       "Your data was removed, but the account itself couldn't be deleted. Please try again."},
      {500,
       {{"clerk_error", "x"}, {"partial", true}},
       Kind::Failed,
       "Some data may have been removed, but deletion didn't finish. Please retry to complete it."},
      {500,
       {{"dataDeleted", "true"}, {"partial", false}},
       Kind::Failed,
       "Couldn't delete your account. Please try again."},
      {402, Json::object(), Kind::Failed, "Couldn't delete your account. Please try again."},
      {500, "oops", Kind::Failed, "Couldn't delete your account. Please try again."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(delete_outcome({c.status, c.body}), (DeleteOutcome{c.kind, c.message}))
        << c.status << c.body.dump();
  }
}

TEST(AccountPhoto, UploadedAddress) {
  struct Case {
    std::uint16_t status;
    Json body;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {200,
       {{"url", "https://cdn.example.com/a.webp"}},
       "https://cdn.example.com/a.webp?v=1767225600000"},
      {201,
       {{"url", "https://cdn.example.com/a.webp?size=2"}},
       "https://cdn.example.com/a.webp?size=2&v=1767225600000"},
      {200, {{"url", "http://cdn.example.com/a.webp"}}, std::nullopt},
      {200, {{"url", "HTTPS://cdn.example.com/a.webp"}}, std::nullopt},
      {200, {{"url", "https:/"}}, std::nullopt},
      {200, {{"url", "https://x"}}, "https://x?v=1767225600000"},
      {200, {{"url", 5}}, std::nullopt},
      {200, Json::array(), std::nullopt},
      {500, {{"url", "https://cdn.example.com/a.webp"}}, std::nullopt},
      {0, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uploaded_photo({c.status, c.body}, 1767225600000), c.url) << c.body.dump();
  }
}

TEST(AccountName, ToFill) {
  struct Case {
    const char* profile;
    const char* display;
    std::optional<std::string> name;
  };
  // A name is offered only if the profile's own is blank, Unicode spaces included. Runs of white
  // space in it shrink to one space and the ends are trimmed, so a blank display name offers
  // nothing.
  const Case cases[] = {
      {"", "Ada Lovelace", "Ada Lovelace"},
      {"  ", " Ada \t\n Lovelace\u00A0 ", "Ada Lovelace"},
      {"", "   ", std::nullopt},
      {"", "", std::nullopt},
      {"Grace", "Ada Lovelace", std::nullopt},
      {"\u3000", "Zo\u00EB\u2003Kravitz", "Zo\u00EB Kravitz"},
  };
  for (const auto& c : cases) EXPECT_EQ(name_to_fill(c.profile, c.display), c.name) << c.display;
}

TEST(ClearData, Summary) {
  struct Case {
    std::size_t classes, tasks, grades, notes;
    std::optional<std::string> text;
  };
  // Zero counts are left out, a count of 1 takes the singular, and the last two parts are joined
  // with and. With nothing to clear there is no sentence.
  const Case cases[] = {
      {1, 0, 0, 2, "1 class and 2 notes"},
      {0, 0, 0, 0, std::nullopt},
      {0, 1, 0, 0, "1 assignment"},
      {2, 3, 1, 0, "2 classes, 3 assignments and 1 grade"},
      {1, 1, 2, 1, "1 class, 1 assignment, 2 grades and 1 note"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe_clear(c.classes, c.tasks, c.grades, c.notes), c.text);
  }
}

TEST(ClearData, ProfileAndProgress) {
  Profile p;
  p.username = "Ada";
  p.theme = ProfileTheme::Dark;
  p.attention_days = 5;
  p.term_start = make_date(2026, 1, 12);
  p.term_end = make_date(2026, 5, 1);
  p.finals_date = make_date(2026, 4, 27);
  p.extra = {{"termName", "Spring"}, {"termSetupPrompted", true}, {"gradeScale", "simple"}};
  const Profile cleared = cleared_profile(p);
  // Starting from a copy of p means that a change to any other member, such as theme, fails the
  // comparison.
  Profile expected = p;
  expected.term_start.reset();
  expected.term_end.reset();
  expected.finals_date.reset();
  // termName goes away, while termSetupPrompted stays and turns false.
  expected.extra = {{"termSetupPrompted", false}, {"gradeScale", "simple"}};
  EXPECT_EQ(cleared, expected);

  const auto progress = cleared_progress();
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_EQ(progress[0].first, "trophies");
  EXPECT_EQ(progress[0].second.dump(),
            R"({"awarded":[],"counted":[],"missed":[],"streak":0,"trophies":[]})");
  EXPECT_EQ(progress[1].first, "xp");
  EXPECT_EQ(progress[1].second.dump(),
            R"({"creditDay":"","creditSpent":0,"credited":[],"seenLevel":1,"xp":0})");
  EXPECT_EQ(progress[2].first, "boss");
  EXPECT_EQ(progress[2].second.dump(), R"({"current":null,"lastResult":null,"lost":0,"won":0})");
}

}  // namespace web_account_test
