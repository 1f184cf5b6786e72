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
  // Takes the ids of rows written, on the calling thread, while later requests are still on
  // their way; a failure stops the requests not sent yet and becomes the call's.
  using EachWritten =
      std::function<std::expected<void, SyncError>(const std::vector<std::string>&)>;
  // Writes each row over the server's row of its id only while that row still carries the
  // version given, the check and the write in one statement; returns the ids written. A row
  // that another writer moved meanwhile is left as it is and missing from the answer.
  std::expected<std::vector<std::string>, SyncError> update_unchanged(
      std::string_view table, const std::vector<std::pair<Version, row::Row>>& rows,
      std::string_view token) const;
  // Decides, from the server's rows of a batch of ids just read (an id the server does not hold
  // is missing), the conditional writes to make of them.
  using DecideEdits =
      std::function<std::expected<std::vector<std::pair<Version, row::Row>>, SyncError>(
          const std::vector<std::string>& ids, std::vector<nlohmann::json>& rows)>;
  // Reads the rows of `ids` as `select_ids` does and hands each batch to `decide` as it comes, on
  // the calling thread; the writes it returns go out as `update_unchanged` sends them while later
  // batches are still being read. Returns the ids written, each also handed to `each_written` as
  // its answer comes.
  std::expected<std::vector<std::string>, SyncError> read_then_update(
      std::string_view table, const std::vector<std::string>& ids, std::string_view token,
      const DecideEdits& decide, const EachWritten& each_written) const;
  // Deletes each row only while it still carries the version given; returns the ids deleted,
  // each also handed to `each_written` as its answer comes (also when a later request fails).
  std::expected<std::vector<std::string>, SyncError> delete_unchanged(
      std::string_view table, const std::vector<Version>& versions, std::string_view token,
      const EachWritten& each_written = {}) const;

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
  // A request of a flight, tagged for what its reply answers, and the reply that came.
  struct Tagged {
    std::size_t tag = 0;
    net::HttpRequest request;
  };
  struct Arrival {
    std::size_t tag = 0;
    std::expected<std::string, SyncError> reply;
  };
  // Takes the replies come since its last call and may add requests to the flight, each sent
  // at once by `send_more`.
  using SendMore = std::function<void(Tagged)>;
  using OnArrival =
      std::function<std::expected<void, SyncError>(std::vector<Arrival>&, const SendMore&)>;
  // Sends the requests, on the lanes side by side when the client has them, and hands the
  // replies to `on_arrival` on the calling thread while later ones are still on their way; the
  // requests it adds go out too. The first failure (a failed reply or `on_arrival`'s) stops every
  // request not sent yet; the replies already on their way still reach `on_arrival`.
  std::expected<void, SyncError> fly(std::vector<Tagged> first, std::string_view token,
                                     const OnArrival& on_arrival) const;
  // The ids that the conditional writes' successful replies name, added to `out` and handed to
  // `each_written`; then the first failed reply's failure, if any.
  static std::expected<void, SyncError> written_ids(std::vector<Arrival>& arrived,
                                                    std::vector<std::string>& out,
                                                    const EachWritten& each_written);
  // The reads of the rows of `ids`, `kIdBatch` ids a request.
  std::vector<net::HttpRequest> id_reads(std::string_view table,
                                         const std::vector<std::string>& ids) const;
  // The conditional write of one row over the server's row at `version`.
  std::expected<net::HttpRequest, SyncError> update_request(std::string_view table,
                                                            const Version& version,
                                                            const row::Row& r) const;
  // The conditional writes' requests, their matched ids to `each_written` as they come.
  std::expected<std::vector<std::string>, SyncError> send_conditional(
      std::vector<net::HttpRequest> requests, std::string_view token,
      const EachWritten& each_written) const;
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
