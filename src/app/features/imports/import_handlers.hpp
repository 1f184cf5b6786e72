#pragma once
// The import section of Settings: reading a schedule or calendar file into a staged review, the
// review's choices, and applying it in one write.

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"
#include "domain/imports/feed_reconcile.hpp"
#include "domain/imports/import_result.hpp"

namespace quillmark::app {

// Keeps the plan of a parsed import for its review; a parse with neither classes nor tasks
// shows `notice` instead and leaves any earlier review as it was.
void stage_import_review(AppState& state, domain::imports::ImportResult parsed,
                         std::string_view notice);

void on_import_calendar_file(AppState& state);
void on_import_schedule_file(AppState& state);
// Stages the file at `path` for review as the file-import buttons would, read the same bounded
// way: a name ending in ".csv" is a class schedule, any other a calendar.
void stage_import_file(AppState& state, const std::filesystem::path& path);

void on_set_import_option(AppState& state, bool use_suggested_dates);
void on_cancel_import(AppState& state);

using Reload = std::function<std::expected<void, storage::StorageError>(AppState&)>;
// Writes the staged review in one transaction, then reloads with `reload`.
void on_apply_import(MainWindow& window, AppState& state, const Reload& reload = reload_all);

}  // namespace quillmark::app
