#pragma once
// The window's action singletons: each carries the callbacks of one feature of the application
// and the one record through which that feature shows its state. Screens anywhere in the window
// raise their callbacks and read their record directly (QML singletons of the same names).

#include <span>

#include "app/window/callback_host.hpp"
#include "app/window/callback_tables.hpp"
#include "app/window/interface_macros.hpp"
#include "app/window/property_tables.hpp"

namespace quillmark::app {

// The quick-add panel's callbacks and its record.
class CaptureActions : public CallbackHost {
  Q_OBJECT
  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = CaptureActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// The handout import's callbacks and its review record.
class HandoutActions : public CallbackHost {
  Q_OBJECT
  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = HandoutActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// Tidy this note, study this note and the quick task from a note.
class NoteToolsActions : public CallbackHost {
  Q_OBJECT
  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = NoteToolsActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_NOTE_TOOLS_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// The pasted timetable and its review.
class TimetablePasteActions : public CallbackHost {
  Q_OBJECT
  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = TimetablePasteActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// Reminder, e-mail, review, clear-data and undo-restore settings.
class ProfileMoreActions : public CallbackHost {
  Q_OBJECT
  QM_PROFILE_MORE_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = ProfileMoreActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_PROFILE_MORE_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_PROFILE_MORE_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_PROFILE_MORE_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_PROFILE_MORE_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_PROFILE_MORE_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_PROFILE_MORE_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// The task sheet.
class TaskDetailActions : public CallbackHost {
  Q_OBJECT
  QM_TASK_DETAIL_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = TaskDetailActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_TASK_DETAIL_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_TASK_DETAIL_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_TASK_DETAIL_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_TASK_DETAIL_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_TASK_DETAIL_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_TASK_DETAIL_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// The semester-dates prompt.
class TermDatesActions : public CallbackHost {
  Q_OBJECT
  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = TermDatesActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// The after-class card, follow-ups and quotes of the Today page.
class TodayExtrasActions : public CallbackHost {
  Q_OBJECT
  QM_TODAY_EXTRAS_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using Self = TodayExtrasActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override;

  QM_TODAY_EXTRAS_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_TODAY_EXTRAS_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_TODAY_EXTRAS_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 signals:
  QM_TODAY_EXTRAS_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_TODAY_EXTRAS_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 private:
  QM_TODAY_EXTRAS_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

// Two flags that only the demo harness sets.
class DemoFlags : public QObject {
  Q_OBJECT
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using QObject::QObject;
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_ACCESS)

 signals:
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_SIGNAL)

 private:
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_MEMBER)
};

}  // namespace quillmark::app
