// The backend client against PostgreSQL behind the REST front: paging, upserts per column set,
// deletes, writes conditional on the version read, row-level security between accounts, refused
// tokens, and faults on the wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sync/client.hpp"
#include "sync/sign_in_service.hpp"
#include "sync_backend/backend_device.hpp"

namespace quillmark::testing {
namespace client_backend_test {

using sync::client::Client;
using sync::row::Row;

Row task_row(const std::string& id, const std::string& user, Json title = "Essay") {
  return Row{{"id", id}, {"user_id", user}, {"title", std::move(title)}};
}

// Ids are unique across accounts, as the program's random ids are: a key held by another
// account is refused, not shared.
std::vector<Row> task_rows(const std::string& user, int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%05d", i);
    rows.push_back(task_row(user + "-t" + number, user, "task " + std::to_string(i)));
  }
  return rows;
}

std::vector<std::string> ids_of(const std::vector<Json>& rows) {
  std::vector<std::string> out;
  for (const Json& r : rows) out.push_back(r.at("id").get<std::string>());
  return out;
}

// The query of every logged request of one method, in order.
std::vector<std::string> queries(const Json& log, const std::string& method) {
  std::vector<std::string> out;
  for (const Json& e : log) {
    if (e.at("method") == method) out.push_back(e.at("query").get<std::string>());
  }
  return out;
}

class ClientBackend : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (HasFatalFailure()) return;
    account = std::make_unique<Account>(*backend, fresh_user("client"));
    client = std::make_unique<Client>(account->client());
    token = *account->token(false);
  }
  void TearDown() override {
    if (backend != nullptr) backend->clear_faults();
  }

  std::unique_ptr<Account> account;
  std::unique_ptr<Client> client;
  std::string token;
};

// Reading ends only at an empty page, so a server that caps its pages below 500 loses no rows;
// each page starts after the last key read.
TEST_F(ClientBackend, ReadsPageByPageUntilAnEmptyPage) {
  struct Case {
    int rows;
    std::vector<std::size_t> page_ends;  // the rows whose key the next page starts after
  };
  for (const Case& c :
       {Case{0, {}}, Case{499, {498}}, Case{500, {499}}, Case{1234, {499, 999, 1233}}}) {
    SCOPED_TRACE(c.rows);
    Account own(*backend, fresh_user("paging"));
    const std::string t = *own.token(false);
    const auto written = client->upsert("tasks", task_rows(own.user_id(), c.rows), t);
    ASSERT_TRUE(written) << written.error().display();
    backend->clear_logs();

    const auto rows = client->select_all("tasks", t);

    ASSERT_TRUE(rows) << rows.error().display();
    ASSERT_EQ(rows->size(), static_cast<std::size_t>(c.rows));
    const auto ids = ids_of(*rows);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    std::vector<std::string> expected = {"select=*&order=id.asc&limit=500"};
    for (const std::size_t end : c.page_ends) {
      expected.push_back("select=*&order=id.asc&limit=500&id=gt." + ids.at(end));
    }
    EXPECT_EQ(queries(backend->rest_log(), "GET"), expected);
  }
}

TEST_F(ClientBackend, ProfilesAndGameStateAreReadInUserOrderAndWrittenByUser) {
  ASSERT_TRUE(client->upsert("game_state",
                             {Row{{"user_id", account->user_id()}, {"data", {{"xp", 5}}}}}, token));
  ASSERT_TRUE(client->upsert("game_state",
                             {Row{{"user_id", account->user_id()}, {"data", {{"xp", 9}}}}}, token));
  backend->clear_logs();
  const auto rows = client->select_all("game_state", token);
  ASSERT_TRUE(rows) << rows.error().display();
  ASSERT_EQ(rows->size(), 1U);
  EXPECT_EQ(rows->at(0).at("data"), (Json{{"xp", 9}}));
  EXPECT_EQ(queries(backend->rest_log(), "GET"),
            (std::vector<std::string>{
                "select=*&order=user_id.asc&limit=500",
                "select=*&order=user_id.asc&limit=500&user_id=gt." + account->user_id()}));
}

