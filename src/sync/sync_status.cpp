/*
 * Puts the sync state and sync failures into words for the user. label(), detail() and tone() test
 * the status variant one alternative at a time and depend on nothing but it, except that detail()
 * also takes an age in words, the form relative_time returns. is_auth_text and describe_sync_error
 * sort error texts by searching their lower-case form for telling words.
 */
#include "sync/sync_status.hpp"

#include <cmath>
#include <initializer_list>

#include "domain/text/unicode_text.hpp"

namespace quillmark::sync {

namespace {

// Begins with a space because it is appended directly to a finished sentence.
constexpr std::string_view kStillSaved = " Your work is still saved on this device.";
// Has no full stop, as detail() continues it with a colon and the reason.
constexpr std::string_view kNotSaving = "Could not save on this device";
// Short enough for the sidebar's status line, where the sentence above would be cut.
constexpr std::string_view kNotSavingLabel = "Changes not saved";

// A case-sensitive substring search, so callers lower the text first and list their words in lower
// case.
bool contains_any(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (text.find(w) != std::string_view::npos) return true;
  }
  return false;
}

// Halves round up, as the web application rounds.
double round_half_up(double value) { return std::floor(value + 0.5); }

// Expects a whole count that is not negative, since the cast drops any fraction. 1 gives "1 minute
// ago", 5 gives "5 minutes ago".
std::string ago(double count, std::string_view unit) {
  const auto n = static_cast<std::uint64_t>(count);
  return std::to_string(n) + " " + std::string(unit) + (n == 1 ? "" : "s") + " ago";
}

}  // namespace

std::string SyncStatus::label() const {
  if (std::holds_alternative<LocalOnly>(value)) return "Saved on this device";
  if (std::holds_alternative<Syncing>(value)) return "Syncing\u2026";
  if (std::holds_alternative<Synced>(value)) return "Synced";
  if (const auto* o = std::get_if<Offline>(&value)) {
    if (o->pending == 0) return "Offline";
    return "Offline, " + std::to_string(o->pending) + " change" + (o->pending == 1 ? "" : "s") +
           " waiting";
  }
  if (std::holds_alternative<Problem>(value)) return "Sync problem";
  if (std::holds_alternative<NotSaving>(value)) return std::string(kNotSavingLabel);
  // Failed is the only alternative left here. One added to the variant without a test above would
  // make std::get throw.
  return std::get<Failed>(value).message;
}

std::string SyncStatus::detail(const std::optional<std::string>& age) const {
  if (const auto* l = std::get_if<LocalOnly>(&value)) {
    if (l->pending == 0) return "Your work is saved on this device.";
    return "Your changes are on this device. They'll go to the cloud when you're signed in and "
           "online.";
  }
  if (std::holds_alternative<Syncing>(value)) return "Sending your latest changes\u2026";
  if (std::holds_alternative<Synced>(value)) {
    if (age) return "Everything is backed up. Last synced " + *age + ".";
    return "Everything is backed up.";
  }
  if (std::holds_alternative<Offline>(value)) {
    if (age) {
      return "You're offline. Changes are safe on this device and will sync automatically. Last "
             "synced " +
             *age + ".";
    }
    return "You're offline. Changes are safe on this device and will sync when you reconnect.";
  }
  if (std::holds_alternative<Problem>(value)) {
    return "Something went wrong syncing." + std::string(kStillSaved);
  }
  if (const auto* n = std::get_if<NotSaving>(&value)) {
    if (!n->reason.empty()) {
      return std::string(kNotSaving) + ": " + n->reason +
             ". Changes you make are not being saved until a save goes through.";
    }
    return std::string(kNotSaving) +
           ": the planner file can only be read here, so changes you make are not kept.";
  }
  // The message should be a whole sentence with its own full stop, because another sentence
  // follows it.
  return std::get<Failed>(value).message + std::string(kStillSaved);
}

std::string_view SyncStatus::tone() const {
  if (std::holds_alternative<Offline>(value)) return "warn";
  if (std::holds_alternative<Problem>(value) || std::holds_alternative<Failed>(value) ||
      std::holds_alternative<NotSaving>(value)) {
    return "danger";
  }
  // Local only, syncing and synced end here, as would any new alternative without a test above.
  return "good";
}

std::optional<std::string> relative_time(domain::Instant past, domain::Instant now) {
  // A past later than now, as after a clock was set back, counts as no time and reads "just now".
  const domain::Instant elapsed = now > past ? now - past : 0;
  // Each unit is rounded from the already rounded one below it. 5,370,000 ms is 5370 seconds, 89.5
  // minutes rounds to 90, and 1.5 hours rounds to "2 hours ago", although less than an hour and a
  // half has passed.
  const double seconds = round_half_up(static_cast<double>(elapsed) / 1000.0);
  // From 45 seconds on the minutes round to at least 1, so "0 minutes ago" cannot appear.
  if (seconds < 45) return "just now";
  const double minutes = round_half_up(seconds / 60);
  if (minutes < 60) return ago(minutes, "minute");
  const double hours = round_half_up(minutes / 60);
  if (hours < 24) return ago(hours, "hour");
  const double days = round_half_up(hours / 24);
  // Measured by elapsed time, not by the calendar: 24 to 35 rounded hours give 1 day, and 36
  // already give 2.
  if (days == 1) return "yesterday";
  if (days < 30) return std::to_string(static_cast<std::uint64_t>(days)) + " days ago";
  return std::nullopt;
}

bool is_auth_text(std::string_view error_text) {
  return contains_any(domain::to_lower(error_text), {"jwt", "401", "unauthor"});
}

std::string describe_sync_error(std::string_view error_text) {
  const std::string text = domain::to_lower(error_text);
  // The first match wins, so a text with both "401" and "policy" is an expired session. These
  // words repeat those of is_auth_text; keep both lists alike, or the sentence and the token test
  // will disagree.
  if (contains_any(text, {"jwt", "401", "unauthor"})) {
    return "Your session expired. Sign in again to keep syncing.";
  }
  if (contains_any(text, {"quota", "storage", "full"})) {
    return "There's no room left to save more. Free some space and try again.";
  }
  if (contains_any(text, {"row-level security", "policy"})) {
    return "This account isn't allowed to save that. Sign out and back in.";
  }
  if (contains_any(text, {"fetch", "network"})) return "Couldn't reach the server.";
  return "Couldn't save your latest changes to the cloud.";
}

}  // namespace quillmark::sync
