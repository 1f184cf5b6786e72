/*
 * Drives ImportClient through a scripted transport, so no socket is opened. Script hands out
 * prepared answers in order and keeps each request, which lets a test compare both the outcome of
 * calendar and exactly what was sent. Together the tests fix the form of the request, how replies
 * turn into failures, where a redirect may lead and which base addresses create accepts.
 */
#include "integrations/import_client.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmark::integrations::web {
namespace import_client_test {

using domain::imports::FetchFailure;
using domain::imports::FetchFailureKind;

using Answer = std::expected<net::HttpResponse, std::string>;

// Answers each request with the next scripted answer and keeps what was sent.
struct Script {
  std::vector<Answer> answers;
  std::vector<net::HttpRequest> sent;
  // The transport captures this, so the Script must stay in place for as long as the client is
  // used. The result of create is dereferenced unchecked, so base has to be an address it accepts.
  ImportClient client(const std::string& base = "https://quillmark.app/") {
    return *ImportClient::create(base, [this](const net::HttpRequest& request) -> Answer {
      // Recorded before the script is consulted, so a request beyond the last answer still shows
      // up in sent.
      sent.push_back(request);
      if (answers.empty()) return std::unexpected(std::string("nothing scripted"));
      Answer next = answers.front();
      answers.erase(answers.begin());
      return next;
    });
  }
};

net::HttpResponse reply(std::uint16_t status, std::string body) {
  return net::HttpResponse{.status = status, .body = std::move(body)};
}

TEST(ImportClient, SendsTheFeedAddressWithTheTokenToTheImportPath) {
  Script script{.answers = {reply(200, R"({"cancelled":["x"],"skipped":2})")}};
  // The spaces and both trailing slashes of the base are stripped before the path is joined on,
  // giving a single slash in the URL checked below.
  const auto result =
      script.client("  https://quillmark.app//  ").calendar("tok", "https://c/f.ics");
  ASSERT_TRUE(result.has_value()) << result.error().display();
  EXPECT_EQ(result->cancelled, std::vector<std::string>{"x"});
  EXPECT_EQ(result->skipped, 2U);
  ASSERT_EQ(script.sent.size(), 1U);
  const net::HttpRequest& sent = script.sent[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, "https://quillmark.app/api/import/ics");
  EXPECT_EQ(sent.headers,
            (std::vector<std::pair<std::string, std::string>>{
                {"Authorization", "Bearer tok"}, {"Content-Type", "application/json"}}));
  EXPECT_EQ(sent.body, R"({"url":"https://c/f.ics"})");
  EXPECT_EQ(sent.timeout, std::chrono::seconds{90});
  // 8 << 20 is 8388608 bytes.
  EXPECT_EQ(sent.max_body, std::size_t{8} << 20);
}

TEST(ImportClient, EveryFailureReadsAsTheRightKindAndText) {
  net::HttpResponse too_large = reply(200, "");
  // The body is left empty on purpose: a complete empty body reads as invalid JSON, so the
  // expected text can come only from checking body_state before parsing.
  too_large.body_state = net::HttpResponse::Body::TooLarge;
  too_large.body_problem = "reply larger than 8388608 bytes";
  // The body is parsed before the status counts: the 502 page is reported as invalid JSON with
  // status 0, while a 400 with a JSON object becomes http_status. There "message" goes before
  // "error", and a value that is not a string is ignored, so 42 and 7 lead to the fixed text.
  const struct {
    const char* name;
    Answer answer;
    FetchFailure expected;
  } cases[] = {
      {"message wins",
       reply(400, R"({"message":"Bad feed","error":"x"})"),
       {FetchFailureKind::http_status, 400, "Bad feed"}},
      {"error alone",
       reply(400, R"({"error":"Not a calendar"})"),
       {FetchFailureKind::http_status, 400, "Not a calendar"}},
      {"neither is text",
       reply(400, R"({"message":42,"error":7})"),
       {FetchFailureKind::http_status, 400, "The import server rejected the request"}},
      {"html page",
       reply(502, "<html>Bad gateway</html>"),
       {FetchFailureKind::unexpected, 0, "The import server returned invalid JSON"}},
      {"empty body",
       reply(200, ""),
       {FetchFailureKind::unexpected, 0, "The import server returned invalid JSON"}},
      {"array",
       reply(200, "[]"),
       {FetchFailureKind::unexpected, 0, "The import response isn't an object."}},
      {"too large",
       too_large,
       {FetchFailureKind::unexpected, 0, "reply larger than 8388608 bytes"}},
      {"not utf-8",
       reply(200, "\"\xff\""),
       {FetchFailureKind::unexpected, 0, "The import reply is not valid UTF-8"}},
      {"no reply",
       std::unexpected(std::string("Couldn't connect to server")),
       {FetchFailureKind::network, 0, "Couldn't connect to server"}},
  };
  for (const auto& c : cases) {
    Script script{.answers = {c.answer}};
    const auto result = script.client().calendar("tok", "https://c/f.ics");
    ASSERT_FALSE(result.has_value()) << c.name;
    EXPECT_EQ(result.error(), c.expected) << c.name << ": " << result.error().display();
  }
  // As the user reads them.
  EXPECT_EQ((FetchFailure{FetchFailureKind::http_status, 404, "Feed not found"}).display(),
            "HTTP 404: Feed not found");
}

TEST(ImportClient, TheTokenFollowsRedirectsOnlyWithinTheConfiguredOrigin) {
  // A 307 asks for the same method and body again, hence the second POST expected below.
  net::HttpResponse here = reply(307, "");
  here.redirect_to = "https://quillmark.app/api/import/ics2";

  Script same{.answers = {here, reply(200, "{}")}};
  EXPECT_TRUE(same.client().calendar("tok", "https://c/f.ics").has_value());
  ASSERT_EQ(same.sent.size(), 2U);
  EXPECT_EQ(same.sent[1].url, "https://quillmark.app/api/import/ics2");
  EXPECT_EQ(same.sent[1].method, "POST");

  // Another host, another port of the same host, or plain http: nothing more is sent. The
  // address is read as libcurl will connect: a browser takes the last one to quillmark.app.
  for (const char* elsewhere :
       {"https://evil.example/steal", "https://quillmark.app:8443/api/import/ics",
        "http://quillmark.app/api/import/ics", "https://quillmark.app.evil.example/x",
        "https://quillmark.app\\@evil.example/x"}) {
    net::HttpResponse away = reply(302, "");
    away.redirect_to = elsewhere;
    // A good reply waits behind the redirect, so a client that followed it would succeed; the
    // failure and the single request show that it stopped.
    Script other{.answers = {away, reply(200, "{}")}};
    const auto result = other.client().calendar("tok", "https://c/f.ics");
    ASSERT_FALSE(result.has_value()) << elsewhere;
    EXPECT_EQ(result.error().kind, FetchFailureKind::unexpected) << elsewhere;
    EXPECT_EQ(other.sent.size(), 1U) << elsewhere;
  }
  // The default port written out is still the same place.
  net::HttpResponse explicit_port = reply(307, "");
  // 443 is the default port of https, so origins have to be compared with the port filled in, not
  // as text.
  explicit_port.redirect_to = "https://quillmark.app:443/api/import/ics2";
  Script same_port{.answers = {explicit_port, reply(200, "{}")}};
  EXPECT_TRUE(same_port.client().calendar("tok", "https://c/f.ics").has_value());

  Script loop;
  // Twelve answers for eleven requests: one is left over, so it is the client's own limit that
  // ends the loop and not an empty script.
  for (int i = 0; i < 12; ++i) loop.answers.push_back(here);
  EXPECT_FALSE(loop.client().calendar("tok", "https://c/f.ics").has_value());
  EXPECT_EQ(loop.sent.size(), 11U);  // the first request and ten redirects
}

TEST(ImportClient, RefusesAddressesThatAreNotHttpsOrThisMachine) {
  const struct {
    const char* address;
    const char* error;  // empty: accepted
  } cases[] = {
      {"http://localhost:3000", ""},
      {"http://127.0.0.1:8080/", ""},
      {"http://example.com", "The QuillMark URL must use https"},
      {"ftp://quillmark.app", "The QuillMark URL must use https"},
      {"not a url", "Invalid QuillMark URL"},
  };
  for (const auto& c : cases) {
    const auto client = ImportClient::create(c.address);
    EXPECT_EQ(client.has_value(), std::string(c.error).empty()) << c.address;
    if (!client) {
      EXPECT_EQ(client.error(), c.error) << c.address;
    }
  }
}

}  // namespace import_client_test
}  // namespace quillmark::integrations::web
