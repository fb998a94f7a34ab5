#include "ui/windows/uMain.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStatusBar>
#include <QTreeView>
#include <QUndoStack>

#include "ui/models/EntriesModel.h"
#include "ui/windows/HeaderBar.h"
#include "ui/models/HistoryDocument.h"
#include "ui/platform/Announcer.h"
#include "ui/platform/CurrentRowFocus.h"
#include "ui/platform/Icons.h"
#include "ui/platform/KeyboardContextMenu.h"
#include "ui/models/ProceduresModel.h"
#include "ui/windows/WindowPlacement.h"

namespace {

constexpr int kClientWidth = 1019;
constexpr int kClientHeight = 550;
constexpr int kHeaderBarHeight = 33;
constexpr int kStatusBarHeight = 19;
constexpr int kStatusPanelWidth = 200;
constexpr int kEntriesListWidth = 649;

struct TSectionSpec {
  const char* caption;
  int width;
  bool fixedWidth;
  TIconId icon;
};
constexpr TSectionSpec kSections[] = {
    {QT_TRANSLATE_NOOP("TFMain", "Open"), 75, true, TIconId::Open},
    {QT_TRANSLATE_NOOP("TFMain", "Save As"), 90, true, TIconId::SaveAs},
    {QT_TRANSLATE_NOOP("TFMain", "Clear"), 90, false, TIconId::Clear},
    {QT_TRANSLATE_NOOP("TFMain", "Read from car"), 120, false, TIconId::ReadFromCar},
    {QT_TRANSLATE_NOOP("TFMain", "Write to car"), 120, false, TIconId::WriteToCar},
    {QT_TRANSLATE_NOOP("TFMain", "Info / Help"), 120, true, TIconId::InfoHelp},
};
// Room beside a section's caption: the icon, the gap after it and the frame.
constexpr int kSectionPadding = 40;

// "#" is as wide as it takes to show five digits whole (a history of up to 99,999 entries); the
// other columns share the rest in these proportions, leaving room for the vertical scroll bar that
// a long list shows.
constexpr int kEntryColumnWidths[] = {35, 120, 100, 120, 100, 120, 35};
constexpr const char* kWidestEntryNumber = "99999";
constexpr int kProcedureColumnWidths[] = {35, 200, 120};

// The keys of the header bar's commands: the platform's standard ones where there is one.
QKeySequence SectionShortcut(THeaderSection section) {
  switch (section) {
    case THeaderSection::Open:
      return QKeySequence::Open;
    case THeaderSection::SaveAs:
      return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);  // not every platform has one
    case THeaderSection::Clear:
      return QKeySequence(Qt::CTRL | Qt::Key_L);
    case THeaderSection::ReadFromCar:
      return {};
    case THeaderSection::WriteToCar:
      return QKeySequence(Qt::CTRL | Qt::Key_W);
    case THeaderSection::InfoHelp:
      return QKeySequence::HelpContents;
  }
  return {};
}

// The tool tip of a command: its caption and its key, as the platform writes keys.
QString CommandTip(const QString& caption, const QKeySequence& key) {
  if (key.isEmpty()) return caption;
  return caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QStringLiteral(")");
}

void SetUpListView(QTreeView* view) {
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSortingEnabled(false);
  view->header()->setSectionsMovable(false);
  view->header()->setStretchLastSection(false);
  view->header()->setHighlightSections(false);
}

}  // namespace

QString ReadFromCarUnavailableText() {
  return TFMain::tr(
      "Not available: the head unit's service history cannot be read back over ENET; Tarvelo only writes it");
}

QString MainWindowTitle(const QString& fileName) {
  return fileName + QStringLiteral("[*] - ") + QString::fromLatin1(kMainCaption);
}

