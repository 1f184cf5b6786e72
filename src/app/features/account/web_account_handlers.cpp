/*
 * Runs the settings page's web calls in two halves. A handler checks its guards, marks its state
 * and starts a worker through start_call; later apply_web_replies takes the queued replies and
 * routes each by the call it carries. Replies are matched to the account that started them, since
 * the user may have signed out or switched in between. A call that could not start gets no reply,
 * so each handler that shows progress or errors settles that case itself.
 */
#include "app/features/account/web_account_handlers.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>

#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/desktop/avatar.hpp"
#include "app/environment/environment.hpp"
#include "app/features/account/account_handlers.hpp"
#include "app/life/account_file.hpp"
#include "app/sign_in/sign_in.hpp"
#include "domain/profile/web_account.hpp"
#include "integrations/secret_store.hpp"

namespace quillmark::app {
namespace {

namespace web = integrations::web;
namespace account = domain::web_account;

constexpr const char* kEmailSaveFailed =
    "That didn't save, so it's back as it was. Please try again.";
constexpr const char* kRecentSignInNeeded =
    "For your safety, deleting needs a recent sign-in. Sign out, sign back in, then delete within "
    "10 minutes.";

// One spawner shared by the whole process. It is empty until a ScopedWebCallSpawner fills it, and
// it is returned by reference so that the scope can swap it in place.
WebCallSpawner& installed_spawner() {
  static WebCallSpawner spawner;
  return spawner;
}

bool succeeded(std::uint16_t status) { return status >= 200 && status <= 299; }

// Starts `call` for the signed-in account; false when nobody is signed in or no worker started.
bool start_call(AppState& state, web::WebCall call, std::optional<domain::Json> body,
                const WebRepliesDelivery& deliver) {
  // The account is fixed here, at the start. Its id goes with the job, and apply_web_replies
  // compares the id in the reply with whoever is signed in by then.
  const auto user = signed_in_user_id(state);
  if (!user) return false;
  web::WebCallJob job{.user_id = *user, .call = std::move(call), .body = std::move(body)};
  // An empty spawner stands for the real worker thread.
  WebCallSpawner spawn = installed_spawner();
  if (!spawn) spawn = web::spawn_web_account_call;
  auto started = spawn(std::move(job), web_token_source(state), state.web_replies, deliver);
  if (!started) {
    std::fprintf(stderr, "could not start the web account call: %s\n", started.error().c_str());
    return false;
  }
  return true;
}

// Clears up locally after the web service confirmed the deletion. Each step has its own condition
// and a failed one is only reported, so the later steps still run. The id comes from the reply,
// because another account may be open or signed in by now.
void forget_deleted_account(MainWindow& window, AppState& state, const std::string& user_id) {
  if (state.account_id == user_id) {
    const auto emptied = state.store.restore(domain::PlannerContents{}, true, now_ms());
    if (!emptied) report_storage_error(emptied.error());
    if (auto forgot = state.store.sync().forget(user_id); !forgot) {
      report_storage_error(forgot.error());
    }
  }
  // Signing out comes before the path check below, which needs to see the file the store has open
  // afterwards.
  if (signed_in_user_id(state) == user_id) sign_out_of_account(window, state);
  const auto file = account_database_path(state.base_db_path, user_id);
  // Never the device's own planner, whatever the account id; and never a file still open here,
  // as it is when going back to the device's planner failed.
  if (file == state.base_db_path || state.store.path() == file) return;
  // SQLite keeps its write-ahead log and shared memory beside the database under the full name
  // plus a suffix: "planner.db" has "planner.db-wal" and "planner.db-shm".
  for (const auto& path : {file, std::filesystem::path(file.string() + "-wal"),
                           std::filesystem::path(file.string() + "-shm")}) {
    // The overload with an error code does not throw, so one file that cannot be removed does not
    // stop the others.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      std::fprintf(stderr, "could not remove the deleted account's planner file: %s\n",
                   error.message().c_str());
    }
  }
}

