/*
 * Drives calendar feeds from a typed link to the changes written in the planner, with the network,
 * the tokens and the worker thread scripted. Adding or refreshing a feed queues work in pending;
 * running that work plays the worker, and apply_fetched_feed plays the delivery on the UI thread,
 * which stages a FeedReview. on_apply_import then writes the accepted changes to the store.
 * Because these steps are separate calls, a test can reorder them, or cancel or remove a feed in
 * between. The last two tests go through the window's callbacks instead of calling the handlers.
 */
#include "app/features/imports/feed_handlers.hpp"

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/features/features.hpp"
#include "app/features/imports/import_handlers.hpp"
#include "app/refuse_writes.hpp"
#include "domain/imports/saved_feeds.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace feed_handlers_test {

using testing::AppFixture;
namespace imports = domain::imports;
using Answer = std::expected<net::HttpResponse, std::string>;

net::HttpResponse reply(std::uint16_t status, std::string body) {
  return net::HttpResponse{.status = status, .body = std::move(body)};
}

// The reply also carries a term start, but the review built from it accepts a single change, the
// task.
const char* const kOneTask =
    R"({"tasks":[{"id":"x1","title":"Essay","due":"2099-03-01"}],"term":{"start":"2099-01-12"}})";

// The web application and the worker thread, scripted: workers wait in `pending` until run.
class Feeds : public AppFixture {
 protected:
  // Some tests call this again to begin each case with a fresh planner. The emplace ends the
  // earlier fetch setup before it makes the new one, but sent, tokens and pending keep what they
  // hold, so a test has to empty pending itself.
  void SetUp() override {
    AppFixture::SetUp();
    setup.emplace(FeedFetchSetup{
        .transport = [this](const net::HttpRequest& request) -> Answer {
          sent.push_back(request);
          return answer;
        },
        .token = [this](bool fresh) -> std::expected<std::string, integrations::web::TokenFailure> {
          tokens.push_back(fresh);
          return std::string(fresh ? "fresh" : "cached");
        },
        .signed_in = true,
        .base_address = "https://quillmark.app",
        .start = [this](std::function<void()> work) { pending.push_back(std::move(work)); }});
  }
  void run_all() {
    // The list is swapped out before anything runs, so each piece of work runs once, and work that
    // queues more adds to a new list instead of the one being walked.
    auto work = std::exchange(pending, {});
    for (auto& w : work) w();
  }
  // Reads the feeds of the loaded planner, while stored_feeds reads them back from the store;
  // comparing the two shows that memory and store agree. A profile without a feeds entry counts as
  // having none.
  std::vector<imports::SavedFeed> feeds() {
    const auto& extra = cell->borrow()->planner.profile.extra;
    if (!extra.is_object() || !extra.contains("feeds")) return {};
    return imports::normalize_feeds(extra["feeds"]);
  }
  std::vector<imports::SavedFeed> stored_feeds() {
    const auto extra = stored().profile.extra;
    if (!extra.is_object() || !extra.contains("feeds")) return {};
    return imports::normalize_feeds(extra["feeds"]);
  }
  // Types a link and presses Add. The state is borrowed only until this returns, so a caller can
  // borrow it again straight away.
  void add(const std::string& typed) {
    auto state = cell->borrow_mut();
    on_feed_address_edited(*state, typed);
    on_add_calendar_feed(*state, nullptr);
  }

  // Read when a worker runs, not when the feed is added, so a test can set it at any time before
  // run_all.
  Answer answer = reply(200, kOneTask);
  std::vector<net::HttpRequest> sent;
  std::vector<bool> tokens;
  std::vector<std::function<void()>> pending;
  // As the last member it is destroyed first, while the members its lambdas reach through this
  // still exist.
  std::optional<ScopedFeedFetchSetup> setup;
};

