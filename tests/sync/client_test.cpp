/*
 * Drives the client that reads and writes the backend's tables over HTTP, with a scripted function
 * in place of the network. `FakeBackend` records each request and then asks `answer` for the
 * reply; a test sets `answer`, makes a call and compares the recorded methods, URLs, headers and
 * bodies with exact texts. For reads, `page_of` plays a server that pages by key and may send
 * fewer rows than asked for. Address and key checks, reply reading, row versions and
 * percent-encoding need no transport and are tested from tables of cases.
 */
#include "sync/client.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "sync/base64url.hpp"

namespace quillmark::sync::client {
namespace client_test {

using quillmark::testing::base64url;

using nlohmann::json;

constexpr std::string_view kToken = "session-token";

// The tests vary only the middle part, since the role is read from there; the first and last parts
// are fixed texts, and the last is no real signature.
std::string jwt(const std::string& payload) {
  return "eyJhbGciOiJIUzI1NiJ9." + base64url(payload) + ".signature";
}

// Swaps the two letters in which the alphabets differ. Padding is left to the caller.
std::string standard_alphabet(std::string text) {
  for (char& c : text) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  return text;
}

// Records every request and answers from a script.
struct FakeBackend {
  std::vector<net::HttpRequest> requests;
  // An empty 201 is enough for plain writes. Reads and conditional writes need a JSON array, so
  // their tests set an answer of their own.
  std::function<std::expected<net::HttpResponse, std::string>(const net::HttpRequest&)> answer =
      [](const net::HttpRequest&) { return net::HttpResponse{.status = 201}; };

  // The client's transport keeps `this`, so the backend must stay in place for as long as the
  // client is used. Each call makes a new client, but all of them record into the same `requests`.
  Client client() {
    return Client(*Config::create("https://project.example", "anon-key"),
                  [this](const net::HttpRequest& r) {
                    // Recorded before it is answered, so inside `answer` the size of `requests` is
                    // the number of the current request, starting at 1. Several scripts below
                    // choose their reply by it.
                    requests.push_back(r);
                    return answer(r);
                  });
  }
};

net::HttpResponse ok(std::string body) {
  return net::HttpResponse{.status = 200, .body = std::move(body)};
}

// Without a `?` the position wraps to 0 and the whole URL comes back.
std::string query_of(const net::HttpRequest& r) { return r.url.substr(r.url.find('?') + 1); }

// The key a page starts after ("id=gt.…", as encoded), or none on a first page.
std::optional<std::string> after_key(const net::HttpRequest& r, std::string_view key = "id") {
  const std::string q = query_of(r);
  // The leading `&` keeps a search for `id` from matching inside `user_id=gt.`.
  const std::string filter = "&" + std::string(key) + "=gt.";
  const auto at = q.find(filter);
  if (at == std::string::npos) return std::nullopt;
  // Takes everything up to the end of the query, so the key filter has to be its last parameter.
  // The key is returned still percent-encoded.
  return q.substr(at + filter.size());
}

// Row ids whose byte order is their number's order.
std::string row_id(std::size_t i) {
  const std::string digits = std::to_string(i);
  // 7 becomes "00007" and 1234 becomes "01234", so comparing the texts orders them as numbers up
  // to 99999. The `min` keeps the subtraction from wrapping below zero for longer numbers.
  return std::string(5 - std::min<std::size_t>(digits.size(), 5), '0') + digits;
}

// A table served in pages no longer than `cap`, whatever limit is asked for, each the rows
// after the key the request names.
std::string page_of(const net::HttpRequest& r, const std::vector<std::string>& ids,
                    std::size_t cap) {
  const auto after = after_key(r);
  // An offset as well, so that a reader paging by one fails here rather than reading for ever.
  const std::string q = query_of(r);
  const auto offset_at = q.find("offset=");
  // The 7 is the length of "offset=".
  std::size_t skip = offset_at == std::string::npos ? 0 : std::stoul(q.substr(offset_at + 7));
  json page = json::array();
  for (const std::string& id : ids) {
    if (page.size() == cap) break;
    // Strictly after the key, so its own row is not served twice. The key is compared in its
    // encoded form, which works because these ids hold nothing that needs encoding.
    if (after && id <= *after) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    page.push_back(json{{"id", id}});
  }
  return page.dump();
}

std::string page_of(const net::HttpRequest& r, std::size_t count, std::size_t cap) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < count; ++i) ids.push_back(row_id(i));
  return page_of(r, ids, cap);
}

