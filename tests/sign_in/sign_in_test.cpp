/*
 * Drives the application's sign-in through the state in SignInShared. start_browser_sign_in stores
 * a pending state and opens the page, accept_return_link takes the ticket from shared.return_link,
 * and redeem_sign_in turns it into a saved credential; these three must run in that order, since
 * each needs what the one before left behind. session_token then hands out the cached token or
 * refreshes it, and forget_sign_in clears everything. Opening and accepting count in milliseconds,
 * session_token in seconds. Each test gets its own service, secret store and state from the
 * fixture.
 */
#include "app/sign_in/sign_in.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "integrations/secret_store.hpp"
#include "sync/sign_in_service.hpp"

namespace quillmark::app {
namespace sign_in_test {

namespace auth = ::quillmark::sign_in;
using testing::SignInService;

// It must be https, because the sign-in page's address is refused otherwise.
constexpr std::string_view kWebBase = "https://web.example";

// Seconds since the epoch, the unit of a token's exp claim, for the tests whose tokens come from
// the service with real expiry times.
std::int64_t wall_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A secret store whose writes or deletions fail, for the failure paths.
class FailingSecretStore final : public integrations::SecretStore {
 public:
  // Both can be switched in the middle of a test, so a sign-in can succeed before the store begins
  // to fail.
  bool fail_set = false;
  bool fail_remove = false;
  std::expected<std::optional<std::string>, std::string> get(std::string_view key) override {
    return inner.get(key);
  }
  std::expected<void, std::string> set(std::string_view key, std::string_view value) override {
    // The failure comes before the inner store is touched, so an entry saved earlier is still
    // there with its old value.
    if (fail_set) return std::unexpected(std::string("vault is locked"));
    return inner.set(key, value);
  }
  std::expected<void, std::string> remove(std::string_view key) override {
    if (fail_remove) return std::unexpected(std::string("vault is locked"));
    return inner.remove(key);
  }
  // Public, so that a test can look at what is really stored without going through the class
  // above.
  integrations::MemorySecretStore inner;
};

// The browser hand-off as the account page drives it, with the stand-in signing the user in.
class SignInFlow : public ::testing::Test {
 protected:
  SignInConfig config() const { return auth::Config::from_frontend_api(service.url()).value(); }

  // Opens the page and returns the return link the web application would send back.
  std::string open_page_and_return(std::int64_t now_ms = 1'000) {
    std::string opened;
    start_browser_sign_in(shared, kWebBase, now_ms, [&](const std::string& url) {
      opened = url;
      return std::expected<void, std::string>();
    });
    // The text "state=" has 6 characters and a state has 64, so this cuts out exactly the state
    // and leaves "&client=native" behind.
    const std::string state = opened.substr(opened.find("state=") + 6, 64);
    return "quillmark-native://auth?state=" + state + "&ticket=" + service.issue_ticket();
  }

  void sign_in() {
    shared.return_link = open_page_and_return();
    const auto ticket = accept_return_link(shared, 2'000);
    // An ASSERT here leaves only this helper, not the test that called it. It still guards the
    // next line, which reads the ticket.
    ASSERT_TRUE(ticket.has_value()) << shared.message.text;
    redeem_sign_in(*ticket, config(), secrets, shared);
    ASSERT_TRUE(shared.credential.has_value()) << shared.message.text;
  }

  SignInService service;
  FailingSecretStore secrets;
  SignInShared shared;
};

TEST_F(SignInFlow, BrowserSignInSavesTheCredentialAndAwaitsThePlannerChoice) {
  std::string opened;
  start_browser_sign_in(shared, kWebBase, 1'000, [&](const std::string& url) {
    opened = url;
    return std::expected<void, std::string>();
  });
  EXPECT_TRUE(opened.starts_with("https://web.example/desktop-auth?state=")) << opened;
  EXPECT_TRUE(opened.ends_with("&client=native"));
  EXPECT_TRUE(shared.browser_opened);
  ASSERT_TRUE(shared.pending.has_value());

