/*
 * Sends requests through http_perform and HttpSession to a small loopback server and checks what
 * comes back. The single-request tests cover redirects, the body limit, what is sent, and failures
 * that must be reported as errors. The session tests show that one connection serves several
 * requests, that nothing else carries over between them, and that calls from two threads do not
 * mix. The tests that need a server create their own, and its destructor ends it.
 */
#include "net/http_client.hpp"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quillmark::net {
namespace http_client_test {

// A loopback HTTP server on a free port, serving until the test ends.
class Server {
 public:
  Server() {
    routes_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "/target");
      res.set_content("moved", "text/plain");
    });
    routes_.Get("/target", [this](const httplib::Request&, httplib::Response& res) {
      target_hit_ = true;
      res.set_content("target", "text/plain");
    });
    routes_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      // A missing header reads as empty and leaves two spaces in a row, so "PUT  b" means that no
      // X-Test header arrived.
      res.set_content(req.method + " " + req.get_header_value("X-Test") + " " + req.body,
                      "text/plain");
    };
    routes_.Post("/echo", echo);
    routes_.Put("/echo", echo);
    // Binding before the thread starts fixes the port early, so url gives a usable address once
    // the constructor is done. Waiting until the server runs keeps a first request, or an early
    // stop, from coming too soon.
    port_ = routes_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { routes_.listen_after_bind(); });
    while (!routes_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stopping makes listen_after_bind return; without it the join would wait forever. The thread
  // must have ended before routes_ is destroyed.
  ~Server() {
    routes_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  bool target_hit() const { return target_hit_; }

 private:
  httplib::Server routes_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because a handler sets it on a server thread while the test reads it on its own.
  std::atomic<bool> target_hit_ = false;
};

TEST(HttpClient, RedirectsAreReportedNotFollowed) {
  Server server;
  const auto reply = http_perform(HttpRequest{.url = server.url("/moved")});
  ASSERT_TRUE(reply.has_value()) << reply.error();
  EXPECT_EQ(reply->status, 302);
  // The server names only /target, yet the reply holds the full address, resolved against the one
  // requested.
  EXPECT_EQ(reply->redirect_to, server.url("/target"));
  EXPECT_FALSE(server.target_hit());
}

TEST(HttpClient, BodyOverTheLimitIsNotKept) {
  Server server;
  // The body has 5000 bytes, so the two limits sit on either side of the boundary: 4999 is one too
  // few, and 5000 still fits. A body over the limit is not an error; the reply arrives with an
  // empty body and says so in body_state.
  for (const std::size_t limit : {std::size_t{4999}, std::size_t{5000}}) {
    const auto reply = http_perform(HttpRequest{.url = server.url("/big"), .max_body = limit});
    ASSERT_TRUE(reply.has_value()) << reply.error();
    if (limit < 5000) {
      EXPECT_EQ(reply->body_state, HttpResponse::Body::TooLarge);
      EXPECT_EQ(reply->body, "");
    } else {
      EXPECT_EQ(reply->body_state, HttpResponse::Body::Complete);
      EXPECT_EQ(reply->body.size(), 5000u);
    }
  }
}

TEST(HttpClient, SendsMethodHeadersAndBody) {
  Server server;
  for (const std::string method : {"POST", "PUT"}) {
    const auto reply = http_perform(HttpRequest{.method = method,
                                                .url = server.url("/echo"),
                                                .headers = {{"X-Test", "yes"}},
                                                .body = "{\"a\":1}"});
    ASSERT_TRUE(reply.has_value()) << reply.error();
    EXPECT_EQ(reply->status, 201);
    EXPECT_EQ(reply->body, method + " yes {\"a\":1}");
  }
}

// One session's requests, in order: each must start from the defaults (no header, body or
// method of the one before, no redirect followed) while they share one kept-alive connection.
TEST(HttpClient, ASessionReusesItsConnectionButNothingElseOfTheLastRequest) {
  Server server;
  HttpSession session;
  struct Step {
    HttpRequest request;
    std::uint16_t status;
    std::string body;
  };
  // The order gives the steps their force. The redirect follows a POST with a body, the PUT
  // without headers follows a request with X-Test set to no, and the POST without a body follows a
  // PUT that had one. A leftover header would give "PUT no b", and a leftover body "POST  b".
  const std::vector<Step> steps{
      {{.method = "POST", .url = server.url("/echo"), .headers = {{"X-Test", "yes"}}, .body = "a"},
       201,
       "POST yes a"},
      {{.url = server.url("/moved"), .headers = {{"X-Test", "no"}}}, 302, "moved"},
      {{.method = "PUT", .url = server.url("/echo"), .body = "b"}, 201, "PUT  b"},
      {{.method = "POST", .url = server.url("/echo")}, 201, "POST  "},
      {{.url = server.url("/big")}, 200, std::string(5000, 'x')},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.request.method + " " + step.request.url);
    const auto reply = session.perform(step.request);
    ASSERT_TRUE(reply.has_value()) << reply.error();
    EXPECT_EQ(reply->status, step.status);
    EXPECT_EQ(reply->body, step.body);
  }
  EXPECT_FALSE(server.target_hit());
  // One connection for all five steps means that the redirect and the requests without a body also
  // left it fit for reuse.
  EXPECT_EQ(session.connections_opened(), 1U);

  // Another session has connections of its own.
  HttpSession other;
  ASSERT_TRUE(other.perform(HttpRequest{.url = server.url("/big")}).has_value());
  EXPECT_EQ(other.connections_opened(), 1U);
  EXPECT_EQ(session.connections_opened(), 1U);
}

// A session shared by mistake between threads makes its callers wait for each other rather than
// use the one handle at once.
TEST(HttpClient, CallsOnOneSessionFromTwoThreadsTakeTurns) {
  Server server;
  HttpSession session;
  std::atomic<int> answered = 0;
  // The marker travels both as header and as body, so a reply that mixes the two threads' requests
  // fails the comparison and is not counted.
  const auto calls = [&](const std::string& marker) {
    for (int i = 0; i < 20; ++i) {
      const auto reply = session.perform(HttpRequest{.method = "POST",
                                                     .url = server.url("/echo"),
                                                     .headers = {{"X-Test", marker}},
                                                     .body = marker});
      if (reply && reply->body == "POST " + marker + " " + marker) ++answered;
    }
  };
  std::thread first(calls, "a");
  std::thread second(calls, "b");
  first.join();
  second.join();
  // Two threads with 20 calls each make 40; a failed or mixed-up call shows up as a smaller
  // number.
  EXPECT_EQ(answered.load(), 40);
}

TEST(HttpClient, NoConnectionAndOtherSchemesAreErrors) {
  // A short-lived server supplies a port that was just free. It is gone at the end of the block,
  // so nothing should be listening when the request below goes out.
  std::uint16_t closed_port = 0;
  {
    Server gone;
    closed_port = static_cast<std::uint16_t>(
        std::stoi(gone.url("").substr(std::string("http://127.0.0.1:").size())));
  }
  EXPECT_FALSE(
      http_perform(HttpRequest{.url = "http://127.0.0.1:" + std::to_string(closed_port) + "/"})
          .has_value());
  // A file address has to fail too, or a request could read local files instead of reaching a
  // server.
  EXPECT_FALSE(http_perform(HttpRequest{.url = "file:///etc/passwd"}).has_value());
}

}  // namespace http_client_test
}  // namespace quillmark::net
