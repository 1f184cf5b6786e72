#pragma once
// The student's own quotes, kept in the profile, and the quote the Today page shows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

namespace quotes {

inline constexpr std::size_t kMaxQuotes = 30;
inline constexpr std::size_t kMaxQuoteUnits = 200;  // UTF-16 code units
inline constexpr Instant kQuoteSlotMs = 7'200'000;  // two hours

inline constexpr std::array<std::string_view, 10> kBuiltInQuotes = {
    "Small steps every day add up to big results.",
    "You don't have to be perfect, you just have to start.",
    "Focus on progress, not perfection.",
    "The work you do today is a gift to the you of next week.",
    "One page, one problem, one push at a time.",
    "Discipline is choosing what you want most over what you want now.",
    "Done is better than perfect.",
    "Your future self is watching you right now through memories.",
    "A little progress each day beats a burst once a week.",
    "Show up, even when it's just for ten minutes.",
};

// The quotes the editor's text holds, one a line, as they would be stored.
std::vector<std::string> read_editor_text(std::string_view editor_text);
// `stored` with the student's edit of the quotes the editor showed of `opened` (its text, one
// quote a line) laid onto its "quotes": the lines the student changed, removed or added, each
// in its place; every other member as `stored` holds it. With nothing changed, `stored` as it is.
Profile with_quotes(const Profile& opened, std::string_view editor_text, Profile stored);
// The stored quotes; `value` is the profile's "quotes" member, or null when it has none.
std::vector<std::string> normalize_quotes(const Json* value);
// The quote of the two-hour slot holding `now_ms`; the built-in quotes stand in for an empty list.
std::string quote_for(const std::vector<std::string>& quotes, Instant now_ms);

}  // namespace quotes

}  // namespace quillmark::domain