TEST(BackendConfig, AddressMustBeHttpsOrLoopback) {
  struct Case {
    const char* address;
    std::string outcome;  // the stored address, or the error text
  };
  const Case cases[] = {
      {"  https://project.example///  ", "https://project.example"},
      {"https://project.example/base/", "https://project.example/base"},
      {"http://localhost:54321", "http://localhost:54321"},
      {"http://127.0.0.1/", "http://127.0.0.1"},
      {"http://project.example", "The Supabase URL must use https"},
      {"http://localhost.attacker.example", "The Supabase URL must use https"},
      {"http://127.0.0.1@attacker.example", "The Supabase URL must use https"},
      {"ftp://project.example", "The Supabase URL must use https"},
      {"not a url", "Invalid Supabase URL"},
      {"", "Invalid Supabase URL"},
      {"https://", "Invalid Supabase URL"},
  };
  for (const Case& c : cases) {
    const auto config = Config::create(c.address, " anon ");
    const std::string got = config ? config->base_url() : config.error().display();
    EXPECT_EQ(got, c.outcome) << c.address;
    if (config) {
      EXPECT_EQ(config->anon_key(), "anon");
    }
  }
  // With both the address and the key refused, the address is the one reported.
  const auto both_bad = Config::create("http://project.example", "sb_secret_abc");
  ASSERT_FALSE(both_bad.has_value());
  EXPECT_EQ(both_bad.error().display(), "The Supabase URL must use https");
}

TEST(BackendConfig, SecretAndServiceRoleKeysAreRefused) {
  const std::string service = jwt(R"({"role":"service_role","iss":"supabase"})");
  struct Case {
    const char* name;
    std::string key;
    bool secret;
  };
  // The prefix is looked for after trimming blanks. A token counts as secret when its middle part
  // decodes to a JSON object whose role is the text service_role; a part that cannot be read that
  // way does not count. The padded case encodes 25 bytes, one more than a multiple of three, so
  // two `=` complete it.
  const Case cases[] = {
      {"secret prefix", "sb_secret_0123456789", true},
      {"secret prefix after blanks", "  sb_secret_x", true},
      {"service role token", service, true},
      {"standard alphabet with padding",
       "h." + standard_alphabet(base64url(R"({"role":"service_role"}  )")) + "==.s", true},
      {"anon role token", jwt(R"({"role":"anon"})"), false},
      {"publishable key", "sb_publishable_abc", false},
      {"no dot", "plainkey", false},
      {"payload not base64", "h.***.s", false},
      {"payload not json", "h." + base64url("role=service_role") + ".s", false},
      {"role not a text", jwt(R"({"role":["service_role"]})"), false},
      {"payload an array", jwt(R"(["service_role"])"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_secret_key(c.key), c.secret) << c.name;
  }
  // The same check guards the constructor, so no Config comes to hold such a key.
  const auto refused = Config::create("https://project.example", service);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().display(),
            "Refusing a secret or service-role key: the app may only hold the publishable key");
}

TEST(BackendClient, EveryRequestCarriesKeyAndTokenFirst) {
  FakeBackend backend;
  // An empty array ends the read after its first page, so the three calls below make exactly three
  // requests.
  backend.answer = [](const net::HttpRequest&) { return ok("[]"); };
  ASSERT_TRUE(backend.client().select_all("tasks", kToken).has_value());
  ASSERT_TRUE(backend.client().purge("tasks", {"a"}, kToken).has_value());
  ASSERT_TRUE(backend.client().upsert("tasks", {row::Row{{"id", "a"}, {"user_id", "u"}}}, kToken));
  ASSERT_EQ(backend.requests.size(), 3U);
  for (const net::HttpRequest& r : backend.requests) {
    ASSERT_GE(r.headers.size(), 2U);
    // Compared by position: the key comes first and the token second, and what a single kind of
    // request needs follows them.
    EXPECT_EQ(r.headers[0], (std::pair<std::string, std::string>{"apikey", "anon-key"}));
    EXPECT_EQ(r.headers[1],
              (std::pair<std::string, std::string>{"Authorization", "Bearer session-token"}));
    // The token belongs in its header alone, never in the address.
    EXPECT_EQ(r.url.find(kToken), std::string::npos) << r.url;
    EXPECT_EQ(r.timeout, std::chrono::milliseconds(20000));
    EXPECT_TRUE(r.url.starts_with("https://project.example/rest/v1/tasks?")) << r.url;
  }
  EXPECT_EQ(backend.requests[0].method, "GET");
  EXPECT_EQ(backend.requests[0].headers.at(2).second, "application/json");
  EXPECT_EQ(backend.requests[1].method, "DELETE");
  EXPECT_FALSE(backend.requests[1].body.has_value());
}

