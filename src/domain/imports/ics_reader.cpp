/*
 * Turns calendar text into classes and dated tasks in two passes over the same unfolded lines. The
 * first pass collects the offsets of the zones the file defines. It must finish before events are
 * read, because an event may name a zone defined further down. The second pass gathers the
 * properties of one event at a time and hands them to Reading, which sends timed weekly events to
 * make_class and the others to make_task. Reading carries the shared state: the result so far, the
 * limit, the first class date and the latest date seen, from which parse_ics builds the term at
 * the end.
 */
#include "domain/imports/ics_reader.hpp"

#include <algorithm>
#include <chrono>
#include <set>

#include "domain/classes/class_form.hpp"
#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::imports {

namespace {

// 23:59 as a minute of the day (23 * 60 + 59); a class end filled in by default is capped here.
constexpr std::uint16_t kLastMinute = 1439;

// Touches a to z and nothing else, so the bytes of a multi-byte UTF-8 character pass through
// unchanged and the locale has no say.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

bool iequals_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  }
  return true;
}

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and empty input gives one empty piece, so a
// caller's loop runs at least once. The pieces are views into `s`, whose text must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = s.find(sep, from);
    if (at == std::string_view::npos) {
      out.push_back(s.substr(from));
      return out;
    }
    out.push_back(s.substr(from, at - from));
    from = at + 1;
  }
}

// An unsigned decimal field of fixed width: digits with one optional leading "+".
std::optional<unsigned> field(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // A lone "+" has become empty by now and is refused like an empty field.
  if (s.empty()) return std::nullopt;
  unsigned v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    // No overflow check is needed: the callers pass at most four characters, so the value stays
    // within 9999.
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  return v;
}

// Calls `line` with each content line, folded continuations joined, without copying the text:
// a file of tens of thousands of lines read into one string each spent most of its time in
// the allocator. A CR before LF ends the line; a line's own trailing CRs go, a continuation's
// stay.
template <typename Line>
void for_each_unfolded_line(std::string_view text, Line&& line) {
  // Filled just for folded lines and reused between them, so a view handed to `line` is good only
  // during that call; a caller that keeps text must copy it.
  std::string joined;
  std::string_view first;
  bool have_first = false, folded = false;
  // Delivery runs one line behind: a line is complete only when the next one turns out not to
  // continue it.
  const auto flush = [&] {
    if (have_first) line(folded ? std::string_view(joined) : first);
    have_first = folded = false;
  };
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find('\n', from);
    std::string_view raw = text.substr(from, at == std::string_view::npos ? text.npos : at - from);
    if (at != std::string_view::npos && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // A leading blank on the very first line has nothing to continue, so that line is taken as an
    // ordinary one.
    if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t') && have_first) {
      if (!folded) joined.assign(first);
      folded = true;
      // Exactly one leading blank marks the fold and is dropped; further ones are text.
      // "SUMMARY:Lin" followed by "  ear" becomes "SUMMARY:Lin ear".
      joined.append(raw.substr(1));
    } else {
      flush();
      while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      first = raw;
      have_first = true;
    }
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  // The last line is still waiting here, as no later line has pushed it out.
  flush();
}

std::string trimmed(std::string_view s) { return std::string(trim_white_space(s)); }

// The position in the table is the result, Monday being 0, so the order of the codes matters. The
// match is exact; the caller upper-cases first.
std::optional<DayIndex> weekday_code(std::string_view code) {
  static constexpr std::string_view kCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
  for (std::size_t i = 0; i < std::size(kCodes); ++i) {
    if (code == kCodes[i]) return static_cast<DayIndex>(i);
  }
  return std::nullopt;
}

