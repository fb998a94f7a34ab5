#pragma once
// What assistive technology reads of a one-line edit (the date, km, workshop ID, the gateway's
// address): its text as the screen shows it, its caret and selection, and its text attributes as
// one run over the whole text. Qt's own interface gives each character a run of its own that ends
// where it begins, and Orca, which speaks a line run by run, then leaves out the last character:
// "15.12.201" for 15.12.2019. The text can be changed through the interface as by typing.
//
// Made by the application's accessible factory (ui/app/AccessibleFactory) for every QLineEdit.

#include <QAccessibleWidget>

class QLineEdit;

class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit TLineEditAccessible(QLineEdit* edit);

  QLineEdit* Edit() const;

  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleTextInterface
  void addSelection(int startOffset, int endOffset) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;
  int cursorPosition() const override;
  QRect characterRect(int offset) const override;
  int selectionCount() const override;
  int offsetAtPoint(const QPoint& point) const override;
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  void removeSelection(int selectionIndex) override;
  void setCursorPosition(int position) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  void scrollToSubstring(int startIndex, int endIndex) override;

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;
};
