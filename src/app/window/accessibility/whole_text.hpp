#pragma once
// What assistive technology reads of a text input that holds a long text in a window: the
// whole text, in the whole text's positions. Qt reads an input's own document, which holds only
// the window; this answers from the window's owner instead, handing what depends on where
// characters are drawn to the input's own interface for the part it holds.

#include <memory>

#include <QAccessibleTextInterface>

#include "app/window/accessibility/text_boundaries.hpp"

class QAccessibleInterface;

namespace quillmark::app {

class TextWindow;

// The whole text's interface for `face` while its input holds a text in a window, else null
// (the input's own interface reads it all).
std::unique_ptr<QAccessibleTextInterface> whole_text_of(QAccessibleInterface* face);

class WholeText final : public QAccessibleTextInterface {
 public:
  WholeText(TextWindow& window, QAccessibleTextInterface& shown) : window_(window), shown_(shown) {}

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;

  int cursorPosition() const override;
  void setCursorPosition(int position) override;

  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;

  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  // The piece before or after the one at `offset`.
  QString around(int offset, QAccessible::TextBoundaryType boundaryType, Around where,
                 int* startOffset, int* endOffset) const;
  // Whether the whole text's `from` to `to` lie in the window.
  bool shown(int from, int to) const;
  int start() const;

  TextWindow& window_;
  QAccessibleTextInterface& shown_;
};

}  // namespace quillmark::app
