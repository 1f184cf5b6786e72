#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

struct SavedFeedRow {
  Q_GADGET
  QML_VALUE_TYPE(savedFeedRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString lastSynced MEMBER last_synced)

 public:
  QString id;
  QString label;
  QString last_synced;
  bool operator==(const SavedFeedRow&) const = default;
};

struct FeedReviewRow {
  Q_GADGET
  QML_VALUE_TYPE(feedReviewRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString key;
  QString title;
  QString detail;
  bool ticked = false;
  bool operator==(const FeedReviewRow&) const = default;
};

// The staged file import in the import section of Settings: what "Apply import" would write.
struct ImportPreview {
  Q_GADGET
  QML_VALUE_TYPE(importPreview)
  Q_PROPERTY(bool staged MEMBER staged)
  Q_PROPERTY(int classCount MEMBER class_count)
  Q_PROPERTY(int taskCount MEMBER task_count)
  Q_PROPERTY(QString suggestedTerm MEMBER suggested_term)
  Q_PROPERTY(bool useSuggestedDates MEMBER use_suggested_dates)
  Q_PROPERTY(QString message MEMBER message)
  Q_PROPERTY(QString notice MEMBER notice)

 public:
  bool staged = false;
  int class_count = 0;
  int task_count = 0;
  QString suggested_term;  // "Sep 2 – Dec 18", empty when the file suggested none
  bool use_suggested_dates = false;
  QString message;  // the problem line
  QString notice;   // the success line
  bool operator==(const ImportPreview&) const = default;
};

// The handout import and its review.
struct HandoutReview {
  Q_GADGET
  QML_VALUE_TYPE(handoutReview)

 public:
  bool operator==(const HandoutReview&) const = default;
};

}  // namespace quillmark::app
