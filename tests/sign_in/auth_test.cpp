/*
 * Checks the pieces of browser sign-in in the order one sign-in uses them. new_state makes a
 * random state, browser_url puts it in the page's address, parse_callback reads the link that
 * comes back, and PendingSignIn::accept matches it with the waiting state and gives out the
 * ticket. ClerkClient redeems that ticket for a Credential and later refreshes it into a session
 * token. The client tests talk to a local SignInService that answers by itself or with a scripted
 * reply, and logs the requests it gets.
 */
#include "sign_in/browser_hand_off.hpp"
#include "sign_in/sign_in_service.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "sync/sign_in_service.hpp"

namespace quillmark::sign_in {
namespace auth_test {

using testing::SignInService;

// Both have the form is_state accepts, 64 lower-case hexadecimal digits, so a test that swaps them
// fails on the comparison of states and not on their form.
const std::string kState(64, 'a');
const std::string kOtherState(64, 'b');

std::string error_text(const AuthError& error) { return error.display(); }

// ---- Browser hand-off ----------------------------------------------------------------------

TEST(SignInState, EveryByteBecomesTwoLowerCaseDigits) {
  // The source fills byte i with i * 8, at most 31 * 8 = 248, so it fits. Bytes 1 and 2 are then
  // replaced: 0x0f shows that a leading zero is kept, 0xff that the digits are lower case. Byte 3
  // is 24, or 0x18, so the first four bytes 00 0f ff 18 read "000fff18".
  const auto state = new_state([](std::span<std::uint8_t> out) -> std::expected<void, std::string> {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i * 8);
    out[1] = 0x0f;
    out[2] = 0xff;
    return {};
  });
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->size(), 64u);
  EXPECT_EQ(state->substr(0, 8), "000fff18");
  EXPECT_TRUE(is_state(*state));
}

TEST(SignInState, SystemSourceGivesFreshStatesAndAFailureMakesNone) {
  // Without an argument new_state draws from the system's random source. Two draws of 32 bytes
  // being equal by chance is too unlikely to upset the test.
  const auto a = new_state();
  const auto b = new_state();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(is_state(*a));
  EXPECT_NE(*a, *b);
  // The source's own error text must come out unchanged, since the sign-in page shows it to the
  // user as the cause.
  const auto failed = new_state([](std::span<std::uint8_t>) -> std::expected<void, std::string> {
    return std::unexpected(std::string("no entropy"));
  });
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error(), "no entropy");
}

TEST(SignInPage, AddressKeepsOnlyTheOriginOfTheBase) {
  struct Case {
    std::string base;
    std::string state;
    std::string expected;  // the address, or the error text
  };
  // Path, query and fragment of the base are dropped, while a port is kept. Plain http is refused
  // even for localhost, unlike in Config::from_frontend_api. The last three rows break the state's
  // form in turn: 63 digits, an upper-case digit, and 65 digits.
  const Case cases[] = {
      {"https://app.example/some/path?x=1#frag", kState,
       "https://app.example/desktop-auth?state=" + kState + "&client=native"},
      {"https://app.example:8443", kState,
       "https://app.example:8443/desktop-auth?state=" + kState + "&client=native"},
      {"http://app.example", kState, "the sign-in page must use https"},
      {"http://localhost:3000", kState, "the sign-in page must use https"},
      {"not a url", kState, "invalid app URL"},
      {"https://app.example", std::string(63, 'a'), "invalid sign-in state"},
      {"https://app.example", std::string(63, 'a') + "A", "invalid sign-in state"},
      {"https://app.example", kState + "0", "invalid sign-in state"},
  };
  for (const Case& c : cases) {
    const auto url = browser_url(c.base, c.state);
    // A refusal is turned into its text, so one expected column covers both outcomes and a wrong
    // reason fails as well as a wrong address.
    EXPECT_EQ(url ? *url : error_text(url.error()), c.expected) << c.base;
  }
}