TEST(BackendClient, TablesAreReadUntilAnEmptyPage) {
  struct Case {
    const char* name;
    std::size_t rows;
    std::size_t server_cap;
    std::vector<std::string> after;  // the key each page starts after, "" for the first
  };
  // Only an empty page ends a read, so 500 rows take two requests. With 250 rows and a cap of 100
  // the pages hold 100, 100, 50 and 0 rows; a reader that took a page shorter than its limit of
  // 500 for the last would stop after the first 100.
  const Case cases[] = {
      {"empty table", 0, 500, {""}},
      {"exactly one page", 500, 500, {"", "00499"}},
      {"several pages", 1234, 500, {"", "00499", "00999", "01233"}},
      {"server caps pages below the limit", 250, 100, {"", "00099", "00199", "00249"}},
  };
  for (const Case& c : cases) {
    FakeBackend backend;
    backend.answer = [&](const net::HttpRequest& r) {
      return ok(page_of(r, c.rows, c.server_cap));
    };
    const auto rows = backend.client().select_all("tasks", kToken);
    ASSERT_TRUE(rows.has_value()) << c.name;
    EXPECT_EQ(rows->size(), c.rows) << c.name;
    std::vector<std::string> after;
    for (const auto& r : backend.requests) {
      const std::string q = query_of(r);
      EXPECT_TRUE(q.starts_with("select=*&order=id.asc&limit=500")) << q;
      EXPECT_EQ(q.find("offset"), std::string::npos) << q;
      after.push_back(after_key(r).value_or(""));
    }
    EXPECT_EQ(after, c.after) << c.name;
  }
}

TEST(BackendClient, ARowDeletedBetweenPagesHidesNoOther) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < 1200; ++i) ids.push_back(row_id(i));
  FakeBackend backend;
  backend.answer = [&](const net::HttpRequest& r) {
    // The page is built before the row goes, so the first reply still holds "00003" while the
    // later ones come from the shortened list.
    auto page = ok(page_of(r, ids, 500));
    // Another device empties its Recently Deleted while this one reads.
    if (backend.requests.size() == 1) ids.erase(ids.begin() + 3);
    return page;
  };
  const auto rows = backend.client().select_all("tasks", kToken);
  ASSERT_TRUE(rows.has_value());
  std::vector<std::string> read;
  for (const json& row : *rows) read.push_back(row.at("id"));
  ASSERT_EQ(read.size(), 1200U);  // the first page still held row 3
  // The second page starts after the key "00499", so it begins with "00500". An offset of 500 into
  // the list, now one row shorter, would begin with "00501" and lose a row.
  EXPECT_EQ(read[500], "00500");
  EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), 1200U);
}

TEST(BackendClient, KeysNeedNoSpellingOfTheirOwnAndAPageMustMoveOn) {
  // A key with characters of the query's own syntax travels encoded.
  FakeBackend awkward;
  awkward.answer = [&](const net::HttpRequest& r) {
    return ok(after_key(r) || awkward.requests.size() > 1 ? "[]" : R"([{"id":"a&b=c, d"}])");
  };
  ASSERT_TRUE(awkward.client().select_all("notes", kToken).has_value());
  ASSERT_EQ(awkward.requests.size(), 2U);
  // Left as they are, the `&` would end the parameter and the rest of the key would be read as
  // another one.
  EXPECT_EQ(after_key(awkward.requests[1]), "a%26b%3Dc%2C%20d");

  struct Case {
    const char* name;
    std::function<std::string(const net::HttpRequest&)> page;
  };
  const Case cases[] = {
      // A server that ignores the filter would serve the first page for ever.
      {"filter ignored", [](const net::HttpRequest&) { return R"([{"id":"a"}])"; }},
      {"rows without a key", [](const net::HttpRequest&) { return R"([{"title":"x"}])"; }},
      {"key not a text", [](const net::HttpRequest&) { return R"([{"id":7}])"; }},
  };
  for (const Case& c : cases) {
    FakeBackend backend;
    // A reader that asks on regardless ends after a few pages rather than never.
    backend.answer = [&](const net::HttpRequest& r) {
      return ok(backend.requests.size() > 3 ? "[]" : c.page(r));
    };
    const auto rows = backend.client().select_all("tasks", kToken);
    ASSERT_FALSE(rows.has_value()) << c.name;
    EXPECT_TRUE(std::holds_alternative<SyncError::UnexpectedResponse>(rows.error().value))
        << c.name;
    // A key that does not advance can be noticed on the second page at the earliest, a missing or
    // unreadable one already on the first.
    EXPECT_LE(backend.requests.size(), 2U) << c.name;
  }
}