void apply_delete_reply(MainWindow& window, AppState& state, const web::WebReply& reply) {
  // Cleared for every outcome, since delete_account refuses to start while it is set.
  state.settings.deleting = false;
  const account::DeleteOutcome outcome =
      account::delete_outcome(account::Reply{reply.status, reply.body});
  switch (outcome.kind) {
    case account::DeleteOutcome::Kind::Deleted:
      forget_deleted_account(window, state, reply.user_id);
      break;
    case account::DeleteOutcome::Kind::RecentSignInNeeded:
      state.settings.delete_error.give(kRecentSignInNeeded);
      break;
    case account::DeleteOutcome::Kind::Failed:
      state.settings.delete_error.give(outcome.message);
      break;
  }
}

// The hosted address replaces the uploaded picture only while the profile still holds that
// picture: a photo changed or removed meanwhile stays as it is now.
void apply_photo_reply(AppState& state, const web::Photo& photo, const web::WebReply& reply) {
  const auto hosted = account::uploaded_photo(account::Reply{reply.status, reply.body}, now_ms());
  if (!hosted || photo_address(state.planner.profile) != photo.address_when_started) return;
  // Works on a copy: the profile in memory changes only once the save succeeded, and then takes
  // the profile the save returned.
  auto profile = state.planner.profile;
  profile.extra["avatarUrl"] = *hosted;
  auto saved = save_profile_change(state, profile, now_ms());
  if (!saved) {
    std::fprintf(stderr, "could not save the photo's address: %s\n",
                 saved.error().message().c_str());
    return;
  }
  state.planner.profile = std::move(*saved);
}

void apply_reply(AppState& state, const web::WebReply& reply) {
  auto& s = state.settings;
  if (std::holds_alternative<web::EmailPrefsLoad>(reply.call)) {
    s.email_loading = false;
    if (succeeded(reply.status)) {
      if (auto prefs = account::EmailPrefs::from_reply(reply.body)) {
        s.email_prefs = *prefs;
        state.email_saves.loaded(*prefs);
      }
    }
    // Judged by what is held, not by the status: a 200 whose body cannot be read counts as failed
    // when no preferences are held.
    s.email_failed = !s.email_prefs.has_value();
  } else if (const auto* save = std::get_if<web::EmailPrefsSave>(&reply.call)) {
    const bool ok = succeeded(reply.status);
    if (!ok) s.email_problem.give(kEmailSaveFailed);
    // Settled on success as well as failure. Several saves can be under way at once, so the
    // sequence tells which one this reply answers.
    if (auto back = state.email_saves.settle(save->sequence, ok)) s.email_prefs = *back;
  } else if (std::holds_alternative<web::Feedback>(reply.call)) {
    s.review_sending = false;
    if (succeeded(reply.status)) {
      s.review_sent = true;
    } else {
      s.review_error.give(account::review_problem(account::Reply{reply.status, reply.body}));
    }
  } else if (const auto* photo = std::get_if<web::Photo>(&reply.call)) {
    apply_photo_reply(state, *photo, reply);
  }
}

}  // namespace

// The returned function is called from a worker, so it captures the sign-in, the vault and the
// configuration rather than the state itself. The environment is read here, once per source.
web::SessionTokenSource web_token_source(const AppState& state) {
  auto config = std::make_shared<SignInConfig>(sign_in_config(Environment::from_process()));
  return [sign_in = state.sign_in, secrets = state.adapters.secrets,
          config](bool force_fresh) -> std::expected<std::string, web::TokenFailure> {
    if (!secrets) return std::unexpected(web::TokenFailure{false, "no credential vault"});
    auto token = session_token(*sign_in, *secrets, *config, now_ms() / 1000, force_fresh);
    if (token) return std::move(token->token);
    // A refusal by the sign-in service reads as a refused token; anything else of the network
    // as no answer.
    const bool network =
        !token.error().is_auth() &&
        std::holds_alternative<sync::client::SyncError::Network>(token.error().value);
    return std::unexpected(web::TokenFailure{network, token.error().display()});
  };
}

