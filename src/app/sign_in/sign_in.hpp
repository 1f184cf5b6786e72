#pragma once
// Keeping the program signed in: the browser sign-in's steps on the shared sign-in state, the
// worker that redeems a ticket, the session token every backend caller asks for, and forgetting
// the saved sign-in. The shared state's lock is held only to copy or update fields (and across
// the one secret-store write or deletion that must not race a sign-out), never across a request.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/environment/environment.hpp"
#include "app/sign_in/saved_sign_in.hpp"
#include "sign_in/browser_hand_off.hpp"
#include "sign_in/sign_in_service.hpp"
#include "sync/sync_error.hpp"

namespace quillmark::integrations {
class SecretStore;
}

namespace quillmark::app {

sign_in::Credential to_auth_credential(const SavedCredential& saved);
SavedCredential to_saved_credential(const sign_in::Credential& credential);

// The sign-in service's configuration from QUILLMARK_CLERK_PUBLISHABLE_KEY or the build's
// default key; a failure as the text the user sees.
using SignInConfig = std::expected<sign_in::Config, std::string>;
SignInConfig sign_in_config(const Environment& env);

// Opens a page in the user's browser; an error text when it could not.
using OpenPage = std::function<std::expected<void, std::string>(const std::string& url)>;

// The sign-in button: a fresh state, the page address, the pending sign-in (kept even when the
// browser does not open, so a pasted link still works), and the message on failure.
void start_browser_sign_in(SignInShared& shared, std::string_view web_base, std::int64_t now_ms,
                           const OpenPage& open_page,
                           const sign_in::RandomSource& random = sign_in::system_random);

// "Finish sign-in" and a delivered link: checks `return_link` against the pending sign-in. On
// acceptance `signing_in` is set and the ticket comes back for the worker; otherwise none, with
// the refusal in `message`. Nothing happens while a ticket is being redeemed.
std::optional<std::string> accept_return_link(SignInShared& shared, std::int64_t now_ms);

// The sign-in worker's body: redeem, refresh once, save, then record the outcome in one step.
void redeem_sign_in(std::string_view ticket, const SignInConfig& config,
                    integrations::SecretStore& secrets, SignInShared& shared,
                    const sign_in::Transport& transport = net::http_perform);

// A session token for backend calls: the cached one while it has more than 15 s to live (unless
// `force_refresh`), else a refreshed one. A refresh that ends after a sign-out or an account
// switch saves nothing.
std::expected<sign_in::SessionToken, sync::client::SyncError> session_token(
    SignInShared& shared, integrations::SecretStore& secrets, const SignInConfig& config,
    std::int64_t now_s, bool force_refresh,
    const sign_in::Transport& transport = net::http_perform);

// Forgets the saved sign-in and every sign-in field. The deletion happens under the lock so a
// refresh still under way cannot save the credential again. Returns the deletion's error, if any,
// which is also left in `message`.
std::optional<std::string> forget_sign_in(SignInShared& shared, integrations::SecretStore& secrets);

}  // namespace quillmark::app
