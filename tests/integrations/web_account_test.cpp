/*
 * Checks account calls from the base address to the queued reply, mostly against a loopback server
 * that logs the requests it gets. AccountClient accepts or refuses an address and sends requests;
 * run_web_account_call adds a token source and at most one second attempt; spawn_web_account_call
 * hands the reply over through a queue and a callback. The log is written by the server's handlers
 * and read by the tests, so both go through a mutex. Routes are added before the server starts.
 */
#include "integrations/account_client.hpp"
#include "integrations/web_account_call.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace quillmark::integrations::web {
namespace web_account_test {

using nlohmann::json;
using testing::LoopbackServer;

TEST(AccountClientAddress, AcceptsHttpsAndLoopbackHttpOnly) {
  struct Case {
    std::string address;
    std::optional<std::string> base;  // nothing: refused
    std::string error;
  };
  const std::vector<Case> cases = {
      {"  https://quillmark.app//  ", "https://quillmark.app", ""},
      {"https://quillmark.app/base/", "https://quillmark.app/base", ""},
      {"http://localhost:3000", "http://localhost:3000", ""},
      {"http://LOCALHOST:3000/", "http://LOCALHOST:3000", ""},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
      {"http://example.com", std::nullopt, "The QuillMark URL must use https"},
      {"http://localhost.example.com", std::nullopt, "The QuillMark URL must use https"},
      {"http://127.0.0.1@example.com/", std::nullopt, "The QuillMark URL must use https"},
      {"ftp://quillmark.app", std::nullopt, "The QuillMark URL must use https"},
      {"quillmark.app", std::nullopt, "Invalid QuillMark URL"},
      {"not a url", std::nullopt, "Invalid QuillMark URL"},
      {"", std::nullopt, "Invalid QuillMark URL"},
  };
  for (const auto& c : cases) {
    const auto client = AccountClient::create(c.address);
    // Stopping on a mismatch also protects the branch below, which reads c.base whenever a client
    // exists.
    ASSERT_EQ(client.has_value(), c.base.has_value()) << c.address;
    if (client) {
      EXPECT_EQ(client->base_url(), *c.base) << c.address;
    } else {
      EXPECT_EQ(client.error(), c.error) << c.address;
    }
  }
}

// One request as the server received it, which can differ from what the client was asked to send:
// a PATCH arrives as POST.
struct Seen {
  std::string method;
  std::string path;
  std::string authorization;
  std::string content_type;
  std::string body;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own server, an
// empty log and 401 as the stale answer.
class WebServer : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server_.routes();
    // The handlers hold copies of this lambda, because the local one is gone when SetUp returns
    // while the server goes on calling them.
    const auto record = [this](const httplib::Request& req) {
      std::lock_guard lock(mutex_);
      seen_.push_back({req.method, req.path, req.get_header_value("Authorization"),
                       req.get_header_value("Content-Type"), req.body});
    };
    const auto echo = [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("{\"ok\":true}", "application/json");
    };
    r.Get("/api/echo", echo);
    r.Post("/api/echo", echo);
    r.Put("/api/echo", echo);
    r.Delete("/api/echo", echo);
    // With this route a request sent as PATCH would appear in the log under that method, instead
    // of ending in a 404 without an entry.
    r.Patch("/api/echo", echo);
    r.Get("/api/empty", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.status = 204;
    });
    r.Get("/api/moved", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_redirect("/api/echo");
    });
    // The target is this same server under another host name, so a client that followed the
    // redirect would show up in the log as a second request.
    r.Get("/api/moved-away", [this, record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_redirect("http://localhost:" + std::to_string(server_.port()) + "/api/echo");
    });
    r.Get("/api/html", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.status = 500;
      res.set_content("<html>oops</html>", "text/html");
    });
    r.Get("/api/huge", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      // Two mebibytes of x between quotes are valid JSON, so only the size can be the reason when
      // the client drops this body.
      res.set_content("\"" + std::string(2 * 1024 * 1024, 'x') + "\"", "application/json");
    });
    // Answers 401 until the token "fresh" is used; counts attempts.
    r.Get("/api/email/prefs", [this, record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      if (req.get_header_value("Authorization") == "Bearer fresh") {
        res.set_content("{\"weekly\":true}", "application/json");
      } else {
        // Read anew for each request, which lets one test try several stale answers on the same
        // server.
        res.status = status_for_stale_;
        res.set_content("{\"error\":\"stale\"}", "application/json");
      }
    });
    // Refuses even the fresh token, so that a test can see the second attempt's answer stand.
    r.Delete("/api/account", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.status = 401;
    });
    server_.start();
  }

  // The result is dereferenced directly because create accepts loopback http addresses. Call this
  // after SetUp has started the server: until then the port is 0.
  AccountClient client() const { return *AccountClient::create(server_.url("")); }
  // Returns a copy made under the lock, so the caller can look through it while handlers go on
  // recording.
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  // Guards seen_, which the handlers fill on the server's threads.
  std::mutex mutex_;
  std::vector<Seen> seen_;
  // Handlers read this without the lock, so set it only while no request is under way.
  int status_for_stale_ = 401;
  // Declared last and so destroyed first: its destructor stops the server and joins the thread
  // while the log and the mutex used by the handlers still exist.
  LoopbackServer server_;
};