TEST_F(ClientBackend, AnUpsertWritesEachRowWithExactlyTheColumnsItCarries) {
  const std::string u = account->user_id();
  const std::string a = u + "-a";
  const std::string b = u + "-b";
  ASSERT_TRUE(client->upsert("tasks",
                             {Row{{"id", a},
                                  {"user_id", u},
                                  {"title", "Essay"},
                                  {"estimate_minutes", 45},
                                  {"subtasks", Json::array({"x"})}}},
                             token));
  // Rows of different column sets go in requests of their own: a column one row lacks keeps
  // its stored value, a column sent as null is cleared, and no row loses a value it sent.
  backend->clear_logs();
  ASSERT_TRUE(
      client->upsert("tasks",
                     {Row{{"id", a}, {"user_id", u}, {"title", "Essay v2"}, {"subtasks", nullptr}},
                      Row{{"id", b},
                          {"user_id", u},
                          {"title", "Lab"},
                          {"subtasks", nullptr},
                          {"estimate_minutes", 10}}},
                     token));
  EXPECT_EQ(queries(backend->rest_log(), "POST"),
            (std::vector<std::string>{
                "on_conflict=id&columns=id%2Cuser_id%2Ctitle%2Csubtasks",
                "on_conflict=id&columns=id%2Cuser_id%2Ctitle%2Csubtasks%2Cestimate_minutes"}));

  const auto rows = client->select_all("tasks", token);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2U);
  EXPECT_EQ(rows->at(0).at("title"), "Essay v2");
  EXPECT_EQ(rows->at(0).at("estimate_minutes"), 45);
  EXPECT_TRUE(rows->at(0).at("subtasks").is_null());
  EXPECT_EQ(rows->at(1).at("estimate_minutes"), 10);
}

TEST_F(ClientBackend, ValuesComeBackAsTheyWereSent) {
  const std::string u = account->user_id();
  const Json title = "Ünïcode \"quoted\" \\ back\nslash / \u0001 😀";
  const Json subtasks = Json::array({Json{{"id", "s1"}, {"title", "Read"}, {"done", true}}});
  ASSERT_TRUE(client->upsert("tasks",
                             {Row{{"id", u + "-v"},
                                  {"user_id", u},
                                  {"title", title},
                                  {"subtasks", subtasks},
                                  {"estimate_minutes", 17.5},
                                  {"done", false}}},
                             token));
  const auto rows = client->select_all("tasks", token);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1U);
  EXPECT_EQ(rows->at(0).at("title"), title);
  EXPECT_EQ(rows->at(0).at("subtasks"), subtasks);
  EXPECT_EQ(rows->at(0).at("estimate_minutes"), 17.5);
  EXPECT_EQ(rows->at(0).at("done"), false);
}

TEST_F(ClientBackend, PurgeDeletesInBatchesOfAHundredAndReadsAwkwardIds) {
  const std::string u = account->user_id();
  std::vector<Row> rows = task_rows(u, 250);
  for (const std::string tail : {"q\"uote", "back\\slash", "com,ma", "(paren)", "sp ace", "ünï"}) {
    rows.push_back(task_row(u + tail, u));
  }
  rows.push_back(task_row(u + "-keep", u));
  ASSERT_TRUE(client->upsert("tasks", rows, token));

  std::vector<std::string> ids;
  for (const Row& r : rows) ids.push_back(r.find("id")->get<std::string>());
  ids.pop_back();  // "keep"
  backend->clear_logs();
  ASSERT_TRUE(client->purge("tasks", ids, token));

  std::vector<std::size_t> batch_sizes;
  std::vector<std::string> deleted;
  for (const Json& e : backend->rest_log()) {
    ASSERT_EQ(e.at("method"), "DELETE");
    batch_sizes.push_back(e.at("ids").size());
    for (const Json& id : e.at("ids")) deleted.push_back(id.get<std::string>());
  }
  EXPECT_EQ(batch_sizes, (std::vector<std::size_t>{100, 100, 56}));
  EXPECT_EQ(deleted, ids);
  const auto left = client->select_all("tasks", token);
  ASSERT_TRUE(left);
  EXPECT_EQ(ids_of(*left), std::vector<std::string>{u + "-keep"});
}

TEST_F(ClientBackend, ReadsExactlyTheNamedRowsInBatchesOfAHundred) {
  const std::string u = account->user_id();
  std::vector<Row> rows = task_rows(u, 230);
  rows.push_back(task_row(u + "q\"uote,(paren)", u));
  ASSERT_TRUE(client->upsert("tasks", rows, token));
  std::vector<std::string> wanted;
  for (std::size_t i = 0; i < rows.size(); i += 2) {
    wanted.push_back(rows[i].find("id")->get<std::string>());
  }
  wanted.push_back(u + "-never-written");
  Account other(*backend, fresh_user("other"));

  backend->clear_logs();
  const auto seen = client->select_ids("tasks", wanted, token);
  const auto theirs = client->select_ids("tasks", wanted, *other.token(false));
  ASSERT_TRUE(seen);
  ASSERT_TRUE(theirs);
  std::vector<std::size_t> batch_sizes;
  for (const Json& e : backend->rest_log()) batch_sizes.push_back(e.at("ids").size());
  // The batches of one read go side by side, so they may arrive in either order.
  std::sort(batch_sizes.begin(), batch_sizes.end());
  EXPECT_EQ(batch_sizes, (std::vector<std::size_t>{17, 17, 100, 100}));
  auto got = ids_of(*seen);
  std::sort(got.begin(), got.end());
  auto expected = wanted;
  expected.pop_back();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(theirs->empty());
}

