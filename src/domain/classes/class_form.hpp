#pragma once
// The sheet that adds or edits a class: its draft as typed, and the step that checks the draft and
// turns it into a class or the one sentence that names the first problem.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "domain/classes/meetings.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain {

// One meeting row of the class sheet.
struct MeetingDraft {
  std::string id;  // never trimmed or changed
  std::string start;
  std::string end;
  std::string room;
  std::string label;           // unused on the primary row
  std::array<bool, 7> days{};  // Monday first
  friend bool operator==(const MeetingDraft&, const MeetingDraft&) = default;
};

// The open class sheet. Texts are kept exactly as typed.
struct ClassDraft {
  std::string name;
  std::string short_name;
  std::vector<MeetingDraft> meetings;  // the first row is the class's own meeting
  std::string meeting_url;
  std::string instructor;
  std::string credits;
  std::string notes;
  std::string modality;  // "online", "hybrid", "inPerson", empty, or a stored value no chip shows
  std::string checkin_time = "18:00";
  std::uint16_t remind_before = 15;
  bool unscheduled = false;
  bool async_online = false;
  bool archived = false;
  bool alarm = true;
  SubjectColor color = SubjectColor::Indigo;
  std::uint8_t checkin_every = 0;  // days between check-ins, 1-3; 0 is off

  // A new class: one primary row from 10:00 to 11:00 on no day.
  static ClassDraft blank();
  static ClassDraft from_class(const ClassItem& item);
  // The primary row (index 0) and indexes past the last row are left in place.
  void remove_meeting(std::size_t index);

  friend bool operator==(const ClassDraft&, const ClassDraft&) = default;
};

namespace class_form {

inline constexpr std::size_t kMaxMeetingLabel = kMaxLabelChars;
inline constexpr std::size_t kMaxNotes = 1000;  // characters

// The most characters a field of the form takes: its limit, or as many as the class already
// holds there when that is more. A longer value from another device, a backup or an older
// planner is kept whole, and an edit of it may shorten it but never make it longer.
std::size_t held_limit(std::size_t limit, std::string_view stored);
// The class's notes as the form edits them.
std::string stored_notes(const ClassItem& item);

// The class, or the first problem. `editing` is the class being edited, or null for a new class,
// which gets `new_id`. A fully-online class with check-ins gets today as its check-in anchor
// when it has none.
std::expected<ClassItem, std::string> build(const ClassDraft& draft, const ClassItem* editing,
                                            std::string_view new_id, Date today);
// The field a problem of `build` names ("name", "meeting-url"), or empty for any other.
std::string_view refused_field(std::string_view problem);

// The first word of the name, cut to 5 characters; empty when the name has no word.
std::string default_short(std::string_view name);

}  // namespace class_form

}  // namespace quillmark::domain
