#include "integrations/instance.hpp"

#include "test_support.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

namespace quillmark::integrations::instance {
namespace {

using testing::read_file;
using testing::TempFolder;

void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

mode_t permission_bits(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// A client speaking raw bytes: sends `request`, then reads until the server closes.
std::string exchange(std::uint16_t port, const std::string& request) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  if (!request.empty()) {
    EXPECT_TRUE(write_all(fd.get(), request));
  }
  std::string reply;
  char chunk[256];
  ssize_t got;
  while ((got = ::recv(fd.get(), chunk, sizeof chunk, 0)) > 0)
    reply.append(chunk, static_cast<std::size_t>(got));
  return reply;
}

InstanceGuard claim_fresh(const std::filesystem::path& dir) {
  auto outcome = claim(dir, Message::show());
  EXPECT_TRUE(outcome.has_value()) << (outcome ? "" : outcome.error());
  EXPECT_TRUE(std::holds_alternative<InstanceGuard>(*outcome));
  return std::move(std::get<InstanceGuard>(*outcome));
}

// A first instance: a fresh claim in `dir` served by its listener, keeping what it posts.
class RunningInstance {
 public:
  explicit RunningInstance(const std::filesystem::path& dir) {
    InstanceGuard guard = claim_fresh(dir);
    port_ = guard.port();
    token_ = guard.token();
    file_ = guard.file();
    auto started = InstanceListener::start(std::move(guard), [this](std::string text) {
      std::lock_guard lock(mutex_);
      posted_.push_back(std::move(text));
    });
    EXPECT_TRUE(started.has_value()) << (started ? "" : started.error());
    if (started) listener_ = std::move(*started);
  }
  std::uint16_t port() const { return port_; }
  const std::string& token() const { return token_; }
  const std::filesystem::path& file() const { return file_; }
  std::vector<std::string> posted() const {
    std::lock_guard lock(mutex_);
    return posted_;
  }
  void stop() { listener_.reset(); }