TFMain::TFMain(THistoryDocument& document) : document_(document) {
  setObjectName(QStringLiteral("TFMain"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(TarveloIcon(TIconId::Application));
  setFixedSize(kClientWidth, kClientHeight);
  setAcceptDrops(true);

  auto* central = new QWidget(this);
  setCentralWidget(central);
  CreateHeaderBar();
  CreateLists();
  CreatePopupMenu();

  statusBar()->setFixedHeight(kStatusBarHeight);
  statusBar()->setSizeGripEnabled(false);
  stat1 = new QLabel(tr("Status: "), statusBar());
  stat1->setObjectName(QStringLiteral("stat1"));
  stat1->setMinimumWidth(kStatusPanelWidth);
  statusBar()->addWidget(stat1, 1);
  announcer_ = new TAnnouncer(statusBar());

  CenterOver(this, nullptr);
  FormCreate();
}

TFMain::~TFMain() {
  // The views may outlive the history while the window's children are torn down: let them show nothing.
  entries_->Clear();
}

void TFMain::FormCreate() {
  UpdateTitle();
  connect(&document_, &THistoryDocument::FileChanged, this, &TFMain::UpdateTitle);
  connect(&document_, &THistoryDocument::ModifiedChanged, this, &TFMain::UpdateTitle);
  SetStatus(tr("Hello world"));
  // The entries list follows the history by itself (a full rebuild on every change); whenever it
  // is rebuilt or emptied, no entry is selected, so the procedures list is emptied too.
  connect(entries_, &QAbstractItemModel::modelReset, procedures_, &TProceduresModel::Clear);
  connect(&document_, &THistoryDocument::ViewsClearedChanged, entries_, [this](bool cleared) {
    if (cleared) {
      entries_->Clear();
    } else {
      RefreshList();
      SelectEntryRow(0);
    }
    ShowViewsCleared(cleared);
  });
  // The list keeps its place: after every change (and its undo) the entry it concerns is selected
  // and has the keyboard's focus frame, so that the next Delete or Enter acts on what the user
  // sees: a new list's top entry, an added or edited entry, the entry below a deleted one (or the
  // new last one). The entries list has been rebuilt by then (its model was told first).
  const THistoryModel& history = document_.Model();
  connect(&history, &QAbstractItemModel::modelReset, this, [this] { SelectEntryRow(0); });
  connect(&history, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int) { SelectEntryRow(first); });
  connect(&history, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int) { SelectEntryRow(first); });
  connect(&history, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& first, const QModelIndex&) { SelectEntryRow(first.row()); });
}

void TFMain::SelectEntryRow(int row) {
  const int rows = entries_->rowCount();
  if (rows == 0) return;
  const QModelIndex shown = entries_->index(std::clamp(row, 0, rows - 1), 0);
  lv1->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lv1->scrollTo(shown);
}

void TFMain::UpdateTitle() {
  setWindowTitle(MainWindowTitle(document_.DisplayName()));
  setWindowModified(document_.Modified());
}

void TFMain::CreateHeaderBar() {
  auto* sections = new QStandardItemModel(0, static_cast<int>(std::size(kSections)), this);
  for (int i = 0; i < sections->columnCount(); ++i) {
    const QString caption = tr(kSections[i].caption);
    const QKeySequence key = SectionShortcut(static_cast<THeaderSection>(i));
    sections->setHeaderData(i, Qt::Horizontal, caption, Qt::DisplayRole);
    sections->setHeaderData(i, Qt::Horizontal, TarveloIcon(kSections[i].icon), Qt::DecorationRole);
    sections->setHeaderData(i, Qt::Horizontal, QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter),
                            Qt::TextAlignmentRole);
    sections->setHeaderData(i, Qt::Horizontal, CommandTip(caption, key), Qt::ToolTipRole);
    sections->setHeaderData(i, Qt::Horizontal, key, kSectionKeyRole);
    if (static_cast<THeaderSection>(i) == THeaderSection::ReadFromCar) {
      // Greyed out rather than a button that does nothing; its tip (and what a screen reader
      // says of it) tells why.
      sections->setHeaderData(i, Qt::Horizontal, false, kSectionEnabledRole);
      sections->setHeaderData(i, Qt::Horizontal, ReadFromCarUnavailableText(), Qt::ToolTipRole);
    }
    if (key.isEmpty()) continue;
    // The same command from the keyboard, wherever the focus is in this window.
    auto* command = new QAction(caption, this);
    command->setObjectName(QStringLiteral("Section") + QString::number(i));
    command->setShortcut(key);
    command->setShortcutContext(Qt::WindowShortcut);
    addAction(command);
    connect(command, &QAction::triggered, this, [this, i] { hdrcntrl1SectionClick(i); });
  }
  hdrcntrl1 = new THeaderBar(centralWidget());
  hdrcntrl1->setObjectName(QStringLiteral("hdrcntrl1"));
  hdrcntrl1->setAccessibleName(tr("Commands"));
  hdrcntrl1->setModel(sections);
  hdrcntrl1->setSectionsClickable(true);
  hdrcntrl1->setHighlightSections(false);
  hdrcntrl1->setSectionsMovable(false);
  hdrcntrl1->setStretchLastSection(false);
  hdrcntrl1->setMinimumSectionSize(24);
  for (int i = 0; i < sections->columnCount(); ++i) {
    hdrcntrl1->setSectionResizeMode(i, kSections[i].fixedWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
    // As wide as the layout has it, or wider where a translated caption needs the room.
    const int captionWidth = hdrcntrl1->fontMetrics().horizontalAdvance(tr(kSections[i].caption)) + kSectionPadding;
    hdrcntrl1->resizeSection(i, std::max(kSections[i].width, captionWidth));
  }
  hdrcntrl1->setGeometry(0, 0, kClientWidth, kHeaderBarHeight);
  connect(hdrcntrl1, &QHeaderView::sectionClicked, this, &TFMain::hdrcntrl1SectionClick);
}

