#include "domain/imports/feed_fetch.hpp"

#include "domain/core/json_limits.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"

namespace quillmark::domain::imports {

namespace {}  // namespace

std::expected<std::string, std::string> feed_address(std::string_view typed) {
  const std::string_view url = trim_white_space(typed);
  const std::string lower = ascii_lower(url.substr(0, 9));
  // Plain http would carry the calendar, and who reads it, unencrypted: refused like any other.
  if (lower.starts_with("https://")) return std::string(url);
  if (lower.starts_with("webcal://")) return "https://" + std::string(url.substr(9));
  return std::unexpected("Paste the full calendar link, starting with https://.");
}

std::expected<std::string, std::string> import_base_url(std::string_view base) {
  const std::string_view text = trim_white_space(base);
  const auto url = parse_web_url(text);
  if (!url) return std::unexpected("Invalid QuillMark URL");
  const bool local = url->host && (*url->host == "localhost" || *url->host == "127.0.0.1");
  if (url->scheme != "https" && !(url->scheme == "http" && local)) {
    return std::unexpected("The QuillMark URL must use https");
  }
  std::string out(text);
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

std::string import_request_body(std::string_view feed_url) {
  return Json{{"url", std::string(feed_url)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FetchFailure::display() const {
  switch (kind) {
    case FetchFailureKind::network: return "network error: " + text;
    case FetchFailureKind::http_status: return "HTTP " + std::to_string(status) + ": " + text;
    case FetchFailureKind::unexpected: return "unexpected response: " + text;
    case FetchFailureKind::message: return text;
  }
  return text;
}

std::expected<ImportResult, FetchFailure> read_import_reply(int status, std::string_view body) {
  const auto value = parse_json_within_limits(body);
  if (!value) {
    return std::unexpected(
        FetchFailure{FetchFailureKind::unexpected, 0, "The import server returned invalid JSON"});
  }
  if (status < 200 || status > 299) {
    std::string message = "The import server rejected the request";
    if (value->is_object()) {
      // The first of the two members present speaks for the reply; one that is no text is not
      // passed over for the other.
      auto found = value->find("message");
      if (found == value->end()) found = value->find("error");
      if (found != value->end() && found->is_string()) message = found->get<std::string>();
    }
    return std::unexpected(FetchFailure{FetchFailureKind::http_status, status, std::move(message)});
  }
  auto result = import_result_from_json(*value);
  if (!result) {
    return std::unexpected(
        FetchFailure{FetchFailureKind::unexpected, 0, std::move(result.error())});
  }
  return std::move(*result);
}

bool retry_with_fresh_token(const FetchFailure& failure) {
  return failure.kind == FetchFailureKind::http_status && failure.status == 401;
}

std::string fetch_failure_message(const FetchFailure& failure) {
  switch (failure.kind) {
    case FetchFailureKind::network:
      return "Couldn't reach QuillMark. Check your connection and try again.";
    case FetchFailureKind::http_status: return failure.text;
    case FetchFailureKind::message:
      if (failure.text == "signed out") return "Sign in to use calendar feeds.";
      break;
    case FetchFailureKind::unexpected: break;
  }
  return "Couldn't import that calendar: " + failure.display();
}

}  // namespace quillmark::domain::imports
