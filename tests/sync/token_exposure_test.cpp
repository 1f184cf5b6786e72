// A session token in flight never reaches standard error or the text a failure shows, whatever
// way the request fails: no connection, a certificate that is not trusted, or a refusal.

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "sync/client.hpp"
#include "sync/tls_update_server.hpp"

namespace quillmark::sync::client {
namespace token_exposure_test {

constexpr std::string_view kToken = "eyJhbGciOiJIUzI1NiJ9.c2Vzc2lvbi1zZWNyZXQ.c2lnbmVk";

// A backend that refuses every request, and remembers the Authorization headers it was sent.
class RefusingBackend {
 public:
  RefusingBackend() {
    const auto refuse = [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(req.get_header_value("Authorization"));
      }
      if (req.path.ends_with("/tasks")) {
        res.status = 401;
        res.set_content(R"({"message":"JWT expired"})", "application/json");
      } else {
        res.status = 502;
        res.set_content("<html><body>Bad gateway</body></html>", "text/html");
      }
    };
    routes_.Get(".*", refuse);
    routes_.Delete(".*", refuse);
    port_ = routes_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { routes_.listen_after_bind(); });
    while (!routes_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RefusingBackend() {
    routes_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  httplib::Server routes_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> seen_;
};

TEST(TokenExposure, NoFailureOfABackendRequestShowsOrPrintsTheToken) {
  RefusingBackend refusing;
  testing::TlsUpdateServer untrusted;  // its authority is not in the system's store
  ASSERT_EQ(untrusted.error(), "");
  struct Case {
    std::string label, address, table;
    bool purge;
    std::string kind;  // what the failure shows, to be sure each way was taken
  };
  const std::vector<Case> cases{
      {"no connection", "http://127.0.0.1:1", "tasks", false, "network error"},
      {"untrusted certificate", untrusted.url(""), "tasks", false, "network error"},
      {"refused token", refusing.url(), "tasks", false, "HTTP 401: JWT expired"},
      {"refused deletion", refusing.url(), "tasks", true, "HTTP 401: JWT expired"},
      {"gateway page", refusing.url(), "notes", false, "HTTP 502"},
  };
  for (const Case& c : cases) {
    const auto config = Config::create(c.address, "publishable-key");
    ASSERT_TRUE(config.has_value()) << c.label;
    Client client(*config);
    ::testing::internal::CaptureStderr();
    const auto error = c.purge ? client.purge(c.table, {"a"}, kToken).error()
                               : client.select_all(c.table, kToken).error();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(error.display().find(c.kind), std::string::npos)
        << c.label << ": " << error.display();
    for (const std::string& shown : {error.display(), error.describe(), printed}) {
      EXPECT_EQ(shown.find(kToken), std::string::npos) << c.label << ": " << shown;
      EXPECT_EQ(shown.find("c2Vzc2lvbi1zZWNyZXQ"), std::string::npos) << c.label;
    }
  }
  // The token was really in flight on every refused request.
  const auto seen = refusing.seen();
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& header : seen) EXPECT_EQ(header, "Bearer " + std::string(kToken));
}

}  // namespace token_exposure_test
}  // namespace quillmark::sync::client
