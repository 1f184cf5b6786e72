#pragma once
// A small in-memory stand-in for the hosted backend's REST interface, reached through the
// client's injectable HTTP call: paged reads in key order, upserts that merge the columns sent,
// deletes by id list. It logs every request and can answer any one with a scripted fault.

#include <algorithm>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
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
  std::vector<std::string> tokens;
  // Answers a request in place of the store when it returns a value.
  std::function<std::optional<std::expected<net::HttpResponse, std::string>>(
      const net::HttpRequest&, const std::string& what)>
      fault;

  void put(const std::string& table, const json& row) {
    const std::string key = table == "profiles" || table == "game_state"
                                ? row.at("user_id").get<std::string>()
                                : row.at("id").get<std::string>();
    tables[table][key] = row;
  }

  std::expected<net::HttpResponse, std::string> handle(const net::HttpRequest& request) {
    const std::string after = request.url.substr(request.url.find("/rest/v1/") + 9);
    const std::string table = after.substr(0, after.find('?'));
    const std::map<std::string, std::string> query = parse_query(after.substr(after.find('?') + 1));
    const std::string what = request.method + " " + table;
    log.push_back(what);
    for (const auto& [name, value] : request.headers) {
      if (name == "Authorization") tokens.push_back(value);
    }
    if (fault) {
      if (auto answer = fault(request, what)) return *answer;
    }
    auto& rows = tables[table];
    if (request.method == "GET") {
      const auto offset = std::stoul(query.at("offset"));
      const auto limit = std::stoul(query.at("limit"));
      json page = json::array();
      std::size_t i = 0;
      for (const auto& [key, row] : rows) {
        if (i >= offset && i < offset + limit) page.push_back(row);
        ++i;
      }
      return net::HttpResponse{.status = 200, .body = page.dump()};
    }
    if (request.method == "POST") {
      const std::string key = query.at("on_conflict");
      for (const json& row : json::parse(*request.body)) {
        json& stored = rows[row.at(key).get<std::string>()];
        if (!stored.is_object()) stored = json::object();
        for (const auto& [column, value] : row.items()) stored[column] = value;
      }
      return net::HttpResponse{.status = 201};
    }
    if (request.method == "DELETE") {
      std::string list = decode(query.at("id"));
      list = list.substr(4, list.size() - 5);  // in.( ... )
      std::size_t start = 0;
      while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        std::string id = list.substr(start, end - start);
        if (id.size() >= 2 && id.front() == '"') id = id.substr(1, id.size() - 2);
        rows.erase(id);
        start = end + 1;
      }
      return net::HttpResponse{.status = 204};
    }
    return net::HttpResponse{.status = 405};
  }

  std::size_t count(const std::string& what) const {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), what));
  }

 private:
  static std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '%' && i + 2 < text.size()) {
        out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(text[i]);
      }
    }
    return out;
  }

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
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace quillmark::app::sync_driver::testing
