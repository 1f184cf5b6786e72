/*
 * Checks with two tables how parse_web_address splits an address into scheme, host and port, and
 * how is_loopback_http then judges those parts. Scheme and host come back in lower case, a missing
 * port is filled in for http and https but stays empty for the application's own scheme, and text
 * without a scheme gives no value.
 */
#include "net/web_address.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmark::net {
namespace web_address_test {

TEST(WebAddress, ReadsSchemeHostAndPortAsLibcurlWill) {
  struct Case {
    std::string text;
    std::optional<WebAddressParts> expected;
  };
  const std::vector<Case> cases = {
      {"https://Example.COM/Path?q=1", WebAddressParts{"https", "example.com", "443"}},
      {"HTTP://127.0.0.1:8080/x", WebAddressParts{"http", "127.0.0.1", "8080"}},
      {"https://user:pw@example.com/", WebAddressParts{"https", "example.com", "443"}},
      {"quillmark-native://auth?ticket=t", WebAddressParts{"quillmark-native", "auth", ""}},
      {"https://example.com:443/a b", WebAddressParts{"https", "example.com", "443"}},
      // A browser reads the host as good.example; libcurl connects to evil.example.
      {"https://good.example\\@evil.example/", WebAddressParts{"https", "evil.example", "443"}},
      {"example.com/path", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parts = parse_web_address(c.text);
    // This must stop the test on a mismatch: the block below reads c.expected whenever parts is
    // set, which is valid only if both are present.
    ASSERT_EQ(parts.has_value(), c.expected.has_value()) << c.text;
    if (parts) {
      EXPECT_EQ(parts->scheme, c.expected->scheme) << c.text;
      EXPECT_EQ(parts->host, c.expected->host) << c.text;
      EXPECT_EQ(parts->port, c.expected->port) << c.text;
    }
  }
}

TEST(WebAddress, PlainHttpOnlyToThisMachine) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://localhost:8080/x", true},
      {"http://127.0.0.1/", true},
      {"http://LOCALHOST/", true},
      {"https://localhost/", false},  // not plain http: the https rules apply instead
      {"http://localhost.example.com/", false},
      {"http://127.0.0.2/", false},
      {"http://example.com/", false},
      {"http://localhost@example.com/", false},
  };
  for (const auto& [text, loopback] : cases) {
    const auto parts = parse_web_address(text);
    ASSERT_TRUE(parts.has_value()) << text;
    EXPECT_EQ(is_loopback_http(*parts), loopback) << text;
  }
}

}  // namespace web_address_test
}  // namespace quillmark::net
