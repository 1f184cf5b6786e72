#include "fuzz/targets.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "domain/capture/quick_add.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/json_limits.hpp"
#include "domain/imports/csv_schedule.hpp"
#include "domain/imports/ics_reader.hpp"
#include "domain/imports/paste_schedule.hpp"
#include "domain/notes/document.hpp"
#include "domain/notes/editor.hpp"
#include "domain/notes/handout_analysis.hpp"
#include "domain/notes/markdown.hpp"
#include "domain/notes/reader.hpp"
#include "domain/notes/tidy.hpp"
#include "domain/text/base64.hpp"
#include "domain/text/percent_decoding.hpp"
#include "domain/text/token_claims.hpp"
#include "sign_in/browser_hand_off.hpp"
#include "sign_in/sign_in_service.hpp"
#include "sync/engine.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"
#include "sync/record_rows.hpp"
#include "sync/task_row.hpp"
#include "updates/manifest.hpp"
#include "updates/minisign.hpp"
#include "updates/version.hpp"

namespace quillmark::fuzz {
namespace {

using namespace domain;

const LocalDateTime kNow{make_date(2026, 1, 12), std::chrono::hours(12)};
const Date kToday = make_date(2026, 1, 12);

// The first byte of the input, as a small number for choices; the rest is the text.
std::pair<unsigned, std::string_view> choice(std::string_view input) {
  if (input.empty()) return {0, input};
  return {static_cast<unsigned char>(input.front()), input.substr(1)};
}

std::vector<ClassItem> some_classes() {
  ClassItem bio;
  bio.id = "c1";
  bio.name = "Biology";
  bio.short_name = "Bio";
  bio.days = {0, 2};
  bio.start = 540;
  bio.end = 600;
  ClassItem chem = bio;
  chem.id = "c2";
  chem.name = "Organic Chemistry";
  chem.short_name = "Chem";
  return {bio, chem};
}

void ics(std::string_view input) {
  // Every zone reads as three hours behind UTC but one, so the zone paths are taken too.
  const imports::ZoneClock zones = [](Instant ms,
                                      std::string_view zone) -> std::optional<LocalDateTime> {
    if (zone == "Nowhere/Unknown") return std::nullopt;
    const auto t = std::chrono::sys_seconds(std::chrono::seconds(ms / 1000 - 3 * 3600));
    const auto day = std::chrono::floor<std::chrono::days>(t);
    return LocalDateTime{from_days(day), t - day};
  };
  (void)imports::parse_ics(input, kNow, imports::kImportLimit, zones);
  (void)imports::parse_ics(input, kNow, 3);
}

void csv(std::string_view input) {
  (void)imports::parse_csv_schedule(input, imports::kImportLimit);
  for (char delimiter : {',', '\t', ';'}) {
    for (bool strict : {false, true}) (void)imports::parse_rows(input, delimiter, strict);
  }
}

void paste(std::string_view input) {
  auto rows = paste_schedule::read_pasted_schedule(input);
  if (!rows) return;
  for (const auto& row : *rows) {
    if (auto parsed = paste_schedule::parse_row(row)) (void)paste_schedule::class_of(*parsed, "x");
  }
  (void)paste_schedule::review_rows(*rows, paste_schedule::existing_slots(some_classes()));
}

void note_reader(std::string_view input) {
  const auto blocks = notes::markdown::parse_blocks(input);
  const auto items = notes::reader::reader_view(blocks);
  const notes::ColourTexts colours{"#a", "#b", "#c", "#d", "#e", "#f"};
  for (const auto& item : items) (void)notes::reader::styled_markup(item.row.runs, colours);
  (void)notes::reader::toggle_check(input, choice(input).first % 8);
  Note note;
  note.title = "Fuzz";
  note.body = std::string(input);
  (void)notes::document::print_html(note);
  (void)notes::document::word_bytes(note);
  (void)notes::tidy::tidy_note(input);
}

void note_editor(std::string_view input) {
  static constexpr std::string_view kKeys[] = {
      "h1",         "h2",      "h3",     "body",     "bold",      "italic",  "underline",
      "highlight",  "ink",     "bullet", "numbered", "checklist", "quote",   "code",
      "code-block", "columns", "table",  "link",     "pen-red",   "pen-blue"};
  const auto [pick, text] = choice(input);
  const std::size_t a = text.empty() ? 0 : (pick * 7919u) % (text.size() + 1);
  const std::size_t b = text.empty() ? 0 : (pick * 104729u) % (text.size() + 1);
  const auto format = notes::editor::Format::parse(kKeys[pick % std::size(kKeys)]);
  if (format) (void)notes::editor::apply(text, std::min(a, b), std::max(a, b), *format);
  (void)notes::editor::note_budget(text);
  (void)notes::editor::in_table(text, a);
  (void)notes::editor::table_tab(text, a, pick % 2 == 1);
  (void)notes::editor::normalize_position(text, b);
}

void handout(std::string_view input) {
  const std::vector<handout::HandoutPage> pages{{std::string(input), 1}, {std::string(input), 2}};
  (void)handout::analyze(pages, kToday);
  (void)handout::note_body(pages);
  (void)handout::detect_class_format(input);
}

void quick_add(std::string_view input) {
  const auto classes = some_classes();
  auto state = capture::open_state(classes, std::nullopt, std::nullopt);
  capture::read_typed_text(state, input, classes, kToday, choice(input).first % 2 == 0);
  (void)capture::commit(state, kToday, 1'768'219'200'000, "t1",
                        [](const LocalDateTime&) { return Instant{1'768'219'200'000}; });
  (void)capture::parse_line(input);
}

// Server rows as the backend sends them: an array of objects, read as every kind of record,
// then merged against a device copy of the same tasks.
void sync_rows(std::string_view input) {
  const auto json = parse_json_within_limits(input);
  if (!json) return;
  std::vector<Json> rows;
  if (json->is_array()) rows.assign(json->begin(), json->end());
  else rows.push_back(*json);
  std::vector<TaskItem> server;
  for (const Json& row : rows) {
    server.push_back(sync::planner::task_from_row(row));
    (void)sync::planner::class_from_row(row);
    (void)sync::planner::grade_from_row(row);
    (void)sync::planner::note_from_row(row);
    (void)sync::planner::study_session_from_row(row);
    (void)sync::engine::profile_from_row(Profile{}, row);
    (void)sync::map::row_to_task(row);
    (void)sync::map::row_to_class(row);
    (void)sync::map::row_to_note(row);
    (void)sync::map::row_to_grade(row);
    (void)sync::map::row_to_task_plan(row);
    (void)sync::map::row_to_study_session(row);
  }
  std::vector<TaskItem> device = server;
  for (std::size_t i = 0; i < device.size(); i += 2) device[i].title += " (edited)";
  const sync::merge::TableSpec<TaskItem> spec{
      .table = "tasks",
      .row = [](const TaskItem& t, std::string_view user) { return sync::merge::to_row(t, user); },
      .id = [](const TaskItem& t) { return t.id; },
      .optional_columns = {"estimate_minutes"},
      .policy = sync::merge::ConflictPolicy::HoldDevice};
  sync::engine::Snapshot old_snapshot, fresh;
  (void)sync::merge::merge_table(device, server, old_snapshot, "u1", fresh, spec);
}

void update_manifest(std::string_view input) {
  const std::vector<std::string> hosts{"quillmark.test"};
  (void)updates::newer_release(input, "0.2.3", "linux", hosts);
  (void)updates::parse_version(input);
}

// The signature file, the key, and the manifest it signs, each from the input.
void update_signature(std::string_view input) {
  constexpr std::string_view kKey = "RWT12eg2Ld1E4fsPo99McjcyncjSviEJMghcnNgwE7lEubZVsEKD/T6b";
  (void)updates::verify("{}", input, kKey);
  (void)updates::verify(input, input, input);
  const auto split = input.find("\n\n");
  if (split != std::string_view::npos) {
    (void)updates::verify(input.substr(0, split), input.substr(split + 2), kKey);
  }
}

void sign_in_link(std::string_view input) {
  (void)sign_in::parse_callback(input);
  (void)sign_in::is_ticket(input);
  (void)sign_in::is_state(input);
  (void)decode_base64(input);
  (void)decode_lenient_base64(input, Base64Alphabet::UrlSafe);
  (void)token_claims(input, Base64Alphabet::Either);
  (void)form_decode(input);
  (void)sign_in::parse_session_token(input);
}

constexpr std::string_view kIcsWords[] = {"BEGIN:VEVENT\r\n",
                                          "END:VEVENT\r\n",
                                          "DTSTART;TZID=\"(UTC-03:00) A\":",
                                          "DTSTART:",
                                          "DTSTART;VALUE=DATE:",
                                          "DTEND:",
                                          "SUMMARY:",
                                          "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=",
                                          "T235959Z",
                                          "20260112T090000",
                                          "23000101",
                                          "STATUS:CANCELLED\r\n",
                                          "RECURRENCE-ID:",
                                          "BEGIN:VTIMEZONE\r\nTZID:",
                                          "TZOFFSETTO:-0300\r\n",
                                          "BEGIN:STANDARD\r\n",
                                          "\r\n ",
                                          "\"",
                                          ";",
                                          ":",
                                          "UID:",
                                          "Nowhere/Unknown"};
constexpr std::string_view kCsvWords[] = {"Course,Days,Start,End,Room\n",
                                          ",",
                                          "\"",
                                          "\n",
                                          "MWF",
                                          "9:00 AM",
                                          "13:45",
                                          "Tu/Th",
                                          "\t",
                                          ";",
                                          "1e308",
                                          "-0"};
constexpr std::string_view kPasteWords[] = {"\t",      "\n", "MWF", "9:00-10:15",
                                            "10am",    "pm", "TTh", "Room 204",
                                            "BIO 101", ",",  "  ",  "Mon Wed"};
constexpr std::string_view kNoteWords[] = {
    "[a](",  "](",          "http://x)",   "[[red|",       "]]",       "**",     "*",   "__",
    "==",    "`",           "\\",          "# ",           "- [ ] ",   "- [x] ", "1. ", "> ",
    "```\n", "| a | b |\n", "|---|---|\n", ":::columns\n", ":::col\n", ":::\n",  "\n"};
constexpr std::string_view kHandoutWords[] = {"Due ",   "Jan 15",     "3/4",        "Exam",
                                              "Quiz 2", "Assignment", "11:59 PM",   "\n",
                                              "Week 3", "Midterm",    "2026-02-30", "Monday"};
constexpr std::string_view kQuickWords[] = {"tomorrow", "next fri", "at 5pm",    "bio",
                                            "exam",     "quiz",     "in 3 days", "12/31",
                                            "#",        "!",        "@",         "30m"};
constexpr std::string_view kJsonWords[] = {"{\"id\":\"t1\"",
                                           "\"title\":",
                                           "\"due_date\":",
                                           "\"updated_at\":",
                                           "null",
                                           "1e400",
                                           "-1",
                                           "[",
                                           "]",
                                           "{",
                                           "}",
                                           ",",
                                           "\"",
                                           "\"extra\":{}",
                                           "true",
                                           "9223372036854775807"};
constexpr std::string_view kManifestWords[] = {"{\"version\":",
                                               "\"0.3.0\"",
                                               "\"downloads\":",
                                               "\"linux\":",
                                               "{\"url\":",
                                               "\"https://quillmark.test/a\"",
                                               "\"sha256\":",
                                               "\"notes\":",
                                               "}",
                                               "[",
                                               "-rc.1",
                                               "+build"};
constexpr std::string_view kSignatureWords[] = {"untrusted comment: x\n",
                                                "trusted comment: timestamp:1\n",
                                                "\n",
                                                "RWQ",
                                                "==",
                                                "RWT",
                                                "\n\n",
                                                "ED"};
constexpr std::string_view kLinkWords[] = {
    "quillmark-native://", "sign-in", "?ticket=", "&state=", "%", "%00", "#", "eyJ", ".", "=", "&"};

constexpr Target kTargets[] = {
    {"ics", ics, kIcsWords},
    {"csv", csv, kCsvWords},
    {"paste", paste, kPasteWords},
    {"note_reader", note_reader, kNoteWords},
    {"note_editor", note_editor, kNoteWords},
    {"handout", handout, kHandoutWords},
    {"quick_add", quick_add, kQuickWords},
    {"sync_rows", sync_rows, kJsonWords},
    {"update_manifest", update_manifest, kManifestWords},
    {"update_signature", update_signature, kSignatureWords},
    {"sign_in_link", sign_in_link, kLinkWords},
};

}  // namespace

std::span<const Target> targets() { return kTargets; }

const Target* find_target(std::string_view name) {
  for (const Target& t : kTargets) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

}  // namespace quillmark::fuzz