TEST_F(ClientBackend, ConditionalWritesLandOnlyOnTheVersionRead) {
  // Rows read, then some moved or deleted by another writer before the conditional write: only
  // the rows still at the version read are written (or deleted), in either kind of write.
  struct Case {
    const char* tail;
    const char* meanwhile;  // SQL run on the row after the read, or none
    bool lands;
  };
  const Case cases[] = {
      {"-same", nullptr, true},
      {"q\"uote,(paren) back\\slash.dot:colon", nullptr, true},
      {"-moved", "UPDATE tasks SET title = '\"Elsewhere\"' WHERE id = %s", false},
      {"-touched", "UPDATE tasks SET title = title WHERE id = %s", false},
      {"-gone", "DELETE FROM tasks WHERE id = %s", false},
  };
  const std::string u = account->user_id();
  Account other(*backend, fresh_user("other"));
  const std::string theirs = other.user_id() + "-theirs";
  ASSERT_TRUE(other.client().upsert("tasks", {task_row(theirs, other.user_id(), "Theirs")},
                                    *other.token(false)));
  const auto their_rows = other.client().select_ids("tasks", {theirs}, *other.token(false));
  ASSERT_TRUE(their_rows);
  ASSERT_EQ(their_rows->size(), 1U);
  const auto their_version = sync::client::version_of(their_rows->front());
  ASSERT_TRUE(their_version && their_version->updated_at);

  for (const bool deleting : {false, true}) {
    SCOPED_TRACE(deleting ? "delete" : "update");
    const std::string round = deleting ? "-d" : "-u";
    std::vector<std::string> ids;
    std::vector<Row> rows;
    for (const Case& c : cases) {
      ids.push_back(u + round + c.tail);
      rows.push_back(task_row(ids.back(), u, "As agreed"));
    }
    ASSERT_TRUE(client->upsert("tasks", rows, token));
    const auto read = client->select_ids("tasks", ids, token);
    ASSERT_TRUE(read);
    std::map<std::string, sync::client::Version> versions;
    for (const Json& row : *read) {
      const auto v = sync::client::version_of(row);
      ASSERT_TRUE(v && v->updated_at);
      versions[v->id] = *v;
    }
    ASSERT_EQ(versions.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (cases[i].meanwhile != nullptr)
        backend->owner_sql(cases[i].meanwhile, Json::array({ids[i]}));
    }

    std::vector<std::string> expected;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (cases[i].lands) expected.push_back(ids[i]);
    }
    std::vector<std::string> done;
    if (deleting) {
      std::vector<sync::client::Version> wanted;
      for (const std::string& id : ids) wanted.push_back(versions.at(id));
      wanted.push_back(*their_version);
      auto deleted = client->delete_unchanged("tasks", wanted, token);
      ASSERT_TRUE(deleted) << deleted.error().display();
      done = *deleted;
    } else {
      std::vector<std::pair<sync::client::Version, Row>> wanted;
      for (const std::string& id : ids) {
        wanted.emplace_back(versions.at(id), task_row(id, u, "Written here"));
      }
      wanted.emplace_back(*their_version, task_row(theirs, other.user_id(), "Written here"));
      auto written = client->update_unchanged("tasks", wanted, token);
      ASSERT_TRUE(written) << written.error().display();
      done = *written;
    }
    std::sort(done.begin(), done.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(done, expected);

    std::map<std::string, Json> held;
    for (const Json& row : backend->rows_of("tasks", u)) {
      held[row.at("id").get<std::string>()] = row.at("title");
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(ids[i]);
      const auto it = held.find(ids[i]);
      if (std::string(cases[i].tail) == "-gone" || (deleting && cases[i].lands)) {
        EXPECT_EQ(it, held.end());
      } else {
        ASSERT_NE(it, held.end());
        const char* title = cases[i].lands                           ? "Written here"
                            : std::string(cases[i].tail) == "-moved" ? "Elsewhere"
                                                                     : "As agreed";
        EXPECT_EQ(it->second, title);
      }
    }
    // The other account's row, named with its own version, is out of reach.
    const auto them = backend->rows_of("tasks", other.user_id());
    ASSERT_EQ(them.size(), 1U);
    EXPECT_EQ(them[0].at("title"), "Theirs");
  }
}

