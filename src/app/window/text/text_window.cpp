/*
 * Keeps a long text in three strings, `above_`, `shown_` and `below_`, and gives the input's
 * document only the middle one. Edits made in the input arrive through contentsChange, are found
 * by comparing the document with `shown_`, and become steps of a history kept here; replace, undo
 * and redo go the other way, from here into the document. Step positions count from the start of
 * the whole text, document positions from the start of `shown_`. Moving the window's ends shifts
 * characters between the strings without changing the text, so it records no step.
 */
#include "app/window/text/text_window.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QTextCursor>

#include "app/window/accessibility/text_changes.hpp"
#include "app/window/text/text_cuts.hpp"
#include "app/window/accessibility/text_selections.hpp"
#include "app/window/text/undoable_edit.hpp"

namespace quillmark::app {

namespace {

bool same(QChar a, QChar b) { return shown_char(a) == shown_char(b); }

// Each input given to a window, by the input.
QHash<const QObject*, TextWindow*>& windows() {
  static QHash<const QObject*, TextWindow*> by_input;
  return by_input;
}

// A text as the document keeps it: a return alone or before a line break is one line break, so
// that every character the window holds stands for one of the document's.
QString with_line_breaks(QString text) {
  if (!text.contains(u'\r')) return text;
  // Pairs go first, or the return and the line feed of each would become two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace

TextWindow::TextWindow(QObject* parent)
    : QObject(parent), heights_([this](qsizetype from, qsizetype to) { return part(from, to); }) {
  connect(&heights_, &TextHeights::changed, this, &TextWindow::heightsChanged);
  // The height above depends on where the window starts.
  connect(this, &TextWindow::changed, this, &TextWindow::heightsChanged);
  // A selection held outside the window changes where the input's own may not.
  connect(this, &TextWindow::changed, this, [this] { selection_may_have_changed(input()); });
}

TextWindow::~TextWindow() { windows().removeIf([this](auto entry) { return entry.value() == this; }); }

TextWindow* TextWindow::windowing(const QObject* input) {
  TextWindow* window = windows().value(input);
  // The input's document goes with it, so a later object at its address is never taken for it.
  const bool given = window != nullptr && window->document_ != nullptr && window->document_->parent() == input;
  return given && window->windowed_ ? window : nullptr;
}

void TextWindow::set_document(QQuickTextDocument* document) {
  if (document_ == document) return;
  windows().removeIf([this](auto entry) { return entry.value() == this; });
  // The input makes its document its own child.
  if (document != nullptr && document->parent() != nullptr) windows().insert(document->parent(), this);
  document_ = document;
  attach(document != nullptr ? document->textDocument() : nullptr);
  emit documentChanged();
}

void TextWindow::attach(QTextDocument* document) {
  if (doc_ != nullptr) {
    disconnect(doc_, nullptr, this, nullptr);
    disconnect(doc_->documentLayout(), nullptr, this, nullptr);
  }
  doc_ = document;
  if (doc_ == nullptr) return;
  connect(doc_, &QTextDocument::contentsChange, this, [this](int at, int, int) {
    if (windowed_ && !applying_) take_edit(at);
  });
  // The input lays its document out anew at a new width.
  connect(doc_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &TextWindow::remeasure);
  // A text given before the input was made.
  if (windowed_) {
    doc_->setUndoRedoEnabled(false);
    // characterCount includes the document's closing paragraph separator, so one less is the last
    // position. The heights are measured after this, with the text in place.
    put_in_document(0, doc_->characterCount() - 1, shown_);
    heights_.measure(*doc_, length());
  }
}

void TextWindow::start(const QString& text, qreal width, qreal height, int pixel_size) {
  per_row_ = text_cuts::per_row_in(width);
  rows_ = text_cuts::rows_in(height, pixel_size);
  const QString whole = with_line_breaks(text);
  // What assistive technology read before, only where it listens.
  const bool told = heard(input());
  QString before;
  if (told)
    before = windowed_ ? whole_text() : (doc_ != nullptr ? doc_->toPlainText() : QString());
  windowed_ = true;
  undo_.clear();
  redo_.clear();
  held_anchor_ = held_caret_ = -1;
  if (doc_ != nullptr) doc_->setUndoRedoEnabled(false);
  show(whole, 0, text_cuts::first_part_end(whole, 0, per_row_, rows_));
  if (doc_ != nullptr) heights_.measure(*doc_, length());
  if (told) tell_text_replaced(input(), before, whole, 0);
}

void TextWindow::stop() {
  if (!windowed_) return;
  // Read from now on is the document, which holds the window.
  const bool told = heard(input());
  const QString before = told ? whole_text() : QString();
  windowed_ = false;
  if (doc_ != nullptr && told) {
    const QString now = doc_->toPlainText();
    tell_text_replaced(input(), before, now, 0);
    text_now_reads(input(), now);
  }
  above_.clear();
  shown_.clear();
  below_.clear();
  undo_.clear();
  redo_.clear();
  held_anchor_ = held_caret_ = -1;
  heights_.clear();
  if (doc_ != nullptr) doc_->setUndoRedoEnabled(true);
  emit changed();
}

void TextWindow::put_in_document(qsizetype from, qsizetype to, const QString& text) {
  if (doc_ == nullptr) return;
  // contentsChange fires during insertText, and without this flag take_edit would run on the
  // window's own writes and could record them as edits made in the input.
  applying_ = true;
  QTextCursor cursor(doc_);
  cursor.setPosition(static_cast<int>(from));
  cursor.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
  cursor.insertText(text);
  applying_ = false;
}

void TextWindow::show(const QString& whole, qsizetype from, qsizetype to) {
  above_ = whole.left(from);
  below_ = whole.mid(to);
  const qsizetype was = doc_ != nullptr ? doc_->characterCount() - 1 : 0;
  shown_ = whole.mid(from, to - from);
  put_in_document(0, was, shown_);
  emit changed();
}

bool TextWindow::appendNext() {
  if (below_.isEmpty()) return false;
  // Takes at least kPart characters up to a line break, or everything when less waits. The part
  // goes in at the end, so places already in the document do not move.
  const qsizetype end = text_cuts::line_end_near(below_, kPart, kPart);
  const QString part = below_.left(end);
  below_.remove(0, end);
  put_in_document(shown_.size(), shown_.size(), part);
  shown_ += part;
  emit changed();
  return true;
}

// How many characters dropStart may take so that at most kCap stay. The cut lies at or after size
// - kCap; one that would empty the window is given as 0.
int TextWindow::startCut() const {
  if (shown_.size() <= kCap) return 0;
  const qsizetype cut = text_cuts::line_end_near(shown_, shown_.size() - kCap, kPart);
  return cut < shown_.size() ? static_cast<int>(cut) : 0;
}

void TextWindow::dropStart(int cut) {
  if (cut <= 0 || cut > shown_.size()) return;
  put_in_document(0, cut, {});
  above_ += shown_.left(cut);
  shown_.remove(0, cut);
  emit changed();
}

// Returns how many characters came in before the old start, which is how far the text already in
// the document has moved.
int TextWindow::prependPrevious() {
  if (above_.isEmpty()) return 0;
  const qsizetype start = text_cuts::cut_before(above_, above_.size() - kPart, kPart);
  const QString part = above_.mid(start);
  above_.truncate(start);
  put_in_document(0, 0, part);
  shown_.prepend(part);
  emit changed();
  return static_cast<int>(part.size());
}

void TextWindow::dropEnd() {
  if (shown_.size() <= kCap) return;
  const qsizetype cut = text_cuts::cut_before(shown_, kCap, kPart);
  if (cut <= 0) return;
  put_in_document(cut, shown_.size(), {});
  below_.prepend(shown_.mid(cut));
  shown_.truncate(cut);
  emit changed();
}

// `at` counts in the whole text. The new window runs from about `rows_` rows before it to about
// `rows_` rows after it, wherever the old one was.
void TextWindow::showAround(int at) {
  const QString whole = whole_text();
  const qsizetype clamped = std::clamp<qsizetype>(at, 0, whole.size());
  show(whole, text_cuts::last_part_start(whole, clamped, per_row_, rows_),
       text_cuts::first_part_end(whole, clamped, per_row_, rows_));
}

int TextWindow::atHeight(qreal y) const {
  return heights_.ready() ? static_cast<int>(heights_.at_height(y)) : 0;
}

void TextWindow::remeasure() {
  // The document's size changes with plain edits too; check measures anew only when the font,
  // width, margin or wrapping differs.
  if (windowed_ && doc_ != nullptr) heights_.check(*doc_);
}

// Finds what the input changed by setting aside the start and tail on which `shown_` and the
// document agree. With 1000 characters above, "abc" turned into "abXc" agrees on 2 and 1, which
// gives a step at 1002 that inserts "X". It does nothing when the two agree throughout, so other
// methods can call it before they start.
void TextWindow::take_edit(qsizetype hint) {
  if (doc_ == nullptr) return;
  const QString now = doc_->toPlainText();
  const auto [common, tail] = agreement_as_shown(shown_, now, hint);
  Step step{above_.size() + common, shown_.mid(common, shown_.size() - common - tail),
            now.mid(common, now.size() - common - tail)};
  if (step.removed.isEmpty() && step.inserted.isEmpty()) return;
  // Only the changed middle is taken from the document; the rest keeps its own characters, such as
  // no-break spaces that toPlainText gives as spaces.
  shown_ = shown_.left(common) + step.inserted + shown_.mid(shown_.size() - tail);
  heights_.edit(step.at, step.removed.size(), step.inserted.size());
  tell_text_change(input(), step.at, step.removed, step.inserted);
  // Up to two characters, so that a surrogate pair still counts as one typed character; an
  // inserted line break is never joined to the typing around it.
  step.typed = (step.removed.isEmpty() && step.inserted.size() <= 2 && !step.inserted.contains(u'\n')) ||
               (step.inserted.isEmpty() && step.removed.size() <= 2);
  record(std::move(step));
  emit changed();
}

void TextWindow::record(Step step) {
  redo_.clear();
  if (!undo_.empty() && step.typed && undo_.back().typed) {
    // Typing on, or removing on with Backspace or Delete, joins the last step as the input's own
    // history does.
    Step& last = undo_.back();
    // "a" at 5 followed by "b" at 6 joins, as 5 + 1 = 6, into "ab" at 5.
    if (last.removed.isEmpty() && step.removed.isEmpty() && last.at + last.inserted.size() == step.at) {
      last.inserted += step.inserted;
      return;
    }
    if (last.inserted.isEmpty() && step.inserted.isEmpty()) {
      // Backspace: removing one character at 4 after a removal at 5 meets it, so the character
      // goes in front. Delete stays at the same place, and its character goes behind.
      if (step.at + step.removed.size() == last.at) {
        last.at = step.at;
        last.removed.prepend(step.removed);
        return;
      }
      if (step.at == last.at) {
        last.removed += step.removed;
        return;
      }
    }
  }
  undo_.push_back(std::move(step));
}

QString TextWindow::clipboardText() const {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard == nullptr ? QString() : clipboard->text();
}

void TextWindow::replace(int from, int to, const QString& text) {
  if (!windowed_) {
    // From now on this history holds the steps, the document's own taken over first.
    windowed_ = true;
    // Must come before setUndoRedoEnabled(false) below, which empties the document's history.
    adopt_history();
    above_.clear();
    below_.clear();
    shown_ = doc_ != nullptr ? doc_->toPlainText() : QString();
    if (doc_ != nullptr) doc_->setUndoRedoEnabled(false);
  }
  // Inactive heights ignore edit, so a text that becomes windowed here is measured whole after the
  // change.
  const bool entering = !heights_.active() && doc_ != nullptr;
  // Brings `shown_` level with the document before `from` and `to` are used as offsets into the
  // whole text.
  take_edit(std::numeric_limits<qsizetype>::max());
  const qsizetype total = length();
  const qsizetype start = std::clamp<qsizetype>(std::min(from, to), 0, total);
  const qsizetype end = std::clamp<qsizetype>(std::max(from, to), start, total);
  Step step{start, whole_text().mid(start, end - start), with_line_breaks(text)};
  if (step.removed.isEmpty() && step.inserted.isEmpty()) return;
  held_anchor_ = held_caret_ = -1;
  apply(step.at, step.removed.size(), step.inserted);
  tell_text_change(input(), step.at, step.removed, step.inserted);
  if (entering) heights_.measure(*doc_, length());
  redo_.clear();
  undo_.push_back(std::move(step));
  emit changed();
}

TextWindow::Step TextWindow::difference(const QString& from, const QString& to) {
  // Both are the document's plain text, where agreeing as shown is being the same.
  const auto [common, tail] = agreement_as_shown(from, to);
  return {common, from.mid(common, from.size() - common - tail), to.mid(common, to.size() - common - tail)};
}

void TextWindow::adopt_history() {
  undo_.clear();
  redo_.clear();
  if (doc_ == nullptr) return;
  // The document's steps read by undoing them all and redoing them: it keeps them as commands
  // of its own that nothing outside can read. What it could redo goes, as the edit that comes
  // now starts a new branch.
  applying_ = true;
  QString at = doc_->toPlainText();
  int steps = 0;
  while (doc_->isUndoAvailable()) {
    doc_->undo();
    ++steps;
    QString earlier = doc_->toPlainText();
    // Going back from "ab" to "a" gives the step that leads forward again: insert "b" at 1.
    Step step = difference(earlier, at);
    // The latest step last, where undo takes it first.
    if (!step.removed.isEmpty() || !step.inserted.isEmpty()) undo_.insert(undo_.begin(), step);
    at = std::move(earlier);
  }
  // `steps` also counts undos that left the plain text the same, so the redos end at the state the
  // document began in.
  for (int i = 0; i < steps; ++i) doc_->redo();
  applying_ = false;
}

// Changes the strings and the document but records nothing; the callers keep the step. An edit
// inside the window is made in place: with 1000 characters above and 500 shown, replacing 10 at
// 1490 ends at 1500 and fits, while 10 at 1495 reach past the window, which is then built anew. An
// insertion longer than kPart also builds it anew.
void TextWindow::apply(qsizetype at, qsizetype length, const QString& text) {
  const qsizetype start = above_.size();
  if (at >= start && at + length <= start + shown_.size() && text.size() <= kPart) {
    put_in_document(at - start, at - start + length, text);
    shown_.replace(at - start, length, text);
    // Comes after the strings have changed, because edit measures at once and reads the new text
    // back through part.
    heights_.edit(at, length, text.size());
    return;
  }
  QString whole = whole_text();
  whole.replace(at, length, text);
  // Around the end of what came in, where the caret goes, as an editor shows a paste's end.
  const qsizetype end = at + text.size();
  show(whole, text_cuts::last_part_start(whole, end, per_row_, rows_),
       text_cuts::first_part_end(whole, end, per_row_, rows_));
  heights_.edit(at, length, text.size());
}

// Moves the last step from one history to the other and applies it, reversed for undo. Returns the
// caret's place in the whole text, or -1 when there is no step. Undoing "ab" typed at 5 gives 5,
// redoing it gives 7.
int TextWindow::step(std::vector<Step>& from, std::vector<Step>& to, bool back) {
  take_edit(std::numeric_limits<qsizetype>::max());
  if (from.empty()) return -1;
  Step step = std::move(from.back());
  from.pop_back();
  // These refer into `step`, so it is moved into `to` only after their last use.
  const QString& out = back ? step.inserted : step.removed;
  const QString& in = back ? step.removed : step.inserted;
  apply(step.at, out.size(), in);
  tell_text_change(input(), step.at, out, in);
  const auto caret = static_cast<int>(step.at + in.size());
  // The next key starts a step of its own.
  step.typed = false;
  to.push_back(std::move(step));
  held_anchor_ = held_caret_ = -1;
  emit changed();
  return caret;
}

int TextWindow::undo() { return step(undo_, redo_, true); }
int TextWindow::redo() { return step(redo_, undo_, false); }

void TextWindow::hold(int anchor, int caret) {
  // Clamping keeps both at 0 or more, as a negative anchor stands for no held selection.
  held_anchor_ = std::clamp(anchor, 0, length());
  held_caret_ = std::clamp(caret, 0, length());
  emit changed();
}

void TextWindow::release() {
  if (held_anchor_ < 0) return;
  held_anchor_ = held_caret_ = -1;
  emit changed();
}

QString TextWindow::whole() {
  if (windowed_) take_edit(std::numeric_limits<qsizetype>::max());
  return windowed_ ? whole_text() : (doc_ != nullptr ? doc_->toPlainText() : QString());
}

bool TextWindow::holds(const QString& text) {
  if (!windowed_) {
    const QString shown = doc_ != nullptr ? doc_->toPlainText() : QString();
    return shown.size() == text.size() && std::equal(shown.begin(), shown.end(), text.begin(), same);
  }
  take_edit(std::numeric_limits<qsizetype>::max());
  const QString given = with_line_breaks(text);
  // Equal lengths also keep the index into `given` in range below.
  if (given.size() != length()) return false;
  qsizetype at = 0;
  for (const QString* part : {&above_, &shown_, &below_}) {
    for (const QChar c : *part) {
      if (!same(c, given[at++])) return false;
    }
  }
  return true;
}

// Joins only the pieces the range touches. With 10 characters above and 20 shown, 8 to 15 takes 2
// from offset 8 of `above_` and 5 from the start of `shown_`.
QString TextWindow::part(qsizetype from, qsizetype to) const {
  from = std::clamp<qsizetype>(from, 0, length());
  to = std::clamp<qsizetype>(to, from, length());
  QString text;
  text.reserve(to - from);
  qsizetype start = 0;
  for (const QString* piece : {&above_, &shown_, &below_}) {
    const qsizetype end = start + piece->size();
    if (from < end && to > start) {
      const qsizetype in = std::max(from, start) - start;
      text += QStringView(*piece).mid(in, std::min(to, end) - start - in);
    }
    start = end;
  }
  return text;
}

void TextWindow::copy(int from, int to) {
  take_edit(std::numeric_limits<qsizetype>::max());
  const qsizetype start = std::clamp<qsizetype>(std::min(from, to), 0, length());
  const qsizetype end = std::clamp<qsizetype>(std::max(from, to), start, length());
  QString text = whole_text().mid(start, end - start);
  // The clipboard gets the characters as the input shows them; an empty range leaves it as it was.
  for (QChar& c : text) c = shown_char(c);
  if (text.isEmpty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

}  // namespace quillmark::app