// The days a weekly rule names, sorted and without repeats because they pass through a set:
// "BYDAY=WE,MO,WE" gives 0 and 2. The first BYDAY part decides, and without one the start's own
// weekday is used. Unknown codes are dropped, which can leave the list empty; make_class then
// skips the event.
std::vector<DayIndex> weekly_days(std::string_view rule, Date start) {
  std::set<DayIndex> days;
  for (std::string_view piece : split(rule, ';')) {
    const std::size_t eq = piece.find('=');
    // Without "=", `eq` is npos and the whole piece is compared, so a bare "BYDAY" gets past this
    // line and is answered by the next with no days.
    if (!iequals_ascii(piece.substr(0, eq), "byday")) continue;
    if (eq == std::string_view::npos) return {};
    for (std::string_view item : split(piece.substr(eq + 1), ',')) {
      while (!item.empty() && (item.front() == '+' || item.front() == '-')) item.remove_prefix(1);
      while (!item.empty() && item.front() >= '0' && item.front() <= '9') item.remove_prefix(1);
      // The sign and ordinal are gone by now, so "-1FR" counts as plain Friday, 4.
      if (const auto d = weekday_code(upper_ascii(item))) days.insert(*d);
    }
    return {days.begin(), days.end()};
  }
  return {weekday_index(start)};
}

