#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

struct SavedFeedRow {
  Q_GADGET
  QML_VALUE_TYPE(savedFeedRow)
#define QM_SAVED_FEED_ROW_FIELDS(X) \
  X(QString, id, id)                \
  X(QString, label, label)          \
  X(QString, lastSynced, last_synced)
  QM_SAVED_FEED_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_SAVED_FEED_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const SavedFeedRow&) const = default;
};

struct FeedReviewRow {
  Q_GADGET
  QML_VALUE_TYPE(feedReviewRow)
#define QM_FEED_REVIEW_ROW_FIELDS(X) \
  X(QString, key, key)               \
  X(QString, title, title)           \
  X(QString, detail, detail)         \
  X(bool, ticked, ticked)
  QM_FEED_REVIEW_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_FEED_REVIEW_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const FeedReviewRow&) const = default;
};

// The staged file import in the import section of Settings: what "Apply import" would write.
struct ImportPreview {
  Q_GADGET
  QML_VALUE_TYPE(importPreview)
#define QM_IMPORT_PREVIEW_FIELDS(X)                            \
  X(bool, staged, staged)                                      \
  /* the sentence over the review */                           \
  X(QString, summary, summary)                                 \
  X(int, classCount, class_count)                              \
  X(int, taskCount, task_count)                                \
  /* applying would use the import's term: its choice shows */ \
  X(bool, termOffered, term_offered)                           \
  X(bool, useSuggestedDates, use_suggested_dates)              \
  /* the problem line */                                       \
  X(QString, message, message)                                 \
  X(int, messageCount, message_count)                          \
  /* the success line */                                       \
  X(QString, notice, notice)                                   \
  X(int, noticeCount, notice_count)                            \
  /* the calendar feed address as typed */                     \
  X(QString, feedAddress, feed_address)                        \
  /* a feed fetch is under way ("Checking…") */              \
  X(bool, checkingFeed, checking_feed)
  QM_IMPORT_PREVIEW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_IMPORT_PREVIEW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ImportPreview&) const = default;
};

// One class the handout can be filed under; an empty class id is "No class".
struct HandoutClassOption {
  Q_GADGET
  QML_VALUE_TYPE(handoutClassOption)
#define QM_HANDOUT_CLASS_OPTION_FIELDS(X) \
  X(QString, classId, class_id)           \
  X(QString, name, name)
  QM_HANDOUT_CLASS_OPTION_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_HANDOUT_CLASS_OPTION_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const HandoutClassOption&) const = default;
};

// One piece of dated work found in the handout. Rows are matched by position.
struct HandoutCandidateEntry {
  Q_GADGET
  QML_VALUE_TYPE(handoutCandidateEntry)
#define QM_HANDOUT_CANDIDATE_ENTRY_FIELDS(X) \
  X(QString, dueText, due_text)              \
  X(QString, kindLabel, kind_label)          \
  X(QString, sourceText, source_text)        \
  X(QString, timeText, time_text)            \
  X(QString, title, title)                   \
  X(bool, needsDate, needs_date)             \
  X(bool, include, include)
  QM_HANDOUT_CANDIDATE_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_HANDOUT_CANDIDATE_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const HandoutCandidateEntry&) const = default;
};

// The handout import and its review.
struct HandoutReview {
  Q_GADGET
  QML_VALUE_TYPE(handoutReview)
#define QM_HANDOUT_REVIEW_FIELDS(X)                         \
  X(quillmark::app::RowModel*, classOptions, class_options) \
  X(quillmark::app::RowModel*, rows, rows)                  \
  X(QString, classId, class_id)                             \
  X(QString, format, format)                                \
  X(QString, formatHint, format_hint)                       \
  X(QString, noteHint, note_hint)                           \
  X(QString, summary, summary)                              \
  X(QString, saveLabel, save_label)                         \
  X(QString, message, message)                              \
  X(int, messageCount, message_count)                       \
  X(QString, text, text)                                    \
  X(QString, title, title)                                  \
  X(bool, reading, reading)                                 \
  X(bool, reviewing, reviewing)
  QM_HANDOUT_REVIEW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_HANDOUT_REVIEW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const HandoutReview&) const = default;
};

}  // namespace quillmark::app
