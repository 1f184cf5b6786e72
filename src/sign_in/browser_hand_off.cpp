/*
 * Does the program's part of a browser sign-in. new_state makes a random state, browser_url puts
 * it into the https page address, and parse_callback takes apart the link that comes back.
 * PendingSignIn::accept compares that link's state with the waiting one and gives out the ticket
 * only on a match within the wait time. The waiting sign-in sits in a slot owned by the caller,
 * which accept empties on success and on expiry.
 */
#include "sign_in/browser_hand_off.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "domain/text/percent_decoding.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"

namespace quillmark::sign_in {
namespace {

// A form-encoded query part; bytes that are not UTF-8 become U+FFFD.
std::string form_text(std::string_view text) {
  std::string bytes = domain::form_decode(text);
  if (domain::is_valid_utf8(bytes)) return bytes;
  std::string repaired;
  for (const char32_t ch : domain::decode_utf8_lossy(bytes)) domain::append_utf8(repaired, ch);
  return repaired;
}

// Reads every byte even after a difference, so the time taken does not show how many leading
// characters matched. Only a difference in length returns early.
bool equal_in_constant_time(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff = static_cast<unsigned char>(
        diff | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])));
  }
  return diff == 0;
}

std::int64_t saturating_difference(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  // The true result can only be too large when b is negative and too small when it is positive:
  // the maximum minus -1 stays at the maximum, the minimum minus 1 at the minimum.
  if (__builtin_sub_overflow(a, b, &out)) {
    return b < 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

}  // namespace

std::expected<void, std::string> system_random(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // May deliver fewer bytes than asked for, so the loop goes on from the filled part; a call
    // interrupted by a signal is repeated.
    const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(std::string("the system's random source failed: ") +
                             std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
  return {};
}

std::expected<std::string, std::string> new_state(const RandomSource& random) {
  std::uint8_t bytes[32] = {};
  // A failed source ends here, so the zeroed buffer never becomes a state.
  if (auto filled = random(bytes); !filled) return std::unexpected(filled.error());
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string state;
  state.reserve(64);
  for (const std::uint8_t byte : bytes) {
    // High half first: the byte 0xa7 becomes "a7".
    state.push_back(kDigits[byte >> 4]);
    state.push_back(kDigits[byte & 0x0f]);
  }
  return state;
}

// Upper-case digits are refused, as new_state writes lower case and accept compares the characters
// exactly.
bool is_state(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool is_ticket(std::string_view text) { return is_token_text(text); }

std::expected<std::string, AuthError> browser_url(std::string_view web_base,
                                                  std::string_view state) {
  if (!is_state(state)) return std::unexpected(message("invalid sign-in state"));
  const auto base = domain::parse_web_url(web_base);
  if (!base || !base->host) return std::unexpected(message("invalid app URL"));
  if (base->scheme != "https") return std::unexpected(message("the sign-in page must use https"));
  std::string url = "https://" + *base->host;
  if (base->port) url += ":" + std::to_string(*base->port);
  url += "/desktop-auth?state=";
  url += state;  // hexadecimal digits need no encoding
  url += "&client=native";
  return url;
}

std::string_view callback_message(CallbackError error) {
  switch (error) {
    case CallbackError::NotSignInLink:
    case CallbackError::Malformed:
      return "Sign-in didn't come back correctly. Press Sign in again.";
    case CallbackError::Expired: return "That sign-in took too long. Press Sign in again.";
    case CallbackError::NothingPending:
    case CallbackError::StateMismatch: break;
  }
  return "That was from an earlier attempt. Press Sign in again.";
}

std::expected<SignInCallback, CallbackError> parse_callback(std::string_view link) {
  const auto url = domain::parse_web_url(link);
  if (!url || url->scheme != kCallbackScheme || !url->host || *url->host != "auth" ||
      url->opaque_path || !(url->path.empty() || (url->path.size() == 1 && url->path[0].empty()))) {
    return std::unexpected(CallbackError::NotSignInLink);
  }
  std::optional<std::string> ticket;
  std::optional<std::string> state;
  std::string_view query = url->query ? std::string_view(*url->query) : std::string_view();
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    // Without a further "&" the position is npos, which makes this the whole rest and leaves the
    // query empty.
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (piece.empty()) continue;
    const std::size_t eq = piece.find('=');
    // A piece without "=" is all name and gets an empty value, which the checks below refuse for a
    // ticket or a state.
    const std::string name = form_text(piece.substr(0, eq));
    const std::string value =
        eq == std::string_view::npos ? std::string() : form_text(piece.substr(eq + 1));
    std::optional<std::string>* slot = name == "ticket"  ? &ticket
                                       : name == "state" ? &state
                                                         : nullptr;
    if (!slot) continue;
    // Names are compared after decoding, so a second ticket or state is caught however it was
    // encoded. Refusing it avoids having to choose between two values; unknown names are skipped.
    if (slot->has_value()) return std::unexpected(CallbackError::Malformed);
    *slot = value;
  }
  if (!ticket || !state || !is_ticket(*ticket) || !is_state(*state)) {
    return std::unexpected(CallbackError::Malformed);
  }
  return SignInCallback{.ticket = std::move(*ticket), .state = std::move(*state)};
}

std::expected<std::string, CallbackError> PendingSignIn::accept(std::optional<PendingSignIn>& slot,
                                                                std::string_view link,
                                                                std::int64_t now_ms) {
  // Parsed before the slot is looked at, so a malformed link reports its own error and leaves a
  // waiting sign-in alone.
  auto callback = parse_callback(link);
  if (!callback) return std::unexpected(callback.error());
  if (!slot) return std::unexpected(CallbackError::NothingPending);
  // Exactly 600,000 ms still passes and 600,001 does not. This comes before the state check, so
  // any well-formed link clears an expired sign-in, even one with the wrong state.
  if (saturating_difference(now_ms, slot->created_at_ms) > kSignInWaitMs) {
    slot.reset();
    return std::unexpected(CallbackError::Expired);
  }
  if (!equal_in_constant_time(callback->state, slot->state)) {
    return std::unexpected(CallbackError::StateMismatch);
  }
  // Emptied before the ticket is handed out, so the same link opened twice gets NothingPending the
  // second time.
  slot.reset();
  return std::move(callback->ticket);
}

}  // namespace quillmark::sign_in
