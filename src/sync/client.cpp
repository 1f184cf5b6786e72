/*
 * Talks to a Supabase REST endpoint: it builds the requests that read and write rows, and turns
 * each reply into rows, keys or a SyncError. Every request ends in send_on, which adds the
 * credentials and limits, and its reply goes through read_response. Single requests use
 * transport_, while batches go through fly, which spreads them over the transports in lanes_ and
 * hands the replies back on the calling thread. Conditional writes carry the version a row was
 * last seen at in their filter and ask for ids back, so an id absent from the answer marks a row
 * the server left alone.
 */
#include "sync/client.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "domain/core/json_limits.hpp"
#include "domain/text/token_claims.hpp"
#include "domain/text/unicode_text.hpp"
#include "net/web_address.hpp"
#include "sync/columns.hpp"

namespace quillmark::sync::client {

namespace {

using nlohmann::json;

// Holds for one request, so a call that reads several pages may take longer in all.
constexpr std::chrono::milliseconds kTimeLimit{20000};
// 8 * 1024 * 1024 = 8388608 bytes. It is set on the request and checked again on the finished
// reply.
constexpr std::size_t kMaxBody = 8U * 1024U * 1024U;
constexpr std::size_t kPageSize = 500;
constexpr std::size_t kMessageScalars = 200;
// A key of this form carries no claims to read, so its prefix is the only sign of what it is.
constexpr std::string_view kSecretKeyPrefix = "sb_secret_";

SyncError message(std::string text) { return SyncError{SyncError::Message{std::move(text)}}; }

std::string trimmed(std::string_view text) { return std::string(domain::trim_white_space(text)); }

// The result serves as sort key, page filter and conflict target, so a table with another key must
// be named here. The version-checked writes accept only tables for which this gives "id".
std::string_view key_column(std::string_view table) {
  return table == "profiles" || table == "game_state" ? "user_id" : "id";
}

// The column names of a row as a sorted set, so rows naming the same columns group together.
std::vector<std::string> column_set(const row::Row& r) {
  std::vector<std::string> names;
  for (const auto& [name, value] : r.entries()) names.push_back(name);
  // std::unique drops only equal neighbours, so the sort has to come first. Columns b,a and a,b
  // both end as a,b.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The quotes keep a comma or parenthesis inside an id from being read as list syntax. Backslash
// and quote are escaped in turn, so a"b becomes "a\"b".
std::string quoted_id(std::string_view id) {
  std::string out = "\"";
  for (const char c : id) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// The ids from `start` to `end` as a quoted list "("a","b")".
std::string id_list(const std::vector<std::string>& ids, std::size_t start, std::size_t end) {
  // `end` is exclusive, and the text is not yet percent-encoded: callers encode the whole list.
  // Their loops run only while `start` is below the number of ids, so the list is never an empty
  // "()".
  std::string list = "(";
  for (std::size_t i = start; i < end; ++i) {
    if (i > start) list += ',';
    list += quoted_id(ids[i]);
  }
  list += ')';
  return list;
}

// The keys of a reply that lists rows by their key alone.
std::expected<std::vector<std::string>, SyncError> keys_of(const std::string& body,
                                                           const std::string& key) {
  const auto unexpected = [&] {
    return std::unexpected(
        SyncError{SyncError::UnexpectedResponse{"expected the keys of the rows written"}});
  };
  const auto value = domain::parse_json_within_limits(body);
  // An empty array passes and means that no row was written.
  if (!value || !value->is_array()) return unexpected();
  std::vector<std::string> out;
  for (const json& element : *value) {
    // An element that is not an object gets the end iterator, so the test below covers it and a
    // missing key alike. One bad element fails the whole reply, since a shorter list would read as
    // rows left alone.
    const auto it = element.is_object() ? element.find(key) : element.end();
    if (it == element.end() || !it->is_string()) return unexpected();
    out.push_back(it->get<std::string>());
  }
  return out;
}

// The condition that a row is still at `version`, as a term of a logic tree.
std::string version_term(const Version& version) {
  // Id a at time 17 gives and(id.eq."a",updated_at.eq."17"). Without a time the term needs
  // is.null, because an equality with null is never true in SQL.
  return "and(id.eq." + quoted_id(version.id) + ",updated_at." +
         (version.updated_at ? "eq." + quoted_id(*version.updated_at) : std::string("is.null")) +
         ")";
}

}  // namespace

// Gives nothing for a row that cannot be pinned down: not an object, no text id, or a time of
// another type such as a boolean. A missing or null time is still a version; its empty updated_at
// later becomes an is.null filter.
std::optional<Version> version_of(const json& row) {
  if (!row.is_object()) return std::nullopt;
  const auto id = row.find("id");
  if (id == row.end() || !id->is_string()) return std::nullopt;
  Version out{.id = id->get<std::string>(), .updated_at = std::nullopt};
  // A time comes as text; a column kept as a number is compared as the number's text.
  if (const auto at = row.find("updated_at"); at != row.end() && at->is_string()) {
    out.updated_at = at->get<std::string>();
  } else if (at != row.end() && at->is_number()) {
    // dump() writes the number as JSON text, so 1700 becomes "1700" and fits the same eq. filter
    // as a text time.
    out.updated_at = at->dump();
  } else if (at != row.end() && !at->is_null()) {
    return std::nullopt;
  }
  return out;
}

std::expected<Config, SyncError> Config::create(std::string_view address, std::string_view key) {
  const std::string url = trimmed(address);
  const auto parts = net::parse_web_address(url);
  if (!parts || parts->host.empty()) return std::unexpected(message("Invalid Supabase URL"));
  // Requests carry the user's token in a header, which plain http would show to the network.
  // Loopback traffic stays on the machine, so a local server may be used without https.
  if (parts->scheme != "https" && !(parts->scheme == "http" && net::is_loopback_http(*parts))) {
    return std::unexpected(message("The Supabase URL must use https"));
  }
  // A service-role key bypasses row-level security, so an app holding one would open every user's
  // rows to whoever has the app.
  if (is_secret_key(key)) {
    return std::unexpected(message(
        "Refusing a secret or service-role key: the app may only hold the publishable key"));
  }
  // Paths are appended as "/rest/v1/...", so a slash left at the end would double up. The host was
  // found not to be empty, so the loop stops there at the latest.
  std::string base = url;
  while (base.ends_with('/')) base.pop_back();
  return Config(std::move(base), trimmed(key));
}

// Two forms count as secret: the prefix, and a token whose role claim is service_role. Text that
// is no token has no claims and gives false, so false does not mean that the key is valid.
bool is_secret_key(std::string_view key) {
  const std::string_view k = domain::trim_white_space(key);
  if (k.starts_with(kSecretKeyPrefix)) return true;
  const auto value = domain::token_claims(k, domain::Base64Alphabet::Either);
  if (!value) return false;
  const auto role = value->find("role");
  return role != value->end() && role->is_string() && *role == "service_role";
}

// Works byte by byte, so a character of several bytes becomes several escapes: é is C3 A9 in UTF-8
// and gives %C3%A9. Since & and = are escaped too, a value cannot end its query parameter early.
std::string encode_component(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // char may be signed: without the cast a byte from 0x80 up could be negative, and b >> 4 would
    // index outside kHex.
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                       b == '-' || b == '.' || b == '_' || b == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      // The high four bits come first: a comma is 0x2C, so the digits are kHex[2] and kHex[12],
      // giving %2C.
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

// The body is checked before the status, so a reply that is incomplete, too large or not UTF-8 is
// an UnexpectedResponse even with an error status. Only a whole, readable body is returned or
// searched for a message.
std::expected<std::string, SyncError> read_response(const net::HttpResponse& response) {
  const auto unexpected = [](std::string text) {
    return std::unexpected(SyncError{SyncError::UnexpectedResponse{std::move(text)}});
  };
  if (response.body_state != net::HttpResponse::Body::Complete) {
    return unexpected(response.body_problem);
  }
  if (response.body.size() > kMaxBody) return unexpected("the reply is larger than 8 MiB");
  if (!domain::is_valid_utf8(response.body)) return unexpected("the reply is not valid UTF-8");
  if (response.status >= 200 && response.status <= 299) return response.body;
  std::optional<std::string> text;
  if (const auto value = domain::parse_json_within_limits(response.body);
      value && value->is_object()) {
    if (const auto m = value->find("message"); m != value->end() && m->is_string()) {
      text = m->get<std::string>();
    }
  }
  // An error body that is not a JSON object with a text message, such as a gateway's HTML page, is
  // reported by its beginning instead.
  if (!text) text = std::string(domain::take_scalars(response.body, kMessageScalars));
  return std::unexpected(SyncError{SyncError::Http{response.status, std::move(*text)}});
}

// The session is held by a shared_ptr, so copies of the returned function use the same session.
// Each call of session_transport makes a new one.
Transport session_transport() {
  return [session = std::make_shared<net::HttpSession>()](const net::HttpRequest& request) {
    return session->perform(request);
  };
}

Client::Client(Config config) : Client(std::move(config), session_transport()) {
  // The first lane is a copy of transport_ and so shares its session with single requests; the
  // other lanes get sessions of their own.
  lanes_.push_back(transport_);
  while (lanes_.size() < kLanes) lanes_.push_back(session_transport());
}

// lanes_ stays empty here, so fly takes its one-at-a-time path and calls the given transport on
// the calling thread only.
Client::Client(Config config, Transport transport)
    : config_(std::move(config)), transport_(std::move(transport)) {}

std::expected<std::string, SyncError> Client::send(net::HttpRequest request,
                                                   std::string_view token) const {
  return send_on(transport_, std::move(request), token);
}

// The result has one entry per request, in request order, whatever order the replies come in. An
// entry whose request never went out keeps the error it is filled with at the start.
std::vector<std::expected<std::string, SyncError>> Client::send_all(
    std::vector<net::HttpRequest> requests, std::string_view token) const {
  std::vector<std::expected<std::string, SyncError>> out(
      requests.size(), std::unexpected(message("the request was not sent")));
  std::vector<Tagged> tagged;
  tagged.reserve(requests.size());
  // The size is read before the element is added, so each tag is the request's index, from 0.
  for (net::HttpRequest& r : requests) tagged.push_back(Tagged{tagged.size(), std::move(r)});
  // Every reply is kept in its place; after a failed one nothing more is sent.
  (void)fly(std::move(tagged), token, [&](std::vector<Arrival>& arrived, const SendMore&) {
    // fly calls this on the calling thread, so `out` needs no lock. A failed reply is stored like
    // any other; fly stops the sending by itself.
    for (Arrival& a : arrived) out[a.tag] = std::move(a.reply);
    return std::expected<void, SyncError>{};
  });
  return out;
}

// Calls `on_arrival` on the calling thread, one call at a time, with one or more replies. They
// come in order of completion, so the tag is the only link to a request. The error returned is the
// first one `on_arrival` gave: a failed reply alone does not make fly fail, so a caller that cares
// must look at the arrivals.
std::expected<void, SyncError> Client::fly(std::vector<Tagged> first, std::string_view token,
                                           const OnArrival& on_arrival) const {
  std::deque<Tagged> waiting(std::make_move_iterator(first.begin()),
                             std::make_move_iterator(first.end()));
  // A failed reply or a failure of `on_arrival` stops the flight: nothing more is sent, but the
  // replies on their way still reach `on_arrival`.
  bool stopped = false;
  std::optional<SyncError> failed;
  const auto take = [&](std::vector<Arrival>& arrived, const SendMore& send_more) {
    auto r = on_arrival(arrived, send_more);
    if (!r && !failed) failed = std::move(r.error());
  };
  // Without a second lane no thread is started: requests go out in order, and one added by
  // `on_arrival` waits at the back of the queue.
  if (lanes_.size() <= 1) {
    const SendMore queue = [&](Tagged more) {
      if (!stopped) waiting.push_back(std::move(more));
    };
    while (!waiting.empty() && !stopped) {
      Tagged next = std::move(waiting.front());
      waiting.pop_front();
      std::vector<Arrival> arrived;
      arrived.push_back(Arrival{next.tag, send(std::move(next.request), token)});
      // Set before `take`, so that requests `on_arrival` adds in answer to a failed reply are
      // dropped by `queue`.
      stopped = !arrived.front().reply.has_value();
      take(arrived, queue);
      stopped = stopped || failed.has_value();
    }
    if (failed) return std::unexpected(std::move(*failed));
    return {};
  }
  // From here on waiting, stopped, arrived, busy and over are shared with the lanes and touched
  // only with this mutex held. `failed` belongs to the calling thread alone.
  std::mutex mutex;
  std::condition_variable work_ready;
  std::condition_variable reply_ready;
  std::vector<Arrival> arrived;
  // Requests taken from `waiting` whose reply is not in `arrived` yet. With both queues empty and
  // busy at 0 the flight is done.
  std::size_t busy = 0;
  bool over = false;
  const auto lane = [&](const Transport& transport) {
    std::unique_lock lock(mutex);
    while (true) {
      work_ready.wait(lock, [&] { return over || !waiting.empty(); });
      // The wait lets an empty queue through only when `over` is set. Until then an idle lane
      // stays, since `on_arrival` may still add requests.
      if (waiting.empty()) return;
      Tagged next = std::move(waiting.front());
      waiting.pop_front();
      // Counted under the same lock that takes the request; otherwise the calling thread could see
      // an empty queue with nothing busy and leave while this request is on its way.
      ++busy;
      // The lock is given up for the length of the request, so that other lanes can take work and
      // the calling thread can handle replies.
      lock.unlock();
      Arrival reply{next.tag, send_on(transport, std::move(next.request), token)};
      lock.lock();
      if (!reply.reply) {
        stopped = true;
        waiting.clear();
      }
      arrived.push_back(std::move(reply));
      --busy;
      reply_ready.notify_one();
    }
  };
  {
    // Declared before `ending` and so destroyed after it: the lanes are told to stop first, then
    // joined. The other way round the join would wait forever on lanes that still wait for work.
    std::vector<std::jthread> side;
    // However this thread leaves (`on_arrival` may throw), the lanes end before they are joined.
    struct Ending {
      std::mutex& mutex;
      std::deque<Tagged>& waiting;
      bool& over;
      std::condition_variable& work_ready;
      ~Ending() {
        const std::lock_guard lock(mutex);
        waiting.clear();
        over = true;
        work_ready.notify_all();
      }
    } const ending{mutex, waiting, over, work_ready};
    // The lanes start in order, one more whenever the requests waiting outnumber the lanes free
    // (the lock held): a few requests keep to the connections the client has open already.
    const auto grow = [&] {
      // side.size() - busy is the number of idle lanes; busy never exceeds the lanes started, so
      // it cannot wrap. With 4 started, 3 busy and 2 waiting, 2 > 1 starts a fifth if lanes_ has
      // one; then 2 > 2 fails and the loop ends.
      while (side.size() < lanes_.size() && waiting.size() > side.size() - busy) {
        // The size is read before the thread is added, so the first thread gets lanes_[0].
        // std::cref makes it use that transport rather than a copy.
        side.emplace_back(lane, std::cref(lanes_[side.size()]));
      }
    };
    // A request added goes to a lane at once, before `on_arrival` goes on with the replies.
    const SendMore queue = [&](Tagged more) {
      const std::lock_guard lock(mutex);
      if (stopped) return;
      waiting.push_back(std::move(more));
      grow();
      work_ready.notify_one();
    };
    {
      const std::lock_guard lock(mutex);
      grow();
    }
    // This thread takes the replies as they come, so that what it does with them overlaps the
    // requests still on their way.
    std::vector<Arrival> taken;
    // Declared after `ending`, so it lets go of the mutex before the destructor of `ending` locks
    // it.
    std::unique_lock lock(mutex);
    while (true) {
      // Wakes for a reply, or when none can come any more; nothing in `arrived` after the wait
      // therefore means the end.
      reply_ready.wait(lock, [&] { return !arrived.empty() || (waiting.empty() && busy == 0); });
      if (arrived.empty()) break;
      // `taken` is empty here, so the swap leaves `arrived` empty for the lanes. Replies that came
      // in meanwhile are handed over together in one call.
      taken.swap(arrived);
      // `on_arrival` may call `queue`, which locks this mutex; std::mutex is not recursive, so
      // holding it here would deadlock.
      lock.unlock();
      take(taken, queue);
      taken.clear();
      lock.lock();
      if (failed) {
        // The loop goes on after this until busy is 0, so writes already on their way still have
        // their answers handed over.
        stopped = true;
        waiting.clear();
      }
    }
  }
  if (failed) return std::unexpected(std::move(*failed));
  return {};
}

// Every tag is 0, because only the ids in the replies matter and not which request they answer. On
// failure the ids gathered so far are not returned; `each_written` is how a caller learns of them.
std::expected<std::vector<std::string>, SyncError> Client::send_conditional(
    std::vector<net::HttpRequest> requests, std::string_view token,
    const EachWritten& each_written) const {
  std::vector<Tagged> tagged;
  tagged.reserve(requests.size());
  for (net::HttpRequest& r : requests) tagged.push_back(Tagged{0, std::move(r)});
  std::vector<std::string> out;
  auto sent = fly(std::move(tagged), token, [&](std::vector<Arrival>& arrived, const SendMore&) {
    return written_ids(arrived, out, each_written);
  });
  if (!sent) return std::unexpected(std::move(sent.error()));
  return out;
}

// The ids of the good replies are added to `out` and handed on before any failure is reported,
// since those rows are already changed on the server. An error from `each_written` takes
// precedence over that of a failed reply, and it is not called without ids.
std::expected<void, SyncError> Client::written_ids(std::vector<Arrival>& arrived,
                                                   std::vector<std::string>& out,
                                                   const EachWritten& each_written) {
  std::optional<SyncError> failed;
  std::vector<std::string> ids;
  for (Arrival& a : arrived) {
    auto keys = a.reply ? keys_of(*a.reply, "id")
                        : std::expected<std::vector<std::string>, SyncError>(
                              std::unexpected(std::move(a.reply.error())));
    if (!keys) {
      if (!failed) failed = std::move(keys.error());
      continue;
    }
    ids.insert(ids.end(), keys->begin(), keys->end());
  }
  out.insert(out.end(), ids.begin(), ids.end());
  if (!ids.empty() && each_written) {
    if (auto r = each_written(ids); !r) return r;
  }
  if (failed) return std::unexpected(std::move(*failed));
  return {};
}

std::expected<std::string, SyncError> Client::send_on(const Transport& transport,
                                                      net::HttpRequest request,
                                                      std::string_view token) const {
  // apikey names the project's key to the Supabase gateway, while the bearer token says which user
  // the row-level rules apply to.
  request.headers.insert(
      request.headers.begin(),
      {{"apikey", config_.anon_key()}, {"Authorization", "Bearer " + std::string(token)}});
  request.timeout = kTimeLimit;
  request.max_body = kMaxBody;
  const auto response = transport(request);
  // No response at all is a Network error; a response with an error status is left to
  // read_response and becomes Http.
  if (!response) return std::unexpected(SyncError{SyncError::Network{response.error()}});
  return read_response(*response);
}

namespace {

// The array of rows a read's reply holds.
std::expected<std::vector<json>, SyncError> rows_of_reply(const std::string& body) {
  // Checked on the text, so a reply over the limits is turned down before json::parse builds a
  // tree from it.
  if (const auto limits = domain::check_json_limits(body); !limits) {
    return std::unexpected(SyncError{SyncError::UnexpectedResponse{limits.error()}});
  }
  json page;
  try {
    page = json::parse(body);
  } catch (const json::exception& e) {
    return std::unexpected(SyncError{SyncError::UnexpectedResponse{e.what()}});
  }
  if (!page.is_array()) {
    return std::unexpected(SyncError{SyncError::UnexpectedResponse{
        std::string("expected an array of rows, found ") + page.type_name()}});
  }
  std::vector<json> rows;
  rows.reserve(page.size());
  // Rows are moved out, not copied. Elements that are no objects stay in; select_all, select_ids
  // and read_then_update drop them themselves.
  for (json& element : page) rows.push_back(std::move(element));
  return rows;
}

net::HttpRequest read_request(std::string url) {
  net::HttpRequest request;
  request.method = "GET";
  request.url = std::move(url);
  request.headers = {{"Accept", "application/json"}};
  return request;
}

}  // namespace

std::expected<std::vector<json>, SyncError> Client::get_rows(std::string url,
                                                             std::string_view token) const {
  auto body = send(read_request(std::move(url)), token);
  if (!body) return std::unexpected(std::move(body.error()));
  return rows_of_reply(*body);
}

std::expected<std::vector<json>, SyncError> Client::select_all(std::string_view table,
                                                               std::string_view token) const {
  // The name goes into the URL unencoded, so only names with a known column list may pass.
  if (!columns::table_columns(table)) {
    return std::unexpected(SyncError{SyncError::UnknownTable{std::string(table)}});
  }
  const std::string key(key_column(table));
  // The order and the gt. filter must use the same key, or a page would not carry on where the
  // last one ended. With full pages, 1200 rows come as 500, 500 and 200, and a fourth, empty page
  // ends the read.
  const std::string first_page = config_.base_url() + "/rest/v1/" + std::string(table) +
                                 "?select=*&order=" + key + ".asc&limit=" +
                                 std::to_string(kPageSize);
  std::vector<json> rows;
  // Each page starts after the last key read, not at a count of rows: a row deleted between two
  // pages would move every later row up by one, and an offset would skip one of them.
  std::optional<std::string> last_key;
  // Reading stops only at an empty page: a server may cap its pages below the size asked for,
  // and taking a short page for the end would hide rows, which a pull would then delete here.
  while (true) {
    auto page = get_rows(
        last_key ? first_page + "&" + key + "=gt." + encode_component(*last_key) : first_page,
        token);
    if (!page) return std::unexpected(std::move(page.error()));
    if (page->empty()) return rows;
    std::optional<std::string> page_last;
    for (json& element : *page) {
      if (!element.is_object()) continue;
      if (const auto found = element.find(key); found != element.end() && found->is_string()) {
        // Overwritten row by row, so it ends as the key of the last row that has one; the
        // ascending order makes that the place to go on from.
        page_last = found->get<std::string>();
      }
      rows.push_back(std::move(element));
    }
    // Without a new key to start after, the next page would be this one again.
    if (!page_last || page_last == last_key) {
      return std::unexpected(SyncError{SyncError::UnexpectedResponse{
          "a page of " + std::string(table) + " ends without a new " + key}});
    }
    last_key = std::move(page_last);
  }
}

std::vector<net::HttpRequest> Client::id_reads(std::string_view table,
                                               const std::vector<std::string>& ids) const {
  // A batch of 100 ids asks for far fewer rows than any server's page cap, so one reply holds
  // every row of its batch.
  std::vector<net::HttpRequest> requests;
  // With batches of 100, 250 ids give the ranges 0-100, 100-200 and 200-250, the end exclusive.
  // read_then_update works out a batch's ids from its place in this order. No ids give no
  // requests.
  for (std::size_t start = 0; start < ids.size(); start += kIdBatch) {
    const std::size_t end = std::min(ids.size(), start + kIdBatch);
    requests.push_back(read_request(config_.base_url() + "/rest/v1/" + std::string(table) +
                                    "?select=*&" + std::string(key_column(table)) + "=in." +
                                    encode_component(id_list(ids, start, end))));
  }
  return requests;
}

// An id without a row on the server is simply absent from the result, which is no error. One
// failed batch fails the whole call.
std::expected<std::vector<json>, SyncError> Client::select_ids(std::string_view table,
                                                               const std::vector<std::string>& ids,
                                                               std::string_view token) const {
  if (!columns::table_columns(table)) {
    return std::unexpected(SyncError{SyncError::UnknownTable{std::string(table)}});
  }
  std::vector<json> rows;
  for (auto& reply : send_all(id_reads(table, ids), token)) {
    if (!reply) return std::unexpected(std::move(reply.error()));
    auto page = rows_of_reply(*reply);
    if (!page) return std::unexpected(std::move(page.error()));
    for (json& element : *page) {
      if (element.is_object()) rows.push_back(std::move(element));
    }
  }
  return rows;
}

std::expected<void, SyncError> Client::post_rows(
    std::string_view table, const std::vector<row::Row>& rows, std::string_view token,
    std::string_view prefer, std::string_view query,
    const std::function<std::expected<void, SyncError>(const std::string&)>& each_reply) const {
  // Every row is checked before anything is sent.
  if (auto checked = columns::scope_rows(table, rows); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  // Rows naming different columns go in separate requests: one request narrows its rows to the
  // columns all of them hold, which would blank the others' values on the server while the
  // snapshot records their full rows as acknowledged.
  std::vector<std::pair<std::vector<std::string>, std::vector<row::Row>>> groups;
  for (const row::Row& r : rows) {
    std::vector<std::string> set = column_set(r);
    // Rows with the columns id,a then id,b then a,id make two groups, the third row joining the
    // first. Groups are sent in the order their first row appears.
    const auto it =
        std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == set; });
    if (it == groups.end()) {
      groups.emplace_back(std::move(set), std::vector<row::Row>{r});
    } else {
      it->second.push_back(r);
    }
  }
  for (const auto& [set, group] : groups) {
    auto shaped = columns::scope_rows(table, group);
    if (!shaped) return std::unexpected(std::move(shaped.error()));
    if (shaped->empty()) continue;
    std::string body = "[";
    for (std::size_t i = 0; i < shaped->size(); ++i) {
      if (i > 0) body += ',';
      body += (*shaped)[i].to_json();
    }
    body += ']';
    net::HttpRequest request;
    request.method = "POST";
    request.url = config_.base_url() + "/rest/v1/" + std::string(table) +
                  "?on_conflict=" + std::string(key_column(table)) +
                  "&columns=" + encode_component(columns::column_list(*shaped)) +
                  std::string(query);
    request.headers = {{"Content-Type", "application/json"}, {"Prefer", std::string(prefer)}};
    request.body = std::move(body);
    // Groups go one after another. If one fails, the later ones are not sent, but those before it
    // stay written.
    auto sent = send(std::move(request), token);
    if (!sent) return std::unexpected(std::move(sent.error()));
    if (auto read = each_reply(*sent); !read) return read;
  }
  return {};
}

std::expected<void, SyncError> Client::upsert(std::string_view table,
                                              const std::vector<row::Row>& rows,
                                              std::string_view token) const {
  // merge-duplicates overwrites a row that has the same key. return=minimal asks for no rows back,
  // so there is nothing to read in the reply.
  return post_rows(table, rows, token, "resolution=merge-duplicates,return=minimal", "",
                   [](const std::string&) -> std::expected<void, SyncError> { return {}; });
}

std::expected<std::vector<std::string>, SyncError> Client::insert_new(
    std::string_view table, const std::vector<row::Row>& rows, std::string_view token) const {
  const std::string key(key_column(table));
  std::vector<std::string> inserted;
  const auto read_keys = [&](const std::string& body) -> std::expected<void, SyncError> {
    auto keys = keys_of(body, key);
    if (!keys) return std::unexpected(std::move(keys.error()));
    inserted.insert(inserted.end(), keys->begin(), keys->end());
    return {};
  };
  // ignore-duplicates leaves an existing row as it is, and the reply lists only the rows inserted.
  // A key missing from the result therefore belongs to a row that was already there.
  auto posted = post_rows(table, rows, token, "resolution=ignore-duplicates,return=representation",
                          "&select=" + key, read_keys);
  if (!posted) return std::unexpected(std::move(posted.error()));
  return inserted;
}

// Deletes by id alone, whatever version the row is at, unlike delete_unchanged. A failed batch
// ends the call, with the batches before it already deleted.
std::expected<void, SyncError> Client::purge(std::string_view table,
                                             const std::vector<std::string>& ids,
                                             std::string_view token) const {
  if (!columns::table_columns(table)) {
    return std::unexpected(SyncError{SyncError::UnknownTable{std::string(table)}});
  }
  for (std::size_t start = 0; start < ids.size(); start += kIdBatch) {
    const std::size_t end = std::min(ids.size(), start + kIdBatch);
    net::HttpRequest request;
    request.method = "DELETE";
    request.url = config_.base_url() + "/rest/v1/" + std::string(table) + "?id=in." +
                  encode_component(id_list(ids, start, end));
    if (auto sent = send(std::move(request), token); !sent) {
      return std::unexpected(std::move(sent.error()));
    }
  }
  return {};
}

// All requests are built before the first is sent, so a row whose columns are refused stops the
// call with nothing written. An id missing from the result was changed or removed by someone else.
std::expected<std::vector<std::string>, SyncError> Client::update_unchanged(
    std::string_view table, const std::vector<std::pair<Version, row::Row>>& rows,
    std::string_view token) const {
  if (!columns::table_columns(table) || key_column(table) != "id") {
    return std::unexpected(SyncError{SyncError::UnknownTable{std::string(table)}});
  }
  std::vector<net::HttpRequest> requests;
  requests.reserve(rows.size());
  for (const auto& [version, r] : rows) {
    auto request = update_request(table, version, r);
    if (!request) return std::unexpected(std::move(request.error()));
    requests.push_back(std::move(*request));
  }
  return send_conditional(std::move(requests), token, {});
}

std::expected<net::HttpRequest, SyncError> Client::update_request(std::string_view table,
                                                                  const Version& version,
                                                                  const row::Row& r) const {
  auto shaped = columns::scope_rows(table, {r});
  if (!shaped) return std::unexpected(std::move(shaped.error()));
  // The filter and the update are one statement on the server: a row moved by another writer
  // between this device's check and this request no longer matches and is left alone.
  net::HttpRequest request;
  request.method = "PATCH";
  // Id a at time 17 gives ?id=eq.a&updated_at=eq.17&select=id. The values need no quotes here:
  // each fills a whole parameter, where version_term puts them inside a list split by commas.
  request.url = config_.base_url() + "/rest/v1/" + std::string(table) + "?id=eq." +
                encode_component(version.id) + "&updated_at=" +
                (version.updated_at ? "eq." + encode_component(*version.updated_at)
                                    : std::string("is.null")) +
                "&select=id";
  // Asking for the rows back, narrowed to their id, lets written_ids tell an update that matched
  // from one that did not: the latter answers with an empty array.
  request.headers = {{"Content-Type", "application/json"}, {"Prefer", "return=representation"}};
  request.body = shaped->front().to_json();
  return request;
}

// Reads the ids in batches, lets `decide` turn each batch into edits, and sends those as
// conditional updates in the same flight, so the writes of one batch overlap the reads of others.
// The result lists the ids actually updated.
std::expected<std::vector<std::string>, SyncError> Client::read_then_update(
    std::string_view table, const std::vector<std::string>& ids, std::string_view token,
    const DecideEdits& decide, const EachWritten& each_written) const {
  if (!columns::table_columns(table) || key_column(table) != "id") {
    return std::unexpected(SyncError{SyncError::UnknownTable{std::string(table)}});
  }
  // Reads carry their batch's number from 1; writes carry 0.
  std::vector<Tagged> reads;
  for (net::HttpRequest& request : id_reads(table, ids)) {
    reads.push_back(Tagged{reads.size() + 1, std::move(request)});
  }
  std::vector<std::string> out;
  const auto arrive = [&](std::vector<Arrival>& arrived,
                          const SendMore& send_more) -> std::expected<void, SyncError> {
    // The batches read first, so that their writes are on their way while the answers of
    // earlier ones are handed on; the answers are handed on whatever else failed.
    std::vector<Arrival> writes;
    std::optional<SyncError> failed;
    const auto decide_batch = [&](Arrival& a) -> std::expected<void, SyncError> {
      if (!a.reply) return std::unexpected(std::move(a.reply.error()));
      auto rows = rows_of_reply(*a.reply);
      if (!rows) return std::unexpected(std::move(rows.error()));
      std::erase_if(*rows, [](const json& element) { return !element.is_object(); });
      // Batch numbers start at 1: with batches of 100 and 250 ids, tag 3 gives start 200, and the
      // end is min(250, 300) = 250.
      const std::size_t start = (a.tag - 1) * kIdBatch;
      const std::vector<std::string> batch(
          ids.begin() + static_cast<std::ptrdiff_t>(start),
          ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), start + kIdBatch)));
      // `decide` gets the ids asked for beside the rows found, so it can tell which ids have no
      // row.
      auto edits = decide(batch, *rows);
      if (!edits) return std::unexpected(std::move(edits.error()));
      for (const auto& [version, r] : *edits) {
        auto request = update_request(table, version, r);
        if (!request) return std::unexpected(std::move(request.error()));
        // Tag 0 brings the answer back to this function as a write. Once the flight has stopped,
        // the request is dropped without an error.
        send_more(Tagged{0, std::move(*request)});
      }
      return {};
    };
    for (Arrival& a : arrived) {
      if (a.tag == 0) {
        writes.push_back(std::move(a));
      } else if (!failed) {
        if (auto decided = decide_batch(a); !decided) failed = std::move(decided.error());
      }
    }
    auto handed_on = written_ids(writes, out, each_written);
    // A failed read or decision is reported ahead of an error in handing on the ids, which has
    // been tried by then.
    if (failed) return std::unexpected(std::move(*failed));
    return handed_on;
  };
  if (auto flown = fly(std::move(reads), token, arrive); !flown) {
    return std::unexpected(std::move(flown.error()));
  }
  return out;
}

