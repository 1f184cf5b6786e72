/*
 * Builds iCalendar text in two stages: build_calendar() first collects whole property lines in a
 * Writer, then fold_line() wraps each one and ends it with CR LF. Until then a line must not hold
 * a raw line break, so free text goes through escape_text() and ids through uid_text(), which
 * share control_size() to find characters to drop. Event times are local without a zone; only the
 * DTSTAMP is in UTC.
 */
#include "domain/imports/calendar_export.hpp"

#include <algorithm>
#include <chrono>
#include <set>

#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::calendar_export {

namespace {

constexpr std::size_t kFirstLineUnits = 74;
constexpr std::size_t kNextLineUnits = 73;

// Writes the last two digits, so 7 becomes "07". The value must not be negative, and anything
// above 99 loses its higher digits.
void put2(std::string& out, long v) {
  out += static_cast<char>('0' + v / 10 % 10);
  out += static_cast<char>('0' + v % 10);
}

void put_date(std::string& out, Date d) {
  const int y = static_cast<int>(d.year());
  // Always four digits, taken from the thousands down, so the year has to lie between 0 and 9999.
  for (int div = 1000; div >= 1; div /= 10) out += static_cast<char>('0' + (y / div) % 10);
  put2(out, static_cast<unsigned>(d.month()));
  put2(out, static_cast<unsigned>(d.day()));
}

// "%Y%m%dT%H%M00": floating local time, seconds always zero.
std::string local_stamp(Date d, long minute_of_day) {
  std::string out;
  put_date(out, d);
  out += 'T';
  // Expects 0 to 1439, so 1439 gives "235900". Task ends past midnight are carried into the next
  // date by build_calendar() before they get here.
  put2(out, minute_of_day / 60);
  put2(out, minute_of_day % 60);
  out += "00";
  return out;
}

// "%Y%m%dT%H%M%SZ" of epoch milliseconds.
std::string utc_stamp(Instant ms) {
  using namespace std::chrono;
  // Rounds down rather than toward zero, so that moments before 1970 also land in the right second
  // and day and the seconds of the day stay within 0 to 86399.
  const auto t = floor<seconds>(sys_time<milliseconds>(milliseconds(ms)));
  const auto day = floor<days>(t);
  const long secs = static_cast<long>((t - day).count());
  std::string out;
  put_date(out, Date(day));
  out += 'T';
  put2(out, secs / 3600);
  put2(out, secs / 60 % 60);
  put2(out, secs % 60);
  out += 'Z';
  return out;
}

// Indexed by weekday with Monday as 0; build_calendar() drops indexes of 7 and up before it reads
// this.
const char* kDayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// Null for a missing key, a value that is no string, or an empty string. The pointer leads into
// `extra` and holds only while that JSON is unchanged.
const std::string* non_empty_string(const Json& extra, const char* key) {
  if (!extra.is_object()) return nullptr;
  const auto it = extra.find(key);
  if (it == extra.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    return nullptr;
  }
  return &it->get_ref<const std::string&>();
}

// Holds the unfolded lines in output order. alarm() escapes the description but writes the trigger
// as given.
struct Writer {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
  void alarm(std::string_view trigger, std::string_view description) {
    add("BEGIN:VALARM");
    add("ACTION:DISPLAY");
    add("TRIGGER:" + std::string(trigger));
    add("DESCRIPTION:" + escape_text(description));
    add("END:VALARM");
  }
};

std::vector<std::uint32_t> class_leads(const ClassItem& item) {
  // The set sorts the leads and removes repeats, so remind_before 15 with reminders [60, 15] gives
  // 15 and 60, one alarm each.
  std::set<std::uint32_t> leads{item.remind_before};
  if (item.extra.is_object()) {
    const auto it = item.extra.find("reminders");
    if (it != item.extra.end() && it->is_array()) {
      for (const Json& lead : *it) {
        // JSON integers may be stored as unsigned or signed. The unsigned test comes first because
        // is_number_integer() is true for both kinds. Values outside 32 bits are dropped, so
        // 4294967296 does not wrap round to 0; fractions and texts are ignored.
        if (lead.is_number_unsigned()) {
          const auto v = lead.get<std::uint64_t>();
          if (v <= UINT32_MAX) leads.insert(static_cast<std::uint32_t>(v));
        } else if (lead.is_number_integer()) {
          const auto v = lead.get<std::int64_t>();
          if (v >= 0 && v <= UINT32_MAX) leads.insert(static_cast<std::uint32_t>(v));
        }
      }
    }
  }
  return {leads.begin(), leads.end()};
}

// Only an explicit false turns class alarms off; a missing or odd value leaves them on. Tasks work
// the other way round: reminder_on() wants an explicit true.
bool alarms_off(const ClassItem& item) {
  if (!item.extra.is_object()) return false;
  const auto it = item.extra.find("alarm");
  return it != item.extra.end() && it->is_boolean() && !it->get<bool>();
}

bool reminder_on(const TaskItem& task) {
  if (!task.extra.is_object()) return false;
  const auto it = task.extra.find("reminder");
  return it != task.extra.end() && it->is_boolean() && it->get<bool>();
}

// The byte length of the control character at `at` that no written value may hold: C0 controls
// but tab, DEL, and the C1 controls (U+0080-U+009F, two bytes in UTF-8); 0 for anything else.
std::size_t control_size(std::string_view text, std::size_t at) {
  // Plain char may be signed, and then every byte from 0x80 up would be negative and pass as below
  // 0x20.
  const auto c = static_cast<unsigned char>(text[at]);
  if ((c < 0x20 && c != '\t') || c == 0x7F) return 1;
  if (c == 0xC2 && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

// An id as it may stand in a UID line, which is written unescaped: without any control
// character, so an id from a backup or a sync can never end the line and start another.
std::string uid_text(std::string_view id) {
  std::string out;
  out.reserve(id.size());
  for (std::size_t i = 0; i < id.size(); ++i) {
    const std::size_t skip = control_size(id, i);
    if (skip > 0) {
      // The loop adds one more, so this steps over exactly the dropped bytes.
      i += skip - 1;
      continue;
    }
    out += id[i];
  }
  return out;
}

}  // namespace

std::string escape_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // control_size() reports CR and LF too; they are let through here because the switch turns
    // them into a written "\n" instead of dropping them.
    if (const std::size_t skip = control_size(text, i); skip > 0 && c != '\r' && c != '\n') {
      i += skip - 1;
      continue;
    }
    // Everything happens in one pass, so the backslashes added here are not escaped again: "a,b;c"
    // becomes "a\,b\;c".
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\;"; break;
      case ',': out += "\\,"; break;
      case '\n': out += "\\n"; break;
      case '\r':
        // A bare CR would read as a line break to lenient readers and start a property of the
        // text's choosing.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      default: out += c;
    }
  }
  return out;
}

