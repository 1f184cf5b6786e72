/*
 * Runs http_stream against a real HTTP server on the loopback interface and checks both what
 * reaches the caller's sink and what comes back as the result. Each test builds its own
 * StreamServer, which is already accepting connections when its constructor returns, and asks
 * url() for full addresses. The sink returns true to go on and false to stop. The 200, 404 and 302
 * replies count as results, while a stopped transfer and a refused connection are errors.
 */
#include "net/http_stream.hpp"

#include <httplib.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace quillmark::net {
namespace http_stream_test {

// A loopback server with a large body, a missing file and a redirect.
class StreamServer {
 public:
  StreamServer() {
    routes_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(300'000, 'b'), "application/octet-stream");
    });
    routes_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "/big");
      res.set_content("moved", "text/plain");
    });
    // The system picks a free port, so test programs running side by side don't collide. Binding
    // before the thread starts means port_ is set before url() can read it.
    port_ = routes_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { routes_.listen_after_bind(); });
    while (!routes_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~StreamServer() {
    routes_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server routes_;
  std::thread thread_;
  int port_ = 0;
};

TEST(HttpStream, HandsOverTheBodyInBoundedPiecesAndStopsWhenAsked) {
  StreamServer server;
  std::string received;
  std::size_t largest = 0;
  const auto whole = http_stream(HttpRequest{.url = server.url("/big")}, [&](std::string_view p) {
    received += p;
    largest = std::max(largest, p.size());
    return true;
  });
  ASSERT_TRUE(whole) << whole.error();
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(received, std::string(300'000, 'b'));
  EXPECT_LE(largest, 65'536u);

  // This sink stops at its first piece, so the count may not pass one piece of 65'536 bytes out of
  // the 300'000.
  std::size_t before_stop = 0;
  const auto stopped = http_stream(HttpRequest{.url = server.url("/big")}, [&](std::string_view p) {
    before_stop += p.size();
    return false;
  });
  EXPECT_FALSE(stopped);
  EXPECT_LE(before_stop, 65'536u);
}

TEST(HttpStream, OtherStatusesReachNoSinkAndRedirectsAreReported) {
  StreamServer server;
  bool fed = false;
  const auto sink = [&](std::string_view) {
    fed = true;
    return true;
  };
  const auto missing = http_stream(HttpRequest{.url = server.url("/missing")}, sink);
  ASSERT_TRUE(missing) << missing.error();
  EXPECT_EQ(missing->status, 404);
  const auto moved = http_stream(HttpRequest{.url = server.url("/moved")}, sink);
  ASSERT_TRUE(moved) << moved.error();
  EXPECT_EQ(moved->status, 302);
  // The server sent the relative "/big", but the result holds the full address, resolved against
  // the one requested.
  EXPECT_EQ(moved->redirect_to, server.url("/big"));
  EXPECT_FALSE(fed);

  const auto refused = http_stream(HttpRequest{.url = "http://127.0.0.1:1/x"}, sink);
  EXPECT_FALSE(refused);
}

}  // namespace http_stream_test
}  // namespace quillmark::net
