// Quick add reads the typed line on every keystroke: the resolver over a corpus of typical
// lines (goal: at most 4 us a line), a full keystroke round (read, draft, panel), and a long
// pasted line whose time must grow about linearly with its length.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "domain/capture/panel.hpp"
#include "domain/capture/quick_add.hpp"
#include "domain/capture/resolver.hpp"
#include "domain/core/calendar.hpp"

namespace capture_bench {
namespace {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;

// A fixed Thursday, so that words such as "tomorrow" and "friday" resolve to the same dates
// whenever the benchmark runs.
const Date kToday = make_date(2026, 12, 17);

// Built once and handed out by reference, so the calls inside the timed loops do not rebuild the
// list.
const std::vector<ClassRef>& class_refs() {
  static const std::vector<ClassRef> refs{{"c1", "Physics 101", "PHYS"},
                                          {"c2", "Calculus II", "MATH"},
                                          {"c3", "Intro Biology", "BIO"},
                                          {"c4", "World History", "HIST"},
                                          {"c5", "English Literature", "ENG"}};
  return refs;
}

// Mixes lines with dates, times and reminders with lines that have none. The first line is also
// the one KeystrokeRound types, so changing the order changes that benchmark.
const std::vector<std::string>& corpus() {
  static const std::vector<std::string> lines{
      "physics lab due Friday 5pm, remind me Thursday at 6pm",
      "calc problem set 4 due tomorrow",
      "remind me to call mom at 5",
      "bio exam next tuesday 9am",
      "history essay draft due 12/20",
      "read chapter 7 for english",
      "lecture notes on photosynthesis",
      "quiz in 3 days",
      "pick up books tonight",
      "math midterm 2026-12-22 at 10:30, remind me the day before",
      "finish lab writeup",
      "study for biology exam friday",
      "essay outline due monday morning or afternoon",
      "ping me about the group meeting at 4pm",
      "physics homework due wed 11:59pm",
      "buy a calculator",
  };
  return lines;
}

// Repeats a 24-character cycle of date-like words and cuts it to the exact length. For 1,000
// characters, 41 cycles give 984, four more words reach 1,008, and the cut leaves the line ending
// in "next".
std::string repeated_line(std::size_t length) {
  static const char* const words[] = {"and ", "for ", "5pm ", "next friday "};
  std::string line;
  for (std::size_t i = 0; line.size() < length; ++i) line += words[i % 4];
  line.resize(length);
  return line;
}

void ResolveTypicalLines(benchmark::State& state) {
  const auto& lines = corpus();
  for (auto _ : state) {
    for (const auto& line : lines) {
      benchmark::DoNotOptimize(resolver::resolve(line, class_refs(), {}, kToday, true));
    }
  }
  // One iteration reads the whole corpus, so the count is iterations times 16 lines. Inverting the
  // rate gives seconds per line: 64 us an iteration comes out as 0.000004, which the console shows
  // with a micro prefix.
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(lines.size());
  state.counters["us_per_line"] =
      benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ResolveTypicalLines)->Unit(benchmark::kMicrosecond);

// A keystroke's whole domain round: the line read into the draft and the panel rebuilt.
void KeystrokeRound(benchmark::State& state) {
  std::vector<ClassItem> classes;
  for (const auto& r : class_refs()) {
    ClassItem c;
    c.id = r.id;
    c.name = r.name;
    classes.push_back(c);
  }
  // The same capture state lives through all iterations, so each read works on the draft left by
  // the one before, as in real typing.
  CaptureState capture = open_state(classes, std::nullopt, std::nullopt);
  const std::string line = corpus().front();
  // A constant stands in for the clock conversion, so its cost is not part of the round.
  const task_reminders::ToMs to_ms = [](const LocalDateTime&) { return Instant{0}; };
  std::size_t cut = 1;
  for (auto _ : state) {
    read_typed_text(capture, std::string_view(line).substr(0, cut), classes, kToday, true);
    benchmark::DoNotOptimize(build_panel(capture, classes, to_ms));
    // Steps the prefix from 1 to the full 53 characters and then back to 1, never 0. The reported
    // time is thus an average over short and long prefixes.
    cut = cut % line.size() + 1;
  }
}
BENCHMARK(KeystrokeRound)->Unit(benchmark::kMicrosecond);

void ResolveLongLine(benchmark::State& state) {
  const std::string line = repeated_line(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(resolver::resolve(line, class_refs(), {}, kToday, true));
  }
}
BENCHMARK(ResolveLongLine)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The growth from 1,000 to 2,000 characters, printed once: about 2 means linear.
double seconds_for(std::size_t length) {
  // The line is made before the clock starts, so only the 20 reads are timed.
  const std::string line = repeated_line(length);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) {
    benchmark::DoNotOptimize(resolver::resolve(line, class_refs(), {}, kToday, true));
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LongLineGrowth(benchmark::State& state) {
  double ratio = 0;
  // Each iteration overwrites the ratio, so the counter holds the last of the three. Quadratic
  // growth would show as about 4.
  for (auto _ : state) ratio = seconds_for(2000) / seconds_for(1000);
  state.counters["ratio_2000_to_1000"] = ratio;
}
BENCHMARK(LongLineGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace capture_bench
