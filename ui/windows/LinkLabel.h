#pragma once
// TLinkLabel: a text that acts as a link, as the info window's web address does. A left click
// activates it, and so do Enter and Space when it has the keyboard (Tab reaches it); the pointer
// turns into a hand over it. To assistive technology it is a link whose action "Press" activates
// it (TLinkLabelAccessible, made by the application's accessible factory).

#include <QAccessibleWidget>
#include <QLabel>

class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void Activated();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// (QAccessibleWidget is the action interface already.)
class TLinkLabelAccessible : public QAccessibleWidget {
 public:
  explicit TLinkLabelAccessible(TLinkLabel* link);

  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;
};
