/*
 * Checks how the text of a saved sign-in becomes a credential, and what start-up is told when it
 * can't. credential_from_secret is tried on text alone: a complete form gives its fields, and each
 * refused form gives the same error. read_saved_sign_in is then run over stores that hold nothing,
 * a good form and a broken one, and over one whose read fails. Its result pairs an optional
 * credential with a message, and account_id_of turns that credential into an account id.
 */
#include "app/sign_in/saved_sign_in.hpp"

#include <string>

#include <gtest/gtest.h>

#include "integrations/secret_store.hpp"

namespace quillmark::app {
namespace saved_sign_in_test {

// The two raw literals are joined into one JSON object; the comma that ends the first one belongs
// to the JSON.
constexpr const char* kGood =
    R"({"account":{"displayName":"Sam","email":"sam@example.edu","userId":"user_1"},)"
    R"("clientId":"client_1","deviceToken":"dvc_abc","sessionId":"sess_1"})";

TEST(SavedSignIn, ReadsTheStoredForm) {
  const auto c = credential_from_secret(kGood);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->user_id, "user_1");
  EXPECT_EQ(c->email, "sam@example.edu");
  EXPECT_EQ(c->display_name, "Sam");
  EXPECT_EQ(c->device_token, "dvc_abc");
}

TEST(SavedSignIn, RefusesIncompleteForms) {
  // The first two texts are not a JSON object. Each of the others spoils one member: no account,
  // empty userId, empty clientId, a space in the device token, a number as sessionId, text as
  // account.
  const char* cases[] = {
      "not json",
      "[]",
      R"({"clientId":"c","deviceToken":"d","sessionId":"s"})",
      R"({"account":{"userId":""},"clientId":"c","deviceToken":"d","sessionId":"s"})",
      R"({"account":{"userId":"u"},"clientId":"","deviceToken":"d","sessionId":"s"})",
      R"({"account":{"userId":"u"},"clientId":"c","deviceToken":"a b","sessionId":"s"})",
      R"({"account":{"userId":"u"},"clientId":"c","deviceToken":"d","sessionId":7})",
      R"({"account":"u","clientId":"c","deviceToken":"d","sessionId":"s"})",
  };
  for (const char* text : cases) {
    const auto c = credential_from_secret(text);
    // error() may be called only when there is no value, so this has to stop the test first.
    ASSERT_FALSE(c.has_value()) << text;
    EXPECT_EQ(c.error(), "invalid saved session");
  }
}

TEST(SavedSignIn, ATooDeepOrNulEndedSecretIsRefused) {
  const std::string good =
      R"({"account":{"userId":"u"},"clientId":"c","deviceToken":"d","sessionId":"s"})";
  // 300 arrays opened and closed again under an extra key. The JSON is balanced and complete, so
  // its depth is what gets it refused.
  const std::string deep = R"({"account":{"userId":"u"},"clientId":"c","deviceToken":"d",)"
                           R"("sessionId":"s","extra":)" +
                           std::string(300, '[') + std::string(300, ']') + "}";
  // Built as std::string so that the NUL and the x after it count; as a plain C string the text
  // would end at the NUL and equal good.
  for (const std::string& text : {good + std::string(1, '\0') + "x", deep}) {
    const auto c = credential_from_secret(text);
    ASSERT_FALSE(c.has_value());
    EXPECT_EQ(c.error(), "invalid saved session");
  }
  EXPECT_TRUE(credential_from_secret(good).has_value());
}

TEST(SavedSignIn, OptionalAccountTextsMayBeMissingOrOfAnotherType) {
  const auto c = credential_from_secret(
      R"({"account":{"userId":"u","email":5},"clientId":"c","deviceToken":"d","sessionId":"s"})");
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->email, "");
  EXPECT_EQ(c->display_name, "");
}

class FailingStore final : public integrations::SecretStore {
 public:
  std::expected<std::optional<std::string>, std::string> get(std::string_view) override {
    return std::unexpected("the keyring is locked");
  }
  std::expected<void, std::string> set(std::string_view, std::string_view) override { return {}; }
  std::expected<void, std::string> remove(std::string_view) override { return {}; }
};

TEST(SavedSignIn, StartUpOutcomes) {
  integrations::MemorySecretStore empty;
  auto none = read_saved_sign_in(empty);
  EXPECT_FALSE(none.credential.has_value());
  EXPECT_EQ(none.message, "");
  EXPECT_EQ(account_id_of(none.credential), "anonymous");

  integrations::MemorySecretStore saved;
  // The name has to be the one read_saved_sign_in looks up, or the store would seem empty and the
  // account would be "anonymous".
  ASSERT_TRUE(saved.set("clerk-session", kGood).has_value());
  auto good = read_saved_sign_in(saved);
  EXPECT_EQ(account_id_of(good.credential), "user_1");
  EXPECT_EQ(good.message, "");

  integrations::MemorySecretStore broken;
  ASSERT_TRUE(broken.set("clerk-session", "{}").has_value());
  auto bad = read_saved_sign_in(broken);
  EXPECT_FALSE(bad.credential.has_value());
  EXPECT_EQ(bad.message, "Couldn't read the saved sign-in: invalid saved session");

  FailingStore failing;
  auto locked = read_saved_sign_in(failing);
  EXPECT_FALSE(locked.credential.has_value());
  EXPECT_EQ(locked.message,
            "Couldn't open this computer's credential vault: the keyring is locked");
}

}  // namespace saved_sign_in_test
}  // namespace quillmark::app
