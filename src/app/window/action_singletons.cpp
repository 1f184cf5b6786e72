#include "app/window/action_singletons.hpp"

namespace quillmark::app {

std::span<const char* const> CaptureActions::callback_names() const {
  static constexpr const char* names[] = {QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

std::span<const char* const> HandoutActions::callback_names() const {
  static constexpr const char* names[] = {QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

std::span<const char* const> NoteToolsActions::callback_names() const {
  static constexpr const char* names[] = {QM_NOTE_TOOLS_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

std::span<const char* const> TimetablePasteActions::callback_names() const {
  static constexpr const char* names[] = {QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

std::span<const char* const> ProfileMoreActions::callback_names() const {
  static constexpr const char* names[] = {QM_PROFILE_MORE_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

std::span<const char* const> TaskDetailActions::callback_names() const {
  static constexpr const char* names[] = {QM_TASK_DETAIL_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

std::span<const char* const> TermDatesActions::callback_names() const {
  static constexpr const char* names[] = {QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

std::span<const char* const> TodayExtrasActions::callback_names() const {
  static constexpr const char* names[] = {QM_TODAY_EXTRAS_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
  return names;
}

}  // namespace quillmark::app
