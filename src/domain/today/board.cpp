/*
 * Turns the loaded planner and one reading of the clock into a finished Board of display-ready
 * text, numbers and flags. The helpers in the unnamed namespace format single pieces, and build
 * runs them in sequence: it filters the live classes and tasks, settles the chosen day, then fills
 * the week strip, work lists, class card, exams and pings. Meetings, work lists and lookup maps
 * refer to records through pointers and views, so the input lists must stay in place until build
 * returns. Board itself holds its own strings. The task picked as up first is settled early
 * because both work lists have to leave it out.
 */
#include "domain/today/board.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>
#include <utility>

#include "domain/classes/initials.hpp"
#include "domain/classes/online.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/date_bounds.hpp"
#include "domain/planning/attention.hpp"
#include "domain/planning/pings.hpp"
#include "domain/profile/term.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/today/home.hpp"
#include "domain/today/today.hpp"

namespace quillmark::domain::board {
namespace {

using std::chrono::nanoseconds;

const char kDot[] = " \u00b7 ";
// A ping's class badge holds this many characters of the class's short name.
constexpr std::size_t kPingTagLength = 5;
const char kDash[] = " \u2013 ";

// The enum's number is what the page receives, so reordering SubjectColor would change the colours
// shown. Where a row can lack a colour, -1 stands for none.
std::int32_t colour_of(SubjectColor c) { return static_cast<std::int32_t>(c); }

// Only exactly 1 takes the singular: 0 gives "0 classes" and 1 gives "1 class".
std::string count_text(std::int64_t n) {
  return std::to_string(n) + " class" + (n == 1 ? "" : "es");
}

// A missing key, a value that isn't a string and an extra that isn't an object all read as empty
// text, so get_ref is reached only for a real string and can't throw.
std::string text_field(const Json& extra, const char* key) {
  if (!extra.is_object()) return {};
  const auto found = extra.find(key);
  if (found == extra.end() || !found->is_string()) return {};
  return std::string(trim_white_space(found->get_ref<const std::string&>()));
}

// A local wall-clock reading as one comparable number.
nanoseconds moment(const LocalDateTime& t) {
  return nanoseconds{to_days(t.date).time_since_epoch()} + t.time;
}

LocalDateTime from_moment(nanoseconds m) {
  // Floor, not a plain cast, keeps the time of day from going negative before 1970: one hour
  // before the epoch becomes 23:00 on the previous day.
  const auto day = std::chrono::floor<std::chrono::days>(m);
  return {from_days(std::chrono::sys_days{day}), m - day};
}

// The week strip, the chosen day, the class card and the pings for ended classes all ask this
// before listing meetings, so a day outside the term shows none even when its weekday has classes.
struct Term {
  std::optional<Date> start;
  std::optional<Date> end;
  bool contains(Date d) const { return inside_term(d, start, end); }
};

// The live classes by id, looked up for every row of the work lists and pings.
class ClassIndex {
 public:
  explicit ClassIndex(std::span<const ClassItem* const> live) {
    by_id_.reserve(live.size());
    // The first class of an id wins, as a search in stored order would find it.
    for (const ClassItem* c : live) by_id_.emplace(c->id, c);
  }
  const ClassItem* find(std::string_view id) const {
    // Work without a class has an empty id, which must not match a stored class whose id is also
    // empty.
    if (id.empty()) return nullptr;
    const auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
  }

