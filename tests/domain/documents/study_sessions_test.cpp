/*
 * Checks how loosely typed JSON becomes study sessions and check-in settings. Table tests hand one
 * small document at a time to a normalizer and compare the result with the expected fields. A
 * session that cannot be used is left out of the result, while its optional members fall back one
 * by one. Check-in settings hang on checkinEvery: without a usable value there are no settings,
 * whereas a bad time or anchor only takes a default.
 */
#include <gtest/gtest.h>

#include "domain/classes/checkin.hpp"
#include "domain/core/calendar.hpp"
#include "domain/documents/study_sessions.hpp"

namespace study_sessions_test {

using namespace quillmark::domain;

TEST(NormalizeStudySessions, AcceptsAndRefuses) {
  struct Case {
    const char* doc;
    bool kept;
    std::uint32_t minutes;
    Instant completed;
  };
  // Minutes are rounded first and must then lie in 1 to 240, so 240.49 becomes 240 and stays,
  // while 240.5 becomes 241 and is refused. completedAt is cut toward zero instead: 12.9 gives 12
  // and -1.9 gives -1. Null reads as 0 for both, which rules out the minutes but is a valid
  // completedAt; leaving completedAt out is refused.
  const Case cases[] = {
      {R"({"id":"s","minutes":25,"completedAt":1000})", true, 25, 1000},
      {R"({"id":"s","minutes":0.5,"completedAt":1})", true, 1, 1},  // rounds half up
      {R"({"id":"s","minutes":0.49,"completedAt":1})", false, 0, 0},
      {R"({"id":"s","minutes":240.49,"completedAt":1})", true, 240, 1},
      {R"({"id":"s","minutes":240.5,"completedAt":1})", false, 0, 0},
      {R"({"id":"s","minutes":0,"completedAt":1})", false, 0, 0},
      {R"({"id":"s","minutes":241,"completedAt":1})", false, 0, 0},
      {R"({"id":"s","minutes":" 30 ","completedAt":"  12.9 "})", true, 30, 12},
      {R"({"id":"s","minutes":true,"completedAt":false})", true, 1, 0},
      {R"({"id":"s","minutes":null,"completedAt":1})", false, 0, 0},
      {R"({"id":"s","minutes":"","completedAt":1})", false, 0, 0},
      {R"({"id":"s","minutes":5,"completedAt":null})", true, 5, 0},
      {R"({"id":"s","minutes":5,"completedAt":""})", true, 5, 0},
      {R"({"id":"s","minutes":5,"completedAt":-1.9})", true, 5, -1},
      {R"({"id":"s","minutes":5})", false, 0, 0},
      {R"({"id":"s","minutes":5,"completedAt":"soon"})", false, 0, 0},
      {R"({"id":"s","minutes":5,"completedAt":[1]})", false, 0, 0},
      {R"({"id":"s","minutes":"0x10","completedAt":1})", false, 0, 0},
      {R"({"id":7,"minutes":5,"completedAt":1})", false, 0, 0},
      {R"({"minutes":5,"completedAt":1})", false, 0, 0},
      {R"("s")", false, 0, 0},
  };
  for (const auto& c : cases) {
    const auto out = normalize_study_sessions(Json::array({Json::parse(c.doc)}));
    ASSERT_EQ(out.size(), c.kept ? 1u : 0u) << c.doc;
    // A refused case leaves the result empty, so there is no out[0] to compare.
    if (!c.kept) continue;
    EXPECT_EQ(out[0].minutes, c.minutes) << c.doc;
    EXPECT_EQ(out[0].completed_at, c.completed) << c.doc;
  }
}

TEST(NormalizeStudySessions, OptionalMembersAndOrder) {
  const auto out = normalize_study_sessions(Json::parse(R"([
    {"id":"a","minutes":25,"completedAt":5,"taskId":"t","classId":"c","mode":"pomodoro","x":1},
    {"id":"bad","minutes":0,"completedAt":5},
    {"id":"b","minutes":25,"completedAt":6,"taskId":3,"mode":"Pomodoro"}
  ])"));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], (StudySession{"a", "t", "c", 25, 5, StudyMode::Pomodoro}));
  // The numeric taskId and the capitalised mode cost only those members: the session stays,
  // without a task and with the Timer mode.
  EXPECT_EQ(out[1], (StudySession{"b", std::nullopt, std::nullopt, 25, 6, StudyMode::Timer}));
  EXPECT_TRUE(normalize_study_sessions(Json::parse(R"({"id":"a"})")).empty());
}

TEST(NormalizeCheckin, Rules) {
  const Date epoch = make_date(1970, 1, 1);
  struct Case {
    const char* extra;
    std::optional<CheckinSettings> expected;
  };
  // checkinEvery must be a whole JSON number from 1 to 3; the text "2" does not count. A time
  // outside 0 to 1439 or with a fraction becomes 1080, and an anchor that is not a real date in
  // full YYYY-MM-DD form becomes the epoch.
  const Case cases[] = {
      {R"({"checkinEvery":2,"checkinTime":540,"checkinAnchor":"2026-09-14"})",
       CheckinSettings{2, 540, make_date(2026, 9, 14)}},
      {R"({"checkinEvery":1})", CheckinSettings{1, 1080, epoch}},
      {R"({"checkinEvery":3,"checkinTime":1440,"checkinAnchor":"2026-02-30"})",
       CheckinSettings{3, 1080, epoch}},
      {R"({"checkinEvery":3,"checkinTime":-1,"checkinAnchor":"2026-9-14"})",
       CheckinSettings{3, 1080, epoch}},
      {R"({"checkinEvery":1,"checkinTime":90.5,"checkinAnchor":20260914})",
       CheckinSettings{1, 1080, epoch}},
      {R"({"checkinEvery":0})", std::nullopt},
      {R"({"checkinEvery":4})", std::nullopt},
      {R"({"checkinEvery":1.5})", std::nullopt},
      {R"({"checkinEvery":-1})", std::nullopt},
      {R"({"checkinEvery":"2"})", std::nullopt},
      {R"({})", std::nullopt},
      {R"([])", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(normalize_checkin(Json::parse(c.extra)), c.expected) << c.extra;
}

}  // namespace study_sessions_test