void TFMain::CreateLists() {
  const int listHeight = kClientHeight - kHeaderBarHeight - kStatusBarHeight;

  entries_ = new TEntriesModel(document_.Model(), this);
  lv1 = new QTreeView(centralWidget());
  lv1->setObjectName(QStringLiteral("lv1"));
  lv1->setAccessibleName(tr("Service entries"));
  SetUpListView(lv1);
  lv1->setSelectionMode(QAbstractItemView::SingleSelection);
  lv1->setModel(entries_);
  lv1->setGeometry(0, kHeaderBarHeight, kEntriesListWidth, listHeight);
  lv1->ensurePolished();
  lv1->verticalScrollBar()->ensurePolished();
  constexpr int kCellPadding = 16;  // the item's padding and margins on both sides, with room to spare
  const int numberWidth =
      std::max(kEntryColumnWidths[0],
               lv1->fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestEntryNumber)) + kCellPadding);
  lv1->setColumnWidth(0, numberWidth);
  const int room =
      kEntriesListWidth - 2 * lv1->frameWidth() - lv1->verticalScrollBar()->sizeHint().width() - numberWidth;
  int proportions = 0;
  for (std::size_t c = 1; c < std::size(kEntryColumnWidths); ++c) proportions += kEntryColumnWidths[c];
  for (std::size_t c = 1; c < std::size(kEntryColumnWidths); ++c) {
    lv1->setColumnWidth(static_cast<int>(c), room * kEntryColumnWidths[c] / proportions);
  }
  lv1->setContextMenuPolicy(Qt::CustomContextMenu);
  lv1->viewport()->installEventFilter(this);
  lv1->installEventFilter(this);  // Enter on an entry edits it
  connect(lv1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { lv1SelectItem(); });

  procedures_ = new TProceduresModel(this);
  lv2 = new QTreeView(centralWidget());
  lv2->setObjectName(QStringLiteral("lv2"));
  lv2->setAccessibleName(tr("Procedures"));
  lv2->setAccessibleDescription(tr("The procedures of the selected service entry"));
  SetUpListView(lv2);
  lv2->setSelectionMode(QAbstractItemView::SingleSelection);
  lv2->setModel(procedures_);
  for (int c = 0; c < static_cast<int>(std::size(kProcedureColumnWidths)); ++c) {
    lv2->setColumnWidth(c, kProcedureColumnWidths[c]);
  }
  lv2->setGeometry(kEntriesListWidth, kHeaderBarHeight, kClientWidth - kEntriesListWidth, listHeight);

  for (QTreeView* list : {lv1, lv2}) AnnounceCurrentRowOnFocus(list);

  // Tab goes left to right, top to bottom: the commands, the entries, the procedures. The window
  // opens with the keyboard on the entries.
  setTabOrder(hdrcntrl1, lv1);
  setTabOrder(lv1, lv2);
  lv1->setFocus();
}

