/*
 * Translates between the settings pages and the web account: it builds request bodies, turns
 * replies into values or a sentence to show, and produces the emptied profile and progress
 * documents. Nothing here sends or stores anything; each function works only on its arguments and
 * the constant tables. Replies are judged by status first, and the body is read only once its JSON
 * type has been checked, so an unexpected body leads to a fallback sentence or no value.
 */
#include "domain/profile/web_account.hpp"

#include <charconv>

#include "domain/text/counted_list.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::web_account {

// Each key is both the name read from a reply and the name written into a flip's body. The order
// must match kRowFlags, as one row number indexes both; moving an entry in only one of them would
// make a row switch a different preference.
const std::array<EmailPrefRow, 6> kEmailPrefRows = {{
    {"checkin", "Online class check-ins", "At the time you chose for a fully online class."},
    {"preClass", "Before class", "A heads-up email before each class starts."},
    {"postClass", "After class", "A prompt to log anything the class assigned."},
    {"assignmentDue", "Assignment due soon",
     "A day before and an hour before each assignment is due."},
    {"dailyDigest", "End-of-day digest", "What's still open, once the school day is done."},
    {"weekly", "Week ahead", "Sunday evening: your classes and what's due this week."},
}};

namespace {

constexpr std::string_view kUnsubscribedAll = "unsubscribedAll";
constexpr std::string_view kUnreachable =
    "Couldn't reach the server. Check your connection and try again.";
constexpr std::string_view kSessionExpired =
    "Your session expired. Sign out and back in, then try again.";

// The flags in row order.
constexpr bool EmailPrefs::*kRowFlags[] = {&EmailPrefs::checkin,      &EmailPrefs::pre_class,
                                           &EmailPrefs::post_class,   &EmailPrefs::assignment_due,
                                           &EmailPrefs::daily_digest, &EmailPrefs::weekly};

// Strict on type: a missing key, the string "true" and the number 1 all read as false.
bool is_true(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

bool success(std::uint16_t status) { return status >= 200 && status <= 299; }

// Redirects and 404 are treated like 401, as a lost session. 403 is left out, which lets
// delete_outcome give it a meaning of its own.
bool session_expired(std::uint16_t status) {
  return (status >= 300 && status <= 399) || status == 401 || status == 404;
}

DeleteOutcome failed(std::string_view message) {
  return {DeleteOutcome::Kind::Failed, std::string(message)};
}

}  // namespace

// An empty object is still a valid reply and gives preferences with every flag off; only a body of
// another type gives none.
std::optional<EmailPrefs> EmailPrefs::from_reply(const Json& body) {
  if (!body.is_object()) return std::nullopt;
  EmailPrefs prefs;
  for (std::size_t row = 0; row < kEmailPrefRows.size(); ++row) {
    prefs.*kRowFlags[row] = is_true(body, kEmailPrefRows[row].key);
  }
  prefs.unsubscribed_all = is_true(body, kUnsubscribedAll);
  return prefs;
}

bool EmailPrefs::flag(std::size_t row) const {
  // The bound is tested first, so a row of 6 or more reads as false without touching the array.
  return row < kEmailPrefRows.size() && this->*kRowFlags[row];
}

bool EmailPrefs::is_on(std::size_t row) const { return flag(row) && !unsubscribed_all; }

// Flips what the row shows, not its stored flag. While unsubscribed from all, each row shows off,
// so a flip always turns its row on and must lift the block too, both in the preferences and in
// the body. For example, with weekly stored as true under the block, is_on is false, the new value
// is true, and the body holds "weekly": true and "unsubscribedAll": false. Other rows with stored
// flags then show as on again.
std::optional<EmailPrefs::Flip> EmailPrefs::flip(std::size_t row) const {
  if (row >= kEmailPrefRows.size()) return std::nullopt;
  Flip result{*this, Json::object()};
  const bool value = !is_on(row);
  result.prefs.*kRowFlags[row] = value;
  result.body[std::string(kEmailPrefRows[row].key)] = value;
  if (unsubscribed_all) {
    result.prefs.unsubscribed_all = false;
    result.body[std::string(kUnsubscribedAll)] = false;
  }
  return result;
}

Json review_body(std::uint8_t rating, std::string_view comment, std::string_view name) {
  return Json{{"kind", "review"},
              {"rating", static_cast<unsigned>(rating)},
              {"message", std::string(comment)},
              {"name", std::string(name)}};
}

// Success is not tested, so a 2xx reply would get a sentence too; callers have to rule it out
// first. The server's own message is used only when the status is neither 0 nor one of the session
// statuses, and a blank one falls through to the general text.
std::string review_problem(const Reply& reply) {
  if (reply.status == 0) return std::string(kUnreachable);
  if (session_expired(reply.status)) return std::string(kSessionExpired);
  if (reply.body.is_object()) {
    const auto it = reply.body.find("message");
    if (it != reply.body.end() && it->is_string()) {
      const std::string_view message = trim_white_space(it->get_ref<const std::string&>());
      if (!message.empty()) return std::string(message);
    }
  }
  return "That didn't send. Please try again.";
}

DeleteOutcome delete_outcome(const Reply& reply) {
  if (success(reply.status)) return {DeleteOutcome::Kind::Deleted, {}};
  if (reply.status == 0) return failed(kUnreachable);
  if (session_expired(reply.status)) return failed(kSessionExpired);
  const Json& body = reply.body;
  // The key's presence is enough, whatever its value. A 403 without it goes on to the checks
  // below.
  if (reply.status == 403 && body.is_object() && body.contains("clerk_error")) {
    return {DeleteOutcome::Kind::RecentSignInNeeded, {}};
  }
  // Tested before "partial", so a reply carrying both flags reports that the data is gone.
  if (body.is_object() && is_true(body, "dataDeleted")) {
    return failed(
        "Your data was removed, but the account itself couldn't be deleted. Please try again.");
  }
  if (body.is_object() && is_true(body, "partial")) {
    return failed(
        "Some data may have been removed, but deletion didn't finish. Please retry to complete "
        "it.");
  }
  return failed("Couldn't delete your account. Please try again.");
}

std::optional<std::string> uploaded_photo(const Reply& reply, Instant now_ms) {
  if (!success(reply.status) || !reply.body.is_object()) return std::nullopt;
  const auto it = reply.body.find("url");
  if (it == reply.body.end() || !it->is_string()) return std::nullopt;
  const std::string& url = it->get_ref<const std::string&>();
  if (url.size() <= 7 || !url.starts_with("https://")) return std::nullopt;
  // A 64-bit integer takes at most 20 characters with its sign, so the conversion fits. to_chars
  // writes no terminator, hence the string is built from the returned end. With now_ms 5, an
  // address that already has a query gets "&v=5", any other "?v=5".
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, now_ms).ptr;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "v=" + std::string(digits, end);
}

