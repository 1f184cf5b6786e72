#pragma once
// The sync tests' backend: tests/backend/launch.py starts a PostgreSQL server of its own (as an
// unprivileged user when the tests run as root, reachable only through a socket in its
// owner-only folder, and only with a password made for the run), the REST front over it and the
// sign-in stand-in on free loopback ports. One backend serves the whole test program; tests keep
// apart by signing in accounts of their own, which row-level security separates. The launcher tears
// everything down when its standard input closes, so a crashed test leaves nothing behind.

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillmark::testing {

using nlohmann::json;

class Backend {
 public:
  // The running backend, started on first use; none when it could not start (start_error()
  // says why, and the caller fails).
  static Backend* get() {
    Backend& backend = instance();
    return backend.error_.empty() ? &backend : nullptr;
  }
  static std::string start_error() {
    return "the sync test backend did not start: " + instance().error_;
  }

  std::string rest_url() const { return "http://127.0.0.1:" + std::to_string(rest_port_); }
  std::string sign_in_url() const { return "http://127.0.0.1:" + std::to_string(sign_in_port_); }
  const std::string& anon_key() const { return anon_key_; }
  const std::string& secret() const { return secret_; }
  // The owner-only folder that holds the database server's files and its socket.
  const std::string& database_dir() const { return database_dir_; }
  // The password the database asks of its owner, made for this run.
  const std::string& owner_password() const { return owner_password_; }

  // The REST front's log since it was last cleared.
  json rest_log() { return get_json(rest_port_, "/_stand_in/log"); }
  json sign_in_log() { return get_json(sign_in_port_, "/_stand_in/log"); }
  void clear_logs() {
    send(rest_port_, "DELETE", "/_stand_in/log", "");
    send(sign_in_port_, "DELETE", "/_stand_in/log", "");
  }
  // Scripted faults (see tests/backend/stand_in.py for the rule's members).
  void rest_fault(const json& rule) { send(rest_port_, "POST", "/_stand_in/faults", rule.dump()); }
  void sign_in_fault(const json& rule) {
    send(sign_in_port_, "POST", "/_stand_in/faults", rule.dump());
  }
  void clear_faults() {
    send(rest_port_, "DELETE", "/_stand_in/faults", "");
    send(sign_in_port_, "DELETE", "/_stand_in/faults", "");
  }
  // The rows of one account, in key order.
  json rows_of(const std::string& table, const std::string& user_id) {
    std::string segment;
    for (const char c : user_id) {
      const auto byte = static_cast<unsigned char>(c);
      if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.') {
        segment += c;
      } else {
        constexpr char kHex[] = "0123456789ABCDEF";
        segment += {'%', kHex[byte >> 4], kHex[byte & 15]};
      }
    }
    return get_json(rest_port_, "/_stand_in/rows/" + table + "/" + segment);
  }
  // The account's row of that id; an empty object, and a failure, when it holds none.
  json row_of(const std::string& table, const std::string& user_id, const std::string& id) {
    for (json& row : rows_of(table, user_id)) {
      if (row.value("id", "") == id) return std::move(row);
    }
    ADD_FAILURE() << "no " << table << " row " << id;
    return json::object();
  }
  // Runs SQL as the database owner, bypassing row-level security.
  void owner_sql(const std::string& sql, const json& params = json::array()) {
    send(rest_port_, "POST", "/_stand_in/sql", json{{"sql", sql}, {"params", params}}.dump());
  }
  // The status a control request gets without the launcher's key (none, or a wrong one).
  int control_status_without_key(const std::string& path, const std::string& key) {
    httplib::Client client("127.0.0.1", rest_port_);
    if (!key.empty()) client.set_default_headers({{"X-Stand-In-Key", key}});
    const httplib::Result result = client.Get(path);
    return result ? result->status : 0;
  }
  // Every token the REST front has seen so far is refused as expired from now on.
  void expire_seen_tokens() { send(rest_port_, "POST", "/_stand_in/expire_seen", ""); }
  void set_token_lifetime(int seconds) {
    send(sign_in_port_, "POST", "/_stand_in/lifetime", json{{"seconds", seconds}}.dump());
  }
  std::string ticket(const std::string& user_id) {
    const auto reply = send(sign_in_port_, "POST", "/_stand_in/tickets",
                            json{{"user_id", user_id}, {"email", user_id + "@example.edu"}}.dump());
    return json::parse(reply).at("ticket").get<std::string>();
  }

  ~Backend() {
    if (stdin_ >= 0) close(stdin_);
    if (stdout_ >= 0) close(stdout_);
    if (child_ > 0) {
      int status = 0;
      waitpid(child_, &status, 0);
    }
  }
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

 private:
  static Backend& instance() {
    static Backend backend;
    return backend;
  }

  Backend() {
    std::random_device random;
    for (int i = 0; i < 32; ++i) secret_.push_back("0123456789abcdef"[random() % 16]);
    launch();
  }

  void launch() {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
      error_ = "no pipes";
      return;
    }
    const std::string script = std::string(QUILLMARK_BACKEND_DIR) + "/launch.py";
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e) {
      if (!std::string_view(*e).starts_with("QM_BACKEND_SECRET=")) env_text.emplace_back(*e);
    }
    env_text.push_back("QM_BACKEND_SECRET=" + secret_);
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string python = "/usr/bin/python3";
    std::array<char*, 3> argv{python.data(), const_cast<char*>(script.c_str()), nullptr};
    child_ = fork();
    if (child_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    if (child_ < 0) {
      error_ = "could not start " + script;
      return;
    }
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (line.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd fd{.fd = stdout_, .events = POLLIN, .revents = 0};
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
        error_ = "the launcher gave no answer within 120 s";
        return;
      }
      char buffer[512];
      const ssize_t n = read(stdout_, buffer, sizeof buffer);
      if (n <= 0) {
        error_ = "the launcher ended without an answer (is /usr/bin/python3 installed?)";
        return;
      }
      line.append(buffer, static_cast<std::size_t>(n));
    }
    const json ready = json::parse(line.substr(0, line.find('\n')), nullptr, false);
    if (!ready.is_object() || ready.contains("error") || !ready.contains("rest")) {
      error_ = ready.is_object() && ready.contains("error") ? ready["error"].get<std::string>()
                                                            : "unreadable answer: " + line;
      return;
    }
    rest_port_ = ready["rest"].get<int>();
    sign_in_port_ = ready["sign_in"].get<int>();
    anon_key_ = ready["anon_key"].get<std::string>();
    control_key_ = ready.value("control_key", "");
    database_dir_ = ready.value("database", "");
    owner_password_ = ready.value("owner_password", "");
  }

  json get_json(int port, const std::string& path) {
    return json::parse(send(port, "GET", path, ""));
  }

  std::string send(int port, const std::string& method, const std::string& path,
                   const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(30));
    client.set_default_headers({{"X-Stand-In-Key", control_key_}});
    httplib::Result result = method == "GET"      ? client.Get(path)
                             : method == "DELETE" ? client.Delete(path)
                                                  : client.Post(path, body, "application/json");
    if (!result || result->status >= 300) {
      throw std::runtime_error("the backend refused the control request " + method + " " + path);
    }
    return result->body;
  }

  pid_t child_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  std::string error_;
  std::string secret_;
  int rest_port_ = 0;
  int sign_in_port_ = 0;
  std::string anon_key_;
  // The launcher's random key for the control paths, read from its private pipe.
  std::string control_key_;
  std::string database_dir_;
  std::string owner_password_;
};

// A test of the backend the whole program shares, with the faults an earlier test planted cleared.
class BackendTest : public ::testing::Test {
 public:
  void SetUp() override {
    backend = Backend::get();
    ASSERT_NE(backend, nullptr) << Backend::start_error();
    backend->clear_faults();
  }

  Backend* backend = nullptr;
};

// The requests of the REST front's log, as "METHOD table" texts in arrival order.
inline std::vector<std::string> requests_of(const json& log) {
  std::vector<std::string> out;
  for (const json& entry : log) {
    out.push_back(entry.at("method").get<std::string>() + " " +
                  entry.at("target").get<std::string>());
  }
  return out;
}

}  // namespace quillmark::testing
