/*
 * Flattens a class's own meeting and its additional ones into one list of borrowed views, which
 * the other functions filter, sort and print. Stored lists and form rows share the same checks but
 * fail differently: class_meetings drops a broken additional list whole, while meeting_error
 * returns a message for the first failed check. Times are minutes after midnight. The views point
 * into the class, so changing its days, ids or rooms while a list is in use can leave them
 * dangling.
 */
#include "domain/classes/meetings.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "domain/core/calendar.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

// One less than kMaxFormRows, because the form's rows include the class's own meeting.
constexpr std::size_t kMaxExtraMeetings = 19;
constexpr std::size_t kMaxFormRows = 20;
constexpr std::size_t kMaxIdBytes = 80;
constexpr std::uint16_t kLastMinute = 1439;
constexpr int kJustEndedMinutes = 30;

// A colon is refused, so an id can't contain the separator that Meeting::key puts in front of it.
bool valid_id(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdBytes) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

bool valid_days(std::span<const DayIndex> days) {
  if (days.empty()) return false;
  std::array<bool, 7> seen{};
  for (const DayIndex d : days) {
    // The range test must come first, since it keeps the lookup in `seen` within bounds. A
    // repeated day fails the whole list.
    if (d >= seen.size() || seen[d]) return false;
    seen[d] = true;
  }
  return true;
}

// Compares every pair, which stays cheap because both callers refuse overlong lists first.
bool has_duplicate_id(std::span<const ClassMeeting> meetings) {
  for (std::size_t i = 0; i < meetings.size(); ++i) {
    for (std::size_t j = i + 1; j < meetings.size(); ++j) {
      if (meetings[i].id == meetings[j].id) return true;
    }
  }
  return false;
}

// "HH:MM"; hours past 99 (never in a valid meeting) are written in full rather than cut.
void append_clock(std::string& out, std::uint16_t minutes) {
  // The largest 16-bit value gives 1092 hours, four digits, so the conversion always fits.
  std::array<char, 8> buf{};
  const int hours = minutes / 60;
  if (hours < 10) out.push_back('0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), hours);
  out.append(buf.data(), r.ptr);
  out.push_back(':');
  out.push_back(static_cast<char>('0' + (minutes % 60) / 10));
  // 60 is a multiple of 10, so the total and the minute share their last digit: 545 gives "09:05".
  out.push_back(static_cast<char>('0' + minutes % 10));
}

std::string decimal(std::size_t n) {
  std::array<char, 24> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), n);
  return std::string(buf.data(), r.ptr);
}

// Meeting carries no label, so the summary finds it again by id. The returned view borrows from
// the item.
std::optional<std::string_view> label_of(const ClassItem& item, std::string_view id) {
  for (const auto& extra : item.additional_meetings) {
    if (extra.id == id && extra.label) return *extra.label;
  }
  return std::nullopt;
}

}  // namespace

std::string Meeting::key() const {
  if (id == kPrimaryMeetingId) return class_item->id;
  std::string out = class_item->id;
  out.push_back(':');
  out += id;
  return out;
}

bool Meeting::meets_on(DayIndex day) const {
  return std::find(days.begin(), days.end(), day) != days.end();
}

std::vector<Meeting> class_meetings(const ClassItem& item) {
  std::vector<Meeting> out;
  out.push_back(Meeting{&item, kPrimaryMeetingId, item.days,
                        item.room ? std::optional<std::string_view>(*item.room) : std::nullopt,
                        item.start, item.end});
  // The class's own meeting is added before this check and is not validated, so the result is
  // never empty but may hold a meeting without days.
  if (!valid_extras(item.additional_meetings)) return out;
  for (const auto& extra : item.additional_meetings) {
    out.push_back(Meeting{&item, extra.id, extra.days,
                          extra.room ? std::optional<std::string_view>(*extra.room) : std::nullopt,
                          extra.start, extra.end});
  }
  return out;
}

