/*
 * Turns classes, the profile's term dates and the local time into the plain data of a weekly
 * timetable. build flattens the classes into meetings, fits the hour ruler to them, lays one block
 * per meeting and in-term day, then marks hidden blocks and adds the notices for today. A block
 * carries its meeting's key; class_detail and has_meeting flatten the classes again and search for
 * that key, so one whose meeting is gone is simply not found. Times are minutes from midnight and
 * days count from Monday as 0. No state is kept between calls.
 */
#include "domain/week/week.hpp"
#include "domain/core/strict_json.hpp"

#include <algorithm>

#include "domain/classes/meetings.hpp"
#include "domain/classes/online.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/js_number.hpp"
#include "domain/profile/term.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/today/today.hpp"

namespace quillmark::domain::week {

namespace {

constexpr std::array<std::string_view, 7> kColumnNames = {"MON", "TUE", "WED", "THU",
                                                          "FRI", "SAT", "SUN"};
constexpr int kSoonMinutes = 60;

// Meetings reach their class through class_item, so the classes must stay alive and in place while
// the result is used.
std::vector<Meeting> all_meetings(std::span<const ClassItem> classes) {
  std::vector<Meeting> out;
  for (const auto& c : classes) {
    auto own = class_meetings(c);
    out.insert(out.end(), own.begin(), own.end());
  }
  return out;
}

// A linear scale of kHourHeight pixels to the hour: 90 minutes give 93.
float grid_y(int minutes_from_first_hour) {
  return static_cast<float>(minutes_from_first_hour) / 60.0f * kHourHeight;
}

// A text member of the class's extra fields that is not blank, as stored.
std::optional<std::string> extra_text(const ClassItem& item, std::string_view key) {
  if (!item.extra.is_object()) return std::nullopt;
  const auto it = item.extra.find(key);
  if (it == item.extra.end() || !it->is_string()) return std::nullopt;
  const auto& value = it->get_ref<const std::string&>();
  if (is_blank(value)) return std::nullopt;
  return value;
}

// `key` is written only when a notice is returned; build compares it with the block keys to find
// what can be joined. At 9:55 a 10:00 start reads "Starts in 5 min", and from 10:00 on "Live now".
std::optional<OnlineNow> online_now(std::span<const Meeting> meetings, DayIndex today, int minute,
                                    std::string& key) {
  const auto m = joinable_now(meetings, today, minute);
  if (!m) return std::nullopt;
  const auto link = class_meeting_link(*m->class_item);
  if (!link) return std::nullopt;  // joinable_now offers only classes whose link normalises
  key = m->key();
  const std::string status =
      minute >= m->start ? "Live now"
                         : "Starts in " + std::to_string(m->start - minute) + " min \u00b7 online";
  return OnlineNow{m->class_item->name, status, *link, join_label(*link)};
}

// Finds today's earliest start after `minute`, the first listed winning a tie, and only then
// applies the limit. A meeting that starts this very minute does not count. At 9:00 a 10:00 start
// is exactly 60 minutes away and is shown; a 10:01 start is not.
std::optional<Soon> soon(std::span<const Meeting> meetings, DayIndex today, int minute) {
  const Meeting* next = nullptr;
  for (const auto& m : meetings) {
    if (m.meets_on(today) && m.start > minute && (!next || m.start < next->start)) next = &m;
  }
  if (!next || next->start - minute > kSoonMinutes) return std::nullopt;
  return Soon{next->class_item->name, next->class_item->name + " starts soon",
              format_minutes(next->start) + kMiddleDot + "that's in " +
                  std::to_string(next->start - minute) + " minutes"};
}

// Collects flags first and text second, so the result runs from Monday to Sunday without repeats,
// whatever the order of `days`. Days 4, 0, 4 with 0 shown give Friday once. Out-of-range days are
// ignored, and an empty result means there is no other day.
std::string also_on(std::span<const DayIndex> days, DayIndex shown) {
  std::array<bool, 7> on{};
  for (const DayIndex d : days) {
    if (d < on.size() && d != shown) on[d] = true;
  }
  std::string out;
  for (DayIndex d = 0; d < on.size(); ++d) {
    if (!on[d]) continue;
    if (!out.empty()) out += kMiddleDot;
    out += weekday_short(d);
  }
  return out;
}

// "Monday, Mar 2": a column's weekday and date.
std::string column_date(const std::array<Date, 7>& dates, DayIndex day) {
  return std::string(weekday_name(day)) + ", " + short_date(dates[day]);
}

// Blocks come day by day and are drawn in order, each over those before it in its column.
void mark_covered(std::vector<Block>& blocks) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    Block& under = blocks[i];
    const float bottom = under.top + under.height;
    // Needs the blocks of one day to be adjacent: the scan stops at the first block of another
    // day, or once a cover is found. Two later blocks that hide this one only together do not
    // count.
    for (std::size_t j = i + 1;
         j < blocks.size() && blocks[j].day == under.day && !under.covered; ++j) {
      // Both edges are inclusive, so of two blocks with equal top and height the earlier is
      // covered. A block from 0 to 62 is covered by a later one from 0 to 93, but not by one from
      // 31 to 93.
      under.covered = blocks[j].top <= under.top && blocks[j].top + blocks[j].height >= bottom;
    }
  }
}

}  // namespace