TEST(ReturnLink, ReadsTicketAndStateWhateverTheirOrder) {
  const std::string expected_ticket = "tkt_1.abc-DEF_9";
  // Besides the two orders, the links show what is tolerated: a slash after the host, an empty
  // pair right after the question mark, an unknown parameter and a fragment. In the last link %2E
  // is decoded to a dot before the ticket is checked, giving the same ticket as the others.
  const std::string links[] = {
      "quillmark-native://auth?ticket=tkt_1.abc-DEF_9&state=" + kState,
      "quillmark-native://auth/?state=" + kState + "&ticket=tkt_1.abc-DEF_9",
      "quillmark-native://auth?&other=1&ticket=tkt_1.abc-DEF_9&state=" + kState + "#frag",
      "quillmark-native://auth?ticket=tkt_1%2Eabc-DEF_9&state=" + kState,
  };
  for (const std::string& link : links) {
    const auto read = parse_callback(link);
    ASSERT_TRUE(read.has_value()) << link;
    EXPECT_EQ(read->ticket, expected_ticket);
    EXPECT_EQ(read->state, kState);
  }
}

TEST(ReturnLink, RefusesForeignAndMalformedLinks) {
  // A query that is right in itself, so the rows that use it fail only because of the address in
  // front of it or the parameter added behind it.
  const std::string good = "ticket=tkt_1&state=" + kState;
  struct Case {
    std::string link;
    CallbackError expected;
  };
  // A wrong scheme, host or path, or a missing "//", makes it NotSignInLink; once the address is
  // right, a bad query is Malformed. A repeated ticket or state is refused even when both values
  // are equal, so there is never a question of which one counts. A ticket that is absent, empty,
  // without a value, or holding a plus sign or a blank is refused too.
  const Case cases[] = {
      {"quillmark-native://other?" + good, CallbackError::NotSignInLink},
      {"https://auth?" + good, CallbackError::NotSignInLink},
      {"quillmark-native://auth/extra?" + good, CallbackError::NotSignInLink},
      {"quillmark-native:auth?" + good, CallbackError::NotSignInLink},
      {"not a link", CallbackError::NotSignInLink},
      {"quillmark-native://auth?" + good + "&ticket=tkt_1", CallbackError::Malformed},
      {"quillmark-native://auth?" + good + "&state=" + kState, CallbackError::Malformed},
      {"quillmark-native://auth?ticket=tkt+1&state=" + kState, CallbackError::Malformed},
      {"quillmark-native://auth?ticket=tkt%201&state=" + kState, CallbackError::Malformed},
      {"quillmark-native://auth?ticket=&state=" + kState, CallbackError::Malformed},
      {"quillmark-native://auth?ticket&state=" + kState, CallbackError::Malformed},
      {"quillmark-native://auth?state=" + kState, CallbackError::Malformed},
      {"quillmark-native://auth?ticket=tkt_1", CallbackError::Malformed},
      {"quillmark-native://auth?ticket=tkt_1&state=" + std::string(64, 'A'),
       CallbackError::Malformed},
      {"quillmark-native://auth?ticket=" + std::string(4097, 't') + "&state=" + kState,
       CallbackError::Malformed},
      {"quillmark-native://auth", CallbackError::Malformed},
  };
  for (const Case& c : cases) {
    const auto read = parse_callback(c.link);
    ASSERT_FALSE(read.has_value()) << c.link;
    EXPECT_EQ(read.error(), c.expected) << c.link;
  }
  // The longest ticket allowed has 4096 characters; the table above refuses one of 4097, so the
  // two together fix the limit exactly.
  EXPECT_TRUE(parse_callback("quillmark-native://auth?ticket=" + std::string(4096, 't') +
                             "&state=" + kState)
                  .has_value());
}

TEST(ReturnLink, EachRefusalHasItsSentence) {
  // Several errors share a sentence: the user has to do the same thing, while the code can still
  // tell NothingPending from StateMismatch.
  const std::pair<CallbackError, std::string_view> cases[] = {
      {CallbackError::NotSignInLink, "Sign-in didn't come back correctly. Press Sign in again."},
      {CallbackError::Malformed, "Sign-in didn't come back correctly. Press Sign in again."},
      {CallbackError::NothingPending, "That was from an earlier attempt. Press Sign in again."},
      {CallbackError::Expired, "That sign-in took too long. Press Sign in again."},
      {CallbackError::StateMismatch, "That was from an earlier attempt. Press Sign in again."},
  };
  for (const auto& [error, sentence] : cases) EXPECT_EQ(callback_message(error), sentence);
}

// Puts both values in as they are, without percent-encoding, so callers must pass text that needs
// none.
std::string link_for(const std::string& state, const std::string& ticket = "tkt_1") {
  return "quillmark-native://auth?ticket=" + ticket + "&state=" + state;
}

