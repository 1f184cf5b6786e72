#pragma once
// The headers of the features' globals (features/window_globals.hpp), each in its feature's folder,
// and the demo harness's flags.
// For code that registers or owns all of them; a handler includes its own feature's singleton.

#include "app/features/capture/capture_actions.hpp"
#include "app/features/classes/timetable_paste_actions.hpp"
#include "app/features/imports/handout_actions.hpp"
#include "app/features/notes/note_tools_actions.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/features/classes/term_dates_actions.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/today/today_extras_actions.hpp"
#include "app/window/records/demo_flags_properties.hpp"
#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// Two flags that only the demo harness sets.
class DemoFlags : public QObject {
  Q_OBJECT

  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_DECL)

 signals:
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_SIGNAL)

 public:
  using QObject::QObject;
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_ACCESS)

 private:
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_MEMBER)
};

}  // namespace quillmark::app