// "+HHMM" or "+HHMMSS" (or "-"), as in TZOFFSETTO.
std::optional<std::int64_t> utc_offset_seconds(std::string_view s) {
  s = trim_white_space(s);
  // The length check comes first, so the fixed positions cut out below exist.
  if ((s.size() != 5 && s.size() != 7) || (s[0] != '+' && s[0] != '-')) return std::nullopt;
  const auto hh = field(s.substr(1, 2));
  const auto mm = field(s.substr(3, 2));
  const auto ss = s.size() == 7 ? field(s.substr(5, 2)) : std::optional<unsigned>(0);
  if (!hh || !mm || !ss || *hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;
  // "-0330" gives 3 * 3600 + 30 * 60 = 12600, returned as -12600. The sign applies to the whole
  // sum, not to the hours alone.
  const std::int64_t v = std::int64_t{*hh} * 3600 + *mm * 60 + *ss;
  return s[0] == '-' ? -v : v;
}

// The standard offset of each zone the file defines (VTIMEZONE), by its TZID.
using FileZones = std::map<std::string, std::int64_t, std::less<>>;

// Keeps one fixed offset per zone. The first STANDARD offset wins wherever it stands; failing
// that, the first offset of any kind serves. A zone that lists +0200 under DAYLIGHT and then +0100
// under STANDARD is stored as 3600.
FileZones file_zones(std::string_view text) {
  FileZones zones;
  std::optional<std::string> tzid;
  std::optional<std::int64_t> standard, any;
  bool in_zone = false, in_standard = false;
  for_each_unfolded_line(text, [&](std::string_view line) {
    const auto is = [&line](std::string_view marker) { return iequals_ascii(line, marker); };
    if (is("BEGIN:VTIMEZONE")) {
      in_zone = true;
      tzid.reset();
      standard.reset();
      any.reset();
    } else if (is("END:VTIMEZONE")) {
      // A zone without a name or a readable offset is left out. With two definitions of one name,
      // emplace keeps the earlier.
      if (in_zone && tzid && (standard || any)) zones.emplace(*tzid, standard ? *standard : *any);
      in_zone = false;
    } else if (in_zone && is("BEGIN:STANDARD")) {
      in_standard = true;
    } else if (in_zone && is("END:STANDARD")) {
      in_standard = false;
    } else if (in_zone) {
      const auto prop = parse_prop(line);
      // Leaves the lambda for this line alone; the pass goes on with the next.
      if (!prop) return;
      if (prop->name == "TZID") {
        tzid = trimmed(prop->value);
      } else if (prop->name == "TZOFFSETTO") {
        if (const auto offset = utc_offset_seconds(prop->value)) {
          if (in_standard && !standard) standard = offset;
          if (!any) any = offset;
        }
      }
    }
  });
  return zones;
}

// The instant of a date value read as UTC.
Instant utc_ms(const DateValue& v) {
  using namespace std::chrono;
  // Whole seconds first, then milliseconds: 00:01:00 on 1970-01-02 is (86400 + 60) * 1000 =
  // 86460000.
  return (sys_days(v.date).time_since_epoch() / seconds(1) + std::int64_t{v.seconds}) * 1000;
}

// The way back from a clock reading to a DateValue, with any fraction of a second cut off.
// Together with utc_ms it lets zone_instant measure offsets by subtraction.
DateValue timed(const LocalDateTime& t) {
  using namespace std::chrono;
  return {.date = t.date,
          .seconds = static_cast<std::uint32_t>(duration_cast<seconds>(t.time).count()),
          .all_day = false};
}

bool ends_in_utc(std::string_view value) {
  value = trim_white_space(value);
  return value.ends_with('Z') || value.ends_with('z');
}

// An empty result means no zone was given. ZoneClock takes an empty name as the program's own
// zone, so callers test for it before asking the clock. The view points into `prop`.
std::string_view zone_name(const RawProp& prop) {
  const auto tz = prop.params.find("TZID");
  return tz == prop.params.end() ? std::string_view{} : trim_white_space(tz->second);
}

LocalDateTime plus_seconds(const DateValue& v, std::int64_t delta) {
  using namespace std::chrono;
  const auto t = sys_days(v.date) + seconds(std::int64_t{v.seconds} + delta);
  // floor rounds towards the past even before 1970, so the remaining time of day is not negative.
  // 01:00 on March 5 with a delta of -7200 becomes 23:00 on March 4.
  const auto day = floor<days>(t);
  return {from_days(day), duration_cast<nanoseconds>(t - day)};
}

// The state of one parse_ics call. `now` and `zones` are references, so both must outlive it.
struct Reading {
  const LocalDateTime& now;
  std::size_t limit;
  const ZoneClock& zones;
  FileZones file_zones;
  ImportResult result;
  std::size_t classes_made = 0;
  std::optional<Date> first_class_date;
  // The latest of the class repeat ends, task dates and task ends; a class without a readable
  // UNTIL adds nothing.
  std::optional<Date> last_date;
  std::set<std::string, std::less<>> cancelled_seen;

  // Classes and tasks share one limit; skipped and cancelled entries don't count towards it. A
  // limit of 0 is full from the start.
  bool full() const { return result.classes.size() + result.tasks.size() >= limit; }

  void later_end(Date d) {
    if (!last_date || d > *last_date) last_date = d;
  }

  std::optional<Date> until_date(std::string_view rule, const RawProp& dtstart) const;
  std::optional<Instant> zone_instant(const DateValue& wall, std::string_view zone) const;
  std::optional<DateValue> read_time(const RawProp& prop) const;
  void read_event(const std::vector<RawProp>& event);
  void make_class(const std::vector<RawProp>& event, const RawProp& dtstart, const DateValue& written,
                  const DateValue& start, std::string title, const std::string& uid,
                  std::string_view rule);
  void make_task(const std::vector<RawProp>& event, const DateValue& start, std::string title,
                 const std::string& uid);
};

// The last day of a repeat. A UTC end ("...Z") is the instant the event's zone reaches it.
std::optional<Date> Reading::until_date(std::string_view rule, const RawProp& dtstart) const {
  static const std::map<std::string, std::string> kNoParams;
  for (std::string_view piece : split(rule, ';')) {
    // Only the two spellings calendars write; "Until=" and the like are some other part.
    if (!piece.starts_with("UNTIL=") && !piece.starts_with("until=")) continue;
    const std::string_view value = trim_white_space(piece.substr(6));
    const auto until = read_date_value(value, kNoParams);
    if (!until) return std::nullopt;
    // A plain date, or a time without "Z", is already a local date and needs no shift.
    if (until->all_day || !ends_in_utc(value) || !zones) return until->date;
    const std::string_view zone = zone_name(dtstart);
    const Instant ms = utc_ms(*until);
    if (!zone.empty()) {
      // The clock goes first because it can know the offset at that instant, while the file's zone
      // has one fixed offset. With a zone four hours behind UTC, "20260501T035959Z" is 23:59:59 on
      // April 30, so the last day is April 30, not May 1.
      if (const auto local = zones(ms, zone)) return local->date;
      if (const auto it = file_zones.find(zone); it != file_zones.end())
        return plus_seconds(*until, it->second).date;
    }
    // The event has no zone, or one neither source knows, so the program's own zone decides the
    // day.
    if (const auto local = zones(ms, {})) return local->date;
    return until->date;
  }
  return std::nullopt;
}

// The instant a wall-clock time has in a zone the program knows by name, else in one the file
// defines; none for a zone neither knows.
std::optional<Instant> Reading::zone_instant(const DateValue& wall, std::string_view zone) const {
  // An empty name would make the clock answer for the program's zone; none lets read_time keep a
  // floating time as written.
  if (zone.empty()) return std::nullopt;
  // The wall time read as if it were UTC is the first guess, wrong by exactly the zone's offset.
  const Instant as_utc = utc_ms(wall);
  const auto offset_at = [&](Instant ms) -> std::optional<Instant> {
    const auto local = zones(ms, zone);
    if (!local) return std::nullopt;
    // Local time read as UTC, minus the true instant, is the offset in milliseconds, positive east
    // of UTC.
    return utc_ms(timed(*local)) - ms;
  };
  const auto first = offset_at(as_utc);
  if (!first) {
    const auto it = file_zones.find(zone);
    if (it == file_zones.end()) return std::nullopt;
    // Local time is UTC plus the offset, so the offset is taken away: 09:00 at +0100 is 08:00 UTC.
    return as_utc - it->second * 1000;
  }
  // The offset at a guess may not be the one at the instant it gives when a change of offset
  // lies between them: a second look settles it.
  Instant at = as_utc - *first;
  // Say a zone moves from -5 to -4 hours at 07:00 UTC and the wall time is 03:30. The guess 03:30
  // UTC still sees -5 and gives 08:30 UTC; there the offset is -4, which corrects the result to
  // 07:30 UTC.
  if (const auto second = offset_at(at); second && *second != *first) at = as_utc - *second;
  return at;
}

// A UTC time and one in a known zone, in the program's zone; a floating time, one in a zone
// nobody knows and an all-day date stay as written, as does everything without a zone clock.
std::optional<DateValue> Reading::read_time(const RawProp& prop) const {
  const auto written = read_date_value(prop.value, prop.params);
  // An all-day date returns before any conversion, since shifting its midnight could move it to
  // another day.
  if (!written || written->all_day || !zones) return written;
  // A trailing "Z" takes precedence over a TZID parameter.
  const auto at = ends_in_utc(prop.value) ? std::optional<Instant>(utc_ms(*written))
                                          : zone_instant(*written, zone_name(prop));
  if (!at) return written;
  const auto local = zones(*at, {});
  return local ? std::optional<DateValue>(timed(*local)) : written;
}

void Reading::read_event(const std::vector<RawProp>& event) {
  // Once the limit is reached an event changes nothing, not even `skipped`.
  if (full()) return;
  if (event.empty()) {
    ++result.skipped;
    return;
  }
  const RawProp* uid_prop = find_prop(event, "UID");
  const std::string uid = uid_prop ? trimmed(uid_prop->value) : std::string();
  // Tested before title and start, so a cancelled entry is recorded even when it carries little
  // more than its UID.
  if (const RawProp* status = find_prop(event, "STATUS");
      status && iequals_ascii(trim_white_space(status->value), "cancelled")) {
    // Cancelled entries are not bounded by the limit, so the check for a repeat is a lookup.
    if (!uid.empty() && cancelled_seen.insert(uid).second) result.cancelled.push_back(uid);
    ++result.skipped;
    return;
  }
  const RawProp* summary = find_prop(event, "SUMMARY");
  const RawProp* dtstart = find_prop(event, "DTSTART");
  // An event with RECURRENCE-ID replaces a single occurrence of a series; read as an event of its
  // own it would stand beside the series as a second record.
  if (find_prop(event, "RECURRENCE-ID") || !summary || !dtstart) {
    ++result.skipped;
    return;
  }
  // Both forms are needed later: the rule's weekdays refer to the date as written, while the
  // record uses the start in the program's zone.
  const auto written = read_date_value(dtstart->value, dtstart->params);
  const auto start = read_time(*dtstart);
  std::string title = trimmed(unescape_text(summary->value));
  if (!written || !start || title.empty()) {
    ++result.skipped;
    return;
  }
  const RawProp* rrule = find_prop(event, "RRULE");
  const std::string_view rule = rrule ? std::string_view(rrule->value) : std::string_view();
  bool weekly = false;
  for (std::string_view piece : split(rule, ';'))
    weekly = weekly || iequals_ascii(piece, "freq=weekly");
  // All-day weekly events and those with other frequencies become a single task on their start
  // date.
  if (weekly && !start->all_day) {
    make_class(event, *dtstart, *written, *start, std::move(title), uid, rule);
  } else {
    make_task(event, *start, std::move(title), uid);
  }
}

void Reading::make_class(const std::vector<RawProp>& event, const RawProp& dtstart,
                         const DateValue& written, const DateValue& start, std::string title,
                         const std::string& uid, std::string_view rule) {
  // The weekdays are the file's; a start moved into the day before or after moves them along.
  std::vector<DayIndex> days = weekly_days(rule, written.date);
  // A Monday 23:00 UTC start is Tuesday 01:00 two hours east, a shift of 1, so Monday and
  // Wednesday (0, 2) become Tuesday and Thursday (1, 3).
  if (const int shift = static_cast<int>((std::chrono::sys_days(start.date) -
                                          std::chrono::sys_days(written.date)).count());
      shift != 0) {
    // The remainder of a negative number is negative in C++, hence the added 7: Monday moved back
    // a day is (-1 + 7) % 7 = 6, Sunday. Wrapping can also break the order, which the sort
    // restores.
    for (DayIndex& d : days) d = static_cast<DayIndex>(((d + shift) % 7 + 7) % 7);
    std::ranges::sort(days);
  }
  const auto start_minute = static_cast<std::uint16_t>(start.seconds / 60);
  std::optional<std::uint16_t> end_minute;
  if (const RawProp* dtend = find_prop(event, "DTEND")) {
    if (const auto end = read_time(*dtend);
        end && end->seconds / 60 > start_minute) {
      end_minute = static_cast<std::uint16_t>(end->seconds / 60);
    }
  }
  // A late class without a later end would run past midnight, which no class may: it ends at
  // the day's last minute instead, and one starting in that very minute has no length at all.
  if (!end_minute) {
    // One hour by default, capped at the day's end: a 23:30 start is 1410, and min(1470, 1439)
    // gives 1439.
    end_minute = static_cast<std::uint16_t>(std::min(start_minute + 60, int{kLastMinute}));
  }
  if (days.empty() || *end_minute <= start_minute) {
    ++result.skipped;
    return;
  }
  ClassItem item;
  // The short name is derived before the title is moved away on the next line.
  item.short_name = class_form::default_short(title);
  item.name = std::move(title);
  // Indexed by classes actually made, so a skipped event uses up no colour.
  item.color = rotation_color(classes_made);
  item.days = std::move(days);
  item.start = start_minute;
  item.end = *end_minute;
  item.remind_before = 15;
  if (const RawProp* location = find_prop(event, "LOCATION")) {
    std::string room = trimmed(unescape_text(location->value));
    if (!room.empty()) item.room = std::move(room);
  }
  item.extra["alarm"] = true;
  if (!uid.empty()) item.extra[std::string(kSourceUid)] = uid;
  result.classes.push_back(std::move(item));
  if (!first_class_date || start.date < *first_class_date) first_class_date = start.date;
  if (const auto until = until_date(rule, dtstart)) later_end(*until);
  ++classes_made;
}

void Reading::make_task(const std::vector<RawProp>& event, const DateValue& start,
                        std::string title, const std::string& uid) {
  using namespace std::chrono;
  // In whole seconds: a nanosecond count overflows for dates outside about 1678-2261.
  const auto start_at = sys_days(start.date) + seconds(start.seconds);
  // Rounding `now` up keeps the comparison exact in whole seconds, as a cut-off with a fraction
  // would otherwise let in a start just before it. With `now` at 10:00 on March 5 the cut-off is
  // 10:00 on March 4: a start at that moment stays, while an all-day entry for March 4 counts from
  // midnight and is skipped.
  const auto cut_off = sys_days(now.date) + ceil<seconds>(now.time) - hours(24);
  if (start_at < cut_off) {
    ++result.skipped;
    return;
  }
  TaskItem task;
  task.kind = looks_like_exam(title) ? TaskKind::Exam : TaskKind::Assignment;
  task.title = std::move(title);
  task.due = start.date;
  if (!start.all_day) {
    // 34200 seconds give hour 9 and minute 570 % 60 = 30. An all-day entry gets no due time at
    // all.
    task.due_time = TimeOfDay{static_cast<std::uint8_t>(start.seconds / 3600),
                              static_cast<std::uint8_t>(start.seconds / 60 % 60)};
  }
  task.extra["reminder"] = true;
  if (!uid.empty()) task.extra[std::string(kSourceUid)] = uid;
  result.tasks.push_back(std::move(task));
  later_end(start.date);
  if (const RawProp* dtend = find_prop(event, "DTEND")) {
    // The end leaves the task itself alone; it only lets the suggested term reach that far.
    if (const auto end = read_time(*dtend)) later_end(end->date);
  }
}

}  // namespace

