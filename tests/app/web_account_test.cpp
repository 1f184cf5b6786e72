/*
 * Covers what a signed-in account does over the web from the settings: email preferences, the
 * review, the photo upload and deleting the account. The fixture replaces the spawner, so a call
 * that a handler starts lands in calls and is never sent. A test then uses answer to queue a reply
 * built from the recorded call and to tell the window that replies are ready, which applies it.
 * Time stands still until timers is advanced, even for work put off by zero milliseconds.
 */
#include "app/features/account/web_account_handlers.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/core/scheduler.hpp"
#include "app/desktop/avatar.hpp"
#include "app/fake_files.hpp"
#include "app/features/account/account_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/life/account_file.hpp"
#include "integrations/secret_store.hpp"

namespace quillmark::app {
namespace web_account_test {

namespace web = integrations::web;
using domain::Json;
using testing::AppFixture;

constexpr const char* kUser = "user-1";

// Web-account calls kept instead of sent; the test answers them.
class WebAccount : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    wire_all_features(*window, cell);
  }

  // Sets the account id and the matching credential, nothing more: no account planner is opened,
  // so a test that needs one open has to do that itself.
  void sign_in(const std::string& user = kUser) {
    auto state = cell->borrow_mut();
    state->account_id = user;
    // The credential has a mutex of its own besides the state's borrow. Declared last, the lock is
    // released before the borrow ends.
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->credential = SavedCredential{"dvc", "client", "sess", user, "a@b.c", "Ada"};
  }

  // Answers the call made `index`-th with a status and a body, and delivers it.
  void answer(std::size_t index, std::uint16_t status, Json body = nullptr) {
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    ASSERT_LT(index, calls.size());
    // The reply carries the user id recorded with the call, not the account signed in now. That
    // lets a test answer after signing out and see the reply dropped.
    queue()->push(web::WebReply{.user_id = calls[index].user_id,
                                .call = calls[index].call,
                                .body = std::move(body),
                                .status = status});
    window->profile_more_actions()->invoke_web_replies_ready();
  }

  // Returns a copy of the shared pointer, so the borrow is over before the reply is pushed and the
  // handler that follows can borrow the state.
  std::shared_ptr<web::WebReplyQueue> queue() { return cell->borrow()->web_replies; }
  const SettingsState& settings() { return cell->borrow()->settings; }
  ProfileMoreActions& more() { return *window->profile_more_actions(); }

  void load_prefs(const Json& prefs) {
    more().invoke_load_email_prefs();
    // The load waits on a shot of zero delay, and advancing by nothing is enough to fire it.
    timers.advance(std::chrono::milliseconds{0});
    answer(calls.size() - 1, 200, prefs);
  }

  // Declared before spawner, whose callback appends to it, so it is also destroyed after it.
  std::vector<web::WebCallJob> calls;
  // Keeps the job and reports success. The token source, the reply queue and the wake-up callback
  // go unused, as answer does their part.
  ScopedWebCallSpawner spawner{[this](web::WebCallJob job, web::SessionTokenSource,
                                      std::shared_ptr<web::WebReplyQueue>,
                                      std::function<void()>) -> std::expected<void, std::string> {
    calls.push_back(std::move(job));
    return {};
  }};
  ScopedScheduler scheduled{timers};
};

TEST_F(WebAccount, NothingIsAskedOfTheWebWhileSignedOut) {
  more().invoke_load_email_prefs();
  timers.advance(std::chrono::milliseconds{0});
  more().invoke_set_review_rating(4);
  more().invoke_send_review();
  more().invoke_delete_account();
  EXPECT_TRUE(calls.empty());
  // The flags count as much as the calls: with no call made, no reply would come to clear them.
  EXPECT_FALSE(settings().deleting);
  EXPECT_FALSE(settings().review_sending);
}

