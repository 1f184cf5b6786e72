#include "integrations/instance.hpp"

#include "test_support.hpp"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <latch>
#include <mutex>
#include <thread>

namespace quillmark::integrations::instance {
namespace instance_guard_test {

using testing::read_file;
using testing::TempFolder;
using testing::eventually;

constexpr unsigned kNobody = 65534;

void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

mode_t permission_bits(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

bool is_unix_socket(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

std::string file_line(const InstanceGuard& guard) {
  return guard.socket_name() + " " + guard.token() + "\n";
}

// A socket bound at `path` (short paths only), listening unless `listening` is false.
UniqueFd bound_socket(const std::filesystem::path& path, bool listening = true) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  EXPECT_EQ(::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  if (listening) {
    EXPECT_EQ(::listen(fd.get(), 4), 0);
  }
  return fd;
}

// A client that has sent `bytes` and then stays silent.
UniqueFd idle_client(const std::filesystem::path& socket, std::string_view bytes = {}) {
  auto fd = connect_to(socket);
  EXPECT_TRUE(fd.has_value()) << socket;
  if (!fd) return UniqueFd();
  if (!bytes.empty()) {
    EXPECT_TRUE(write_all(fd->get(), bytes));
  }
  return std::move(*fd);
}

// Waits until the listener has read everything written on `fd` so far (its send queue is empty),
// so that it has accepted the connection and the next write reaches it as a segment of its own.
bool read_by_listener(int fd) {
  return eventually(
      [fd] {
        int queued = -1;
        return ::ioctl(fd, SIOCOUTQ, &queued) == 0 && queued == 0;
      },
      std::chrono::minutes(1));
}

// A client speaking raw bytes: sends `request`, then reads until the server closes.
std::string exchange(const std::filesystem::path& socket, const std::string& request) {
  UniqueFd fd = idle_client(socket, request);
  timeval limit{10, 0};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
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

bool hands_off(const std::filesystem::path& dir, const Message& message) {
  auto outcome = claim(dir, message);
  EXPECT_TRUE(outcome.has_value()) << (outcome ? "" : outcome.error());
  return outcome && std::holds_alternative<HandedOff>(*outcome);
}

// A first instance: a fresh claim in `dir` served by its listener, keeping what it posts. With
// `delivering` false it is still starting: until vouch() it has not opened its planner, and until
// deliver() requests are kept by the listener, not posted.
class RunningInstance {
 public:
  explicit RunningInstance(const std::filesystem::path& dir, bool delivering = true) {
    InstanceGuard guard = claim_fresh(dir);
    socket_ = guard.socket_path();
    token_ = guard.token();
    file_ = guard.file();
    auto started = InstanceListener::start(std::move(guard));
    EXPECT_TRUE(started.has_value()) << (started ? "" : started.error());
    if (started) listener_ = std::move(*started);
    if (delivering) deliver();
  }
  const std::filesystem::path& socket() const { return socket_; }
  const std::string& token() const { return token_; }
  const std::filesystem::path& file() const { return file_; }
  std::vector<std::string> posted() const {
    std::lock_guard lock(mutex_);
    return posted_;
  }
  void vouch() { listener_->vouch(); }
  void refuse(std::string error) { listener_->refuse(std::move(error)); }
  void deliver() {
    listener_->deliver([this](std::string text) {
      std::lock_guard lock(mutex_);
      posted_.push_back(std::move(text));
    });
  }
  void stop() { listener_.reset(); }

 private:
  std::filesystem::path socket_;
  std::string token_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::vector<std::string> posted_;
  std::unique_ptr<InstanceListener> listener_;  // last: stopped before what it posts into goes
};

// Runs `work` in a child process as the user nobody; `work` gets the read end of a pipe that
// closes when the parent calls finish(), and its return value is the child's exit status
// (3 is kept for a failed switch of user).
class AsNobody {
 public:
  explicit AsNobody(const std::function<int(int control)>& work) {
    int control[2];
    EXPECT_EQ(::pipe(control), 0);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(control[1]);
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
      ::_exit(work(control[0]));
    }
    ::close(control[0]);
    control_ = UniqueFd(control[1]);
  }
  ~AsNobody() {
    if (child_ > 0) finish();
  }
  // Ends the child's wait and returns its exit status.
  int finish() {
    control_.reset();
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 3);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t child_ = -1;
  UniqueFd control_;
};

// Waits until the pipe's write end closes.
void wait_for_close(int control) {
  pollfd poller{control, POLLIN, 0};
  (void)::poll(&poller, 1, 30000);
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

TEST(InstanceFileText, AcceptsOnlyASocketNameAndA64DigitToken) {
  const std::string token(64, 'a');
  const std::string mixed = "0123456789abcdefABCDEF" + std::string(42, 'f');
  const std::string name = "instance-0123456789abcdef";
  struct Case {
    std::string content;
    std::optional<std::string> socket;
  };
  const std::vector<Case> cases = {
      {name + " " + token + "\n", name},
      {"  " + name + " " + token + "  \n", name},
      {name + " " + mixed, name},
      {name + "    " + token, name},
      {"instance-0123456789ABCDEF " + token, std::nullopt},
      {"instance-0123456789abcde " + token, std::nullopt},
      {"instance-0123456789abcdef0 " + token, std::nullopt},
      {"instance-0123456789abcdeg " + token, std::nullopt},
      {"../../tmp/0123456789abcdef " + token, std::nullopt},
      {"/tmp/instance-0123456789ab " + token, std::nullopt},
      {"4000 " + token, std::nullopt},
      {name + " " + token.substr(1), std::nullopt},
      {name + " " + token + "0", std::nullopt},
      {name + " " + token.substr(1) + "g", std::nullopt},
      {name + token, std::nullopt},
      {"", std::nullopt},
      {name + " " + token.substr(0, 60) + "\xff\xfe\xfd\xfc", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_instance_file(c.content);
    ASSERT_EQ(parsed.has_value(), c.socket.has_value()) << c.content;
    if (parsed) {
      EXPECT_EQ(parsed->socket, *c.socket);
    }
  }
}

TEST(InstanceClaim, FirstLaunchWritesAPrivateFileAndSocketInAPrivateFolder) {
  TempFolder temp;
  const auto dir = temp.path() / "data" / "nested";
  const InstanceGuard guard = claim_fresh(dir);

  EXPECT_EQ(permission_bits(temp.path() / "data"), 0700u);
  EXPECT_EQ(permission_bits(dir), 0700u);
  EXPECT_EQ(guard.file(), dir / "instance");
  EXPECT_EQ(permission_bits(guard.file()), 0600u);
  EXPECT_EQ(guard.socket_path(), dir / guard.socket_name());
  EXPECT_TRUE(is_unix_socket(guard.socket_path()));
  EXPECT_EQ(permission_bits(guard.socket_path()), 0600u);

  EXPECT_EQ(read_file(guard.file()), file_line(guard));
  ASSERT_EQ(guard.token().size(), 64u);
  EXPECT_EQ(guard.token().find_first_not_of("0123456789abcdef"), std::string::npos);
  // No temporary file stays behind: the file and the socket only.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator{}),
            2);
}

TEST(InstanceClaim, SecondLaunchHandsItsRequestToTheFirst) {
  const std::string link = "quillmark-native://auth?ticket=abc&state=def";
  for (const auto& message : {Message::open(link), Message::show()}) {
    TempFolder temp;
    RunningInstance first(temp.path());
    const std::string before = read_file(first.file());
    EXPECT_TRUE(hands_off(temp.path(), message)) << message.encode();
    EXPECT_EQ(first.posted(), std::vector<std::string>{message.encode()});
    EXPECT_EQ(read_file(first.file()), before);
  }
}

TEST(InstanceClaim, WorksInAFolderWhosePathIsTooLongForASocketAddress) {
  TempFolder temp;
  const auto dir = temp.path() / std::string(60, 'a') / std::string(60, 'b');
  RunningInstance first(dir);
  ASSERT_GT(first.socket().native().size(), sizeof(sockaddr_un{}.sun_path));
  EXPECT_TRUE(hands_off(dir, Message::show()));
  EXPECT_EQ(first.posted(), std::vector<std::string>{"show"});
}

TEST(InstanceListener, KeepsRequestsUntilTheProgramCanTakeThem) {
  // A launch during a slow start-up, once the planner is open, is answered at once; its request
  // waits for the window.
  TempFolder temp;
  RunningInstance starting(temp.path(), false);
  starting.vouch();
  EXPECT_TRUE(hands_off(temp.path(), Message::open("quillmark-native://a")));
  EXPECT_TRUE(hands_off(temp.path(), Message::show()));
  EXPECT_TRUE(starting.posted().empty());
  starting.deliver();
  EXPECT_EQ(starting.posted(), (std::vector<std::string>{"open quillmark-native://a", "show"}));
  EXPECT_TRUE(hands_off(temp.path(), Message::open("quillmark-native://b")));
  EXPECT_EQ(starting.posted(), (std::vector<std::string>{"open quillmark-native://a", "show",
                                                         "open quillmark-native://b"}));
}

TEST(InstanceListener, KeepsNoMoreThanItsLimitWhileStarting) {
  TempFolder temp;
  RunningInstance starting(temp.path(), false);
  starting.vouch();
  for (std::size_t i = 0; i < kHeldLimit; ++i) ASSERT_TRUE(hands_off(temp.path(), Message::show()));
  // One more gets no false "ok": it takes its own guard instead.
  EXPECT_FALSE(hands_off(temp.path(), Message::show()));
  starting.deliver();
  EXPECT_EQ(starting.posted().size(), kHeldLimit);
}

TEST(InstanceListener, ALaunchWaitsForTheStartAndHearsHowItWent) {
  // Launches that come before the planner is open wait, however long that takes, and end the way
  // the start did: handed over once it is open, failed with its error when it could not open
  // (also a launch coming after that), or with a guard of their own when it ended unheard.
  enum class Verdict { Open, Failed, Ended };
  struct Case {
    const char* what;
    Verdict verdict;
  };
  const Case cases[] = {{"the planner opened", Verdict::Open},
                        {"the planner could not be opened", Verdict::Failed},
                        {"the instance ended without a word", Verdict::Ended}};
  for (const Case& c : cases) {
    TempFolder temp;
    RunningInstance starting(temp.path(), false);
    std::vector<std::future<std::expected<ClaimOutcome, std::string>>> launches;
    // Launches claiming at once from one process would share the temporary file's name: one
    // claims again after an ended instance.
    const int count = c.verdict == Verdict::Ended ? 1 : 3;
    for (int i = 0; i < count; ++i) {
      launches.push_back(std::async(std::launch::async, [&temp] {
        return claim(temp.path(), Message::open("quillmark-native://x"));
      }));
    }
    // Longer than both hand-off attempts' time-outs: nobody has given up or been answered.
    std::this_thread::sleep_for(3 * kExchangeTimeout);
    for (auto& launch : launches)
      EXPECT_EQ(launch.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << c.what;
    switch (c.verdict) {
      case Verdict::Open: starting.vouch(); break;
      case Verdict::Failed:
        starting.refuse("Sql { code: 26,\nmessage: \"file is not a database\" }");
        break;
      case Verdict::Ended: starting.stop(); break;
    }
    if (c.verdict == Verdict::Failed) {
      launches.push_back(
          std::async(std::launch::async, [&temp] { return claim(temp.path(), Message::show()); }));
    }
    int claimed = 0;
    for (auto& launch : launches) {
      auto outcome = launch.get();
      ASSERT_TRUE(outcome.has_value()) << c.what << outcome.error();
      switch (c.verdict) {
        case Verdict::Open:
          EXPECT_TRUE(std::holds_alternative<HandedOff>(*outcome)) << c.what;
          break;
        case Verdict::Failed: {
          const auto* failed = std::get_if<StartFailed>(&*outcome);
          ASSERT_NE(failed, nullptr) << c.what;
          EXPECT_EQ(failed->error, "Sql { code: 26, message: \"file is not a database\" }");
          break;
        }
        case Verdict::Ended: claimed += std::holds_alternative<InstanceGuard>(*outcome); break;
      }
    }
    if (c.verdict == Verdict::Ended) {
      EXPECT_EQ(claimed, 1) << c.what;
    }
    if (c.verdict == Verdict::Ended) continue;
    // Only a start that went well passes requests on.
    starting.deliver();
    EXPECT_EQ(starting.posted().size(), c.verdict == Verdict::Open ? 3u : 0u) << c.what;
  }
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
    EXPECT_EQ(exchange(running.socket(), request), "") << request;
  }
  EXPECT_TRUE(running.posted().empty());
}

TEST(InstanceListener, TokenWithBlanksAroundIsAcceptedAcrossSegments) {
  TempFolder temp;
  RunningInstance running(temp.path());
  UniqueFd client = idle_client(running.socket(), "  " + running.token().substr(0, 20));
  ASSERT_TRUE(read_by_listener(client.get()));
  ASSERT_TRUE(write_all(client.get(), running.token().substr(20) + " \r\nsh"));
  ASSERT_TRUE(read_by_listener(client.get()));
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
  EXPECT_EQ(exchange(running.socket(), ""), "");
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
      clients.push_back(idle_client(first.socket(), i % 2 ? "" : "0123"));
    EXPECT_TRUE(hands_off(temp.path(), Message::open("quillmark-native://x"))) << idle;
    EXPECT_EQ(first.posted(), std::vector<std::string>{"open quillmark-native://x"}) << idle;
  }
}

TEST(InstanceListener, AFloodOfConnectionsLeavesHandOffsWorking) {
  // Someone opens about 10,000 connections a second and keeps many of them open and silent;
  // every launch in the meantime still hands over. Another user cannot even connect.
  std::vector<bool> others = {false};
  if (::geteuid() == 0) others.push_back(true);
  for (const bool as_nobody : others) {
    TempFolder temp;
    RunningInstance first(temp.path());
    std::atomic<int> connected = 0;  // counted in this process only
    const auto flood = [socket = first.socket(), &connected](int control) {
      std::deque<int> open;
      for (;;) {
        pollfd poller{control, POLLIN, 0};
        if (::poll(&poller, 1, 0) != 0) return connected > 0 ? 1 : 0;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socket.c_str(), socket.native().size());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
          connected.fetch_add(1);
        open.push_back(fd);
        if (open.size() > 200) {
          ::close(open.front());
          open.pop_front();
        }
        const timespec pause{0, 100'000};
        ::nanosleep(&pause, nullptr);
      }
    };
    std::unique_ptr<AsNobody> other;
    std::thread same_user;
    UniqueFd stop_same_user;
    if (as_nobody) {
      other = std::make_unique<AsNobody>(flood);
    } else {
      int control[2];
      ASSERT_EQ(::pipe(control), 0);
      stop_same_user = UniqueFd(control[1]);
      same_user = std::thread([&, read_end = control[0]] {
        flood(read_end);
        ::close(read_end);
      });
      // The launches start once the flood is in full swing.
      while (connected < 500) std::this_thread::yield();
    }
    std::vector<std::string> sent;
    for (int i = 0; i < 10; ++i) {
      sent.push_back("open quillmark-native://" + std::to_string(i));
      EXPECT_TRUE(hands_off(temp.path(), *Message::decode(sent.back()))) << i << as_nobody;
    }
    if (other) {
      EXPECT_EQ(other->finish(), 0) << "another user reached the guard";
    } else {
      stop_same_user.reset();
      same_user.join();
    }
    EXPECT_EQ(first.posted(), sent) << as_nobody;
  }
}

TEST(InstanceListener, AnotherUserCannotHandOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root";
  TempFolder temp;
  RunningInstance running(temp.path());
  const std::string request = running.token() + "\nopen quillmark-native://auth\n";
  const auto try_request = [&](int) {
    auto fd = connect_to(running.socket());
    if (!fd) return fd.error() == EACCES ? 10 : 11;
    // Refused: closed before the request is written, or without a reply after it.
    if (!write_all(fd->get(), request)) return 20;
    char reply[8];
    return ::recv(fd->get(), reply, sizeof reply, 0) <= 0 ? 20 : 21;
  };
  // The owner-only folder keeps the other user from the socket.
  EXPECT_EQ(AsNobody(try_request).finish(), 10);
  // With the folder and socket opened to everyone, the listener still refuses that user.
  ASSERT_EQ(::chmod(temp.path().c_str(), 0711), 0);
  ASSERT_EQ(::chmod(running.socket().c_str(), 0666), 0);
  EXPECT_EQ(AsNobody(try_request).finish(), 20);
  EXPECT_TRUE(running.posted().empty());
}

TEST(InstanceListener, StopsWithAConnectionInFlight) {
  TempFolder temp;
  RunningInstance running(temp.path());
  UniqueFd client = idle_client(running.socket(), running.token().substr(0, 10));
  ASSERT_TRUE(read_by_listener(client.get()));
  running.stop();
  // The listener let go of the half-done exchange without answering (closed, or reset when the
  // connection was still waiting to be accepted).
  char reply[8];
  EXPECT_LE(::recv(client.get(), reply, sizeof reply, 0), 0);
  EXPECT_TRUE(running.posted().empty());
}

TEST(InstanceClaim, TheFileAndSocketGoWithTheInstance) {
  TempFolder temp;
  std::filesystem::path socket;
  {
    RunningInstance running(temp.path());
    socket = running.socket();
    ASSERT_TRUE(std::filesystem::exists(running.file()));
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "instance"));
  EXPECT_FALSE(std::filesystem::exists(socket));

  // A file another launch has written since is not this instance's to remove.
  {
    std::optional<InstanceGuard> old(claim_fresh(temp.path()));
    const InstanceGuard newer = claim_fresh(temp.path());
    const std::string content = read_file(newer.file());
    old.reset();
    EXPECT_EQ(read_file(newer.file()), content);
    EXPECT_TRUE(is_unix_socket(newer.socket_path()));
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "instance"));
}

// Launches in the same instant with no instance running, and again over what a crashed one left:
// one claims the planner, and every other hands its request to it.
TEST(InstanceClaim, LaunchesAtOnceLeaveOneInstance) {
  constexpr int kLaunches = 6;
  for (const bool crashed_first : {false, true}) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(crashed_first ? "over a crashed instance" : "in an empty folder");
      TempFolder temp;
      if (crashed_first) {
        const std::string stale = "instance-00000000000000aa";
        bound_socket(temp.path() / stale, false);  // closed without removal
        write_file(temp.path() / "instance", stale + " " + std::string(64, 'a') + "\n");
      }
      std::latch start(kLaunches);
      std::mutex mutex;
      std::vector<std::unique_ptr<InstanceListener>> instances;
      std::vector<std::string> errors;
      int handed_off = 0;
      std::vector<std::thread> launches;
      for (int i = 0; i < kLaunches; ++i) {
        launches.emplace_back([&] {
          start.arrive_and_wait();
          auto outcome = claim(temp.path(), Message::show());
          std::lock_guard lock(mutex);
          if (!outcome) {
            errors.push_back(outcome.error());
          } else if (auto* guard = std::get_if<InstanceGuard>(&*outcome)) {
            auto listener = InstanceListener::start(std::move(*guard));
            if (!listener) {
              errors.push_back(listener.error());
              return;
            }
            (*listener)->deliver([](std::string) {});
            instances.push_back(std::move(*listener));
          } else if (std::holds_alternative<HandedOff>(*outcome)) {
            ++handed_off;
          }
        });
      }
      for (auto& launch : launches) launch.join();
      EXPECT_EQ(errors, std::vector<std::string>{});
      EXPECT_EQ(instances.size(), 1u);
      EXPECT_EQ(handed_off, kLaunches - 1);
    }
  }
}

