/*
 * Turns EditableText calls into replace_text and clipboard accesses, and replies with whether the
 * edit went through; CopyText alone gets an empty reply. Arguments are read by position, and the
 * clipboard is the one QGuiApplication gives. A member not handled here is sent no reply, and the
 * false returned lets the caller pass it on.
 */
#include "app/window/accessibility/atspi_editing.hpp"

#include <algorithm>

#include <QAccessible>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

#include "app/window/accessibility/text_editing.hpp"

namespace quillmark::app {

namespace {

const QString kEditableText = QStringLiteral("org.a11y.atspi.EditableText");

QString clipboard_text() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? clipboard->text() : QString();
}

void set_clipboard(const QString& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

}  // namespace

bool answer_editable_text(QAccessibleInterface* face, const QDBusMessage& message,
                          const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != kEditableText)
    return false;
  const QList<QVariant> arguments = message.arguments();
  // A missing argument, or one that is no number, counts as 0: value() gives an invalid QVariant
  // past the end of the list.
  const auto number = [&arguments](int at) { return arguments.value(at).toInt(); };
  const QString& member = message.member();
  // A stretch given either way round.
  const int from = std::min(number(0), number(1));
  // Arguments 7 and 3 give the stretch 3 to 7. Only the delete, cut and copy branches use it.
  const int to = std::max(number(0), number(1));
  bool done = false;
  if (member == QLatin1String("SetTextContents")) {
    done = replace_text(face, 0, -1, arguments.value(0).toString());
  } else if (member == QLatin1String("InsertText")) {
    const QString text = arguments.value(1).toString();
    // The length of the text to put in, of the text given; any other asks for all of it.
    const int length = number(2);
    // Of "abcd", a length of 2 puts in "ab", while -1 or 9 puts in "abcd".
    done = replace_text(face, number(0), number(0),
                        length >= 0 && length < text.size() ? text.left(length) : text);
  } else if (member == QLatin1String("DeleteText")) {
    done = replace_text(face, from, to, QString());
  } else if (member == QLatin1String("CutText")) {
    // Read before the edit, which takes the stretch away. Where editable_input finds nothing to
    // edit, the text stays empty and the cut is answered with false.
    const QString text = editable_input(face) ? text_between(face, from, to) : QString();
    // A cut the input refuses leaves the clipboard as it was.
    done = !text.isEmpty() && replace_text(face, from, to, QString());
    if (done) set_clipboard(text);
  } else if (member == QLatin1String("PasteText")) {
    const QString text = clipboard_text();
    // An empty clipboard is answered with false, the input untouched.
    done = !text.isEmpty() && replace_text(face, number(0), number(0), text);
  } else if (member == QLatin1String("CopyText")) {
    // Answered with nothing, as the interface has it.
    const QString text = text_between(face, from, to);
    if (!text.isEmpty()) set_clipboard(text);
    return connection.send(message.createReply());
  } else {
    return false;
  }
  return connection.send(message.createReply(QVariant(done)));
}

}  // namespace quillmark::app