TEST_F(WebAccount, EmailPreferencesLoadOnTheNextTurnAndReadOnlyFromAUsableReply) {
  // A usable reply needs both a good status and an object as its body: the 500 carries valid
  // preferences and is still turned down. Status 0 means that no answer came.
  const struct {
    const char* name;
    std::uint16_t status;
    Json body;
    bool held;
  } cases[] = {
      {"ok", 200, Json{{"checkin", true}, {"weekly", "yes"}}, true},
      {"not an object", 200, Json::array(), false},
      {"refused", 500, Json{{"checkin", true}}, false},
      {"no answer", 0, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    {
      // Preferences kept from the case before would make has_value true for a reply that was
      // refused.
      auto state = cell->borrow_mut();
      reset_account_state(*state);
    }
    sign_in();
    more().invoke_load_email_prefs();
    EXPECT_TRUE(calls.empty());  // only on the loop's next turn
    timers.advance(std::chrono::milliseconds{0});
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<web::EmailPrefsLoad>(calls[0].call));
    EXPECT_TRUE(settings().email_loading);
    // A second ask while loading sends nothing.
    more().invoke_load_email_prefs();
    timers.advance(std::chrono::milliseconds{0});
    EXPECT_EQ(calls.size(), 1U);

    answer(0, c.status, c.body);
    EXPECT_FALSE(settings().email_loading);
    EXPECT_EQ(settings().email_prefs.has_value(), c.held);
    EXPECT_EQ(settings().email_failed, !c.held);
    if (c.held) {
      EXPECT_TRUE(settings().email_prefs->checkin);
      // The text "yes" is not a boolean, so this one switch reads as off while the rest of the
      // reply is still used.
      EXPECT_FALSE(settings().email_prefs->weekly);
    }
  }
}

TEST_F(WebAccount, AFlippedSwitchSendsOnlyItsChangeAndComesBackWhenTheSaveFails) {
  sign_in();
  load_prefs(Json{{"checkin", true}, {"unsubscribedAll", true}});
  // Row 5 is weekly, absent from the loaded preferences and so off. Turning it on also lifts
  // unsubscribedAll, so both go into the request, while checkin did not change and stays out.
  more().invoke_toggle_email_pref(5);
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_EQ(calls[1].body->dump(), R"({"unsubscribedAll":false,"weekly":true})");
  // The switch shows its new position before any reply has come.
  EXPECT_TRUE(settings().email_prefs->weekly);
  EXPECT_FALSE(settings().email_prefs->unsubscribed_all);

  answer(1, 500);
  // The failed save undoes both changes, not only the switch that was flipped.
  EXPECT_FALSE(settings().email_prefs->weekly);
  EXPECT_TRUE(settings().email_prefs->unsubscribed_all);
  EXPECT_EQ(settings().email_problem.text,
            "That didn't save, so it's back as it was. Please try again.");

  more().invoke_toggle_email_pref(0);
  ASSERT_EQ(calls.size(), 3U);
  // The next flip clears the old problem at once, without waiting for its own reply.
  EXPECT_TRUE(settings().email_problem.empty());
  answer(2, 204);
  EXPECT_FALSE(settings().email_prefs->unsubscribed_all);
  EXPECT_TRUE(settings().email_problem.empty());

  // Outside the six rows nothing is sent.
  more().invoke_toggle_email_pref(6);
  more().invoke_toggle_email_pref(-1);
  EXPECT_EQ(calls.size(), 3U);
}

TEST_F(WebAccount, TheReviewIsSentOnceAndItsReplyDecidesTheLine) {
  // A rejected review shows the server's own message if there is one, as with 422. An expired
  // session and a missing answer have fixed texts.
  const struct {
    std::uint16_t status;
    Json body;
    bool sent;
    const char* error;
  } cases[] = {
      {201, nullptr, true, ""},
      {401, nullptr, false, "Your session expired. Sign out and back in, then try again."},
      {0, nullptr, false, "Couldn't reach the server. Check your connection and try again."},
      {422, Json{{"message", "Too long"}}, false, "Too long"},
  };
  sign_in();
  more().invoke_send_review();  // no rating yet
  EXPECT_TRUE(calls.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    {
      auto state = cell->borrow_mut();
      // The 201 case leaves review_sent set, so it is cleared to start each case from an unsent
      // review.
      state->settings.review_sent = false;
      state->settings.review_error.clear();
    }
    more().invoke_set_review_rating(4);
    more().invoke_review_text_edited(QStringLiteral("Lovely"));
    more().invoke_send_review();
    more().invoke_send_review();  // while sending: nothing more
    ASSERT_FALSE(calls.empty());
    const web::WebCallJob& job = calls.back();
    EXPECT_TRUE(std::holds_alternative<web::Feedback>(job.call));
    EXPECT_EQ(job.body->dump(), R"({"kind":"review","message":"Lovely","name":"","rating":4})");
    EXPECT_TRUE(settings().review_sending);
    answer(calls.size() - 1, c.status, c.body);
    EXPECT_FALSE(settings().review_sending);
    EXPECT_EQ(settings().review_sent, c.sent);
    EXPECT_EQ(settings().review_error.text, c.error);
  }
  // Sending was invoked nine times, once without a rating and twice in each of the four cases, and
  // only four calls went out.
  EXPECT_EQ(calls.size(), std::size(cases));
}