TEST(InstanceClaim, WhatACrashedInstanceLeftDoesNotBlockALaunch) {
  struct Case {
    const char* what;
    bool socket_left;  // the file names a socket that nobody listens on, or none at all
  };
  for (const Case c : {Case{"socket left behind", true}, Case{"socket gone", false}}) {
    TempFolder temp;
    const std::string stale = "instance-00000000000000aa";
    if (c.socket_left) bound_socket(temp.path() / stale, false);  // closed without removal
    write_file(temp.path() / "instance", stale + " " + std::string(64, 'a') + "\n");
    const InstanceGuard fresh = claim_fresh(temp.path());
    EXPECT_EQ(read_file(fresh.file()), file_line(fresh)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / stale)) << c.what;
  }
}

TEST(InstanceClaim, AnInstanceThatDoesNotAnswerIsTakenOver) {
  TempFolder temp;
  const InstanceGuard silent = claim_fresh(temp.path());  // nobody serves its connections
  const InstanceGuard taker = claim_fresh(temp.path());
  EXPECT_NE(taker.socket_name(), silent.socket_name());
  EXPECT_EQ(read_file(taker.file()), file_line(taker));
  // The silent one is alive: its socket stays.
  EXPECT_TRUE(is_unix_socket(silent.socket_path()));
}