 private:
  std::uint16_t port_ = 0;
  std::string token_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::vector<std::string> posted_;
  std::unique_ptr<InstanceListener> listener_;  // last: stopped before what it posts into goes
};

// A connected client that has sent `bytes` and then stays silent.
UniqueFd idle_client(std::uint16_t port, std::string_view bytes = {}) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  if (!bytes.empty()) {
    EXPECT_TRUE(write_all(fd.get(), bytes));
  }
  return fd;
}

TEST(InstanceMessage, DecodesOnlyWellFormedRequests) {
  struct Case {
    std::string text;
    std::optional<Message> expected;
  };
  const std::vector<Case> cases = {
      {"show", Message::show()},
      {"show\r\n", Message::show()},
      {"show\n\r\n", Message::show()},
      {"open quillmark-native://auth?ticket=t&state=s",
       Message::open("quillmark-native://auth?ticket=t&state=s")},
      {"open a b\n", Message::open("a b")},
      {"open ", std::nullopt},
      {"open \r\n", std::nullopt},
      {"Open quillmark-native://x", std::nullopt},
      {"open quillmark-native://x\rmore", std::nullopt},
      {"shows", std::nullopt},
      {"SHOW", std::nullopt},
      {" show", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Message::decode(c.text), c.expected) << c.text;
}

TEST(InstanceMessage, EncodesWithoutLineFeed) {
  EXPECT_EQ(Message::show().encode(), "show");
  EXPECT_EQ(Message::open("quillmark-native://auth").encode(), "open quillmark-native://auth");
}

TEST(InstanceFileText, AcceptsOnlyAPortAndA64DigitToken) {
  const std::string token(64, 'a');
  const std::string mixed = "0123456789abcdefABCDEF" + std::string(42, 'f');
  struct Case {
    std::string content;
    std::optional<std::uint16_t> port;
  };
  const std::vector<Case> cases = {
      {"4000 " + token + "\n", 4000},
      {"  +4000 " + token + "  \n", 4000},
      {"65535 " + mixed, 65535},
      {"4000    " + token, 4000},
      {"70000 " + token, std::nullopt},
      {"65536 " + token, std::nullopt},
      {"-1 " + token, std::nullopt},
      {"++4000 " + token, std::nullopt},
      {"+ " + token, std::nullopt},
      {"40a0 " + token, std::nullopt},
      {"4000 " + token.substr(1), std::nullopt},
      {"4000 " + token + "0", std::nullopt},
      {"4000 " + token.substr(1) + "g", std::nullopt},
      {"4000" + token, std::nullopt},
      {"", std::nullopt},
      {"4000 " + token.substr(0, 60) + "\xff\xfe\xfd\xfc", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_instance_file(c.content);
    ASSERT_EQ(parsed.has_value(), c.port.has_value()) << c.content;
    if (parsed) {
      EXPECT_EQ(parsed->port, *c.port);
    }
  }
}

TEST(InstanceClaim, FirstLaunchWritesAPrivateFileInAPrivateFolder) {
  TempFolder temp;
  const auto dir = temp.path() / "data" / "nested";
  const InstanceGuard guard = claim_fresh(dir);

  EXPECT_EQ(permission_bits(temp.path() / "data"), 0700u);
  EXPECT_EQ(permission_bits(dir), 0700u);
  EXPECT_EQ(guard.file(), dir / "instance");
  EXPECT_EQ(permission_bits(guard.file()), 0600u);

  const std::string content = read_file(guard.file());
  EXPECT_EQ(content, std::to_string(guard.port()) + " " + guard.token() + "\n");
  ASSERT_EQ(guard.token().size(), 64u);
  EXPECT_EQ(guard.token().find_first_not_of("0123456789abcdef"), std::string::npos);
  // No temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator{}),
            1);
}

TEST(InstanceClaim, SecondLaunchHandsItsLinkToTheFirst) {
  TempFolder temp;
  RunningInstance first(temp.path());
  const std::string before = read_file(first.file());
  const std::string link = "quillmark-native://auth?ticket=abc&state=def";

  auto second = claim(temp.path(), Message::open(link));

  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(std::holds_alternative<HandedOff>(*second));
  EXPECT_EQ(first.posted(), std::vector<std::string>{"open " + link});
  EXPECT_EQ(read_file(first.file()), before);
}

TEST(InstanceClaim, ShowRequestReachesTheFirst) {
  TempFolder temp;
  RunningInstance first(temp.path());
  auto second = claim(temp.path(), Message::show());
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(std::holds_alternative<HandedOff>(*second));
  EXPECT_EQ(first.posted(), std::vector<std::string>{"show"});
}

TEST(InstanceListener, RefusedRequestsGetNoAnswerAndPostNothing) {
  TempFolder temp;
  RunningInstance running(temp.path());
  std::string wrong = running.token();
  wrong[10] = wrong[10] == 'a' ? 'b' : 'a';
  const std::vector<std::string> requests = {
      wrong + "\nshow\n",
      running.token().substr(1) + "\nshow\n",
      running.token() + "\nshows\n",
      running.token() + "\nopen \n",
      running.token() + "\nopen x\ry\n",
      running.token() + "\n",
      running.token() + std::string(9000, ' ') + "\nshow\n",
  };
  for (const auto& request : requests) {
    EXPECT_EQ(exchange(running.port(), request), "") << request;
  }
  EXPECT_TRUE(running.posted().empty());
}

TEST(InstanceListener, TokenWithBlanksAroundIsAcceptedAcrossSegments) {
  TempFolder temp;
  RunningInstance running(temp.path());
  UniqueFd client = idle_client(running.port(), "  " + running.token().substr(0, 20));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(write_all(client.get(), running.token().substr(20) + " \r\nsh"));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(write_all(client.get(), "ow\r\n"));
  char reply[8] = {};
  EXPECT_EQ(::recv(client.get(), reply, sizeof reply, MSG_WAITALL), 3);
  EXPECT_EQ(std::string(reply), "ok\n");
  EXPECT_EQ(running.posted(), std::vector<std::string>{"show"});
}

TEST(InstanceListener, SilentClientIsDroppedWithoutReply) {
  TempFolder temp;
  RunningInstance running(temp.path());
  // The client sends nothing and waits; the listener gives up after its time-out and closes.
  EXPECT_EQ(exchange(running.port(), ""), "");
  EXPECT_TRUE(running.posted().empty());
}

TEST(InstanceListener, IdleConnectionsDoNotHoldUpAHandOff) {
  // Each idle client would once have held the only serving slot for the whole time-out, so the
  // launch behind them gave up and started a second instance on the same database. Beyond the
  // limit, the oldest idle connections make way.
  for (const std::size_t idle : {std::size_t{30}, kConnectionLimit + 8}) {
    TempFolder temp;
    RunningInstance first(temp.path());
    std::vector<UniqueFd> clients;
    for (std::size_t i = 0; i < idle; ++i)
      clients.push_back(idle_client(first.port(), i % 2 ? "" : "0123"));
    auto second = claim(temp.path(), Message::open("quillmark-native://x"));
    ASSERT_TRUE(second.has_value()) << idle;
    EXPECT_TRUE(std::holds_alternative<HandedOff>(*second)) << idle;
    EXPECT_EQ(first.posted(), std::vector<std::string>{"open quillmark-native://x"}) << idle;
  }
}

TEST(InstanceListener, StopsWithAConnectionInFlight) {
  TempFolder temp;
  RunningInstance running(temp.path());
  UniqueFd client = idle_client(running.port(), running.token().substr(0, 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the listener accept it
  running.stop();
  // The listener let go of the half-done exchange without answering (closed, or reset when the
  // connection was still waiting to be accepted).
  char reply[8];
  EXPECT_LE(::recv(client.get(), reply, sizeof reply, 0), 0);
  EXPECT_TRUE(running.posted().empty());
}

TEST(InstanceClaim, TheFileGoesWithTheInstance) {
  TempFolder temp;
  {
    RunningInstance running(temp.path());
    ASSERT_TRUE(std::filesystem::exists(running.file()));
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "instance"));

  // A file another launch has written since is not this instance's to remove.
  {
    std::optional<InstanceGuard> old(claim_fresh(temp.path()));
    const InstanceGuard newer = claim_fresh(temp.path());
    const std::string content = read_file(newer.file());
    old.reset();
    EXPECT_EQ(read_file(newer.file()), content);
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "instance"));
}

TEST(InstanceClaim, StaleFileIsReplaced) {
  TempFolder temp;
  std::uint16_t dead_port = 0;
  {
    // A port that was open a moment ago and now refuses connections.
    const InstanceGuard gone = claim_fresh(temp.path());
    dead_port = gone.port();
  }
  ASSERT_NE(dead_port, 0);
  write_file(temp.path() / "instance",
             std::to_string(dead_port) + " " + std::string(64, 'a') + "\n");
  const InstanceGuard fresh = claim_fresh(temp.path());
  EXPECT_EQ(read_file(fresh.file()), std::to_string(fresh.port()) + " " + fresh.token() + "\n");
}

TEST(InstanceClaim, AnInstanceThatDoesNotAnswerIsTakenOver) {
  TempFolder temp;
  const InstanceGuard silent = claim_fresh(temp.path());  // nobody serves its connections
  const InstanceGuard taker = claim_fresh(temp.path());
  EXPECT_NE(taker.port(), silent.port());
  EXPECT_EQ(read_file(taker.file()), std::to_string(taker.port()) + " " + taker.token() + "\n");
}

TEST(ListenerOwner, ReadsTheListeningSocketsThatReachLoopback) {
  // Trimmed lines of /proc/net/tcp and /proc/net/tcp6 on a little-endian machine. Port 0x1F90 is
  // 8080; 0x1F91 is 8081.
  const std::string tcp =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout "
      "inode\n"
      "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 "
      "1 1\n"
      "   1: 00000000:1F91 00000000:0000 0A 00000000:00000000 00:00000000 00000000    33        0 "
      "2 1\n"
      "   2: 0100007F:1F91 0100007F:D431 01 00000000:00000000 00:00000000 00000000  1000        0 "
      "3 1\n"
      "   3: 0200007F:1F91 00000000:0000 0A 00000000:00000000 00:00000000 00000000    44        0 "
      "4 1\n"
      "   4: 0100007F:1F92 00000000:0000 06 00000000:00000000 00:00000000 00000000    55        0 "
      "5 1\n"
      "   5: 0100007F:1F9 00000000:0000 0A 00000000:00000000 00:00000000 00000000  notauid   0 6 "
      "1\n";
  const std::string tcp6 =
      "  sl  local_address                         remote_address                        st "
      "tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 00000000000000000000000000000000:1F90 00000000000000000000000000000000:0000 0A "
      "00000000:00000000 00:00000000 00000000  2000        0 7 1\n"
      "   1: 0000000000000000FFFF00000100007F:1F91 00000000000000000000000000000000:0000 0A "
      "00000000:00000000 00:00000000 00000000  3000        0 8 1\n"
      "   2: 00000000000000000000000001000000:1F91 00000000000000000000000000000000:0000 0A "
      "00000000:00000000 00:00000000 00000000  4000        0 9 1\n";
  struct Case {
    const std::string* table;
    std::uint16_t port;
    std::vector<unsigned> owners;
  };
  const std::vector<Case> cases = {
      {&tcp, 8080, {1000}},  // 127.0.0.1
      {&tcp, 8081, {33}},    // the any-address; not the connection in state 01, nor 127.0.0.2
      {&tcp, 8082, {}},      // not listening
      {&tcp, 9, {}},         {&tcp6, 8080, {2000}},  // the IPv6 any-address
      {&tcp6, 8081, {3000}},                         // ::ffff:127.0.0.1, not ::1
      {&tcp6, 8082, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(loopback_listener_owners(*c.table, c.port), c.owners) << c.port;
  EXPECT_TRUE(loopback_listener_owners("", 8080).empty());
  EXPECT_TRUE(loopback_listener_owners("garbage\n:\n 0: x:y", 8080).empty());
}

TEST(ListenerOwner, KnowsItsOwnListenerFromAClosedPort) {
  TempFolder temp;
  std::uint16_t closed_port = 0;
  {
    const InstanceGuard guard = claim_fresh(temp.path());
    EXPECT_TRUE(listener_is_ours(guard.port()));
    closed_port = guard.port();
  }
  EXPECT_FALSE(listener_is_ours(closed_port));
}

// A listener of another user on a loopback port, in a child process; it answers "ok" to whatever
// connects and reports whether anything did.
class OtherUsersListener {
 public:
  OtherUsersListener() {
    int ports[2];
    int control[2];
    EXPECT_EQ(::pipe(ports), 0);
    EXPECT_EQ(::pipe(control), 0);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ports[0]);
      ::close(control[1]);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t size = sizeof address;
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          ::listen(fd, 4) != 0 ||
          ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::_exit(3);
      }
      const std::uint16_t port = ntohs(address.sin_port);
      if (::write(ports[1], &port, sizeof port) != sizeof port) ::_exit(3);
      pollfd polls[2] = {{fd, POLLIN, 0}, {control[0], POLLIN, 0}};
      if (::poll(polls, 2, 10000) <= 0 || polls[1].revents != 0) ::_exit(0);
      const int client = ::accept(fd, nullptr, nullptr);
      char chunk[256];
      (void)!::read(client, chunk, sizeof chunk);
      (void)!::write(client, "ok\n", 3);
      ::_exit(1);
    }
    ::close(ports[1]);
    ::close(control[0]);
    control_ = UniqueFd(control[1]);
    EXPECT_EQ(::read(ports[0], &port_, sizeof port_), static_cast<ssize_t>(sizeof port_));
    ::close(ports[0]);
  }
  std::uint16_t port() const { return port_; }
  // Ends the child; true when something connected to it.
  bool finish() {
    control_.reset();
    int status = 0;
    ::waitpid(child_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
  }

 private:
  pid_t child_ = -1;
  UniqueFd control_;
  std::uint16_t port_ = 0;
};

TEST(ListenerOwner, APortTakenByAnotherUserGetsNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "listening as another user needs root";
  // An instance has ended and left its file; someone else now listens on its port.
  TempFolder temp;
  OtherUsersListener squatter;
  EXPECT_FALSE(listener_is_ours(squatter.port()));
  write_file(temp.path() / "instance",
             std::to_string(squatter.port()) + " " + std::string(64, 'a') + "\n");
  ::chmod((temp.path() / "instance").c_str(), 0600);
  auto outcome = claim(temp.path(), Message::open("quillmark-native://auth?ticket=secret"));
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(std::holds_alternative<InstanceGuard>(*outcome));
  EXPECT_FALSE(squatter.finish());
}

// A stand-in for a running instance that answers every connection with `reply`.
class FakeInstance {
 public:
  explicit FakeInstance(std::string reply) : reply_(std::move(reply)) {
    fd_ = UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_.get(), 4), 0);
    socklen_t size = sizeof address;
    ::getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      UniqueFd client(::accept(fd_.get(), nullptr, nullptr));
      char chunk[512];
      std::string seen;
      while (std::count(seen.begin(), seen.end(), '\n') < 2) {
        const ssize_t got = ::recv(client.get(), chunk, sizeof chunk, 0);
        if (got <= 0) break;
        seen.append(chunk, static_cast<std::size_t>(got));
      }
      received_ = seen;
      write_all(client.get(), reply_);
    });
  }
  ~FakeInstance() {
    if (thread_.joinable()) thread_.join();
  }
  std::uint16_t port() const { return port_; }
  std::string received() {
    thread_.join();
    return received_;
  }

 private:
  std::string reply_;
  UniqueFd fd_;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::string received_;
};