TEST_F(WebAccount, RepliesForAnAccountNoLongerSignedInAreDropped) {
  sign_in();
  more().invoke_load_email_prefs();
  timers.advance(std::chrono::milliseconds{0});
  ASSERT_EQ(calls.size(), 1U);
  window->invoke_sign_out();
  // The call was recorded for the user who has just signed out, so even this valid reply must not
  // fill in the preferences.
  answer(0, 200, Json{{"checkin", true}});
  EXPECT_FALSE(settings().email_prefs.has_value());
}

// A chosen photo goes to the account's web profile; its reply's hosted address replaces the
// uploaded picture only while the profile still holds that picture.
TEST_F(WebAccount, AChosenPhotoIsUploadedAndOnlyItsOwnReplyTakesTheHostedAddress) {
  const auto dir = testing::fresh_database_path().parent_path();
  const auto picture = [&](const char* name, Qt::GlobalColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    const auto path = dir / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
    return path;
  };
  const auto blue = picture("web-photo-blue.png", Qt::blue);
  const auto red = picture("web-photo-red.png", Qt::red);
  auto files = std::make_shared<testing::FakeFiles>();
  const ScopedFileChooser chooser(files);
  const auto photo = [&] {
    // Reads the address from the stored profile rather than the copy in memory; no photo gives an
    // empty string.
    return cell->borrow_mut()->store.profile().get()->extra.value("avatarUrl", std::string());
  };
  const auto choose = [&](const std::filesystem::path& path) {
    files->answer = path;
    window->invoke_choose_profile_photo();
  };

  // Signed out, the photo stays on this device.
  choose(blue);
  // The picture is stored inside the profile as JPEG data, although the chosen file is a PNG.
  EXPECT_TRUE(photo().starts_with("data:image/jpeg;base64,"));
  EXPECT_TRUE(calls.empty());

  // A hosted address gets a v parameter, joined by ? if it has no query yet and by & if it does:
  // a.jpg becomes a.jpg?v=..., and a.jpg?s=256 becomes a.jpg?s=256&v=.... An error status, a
  // missing address or one that is not https leaves the profile alone.
  const struct {
    const char* name;
    std::uint16_t status;
    Json body;
    std::function<void()> meanwhile;
    const char* hosted;  // the stored address's start; nullptr: the profile is left as it was
  } cases[] = {
      {"hosted",
       200,
       Json{{"url", "https://cdn.example/a.jpg"}},
       {},
       "https://cdn.example/a.jpg?v="},
      {"hosted with a query",
       201,
       Json{{"url", "https://cdn.example/a.jpg?s=256"}},
       {},
       "https://cdn.example/a.jpg?s=256&v="},
      {"refused", 500, Json{{"url", "https://cdn.example/a.jpg"}}, {}, nullptr},
      {"no address", 200, Json{{"ok", true}}, {}, nullptr},
      {"not https", 200, Json{{"url", "http://cdn.example/a.jpg"}}, {}, nullptr},
      {"another photo chosen meanwhile", 200, Json{{"url", "https://cdn.example/a.jpg"}},
       [&] { choose(red); }, nullptr},
      {"photo removed meanwhile", 200, Json{{"url", "https://cdn.example/a.jpg"}},
       [&] { window->invoke_remove_profile_photo(); }, nullptr},
  };
  sign_in();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    choose(blue);
    // Remembered now because choosing the red photo meanwhile starts an upload of its own, after
    // which the last call would be the wrong one to answer.
    const std::size_t upload = calls.size() - 1;
    const std::string uploaded = photo();
    ASSERT_TRUE(std::holds_alternative<web::Photo>(calls[upload].call));
    // The call carries the picture it was started for, which makes it possible to tell on reply
    // whether the profile still holds it.
    EXPECT_EQ(std::get<web::Photo>(calls[upload].call).address_when_started, uploaded);
    EXPECT_EQ(*calls[upload].body, (Json{{"dataUrl", uploaded}}));
    if (c.meanwhile) c.meanwhile();
    // Read after the change made meanwhile, so a late reply is measured against the newer photo or
    // the removal, not against the upload.
    const std::string before = photo();
    answer(upload, c.status, c.body);
    if (c.hosted == nullptr) {
      EXPECT_EQ(photo(), before);
    } else {
      EXPECT_TRUE(photo().starts_with(c.hosted)) << photo();
      // The planner's copy in memory must follow the stored profile, or the two would show
      // different photos.
      EXPECT_EQ(photo_address(cell->borrow()->planner.profile), photo());
    }
  }
  std::filesystem::remove(blue);
  std::filesystem::remove(red);
}