TEST(BackendClient, SingletonTablesAreOrderedByUser) {
  // These two tables are keyed by `user_id` instead of `id`, so both the order and the filter for
  // the next page must use that column.
  for (const char* table : {"profiles", "game_state"}) {
    FakeBackend backend;
    backend.answer = [&](const net::HttpRequest& r) {
      // The test on the request count ends the read even if the filter is missing, so a mistake
      // fails the checks below instead of looping.
      return ok(after_key(r, "user_id") || backend.requests.size() > 1 ? "[]"
                                                                       : R"([{"user_id":"u1"}])");
    };
    ASSERT_TRUE(backend.client().select_all(table, kToken).has_value());
    ASSERT_EQ(backend.requests.size(), 2U);
    EXPECT_EQ(query_of(backend.requests.at(0)), "select=*&order=user_id.asc&limit=500");
    EXPECT_EQ(query_of(backend.requests.at(1)),
              "select=*&order=user_id.asc&limit=500&user_id=gt.u1");
  }
}

TEST(BackendClient, PagesAreReadAsArraysOfObjects) {
  struct Case {
    const char* name;
    std::string body;
    std::optional<json> rows;  // none: UnexpectedResponse
  };
  // Inside an array, an element that is not an object is dropped and the others are kept. A body
  // that is not exactly one JSON array is an error, not an empty table. The last case gives its
  // length because a C string would end at the nul byte.
  const Case cases[] = {
      {"number and object", R"( [1, {"id":"a"}] )", json::array({{{"id", "a"}}})},
      {"duplicate name keeps last", R"([{"id":"a","id":"b"}])", json::array({{{"id", "b"}}})},
      {"object", R"({"id":"a"})", std::nullopt},
      {"empty body", "", std::nullopt},
      {"trailing text", "[] x", std::nullopt},
      {"syntax error", "[{]", std::nullopt},
      {"nul byte", std::string("[]\0", 3), std::nullopt},
  };
  for (const Case& c : cases) {
    FakeBackend backend;
    // Accepted bodies come once, as the first page; the request naming a key gets the empty page
    // that ends the read.
    backend.answer = [&](const net::HttpRequest& r) { return ok(after_key(r) ? "[]" : c.body); };
    const auto rows = backend.client().select_all("notes", kToken);
    if (c.rows) {
      ASSERT_TRUE(rows.has_value()) << c.name << ": " << rows.error().display();
      EXPECT_EQ(json(*rows), *c.rows) << c.name;
    } else {
      ASSERT_FALSE(rows.has_value()) << c.name;
      EXPECT_TRUE(std::holds_alternative<SyncError::UnexpectedResponse>(rows.error().value))
          << c.name << ": " << rows.error().display();
    }
  }
}

TEST(BackendClient, AFailedPageFailsTheWholeRead) {
  FakeBackend backend;
  backend.answer = [](const net::HttpRequest& r) -> std::expected<net::HttpResponse, std::string> {
    // The first 500 of 600 rows arrive and the second page fails. The rows already read are not
    // returned, since a caller could not tell a partial list from a table in which the others were
    // deleted.
    if (!after_key(r)) return ok(page_of(r, 600, 500));
    return std::unexpected("connection reset");
  };
  const auto rows = backend.client().select_all("tasks", kToken);
  ASSERT_FALSE(rows.has_value());
  EXPECT_EQ(rows.error().display(), "network error: connection reset");
  EXPECT_FALSE(backend.client().select_all("secrets", kToken).has_value());
}