TEST_F(Feeds, TypedLinksAreCheckedRewrittenAndSavedOnce) {
  struct Case {
    const char* typed;
    std::string saved;    // empty: refused
    std::string message;  // the problem line
  };
  // Spaces around the link are dropped. A webcal scheme in any case becomes https, while the host
  // and path keep their capitals. An https link is saved as typed, even with its scheme in
  // capitals. Plain http, other schemes and a bare host are refused with one message.
  const Case cases[] = {
      {"  https://school.edu/cal.ics ", "https://school.edu/cal.ics", ""},
      {"WebCal://www.School.edu/A.ics", "https://www.School.edu/A.ics", ""},
      {"HTTPS://school.edu/B.ics", "HTTPS://school.edu/B.ics", ""},
      {"ftp://school.edu/c.ics", "", "Paste the full calendar link, starting with https://."},
      {"http://school.edu/c.ics", "", "Paste the full calendar link, starting with https://."},
      {"school.edu/c.ics", "", "Paste the full calendar link, starting with https://."},
  };
  for (const Case& c : cases) {
    add(c.typed);
    auto state = cell->borrow();
    EXPECT_EQ(state->import_message.text, c.message) << c.typed;
    if (!c.saved.empty()) {
      EXPECT_TRUE(state->imports.feed_address.empty()) << c.typed;
      EXPECT_TRUE(state->imports.checking_feed) << c.typed;
      EXPECT_EQ(feeds().back().url, c.saved) << c.typed;
    }
  }
  // The refused links at the end of the table must have left nothing behind in either place.
  EXPECT_EQ(stored_feeds(), feeds());
  EXPECT_EQ(feeds().size(), 3u);
  EXPECT_EQ(feeds()[1].label, "school.edu");
  // Previewing a saved link again fetches it without a second copy.
  add("https://school.edu/cal.ics");
  EXPECT_EQ(feeds().size(), 3u);
  // Three accepted links and the repeated one queued a fetch each; the three refused ones queued
  // none.
  EXPECT_EQ(pending.size(), 4u);
}

TEST_F(Feeds, OnlyFiveFeedsAreSavedButEveryOneStillRefreshes) {
  for (int i = 0; i < 5; ++i) add("https://s.edu/" + std::to_string(i) + ".ics");
  add("https://s.edu/6.ics");
  EXPECT_EQ(cell->borrow()->import_message.text, "You can save 5 feeds. Remove one first.");
  EXPECT_EQ(stored_feeds().size(), 5u);
  // Drops the five fetches the adds queued, so whatever runs below comes from the refresh calls
  // alone.
  pending.clear();
  const std::string last = feeds()[4].id;
  {
    auto state = cell->borrow_mut();
    on_refresh_calendar_feed(*state, last, nullptr);
    // An unknown id starts no fetch, which is why exactly one request is expected.
    on_refresh_calendar_feed(*state, "no such feed", nullptr);
  }
  run_all();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"url":"https://s.edu/4.ics"})");
}

TEST_F(Feeds, AFailedSaveKeepsTheProfile) {
  testing::refuse_writes(cell->borrow()->store.path(), "profile");
  add("https://s.edu/a.ics");
  auto state = cell->borrow();
  EXPECT_TRUE(state->import_message.text.starts_with("Could not save the feed: "))
      << state->import_message.text;
  // A failed save must leave the loaded planner as it was and start no fetch; otherwise the list
  // on screen would show a feed the store does not have.
  EXPECT_TRUE(feeds().empty());
  EXPECT_TRUE(pending.empty());
}

TEST_F(Feeds, OnlyTheLatestFetchReachesTheReviewWhicheverAnswersFirst) {
  // Each step runs a worker (0: the older fetch, 1: the newer) or, with -1, the UI thread's
  // delivery; the review and the checking line must end on the newer feed every time.
  struct Case {
    const char* label;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"newer answers and is shown, then the older", {1, -1, 0, -1}},
      {"newer then older, both before the UI thread looks", {1, 0, -1, -1}},
      {"older then newer, both before the UI thread looks", {0, 1, -1, -1}},
      {"older answers and is dropped, then the newer", {0, -1, 1, -1}},
  };
  for (const Case& c : cases) {
    // Called by hand because the fixture is set up once per test, not once per case.
    SetUp();
    add("https://a.edu/a.ics");
    add("https://b.edu/b.ics");
    // Work is queued in the order of the adds, so index 0 fetches a.edu and index 1 fetches b.edu.
    auto work = std::exchange(pending, {});
    for (int step : c.steps) {
      if (step < 0) {
        // Two deliveries run in every order, so one that finds nothing newer must leave a review
        // that is already staged standing.
        apply_fetched_feed(*cell->borrow_mut());
      } else {
        work[static_cast<std::size_t>(step)]();
      }
    }
    auto state = cell->borrow();
    EXPECT_FALSE(state->imports.checking_feed) << c.label;
    // Has to stop the test here, since std::get below throws when no review is staged.
    ASSERT_TRUE(std::holds_alternative<FeedReview>(state->imports.staged)) << c.label;
    EXPECT_EQ(std::get<FeedReview>(state->imports.staged).feed.url, "https://b.edu/b.ics")
        << c.label;
  }
}

