/*
 * Checks that study_minutes adds up the sessions that pass each filter present in the query, and
 * that normalize_study_sessions, which supplies its input here, repairs or drops raw entries.
 */
#include <gtest/gtest.h>

#include "domain/documents/study_sessions.hpp"
#include "domain/planning/study.hpp"

namespace study_minutes_test {

using namespace quillmark::domain;
using study::MinutesQuery;

TEST(StudyMinutes, SumsTheSessionsEveryGivenFilterPasses) {
  const auto sessions = normalize_study_sessions(Json::parse(R"([
    {"id":"a","taskId":"t1","classId":"c1","minutes":25,"completedAt":1000},
    {"id":"b","taskId":"t1","minutes":30,"completedAt":2000},
    {"id":"c","classId":"c1","minutes":40,"completedAt":3000},
    {"id":"d","taskId":"t2","classId":"c1","minutes":50,"completedAt":4000}
  ])"));
  ASSERT_EQ(sessions.size(), 4u);
  struct Case {
    MinutesQuery query;
    std::uint32_t minutes;
  };
  // The query fields are earliest completion time, task and class. The time limit is inclusive:
  // 3000 keeps c and d, 40 + 50 = 90. An empty task id is still a filter, and as no session here
  // has that id the sum is 0, not 145.
  const Case cases[] = {
      {{}, 145},
      {{std::nullopt, "t1", std::nullopt}, 55},
      {{std::nullopt, "t1", "c1"}, 25},
      {{std::nullopt, std::nullopt, "c1"}, 115},
      {{3000, std::nullopt, std::nullopt}, 90},
      {{0, std::nullopt, std::nullopt}, 145},  // 0 is no limit
      {{std::nullopt, "", std::nullopt}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(study::study_minutes(sessions, c.query), c.minutes);
  EXPECT_EQ(study::study_minutes({}, {}), 0u);
}

TEST(StudyMinutes, ReaderRoundsMinutesHalfUpAndKeepsTheSessionsItCan) {
  // 24.5 minutes rounds to 25, true counts as 1, and 0.4 rounds to 0 and is dropped, as is 241 for
  // being too long. Times are cut, not rounded, and null becomes 0, but a missing or non-numeric
  // time drops the session. "Pomodoro" with a capital falls back to Timer, a numeric taskId is
  // ignored, and a numeric id loses the session.
  const auto sessions = normalize_study_sessions(Json::parse(R"([
    {"id":"a","minutes":24.5,"completedAt":1700.9},
    {"id":"b","minutes":" 30 ","completedAt":null,"mode":"Pomodoro","taskId":42},
    {"id":"c","minutes":true,"completedAt":1,"mode":"pomodoro","taskId":""},
    {"id":"d","minutes":0.4,"completedAt":1},
    {"id":"e","minutes":241,"completedAt":1},
    {"id":"f","minutes":25,"completedAt":"soon"},
    {"id":"g","minutes":25},
    {"id":7,"minutes":25,"completedAt":1}
  ])"));
  ASSERT_EQ(sessions.size(), 3u);
  EXPECT_EQ(sessions[0].minutes, 25u);
  EXPECT_EQ(sessions[0].completed_at, 1700);
  EXPECT_EQ(sessions[1].minutes, 30u);
  EXPECT_EQ(sessions[1].completed_at, 0);
  EXPECT_EQ(sessions[1].mode, StudyMode::Timer);
  EXPECT_EQ(sessions[1].task_id, std::nullopt);
  EXPECT_EQ(sessions[2].minutes, 1u);
  EXPECT_EQ(sessions[2].mode, StudyMode::Pomodoro);
  EXPECT_EQ(sessions[2].task_id, "");
}

}  // namespace study_minutes_test
