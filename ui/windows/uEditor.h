#pragma once
// TFEditor: the modeless editor of one service entry. "Add" opens it on a new entry, "Edit" on an
// entry of the history (held as a QPersistentModelIndex, which follows its row while the list
// changes). It keeps the procedures as values, builds the entry's fields from its own state, and
// hands them on through its signals; it never touches the history itself.
//
// Its parts, each in a file of its own: the controls and their places (EditorLayout.cpp), the
// procedures list (ProcedureList), and the entry's rules as pure functions (EditorEntry).

#include <QPersistentModelIndex>
#include <QWidget>
#include <vector>

#include "history/ServiceRecord.h"
#include "ui/windows/EditorEntry.h"

class QComboBox;
class TDateField;
class QGroupBox;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class TAnnouncer;
class TProcedureList;

class TFEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TFEditor(QWidget* owner);

  // "Add": a new entry. "Edit": the entry at `entry`, loaded from its bytes. When the editor is
  // open on another entry and holds changes, the user is asked first whether to give them up;
  // "No" keeps the editor on what it holds. Opening it again on what it edits brings it to the front.
  // An entry the editor cannot show (a stored date that is no calendar date, or one outside the
  // date picker's range) is refused with the error report before anything changes: the editor
  // stays exactly as it was, open on what it held or closed.
  void EditNew();
  void EditEntry(const QPersistentModelIndex& entry, const TBuffer& bytes);

 signals:
  // "OK": the fields of a new entry, or of the entry the editor was opened on (whose index is no
  // longer valid when that entry went meanwhile).
  void EntryAdded(const TServiceFields& fields);
  void EntryEdited(const QPersistentModelIndex& entry, const TServiceFields& fields);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls (EditorLayout.cpp).
  void CreateControls();
  void CreateGeneralInformation();
  void CreateAddGroup();
  void CreateProcedureList();
  void SetFocusOrder();
  void PlaceResizingControls();

  void FormShow();
  void LoadEntry();
  void btnProcADDClick();
  void Delete1Click();
  void btnSAVEClick();
  // The fields as they stand, as the entry to store, or the km text's refusal.
  std::variant<TServiceFields, TEntryRefusal> StoreEntry() const;
  void btnCancelClick();

  // Shows why what the fields hold is refused, and gives the keyboard to the field to correct.
  void Refuse(const TEntryRefusal& refusal);
  // Whether the editor may leave what it holds for another entry: without changes it may; with
  // changes the user decides.
  bool MayLeave(const QString& question);
  void Begin();       // starts the use set up in use_ and entry_: an open editor starts it at once
  void ClearInput();  // procedures, km, workshop ID and count; the rest is kept for the next use
  void ShowProcedures();
  TEditorFields Fields() const;

  enum class TUse { NewEntry, ExistingEntry };
  TUse use_ = TUse::NewEntry;
  QPersistentModelIndex entry_;  // the edited entry, for ExistingEntry
  TBuffer loaded_;               // its bytes when the editor was opened on it
  std::vector<TProcedureRow> procedures_;
  TEditorFields shownFields_;          // the fields as the current use began
  bool addReachedByKeyboard_ = false;  // "ADD" got the keyboard by Tab, not by a click

  QGroupBox* grpMain = nullptr;
  TDateField* dtp1 = nullptr;
  QComboBox* cbbSVCStatus = nullptr;
  QLineEdit* edtKMStand = nullptr;
  QComboBox* cbbWorkshopTYP = nullptr;
  QLineEdit* edtWorkshopID = nullptr;
  QLineEdit* edtSVCCount = nullptr;
  QGroupBox* grpAdd = nullptr;
  QComboBox* cbbProcTYP = nullptr;
  QComboBox* cbbPROCStatus = nullptr;
  QPushButton* btnProcADD = nullptr;
  TProcedureList* lvProcedures = nullptr;
  QMenu* pmEditor = nullptr;
  QAction* Delete1 = nullptr;
  QPushButton* btnSAVE = nullptr;
  QPushButton* btnCancel = nullptr;
  TAnnouncer* announcer_ = nullptr;  // says a drop-down list's new choice and what "ADD" added
};
