/*
 * Checks how a task's times are written as UTC texts and read back as milliseconds, and which
 * members of a task's extra map belong to the device. stamp_created, skip_follow_up,
 * keep_task_fields and reset_for_next_occurrence change that map in place, and instant_ms reads
 * from it. A value of the wrong type or shape reads as no instant.
 */
#include <gtest/gtest.h>

#include <limits>

#include "domain/tasks/device_fields.hpp"

namespace device_fields_test {

using namespace quillmark::domain;

// Milliseconds are dropped by rounding down, not toward zero: -1 belongs to the last second of
// 1969, and -1001 to the one before it.
TEST(IsoInstant, WholeSecondsTowardTheEarlierSecond) {
  struct Case {
    Instant ms;
    const char* text;
  };
  const Case cases[] = {
      {1789391100000, "2026-09-14T13:05:00Z"},
      {1789391100999, "2026-09-14T13:05:00Z"},
      {0, "1970-01-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
      {-1000, "1969-12-31T23:59:59Z"},
      {-1001, "1969-12-31T23:59:58Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(iso_instant(c.ms), c.text) << c.ms;
}

TEST(IsoInstant, BeyondTheFourDigitYearsGivesTheEpoch) {
  constexpr Instant kLastMs = 253402300799999;   // 9999-12-31T23:59:59.999Z
  constexpr Instant kFirstMs = -62167219200000;  // 0000-01-01T00:00:00Z
  EXPECT_EQ(iso_instant(kLastMs), "9999-12-31T23:59:59Z");
  EXPECT_EQ(iso_instant(kFirstMs), "0000-01-01T00:00:00Z");
  // One millisecond past either end no longer fits a four-digit year.
  for (Instant ms : {kLastMs + 1, kFirstMs - 1, std::numeric_limits<Instant>::max(),
                     std::numeric_limits<Instant>::min()}) {
    EXPECT_EQ(iso_instant(ms), "1970-01-01T00:00:00Z") << ms;
  }
}

TEST(InstantMs, NumbersAndTexts) {
  constexpr auto kMax = std::numeric_limits<Instant>::max();
  struct Case {
    const char* value;
    std::optional<Instant> want;
  };
  // Numbers must be above zero and lose their fraction, so 0.5 gives 0 while 0 itself gives
  // nothing; those too large stop at kMax. Texts need seconds and a zone, and may lie before 1970.
  // An offset is taken off: 13:05:00.5-00:30 is 13:35:00.5 UTC, 1,800,500 ms after 13:05:00.
  // Digits past the third are cut, so .9999 counts as 999 ms and gives -1.
  const Case cases[] = {
      {"1789391100000.9", 1789391100000},
      {"1789391100000", 1789391100000},
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"-0.5", std::nullopt},
      {"0.5", 0},
      {"1e300", kMax},
      {"18446744073709551615", kMax},
      {R"("2026-09-14T15:05:00+02:00")", 1789391100000},
      {R"("2026-09-14T13:05:00Z")", 1789391100000},
      {R"(" 2026-09-14t13:05:00.123456z\n")", 1789391100123},
      {R"("2026-09-14 13:05:00.5-00:30")", 1789392900500},
      {R"("1969-12-31T23:59:59.9999Z")", -1},
      {R"("1960-01-01T00:00:00Z")", -315619200000},
      {R"("yesterday")", std::nullopt},
      {R"("2026-09-14T13:05Z")", std::nullopt},
      {R"("2026-09-14T13:05:00")", std::nullopt},
      {R"("2026-09-14T13:05:00+0200")", std::nullopt},
      {R"("2026-09-14T13:05:00.Z")", std::nullopt},
      {R"("2026-09-14T24:00:00Z")", std::nullopt},
      {R"("2026-02-30T13:05:00Z")", std::nullopt},
      {R"("2026-09-14T13:05:00Zjunk")", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
  };
  for (const auto& c : cases) {
    TaskItem t;
    t.extra = Json{{"createdAt", Json::parse(c.value)}};
    EXPECT_EQ(instant_ms(t, "createdAt"), c.want) << c.value;
  }
  EXPECT_EQ(instant_ms(TaskItem{}, "createdAt"), std::nullopt);
}

TEST(DeviceFields, StampAndSkip) {
  TaskItem t;
  stamp_created(t, 1789391100999);
  EXPECT_EQ(t.extra["createdAt"], "2026-09-14T13:05:00Z");
  // A creation time is written once: a value already there stays, even the plain number below.
  stamp_created(t, 0);
  EXPECT_EQ(t.extra["createdAt"], "2026-09-14T13:05:00Z");

  t.extra = Json{{"createdAt", 12345}};
  stamp_created(t, 0);
  EXPECT_EQ(t.extra["createdAt"], 12345);

  t.extra = Json{{"gradeFollowUpSkippedAt", "old"}};
  // Unlike the creation time, the skip time is written over.
  skip_follow_up(t, 0);
  EXPECT_EQ(t.extra["gradeFollowUpSkippedAt"], "1970-01-01T00:00:00Z");
}

TEST(DeviceFields, KeepTaskFieldsPutsTheDeviceValuesBack) {
  TaskItem device;
  device.extra = Json{{"completedAt", "2026-09-14T13:05:00Z"},
                      {"planningOverrideMinutes", 45},
                      {"other", "device"}};
  TaskItem pulled;
  pulled.extra = Json{{"completedAt", "2020-01-01T00:00:00Z"},
                      {"createdAt", "2019-01-01T00:00:00Z"},
                      {"other", "server"}};
  // Only members the device holds are put back: its completedAt and planningOverrideMinutes win,
  // createdAt stays as pulled because the device has none, and other is no device member.
  keep_task_fields(pulled, device);
  EXPECT_EQ(pulled.extra, (Json{{"completedAt", "2026-09-14T13:05:00Z"},
                                {"createdAt", "2019-01-01T00:00:00Z"},
                                {"planningOverrideMinutes", 45},
                                {"other", "server"}}));
}

TEST(DeviceFields, ResetRemovesOnlyTheDeviceOnlyMembers) {
  TaskItem t;
  t.extra = Json{{"createdAt", 1},
                 {"completedAt", 2},
                 {"planningOverrideMinutes", 3},
                 {"gradeFollowUpSkippedAt", 4},
                 {"repeat", "weekly"}};
  reset_for_next_occurrence(t);
  EXPECT_EQ(t.extra, (Json{{"repeat", "weekly"}}));
}

}  // namespace device_fields_test