TEST(PeerCheck, NamesTheUserAtTheOtherEnd) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  UniqueFd a(pair[0]), b(pair[1]);
  EXPECT_EQ(peer_uid(a.get()), std::optional<unsigned>(::geteuid()));
  EXPECT_EQ(peer_uid(-1), std::nullopt);
}

TEST(PeerCheck, ASocketOfAnotherUserGetsNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "listening as another user needs root";
  // A folder that was once open to others holds a socket another user listens on, and the file
  // names it; the launch must not send that user the token or the link.
  TempFolder temp;
  const std::string name = "instance-00000000000000bb";
  const auto socket = temp.path() / name;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::chmod(temp.path().c_str(), 0777), 0);
  AsNobody squatter([&](int control) {
    ::close(ready[0]);
    UniqueFd fd = bound_socket(socket);
    (void)!::write(ready[1], "r", 1);
    wait_for_close(control);
    // Anything received is a leak; the kernel queues a connection before any accept.
    UniqueFd client(::accept4(fd.get(), nullptr, nullptr, SOCK_NONBLOCK));
    if (!client.valid()) return 0;
    char chunk[256];
    return ::recv(client.get(), chunk, sizeof chunk, 0) > 0 ? 1 : 0;
  });
  ::close(ready[1]);
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(::chmod(temp.path().c_str(), 0700), 0);
  write_file(temp.path() / "instance", name + " " + std::string(64, 'a') + "\n");
  ::chmod((temp.path() / "instance").c_str(), 0600);

  auto outcome = claim(temp.path(), Message::open("quillmark-native://auth?ticket=secret"));
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(std::holds_alternative<InstanceGuard>(*outcome));
  EXPECT_EQ(squatter.finish(), 0);
  EXPECT_TRUE(is_unix_socket(socket));  // not ours to remove
}

