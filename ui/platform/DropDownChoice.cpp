/*
 * Keeps a combo box's accessible description in step with its current choice, and speaks a new
 * choice while the box has the keyboard.
 */
#include "ui/platform/DropDownChoice.h"

#include <QComboBox>
#include <QPointer>

#include "ui/platform/Announcer.h"

namespace {

QString Choice(const QComboBox* box) {
  return box->currentIndex() >= 0 ? box->currentText() : box->placeholderText().trimmed();
}

void Describe(QComboBox* box, const QString& purpose) {
  box->setAccessibleDescription(purpose.isEmpty() ? Choice(box) : Choice(box) + QStringLiteral(". ") + purpose);
}

}  // namespace

void SayChoices(QComboBox* box, const QString& purpose, TAnnouncer* announcer) {
  Describe(box, purpose);
  QObject::connect(box, &QComboBox::currentIndexChanged, box,
                   [box, purpose, announcer = QPointer<TAnnouncer>(announcer)] {
                     Describe(box, purpose);
                     // The description was renewed above either way; speech needs both the focus
                     // and an announcer that still exists.
                     if (announcer && box->hasFocus()) announcer->Announce(Choice(box));
                   });
}
