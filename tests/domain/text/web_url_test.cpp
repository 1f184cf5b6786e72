#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/text/web_url.hpp"

namespace web_url_test {

using namespace quillmark::domain;

struct UrlCase {
  const char* input;
  std::optional<std::string> href;  // none: the text is not a URL
  std::optional<std::string> host;
};

// Expected values are what browsers give (checked once against a WHATWG-conformant parser);
// the last rows are the bidi and punycode checks of UTS #46, which that parser skips.
const UrlCase kUrlCases[] = {
    {"HTTPS://Zoom.US", "https://zoom.us/", "zoom.us"},
    {"https://zoom.us:443/j/1", "https://zoom.us/j/1", "zoom.us"},
    {"http://zoom.us:80", "http://zoom.us/", "zoom.us"},
    {"https://zoom.us:0443/", "https://zoom.us/", "zoom.us"},
    {"https://a.com:8080/x", "https://a.com:8080/x", "a.com"},
    {"https://a.com:65536/", std::nullopt, std::nullopt},
    {"https://a.com:8a/", std::nullopt, std::nullopt},
    {"http:\\\\a.com\\b\\c", "http://a.com/b/c", "a.com"},
    {"https:////a.com//x", "https://a.com//x", "a.com"},
    {"https:a.com/x", "https://a.com/x", "a.com"},
    {"https://a.com/a/./b/../c/%2e%2E/d", "https://a.com/a/d", "a.com"},
    {"https://a.com/x/..", "https://a.com/", "a.com"},
    {"https://a.com/a b<c>\"d`{e}|^", "https://a.com/a%20b%3Cc%3E%22d%60%7Be%7D|^", "a.com"},
    {"https://a.com/?q= '\"<>#f`<", "https://a.com/?q=%20%27%22%3C%3E#f%60%3C", "a.com"},
    {"https://a.com/é?é#é", "https://a.com/%C3%A9?%C3%A9#%C3%A9", "a.com"},
    {"https://user:pw@a.com/", "https://user:pw@a.com/", "a.com"},
    {"https://@a.com", "https://a.com/", "a.com"},
    {"https://a@b@c.com/", "https://a%40b@c.com/", "c.com"},
    {"https://@", std::nullopt, std::nullopt},
    {"https://", std::nullopt, std::nullopt},
    {"https://1234", "https://0.0.4.210/", "0.0.4.210"},
    {"https://0x7f.1", "https://127.0.0.1/", "127.0.0.1"},
    {"https://0300.0.0.1", "https://192.0.0.1/", "192.0.0.1"},
    {"https://1.2.3.4.5", std::nullopt, std::nullopt},
    {"https://256.1.1.1", std::nullopt, std::nullopt},
    {"https://1.2.3.256", std::nullopt, std::nullopt},
    {"https://1.2.3.4.", "https://1.2.3.4/", "1.2.3.4"},
    {"https://a..1", std::nullopt, std::nullopt},
    {"https://[::1]:8080/", "https://[::1]:8080/", "[::1]"},
    {"https://[1:0:0:2::3:0]", "https://[1::2:0:0:3:0]/", "[1::2:0:0:3:0]"},
    {"https://[::ffff:1.2.3.4]", "https://[::ffff:102:304]/", "[::ffff:102:304]"},
    {"https://[1::2::3]", std::nullopt, std::nullopt},
    {"https://[::1", std::nullopt, std::nullopt},
    {"https://a[b.com", std::nullopt, std::nullopt},
    {"https://exa%6Dple.com", "https://example.com/", "example.com"},
    {"https://ex%25ample.com", std::nullopt, std::nullopt},
    {"https://a<b.com", std::nullopt, std::nullopt},
    {"https://a_b.com", "https://a_b.com/", "a_b.com"},
    {"https://Bücher.example", "https://xn--bcher-kva.example/", "xn--bcher-kva.example"},
    {"https://faß.de", "https://xn--fa-hia.de/", "xn--fa-hia.de"},
    {"https://xn--9ca.com", "https://xn--9ca.com/", "xn--9ca.com"},
    {"https://a.com\x01", "https://a.com/", "a.com"},
    {"https://\u00ad", std::nullopt, std::nullopt},
    {"foo://zoom.us/j/1", "foo://zoom.us/j/1", "zoom.us"},
    {"foo://user@zoom.us:99/p?q#f", "foo://user@zoom.us:99/p?q#f", "zoom.us"},
    {"mailto:x@zoom.us", "mailto:x@zoom.us", std::nullopt},
    {"javascript:alert(1)", "javascript:alert(1)", std::nullopt},
    {"file:///etc/passwd", "file:///etc/passwd", ""},
    {"file://localhost/x", "file:///x", ""},
    {"file://zoom.us/x", "file://zoom.us/x", "zoom.us"},
    {"file:C|/x", "file:///C:/x", ""},
    {"1http://a.com", std::nullopt, std::nullopt},
    {"://a.com", std::nullopt, std::nullopt},
    {"zoom.us:8080", "zoom.us:8080", std::nullopt},
    {"data:text/html,hi", "data:text/html,hi", std::nullopt},
    {"foo:/a/../b", "foo:/b", std::nullopt},
    {"foo://host/", "foo://host/", "host"},
    {"foo:///x", "foo:///x", ""},
    {"https://a.com/%zz%41", "https://a.com/%zz%41", "a.com"},
    {"https://a.com#frag ment", "https://a.com/#frag%20ment", "a.com"},
    {"https://ab\u05d0.com", std::nullopt, std::nullopt},
    {"https://\u05d0\u05d1.com", "https://xn--4dbc.com/", "xn--4dbc.com"},
    {"https://xn--9caxn--", std::nullopt, std::nullopt},
};

TEST(WebUrl, ParsesAndSerialisesLikeBrowsers) {
  for (const auto& c : kUrlCases) {
    const auto url = parse_web_url(c.input);
    ASSERT_EQ(url.has_value(), c.href.has_value()) << c.input;
    if (!url) continue;
    EXPECT_EQ(url->href(), *c.href) << c.input;
    EXPECT_EQ(url->host, c.host) << c.input;
  }
}

TEST(WebUrl, SplitsCredentialsSchemeAndPort) {
  const auto url = parse_web_url("HTTPS://me:secret@Zoom.us:8443/j/1?pwd=x#top");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->username, "me");
  EXPECT_EQ(url->password, "secret");
  EXPECT_EQ(url->port, 8443);
  EXPECT_EQ(url->query, "pwd=x");
  EXPECT_EQ(url->fragment, "top");
}

TEST(WebUrl, RefusesTextThatIsNotUtf8) { EXPECT_FALSE(parse_web_url("https://a.com/\xff")); }

}  // namespace web_url_test