 private:
  // The keys are views of the ids inside the ClassItems, so those classes must outlive the index
  // and keep their ids unchanged.
  std::unordered_map<std::string_view, const ClassItem*> by_id_;
};

std::string_view kind_word(TaskKind kind) {
  switch (kind) {
    case TaskKind::Assignment: return "Assignment";
    case TaskKind::Quiz: return "Quiz";
    case TaskKind::Exam: return "Exam";
    case TaskKind::Reminder: return "Reminder";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // still warn when a new kind is added without a word here.
  return "Assignment";
}

// Absent, zero and over-a-day estimates give no text. Otherwise 45 gives "~45 min", 120 gives "~2
// h" and 65 gives "~1 h 05", the minutes padded to two digits.
std::string estimate_text(std::optional<std::uint16_t> minutes) {
  if (!minutes || *minutes < 1 || *minutes > 1440) return {};
  const int m = *minutes;
  if (m < 60) return "~" + std::to_string(m) + " min";
  if (m % 60 == 0) return "~" + std::to_string(m / 60) + " h";
  return "~" + std::to_string(m / 60) + " h " + (m % 60 < 10 ? "0" : "") + std::to_string(m % 60);
}

// The second counts from local midnight, so the phrase changes at 12:00 (43,200) and 17:00
// (61,200). The name is cut to its first non-empty piece between spaces, hyphens, dots and
// underscores.
std::string greeting(const std::string& name, std::int64_t second) {
  const char* phrase = second < 43'200   ? "Good morning"
                       : second < 61'200 ? "Good afternoon"
                                         : "Good evening";
  std::string first;
  std::size_t at = 0;
  // Leading separators yield empty pieces and are stepped over: "-ana.b" gives "" and then "ana".
  // The position may equal the size after a trailing separator, where substr still returns an
  // empty string instead of throwing.
  while (at <= name.size() && first.empty()) {
    const std::size_t stop = name.find_first_of(" -._", at);
    const std::size_t piece_end = stop == std::string::npos ? name.size() : stop;
    first = name.substr(at, piece_end - at);
    if (stop == std::string::npos) break;
    at = stop + 1;
  }
  // A name made only of separators is used whole. An empty name leaves the phrase without a comma.
  if (first.empty()) first = name;
  return first.empty() ? phrase : std::string(phrase) + ", " + first;
}

std::string days_text(std::span<const DayIndex> days) {
  std::vector<DayIndex> sorted(days.begin(), days.end());
  // Sorts a copy by weekday index, so the text doesn't depend on the order in which the days were
  // stored.
  std::ranges::sort(sorted);
  std::string out;
  for (const DayIndex d : sorted) {
    if (!out.empty()) out += kDot;
    out += weekday_short(d);
  }
  return out;
}

// The meeting's place in its class's list. Additional meetings from a sync or an import may
// share an id, or have none, so the place is what tells them apart.
std::size_t meeting_index(const Meeting& m) {
  const auto all = class_meetings(*m.class_item);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Compares addresses, not text, because two meetings may hold equal ids and days. This works
    // only while the meeting still views the storage of the same ClassItem that class_meetings
    // reads again here; a meeting taken from a copied class would not match.
    if (all[i].id.data() == m.id.data() && all[i].days.data() == m.days.data()) return i;
  }
  // With no match the meeting counts as the class's own, so its key is the bare class id.
  return 0;
}

// The class id for the class's own meeting, else the class id and the meeting's place.
std::string day_class_key(const Meeting& m) {
  const std::size_t index = meeting_index(m);
  if (index == 0) return m.class_item->id;
  return m.class_item->id + ":" + std::to_string(index);
}

// The state indexes kStates directly, so it must be 0, 1 or 2.
DayClass day_class(const Meeting& m, int state) {
  static constexpr const char* kStates[] = {"upcoming", "now", "done"};
  const ClassItem& c = *m.class_item;
  DayClass row;
  row.key = day_class_key(m);
  row.class_id = c.id;
  row.name = c.name;
  row.initials = class_initials(c.name);
  row.colour = colour_of(c.color);
  row.state_word = kStates[state];
  row.start_short = plain_clock(m.start);
  row.start_time = format_minutes(m.start);
  row.end_time = format_minutes(m.end);
  row.time_range = row.start_short + kDash + row.end_time;
  row.room = m.room ? std::string(*m.room) : std::string();
  row.detail = row.room;
  // The separator goes in only when there is a room before it: "B12 · Bio" with both, "Bio" with
  // the short name alone.
  if (!c.short_name.empty()) row.detail += (row.detail.empty() ? "" : kDot) + c.short_name;
  row.days = days_text(m.days);
  row.teacher = text_field(c.extra, "instructor");
  row.class_notes = text_field(c.extra, "notes");
  return row;
}

}  // namespace

std::string meeting_when_text(const Meeting& meeting, Date date) {
  std::string out = std::string(weekday_short(weekday_index(date))) + " " +
                    format_minutes(meeting.start) + kDash + format_minutes(meeting.end);
  if (meeting.room) out += std::string(kDot) + std::string(*meeting.room);
  return out;
}

std::int64_t clamp_day_offset(std::int64_t offset, Date today) {
  // A week either side of the chosen day must still be a date the planner can write.
  const std::int64_t lowest = days_between(today, from_days(kFirstDay)) + 7;
  // With the last day 100 days ahead the highest offset is 93, which leaves room for the rest of
  // the chosen week.
  const std::int64_t highest = days_between(today, from_days(kLastDay)) - 7;
  // When today lies so near or beyond the limits that no offset fits, the bounds cross, and
  // std::clamp is undefined for crossed bounds.
  if (lowest > highest) return 0;
  return std::clamp(offset, lowest, highest);
}

// Needs a non-null profile. The other pointers and local_from_ms may be empty, and each has a
// fallback. Nothing in the inputs is changed except this_week_order, which keeps its order for the
// next build.
Board build(const Inputs& in) {
  const Profile& profile = *in.profile;
  const LocalDateTime& now = in.now;
  const Date today = now.date;
  const int now_minutes = minute_of_day(now.time);
  const std::int64_t now_seconds = std::chrono::floor<std::chrono::seconds>(now.time).count();
  const Term term{profile.term_start, profile.term_end};

  std::vector<const ClassItem*> live_classes;
  // Pointers are taken to the elements of the input list itself, which is what lets meetings and
  // the index refer to them without copying.
  for (const ClassItem& c : in.classes) {
    if (!c.archived && !c.deleted_at) live_classes.push_back(&c);
  }
  // The domain's work functions pass over deleted tasks themselves, so they get the loaded list
  // as it is; copying ten thousand tasks per run would cost more than everything else here.
  std::vector<const TaskItem*> live_tasks;
  for (const TaskItem& t : in.tasks) {
    if (!t.deleted_at) live_tasks.push_back(&t);
  }
  const ClassIndex live_by_id(live_classes);
  std::vector<Meeting> meetings;
  for (const ClassItem* c : live_classes) {
    const auto own = class_meetings(*c);
    meetings.insert(meetings.end(), own.begin(), own.end());
  }
  // Clamped here too, so a caller's stray offset can't push the week strip past the last date.
  // Everything below uses this value and not in.day_offset.
  const std::int64_t offset = clamp_day_offset(in.day_offset, today);
  const Date selected = add_days(today, offset);
  const std::vector<Meeting> todays =
      term.contains(today) ? meetings_on(meetings, today) : std::vector<Meeting>{};
  // A class in progress still counts as left; it drops out in the minute it ends.
  const auto classes_left = std::ranges::count_if(
      todays, [&](const Meeting& m) { return static_cast<int>(m.end) > now_minutes; });

  Board b;
  b.no_classes = live_classes.empty();

  // Work split and up first.
  const std::uint8_t window_days = profile.attention_days == 4 ? 4 : 3;
  // Coming up shows five, one more in case up first is among them.
  const auto [soon, later] = attention::split_attention(in.tasks, today, window_days, 6);
  // A lasting empty set lets the conditional below yield a reference either way, so the deferred
  // set isn't copied.
  static const std::unordered_set<std::string> kNone;
  const auto first = up_first(in.tasks, in.deferred ? *in.deferred : kNone, today);

  b.greeting = greeting(profile.username, now_seconds);
  const std::string long_date = long_today(today);
  if (b.no_classes) {
    b.date_line = long_date;
  } else if (todays.empty()) {
    b.date_line = long_date + kDot + "No classes today";
  } else {
    b.date_line =
        long_date + kDot + count_text(static_cast<std::int64_t>(todays.size())) + " today";
  }

  // The chosen day's week.
  const auto week = week_of(selected);
  for (const Date day : week) {
    WeekCell cell;
    cell.weekday = weekday_short(weekday_index(day));
    const bool inside = term.contains(day);
    const auto on_day = inside ? meetings_on(meetings, day) : std::vector<Meeting>{};
    cell.caption = day_caption(on_day.size(), day, inside);
    // Work is marked regardless of the term, so a day outside it can show work but no classes.
    // Done tasks don't count.
    cell.has_work = std::ranges::any_of(
        live_tasks, [&](const TaskItem* t) { return !t->done && t->due && *t->due == day; });
    // One entry per meeting, so a class that meets twice that day gives its colour twice.
    for (std::size_t i = 0; i < on_day.size() && i < 3; ++i) {
      cell.colours.push_back(colour_of(on_day[i].class_item->color));
    }
    cell.offset = static_cast<std::int32_t>(days_between(today, day));
    cell.day = static_cast<std::int32_t>(static_cast<unsigned>(day.day()));
    cell.has_classes = !on_day.empty();
    cell.selected = day == selected;
    cell.is_today = day == today;
    b.week_days.push_back(std::move(cell));
  }

  // The chosen day's classes.
  const bool selected_inside = term.contains(selected);
  if (selected_inside) {
    for (const Meeting& m : meetings_on(meetings, selected)) {
      int state = 0;
      if (offset < 0) {
        state = 2;
      } else if (offset == 0) {
        // Both ends are inclusive. A class from 540 to 615 (9:00 to 10:15) is "now" from minute
        // 540 through 615 and "done" from 616.
        if (m.end < now_minutes) state = 2;
        else if (m.start > now_minutes) state = 0;
        else state = 1;
      }
      b.day_classes.push_back(day_class(m, state));
    }
  }
  const std::string selected_weekday(weekday_name(weekday_index(selected)));
  b.classes_title = offset == 0 ? "Today\u2019s classes" : selected_weekday + "\u2019s classes";
  b.classes_count = count_text(static_cast<std::int64_t>(b.day_classes.size()));
  // The state stays empty when there are classes. An empty day is "outside" the term, "free" on
  // another day, or "quiet" today, and only "free" carries a text.
  if (b.day_classes.empty()) {
    if (!selected_inside) {
      b.day_state = "outside";
    } else if (offset != 0) {
      b.day_state = "free";
      b.day_state_text = selected_weekday + " is free";
    } else {
      b.day_state = "quiet";
    }
  }
  b.week_label = week_range_label(week);
  b.week_chip = week_chip(selected, today);

  // This week: open dated work due within eight days, up first aside.
  const std::string first_id = first ? first->task->id : std::string();
  std::vector<const TaskItem*> due_soon;
  for (const TaskItem* item : live_tasks) {
    const TaskItem& t = *item;
    // Reminders and undated tasks never enter this list, and up first is left out by id because it
    // has its own place on the page.
    if ((first && t.id == first_id) || t.done || t.kind == TaskKind::Reminder || !t.due) continue;
    const auto days = days_until(t.due, t.due_time, today);
    // There is no lower bound, so overdue work stays in the list; a count of 7 days is kept and 8
    // is not.
    if (days && *days < 8) due_soon.push_back(&t);
  }
  // A kept order lets a caller that builds repeatedly reuse the last sort. Without one the list is
  // sorted afresh.
  if (in.this_week_order != nullptr) {
    std::vector<std::uint64_t> editions;
    // Editions are used only when there is one for each task. Otherwise the vector goes on empty,
    // since an index into a shorter list could run past its end.
    if (in.task_editions.size() == in.tasks.size()) {
      editions.reserve(due_soon.size());
      for (const TaskItem* t : due_soon) {
        // The pointers point into in.tasks, so subtracting its start gives the task's index there.
        // Editions are gathered before the sort, so that each one stands at its task's place in
        // due_soon.
        editions.push_back(in.task_editions[static_cast<std::size_t>(t - in.tasks.data())]);
      }
    }
    in.this_week_order->sort(due_soon, editions);
  } else {
    attention::sort_by_due(due_soon);
  }
  b.this_week.resize(due_soon.size());
  // Thousands of overdue rows share a few estimates: each text is made once.
  std::unordered_map<int, std::string> estimates;
  for (std::size_t i = 0; i < due_soon.size(); ++i) {
    const TaskItem* t = due_soon[i];
    Work& row = b.this_week[i];
    row.task_id = t->id;
    row.title = t->title;
    auto label = due_label(t->due, t->due_time, now);
    row.due_label = std::move(label.text);
    row.urgent = label.urgent;
    std::string_view class_label = kind_word(t->kind);
    if (const ClassItem* c = live_by_id.find(t->class_id)) {
      // An archived or deleted class isn't found here, so its work shows the kind word and keeps
      // the default colour.
      class_label = c->short_name.empty() ? c->name : c->short_name;
      row.colour = colour_of(c->color);
    }
    // A missing estimate shares key 0 with a stored 0. That is sound because estimate_text gives
    // empty text for both.
    const int minutes = t->estimate_minutes ? *t->estimate_minutes : 0;
    auto [found, made] = estimates.try_emplace(minutes);
    if (made) found->second = estimate_text(t->estimate_minutes);
    const std::string& estimate = found->second;
    row.meta = class_label;
    if (!estimate.empty()) row.meta.append(kDot).append(estimate);
    // Only the top row can carry this flag, so at most one row in the list has it.
    row.first_urgent = i == 0 && row.urgent;
  }

  // The class card: an online class to join now, else the next class within a week.
  std::optional<Meeting> joinable;
  if (term.contains(today)) joinable = joinable_now(meetings, weekday_index(today), now_minutes);
  if (joinable) {
    const ClassItem& c = *joinable->class_item;
    b.has_class_card = true;
    b.class_name = c.name;
    b.class_when = meeting_when_text(*joinable, today);
    // The countdown is set only before the start: at minute 595 a class starting at 600 shows
    // "5m". Once it has started the field stays empty.
    if (now_minutes < joinable->start) {
      b.class_countdown = std::to_string(joinable->start - now_minutes) + "m";
    }
    b.meeting_url = class_meeting_link(c).value_or("");
    b.join_label = join_label(b.meeting_url);
  } else {
    // Day 7 is today's weekday again, so a class that meets once a week and has already started
    // today is still found for next week.
    for (std::int64_t n = 0; n <= 7; ++n) {
      // Yields nothing past the last date the planner allows, and such days are skipped.
      const auto day = add_days_bounded(today, n);
      if (!day || !term.contains(*day)) continue;
      std::optional<Meeting> next;
      for (const Meeting& m : meetings_on(meetings, *day)) {
        // The clock matters only for today. On later days the first meeting in the order
        // meetings_on gives is taken.
        if (n > 0 || m.start > now_minutes) {
          next = m;
          break;
        }
      }
      if (!next) continue;
      b.has_class_card = true;
      b.class_name = next->class_item->name;
      b.class_when = meeting_when_text(*next, *day);
      const LocalDateTime start =
          next->start < 1440 ? LocalDateTime{*day, std::chrono::minutes{next->start}} : now;
      b.class_countdown = countdown(now, start).value_or("");
      break;
    }
  }

  // Up first.
  if (first) {
    const TaskItem& t = *first->task;
    b.has_up_first = true;
    b.up_first_id = t.id;
    b.up_first_title = t.title;
    // Kept when the task has no class or its class is no longer live.
    b.up_first_class = "Inbox";
    if (const ClassItem* c = live_by_id.find(t.class_id)) {
      b.up_first_class = c->name;
      b.up_first_colour = colour_of(c->color);
    }
    const auto label = due_label(t.due, t.due_time, now);
    // This matches the exact text from due_label, so a change of wording there would silently drop
    // the "was due" part here.
    b.up_first_due = label.text == "Overdue" && t.due
                         ? "Overdue" + std::string(kDot) + "was due " + short_due(t.due, {})
                         : label.text;
    b.up_first_urgent = label.urgent;
    b.up_first_has_more = first->has_more;
    b.up_first_exam_ahead = first->exam_ahead;
    b.up_first_is_exam = t.kind == TaskKind::Exam;
  }

  // Coming up: the attention window first, then later work, at most five, up first aside.
  for (const auto* group : {&soon, &later}) {
    for (const TaskItem* t : *group) {
      // The break leaves only the inner loop, but the size is checked first for the later group
      // too, so the total stays at five.
      if (b.coming_up.size() >= 5) break;
      // Six were asked for because this line may drop one: six less up first still fills five
      // rows.
      if (first && t->id == first_id) continue;
      Work row;
      row.task_id = t->id;
      row.title = t->title;
      const auto label = due_label(t->due, t->due_time, now);
      row.due_label = label.text;
      row.urgent = label.urgent;
      row.meta = std::string(kind_word(t->kind)) + kDot + short_due(t->due, t->due_time);
      if (const ClassItem* c = live_by_id.find(t->class_id)) row.colour = colour_of(c->color);
      b.coming_up.push_back(std::move(row));
    }
  }

  // The bounds are 4:00, 12:00 and 17:00, so 02:00 counts as "Tonight" although the greeting for
  // that hour is "Good morning".
  b.time_of_day = now_seconds >= 14'400 && now_seconds < 43'200   ? "Today"
                  : now_seconds >= 43'200 && now_seconds < 61'200 ? "This afternoon"
                                                                  : "Tonight";
  b.free_time_hint = classes_left > 0 ? count_text(classes_left) + " left, then this"
                                      : "You\u2019re free, here\u2019s what\u2019s worth an hour";

  // Exams ahead and the chosen day's status.
  for (const ExamTile& tile : exams_ahead(in.tasks, in.classes, profile, today)) {
    ExamAhead row;
    // On the exam's day the countdown is a word and the unit is empty. One day left gives "1" and
    // "day", nine give "9" and "days".
    row.countdown = tile.days_left == 0   ? "Today"
                    : tile.days_left == 1 ? "1"
                                          : std::to_string(tile.days_left);
    row.unit = tile.days_left == 0 ? "" : tile.days_left == 1 ? "day" : "days";
    row.title = tile.title;
    row.class_label = tile.subtitle;
    row.task_id = tile.task_id.value_or("");
    row.no_task = !tile.task_id;
    // Values of -1 tell the page that the tile has no colour or no progress, which keeps a missing
    // progress apart from a real 0.
    row.colour = tile.colour ? colour_of(*tile.colour) : -1;
    row.progress = tile.progress ? static_cast<float>(*tile.progress) : -1.0f;
    b.exams_ahead.push_back(std::move(row));
  }
  const DayStatus status = day_status(in.classes, profile, selected, now);
  b.status_kicker = status.label;
  b.status_headline = status.headline;
  b.status_detail = status.line;
  b.busy_state = status.kind == DayKind::Free      ? "free"
                 : status.kind == DayKind::Classes ? "busy"
                                                   : "outside";

  // Counts all live unfinished tasks, reminders and undated ones included, so it can exceed the
  // lists above.
  b.open_task_count = static_cast<std::int32_t>(
      std::ranges::count_if(live_tasks, [](const TaskItem* t) { return !t->done; }));

  // Recent pings: classes that ended and work due or overdue within the last two days.
  const nanoseconds now_at = moment(now);
  const nanoseconds window_start = now_at - std::chrono::hours{48};
  std::vector<Ping> pings;
  // Forty-eight hours reach into three calendar days. At 10:00 on Wednesday the window opens at
  // 10:00 on Monday, so a Monday class that ended at 9:50 is dropped and one that ended at 10:15
  // is kept.
  for (std::int64_t back = 0; back < 3; ++back) {
    const auto day = add_days_bounded(today, -back);
    if (!day || !term.contains(*day)) continue;
    for (const Meeting& m : meetings_on(meetings, *day)) {
      const std::int64_t end_second = m.end < 1440 ? std::int64_t{m.end} * 60 : 0;
      const nanoseconds ended = moment({*day, std::chrono::seconds{end_second}});
      // Today's classes that haven't ended yet must not be announced as ended.
      if (back == 0 && ended > now_at) continue;
      if (ended < window_start) continue;
      Ping p;
      p.ping_id = "ended:" + m.class_item->id + ":" +
                  std::to_string(static_cast<int>(day->year())) + "-" +
                  std::to_string(static_cast<unsigned>(day->month())) + "-" +
                  std::to_string(static_cast<unsigned>(day->day()));
      p.title = m.class_item->name + " ended";
      p.body = "anything assigned?";
      p.class_id = m.class_item->id;
      p.at = from_moment(ended);
      pings.push_back(std::move(p));
    }
  }
  for (const TaskItem* item : live_tasks) {
    const TaskItem& t = *item;
    if (t.done || !t.due) continue;
    // Without a time, a task is due at the last millisecond of its day, 23:59:59.999, so it isn't
    // overdue while that day lasts.
    const nanoseconds due =
        moment({*t.due, t.due_time ? nanoseconds{std::chrono::hours{t.due_time->hour} +
                                                 std::chrono::minutes{t.due_time->minute}}
                                   : nanoseconds{std::chrono::milliseconds{86'399'999}}});
    // Most open work is due well before or after the two days: passed over before any copy.
    const bool overdue = due <= now_at;
    // Overdue work stays for 48 hours after it fell due; upcoming work enters 24 hours before.
    if (overdue ? due < window_start : due - now_at > std::chrono::hours{24}) continue;
    Ping p;
    p.title = t.title;
    p.class_id = t.class_id;
    p.task_id = t.id;
    if (overdue) {
      p.ping_id = "overdue:" + t.id;
      p.body = "is overdue";
      p.at = from_moment(due);
    } else {
      p.ping_id = "soon:" + t.id;
      p.body = "is due within a day";
      // The ping is dated to when the task came within a day of its due time, not to the due time
      // ahead. Work due at 9:00 tomorrow has a ping from 9:00 today.
      p.at = from_moment(std::max(due - std::chrono::hours{24}, window_start));
    }
    pings.push_back(std::move(p));
  }
  // The newest four are shown.
  const auto shown =
      pings.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(4, pings.size()));
  // Only the front four are put in order; the rest are left unsorted and erased below. Equal times
  // fall back to the ping id, so the choice doesn't depend on the order in which pings were
  // gathered.
  std::partial_sort(pings.begin(), shown, pings.end(), [](const Ping& a, const Ping& c) {
    const auto ma = moment(a.at);
    const auto mc = moment(c.at);
    if (ma != mc) return ma > mc;
    return a.ping_id < c.ping_id;
  });
  pings.erase(shown, pings.end());
  // The end iterator stands for both a missing key and an extra that isn't an object, and becomes
  // a null pointer on the next step.
  const auto found_read =
      profile.extra.is_object() ? profile.extra.find("pingsReadAt") : profile.extra.end();
  const Json* read_value = found_read != profile.extra.end() ? &*found_read : nullptr;
  const Instant read_ms = pings::effective_pings_read_at(read_value, in.now_ms);
  std::optional<LocalDateTime> read_at;
  // Pings carry local wall-clock times, so the read time is converted before the two are compared.
  // Without a read time or a converter it stays empty, and every ping counts as new.
  if (read_ms > 0 && in.local_from_ms) read_at = in.local_from_ms(read_ms);
  // A ping still names a class that has been archived since.
  std::vector<const ClassItem*> kept_classes;
  for (const ClassItem& c : in.classes) {
    if (!c.deleted_at) kept_classes.push_back(&c);
  }
  // A second index is needed because the live one leaves out archived classes. Deleted classes are
  // absent from both, so their pings are tagged "INBOX".
  const ClassIndex kept_by_id(kept_classes);
  for (Ping& p : pings) {
    p.age = pings::ping_age(p.at, now);
    const ClassItem* c = kept_by_id.find(p.class_id);
    const std::string_view label =
        c == nullptr ? std::string_view{} : c->short_name.empty() ? c->name : c->short_name;
    // The short name is preferred and the full name is the fallback: "Biology" becomes "BIOLO".
    // The cut counts whole characters, not bytes, so an accented letter isn't split.
    p.tag = label.empty() ? "INBOX" : to_upper(take_scalars(label, kPingTagLength));
    p.colour = c == nullptr ? -1 : colour_of(c->color);
    p.is_new = !read_at || moment(*read_at) < moment(p.at);
    // Counted after the cut to four, so the title's unread number refers only to the pings shown.
    if (p.is_new) ++b.new_ping_count;
  }
  b.pings = std::move(pings);
  b.has_new_pings = b.new_ping_count > 0;
  b.pings_title = b.has_new_pings ? "Recent pings, " + std::to_string(b.new_ping_count) + " unread"
                                  : "Recent pings";
  return b;
}

}  // namespace quillmark::domain::board