void TFMain::CreatePopupMenu() {
  pmMain = new QMenu(this);
  pmMain->setObjectName(QStringLiteral("pmMain"));
  Add1 = pmMain->addAction(TarveloIcon(TIconId::Add), tr("Add"));
  pmMain->addSeparator()->setObjectName(QStringLiteral("N1"));
  Edit1 = pmMain->addAction(TarveloIcon(TIconId::Edit), tr("Edit"));
  pmMain->addSeparator()->setObjectName(QStringLiteral("Delete1"));
  Delete2 = pmMain->addAction(TarveloIcon(TIconId::Delete), tr("Delete"));
  connect(Add1, &QAction::triggered, this, &TFMain::Add1Click);
  connect(Edit1, &QAction::triggered, this, &TFMain::Edit1Click);
  connect(Delete2, &QAction::triggered, this, &TFMain::Delete2Click);
  Add1->setObjectName(QStringLiteral("Add1"));
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Delete2->setObjectName(QStringLiteral("Delete2"));
  // The Delete key does on the entries list what the menu's "Delete" does (and the menu shows it).
  Delete2->setShortcut(QKeySequence::Delete);
  Delete2->setShortcutContext(Qt::WidgetShortcut);
  lv1->addAction(Delete2);
  // Insert adds an entry anywhere in the window, as does the platform's "New" key (Ctrl+N).
  QList<QKeySequence> addKeys{QKeySequence(Qt::Key_Insert)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::New)) {
    if (!addKeys.contains(key)) addKeys << key;
  }
  Add1->setShortcuts(addKeys);
  Add1->setShortcutContext(Qt::WindowShortcut);
  addAction(Add1);
  lv1->setAccessibleDescription(
      tr("Enter edits the selected entry, %1 adds one, %2 deletes it; the context menu has every command")
          .arg(Add1->shortcut().toString(QKeySequence::NativeText),
               Delete2->shortcut().toString(QKeySequence::NativeText)));

  // Undo and Redo of the list's changes, on the menu and from the keyboard anywhere in the window.
  QUndoStack& undo = document_.UndoStack();
  pmMain->addSeparator();
  Undo1 = undo.createUndoAction(this, tr("Undo"));
  Undo1->setObjectName(QStringLiteral("Undo1"));
  Undo1->setShortcut(QKeySequence::Undo);
  Redo1 = undo.createRedoAction(this, tr("Redo"));
  Redo1->setObjectName(QStringLiteral("Redo1"));
  // Ctrl+Y everywhere, and the platform's own key where it has another (Ctrl+Shift+Z).
  QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo)) {
    if (!redoKeys.contains(key)) redoKeys << key;
  }
  Redo1->setShortcuts(redoKeys);
  for (QAction* action : {Undo1, Redo1}) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    pmMain->addAction(action);
  }

  // "Save" writes the list back into its file; Ctrl+Q ends the program as closing the window does.
  pmMain->addSeparator();
  Save1 = pmMain->addAction(TarveloIcon(TIconId::SaveAs), tr("Save"));
  Save1->setObjectName(QStringLiteral("Save1"));
  Save1->setShortcut(QKeySequence::Save);
  Save1->setShortcutContext(Qt::WindowShortcut);
  addAction(Save1);
  connect(Save1, &QAction::triggered, this, [this] { SaveCommand(); });
  Quit1 = new QAction(tr("Quit"), this);
  Quit1->setObjectName(QStringLiteral("Quit1"));
  // Not every platform has a key of its own for it (Windows has none): Ctrl+Q there too.
  Quit1->setShortcuts(QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()
                          ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)}
                          : QKeySequence::keyBindings(QKeySequence::Quit));
  Quit1->setShortcutContext(Qt::WindowShortcut);
  addAction(Quit1);
  connect(Quit1, &QAction::triggered, this, &TFMain::QuitCommand);
  connect(lv1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { pmMain->popup(lv1->viewport()->mapToGlobal(at)); });
  OpenContextMenuByKeyboard(lv1, pmMain);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
  // A double-click anywhere on the entries list, on a row or below the last one, acts as "Edit".
  if (watched == lv1->viewport() && event->type() == QEvent::MouseButtonDblClick) Edit1Click();
  // So does Enter on it.
  if (watched == lv1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Edit1Click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFMain::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, whichever other windows are open, unless the guard
  // keeps it (a write to the car the user does not want to cut off) or the user keeps unsaved
  // changes. The program ends as soon as whatever runs has returned (a write its last log line).
  if ((quitGuard_ && !quitGuard_()) || !MaySaveChanges()) {
    event->ignore();
    return;
  }
  event->accept();
  emit Quitting();
}

void TFMain::QuitCommand() { close(); }

void TFMain::SetStatus(const QString& message) {
  stat1->setText(tr("Status: ") + message);
  // A long path may not show whole in the bar: resting the mouse on it shows all of it.
  stat1->setToolTip(stat1->text());
  // The status is the program's answer to a command (Open, Save, Clear, Delete): said at once,
  // wherever the keyboard is.
  if (isVisible()) announcer_->Announce(message);
}

void TFMain::RefreshList() { entries_->Refresh(); }

QRect TFMain::EntriesListFrame() const { return QRect(lv1->mapToGlobal(QPoint(0, 0)), lv1->size()); }

int TFMain::SelectedEntryIndex() const {
  const QModelIndexList rows = lv1->selectionModel()->selectedRows();
  if (rows.isEmpty()) return -1;
  const int row = rows.first().row();
  return row < document_.Model().Count() ? row : -1;
}