// A stand-in for a running instance at `socket` that answers every connection with `reply`.
class FakeInstance {
 public:
  FakeInstance(const std::filesystem::path& socket, std::string reply)
      : reply_(std::move(reply)), fd_(bound_socket(socket)) {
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
  std::string received() {
    thread_.join();
    return received_;
  }

 private:
  std::string reply_;
  UniqueFd fd_;
  std::thread thread_;
  std::string received_;
};

TEST(InstanceClaim, OnlyAnOkReplyCountsAsHandedOff) {
  const std::string token = "ABCDEF" + std::string(58, '0');
  const std::string name = "instance-0123456789abcdef";
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ok\n", true},
      {"ok\r\n", true},
      {"  ok  \n", true},
      {"ok", true},
      {"OK\n", false},
      {"no\n", false},
      {"", false},
      {"okay\n", false},
      // A starting instance's "wait" counts only when "ok" follows.
      {"wait\nwait\nok\n", true},
      {"wait\n", false},
      {"wait\nokay\n", false},
  };
  for (const auto& [reply, handed_off] : cases) {
    TempFolder temp;
    FakeInstance running(temp.path() / name, reply);
    write_file(temp.path() / "instance", name + " " + token + "\n");
    auto outcome = claim(temp.path(), Message::open("quillmark-native://x"));
    // The token goes out exactly as the file holds it, upper case included.
    EXPECT_EQ(running.received(), token + "\nopen quillmark-native://x\n") << reply;
    ASSERT_TRUE(outcome.has_value()) << reply;
    EXPECT_EQ(std::holds_alternative<HandedOff>(*outcome), handed_off) << reply;
  }
}