TEST(InstanceClaim, OnlyAnOkReplyCountsAsHandedOff) {
  const std::string token = "ABCDEF" + std::string(58, '0');
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ok\n", true},  {"ok\r\n", true}, {"  ok  \n", true}, {"ok", true},
      {"OK\n", false}, {"no\n", false},  {"", false},        {"okay\n", false},
  };
  for (const auto& [reply, handed_off] : cases) {
    TempFolder temp;
    FakeInstance running(reply);
    write_file(temp.path() / "instance", std::to_string(running.port()) + " " + token + "\n");
    auto outcome = claim(temp.path(), Message::open("quillmark-native://x"));
    // The token goes out exactly as the file holds it, upper case included.
    EXPECT_EQ(running.received(), token + "\nopen quillmark-native://x\n") << reply;
    ASSERT_TRUE(outcome.has_value()) << reply;
    EXPECT_EQ(std::holds_alternative<HandedOff>(*outcome), handed_off) << reply;
  }
}

TEST(InstanceClaim, LinkedInstanceFileIsNeitherTrustedNorWrittenThrough) {
  TempFolder temp;
  FakeInstance impostor("ok\n");
  const auto elsewhere = temp.path() / "elsewhere";
  write_file(elsewhere, std::to_string(impostor.port()) + " " + std::string(64, 'a') + "\n");
  std::filesystem::create_symlink(elsewhere, temp.path() / "instance");
  // A link planted where the temporary file goes must not redirect the write either.
  const auto victim = temp.path() / "victim";
  write_file(victim, "untouched");
  std::filesystem::create_symlink(victim, temp.path() / ("instance." + std::to_string(::getpid())));

  const InstanceGuard guard = claim_fresh(temp.path());
  EXPECT_FALSE(std::filesystem::is_symlink(temp.path() / "instance"));
  EXPECT_EQ(read_file(temp.path() / "instance"),
            std::to_string(guard.port()) + " " + guard.token() + "\n");
  EXPECT_EQ(read_file(victim), "untouched");
  EXPECT_EQ(read_file(elsewhere),
            std::to_string(impostor.port()) + " " + std::string(64, 'a') + "\n");
  // Release the impostor's accept.
  exchange(impostor.port(), "x\ny\n");
}

}  // namespace
}  // namespace quillmark::integrations::instance
