#pragma once
// The parts of a calendar-feed fetch that need no network: checking the typed feed address and
// the web application's base address, the request body, reading the reply into an import result
// or a failure, whether to retry, and the one sentence a failure shows.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "domain/imports/import_result.hpp"

namespace quillmark::domain::imports {

inline constexpr std::size_t kImportReplyLimit = 8'388'608;  // bytes
inline constexpr int kImportTimeoutSeconds = 90;
inline constexpr std::string_view kImportPath = "/api/import/ics";

// The address to save and fetch: trimmed, "webcal://" read as "https://"; else the feed error.
std::expected<std::string, std::string> feed_address(std::string_view typed);
// The base address the import request goes to, without trailing "/"; else the message.
std::expected<std::string, std::string> import_base_url(std::string_view base);
// {"url": …}
std::string import_request_body(std::string_view feed_url);

enum class FetchFailureKind : std::uint8_t { network, http_status, unexpected, message };

struct FetchFailure {
  FetchFailureKind kind = FetchFailureKind::message;
  int status = 0;    // http_status only
  std::string text;  // the failure's own text
  std::string display() const;
  friend bool operator==(const FetchFailure&, const FetchFailure&) = default;
};

// A reply of the import endpoint: a body that is not JSON is unexpected whatever the status;
// a status outside 2xx fails with the reply's message; a 2xx body is read as an import result.
std::expected<ImportResult, FetchFailure> read_import_reply(int status, std::string_view body);
// An expired session token: a 401 whose body was JSON, tried once more with a fresh token.
bool retry_with_fresh_token(const FetchFailure& failure);
// The sentence shown under the feed field.
std::string fetch_failure_message(const FetchFailure& failure);

}  // namespace quillmark::domain::imports
