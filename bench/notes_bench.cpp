// The note reader parses every line again on each refresh, so no line may stall it: each hostile
// 20,000-character line (openings without their closings, runs of markers) must parse in under
// 20 ms, and a long ordinary note refreshes in under 5 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/notes/markdown.hpp"
#include "domain/notes/reader.hpp"
#include "domain/notes/tidy.hpp"
#include "times_reporter.hpp"

namespace notes_bench {
namespace {

using namespace quillmark::domain::notes;

constexpr std::size_t kLineLength = 20'000;

// Only whole copies fit, so the result can end short of the limit by less than one unit: "[a]("
// gives 5,000 copies and exactly 20,000 characters, "[[red|" gives 3,333 copies and 19,998. The
// unit must not be empty, or the loop would never end.
std::string repeated(std::string_view unit) {
  std::string out;
  while (out.size() + unit.size() <= kLineLength) out += unit;
  return out;
}

struct Hostile {
  const char* name;
  std::string line;
};

// Built once on the first call and kept for the whole run, so the references handed out stay
// valid. A line's position here is its benchmark argument and the number in the name that main
// looks up.
const std::vector<Hostile>& hostile_lines() {
  static const std::vector<Hostile> lines{
      {"link openings [a](", repeated("[a](")},
      {"link labels [a]", repeated("[a]")},
      {"link targets ](x", repeated("](x")},
      {"open brackets [", repeated("[")},
      {"pen openings [[red|", repeated("[[red|")},
      {"bold openings **a", repeated("**a")},
      {"stars *", repeated("*")},
      {"italic a*", repeated("a* ")},
      {"underline __a", repeated("__a")},
      {"highlight ==a", repeated("==a")},
      {"code ticks `", repeated("`a")},
      {"escapes \\*", repeated("\\*")},
      {"mixed openings", repeated("[[blue|**__==`[a](http://x ")},
      {"links in bold", "**" + repeated("[a](https://x.y) ")},
  };
  return lines;
}

// The line is fetched before the timed loop, so building the list is not counted; DoNotOptimize
// keeps the compiler from dropping a parse whose result nobody reads.
void ParseHostileLine(benchmark::State& state) {
  const auto& line = hostile_lines()[static_cast<std::size_t>(state.range(0))].line;
  for (auto _ : state) benchmark::DoNotOptimize(markdown::parse_inline(line));
  state.SetLabel(hostile_lines()[static_cast<std::size_t>(state.range(0))].name);
}
// DenseRange includes both ends, so 0 to 13 covers the fourteen lines. A line added to the list
// needs a higher end here, since main asks for a time for every entry.
BENCHMARK(ParseHostileLine)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

// A long ordinary note: 400 lines of headings, lists, styled text, links and a table.
void RefreshLongNote(benchmark::State& state) {
  std::string body;
  // Each round adds eight lines, a heading, a sentence, three list items and three table rows, so
  // 50 rounds make the 400.
  for (int i = 0; i < 50; ++i) {
    body += "## Week " + std::to_string(i) + "\n";
    body += "Some **bold** and *italic* text with a [link](https://example.com/" +
            std::to_string(i) + ") and ==marks==.\n";
    body += "- [ ] read chapter " + std::to_string(i) + "\n- [x] done\n1. first\n";
    body += "| a | b |\n| --- | --- |\n| [[red|x]] | `y` |\n";
  }
  // Both steps of a refresh are timed together, the parse into blocks and the view built from
  // them.
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader::reader_view(markdown::parse_blocks(body)));
  }
}
BENCHMARK(RefreshLongNote)->Unit(benchmark::kMillisecond);

// The Tidy sheet's change list on notes as long as a note can be.
struct TidyPair {
  const char* name;
  std::string before;
  std::string after;
};

const std::vector<TidyPair>& tidy_pairs() {
  static const std::vector<TidyPair> pairs = [] {
    std::vector<TidyPair> out;
    TidyPair every_other{"5,600 lines, every other changed", "", ""};
    TidyPair every_line{"10,000 lines, every one changed", "", ""};
    TidyPair moved{"5,000 lines, halves swapped", "", ""};
    // Odd lines gain an x, so 0 stays 0 while 1 becomes 1x: no two neighbouring lines both match.
    for (int i = 0; i < 5'600; ++i) {
      every_other.before += std::to_string(i) + "\n";
      every_other.after += std::to_string(i) + (i % 2 == 1 ? "x\n" : "\n");
    }
    // The two sides share no line at all.
    for (int i = 0; i < 10'000; ++i) {
      every_line.before += "a\n";
      every_line.after += "b\n";
    }
    for (int i = 0; i < 5'000; ++i) moved.before += std::to_string(i) + "\n";
    // The modulo wraps the count, giving 2,500 to 4,999 and then 0 to 2,499: every line survives,
    // but in another place.
    for (int i = 2'500; i < 7'500; ++i) moved.after += std::to_string(i % 5'000) + "\n";
    out.push_back(std::move(every_other));
    out.push_back(std::move(every_line));
    out.push_back(std::move(moved));
    return out;
  }();
  return pairs;
}

void TidyChangeList(benchmark::State& state) {
  const TidyPair& pair = tidy_pairs()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(tidy::line_diff(pair.before, pair.after));
  state.SetLabel(pair.name);
}
// The arguments 0 to 2 follow the order of the push_back calls in tidy_pairs.
BENCHMARK(TidyChangeList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace notes_bench

int main(int argc, char** argv) {
  using namespace notes_bench;
  benchmark::Initialize(&argc, argv);
  quillmark::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double worst = 0;
  for (std::size_t i = 0; i < hostile_lines().size(); ++i) {
    // The lookup name must match the registered one, function name, slash and argument, as in
    // ParseHostileLine/3.
    worst = std::max(worst, reporter.time("ParseHostileLine/" + std::to_string(i)));
  }
  std::printf("slowest hostile 20,000-character line %.2f ms (goal under 20 ms)\n", worst);
  std::printf("long note refresh %.2f ms (goal under 5 ms)\n", reporter.time("RefreshLongNote"));
  double slowest_tidy = 0;
  for (std::size_t i = 0; i < tidy_pairs().size(); ++i) {
    slowest_tidy = std::max(slowest_tidy, reporter.time("TidyChangeList/" + std::to_string(i)));
  }
  std::printf("slowest tidy change list of a longest note %.2f ms (goal under 50 ms)\n",
              slowest_tidy);
  benchmark::Shutdown();
  // The goals are only printed; a slow run still exits with 0.
  return 0;
}
