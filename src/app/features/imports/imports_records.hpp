#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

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
  Q_PROPERTY(bool checkingFeed MEMBER checking_feed)

 public:
  bool staged = false;
  int class_count = 0;
  int task_count = 0;
  QString suggested_term;  // "Sep 2 – Dec 18", empty when the file suggested none
  bool use_suggested_dates = false;
  QString message;             // the problem line
  QString notice;              // the success line
  bool checking_feed = false;  // a feed fetch is under way ("Checking…")
  bool operator==(const ImportPreview&) const = default;
};

// One class the handout can be filed under; an empty class id is "No class".
struct HandoutClassOption {
  Q_GADGET
  QML_VALUE_TYPE(handoutClassOption)
  Q_PROPERTY(QString classId MEMBER class_id)
  Q_PROPERTY(QString name MEMBER name)

 public:
  QString class_id;
  QString name;
  bool operator==(const HandoutClassOption&) const = default;
};

// One piece of dated work found in the handout. Rows are matched by position.
struct HandoutCandidateEntry {
  Q_GADGET
  QML_VALUE_TYPE(handoutCandidateEntry)
  Q_PROPERTY(QString dueText MEMBER due_text)
  Q_PROPERTY(QString kindLabel MEMBER kind_label)
  Q_PROPERTY(QString sourceText MEMBER source_text)
  Q_PROPERTY(QString timeText MEMBER time_text)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool needsDate MEMBER needs_date)
  Q_PROPERTY(bool include MEMBER include)

 public:
  QString due_text;
  QString kind_label;
  QString source_text;
  QString time_text;
  QString title;
  bool needs_date = false;
  bool include = false;
  bool operator==(const HandoutCandidateEntry&) const = default;
};

// The handout import and its review.
struct HandoutReview {
  Q_GADGET
  QML_VALUE_TYPE(handoutReview)
  Q_PROPERTY(quillmark::app::RowModel* classOptions MEMBER class_options)
  Q_PROPERTY(quillmark::app::RowModel* rows MEMBER rows)
  Q_PROPERTY(QString classId MEMBER class_id)
  Q_PROPERTY(QString format MEMBER format)
  Q_PROPERTY(QString formatHint MEMBER format_hint)
  Q_PROPERTY(QString summary MEMBER summary)
  Q_PROPERTY(QString saveLabel MEMBER save_label)
  Q_PROPERTY(QString message MEMBER message)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool reading MEMBER reading)
  Q_PROPERTY(bool reviewing MEMBER reviewing)

 public:
  RowModel* class_options = nullptr;
  RowModel* rows = nullptr;
  QString class_id;
  QString format;
  QString format_hint;
  QString summary;
  QString save_label;
  QString message;
  QString text;
  QString title;
  bool reading = false;
  bool reviewing = false;
  bool operator==(const HandoutReview&) const = default;
};

}  // namespace quillmark::app
