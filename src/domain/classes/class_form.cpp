#include "domain/classes/class_form.hpp"
#include "domain/core/strict_json.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "domain/classes/checkin.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/classes/online.hpp"
#include "domain/core/js_number.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/core/typed.hpp"
#include "domain/imports/paste_schedule.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

constexpr std::uint16_t kMinutesPerDay = 1440;
constexpr std::uint16_t kNewClassStart = 540;  // 09:00
constexpr std::uint16_t kNewClassEnd = 600;    // 10:00
constexpr std::uint16_t kNewClassRemindBefore = 10;
constexpr std::uint8_t kMaxCheckinEvery = 3;
constexpr std::size_t kShortLength = 5;

constexpr std::string_view kAlarm = "alarm";
constexpr std::string_view kInstructor = "instructor";
constexpr std::string_view kNotes = "notes";
constexpr std::string_view kModality = "modality";
constexpr std::string_view kCredits = "credits";
constexpr std::string_view kCheckinEvery = "checkinEvery";
constexpr std::string_view kCheckinTime = "checkinTime";
constexpr std::string_view kCheckinAnchor = "checkinAnchor";

MeetingDraft row_of(std::string_view id, const std::vector<DayIndex>& days, std::uint16_t start,
                    std::uint16_t end, const std::optional<std::string>& room,
                    const std::optional<std::string>& label) {
  MeetingDraft row;
  row.id = std::string(id);
  row.start = clock_text(start);
  row.end = clock_text(end);
  row.room = room.value_or(std::string());
  row.label = label.value_or(std::string());
  for (const DayIndex d : days) {
    if (d < row.days.size()) row.days[d] = true;
  }
  return row;
}

