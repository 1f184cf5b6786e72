#include "app/window/text/text_heights.hpp"

#include <algorithm>
#include <utility>

#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextLayout>

namespace quillmark::app {

namespace {

// Characters laid out at a time: well under a millisecond's work.
constexpr qsizetype kPiece = 2'000;
// A slice of measuring between frames, and what an edit measures at once.
constexpr qint64 kSliceMs = 4;

}  // namespace

TextHeights::TextHeights(Reader read, QObject* parent) : QObject(parent), read_(std::move(read)) {
  slices_.setInterval(0);
  connect(&slices_, &QTimer::timeout, this, [this] { measure_for(kSliceMs); });
}

void TextHeights::clear() {
  slices_.stop();
  const bool was = ready_;
  active_ = ready_ = done_ = false;
  lines_.clear();
  next_ = 0;
  from_ = dirty_to_ = length_ = 0;
  tops_stale_ = true;
  if (was) emit changed();
}

void TextHeights::measure(const QTextDocument& doc, qsizetype length) {
  clear();
  font_ = doc.defaultFont();
  option_ = doc.defaultTextOption();
  margin_ = doc.documentMargin();
  width_ = doc.textWidth();
  length_ = length;
  active_ = true;
  slices_.start();
}

void TextHeights::check(const QTextDocument& doc) {
  if (!active_) return;
  if (doc.defaultFont() == font_ && doc.textWidth() == width_ && doc.documentMargin() == margin_ &&
      doc.defaultTextOption().wrapMode() == option_.wrapMode())
    return;
  measure(doc, length_);
}

qsizetype TextHeights::line_of(qsizetype at) const {
  const auto after =
      std::upper_bound(lines_.begin(), lines_.end(), at,
                       [](qsizetype value, const Line& line) { return value < line.start; });
  return std::max<qsizetype>(0, (after - lines_.begin()) - 1);
}

void TextHeights::edit(qsizetype at, qsizetype removed, qsizetype inserted) {
  if (!active_) return;
  const qsizetype delta = inserted - removed;
  if (done_ || at < from_) {
    // A word may move up to the line before, so the measure starts again there.
    const auto limit = static_cast<qsizetype>(done_ ? lines_.size() : next_);
    const qsizetype line = std::max<qsizetype>(0, std::min(line_of(at), limit - 1) - 1);
    if (line < limit) {
      next_ = static_cast<std::size_t>(line);
      from_ = lines_.empty() ? 0 : lines_[next_].start;
    }
    if (lines_.empty()) from_ = 0;
  }
  // Lines that began in what went are gone; those after it moved.
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line line = lines_[i];
    if (i >= next_ && line.start > at) {
      if (line.start <= at + removed) continue;
      line.start += delta;
    }
    kept.push_back(line);
  }
  lines_ = std::move(kept);
  dirty_to_ = dirty_to_ > at ? std::max(dirty_to_ + delta, at + inserted) : at + inserted;
  length_ += delta;
  done_ = false;
  tops_stale_ = true;
  if (measure_for(kSliceMs)) return;
  // Much came in (a paste): until it is measured the lines measured stand for part of the text.
  slices_.start();
  if (ready_) {
    ready_ = false;
    emit changed();
  }
}

bool TextHeights::measure_for(qint64 ms) {
  if (!active_) return false;
  QElapsedTimer clock;
  clock.start();
  // At least a piece, so that a slice held up before its first one still moves the measure on.
  if (!done_) {
    do measure_next();
    while (!done_ && clock.elapsed() < ms);
  }
  if (!done_) return false;
  slices_.stop();
  return true;
}

void TextHeights::measure_next() {
  qsizetype size = kPiece;
  for (;;) {
    const QString text = read_(from_, std::min(length_, from_ + size));
    const qsizetype line_break = text.indexOf(u'\n');
    const bool whole = line_break >= 0 || from_ + text.size() >= length_;
    qsizetype end = line_break >= 0 ? line_break : text.size();
    if (!whole) {
      // Cut after a space, so that no word is laid out in halves.
      const qsizetype space = text.lastIndexOf(u' ');
      if (space > 0) end = space + 1;
    }
    QTextLayout layout(text.left(end), font_);
    layout.setTextOption(option_);
    layout.beginLayout();
    std::vector<Line> lines;
    const qreal width = std::max<qreal>(0, width_ - 2 * margin_);
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      if (width_ >= 0) line.setLineWidth(width);
      // A document's lines stand a leading apart.
      line.setLeadingIncluded(true);
      lines.push_back({from_ + line.textStart(), line.height()});
    }
    layout.endLayout();
    if (!whole && lines.size() < 2 && size < length_) {
      // Not a line's end yet: lay out more.
      size *= 2;
      continue;
    }
    // A piece's last line may go on past it, so it is measured with the next piece.
    qsizetype next = 0;
    if (whole) {
      next = line_break >= 0 ? from_ + line_break + 1 : length_;
    } else {
      next = lines.back().start;
      lines.pop_back();
    }
    auto old_end = lines_.begin() + static_cast<std::ptrdiff_t>(next_);
    while (old_end != lines_.end() && old_end->start < next) ++old_end;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(next_), old_end);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines.begin(), lines.end());
    next_ += lines.size();
    tops_stale_ = true;
    const bool last = whole && line_break < 0;
    from_ = next;
    if (last) {
      lines_.resize(next_);
      finish();
    } else if (next_ < lines_.size() && lines_[next_].start == from_ && from_ >= dirty_to_) {
      // Met the lines measured before the edit, which the edit left as they were.
      next_ = lines_.size();
      finish();
    }
    return;
  }
}

void TextHeights::finish() {
  done_ = true;
  next_ = lines_.size();
  from_ = length_;
  dirty_to_ = 0;
  ready_ = true;
  emit changed();
}

qreal TextHeights::total() const {
  top_of(length_);
  return 2 * margin_ + (tops_.empty() ? 0 : tops_.back() + lines_.back().height);
}

qreal TextHeights::top_of(qsizetype at) const {
  if (tops_stale_) {
    tops_.resize(lines_.size());
    qreal y = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      tops_[i] = y;
      y += lines_[i].height;
    }
    tops_stale_ = false;
  }
  return tops_.empty() ? 0 : tops_[static_cast<std::size_t>(line_of(at))];
}

qsizetype TextHeights::at_height(qreal y) const {
  top_of(0);
  const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
  const auto line = std::max<std::ptrdiff_t>(0, (after - tops_.begin()) - 1);
  return lines_.empty() ? 0 : lines_[static_cast<std::size_t>(line)].start;
}

}  // namespace quillmark::app
