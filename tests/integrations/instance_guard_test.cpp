#include "integrations/instance.hpp"

#include "test_support.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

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
  while ((got = ::recv(fd.get(), chunk, sizeof chunk, 0)) > 0) reply.append(chunk, static_cast<std::size_t>(got));
  return reply;
}

InstanceGuard claim_fresh(const std::filesystem::path& dir) {
  auto outcome = claim(dir, Message::show());
  EXPECT_TRUE(outcome.has_value()) << (outcome ? "" : outcome.error());
  EXPECT_TRUE(std::holds_alternative<InstanceGuard>(*outcome));
  return std::move(std::get<InstanceGuard>(*outcome));
}

// Serves exactly one connection of `guard` on its own thread and keeps what was posted.
class OneServe {
 public:
  explicit OneServe(const InstanceGuard& guard)
      : thread_([this, &guard] { serve_next(guard, [this](std::string text) { posted_.push_back(std::move(text)); }); }) {}
  std::vector<std::string> finish() {
    thread_.join();
    return posted_;
  }

 private:
  std::vector<std::string> posted_;
  std::thread thread_;
};

TEST(InstanceMessage, DecodesOnlyWellFormedRequests) {
  struct Case {
    std::string text;
    std::optional<Message> expected;
  };
  const std::vector<Case> cases = {
      {"show", Message::show()},
      {"show\r\n", Message::show()},
      {"show\n\r\n", Message::show()},
      {"open quillmark-native://auth?ticket=t&state=s", Message::open("quillmark-native://auth?ticket=t&state=s")},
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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1);
}

TEST(InstanceClaim, SecondLaunchHandsItsLinkToTheFirst) {
  TempFolder temp;
  const InstanceGuard first = claim_fresh(temp.path());
  const std::string before = read_file(first.file());
  const std::string link = "quillmark-native://auth?ticket=abc&state=def";

  OneServe serving(first);
  auto second = claim(temp.path(), Message::open(link));
  const auto posted = serving.finish();

  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(std::holds_alternative<HandedOff>(*second));
  EXPECT_EQ(posted, std::vector<std::string>{"open " + link});
  EXPECT_EQ(read_file(first.file()), before);
}

TEST(InstanceClaim, ShowRequestReachesTheFirst) {
  TempFolder temp;
  const InstanceGuard first = claim_fresh(temp.path());
  OneServe serving(first);
  auto second = claim(temp.path(), Message::show());
  EXPECT_EQ(serving.finish(), std::vector<std::string>{"show"});
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(std::holds_alternative<HandedOff>(*second));
}

TEST(InstanceListener, RefusedRequestsGetNoAnswerAndPostNothing) {
  TempFolder temp;
  const InstanceGuard guard = claim_fresh(temp.path());
  std::string wrong = guard.token();
  wrong[10] = wrong[10] == 'a' ? 'b' : 'a';
  const std::vector<std::string> requests = {
      wrong + "\nshow\n",
      guard.token().substr(1) + "\nshow\n",
      guard.token() + "\nshows\n",
      guard.token() + "\nopen \n",
      guard.token() + "\nopen x\ry\n",
      guard.token() + "\n",
  };
  for (const auto& request : requests) {
    OneServe serving(guard);
    EXPECT_EQ(exchange(guard.port(), request), "") << request;
    EXPECT_TRUE(serving.finish().empty()) << request;
  }
}

TEST(InstanceListener, TokenWithBlanksAroundIsAcceptedAcrossSegments) {
  TempFolder temp;
  const InstanceGuard guard = claim_fresh(temp.path());
  OneServe serving(guard);
  EXPECT_EQ(exchange(guard.port(), "  " + guard.token() + " \r\nshow\r\n"), "ok\n");
  EXPECT_EQ(serving.finish(), std::vector<std::string>{"show"});
}

TEST(InstanceListener, SilentClientIsDroppedWithoutReply) {
  TempFolder temp;
  const InstanceGuard guard = claim_fresh(temp.path());
  OneServe serving(guard);
  // The client sends nothing and waits; the listener gives up after its time-out and closes.
  EXPECT_EQ(exchange(guard.port(), ""), "");
  EXPECT_TRUE(serving.finish().empty());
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
      {"ok\n", true}, {"ok\r\n", true}, {"  ok  \n", true}, {"ok", true},
      {"OK\n", false}, {"no\n", false}, {"", false}, {"okay\n", false},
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
  EXPECT_EQ(read_file(temp.path() / "instance"), std::to_string(guard.port()) + " " + guard.token() + "\n");
  EXPECT_EQ(read_file(victim), "untouched");
  EXPECT_EQ(read_file(elsewhere), std::to_string(impostor.port()) + " " + std::string(64, 'a') + "\n");
  // Release the impostor's accept.
  exchange(impostor.port(), "x\ny\n");
}

}  // namespace
}  // namespace quillmark::integrations::instance