TEST_F(WebServer, MethodsBodiesAndHeadersFollowTheRules) {
  const auto c = client();
  struct Case {
    std::string method;
    std::optional<json> body;
    std::string sent_method;
    std::string sent_body;
    std::string content_type;
  };
  // GET and DELETE drop a given body, while PUT and POST without one send an empty object. PATCH
  // goes out as POST, and a lower-case method is accepted. In the longer PUT body, note comes
  // before weekly although it was given second, because nlohmann's json keeps object keys sorted.
  const std::vector<Case> cases = {
      {"GET", json{{"a", 1}}, "GET", "", ""},
      {"DELETE", json{{"a", 1}}, "DELETE", "", ""},
      {"PUT", std::nullopt, "PUT", "{}", "application/json"},
      {"POST", std::nullopt, "POST", "{}", "application/json"},
      {"PUT", json{{"weekly", true}, {"note", "a b"}}, "PUT", "{\"note\":\"a b\",\"weekly\":true}",
       "application/json"},
      {"PATCH", json{{"x", 1}}, "POST", "{\"x\":1}", "application/json"},
      {"post", json{{"x", 2}}, "POST", "{\"x\":2}", "application/json"},
  };
  for (const auto& k : cases) {
    const AccountReply reply = c.send(k.method, "/api/echo", "tok-1", k.body);
    EXPECT_EQ(reply.status, 200) << k.method;
    EXPECT_EQ(reply.body, json({{"ok", true}})) << k.method;
    // The handler records before it answers, so once send has returned the last entry belongs to
    // this request.
    const Seen last = seen().back();
    EXPECT_EQ(last.method, k.sent_method) << k.method;
    EXPECT_EQ(last.body, k.sent_body) << k.method;
    EXPECT_EQ(last.content_type, k.content_type) << k.method;
    EXPECT_EQ(last.authorization, "Bearer tok-1") << k.method;
  }
}

TEST_F(WebServer, RepliesKeepTheirStatusAndUnusableBodiesBecomeNull) {
  const auto c = client();
  const auto empty = c.send("GET", "/api/empty", "t", std::nullopt);
  EXPECT_EQ(empty.status, 204);
  EXPECT_TRUE(empty.body.is_null());
  const auto html = c.send("GET", "/api/html", "t", std::nullopt);
  EXPECT_EQ(html.status, 500);
  EXPECT_TRUE(html.body.is_null());
  const auto huge = c.send("GET", "/api/huge", "t", std::nullopt);
  // A status of 200 therefore does not promise a body: callers must check for null before reading
  // fields.
  EXPECT_EQ(huge.status, 200);
  EXPECT_TRUE(huge.body.is_null());
}

TEST_F(WebServer, RedirectsAreHandedBackNotFollowed) {
  const auto c = client();
  for (const char* path : {"/api/moved", "/api/moved-away"}) {
    const std::size_t before = seen().size();
    const auto reply = c.send("GET", path, "secret-token", std::nullopt);
    EXPECT_EQ(reply.status, 302) << path;
    // Only the one request went out: the token never travelled to the redirect's target.
    EXPECT_EQ(seen().size(), before + 1) << path;
  }
}

