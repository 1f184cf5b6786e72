#pragma once
// Asks the web application to fetch and read a calendar feed for the signed-in account. https
// only except plain http to this machine; 90 s per call; replies up to 8 MiB; redirects followed
// only within the configured origin (scheme, host and port), so the bearer token never reaches
// another server.

#include <chrono>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "domain/imports/feed_fetch.hpp"
#include "domain/imports/import_result.hpp"
#include "net/http_client.hpp"

namespace quillmark::integrations::web {

class ImportClient {
 public:
  static constexpr std::chrono::seconds kTimeout{90};
  static constexpr std::size_t kReplyLimit = std::size_t{8} << 20;
  static constexpr int kRedirectLimit = 10;
  using Transport =
      std::function<std::expected<net::HttpResponse, std::string>(const net::HttpRequest&)>;

  // The address rule of the account client, with its two error texts.
  static std::expected<ImportClient, std::string> create(std::string_view address,
                                                         Transport transport = net::http_perform);

  // POST `base_url` + "/api/import/ics" with {"url": feed}. Failures: network (no reply),
  // unexpected (unreadable or non-JSON body, a malformed result), http_status (a refusal).
  std::expected<domain::imports::ImportResult, domain::imports::FetchFailure> calendar(
      std::string_view token, std::string_view feed_url) const;

  const std::string& base_url() const { return base_url_; }

 private:
  ImportClient(std::string base_url, Transport transport)
      : base_url_(std::move(base_url)), transport_(std::move(transport)) {}
  std::string base_url_;
  Transport transport_;
};

}  // namespace quillmark::integrations::web