TEST(PendingSignInAccept, TenMinutesIsTheLimitAndExpiryConsumesTheWait) {
  // Times are in milliseconds and the slot is passed by reference, since accept empties it.
  // Created at 1'000 and answered at 601'001, the wait is 600'001 old, one past the ten minutes.
  // It expires and is removed, so the same link then finds nothing pending.
  std::optional<PendingSignIn> slot = PendingSignIn{kState, 1'000};
  const auto late = PendingSignIn::accept(slot, link_for(kState), 1'000 + 600'001);
  ASSERT_FALSE(late.has_value());
  EXPECT_EQ(late.error(), CallbackError::Expired);
  EXPECT_FALSE(slot.has_value());
  const auto again = PendingSignIn::accept(slot, link_for(kState), 1'000 + 600'001);
  EXPECT_EQ(again.error(), CallbackError::NothingPending);

  // The slot has to be filled again after the expiry. An age of exactly 600'000 is still in time,
  // so the limit itself is included.
  slot = PendingSignIn{kState, 1'000};
  const auto in_time = PendingSignIn::accept(slot, link_for(kState), 1'000 + 600'000);
  ASSERT_TRUE(in_time.has_value());
  EXPECT_EQ(*in_time, "tkt_1");
}

TEST(PendingSignInAccept, ClockExtremesNeitherOverflowNorCountAsLate) {
  struct Case {
    std::int64_t created;
    std::int64_t now;
    bool accepted;
  };
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // The age is now minus created. From kMin to kMax it doesn't fit in 64 signed bits, and the
  // plain subtraction would be undefined behaviour; held at the largest value it is far past the
  // limit and refused. A negative age, as after the clock was set back from 5'000'000 to 1'000,
  // counts as in time.
  const Case cases[] = {
      {5'000'000, 1'000, true},  // the clock went back
      {kMin, kMax, false},       // saturates instead of wrapping to a negative age
      {kMax, kMin, true},
  };
  for (const Case& c : cases) {
    // A new slot for each case, because both a success and an expiry empty it.
    std::optional<PendingSignIn> slot = PendingSignIn{kState, c.created};
    EXPECT_EQ(PendingSignIn::accept(slot, link_for(kState), c.now).has_value(), c.accepted)
        << c.created << " " << c.now;
  }
}

TEST(PendingSignInAccept, WrongStateWaitsForTheRightLinkWhichIsTakenOnce) {
  std::optional<PendingSignIn> slot = PendingSignIn{kState, 0};
  // A link with another state, or one that can't be read, must leave the wait in place. Otherwise
  // a stray or old link would cancel a sign-in that is still under way in the browser.
  EXPECT_EQ(PendingSignIn::accept(slot, link_for(kOtherState), 10).error(),
            CallbackError::StateMismatch);
  EXPECT_EQ(PendingSignIn::accept(slot, "quillmark-native://auth?x=1", 10).error(),
            CallbackError::Malformed);
  ASSERT_TRUE(slot.has_value());
  // The right link empties the slot as it hands over the ticket, so the same link sent again ten
  // milliseconds later is refused with NothingPending.
  EXPECT_EQ(PendingSignIn::accept(slot, link_for(kState, "tkt_right"), 20).value(), "tkt_right");
  EXPECT_EQ(PendingSignIn::accept(slot, link_for(kState, "tkt_right"), 30).error(),
            CallbackError::NothingPending);
}

// ---- Configuration and tokens ---------------------------------------------------------------

std::string key_for(std::string_view decoded, std::string_view prefix = "pk_test_") {
  // The part after the prefix is the host followed by a dollar sign, in base64url; callers pass
  // the dollar sign themselves so that they can also leave it out.
  return std::string(prefix) + testing::base64url(decoded);
}

TEST(SignInConfig, PublishableKeyNamesTheFrontendApi) {
  struct Case {
    std::string key;
    std::string expected;  // the address, or the error text
  };
  const std::string bad = "configuration error: Invalid Clerk publishable key";
  // White space around the key and "=" padding at its end are tolerated, and both the test and the
  // live prefix are accepted. The two rows with '+' and '/' use characters outside the base64url
  // alphabet. Decoded text must end in a dollar sign with something before it, so both the bare
  // host and the lone "$" are refused.
  const Case cases[] = {
      {key_for("clerk.example.com$"), "https://clerk.example.com"},
      {" \n" + key_for("clerk.example.com$", "pk_live_") + "\t\n", "https://clerk.example.com"},
      {key_for("clerk.example.com$") + "==", "https://clerk.example.com"},
      {"pk_test_" + std::string("Y2xlcmsu+ZXhhbXBsZS5jb20k"), bad},
      {"pk_test_" + std::string("Y2xlcmsu/ZXhhbXBsZS5jb20k"), bad},
      {key_for("clerk.example.com"), bad},
      {key_for("$"), bad},
      {key_for("clerk.example.com$", "sk_test_"), bad},
      {"", bad},
  };
  for (const Case& c : cases) {
    const auto config = Config::from_publishable_key(c.key);
    EXPECT_EQ(config ? config->frontend_api() : error_text(config.error()), c.expected) << c.key;
  }
}

TEST(SignInConfig, FrontendApiIsHttpsOrLoopbackHttp) {
  struct Case {
    std::string address;
    std::string expected;
  };
  const std::string not_https = "configuration error: The Clerk URL must use https";
  // All trailing slashes are taken off, however many there are, and a port is kept. The exception
  // for this machine covers http alone: ftp to localhost gets the same refusal as http to another
  // host. Text that is no address at all has its own message.
  const Case cases[] = {
      {"https://clerk.example.com///", "https://clerk.example.com"},
      {"http://localhost:4000/", "http://localhost:4000"},
      {"http://127.0.0.1:9", "http://127.0.0.1:9"},
      {"http://clerk.example.com", not_https},
      {"ftp://localhost", not_https},
      {"nonsense", "configuration error: Invalid Clerk URL"},
  };
  for (const Case& c : cases) {
    const auto config = Config::from_frontend_api(c.address);
    EXPECT_EQ(config ? config->frontend_api() : error_text(config.error()), c.expected)
        << c.address;
  }
}

TEST(SessionTokenClaims, ReadsSubSidAndAWholePositiveExpiry) {
  // Builds header, payload and signature joined by dots, where only the payload changes with the
  // claims. parse_session_token is given no key, so these tests are about reading the claims and
  // not about the signature.
  const auto token_with = [](const std::string& claims) {
    return "eyJhbGciOiJIUzI1NiJ9." + testing::base64url(claims) + ".c2ln";
  };
  const auto ok = parse_session_token(token_with(R"({"sub":"user_1","sid":"sess_1","exp":17})"));
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->user_id, "user_1");
  EXPECT_EQ(ok->session_id, "sess_1");
  EXPECT_EQ(ok->expires_at, 17);
  // One dot: everything after it is the payload.
  const std::string one_dot = "x." + testing::base64url(R"({"sub":"u","sid":"s","exp":1})");
  // The token field keeps the whole text as it was received, not just the payload, because that
  // text is what is sent on later.
  EXPECT_EQ(parse_session_token(one_dot)->token, one_dot);
  // This is the largest 64-bit signed value. One more, ending in 808, is in the refused list
  // below, so the range is checked on both sides of its edge.
  EXPECT_EQ(parse_session_token(token_with(R"({"sub":"u","sid":"s","exp":9223372036854775807})"))
                ->expires_at,
            std::numeric_limits<std::int64_t>::max());

  // The expiry must be written as a JSON integer above zero: 1e3 is a whole number but parses as
  // floating point, and "17" is a string, so both are refused. An empty sub, a missing sid, a
  // payload that isn't JSON, a token without a dot and one with a blank inside all end in the same
  // error.
  const std::string refused[] = {
      token_with(R"({"sub":"u","sid":"s","exp":0})"),
      token_with(R"({"sub":"u","sid":"s","exp":-5})"),
      token_with(R"({"sub":"u","sid":"s","exp":1.5})"),
      token_with(R"({"sub":"u","sid":"s","exp":1e3})"),
      token_with(R"({"sub":"u","sid":"s","exp":9223372036854775808})"),
      token_with(R"({"sub":"u","sid":"s","exp":"17"})"),
      token_with(R"({"sub":"","sid":"s","exp":17})"),
      token_with(R"({"sub":"u","exp":17})"),
      token_with("not json"),
      testing::base64url(R"({"sub":"u","sid":"s","exp":1})"),
      "a.b c.d",
      "",
  };
  for (const std::string& token : refused) {
    const auto read = parse_session_token(token);
    ASSERT_FALSE(read.has_value()) << token;
    EXPECT_EQ(error_text(read.error()), "invalid session token");
  }
}

TEST(SavedCredential, RoundTripsThroughItsCompactSortedForm) {
  const Credential credential{.device_token = "dvc_1",
                              .client_id = "client_1",
                              .session_id = "sess_1",
                              .account = {.user_id = "user_1",
                                          .email = "ada@example.edu",
                                          .display_name = "Ada \"Countess\" Lovelace"}};
  // The keys are sorted at both levels and there is no white space, so equal credentials give
  // equal text. The quotes inside the display name check that escaping works in both directions.
  const std::string text = credential.to_secret();
  EXPECT_EQ(
      text,
      R"({"account":{"displayName":"Ada \"Countess\" Lovelace","email":"ada@example.edu",)"
      R"("userId":"user_1"},"clientId":"client_1","deviceToken":"dvc_1","sessionId":"sess_1"})");
  EXPECT_EQ(Credential::from_secret(text).value(), credential);
}

TEST(SavedCredential, ReadingRules) {
  // Joins the JSON by hand so that it can also be wrong. The account is put in as raw JSON, which
  // lets a case pass a string where an object belongs, while the device token goes between quotes
  // and must not hold any itself.
  const auto with_account = [](const std::string& account, const std::string& device = "dvc_1") {
    return R"({"deviceToken":")" + device + R"(","clientId":"c","sessionId":"s","account":)" +
           account + "}";
  };
  // Email and display name may be absent and are then read as empty, and an unknown key is
  // ignored. Only the user id is required inside the account.
  const auto no_email = Credential::from_secret(with_account(R"({"userId":"u","extra":1})"));
  ASSERT_TRUE(no_email.has_value());
  EXPECT_EQ(no_email->account.email, "");
  EXPECT_EQ(no_email->account.display_name, "");

  // The first two rows spoil the device token, with a blank and by leaving it empty. The next
  // three have a user id that is missing or empty, and an account that isn't an object. The sixth
  // lacks the clientId.
  const std::string refused[] = {
      with_account(R"({"userId":"u"})", "dvc 1"),
      with_account(R"({"userId":"u"})", ""),
      with_account(R"({"email":"a@b"})"),
      with_account(R"({"userId":""})"),
      with_account(R"("u")"),
      R"({"deviceToken":"d","sessionId":"s","account":{"userId":"u"}})",
      "not json",
  };
  for (const std::string& text : refused) {
    const auto read = Credential::from_secret(text);
    ASSERT_FALSE(read.has_value()) << text;
    EXPECT_EQ(error_text(read.error()), "invalid saved session");
  }
}

// ---- The client against the loopback sign-in service ----------------------------------------

ClerkClient client_for(const SignInService& service) {
  // Calling value() on a refused address throws, so a bad set-up fails the test at once instead of
  // giving later calls a client without a valid address.
  return ClerkClient(Config::from_frontend_api(service.url()).value());
}

TEST(SignInService, TicketRedeemsOnceAndRefreshesIntoATokenOfThatSession) {
  SignInService service;
  const ClerkClient client = client_for(service);
  const std::string ticket = service.issue_ticket();

  const auto credential = client.redeem_ticket(ticket);
  ASSERT_TRUE(credential.has_value()) << credential.error().display();
  EXPECT_EQ(
      credential->account,
      (Account{.user_id = "user_1", .email = "ada@example.edu", .display_name = "Ada Lovelace"}));
  EXPECT_FALSE(credential->device_token.empty());

  // The service accepts a ticket once. The error joins the HTTP status and the service's own
  // message, which is how a refusal reaches the user.
  const auto again = client.redeem_ticket(ticket);
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(error_text(again.error()), "HTTP 422: Sign in token is invalid.");

  const auto refreshed = client.refresh(*credential);
  ASSERT_TRUE(refreshed.has_value()) << refreshed.error().display();
  // The token must belong to the user and session of the credential it was made from. The service
  // doesn't change the device token here, so the old one is kept.
  EXPECT_EQ(refreshed->token.user_id, "user_1");
  EXPECT_EQ(refreshed->token.session_id, credential->session_id);
  EXPECT_EQ(refreshed->device_token, credential->device_token);

  // Three requests were made: log[0] is the first redemption, log[1] the refused second one, and
  // log[2] the refresh. The size is asserted first because the indexes below rely on it.
  const auto log = service.log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].body, "strategy=ticket&ticket=" + ticket + "&locale=en-US");
  // No device token exists before the first redemption, so no authorization header may be sent.
  // The refresh sends the device token as the whole value of that header, with no scheme word such
  // as Bearer in front.
  EXPECT_EQ(log[0].headers.count("authorization"), 0u);
  EXPECT_EQ(log[2].path, "/v1/client/sessions/" + credential->session_id + "/tokens");
  EXPECT_EQ(log[2].body, "organization_id=");
  EXPECT_EQ(log[2].headers.find("authorization")->second, credential->device_token);
  EXPECT_EQ(log[2].headers.find("x-clerk-client-id")->second, credential->client_id);
  EXPECT_EQ(log[2].headers.find("content-type")->second, "application/x-www-form-urlencoded");
}

