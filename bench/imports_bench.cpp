// The imports engine on large inputs. Reading a 3 MiB iCalendar file is one pass whose time grows
// linearly with the file (goal: 3 MiB takes about twice 1.5 MiB); reconciling a 10,000-event feed
// against a planner of 10,000 tasks, with the default choices, takes under 100 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/imports/feed_reconcile.hpp"
#include "domain/imports/ics_reader.hpp"
#include "times_reporter.hpp"

namespace imports_bench {
namespace {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

const LocalDateTime kNow{make_date(2027, 1, 4), std::chrono::hours(9)};

std::string two(int n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size())) {
    ++n;
  }
  return n;
}

// A hosted calendar's shape, repeated until the text reaches `bytes`: weekly classes with a
// folded multi-byte summary and an alarm, dated work, all-day entries, edited occurrences and
// cancelled entries.
std::string calendar_of(std::size_t bytes) {
  std::string out =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//School Portal//Calendar//EN\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nEND:VTIMEZONE\r\n";
  for (int i = 0; out.size() < bytes; ++i) {
    const std::string uid = "UID:event-" + std::to_string(i) + "@school.edu\r\n";
    const std::string day = "2027" + two(1 + i % 12) + two(1 + i % 28);
    out += "BEGIN:VEVENT\r\n" + uid;
    switch (i % 5) {
      case 0:
        out += "DTSTART;TZID=America/New_York:" + day + "T091500\r\n";
        out += "DTEND;TZID=America/New_York:" + day + "T103000\r\n";
        out += "RRULE:FREQ=WEEKLY;WKST=SU;UNTIL=20270508T035959Z;BYDAY=MO,WE,FR\r\n";
        out += "SUMMARY:BIO " + std::to_string(i) +
               " \xE2\x80\x94 Introduction \xC3\xA0 la biologie cellulaire et mol\xC3\xA9"
               "culaire\r\n (section 02) \xF0\x9F\xA7\xAA\r\n";
        out += "LOCATION:Science Hall 204\\, Room B\r\n";
        out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n";
        break;
      case 1:
        out += "DTSTART:" + day + "T140000Z\r\nDTEND:" + day + "T160000Z\r\n";
        out += "SUMMARY:Midterm exam " + std::to_string(i) + "\r\n";
        out +=
            "DESCRIPTION:Bring a calculator\\, two pencils and your student card. The e\r\n"
            " xam covers chapters one to six.\r\n";
        break;
      case 2: out += "DTSTART;VALUE=DATE:" + day + "\r\nSUMMARY:Reading day\r\n"; break;
      case 3:
        out += "DTSTART:" + day + "T100000\r\nRECURRENCE-ID:" + day + "T091500\r\n";
        out += "SUMMARY:Moved lecture\r\n";
        break;
      default: out += "DTSTART:" + day + "T130000\r\nSTATUS:CANCELLED\r\nSUMMARY:Lab\r\n"; break;
    }
    out += "END:VEVENT\r\n";
  }
  return out + "END:VCALENDAR\r\n";
}

const std::string& calendar(std::int64_t bytes) {
  static std::map<std::int64_t, std::string> made;
  auto it = made.find(bytes);
  if (it == made.end())
    it = made.emplace(bytes, calendar_of(static_cast<std::size_t>(bytes))).first;
  return it->second;
}

constexpr std::int64_t kMiB = 1024 * 1024;
constexpr double kMiBytes = 1024.0 * 1024.0;

