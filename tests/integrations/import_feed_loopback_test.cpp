// The calendar-feed fetch over real sockets: libcurl against a loopback stand-in of the web
// application, which downloads the feed from the same loopback server, reads it and answers in
// the backup file's JSON forms, as the real one does.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "domain/core/calendar.hpp"
#include "domain/documents/record_documents.hpp"
#include "domain/imports/ics_reader.hpp"
#include "integrations/import_client.hpp"
#include "integrations/test_support.hpp"

namespace quillmark::integrations::web {
namespace import_feed_loopback_test {

using domain::imports::FetchFailureKind;
using domain::imports::ImportResult;
using testing::LoopbackServer;

// Ends each line with CR LF, the last one included, as the iCalendar format asks.
std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// Shaped like a hosted calendar's export: a time-zone block, zone parameters, a trailing "Z",
// folded lines (one fold splits a multi-byte character, one continues with a tab), alarms inside
// events, an edited occurrence, all-day entries and a cancelled one.
const std::string kTermFeed = crlf({
    "BEGIN:VCALENDAR",
    "PRODID:-//School Portal//Calendar 70.9054//EN",
    "VERSION:2.0",
    "CALSCALE:GREGORIAN",
    "METHOD:PUBLISH",
    "X-WR-CALNAME:BIO 101 \xE2\x80\x94 Spring",
    "X-WR-TIMEZONE:America/New_York",
    "BEGIN:VTIMEZONE",
    "TZID:America/New_York",
    "BEGIN:DAYLIGHT",
    "TZOFFSETFROM:-0500",
    "TZOFFSETTO:-0400",
    "DTSTART:19700308T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
    "END:DAYLIGHT",
    "END:VTIMEZONE",
    "BEGIN:VEVENT",
    "DTSTART;TZID=America/New_York:20990112T091500",
    "DTEND;TZID=America/New_York:20990112T103000",
    "RRULE:FREQ=WEEKLY;WKST=SU;UNTIL=20990508T035959Z;BYDAY=MO,WE",
    "DTSTAMP:20981220T120000Z",
    "UID:bio-lecture@school.edu",
    "DESCRIPTION:Weekly lecture. Bring the lab manual and read chapter one befo",
    "\tre the first meeting\\, please.",
    "LOCATION:Science Hall 204\\, Room B \xE2\x80\x94 \xC3\x9Cn\xC3\xAF",
    "SEQUENCE:0",
    "STATUS:CONFIRMED",
    "SUMMARY:BIO 101 \xE2\x80\x94 Introduction \xC3",
    " \xA0 la biologie cellulaire \xF0\x9F\xA7\xAA",
    "BEGIN:VALARM",
    "ACTION:DISPLAY",
    "DESCRIPTION:This is an event reminder",
    "TRIGGER:-P0DT0H10M0S",
    "END:VALARM",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "DTSTART;TZID=America/New_York:20990114T100000",
    "DTEND;TZID=America/New_York:20990114T111500",
    "RECURRENCE-ID;TZID=America/New_York:20990114T091500",
    "UID:bio-lecture@school.edu",
    "SUMMARY:BIO 101 \xE2\x80\x94 moved",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "DTSTART;TZID=\"Eastern Standard Time\":20990116T130000",
    "DTEND;TZID=\"Eastern Standard Time\":20990116T150000",
    "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=FR",
    "UID:bio-lab@school.edu",
    "SUMMARY:BIO 101 Lab",
    "LOCATION:Lab 3",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "DTSTART;VALUE=DATE:20990301",
    "DTEND;VALUE=DATE:20990302",
    "UID:spring-break@school.edu",
    "SUMMARY:Spring break",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "DTSTART:20990315T140000Z",
    "DTEND:20990315T160000Z",
    "UID:midterm@school.edu",
    "SUMMARY:Midterm exam",
    "BEGIN:VALARM",
    "ACTION:DISPLAY",
    "TRIGGER:-P1D",
    "END:VALARM",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "DTSTART;VALUE=DATE:20990320",
    "RRULE:FREQ=WEEKLY;COUNT=1",
    "UID:reading-week@school.edu",
    "SUMMARY:Reading week",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "DTSTART:20990318T130000",
    "UID:lab-3@school.edu",
    "STATUS:CANCELLED",
    "SUMMARY:Lab 3",
    "END:VEVENT",
    "END:VCALENDAR",
});

// The same kind of file as a desktop mail program writes it: LF line ends only.
std::string lf_only(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only when an LF follows directly; a lone CR stays. The bound is tested first, so
    // a CR at the very end does not read past the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

const domain::LocalDateTime kNow{domain::make_date(2099, 1, 1), std::chrono::hours(9)};

// Writes a parse result in the form the client reads back. The four list and count keys are
// present even when empty, while "term" and its "end" are left out when unknown, not written as
// null.
std::string reply_json(const ImportResult& result) {
  domain::Json reply = {{"classes", domain::Json::array()},
                        {"tasks", domain::Json::array()},
                        {"cancelled", result.cancelled},
                        {"skipped", result.skipped}};
  for (const auto& c : result.classes) reply["classes"].push_back(domain::class_to_json(c));
  for (const auto& t : result.tasks) reply["tasks"].push_back(domain::task_to_json(t));
  if (result.term) {
    reply["term"] = {{"start", result.term->start}};
    if (result.term->end) reply["term"]["end"] = *result.term->end;
  }
  return reply.dump();
}

// The stand-in web application and the feeds it can download, on one loopback server, and a
// second server that must never see the token.
class FeedLoopback : public ::testing::Test {
 protected:
  // Routes are registered before each server starts. The handlers ask for URLs and ports when a
  // request comes in, by which time both servers are running, so it does not matter that elsewhere
  // starts last.
  void SetUp() override {
    auto& routes = server.routes();
    routes.Get("/feeds/term.ics", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kTermFeed, "text/calendar; charset=utf-8");
    });
    routes.Get("/feeds/term-lf.ics", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(lf_only(kTermFeed), "text/calendar");
    });
    // Does the web application's work: checks the token, downloads the feed named in the body,
    // parses it and sends the result as JSON. The download goes back to this same server while the
    // import request is still open, so the server has to handle more than one request at a time.
    routes.Post("/api/import/ics", [this](const httplib::Request& req, httplib::Response& res) {
      ++imports;
      if (req.get_header_value("Authorization") != "Bearer tok") {
        res.status = 401;
        res.set_content(R"({"message":"Session expired"})", "application/json");
        return;
      }
      // With exceptions turned off, a body that is not JSON becomes a discarded value, which is no
      // object, so url ends up empty instead of the handler throwing.
      const auto body = domain::Json::parse(req.body, nullptr, false);
      const std::string url = body.is_object() ? body.value("url", "") : "";
      net::HttpRequest fetch;
      fetch.url = url;
      fetch.max_body = 1 << 20;
      const auto feed = net::http_perform(fetch);
      // The order matters: feed is tested before it is dereferenced. A body that was cut short
      // counts as no answer, so half a calendar is not parsed as if it were whole.
      if (!feed || feed->status != 200 || feed->body_state != net::HttpResponse::Body::Complete) {
        res.status = 422;
        res.set_content(R"({"error":"That calendar link didn't answer"})", "application/json");
        return;
      }
      res.set_content(reply_json(domain::imports::parse_ics(feed->body, kNow, 200)),
                      "application/json");
    });
    // Reached when the base is "/same". The 307 points at the real import route on this server, so
    // the token may go along and the POST is repeated there.
    routes.Post("/same/api/import/ics", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 307;
      res.set_header("Location", server.url("/api/import/ics"));
    });
    // This route and the next both lead to the second server, here by the name localhost and there
    // by its own URL. Following either one would raise stolen.
    routes.Post("/other-host/api/import/ics", [this](const httplib::Request&,
                                                     httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "http://localhost:" + std::to_string(elsewhere.port()) + "/steal");
    });
    routes.Post("/other-port/api/import/ics",
                [this](const httplib::Request&, httplib::Response& res) {
                  res.status = 307;
                  res.set_header("Location", elsewhere.url("/api/import/ics"));
                });
    // No server would notice this redirect being followed, so the failure's kind and text are what
    // the test relies on.
    routes.Post("/file/api/import/ics", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "file:///etc/passwd");
    });
    routes.Post("/html/api/import/ics", [](const httplib::Request&, httplib::Response& res) {
      res.status = 502;
      res.set_content("<html><body>Bad gateway</body></html>", "text/html");
    });
    routes.Post("/huge/api/import/ics", [](const httplib::Request&, httplib::Response& res) {
      // 9 << 20 is 9437184 spaces, more than the client's 8388608 bytes. Spaces between brackets
      // are valid JSON, so nothing but the size can bring the expected text. The length is known
      // here and goes out in the header.
      res.set_content("[" + std::string(9 << 20, ' ') + "]", "application/json");
    });
    // No length announced: only the cap while downloading can stop it.
    routes.Post("/endless/api/import/ics", [](const httplib::Request&, httplib::Response& res) {
      // The provider is called again and again, with offset counting the bytes already sent. At
      // 65536 bytes a block, the client's limit is reached after 128 blocks. Returning false
      // beyond 64 MiB ends the transfer, so a client without a limit would fail the test and not
      // hang it.
      res.set_chunked_content_provider("application/json",
                                       [](std::size_t offset, httplib::DataSink& sink) {
                                         const std::string block(64 << 10, ' ');
                                         if (offset > (64U << 20)) return false;
                                         return sink.write(block.data(), block.size());
                                       });
    });
    routes.Post("/slow/api/import/ics", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(slow_mutex);
      // Holds the reply until TearDown releases it, or for ten seconds at most. The predicate
      // covers a release that came before the wait as well as spurious wake-ups.
      slow_released.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
      res.set_content("{}", "application/json");
    });
    server.start();
    // Runs ahead of any routing, so a request to whatever path is counted. The reply is a valid
    // empty object, so a client that wrongly followed a redirect would see success and fail the
    // test on that too.
    elsewhere.routes().set_pre_routing_handler(
        [this](const httplib::Request&, httplib::Response& res) {
          ++stolen;
          res.set_content("{}", "application/json");
          return httplib::Server::HandlerResponse::Handled;
        });
    elsewhere.start();
  }
  // Frees a slow handler that is still waiting, so the test does not sit out its ten seconds. The
  // flag is set under the mutex; without it the change could fall between the handler's check and
  // its sleep, and the wake-up would be lost.
  void TearDown() override {
    {
      const std::scoped_lock lock(slow_mutex);
      released = true;
    }
    slow_released.notify_all();
  }

  std::expected<ImportResult, domain::imports::FetchFailure> import(
      const std::string& base, const std::string& feed, const std::string& token = "tok",
      ImportClient::Transport transport = net::http_perform) {
    auto client = ImportClient::create(server.url(base), std::move(transport));
    EXPECT_TRUE(client.has_value());
    return client->calendar(token, feed);
  }

  std::mutex slow_mutex;
  std::condition_variable slow_released;
  // Guarded by slow_mutex.
  bool released = false;
  std::atomic<int> imports{0};
  // Counts requests that reached the second server. Atomic because server threads raise it while
  // the test thread reads it.
  std::atomic<int> stolen{0};
  // The servers come after the state their handlers use, so they are destroyed before it.
  LoopbackServer server;
  LoopbackServer elsewhere;
};