std::string fold_line(std::string_view line) {
  std::string out;
  // Room for the three bytes each fold adds; only an estimate, the string grows if it is short.
  out.reserve(line.size() + line.size() / 70 * 3 + 2);
  std::size_t count = 0;
  std::size_t limit = kFirstLineUnits;
  for (std::size_t at = 0; at < line.size();) {
    const Utf8Char c = next_char(line, at);
    at += c.size;
    // A code point above U+FFFF, such as most emoji, takes two UTF-16 units.
    const std::size_t units = c.code_point > 0xFFFF ? 2 : 1;
    // Checked before the character is added, so the break falls in front of it. A fold may part a
    // backslash from the character it escapes, which is harmless since readers unfold lines before
    // they unescape them.
    if (count + units > limit) {
      out += "\r\n ";
      count = 0;
      limit = kNextLineUnits;
    }
    append_utf8(out, c.code_point);
    count += units;
  }
  out += "\r\n";
  return out;
}

std::string minutes_in_words(std::uint32_t m) {
  std::uint32_t n = m;
  std::string unit = "minute";
  // Days are tried first because every multiple of 1440 is also one of 60. 120 gives "2 hours" and
  // 90 stays "90 minutes".
  if (m % 1440 == 0) {
    n = m / 1440;
    unit = "day";
  } else if (m % 60 == 0) {
    n = m / 60;
    unit = "hour";
  }
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

std::string build_calendar(const std::vector<ClassItem>& classes,
                           const std::vector<TaskItem>& tasks, const LocalDateTime& now,
                           Instant now_utc, std::optional<Date> term_start,
                           std::optional<Date> term_end) {
  const std::string stamp = utc_stamp(now_utc);
  const Date today = now.date;
  // At least one term date is needed, and the end must not come before the start. Otherwise both
  // are ignored and classes repeat from today without an end.
  const bool usable =
      (term_start || term_end) && !(term_start && term_end && *term_end < *term_start);
  Date anchor = today;
  std::optional<Date> repeat_end;
  if (usable) {
    // A term that has already begun starts from today, so no events are written for past weeks.
    if (term_start && *term_start > today) anchor = *term_start;
    repeat_end = term_end;
  }

  Writer w;
  for (const char* line : {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//QuillMark//Timetable//EN",
                           "CALSCALE:GREGORIAN", "METHOD:PUBLISH", "X-WR-CALNAME:QuillMark"}) {
    w.add(line);
  }

  for (const ClassItem& item : classes) {
    if (item.archived || item.deleted_at) continue;
    for (const Meeting& m : class_meetings(item)) {
      // Removes repeats and puts the days in week order for BYDAY.
      std::set<DayIndex> days;
      for (DayIndex d : m.days) {
        if (d < 7) days.insert(d);
      }
      // Also keeps the search below from running forever: with at least one valid weekday it ends
      // after six steps at most.
      if (days.empty()) continue;
      // The first event has to fall on one of the repeated days. From a Wednesday anchor, a Monday
      // and Friday class starts on the Friday.
      Date first = anchor;
      while (!days.contains(weekday_index(first))) first = add_days(first, 1);
      // The term ends before this meeting would take place even once.
      if (repeat_end && first > *repeat_end) continue;

      w.add("BEGIN:VEVENT");
      w.add("UID:quillmark-class-" + uid_text(m.key()) + "@quillmark");
      w.add("DTSTAMP:" + stamp);
      w.add("DTSTART:" + local_stamp(first, m.start));
      w.add("DTEND:" + local_stamp(first, m.end));
      std::string rule = "RRULE:FREQ=WEEKLY;BYDAY=";
      bool comma = false;
      for (DayIndex d : days) {
        if (comma) rule += ',';
        rule += kDayCodes[d];
        comma = true;
      }
      // Written in local form to match DTSTART, and at 23:59 so that meetings on the last day
      // still count.
      if (repeat_end) rule += ";UNTIL=" + local_stamp(*repeat_end, 23 * 60 + 59);
      w.add(std::move(rule));
      w.add("SUMMARY:" + escape_text(item.name));
      if (m.room && !m.room->empty()) w.add("LOCATION:" + escape_text(*m.room));
      std::string description;
      if (const std::string* who = non_empty_string(item.extra, "instructor")) {
        description = "With " + *who;
      }
      if (const std::string* notes = non_empty_string(item.extra, "notes")) {
        // A raw line break here is fine because escape_text() below writes it as "\n".
        if (!description.empty()) description += '\n';
        description += *notes;
      }
      if (!description.empty()) w.add("DESCRIPTION:" + escape_text(description));
      if (!alarms_off(item)) {
        for (std::uint32_t lead : class_leads(item)) {
          w.alarm("-PT" + std::to_string(lead) + "M",
                  item.name + " starts in " + minutes_in_words(lead));
        }
      }
      w.add("END:VEVENT");
    }
  }

  for (const TaskItem& task : tasks) {
    if (task.deleted_at || !task.due || task.done) continue;
    // A task without a time is placed at 23:59 of its due day.
    const long start =
        task.due_time ? task.due_time->hour * 60L + task.due_time->minute : 23L * 60 + 59;
    const long end = start + (task.kind == TaskKind::Exam ? 90 : 30);
    w.add("BEGIN:VEVENT");
    w.add("UID:quillmark-task-" + uid_text(task.id) + "@quillmark");
    w.add("DTSTAMP:" + stamp);
    w.add("DTSTART:" + local_stamp(*task.due, start));
    // The end can pass midnight: 23:59 plus 30 minutes is 1469, which gives one day more and
    // minute 29, written as 00:29.
    w.add("DTEND:" + local_stamp(add_days(*task.due, end / 1440), end % 1440));
    w.add("SUMMARY:" + escape_text(task.kind == TaskKind::Exam ? "\xF0\x9F\x93\x9D " + task.title
                                                               : task.title + " due"));
    if (!task.class_id.empty()) {
      // The class is named only if it is neither archived nor deleted and has a name; otherwise
      // the event simply has no description.
      const auto it = std::find_if(classes.begin(), classes.end(), [&](const ClassItem& c) {
        return c.id == task.class_id && !c.archived && !c.deleted_at && !c.name.empty();
      });
      if (it != classes.end()) w.add("DESCRIPTION:" + escape_text(it->name));
    }
    if (reminder_on(task)) {
      if (task.kind == TaskKind::Exam) {
        w.alarm("-P7D", task.title + " is in a week");
        w.alarm("-PT24H", task.title + " is in 24 hours");
      } else {
        w.alarm("-PT24H", task.title + " is due in 24 hours");
      }
    }
    w.add("END:VEVENT");
  }
  w.add("END:VCALENDAR");

  // Folding comes last because it needs each line complete.
  std::string out;
  for (const std::string& line : w.lines) out += fold_line(line);
  return out;
}

}  // namespace quillmark::domain::calendar_export
