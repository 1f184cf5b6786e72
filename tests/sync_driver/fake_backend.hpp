/*
 * Answers the sync client's HTTP calls from nested maps in memory, so a test can seed rows, run a
 * sync and read back what was stored. A request goes through one handler, which logs it, notes its
 * token, offers it to the fault hook and only then touches the store. Replies carry a version
 * derived from the stored row, and conditional writes compare against the same derivation, so a
 * row changed in between no longer matches. The handler takes no lock, so calls to it must not
 * overlap. A temporary directory that removes itself sits beside the store.
 */
#pragma once
// A small in-memory stand-in for the hosted backend's REST interface, reached through the
// client's injectable HTTP call: pages in key order after a key and reads by id list, upserts that
// merge the columns sent and inserts that leave held keys alone, deletes by id list, and updates
// and deletes conditional on a row's version. A row's version (its `updated_at` in replies) is
// made from its stored values when read, so a test's direct change to `tables` moves it too. It
// logs every request and can answer any one with a scripted fault.

#include <algorithm>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/http_client.hpp"

namespace quillmark::app::sync_driver::testing {

using nlohmann::json;

class FakeBackend {
 public:
  // table -> key -> row
  std::map<std::string, std::map<std::string, json>> tables;
  // "GET tasks", "POST tasks", "DELETE tasks", ...
  std::vector<std::string> log;
  // Whole header values in order of arrival, such as "Bearer fresh-token". A request that the
  // fault hook then refuses has already left its token here.
  std::vector<std::string> tokens;
  // Answers a request in place of the store when it returns a value.
  std::function<std::optional<std::expected<net::HttpResponse, std::string>>(
      const net::HttpRequest&, const std::string& what)>
      fault;

  // Replaces the stored row whole, where a POST merges columns into it, and leaves no entry in the
  // log. The two tables with one row per user are keyed by `user_id`; a row lacking its key column
  // throws.
  void put(const std::string& table, const json& row) {
    const std::string key = table == "profiles" || table == "game_state"
                                ? row.at("user_id").get<std::string>()
                                : row.at("id").get<std::string>();
    tables[table][key] = row;
  }

  std::expected<net::HttpResponse, std::string> handle(const net::HttpRequest& request) {
    // The URL must contain the marker, whose nine characters are skipped:
    // ".../rest/v1/tasks?limit=5" leaves "tasks?limit=5", which is then split into the table and
    // its query.
    const std::string after = request.url.substr(request.url.find("/rest/v1/") + 9);
    const std::string table = after.substr(0, after.find('?'));
    const std::map<std::string, std::string> query = parse_query(after.substr(after.find('?') + 1));
    const std::string what = request.method + " " + table;
    // Logged before the fault hook runs, so refused and failed requests count as sent.
    log.push_back(what);
    for (const auto& [name, value] : request.headers) {
      if (name == "Authorization") tokens.push_back(value);
    }
    if (fault) {
      if (auto answer = fault(request, what)) return *answer;
    }
    // Creates an empty table on first mention, so reading a table no test has filled gives an
    // empty page instead of an error.
    auto& rows = tables[table];
    // Has to come before the paging branch, which would take the same `id` parameter for a "gt."
    // key and then ask for a `limit`.
    if (request.method == "GET" && query.contains("id") &&
        decode(query.at("id")).starts_with("in.")) {
      json found = json::array();
      for (const std::string& id : id_list(query.at("id"))) {
        // Ids without a row are left out of the reply, so it can be shorter than the list asked
        // for.
        if (const auto it = rows.find(id); it != rows.end()) found.push_back(versioned(it->second));
      }
      return net::HttpResponse{.status = 200, .body = found.dump()};
    }
    if (request.method == "GET") {
      // Rows after the key a page names (gt.<key>), in key order.
      const std::string key_name = table == "profiles" || table == "game_state" ? "user_id" : "id";
      const std::optional<std::string> start_after =
          query.contains(key_name) ? std::optional(decode(query.at(key_name)).substr(3))
                                   : std::nullopt;
      const auto limit = std::stoul(query.at("limit"));
      json page = json::array();
      // `upper_bound` starts strictly after the named key, so pages never repeat their last row:
      // with t1, t2 and t3 stored, "gt.t1" and a limit of 1 give t2 alone.
      for (auto it = start_after ? rows.upper_bound(*start_after) : rows.begin();
           it != rows.end() && page.size() < limit; ++it) {
        page.push_back(versioned(it->second));
      }
      return net::HttpResponse{.status = 200, .body = page.dump()};
    }
    if (request.method == "PATCH") {
      const std::string id = decode(query.at("id")).substr(3);  // eq.<id>
      json written = json::array();
      const auto it = rows.find(id);
      // A missing row and a moved version look alike to the caller: status 200 with an empty
      // array. Only a listed id means that the update took place.
      if (it != rows.end() && "eq." + version_of(it->second) == decode(query.at("updated_at"))) {
        // Drops a version set through `put`, so that from here on the version follows the new
        // contents. Kept, it would hide this write from the next version check.
        it->second.erase("updated_at");
        const json given = json::parse(*request.body);
        for (const auto& [column, value] : given.items()) {
          it->second[column] = value;
        }
        written.push_back(json{{"id", id}});
      }
      return net::HttpResponse{.status = 200, .body = written.dump()};
    }
    if (request.method == "DELETE" && query.contains("or")) {
      json deleted = json::array();
      for (const auto& [id, version] : versions_named(decode(query.at("or")))) {
        const auto it = rows.find(id);
        // Pairs are judged one by one: a stale one is skipped while the others are still deleted,
        // and the reply names the rows that really went.
        if (it == rows.end() || version_of(it->second) != version) continue;
        rows.erase(it);
        deleted.push_back(json{{"id", id}});
      }
      return net::HttpResponse{.status = 200, .body = deleted.dump()};
    }
    if (request.method == "POST") {
      const std::string key = query.at("on_conflict");
      bool only_new = false;
      for (const auto& [name, value] : request.headers) {
        if (name == "Prefer") only_new = value.find("ignore-duplicates") != std::string::npos;
      }
      json written = json::array();
      for (const json& row : json::parse(*request.body)) {
        const std::string id = row.at(key).get<std::string>();
        // Must be asked before `rows[id]` below, which would itself create the row and make each
        // key look held.
        if (only_new && rows.contains(id)) continue;
        json& stored = rows[id];
        // A row just created by the lookup is JSON null, and an object is needed before columns
        // can be merged in.
        if (!stored.is_object()) stored = json::object();
        stored.erase("updated_at");
        for (const auto& [column, value] : row.items()) stored[column] = value;
        written.push_back(json{{key, id}});
      }
      if (only_new) return net::HttpResponse{.status = 201, .body = written.dump()};
      return net::HttpResponse{.status = 201};
    }
    if (request.method == "DELETE") {
      for (const std::string& id : id_list(query.at("id"))) rows.erase(id);
      return net::HttpResponse{.status = 204};
    }
    return net::HttpResponse{.status = 405};
  }

