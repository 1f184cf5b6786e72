/*
 * Turns the staged import and the profile's saved feeds into the values the window shows.
 * refresh_import_models reads the state without changing it and rebuilds both row lists and the
 * preview record on each run, so nothing from an earlier review lingers. The staged variant
 * decides the branch: a file plan gives counts and a summary, a feed review also gives rows to
 * tick, and neither leaves the preview unstaged. register_imports_builders ties that function to
 * the kinds of change that call for it.
 */
#include "app/features/imports/imports_models.hpp"

#include <map>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/imports/handout_actions_models.hpp"
#include "app/features/imports/imports_records.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/imports/import_result.hpp"
#include "domain/imports/saved_feeds.hpp"

namespace quillmark::app {

namespace imports = domain::imports;

namespace import_text {

// Only a count of exactly one is singular, so 0 and 1 give "Ready to add 0 classes and 1
// deadline."
std::string file_summary(std::size_t classes, std::size_t deadlines) {
  return "Ready to add " + std::to_string(classes) + (classes == 1 ? " class" : " classes") +
         " and " + std::to_string(deadlines) + (deadlines == 1 ? " deadline." : " deadlines.");
}

// Classes and tasks are tallied together by status; a status that never occurs reads as zero,
// because the map's operator[] creates it so.
std::string feed_summary(const imports::FeedReconciliation& changes) {
  std::map<imports::EntryStatus, std::uint64_t> count;
  for (const auto& entry : changes.classes) ++count[entry.status];
  for (const auto& entry : changes.tasks) ++count[entry.status];
  using enum imports::EntryStatus;
  // Adopted entries count as new, and both withdrawn and missing ones as removals: 2 add, 1 adopt,
  // 1 update and 1 missing read "3 new · 1 updates · 0 conflicts · 1 removals."
  const std::uint64_t added = count[add] + count[adopt];
  const std::uint64_t removed = count[withdrawn] + count[missing];
  // Unchanged entries stay out of the sum, so a feed holding only those, or nothing at all, gets
  // this sentence.
  if (added + count[update] + count[conflict] + removed == 0) {
    return "Everything from this feed is already in your planner.";
  }
  return std::to_string(added) + " new \u00b7 " + std::to_string(count[update]) +
         " updates \u00b7 " + std::to_string(count[conflict]) + " conflicts \u00b7 " +
         std::to_string(removed) + " removals. Tick what to apply.";
}

}  // namespace import_text

namespace {

// Applying uses the suggested dates only as the planner's first term, and only when they read as
// dates: the choice is offered exactly then, so that it never shows when it would do nothing.
bool term_offered(const std::optional<imports::ImportTerm>& term, const domain::Profile& profile) {
  // Only the start has to read as a date; either term date already in the profile is enough to
  // withdraw the offer.
  return term && imports::read_ymd(term->start) && !profile.term_start && !profile.term_end;
}

}  // namespace

void refresh_import_models(MainWindow& window, const AppState& state) {
  ImportPreview preview;
  if (const auto* staged = std::get_if<FileImportPlan>(&state.imports.staged)) {
    preview.staged = true;
    preview.class_count = static_cast<int>(staged->plan.classes.size());
    preview.task_count = static_cast<int>(staged->plan.tasks.size());
    preview.summary =
        qs(import_text::file_summary(staged->plan.classes.size(), staged->plan.tasks.size()));
    preview.term_offered = term_offered(staged->term, state.planner.profile);
  }
  // Declared outside the branch so that set_rows gets an empty list, and clears old rows, when no
  // feed review is staged.
  std::vector<FeedReviewRow> review_rows;
  if (const auto* review = std::get_if<FeedReview>(&state.imports.staged)) {
    preview.staged = true;
    // These counts include unchanged entries, which get no row, so they can exceed the number of
    // rows shown.
    preview.class_count = static_cast<int>(review->changes.classes.size());
    preview.task_count = static_cast<int>(review->changes.tasks.size());
    preview.term_offered = term_offered(review->term, state.planner.profile);
    preview.summary = qs(import_text::feed_summary(review->changes));
    const auto row_of = [&](const auto& entry) {
      if (entry.status == imports::EntryStatus::unchanged) return;
      // The same key looks up the tick in the accepted set and identifies the row, so both must
      // come from entry_key.
      const std::string key = imports::entry_key(entry);
      std::string detail(imports::text(entry.status));
      // Each change extends the status text, so a label "Due" going from "May 1" to "May 3" adds "
      // · Due: May 1 → May 3".
      for (const auto& change : entry.changes) {
        detail += " \u00b7 " + std::string(change.label) + ": " + change.before + " \u2192 " +
                  change.after;
      }
      FeedReviewRow row;
      row.key = qs(key);
      row.title = qs(entry.label);
      row.detail = qs(detail);
      row.ticked = review->accepted.contains(key);
      review_rows.push_back(std::move(row));
    };
    for (const auto& entry : review->changes.tasks) row_of(entry);
    for (const auto& entry : review->changes.classes) row_of(entry);
  }
  window.get_feed_review_rows()->set_rows(review_rows);
  std::vector<SavedFeedRow> feed_rows;
  const auto& profile = state.planner.profile;
  // The feeds are looked up only once extra is known to be an object that has the key; otherwise
  // the list stays empty.
  if (profile.extra.is_object() && profile.extra.contains(std::string(imports::kFeedsKey))) {
    // Read once, so that every feed's label is measured against the same moment.
    const auto now = now_ms();
    for (const auto& feed :
         imports::normalize_feeds(profile.extra[std::string(imports::kFeedsKey)])) {
      SavedFeedRow row;
      row.id = qs(feed.id);
      row.label = qs(feed.label);
      row.last_synced = qs(imports::last_synced_label(feed, now));
      feed_rows.push_back(std::move(row));
    }
  }
  window.get_calendar_feeds()->set_rows(feed_rows);
  preview.use_suggested_dates = state.imports.use_suggested_dates;
  preview.checking_feed = state.imports.checking_feed;
  preview.feed_address = qs(state.imports.feed_address);
  preview.message = qs(state.import_message.text);
  // The window compares records field by field, so when the same sentence comes again only a
  // different count can make the record differ.
  preview.message_count = domain::occasion_of(state.import_message.given);
  preview.notice = qs(state.imports.notice.text);
  preview.notice_count = domain::occasion_of(state.imports.notice.given);
  window.set_import_preview(preview);
}

void register_imports_builders(ViewBuilders& builders) {
  using enum Changed;
  // Profile is among the triggers because the saved feeds and the term dates that decide the offer
  // are read from it.
  builders.add("imports", Settings | Profile | Imports, refresh_import_models);
  builders.add("handout import", Handout, handout::refresh_review_model);
}

}  // namespace quillmark::app
