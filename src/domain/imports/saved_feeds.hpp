#pragma once
// The account's calendar-feed subscriptions, kept in the profile's extra fields under "feeds".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::imports {

struct SavedFeed {
  std::string id;
  std::string url;
  std::string label;
  std::int64_t last_synced_at = 0;  // epoch ms; 0 never
  friend bool operator==(const SavedFeed&, const SavedFeed&) = default;
};

inline constexpr std::size_t kMaxFeeds = 5;
inline constexpr std::size_t kMaxFeedLabel = 60;
inline constexpr std::string_view kFeedsKey = "feeds";

// The only reader of the stored list: drops malformed and duplicate entries, keeps five.
std::vector<SavedFeed> normalize_feeds(const Json& value);
Json feeds_value(const std::vector<SavedFeed>& feeds);
Profile with_feeds(const Profile& profile, const std::vector<SavedFeed>& feeds);
// Updates the entry with the same address or id in place, else appends while there is room.
std::vector<SavedFeed> upsert_feed(const std::vector<SavedFeed>& feeds, const SavedFeed& feed);
std::vector<SavedFeed> remove_feed(const std::vector<SavedFeed>& feeds, std::string_view id);
// The list a profile edit leaves, given the extra-field maps the edit started from, ended with
// and finds stored: the stored feeds with the feeds the edit removed taken out and those it added
// or changed put in, each by its id; none where the edit left the list as it was.
std::optional<Json> feeds_after_edit(const Json& before, const Json& after, const Json& stored);
std::vector<SavedFeed> mark_synced(const std::vector<SavedFeed>& feeds, std::string_view id,
                                   std::int64_t at);
std::string last_synced_label(const SavedFeed& feed, std::int64_t now);
// The host without its "www." prefixes, or "Calendar feed".
std::string feed_label_from_url(std::string_view url);

}  // namespace quillmark::domain::imports