TEST_F(Feeds, ACancelledFetchLeavesANewerOneChecking) {
  add("https://a.edu/a.ics");
  on_cancel_import(*cell->borrow_mut());
  EXPECT_FALSE(cell->borrow()->imports.checking_feed);
  const std::string id = feeds()[0].id;
  {
    auto state = cell->borrow_mut();
    // Fetches the same feed that was just cancelled. Both fetches share one id and one link, so a
    // late answer has to be matched to its request and not to its feed.
    on_refresh_calendar_feed(*state, id, nullptr);
  }
  pending.front()();  // the cancelled fetch answers
  auto state = cell->borrow_mut();
  // The cancelled answer must neither stage a review nor clear the checking line, which now
  // belongs to the second fetch.
  apply_fetched_feed(*state);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged));
  EXPECT_TRUE(state->imports.checking_feed);
}

TEST_F(Feeds, FailuresBecomeOneSentence) {
  struct Case {
    const char* label;
    bool signed_in;
    std::vector<Answer> answers;
    // The expected start of the error; empty means that the fetch succeeds.
    std::string message;
    std::vector<bool> tokens;  // force-fresh of each token asked for
  };
  // Signed out, neither a token nor a request is asked for. A 401 is tried once more with a fresh
  // token, but only when its body is JSON; a second 401 ends the attempt with the server's own
  // words. The server's sentence may come under "message" or under "error". A 200 whose body is
  // not a JSON object still fails.
  const Case cases[] = {
      {"signed out", false, {}, "Sign in to use calendar feeds.", {}},
      {"no network",
       true,
       {std::unexpected(std::string("timeout"))},
       "Couldn't reach QuillMark. Check your connection and try again.",
       {false}},
      {"expired token, then accepted",
       true,
       {reply(401, R"({"message":"expired"})"), reply(200, "{}")},
       "",
       {false, true}},
      {"expired twice",
       true,
       {reply(401, R"({"message":"expired"})"), reply(401, R"({"message":"still no"})")},
       "still no",
       {false, true}},
      {"401 without JSON is not retried",
       true,
       {reply(401, "")},
       "Couldn't import that calendar: ",
       {false}},
      {"refused", true, {reply(400, R"({"error":"Not a calendar"})")}, "Not a calendar", {false}},
      {"not an object", true, {reply(200, "[]")}, "Couldn't import that calendar: ", {false}},
  };
  for (const Case& c : cases) {
    std::vector<Answer> answers = c.answers;
    std::vector<bool> asked;
    std::size_t requests = 0;
    // Called directly with its own token source and transport, so the scripts set up by the
    // fixture play no part here.
    const auto result = run_calendar_feed_fetch(
        "https://s.edu/a.ics", c.signed_in, "https://quillmark.app",
        [&](bool fresh) -> std::expected<std::string, integrations::web::TokenFailure> {
          asked.push_back(fresh);
          return std::string("t");
        },
        [&](const net::HttpRequest&) -> Answer {
          ++requests;
          // Needs an answer to be left, so a case lists one reply for each request it expects.
          Answer next = answers.front();
          answers.erase(answers.begin());
          return next;
        });
    EXPECT_EQ(result.has_value(), c.message.empty()) << c.label;
    if (!result) {
      EXPECT_TRUE(result.error().starts_with(c.message)) << c.label << ": " << result.error();
    }
    EXPECT_EQ(asked, c.tokens) << c.label;
    // Every scripted reply must have been used, which pins the single retry: two requests for the
    // expired token, one for the 401 without JSON.
    EXPECT_EQ(requests, c.answers.size()) << c.label;
  }
}

TEST_F(Feeds, AFailedFetchShowsItsSentenceAndStagesNothing) {
  answer = reply(500, R"({"message":"Feed unreachable"})");
  add("https://a.edu/a.ics");
  run_all();
  auto state = cell->borrow_mut();
  // A failure is delivered through the same call as a good reply, and it has to end the checking
  // state too.
  apply_fetched_feed(*state);
  EXPECT_EQ(state->import_message.text, "Feed unreachable");
  EXPECT_FALSE(state->imports.checking_feed);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged));
}

