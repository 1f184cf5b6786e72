#pragma once
// Online classes: reading meeting links, naming their provider and finding the meeting that
// can be joined now.

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "domain/classes/meetings.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain {

// The most bytes of a meeting link, typed and as it is stored (its normalised form, which is
// ASCII: there a byte is a character).
inline constexpr std::size_t kMaxMeetingLinkBytes = 2048;

enum class LinkRefusal { TooLong, NotALink };

// The typed link in its normalised web form ("zoom.us/j/1" gives "https://zoom.us/j/1"), or
// none unless it is an http(s) address with a dotted host and no user name or password, typed
// in at most 2,048 bytes.
std::optional<std::string> normalize_meeting_url(std::string_view text);
// The link a form stores: the normalised one, or why it is not taken, refused too when it grows
// past the limit as it is normalised (percent-encoding makes six of a letter such as "é"). A
// link it gives reads again as itself.
std::expected<std::string, LinkRefusal> read_meeting_url(std::string_view text);

// The class's link as it may be opened: its normalised form, or none when it has no link that
// normalises. Only such a link is ever offered to join.
std::optional<std::string> class_meeting_link(const ClassItem& item);

// "Zoom", "Google Meet", "Teams" or "Webex" by the link's host (or a subdomain of it).
std::optional<std::string> meeting_provider(std::string_view link);
// "Join on {provider}", or "Join class".
std::string join_label(std::string_view link);

// The meeting to join at minute `minute` of weekday `weekday`: among meetings whose class has
// a link and whose window (10 minutes before the start up to the end) is open, the latest one
// already started, else the earliest about to start.
std::optional<Meeting> joinable_now(std::span<const Meeting> meetings, DayIndex weekday,
                                    int minute);

}  // namespace quillmark::domain