std::string week_label(std::int64_t offset) {
  if (offset == -1) return "Last Week";
  if (offset == 0) return "This Week";
  if (offset == 1) return "Next Week";
  if (offset > 1) return "In " + std::to_string(offset) + " Weeks";
  // The magnitude taken unsigned: the most negative offset has no signed opposite.
  return std::to_string(0 - static_cast<std::uint64_t>(offset)) + " Weeks Ago";
}

WeekView build(std::span<const ClassItem> classes, const Profile& profile, const LocalDateTime& now,
               std::int64_t offset) {
  WeekView view;
  const int minute = minute_of_day(now.time);
  view.is_this_week = offset == 0;
  view.today = weekday_index(now.date);
  view.label = week_label(offset);
  // Clamping before the multiplication keeps the shift within 700,000 days whatever offset is
  // passed.
  const Date monday =
      add_days(week_of(now.date).front(), 7 * std::clamp(offset, -kMaxWeekOffset, kMaxWeekOffset));
  // Term membership is decided per date, so a week in which the term begins or ends gets blocks on
  // only some of its days.
  std::array<bool, 7> in_term{};
  for (DayIndex d = 0; d < 7; ++d) {
    view.dates[d] = add_days(monday, d);
    in_term[d] = inside_term(view.dates[d], profile.term_start, profile.term_end);
  }
  view.range = week_range_label(view.dates);
  const auto meetings = all_meetings(classes);

  const bool any_in_term = std::find(in_term.begin(), in_term.end(), true) != in_term.end();
  // Without any meetings the week would be empty inside the term too, so the note would explain
  // nothing.
  if (!any_in_term && !meetings.empty()) {
    const auto range = term_range_label(profile.term_start, profile.term_end);
    view.outside_note = "This week is outside your semester" + (range ? " (" + *range + ")" : "") +
                        ", nothing is timetabled.";
  }

  // The ruler only grows from its default hours. Ends round up: 17:10 is minute 1030, and (1030 +
  // 59) / 60 gives 18, while 17:00 stays at 17. Meetings count here whatever their day or the
  // term, so paging through weeks does not change the scale.
  int first_hour = kRulerFirstHour;
  int last_hour = kRulerLastHour;
  for (const auto& m : meetings) {
    first_hour = std::min(first_hour, m.start / 60);
    last_hour = std::max(last_hour, (m.end + 59) / 60);
  }
  // The closing hour gets a mark as well: 8 to 17 makes ten marks over nine rows, 558 pixels high.
  for (int h = first_hour; h <= last_hour; ++h) {
    view.hours.push_back(HourMark{std::to_string(h <= 12 ? h : h - 12),
                                  static_cast<float>(h - first_hour) * kHourHeight});
  }
  view.grid_height = static_cast<float>(last_hour - first_hour) * kHourHeight;

  for (DayIndex d = 0; d < 7; ++d) {
    view.days[d] = WeekDay{std::string(kColumnNames[d]), static_cast<unsigned>(view.dates[d].day()),
                           view.is_this_week && d == view.today};
  }

  // in_term describes the shown week, so today's weekday may index it only when that week is the
  // current one.
  const bool today_live = view.is_this_week && in_term[view.today];
  std::string online_key;
  // Must run before the blocks are laid out, because their joinable flag depends on the key filled
  // in here.
  if (today_live) view.online_now = online_now(meetings, view.today, minute, online_key);

  const int grid_start = first_hour * 60;
  // Looping over days outside and meetings inside gives the order mark_covered relies on. Within a
  // day, the order of the meetings decides which block ends up on top.
  for (DayIndex d = 0; d < 7; ++d) {
    if (!in_term[d]) continue;
    for (const auto& m : meetings) {
      if (!m.meets_on(d)) continue;
      Block block;
      block.key = m.key();
      block.short_name = m.class_item->short_name;
      block.time = plain_clock(m.start);
      // A class meets at the same time on several days, and every week alike: the day and its
      // date tell its blocks apart, as its card names them.
      block.caption = m.class_item->name + ", " + column_date(view.dates, d) + ", " +
                      format_minutes(m.start);
      block.day = d;
      block.top = grid_y(m.start - grid_start);
      // A 20-minute meeting would be 20.7 pixels high and is raised to 34, so a block shorter than
      // about 33 minutes reaches below its real end.
      block.height = std::max(grid_y(m.end - m.start), kMinBlockHeight);
      block.joinable = view.online_now && d == view.today && block.key == online_key;
      block.color = m.class_item->color;
      view.blocks.push_back(std::move(block));
    }
  }
  mark_covered(view.blocks);

  // Both ends are inclusive: on a ruler from 8 to 17, 8:00 gives 0 and 17:00 gives 558, the bottom
  // edge. Outside the ruler there is no line; the term plays no part.
  if (view.is_this_week && grid_start <= minute && minute <= last_hour * 60) {
    view.now_line = grid_y(minute - grid_start);
  }
  if (today_live) view.soon = soon(meetings, view.today, minute);

  for (const auto& c : classes) {
    // Skipped first, so that lacking a meeting day does not list such a class.
    if (c.async_online) continue;
    if (!meets_on_any_day(class_meetings(c))) view.unscheduled.emplace_back(c.id, c.name);
  }
  return view;
}