TEST_F(FeedLoopback, AHostedCalendarArrivesWhole) {
  for (const char* path : {"/feeds/term.ics", "/feeds/term-lf.ics"}) {
    const auto result = import("", server.url(path));
    ASSERT_TRUE(result.has_value()) << path << ": " << result.error().display();
    // Nothing is lost or changed on the way: what the stand-in read is what arrives.
    EXPECT_EQ(*result, domain::imports::parse_ics(kTermFeed, kNow, 200)) << path;

    ASSERT_EQ(result->classes.size(), 2u) << path;
    const domain::ClassItem& lecture = result->classes[0];
    // The fold inside "à" is joined byte for byte; the zone and the "Z" change nothing.
    EXPECT_EQ(lecture.name,
              "BIO 101 \xE2\x80\x94 Introduction \xC3\xA0 la biologie cellulaire \xF0\x9F\xA7\xAA")
        << path;
    EXPECT_EQ(lecture.room, "Science Hall 204, Room B \xE2\x80\x94 \xC3\x9Cn\xC3\xAF") << path;
    // Days count from Monday as 0, so MO,WE gives 0 and 2, and the lab's FR gives 4.
    EXPECT_EQ(lecture.days, (std::vector<domain::DayIndex>{0, 2})) << path;
    // Times are minutes since midnight: 09:15 is 9 * 60 + 15 = 555 and 10:30 is 630. The lab's
    // 13:00 to 15:00 gives 780 and 900 in the same way.
    EXPECT_EQ(lecture.start, 555) << path;
    EXPECT_EQ(lecture.end, 630) << path;
    EXPECT_EQ(lecture.extra.value("sourceUid", ""), "bio-lecture@school.edu") << path;
    const domain::ClassItem& lab = result->classes[1];
    EXPECT_EQ(lab.name, "BIO 101 Lab") << path;
    EXPECT_EQ(lab.days, (std::vector<domain::DayIndex>{4})) << path;
    EXPECT_EQ(lab.start, 780) << path;
    EXPECT_EQ(lab.end, 900) << path;

    struct Task {
      const char* title;
      domain::Date due;
      std::optional<domain::TimeOfDay> time;
      domain::TaskKind kind;
    };
    // The exam's 14:00 is the hour as written with its "Z"; moved to New York time it would be
    // 10:00. The all-day entries have no time. "Reading week" carries a weekly rule, but COUNT=1
    // leaves a single day, so it arrives as a task and not as a class.
    const Task tasks[] = {
        {"Spring break", domain::make_date(2099, 3, 1), std::nullopt, domain::TaskKind::Assignment},
        {"Midterm exam", domain::make_date(2099, 3, 15), domain::TimeOfDay{14, 0},
         domain::TaskKind::Exam},
        {"Reading week", domain::make_date(2099, 3, 20), std::nullopt,
         domain::TaskKind::Assignment},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(result->tasks.size(), std::size(tasks)) << path;
    for (std::size_t i = 0; i < std::size(tasks); ++i) {
      EXPECT_EQ(result->tasks[i].title, tasks[i].title) << path;
      EXPECT_EQ(result->tasks[i].due, tasks[i].due) << tasks[i].title;
      EXPECT_EQ(result->tasks[i].due_time, tasks[i].time) << tasks[i].title;
      EXPECT_EQ(result->tasks[i].kind, tasks[i].kind) << tasks[i].title;
    }
    // The edited occurrence and the cancelled lab are skipped; the lab's UID is cancelled.
    EXPECT_EQ(result->cancelled, std::vector<std::string>{"lab-3@school.edu"}) << path;
    EXPECT_EQ(result->skipped, 2u) << path;
    ASSERT_TRUE(result->term) << path;
    EXPECT_EQ(result->term->start, "2099-01-12") << path;
    // This is the date part of the lecture's UNTIL, 20990508T035959Z, as written. In New York that
    // moment still falls on 7 May, so a zone conversion would show here.
    EXPECT_EQ(result->term->end, "2099-05-08") << path;
  }
}

TEST_F(FeedLoopback, RedirectsErrorsAndOversizedReplies) {
  // Sends the same request with the timeout cut to 300 ms, far below the ten seconds the slow
  // route may hold its reply, so the client gives up first and the test stays short.
  const auto short_wait = [](const net::HttpRequest& request) {
    net::HttpRequest copy = request;
    copy.timeout = std::chrono::milliseconds(300);
    return net::http_perform(copy);
  };
  struct Case {
    const char* label;
    std::string base;
    std::string feed;
    std::string token;
    ImportClient::Transport transport;
    std::optional<FetchFailureKind> failure;  // none: the feed arrives
    // Left empty where the wording is not checked, as for the timeout, whose text comes from the
    // transport.
    std::string text;                         // the failure's own text, when it is fixed
  };
  const std::string feed = server.url("/feeds/term.ics");
  const Case cases[] = {
      {"redirect within the same server", "/same", feed, "tok", net::http_perform, std::nullopt,
       ""},
      {"redirect to another host", "/other-host", feed, "tok", net::http_perform,
       FetchFailureKind::unexpected, "The import server redirected to another address"},
      {"redirect to another port of this machine", "/other-port", feed, "tok", net::http_perform,
       FetchFailureKind::unexpected, "The import server redirected to another address"},
      {"redirect to a local file", "/file", feed, "tok", net::http_perform,
       FetchFailureKind::unexpected, "The import server redirected to another address"},
      {"expired token", "", feed, "old", net::http_perform, FetchFailureKind::http_status,
       "Session expired"},
      {"a feed that does not answer", "", server.url("/feeds/missing.ics"), "tok",
       net::http_perform, FetchFailureKind::http_status, "That calendar link didn't answer"},
      {"an error page", "/html", feed, "tok", net::http_perform, FetchFailureKind::unexpected,
       "The import server returned invalid JSON"},
      {"a reply past the cap, announced", "/huge", feed, "tok", net::http_perform,
       FetchFailureKind::unexpected, "the reply is larger than the limit"},
      {"a reply past the cap, never announced", "/endless", feed, "tok", net::http_perform,
       FetchFailureKind::unexpected, "the reply is larger than the limit"},
      {"no answer in time", "/slow", feed, "tok", short_wait, FetchFailureKind::network, ""},
  };
  for (const Case& c : cases) {
    const auto result = import(c.base, c.feed, c.token, c.transport);
    EXPECT_EQ(result.has_value(), !c.failure) << c.label;
    // A wrong outcome is already reported above; this guard keeps error() from being read on a
    // success and failure from being read when none is expected.
    if (!result && c.failure) {
      EXPECT_EQ(result.error().kind, *c.failure) << c.label << ": " << result.error().display();
      if (!c.text.empty()) {
        EXPECT_EQ(result.error().text, c.text) << c.label;
      }
    }
  }
  // Checked once after all cases, so it covers both redirects to the second server.
  EXPECT_EQ(stolen.load(), 0) << "the token reached another server";
}

}  // namespace import_feed_loopback_test
}  // namespace quillmark::integrations::web
