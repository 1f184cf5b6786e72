/*
 * Checks how typed meeting links are normalised or refused, which provider a link names, and which
 * class can be joined at a given minute. Classes from online_class are flattened by all_meetings,
 * and joinable_now picks from that list, passing over classes whose stored link does not
 * normalise. Meetings refer to the ClassItem objects they came from, so the tests keep their
 * classes alive while the list is in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/classes/online.hpp"

namespace online_test {

using namespace quillmark::domain;

struct LinkCase {
  std::string typed;
  std::optional<std::string> link;
};

// Meets on Monday and Wednesday (days 0 and 2); pass nullopt for a class without a link.
ClassItem online_class(std::string id, std::uint16_t start, std::uint16_t end,
                       std::optional<std::string> url = "https://zoom.us/j/1") {
  ClassItem c;
  c.id = std::move(id);
  c.days = {0, 2};
  c.start = start;
  c.end = end;
  c.meeting_url = std::move(url);
  return c;
}

std::vector<Meeting> all_meetings(const std::vector<ClassItem>& classes) {
  std::vector<Meeting> out;
  // Iterates by reference: with a copy in c, the collected meetings would point at an object that
  // is gone after each pass.
  for (const auto& c : classes) {
    const auto m = class_meetings(c);
    out.insert(out.end(), m.begin(), m.end());
  }
  return out;
}

std::optional<std::string> joinable_key(const std::vector<Meeting>& meetings, DayIndex day,
                                        int minute) {
  const auto m = joinable_now(meetings, day, minute);
  return m ? std::optional<std::string>(m->key()) : std::nullopt;
}

// Text is trimmed first, Unicode spaces included, and a space left inside means refusal. A missing
// scheme becomes https, the host is lower-cased, non-ASCII hosts turn into punycode and paths into
// percent escapes, and port 443 disappears from an https link while 8443 stays. User names,
// passwords and hosts with no dot, or with one at either end, are refused.
TEST(NormalizeMeetingUrl, AcceptsOnlyWebAddressesWithADottedHost) {
  const std::string prefix = "https://example.edu/";
  // The prefix is 20 bytes, so 2,028 letters fill the link up. The spaces put around it in one
  // case are trimmed before the length counts.
  const std::string at_limit = prefix + std::string(2048 - prefix.size(), 'p');  // 2,048 bytes
  const LinkCase cases[] = {
      {"zoom.us/j/123456", "https://zoom.us/j/123456"},
      {"  HTTPS://Zoom.US/j/1?pwd=Ab  ", "https://zoom.us/j/1?pwd=Ab"},
      {"\u3000meet.google.com/abc-defg-hij\u00a0", "https://meet.google.com/abc-defg-hij"},
      {"http://example.edu", "http://example.edu/"},
      {"https:example.edu", "https://example.edu/"},
      {"//example.edu/x", "https://example.edu/x"},
      {"https://example.edu:8443/room", "https://example.edu:8443/room"},
      {"https://example.edu:443/room", "https://example.edu/room"},
      {"Bücher.example/ü", "https://xn--bcher-kva.example/%C3%BC"},
      {"https://@example.edu", "https://example.edu/"},  // an empty user name is no user name
      {"1.2.3.4", "https://1.2.3.4/"},
      {"-campus.example", "https://-campus.example/"},
      {"ftp://files.example.edu/x", std::nullopt},
      {"https://student@zoom.us/j/1", std::nullopt},
      {"https://:secret@zoom.us/j/1", std::nullopt},
      {"localhost", std::nullopt},
      {"https://[::1]/", std::nullopt},
      {"zoom.us:8080", std::nullopt},  // "zoom.us" reads as a scheme
      {"https://.zoom.us", std::nullopt},
      {"https://zoom.us.", std::nullopt},
      {"zoom.us/j/1 2", std::nullopt},
      {"zoom.us/j/1\u00a02", std::nullopt},
      {"https://exa mple.com", std::nullopt},
      {"https://a<b.com", std::nullopt},
      {"https://", std::nullopt},
      {"", std::nullopt},
      {" \t ", std::nullopt},
      {" " + at_limit + " ", at_limit},
      {at_limit + "p", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_meeting_url(c.typed), c.link) << c.typed;
}

// The limit holds for the link as it is stored, and every link given reads again as itself.
TEST(NormalizeMeetingUrl, LinkTooLongTypedOrStoredIsToldApart) {
  const std::string prefix = "https://example.edu/";
  std::string accented;
  for (int i = 0; i < 500; ++i) accented += "\u00e9";
  struct Case {
    std::string typed;
    std::optional<LinkRefusal> refusal;
  };
  const Case cases[] = {
      {prefix + std::string(2048 - prefix.size(), 'p'), std::nullopt},
      {prefix + std::string(2049 - prefix.size(), 'p'), LinkRefusal::TooLong},
      {prefix + accented, LinkRefusal::TooLong},  // 1,020 bytes typed, 3,020 stored
      {"example.edu/" + std::string(2048 - 20, 'p'), std::nullopt},
      {"example.edu/" + std::string(2049 - 20, 'p'), LinkRefusal::TooLong},
      {"ftp://example.edu/" + std::string(3000, 'p'), LinkRefusal::TooLong},
      {"ftp://example.edu/", LinkRefusal::NotALink},
      {"  ", LinkRefusal::NotALink},
  };
  // A link that grows past the limit as it is normalised still reads (a class from elsewhere
  // keeps it); a form does not store it.
  EXPECT_EQ(normalize_meeting_url(prefix + accented)->size(), prefix.size() + 500 * 6);
  for (const auto& c : cases) {
    const auto read = read_meeting_url(c.typed);
    if (c.refusal) {
      ASSERT_FALSE(read) << c.typed.size();
      EXPECT_EQ(read.error(), *c.refusal) << c.typed.size();
      continue;
    }
    ASSERT_TRUE(read) << c.typed.size();
    EXPECT_LE(read->size(), kMaxMeetingLinkBytes);
    EXPECT_EQ(read_meeting_url(*read), *read);
  }
}

TEST(NormalizeMeetingUrl, NeverYieldsALinkThatRunsOrOpensSomethingElse) {
  for (const char* typed :
       {"javascript:alert(1)", "JavaScript://zoom.us/%0aalert(1)", "file:///etc/passwd",
        "file://zoom.us/j/1", "data:text/html,<b>hi</b>", "mailto:prof@school.edu",
        "zoommtg://zoom.us/join?confno=1", "smb://server.example/share", "--help", "-o.example",
        "-", "/etc/passwd", "./run.sh"}) {
    const auto link = normalize_meeting_url(typed);
    // Either a refusal or a web link will do: "-o.example" has a dotted host, and
    // "-campus.example" above shows that a leading hyphen is accepted. The scheme in front keeps
    // such a result from starting with the hyphen.
    if (!link) continue;
    EXPECT_TRUE(link->starts_with("https://") || link->starts_with("http://")) << typed;
  }
  // The loop would also pass if these turned into web links, so their refusal is pinned
  // separately.
  EXPECT_EQ(normalize_meeting_url("javascript:alert(1)"), std::nullopt);
  EXPECT_EQ(normalize_meeting_url("file:///etc/passwd"), std::nullopt);
  EXPECT_EQ(normalize_meeting_url("--help"), std::nullopt);
}

// A name must be the whole host or follow a dot at its end: us05web.ZOOM.us counts, while
// notzoom.us and zoom.us.evil.example do not. No scheme is added here, so a bare zoom.us/j/1,
// which normalize_meeting_url accepts, names no provider.
TEST(MeetingProvider, MatchesTheHostOrItsSubdomains) {
  const struct {
    const char* link;
    std::optional<std::string> provider;
  } cases[] = {
      {"https://zoom.us/j/1", "Zoom"},
      {"https://us05web.ZOOM.us/j/1", "Zoom"},
      {"https://school.zoomgov.com/j/1", "Zoom"},
      {"https://meet.google.com/abc", "Google Meet"},
      {"https://teams.microsoft.com/l/meetup-join/1", "Teams"},
      {"https://teams.live.com/meet/1", "Teams"},
      {"https://uni.webex.com/meet/prof", "Webex"},
      {"https://notzoom.us/j/1", std::nullopt},
      {"https://zoom.us.evil.example/j/1", std::nullopt},
      {"https://google.com/meet", std::nullopt},
      {"zoom.us/j/1", std::nullopt},  // no scheme: not a URL
      {"mailto:x@zoom.us", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(meeting_provider(c.link), c.provider) << c.link;
  EXPECT_EQ(join_label("https://zoom.us/j/1"), "Join on Zoom");
  EXPECT_EQ(join_label("https://meet.google.com/abc"), "Join on Google Meet");
  EXPECT_EQ(join_label("https://example.edu/class"), "Join class");
}

// For a class from 540 to 590 the window runs from 530 up to, but not including, 590. just_ended,
// by contrast, already finds a meeting in its end minute.
TEST(JoinableNow, WindowOpensTenMinutesEarlyAndClosesAtTheEnd) {
  const std::vector<ClassItem> classes = {online_class("c", 540, 590)};  // 9:00–9:50
  const auto meetings = all_meetings(classes);
  const struct {
    DayIndex day;
    int minute;
    bool joinable;
  } cases[] = {
      {0, 529, false}, {0, 530, true}, {0, 540, true},  {0, 589, true},
      {0, 590, false}, {2, 535, true}, {1, 540, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(joinable_now(meetings, c.day, c.minute).has_value(), c.joinable)
        << int{c.day} << " " << c.minute;
  }
}

TEST(JoinableNow, LatestStartedElseEarliestAboutToStart) {
  const std::vector<ClassItem> classes = {
      online_class("long", 540, 660),   // 9:00–11:00
      online_class("short", 600, 650),  // 10:00–10:50
      online_class("later", 545, 600),  // 9:05–10:00
      online_class("twin", 600, 640),   // 10:00–10:40
  };
  const auto meetings = all_meetings(classes);
  // At 605 long, short and twin are running and later ended at 600; short and twin share the
  // latest start.
  EXPECT_EQ(joinable_key(meetings, 0, 605), "twin");  // equal starts: the later one listed
  EXPECT_EQ(joinable_key(meetings, 0, 535), "long");  // neither started: the earliest
  // later could be joined from 535 on, but a running class beats one about to start.
  EXPECT_EQ(joinable_key(meetings, 0, 542), "long");
  EXPECT_EQ(joinable_key(meetings, 0, 546), "later");

  const std::vector<ClassItem> pair = {online_class("a", 600, 650), online_class("b", 600, 650)};
  EXPECT_EQ(joinable_key(all_meetings(pair), 0, 595), "a");  // equal upcoming: the earlier one
}

// Minute 550 on a Monday is inside the hours of all these classes, so the link alone rules them
// out.
TEST(JoinableNow, OnlyClassesWhoseLinkNormalises) {
  const std::vector<ClassItem> classes = {
      online_class("none", 540, 600, std::nullopt),
      online_class("empty", 540, 600, ""),
      online_class("script", 540, 600, "javascript:alert(1)"),
      online_class("file", 540, 600, "file:///home/me/run.desktop"),
      online_class("dash", 540, 600, "--help"),
      online_class("ftp", 540, 600, "ftp://files.example.edu/x"),
  };
  const auto meetings = all_meetings(classes);
  EXPECT_EQ(joinable_now(meetings, 0, 550), std::nullopt);
  for (const auto& c : classes) EXPECT_EQ(class_meeting_link(c), std::nullopt) << c.id;

  // The link is normalised when it is read: the class holds the text as typed, spaces and all.
  const ClassItem typed = online_class("typed", 540, 600, " zoom.us/j/9 ");
  EXPECT_EQ(class_meeting_link(typed), "https://zoom.us/j/9");
  EXPECT_EQ(joinable_key(class_meetings(typed), 0, 550), "typed");
}

}  // namespace online_test
