#pragma once
// A class's weekly meetings as one flat list (its own meeting first, then the additional ones),
// the rules an additional meeting list must keep, and the one-line schedule summary.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// One weekly meeting of a class. It borrows from the class and must not outlive it.
struct Meeting {
  const ClassItem* class_item = nullptr;  // never null in lists built by class_meetings
  std::string_view id;                    // "primary" for the class's own meeting
  std::span<const DayIndex> days;         // in stored order
  std::optional<std::string_view> room;
  std::uint16_t start = 0;
  std::uint16_t end = 0;

  // The class id for the class's own meeting, else "{class id}:{meeting id}".
  std::string key() const;
  bool meets_on(DayIndex day) const;
};

inline constexpr std::string_view kPrimaryMeetingId = "primary";
// The most characters (Unicode scalar values) of a meeting's room and of its label.
inline constexpr std::size_t kMaxRoomChars = 200;
inline constexpr std::size_t kMaxLabelChars = 80;

// The class's own meeting, then its additional meetings in stored order when the additional
// list is acceptable (valid_extras); a broken list shows the class's own meeting alone.
std::vector<Meeting> class_meetings(const ClassItem& item);
std::vector<Meeting> class_meetings(const ClassItem&& item) = delete;

// The meetings on the date's weekday, stably sorted by start.
std::vector<Meeting> meetings_on(std::span<const Meeting> meetings, Date date);
// Today's meeting that ended at most 30 minutes ago (the minute it ends included); the latest
// end wins, and among equal ends the later one in start order.
std::optional<Meeting> just_ended(std::span<const Meeting> meetings, const LocalDateTime& now);

// Whether any of the meetings falls on a day of the week; a class none of whose meetings does
// is still waiting for its timetable.
bool meets_on_any_day(std::span<const Meeting> meetings);

bool valid_meeting(const ClassMeeting& meeting);
// At most 19 meetings, ids unique and never "primary", each one valid.
bool valid_extras(std::span<const ClassMeeting> meetings);
// The class form's meeting rows: the first failed check's message, or none. With `checked`, a
// row is held to the checks only where it is marked (the rows the student changed); the count
// and the ids are always checked.
std::optional<std::string> meeting_error(std::span<const ClassMeeting> rows,
                                         const std::vector<bool>& checked = {});

// "09:05": minutes after midnight with two-digit hours and minutes.
std::string clock_text(std::uint16_t minutes);

// "Mon/Wed 09:00–10:15 · Sci 204; Lab: Fri 13:00–15:00", "Online, self-paced" or
// "No set schedule yet".
std::string meeting_summary(const ClassItem& item);

}  // namespace quillmark::domain
