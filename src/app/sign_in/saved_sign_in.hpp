#pragma once
// The saved sign-in ("clerk-session" in the secret store) as start-up reads it, and the shared
// sign-in state that the UI thread and the sign-in and sync workers hold.

#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "domain/core/given_line.hpp"
#include "sign_in/browser_hand_off.hpp"
#include "sign_in/sign_in_service.hpp"

namespace quillmark::integrations {
class SecretStore;
}

namespace quillmark::app {

inline constexpr std::string_view kSessionSecretKey = "clerk-session";
inline constexpr std::string_view kAnonymousAccount = "anonymous";

struct SavedCredential {
  std::string device_token;
  std::string client_id;
  std::string session_id;
  std::string user_id;
  std::string email;
  std::string display_name;
  bool operator==(const SavedCredential&) const = default;
};

// Reads the stored JSON form; every failure is "invalid saved session".
std::expected<SavedCredential, std::string> credential_from_secret(std::string_view text);

struct SignInAtStart {
  std::optional<SavedCredential> credential;
  std::string message;  // empty when the sign-in was read without trouble
};

// Asks the store for the saved sign-in. A store failure and an unreadable entry both leave the
// program signed out, with the message the account page shows.
SignInAtStart read_saved_sign_in(integrations::SecretStore& store);

// The credential's user id, or "anonymous" when signed out.
std::string account_id_of(const std::optional<SavedCredential>& credential);

// The one sign-in state of the process, shared with worker threads; every field under `mutex`.
struct SignInShared {
  std::mutex mutex;
  std::optional<SavedCredential> credential;
  domain::GivenLine message;
  std::string return_link;  // a pasted or deep-linked sign-in return link waiting to be used
  std::optional<sign_in::SessionToken> cached_token;  // the last token for `credential`
  std::optional<sign_in::PendingSignIn> pending;      // the browser sign-in awaiting its link
  bool browser_opened = false;
  bool signing_in = false;  // a worker is redeeming a ticket
  bool awaiting_planner_choice = false;
};

}  // namespace quillmark::app
