#include "ui/windows/uEditor.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "history/CodeTables.h"
#include "history/RecordTexts.h"
#include "ui/platform/Announcer.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/windows/DateField.h"
#include "ui/windows/ProcedureList.h"
#include "ui/windows/WindowPlacement.h"

TFEditor::TFEditor(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName(QStringLiteral("TFEditor"));
  setWindowTitle(tr("Service Entry Editor"));
  CreateControls();
}

void TFEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (btnCancel) PlaceResizingControls();
}

void TFEditor::keyPressEvent(QKeyEvent* event) {
  // What the controls leave alone: Enter is "OK" (the editor's one default button), and on a
  // button that has the keyboard it presses that button, as in any dialog: "Cancel", and "ADD" when
  // Tab brought the keyboard there. After a click on "ADD", which leaves the keyboard on it, Enter
  // is still "OK": the same procedure is not added a second time. Space presses whichever button
  // has the focus. Escape is "Cancel".
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (focusWidget() == btnCancel) {
        btnCancel->click();
      } else if (focusWidget() == btnProcADD && addReachedByKeyboard_) {
        btnProcADD->click();
      } else {
        btnSAVE->click();
      }
      return;
    case Qt::Key_Escape:
      btnCancel->click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool TFEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == btnProcADD && event->type() == QEvent::FocusIn) {
    // The keyboard came by Tab, or by a click; a message box that gives it back changes neither.
    switch (static_cast<QFocusEvent*>(event)->reason()) {
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
        addReachedByKeyboard_ = true;
        break;
      case Qt::MouseFocusReason:
        addReachedByKeyboard_ = false;
        break;
      default:
        break;
    }
  }
  // A click on it, also while it has the keyboard, makes Enter "OK" again.
  if (watched == btnProcADD && event->type() == QEvent::MouseButtonPress) addReachedByKeyboard_ = false;
  return QWidget::eventFilter(watched, event);
}

void TFEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window system's own shows (after a minimise) are not a new use of the editor.
  if (!event->spontaneous()) FormShow();
}

void TFEditor::EditNew() {
  if (isVisible() && use_ != TUse::NewEntry &&
      !MayLeave(tr("The entry in the editor has changes that are not stored yet. "
                   "Give them up and add a new entry?"))) {
    ShowModeless(this);
    return;
  }
  const bool sameUse = isVisible() && use_ == TUse::NewEntry;
  use_ = TUse::NewEntry;
  entry_ = QPersistentModelIndex();
  loaded_.clear();
  if (!sameUse) Begin();
  ShowModeless(this);
}

void TFEditor::EditEntry(const QPersistentModelIndex& entry, const TBuffer& bytes) {
  // Refused before anything changes: never half-loaded, never in place of what the editor holds.
  if (const QString refusal = RefusalToShow(bytes, dtp1->Minimum(), dtp1->Maximum()); !refusal.isEmpty()) {
    ShowErrorReport(refusal);
    return;
  }
  const bool sameUse = isVisible() && use_ == TUse::ExistingEntry && entry_.isValid() && entry_ == entry;
  if (isVisible() && !sameUse &&
      !MayLeave(tr("The entry in the editor has changes that are not stored yet. "
                   "Give them up and edit the other entry?"))) {
    ShowModeless(this);
    return;
  }
  if (!sameUse) {
    use_ = TUse::ExistingEntry;
    entry_ = entry;
    loaded_ = bytes;
    Begin();
  }
  ShowModeless(this);
}

bool TFEditor::MayLeave(const QString& question) {
  if (Fields() == shownFields_) return true;
  ShowModeless(this);  // the user sees what would be given up
  return AskYesNo(question);
}

void TFEditor::Begin() {
  // A hidden editor begins when it is shown (FormShow); an open one gives up what it held and
  // begins at once.
  if (!isVisible()) return;
  ClearInput();
  FormShow();
}

void TFEditor::FormShow() {
  procedures_.clear();
  ShowProcedures();
  shownFields_ = Fields();
  if (use_ == TUse::ExistingEntry) LoadEntry();
  // Every use starts on the first field, wherever the keyboard was when the editor last closed.
  dtp1->setFocus(Qt::TabFocusReason);
}

