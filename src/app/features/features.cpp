/*
 * Expands features.def once per function with a different FEATURE, so a name added to that list is
 * called in all three and needs a definition of each function, or the program won't link.
 */
#include "app/features/features.hpp"

#include "app/shared/quit_work.hpp"

namespace quillmark::app {

void wire_all_features(MainWindow& window, const AppCellRef& cell) {
#define FEATURE(name) wire_##name(window, cell);
#include "app/features/features.def"
#undef FEATURE
}

void register_feature_builders(ViewBuilders& builders) {
#define FEATURE(name) register_##name##_builders(builders);
#include "app/features/features.def"
#undef FEATURE
}

void register_feature_quit_work(QuitWork& work) {
#define FEATURE(name) register_##name##_quit_work(work);
#include "app/features/features.def"
#undef FEATURE
}

}  // namespace quillmark::app
