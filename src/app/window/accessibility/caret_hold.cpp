#include "app/window/accessibility/caret_hold.hpp"

#include <QJSEngine>

#include "app/window/accessibility/atspi_text.hpp"

namespace quillmark::app {

void CaretHold::during(QObject* input, const QJSValue& steps) const {
  hold_caret_events(input);
  const QJSValue result = steps.call();
  release_caret_events(input);
  // A fault in the steps stays the script's, as if they had run without the hold.
  if (result.isError()) {
    if (QJSEngine* engine = qjsEngine(this)) engine->throwError(result);
  }
}

}  // namespace quillmark::app
