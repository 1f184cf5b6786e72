// The database under the REST front lets no other local user in: the server listens on no
// network address, and its socket sits in a folder only the server's own user can enter. Nor
// does it let in another process of that user (nobody, when the tests run as root): every role
// needs the password made for the run.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "sync_backend/backend_fixture.hpp"

namespace quillmark::testing {
namespace backend_access_test {

// One line per connection string: "connected" or "refused", tried as the given user (this
// process's own when none).
std::vector<std::string> try_connecting(std::optional<unsigned> uid,
                                        const std::vector<std::string>& dsns) {
  std::string command = uid ? "setpriv --reuid=" + std::to_string(*uid) +
                                  " --regid=" + std::to_string(*uid) + " --clear-groups "
                            : std::string();
  // The connection strings go by the environment, which no other user may read, rather than
  // the command line, which every user may.
  command +=
      "/usr/bin/python3 -c '"
      "import os, psycopg2\n"
      "for dsn in os.environ[\"QM_PROBE_DSNS\"].split(\"\\n\"):\n"
      "    try:\n"
      "        psycopg2.connect(dsn, connect_timeout=5).close()\n"
      "        print(\"connected\")\n"
      "    except psycopg2.OperationalError:\n"
      "        print(\"refused\")\n' 2>/dev/null";
  std::string joined;
  for (const auto& dsn : dsns) joined += (joined.empty() ? "" : "\n") + dsn;
  ::setenv("QM_PROBE_DSNS", joined.c_str(), 1);
  std::vector<std::string> out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    out.push_back(text);
  }
  ::pclose(pipe);
  return out;
}

TEST(BackendAccess, NoOtherLocalUserReachesTheDatabase) {
  Backend* backend = Backend::get();
  ASSERT_NE(backend, nullptr) << Backend::start_error();
  const std::string dir = backend->database_dir();
  ASSERT_FALSE(dir.empty());

  // Where the server itself says it listens: its port, socket folder and network addresses.
  std::ifstream pid_file(dir + "/data/postmaster.pid");
  std::vector<std::string> lines;
  for (std::string line; std::getline(pid_file, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 6u);
  const std::string port = lines[3];
  const std::string socket_dir = lines[4];
  const std::string addresses = lines[5];
  EXPECT_EQ(addresses, "") << "the database listens on the network";

  struct stat folder {};
  ASSERT_EQ(::stat(socket_dir.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  const std::string owner = "host=" + socket_dir + " port=" + port + " dbname=postgres user=";
  const std::string with_password = " password=" + backend->owner_password();
  // A process that may enter the folder gets in with the password alone, so a refusal below is
  // the password's and not a broken probe.
  EXPECT_EQ(try_connecting(std::nullopt, {owner + "owner" + with_password, owner + "owner",
                                          owner + "authenticated", owner + "owner password=x"}),
            (std::vector<std::string>{"connected", "refused", "refused", "refused"}));

  if (::geteuid() != 0) GTEST_SKIP() << "acting as another local user needs root";
  // Run as root, the server's files belong to a user made for the run, which no other program
  // runs as.
  const passwd* server_user = ::getpwuid(folder.st_uid);
  ASSERT_NE(server_user, nullptr);
  EXPECT_TRUE(std::string_view(server_user->pw_name).starts_with("qm-backend-"))
      << server_user->pw_name;
  std::vector<std::string> dsns = {owner + "owner" + with_password};
  if (!addresses.empty()) {
    dsns.push_back("host=127.0.0.1 port=" + port + " dbname=postgres user=owner" + with_password);
  }
  // The server's own user, which other programs may run as too, gets in with the password only.
  EXPECT_EQ(try_connecting(folder.st_uid, {dsns.front(), owner + "owner"}),
            (std::vector<std::string>{"connected", "refused"}));
  const unsigned stranger = folder.st_uid == 12345 ? 12346 : 12345;
  EXPECT_EQ(try_connecting(stranger, dsns), std::vector<std::string>(dsns.size(), "refused"));
}

}  // namespace backend_access_test
}  // namespace quillmark::testing
