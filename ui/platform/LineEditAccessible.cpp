/*
 * Answers assistive technology's questions about a QLineEdit straight from the widget, and keeps
 * no copy of its text, caret or selection. Qt asks interface_cast for the text and editing
 * interfaces, then calls their methods. Offsets count characters of the displayed text, end
 * offsets are exclusive, and 0 is the one valid selection index. Insertion and deletion both go
 * through replaceText, which leaves a read-only edit alone.
 */
#include "ui/platform/LineEditAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

TLineEditAccessible::TLineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* TLineEditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

QString TLineEditAccessible::text(QAccessible::Text t) const {
  // The value is given only where the edit shows its text openly; the offset-based text below
  // reads displayText, which holds mask characters or nothing for a password.
  if (t == QAccessible::Value) return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
  QString text = QAccessibleWidget::text(t);
  // An edit without a name of its own or a label is named by its cue text, as Qt names it.
  if (t == QAccessible::Name && text.isEmpty()) text = Edit()->placeholderText();
  return text;
}

void TLineEditAccessible::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value) {
    QAccessibleWidget::setText(t, text);
    return;
  }
  // QLineEdit::setText changes a read-only edit too, so the check has to be made here.
  if (!Edit()->isReadOnly()) Edit()->setText(text);
}

QAccessible::State TLineEditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (Edit()->isReadOnly()) {
    state.readOnly = true;
  } else {
    state.editable = true;
  }
  state.selectableText = true;
  if (Edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
  return state;
}

void* TLineEditAccessible::interface_cast(QAccessible::InterfaceType t) {
  // Each base class has its own address within the object, so the pointer is cast to the interface
  // asked for before it becomes a void pointer.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

// A line edit holds one selection, so adding one replaces it.
void TLineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

QString TLineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // No attributes, over the whole text: one run.
  Q_UNUSED(offset);
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

int TLineEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

QRect TLineEditAccessible::characterRect(int offset) const {
  // Where the character lies on the screen, from the text's start in the edit (a text scrolled
  // sideways in a narrow edit is not taken into account).
  const QString shown = Edit()->displayText();
  if (offset < 0 || offset >= shown.size()) return {};
  QStyleOptionFrame option;
  option.initFrom(Edit());
  const QRect contents = Edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Edit());
  const QFontMetrics metrics(Edit()->font());
  // The width of what stands before the character: for offset 3 in "15.12.2019", that of "15.".
  const int x = contents.left() + metrics.horizontalAdvance(shown.left(offset));
  const QRect local(x, contents.top(), metrics.horizontalAdvance(shown.at(offset)), contents.height());
  return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int TLineEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

int TLineEditAccessible::offsetAtPoint(const QPoint& point) const {
  return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void TLineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
  *startOffset = Edit()->selectionStart();
  *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

QString TLineEditAccessible::text(int startOffset, int endOffset) const {
  const QString shown = Edit()->displayText();
  // The start is clamped first, being the lower bound for the end. With ten characters, -2 to 4
  // gives 0 to 4, 6 to -1 gives the last four, and 8 to 3 gives an empty text.
  startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
  endOffset = endOffset < 0 ? static_cast<int>(shown.size())
                            : std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
  return shown.mid(startOffset, endOffset - startOffset);
}

int TLineEditAccessible::characterCount() const { return static_cast<int>(Edit()->displayText().size()); }

void TLineEditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Edit()->deselect();
}

void TLineEditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

void TLineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  Edit()->setSelection(startOffset, endOffset - startOffset);
}

void TLineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
  Q_UNUSED(startIndex);
  // The edit scrolls to keep its caret in view, so moving the caret brings the range's end into
  // sight.
  Edit()->setCursorPosition(endIndex);
}

void TLineEditAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

// Equal offsets select nothing, so the text goes in at the caret, which is set to offset.
void TLineEditAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void TLineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (Edit()->isReadOnly()) return;
  // As typed over a selection: the edit's validator, mask and length limit apply.
  Edit()->setSelection(startOffset, endOffset - startOffset);
  Edit()->insert(text);
}
