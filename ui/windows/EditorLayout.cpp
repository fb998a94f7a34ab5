#include "ui/windows/uEditor.h"

// The editor's controls and their places: the group "General Information", the group "Add", the
// procedures list, "OK" and "Cancel", each field named by its label for screen readers, and the
// keyboard's order through them.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "book/CodeTexts.h"
#include "history/CodeTables.h"
#include "ui/platform/Announcer.h"
#include "ui/platform/DropDownChoice.h"
#include "ui/platform/Icons.h"
#include "ui/windows/DateField.h"
#include "ui/windows/ProcedureList.h"

namespace {

constexpr int kClientWidth = 465;
constexpr int kClientHeight = 470;
constexpr int kFieldHeight = 22;
constexpr int kButtonHeight = 25;
constexpr int kKMStandMaxLength = 7;
constexpr int kWorkshopIDMaxLength = 7;

const QDate kInitialDate(2019, 12, 15);
// The range of dates the picker shows; a stored date outside it cannot be loaded.
const QDate kFirstPickerDate(1601, 1, 1);
const QDate kLastPickerDate(9999, 12, 31);

template <std::size_t N>
void AddItems(QComboBox* box, const std::array<std::string_view, N>& items) {
  for (std::string_view item : items) box->addItem(CodeText(item));
}

template <std::size_t N>
void AddItems(QComboBox* box, const std::array<TProcedureType, N>& types) {
  for (const TProcedureType& type : types) box->addItem(CodeText(type.name));
}

QLabel* Label(const QString& text, QWidget* parent, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, kFieldHeight);
  return label;
}

// The field a label names: the label takes it as its buddy (assistive technology then reads the
// label as the field's "labelled by"), and the field takes the label's words as its name, and a
// description where the label alone says too little.
void NameAfter(QLabel* label, QWidget* field, const QString& description = {}) {
  label->setBuddy(field);
  field->setAccessibleName(label->text());
  field->setAccessibleDescription(description);
  // A drop-down list's open list is read on its own: it says whose choices it shows.
  if (auto* box = qobject_cast<QComboBox*>(field)) box->view()->setAccessibleName(label->text());
}

QComboBox* DropDown(QWidget* parent, const char* name, const QString& cue) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(false);
  box->setPlaceholderText(cue);
  return box;
}

}  // namespace

void TFEditor::CreateControls() {
  // Never smaller than the window that shows every control; taller shows more procedures, wider
  // would only show empty space.
  setMinimumSize(kClientWidth, kClientHeight);
  setMaximumWidth(kClientWidth);
  resize(kClientWidth, kClientHeight);
  CreateGeneralInformation();
  CreateAddGroup();
  CreateProcedureList();
  announcer_ = new TAnnouncer(this);
  for (QComboBox* box : {cbbSVCStatus, cbbWorkshopTYP, cbbProcTYP, cbbPROCStatus}) {
    SayChoices(box, box->accessibleDescription(), announcer_);
  }

  btnSAVE = new QPushButton(QStringLiteral("OK"), this);
  btnSAVE->setObjectName(QStringLiteral("btnSAVE"));
  btnSAVE->setDefault(true);  // Enter is "OK"
  btnCancel = new QPushButton(tr("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  PlaceResizingControls();
  connect(btnSAVE, &QPushButton::clicked, this, &TFEditor::btnSAVEClick);
  connect(btnCancel, &QPushButton::clicked, this, &TFEditor::btnCancelClick);
  SetFocusOrder();
}

void TFEditor::CreateGeneralInformation() {
  grpMain = new QGroupBox(tr("General Information"), this);
  grpMain->setObjectName(QStringLiteral("grpMain"));
  grpMain->setGeometry(8, 6, kClientWidth - 16, 118);
  constexpr int kRows[] = {22, 54, 86};
  constexpr int kLeftLabel = 10, kLeftField = 78, kLeftFieldWidth = 130;
  constexpr int kRightLabel = 228, kRightField = 322, kRightFieldWidth = 117;

  QLabel* date = Label(tr("DATE"), grpMain, kLeftLabel, kRows[0], 64);
  dtp1 = new TDateField(grpMain);
  dtp1->setObjectName(QStringLiteral("dtp1"));
  dtp1->SetRange(kFirstPickerDate, kLastPickerDate);
  dtp1->SetDate(kInitialDate);
  dtp1->setGeometry(kLeftField, kRows[0], kLeftFieldWidth, kFieldHeight);
  date->setBuddy(dtp1);
  dtp1->SetAccessibleName(date->text(), tr("Day, month and year, as DD.MM.YYYY"));

  QLabel* km = Label(tr("KM Stand"), grpMain, kLeftLabel, kRows[1], 64);
  edtKMStand = new QLineEdit(grpMain);
  edtKMStand->setObjectName(QStringLiteral("edtKMStand"));
  edtKMStand->setMaxLength(kKMStandMaxLength);
  edtKMStand->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtKMStand));
  edtKMStand->setPlaceholderText(tr("Car milage in km"));
  edtKMStand->setGeometry(kLeftField, kRows[1], kLeftFieldWidth, kFieldHeight);
  NameAfter(km, edtKMStand, tr("The car's mileage in km: digits only, at most 7"));

  QLabel* workshop = Label(tr("Workshop"), grpMain, kLeftLabel, kRows[2], 64);
  edtWorkshopID = new QLineEdit(grpMain);
  edtWorkshopID->setObjectName(QStringLiteral("edtWorkshopID"));
  edtWorkshopID->setMaxLength(kWorkshopIDMaxLength);
  edtWorkshopID->setPlaceholderText(tr("WORKSHOP ID"));
  edtWorkshopID->setGeometry(kLeftField, kRows[2], kLeftFieldWidth, kFieldHeight);
  NameAfter(workshop, edtWorkshopID, tr("The workshop's ID, at most 7 characters"));

  QLabel* serviceStatus = Label(tr("Service Status"), grpMain, kRightLabel, kRows[0], 90);
  cbbSVCStatus = DropDown(grpMain, "cbbSVCStatus", tr("STATUS"));
  AddItems(cbbSVCStatus, kServiceStatusItems);
  cbbSVCStatus->setCurrentIndex(0);
  cbbSVCStatus->setGeometry(kRightField, kRows[0], kRightFieldWidth, kFieldHeight);
  NameAfter(serviceStatus, cbbSVCStatus);

  QLabel* workshopType = Label(tr("Workshop type"), grpMain, kRightLabel, kRows[1], 90);
  cbbWorkshopTYP = DropDown(grpMain, "cbbWorkshopTYP", tr("WORKSHOP TYPE"));
  AddItems(cbbWorkshopTYP, kWorkshopTypeItems);
  cbbWorkshopTYP->setCurrentIndex(0);
  cbbWorkshopTYP->setGeometry(kRightField, kRows[1], kRightFieldWidth, kFieldHeight);
  NameAfter(workshopType, cbbWorkshopTYP);

  QLabel* count = Label(tr("Procedure Count"), grpMain, kRightLabel, kRows[2], 90);
  edtSVCCount = new QLineEdit(QStringLiteral("0"), grpMain);
  edtSVCCount->setObjectName(QStringLiteral("edtSVCCount"));
  edtSVCCount->setReadOnly(true);
  // Only digits could be typed, two at most; a count of 100 or more still shows in full, so the
  // limit is not the field's maximum length, which would cut the count shown.
  edtSVCCount->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtSVCCount));
  edtSVCCount->setGeometry(kRightField, kRows[2], 40, kFieldHeight);
  NameAfter(count, edtSVCCount);
}