TEST(InstanceClaim, LinkedInstanceFileIsNeitherTrustedNorWrittenThrough) {
  TempFolder temp;
  const std::string name = "instance-0123456789abcdef";
  FakeInstance impostor(temp.path() / name, "ok\n");
  const auto elsewhere = temp.path() / "elsewhere";
  const std::string planted = name + " " + std::string(64, 'a') + "\n";
  write_file(elsewhere, planted);
  std::filesystem::create_symlink(elsewhere, temp.path() / "instance");
  // A link planted where the temporary file goes must not redirect the write either.
  const auto victim = temp.path() / "victim";
  write_file(victim, "untouched");
  std::filesystem::create_symlink(victim, temp.path() / ("instance." + std::to_string(::getpid())));

  const InstanceGuard guard = claim_fresh(temp.path());
  EXPECT_FALSE(std::filesystem::is_symlink(temp.path() / "instance"));
  EXPECT_EQ(read_file(temp.path() / "instance"), file_line(guard));
  EXPECT_EQ(read_file(victim), "untouched");
  EXPECT_EQ(read_file(elsewhere), planted);
  // Release the impostor's accept.
  exchange(temp.path() / name, "x\ny\n");
}

TEST(InstanceClaim, AFolderAnotherUserCanWriteToIsRefused) {
  // There another user could plant the file or take the name the claim writes; the launch is
  // told rather than going on without a guard.
  struct Case {
    const char* what;
    mode_t mode;
    bool foreign_owner;
  };
  const Case cases[] = {
      {"shared and sticky, like /tmp", 01777, false},
      {"writable by everyone", 0777, false},
      {"writable by its group", 0770, false},
      {"another user's, though private", 0700, true},
  };
  for (const Case& c : cases) {
    if (c.foreign_owner && ::geteuid() != 0) continue;  // only root can give a folder away
    TempFolder temp;
    const auto dir = temp.path() / "shared";
    std::filesystem::create_directory(dir);
    ASSERT_EQ(::chmod(dir.c_str(), c.mode), 0) << c.what;
    if (c.foreign_owner) {
      ASSERT_EQ(::chown(dir.c_str(), 12345, 12345), 0);
    }
    const auto outcome = claim(dir, Message::show());
    ASSERT_FALSE(outcome.has_value()) << c.what;
    EXPECT_NE(outcome.error().find(dir.string()), std::string::npos) << outcome.error();
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << c.what;
    if (c.foreign_owner) {
      ASSERT_EQ(::chown(dir.c_str(), ::geteuid(), ::getegid()), 0);
    }
  }
  TempFolder temp;
  EXPECT_TRUE(claim(temp.path(), Message::show()).has_value());
}

}  // namespace instance_guard_test
}  // namespace quillmark::integrations::instance