TEST_F(Feeds, TheReviewWritesTheKeptChangesAndMarksTheFeedSynced) {
  struct Case {
    const char* label;
    bool leave_out;
    std::size_t tasks;
    const char* notice;
  };
  const Case cases[] = {
      {"kept", false, 1, "Imported 1 item."},
      {"every change left out", true, 0, "Nothing needed changing."},
  };
  for (const Case& c : cases) {
    SetUp();
    add("https://a.edu/a.ics");
    run_all();
    auto state = cell->borrow_mut();
    apply_fetched_feed(*state);
    // A reference into the staged variant, so it must not be used once on_apply_import has emptied
    // that variant.
    auto& review = std::get<FeedReview>(state->imports.staged);
    ASSERT_EQ(review.accepted.size(), 1u) << c.label;
    // Copied, because the toggle removes this very element from the set. Changes start out
    // accepted, so the first toggle leaves one out and a second puts it back.
    const std::string key = *review.accepted.begin();
    on_toggle_import_item(*state, key);
    EXPECT_TRUE(review.accepted.empty()) << c.label;
    if (!c.leave_out) on_toggle_import_item(*state, key);
    on_apply_import(*window, *state);
    EXPECT_EQ(state->imports.notice.text, c.notice) << c.label;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged)) << c.label;
    const auto data = *state->store.load_all();
    EXPECT_EQ(data.tasks.size(), c.tasks) << c.label;
    if (c.tasks == 1) {
      // The stored task gets an id of its own; the feed's "x1" is not taken over.
      EXPECT_NE(data.tasks[0].id, "x1") << c.label;
      EXPECT_EQ(data.tasks[0].title, "Essay") << c.label;
    }
    const auto saved = imports::normalize_feeds(data.profile.extra["feeds"]);
    ASSERT_EQ(saved.size(), 1u) << c.label;
    // The feed is marked as synced even when every change was left out.
    EXPECT_GT(saved[0].last_synced_at, 0) << c.label;
  }
}

TEST_F(Feeds, NewTasksNameOnlyClassesThatExistHere) {
  // Chemistry has the same name, day and hours as c2 in the reply but a different id. Art is not
  // among the reply's classes, though one task names it by its planner id.
  seed({::planner_fixture::course("p-chem", "Chemistry", {1}, 600, 660),
        ::planner_fixture::course("p-art", "Art", {2}, 600, 660)},
       {});
  answer = reply(200, R"({"classes":[
      {"id":"c1","name":"Biology","days":[0],"start":540,"end":600},
      {"id":"c2","name":"Chemistry","days":[1],"start":600,"end":660}],
    "tasks":[
      {"id":"t1","title":"Lab","due":"2099-03-01","classId":"c1"},
      {"id":"t2","title":"Titration","due":"2099-03-02","classId":"c2"},
      {"id":"t3","title":"Sketch","due":"2099-03-03","classId":"p-art"},
      {"id":"t4","title":"Ghost","due":"2099-03-04","classId":"gone"},
      {"id":"t5","title":"Loose","due":"2099-03-05"}]})");
  add("https://a.edu/a.ics");
  run_all();
  const std::string feed_id = feeds()[0].id;
  auto state = cell->borrow_mut();
  apply_fetched_feed(*state);
  on_apply_import(*window, *state);
  const auto data = *state->store.load_all();
  // Biology gets a new id when the review is applied, so the test has to look it up by name before
  // it can build the table below.
  std::string biology;
  for (const auto& c : data.classes) {
    if (c.name == "Biology") biology = c.id;
  }
  ASSERT_FALSE(biology.empty());
  EXPECT_NE(biology, "c1");
  struct Case {
    const char* title;
    std::string class_id;
  };
  const Case cases[] = {
      {"Lab", biology},         // a class the same review adds
      {"Titration", "p-chem"},  // the feed's class matched a planner class
      {"Sketch", "p-art"},      // a planner class the reply already names
      {"Ghost", ""},            // nothing here: the Inbox
      {"Loose", ""},
  };
  for (const Case& c : cases) {
    const auto it = std::find_if(data.tasks.begin(), data.tasks.end(),
                                 [&](const domain::TaskItem& t) { return t.title == c.title; });
    // Stops before the iterator is read if the task was not stored.
    ASSERT_NE(it, data.tasks.end()) << c.title;
    EXPECT_EQ(it->class_id, c.class_id) << c.title;
    // Each task carries the id of its feed, including those that ended up without a class.
    EXPECT_EQ(it->extra["sourceFeed"], feed_id) << c.title;
  }
}

