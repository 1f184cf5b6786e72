/*
 * Turns the open quick-add entry into the panel record the window shows. The panel is built afresh
 * from the entry and the classes, its lists go into row models and its plain fields into the
 * record, which is then set whole.
 */
#include "app/features/capture/capture_models.hpp"

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/capture/capture_actions.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/capture/panel.hpp"

namespace quillmark::app {

namespace cap = domain::capture;

void refresh_capture_panel(MainWindow& window, const AppState& state) {
  // Without an open entry the record keeps its last contents.
  if (!state.capture) return;
  const cap::CapturePanel built =
      cap::build_panel(*state.capture, state.planner.classes, clock::to_ms_fn());
  CaptureActions& actions = *window.capture_actions();
  // Starting from the current record lets its row models be reused instead of replaced on every
  // edit.
  CapturePanel panel = actions.get_capture_panel();
  panel.questions = reuse_or_make<CaptureQuestionRow>(panel.questions, &actions);
  panel.suggestions = reuse_or_make<CaptureSuggestionRow>(panel.suggestions, &actions);
  panel.class_options = reuse_or_make<CaptureOption>(panel.class_options, &actions);
  panel.kind_options = reuse_or_make<CaptureOption>(panel.kind_options, &actions);

  const auto options = [](const std::vector<cap::PanelOption>& from) {
    std::vector<CaptureOption> rows;
    for (const auto& [key, label] : from) rows.push_back({qs(key), qs(label)});
    return rows;
  };
  panel.questions->set_rows(from_domain_all<CaptureQuestionRow>(built.questions));
  panel.suggestions->set_rows(from_domain_all<CaptureSuggestionRow>(built.suggestions));
  panel.class_options->set_rows(options(built.class_options));
  panel.kind_options->set_rows(options(built.kind_options));
  // Fills the mirrored plain fields; the four lists were set above.
  fill_from_domain(panel, built);
  actions.set_capture_panel(panel);
}

void register_capture_builders(ViewBuilders& builders) {
  builders.add("quick add", Changed::QuickAdd | Changed::Classes, refresh_capture_panel);
}

}  // namespace quillmark::app
