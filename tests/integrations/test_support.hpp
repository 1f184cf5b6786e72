#pragma once
// Shared pieces of the integration tests: a private temporary folder and a loopback HTTP server
// that stops by itself.

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace quillmark::integrations::testing {

// Tests of desktop services skip where the machine has none, except in the run that starts its
// own session bus and Secret Service: there a missing service is a failure, not a skip.
inline bool desktop_services_required() {
  return std::getenv("QUILLMARK_TEST_DESKTOP_SERVICES") != nullptr;
}

#define QUILLMARK_SKIP_WITHOUT(condition, why)                               \
  do {                                                                       \
    if (!(condition)) {                                                      \
      if (::quillmark::integrations::testing::desktop_services_required()) { \
        GTEST_FAIL() << why;                                                 \
      }                                                                      \
      GTEST_SKIP() << why;                                                   \
    }                                                                        \
  } while (false)

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillmark-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// An httplib server bound to 127.0.0.1 on a free port; routes are added before start().
class LoopbackServer {
 public:
  httplib::Server& routes() { return server_; }
  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// Polls `done` every few milliseconds for up to `limit`; true once it holds.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

}  // namespace quillmark::integrations::testing
