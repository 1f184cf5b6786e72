/*
 * Turns the secret store's saved text into a credential, or into a signed-out start with or
 * without a message. The text passes a size-limited JSON parse and then field checks, and a
 * credential comes out only when every required field holds. Nothing here keeps state or writes to
 * the store.
 */
#include "app/sign_in/saved_sign_in.hpp"

#include <nlohmann/json.hpp>

#include "domain/core/json_limits.hpp"
#include "integrations/secret_store.hpp"

namespace quillmark::app {
namespace {

// The one text for every parse failure, so no part of the stored secret can end up in a message.
constexpr std::string_view kInvalid = "invalid saved session";

// A device token is 1 to 16,384 bytes with no blank, tab, line feed, form feed or return.
bool valid_device_token(std::string_view token) {
  if (token.empty() || token.size() > 16384) return false;
  return token.find_first_of(" \t\n\f\r") == std::string_view::npos;
}

// A missing field, one that is not a string and an empty string all count as absent.
std::optional<std::string> required_text(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  auto value = it->get<std::string>();
  if (value.empty()) return std::nullopt;
  return value;
}

// Never fails: a field that is missing or of another type reads as empty, so a saved sign-in
// without an email or name still loads.
std::string optional_text(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::expected<SavedCredential, std::string> credential_from_secret(std::string_view text) {
  const auto parsed = domain::parse_json_within_limits(text);
  if (!parsed || !parsed->is_object()) return std::unexpected(std::string(kInvalid));
  const nlohmann::json& json = *parsed;
  SavedCredential c;
  const auto device = required_text(json, "deviceToken");
  const auto client = required_text(json, "clientId");
  const auto session = required_text(json, "sessionId");
  if (!device || !valid_device_token(*device) || !client || !session) {
    return std::unexpected(std::string(kInvalid));
  }
  const auto account = json.find("account");
  if (account == json.end() || !account->is_object()) return std::unexpected(std::string(kInvalid));
  const auto user = required_text(*account, "userId");
  if (!user) return std::unexpected(std::string(kInvalid));
  c.device_token = *device;
  c.client_id = *client;
  c.session_id = *session;
  c.user_id = *user;
  c.email = optional_text(*account, "email");
  c.display_name = optional_text(*account, "displayName");
  return c;
}

SignInAtStart read_saved_sign_in(integrations::SecretStore& store) {
  SignInAtStart out;
  auto stored = store.get(kSessionSecretKey);
  if (!stored) {
    out.message = "Couldn't open this computer's credential vault: " + stored.error();
    return out;
  }
  // The outer result says whether the store could be read, the inner one whether it holds an
  // entry. No entry is an ordinary signed-out start, so the message stays empty.
  if (!*stored) return out;
  auto credential = credential_from_secret(**stored);
  if (!credential) {
    out.message = "Couldn't read the saved sign-in: " + credential.error();
    return out;
  }
  out.credential = std::move(*credential);
  return out;
}

std::string account_id_of(const std::optional<SavedCredential>& credential) {
  return credential ? credential->user_id : std::string(kAnonymousAccount);
}

}  // namespace quillmark::app