TEST(SignInService, ABadTicketIsRefusedBeforeAnyRequest) {
  SignInService service;
  // An empty ticket, one character too many, a blank and a plus sign: the client applies the same
  // limits as the return link does.
  for (const std::string& ticket :
       {std::string(), std::string(4097, 't'), std::string("a b"), std::string("a+b")}) {
    const auto read = client_for(service).redeem_ticket(ticket);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(error_text(read.error()), "invalid sign-in ticket");
  }
  // The error alone would not show where the refusal came from; the empty log proves that no
  // ticket left the client.
  EXPECT_TRUE(service.log().empty());
  // The longest allowed ticket is sent (and refused by the service as unknown).
  const auto longest = client_for(service).redeem_ticket(std::string(4096, 't'));
  EXPECT_EQ(longest.error().display(), "HTTP 422: Sign in token is invalid.");
}

// Builds a complete sign-in reply whose created session is the second in the list. The first,
// sess_0, has nothing but an id, so the client has to search by created_session_id and can't just
// take the first entry. This is why the paths in the cases below say "/client/sessions/1".
nlohmann::json sign_in_body(nlohmann::json session_extra = nlohmann::json::object()) {
  nlohmann::json session = {{"id", "sess_9"},
                            {"status", "active"},
                            {"user", {{"id", "user_9"}, {"first_name", "Grace"}}}};
  // An entry replaces the default of that name as a whole and isn't merged: passing a user drops
  // the first name "Grace" unless the new user has one too.
  for (auto& [key, value] : session_extra.items()) session[key] = value;
  return {{"response", {{"status", "complete"}, {"created_session_id", "sess_9"}}},
          {"client", {{"id", "client_9"}, {"sessions", {{{"id", "sess_0"}}, session}}}}};
}

