#pragma once
// The keyboard of a list whose rows are reused. A row leaving the view is kept and shown again
// with another record; were the keyboard to stay in it, or be found a place by the page's
// keeper, it would move to a record the student never chose. Instead, as its row is set aside,
// the keyboard rests on the list itself, remembering the row (by index) and the control in it;
// the next key brings that row back into view and goes to that control, and a scroll that
// shows the row again gives it back there.

#include <functional>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVector>

class QKeyEvent;
class QQuickItem;

namespace quillmark::app {

class KeptKeyboard : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~KeptKeyboard() override;

  // The content item of the view whose rows this looks after.
  void set_rows(QQuickItem* rows);
  // Makes the rows the view still has to make and puts them in order.
  void set_settle(std::function<void()> settle) { settle_ = std::move(settle); }
  // The keeper of the view that `rows` is the content item of, or null.
  static KeptKeyboard* of_rows(const QQuickItem* rows);
  // Whether `item` is a view resting the keyboard for a row set aside.
  static bool holds_on(const QQuickItem* item);

  // `row`, holding the keyboard on `focused`, is about to be set aside.
  void hold(QQuickItem* row, QQuickItem* focused);
  // After the row left: the keyboard on the view, on no other row.
  void rest_on_view();
  // A key reaching the window: with the keyboard resting here, it goes to the row's control.
  void key_coming();

 private:
  QQuickItem* view() const;
  void let_go();
  // The control of the row at the index, made and in view (`bring`), or null.
  QQuickItem* chosen(bool bring) const;
  void give_back(QQuickItem* control);
  void focus_moved();

 private slots:
  void back_if_shown();

 private:
  QPointer<QQuickItem> rows_;
  const QQuickItem* key_ = nullptr;
  bool holding_ = false;
  bool giving_ = false;
  int index_ = -1;
  // Child positions from the row down to its control.
  QVector<int> path_;
  QList<QMetaObject::Connection> watches_;
  std::function<void()> settle_;
};

}  // namespace quillmark::app