std::string string_member(const Json& extra, std::string_view key) {
  const Json* v = strict::optional(extra, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// The row as a meeting, or none when its start or end is not a time of day.
std::optional<ClassMeeting> read_row(const MeetingDraft& row, bool primary) {
  const auto start = parse_clock_minute(row.start);
  const auto end = parse_clock_minute(row.end);
  if (!start || !end) return std::nullopt;
  ClassMeeting meeting;
  meeting.id = row.id;
  for (std::size_t d = 0; d < row.days.size(); ++d) {
    if (row.days[d]) meeting.days.push_back(static_cast<DayIndex>(d));
  }
  meeting.start = *start;
  meeting.end = *end;
  if (const auto room = trim_white_space(row.room); !room.empty()) meeting.room = std::string(room);
  if (!primary) {
    if (const auto label = trim_white_space(row.label); !label.empty()) {
      meeting.label = std::string(label);
    }
  }
  return meeting;
}

// The reminder switch as the form shows it: on unless the class turned it off.
bool shown_alarm(const Json& extra) {
  const Json* alarm = strict::optional(extra, kAlarm);
  return alarm && alarm->is_boolean() ? alarm->get<bool>() : true;
}

void set_text_or_erase(Json& extra, std::string_view key, std::string_view typed) {
  const std::string_view text = trim_white_space(typed);
  if (text.empty()) {
    extra.erase(std::string(key));
  } else {
    extra[std::string(key)] = std::string(text);
  }
}

constexpr std::string_view kNameProblem = "Enter a class name.";
constexpr std::string_view kLinkProblem =
    "That doesn't look like a meeting link. Paste the full address, like "
    "https://zoom.us/j/123456.";
constexpr std::string_view kLinkLengthProblem = "Keep the meeting link under 2,048 characters.";

// What the class being edited holds in meeting `id`'s room or label (`text`), or nothing; its
// own meeting has a room and no label.
std::string_view stored_text(const ClassItem* editing, std::string_view id,
                             std::optional<std::string> ClassMeeting::*text) {
  if (editing == nullptr) return {};
  if (id == kPrimaryMeetingId) {
    return text == &ClassMeeting::room && editing->room ? std::string_view(*editing->room) : "";
  }
  for (const ClassMeeting& m : editing->additional_meetings) {
    if (m.id == id && m.*text) return *(m.*text);
  }
  return {};
}

// The meeting `id` as the class stores it (its own meeting from the class's fields), or none.
std::optional<ClassMeeting> stored_meeting(const ClassItem& item, std::string_view id) {
  if (id == kPrimaryMeetingId) {
    ClassMeeting own;
    own.id = std::string(id);
    own.days = item.days;
    own.start = item.start;
    own.end = item.end;
    own.room = item.room;
    return own;
  }
  const auto it = std::ranges::find(item.additional_meetings, id, &ClassMeeting::id);
  if (it == item.additional_meetings.end()) return std::nullopt;
  return *it;
}

}  // namespace

ClassDraft ClassDraft::blank() {
  ClassDraft d;
  MeetingDraft primary;
  primary.id = std::string(kPrimaryMeetingId);
  primary.start = "10:00";
  primary.end = "11:00";
  d.meetings.push_back(std::move(primary));
  return d;
}

ClassDraft ClassDraft::from_class(const ClassItem& item) {
  ClassDraft d;
  d.name = item.name;
  d.short_name = item.short_name;
  d.color = item.color;
  d.remind_before = item.remind_before;
  d.async_online = item.async_online;
  d.archived = item.archived;

  d.meetings.push_back(
      row_of(kPrimaryMeetingId, item.days, item.start, item.end, item.room, std::nullopt));
  for (const ClassMeeting& m : item.additional_meetings) {
    d.meetings.push_back(row_of(m.id, m.days, m.start, m.end, m.room, m.label));
  }
  d.unscheduled = !item.async_online && !meets_on_any_day(class_meetings(item));
  d.meeting_url = item.meeting_url.value_or(std::string());

  const Json& extra = item.extra;
  d.alarm = shown_alarm(extra);
  d.instructor = string_member(extra, kInstructor);
  d.notes = class_form::stored_notes(item);
  if (const Json* credits = strict::optional(extra, kCredits); credits && credits->is_number()) {
    d.credits = js_string(credits->get<double>());
  }
  // A format no chip stands for is held as stored (a value in its own JSON text when not a
  // string), so that no chip shows chosen and any chip picked is an edit that replaces it.
  if (const Json* modality = strict::optional(extra, kModality); modality && !modality->is_null()) {
    d.modality = modality->is_string() ? modality->get<std::string>() : modality->dump();
  }
  if (const Json* time = strict::optional(extra, kCheckinTime)) {
    if (const auto minutes = whole_non_negative(*time); minutes && *minutes < kMinutesPerDay) {
      d.checkin_time = clock_text(static_cast<std::uint16_t>(*minutes));
    }
  }
  const auto checkin = normalize_checkin(extra);
  d.checkin_every = checkin ? checkin->every_days : 0;
  return d;
}

void ClassDraft::remove_meeting(std::size_t index) {
  if (index == 0 || index >= meetings.size()) return;
  meetings.erase(meetings.begin() + static_cast<std::ptrdiff_t>(index));
}

namespace class_form {

std::string default_short(std::string_view name) {
  std::size_t at = 0;
  while (at < name.size()) {
    const Utf8Char c = next_char(name, at);
    if (!is_white_space(c.code_point)) break;
    at += c.size;
  }
  std::size_t end = at;
  while (end < name.size()) {
    const Utf8Char c = next_char(name, end);
    if (is_white_space(c.code_point)) break;
    end += c.size;
  }
  return std::string(take_scalars(name.substr(at, end - at), kShortLength));
}

std::expected<ClassItem, std::string> build(const ClassDraft& draft, const ClassItem* editing,
                                            std::string_view new_id, Date today) {
  // What the form showed of the class it edits: a field left as shown is no edit, so it keeps
  // what is stored (a value the form cannot show, or one it would refuse) and is not checked.
  const std::optional<ClassDraft> shown =
      editing != nullptr ? std::optional(ClassDraft::from_class(*editing)) : std::nullopt;
  const auto touched = [&](auto ClassDraft::*field) {
    return !shown || draft.*field != (*shown).*field;
  };
  const auto shown_row = [&](std::string_view id) -> const MeetingDraft* {
    if (!shown) return nullptr;
    const auto it = std::ranges::find(shown->meetings, id, &MeetingDraft::id);
    return it != shown->meetings.end() ? &*it : nullptr;
  };

  const std::string_view name = trim_white_space(draft.name);
  if (touched(&ClassDraft::name) && name.empty()) return std::unexpected(std::string(kNameProblem));

  std::optional<std::string> link;
  if (editing != nullptr && editing->meeting_url && draft.meeting_url == *editing->meeting_url) {
    // The stored link, untouched, stays as it is: one that no longer reads (from another device
    // or an older planner) never blocks an edit of the rest of the class.
    link = editing->meeting_url;
  } else if (const auto typed = trim_white_space(draft.meeting_url); !typed.empty()) {
    auto read = read_meeting_url(typed);
    if (!read) {
      return std::unexpected(
          std::string(read.error() == LinkRefusal::TooLong ? kLinkLengthProblem : kLinkProblem));
    }
    link = std::move(*read);
  }

  for (std::size_t i = 1; i < draft.meetings.size(); ++i) {
    const std::string_view label = trim_white_space(draft.meetings[i].label);
    const auto most = held_limit(kMaxMeetingLabel,
                                 stored_text(editing, draft.meetings[i].id, &ClassMeeting::label));
    if (scalar_count(label) > most) {
      return std::unexpected("Keep the label \u201c" + std::string(label) + "\u201d under " +
                             std::to_string(kMaxMeetingLabel) + " characters.");
    }
  }

  // An unscheduled or fully-online class keeps only the times of its own meeting, and only when
  // they read; a timetabled class must have every row the student changed right. A row left as
  // shown keeps the meeting as stored.
  const bool lenient = draft.unscheduled || draft.async_online;
  const bool shown_lenient = shown && (shown->unscheduled || shown->async_online);
  std::vector<ClassMeeting> rows;
  std::optional<ClassMeeting> primary_times;
  if (lenient) {
    if (!draft.meetings.empty()) {
      const MeetingDraft& front = draft.meetings.front();
      const MeetingDraft* was = shown_row(front.id);
      if (!was || front.start != was->start || front.end != was->end) {
        primary_times = read_row(front, true);
      }
    }
  } else {
    std::vector<bool> checked;
    std::vector<std::optional<std::vector<DayIndex>>> days_kept;
    for (std::size_t i = 0; i < draft.meetings.size(); ++i) {
      const MeetingDraft& row = draft.meetings[i];
      const MeetingDraft* was = shown_row(row.id);
      const std::optional<ClassMeeting> stored =
          was != nullptr ? stored_meeting(*editing, row.id) : std::nullopt;
      // A timetable the student turned on is checked whole.
      const bool days_touched = !stored || shown_lenient || row.days != was->days;
      const bool times = days_touched || row.start != was->start || row.end != was->end;
      ClassMeeting meeting = stored.value_or(ClassMeeting{});
      meeting.id = row.id;
      const auto read = read_row(row, i == 0);
      if (times) {
        if (!read) {
          return std::unexpected("Meeting " + std::to_string(i + 1) +
                                 ": enter the start and end as times, like 09:00 or 2:30 pm.");
        }
        meeting.days = read->days;
        meeting.start = read->start;
        meeting.end = read->end;
      }
      if (!stored || row.room != was->room) {
        const auto room = trim_white_space(row.room);
        if (scalar_count(room) >
            held_limit(kMaxRoomChars, stored_text(editing, row.id, &ClassMeeting::room))) {
          return std::unexpected("Meeting " + std::to_string(i + 1) + ": keep the room under " +
                                 std::to_string(kMaxRoomChars) + " characters.");
        }
        meeting.room = room.empty() ? std::nullopt : std::optional<std::string>(room);
      }
      if (i != 0 && (!stored || row.label != was->label)) {
        const auto label = trim_white_space(row.label);
        meeting.label = label.empty() ? std::nullopt : std::optional<std::string>(label);
      }
      // Days the student left as shown are checked as shown and stay as stored, in their order
      // and with their repeats.
      auto& kept = days_kept.emplace_back();
      if (times && !days_touched) kept = stored->days;
      rows.push_back(std::move(meeting));
      checked.push_back(times);
    }
    // The texts were held to their limits above, against what the class already held.
    std::vector<ClassMeeting> times = rows;
    for (ClassMeeting& m : times) {
      m.room.reset();
      m.label.reset();
    }
    if (auto problem = meeting_error(times, checked)) return std::unexpected(std::move(*problem));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (days_kept[i]) rows[i].days = std::move(*days_kept[i]);
    }
  }

  std::optional<double> credits;
  if (const auto typed = trim_white_space(draft.credits);
      touched(&ClassDraft::credits) && !typed.empty()) {
    const double value = parse_decimal_number(typed);
    if (!std::isfinite(value) || !(value > 0)) {
      return std::unexpected("Credit hours must be greater than zero, or left empty.");
    }
    credits = value;
  }

  const bool checkins_touched = touched(&ClassDraft::async_online) ||
                                touched(&ClassDraft::checkin_every) ||
                                touched(&ClassDraft::checkin_time);
  const bool checkins = draft.async_online && draft.checkin_every != 0;
  // The time is written once the student changed it, or where none is stored: a stored time the
  // form cannot show (text, a minute past the day) stays through a change of the frequency.
  const bool checkin_time_written =
      checkins && (touched(&ClassDraft::checkin_time) || !editing->extra.contains(kCheckinTime));
  std::optional<std::uint16_t> checkin_minutes;
  if (checkin_time_written && checkins_touched) {
    checkin_minutes = parse_clock_minute(draft.checkin_time);
    if (!checkin_minutes) return std::unexpected("Enter the check-in time like 18:00 or 6 pm.");
  }

  ClassItem item;
  if (editing) {
    item = *editing;
  } else {
    item.id = std::string(new_id);
    item.start = kNewClassStart;
    item.end = kNewClassEnd;
    item.remind_before = kNewClassRemindBefore;
  }
  if (touched(&ClassDraft::name)) item.name = std::string(name);
  if (touched(&ClassDraft::short_name)) {
    // An empty badge stays empty until the student types one: a class with none shows its
    // name's first word.
    const std::string_view short_typed = trim_white_space(draft.short_name);
    item.short_name = short_typed.empty() ? default_short(name) : std::string(short_typed);
  }
  if (touched(&ClassDraft::color)) item.color = draft.color;
  if (primary_times) {
    item.start = primary_times->start;
    item.end = primary_times->end;
  }
  if (lenient) {
    // Switched to no timetable here: the rows the form no longer shows go.
    if (!shown_lenient) {
      item.days.clear();
      item.room.reset();
      item.additional_meetings.clear();
    }
  } else {
    item.start = rows.front().start;
    item.end = rows.front().end;
    item.days = rows.front().days;
    item.room = rows.front().room;
    item.additional_meetings.assign(std::make_move_iterator(rows.begin() + 1),
                                    std::make_move_iterator(rows.end()));
  }
  item.meeting_url = std::move(link);
  item.async_online = draft.async_online;
  item.remind_before = draft.remind_before;
  item.archived = draft.archived;

  if (!item.extra.is_object()) item.extra = Json::object();
  Json& extra = item.extra;
  // The switch shows "on" for a class stored without it: written only once turned, so that an
  // edit of the rest leaves the stored value (or its absence) alone.
  if (editing == nullptr || draft.alarm != shown_alarm(extra)) {
    extra[std::string(kAlarm)] = draft.alarm;
  }
  if (touched(&ClassDraft::instructor)) set_text_or_erase(extra, kInstructor, draft.instructor);
  if (touched(&ClassDraft::notes)) set_text_or_erase(extra, kNotes, draft.notes);
  if (touched(&ClassDraft::modality)) set_text_or_erase(extra, kModality, draft.modality);
  if (credits) {
    extra[std::string(kCredits)] = credits_json(*credits);
  } else if (touched(&ClassDraft::credits)) {
    extra.erase(std::string(kCredits));
  }
  if (checkins_touched) {
    if (checkins) {
      const std::uint8_t every = std::min(draft.checkin_every, kMaxCheckinEvery);
      if (touched(&ClassDraft::checkin_every) || touched(&ClassDraft::async_online)) {
        extra[std::string(kCheckinEvery)] = static_cast<int>(every);
      }
      if (checkin_minutes) extra[std::string(kCheckinTime)] = static_cast<int>(*checkin_minutes);
    } else {
      extra.erase(std::string(kCheckinEvery));
      extra.erase(std::string(kCheckinTime));
    }
    if (!draft.async_online) {
      extra.erase(std::string(kCheckinAnchor));
    } else if (checkins && !extra.contains(kCheckinAnchor)) {
      extra[std::string(kCheckinAnchor)] = day_text(today);
    }
  }
  return item;
}

std::size_t held_limit(std::size_t limit, std::string_view stored) {
  return domain::held_limit(limit, trim_white_space(stored));
}

std::string stored_notes(const ClassItem& item) { return string_member(item.extra, kNotes); }

std::string_view refused_field(std::string_view problem) {
  if (problem == kNameProblem) return "name";
  if (problem == kLinkProblem || problem == kLinkLengthProblem) return "meeting-url";
  return {};
}

}  // namespace class_form

}  // namespace quillmark::domain