bool has_meeting(std::span<const ClassItem> classes, std::string_view key) {
  const auto meetings = all_meetings(classes);
  return std::any_of(meetings.begin(), meetings.end(),
                     [&](const Meeting& m) { return m.key() == key; });
}

std::optional<ClassDetail> class_detail(std::span<const ClassItem> classes, std::string_view key,
                                        DayIndex day, const std::array<Date, 7>& dates,
                                        const LocalDateTime& now) {
  // `day` indexes `dates` further down, so it is checked before anything else.
  if (day >= dates.size()) return std::nullopt;
  const auto meetings = all_meetings(classes);
  const auto found = std::find_if(meetings.begin(), meetings.end(),
                                  [&](const Meeting& m) { return m.key() == key; });
  if (found == meetings.end()) return std::nullopt;
  const Meeting& m = *found;
  const ClassItem& c = *m.class_item;

  ClassDetail detail;
  detail.id = c.id;
  detail.name = c.name;
  detail.short_name = c.short_name;
  detail.color = c.color;

  detail.rows.push_back({format_minutes(m.start) + " \u2013 " + format_minutes(m.end),
                         std::to_string(std::max(0, m.end - m.start)) + " min", "Time", false});
  if (m.room && !is_blank(*m.room)) {
    detail.rows.push_back({std::string(*m.room), "", "Room", false});
  } else {
    detail.rows.push_back({"Not set", "", "Room", true});
  }
  if (const auto teacher = extra_text(c, "instructor")) {
    detail.rows.push_back({*teacher, "", "Teacher", false});
  } else {
    detail.rows.push_back({"Not set", "", "Teacher", true});
  }
  if (auto other_days = also_on(m.days, day); !other_days.empty()) {
    detail.rows.push_back({std::move(other_days), "", "Also on", false});
  }
  // A missing or non-numeric value adds no row, unlike room and teacher, which get a muted
  // placeholder.
  if (const Json* credits = strict::optional(c.extra, "credits"); credits && credits->is_number()) {
    detail.rows.push_back({js_string(credits->get<double>()), "", "Credits", false});
  }
  // Only an explicit false shows the reminder as off; a missing or non-boolean value falls through
  // to the minutes.
  if (const Json* alarm = strict::optional(c.extra, "alarm");
      alarm && alarm->is_boolean() && !alarm->get<bool>()) {
    detail.rows.push_back({"Off", "", "Reminder", true});
  } else {
    detail.rows.push_back({std::to_string(c.remind_before) + " min before", "", "Reminder", false});
  }

  detail.date = column_date(dates, day);
  detail.notes = extra_text(c, "notes");
  // Without a usable link, link, join_label and joinable keep their empty defaults.
  if (const auto link = class_meeting_link(c)) {
    detail.join_label = join_label(*link);
    detail.link = *link;
    // The join window of the meeting itself, on the column's own date only.
    detail.joinable = dates[day] == now.date &&
                      joinable_now(std::span(&m, 1), day, minute_of_day(now.time)).has_value();
  }
  return detail;
}

}  // namespace quillmark::domain::week