  // The link carries the state kept in shared.pending, so its acceptance shows that the wait and
  // the link agree on it.
  shared.return_link = "quillmark-native://auth?state=" + shared.pending->state +
                       "&ticket=" + service.issue_ticket();
  const auto ticket = accept_return_link(shared, 2'000);
  ASSERT_TRUE(ticket.has_value());
  EXPECT_TRUE(shared.signing_in);
  EXPECT_FALSE(shared.pending.has_value());
  // While the ticket is redeemed no further link is looked at.
  EXPECT_FALSE(accept_return_link(shared, 2'000).has_value());
  // The second look at the link was turned away without a message: while signing_in is set, that
  // isn't a failure the user should see.
  EXPECT_EQ(shared.message.text, "");

  redeem_sign_in(*ticket, config(), secrets, shared);
  ASSERT_TRUE(shared.credential.has_value()) << shared.message.text;
  EXPECT_EQ(shared.credential->user_id, "user_1");
  EXPECT_EQ(shared.credential->display_name, "Ada Lovelace");
  EXPECT_FALSE(shared.signing_in);
  EXPECT_FALSE(shared.browser_opened);
  EXPECT_TRUE(shared.awaiting_planner_choice);
  EXPECT_EQ(shared.return_link, "");
  ASSERT_TRUE(shared.cached_token.has_value());

  const auto stored = secrets.get(kSessionSecretKey);
  // Two things can be absent, so two are tested: the store's call may fail, and it may succeed
  // without finding an entry. Reading **stored needs both to be present.
  ASSERT_TRUE(stored && *stored);
  EXPECT_EQ(auth::Credential::from_secret(**stored).value(),
            to_auth_credential(*shared.credential));
  // Start-up reads the same entry back.
  EXPECT_EQ(read_saved_sign_in(secrets).credential, shared.credential);
}

TEST_F(SignInFlow, ABrowserThatWillNotOpenStillLetsAPastedLinkThrough) {
  const std::string link = [&] {
    std::string state;
    start_browser_sign_in(shared, kWebBase, 1'000, [&](const std::string& url) {
      state = url.substr(url.find("state=") + 6, 64);
      // The opener fails after the state was made. The wait must survive this, so that the user
      // can open the address by other means and paste the link, as the last line of the test
      // checks.
      return std::expected<void, std::string>(std::unexpected(std::string("no browser")));
    });
    return "quillmark-native://auth?state=" + state + "&ticket=tkt_1";
  }();
  EXPECT_EQ(shared.message.text, "Couldn't open sign-in: no browser");
  EXPECT_FALSE(shared.browser_opened);
  shared.return_link = link;
  EXPECT_TRUE(accept_return_link(shared, 2'000).has_value());
}

TEST_F(SignInFlow, StartFailuresAreShownWithTheirCause) {
  // An opener that fails the test when called: both errors below have to be found before the
  // browser is started.
  const auto never = [](const std::string&) {
    ADD_FAILURE() << "the page must not open";
    return std::expected<void, std::string>();
  };
  start_browser_sign_in(shared, "http://web.example", 1'000, never);
  EXPECT_EQ(shared.message.text, "Couldn't open sign-in: the sign-in page must use https");
  start_browser_sign_in(shared, kWebBase, 1'000, never,
                        [](std::span<std::uint8_t>) -> std::expected<void, std::string> {
                          return std::unexpected(std::string("no entropy"));
                        });
  EXPECT_EQ(shared.message.text, "Couldn't open sign-in: no entropy");
}

TEST_F(SignInFlow, PressingSignInAgainRetiresTheFirstPagesLink) {
  // The second call replaces the pending state, so only the second page's link can match. The
  // first link gives a mismatch, which leaves the wait in place, and that is why the second is
  // still accepted afterwards.
  const std::string first = open_page_and_return(1'000);
  const std::string second = open_page_and_return(5'000);
  shared.return_link = first;
  EXPECT_FALSE(accept_return_link(shared, 6'000).has_value());
  EXPECT_EQ(shared.message.text, "That was from an earlier attempt. Press Sign in again.");
  shared.return_link = second;
  EXPECT_TRUE(accept_return_link(shared, 6'000).has_value());
}

TEST_F(SignInFlow, FailedSignInsSayWhyAndOfferThePageAgain) {
  struct Case {
    const char* name;
    bool spend_ticket_first;
    bool store_fails;
    bool bad_config;
    std::string expected;
  };
  const Case cases[] = {
      {"used ticket", true, false, false,
       "Couldn't finish sign-in: HTTP 422: Sign in token is invalid."},
      {"store refuses", false, true, false,
       "Couldn't finish sign-in: Couldn't save the sign-in securely: vault is locked"},
      {"no key", false, false, true, "Couldn't finish sign-in: no sign-in key is set"},
  };
  for (const Case& c : cases) {
    SignInShared fresh;
    std::string state;
    start_browser_sign_in(fresh, kWebBase, 1'000, [&](const std::string& url) {
      state = url.substr(url.find("state=") + 6, 64);
      return std::expected<void, std::string>();
    });
    const std::string ticket = service.issue_ticket();
    // Redeeming the ticket outside the flow uses it up, so the flow's own attempt gets the
    // service's 422.
    if (c.spend_ticket_first) (void)auth::ClerkClient(*config()).redeem_ticket(ticket);
    fresh.return_link = "quillmark-native://auth?state=" + state + "&ticket=" + ticket;
    ASSERT_TRUE(accept_return_link(fresh, 2'000).has_value());
    // Set in every round and not only for the failing case, because the store belongs to the
    // fixture and would otherwise go on failing in the next one.
    secrets.fail_set = c.store_fails;
    const SignInConfig used =
        c.bad_config ? SignInConfig(std::unexpected(std::string("no sign-in key is set")))
                     : config();
    redeem_sign_in(ticket, used, secrets, fresh);
    EXPECT_EQ(fresh.message.text, c.expected) << c.name;
    EXPECT_FALSE(fresh.credential.has_value()) << c.name;
    EXPECT_FALSE(fresh.signing_in) << c.name;
    // After a success this flag is cleared; after a failure it stays, so the page can still offer
    // the field for the link.
    EXPECT_TRUE(fresh.browser_opened) << c.name;
    EXPECT_FALSE(secrets.inner.get(kSessionSecretKey).value().has_value()) << c.name;
  }
}

TEST_F(SignInFlow, CachedTokenIsUsedOnlyWithMoreThanFifteenSecondsToLive) {
  sign_in();
  const std::int64_t now = 1'000'000;
  struct Case {
    std::int64_t expires_in;
    bool force;
    bool refreshes;
  };
  // The limit is strict: with 16 seconds left the cached token is used, with 15 it is refreshed.
  // The last row has an hour left but is forced, so it is refreshed all the same.
  const Case cases[] = {{16, false, false}, {15, false, true}, {3600, true, true}};
  for (const Case& c : cases) {
    shared.cached_token->expires_at = now + c.expires_in;
    // The number of logged requests tells a cached answer from a refresh, which the returned token
    // alone would not show in the refreshing cases.
    const auto before = service.log().size();
    const auto token = session_token(shared, secrets, config(), now, c.force);
    ASSERT_TRUE(token.has_value()) << token.error().display();
    EXPECT_EQ(service.log().size() - before, c.refreshes ? 1u : 0u) << c.expires_in;
    if (!c.refreshes) {
      EXPECT_EQ(token->expires_at, now + c.expires_in);
    }
  }
}

TEST_F(SignInFlow, RefreshKeepsTheNewestDeviceTokenInTheStore) {
  sign_in();
  const std::string old_device = shared.credential->device_token;
  service.set_rotate_device_token(true);
  ASSERT_TRUE(session_token(shared, secrets, config(), wall_seconds(), true).has_value());
  // With rotation on, the service appends an "r" to the device token. It has to arrive both in
  // memory and in the store, or the next start would read an outdated one.
  EXPECT_EQ(shared.credential->device_token, old_device + "r");
  EXPECT_EQ(auth::Credential::from_secret(**secrets.get(kSessionSecretKey)).value().device_token,
            old_device + "r");
  // A reply without a device token keeps (and saves again) the one that was sent.
  const auto claims = nlohmann::json{
      {"sub", "user_1"}, {"sid", shared.credential->session_id}, {"exp", wall_seconds() + 60}};
  service.script(
      {200, nlohmann::json{{"jwt", testing::signed_token(claims, "k")}}.dump(), std::nullopt});
  ASSERT_TRUE(session_token(shared, secrets, config(), wall_seconds(), true).has_value());
  EXPECT_EQ(shared.credential->device_token, old_device + "r");
}

TEST_F(SignInFlow, RefusedOrUnsavableRefreshLeavesTheStateAsItWas) {
  sign_in();
  // Copies, not references, so that the comparison at the end is with the state before the two
  // failed refreshes.
  const SavedCredential credential = *shared.credential;
  const auto cached = shared.cached_token;

  service.script({401, R"({"errors":[{"message":"Unauthorized"}]})", std::nullopt});
  const auto refused = session_token(shared, secrets, config(), wall_seconds(), true);
  ASSERT_FALSE(refused.has_value());
  // The text begins like a network failure although the service did answer; is_auth() is what
  // tells a refused sign-in from a lost connection.
  EXPECT_EQ(refused.error().display(), "network error: HTTP 401: Unauthorized");
  EXPECT_TRUE(refused.error().is_auth());

  // The scripted 401 served one request, so this refresh succeeds at the service and fails only
  // when saved. The new token is then not kept in memory either, so memory and store don't drift
  // apart.
  secrets.fail_set = true;
  const auto unsaved = session_token(shared, secrets, config(), wall_seconds(), true);
  ASSERT_FALSE(unsaved.has_value());
  EXPECT_EQ(unsaved.error().display(), "vault is locked");

  EXPECT_EQ(shared.credential, credential);
  EXPECT_EQ(shared.cached_token, cached);

  SignInShared signed_out;
  EXPECT_EQ(session_token(signed_out, secrets, config(), 0, false).error().display(), "signed out");
}

TEST_F(SignInFlow, SigningOutDuringARefreshLeavesNothingSaved) {
  sign_in();
  service.hold_token_requests();
  // Starts as an error, so the success checked later can only have been written by the worker.
  std::expected<auth::SessionToken, sync::client::SyncError> result =
      std::unexpected(sync::client::SyncError{});
  std::thread worker(
      [&] { result = session_token(shared, secrets, config(), wall_seconds(), true); });
  while (!service.token_request_waiting()) std::this_thread::yield();
  // The sign-out has to finish while the service still holds the worker's request, since release()
  // comes after it. If session_token kept a lock over the request that forget_sign_in needs, the
  // test would hang here.
  EXPECT_EQ(forget_sign_in(shared, secrets), std::nullopt);
  service.release();
  // The join comes before result is read, as the worker writes it without a lock. By then the late
  // reply has been handled, and it must not have brought the credential back.
  worker.join();
  ASSERT_TRUE(result.has_value());  // the caller still gets its token
  EXPECT_FALSE(secrets.get(kSessionSecretKey).value().has_value());
  EXPECT_FALSE(shared.credential.has_value());
  EXPECT_FALSE(shared.cached_token.has_value());
}

TEST_F(SignInFlow, SignOutClearsEverythingAndReportsOnlyARealDeletionFailure) {
  sign_in();
  shared.return_link = "quillmark-native://auth";
  EXPECT_EQ(forget_sign_in(shared, secrets), std::nullopt);
  EXPECT_EQ(shared.message.text, "");
  EXPECT_FALSE(shared.awaiting_planner_choice);
  EXPECT_EQ(shared.return_link, "");
  // No entry left: still no message.
  EXPECT_EQ(forget_sign_in(shared, secrets), std::nullopt);
  EXPECT_EQ(shared.message.text, "");

  sign_in();
  // The entry can't be deleted, which the user is told, because the next start could read it
  // again.
  secrets.fail_remove = true;
  EXPECT_EQ(forget_sign_in(shared, secrets), "vault is locked");
  EXPECT_EQ(shared.message.text, "Couldn't remove the saved sign-in: vault is locked");
  EXPECT_FALSE(shared.credential.has_value());  // signed out in memory all the same
}

TEST_F(SignInFlow, SecretsNeverReachStandardErrorOrAnyShownText) {
  ::testing::internal::CaptureStderr();
  std::vector<std::string> shown;
  sign_in();
  const std::string device = shared.credential->device_token;
  const std::string jwt = shared.cached_token->token;
  const std::string ticket = service.issue_ticket();
  // Failures of every kind, each with a secret in flight.
  service.script({500, "{\"errors\":[{\"message\":\"boom\"}]}", std::nullopt});
  // Reading error() needs a failed call, which the scripted 500 provides.
  shown.push_back(session_token(shared, secrets, config(), wall_seconds(), true).error().display());
  service.script({200, "{\"jwt\":\"" + jwt + "x\"}", std::nullopt});
  (void)session_token(shared, secrets, config(), wall_seconds(), true);
  // redeem_sign_in normally follows accept_return_link, which sets this flag; here it is set by
  // hand because the link step is left out.
  shared.signing_in = true;
  // The plus sign makes the ticket invalid, so it is refused before a request, and the message
  // must not quote it.
  redeem_sign_in(ticket + "+", config(), secrets, shared);
  shown.push_back(shared.message.text);
  shared.signing_in = true;
  // The device token header holds both secrets with a blank between them and is refused for that
  // blank. The message may say that the device token is missing, but not what was received.
  service.script({200, "{}", device + " " + ticket});
  redeem_sign_in(ticket, config(), secrets, shared);
  shown.push_back(shared.message.text);
  shown.push_back(::testing::internal::GetCapturedStderr());
  for (const std::string& text : shown) {
    // Each secret is searched for in each text, the captured error output included, so a leak
    // through a log line fails the test just as one in a message does.
    for (const std::string& secret : {device, jwt, ticket}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
  }
}

}  // namespace sign_in_test
}  // namespace quillmark::app
