#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/imports/import_result.hpp"

namespace import_result_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

Profile profile_with_term() {
  Profile p;
  p.username = "ana";
  p.term_start = make_date(2025, 9, 1);
  p.term_end = make_date(2025, 12, 19);
  p.finals_date = make_date(2025, 12, 15);
  p.extra["feeds"] = Json::array();
  return p;
}

TEST(ApplyTerm, DatesAsTheTermAllows) {
  struct Case {
    const char* start;
    std::optional<std::string> end;
    std::optional<Date> want_start;
    std::optional<Date> want_end;
  };
  const Date old_start = make_date(2025, 9, 1);
  const Date old_end = make_date(2025, 12, 19);
  const Case cases[] = {
      {"2026-01-12", "2026-05-08", make_date(2026, 1, 12), make_date(2026, 5, 8)},
      {"2026-01-12", "2026-01-05", make_date(2026, 1, 12), std::nullopt},
      {"2026-01-12", std::nullopt, make_date(2026, 1, 12), std::nullopt},
      {"2026-01-12", "2026-01-12", make_date(2026, 1, 12), make_date(2026, 1, 12)},
      {"2026-01-12", "someday", make_date(2026, 1, 12), std::nullopt},
      {"01/12/2026", "2026-05-08", old_start, old_end},
      {"2026-02-30", "2026-05-08", old_start, old_end},
      {"", "2026-05-08", old_start, old_end},
  };
  for (const Case& c : cases) {
    const Profile before = profile_with_term();
    const Profile after = apply_term(before, ImportTerm{c.start, c.end});
    EXPECT_EQ(after.term_start, c.want_start) << c.start;
    EXPECT_EQ(after.term_end, c.want_end) << c.start;
    EXPECT_EQ(after.finals_date, before.finals_date);
    EXPECT_EQ(after.username, "ana");
    EXPECT_EQ(after.extra, before.extra);
  }
}

TEST(PlanImport, CopiesEveryRecordInOrder) {
  ImportResult result;
  for (const char* name : {"A", "B", "C"}) {
    ClassItem c;
    c.name = name;
    c.extra["sourceUid"] = std::string("u-") + name;
    result.classes.push_back(c);
  }
  for (const char* title : {"T1", "T2"}) {
    TaskItem t;
    t.title = title;
    result.tasks.push_back(t);
  }
  result.skipped = 4;
  const ImportResult copy = result;
  const ImportPlan plan = plan_import(result);
  EXPECT_EQ(plan.total, 5u);
  EXPECT_EQ(plan.classes, result.classes);
  EXPECT_EQ(plan.tasks, result.tasks);
  EXPECT_TRUE(plan.classes[0].id.empty());
  EXPECT_EQ(result, copy);
}

TEST(ReadDates, BothWritingsOfATermDate) {
  EXPECT_EQ(read_ymd("2026-1-5"), make_date(2026, 1, 5));
  EXPECT_EQ(read_mdy("05/08/2026"), make_date(2026, 5, 8));
  for (const char* bad : {"2026-01-12 ", "26-01-12", "2026/01/12", "2026-13-01", "", "2026-01-"}) {
    EXPECT_FALSE(read_ymd(bad)) << bad;
  }
  for (const char* bad : {"5/8/26", "13/01/2026", "02/30/2026", "05-08-2026"}) {
    EXPECT_FALSE(read_mdy(bad)) << bad;
  }
}

TEST(ImportResultFromJson, ReadsTheServersReply) {
  EXPECT_EQ(import_result_from_json(Json::array()).error(), "The import response isn't an object.");
  EXPECT_EQ(import_result_from_json(Json::object()).value(), ImportResult{});

  const Json reply = Json::parse(R"({
    "classes": [{"id": "c1", "name": "Bio", "days": [0], "start": 540, "end": 600}, 3],
    "tasks": [{"id": "t1", "title": "Lab"}, 7, {"id": "t2", "title": "Quiz"}],
    "cancelled": [1, "a", "b", "a"],
    "term": {"start": "2026-01-12", "end": 5},
    "skipped": 2,
    "other": true
  })");
  const auto result = import_result_from_json(reply);
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->classes.size(), 1u);
  EXPECT_EQ(result->classes[0].name, "Bio");
  ASSERT_EQ(result->tasks.size(), 2u);
  EXPECT_EQ(result->tasks[0].title, "Lab");
  EXPECT_EQ(result->tasks[1].title, "Quiz");
  EXPECT_EQ(result->cancelled, (std::vector<std::string>{"a", "b", "a"}));
  ASSERT_TRUE(result->term);
  EXPECT_EQ(result->term->start, "2026-01-12");
  EXPECT_FALSE(result->term->end);
  EXPECT_EQ(result->skipped, 2u);
}

TEST(ImportResultFromJson, OddFieldsFallBack) {
  struct Case {
    const char* json;
    bool term;
    std::uint64_t skipped;
  };
  const Case cases[] = {
      {R"({"term": {"end": "2026-05-08"}, "skipped": -3})", false, 0},
      {R"({"term": "2026", "skipped": 2.5})", false, 0},
      {R"({"term": {"start": 1}, "skipped": "4"})", false, 0},
      {R"({"term": {"start": "x"}, "skipped": 0})", true, 0},
      {R"({"classes": {"a": 1}, "tasks": "t", "cancelled": "c", "skipped": 18446744073709551615})",
       false, 18446744073709551615u},
  };
  for (const Case& c : cases) {
    const auto result = import_result_from_json(Json::parse(c.json));
    ASSERT_TRUE(result) << c.json;
    EXPECT_EQ(result->term.has_value(), c.term) << c.json;
    EXPECT_EQ(result->skipped, c.skipped) << c.json;
    EXPECT_TRUE(result->classes.empty() && result->tasks.empty() && result->cancelled.empty());
  }
}

TEST(ImportResultFromJson, ABadClassFailsTheWholeReply) {
  const Json reply = Json::parse(R"({
    "classes": [{"id": "c1", "name": "Bio", "days": [0], "start": 2000, "end": 2060}],
    "tasks": [{"id": "t1", "title": "Lab"}]
  })");
  const auto result = import_result_from_json(reply);
  ASSERT_FALSE(result);
  EXPECT_FALSE(result.error().empty());
}

}  // namespace import_result_test