TEST(AccountClientTransport, NoReplyIsStatusZero) {
  // Nothing is expected to listen on port 1, so the connection fails at once and the test needs no
  // server.
  const auto c = AccountClient::create("http://127.0.0.1:1");
  ASSERT_TRUE(c.has_value());
  const auto reply = c->send("GET", "/api/email/prefs", "t", std::nullopt);
  EXPECT_EQ(reply.status, 0);
  EXPECT_TRUE(reply.body.is_null());
}

TEST(AccountClientTransport, APathCannotMoveTheTokenToAnotherHost) {
  const auto c = AccountClient::create("http://127.0.0.1:1");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->send("GET", "@example.com/steal", "t", std::nullopt).status, 0);
}

// Hands out "stale" first and "fresh" when forced; counts both.
struct TokenLog {
  std::atomic<int> plain{0};
  std::atomic<int> forced{0};
  // The returned function points back to this log, so the log must outlive every call made with
  // it. The counters are atomic in case a spawned call asks for its token on another thread.
  SessionTokenSource source() {
    return [this](bool force) -> std::expected<std::string, TokenFailure> {
      (force ? forced : plain)++;
      return std::string(force ? "fresh" : "stale");
    };
  }
};

TEST_F(WebServer, StaleTokenRepliesAreRetriedOnceWithAFreshToken) {
  // For 401 the path is: the source gives "stale", the server answers 401, the source is asked
  // again with force set and gives "fresh", and the second request gets 200. A 404 and the 3xx
  // statuses 302 and 399 must lead to the same second attempt.
  for (int status : {401, 404, 302, 399}) {
    status_for_stale_ = status;
    TokenLog tokens;
    const WebCallJob job{.user_id = "user_1",
                         .call = EmailPrefsLoad{},
                         .body = std::nullopt,
                         .base_address = server_.url("")};
    const WebReply reply = run_web_account_call(job, tokens.source());
    EXPECT_EQ(reply.status, 200) << status;
    EXPECT_EQ(reply.body, json({{"weekly", true}})) << status;
    EXPECT_EQ(reply.user_id, "user_1");
    EXPECT_EQ(tokens.plain, 1) << status;
    EXPECT_EQ(tokens.forced, 1) << status;
  }
}

TEST_F(WebServer, TheSecondAnswerStandsEvenWhenItIsAgain401) {
  TokenLog tokens;
  const WebCallJob job{.user_id = "u",
                       .call = DeleteAccount{},
                       .body = std::nullopt,
                       .base_address = server_.url("")};
  const std::size_t before = seen().size();
  const WebReply reply = run_web_account_call(job, tokens.source());
  EXPECT_EQ(reply.status, 401);
  EXPECT_EQ(seen().size(), before + 2);  // no third attempt
  EXPECT_EQ(seen().back().method, "DELETE");
  EXPECT_EQ(seen().back().authorization, "Bearer fresh");
}

TEST_F(WebServer, NoRetryAfterSuccess) {
  TokenLog tokens;
  // The first token already works here, so a forced count above 0 would reveal a needless second
  // attempt.
  const auto always_fresh = [&](bool force) -> std::expected<std::string, TokenFailure> {
    (force ? tokens.forced : tokens.plain)++;
    return std::string("fresh");
  };
  const WebCallJob job{.user_id = "u",
                       .call = EmailPrefsLoad{},
                       .body = std::nullopt,
                       .base_address = server_.url("")};
  EXPECT_EQ(run_web_account_call(job, always_fresh).status, 200);
  EXPECT_EQ(tokens.forced, 0);
}

