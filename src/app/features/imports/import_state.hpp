#pragma once
// What a schedule or calendar file import has read and not yet written: the planned classes and
// tasks and the term the file suggested, kept for the review until "Apply import" or "Cancel".

#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "domain/core/given_line.hpp"
#include "domain/imports/feed_reconcile.hpp"
#include "domain/imports/import_result.hpp"
#include "domain/imports/saved_feeds.hpp"

namespace quillmark::app {

struct FileImportPlan {
  domain::imports::ImportPlan plan;
  std::optional<domain::imports::ImportTerm> term;
};

// What a fetched calendar feed would change, and which of those changes the user keeps.
struct FeedReview {
  domain::imports::SavedFeed feed;
  domain::imports::FeedReconciliation changes;
  std::optional<domain::imports::ImportTerm> term;
  domain::imports::AcceptedKeys accepted;
};

// A finished fetch, as its worker leaves it for the UI thread.
struct FeedFetchOutcome {
  domain::imports::SavedFeed feed;
  std::uint64_t generation = 0;
  std::expected<domain::imports::ImportResult, std::string> result;
};

// Shared with every fetch worker; the mutex is held only to move the outcome in or out. A worker
// leaves a newer generation's outcome in place.
struct FeedFetchSlot {
  std::mutex mutex;
  std::optional<FeedFetchOutcome> outcome;
};

using StagedImport = std::variant<std::monostate, FileImportPlan, FeedReview>;

struct ImportArea {
  domain::GivenLine notice;  // the import section's success line
  StagedImport staged;
  bool use_suggested_dates = false;
  std::string feed_address;  // what the user typed into the feed field
  bool checking_feed = false;
  std::uint64_t feed_generation = 0;  // raised by each fetch and by cancelling the review
  std::shared_ptr<FeedFetchSlot> feed_slot = std::make_shared<FeedFetchSlot>();
};

}  // namespace quillmark::app
