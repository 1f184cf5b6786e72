#pragma once
// The item behind a message that assistive technology speaks once as it appears
// (controls/Announcement.qml): a refusal, a confirmation, a status line, the undo toast's offer.
// Orca 43 presents a notification when it shows, and nothing of a text that only changes or comes
// into view away from the keyboard's place: this item tells that it shows whenever its text
// appears (its owner made or shown for it) or changes, once each time. Words already told come back
// into view unsaid: the same item hidden and shown again, or another made with a section, sheet or
// list that opens where they were told and still stand (a section's notice of a save that went
// through before that section opened) — nothing happened to tell. Words are told once they have
// stood a moment: a screen reader reads them some time after it hears they show, and words gone
// or changed by then (a note that one key brings and the next takes away) would be read as a bare
// "notification." or the wrong words; words that change are told once, as they end.

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

class QTimer;

namespace quillmark::app {

class AnnouncedItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // What is spoken; empty says nothing. (Not `text`: the item draws none.)
  Q_PROPERTY(QString message READ message WRITE set_message NOTIFY messageChanged FINAL)
  // Whether the item is in the accessibility tree (Announcement.qml): only once it has told that
  // it shows, and no longer from the moment it hides. Qt's bridge announces an item of the tree
  // as it shows, and would have the message spoken twice.
  Q_PROPERTY(bool present READ present NOTIFY presentChanged FINAL)
  // What a screen reader reads of it: its message, and once that is gone, the words it last
  // showed. A screen reader reads them some time after it hears they show (Orca, busy with the
  // typing, after the next keys): words taken away by then (the line that raised them gave way to
  // a question) would be read as a bare "notification.".
  Q_PROPERTY(QString heard READ heard NOTIFY heardChanged FINAL)
  // Whether new words where it already shows are told too. Off for words that follow each key
  // typed: told once as they appear, not again at every key, over the typing.
  Q_PROPERTY(bool retells MEMBER retells_ NOTIFY retellsChanged FINAL)

 public:
  explicit AnnouncedItem(QQuickItem* parent = nullptr);

  QString message() const { return text_; }
  void set_message(const QString& text);
  // Speaks `text` now, also when it is the message already spoken (a second step added): for an
  // owner that tells of what it did, each time it does it, rather than binding `message`.
  Q_INVOKABLE void say(const QString& text);
  bool present() const { return present_; }
  QString heard() const { return text_.isEmpty() ? shown_words_ : text_; }

 signals:
  void messageChanged();
  void presentChanged();
  void retellsChanged();
  void heardChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  // Looked at once the moment's changes are done: a text and its visibility often change
  // together, and the item joins the tree only after it shows.
  void look_soon();
  void look();
  void set_present(bool present);
  // Its words are in the tree, told or standing from before.
  void show_words();
  // Its words are no longer what its place shows: they changed, or went with the item that
  // showed them.
  void withdraw();

  // How long the item waits for the accessibility bus, a try at a time.
  static constexpr int kRetry = 250;
  static constexpr int kTries = 40;
  // How long words must stand before they are told: longer than the pause between two keys
  // typed at a student's pace, short enough to be heard as the answer to them.
  static constexpr int kSettle = 400;

  QString text_;
  QString told_;
  // The words it last put in the tree.
  QString shown_words_;
  // The words waiting out kSettle, and those that have stood it (to be told at the next look).
  QString settling_;
  QString settled_;
  QTimer* settle_ = nullptr;
  // The Loader (a page's, a sheet's) the item was last told under.
  QPointer<QQuickItem> place_;
  // Made as its owner's surroundings were (a section opened, a list built), rather than made
  // into surroundings already there for words that just came.
  bool with_surroundings_ = false;
  bool shown_ = false;
  bool present_ = false;
  bool due_ = false;
  bool retells_ = true;
  int tries_ = 0;
};

}  // namespace quillmark::app
