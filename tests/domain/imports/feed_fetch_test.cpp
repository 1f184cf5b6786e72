/*
 * Checks the pieces around a feed request that need no network: tidying the typed address,
 * choosing the server address, building the body, and sorting the reply into success or a kind of
 * failure. A failure then passes to fetch_failure_message for the sentence the user sees and to
 * retry_with_fresh_token for the decision to try again. The tables tie each input to its exact
 * wording, so changing a sentence means changing it here too.
 */
#include <gtest/gtest.h>

#include "domain/imports/feed_fetch.hpp"

namespace feed_fetch_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

TEST(FeedFetch, TypedFeedAddress) {
  struct Case {
    const char* typed;
    const char* address;
  };
  // A null address marks an input that must be refused. Schemes match in any case; webcal is
  // rewritten to https, while an https address keeps the spelling that was typed. Plain http is
  // refused, not upgraded.
  const Case cases[] = {
      {"  https://a.edu/c.ics ", "https://a.edu/c.ics"},
      {"HTTPS://a.edu/c", "HTTPS://a.edu/c"},
      {"http://a.edu/c.ics", nullptr},
      {"HTTP://a.edu/c", nullptr},
      {"webcal://a.edu/c.ics", "https://a.edu/c.ics"},
      {"WEBCAL://a.edu/c.ics", "https://a.edu/c.ics"},
      {"ftp://a.edu/c", nullptr},
      {"a.edu/c.ics", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto address = feed_address(c.typed);
    if (c.address) {
      // The fallback cannot equal an expected address, so an unexpected refusal fails the
      // comparison instead of reading a missing value.
      EXPECT_EQ(address.value_or("?"), c.address) << c.typed;
    } else {
      EXPECT_EQ(address.error(), "Paste the full calendar link, starting with https://.")
          << c.typed;
    }
  }
}

TEST(FeedFetch, ImportBaseAddress) {
  struct Case {
    const char* base;
    const char* result;
    bool ok;
  };
  // Surrounding spaces and all trailing slashes go. Plain http is accepted only for the local
  // machine, and a text without a scheme is called invalid instead of being told to use https.
  const Case cases[] = {
      {" https://quillmark.app/// ", "https://quillmark.app", true},
      {"http://localhost:8080/", "http://localhost:8080", true},
      {"http://127.0.0.1:9", "http://127.0.0.1:9", true},
      {"http://quillmark.app", "The QuillMark URL must use https", false},
      {"ftp://localhost", "The QuillMark URL must use https", false},
      {"", "Invalid QuillMark URL", false},
      {"quillmark", "Invalid QuillMark URL", false},
  };
  for (const Case& c : cases) {
    const auto base = import_base_url(c.base);
    EXPECT_EQ(base.has_value(), c.ok) << c.base;
    // One column serves both outcomes: the cleaned address when ok is true, the error text
    // otherwise.
    EXPECT_EQ(base ? *base : base.error(), c.result) << c.base;
  }
  // Quotes in the address must be escaped, or the body would no longer be valid JSON.
  EXPECT_EQ(import_request_body("https://a.edu/\"x\""), R"({"url":"https://a.edu/\"x\""})");
}

TEST(FeedFetch, ReplyClassification) {
  struct Case {
    int status;
    std::string body;
    FetchFailureKind kind;
    const char* message;  // the sentence under the feed field; null for success
  };
  // The body is parsed before the status is looked at, so a 401 with an empty body is an
  // unexpected response, not an HTTP failure. The status comes next, so a 404 with an array is a
  // rejection, while a 200 with an array fails for not being an object. The deep nesting has to
  // end in an ordinary failure, and the explicit length of 15 keeps the zero byte and the brace
  // behind it in the body.
  const Case cases[] = {
      {200, R"({"classes": [], "tasks": []})", {}, nullptr},
      {200, "<html>", FetchFailureKind::unexpected,
       "Couldn't import that calendar: unexpected response: The import server returned invalid "
       "JSON"},
      {401, "", FetchFailureKind::unexpected,
       "Couldn't import that calendar: unexpected response: The import server returned invalid "
       "JSON"},
      {200, "[]", FetchFailureKind::unexpected,
       "Couldn't import that calendar: unexpected response: The import response isn't an object."},
      {401, R"({"message": "Session expired"})", FetchFailureKind::http_status, "Session expired"},
      {400, R"({"message": "Bad feed", "error": "x"})", FetchFailureKind::http_status,
       "Bad feed"},
      {400, R"({"error": "Not a calendar"})", FetchFailureKind::http_status, "Not a calendar"},
      // A message that is no text is not passed over for the error.
      {500, R"({"message": 5, "error": "Feed unreachable"})", FetchFailureKind::http_status,
       "The import server rejected the request"},
      {400, R"({"message": null, "error": "x"})", FetchFailureKind::http_status,
       "The import server rejected the request"},
      {400, R"({"error": 42})", FetchFailureKind::http_status,
       "The import server rejected the request"},
      {404, R"([1])", FetchFailureKind::http_status, "The import server rejected the request"},
      {200, std::string(100000, '[') + std::string(100000, ']'), FetchFailureKind::unexpected,
       "Couldn't import that calendar: unexpected response: The import server returned invalid "
       "JSON"},
      {200, std::string("{\"tasks\": []}\0{", 15), FetchFailureKind::unexpected,
       "Couldn't import that calendar: unexpected response: The import server returned invalid "
       "JSON"},
      {200, "{\"tasks\": [{\"title\": \"\xff\"}]}", FetchFailureKind::unexpected,
       "Couldn't import that calendar: unexpected response: The import server returned invalid "
       "JSON"},
  };
  for (const Case& c : cases) {
    const auto result = read_import_reply(c.status, c.body);
    // Success rows leave here, so the empty kind in their table entry is never compared.
    if (!c.message) {
      EXPECT_TRUE(result) << c.body;
      continue;
    }
    // Labels are cut to 40 bytes because one body is 200,000 bytes long.
    ASSERT_FALSE(result) << c.body.substr(0, 40);
    EXPECT_EQ(result.error().kind, c.kind) << c.body.substr(0, 40);
    EXPECT_EQ(fetch_failure_message(result.error()), c.message) << c.body.substr(0, 40);
  }
  // Only a 401 whose body could be read leads to another attempt. The empty 401 was classed as an
  // unexpected response, so its status no longer counts, and a fresh token is not tried for a 403.
  EXPECT_TRUE(retry_with_fresh_token(read_import_reply(401, "{}").error()));
  EXPECT_FALSE(retry_with_fresh_token(read_import_reply(401, "").error()));
  EXPECT_FALSE(retry_with_fresh_token(read_import_reply(403, "{}").error()));
}

TEST(FeedFetch, FailureSentences) {
  struct Case {
    FetchFailure failure;
    const char* sentence;
  };
  // The detail of a network failure is not shown. The text "signed out" is matched and replaced by
  // a hint to sign in, other messages get a prefix, and a server's own message stands alone.
  const Case cases[] = {
      {{FetchFailureKind::network, 0, "timed out"},
       "Couldn't reach QuillMark. Check your connection and try again."},
      {{FetchFailureKind::message, 0, "signed out"}, "Sign in to use calendar feeds."},
      {{FetchFailureKind::message, 0, "Invalid QuillMark URL"},
       "Couldn't import that calendar: Invalid QuillMark URL"},
      {{FetchFailureKind::http_status, 502, "Bad gateway"}, "Bad gateway"},
  };
  for (const Case& c : cases) EXPECT_EQ(fetch_failure_message(c.failure), c.sentence);
  // Unlike the sentence for the user, this form keeps the status number.
  EXPECT_EQ((FetchFailure{FetchFailureKind::http_status, 502, "Bad gateway"}).display(),
            "HTTP 502: Bad gateway");
}

}  // namespace feed_fetch_test
