#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// One of the ambient sounds offered: key (empty for silence), label and a short description.
struct FocusSound {
  Q_GADGET
  QML_VALUE_TYPE(focusSound)
#define QM_FOCUS_SOUND_FIELDS(X) \
  X(QString, detail, detail)     \
  X(QString, key, key)           \
  X(QString, label, label)
  QM_FOCUS_SOUND_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_FOCUS_SOUND_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const FocusSound&) const = default;
};

// The focus session as the focus sheet shows it.
struct FocusView {
  Q_GADGET
  QML_VALUE_TYPE(focusView)
#define QM_FOCUS_VIEW_FIELDS(X)              \
  X(bool, canComplete, can_complete)         \
  X(int, blockMinutes, block_minutes)        \
  X(bool, onBreak, on_break)                 \
  X(int, minutes, minutes)                   \
  X(bool, pomodoro, pomodoro)                \
  X(float, progress, progress)               \
  X(int, rounds, rounds)                     \
  X(bool, wholeWindow, whole_window)         \
  X(QString, clockNote, clock_note)          \
  X(QString, clock, clock)                   \
  X(QString, doneText, done_text)            \
  X(QList<int>, marks, marks)                \
  X(QString, heading, heading)               \
  /* the heading as written, for speech */   \
  X(QString, label, label)                   \
  X(QString, minutesText, minutes_text)      \
  X(QString, phase, phase)                   \
  X(QList<int>, presets, presets)            \
  X(QString, ringPath, ring_path)            \
  X(QList<int>, roundChoices, round_choices) \
  X(QString, sound, sound)                   \
  X(QString, soundError, sound_error)        \
  X(QVariantList, sounds, sounds)            \
  X(QString, startText, start_text)          \
  X(QString, summary, summary)               \
  X(QString, title, title)                   \
  X(QString, toggleText, toggle_text)        \
  X(QString, roundLine, round_line)
  QM_FOCUS_VIEW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_FOCUS_VIEW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const FocusView&) const = default;
};

}  // namespace quillmark::app