TEST_F(Feeds, RemovingAFeedDropsOnlyItsOwnReview) {
  add("https://a.edu/a.ics");
  add("https://b.edu/b.ics");
  run_all();
  // Both fetches have run, so the review now staged is that of the later feed, b.edu, which is
  // list[1].
  apply_fetched_feed(*cell->borrow_mut());
  // Taken before the removals, since the first one shifts the positions in the planner's own list.
  const auto list = feeds();
  {
    auto state = cell->borrow_mut();
    on_remove_calendar_feed(*state, list[0].id);
    EXPECT_TRUE(std::holds_alternative<FeedReview>(state->imports.staged));
    on_remove_calendar_feed(*state, list[1].id);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged));
    EXPECT_EQ(state->imports.notice.text, "Feed removed. What it added stays in your planner.");
  }
  EXPECT_TRUE(stored_feeds().empty());
}

TEST_F(Feeds, AFeedRemovedWhileItIsFetchedOffersNothing) {
  add("https://a.edu/a.ics");
  // Kept before the removal, after which the list no longer holds the feed.
  const std::string id = feeds()[0].id;
  on_remove_calendar_feed(*cell->borrow_mut(), id);
  run_all();
  auto state = cell->borrow_mut();
  // The answer arrives for a feed that is gone: it is dropped without a message, but the checking
  // line still has to be cleared.
  apply_fetched_feed(*state);
  EXPECT_FALSE(state->imports.checking_feed);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(state->imports.staged));
  EXPECT_EQ(state->import_message.text, "");
}

TEST_F(Feeds, TheSettingsControlsReachTheHandlersAndTheRowsFollow) {
  wire_all_features(*window, cell);
  window->invoke_feed_address_edited(QStringLiteral("https://a.edu/a.ics"));
  window->invoke_add_calendar_feed();
  ASSERT_EQ(window->get_calendar_feeds()->rowCount(), 1);
  // The id is copied out of the row because the feed is refreshed and removed by it further down.
  const QString id = window->get_calendar_feeds()->row<SavedFeedRow>(0).id;
  EXPECT_EQ(window->get_calendar_feeds()->row<SavedFeedRow>(0).label, "a.edu");
  EXPECT_TRUE(window->get_import_preview().checking_feed);
  run_all();
  // Takes the place of the direct apply_fetched_feed call in the tests above.
  window->invoke_calendar_feeds_ready();
  EXPECT_FALSE(window->get_import_preview().checking_feed);
  EXPECT_TRUE(window->get_import_preview().staged);
  ASSERT_EQ(window->get_feed_review_rows()->rowCount(), 1);
  // This is a copy of the row, so the tick has to be read from the model again after the toggle.
  auto row = window->get_feed_review_rows()->row<FeedReviewRow>(0);
  EXPECT_EQ(row.title, "Essay");
  EXPECT_TRUE(row.ticked);
  window->invoke_toggle_import_item(row.key);
  EXPECT_FALSE(window->get_feed_review_rows()->row<FeedReviewRow>(0).ticked);
  window->invoke_refresh_calendar_feed(id);
  // run_all emptied the queue earlier, so the one entry here is the refresh.
  EXPECT_EQ(pending.size(), 1u);
  window->invoke_remove_calendar_feed(id);
  EXPECT_EQ(window->get_calendar_feeds()->rowCount(), 0);
}

TEST_F(Feeds, TheReviewListsTheTasksBeforeTheClasses) {
  wire_all_features(*window, cell);
  // The reply puts the class first, so the expected rows cannot simply follow its order: the two
  // tasks come first, in the order they were sent, and Biology last.
  answer = reply(200, R"({"classes":[{"id":"c1","name":"Biology","days":[0],"start":540,"end":600}],
    "tasks":[{"id":"t1","title":"Lab","due":"2099-03-01"},
             {"id":"t2","title":"Quiz","due":"2099-03-02"}]})");
  window->invoke_feed_address_edited(QStringLiteral("https://a.edu/a.ics"));
  window->invoke_add_calendar_feed();
  run_all();
  window->invoke_calendar_feeds_ready();
  const auto* rows = window->get_feed_review_rows();
  // Stops the test if rows are missing, before the lines below read them by index.
  ASSERT_EQ(rows->rowCount(), 3);
  EXPECT_EQ(rows->row<FeedReviewRow>(0).title, "Lab");
  EXPECT_EQ(rows->row<FeedReviewRow>(1).title, "Quiz");
  EXPECT_EQ(rows->row<FeedReviewRow>(2).title, "Biology");
}

}  // namespace feed_handlers_test
}  // namespace quillmark::app