// Cuts NAME;KEY=VALUE:TEXT at the separators that lie outside quotes.
// DTSTART;TZID="A:B":20260305T090000 gives the name DTSTART, TZID as A:B and the text after the
// last colon.
std::optional<RawProp> parse_prop(std::string_view line) {
  // Colons and semicolons inside a quoted parameter value ("(UTC-03:00) Brasília", a web
  // address) belong to the value. A quote left open falls back to the first colon.
  std::size_t colon = std::string_view::npos;
  std::vector<std::size_t> semis;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size() && colon == std::string_view::npos; ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (!quoted && line[i] == ':') colon = i;
    else if (!quoted && line[i] == ';') semis.push_back(i);
  }
  if (colon == std::string_view::npos) {
    // Balanced quotes and still no colon outside them: not a property. With a quote left open, the
    // scan may have hidden a colon, so it is searched for again.
    if (!quoted) return std::nullopt;
    colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // The semicolons found so far miss those after the stray quote, so they are gathered anew up
    // to the chosen colon.
    semis.clear();
    for (std::size_t i = line.find(';'); i < colon; i = line.find(';', i + 1)) semis.push_back(i);
  }
  RawProp prop;
  prop.value = std::string(line.substr(colon + 1));
  // The colon closes the list as a last separator: each parameter lies between two neighbours, and
  // the name has an end even without parameters.
  semis.push_back(colon);
  prop.name = upper_ascii(line.substr(0, semis.front()));
  for (std::size_t k = 0; k + 1 < semis.size(); ++k) {
    const std::string_view piece = line.substr(semis[k] + 1, semis[k + 1] - semis[k] - 1);
    const std::size_t eq = piece.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view value = piece.substr(eq + 1);
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    prop.params[upper_ascii(piece.substr(0, eq))] = std::string(value);
  }
  return prop;
}