void load_email_prefs(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver) {
  auto& s = state.settings;
  if (s.email_prefs || s.email_loading || !signed_in_user_id(state)) return;
  s.email_failed = false;
  // Loading is marked only after a successful start; otherwise no reply would come to clear it.
  // The failed flag does not block another attempt.
  if (start_call(state, web::EmailPrefsLoad{}, std::nullopt, deliver)) {
    s.email_loading = true;
  } else {
    s.email_failed = true;
  }
  after_change(window, state, Changed::Settings);
}

void toggle_email_pref(MainWindow& window, AppState& state, int index,
                       const WebRepliesDelivery& deliver) {
  auto& s = state.settings;
  // A negative index must be stopped before the cast, which would turn -1 into a huge unsigned
  // number.
  if (!s.email_prefs || index < 0) return;
  const auto flip = s.email_prefs->flip(static_cast<std::size_t>(index));
  if (!flip) return;
  const account::EmailPrefs before = *s.email_prefs;
  // The switch moves at once, before the save is answered. begin records the states before and
  // after, so a failed start or a failed reply can put it back through settle.
  s.email_prefs = flip->prefs;
  s.email_problem.clear();
  const std::uint64_t sequence = state.email_saves.begin(before, flip->prefs);
  if (!start_call(state, web::EmailPrefsSave{sequence}, flip->body, deliver)) {
    s.email_problem.give(kEmailSaveFailed);
    if (auto back = state.email_saves.settle(sequence, false)) s.email_prefs = *back;
  }
  after_change(window, state, Changed::Settings);
}

// The address travels twice: in the body as the picture, and in the call so that apply_photo_reply
// can tell whether the profile still holds it. A failed start leaves the profile as it is.
void upload_photo(AppState& state, const std::string& address, const WebRepliesDelivery& deliver) {
  (void)start_call(state, web::Photo{address}, domain::Json{{"dataUrl", address}}, deliver);
}

void send_review(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver) {
  auto& s = state.settings;
  if (s.review_rating == 0 || s.review_sending || !signed_in_user_id(state)) return;
  s.review_error.clear();
  const domain::Json body =
      account::review_body(s.review_rating, s.review_comment, state.planner.profile.username);
  if (start_call(state, web::Feedback{}, body, deliver)) {
    s.review_sending = true;
  } else {
    // Status 0 with a null body stands for a call that never started, so its wording comes from
    // the same function as a refused reply's.
    s.review_error.give(account::review_problem(account::Reply{0, nullptr}));
  }
  after_change(window, state, Changed::Settings);
}

void delete_account(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver) {
  auto& s = state.settings;
  if (s.deleting || !signed_in_user_id(state)) return;
  s.delete_error.clear();
  // No run may start, or count, for an account on its way out.
  state.sync->reset();
  if (start_call(state, web::DeleteAccount{}, std::nullopt, deliver)) {
    s.deleting = true;
  } else {
    s.delete_error.give(account::delete_outcome(account::Reply{0, nullptr}).message);
  }
  after_change(window, state, Changed::Settings);
}

void apply_web_replies(MainWindow& window, AppState& state) {
  for (const web::WebReply& reply : state.web_replies->take_all()) {
    if (std::holds_alternative<web::DeleteAccount>(reply.call)) {
      apply_delete_reply(window, state, reply);
      continue;
    }
    // Checked for each reply, not once per batch: a deletion earlier in the queue may have signed
    // the account out, and its remaining replies are then dropped.
    if (signed_in_user_id(state) != reply.user_id) continue;
    apply_reply(state, reply);
  }
  after_change(window, state, kStored | Changed::Settings | Changed::Sync);
}

// Keeps the spawner it replaces, so nested scopes restore each other when they end in reverse
// order.
ScopedWebCallSpawner::ScopedWebCallSpawner(WebCallSpawner spawner)
    : previous_(std::exchange(installed_spawner(), std::move(spawner))) {}
ScopedWebCallSpawner::~ScopedWebCallSpawner() { installed_spawner() = std::move(previous_); }

}  // namespace quillmark::app
