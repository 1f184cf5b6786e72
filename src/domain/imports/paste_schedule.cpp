/*
 * Turns pasted timetable text into planner classes in stages, each working on the result of the
 * one before. read_pasted_schedule splits the text into rows of raw cells, and parse_row turns one
 * such row into typed values or a sentence naming its first problem. Meetings are compared through
 * slot_key: existing_slots builds the set of those already planned, and review_rows and
 * already_there test parsed rows against it. class_of then builds a class from a parsed row.
 * Columns are known by position 0 to 6 throughout, so the name table, field_of and problem_columns
 * have to agree on that order.
 */
#include "domain/imports/paste_schedule.hpp"

#include <algorithm>
#include <cmath>

#include "domain/classes/class_form.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/imports/csv_schedule.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

Json credits_json(double credits) { return number_json(credits); }

namespace paste_schedule {

namespace {

// A cell's limit counts characters, as the class form counts the room it becomes.
constexpr std::size_t kMaxCellChars = kMaxRoomChars;

bool too_long(std::string_view cell) { return scalar_count(cell) > kMaxCellChars; }

using imports::normalized_header;

// The position in this table is the field number. Entry 0 decides whether a first row is a header,
// and entries 0 to 3 are the ones a header must have. Names are compared with the output of
// normalized_header, so a new one must be written in that form.
const std::initializer_list<std::string_view> kFieldNames[] = {
    {"class", "title", "course", "class name", "course name", "course title"},
    {"day", "days", "meeting day", "meeting days"},
    {"start", "start time", "class start", "meeting start"},
    {"end", "end time", "class end", "meeting end"},
    {"room", "location", "meeting location"},
    {"teacher", "faculty", "professor", "instructor"},
    {"units", "credit", "credits", "credit hours"},
};
constexpr std::size_t kFields = std::size(kFieldNames);

bool names_field(std::size_t field, std::string_view header) {
  const auto& names = kFieldNames[field];
  return std::find(names.begin(), names.end(), header) != names.end();
}

// The pointer leads into the caller's row and lives only as long as it does. There is no bounds
// check, so field must be below kFields.
std::string* field_of(PastedRow& row, std::size_t field) {
  std::string* fields[] = {&row.course, &row.days,    &row.start,  &row.end,
                           &row.room,   &row.teacher, &row.credits};
  return fields[field];
}

// A blank cell becomes no value rather than an empty string, which lets class_of leave the
// matching key out.
std::optional<std::string> optional_text(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

std::string key_text(std::string_view text) { return to_lower(trim_white_space(text)); }

}  // namespace

std::expected<std::vector<PastedRow>, std::string> read_pasted_schedule(std::string_view text) {
  // The size is checked before any splitting, and in UTF-16 units, so a character beyond U+FFFF
  // counts as two.
  if (utf16_length(text) > kMaxPasteUnits) {
    return std::unexpected("Paste up to 100,000 characters at a time.");
  }
  // One tab anywhere makes the whole paste tab-separated, so a cell such as "Mon, Wed" copied from
  // a spreadsheet keeps its comma.
  const char delimiter = text.find('\t') != std::string_view::npos ? '\t' : ',';
  auto rows = imports::parse_rows(trim_white_space(text), delimiter, true);
  if (!rows) return std::unexpected(std::move(rows.error()));
  if (rows->empty()) return std::unexpected("Paste a timetable first.");

  // A field whose column stays unset was not named by the header; its cells are left empty in the
  // rows below.
  std::optional<std::size_t> columns[kFields];
  bool header = false;
  // Only a name for the course column marks the first row as a header. Without one the row is read
  // as a class, even if another cell says "Room".
  for (const std::string& cell : rows->front())
    header = header || names_field(0, normalized_header(cell));
  if (header) {
    const auto& head = rows->front();
    // Walking from right to left lets the leftmost match win, because later assignments overwrite
    // earlier ones. With the headers "Class, Title, Days", columns[0] is first set to 1 and then
    // to 0.
    for (std::size_t i = head.size(); i-- > 0;) {
      const std::string name = normalized_header(head[i]);
      for (std::size_t f = 0; f < kFields; ++f) {
        if (names_field(f, name)) columns[f] = i;
      }
    }
    // Room, teacher and credits may be missing from a header; the four fields checked here may
    // not.
    if (!columns[0] || !columns[1] || !columns[2] || !columns[3]) {
      return std::unexpected(
          "Include Course, Days, Start and End columns. You can copy the example below.");
    }
    if (rows->size() == 1) return std::unexpected("The table has headers but no classes.");
  } else {
    // Without a header the cells are taken in the order of PastedRow: course, days, start, end,
    // room, teacher, credits.
    for (std::size_t f = 0; f < kFields; ++f) columns[f] = f;
  }
  const std::size_t first = header ? 1 : 0;
  // The header is not counted, so 201 rows pass when the first of them is a header.
  if (rows->size() - first > kMaxPastedRows) {
    return std::unexpected("Paste up to 200 meetings at a time.");
  }
  std::vector<PastedRow> out;
  out.reserve(rows->size() - first);
  for (std::size_t r = first; r < rows->size(); ++r) {
    PastedRow row;
    for (std::size_t f = 0; f < kFields; ++f) {
      // Rows may be shorter than the header. A missing cell stays an empty string, and parse_row
      // later decides whether that is a problem.
      if (columns[f] && *columns[f] < (*rows)[r].size())
        *field_of(row, f) = (*rows)[r][*columns[f]];
    }
    out.push_back(std::move(row));
  }
  return out;
}

std::expected<ParsedRow, std::string> parse_row(const PastedRow& row) {
  ParsedRow parsed;
  parsed.name = std::string(trim_white_space(row.course));
  // The name must have text after trimming, but its length is measured on the cell as pasted,
  // surrounding blanks included.
  if (parsed.name.empty() || too_long(row.course)) {
    return std::unexpected(std::string(kCourseProblem));
  }

  // Every piece on its own must name a day, so one stray word is refused rather than dropped.
  std::string days_text = ascii_lower(row.days);
  // Dropping full stops lets "Mon." be checked as "mon".
  std::erase(days_text, '.');
  bool any_piece = false;
  bool all_days = true;
  std::size_t at = 0;
  std::string piece;
  auto take_piece = [&] {
    // Neighbouring separators, as in "Mon, Wed", leave an empty piece between them, which must not
    // count as an unknown day.
    if (piece.empty()) return;
    any_piece = true;
    all_days = all_days && !imports::parse_days(piece).empty();
    piece.clear();
  };
  while (at < days_text.size()) {
    // Reading whole characters rather than bytes lets white space outside ASCII, such as a
    // no-break space, separate days too.
    const Utf8Char c = next_char(days_text, at);
    if (is_white_space(c.code_point) || c.code_point == ',' || c.code_point == ';' ||
        c.code_point == '/' || c.code_point == '&') {
      take_piece();
    } else {
      piece.append(days_text, at, c.size);
    }
    at += c.size;
  }
  // The last piece has no separator after it, so it is taken here.
  take_piece();
  // An empty cell, or one holding only separators, leaves all_days true; any_piece is what refuses
  // it.
  if (!any_piece || !all_days) {
    return std::unexpected(std::string(kDaysProblem));
  }
  parsed.days = imports::parse_days(row.days);

  const auto start = imports::parse_time(row.start);
  const auto end = imports::parse_time(row.end);
  // Equal times are refused as well, so a parsed row always ends later than it starts.
  if (!start || !end || *end <= *start) {
    return std::unexpected(std::string(kTimesProblem));
  }
  parsed.start = static_cast<std::uint16_t>(*start);
  parsed.end = static_cast<std::uint16_t>(*end);

  if (too_long(row.room) || too_long(row.teacher)) {
    return std::unexpected(std::string(kRoomTeacherProblem));
  }
  parsed.room = optional_text(row.room);
  parsed.teacher = optional_text(row.teacher);

  const std::string_view credits = trim_white_space(row.credits);
  // Blank credits are allowed and leave the value unset; a zero that was typed in is refused.
  if (!credits.empty()) {
    const auto value = imports::read_decimal(credits);
    if (!value || !std::isfinite(*value) || *value <= 0) {
      return std::unexpected(std::string(kCreditsProblem));
    }
    parsed.credits = *value;
  }
  return parsed;
}

// The problem is recognised by its exact sentence, so parse_row must return these constants
// unchanged and no two may share a wording. Bad times point at both 2 and 3, since the sentence
// does not say which cell is wrong. Any other text gives no columns.
std::vector<std::size_t> problem_columns(std::string_view problem) {
  if (problem == kCourseProblem) return {0};
  if (problem == kDaysProblem) return {1};
  if (problem == kTimesProblem) return {2, 3};
  if (problem == kRoomTeacherProblem) return {4, 5};
  if (problem == kCreditsProblem) return {6};
  return {};
}

// Two meetings are the same slot when name, days, times and room agree. Sorting the days makes
// "Wed/Mon" equal to "Mon/Wed", the texts are compared trimmed and in lower case, and no room
// equals a blank one. Teacher and credits play no part, so rows differing only in those are
// duplicates.
SlotKey slot_key(std::string_view name, std::vector<DayIndex> days, std::uint16_t start,
                 std::uint16_t end, std::optional<std::string_view> room) {
  std::sort(days.begin(), days.end());
  return SlotKey{.name = key_text(name),
                 .days = std::move(days),
                 .start = start,
                 .end = end,
                 .room = room ? key_text(*room) : std::string()};
}

SlotSet existing_slots(const std::vector<ClassItem>& classes) {
  SlotSet slots;
  for (const ClassItem& item : classes) {
    if (item.archived || item.deleted_at) continue;
    // A class with several meetings adds one key for each, so a pasted row can match any single
    // one of them.
    for (const Meeting& m : class_meetings(item)) {
      slots.insert(slot_key(item.name, {m.days.begin(), m.days.end()}, m.start, m.end, m.room));
    }
  }
  return slots;
}

bool already_there(const ParsedRow& row, const SlotSet& slots) {
  return slots.contains(slot_key(row.name, row.days, row.start, row.end, row.room));
}

std::vector<PastedRow> review_rows(std::vector<PastedRow> rows, const SlotSet& slots) {
  // Working on a copy that grows with the rows catches repeats inside the paste too. Of two equal
  // rows that are new to the planner, the first stays ticked and the second is unticked.
  SlotSet seen = slots;
  for (PastedRow& row : rows) {
    const auto parsed = parse_row(row);
    if (!parsed) continue;
    // This overwrites the tick a parsed row came in with, in both directions.
    row.include =
        seen.insert(slot_key(parsed->name, parsed->days, parsed->start, parsed->end, parsed->room))
            .second;
  }
  return rows;
}

ClassItem class_of(const ParsedRow& row, std::string_view id) {
  ClassItem item;
  item.id = std::string(id);
  item.name = row.name;
  item.short_name = class_form::default_short(row.name);
  item.color = SubjectColor::Indigo;
  item.days = row.days;
  item.start = row.start;
  item.end = row.end;
  item.remind_before = 15;
  item.room = row.room;
  item.extra["alarm"] = true;
  // Teacher and credits go into the extra fields, and their keys are written only when the row has
  // a value.
  if (row.teacher) item.extra["instructor"] = *row.teacher;
  if (row.credits) item.extra["credits"] = credits_json(*row.credits);
  return item;
}

}  // namespace paste_schedule

}  // namespace quillmark::domain
