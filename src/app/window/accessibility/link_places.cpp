/*
 * Reads where a text document's links are drawn, publishes them as a list of labels, targets and
 * boxes, and recolours links on request. A change of text, layout or layout size ends in
 * read_later, which queues one read; that read gathers the links' spans, then boxes the first line
 * of each. The list is replaced, and its signal sent, only when it differs.
 */
#include "app/window/accessibility/link_places.hpp"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVariantMap>

namespace quillmark::app {

namespace {

// A link's words: where they start and end in the document, and its target.
struct LinkSpan {
  int start = 0;
  int end = 0;
  QString href;
  QString label;
};

// Boxes only the part of the link on the line it starts on, in the document's coordinates. With a
// block at 100, a link from 110 to 130 and a first line of 20 characters, `from` is 10 and `to` is
// min(30, 20) = 20: the box stops where the line wraps.
QRectF first_line_box(const QTextDocument& doc, const LinkSpan& span) {
  const QTextBlock block = doc.findBlock(span.start);
  if (!block.isValid()) return {};
  // Asking for the block's box lays it out, which makes its lines.
  const QRectF place = doc.documentLayout()->blockBoundingRect(block);
  const QTextLayout* layout = block.layout();
  if (layout == nullptr) return {};
  const int from = span.start - block.position();
  const QTextLine line = layout->lineForTextPosition(from);
  if (!line.isValid()) return {};
  const int to = std::min(span.end - block.position(), line.textStart() + line.textLength());
  qreal left = line.cursorToX(from);
  qreal right = line.cursorToX(to);
  // In right-to-left text the later position lies further left.
  if (right < left) std::swap(left, right);
  return {place.x() + left, place.y() + line.y(), right - left, line.height()};
}

}  // namespace

void LinkPlaces::set_document(QQuickTextDocument* document) {
  if (document == document_) return;
  // This drops the document's own signals; the layout is another object, so its connection is kept
  // and cut separately.
  if (text_ != nullptr) text_->disconnect(this);
  QObject::disconnect(layout_sized_);
  document_ = document;
  text_ = document != nullptr ? document->textDocument() : nullptr;
  if (text_ != nullptr) {
    connect(text_, &QTextDocument::contentsChanged, this, &LinkPlaces::read_later);
    connect(text_, &QTextDocument::documentLayoutChanged, this, &LinkPlaces::follow_layout);
    follow_layout();
  }
  emit documentChanged();
  read_later();
}

void LinkPlaces::follow_layout() {
  QObject::disconnect(layout_sized_);
  if (text_ == nullptr || text_->documentLayout() == nullptr) return;
  // A new width or wrap moves the links; so does a change of font.
  layout_sized_ =
      connect(text_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
              &LinkPlaces::read_later);
}

void LinkPlaces::read_later() {
  // Several changes before the event loop turns share one read. The flag is cleared as the read
  // starts, so a later change queues another.
  if (read_due_) return;
  read_due_ = true;
  QMetaObject::invokeMethod(this, &LinkPlaces::read, Qt::QueuedConnection);
}

void LinkPlaces::read() {
  read_due_ = false;
  QVariantList out;
  // A document with no width set (Qt gives -1) yields an empty list.
  if (text_ != nullptr && text_->textWidth() > 0) {
    const QTextDocument& doc = *text_;
    QList<LinkSpan> spans;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
        // A link's words in several styles come as several fragments, one after another.
        if (!spans.isEmpty() && spans.last().end == fragment.position() &&
            spans.last().href == format.anchorHref()) {
          // A bold "read " at 5 to 10, then a plain "me" at 10 to 12 with the same target, make
          // one span, 5 to 12.
          spans.last().end += fragment.length();
          spans.last().label += fragment.text();
          continue;
        }
        spans.append({fragment.position(), fragment.position() + fragment.length(),
                      format.anchorHref(), fragment.text()});
      }
    }
    for (const LinkSpan& span : spans) {
      const QRectF box = first_line_box(doc, span);
      if (box.isEmpty()) continue;
      out.append(QVariantMap{{QStringLiteral("label"), span.label.simplified()},
                             {QStringLiteral("url"), span.href},
                             {QStringLiteral("x"), box.x()},
                             {QStringLiteral("y"), box.y()},
                             {QStringLiteral("width"), box.width()},
                             {QStringLiteral("height"), box.height()}});
    }
  }
  if (out == places_) return;
  places_ = std::move(out);
  emit placesChanged();
}

void LinkPlaces::tint(QQuickTextDocument* document, const QColor& colour) const {
  if (document == nullptr || !colour.isValid()) return;
  QTextDocument* doc = document->textDocument();
  if (doc == nullptr) return;
  // Gathered before any edit, as a change of format can split or join the fragments being walked;
  // the positions hold, since no character moves.
  QList<std::pair<int, int>> spans;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.isAnchor() && format.foreground().color() != colour)
        spans.append({fragment.position(), fragment.position() + fragment.length()});
    }
  }
  // Links already in the colour cause no edit, so tinting twice does not set off contentsChanged
  // again.
  if (spans.isEmpty()) return;
  QTextCharFormat tinted;
  tinted.setForeground(colour);
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  for (const auto& [start, end] : spans) {
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(tinted);
  }
  cursor.endEditBlock();
}

}  // namespace quillmark::app
