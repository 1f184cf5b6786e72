/*
 * Holds the in-memory and the system secret store to one shared list of promises, and lets eight
 * threads write to the in-memory one at once. The contract check takes two stores, because it also
 * proves that an entry set in one is not seen through the other. The system store is tested only
 * where a session bus and a Secret Service answer.
 */
#include "integrations/secret_store.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

namespace quillmark::integrations {
namespace secret_store_test {

// Flattens a lookup so that one comparison covers it: a failed lookup is recorded as a test
// failure and turned into a marker text, which cannot pass for an absent entry.
std::optional<std::string> value_of(
    const std::expected<std::optional<std::string>, std::string>& got) {
  EXPECT_TRUE(got.has_value()) << (got ? "" : got.error());
  return got ? *got : std::optional<std::string>{"<error>"};
}

// Both implementations must keep the same promises.
void check_store_contract(SecretStore& store, SecretStore& other_service) {
  const std::string key = "quillmark-test-entry";
  // A system store can still hold the entry from a run that broke off halfway; without this
  // removal the first lookup could find it.
  ASSERT_TRUE(store.remove(key).has_value());
  ASSERT_TRUE(other_service.remove(key).has_value());

  EXPECT_EQ(value_of(store.get(key)),
            std::optional<std::string>{});     // never set: none, not an error
  EXPECT_TRUE(store.remove(key).has_value());  // missing: success

  ASSERT_TRUE(store.set(key, "first").has_value());
  // The second value must replace the first, and its quotes, braces and non-ASCII letter must come
  // back unchanged.
  ASSERT_TRUE(store.set(key, "{\"session\":\"second \u00e9\"}").has_value());
  EXPECT_EQ(value_of(store.get(key)),
            std::optional<std::string>{"{\"session\":\"second \u00e9\"}"});
  EXPECT_EQ(value_of(other_service.get(key)), std::optional<std::string>{});

  ASSERT_TRUE(store.remove(key).has_value());
  EXPECT_EQ(value_of(store.get(key)), std::optional<std::string>{});
}

TEST(MemorySecretStore, KeepsTheContract) {
  MemorySecretStore store;
  MemorySecretStore other;
  check_store_contract(store, other);
}

TEST(MemorySecretStore, SerialisesConcurrentWriters) {
  MemorySecretStore store;
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i) {
    writers.emplace_back([&store, i] {
      // Each writer keeps to its own key, so the end is known however the threads interleave: the
      // last write has n = 199.
      for (int n = 0; n < 200; ++n) (void)store.set("k" + std::to_string(i), std::to_string(n));
    });
  }
  for (auto& writer : writers) writer.join();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(value_of(store.get("k" + std::to_string(i))), std::optional<std::string>{"199"});
  }
}

TEST(SystemSecretStore, KeepsTheContractWhereASecretServiceAnswers) {
  QUILLMARK_SKIP_WITHOUT(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "no session bus");
  SystemSecretStore store("org.quillmark.Test.First");
  SystemSecretStore other("org.quillmark.Test.Second");
  // A bus address alone does not show that a Secret Service answers there, so one lookup decides
  // before the contract check.
  const auto probe = store.get("quillmark-test-probe");
  QUILLMARK_SKIP_WITHOUT(probe.has_value(), "no Secret Service: " << (probe ? "" : probe.error()));
  check_store_contract(store, other);
}

}  // namespace secret_store_test
}  // namespace quillmark::integrations