TEST(WebAccountCall, MissingTokenAndRefusedAddressGiveTheirStatus) {
  int asked = 0;
  // The network flag of the failure picks the status: true gives 0, the same as when no reply
  // arrives, and false gives 401, the same as when the server refuses a token.
  const auto offline = [&](bool) -> std::expected<std::string, TokenFailure> {
    ++asked;
    return std::unexpected(TokenFailure{.network = true, .text = "offline"});
  };
  const auto signed_out = [&](bool) -> std::expected<std::string, TokenFailure> {
    ++asked;
    return std::unexpected(TokenFailure{.network = false, .text = "signed out"});
  };
  WebCallJob job{.user_id = "u",
                 .call = Feedback{},
                 .body = json{{"m", 1}},
                 .base_address = "http://127.0.0.1:1"};
  EXPECT_EQ(run_web_account_call(job, offline).status, 0);
  EXPECT_EQ(asked, 1);  // status 0 is not worth a fresh token
  asked = 0;
  EXPECT_EQ(run_web_account_call(job, signed_out).status, 401);
  EXPECT_EQ(asked, 2);  // 401 asks once more, forcing

  asked = 0;
  job.base_address = "http://example.com";
  const WebReply refused = run_web_account_call(job, signed_out);
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.body.is_null());
  // The address is checked before the token source is asked, so a refused address costs no token
  // request.
  EXPECT_EQ(asked, 0);
}

TEST_F(WebServer, SpawnedCallQueuesItsReplyThenDelivers) {
  auto queue = std::make_shared<WebReplyQueue>();
  // The counter and the token log are reached by reference from the spawned call, so the test has
  // to wait for the callback before they go out of scope.
  std::atomic<int> delivered{0};
  TokenLog tokens;
  const WebCallJob job{.user_id = "user_9",
                       .call = Photo{"data:image/png;base64,AAAA"},
                       .body = json{{"dataUrl", "x"}},
                       .base_address = server_.url("")};
  ASSERT_TRUE(
      spawn_web_account_call(job, tokens.source(), queue, [&] { ++delivered; }).has_value());
  // The reply must be in the queue before the callback runs; that order is why take_all can be
  // called right after this wait.
  ASSERT_TRUE(testing::eventually([&] { return delivered == 1; }));
  const auto replies = queue->take_all();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].user_id, "user_9");
  // The call comes back with the data it carried, so a receiver can tell which photo the reply
  // belongs to.
  EXPECT_EQ(replies[0].call, WebCall{Photo{"data:image/png;base64,AAAA"}});
  EXPECT_EQ(replies[0].status, 404);  // the test server has no avatar page
  EXPECT_TRUE(queue->take_all().empty());
}

TEST(WebCallRoute, EachKindHasItsMethodAndPath) {
  // Data carried by a call has no influence on its route: the 3 in EmailPrefsSave does not appear
  // in the path.
  const std::vector<std::pair<WebCall, std::pair<std::string, std::string>>> cases = {
      {EmailPrefsLoad{}, {"GET", "/api/email/prefs"}},
      {EmailPrefsSave{3}, {"PUT", "/api/email/prefs"}},
      {Feedback{}, {"POST", "/api/feedback"}},
      {DeleteAccount{}, {"DELETE", "/api/account"}},
      {Photo{""}, {"POST", "/api/avatar"}},
  };
  for (const auto& [call, expected] : cases) {
    const Route r = route(call);
    EXPECT_EQ(std::string(r.method), expected.first);
    EXPECT_EQ(std::string(r.path), expected.second);
  }
}

TEST(WebBaseAddress, TheVariableCountsWhenPresentEvenEmpty) {
  const char* saved = std::getenv("QUILLMARK_WEB_URL");
  // getenv points into the environment, which the calls below change, so the old value is copied
  // first.
  const std::optional<std::string> restore =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  ::unsetenv("QUILLMARK_WEB_URL");
  EXPECT_EQ(web_base_address(), built_in_web_base_address());
  ::setenv("QUILLMARK_WEB_URL", "", 1);
  // Empty differs from unset: the empty address is returned as it stands, and
  // AccountClient::create refuses it, rather than the built-in address taking its place unnoticed.
  EXPECT_EQ(web_base_address(), "");
  ::setenv("QUILLMARK_WEB_URL", "http://localhost:3000", 1);
  EXPECT_EQ(web_base_address(), "http://localhost:3000");
  // The checks above use EXPECT and not ASSERT, so a mismatch still reaches this point and later
  // tests find the variable as it was.
  if (restore) {
    ::setenv("QUILLMARK_WEB_URL", restore->c_str(), 1);
  } else {
    ::unsetenv("QUILLMARK_WEB_URL");
  }
}

}  // namespace web_account_test
}  // namespace quillmark::integrations::web