TEST(SignInService, SignInRepliesAreReadStrictly) {
  struct Case {
    const char* name;
    SignInService::Scripted reply;
    std::string expected;  // error text, or "ok:<user>|<email>|<display name>"
  };
  const std::optional<std::string> device = "dvc_good";
  // The body is taken by value, so base stays complete for the next case. A JSON pointer can't be
  // erased directly, so it is split: for "/client/sessions/1/user" the parent is
  // "/client/sessions/1" and the key to erase is "user".
  auto erase = [](nlohmann::json body, const char* pointer) {
    nlohmann::json::json_pointer p(pointer);
    body[p.parent_pointer()].erase(p.back());
    return body.dump();
  };
  auto set = [](nlohmann::json body, const char* pointer, nlohmann::json value) {
    body[nlohmann::json::json_pointer(pointer)] = std::move(value);
    return body.dump();
  };
  const nlohmann::json base = sign_in_body();
  // The first name is a number and can't be used, so the client turns to the external accounts. It
  // passes over the entry that is no object, the GitHub one, the provider in upper case and the
  // one with a blank first name, and takes "Goo Gle" from the last. With no list of addresses, the
  // email comes from identifier.
  const nlohmann::json names = {
      {"id", "user_9"},
      {"first_name", 7},
      {"identifier", "who@example.edu"},
      {"external_accounts",
       {1,
        {{"provider", "oauth_github"}, {"first_name", "Git"}},
        {{"provider", "oauth_GOOGLE"}, {"first_name", "Upper"}},
        {{"provider", "oauth_google"}, {"first_name", " "}},
        {{"provider", "oauth_google"}, {"first_name", "Goo"}, {"last_name", "Gle"}}}}};
  // The primary id "b" picks the second address, ahead of both the first one and the identifier.
  // Later cases change this: an empty primary address is kept as empty, with no fallback, and a
  // primary id "z" that matches nothing gives the first address.
  const nlohmann::json emails = {{"id", "user_9"},
                                 {"primary_email_address_id", "b"},
                                 {"identifier", "fallback@example.edu"},
                                 {"email_addresses",
                                  {{{"id", "a"}, {"email_address", "a@example.edu"}},
                                   {{"id", "b"}, {"email_address", "b@example.edu"}}}}};
  // The rows also fix the order of the checks: "{}" without a device token reports the device
  // token, not the body. A user that is present but null is an error, and public_user_data is used
  // only when the user key is absent. In refusals long_message goes before message, but a null
  // long_message gives the general text instead of falling back to message.
  const Case cases[] = {
      {"complete", {200, base.dump(), device}, "ok:user_9||Grace"},
      {"no device token", {200, base.dump(), std::nullopt}, "Clerk did not return a device token"},
      {"device token with a blank",
       {200, base.dump(), "dvc good"},
       "Clerk did not return a device token"},
      {"device token tested first",
       {200, "{}", std::nullopt},
       "Clerk did not return a device token"},
      {"no response", {200, erase(base, "/response"), device}, "invalid Clerk sign-in response"},
      {"second factor",
       {200, set(base, "/response/status", "needs_second_factor"), device},
       "Clerk did not complete sign-in"},
      {"no session id",
       {200, erase(base, "/response/created_session_id"), device},
       "invalid Clerk sign-in response"},
      {"no client id",
       {200, set(base, "/client/id", ""), device},
       "invalid Clerk sign-in response"},
      {"session missing",
       {200, set(base, "/client/sessions/1/id", "sess_other"), device},
       "Clerk did not return the created session"},
      {"session ended",
       {200, set(base, "/client/sessions/1/status", "ended"), device},
       "Clerk session is not active"},
      {"user null",
       {200, sign_in_body({{"user", nullptr}, {"public_user_data", {{"id", "p"}}}}).dump(), device},
       "Clerk did not return the signed-in account"},
      {"public user data",
       {200,
        erase(sign_in_body({{"public_user_data", {{"id", "user_p"}, {"last_name", "Hopper"}}}}),
              "/client/sessions/1/user"),
        device},
       "ok:user_p||Hopper"},
      {"no user id",
       {200, set(base, "/client/sessions/1/user/id", 5), device},
       "invalid Clerk sign-in response"},
      {"google names",
       {200, sign_in_body({{"user", names}}).dump(), device},
       "ok:user_9|who@example.edu|Goo Gle"},
      {"primary email",
       {200, sign_in_body({{"user", emails}}).dump(), device},
       "ok:user_9|b@example.edu|"},
      {"empty email kept",
       {200,
        set(sign_in_body({{"user", emails}}),
            "/client/sessions/1/user/email_addresses/1/email_address", ""),
        device},
       "ok:user_9||"},
      {"unmatched primary takes the first",
       {200,
        set(sign_in_body({{"user", emails}}), "/client/sessions/1/user/primary_email_address_id",
            "z"),
        device},
       "ok:user_9|a@example.edu|"},
      {"long message",
       {422, R"({"errors":[{"message":"short","long_message":"long"}]})", device},
       "HTTP 422: long"},
      {"message only",
       {422, R"({"errors":[{"message":"short"}]})", std::nullopt},
       "HTTP 422: short"},
      {"null long message",
       {422, R"({"errors":[{"message":"short","long_message":null}]})", device},
       "HTTP 422: Clerk rejected the request"},
      {"not json",
       {502, "<html>bad gateway</html>", device},
       "HTTP 502: Clerk rejected the request"},
  };
  for (const Case& c : cases) {
    // A new service for each case keeps a scripted reply from being met by another case's request.
    SignInService service;
    service.script(c.reply);
    const auto read = client_for(service).redeem_ticket("tkt_1");
    // The bars keep the three fields apart, so an empty one can be seen: "ok:user_9||Grace" has no
    // email.
    const std::string got = read ? "ok:" + read->account.user_id + "|" + read->account.email + "|" +
                                       read->account.display_name
                                 : error_text(read.error());
    EXPECT_EQ(got, c.expected) << c.name;
    // No accepted case alters these three values. The client id comes from the client object and
    // the session id from the created session, not from sess_0.
    if (read) {
      EXPECT_EQ(read->device_token, "dvc_good");
      EXPECT_EQ(read->client_id, "client_9");
      EXPECT_EQ(read->session_id, "sess_9");
    }
  }
}

