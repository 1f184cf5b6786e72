#pragma once
// The account's calls to the web application from the settings page: the e-mail preferences,
// the review, the profile photo and deleting the account. Each call runs on a worker thread with the account's
// session token; its reply is queued and applied here on the UI thread.

#include <functional>

#include "app/state/app_state.hpp"
#include "integrations/web_account_call.hpp"

namespace quillmark::app {

class MainWindow;

// Brings queued replies back to the UI thread; set by the wiring, posted by the workers.
using WebRepliesDelivery = std::function<void()>;

// Loads the e-mail preferences unless they are held, loading, or nobody is signed in.
void load_email_prefs(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver);
// Flips one of the six e-mail switches and saves that change.
void toggle_email_pref(MainWindow& window, AppState& state, int index,
                       const WebRepliesDelivery& deliver);
// Sends the review form; nothing without a rating, while sending, or signed out.
void send_review(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver);
// Uploads the photo stored in the profile as `address` (a data: address) to the account's web
// profile; signed out, nothing is sent.
void upload_photo(AppState& state, const std::string& address, const WebRepliesDelivery& deliver);
// Asks the web application to delete the signed-in account.
void delete_account(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver);
// Applies every queued reply, in order; replies for an account no longer signed in are dropped,
// except the deletion's.
void apply_web_replies(MainWindow& window, AppState& state);

// The session token of the saved sign-in, as the web-account worker asks for it.
integrations::web::SessionTokenSource web_token_source(const AppState& state);

// Starts the web-account calls through `spawn` instead of a thread of their own (tests only).
using WebCallSpawner = std::function<std::expected<void, std::string>(
    integrations::web::WebCallJob, integrations::web::SessionTokenSource,
    std::shared_ptr<integrations::web::WebReplyQueue>, std::function<void()>)>;
class ScopedWebCallSpawner {
 public:
  explicit ScopedWebCallSpawner(WebCallSpawner spawner);
  ~ScopedWebCallSpawner();
  ScopedWebCallSpawner(const ScopedWebCallSpawner&) = delete;
  ScopedWebCallSpawner& operator=(const ScopedWebCallSpawner&) = delete;

 private:
  WebCallSpawner previous_;
};

}  // namespace quillmark::app
