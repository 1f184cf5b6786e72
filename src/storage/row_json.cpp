/*
 * Converts lists of subtasks, days, meetings and extra members between records and the JSON text
 * of their columns. Writers go through dump, apart from days and empty containers, which are
 * spelled out directly. Readers try is_empty_container first and then parse; read_subtasks has a
 * second shortcut, written_checklist, in between. Every failure leaves as a StorageError of the
 * json kind, so no parser or domain error type reaches the callers. members_onto combines both
 * directions: it reads three texts and writes one merged text.
 */
#include "storage/row_json.hpp"

#include <cstring>

#include "domain/core/strict_json.hpp"
#include "storage/json_reader.hpp"

namespace quillmark::storage::row_json {

namespace {

namespace strict = domain::strict;

// Writing fails only on text that is not UTF-8.
template <class J>
Result<std::string> dump(const J& value) {
  // The library reports by throwing; turned into an error value here, so the writers need no try
  // blocks of their own.
  try {
    return value.dump();
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(StorageError::json(e.what()));
  }
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "[]" and "{}" (with any JSON white space) are by far the most common column values.
bool is_empty_container(std::string_view text, char open, char close) {
  // The closing test is for the end of the text, not just the second bracket: "[ ] " matches,
  // while "[] x" does not and goes on to the full parse, which can report it.
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  if (i == text.size() || text[i] != open) return false;
  ++i;
  while (i < text.size() && blank(text[i])) ++i;
  if (i == text.size() || text[i] != close) return false;
  ++i;
  while (i < text.size() && blank(text[i])) ++i;
  return i == text.size();
}

// Reads a JSON string without escapes at `pos` (after its opening quote has been matched).
bool plain_string(std::string_view text, std::size_t& pos, std::string& out) {
  const std::size_t start = pos;
  while (pos < text.size()) {
    // Unsigned, because where char is signed the bytes of a UTF-8 sequence (0x80 and up) would be
    // negative and fall under the 0x20 test below.
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == '"') {
      out.assign(text.data() + start, pos - start);
      ++pos;
      return true;
    }
    // An escape would need decoding and a raw control character is not valid JSON: both are left
    // to the general parser. `pos` may have moved by then, so a caller must give up its attempt,
    // not retry from here.
    if (c == '\\' || c < 0x20) return false;
    ++pos;
  }
  return false;
}

// Words of constant length, compared without a call.
template <std::size_t N>
bool take(std::string_view text, std::size_t& pos, const char (&word)[N]) {
  // N counts the literal's closing zero: "true}" has N = 6 and compares 5 bytes.
  constexpr std::size_t n = N - 1;
  // `pos` never passes the end, so the subtraction cannot wrap. On a mismatch it stays put, which
  // lets the caller try another word at the same place.
  if (text.size() - pos < n || std::memcmp(text.data() + pos, word, n) != 0) return false;
  pos += n;
  return true;
}

// The checklist exactly as this program writes it, read without a general parse; any other
// form (white space, escapes, other members or order) gives nothing and takes the general path.
std::optional<std::vector<Subtask>> written_checklist(std::string_view text) {
  // Every item opens with '{' (titles may hold more): enough room from the start.
  std::size_t braces = 0;
  for (const char *p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '{', static_cast<std::size_t>(end - p)))) !=
       nullptr;
       ++p) {
    ++braces;
  }
  std::vector<Subtask> items;
  // Each accepted item uses up at least one counted brace, so emplace_back never has to move items
  // already read.
  items.reserve(braces);
  std::size_t pos = 0;
  if (!take(text, pos, "[")) return std::nullopt;
  for (;;) {
    // For [{"id":"a","title":"Read","done":true}] the first pass takes "a" and "Read", then
    // "true}", then "]" at the end of the text, and returns one item. Any mismatch drops the items
    // gathered so far.
    Subtask& item = items.emplace_back();
    if (!take(text, pos, "{\"id\":\"") || !plain_string(text, pos, item.id) ||
        !take(text, pos, ",\"title\":\"") || !plain_string(text, pos, item.title) ||
        !take(text, pos, ",\"done\":")) {
      return std::nullopt;
    }
    if (take(text, pos, "true}")) item.done = true;
    else if (!take(text, pos, "false}")) return std::nullopt;
    // Text after the bracket, even a newline, gives nothing here; the general parse then decides.
    // After a comma the loop demands another full item, so a trailing comma does not match either.
    if (take(text, pos, "]"))
      return pos == text.size() ? std::optional(std::move(items)) : std::nullopt;
    if (!take(text, pos, ",")) return std::nullopt;
  }
}

Result<Json> parse_strict(std::string_view text) {
  auto v = json_reader::parse(text, json_reader::Duplicates::Refuse);
  if (!v) return std::unexpected(StorageError::json(v.error()));
  return std::move(*v);
}

}  // namespace

Result<std::string> subtasks_text(const std::vector<Subtask>& items) {
  if (items.empty()) return std::string("[]");
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const Subtask& s : items) a.push_back(domain::subtask_to_json(s));
  return dump(a);
}

Result<std::string> days_text(const std::vector<DayIndex>& days) {
  // Numbers need no escaping, so the text is joined by hand and cannot fail: days 1 and 3 give
  // "[1,3]", no days give "[]".
  std::string out = "[";
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(days[i]);
  }
  out += ']';
  return out;
}

Result<std::string> meetings_text(const std::vector<ClassMeeting>& meetings) {
  if (meetings.empty()) return std::string("[]");
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const ClassMeeting& m : meetings) a.push_back(domain::meeting_to_json(m));
  return dump(a);
}

