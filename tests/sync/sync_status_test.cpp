/*
 * Pins the words that tell the user about syncing: the label, detail and tone of a SyncStatus, the
 * ages from relative_time(), and the texts of a SyncError. The tests walk tables of cases, so a
 * change in wording, in rounding or in which rule wins fails on the row concerned.
 */
#include "sync/sync_status.hpp"

#include <gtest/gtest.h>

#include "sync/sync_error.hpp"

namespace quillmark::sync {
namespace sync_status_test {

using client::SyncError;

TEST(SyncStatusTexts, LabelsDetailsAndTones) {
  // A null detail_with_age leaves detail() unchecked for that row.
  struct Case {
    SyncStatus status;
    const char* label;
    const char* detail_with_age;
    const char* tone;
  };
  // Only Synced and Offline work the age into their detail; the other rows checked get the same
  // argument and must not show it. Failed uses its message as the label and again at the start of
  // the detail. NotSaving with a message adds the full stop that the message lacks.
  const Case cases[] = {
      {{SyncStatus::LocalOnly{}},
       "Saved on this device",
       "Your work is saved on this device.",
       "good"},
      {{SyncStatus::Syncing{}}, "Syncing\u2026", "Sending your latest changes\u2026", "good"},
      {{SyncStatus::Synced{}},
       "Synced",
       "Everything is backed up. Last synced 5 minutes ago.",
       "good"},
      {{SyncStatus::Offline{0}},
       "Offline",
       "You're offline. Changes are safe on this device and will sync automatically. Last synced "
       "5 minutes ago.",
       "warn"},
      {{SyncStatus::Offline{1}}, "Offline, 1 change waiting", nullptr, "warn"},
      {{SyncStatus::Offline{3}}, "Offline, 3 changes waiting", nullptr, "warn"},
      {{SyncStatus::Problem{}},
       "Sync problem",
       "Something went wrong syncing. Your work is still saved on this device.",
       "danger"},
      {{SyncStatus::Failed{"Couldn't reach the server."}},
       "Couldn't reach the server.",
       "Couldn't reach the server. Your work is still saved on this device.",
       "danger"},
      {{SyncStatus::NotSaving{}},
       "Changes not saved",
       "Could not save on this device: the planner file can only be read here, so changes you "
       "make are not kept.",
       "danger"},
      {{SyncStatus::NotSaving{"database error: database or disk is full"}},
       "Changes not saved",
       "Could not save on this device: database error: database or disk is full. Changes you "
       "make are not being saved until a save goes through.",
       "danger"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.status.label(), c.label);
    if (c.detail_with_age) {
      EXPECT_EQ(c.status.detail("5 minutes ago"), c.detail_with_age);
    }
    EXPECT_EQ(c.status.tone(), c.tone) << c.label;
  }
  // Without a last sync time the sentence about it is dropped, and the wording before it differs
  // too.
  EXPECT_EQ(SyncStatus{SyncStatus::Offline{2}}.detail(std::nullopt),
            "You're offline. Changes are safe on this device and will sync when you reconnect.");
  // With changes waiting, LocalOnly tells where they will go, and the age passed in is not shown.
  EXPECT_EQ(SyncStatus{SyncStatus::LocalOnly{4}}.detail("1 hour ago"),
            "Your changes are on this device. They'll go to the cloud when you're signed in and "
            "online.");
}

TEST(SyncStatusTexts, RelativeTimeRoundsEachStepFromTheLast) {
  struct Case {
    std::int64_t elapsed_ms;
    std::optional<std::string> text;
  };
  constexpr std::int64_t s = 1000;
  constexpr std::int64_t h = 3600 * s;
  // Each unit is rounded from the rounded unit below. 44,499 ms is 44 s, still just now, while
  // 44,500 ms is 45 s and so a minute. 3570 s is 59.5 minutes, which rounds to 60 and becomes 1
  // hour. 35 h is 1.46 days, so yesterday; 36 h is 1.5, so 2 days. 708 h is 29.5 days, which
  // rounds to 30 and has no text. A time ahead of now counts as just now.
  const Case cases[] = {
      {44'499, "just now"},      {44'500, "1 minute ago"},     {89 * s, "1 minute ago"},
      {90 * s, "2 minutes ago"}, {3569 * s, "59 minutes ago"}, {3570 * s, "1 hour ago"},
      {35 * h, "yesterday"},     {36 * h, "2 days ago"},       {708 * h, std::nullopt},
      {-5 * s, "just now"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(relative_time(1'000'000'000, 1'000'000'000 + c.elapsed_ms), c.text) << c.elapsed_ms;
  }
}

TEST(SyncStatusTexts, ErrorsBecomeOnePlainSentence) {
  struct Case {
    SyncError error;
    bool is_auth;
    const char* sentence;
  };
  // The rows fix which rule wins. Status 401 beats a text about the network, and an expired JWT
  // makes even a 400 an auth error, while the 403 rows are not. A disk full text gets the storage
  // sentence although its kind is Network.
  const Case cases[] = {
      {{SyncError::Http{401, "network down"}},
       true,
       "Your session expired. Sign in again to keep syncing."},
      {{SyncError::Http{400, "JWT expired"}},
       true,
       "Your session expired. Sign in again to keep syncing."},
      {{SyncError::Message{"UNAUTHORIZED"}},
       true,
       "Your session expired. Sign in again to keep syncing."},
      {{SyncError::Http{403, "permission denied"}},
       false,
       "Couldn't save your latest changes to the cloud."},
      {{SyncError::Network{"disk full"}},
       false,
       "There's no room left to save more. Free some space and try again."},
      {{SyncError::Message{"done successfully"}},
       false,
       "There's no room left to save more. Free some space and try again."},
      {{SyncError::Http{403, "new row violates row-level security policy"}},
       false,
       "This account isn't allowed to save that. Sign out and back in."},
      {{SyncError::Message{"failed to fetch"}}, false, "Couldn't reach the server."},
      {{SyncError::Network{"connection refused"}}, false, "Couldn't reach the server."},
      {{SyncError::Message{""}}, false, "Couldn't save your latest changes to the cloud."},
      {{SyncError::Conflicts{3, "tasks"}},
       false,
       "Changes on this device and another device need review. Your local work is still saved."},
      {{SyncError::UnreadableRows{2}},
       false,
       "Some cloud data could not be read. Your local work is still saved."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.is_auth(), c.is_auth) << c.error.display();
    EXPECT_EQ(c.error.describe(), c.sentence) << c.error.display();
  }
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces, since the preprocessor groups only by parentheses.
  EXPECT_EQ((SyncError{SyncError::Conflicts{3, "tasks"}}.display()),
            "3 concurrent change(s) in tasks need review");
  EXPECT_EQ(SyncError{SyncError::UnreadableRows{2}}.display(),
            "2 server row(s) could not be read safely");
  EXPECT_EQ((SyncError{SyncError::Http{500, "boom"}}.display()), "HTTP 500: boom");
  EXPECT_EQ(SyncError{SyncError::UnexpectedResponse{"not an array"}}.display(),
            "unexpected response: not an array");
}

}  // namespace sync_status_test
}  // namespace quillmark::sync