// The pointer leads into `event` and is good only while that vector is left unchanged.
const RawProp* find_prop(const std::vector<RawProp>& event, std::string_view name) {
  for (const RawProp& prop : event) {
    if (prop.name == name) return &prop;
  }
  return nullptr;
}

std::string unescape_text(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (c != '\\' || i + 1 == value.size()) {
      out.push_back(c);
      continue;
    }
    // Consuming the escaped character here keeps it from starting another escape: two backslashes
    // and an "n" give a backslash and "n", not a line break.
    const char next = value[++i];
    if (next == '\\' || next == ';' || next == ',') {
      out.push_back(next);
    } else if (next == 'n' || next == 'N') {
      out.push_back('\n');
    } else {
      out.push_back('\\');
      out.push_back(next);
    }
  }
  return out;
}

std::optional<DateValue> read_date_value(std::string_view value,
                                         const std::map<std::string, std::string>& params) {
  const std::string_view v = trim_white_space(value);
  // Shorter text can't hold YYYYMMDD, and the cuts below rely on that length.
  if (v.size() < 8) return std::nullopt;
  const auto y = field(v.substr(0, 4));
  const auto m = field(v.substr(4, 2));
  const auto d = field(v.substr(6, 2));
  if (!y || !m || !d) return std::nullopt;
  const Date date = make_date(static_cast<int>(*y), *m, *d);
  if (!date.ok()) return std::nullopt;
  if (v.size() == 8) return DateValue{.date = date, .seconds = 0, .all_day = true};
  // With VALUE=DATE whatever follows the eighth character is ignored.
  if (const auto it = params.find("VALUE"); it != params.end() && it->second == "DATE") {
    return DateValue{.date = date, .seconds = 0, .all_day = true};
  }
  // YYYYMMDDTHHMMSS takes 15 characters. Anything after them, such as "Z", is left for ends_in_utc
  // to judge.
  if (v.size() < 15 || v[8] != 'T') return std::nullopt;
  const auto hh = field(v.substr(9, 2));
  const auto mm = field(v.substr(11, 2));
  const auto ss = field(v.substr(13, 2));
  // These bounds keep the seconds below 86400; a leap second written as 60 is refused.
  if (!hh || !mm || !ss || *hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;
  return DateValue{.date = date, .seconds = *hh * 3600 + *mm * 60 + *ss, .all_day = false};
}

// Compares whole runs of letters and digits, so "Final exam" matches while "Contest" and "test2"
// do not.
bool looks_like_exam(std::string_view title) {
  static constexpr std::string_view kWords[] = {"midterm", "final", "exam", "test", "quiz"};
  std::size_t at = 0;
  while (at < title.size()) {
    std::size_t end = at;
    while (end < title.size()) {
      const Utf8Char c = next_char(title, end);
      if (!is_alphabetic(c.code_point) && !is_numeric(c.code_point)) break;
      end += c.size;
    }
    if (end == at) {
      // Steps over a separator by its full character size; without this step the loop would stay
      // in place.
      at += next_char(title, at).size;
      continue;
    }
    const std::string word = ascii_lower(title.substr(at, end - at));
    for (std::string_view w : kWords) {
      if (word == w) return true;
    }
    at = end;
  }
  return false;
}

ImportResult parse_ics(std::string_view text, const LocalDateTime& now, std::size_t limit,
                       const ZoneClock& zones) {
  Reading reading{
      .now = now, .limit = limit, .zones = zones, .file_zones = file_zones(text), .result = {}};
  std::optional<std::vector<RawProp>> event;
  for_each_unfolded_line(text, [&](std::string_view line) {
    if (line == "BEGIN:VEVENT") {
      event.emplace();
    } else if (line == "END:VEVENT") {
      // An END without a BEGIN is ignored, and an event still open when the text ends is never
      // read.
      if (event) reading.read_event(*event);
      event.reset();
    } else if (event && !reading.full()) {
      // Past the limit no event is read, so its properties need not be taken apart.
      if (auto prop = parse_prop(line)) event->push_back(std::move(*prop));
    }
  });
  ImportResult result = std::move(reading.result);
  // Tasks alone suggest no term; it takes at least one class.
  if (reading.first_class_date) {
    ImportTerm term{.start = day_text(*reading.first_class_date), .end = std::nullopt};
    // The latest date can come from a task due before the first class, when no class names an end;
    // the term then stays open.
    if (reading.last_date && *reading.last_date >= *reading.first_class_date) {
      term.end = day_text(*reading.last_date);
    }
    result.term = std::move(term);
  }
  return result;
}

}  // namespace quillmark::domain::imports
