#pragma once
// One blocking HTTP exchange through libcurl, for worker threads. Redirects are never followed
// here: callers that follow them check each new address themselves. Bodies are size-limited.

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmark::net {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;           // sent as is; GET never carries one
  std::chrono::milliseconds timeout{30000};  // the whole exchange, body included
  std::size_t max_body = 1 << 20;
  // A PEM file of the only certificate authorities to trust, in place of the system's store
  // (a build or test setting; never read from the environment). Peer and host name
  // verification stay on either way.
  std::string ca_file;
};

struct HttpResponse {
  enum class Body { Complete, TooLarge, Broken };
  std::uint16_t status = 0;
  std::string body;  // empty unless Complete
  Body body_state = Body::Complete;
  std::string body_problem;  // why the body is not Complete
  std::string redirect_to;   // the absolute address a 3xx reply names, if any
  // The reply's header fields in order, names as sent; values without surrounding blanks.
  std::vector<std::pair<std::string, std::string>> headers;
};

// The reply, or the transport's description of why none arrived (no connection, TLS failure,
// the time limit before a status). Only http and https are spoken.
std::expected<HttpResponse, std::string> http_perform(const HttpRequest& request);

// Requests made one after another on one libcurl handle, so that a connection kept alive and a
// TLS session are used again by the next request to the same host. Every request starts from
// the default options (TLS verification on, no redirects followed, no headers of the last one).
// Calls from several threads wait for each other; give each run or thread its own session.
class HttpSession {
 public:
  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  std::expected<HttpResponse, std::string> perform(const HttpRequest& request);
  // Connections this session had to open so far (a reused one counts once).
  std::uint64_t connections_opened() const;

 private:
  mutable std::mutex lock_;
  void* handle_ = nullptr;
  std::uint64_t connections_ = 0;
};

}  // namespace quillmark::net
