/*
 * Keeps calendar feeds in the student's profile and turns a fetched feed into a review of changes.
 * Adding or refreshing a feed ends in spawn_calendar_feed_fetch, which raises the generation and
 * hands run_calendar_feed_fetch to a worker. The worker leaves its outcome in a slot guarded by a
 * mutex and calls the delivery function, after which apply_fetched_feed takes the outcome and
 * stages the review. The generation number ties an outcome to its request, so an overtaken fetch
 * cannot replace a newer one.
 */
#include "app/features/imports/feed_handlers.hpp"

#include <algorithm>
#include <thread>
#include <utility>

#include <QUuid>

#include "app/core/clock.hpp"
#include "app/features/account/account_handlers.hpp"
#include "app/features/account/web_account_handlers.hpp"
#include "app/features/settings/settings_models.hpp"
#include "domain/imports/feed_fetch.hpp"
#include "integrations/account_client.hpp"

namespace quillmark::app {

namespace imports = domain::imports;
namespace web = integrations::web;

namespace {

// Holds the replacement parts of a fetch; empty means that the real ones are used. It has no lock:
// spawn_calendar_feed_fetch reads it before the worker starts and gives the worker its own copies.
std::optional<FeedFetchSetup>& installed_setup() {
  static std::optional<FeedFetchSetup> setup;
  return setup;
}

// The checks come before the lookup because extra is free-form JSON: a profile where it is not an
// object, or has no feeds key, simply has no feeds.
std::vector<imports::SavedFeed> saved_feeds(const domain::Profile& profile) {
  if (!profile.extra.is_object() || !profile.extra.contains(std::string(imports::kFeedsKey))) {
    return {};
  }
  return imports::normalize_feeds(profile.extra[std::string(imports::kFeedsKey)]);
}

std::string limit_message() {
  return "You can save " + std::to_string(imports::kMaxFeeds) + " feeds. Remove one first.";
}

// Drops whatever import is staged, not only a feed's review, together with its messages and the
// suggested-dates choice. Text that should stay on screen must be given after this call.
void clear_review(AppState& state) {
  state.imports.staged = std::monostate{};
  state.import_message.clear();
  state.imports.notice.text.clear();
  state.imports.use_suggested_dates = false;
}

}  // namespace

void on_feed_address_edited(AppState& state, std::string text) {
  state.imports.feed_address = std::move(text);
}

void on_add_calendar_feed(AppState& state, const FeedDelivery& deliver) {
  // The checked address, not the typed text, is what gets compared and saved below. On an error
  // the typed text stays in the field to be corrected.
  auto address = imports::feed_address(state.imports.feed_address);
  if (!address) {
    state.import_message.give(address.error());
    return;
  }
  const auto feeds = saved_feeds(state.planner.profile);
  // An address already saved is fetched again under its existing id. This comes before the limit
  // check, so it works even when the list is full.
  for (const auto& feed : feeds) {
    if (feed.url == *address) {
      state.imports.feed_address.clear();
      spawn_calendar_feed_fetch(state, feed, deliver);
      return;
    }
  }
  if (feeds.size() >= imports::kMaxFeeds) {
    state.import_message.give(limit_message());
    return;
  }
  imports::SavedFeed feed{.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(),
                          .url = *address,
                          .label = imports::feed_label_from_url(*address),
                          .last_synced_at = 0};
  // The change is made on a copy, and the planner's profile is assigned only from what a
  // successful save returns.
  const domain::Profile profile =
      imports::with_feeds(state.planner.profile, imports::upsert_feed(feeds, feed));
  auto saved = save_profile_change(state, profile, now_ms());
  if (!saved) {
    state.import_message.give("Could not save the feed: " + saved.error().message());
    return;
  }
  state.planner.profile = std::move(*saved);
  // Feeds saved elsewhere meanwhile can have taken the last places.
  const auto stored = saved_feeds(state.planner.profile);
  // The search goes by address, since the stored entry may carry another id than the one made
  // above. The stored entry is the one fetched, because apply_fetched_feed later looks for its id
  // in the profile.
  const auto kept = std::find_if(stored.begin(), stored.end(),
                                 [&](const imports::SavedFeed& f) { return f.url == feed.url; });
  if (kept == stored.end()) {
    state.import_message.give(limit_message());
    return;
  }
  state.imports.feed_address.clear();
  spawn_calendar_feed_fetch(state, *kept, deliver);
}

// An id that is no longer saved does nothing, and leaves the current review in place.
void on_refresh_calendar_feed(AppState& state, std::string_view id, const FeedDelivery& deliver) {
  for (const auto& feed : saved_feeds(state.planner.profile)) {
    if (feed.id == id) {
      spawn_calendar_feed_fetch(state, feed, deliver);
      return;
    }
  }
}

void on_remove_calendar_feed(AppState& state, std::string_view id) {
  const domain::Profile profile = imports::with_feeds(
      state.planner.profile, imports::remove_feed(saved_feeds(state.planner.profile), id));
  auto saved = save_profile_change(state, profile, now_ms());
  if (!saved) {
    state.import_message.give("Could not remove the feed: " + saved.error().message());
    return;
  }
  state.planner.profile = std::move(*saved);
  // A review of the removed feed goes with it, while a review of another feed stays. A fetch still
  // running is not stopped; apply_fetched_feed discards its outcome because the feed is no longer
  // saved.
  if (const auto* review = std::get_if<FeedReview>(&state.imports.staged);
      review && review->feed.id == id) {
    clear_review(state);
  }
  // Given last, because clear_review would empty the notice.
  state.imports.notice.give("Feed removed. What it added stays in your planner.");
}

void apply_fetched_feed(AppState& state) {
  std::optional<FeedFetchOutcome> outcome;
  {
    // The lock covers only the exchange, so the worker never waits for the comparison below.
    // Taking the outcome also empties the slot, so it is applied once.
    const std::scoped_lock lock(state.imports.feed_slot->mutex);
    outcome = std::exchange(state.imports.feed_slot->outcome, std::nullopt);
  }
  // A stale outcome leaves checking_feed raised, because the newer fetch is still to be applied:
  // with feed_generation at 4, an outcome of generation 3 ends here.
  if (!outcome || outcome->generation != state.imports.feed_generation) return;
  state.imports.checking_feed = false;
  // A feed removed while it was being fetched offers nothing.
  bool still_saved = false;
  for (const auto& feed : saved_feeds(state.planner.profile)) {
    still_saved = still_saved || feed.id == outcome->feed.id;
  }
  if (!still_saved) return;
  if (!outcome->result) {
    state.import_message.give(outcome->result.error());
    return;
  }
  FeedReview review;
  review.feed = outcome->feed;
  // The comparison uses the classes and tasks as they are now, not as they were when the fetch
  // began.
  review.changes = imports::reconcile_feed(outcome->feed.id, *outcome->result,
                                           state.planner.classes, state.planner.tasks);
  review.term = outcome->result->term;
  review.accepted = imports::default_accepts(review.changes);
  state.imports.staged = std::move(review);
}

void on_toggle_import_item(AppState& state, const std::string& key) {
  auto* review = std::get_if<FeedReview>(&state.imports.staged);
  if (!review) return;
  // erase returns 0 when the key was not accepted, and only then is it inserted, so each call
  // flips the choice.
  if (review->accepted.erase(key) == 0) review->accepted.insert(key);
}

std::expected<imports::ImportResult, std::string> run_calendar_feed_fetch(
    const std::string& feed_url, bool signed_in, const std::string& base_address,
    const web::SessionTokenSource& token, const web::ImportClient::Transport& transport) {
  using imports::FetchFailure;
  using imports::FetchFailureKind;
  // One try: a signed-out student fails before the token source is asked, and a token or address
  // problem becomes a FetchFailure so that the retry test and the wording below handle every
  // failure alike.
  const auto attempt = [&](bool fresh) -> std::expected<imports::ImportResult, FetchFailure> {
    if (!signed_in)
      return std::unexpected(FetchFailure{FetchFailureKind::message, 0, "signed out"});
    auto session = token(fresh);
    if (!session) {
      return std::unexpected(FetchFailure{
          session.error().network ? FetchFailureKind::network : FetchFailureKind::message, 0,
          session.error().text});
    }
    auto client = web::ImportClient::create(base_address, transport);
    if (!client) return std::unexpected(FetchFailure{FetchFailureKind::message, 0, client.error()});
    return client->calendar(*session, feed_url);
  };
  // There are at most two tries. The second asks the token source for a fresh token, and runs only
  // when the first failure is one that a new token may cure.
  auto result = attempt(false);
  if (!result && imports::retry_with_fresh_token(result.error())) result = attempt(true);
  if (!result) return std::unexpected(imports::fetch_failure_message(result.error()));
  // The value is moved into a new expected, since the inner one carries a FetchFailure as its
  // error and this function returns a sentence.
  return std::move(*result);
}

void spawn_calendar_feed_fetch(AppState& state, const imports::SavedFeed& feed,
                               const FeedDelivery& deliver) {
  clear_review(state);
  state.imports.checking_feed = true;
  // Raising the number here makes every earlier fetch stale at once, even one whose outcome
  // already waits in the slot.
  const std::uint64_t generation = ++state.imports.feed_generation;

  const auto& setup = installed_setup();
  web::ImportClient::Transport transport = setup && setup->transport
                                               ? setup->transport
                                               : web::ImportClient::Transport(net::http_perform);
  web::SessionTokenSource token = setup && setup->token ? *setup->token : web_token_source(state);
  const bool signed_in =
      setup && setup->signed_in ? *setup->signed_in : signed_in_user_id(state).has_value();
  std::string base = setup && setup->base_address ? *setup->base_address : web::web_base_address();

  // The worker owns copies of what it needs and shares the slot, so it does not depend on the
  // caller's feed reference staying alive.
  auto work = [feed, generation, signed_in, base = std::move(base), token = std::move(token),
               transport = std::move(transport), slot = state.imports.feed_slot, deliver] {
    auto result = run_calendar_feed_fetch(feed.url, signed_in, base, token, transport);
    {
      // An older fetch that answers late must not push out a newer outcome not yet taken: the
      // UI thread would drop the old one and the newer answer would never be shown.
      const std::scoped_lock lock(slot->mutex);
      if (!slot->outcome || slot->outcome->generation < generation) {
        slot->outcome = FeedFetchOutcome{feed, generation, std::move(result)};
      }
    }
    // Called after the lock is released, so the receiver can take the slot's mutex at once.
    if (deliver) deliver();
  };
  if (setup && setup->start) {
    setup->start(std::move(work));
  } else {
    // Nothing joins this thread, so whatever the body uses must be held by the closure.
    std::thread(std::move(work)).detach();
  }
}

// The earlier setup is kept and put back by the destructor, so nested scopes must end in the
// reverse order of their creation.
ScopedFeedFetchSetup::ScopedFeedFetchSetup(FeedFetchSetup setup)
    : previous_(std::exchange(installed_setup(), std::move(setup))) {}
ScopedFeedFetchSetup::~ScopedFeedFetchSetup() { installed_setup() = std::move(previous_); }

}  // namespace quillmark::app