void TFEditor::CreateAddGroup() {
  grpAdd = new QGroupBox(tr("Add"), this);
  grpAdd->setObjectName(QStringLiteral("grpAdd"));
  grpAdd->setGeometry(8, 130, kClientWidth - 16, 88);

  QLabel* type = Label(tr("Type"), grpAdd, 10, 22, 36);
  cbbProcTYP = DropDown(grpAdd, "cbbProcTYP", tr("Procedure TYPE"));
  AddItems(cbbProcTYP, kProcedureTypes);
  cbbProcTYP->setCurrentIndex(-1);
  cbbProcTYP->setGeometry(48, 22, 200, kFieldHeight);
  NameAfter(type, cbbProcTYP, tr("The procedure to add"));

  QLabel* status = Label(tr("Status"), grpAdd, 268, 22, 44);
  cbbPROCStatus = DropDown(grpAdd, "cbbPROCStatus", tr("Procedure STATUS\r\n"));
  AddItems(cbbPROCStatus, kProcedureStatusItems);
  cbbPROCStatus->setCurrentIndex(0);
  cbbPROCStatus->setGeometry(314, 22, 125, kFieldHeight);
  NameAfter(status, cbbPROCStatus, tr("The status of the procedure to add"));

  btnProcADD = new QPushButton(tr("ADD"), grpAdd);
  btnProcADD->setObjectName(QStringLiteral("btnProcADD"));
  btnProcADD->setGeometry(314, 54, 125, kButtonHeight);
  btnProcADD->setAccessibleDescription(tr("Adds the procedure with its status to the list"));
  btnProcADD->setAutoDefault(false);     // "OK" is the one default button
  btnProcADD->installEventFilter(this);  // how the keyboard came to it (keyPressEvent)
  connect(btnProcADD, &QPushButton::clicked, this, &TFEditor::btnProcADDClick);
}

void TFEditor::CreateProcedureList() {
  lvProcedures = new TProcedureList(this);
  lvProcedures->setObjectName(QStringLiteral("lvProcedures"));
  pmEditor = new QMenu(this);
  pmEditor->setObjectName(QStringLiteral("pmEditor"));
  Delete1 = pmEditor->addAction(TarveloIcon(TIconId::Delete), tr("Delete"));
  Delete1->setObjectName(QStringLiteral("Delete1"));
  connect(Delete1, &QAction::triggered, this, &TFEditor::Delete1Click);
  lvProcedures->SetContextMenu(pmEditor);
}

void TFEditor::PlaceResizingControls() {
  // The procedures list takes the height the window has; "OK" and "Cancel" stay in its corner.
  constexpr int kListTop = 226, kMargin = 8, kGap = 6, kButtonWidth = 75;
  const int bottom = height() - kMargin - kButtonHeight;
  lvProcedures->setGeometry(kMargin, kListTop, width() - 2 * kMargin, bottom - kMargin - kListTop);
  btnSAVE->setGeometry(width() - kMargin - kButtonWidth - kGap - kButtonWidth, bottom, kButtonWidth, kButtonHeight);
  btnCancel->setGeometry(width() - kMargin - kButtonWidth, bottom, kButtonWidth, kButtonHeight);
}

void TFEditor::SetFocusOrder() {
  // As the fields read: the left column's date and km, the workshop, the service status, then the
  // procedure to add, the list, and the buttons. The procedure count is only shown.
  edtSVCCount->setFocusPolicy(Qt::NoFocus);
  const QList<QWidget*> order = {dtp1,          edtKMStand, cbbWorkshopTYP, edtWorkshopID, cbbSVCStatus, cbbProcTYP,
                                 cbbPROCStatus, btnProcADD, lvProcedures,   btnSAVE,       btnCancel};
  for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}
