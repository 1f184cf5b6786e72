#pragma once
// The two singletons of an account, the profile and the game state, to their backend rows, and a
// pulled profile row back to profile document keys. Values are cleaned both ways, so a bad value
// written by any client never travels on.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "sync/row.hpp"

namespace quillmark::sync::map {

row::Row profile_to_row(const nlohmann::json& doc, std::string_view user_id);
nlohmann::json row_to_profile(const nlohmann::json& row);
row::Row game_state_to_row(const nlohmann::json& doc, std::string_view user_id);

// The scale's bands as objects, highest minimum first, each with the members of the element it
// was read from that no band field reads; none when nothing valid is left.
std::optional<nlohmann::json> scale_bands(const nlohmann::json* value);
// Start and end as whole minutes of the day; none unless both lie in 0-1439 and differ.
std::optional<std::pair<std::int64_t, std::int64_t>> quiet_hours_pair(const nlohmann::json* value);
// At most five web feeds, each id once, with a label and a last sync time.
nlohmann::json clean_feeds(const nlohmann::json* value);
// At most thirty non-empty trimmed texts of at most 200 UTF-16 units.
nlohmann::json clean_quotes(const nlohmann::json* value);
// The longest prefix of whole characters within `limit` UTF-16 code units.
std::string cut_units(std::string_view text, std::size_t limit);

}  // namespace quillmark::sync::map