TEST_F(ClientBackend, AnInsertOfNewRowsLeavesEveryHeldKeyAsItIs) {
  const std::string u = account->user_id();
  ASSERT_TRUE(client->upsert("tasks", {task_row(u + "-held", u, "On the server")}, token));
  Account other(*backend, fresh_user("other"));
  const std::string theirs = other.user_id() + "-theirs";
  ASSERT_TRUE(other.client().upsert("tasks", {task_row(theirs, other.user_id(), "Theirs")},
                                    *other.token(false)));

  const auto inserted =
      client->insert_new("tasks",
                         {task_row(u + "-held", u, "Blind"), task_row(u + "-new", u, "New"),
                          task_row(theirs, u, "Planted")},
                         token);
  ASSERT_TRUE(inserted) << inserted.error().display();
  EXPECT_EQ(*inserted, std::vector<std::string>{u + "-new"});
  const auto mine = client->select_all("tasks", token);
  ASSERT_TRUE(mine);
  ASSERT_EQ(ids_of(*mine), (std::vector<std::string>{u + "-held", u + "-new"}));
  EXPECT_EQ(mine->at(0).at("title"), "On the server");
  EXPECT_EQ(backend->rows_of("tasks", other.user_id()).at(0).at("title"), "Theirs");
}

TEST_F(ClientBackend, RowLevelSecurityKeepsEachAccountToItsOwnRows) {
  const std::string a = account->user_id();
  const std::string mine1 = a + "-1";
  const std::string mine2 = a + "-2";
  ASSERT_TRUE(client->upsert("tasks", {task_row(mine1, a), task_row(mine2, a)}, token));
  Account other(*backend, fresh_user("other"));
  const std::string other_token = *other.token(false);

  const auto seen = client->select_all("tasks", other_token);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->empty());

  struct Case {
    const char* what;
    Row row;
  };
  for (const Case& c :
       {Case{"rewrite another account's row", task_row(mine1, other.user_id(), "Taken")},
        Case{"write a row in another account's name",
             task_row(other.user_id() + "-new", a, "Planted")}}) {
    SCOPED_TRACE(c.what);
    const auto refused = client->upsert("tasks", {c.row}, other_token);
    ASSERT_FALSE(refused);
    const auto* http = std::get_if<sync::client::SyncError::Http>(&refused.error().value);
    ASSERT_NE(http, nullptr) << refused.error().display();
    EXPECT_EQ(http->status, 403);
    EXPECT_NE(http->message.find("row-level security"), std::string::npos) << http->message;
    EXPECT_FALSE(refused.error().is_auth());
  }
  // A delete of another account's ids succeeds and removes nothing.
  ASSERT_TRUE(client->purge("tasks", {mine1, mine2}, other_token));
  const auto mine = client->select_all("tasks", token);
  ASSERT_TRUE(mine);
  EXPECT_EQ(ids_of(*mine), (std::vector<std::string>{mine1, mine2}));
  EXPECT_EQ(mine->at(0).at("title"), "Essay");
}

TEST_F(ClientBackend, ABatchWithOneRefusedRowWritesNothing) {
  const std::string a = account->user_id();
  const auto refused = client->upsert(
      "tasks", {task_row(a + "-fine", a), task_row(a + "-foreign", "someone-else")}, token);
  ASSERT_FALSE(refused);
  const auto rows = client->select_all("tasks", token);
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
}

