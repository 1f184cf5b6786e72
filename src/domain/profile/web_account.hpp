#pragma once
// The web account calls of the settings pages: the bodies they send, the replies read into values
// and sentences, and what clearing all data resets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::web_account {

// What came back from the server: the HTTP status (0 when nothing came back) and the body.
struct Reply {
  std::uint16_t status = 0;
  Json body;
};

struct EmailPrefRow {
  std::string_view key;
  std::string_view title;
  std::string_view description;
};
// The preference rows in their fixed order; "unsubscribedAll" has none.
extern const std::array<EmailPrefRow, 6> kEmailPrefRows;

struct EmailPrefs {
  bool checkin = false;
  bool pre_class = false;
  bool post_class = false;
  bool assignment_due = false;
  bool daily_digest = false;
  bool weekly = false;
  bool unsubscribed_all = false;

  // Each flag is true only for the JSON value true; none when the body is not an object.
  static std::optional<EmailPrefs> from_reply(const Json& body);
  // The flag of row 0-5.
  bool flag(std::size_t row) const;
  // Whether the row shows as on: its flag set and not unsubscribed from all.
  bool is_on(std::size_t row) const;

  struct Flip;
  // The new preferences and the PUT body; none for a row above 5.
  std::optional<Flip> flip(std::size_t row) const;

  friend bool operator==(const EmailPrefs&, const EmailPrefs&) = default;
};

struct EmailPrefs::Flip {
  EmailPrefs prefs;
  Json body;
};

Json review_body(std::uint8_t rating, std::string_view comment, std::string_view name);
std::string review_problem(const Reply& reply);

struct DeleteOutcome {
  enum class Kind : std::uint8_t { Deleted, RecentSignInNeeded, Failed };
  Kind kind = Kind::Failed;
  std::string message;  // for Failed
  friend bool operator==(const DeleteOutcome&, const DeleteOutcome&) = default;
};
DeleteOutcome delete_outcome(const Reply& reply);

// The new photo's https address with a version query that defeats caches; none otherwise.
std::optional<std::string> uploaded_photo(const Reply& reply, Instant now_ms);
// The account's display name, words joined by single spaces, for a profile without a name.
std::optional<std::string> name_to_fill(std::string_view profile_name,
                                        std::string_view display_name);

// "1 class and 2 notes"; none when nothing would be removed.
std::optional<std::string> describe_clear(std::size_t classes, std::size_t tasks,
                                          std::size_t grades, std::size_t notes);
// Without the term's dates and name, with the term set-up prompt due again.
Profile cleared_profile(const Profile& profile);
// The reset "trophies", "xp" and "boss" documents, in that order.
std::vector<std::pair<std::string, Json>> cleared_progress();

}  // namespace quillmark::domain::web_account
