/*
 * Carries a sign-in from the browser page through the returned link to a saved credential, and
 * afterwards hands out session tokens. The steps share one SignInShared: starting leaves a pending
 * sign-in, accepting the link trades it for a ticket and sets `signing_in`, and redeeming the
 * ticket fills the credential and cached token. Requests to the service run on copies with the
 * mutex free, so results are written back under a fresh lock.
 */
#include "app/sign_in/sign_in.hpp"

#include <mutex>

#include "app/sign_in/sign_in_key.hpp"
#include "integrations/secret_store.hpp"

namespace quillmark::app {
namespace {

namespace auth = ::quillmark::sign_in;
using sync::client::SyncError;

// A cached token must outlive the call it is fetched for by more than this margin. Asked at second
// 1000, a token expiring at 1016 gives 1001 > 1000 and is returned; one expiring at 1015 gives
// 1000 > 1000 and is refreshed.
constexpr std::int64_t kFreshForSeconds = 15;

SyncError sync_message(std::string text) { return SyncError{SyncError::Message{std::move(text)}}; }

}  // namespace

// The inverse of to_saved_credential. A field added to one struct has to be added to both
// functions: a designated initializer silently leaves out what is not named, and session_token
// would then write the credential back to the store without it.
auth::Credential to_auth_credential(const SavedCredential& saved) {
  return auth::Credential{
      .device_token = saved.device_token,
      .client_id = saved.client_id,
      .session_id = saved.session_id,
      .account = {
          .user_id = saved.user_id, .email = saved.email, .display_name = saved.display_name}};
}

SavedCredential to_saved_credential(const auth::Credential& credential) {
  return SavedCredential{.device_token = credential.device_token,
                         .client_id = credential.client_id,
                         .session_id = credential.session_id,
                         .user_id = credential.account.user_id,
                         .email = credential.account.email,
                         .display_name = credential.account.display_name};
}

SignInConfig sign_in_config(const Environment& env) {
  auto key = sign_in_publishable_key(env);
  if (!key) return std::unexpected(key.error());
  auto config = auth::Config::from_publishable_key(*key);
  if (!config) return std::unexpected(config.error().display());
  return std::move(*config);
}

void start_browser_sign_in(SignInShared& shared, std::string_view web_base, std::int64_t now_ms,
                           const OpenPage& open_page, const auth::RandomSource& random) {
  // Held until return, also while the page is opened, so `open_page` must not lock this mutex
  // itself.
  std::lock_guard lock(shared.mutex);
  shared.message.clear();
  // An old link belongs to an earlier state and must not be checked against the new one.
  shared.return_link.clear();
  const auto fail = [&](const std::string& why) {
    shared.message.give("Couldn't open sign-in: " + why);
  };
  if (web_base.empty()) return fail("the sign-in page isn't configured in this build");
  auto state = auth::new_state(random);
  if (!state) return fail(state.error());
  auto url = auth::browser_url(web_base, *state);
  if (!url) return fail(url.error().display());
  // Reached only once the state and address exist, so a failure before this leaves an earlier
  // pending sign-in in place.
  shared.pending = auth::PendingSignIn{.state = std::move(*state), .created_at_ms = now_ms};
  if (auto opened = open_page(*url); !opened) return fail(opened.error());
  shared.browser_opened = true;
}

std::optional<std::string> accept_return_link(SignInShared& shared, std::int64_t now_ms) {
  std::lock_guard lock(shared.mutex);
  if (shared.signing_in) return std::nullopt;
  auto ticket = auth::PendingSignIn::accept(shared.pending, shared.return_link, now_ms);
  if (!ticket) {
    shared.message.give(std::string(auth::callback_message(ticket.error())));
    return std::nullopt;
  }
  // Set under the same lock as the test above, so two callers cannot both leave with a ticket. The
  // caller must pass the ticket to redeem_sign_in, which clears the flag again; until then further
  // links are ignored.
  shared.signing_in = true;
  shared.message.clear();
  return std::move(*ticket);
}

void redeem_sign_in(std::string_view ticket, const SignInConfig& config,
                    integrations::SecretStore& secrets, SignInShared& shared,
                    const auth::Transport& transport) {
  struct Signed {
    auth::Credential credential;
    auth::SessionToken token;
  };
  // Run at once, without the lock. Wrapping the steps in a lambda brings each early return to the
  // one place below that clears `signing_in`, so a failure cannot block the next attempt.
  const auto outcome = [&]() -> std::expected<Signed, std::string> {
    if (!config) return std::unexpected(config.error());
    const auth::ClerkClient client(*config, transport);
    auto credential = client.redeem_ticket(ticket);
    if (!credential) return std::unexpected(credential.error().display());
    auto refreshed = client.refresh(*credential);
    if (!refreshed) return std::unexpected(refreshed.error().display());
    // The refresh hands back a device token of its own, which has to replace the redeemed one
    // before the credential is saved.
    credential->device_token = refreshed->device_token;
    if (auto saved = secrets.set(kSessionSecretKey, credential->to_secret()); !saved) {
      return std::unexpected("Couldn't save the sign-in securely: " + saved.error());
    }
    return Signed{std::move(*credential), std::move(refreshed->token)};
  }();
  std::lock_guard lock(shared.mutex);
  shared.signing_in = false;
  if (!outcome) {
    // Only the message and the flag change on failure; a credential already held stays in use.
    shared.message.give("Couldn't finish sign-in: " + outcome.error());
    return;
  }
  shared.credential = to_saved_credential(outcome->credential);
  shared.cached_token = outcome->token;
  shared.browser_opened = false;
  shared.return_link.clear();
  shared.message.clear();
  shared.awaiting_planner_choice = true;
}

std::expected<auth::SessionToken, SyncError> session_token(SignInShared& shared,
                                                           integrations::SecretStore& secrets,
                                                           const SignInConfig& config,
                                                           std::int64_t now_s, bool force_refresh,
                                                           const auth::Transport& transport) {
  auth::Credential credential;
  std::optional<auth::SessionToken> cached;
  {
    std::lock_guard lock(shared.mutex);
    if (!shared.credential) return std::unexpected(sync_message("signed out"));
    credential = to_auth_credential(*shared.credential);
    cached = shared.cached_token;
  }
  // Compared as now + 15 < expiry without overflowing near the end of time.
  if (!force_refresh && cached && cached->expires_at - kFreshForSeconds > now_s) return *cached;
  if (!config) return std::unexpected(sync_message(config.error()));
  auto refreshed = auth::ClerkClient(*config, transport).refresh(credential);
  if (!refreshed) {
    // A failed refresh is reported as a network error whatever its cause, while being signed out,
    // a bad configuration and a failed save are plain messages.
    return std::unexpected(SyncError{SyncError::Network{refreshed.error().display()}});
  }
  credential.device_token = refreshed->device_token;
  std::lock_guard lock(shared.mutex);
  // The account may have changed while the request ran. The token still goes to the caller who
  // asked for it, but it is neither cached nor saved for whoever is signed in now.
  if (!shared.credential || shared.credential->user_id != credential.account.user_id) {
    return std::move(refreshed->token);
  }
  // Saved before the shared fields change, so a failed save leaves the earlier credential and
  // cached token in memory, and the caller gets the error instead of a token.
  if (auto saved = secrets.set(kSessionSecretKey, credential.to_secret()); !saved) {
    return std::unexpected(sync_message(saved.error()));
  }
  shared.credential = to_saved_credential(credential);
  shared.cached_token = refreshed->token;
  return std::move(refreshed->token);
}

std::optional<std::string> forget_sign_in(SignInShared& shared,
                                          integrations::SecretStore& secrets) {
  std::lock_guard lock(shared.mutex);
  std::optional<std::string> failure;
  // A failed deletion is noted and does not stop the rest: the running program is signed out
  // either way.
  if (auto removed = secrets.remove(kSessionSecretKey); !removed) failure = removed.error();
  // An empty credential is also what session_token looks for after its request, so a refresh that
  // finishes later saves nothing.
  shared.credential.reset();
  shared.cached_token.reset();
  shared.return_link.clear();
  if (failure) {
    shared.message.give("Couldn't remove the saved sign-in: " + *failure);
  } else {
    shared.message.clear();
  }
  shared.pending.reset();
  shared.browser_opened = false;
  shared.signing_in = false;
  shared.awaiting_planner_choice = false;
  return failure;
}

}  // namespace quillmark::app