TEST_F(ClientBackend, RefusedTokensAreAuthenticationFailures) {
  const auto now = wall_seconds();
  const auto claims = [&](std::int64_t exp) {
    return Json{{"sub", account->user_id()}, {"sid", "s"}, {"exp", exp}};
  };
  struct Case {
    const char* what;
    std::string token;
  };
  // Numbers no clock reaches: the token never expires unless they are refused.
  const auto endless = [&](const std::string& exp) {
    return signed_token_text(
        R"({"sub":")" + account->user_id() + R"(","sid":"s","exp":)" + exp + "}",
        backend->secret());
  };
  const Case cases[] = {
      {"expired", signed_token(claims(now - 5), backend->secret())},
      {"expiry NaN", endless("NaN")},
      {"expiry Infinity", endless("Infinity")},
      {"expiry past the largest number", endless("1e999")},
      {"expiry of 401 digits", endless("1" + std::string(400, '0'))},
      {"signed with another secret", signed_token(claims(now + 60), "not-the-secret")},
      {"not a token", "garbage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rows = client->select_all("tasks", c.token);
    ASSERT_FALSE(rows);
    const auto* http = std::get_if<sync::client::SyncError::Http>(&rows.error().value);
    ASSERT_NE(http, nullptr) << rows.error().display();
    EXPECT_EQ(http->status, 401);
    EXPECT_TRUE(rows.error().is_auth()) << rows.error().display();
  }
}

TEST_F(ClientBackend, ARefusedTokenIsReplacedByAFreshOne) {
  ASSERT_TRUE(client->select_all("tasks", token));
  backend->expire_seen_tokens();
  const auto refused = client->select_all("tasks", token);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().is_auth());
  // The cached token is still fresh by its own clock; only a forced refresh replaces it.
  EXPECT_EQ(*account->token(false), token);
  const std::string fresh = *account->token(true);
  EXPECT_NE(fresh, token);
  EXPECT_TRUE(client->select_all("tasks", fresh));
}

TEST_F(ClientBackend, FaultsOnTheWireBecomeTheMatchingErrors) {
  enum class Kind { Network, Http, Unexpected };
  struct Case {
    const char* what;
    Json rule;
    Kind kind;
    std::uint16_t status = 0;
    std::string message;
  };
  const std::string html = "<html>" + std::string(994, 'x');
  const Case cases[] = {
      {"dropped before the reply", {{"drop", "before"}}, Kind::Network},
      {"dropped inside the body", {{"drop", "during"}}, Kind::Unexpected},
      {"a body over 8 MiB", {{"oversize", 9 * 1024 * 1024}}, Kind::Unexpected},
      {"a server error",
       {{"status", 500}, {"body", {{"message", "boom"}}}},
       Kind::Http,
       500,
       "boom"},
      {"an HTML gateway page",
       {{"status", 502}, {"text", html}},
       Kind::Http,
       502,
       html.substr(0, 200)},
      {"a page that is not an array", {{"status", 200}, {"body", {{"id", "x"}}}}, Kind::Unexpected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json rule = c.rule;
    rule["target"] = "tasks";
    backend->rest_fault(rule);
    const auto rows = client->select_all("tasks", token);
    ASSERT_FALSE(rows);
    const auto& error = rows.error().value;
    switch (c.kind) {
      case Kind::Network:
        EXPECT_TRUE(std::holds_alternative<sync::client::SyncError::Network>(error))
            << rows.error().display();
        break;
      case Kind::Unexpected:
        EXPECT_TRUE(std::holds_alternative<sync::client::SyncError::UnexpectedResponse>(error))
            << rows.error().display();
        break;
      case Kind::Http: {
        const auto* http = std::get_if<sync::client::SyncError::Http>(&error);
        ASSERT_NE(http, nullptr) << rows.error().display();
        EXPECT_EQ(http->status, c.status);
        EXPECT_EQ(http->message, c.message);
        break;
      }
    }
    // The next request is served normally.
    EXPECT_TRUE(client->select_all("tasks", token));
  }
  // A slow reply well inside the time limit is just slow.
  backend->rest_fault({{"target", "tasks"}, {"delay_ms", 300}});
  EXPECT_TRUE(client->select_all("tasks", token));
}

TEST_F(ClientBackend, AFailedUpsertWritesNothingAndAFailedPurgeKeepsItsEarlierBatches) {
  const std::string u = account->user_id();
  backend->rest_fault({{"target", "tasks"}, {"method", "POST"}, {"drop", "before"}});
  EXPECT_FALSE(client->upsert("tasks", task_rows(u, 3), token));
  auto rows = client->select_all("tasks", token);
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());

  ASSERT_TRUE(client->upsert("tasks", task_rows(u, 250), token));
  std::vector<std::string> ids;
  for (const Row& r : task_rows(u, 250)) ids.push_back(r.find("id")->get<std::string>());
  backend->rest_fault({{"target", "tasks"},
                       {"method", "DELETE"},
                       {"skip", 1},
                       {"status", 503},
                       {"body", {{"message", "busy"}}}});
  const auto purged = client->purge("tasks", ids, token);
  ASSERT_FALSE(purged);
  EXPECT_EQ(purged.error().display(), "HTTP 503: busy");
  rows = client->select_all("tasks", token);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 150U);  // the first batch of 100 stays deleted; nothing after the fault
}

}  // namespace client_backend_test
}  // namespace quillmark::testing
