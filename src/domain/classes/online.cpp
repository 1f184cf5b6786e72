/*
 * Turns the text typed as a class link into one http or https address, and picks from a list of
 * meetings the one to join. Both public readers go through normalized(), but only read_meeting_url
 * bounds the length of the result as well, so normalize_meeting_url can give a link longer than
 * kMaxMeetingLinkBytes. joinable_now normalises the stored link again for each meeting, so a
 * stored text that does not read as a web address drops out there.
 */
#include "domain/classes/online.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"

namespace quillmark::domain {

namespace {

constexpr int kJoinEarlyMinutes = 10;

struct ProviderHost {
  std::string_view provider;
  std::string_view host;
};

constexpr std::array<ProviderHost, 6> kProviderHosts = {{
    {"Zoom", "zoom.us"},
    {"Zoom", "zoomgov.com"},
    {"Google Meet", "meet.google.com"},
    {"Teams", "teams.microsoft.com"},
    {"Teams", "teams.live.com"},
    {"Webex", "webex.com"},
}};

bool is_scheme(std::string_view s) {
  if (s.empty() || !ascii_alpha(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), [](char c) {
    return ascii_alpha(c) || ascii_digit(c) || c == '+' || c == '-' || c == '.';
  });
}

// The character before the suffix must be a dot, so "us02.zoom.us" matches "zoom.us" but
// "notzoom.us" does not. The strict size test keeps the index from wrapping below zero.
bool host_matches(std::string_view host, std::string_view provider_host) {
  if (host == provider_host) return true;
  return host.size() > provider_host.size() && host.ends_with(provider_host) &&
         host[host.size() - provider_host.size() - 1] == '.';
}

}  // namespace

namespace {

std::expected<std::string, LinkRefusal> normalized(std::string_view text) {
  const std::string_view trimmed = trim_white_space(text);
  const auto not_a_link = std::unexpected(LinkRefusal::NotALink);
  if (trimmed.empty()) return not_a_link;
  if (trimmed.size() > kMaxMeetingLinkBytes) return std::unexpected(LinkRefusal::TooLong);
  if (contains_white_space(trimmed)) return not_a_link;
  const std::size_t colon = trimmed.find(':');
  std::string candidate;
  if (colon != std::string_view::npos && is_scheme(trimmed.substr(0, colon))) {
    candidate = trimmed;
  } else {
    candidate = "https://";
    candidate += trimmed;
  }
  const auto url = parse_web_url(candidate);
  if (!url || (url->scheme != "https" && url->scheme != "http")) return not_a_link;
  if (!url->host || url->host->find('.') == std::string::npos || url->host->starts_with('.') ||
      url->host->ends_with('.')) {
    return not_a_link;
  }
  if (!url->username.empty() || !url->password.empty()) return not_a_link;
  return url->href();
}

}  // namespace

std::expected<std::string, LinkRefusal> read_meeting_url(std::string_view text) {
  auto link = normalized(text);
  if (link && link->size() > kMaxMeetingLinkBytes) return std::unexpected(LinkRefusal::TooLong);
  return link;
}

std::optional<std::string> normalize_meeting_url(std::string_view text) {
  auto link = normalized(text);
  if (!link) return std::nullopt;
  return std::move(*link);
}

std::optional<std::string> class_meeting_link(const ClassItem& item) {
  if (!item.meeting_url) return std::nullopt;
  return normalize_meeting_url(*item.meeting_url);
}

std::optional<std::string> meeting_provider(std::string_view link) {
  const auto url = parse_web_url(link);
  if (!url || !url->host || url->host->empty()) return std::nullopt;
  std::string host = *url->host;
  // host_matches compares bytes and the table is in lower case, so capitals are lowered first.
  for (char& c : host) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  for (const auto& entry : kProviderHosts) {
    if (host_matches(host, entry.host)) return std::string(entry.provider);
  }
  return std::nullopt;
}

std::string join_label(std::string_view link) {
  if (const auto provider = meeting_provider(link)) return "Join on " + *provider;
  return "Join class";
}

std::optional<Meeting> joinable_now(std::span<const Meeting> meetings, DayIndex weekday,
                                    int minute) {
  std::optional<Meeting> started;
  std::optional<Meeting> upcoming;
  for (const auto& m : meetings) {
    // A link that does not read as a web address is never offered: opening it could run
    // another program or touch a local file.
    if (!class_meeting_link(*m.class_item) || !m.meets_on(weekday)) continue;
    // The end is exclusive: a meeting from 540 to 600 passes at minutes 530 to 599.
    if (minute < m.start - kJoinEarlyMinutes || minute >= m.end) continue;
    if (m.start <= minute) {
      // On equal starts the later entry wins here, while the strict comparison below keeps the
      // earlier one.
      if (!started || m.start >= started->start) started = m;
    } else if (!upcoming || m.start < upcoming->start) {
      upcoming = m;
    }
  }
  return started ? started : upcoming;
}

}  // namespace quillmark::domain