Result<std::string> extra_text(const Json& extra) {
  if (extra.is_object() && extra.empty()) return std::string("{}");
  return dump(extra);
}

namespace {

using Stored = nlohmann::ordered_json;

// `as_read` and `written` are maps: what differs between them goes onto `stored`, in its order.
void lay_members(Stored& stored, const Json& as_read, const Json& written) {
  // First pass, removals: members the read knew and `written` no longer has. Members found only in
  // `stored` are never visited, so {"a":1,"b":2} read as {"a":1} and written as {} becomes
  // {"b":2}.
  for (const auto& [key, was] : as_read.items()) {
    if (written.contains(key)) continue;
    const auto at = stored.find(key);
    if (at == stored.end()) continue;
    if (was.is_object() && at->is_object()) {
      // An empty map as `written` removes just the inner members the read knew. The outer member
      // goes only if nothing is left inside it.
      lay_members(*at, was, Json::object());
      if (at->empty()) stored.erase(at);
    } else {
      stored.erase(at);
    }
  }
  for (const auto& [key, value] : written.items()) {
    const auto was = as_read.find(key);
    // Unchanged since the read: `stored` keeps its own form, even where that differs from what the
    // read made of it.
    if (was != as_read.end() && *was == value) continue;
    const auto at = stored.find(key);
    const bool stored_map = at != stored.end() && at->is_object();
    if (was != as_read.end() && was->is_object() && value.is_object() &&
        (stored_map || at == stored.end())) {
      // A map the read made up (from members stored elsewhere) is written only for what changed.
      Stored inner = stored_map ? std::move(*at) : Stored::object();
      lay_members(inner, *was, value);
      // A stored map was moved out above and must go back even when empty; assigning to the
      // existing key keeps its place in the order. A made-up map is added only if something landed
      // in it.
      if (stored_map || !inner.empty()) stored[key] = std::move(inner);
    } else {
      stored[key] = Stored(value);
    }
  }
}

}  // namespace

Result<std::string> members_onto(std::string_view stored, std::string_view as_read,
                                 std::string_view written) {
  // The last argument turns exceptions off: bad text gives a discarded value, tested below.
  Stored onto = Stored::parse(stored, nullptr, false);
  Json was;
  Json now;
  if (onto.is_discarded() || !onto.is_object() || !read_extra(as_read, was) ||
      !read_extra(written, now)) {
    return std::string(written);
  }
  lay_members(onto, was, now);
  if (onto.empty()) return std::string("{}");
  return dump(onto);
}

Result<std::string> value_text(const Json& value) { return dump(value); }

Result<std::vector<Subtask>> read_subtasks(std::string_view text) {
  if (is_empty_container(text, '[', ']')) return std::vector<Subtask>{};
  // No match is not an error, only a sign that the slower parse has to decide.
  if (auto written = written_checklist(text)) return std::move(*written);
  auto v = parse_strict(text);
  if (!v) return std::unexpected(v.error());
  if (!v->is_array())
    return std::unexpected(StorageError::json(strict::invalid_type(*v, "a sequence")));
  std::vector<Subtask> items;
  items.reserve(v->size());
  for (const Json& element : *v) {
    // One bad element fails the whole column; a shortened list is never returned.
    auto item = domain::read_subtask(element);
    if (!item) return std::unexpected(StorageError::json(item.error()));
    items.push_back(std::move(*item));
  }
  return items;
}

Result<std::vector<DayIndex>> read_days(std::string_view text) {
  if (is_empty_container(text, '[', ']')) return std::vector<DayIndex>{};
  auto v = parse_strict(text);
  if (!v) return std::unexpected(v.error());
  if (!v->is_array())
    return std::unexpected(StorageError::json(strict::invalid_type(*v, "a sequence")));
  std::vector<DayIndex> days;
  days.reserve(v->size());
  for (const Json& element : *v) {
    auto day = domain::read_day_index(element);
    if (!day) return std::unexpected(StorageError::json(day.error()));
    days.push_back(*day);
  }
  return days;
}

Result<std::vector<ClassMeeting>> read_meetings(std::string_view text) {
  if (is_empty_container(text, '[', ']')) return std::vector<ClassMeeting>{};
  auto v = parse_strict(text);
  if (!v) return std::unexpected(v.error());
  // No array check here, unlike the two readers above: a value of any shape goes to the domain
  // reader, whose error becomes the column's.
  auto meetings = domain::read_meetings(*v);
  if (!meetings) return std::unexpected(StorageError::json(meetings.error()));
  return std::move(*meetings);
}

Result<void> read_extra(std::string_view text, Json& extra) {
  if (is_empty_container(text, '{', '}')) {
    // Clearing the object in place keeps the one the record already holds; any other kind of value
    // is replaced.
    if (extra.is_object()) extra.get_ref<Json::object_t&>().clear();
    else extra = Json::object();
    return {};
  }
  auto r = json_reader::parse_into(text, json_reader::Duplicates::LastWins, extra);
  if (!r) return std::unexpected(StorageError::json(r.error()));
  // Checked after parsing into `extra`, so on this failure the field already holds the value of
  // the wrong shape.
  if (!extra.is_object())
    return std::unexpected(StorageError::json(strict::invalid_type(extra, "a map")));
  return {};
}

Result<Json> read_value(std::string_view text) {
  auto v = json_reader::parse(text, json_reader::Duplicates::LastWins);
  if (!v) return std::unexpected(StorageError::json(v.error()));
  return std::move(*v);
}

Result<Json> read_strict_value(std::string_view text) { return parse_strict(text); }

}  // namespace quillmark::storage::row_json