TEST(SignInService, OversizedRepliesAndNoServiceAreErrors) {
  {
    SignInService service;
    // The letters alone make 2'097'152 bytes, and the JSON around them adds 8 more, so the reply
    // is a little over 2 MiB. It is valid JSON with status 200, which leaves its size and not its
    // syntax to stop the reading.
    service.script({200, R"({"x":")" + std::string(2 * 1024 * 1024, 'a') + R"("})", "dvc"});
    const auto read = client_for(service).redeem_ticket("tkt_1");
    ASSERT_FALSE(read.has_value());
    EXPECT_TRUE(std::holds_alternative<AuthError::Message>(read.error().value));
  }
  std::string closed;
  {
    SignInService gone;
    // The address is copied out before the service is destroyed at the end of the block, which
    // leaves a port with nothing listening on it.
    closed = gone.url();
  }
  const auto read = ClerkClient(Config::from_frontend_api(closed).value()).redeem_ticket("tkt_1");
  ASSERT_FALSE(read.has_value());
  // Only the beginning is compared, because the rest of the text comes from the network layer and
  // can differ between systems.
  EXPECT_TRUE(error_text(read.error()).starts_with("network error: ")) << error_text(read.error());
}

TEST(SignInService, RefreshChecksTheTokensOwnerAndKeepsOnlyAValidNewDeviceToken) {
  const Credential credential{.device_token = "dvc_old",
                              .client_id = "client_1",
                              .session_id = "sess_1",
                              .account = {.user_id = "user_1", .email = {}, .display_name = {}}};
  // An expiry of 99 seconds after the epoch is long past, and still the first rows succeed:
  // refresh compares the token's owner with the credential but doesn't compare the expiry with the
  // clock.
  const auto jwt = [](const char* sub, const char* sid) {
    return nlohmann::json{{"jwt", testing::signed_token({{"sub", sub}, {"sid", sid}, {"exp", 99}},
                                                        SignInService::kSigningSecret)}}
        .dump();
  };
  struct Case {
    const char* name;
    SignInService::Scripted reply;
    std::string expected;  // error text, or "ok:<device token>"
  };
  // A device token that is missing or holds a blank is no error here, as it is when redeeming a
  // ticket; the old one simply stays. A token for another session or another user is refused even
  // when a good new device token comes with it.
  const Case cases[] = {
      {"rotated", {200, jwt("user_1", "sess_1"), "dvc_new"}, "ok:dvc_new"},
      {"no header", {200, jwt("user_1", "sess_1"), std::nullopt}, "ok:dvc_old"},
      {"header with a blank", {200, jwt("user_1", "sess_1"), "dvc new"}, "ok:dvc_old"},
      {"other session",
       {200, jwt("user_1", "sess_2"), "dvc_new"},
       "Clerk returned a token for another session"},
      {"other user",
       {200, jwt("user_2", "sess_1"), "dvc_new"},
       "Clerk returned a token for another session"},
      {"no jwt",
       {200, R"({"object":"token"})", std::nullopt},
       "Clerk did not return a session token"},
      {"bad jwt", {200, R"({"jwt":"abc"})", std::nullopt}, "invalid session token"},
      {"refused",
       {401, R"({"errors":[{"message":"Unauthorized"}]})", std::nullopt},
       "HTTP 401: Unauthorized"},
  };
  for (const Case& c : cases) {
    SignInService service;
    service.script(c.reply);
    const auto read = client_for(service).refresh(credential);
    // The result carries the device token to use from now on, whether it is the new one or the
    // old, so a caller can save it without looking at the reply.
    EXPECT_EQ(read ? "ok:" + read->device_token : error_text(read.error()), c.expected) << c.name;
  }
}

}  // namespace auth_test
}  // namespace quillmark::sign_in
