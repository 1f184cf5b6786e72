#pragma once
// The handout import's review record, published to the HandoutActions global.

#include "app/core/handler_support.hpp"

namespace quillmark::app::handout {

// Rebuilds HandoutActions.handoutReview from the open import.
void refresh_review_model(MainWindow& window, const AppState& state);

}  // namespace quillmark::app::handout
