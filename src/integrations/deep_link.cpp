/*
 * Checks links that reach the program, passes them to one registered callback and matches browser
 * sign-in returns to the attempt that is waiting. accept_link is the common gate: launch
 * arguments, delivered links and sign-in returns go through it, and what follows works on its
 * normalised result. LinkSlot holds the callback, while PendingBrowserSignIn holds at most one
 * expected state value under its mutex.
 */
#include "integrations/deep_link.hpp"
#include "domain/text/percent_decoding.hpp"
#include "domain/text/unicode_text.hpp"

#include "integrations/text_rules.hpp"

namespace quillmark::integrations::deep_link {
namespace {

LinkSlot& process_slot() {
  static LinkSlot slot;
  return slot;
}

}  // namespace

std::optional<std::string> accept_link(std::string_view text) {
  if (!domain::is_valid_utf8(text)) return std::nullopt;
  const std::string_view trimmed = domain::trim_white_space(text);
  const auto separator = trimmed.find("://");
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = trimmed.substr(0, separator);
  if (scheme.size() != kScheme.size() || domain::ascii_lower(scheme) != kScheme)
    return std::nullopt;
  if (trimmed.size() > kMaxLinkBytes) return std::nullopt;
  const std::string_view rest = trimmed.substr(separator + 3);
  if (rest.empty()) return std::nullopt;
  // Tests whole characters, not bytes: the second byte of U+00C5 (C3 85) must not be taken for the
  // control character U+0085.
  for (std::size_t at = 0; at < trimmed.size();) {
    const auto c = domain::next_char(trimmed, at);  // the text is valid UTF-8
    if (is_control_character(c.code_point)) return std::nullopt;
    at += c.size;
  }
  // Writing kScheme in place of the spelling received lets is_sign_in_return compare
  // case-sensitively. The rest keeps its case.
  std::string link(kScheme);
  link += "://";
  link += rest;
  return link;
}

std::optional<std::string> launch_link_from_args(std::span<const std::string> args_after_program) {
  for (const auto& arg : args_after_program) {
    if (auto link = accept_link(arg)) return link;
  }
  return std::nullopt;
}

// The first call wins; a later one returns false and its callback is never used.
bool LinkSlot::listen(LinkCallback callback) {
  bool registered = false;
  std::call_once(once_, [&] {
    callback_ = std::move(callback);
    registered = true;
  });
  return registered;
}

// The callback runs on the calling thread before this returns. A link that comes before listen is
// refused, not stored for later.
bool LinkSlot::deliver(std::string_view text) const {
  auto link = accept_link(text);
  if (!link || !callback_) return false;
  callback_(std::move(*link));
  return true;
}

bool listen(LinkCallback callback) { return process_slot().listen(std::move(callback)); }

bool deliver_system_link(std::string_view text) { return process_slot().deliver(text); }

bool is_sign_in_return(std::string_view accepted_link) {
  static constexpr std::string_view kAuth = "quillmark-native://auth";
  if (!accepted_link.starts_with(kAuth)) return false;
  if (accepted_link.size() == kAuth.size()) return true;
  // The next character must end the word: "auth/x" and "auth?state=1" match, "authority" does not.
  const char next = accepted_link[kAuth.size()];
  return next == '/' || next == '?';
}

// For "?a=1&state=x=y#top" and the key "state" this gives "x=y": the fragment is cut first, and a
// pair splits at its first equals sign. A name without one gives an empty string, unlike an absent
// name, which gives nothing.
std::optional<std::string> query_value(std::string_view link, std::string_view key) {
  const auto question = link.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = link.substr(question + 1);
  if (const auto hash = query.find('#'); hash != std::string_view::npos)
    query = query.substr(0, hash);
  std::optional<std::string> found;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    const auto equals = pair.find('=');
    const std::string name = domain::form_decode(pair.substr(0, equals));
    if (name != key) continue;
    // Two values for one name leave it unclear which one the browser meant.
    if (found) return std::nullopt;
    found = domain::form_decode(equals == std::string_view::npos ? std::string_view{}
                                                            : pair.substr(equals + 1));
  }
  // Checked after decoding, since escapes can produce bytes that were not in the link itself.
  if (found && !domain::is_valid_utf8(*found)) return std::nullopt;
  return found;
}

// A new attempt replaces the state of the one before, whose return is then refused. If no token
// can be made, an earlier attempt stays pending.
std::optional<std::string> PendingBrowserSignIn::begin() {
  auto state = random_hex_token();
  if (!state) return std::nullopt;
  std::lock_guard lock(mutex_);
  state_ = *state;
  return *state;
}

void PendingBrowserSignIn::cancel() {
  std::lock_guard lock(mutex_);
  state_.reset();
}

bool PendingBrowserSignIn::pending() const {
  std::lock_guard lock(mutex_);
  return state_.has_value();
}

bool PendingBrowserSignIn::accept_return(std::string_view link) {
  const auto accepted = accept_link(link);
  if (!accepted || !is_sign_in_return(*accepted)) return false;
  const auto state = query_value(*accepted, "state");
  if (!state) return false;
  std::lock_guard lock(mutex_);
  // A wrong state leaves the attempt pending, so a stray link does not end it. Comparing and
  // clearing under one lock lets a state succeed only once, even if two threads bring the same
  // link.
  if (!state_ || !constant_time_equal(*state, *state_)) return false;
  state_.reset();
  return true;
}

}  // namespace quillmark::integrations::deep_link
