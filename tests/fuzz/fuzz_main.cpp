// A small fuzzer for one reader: mutates the inputs of its corpus with a seeded mutator and runs
// the reader on each, for a bounded time, under the sanitizers. An input that makes a sanitizer
// stop the program, throws, or takes longer than a second is written to the findings folder.
//
//   quillmark_fuzz TARGET SECONDS CORPUS_DIR FINDINGS_DIR [SEED]
//
// When the code is built with -fsanitize-coverage=trace-pc, inputs that reach new code join the
// working set, so the search goes deeper than blind mutation.

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/targets.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMapSize = 1 << 16;
// A plain array: the hook below may call nothing that is itself instrumented, and an unoptimised
// std::array index is a call.
std::uint8_t g_hits[kMapSize] = {};

std::string g_current;
fs::path g_findings;

std::string hex_name(std::string_view data) {
  std::uint64_t h = 1469598103934665603ULL;
  for (char c : data) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

fs::path save_finding(std::string_view kind, std::string_view data) {
  const fs::path path = g_findings / (std::string(kind) + "-" + hex_name(data));
  std::ofstream(path, std::ios::binary) << data;
  return path;
}

// Called by the sanitizers just before they end the program.
void on_death() {
  const fs::path path = save_finding("crash", g_current);
  std::fprintf(stderr, "fuzz: the input is in %s\n", path.c_str());
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : rng_(seed) {}

  std::size_t below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }

  std::string mutate(std::string data, const std::vector<std::string>& pool,
                     std::span<const std::string_view> words) {
    const std::size_t steps = 1 + below(8);
    for (std::size_t s = 0; s < steps; ++s) {
      const std::size_t at = below(data.size() + 1);
      switch (below(10)) {
        case 0:  // flip a bit
          if (!data.empty()) data[below(data.size())] ^= static_cast<char>(1 << below(8));
          break;
        case 1: {  // a byte that parsers care about
          static constexpr char kBytes[] = {'\0',   '\n',   '\r',   ' ',    '"', '\\', ':', ';',
                                            ',',    '=',    '[',    ']',    '(', ')',  '*', '\x7f',
                                            '\x80', '\xc3', '\xe2', '\xff', '0', '9',  '-', '+'};
          if (!data.empty()) data[below(data.size())] = kBytes[below(sizeof kBytes)];
          break;
        }
        case 2:  // drop a range
          if (!data.empty()) data.erase(at > 0 ? at - 1 : 0, 1 + below(16));
          break;
        case 3: {  // repeat a range, sometimes many times
          if (data.empty()) break;
          const std::size_t from = below(data.size());
          const std::string piece = data.substr(from, 1 + below(32));
          const std::size_t times = below(4) == 0 ? 1 + below(2000) : 1 + below(4);
          std::string added;
          for (std::size_t i = 0; i < times && added.size() < 40'000; ++i) added += piece;
          data.insert(std::min(at, data.size()), added);
          break;
        }
        case 4:
        case 5:  // a word of the reader's syntax
          if (!words.empty()) data.insert(at, words[below(words.size())]);
          break;
        case 6: {  // splice in a piece of another input
          const std::string& other = pool[below(pool.size())];
          if (other.empty()) break;
          const std::size_t from = below(other.size());
          data.insert(at, other.substr(from, 1 + below(256)));
          break;
        }
        case 7: {  // random bytes
          const std::size_t n = 1 + below(8);
          for (std::size_t i = 0; i < n; ++i)
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(std::min(at, data.size())),
                        static_cast<char>(below(256)));
          break;
        }
        case 8: {  // a number at its limits
          static constexpr std::string_view kNumbers[] = {
              "0",          "-1",         "99999999999999999999",
              "4294967296", "2147483648", "1e309",
              "00",         "17000101",   "99991231",
              "23000101",   "16000101",   "-9223372036854775808"};
          data.insert(at, kNumbers[below(std::size(kNumbers))]);
          break;
        }
        default:  // cut short
          data.resize(below(data.size() + 1));
          break;
      }
      if (data.size() > 64 * 1024) data.resize(64 * 1024);
    }
    return data;
  }

 private:
  std::mt19937_64 rng_;
};

std::size_t new_coverage(std::array<std::uint8_t, kMapSize>& seen) {
  std::size_t fresh = 0;
  for (std::size_t i = 0; i < kMapSize; ++i) {
    if (g_hits[i] != 0 && seen[i] == 0) {
      seen[i] = 1;
      ++fresh;
    }
  }
  return fresh;
}

}  // namespace

// Each edge the instrumented code takes marks one cell of the map (GCC's trace-pc hook); the hook
// itself is left out, or it would call itself.
extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  g_hits[(pc ^ (pc >> 16)) % kMapSize] = 1;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s TARGET SECONDS CORPUS_DIR FINDINGS_DIR [SEED]\n", argv[0]);
    return 2;
  }
  const auto* target = quillmark::fuzz::find_target(argv[1]);
  if (target == nullptr) {
    std::fprintf(stderr, "fuzz: no target %s\n", argv[1]);
    return 2;
  }
  const auto budget = std::chrono::seconds(std::atoll(argv[2]));
  const fs::path corpus = argv[3];
  g_findings = argv[4];
  const std::uint64_t seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;
  fs::create_directories(g_findings);
  __sanitizer_set_death_callback(on_death);

  std::vector<std::string> pool;
  if (fs::is_directory(corpus)) {
    for (const auto& entry : fs::directory_iterator(corpus))
      pool.push_back(read_file(entry.path()));
  }
  if (pool.empty()) pool.emplace_back();
  std::ranges::sort(pool);

  std::array<std::uint8_t, kMapSize> seen{};
  Mutator mutator(seed);
  std::size_t runs = 0, findings = 0;
  const auto run_one = [&](std::string input) {
    g_current = std::move(input);
    std::fill(std::begin(g_hits), std::end(g_hits), std::uint8_t{0});
    const auto started = std::chrono::steady_clock::now();
    try {
      target->run(g_current);
    } catch (const std::exception& e) {
      ++findings;
      std::fprintf(stderr, "fuzz: %s threw \"%s\": %s\n", argv[1], e.what(),
                   save_finding("throw", g_current).c_str());
    }
    const auto took = std::chrono::steady_clock::now() - started;
    if (took > std::chrono::seconds(1)) {
      ++findings;
      std::fprintf(stderr, "fuzz: %s took %lld ms: %s\n", argv[1],
                   static_cast<long long>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
                   save_finding("slow", g_current).c_str());
    }
    ++runs;
    if (new_coverage(seen) > 0 && pool.size() < 4096) pool.push_back(g_current);
  };
  for (const std::string& input : std::vector<std::string>(pool)) run_one(input);
  const auto end = std::chrono::steady_clock::now() + budget;
  while (std::chrono::steady_clock::now() < end) {
    run_one(mutator.mutate(pool[mutator.below(pool.size())], pool, target->words));
  }
  std::printf("fuzz: %s: %zu runs, %zu inputs in the working set, %zu findings\n", argv[1], runs,
              pool.size(), findings);
  return findings == 0 ? 0 : 1;
}