  // Matches the whole entry, method and table, so "POST tasks" does not count "PATCH tasks". Each
  // page of a long read counts as one request.
  std::size_t count(const std::string& what) const {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), what));
  }

 private:
  // A row put with an `updated_at` of its own shows that one until it is next written.
  static std::string version_of(const json& row) {
    if (const auto it = row.find("updated_at"); it != row.end() && it->is_string()) {
      return it->get<std::string>();
    }
    // The JSON library keeps object keys sorted, so equal contents give equal versions whatever
    // order the columns were written in. Writing the same values again therefore leaves the
    // version as it was.
    return std::to_string(std::hash<std::string>{}(row.dump()));
  }
  static json versioned(json row) {
    // The right side is evaluated first, before the column is added. Otherwise the hash would
    // cover a null `updated_at` and differ from the one computed on the stored row. `row` is a
    // copy, so the store keeps no derived version.
    row["updated_at"] = version_of(row);
    return row;
  }
  // The (id, version) pairs of an "or=(and(id.eq."a",updated_at.eq."v"),…)" filter.
  static std::vector<std::pair<std::string, std::string>> versions_named(const std::string& tree) {
    std::vector<std::pair<std::string, std::string>> out;
    // Moves `at` to the closing quote of the value it returns, so the next search goes on from
    // there. A backslash is dropped and the character after it taken literally, which lets a value
    // contain a quote.
    const auto quoted_after = [&](std::size_t& at, const std::string& marker) {
      at = tree.find(marker, at);
      if (at == std::string::npos) return std::string();
      std::string value;
      for (at += marker.size(); at < tree.size() && tree[at] != '"'; ++at) {
        if (tree[at] == '\\') ++at;
        value.push_back(tree[at]);
      }
      return value;
    };
    std::size_t at = 0;
    while (true) {
      std::string id = quoted_after(at, "id.eq.\"");
      if (at == std::string::npos) return out;
      std::string version = quoted_after(at, "updated_at.eq.\"");
      if (at == std::string::npos) return out;
      out.emplace_back(std::move(id), std::move(version));
    }
  }
  // The ids of an "in.(…)" filter.
  static std::vector<std::string> id_list(const std::string& value) {
    std::string list = decode(value);
    list = list.substr(4, list.size() - 5);  // in.( ... )
    std::vector<std::string> out;
    std::size_t start = 0;
    // The bound includes the end of the list, so "in.()" yields one empty id, not an empty vector.
    // Commas split even inside quotes, so test ids must contain none.
    while (start <= list.size()) {
      const std::size_t end = std::min(list.find(',', start), list.size());
      std::string id = list.substr(start, end - start);
      if (id.size() >= 2 && id.front() == '"') id = id.substr(1, id.size() - 2);
      out.push_back(std::move(id));
      start = end + 1;
    }
    return out;
  }

  static std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Copies an escape cut short by the end of the text as it stands: "%28t1%29" becomes "(t1)",
      // while a final "%2" stays.
      if (text[i] == '%' && i + 2 < text.size()) {
        out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(text[i]);
      }
    }
    return out;
  }

  // Splits while the values are still encoded, so an escaped "&" inside one cannot end it early. A
  // repeated name keeps its last value, and a name without "=" gets an empty one.
  static std::map<std::string, std::string> parse_query(const std::string& text) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = std::min(text.find('&', start), text.size());
      const std::string pair = text.substr(start, end - start);
      const std::size_t eq = pair.find('=');
      out[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
      start = end + 1;
    }
    return out;
  }
};

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillmark-sync-XXXXXX").string();
    // `mkdtemp` writes the chosen name over the X's in place, hence the mutable string, which
    // afterwards holds the real path.
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which matters in a
    // destructor; a directory that cannot be removed is left behind.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same directory when it went, taking the files from under the remaining
  // owner.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace quillmark::app::sync_driver::testing