TEST_F(WebAccount, DeletingTheAccountStopsSyncAndItsReplyDecidesWhatHappens) {
  const struct {
    const char* name;
    std::uint16_t status;
    Json body;
    const char* error;
  } refusals[] = {
      {"recent sign-in", 403, Json{{"clerk_error", "stale"}},
       "For your safety, deleting needs a recent sign-in. Sign out, sign back in, then delete "
       "within 10 minutes."},
      {"data only", 500, Json{{"dataDeleted", true}},
       "Your data was removed, but the account itself couldn't be deleted. Please try again."},
      {"no answer", 0, nullptr, "Couldn't reach the server. Check your connection and try again."},
  };
  sign_in();
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    // Read afresh in each case, since every attempt raises it. Below it has to be up by exactly
    // one although deletion was invoked twice.
    const std::uint64_t generation = cell->borrow()->sync->generation.load();
    more().invoke_delete_account();
    more().invoke_delete_account();  // while deleting: nothing more
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(std::holds_alternative<web::DeleteAccount>(calls.back().call));
    // The call has no body at all, which is different from an empty object.
    EXPECT_FALSE(calls.back().body.has_value());
    EXPECT_TRUE(settings().deleting);
    EXPECT_EQ(cell->borrow()->sync->generation.load(), generation + 1);
    answer(calls.size() - 1, c.status, c.body);
    EXPECT_FALSE(settings().deleting);
    EXPECT_EQ(settings().delete_error.text, c.error);
    // A refusal leaves the user signed in, which is also what lets the next case try again without
    // a new sign_in.
    EXPECT_EQ(cell->borrow()->account_id, kUser);
  }
  EXPECT_EQ(calls.size(), std::size(refusals));
}

TEST_F(WebAccount, ADeletedAccountSignsOutAndLeavesNoPlannerFileBehind) {
  const auto base = cell->borrow()->base_db_path;
  const auto file = account_database_path(base, kUser);
  // The database file and the -wal and -shm files that SQLite keeps beside it. Only their
  // existence matters here, so one letter is enough content.
  for (const auto& path : {file, std::filesystem::path(file.string() + "-wal"),
                           std::filesystem::path(file.string() + "-shm")}) {
    std::ofstream(path) << "x";
  }
  sign_in();
  // Stored so that its absence at the end shows the sign-out removed it; sign_in alone writes no
  // secret.
  ASSERT_TRUE(cell->borrow()->adapters.secrets->set(kSessionSecretKey, "{}").has_value());
  more().invoke_delete_account();
  ASSERT_EQ(calls.size(), 1U);
  answer(0, 200, Json{{"ok", true}});

  auto state = cell->borrow();
  EXPECT_EQ(state->account_id, "anonymous");
  EXPECT_FALSE(state->adapters.secrets->get(kSessionSecretKey).value().has_value());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
  // The device's own planner has to survive, because only the account's file was to go.
  EXPECT_TRUE(std::filesystem::exists(base));
  EXPECT_TRUE(state->settings.delete_error.empty());
}

TEST_F(WebAccount, ADeletedAccountsPlannerStaysWhileItIsStillTheOpenOne) {
  // The device's planner cannot be opened again (its path is a folder), so the account's planner
  // stays the open one: its file must not be removed from under it.
  const auto folder = testing::fresh_database_path().parent_path() / "unopenable-base.sqlite";
  std::filesystem::create_directories(folder);
  const auto file = account_database_path(folder, kUser);
  {
    // This borrow ends with the block, since sign_in takes a mutable one itself.
    auto state = cell->borrow_mut();
    state->base_db_path = folder;
    auto opened = storage::Database::open(file);
    ASSERT_TRUE(opened.has_value());
    // Makes the account's planner the open one, with account_db_path set to match, as if the user
    // had been working in it.
    state->store = std::move(*opened);
    state->account_db_path = file;
  }
  sign_in();
  more().invoke_delete_account();
  ASSERT_EQ(calls.size(), 1U);
  answer(0, 200, Json{{"ok", true}});
  // The deletion was accepted, yet the file stays because the store still has it open, as the path
  // check below confirms.
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(cell->borrow()->store.path(), file);
  std::filesystem::remove_all(folder);
  std::filesystem::remove(file);
}

}  // namespace web_account_test
}  // namespace quillmark::app
