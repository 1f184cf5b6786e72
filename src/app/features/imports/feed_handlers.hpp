#pragma once
// Saved calendar feeds in the import section of Settings: the typed link, saving and removing
// feeds, fetching one through the web application on a worker, and the review's change toggle.

#include <functional>
#include <string>

#include "app/state/app_state.hpp"
#include "integrations/import_client.hpp"
#include "integrations/web_account_call.hpp"

namespace quillmark::app {

// Raises the window's feed-fetched callback on the UI thread; posted by the fetch worker.
using FeedDelivery = std::function<void()>;

void on_feed_address_edited(AppState& state, std::string text);
// Checks and saves the typed link (or finds it saved), then fetches it.
void on_add_calendar_feed(AppState& state, const FeedDelivery& deliver);
void on_refresh_calendar_feed(AppState& state, std::string_view id, const FeedDelivery& deliver);
void on_remove_calendar_feed(AppState& state, std::string_view id);
// Stages the latest fetch's review, or shows its problem; older outcomes are dropped.
void apply_fetched_feed(AppState& state);
void on_toggle_import_item(AppState& state, const std::string& key);

// Clears the review and starts a worker that fetches `feed`.
void spawn_calendar_feed_fetch(AppState& state, const domain::imports::SavedFeed& feed,
                               const FeedDelivery& deliver);

// The worker's body: the import result or the one sentence to show.
std::expected<domain::imports::ImportResult, std::string> run_calendar_feed_fetch(
    const std::string& feed_url, bool signed_in, const std::string& base_address,
    const integrations::web::SessionTokenSource& token,
    const integrations::web::ImportClient::Transport& transport);

// The network, token and thread of the fetch, replaced in tests.
struct FeedFetchSetup {
  integrations::web::ImportClient::Transport transport;
  std::optional<integrations::web::SessionTokenSource> token;  // none: the saved sign-in's
  std::optional<bool> signed_in;
  std::optional<std::string> base_address;
  std::function<void(std::function<void()>)> start;  // runs the worker's body
};
class ScopedFeedFetchSetup {
 public:
  explicit ScopedFeedFetchSetup(FeedFetchSetup setup);
  ~ScopedFeedFetchSetup();
  ScopedFeedFetchSetup(const ScopedFeedFetchSetup&) = delete;
  ScopedFeedFetchSetup& operator=(const ScopedFeedFetchSetup&) = delete;

 private:
  std::optional<FeedFetchSetup> previous_;
};

}  // namespace quillmark::app
