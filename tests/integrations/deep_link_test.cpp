/*
 * Pins which texts count as a quillmark-native link and what a browser's sign-in return must
 * carry. accept_link is tested directly with a table, then its effect is seen through
 * launch_link_from_args, which scans program arguments, and LinkSlot, which hands links to a
 * listener. The later tests read parts of a link that is already in normal form, and
 * PendingBrowserSignIn ties them together: begin makes a state, and one return carrying that same
 * state ends the wait.
 */
#include "integrations/deep_link.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quillmark::integrations::deep_link {
namespace deep_link_test {

TEST(AcceptLink, FiltersByTheTable) {
  struct Case {
    std::string text;
    std::optional<std::string> expected;
  };
  // 4096 - 19 leaves 4077 letters, so the limit covers the whole link with its scheme: 4096 bytes
  // pass and 4097 are refused.
  const std::string rest_4096 = std::string(4096 - 19, 'a');  // "quillmark-native://" is 19 bytes
  // Space is trimmed at both ends, Unicode spaces included, but a U+00A0 inside the link stays.
  // The scheme is lower-cased while the rest keeps its case, as "Auth" shows. Control characters
  // (tab, newline, 0x7f, U+0085) and bytes that are not UTF-8 refuse the link as a whole.
  const std::vector<Case> cases = {
      {"quillmark-native://auth?ticket=t&state=s", "quillmark-native://auth?ticket=t&state=s"},
      {"  quillmark-native://auth\n", "quillmark-native://auth"},
      {"\u3000quillmark-native://auth\u00a0", "quillmark-native://auth"},
      {"QUILLMARK-NATIVE://auth", "quillmark-native://auth"},
      {"QuillMark-Native://Auth", "quillmark-native://Auth"},
      {"quillmark-native://a://b", "quillmark-native://a://b"},
      {"quillmark-native://caf\u00e9\u00a0\u4e2d", "quillmark-native://caf\u00e9\u00a0\u4e2d"},
      {"quillmark-native://", std::nullopt},
      {"quillmark-native:/auth", std::nullopt},
      {"quillmark-native:auth", std::nullopt},
      {"https://quillmark.app", std::nullopt},
      {"xquillmark-native://auth", std::nullopt},
      {"quillmark-nativ://auth", std::nullopt},
      {"quillmark-native://a\tb", std::nullopt},
      {"quillmark-native://a\nb", std::nullopt},
      {"quillmark-native://a\x7f", std::nullopt},
      {"quillmark-native://a\u0085b", std::nullopt},
      {"quillmark-native://a\xff", std::nullopt},
      {"quillmark-native://" + rest_4096, "quillmark-native://" + rest_4096},
      {"quillmark-native://" + rest_4096 + "a", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(accept_link(c.text), c.expected) << c.text;
}

TEST(LaunchLink, FirstAcceptedArgumentWins) {
  // The second argument is not valid UTF-8, so unreadable arguments have to be passed over without
  // ending the scan.
  const std::vector<std::string> args = {"--hidden", "\xff\xfe", "quillmark-native://first",
                                         "quillmark-native://second"};
  EXPECT_EQ(launch_link_from_args(args), "quillmark-native://first");
  const std::vector<std::string> none = {"--sample", "https://example.com"};
  EXPECT_EQ(launch_link_from_args(none), std::nullopt);
}

TEST(SystemLinks, OnlyTheFirstListenerStaysInForce) {
  // The listeners hold references to these vectors, so both are declared before the slot and
  // outlive it.
  std::vector<std::string> first;
  std::vector<std::string> second;
  LinkSlot slot;
  // The early link is dropped, not queued: the check on first below finds just the later one.
  EXPECT_FALSE(slot.deliver("quillmark-native://early"));  // nobody listens yet
  EXPECT_TRUE(slot.listen([&](std::string link) { first.push_back(std::move(link)); }));
  EXPECT_FALSE(slot.listen([&](std::string link) { second.push_back(std::move(link)); }));
  EXPECT_TRUE(slot.deliver(" QUILLMARK-NATIVE://auth?x=1 "));
  // A listener is in place by now, so false here means that the link itself was refused.
  EXPECT_FALSE(slot.deliver("file:///etc/passwd"));
  EXPECT_EQ(first, std::vector<std::string>{"quillmark-native://auth?x=1"});
  EXPECT_TRUE(second.empty());
}

TEST(SignInReturn, RecognisesOnlyTheAuthPath) {
  EXPECT_TRUE(is_sign_in_return("quillmark-native://auth"));
  EXPECT_TRUE(is_sign_in_return("quillmark-native://auth?ticket=1"));
  EXPECT_TRUE(is_sign_in_return("quillmark-native://auth/done"));
  // A plain prefix test would let this one through; after "auth" the path must end or go on with
  // "/" or "?".
  EXPECT_FALSE(is_sign_in_return("quillmark-native://authx"));
  EXPECT_FALSE(is_sign_in_return("quillmark-native://other?auth"));
}

TEST(QueryValue, DecodesAndRefusesAmbiguity) {
  EXPECT_EQ(query_value("quillmark-native://auth?ticket=a%2Bb&state=x", "ticket"), "a+b");
  // The fragment is cut off before the query is split, or the value would read "x#state=y".
  EXPECT_EQ(query_value("quillmark-native://auth?state=x#state=y", "state"), "x");
  // A key that is present with no value gives an empty string, which callers can tell from the
  // nullopt of a missing key.
  EXPECT_EQ(query_value("quillmark-native://auth?state=", "state"), "");
  EXPECT_EQ(query_value("quillmark-native://auth?other=1", "state"), std::nullopt);
  EXPECT_EQ(query_value("quillmark-native://auth", "state"), std::nullopt);
  EXPECT_EQ(query_value("quillmark-native://auth?state=a&state=b", "state"), std::nullopt);
  // %ff decodes to a byte that is not valid UTF-8, so there is no value.
  EXPECT_EQ(query_value("quillmark-native://auth?state=%ff", "state"), std::nullopt);
}

// The state goes last and unescaped, so a case can append a second state parameter to the result.
std::string return_link(const std::string& state) {
  return "quillmark-native://auth?ticket=tkt&state=" + state;
}

TEST(PendingSignIn, AcceptsOnlyTheMatchingStateOnce) {
  PendingBrowserSignIn sign_in;
  EXPECT_FALSE(sign_in.accept_return(return_link(std::string(64, '0'))));  // nothing pending

  const auto state = sign_in.begin();
  ASSERT_TRUE(state.has_value());
  ASSERT_EQ(state->size(), 64u);
  EXPECT_TRUE(sign_in.pending());

  std::string wrong = *state;
  // Changes the last character alone and keeps the length at 64, so a comparison that stops early
  // would be caught.
  wrong[63] = wrong[63] == '0' ? '1' : '0';
  // None of these may use up the attempt, or a stray link could end a sign-in before the real
  // return arrives.
  const std::vector<std::string> refused = {
      return_link(wrong),
      return_link(state->substr(1)),
      return_link(*state + "0"),
      "quillmark-native://auth?ticket=tkt",
      "quillmark-native://authx?state=" + *state,
      "quillmark-native://other?state=" + *state,
      return_link(*state) + "&state=" + *state,
      "https://example.com/auth?state=" + *state,
  };
  for (const auto& link : refused) EXPECT_FALSE(sign_in.accept_return(link)) << link;
  EXPECT_TRUE(sign_in.pending());

  EXPECT_TRUE(sign_in.accept_return(" " + return_link(*state) + "\n"));
  EXPECT_FALSE(sign_in.pending());
  EXPECT_FALSE(sign_in.accept_return(return_link(*state)));  // a replay finds nothing pending
}

TEST(PendingSignIn, ANewSignInReplacesTheOldStateAndCancelEndsIt) {
  PendingBrowserSignIn sign_in;
  const auto first = sign_in.begin();
  const auto second = sign_in.begin();
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // The first state is refused although it came from the same object, because the second begin has
  // overwritten it.
  EXPECT_FALSE(sign_in.accept_return(return_link(*first)));
  sign_in.cancel();
  EXPECT_FALSE(sign_in.accept_return(return_link(*second)));
}

}  // namespace deep_link_test
}  // namespace quillmark::integrations::deep_link
