#include "sync/auth.hpp"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "domain/core/json_limits.hpp"
#include "domain/text/base64.hpp"
#include "domain/text/percent_decoding.hpp"
#include "domain/text/token_claims.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"
#include "sync/client.hpp"

namespace quillmark::sync::auth {
namespace {

using nlohmann::json;

constexpr std::chrono::milliseconds kRequestLimit{20'000};
constexpr std::size_t kMaxReplyBytes = 2 * 1024 * 1024;

AuthError message(std::string text) { return AuthError{AuthError::Message{std::move(text)}}; }
AuthError config_error(std::string text) { return AuthError{AuthError::Config{std::move(text)}}; }

bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

bool is_token_text(std::string_view text) {
  if (text.empty() || text.size() > 4096) return false;
  for (const char c : text) {
    if (!is_token_char(c)) return false;
  }
  return true;
}

// A form-encoded query part; bytes that are not UTF-8 become U+FFFD.
std::string form_text(std::string_view text) {
  std::string bytes = domain::form_decode(text);
  if (domain::is_valid_utf8(bytes)) return bytes;
  std::string repaired;
  for (const char32_t ch : domain::decode_utf8_lossy(bytes)) domain::append_utf8(repaired, ch);
  return repaired;
}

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
  if (__builtin_sub_overflow(a, b, &out)) {
    return b < 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

std::string string_or_empty(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::string joined_name(const json& object) {
  const std::string joined =
      string_or_empty(object, "first_name") + " " + string_or_empty(object, "last_name");
  return std::string(domain::trim_white_space(joined));
}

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
  return string_or_empty(account, "identifier");
}

std::string google_account_name(const json& account) {
  const auto list = account.find("external_accounts");
  if (list == account.end() || !list->is_array()) return {};
  for (const json& entry : *list) {
    if (!entry.is_object()) continue;
    const std::string provider = string_or_empty(entry, "provider");
    if (provider.empty() || provider.find("google") == std::string::npos) continue;
    std::string name = joined_name(entry);
    if (!name.empty()) return name;
  }
  return {};
}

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
    if (name.size() != 13 || strncasecmp(name.c_str(), "authorization", 13) != 0) continue;
    bool visible = true;
    for (const char c : value) {
      const auto byte = static_cast<unsigned char>(c);
      if (!(byte == '\t' || (byte >= 0x20 && byte <= 0x7e))) visible = false;
    }
    if (visible) out.device_token = value;
    break;
  }
  if (reply.body_state != net::HttpResponse::Body::Complete) {
    return std::unexpected(message(reply.body_problem));
  }
  if (!domain::is_valid_utf8(reply.body)) {
    return std::unexpected(message("the reply is not UTF-8 text"));
  }
  out.body = domain::parse_json_within_limits(reply.body).value_or(json(nullptr));
  if (reply.status >= 200 && reply.status <= 299) return out;
  std::string text = "Clerk rejected the request";
  const json* found = at_path(out.body, {"errors", std::size_t{0}, "long_message"});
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
  if (!reply) return std::unexpected(AuthError{AuthError::Network{reply.error()}});
  return std::move(*reply);
}

}  // namespace

std::string AuthError::display() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Config>) {
          return "configuration error: " + v.text;
        } else if constexpr (std::is_same_v<T, Network>) {
          return "network error: " + v.text;
        } else if constexpr (std::is_same_v<T, Http>) {
          return "HTTP " + std::to_string(v.status) + ": " + v.message;
        } else {
          return v.text;
        }
      },
      value);
}

// ---- Browser hand-off ----------------------------------------------------------------------

std::expected<void, std::string> system_random(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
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
  if (auto filled = random(bytes); !filled) return std::unexpected(filled.error());
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string state;
  state.reserve(64);
  for (const std::uint8_t byte : bytes) {
    state.push_back(kDigits[byte >> 4]);
    state.push_back(kDigits[byte & 0x0f]);
  }
  return state;
}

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
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (piece.empty()) continue;
    const std::size_t eq = piece.find('=');
    const std::string name = form_text(piece.substr(0, eq));
    const std::string value =
        eq == std::string_view::npos ? std::string() : form_text(piece.substr(eq + 1));
    std::optional<std::string>* slot = name == "ticket"  ? &ticket
                                       : name == "state" ? &state
                                                         : nullptr;
    if (!slot) continue;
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
  auto callback = parse_callback(link);
  if (!callback) return std::unexpected(callback.error());
  if (!slot) return std::unexpected(CallbackError::NothingPending);
  if (saturating_difference(now_ms, slot->created_at_ms) > kSignInWaitMs) {
    slot.reset();
    return std::unexpected(CallbackError::Expired);
  }
  if (!equal_in_constant_time(callback->state, slot->state)) {
    return std::unexpected(CallbackError::StateMismatch);
  }
  slot.reset();
  return std::move(callback->ticket);
}

// ---- Sign-in service ------------------------------------------------------------------------

std::expected<Config, AuthError> Config::from_frontend_api(std::string_view address) {
  const auto url = domain::parse_web_url(address);
  if (!url) return std::unexpected(config_error("Invalid Clerk URL"));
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
  return from_frontend_api("https://" + std::string(host));
}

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
    return invalid();
  }
  const std::string sub = string_or_empty(*claims, "sub");
  const std::string sid = string_or_empty(*claims, "sid");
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
  if (!is_ticket(ticket)) return std::unexpected(message("invalid sign-in ticket"));
  // The ticket's allowed characters are left as they are by form encoding.
  auto sent = send(transport_, config_.frontend_api() + "/v1/client/sign_ins",
                   {{"Content-Type", "application/x-www-form-urlencoded"}},
                   "strategy=ticket&ticket=" + std::string(ticket) + "&locale=en-US");
  if (!sent) return std::unexpected(sent.error());
  auto reply = read_clerk_response(*sent);
  if (!reply) return std::unexpected(reply.error());
  if (!reply->device_token || !is_valid_device_token(*reply->device_token)) {
    return std::unexpected(message("Clerk did not return a device token"));
  }
  const json& body = reply->body;
  const json* response = at_path(body, {"response"});
  if (!response || !response->is_object()) {
    return std::unexpected(message("invalid Clerk sign-in response"));
  }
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
  const json* account = user != session->end() ? &*user : at_path(*session, {"public_user_data"});
  if (!account || !account->is_object()) {
    return std::unexpected(message("Clerk did not return the signed-in account"));
  }
  auto user_id = required_text(*account, "id");
  if (!user_id) return std::unexpected(user_id.error());
  std::string display_name = joined_name(*account);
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
                       client::encode_component(credential.session_id) + "/tokens",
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
  if (token->user_id != credential.account.user_id || token->session_id != credential.session_id) {
    return std::unexpected(message("Clerk returned a token for another session"));
  }
  std::string device_token = reply->device_token && is_valid_device_token(*reply->device_token)
                                 ? *reply->device_token
                                 : credential.device_token;
  return RefreshedSession{.token = std::move(*token), .device_token = std::move(device_token)};
}

}  // namespace quillmark::sync::auth
