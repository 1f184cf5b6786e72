#pragma once
// The hosted backend's REST interface: tables read page by page, rows upserted and ids deleted.
// Only the publishable key is ever held; the session token goes in each call's Authorization
// header and nowhere else (no logging, no error text). Redirects are never followed, so the
// token cannot be carried to another host.

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/http_client.hpp"
#include "sync/row.hpp"
#include "sync/sync_error.hpp"

namespace quillmark::sync::client {

// Ids a request names at most in its address: a list of 100 ids stays well below the address
// limits of the proxies in front of the hosted backend, which refuse a few hundred.
inline constexpr std::size_t kIdBatch = 100;
// Rows a conditional deletion names at most: each carries its version beside its id.
inline constexpr std::size_t kVersionBatch = 50;
// Requests a client has in flight at once when each row needs one of its own.
inline constexpr std::size_t kLanes = 6;

// The version of a server row a write is conditional on: its id and its `updated_at` as the
// server sent it (none when the server held null there).
struct Version {
  std::string id;
  std::optional<std::string> updated_at;
  friend bool operator==(const Version&, const Version&) = default;
};
// The version of a row as the server sent it; none without a text id or with an `updated_at`
// that is neither a text, a number nor null.
std::optional<Version> version_of(const nlohmann::json& row);

class Config {
 public:
  // https always; plain http only to localhost or 127.0.0.1. A secret key is refused.
  static std::expected<Config, SyncError> create(std::string_view address, std::string_view key);

  const std::string& base_url() const { return base_url_; }
  const std::string& anon_key() const { return anon_key_; }

 private:
  Config(std::string base_url, std::string anon_key)
      : base_url_(std::move(base_url)), anon_key_(std::move(anon_key)) {}
  std::string base_url_;
  std::string anon_key_;
};

// True for a secret or service-role key (its token payload is read, not verified).
bool is_secret_key(std::string_view key);

// One HTTP exchange; tests put a recording fake in its place.
using Transport =
    std::function<std::expected<net::HttpResponse, std::string>(const net::HttpRequest&)>;

// A transport whose requests go one after another through one HTTP session, so that they share
// its open connections and TLS sessions.
Transport session_transport();

class Client {
 public:
  // Without a transport the client keeps its sessions for all its calls: the requests of a run
  // reuse their connections, and requests of one row each go `kLanes` at a time. Copies share
  // them, one call at a time. With a transport every request goes through it in turn.
  explicit Client(Config config);
  Client(Config config, Transport transport);

  // Every row of the table in ascending key order, each the object the server sent.
  std::expected<std::vector<nlohmann::json>, SyncError> select_all(std::string_view table,
                                                                   std::string_view token) const;
  // The rows of the table whose key is among `ids`, read in batches small enough for any proxy's
  // address limit; ids the server does not hold (or shows to no one else) are simply missing.
  std::expected<std::vector<nlohmann::json>, SyncError> select_ids(
      std::string_view table, const std::vector<std::string>& ids, std::string_view token) const;
  std::expected<void, SyncError> upsert(std::string_view table, const std::vector<row::Row>& rows,
                                        std::string_view token) const;
  // Inserts the rows whose key the server does not hold yet and leaves every row it holds as it
  // is; returns the keys of the rows inserted.
  std::expected<std::vector<std::string>, SyncError> insert_new(std::string_view table,
                                                                const std::vector<row::Row>& rows,
                                                                std::string_view token) const;
  std::expected<void, SyncError> purge(std::string_view table, const std::vector<std::string>& ids,
                                       std::string_view token) const;
  // Writes each row over the server's row of its id only while that row still carries the
  // version given, the check and the write in one statement; returns the ids written. A row
  // that another writer moved meanwhile is left as it is and missing from the answer.
  std::expected<std::vector<std::string>, SyncError> update_unchanged(
      std::string_view table, const std::vector<std::pair<Version, row::Row>>& rows,
      std::string_view token) const;
  // Deletes each row only while it still carries the version given; returns the ids deleted.
  std::expected<std::vector<std::string>, SyncError> delete_unchanged(
      std::string_view table, const std::vector<Version>& versions, std::string_view token) const;

  const Config& config() const { return config_; }

 private:
  std::expected<std::string, SyncError> send(net::HttpRequest request,
                                             std::string_view token) const;
  std::expected<std::string, SyncError> send_on(const Transport& transport,
                                                net::HttpRequest request,
                                                std::string_view token) const;
  // Every request's reply body, in order; on the lanes side by side when the client has them.
  std::vector<std::expected<std::string, SyncError>> send_all(
      std::vector<net::HttpRequest> requests, std::string_view token) const;
  std::expected<std::vector<nlohmann::json>, SyncError> get_rows(std::string url,
                                                                 std::string_view token) const;
  // POSTs the rows, one request per set of columns named; `each_reply` sees every reply body.
  std::expected<void, SyncError> post_rows(
      std::string_view table, const std::vector<row::Row>& rows, std::string_view token,
      std::string_view prefer, std::string_view query,
      const std::function<std::expected<void, SyncError>(const std::string&)>& each_reply) const;

  Config config_;
  Transport transport_;
  std::vector<Transport> lanes_;
};

// The body of a reply with a 2xx status; any other status as an Http error with its message.
std::expected<std::string, SyncError> read_response(const net::HttpResponse& response);
// Percent-encodes a query value: letters, digits and "-._~" stay, every other byte is %XX.
std::string encode_component(std::string_view text);

}  // namespace quillmark::sync::client
