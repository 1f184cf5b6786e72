/*
 * Posts a feed's address to the web application with the account's token and turns the reply into
 * an import result or a failure. create borrows the account client's address check and keeps only
 * the resulting base URL. calendar then reuses one request in a loop that follows redirects
 * itself, because the origin has to be compared before each send; the transport is replaceable.
 */
#include "integrations/import_client.hpp"

#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"
#include "integrations/account_client.hpp"

namespace quillmark::integrations::web {
namespace {

using domain::imports::FetchFailure;
using domain::imports::FetchFailureKind;

FetchFailure failure(FetchFailureKind kind, std::string text) {
  return FetchFailure{.kind = kind, .status = 0, .text = std::move(text)};
}

// Scheme, host and port: another port of the same machine may be another program.
bool same_origin(const std::string& a, const std::string& b) {
  // An address that does not parse, or has no host, matches nothing, so a redirect to it is
  // refused.
  const auto left = domain::parse_web_url(a);
  const auto right = domain::parse_web_url(b);
  return left && right && left->host && left->scheme == right->scheme &&
         left->host == right->host && left->port == right->port;
}

}  // namespace

std::expected<ImportClient, std::string> ImportClient::create(std::string_view address,
                                                              Transport transport) {
  auto checked = AccountClient::create(address);
  if (!checked) return std::unexpected(checked.error());
  return ImportClient(checked->base_url(), std::move(transport));
}

std::expected<domain::imports::ImportResult, FetchFailure> ImportClient::calendar(
    std::string_view token, std::string_view feed_url) const {
  net::HttpRequest request;
  request.method = "POST";
  request.url = base_url_ + "/api/import/ics";
  request.timeout = kTimeout;
  request.max_body = kReplyLimit;
  // The token must stay the first header: the redirect branch below keeps only that one.
  request.headers = {{"Authorization", "Bearer " + std::string(token)},
                     {"Content-Type", "application/json"}};
  request.body = domain::imports::import_request_body(feed_url);

  // Each turn returns or follows a redirect, so at most 11 requests go out, each with its own
  // time-out.
  for (int redirects = 0;; ++redirects) {
    // The token goes only where the configured address points.
    if (!same_origin(request.url, base_url_)) {
      return std::unexpected(
          failure(FetchFailureKind::unexpected, "The import server redirected to another address"));
    }
    auto response = transport_(request);
    if (!response) return std::unexpected(failure(FetchFailureKind::network, response.error()));
    // A 3xx reply without a target, such as 304, is treated as the final reply, and so is an
    // eleventh redirect.
    const bool redirect =
        response->status >= 300 && response->status <= 399 && !response->redirect_to.empty();
    if (redirect && redirects < kRedirectLimit) {
      request.url = response->redirect_to;
      // 307 and 308 require the same method and body again; after other redirects the request goes
      // on as a GET.
      if (response->status != 307 && response->status != 308) {
        request.method = "GET";
        request.body.reset();
        request.headers.resize(1);  // the token, without a body's type
      }
      continue;
    }
    // Checked before parsing, so a cut-off body is never read as a result.
    if (response->body_state != net::HttpResponse::Body::Complete) {
      return std::unexpected(failure(FetchFailureKind::unexpected, response->body_problem));
    }
    if (!domain::is_valid_utf8(response->body)) {
      return std::unexpected(
          failure(FetchFailureKind::unexpected, "The import reply is not valid UTF-8"));
    }
    return domain::imports::read_import_reply(response->status, response->body);
  }
}

}  // namespace quillmark::integrations::web
