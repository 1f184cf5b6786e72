#include "app/window/accessibility/link_places.hpp"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVariantMap>
#include <cmath>

namespace quillmark::app {

namespace {

// A link's words: where they start and end in the document, and its target.
struct LinkSpan {
  int start = 0;
  int end = 0;
  QString href;
  QString label;
};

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
  if (right < left) std::swap(left, right);
  return {place.x() + left, place.y() + line.y(), right - left, line.height()};
}

}  // namespace

QVariantList LinkPlaces::places(const QString& markdown, const QFont& font, qreal width) const {
  QVariantList out;
  if (width <= 0 || !markdown.contains(QLatin1Char('['))) return out;
  // As Qt Quick lays out a Text of Markdown that wraps.
  QTextDocument doc;
  doc.setDocumentMargin(0);
  // Qt Quick's text rounds a size in points to half a point and lays text out by the font's
  // design metrics.
  QFont laid = font;
  if (laid.pointSizeF() > 0) laid.setPointSizeF(std::round(laid.pointSizeF() * 2.0) / 2.0);
  doc.setDefaultFont(laid);
  doc.setUseDesignMetrics(true);
  QTextOption option = doc.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  doc.setDefaultTextOption(option);
  doc.setMarkdown(markdown);
  doc.setTextWidth(width);

  QList<LinkSpan> spans;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      // A link's words in several styles come as several fragments, one after another.
      if (!spans.isEmpty() && spans.last().end == fragment.position() &&
          spans.last().href == format.anchorHref()) {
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
  return out;
}

void LinkPlaces::tint(QQuickTextDocument* document, const QColor& colour) const {
  if (document == nullptr || !colour.isValid()) return;
  QTextDocument* doc = document->textDocument();
  if (doc == nullptr) return;
  QList<std::pair<int, int>> spans;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.isAnchor() && format.foreground().color() != colour)
        spans.append({fragment.position(), fragment.position() + fragment.length()});
    }
  }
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
