#pragma once
// The HTTPS update server of tests/tls/update_server.py, started for one test on 127.0.0.1 and
// stopped with it: a throwaway certificate authority made by openssl, the files of a temporary
// folder served over TLS, and a second port whose certificate comes from another authority.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillmark::testing {

class TlsUpdateServer {
 public:
  TlsUpdateServer() {
    char pattern[] = "/tmp/qm-tls-update-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
      error_ = "no temporary folder";
      return;
    }
    dir_ = pattern;
    std::filesystem::create_directory(served());
    start();
  }
  ~TlsUpdateServer() {
    // Closing its standard input is the server's signal to stop.
    if (stdin_ >= 0) ::close(stdin_);
    if (stdout_ >= 0) ::close(stdout_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TlsUpdateServer(const TlsUpdateServer&) = delete;
  TlsUpdateServer& operator=(const TlsUpdateServer&) = delete;

  // Empty once the server answers; otherwise why it did not start.
  const std::string& error() const { return error_; }
  // The PEM file of the authority behind `url` (not the rogue port's).
  std::string authority() const { return (dir_ / "authority.pem").string(); }
  // An address of the server; `host` may be "localhost" or "127.0.0.1", both in the certificate.
  std::string url(const std::string& path, const std::string& host = "localhost") const {
    return "https://" + host + ":" + std::to_string(port_) + path;
  }
  // The same path on the port whose certificate another authority signed.
  std::string rogue_url(const std::string& path) const {
    return "https://localhost:" + std::to_string(rogue_port_) + path;
  }
  int port() const { return port_; }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(served() / name, std::ios::binary) << bytes;
  }
  std::filesystem::path folder(const std::string& name) const {
    const auto path = dir_ / name;
    std::filesystem::create_directories(path);
    return path;
  }
  // Every request that completed its TLS handshake, in order: method, path, authorization.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> seen;
    std::ifstream log(served() / "requests.log");
    for (std::string line; std::getline(log, line);) seen.push_back(nlohmann::json::parse(line));
    return seen;
  }

 private:
  std::filesystem::path served() const { return dir_ / "served"; }

  void start() {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
      error_ = "no pipes";
      return;
    }
    std::vector<std::string> args{"/usr/bin/python3", QUILLMARK_TLS_SERVER, "--root",
                                  served().string(),  "--authority",        authority()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    child_ = ::fork();
    if (child_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    if (child_ < 0) {
      error_ = "could not start the update server";
      return;
    }
    std::string line;
    while (line.find('\n') == std::string::npos) {
      pollfd fd{.fd = stdout_, .events = POLLIN, .revents = 0};
      if (::poll(&fd, 1, 60'000) <= 0) {
        error_ = "the update server gave no answer within 60 s";
        return;
      }
      std::array<char, 512> buffer{};
      const ssize_t n = ::read(stdout_, buffer.data(), buffer.size());
      if (n <= 0) {
        error_ = "the update server ended without an answer (are python3 and openssl installed?)";
        return;
      }
      line.append(buffer.data(), static_cast<std::size_t>(n));
    }
    const auto ready = nlohmann::json::parse(line.substr(0, line.find('\n')), nullptr, false);
    if (!ready.is_object() || !ready.contains("port")) {
      error_ = ready.is_object() && ready.contains("error") ? ready["error"].get<std::string>()
                                                            : "unreadable answer: " + line;
      return;
    }
    port_ = ready["port"].get<int>();
    rogue_port_ = ready["rogue_port"].get<int>();
  }

  std::filesystem::path dir_;
  std::string error_;
  pid_t child_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int port_ = 0;
  int rogue_port_ = 0;
};

}  // namespace quillmark::testing
