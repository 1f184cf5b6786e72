/*
 * Turns the caller's classes, tasks and notes, with the current date and time, into what the pages
 * show; nothing is kept between calls. The status block and the class card flatten the live
 * classes into one list of meetings, pick the one running at this minute, or else look ahead day
 * by day for the next, passing over days outside the term. The task and exam picks walk the task
 * list once and hold on to the best so far by the shared task order. Meetings lead back to their
 * class by pointer, so names and rooms are read from the caller's own items.
 */
#include "domain/today/home.hpp"

#include <algorithm>

#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/profile/term.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/task_order.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/today/today.hpp"

namespace quillmark::domain {

namespace {

// The search loop includes both ends, so offsets 0 to 7 are tried. Offset 7 falls on the starting
// weekday again: a class that meets on Mondays alone and is over this Monday is still found next
// Monday.
constexpr int kDaysAhead = 7;

bool live_class(const ClassItem& c) { return !c.deleted_at && !c.archived; }
bool open_task(const TaskItem& t) { return !t.deleted_at && !t.done; }

bool in_term(Date day, const Profile& p) { return inside_term(day, p.term_start, p.term_end); }

// Deleted and archived classes drop out here, so code working on the flat list need not test for
// them again. Meetings stay grouped by class in list order; the order within a day comes from
// meetings_on.
std::vector<Meeting> planner_meetings(std::span<const ClassItem> classes) {
  std::vector<Meeting> out;
  for (const auto& c : classes) {
    if (!live_class(c)) continue;
    auto own = class_meetings(c);
    out.insert(out.end(), own.begin(), own.end());
  }
  return out;
}

// An empty room counts as no room, which keeps a dangling comma or separator out of the texts.
bool has_room(const Meeting& m) { return m.room && !m.room->empty(); }

// The end minute is outside the meeting: one from 540 to 600 runs at 599 but not at 600, so a
// class starting at 600 takes over without both being on.
bool running(const Meeting& m, int minute) { return m.start <= minute && minute < m.end; }

// "Biology, Room 12" or "Biology".
std::string place(const Meeting& m) {
  std::string out = m.class_item->name;
  if (has_room(m)) {
    out += ", ";
    out += *m.room;
  }
  return out;
}

// "Today", "Tomorrow" or "Mon": always counted from today, whatever day a search began on.
std::string day_word(Date day, Date today) {
  const std::int64_t ahead = days_between(today, day);
  if (ahead == 0) return "Today";
  if (ahead == 1) return "Tomorrow";
  // Seven days ahead also ends here, so on a Monday a meeting one week later reads "Mon", not
  // "Today".
  return std::string(weekday_short(weekday_index(day)));
}

std::string meeting_line(std::string_view label, std::optional<Date> day, const Meeting& m,
                         Date today) {
  std::string time;
  // Callers pass no day when the meeting is on the day the status block already names; the line
  // then gives the time alone.
  if (day) {
    time = day_word(*day, today);
    time += ' ';
  }
  time += format_minutes(m.start);
  std::string out(label);
  out += ": ";
  out += time;
  out += kMiddleDot;
  out += place(m);
  return out;
}

struct Found {
  Date day;
  Meeting meeting;
};

// The first meeting of the day, in start order; on the day searched from only one that starts
// after the moment's minute.
std::optional<Meeting> next_meeting_on(std::span<const Meeting> meetings, Date day,
                                       std::optional<int> after_minute) {
  for (const auto& m : meetings_on(meetings, day)) {
    // Strictly later, because a meeting starting at this very minute already counts as running and
    // must not be announced as next too.
    if (!after_minute || m.start > *after_minute) return m;
  }
  return std::nullopt;
}

// The next meeting after the moment within eight days, passing over days outside the term.
std::optional<Found> next_meeting(std::span<const Meeting> meetings, const Profile& profile,
                                  Date from, int minute) {
  for (int k = 0; k <= kDaysAhead; ++k) {
    const Date day = add_days(from, k);
    // Skips rather than stops, since the term may begin inside the window: three days before its
    // start, offsets 0 to 2 are passed over and offset 3 is searched.
    if (!in_term(day, profile)) continue;
    const auto after = k == 0 ? std::optional<int>(minute) : std::nullopt;
    if (const auto m = next_meeting_on(meetings, day, after)) return Found{day, *m};
  }
  return std::nullopt;
}

std::string next_meeting_line(std::span<const Meeting> meetings, const Profile& profile, Date today,
                              Date from, int minute) {
  const auto found = next_meeting(meetings, profile, from, minute);
  if (!found) return {};
  return meeting_line("Next", found->day, found->meeting, today);
}

std::string day_label(Date shown, Date today) {
  if (shown == today) return "TODAY";
  std::string out(weekday_name(weekday_index(shown)));
  out += ", ";
  out += short_date(shown);
  return to_upper(out);
}

std::string count_text(std::size_t n) {
  return std::to_string(n) + " class" + (n == 1 ? "" : "es");
}

}  // namespace

// The cases are tried in a fixed order, and each returns: outside the term, in class now, more to
// come today, done for today, classes on another day, nothing on the day shown. Later cases rely
// on the earlier ones having returned, so moving one changes what the rest may assume.
DayStatus day_status(std::span<const ClassItem> classes, const Profile& profile, Date shown,
                     const LocalDateTime& now) {
  DayStatus status;
  status.label = day_label(shown, now.date);
  if (!in_term(shown, profile)) {
    status.headline = "Outside your semester";
    if (const auto range = term_range_label(profile.term_start, profile.term_end)) {
      status.line = "Your term runs " + *range + ".";
    }
    status.kind = DayKind::OutsideTerm;
    return status;
  }
  const auto meetings = planner_meetings(classes);
  const auto day = meetings_on(meetings, shown);
  const int minute = minute_of_day(now.time);
  const bool is_today = shown == now.date;

  if (!day.empty() && is_today) {
    // When two classes overlap, the first in the day's order is the one named.
    const auto on_now =
        std::find_if(day.begin(), day.end(), [&](const Meeting& m) { return running(m, minute); });
    if (on_now != day.end()) {
      status.headline = "In class: " + on_now->class_item->name;
      status.line = "Until " + format_minutes(on_now->end);
      if (has_room(*on_now)) status.line += kMiddleDot + std::string(*on_now->room);
      status.kind = DayKind::Classes;
      return status;
    }
    const auto next =
        std::find_if(day.begin(), day.end(), [&](const Meeting& m) { return m.start > minute; });
    if (next != day.end()) {
      // Counts the whole day, classes already over included: with one of three finished it still
      // says "3 classes today".
      status.headline = count_text(day.size()) + " today";
      status.line = meeting_line("Next", std::nullopt, *next, now.date);
      status.kind = DayKind::Classes;
      return status;
    }
    status.headline = "Done for today";
    // No meeting today starts after this minute, so the search moves on to the following days. The
    // kind is Free even though the day had classes.
    status.line = next_meeting_line(meetings, profile, now.date, now.date, minute);
    status.kind = DayKind::Free;
    return status;
  }
  // Reached just for a day other than today, as the block above returns in each of its branches.
  // That is why the first meeting is shown whatever the time is now.
  if (!day.empty()) {
    status.headline = count_text(day.size());
    status.line = meeting_line("First", std::nullopt, day.front(), now.date);
    status.kind = DayKind::Classes;
    return status;
  }

  const auto week = week_of(shown);
  const bool week_has_classes = std::any_of(week.begin(), week.end(), [&](Date d) {
    // meets_on knows weekdays, not dates, so the term is checked per date. If the term starts on a
    // Thursday and the classes meet on Mondays, that first week counts as free.
    if (!in_term(d, profile)) return false;
    const DayIndex wd = weekday_index(d);
    return std::any_of(meetings.begin(), meetings.end(),
                       [&](const Meeting& m) { return m.meets_on(wd); });
  });
  status.headline =
      week_has_classes ? "No classes, you\u2019re free" : "You\u2019re all free this week!";
  // The day shown has no meetings at this point, so the minute filters nothing out and the result
  // comes from a later day.
  status.line = next_meeting_line(meetings, profile, now.date, shown, is_today ? minute : 0);
  status.kind = DayKind::Free;
  return status;
}

std::optional<ClassUpNext> class_up_next(std::span<const ClassItem> classes, const Profile& profile,
                                         const LocalDateTime& now) {
  const auto meetings = planner_meetings(classes);
  const int minute = minute_of_day(now.time);
  auto card = [](std::string label, const Meeting& m, bool live) {
    return ClassUpNext{std::move(label), m.class_item,
                       has_room(m) ? std::optional<std::string>(*m.room) : std::nullopt, live};
  };
  // Meetings are matched to today without regard to the term, so it is checked here; next_meeting
  // does its own check for each day it tries.
  if (in_term(now.date, profile)) {
    for (const auto& m : meetings_on(meetings, now.date)) {
      if (running(m, minute)) return card("ON NOW \u00b7 UNTIL " + format_minutes(m.end), m, true);
    }
  }
  const auto found = next_meeting(meetings, profile, now.date, minute);
  if (!found) return std::nullopt;
  std::string label = "UP NEXT \u00b7 ";
  label += to_upper(day_word(found->day, now.date));
  label += ' ';
  label += format_minutes(found->meeting.start);
  return card(std::move(label), found->meeting, false);
}

// Judges one class by itself, so two overlapping classes can both be live while the card from
// class_up_next names one of them.
bool is_live(const ClassItem& item, const Profile& profile, const LocalDateTime& now) {
  if (!live_class(item) || !in_term(now.date, profile)) return false;
  const DayIndex today = weekday_index(now.date);
  const int minute = minute_of_day(now.time);
  const auto meetings = class_meetings(item);
  return std::any_of(meetings.begin(), meetings.end(),
                     [&](const Meeting& m) { return m.meets_on(today) && running(m, minute); });
}

std::optional<UpFirst> up_first(std::span<const TaskItem> tasks,
                                const std::unordered_set<std::string>& deferred, Date today) {
  // The first of a stable sort is the earliest task that no later one beats strictly.
  const TaskItem* first = nullptr;
  const TaskItem* first_kept = nullptr;
  std::size_t open = 0;
  for (const auto& t : tasks) {
    if (!open_task(t)) continue;
    // Tasks put off are counted too: with two open tasks, one of them deferred, has_more is still
    // true.
    ++open;
    if (!first || task_before(t, *first)) first = &t;
    if (!deferred.contains(t.id) && (!first_kept || task_before(t, *first_kept))) first_kept = &t;
  }
  if (!first) return std::nullopt;
  // With A before B in task order and A deferred, B is chosen; with both deferred, A is.
  const TaskItem* chosen = first_kept ? first_kept : first;
  const bool exam = chosen->kind == TaskKind::Exam && chosen->due && *chosen->due > today;
  return UpFirst{chosen, open >= 2, exam};
}

std::vector<ExamTile> exams_ahead(std::span<const TaskItem> tasks,
                                  std::span<const ClassItem> classes, const Profile& profile,
                                  Date today) {
  constexpr std::size_t kExamTiles = 3;
  // The first three of a stable sort, kept in a small sorted buffer: a later task goes after
  // every one it ties with.
  std::vector<const TaskItem*> first;
  for (const auto& t : tasks) {
    if (!open_task(t) || t.kind != TaskKind::Exam || !t.due || *t.due < today) continue;
    const auto at =
        std::upper_bound(first.begin(), first.end(), &t,
                         [](const TaskItem* a, const TaskItem* b) { return task_before(*a, *b); });
    // A full buffer turns away a task that would come last. Otherwise the task goes in and the
    // last one falls out: with ranks 1, 4, 6 held, rank 5 gives 1, 4, 5.
    if (at == first.end() && first.size() == kExamTiles) continue;
    first.insert(at, &t);
    if (first.size() > kExamTiles) first.pop_back();
  }
  std::vector<ExamTile> tiles;
  for (const TaskItem* t : first) {
    // An exam whose class is deleted, archived or not in the list is still shown, as an "Inbox"
    // tile in Indigo.
    const auto owner = std::find_if(classes.begin(), classes.end(), [&](const ClassItem& c) {
      return c.id == t->class_id && live_class(c);
    });
    const bool known = owner != classes.end();
    tiles.push_back(ExamTile{known ? owner->color : SubjectColor::Indigo, std::nullopt, t->title,
                             known ? owner->name : "Inbox", t->id, days_between(today, *t->due)});
  }
  if (profile.finals_date && *profile.finals_date >= today) {
    const Date finals = *profile.finals_date;
    ExamTile tile{std::nullopt,       std::nullopt, "Finals",
                  short_date(finals), std::nullopt, days_between(today, finals)};
    // Requiring the start to lie before the finals keeps the span at one day or more, so the
    // division is never by zero; without such a start the progress stays absent.
    if (profile.term_start && *profile.term_start < finals) {
      const double done = static_cast<double>(days_between(*profile.term_start, today));
      const double span = static_cast<double>(days_between(*profile.term_start, finals));
      // Before the term starts the quotient is negative and is raised to 0. Day 25 of a 100-day
      // span gives 0.25.
      tile.progress = std::clamp(done / span, 0.0, 1.0);
    }
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

const Note* todays_note(std::span<const Note> notes, std::string_view class_id, Date day) {
  const std::string date = day_text(day);
  const Note* best = nullptr;
  for (const auto& n : notes) {
    // Dates are compared as text, so a note matches when its date is written just as day_text
    // writes it.
    if (n.deleted_at || n.class_id != class_id || n.date != date) continue;
    if (!best || n.updated_at >= best->updated_at) best = &n;
  }
  return best;
}

std::vector<const Note*> recently_edited(std::span<const Note> notes, std::size_t limit) {
  std::vector<const Note*> live;
  for (const auto& n : notes) {
    if (!n.deleted_at) live.push_back(&n);
  }
  std::stable_sort(live.begin(), live.end(), [](const Note* a, const Note* b) {
    if (a->updated_at != b->updated_at) return a->updated_at > b->updated_at;
    return a->id < b->id;
  });
  // Cuts only a longer list, since resize would pad a shorter one with null pointers.
  if (live.size() > limit) live.resize(limit);
  return live;
}

}  // namespace quillmark::domain
