/*
 * Exchanges a browser ticket for a credential at Clerk's frontend API, and uses that credential to
 * fetch fresh session tokens. redeem_ticket and refresh both post a form with send through the
 * transport given to the client, let read_clerk_response sort out the reply, and check the fields
 * they need before building a result. to_secret and from_secret turn the credential into text for
 * storage and back. Neither request changes the client or the credential passed in, so a caller
 * must take a replaced device token from the result of refresh.
 */
#include "sign_in/sign_in_service.hpp"

#include <chrono>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "domain/core/json_limits.hpp"
#include "domain/text/base64.hpp"
#include "domain/text/token_claims.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"
#include "sign_in/browser_hand_off.hpp"
#include "sync/client.hpp"

namespace quillmark::sign_in {
namespace {

using nlohmann::json;

constexpr std::chrono::milliseconds kRequestLimit{20'000};
constexpr std::size_t kMaxReplyBytes = 2 * 1024 * 1024;

AuthError config_error(std::string text) { return AuthError{AuthError::Config{std::move(text)}}; }

// A missing member and one of another type both read as empty, so callers need a single test for
// either.
std::string string_or_empty(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::string joined_name(const json& object) {
  const std::string joined =
      string_or_empty(object, "first_name") + " " + string_or_empty(object, "last_name");
  // Trimming removes the joining space when a part is missing: "Ada" without a last name gives
  // "Ada", and no names at all give an empty string.
  return std::string(domain::trim_white_space(joined));
}

// The strict counterpart of string_or_empty, for ids the sign-in cannot do without. The error is
// the same whichever member is missing, empty or not a string.
std::expected<std::string, AuthError> required_text(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    return std::unexpected(message("invalid Clerk sign-in response"));
  }
  return it->get<std::string>();
}

std::string primary_email(const json& account) {
  std::optional<std::string> primary;
  if (const auto it = account.find("primary_email_address_id");
      it != account.end() && it->is_string()) {
    primary = it->get<std::string>();
  }
  const auto list = account.find("email_addresses");
  if (list != account.end() && list->is_array() && !list->empty()) {
    // The first address stands in when no entry has the primary id.
    const json* picked = &list->front();
    for (const json& entry : *list) {
      std::optional<std::string> id;
      if (entry.is_object()) {
        if (const auto found = entry.find("id"); found != entry.end() && found->is_string()) {
          id = found->get<std::string>();
        }
      }
      if (id == primary) {
        picked = &entry;
        break;
      }
    }
    if (picked->is_object()) {
      const auto address = picked->find("email_address");
      if (address != picked->end() && address->is_string()) return address->get<std::string>();
    }
  }
  // Reached when there is no list, or when the picked entry has no address text; the other entries
  // are not tried then.
  return string_or_empty(account, "identifier");
}

std::string google_account_name(const json& account) {
  const auto list = account.find("external_accounts");
  if (list == account.end() || !list->is_array()) return {};
  for (const json& entry : *list) {
    if (!entry.is_object()) continue;
    const std::string provider = string_or_empty(entry, "provider");
    // Matches part of the name, so "google" and "oauth_google" both count. An entry without a name
    // is passed over for the next one.
    if (provider.empty() || provider.find("google") == std::string::npos) continue;
    std::string name = joined_name(entry);
    if (!name.empty()) return name;
  }
  return {};
}

// Follows names through objects and numbers through arrays, giving null at the first step that
// does not fit, so callers need no checks in between. The steps "errors", 0, "message" read the
// message of the first error. The result points into root and is valid only while root lives
// unchanged.
const json* at_path(const json& root,
                    std::initializer_list<std::variant<const char*, std::size_t>> steps) {
  const json* node = &root;
  for (const auto& step : steps) {
    if (const auto* key = std::get_if<const char*>(&step)) {
      if (!node->is_object()) return nullptr;
      const auto it = node->find(*key);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else {
      const std::size_t index = std::get<std::size_t>(step);
      if (!node->is_array() || index >= node->size()) return nullptr;
      node = &(*node)[index];
    }
  }
  return node;
}

struct ClerkReply {
  json body;
  std::optional<std::string> device_token;
};

std::expected<ClerkReply, AuthError> read_clerk_response(const net::HttpResponse& reply) {
  ClerkReply out;
  for (const auto& [name, value] : reply.headers) {
    // Header names ignore case. The loop ends at the first Authorization field even if its value
    // is refused below, so a later one is not considered.
    if (name.size() != 13 || strncasecmp(name.c_str(), "authorization", 13) != 0) continue;
    bool visible = true;
    for (const char c : value) {
      const auto byte = static_cast<unsigned char>(c);
      // Tab and printable ASCII only. A value with any other byte counts as no token, which
      // redeem_ticket reports as an error and refresh answers by keeping the old token.
      if (!(byte == '\t' || (byte >= 0x20 && byte <= 0x7e))) visible = false;
    }
    if (visible) out.device_token = value;
    break;
  }
  // Comes before the body is looked at: an incomplete body is empty, and parsing it would hide the
  // real cause behind a missing-field error.
  if (reply.body_state != net::HttpResponse::Body::Complete) {
    return std::unexpected(message(reply.body_problem));
  }
  if (!domain::is_valid_utf8(reply.body)) {
    return std::unexpected(message("the reply is not UTF-8 text"));
  }
  // Text that is not JSON becomes null instead of an error. An HTML page with status 502 thus
  // still reports "HTTP 502: Clerk rejected the request", and after a 2xx status the callers' own
  // field checks fail.
  out.body = domain::parse_json_within_limits(reply.body).value_or(json(nullptr));
  if (reply.status >= 200 && reply.status <= 299) return out;
  std::string text = "Clerk rejected the request";
  const json* found = at_path(out.body, {"errors", std::size_t{0}, "long_message"});
  // The longer text is preferred and the short one used when it is absent. If the one found is not
  // a string, the general sentence stays.
  if (!found) found = at_path(out.body, {"errors", std::size_t{0}, "message"});
  if (found && found->is_string()) text = found->get<std::string>();
  return std::unexpected(AuthError{AuthError::Http{reply.status, std::move(text)}});
}

std::expected<net::HttpResponse, AuthError> send(
    const Transport& transport, std::string url,
    std::vector<std::pair<std::string, std::string>> headers, std::string body) {
  net::HttpRequest request{.method = "POST",
                           .url = std::move(url),
                           .headers = std::move(headers),
                           .body = std::move(body),
                           .timeout = kRequestLimit,
                           .max_body = kMaxReplyBytes};
  auto reply = transport(request);
  // Only a request that got no reply is a Network error; a reply with any status is passed on for
  // read_clerk_response to judge.
  if (!reply) return std::unexpected(AuthError{AuthError::Network{reply.error()}});
  return std::move(*reply);
}

}  // namespace

std::expected<Config, AuthError> Config::from_frontend_api(std::string_view address) {
  const auto url = domain::parse_web_url(address);
  if (!url) return std::unexpected(config_error("Invalid Clerk URL"));
  // Plain http is allowed for these two host names only, which permits a server on the same
  // machine.
  const bool loopback = url->host && (*url->host == "127.0.0.1" || *url->host == "localhost");
  if (!(url->scheme == "https" || (url->scheme == "http" && loopback))) {
    return std::unexpected(config_error("The Clerk URL must use https"));
  }
  std::string text(address);
  while (text.ends_with('/')) text.pop_back();
  return Config(std::move(text));
}

std::expected<Config, AuthError> Config::from_publishable_key(std::string_view key) {
  const std::string_view trimmed = domain::trim_white_space(key);
  const auto invalid = [] {
    return std::unexpected(config_error("Invalid Clerk publishable key"));
  };
  if (!trimmed.starts_with("pk_live_") && !trimmed.starts_with("pk_test_")) return invalid();
  const auto decoded =
      domain::decode_lenient_base64(trimmed.substr(8), domain::Base64Alphabet::UrlSafe);
  if (!decoded || !domain::is_valid_utf8(*decoded) || !decoded->ends_with('$')) return invalid();
  const std::string_view host = std::string_view(*decoded).substr(0, decoded->size() - 1);
  if (host.empty()) return invalid();
  // Passes through the same address check, so decoded text that does not form a URL is still
  // refused.
  return from_frontend_api("https://" + std::string(host));
}

// The token is sent as a header value, where a line break would end the field early.
bool is_valid_device_token(std::string_view token) {
  if (token.empty() || token.size() > 16384) return false;
  for (const char c : token) {
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') return false;
  }
  return true;
}

std::expected<SessionToken, AuthError> parse_session_token(std::string_view token) {
  const auto invalid = [] { return std::unexpected(message("invalid session token")); };
  if (!is_token_text(token)) return invalid();
  const auto claims = domain::token_claims(token, domain::Base64Alphabet::UrlSafe);
  if (!claims) return invalid();
  std::int64_t exp = 0;
  const auto e = claims->find("exp");
  if (e == claims->end()) return invalid();
  // nlohmann parses non-negative integers as unsigned, so this branch needs an upper bound:
  // 9223372036854775808 fits the unsigned type but not the signed expiry field.
  if (e->is_number_unsigned()) {
    const auto v = e->get<std::uint64_t>();
    if (v < 1 || v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return invalid();
    }
    exp = static_cast<std::int64_t>(v);
  } else if (e->is_number_integer()) {
    exp = e->get<std::int64_t>();
    if (exp < 1) return invalid();
  } else {
    // Covers strings and also fractions such as 1.5, which are numbers but not integers.
    return invalid();
  }
  const std::string sub = string_or_empty(*claims, "sub");
  const std::string sid = string_or_empty(*claims, "sid");
  // Both are required because refresh compares them with the credential the token was asked for.
  if (sub.empty() || sid.empty()) return invalid();
  return SessionToken{
      .token = std::string(token), .user_id = sub, .session_id = sid, .expires_at = exp};
}

std::string Credential::to_secret() const {
  // nlohmann's objects keep their members in byte order of the names.
  const json object = {{"account",
                        {{"displayName", account.display_name},
                         {"email", account.email},
                         {"userId", account.user_id}}},
                       {"clientId", client_id},
                       {"deviceToken", device_token},
                       {"sessionId", session_id}};
  // Invalid UTF-8 in a name or address is replaced; the default handler would throw and the
  // credential could not be written.
  return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::expected<Credential, AuthError> Credential::from_secret(std::string_view text) {
  const auto invalid = [] { return std::unexpected(message("invalid saved session")); };
  const auto value = domain::parse_json_within_limits(text);
  if (!value || !value->is_object()) return invalid();
  Credential out;
  out.device_token = string_or_empty(*value, "deviceToken");
  out.client_id = string_or_empty(*value, "clientId");
  out.session_id = string_or_empty(*value, "sessionId");
  const auto account = value->find("account");
  // A saved text lacking any value that refresh sends or compares is refused as a whole. Email and
  // display name may be empty, since they are not used in requests.
  if (!is_valid_device_token(out.device_token) || out.client_id.empty() || out.session_id.empty() ||
      account == value->end() || !account->is_object()) {
    return invalid();
  }
  out.account.user_id = string_or_empty(*account, "userId");
  if (out.account.user_id.empty()) return invalid();
  out.account.email = string_or_empty(*account, "email");
  out.account.display_name = string_or_empty(*account, "displayName");
  return out;
}

ClerkClient::ClerkClient(Config config, Transport transport)
    : config_(std::move(config)), transport_(std::move(transport)) {}

std::expected<Credential, AuthError> ClerkClient::redeem_ticket(std::string_view ticket) const {
  // Refused before anything is sent. The form body below also depends on this check, because it
  // joins the ticket in without encoding it.
  if (!is_ticket(ticket)) return std::unexpected(message("invalid sign-in ticket"));
  // The ticket's allowed characters are left as they are by form encoding.
  auto sent = send(transport_, config_.frontend_api() + "/v1/client/sign_ins",
                   {{"Content-Type", "application/x-www-form-urlencoded"}},
                   "strategy=ticket&ticket=" + std::string(ticket) + "&locale=en-US");
  if (!sent) return std::unexpected(sent.error());
  auto reply = read_clerk_response(*sent);
  if (!reply) return std::unexpected(reply.error());
  // refresh identifies itself with this token, so a credential without one could never get a
  // session token.
  if (!reply->device_token || !is_valid_device_token(*reply->device_token)) {
    return std::unexpected(message("Clerk did not return a device token"));
  }
  const json& body = reply->body;
  const json* response = at_path(body, {"response"});
  if (!response || !response->is_object()) {
    return std::unexpected(message("invalid Clerk sign-in response"));
  }
  // Any other status, or none, ends the sign-in here, before the session id is looked for.
  if (string_or_empty(*response, "status") != "complete") {
    return std::unexpected(message("Clerk did not complete sign-in"));
  }
  auto session_id = required_text(*response, "created_session_id");
  if (!session_id) return std::unexpected(session_id.error());
  const json* client = at_path(body, {"client"});
  if (!client || !client->is_object()) {
    return std::unexpected(message("invalid Clerk sign-in response"));
  }
  auto client_id = required_text(*client, "id");
  if (!client_id) return std::unexpected(client_id.error());
  const json* session = nullptr;
  if (const auto list = client->find("sessions"); list != client->end() && list->is_array()) {
    for (const json& entry : *list) {
      // The client object can list several sessions, so the one this ticket created is found by
      // its id and not by its place.
      if (entry.is_object() && string_or_empty(entry, "id") == *session_id) {
        session = &entry;
        break;
      }
    }
  }
  if (!session) return std::unexpected(message("Clerk did not return the created session"));
  if (string_or_empty(*session, "status") != "active") {
    return std::unexpected(message("Clerk session is not active"));
  }
  const auto user = session->find("user");
  // The public data is used only when the session has no "user" member; a "user" of null is
  // present and fails the next check. The pointer leads into the reply's body, which must outlive
  // its use below.
  const json* account = user != session->end() ? &*user : at_path(*session, {"public_user_data"});
  if (!account || !account->is_object()) {
    return std::unexpected(message("Clerk did not return the signed-in account"));
  }
  auto user_id = required_text(*account, "id");
  if (!user_id) return std::unexpected(user_id.error());
  std::string display_name = joined_name(*account);
  // The linked Google account's name serves only when the account itself has neither a first nor a
  // last name.
  if (display_name.empty()) display_name = google_account_name(*account);
  return Credential{.device_token = *reply->device_token,
                    .client_id = std::move(*client_id),
                    .session_id = std::move(*session_id),
                    .account = Account{.user_id = std::move(*user_id),
                                       .email = primary_email(*account),
                                       .display_name = std::move(display_name)}};
}

std::expected<RefreshedSession, AuthError> ClerkClient::refresh(
    const Credential& credential) const {
  auto sent = send(transport_,
                   config_.frontend_api() + "/v1/client/sessions/" +
                       sync::client::encode_component(credential.session_id) + "/tokens",
                   {{"Authorization", credential.device_token},
                    {"x-clerk-client-id", credential.client_id},
                    {"Content-Type", "application/x-www-form-urlencoded"}},
                   "organization_id=");
  if (!sent) return std::unexpected(sent.error());
  auto reply = read_clerk_response(*sent);
  if (!reply) return std::unexpected(reply.error());
  const json* jwt = at_path(reply->body, {"jwt"});
  if (!jwt || !jwt->is_string()) {
    return std::unexpected(message("Clerk did not return a session token"));
  }
  auto token = parse_session_token(jwt->get<std::string>());
  if (!token) return std::unexpected(token.error());
  // Keeps a token issued for another user or session from being used under this account.
  if (token->user_id != credential.account.user_id || token->session_id != credential.session_id) {
    return std::unexpected(message("Clerk returned a token for another session"));
  }
  // A reply may carry a new device token. It replaces the old one only when it passes the check;
  // otherwise the result repeats the current one, so the caller can store the returned value in
  // either case.
  std::string device_token = reply->device_token && is_valid_device_token(*reply->device_token)
                                 ? *reply->device_token
                                 : credential.device_token;
  return RefreshedSession{.token = std::move(*token), .device_token = std::move(device_token)};
}

}  // namespace quillmark::sign_in