std::expected<std::vector<std::string>, SyncError> Client::delete_unchanged(
    std::string_view table, const std::vector<Version>& versions, std::string_view token,
    const EachWritten& each_written) const {
  if (!columns::table_columns(table) || key_column(table) != "id") {
    return std::unexpected(SyncError{SyncError::UnknownTable{std::string(table)}});
  }
  std::vector<net::HttpRequest> requests;
  // The conditions travel in the URL, so the batch size also bounds its length.
  for (std::size_t start = 0; start < versions.size(); start += kVersionBatch) {
    const std::size_t end = std::min(versions.size(), start + kVersionBatch);
    std::string tree = "(";
    for (std::size_t i = start; i < end; ++i) {
      if (i > start) tree += ',';
      // Each row brings its own id and time, so one request can cover rows last seen at different
      // times, and a row that has moved on drops out without holding back the rest.
      tree += version_term(versions[i]);
    }
    tree += ')';
    net::HttpRequest request;
    request.method = "DELETE";
    request.url = config_.base_url() + "/rest/v1/" + std::string(table) +
                  "?or=" + encode_component(tree) + "&select=id";
    request.headers = {{"Prefer", "return=representation"}};
    requests.push_back(std::move(request));
  }
  return send_conditional(std::move(requests), token, each_written);
}

}  // namespace quillmark::sync::client