void TFEditor::LoadEntry() {
  const TBuffer& rec = loaded_;
  // What cannot be shown never gets here (EditEntry refused it); nothing is loaded of it, nor of
  // an entry without procedures.
  if (!IsWellFormedRecord(rec) || ProcCount(rec) == 0 ||
      !RefusalToShow(rec, dtp1->Minimum(), dtp1->Maximum()).isEmpty()) {
    return;
  }
  dtp1->SetDate(QDate(Year(rec), Month(rec), Day(rec)));
  edtKMStand->setText(QString::fromStdString(KMText(rec)));
  cbbWorkshopTYP->setCurrentIndex(WorkshopTypeListPosition(WorkshopTYP(rec)));
  edtWorkshopID->setText(QString::fromStdString(WorkshopIDText(rec)));
  cbbSVCStatus->setCurrentIndex(ServiceStatusListPosition(SVCStatus(rec)));
  procedures_ = ProcedureRowsOf(rec);
  ShowProcedures();
  shownFields_ = Fields();
}

void TFEditor::ShowProcedures() {
  lvProcedures->ShowRows(procedures_);
  edtSVCCount->setText(QString::number(procedures_.size()));
}

TEditorFields TFEditor::Fields() const {
  return {dtp1->Text(),
          dtp1->Date(),
          edtKMStand->text(),
          edtWorkshopID->text(),
          cbbWorkshopTYP->currentIndex(),
          cbbSVCStatus->currentIndex(),
          procedures_};
}

void TFEditor::btnProcADDClick() {
  const std::optional<TProcedureRow> added =
      ProcedureToAdd(procedures_.size(), cbbProcTYP->currentIndex(), cbbPROCStatus->currentIndex());
  if (!added) return;
  if (procedures_.size() >= kMaxProcedures) {
    ShowMessage(tr("An entry holds at most 255 procedures: this one is full, so no procedure was added."));
    return;
  }
  procedures_.push_back(*added);
  ShowProcedures();
  announcer_->Announce(tr("Added %1, %2; procedures: %3")
                           .arg(cbbProcTYP->currentText(), cbbPROCStatus->currentText())
                           .arg(procedures_.size()));
}

void TFEditor::Delete1Click() {
  const int row = lvProcedures->SelectedRow();
  if (row < 0 || procedures_.empty()) return;
  // The other rows keep their numbers: "#" is not numbered again.
  procedures_.erase(procedures_.begin() + row);
  ShowProcedures();
}

void TFEditor::btnSAVEClick() {
  if (const std::optional<TEntryRefusal> refusal = RefusalOfFields(Fields())) {
    Refuse(*refusal);
    return;
  }
  const std::variant<TServiceFields, TEntryRefusal> stored = StoreEntry();
  if (const TEntryRefusal* refusal = std::get_if<TEntryRefusal>(&stored)) {
    Refuse(*refusal);
    return;
  }
  hide();
  if (use_ == TUse::NewEntry) {
    emit EntryAdded(std::get<TServiceFields>(stored));
  } else {
    emit EntryEdited(entry_, std::get<TServiceFields>(stored));
  }
  ClearInput();
}

std::variant<TServiceFields, TEntryRefusal> TFEditor::StoreEntry() const { return EntryOfFields(Fields()); }

void TFEditor::Refuse(const TEntryRefusal& refusal) {
  if (refusal.shown == TEntryRefusal::Shown::ErrorReport) {
    ShowErrorReport(refusal.text);
  } else {
    ShowMessage(refusal.text);
  }
  switch (refusal.focus) {
    case TEntryRefusal::Field::Date:
      dtp1->setFocus();
      break;
    case TEntryRefusal::Field::KM:
      edtKMStand->setFocus();
      break;
    case TEntryRefusal::Field::WorkshopID:
      edtWorkshopID->setFocus();
      break;
    case TEntryRefusal::Field::None:
      break;
  }
}

void TFEditor::btnCancelClick() {
  ClearInput();
  hide();
}

void TFEditor::ClearInput() {
  procedures_.clear();
  ShowProcedures();
  edtKMStand->clear();
  edtWorkshopID->clear();
}
