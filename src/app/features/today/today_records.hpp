#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// The Today page's main record.
struct TodayView {
  Q_GADGET
  QML_VALUE_TYPE(todayView)

 public:
  bool operator==(const TodayView&) const = default;
};

// The Today page's second record.
struct TodayLists {
  Q_GADGET
  QML_VALUE_TYPE(todayLists)

 public:
  bool operator==(const TodayLists&) const = default;
};

// The after-class card, follow-ups and quotes.
struct TodayExtrasPanel {
  Q_GADGET
  QML_VALUE_TYPE(todayExtrasPanel)
  Q_PROPERTY(QString followUpDetail MEMBER follow_up_detail)
  Q_PROPERTY(QString followUpTaskId MEMBER follow_up_task_id)
  Q_PROPERTY(QString followUpTitle MEMBER follow_up_title)
  Q_PROPERTY(QString justEndedClass MEMBER just_ended_class)
  Q_PROPERTY(QString checkInMode MEMBER check_in_mode)
  Q_PROPERTY(QString checkInCaption MEMBER check_in_caption)
  Q_PROPERTY(QString checkInBody MEMBER check_in_body)
  Q_PROPERTY(QString checkInTitle MEMBER check_in_title)
  Q_PROPERTY(QString quote MEMBER quote)
  Q_PROPERTY(QString quotesDraft MEMBER quotes_draft)
  Q_PROPERTY(QString planHint MEMBER plan_hint)
  Q_PROPERTY(bool editingQuotes MEMBER editing_quotes)
  Q_PROPERTY(bool hasOwnQuotes MEMBER has_own_quotes)
  Q_PROPERTY(bool examStudyPlanned MEMBER exam_study_planned)

 public:
  QString follow_up_detail;
  QString follow_up_task_id;  // the card shows only when this is not empty
  QString follow_up_title;
  QString just_ended_class;
  QString check_in_mode;  // "ask", "off", "none" or empty
  QString check_in_caption;
  QString check_in_body;
  QString check_in_title;
  QString quote;
  QString quotes_draft;
  QString plan_hint;
  bool editing_quotes = false;
  bool has_own_quotes = false;
  bool exam_study_planned = false;
  bool operator==(const TodayExtrasPanel&) const = default;
};

}  // namespace quillmark::app
