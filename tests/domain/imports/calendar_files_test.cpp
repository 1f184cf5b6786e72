// Calendars as mail programs, school systems and calendar services write them (tests/data/
// calendars): each NAME.ics is read and what it gives is compared with NAME.expected.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/imports/ics_reader.hpp"
#include "domain/tasks/deadline.hpp"

namespace calendar_files_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

namespace fs = std::filesystem;

// Monday 2026-01-12 at noon.
const LocalDateTime kNow{make_date(2026, 1, 12), std::chrono::hours(12)};

// The zones these files name, at fixed standard offsets (enough for the dates they hold); the
// program's own zone is Chicago's.
std::optional<LocalDateTime> fixed_zones(Instant ms, std::string_view zone) {
  static const std::map<std::string, int, std::less<>> kHours{
      {"America/Chicago", -6}, {"America/New_York", -5}, {"America/Los_Angeles", -8},
      {"Europe/London", 0},    {"Europe/Berlin", 1},     {"Australia/Sydney", 10}};
  const auto it = kHours.find(zone.empty() ? std::string_view("America/Chicago") : zone);
  if (it == kHours.end()) return std::nullopt;
  const auto t = std::chrono::sys_seconds(std::chrono::seconds(ms / 1000 + it->second * 3600));
  const auto day = std::chrono::floor<std::chrono::days>(t);
  return LocalDateTime{from_days(day), t - day};
}

std::string clock_text(unsigned minutes) {
  char out[24];
  std::snprintf(out, sizeof out, "%02u:%02u", minutes / 60, minutes % 60);
  return out;
}

// One line per class, task, cancelled entry, the term and the count of skipped events.
std::string describe(const ImportResult& r) {
  static constexpr const char* kDays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
  std::ostringstream out;
  for (const ClassItem& c : r.classes) {
    out << "class " << c.name << " |";
    for (DayIndex d : c.days) out << ' ' << kDays[d];
    out << " | " << clock_text(c.start) << "-" << clock_text(c.end);
    if (c.room) out << " | " << *c.room;
    out << '\n';
  }
  for (const TaskItem& t : r.tasks) {
    out << "task " << t.title << " | " << (t.due ? day_text(*t.due) : "no date");
    if (t.due_time) out << ' ' << clock_text(t.due_time->hour * 60u + t.due_time->minute);
    out << (t.kind == TaskKind::Exam ? " | exam" : "") << '\n';
  }
  for (const std::string& uid : r.cancelled) out << "cancelled " << uid << '\n';
  if (r.term) out << "term " << r.term->start << " to " << r.term->end.value_or("open") << '\n';
  out << "skipped " << r.skipped << '\n';
  return out.str();
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CalendarFiles, EachGivesItsExpectedClassesAndTasks) {
  const char* root = std::getenv("QUILLMARK_TEST_DATA");
  const fs::path dir = fs::path(root != nullptr ? root : "tests/data") / "calendars";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".ics") files.push_back(entry.path());
  }
  std::ranges::sort(files);
  ASSERT_FALSE(files.empty()) << dir;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    fs::path expected = file;
    expected.replace_extension(".expected");
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_EQ(describe(parse_ics(contents(file), kNow, kImportLimit, fixed_zones)),
              contents(expected));
  }
}

}  // namespace calendar_files_test
