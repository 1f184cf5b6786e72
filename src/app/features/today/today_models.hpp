#pragma once
// The Today page's builders.

#include <cstdint>

#include <vector>

#include "app/state/app_state.hpp"
#include "app/features/today/today_records.hpp"
#include "domain/today/board.hpp"

namespace quillmark::app {

class MainWindow;
class ViewBuilders;

// The Today page's builders: the Today record with its lists and the recent pings, and the
// extras (check-in, follow-up, quotes).
void register_today_builders(ViewBuilders& builders);

// The Today record and the recent pings from one derived board; lists change in place, so an
// identical board notifies nothing.
void apply_today_board(MainWindow& window, const domain::board::Board& board,
                       const QString& initial, const std::vector<ClassChoiceEntry>& choices = {});

// The Today page's day: arrows add days (0 goes back to today), a week-strip cell sets it.
void on_shift_week(MainWindow& window, AppState& state, std::int64_t days);
void on_set_week(MainWindow& window, AppState& state, std::int64_t offset);

}  // namespace quillmark::app
