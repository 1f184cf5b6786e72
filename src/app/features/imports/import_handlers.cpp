/*
 * Brings calendar files, schedule files and feed reviews into the planner in two steps. The file
 * entry points drop whatever was staged, read and parse the text and leave a plan in
 * state.imports.staged; on_apply_import then turns the staged plan or feed review into one
 * storage::ImportWrites, saves it, reloads and refreshes the window. Until that save nothing
 * reaches the store, so cancelling only has to clear the stage and disown a running fetch. New
 * records get fresh ids on the way, and their tasks are pointed at the new class ids.
 */
#include "app/features/imports/import_handlers.hpp"

#include <map>

#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/features/imports/file_chooser.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/imports/imports_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/imports/csv_schedule.hpp"
#include "domain/imports/ics_reader.hpp"
#include "domain/imports/saved_feeds.hpp"

namespace quillmark::app {

namespace imports = domain::imports;

namespace {

// Also resets use_suggested_dates, so the choice made for one review doesn't carry over to the
// next.
void clear_stage(AppState& state) {
  state.imports.staged = std::monostate{};
  state.import_message.clear();
  state.imports.notice.text.clear();
  state.imports.use_suggested_dates = false;
}

// The text of a chosen file, or nothing after showing why there is none.
std::optional<std::string> picked_text(AppState& state, const FileQuestion& question) {
  // Cleared before the chooser opens, so the earlier review is gone even when no file is chosen.
  clear_stage(state);
  PickedText picked = pick_text_file(question);
  if (auto* problem = std::get_if<FileProblem>(&picked)) {
    state.import_message.give(problem->message);
    return std::nullopt;
  }
  if (auto* text = std::get_if<FileText>(&picked)) return std::move(text->text);
  return std::nullopt;
}

// New ids for every planned class and task; tasks follow their classes to the new ids. A task
// without a class goes to the first class of the file when it has one; a task whose class the
// file does not hold goes to the Inbox.
void give_new_ids(imports::ImportPlan& plan) {
  // Maps the file's class ids to fresh ones: if class "math" becomes "n1", its tasks get "n1".
  // When two classes share an id, emplace keeps the first, so their tasks follow that one.
  std::map<std::string, std::string, std::less<>> new_class_id;
  for (auto& c : plan.classes) {
    std::string fresh = new_record_id();
    new_class_id.emplace(std::exchange(c.id, fresh), fresh);
  }
  // Taken after the loop, when front() already has its new id.
  const std::string first_class = plan.classes.empty() ? std::string() : plan.classes.front().id;
  for (auto& t : plan.tasks) {
    t.id = new_record_id();
    if (t.class_id.empty()) {
      t.class_id = first_class;
    } else if (auto found = new_class_id.find(t.class_id); found != new_class_id.end()) {
      t.class_id = found->second;
    } else {
      t.class_id.clear();
    }
  }
}

std::string imported_notice(std::size_t written) {
  if (written == 0) return "Nothing needed changing.";
  if (written == 1) return "Imported 1 item.";
  return "Imported " + std::to_string(written) + " items.";
}

// The write of a feed review's kept changes; the feed is marked synced whatever was kept.
storage::ImportWrites feed_writes(const AppState& state, const FeedReview& review,
                                  domain::Profile profile, std::size_t& written) {
  const imports::FeedWrites plan = imports::plan_writes(review.changes, review.accepted);
  storage::ImportWrites writes;
  for (const auto& update : plan.class_updates) {
    // An update whose record the planner doesn't hold is skipped, and one that changes nothing is
    // neither written nor counted.
    const domain::ClassItem* c = state.planner.find_class(update.id);
    if (c == nullptr) continue;
    auto updated = imports::apply_class_update(*c, update);
    if (!(updated == *c)) writes.classes.push_back({*c, std::move(updated)});
  }
  for (const auto& update : plan.task_updates) {
    const domain::TaskItem* t = state.planner.find_task(update.id);
    if (t == nullptr) continue;
    auto updated = imports::apply_task_update(*t, update);
    if (!(updated == *t)) writes.tasks.push_back({*t, std::move(updated)});
  }
  // The reply's class ids are the reply's own. A new task follows its class to the id it has
  // here: a new class's fresh id, the planner class the feed's class was matched with, or a live
  // planner class it already names. Any other id would point at nothing: the Inbox instead.
  std::map<std::string, std::string, std::less<>> class_id_here;
  // Later passes override earlier ones for the same id: live planner classes first, then matched
  // classes, then new ones. With feed class "c7" matched to planner class "p2", a new task naming
  // "c7" goes to "p2".
  for (const auto& c : state.planner.classes) {
    if (!c.deleted_at) class_id_here.emplace(c.id, c.id);
  }
  for (const auto& entry : review.changes.classes) {
    if (entry.item && entry.existing && !entry.item->id.empty()) {
      class_id_here.insert_or_assign(entry.item->id, *entry.existing);
    }
  }
  for (auto c : plan.new_classes) {
    std::string fresh = new_record_id();
    class_id_here.insert_or_assign(std::exchange(c.id, fresh), fresh);
    writes.classes.push_back({std::nullopt, std::move(c)});
  }
  for (auto t : plan.new_tasks) {
    t.id = new_record_id();
    const auto found = class_id_here.find(t.class_id);
    t.class_id = found != class_id_here.end() ? found->second : std::string();
    writes.tasks.push_back({std::nullopt, std::move(t)});
  }
  writes.removed_classes = plan.removed_classes;
  writes.removed_tasks = plan.removed_tasks;
  // The profile edit below isn't counted: a sync that keeps no change still saves its sync mark,
  // yet is reported as "Nothing needed changing."
  written = writes.classes.size() + writes.tasks.size() + writes.removed_classes.size() +
            writes.removed_tasks.size();
  std::vector<imports::SavedFeed> feeds;
  if (profile.extra.is_object() && profile.extra.contains(std::string(imports::kFeedsKey))) {
    feeds = imports::normalize_feeds(profile.extra[std::string(imports::kFeedsKey)]);
  }
  // The old half is the planner's profile and the new half starts from the `profile` argument, so
  // term dates the caller applied are saved together with the sync mark.
  writes.profile = domain::RecordEdit<domain::Profile>{
      state.planner.profile,
      imports::with_feeds(profile, imports::mark_synced(feeds, review.feed.id, now_ms()))};
  return writes;
}

}  // namespace

// A parse that found only term dates counts as empty: nothing is staged and `notice` is shown. The
// term is moved out only after plan_import has read `parsed`.
void stage_import_review(AppState& state, imports::ImportResult parsed, std::string_view notice) {
  if (parsed.classes.empty() && parsed.tasks.empty()) {
    state.import_message.give(std::string(notice));
    return;
  }
  FileImportPlan staged;
  staged.plan = imports::plan_import(parsed);
  staged.term = std::move(parsed.term);
  state.imports.staged = std::move(staged);
}

namespace {

void stage_calendar_text(AppState& state, const std::string& text) {
  // Tested before parsing so that a file of another kind gets its own message, not the one for a
  // calendar without entries.
  if (text.find("BEGIN:VCALENDAR") == std::string::npos) {
    state.import_message.give(std::string(imports::kNotCalendarFile));
    return;
  }
  stage_import_review(
      state, imports::parse_ics(text, local_now(), imports::kImportLimit, clock::zone_from_ms),
      imports::kEmptyCalendarImport);
}

void stage_schedule_text(AppState& state, const std::string& text) {
  stage_import_review(state, imports::parse_csv_schedule(text, imports::kImportLimit),
                      imports::kEmptyCsvImport);
}

}  // namespace

void on_import_calendar_file(AppState& state) {
  auto text = picked_text(state, {"Import a calendar", {"Calendar", {"ics"}}});
  if (text) stage_calendar_text(state, *text);
}

void on_import_schedule_file(AppState& state) {
  auto text = picked_text(state, {"Import a class schedule", {"Schedule", {"csv", "tsv", "txt"}}});
  if (text) stage_schedule_text(state, *text);
}

void stage_import_file(AppState& state, const std::filesystem::path& path) {
  clear_stage(state);
  PickedText picked = read_text_file(path, kScheduleFileLimit);
  if (auto* problem = std::get_if<FileProblem>(&picked)) {
    state.import_message.give(problem->message);
    return;
  }
  const std::string& text = std::get<FileText>(picked).text;
  // The suffix alone picks the reader: names ending in ".csv" are read as a schedule, all others
  // as a calendar.
  if (path.native().ends_with(".csv")) {
    stage_schedule_text(state, text);
  } else {
    stage_calendar_text(state, text);
  }
}

void on_set_import_option(AppState& state, bool use_suggested_dates) {
  state.imports.use_suggested_dates = use_suggested_dates;
}

void on_cancel_import(AppState& state) {
  // A fetch still under way is disowned: its outcome arrives with an older generation.
  ++state.imports.feed_generation;
  state.imports.checking_feed = false;
  clear_stage(state);
}

void on_apply_import(MainWindow& window, AppState& state, const Reload& reload) {
  // Asked before the import is saved and reloaded, since that can change the state the answer
  // rests on.
  const bool first_setup = first_term_setup(state);
  std::optional<DetectedTerm> suggested;
  bool reloaded = true;
  // One transaction; once it is committed the review goes whatever the reload does, so a second
  // "Apply import" cannot write everything again.
  const auto commit = [&](const storage::ImportWrites& writes, std::size_t written) {
    if (auto saved = state.store.apply_import(writes, now_ms()); !saved) {
      // The stage is kept here, so the student can apply the same import again.
      state.import_message.give(std::string("Nothing was imported: ") + saved.error().message());
      after_change(window, state, Changed::Imports);
      return false;
    }
    clear_stage(state);
    state.imports.notice.give(imported_notice(written));
    // A failed reload still returns true because the records are already in the store; `reloaded`
    // carries the failure instead.
    if (auto loaded = reload(state); !loaded) {
      state.import_message.give(loaded.error().message());
      reloaded = false;
    }
    return true;
  };
  if (auto* review = std::get_if<FeedReview>(&state.imports.staged)) {
    // Copied out now because commit clears the stage, which destroys the review that `review`
    // points to.
    if (review->term) suggested = DetectedTerm{review->term->start, review->term->end};
    domain::Profile profile = state.planner.profile;
    // Suggested dates fill an empty term only: if the profile has either date, or the start can't
    // be read as a date, the profile's term stays as it is.
    if (state.imports.use_suggested_dates && review->term && !profile.term_start &&
        !profile.term_end && imports::read_ymd(review->term->start)) {
      profile = imports::apply_term(profile, *review->term);
    }
    std::size_t written = 0;
    const storage::ImportWrites writes = feed_writes(state, *review, std::move(profile), written);
    if (!commit(writes, written)) return;
  } else if (auto* staged = std::get_if<FileImportPlan>(&state.imports.staged)) {
    if (staged->term) suggested = DetectedTerm{staged->term->start, staged->term->end};

    storage::ImportWrites writes;
    const domain::Profile& profile = state.planner.profile;
    if (state.imports.use_suggested_dates && staged->term && !profile.term_start &&
        !profile.term_end && imports::read_ymd(staged->term->start)) {
      writes.profile =
          domain::RecordEdit<domain::Profile>{profile, imports::apply_term(profile, *staged->term)};
    }
    // Works on a copy so that a failed save leaves the staged plan with the file's own ids, ready
    // for another try.
    imports::ImportPlan plan = staged->plan;
    give_new_ids(plan);
    for (auto& c : plan.classes) writes.classes.push_back({std::nullopt, std::move(c)});
    for (auto& t : plan.tasks) writes.tasks.push_back({std::nullopt, std::move(t)});
    if (!commit(writes, writes.classes.size() + writes.tasks.size())) return;
  } else {
    clear_stage(state);
    state.imports.notice.give(imported_notice(0));
  }
  // After a failed reload the planner in memory may lack the imported records, so only the import
  // view is refreshed.
  if (!reloaded) return after_change(window, state, Changed::Imports);
  after_change(
      window, state,
      Changed::Classes | Changed::Tasks | Changed::Profile | Changed::Settings | Changed::Imports);
  // Read after the reload, so dates this import has just written keep the term question from being
  // asked.
  const auto& profile = state.planner.profile;
  if (first_setup && !profile.term_start && !profile.term_end) {
    offer_term_dates(window, state, suggested, false);
  }
}

}  // namespace quillmark::app
