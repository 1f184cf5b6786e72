/*
 * Checks the profile form and the term setup, which both turn typed text into a changed copy of a
 * Profile or a refusal message. The form can be applied whole or as two halves, one for the name
 * and one for the term. A refusal is only its message text, and refused_fields maps that text back
 * to the form's fields, so the wording has to agree on both sides. Today's date is passed in,
 * which lets relative words such as "Tomorrow" be read the same on every run.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/profile/profile_form.hpp"

namespace profile_form_test {

using namespace quillmark::domain;

const Date kToday = make_date(2026, 8, 20);

// The parameters put the dates first, so cases about dates can leave out the rest. ProfileDraft
// itself is ordered name, term, start, end, finals, hence the reshuffle here.
ProfileDraft draft(std::string start, std::string end, std::string finals = "",
                   std::string term = "", std::string name = "") {
  return {std::move(name), std::move(term), std::move(start), std::move(end), std::move(finals)};
}

// The first refusal wins: start, then end, then finals. The first case also has a bad finals date,
// yet only the start is reported. An empty date is allowed, so the second case gets past its
// start. The last name is 65 characters, one over the limit.
TEST(ProfileFormApply, MessagesInCheckOrder) {
  const Profile p;
  struct Case {
    ProfileDraft d;
    const char* message;
  };
  const Case cases[] = {
      {draft("soon", "2026-12-18", "bad"), "Enter the semester start like 2026-12-18."},
      {draft("", "12/18", "bad"), "Enter the semester end like 2026-12-18."},
      {draft("", "", "bad"), "Enter the finals date like 2026-12-18."},
      {draft("2026-09-01", "2026-08-31"), "The semester can't end before it starts."},
      {draft("", "", "", std::string(65, 'x')), "Keep the term name under 64 characters."},
  };
  for (const auto& c : cases) {
    auto r = profile_form::apply(c.d, p, kToday);
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error(), c.message);
  }
}

// Each refusal is about the fields it names, so that they carry it.
TEST(ProfileFormApply, RefusalsNameTheirFields) {
  const Profile p;
  using Fields = std::vector<std::string_view>;
  struct Case {
    ProfileDraft d;
    Fields fields;
  };
  const Case cases[] = {
      {draft("soon", "2026-12-18"), {"term-start"}},
      {draft("", "12/18"), {"term-end"}},
      {draft("", "", "bad"), {"finals"}},
      {draft("2026-09-01", "2026-08-31"), {"term-start", "term-end"}},
      {draft("", "", "", std::string(65, 'x')), {"term-name"}},
  };
  for (const auto& c : cases) {
    auto r = profile_form::apply(c.d, p, kToday);
    ASSERT_FALSE(r);
    EXPECT_EQ(profile_form::refused_fields(r.error()), c.fields) << r.error();
  }
  // A message that didn't come from the form's own checks, such as a failed save, marks no field.
  EXPECT_TRUE(profile_form::refused_fields("Could not save: disk full").empty());
  EXPECT_TRUE(profile_form::refused_fields("").empty());
}

// Blank input means different things in the two text fields: a blank username keeps the stored
// "Ada", while a blank term name removes the stored one. Both are judged after trimming, so "
// Grace " is stored as "Grace".
TEST(ProfileFormApply, TermNameAndUsername) {
  Profile p;
  p.username = "Ada";
  p.extra["termName"] = "Fall";
  auto r = profile_form::apply(draft("", "", "", std::string(64, 'x'), "  "), p, kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->username, "Ada");
  EXPECT_EQ(r->extra["termName"], std::string(64, 'x'));
  // 64 accented letters are 64 characters, not 128 bytes.
  std::string accented;
  for (int i = 0; i < 64; ++i) accented += "é";
  EXPECT_TRUE(profile_form::apply(draft("", "", "", accented), p, kToday));

  r = profile_form::apply(draft("", "", "", "   ", " Grace "), p, kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->username, "Grace");
  EXPECT_FALSE(r->extra.contains("termName"));
}

// A term name stored longer than the form takes (from another device or a backup) never blocks
// a change of the dates, and is kept whole; an edit may shorten it but never lengthen it.
TEST(ProfileFormApply, AStoredTermNameOverTheLimitIsKept) {
  Profile p;
  const std::string stored(70, 'F');
  p.extra["termName"] = stored;
  auto r = profile_form::apply_term(draft("2026-09-01", "2026-12-18", "", stored), p, kToday);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->extra["termName"], stored);
  EXPECT_EQ(r->term_start, make_date(2026, 9, 1));
  // p itself never changes, so each try is measured against the stored 70 characters: 69 passes
  // although it is over 64, and 71 is refused.
  r = profile_form::apply_term(draft("", "", "", std::string(69, 'F')), p, kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->extra["termName"], std::string(69, 'F'));
  r = profile_form::apply_term(draft("", "", "", std::string(71, 'F')), p, kToday);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "Keep the term name under 64 characters.");
}

// Each of the two forms stores only the fields it shows.
TEST(ProfileFormApply, TheNameAndTheTermAreAppliedApart) {
  Profile p;
  p.username = "Ada";
  // The start date and the term name here would both be refused by the term half. Applying the
  // name must neither check nor store them, which is why it returns a Profile directly and has no
  // error to report.
  const ProfileDraft typed = draft("soon", "", "", std::string(69, 'T'), "Grace");
  const Profile named = profile_form::apply_name(typed, p);
  EXPECT_EQ(named.username, "Grace");
  EXPECT_FALSE(named.extra.contains("termName"));
  EXPECT_EQ(named.term_start, std::nullopt);
  auto r = profile_form::apply_term(draft("2026-09-01", "", "", "Fall", "Grace"), p, kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->username, "Ada");
  EXPECT_EQ(r->extra["termName"], "Fall");
}

TEST(ProfileFormApply, FinalsDateRules) {
  // The finals date starts equal to the semester end. That equality is what makes it follow a new
  // end; a date that differs, like December 15 below, stays put.
  Profile p;
  p.term_end = make_date(2026, 12, 18);
  p.finals_date = make_date(2026, 12, 18);
  // The finals field still shows the old end: the finals date follows the new end.
  auto r = profile_form::apply(draft("2026-09-01", "2026-12-20", "2026-12-18"), p, kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->finals_date, make_date(2026, 12, 20));
  // Clearing the finals field removes the finals date.
  r = profile_form::apply(draft("2026-09-01", "2026-12-20", ""), p, kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->finals_date, std::nullopt);
  // No finals date before and an empty field: it becomes the semester end.
  r = profile_form::apply(draft("2026-09-01", "2026-12-20", ""), Profile{}, kToday);
  // The draft is the same as in the previous step, but here the profile had no finals date to
  // clear. An empty field therefore means "not given" and takes the semester end.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->finals_date, make_date(2026, 12, 20));
  EXPECT_EQ(r->term_start, make_date(2026, 9, 1));
  // A finals date of its own is kept.
  r = profile_form::apply(draft("2026-09-01", "2026-12-20", "2026-12-15"), p, kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->finals_date, make_date(2026, 12, 15));
}

TEST(ProfileDraftFill, FromProfile) {
  Profile p;
  p.username = "Ada";
  p.term_start = make_date(2026, 9, 1);
  p.extra["termName"] = 5;  // not a string: no term name
  // Dates that aren't set become empty text, which the form accepts as no date.
  EXPECT_EQ(ProfileDraft::from_profile(p), (ProfileDraft{"Ada", "", "2026-09-01", "", ""}));
}

// Both dates must be present before either is parsed, and a single space counts as missing. A term
// that starts and ends on the same day is accepted.
TEST(TermSetupAccept, MessagesAndDates) {
  const Profile p;
  EXPECT_EQ(term_setup::accept(p, "2026-09-01", " ", kToday).error(),
            "Add both dates, or choose Not now.");
  EXPECT_EQ(term_setup::accept(p, "next week", "2026-12-01", kToday).error(),
            "Enter dates like 2026-08-31.");
  EXPECT_EQ(term_setup::accept(p, "2026-12-01", "2026-09-01", kToday).error(),
            "Your semester end date needs to be after its start date.");
  auto r = term_setup::accept(p, "Tomorrow", "2026-12-01", kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->term_start, make_date(2026, 8, 21));
  // Accepting the dates also records that the setup question has been answered.
  EXPECT_EQ(r->extra["termSetupPrompted"], true);
  EXPECT_TRUE(term_setup::accept(p, "2026-12-01", "2026-12-01", kToday));

  // There is no finals field here, so the stored date decides: equal to the old end it moves along
  // to December 20, otherwise it is kept.
  Profile q;
  q.term_end = make_date(2026, 12, 18);
  q.finals_date = make_date(2026, 12, 18);
  r = term_setup::accept(q, "2026-09-01", "2026-12-20", kToday);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->finals_date, make_date(2026, 12, 20));
  q.finals_date = make_date(2026, 12, 10);
  EXPECT_EQ(term_setup::accept(q, "2026-09-01", "2026-12-20", kToday)->finals_date,
            make_date(2026, 12, 10));
}

TEST(TermSetupArchive, MarksOpenClassesAndClearsTheTerm) {
  Profile p;
  p.term_start = make_date(2026, 1, 5);
  p.term_end = make_date(2026, 5, 1);
  p.finals_date = make_date(2026, 5, 1);
  p.extra["termName"] = "Spring";
  ClassItem open{.id = "a"};
  ClassItem done{.id = "b", .archived = true};
  // A blank term name gives no result at all, even though the profile has "Spring" stored.
  EXPECT_EQ(term_setup::archive_term({open, done}, p, "   "), std::nullopt);

  auto r = term_setup::archive_term({open, done}, p, std::string(70, 'n'));
  ASSERT_TRUE(r);
  // The result lists only the classes that changed, so the one already archived is absent and
  // keeps whatever term it had.
  ASSERT_EQ(r->classes.size(), 1u);
  EXPECT_EQ(r->classes[0].id, "a");
  EXPECT_TRUE(r->classes[0].archived);
  // An overlong name is cut to 64 characters here, not refused as in the form.
  EXPECT_EQ(r->classes[0].extra["term"], std::string(64, 'n'));
  EXPECT_FALSE(r->profile.term_start);
  EXPECT_FALSE(r->profile.term_end);
  EXPECT_FALSE(r->profile.extra.contains("termName"));
  // Clearing the term leaves the finals date alone.
  EXPECT_EQ(r->profile.finals_date, make_date(2026, 5, 1));
}

}  // namespace profile_form_test