std::vector<Meeting> meetings_on(std::span<const Meeting> meetings, Date date) {
  const DayIndex day = weekday_index(date);
  std::vector<Meeting> out;
  for (const auto& m : meetings) {
    if (m.meets_on(day)) out.push_back(m);
  }
  // Stability keeps meetings with equal starts in their incoming order, which also settles ties in
  // just_ended.
  std::stable_sort(out.begin(), out.end(),
                   [](const Meeting& a, const Meeting& b) { return a.start < b.start; });
  return out;
}

std::optional<Meeting> just_ended(std::span<const Meeting> meetings, const LocalDateTime& now) {
  const int minute = minute_of_day(now.time);
  std::optional<Meeting> best;
  for (const auto& m : meetings_on(meetings, now.date)) {
    // An end at 10:10 (610) matches from minute 610 through 640. Taking `>=` against the best so
    // far lets a later meeting replace one with an equal end. Only today's meetings are searched,
    // so one that ended at 23:45 is no longer found after midnight.
    if (m.end <= minute && minute <= m.end + kJustEndedMinutes && (!best || m.end >= best->end)) {
      best = m;
    }
  }
  return best;
}

bool valid_meeting(const ClassMeeting& meeting) {
  // The end is capped at 23:59 and the start must be strictly earlier, so a meeting can't cross
  // midnight or have zero length, and the start needs no cap of its own.
  return valid_id(meeting.id) && valid_days(meeting.days) && meeting.end <= kLastMinute &&
         meeting.start < meeting.end &&
         (!meeting.room || scalar_count(*meeting.room) <= kMaxRoomChars) &&
         (!meeting.label || scalar_count(*meeting.label) <= kMaxLabelChars);
}

bool valid_extras(std::span<const ClassMeeting> meetings) {
  if (meetings.size() > kMaxExtraMeetings || has_duplicate_id(meetings)) return false;
  return std::all_of(meetings.begin(), meetings.end(), [](const ClassMeeting& m) {
    return m.id != kPrimaryMeetingId && valid_meeting(m);
  });
}

std::optional<std::string> meeting_error(std::span<const ClassMeeting> rows,
                                         const std::vector<bool>& checked) {
  if (rows.empty() || rows.size() > kMaxFormRows) {
    return "Add between 1 and " + decimal(kMaxFormRows) + " meeting times.";
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows beyond the end of `checked` are still validated, so the default empty vector means
    // every row is.
    if (i < checked.size() && !checked[i]) continue;
    if (!valid_meeting(rows[i])) {
      return "Meeting " + decimal(i + 1) +
             ": choose at least one day and an end time after the start time.";
    }
  }
  if (has_duplicate_id(rows)) return "Meeting identifiers must be unique.";
  return std::nullopt;
}

bool meets_on_any_day(std::span<const Meeting> meetings) {
  return std::any_of(meetings.begin(), meetings.end(),
                     [](const Meeting& m) { return !m.days.empty(); });
}

std::string clock_text(std::uint16_t minutes) {
  std::string out;
  append_clock(out, minutes);
  return out;
}

std::string meeting_summary(const ClassItem& item) {
  if (item.async_online) return "Online, self-paced";
  const auto meetings = class_meetings(item);
  if (!meets_on_any_day(meetings)) return "No set schedule yet";
  std::string out;
  for (const auto& m : meetings) {
    if (!out.empty()) out += "; ";
    if (const auto label = label_of(item, m.id)) {
      out += *label;
      out += ": ";
    }
    bool first = true;
    for (const DayIndex d : m.days) {
      // The class's own days arrive unvalidated, so values outside 0-6 are skipped. Skipping
      // before `first` is read avoids a stray slash.
      if (d >= 7) continue;
      if (!first) out.push_back('/');
      out += weekday_short(d);
      first = false;
    }
    out.push_back(' ');
    append_clock(out, m.start);
    out += "\u2013";
    append_clock(out, m.end);
    if (m.room) {
      out += " \u00b7 ";
      out += *m.room;
    }
  }
  return out;
}

}  // namespace quillmark::domain
