#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/text/token_claims.hpp"

namespace token_claims_test {

using namespace quillmark::domain;

// {"role":"service_role"}, the same in both alphabets.
constexpr const char* kClaims = "eyJyb2xlIjoic2VydmljZV9yb2xlIn0";
// {"a":"??>"} gives "+" and "/" in the standard alphabet.
constexpr const char* kStandardOnly = "eyJhIjoiPz8+In0";
constexpr const char* kUrlSafeOnly = "eyJhIjoiPz8-In0";

struct Case {
  std::string token;
  Base64Alphabet alphabet;
  std::optional<std::string> claims;  // the claims' JSON text; none: no claims
};

const Case kCases[] = {
    {std::string("h.") + kClaims + ".sig", Base64Alphabet::UrlSafe, R"({"role":"service_role"})"},
    {std::string("h.") + kClaims, Base64Alphabet::UrlSafe, R"({"role":"service_role"})"},
    {std::string("h.") + kClaims + "==.sig", Base64Alphabet::Either, R"({"role":"service_role"})"},
    {std::string(".") + kClaims + "..", Base64Alphabet::Either, R"({"role":"service_role"})"},
    {std::string("h.") + kUrlSafeOnly + ".s", Base64Alphabet::UrlSafe, R"({"a":"??>"})"},
    {std::string("h.") + kStandardOnly + ".s", Base64Alphabet::Either, R"({"a":"??>"})"},
    {std::string("h.") + kStandardOnly + ".s", Base64Alphabet::UrlSafe, std::nullopt},
    {kClaims, Base64Alphabet::Either, std::nullopt},  // no dot: no payload
    {"h..s", Base64Alphabet::Either, std::nullopt},   // empty payload is no JSON
    {"h.***.s", Base64Alphabet::Either, std::nullopt},
    {"h.WzFd.s", Base64Alphabet::Either, std::nullopt},         // [1]: not an object
    {"h.cm9sZQ.s", Base64Alphabet::Either, std::nullopt},       // "role": not JSON
    {"h.e30gbnVsbA.s", Base64Alphabet::Either, std::nullopt},   // {} null: not one value
    {"h.eyJhIjoiAH0.s", Base64Alphabet::Either, std::nullopt},  // a NUL byte inside
    {"", Base64Alphabet::Either, std::nullopt},
};

TEST(TokenClaims, ReadsTheSecondPartAsOneJsonObject) {
  for (const auto& c : kCases) {
    const auto claims = token_claims(c.token, c.alphabet);
    EXPECT_EQ(claims ? std::optional<std::string>(claims->dump()) : std::nullopt, c.claims)
        << c.token;
  }
}

}  // namespace token_claims_test