TEST(BackendClient, UpsertSendsEachColumnSetWhole) {
  FakeBackend backend;
  // Rows a and c have the same columns in a different order, while b has no `due`.
  const std::vector<row::Row> rows = {
      row::Row{{"id", "a"}, {"user_id", "u"}, {"title", "A"}, {"due", "2026-01-01"}},
      row::Row{{"id", "b"}, {"user_id", "u"}, {"title", "B"}},
      row::Row{{"id", "c"}, {"user_id", "u"}, {"due", "2026-02-02"}, {"title", "C"}},
  };
  ASSERT_TRUE(backend.client().upsert("tasks", rows, kToken).has_value());
  // One request for each set of columns. Sent along with a and c, row b would have to say
  // something about `due`; on its own, the request does not name that column at all.
  ASSERT_EQ(backend.requests.size(), 2U);
  const net::HttpRequest& full = backend.requests[0];
  EXPECT_EQ(full.method, "POST");
  EXPECT_EQ(query_of(full), "on_conflict=id&columns=id%2Cuser_id%2Ctitle%2Cdue");
  // Row c is written in the column order of a, the first row of its group.
  EXPECT_EQ(full.body, R"([{"id":"a","user_id":"u","title":"A","due":"2026-01-01"},)"
                       R"({"id":"c","user_id":"u","title":"C","due":"2026-02-02"}])");
  EXPECT_EQ(full.headers.at(2).second, "application/json");
  EXPECT_EQ(full.headers.at(3).second, "resolution=merge-duplicates,return=minimal");
  EXPECT_EQ(query_of(backend.requests[1]), "on_conflict=id&columns=id%2Cuser_id%2Ctitle");
  EXPECT_EQ(backend.requests[1].body, R"([{"id":"b","user_id":"u","title":"B"}])");
}

TEST(BackendClient, UpsertChecksBeforeSending) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<row::Row> rows;
    std::string error;  // empty: success
    std::size_t requests;
    std::string query;
  };
  // The table name is checked even when there are no rows to send. The rows are checked before the
  // first request, so a bad second row also holds back the good first one, and a null user_id
  // counts as missing.
  const Case cases[] = {
      {"no rows", "tasks", {}, "", 0, ""},
      {"no rows, unknown table", "secrets", {}, "secrets is not a table this client writes", 0, ""},
      {"game state keyed by user",
       "game_state",
       {row::Row{{"user_id", "u"}, {"data", json::object()}}},
       "",
       1,
       "on_conflict=user_id&columns=user_id%2Cdata"},
      {"later row without user",
       "tasks",
       {row::Row{{"id", "a"}, {"user_id", "u"}}, row::Row{{"id", "b"}, {"user_id", nullptr}}},
       "tasks: a row is missing user_id, which is not safe to omit",
       0,
       ""},
  };
  for (const Case& c : cases) {
    FakeBackend backend;
    const auto result = backend.client().upsert(c.table, c.rows, kToken);
    EXPECT_EQ(result ? std::string() : result.error().display(), c.error) << c.name;
    ASSERT_EQ(backend.requests.size(), c.requests) << c.name;
    if (c.requests > 0) {
      EXPECT_EQ(query_of(backend.requests[0]), c.query) << c.name;
    }
  }
}