void TFMain::lv1SelectItem() {
  procedures_->Clear();
  const int index = SelectedEntryIndex();
  if (index >= 0) procedures_->ShowEntry(document_.Model().Entry(index));
}

void TFMain::SetVehicleVin(const QString& vin) { vin_ = vin; }

void TFMain::elementADD(TBuffer entry) {
  document_.Add(std::move(entry));
  ShowStoredEntry(0);  // a new entry goes on top
}

void TFMain::elementEDT(const QPersistentModelIndex& entry, TBuffer edited) {
  // An entry that went meanwhile comes back at the end.
  const int row = entry.isValid() && entry.model() == &document_.Model() ? entry.row() : -1;
  document_.Edit(entry, std::move(edited));
  ShowStoredEntry(row >= 0 ? row : document_.Model().Count() - 1);
}

void TFMain::ShowStoredEntry(int row) {
  if (row < 0 || row >= entries_->rowCount()) return;
  SelectEntryRow(row);
  lv1->setFocus(Qt::OtherFocusReason);
  activateWindow();
}

void TFMain::hdrcntrl1SectionClick(int section) {
  switch (static_cast<THeaderSection>(section)) {
    case THeaderSection::Open:
      OpenCommand();
      break;
    case THeaderSection::SaveAs:
      SaveHistoryFile();
      break;
    case THeaderSection::Clear:
      ClearClick();
      break;
    case THeaderSection::ReadFromCar:
      break;  // disabled: the head unit's history cannot be read back
    case THeaderSection::WriteToCar:
      emit WriteToCarRequested();
      break;
    case THeaderSection::InfoHelp:
      emit InfoRequested();
      break;
  }
}

void TFMain::Add1Click() { emit AddRequested(); }

void TFMain::Edit1Click() {
  const int index = SelectedEntryIndex();
  if (index < 0) {
    SetStatus(NothingSelectedText(TEntryCommand::Edit));
    return;
  }
  emit EditRequested(QPersistentModelIndex(document_.Model().index(index)));
}

void TFMain::Delete2Click() {
  const int index = SelectedEntryIndex();
  if (index < 0) {
    SetStatus(NothingSelectedText(TEntryCommand::Delete));
    return;
  }
  const auto shown = [this, index](TEntryColumn column) {
    return entries_->index(index, static_cast<int>(column)).data().toString();
  };
  const QString number = shown(TEntryColumn::Number), date = shown(TEntryColumn::Date);
  document_.Delete(index);
  SetStatus(tr("Deleted entry #%1 (%2); %3 brings it back")
                .arg(number, date, Undo1->shortcut().toString(QKeySequence::NativeText)));
}

QString TFMain::NothingSelectedText(TEntryCommand command) const {
  const bool edit = command == TEntryCommand::Edit;
  // Cleared from view: what the status bar said then says what to do.
  if (document_.ViewsCleared()) return ViewsClearedText();
  if (entries_->rowCount() == 0) {
    const QString addKey = Add1->shortcut().toString(QKeySequence::NativeText);
    return edit ? tr("Nothing to edit: the list has no entries; %1 adds one").arg(addKey)
                : tr("Nothing deleted: the list has no entries");
  }
  return edit ? tr("Nothing to edit: no entry is selected; choose one with the arrow keys or a click, then press "
                   "Enter")
              : tr("Nothing deleted: no entry is selected; choose one with the arrow keys or a click, then press %1")
                    .arg(Delete2->shortcut().toString(QKeySequence::NativeText));
}

void TFMain::ClearClick() {
  // Only the lists on the screen: the entries stay (a save and a write take them all), and
  // "Undo" shows them again. The status says so, as nothing else on the screen does.
  document_.ClearViews();
}

void TFMain::ShowViewsCleared(bool cleared) {
  if (!cleared) {
    if (stat1->text() == clearedStatus_) {
      stat1->setText(statusBeforeClear_);
      stat1->setToolTip(statusBeforeClear_);
    }
    clearedStatus_.clear();
    return;
  }
  statusBeforeClear_ = stat1->text();
  SetStatus(ViewsClearedText());
  clearedStatus_ = stat1->text();
}

QString TFMain::ViewsClearedText() const {
  const int count = document_.Model().Count();
  const QString undoKey = Undo1->shortcut().toString(QKeySequence::NativeText);
  return count == 1 ? tr("Cleared from view: the list still holds its 1 entry; %1 shows it again").arg(undoKey)
                    : tr("Cleared from view: the list still holds its %1 entries; %2 shows them again")
                          .arg(count)
                          .arg(undoKey);
}