std::optional<std::string> name_to_fill(std::string_view profile_name,
                                        std::string_view display_name) {
  if (!trim_white_space(profile_name).empty()) return std::nullopt;
  std::string joined;
  std::size_t word_start = 0;
  bool in_word = false;
  // Runs one step past the end, where a made-up space closes a last word that has no white space
  // after it. " a  b" yields "a" at the second space and "b" at the made-up one, joined as "a b".
  // Stepping by the character's size keeps multi-byte letters whole.
  for (std::size_t i = 0; i <= display_name.size();) {
    const Utf8Char c = i < display_name.size() ? next_char(display_name, i) : Utf8Char{U' ', 1};
    const bool space = is_white_space(c.code_point);
    if (!space && !in_word) {
      word_start = i;
      in_word = true;
    } else if (space && in_word) {
      if (!joined.empty()) joined += ' ';
      joined += display_name.substr(word_start, i - word_start);
      in_word = false;
    }
    i += c.size;
  }
  if (joined.empty()) return std::nullopt;
  return joined;
}

std::optional<std::string> describe_clear(std::size_t classes, std::size_t tasks,
                                          std::size_t grades, std::size_t notes) {
  const Counted counts[] = {{classes, "class", "classes"},
                            {tasks, "assignment", "assignments"},
                            {grades, "grade", "grades"},
                            {notes, "note", "notes"}};
  std::string text = counted_list(counts);
  if (text.empty()) return std::nullopt;
  return text;
}

Profile cleared_profile(const Profile& profile) {
  Profile p = profile;
  p.term_start.reset();
  p.term_end.reset();
  p.finals_date.reset();
  // Erasing and assigning by key need an object, so any other value is replaced by an empty one
  // first. In an existing object the remaining keys survive, as do the profile's other fields, its
  // name among them.
  if (!p.extra.is_object()) p.extra = Json::object();
  p.extra.erase("termName");
  p.extra["termSetupPrompted"] = false;
  return p;
}

std::vector<std::pair<std::string, Json>> cleared_progress() {
  // An explicit array, because a default Json is null and these lists must be written as empty
  // lists.
  const Json empty = Json::array();
  return {
      {"trophies", Json{{"streak", 0},
                        {"trophies", empty},
                        {"awarded", empty},
                        {"counted", empty},
                        {"missed", empty}}},
      {"xp", Json{{"xp", 0},
                  {"seenLevel", 1},
                  {"credited", empty},
                  {"creditDay", ""},
                  {"creditSpent", 0}}},
      {"boss", Json{{"current", nullptr}, {"lastResult", nullptr}, {"won", 0}, {"lost", 0}}},
  };
}

}  // namespace quillmark::domain::web_account