TEST(BackendClient, PurgeSendsBatchesOfAHundredQuotedIds) {
  FakeBackend backend;
  std::vector<std::string> ids;
  for (int i = 0; i < 250; ++i) ids.push_back("id" + std::to_string(i));
  ASSERT_TRUE(backend.client().purge("notes", ids, kToken).has_value());
  ASSERT_EQ(backend.requests.size(), 3U);
  // 250 ids split into 100, 100 and 50, in the order given, so batch b starts with id number b *
  // 100.
  const std::size_t sizes[] = {100, 100, 50};
  for (std::size_t b = 0; b < 3; ++b) {
    const std::string q = query_of(backend.requests[b]);
    // Decoded, the query starts with id=in.("id0", and so on for the other batches.
    EXPECT_TRUE(q.starts_with("id=in.%28%22id" + std::to_string(b * 100) + "%22%2C")) << q;
    std::size_t commas = 0;
    for (std::size_t at = q.find("%2C"); at != std::string::npos; at = q.find("%2C", at + 1)) {
      ++commas;
    }
    // The ids hold no commas themselves, so there is one more id than there are commas.
    EXPECT_EQ(commas + 1, sizes[b]);
  }

  FakeBackend quoting;
  ASSERT_TRUE(quoting.client().purge("notes", {"a", R"(b"c\d)"}, kToken).has_value());
  // Inside the quotes a quote or a backslash gets a backslash before it, and the result is then
  // percent-encoded: %5C%22 stands for the escaped quote and %5C%5C for the doubled backslash.
  EXPECT_EQ(query_of(quoting.requests.at(0)), "id=in.%28%22a%22%2C%22b%5C%22c%5C%5Cd%22%29");

  FakeBackend none;
  // The table is checked before the list, so an unknown one is refused even with no ids. On a
  // known table an empty list succeeds without a request.
  const auto unknown = none.client().purge("secrets", {}, kToken);
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().display(), "secrets is not a table this client writes");
  EXPECT_TRUE(none.client().purge("notes", {}, kToken).has_value());
  EXPECT_TRUE(none.requests.empty());
}

TEST(BackendClient, ARowsVersionIsItsIdAndUpdatedAtAsSent) {
  struct Case {
    json row;
    std::optional<Version> expected;
  };
  // The time is kept character by character, because it goes back to the server in an equality
  // filter. A number becomes its digits, and null or a missing field becomes nullopt, which still
  // is a version. A time that is an object, an id that is not a text or a row that is not an
  // object gives no version.
  const Case cases[] = {
      {{{"id", "a"}, {"updated_at", "2026-03-01T10:00:00.123456+00:00"}},
       Version{"a", "2026-03-01T10:00:00.123456+00:00"}},
      {{{"id", "a"}, {"updated_at", nullptr}}, Version{"a", std::nullopt}},
      {{{"id", "a"}}, Version{"a", std::nullopt}},
      {{{"id", "a"}, {"updated_at", 1772359200123}}, Version{"a", "1772359200123"}},
      {{{"id", "a"}, {"updated_at", {{"at", 1}}}}, std::nullopt},
      {{{"id", 7}, {"updated_at", "2026-03-01"}}, std::nullopt},
      {json::array(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(version_of(c.row), c.expected) << c.row.dump();
}

TEST(BackendClient, ConditionalWritesNameEachRowsVersionInTheirFilter) {
  FakeBackend backend;
  backend.answer = [](const net::HttpRequest& r) {
    // The reply depends on the method alone and not on the ids asked for, which shows below where
    // the returned ids come from.
    return ok(r.method == "PATCH" ? R"([{"id":"a"}])" : R"([{"id":"d1"},{"id":"d3"}])");
  };
  const std::string at = "2026-03-01T10:00:00.5+00:00";
  const auto written = backend.client().update_unchanged(
      "notes",
      {{Version{"a", at}, row::Row{{"id", "a"}, {"user_id", "u"}, {"body", "x"}}},
       {Version{R"(b"c)", std::nullopt}, row::Row{{"id", R"(b"c)"}, {"user_id", "u"}}}},
      kToken);
  ASSERT_TRUE(written) << written.error().display();
  // Each reply names the rows its filter matched.
  EXPECT_EQ(*written, (std::vector<std::string>{"a", "a"}));
  ASSERT_EQ(backend.requests.size(), 2U);
  // Looked up by query, so that the order of the two writes does not matter here.
  std::map<std::string, const net::HttpRequest*> by_query;
  for (const auto& r : backend.requests) by_query[query_of(r)] = &r;
  const auto* first =
      by_query.at("id=eq.a&updated_at=eq.2026-03-01T10%3A00%3A00.5%2B00%3A00&select=id");
  EXPECT_EQ(first->method, "PATCH");
  EXPECT_EQ(first->body, R"({"id":"a","user_id":"u","body":"x"})");
  // Without a time the filter asks for null, since an equality test does not match null. The id is
  // not quoted here, as it is in the lists of ids, but only percent-encoded.
  EXPECT_TRUE(by_query.contains("id=eq.b%22c&updated_at=is.null&select=id"));
  for (const auto& r : backend.requests) {
    // The ids of the rows written come from the reply, so the server must be asked to send the
    // rows back.
    EXPECT_NE(std::find(r.headers.begin(), r.headers.end(),
                        std::pair<std::string, std::string>{"Prefer", "return=representation"}),
              r.headers.end());
  }

  FakeBackend deleting;
  deleting.answer = backend.answer;
  std::vector<Version> versions;
  for (int i = 0; i < 120; ++i) versions.push_back(Version{"d" + std::to_string(i), at});
  versions.push_back(Version{R"(q"\)", std::nullopt});
  const auto deleted = deleting.client().delete_unchanged("notes", versions, kToken);
  ASSERT_TRUE(deleted);
  // 121 versions go out as 50, 50 and 21; each of the three replies names two ids, which makes
  // six.
  EXPECT_EQ(deleted->size(), 6U);
  ASSERT_EQ(deleting.requests.size(), 3U);
  // Through a transport of their own, the requests go one after another in order.
  std::vector<std::string> queries;
  for (const auto& r : deleting.requests) queries.push_back(query_of(r));
  // Each version is an `and` of its id and its time, and the request joins them with `or`. An id
  // therefore matches only together with its own time, not with that of another row.
  EXPECT_TRUE(queries[0].starts_with(
      "or=" + encode_component("(and(id.eq.\"d0\",updated_at.eq.\"" + at + "\"),")));
  EXPECT_TRUE(queries[2].ends_with(encode_component(R"(,and(id.eq."q\"\\",updated_at.is.null)))") +
                                   "&select=id"))
      << queries[2];
  for (const std::string& q : queries) {
    std::size_t terms = 0;
    // Each version contributes one `and(`, so counting its encoded form counts the versions in a
    // request.
    for (std::size_t p = q.find("and%28"); p != std::string::npos; p = q.find("and%28", p + 1)) {
      ++terms;
    }
    EXPECT_TRUE(terms == 50 || terms == 21) << terms;
  }

  // A reply that does not list keys is an error, not rows written.
  FakeBackend odd;
  odd.answer = [](const net::HttpRequest&) { return ok(R"({"id":"a"})"); };
  EXPECT_FALSE(odd.client().delete_unchanged("notes", {Version{"a", at}}, kToken));
  // Refused for its table although there is nothing to write.
  EXPECT_FALSE(odd.client().update_unchanged("profiles", {}, kToken));
}

// The rows read batch by batch, each batch's edits decided from its rows and written on
// condition, and every answer's ids handed on as it comes; a failed write stops the requests
// not sent yet, and the ids answered before it are still handed on.
TEST(BackendClient, ReadsThenWritesEachBatchOnCondition) {
  const std::string at = "2026-03-01T10:00:00.5+00:00";
  std::vector<std::string> ids;
  for (int i = 0; i < 150; ++i) ids.push_back("r" + std::to_string(i));
  struct Case {
    const char* what;
    // The write answered 500 (none when every write is answered).
    std::optional<std::string> failing;
    // The edits go out in the order r0, r3, r6 and so on, which makes r27 the tenth. That write is
    // sent and fails, and the forty after it are not sent.
    std::size_t writes_sent;
    // One less than the writes that were answered with success, because r3's write succeeds
    // without matching a row: 50 - 1 = 49, and 9 - 1 = 8 when the tenth fails.
    std::size_t ids_handed_on;
  };
  // Rows r0, r3, r6, ... are edited (50 of them); the server holds no r1 and moved r3 since.
  const Case cases[] = {
      {"every write answered", std::nullopt, 50, 49},
      {"the tenth write failing", "r27", 10, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeBackend backend;
    backend.answer =
        [&](const net::HttpRequest& r) -> std::expected<net::HttpResponse, std::string> {
      const std::string q = query_of(r);
      if (r.method == "GET") {
        json rows = json::array();
        for (const std::string& id : ids) {
          // The quotes are part of the search, so that r1 is not found inside "r10".
          if (id != "r1" && q.find(encode_component("\"" + id + "\"")) != std::string::npos) {
            rows.push_back({{"id", id}, {"updated_at", at}});
          }
        }
        return ok(rows.dump());
      }
      // The query of a write starts with "id=eq.", six characters, and the id runs from there to
      // the next `&`.
      const std::string id = q.substr(6, q.find('&') - 6);
      if (c.failing && id == *c.failing) return net::HttpResponse{.status = 500};
      // An empty list means that the filter matched no row. That is no error, but the id must not
      // be reported as written.
      return ok(id == "r3" ? "[]" : json::array({{{"id", id}}}).dump());
    };
    std::vector<std::vector<std::string>> batches;
    std::vector<std::string> handed_on;
    const auto written = backend.client().read_then_update(
        "notes", ids, kToken,
        [&](const std::vector<std::string>& batch, std::vector<json>& rows)
            -> std::expected<std::vector<std::pair<Version, row::Row>>, SyncError> {
          // `batch` holds the ids asked for and `rows` what the server had, so r1 is in the first
          // but not in the second.
          batches.push_back(batch);
          std::vector<std::pair<Version, row::Row>> edits;
          for (const json& held : rows) {
            const std::string id = held.at("id").get<std::string>();
            if (std::stoi(id.substr(1)) % 3 == 0) {
              // The version comes from the row just read, which ties the write to that state of
              // it.
              edits.emplace_back(*version_of(held), row::Row{{"id", id}, {"user_id", "u"}});
            }
          }
          return edits;
        },
        [&](const std::vector<std::string>& done) -> std::expected<void, SyncError> {
          handed_on.insert(handed_on.end(), done.begin(), done.end());
          return {};
        });
    // This holds for the failing case too: r27 belongs to the first batch, yet the second batch
    // was still read and decided, and just its writes were held back.
    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].size(), 100U);
    EXPECT_EQ(batches[1].front(), "r100");
    std::size_t writes = 0;
    for (const auto& r : backend.requests) writes += r.method == "PATCH" ? 1U : 0U;
    EXPECT_EQ(writes, c.writes_sent);
    EXPECT_EQ(handed_on.size(), c.ids_handed_on);
    EXPECT_EQ(std::find(handed_on.begin(), handed_on.end(), "r3"), handed_on.end());
    if (c.failing) {
      ASSERT_FALSE(written);
      EXPECT_EQ(written.error().display(), (SyncError{SyncError::Http{500, ""}}.display()));
    } else {
      ASSERT_TRUE(written) << written.error().display();
      // On success the result lists the same ids, in the same order, as were handed on along the
      // way.
      EXPECT_EQ(*written, handed_on);
    }
  }
}

TEST(BackendClient, PurgeStopsAtTheFirstRefusedBatch) {
  FakeBackend backend;
  backend.answer = [&](const net::HttpRequest&) {
    // The second request gets the 500. 300 ids make three batches, so a third request would show
    // that the client went on after the refusal.
    return net::HttpResponse{
        .status = static_cast<std::uint16_t>(backend.requests.size() == 2 ? 500 : 204)};
  };
  const auto result = backend.client().purge("tasks", std::vector<std::string>(300, "x"), kToken);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(backend.requests.size(), 2U);
}

TEST(BackendClient, RepliesBecomeBodiesOrErrors) {
  using Body = net::HttpResponse::Body;
  const std::string page(1000, 'p');
  struct Case {
    const char* name;
    net::HttpResponse response;
    std::string outcome;  // the body, or the error's display text
    bool failed;
  };
  // The error text is the reply's `message` when that is a text, otherwise the body, cut after 200
  // characters. The cut counts characters and not bytes: 199 letters and an é make 200, so the é
  // stays whole and the `!` goes. A body that was too large or broke off is an error even with
  // status 200, and so is one that is not UTF-8.
  const Case cases[] = {
      {"success", {.status = 204, .body = "done"}, "done", false},
      {"json message",
       {.status = 409, .body = R"({"message":"duplicate key"})"},
       "HTTP 409: duplicate key",
       true},
      {"html page cut", {.status = 502, .body = page}, "HTTP 502: " + std::string(200, 'p'), true},
      {"message not a text",
       {.status = 400, .body = R"({"message":5})"},
       R"(HTTP 400: {"message":5})",
       true},
      {"cut never splits a character",
       {.status = 500, .body = std::string(199, 'a') + "é!"},
       "HTTP 500: " + std::string(199, 'a') + "é",
       true},
      {"redirect is not followed",
       {.status = 302, .body = "", .redirect_to = "https://other.example/"},
       "HTTP 302: ",
       true},
      {"too large",
       {.status = 200, .body = "", .body_state = Body::TooLarge, .body_problem = "too big"},
       "unexpected response: too big",
       true},
      {"dropped while reading",
       {.status = 200, .body = "", .body_state = Body::Broken, .body_problem = "reset"},
       "unexpected response: reset",
       true},
      {"not utf-8",
       {.status = 200, .body = "\xFF\xFE"},
       "unexpected response: the reply is not valid UTF-8",
       true},
  };
  for (const Case& c : cases) {
    const auto result = read_response(c.response);
    EXPECT_EQ(!result.has_value(), c.failed) << c.name;
    EXPECT_EQ(result ? *result : result.error().display(), c.outcome) << c.name;
  }
}

TEST(BackendClient, QueryValuesArePercentEncoded) {
  // Letters, digits and the marks - . _ ~ stay as they are. Everything else is encoded byte by
  // byte, so é, two bytes in UTF-8, becomes two groups, and a blank becomes %20 and not a plus.
  const std::map<std::string, std::string> cases = {
      {"aZ09-._~", "aZ09-._~"}, {"a b", "a%20b"},         {"(\"a\",b)", "%28%22a%22%2Cb%29"},
      {"é", "%C3%A9"},          {"/?&=", "%2F%3F%26%3D"}, {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(encode_component(text), encoded) << text;
}

}  // namespace client_test
}  // namespace quillmark::sync::client