// As the file import reads it: at most 200 records, every line still read.
void BM_ParseIcs(benchmark::State& state) {
  const std::string& text = calendar(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(parse_ics(text, kNow, kImportLimit));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseIcs)->Arg(3 * kMiB / 2)->Arg(3 * kMiB)->Unit(benchmark::kMillisecond);

// Every event made into a record, so the reading of events grows with the file too.
void BM_ParseIcsUnlimited(benchmark::State& state) {
  const std::string& text = calendar(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(parse_ics(text, kNow, std::numeric_limits<std::size_t>::max()));
  }
}
BENCHMARK(BM_ParseIcsUnlimited)->Arg(3 * kMiB / 2)->Arg(3 * kMiB)->Unit(benchmark::kMillisecond);

// A feed of 10,000 dated events against a planner of 10,000 tasks that earlier refreshes wrote
// or the user typed: most unchanged, some moved by the feed, some edited by the user, hand-made
// twins, and records the feed dropped.
struct FeedCase {
  ImportResult feed;
  std::vector<TaskItem> planner;
};

TaskItem feed_task(int i) {
  TaskItem t;
  t.id = "srv-" + std::to_string(i);
  t.title = "Problem set " + std::to_string(i) + " \xE2\x80\x94 chapter " + std::to_string(i % 40);
  t.due = add_days(make_date(2027, 1, 4), i % 120);
  if (i % 3 == 0) t.due_time = TimeOfDay{static_cast<std::uint8_t>(9 + i % 8), 0};
  t.extra["sourceUid"] = "event-" + std::to_string(i) + "@school.edu";
  return t;
}

const FeedCase& feed_case() {
  static const FeedCase made = [] {
    constexpr int kCount = 10'000;
    FeedCase c;
    for (int i = 0; i < kCount; ++i) {
      TaskItem incoming = feed_task(i);
      if (i % 10 == 1) incoming.due = add_days(*incoming.due, 7);  // moved by the feed
      if (i % 10 == 9) incoming.extra.erase("sourceUid");          // an entry without a uid
      if (i % 20 == 3) c.feed.cancelled.push_back("gone-" + std::to_string(i) + "@school.edu");
      c.feed.tasks.push_back(std::move(incoming));

      TaskItem mine = feed_task(i);
      if (i % 10 == 8 || i % 10 == 9) {
        mine.extra = Json::object();  // typed by hand: matched by identity
        mine.id = "hand-" + std::to_string(i);
      } else {
        const std::string uid = mine.extra.value("sourceUid", std::string());
        mine = stamp_task_source(std::move(mine), "feed-1", uid);
        mine.id = "t-" + std::to_string(i);
        if (i % 10 == 2) mine.title += " (mine)";  // edited by the user
        if (i % 10 == 3) {                         // dropped by the feed
          mine.extra["sourceUid"] = "gone-" + std::to_string(i) + "@school.edu";
        }
      }
      c.planner.push_back(std::move(mine));
    }
    return c;
  }();
  return made;
}

void BM_ReconcileFeed(benchmark::State& state) {
  const FeedCase& c = feed_case();
  for (auto _ : state) {
    const FeedReconciliation rec = reconcile_feed("feed-1", c.feed, {}, c.planner);
    benchmark::DoNotOptimize(default_accepts(rec));
  }
}
BENCHMARK(BM_ReconcileFeed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace imports_bench

int main(int argc, char** argv) {
  using namespace imports_bench;
  benchmark::Initialize(&argc, argv);
  const std::string& larger = calendar(3 * kMiB);
  std::printf(
      "calendars of %.1f and %.1f MiB, %zu events in the larger; feed of %zu events, "
      "planner of %zu tasks\n",
      static_cast<double>(calendar(3 * kMiB / 2).size()) / kMiBytes,
      static_cast<double>(larger.size()) / kMiBytes, count_of(larger, "BEGIN:VEVENT"),
      feed_case().feed.tasks.size(), feed_case().planner.size());
  quillmark::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double half = reporter.time("BM_ParseIcs/" + std::to_string(3 * kMiB / 2));
  const double full = reporter.time("BM_ParseIcs/" + std::to_string(3 * kMiB));
  if (half > 0 && full > 0) {
    std::printf("parse 3 MiB: %.1f ms; 3 MiB / 1.5 MiB = %.2f (goal: about 2, linear)\n", full,
                full / half);
  }
  const double all_half = reporter.time("BM_ParseIcsUnlimited/" + std::to_string(3 * kMiB / 2));
  const double all_full = reporter.time("BM_ParseIcsUnlimited/" + std::to_string(3 * kMiB));
  if (all_half > 0 && all_full > 0) {
    std::printf("parse 3 MiB, every event kept: %.1f ms; ratio %.2f (goal: about 2, linear)\n",
                all_full, all_full / all_half);
  }
  if (const double reconcile = reporter.time("BM_ReconcileFeed"); reconcile > 0) {
    std::printf("reconcile 10,000 events with 10,000 tasks: %.1f ms (goal under 100 ms)\n",
                reconcile);
  }
  benchmark::Shutdown();
  return 0;
}
