#pragma once
// The import section's record: the staged review, its summary and the saved calendar feeds.

#include <cstddef>
#include <string>

#include "app/core/handler_support.hpp"
#include "domain/imports/feed_reconcile.hpp"

namespace quillmark::app {

class ViewBuilders;

namespace import_text {
// "Ready to add 2 classes and 1 deadline."
std::string file_summary(std::size_t classes, std::size_t deadlines);
// The counts of a feed review by kind, or that the feed holds nothing new.
std::string feed_summary(const domain::imports::FeedReconciliation& changes);
}  // namespace import_text

// The import section's record.
void refresh_import_models(MainWindow& window, const AppState& state);
// The import section's builder: the staged review and the saved calendar feeds (in the profile).
void register_imports_builders(ViewBuilders& builders);

}  // namespace quillmark::app
