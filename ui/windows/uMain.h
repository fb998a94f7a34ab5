#pragma once
// TFMain: the main window. It lists the entries of the history and the procedures of the selected
// entry, runs the file commands and asks for the other windows through its signals; the history
// itself lives in the document it is given. Its title names the list's file and shows whether the
// list has changes that are not saved; nothing unsaved is replaced or dropped without asking.

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <functional>

#include "book/ServiceBook.h"
#include "history/ServiceRecord.h"

class QLabel;
class QMenu;
class QAction;
class QDropEvent;
class QTreeView;
class TAnnouncer;
class TEntriesModel;
class THeaderBar;
class THistoryDocument;
class TProceduresModel;
struct TFileForm;

// The header bar's sections, left to right; the clicked position selects the command.
enum class THeaderSection { Open = 0, SaveAs, Clear, ReadFromCar, WriteToCar, InfoHelp };

inline constexpr const char* kMainCaption = "Quenmark: BMW Tarvelo " TARVELO_VERSION_TEXT;

// Why "Read from car" is greyed out, as its tool tip and a screen reader say it.
QString ReadFromCarUnavailableText();

// The main window's title: the list's file, a mark while it has unsaved changes ("[*]", which Qt
// shows as "*"), then the caption: "car.kelta* - Quenmark: BMW Tarvelo 1.00.100".
QString MainWindowTitle(const QString& fileName);

class TFMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFMain(THistoryDocument& document);
  ~TFMain() override;

  // Asked first when the window is closed: false keeps the program running (a write the user does
  // not want to cut off). Then unsaved changes are asked about. Without a guard only they are.
  void SetQuitGuard(std::function<bool()> mayQuit) { quitGuard_ = std::move(mayQuit); }

  // With unsaved changes, asks whether to save them ("Save", "Discard", "Cancel"). True when the
  // list may be replaced or dropped now: nothing was unsaved, it was saved, or the user discarded
  // it; false when the user cancelled or the save failed (the error was shown).
  bool MaySaveChanges();

  // Where the entries list lies on the screen: what the other windows keep clear of.
  QRect EntriesListFrame() const;

  void SetStatus(const QString& message);  // "Status: " + message, said to a screen reader once the window shows

  // The car's VIN, once "DETECT" found one: the service book prints it.
  void SetVehicleVin(const QString& vin);

  // The folder the file dialogs last used, remembered from an earlier run (FolderUsed says each
  // new one).
  void SetLastFolder(const QString& folder);

  // Opens path as "Open" opens the file the user chose in its dialog: the file named on the
  // command line and a file dropped on the window. Unsaved changes are asked about first; a file
  // that cannot be read is shown in the error report.
  void OpenFile(const QString& path);

  // The editor's "OK": a new entry on top of the list, or the edited entry in its place (at the
  // end when it went meanwhile), selected afterwards. Both can be undone, as "Delete" and "Clear" can.
  void elementADD(TBuffer entry);
  void elementEDT(const QPersistentModelIndex& entry, TBuffer edited);

 signals:
  // The window was closed: the program ends (its loop is left). Nothing unsaved is left behind (it
  // was saved or discarded), and a running write is asked to stop.
  void Quitting();
  void AddRequested();
  void EditRequested(const QPersistentModelIndex& entry);
  void WriteToCarRequested();
  void InfoRequested();
  // "Open" or "Save As" took a file in folder: the next run's dialogs start there.
  void FolderUsed(const QString& folder);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A history file (*.kelta, *.bin), spreadsheet (*.csv) or JSON (*.json) dropped on the window,
  // one at a time, is opened as "Open" opens it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void CreateHeaderBar();
  void CreateLists();
  void CreatePopupMenu();

  void RefreshList();  // rebuilds lv1 from the history and empties lv2
  void UpdateTitle();

  // The file commands. A file that cannot be read or created is shown in the error report, where
  // it happens.
  void OpenCommand();      // the open dialog, then the file's entries in place of the list
  bool OpenHistoryFile();  // the open dialog; false: cancelled. Sets _lastfn
  // The entries of the file at path (as the status bar shows it) in place of the list. A file
  // that is no history leaves the list, and says why in the status bar; returned: the message that
  // says so in full (empty when the file was taken).
  QString LoadPath(const QString& path);
  // Where "Open" and "Save As" start: the folder of the list's file, else the folder last used in
  // them, else the working folder.
  QString DialogFolder() const;
  void RememberFolderOf(const QString& path);  // a dialog's file: its folder is the last used
  bool TakeDrag(QDropEvent* event);            // accepts a drag of a file that "Open" takes, as a copy
  // "Save As": the save dialog, then the list into the chosen file, which becomes the list's file
  // (a service book is only written). False: nothing saved.
  bool SaveHistoryFile();
  // "Save": the list back into its file, in its form; a list of no file goes to "Save As".
  bool SaveCommand();
  // Writes the list to path in form, and makes it the list's file. False, with the status saying
  // why, when there is nothing to save.
  bool SaveListAs(const QString& path, TFileForm form);
  // Before a save while "Clear" hides the entries: says that all of them are saved. False: not now.
  bool MaySaveHiddenEntries();
  void QuitCommand();
  // The service book at path, with a progress dialog (and "Cancel") when it takes a while.
  // False: cancelled, nothing written.
  TBookOutcome SaveServiceBook(const QString& path);

  void hdrcntrl1SectionClick(int section);
  void lv1SelectItem();
  void Add1Click();
  void Edit1Click();
  void Delete2Click();
  void ClearClick();
  // The status bar while the views are cleared says so; when they show again it says what it
  // said before, unless something else has been said since.
  void ShowViewsCleared(bool cleared);
  QString ViewsClearedText() const;  // what the status bar says while the views are cleared
  int SelectedEntryIndex() const;    // the row of the entry selected in lv1, or -1
  // Selects row (or the last one, when the list is shorter) and makes it the keyboard's current
  // row; nothing when the list shows no rows.
  void SelectEntryRow(int row);
  // What the status bar says when "Edit" (Enter) or "Delete" finds no entry selected: what to do.
  enum class TEntryCommand { Edit, Delete };
  QString NothingSelectedText(TEntryCommand command) const;
  // The entry the editor just stored: selected, in view and with the keyboard in this window, so
  // that the user goes on from there.
  void ShowStoredEntry(int row);

  THistoryDocument& document_;
  QString _lastfn;      // the file last chosen in the open dialog
  QString lastFolder_;  // the folder "Open" or "Save As" last took a file in
  QString vin_;         // the VIN "DETECT" found since the program started, or empty
  QString statusBeforeClear_;
  QString clearedStatus_;
  std::function<bool()> quitGuard_;

  THeaderBar* hdrcntrl1 = nullptr;
  QTreeView* lv1 = nullptr;
  QTreeView* lv2 = nullptr;
  QLabel* stat1 = nullptr;           // the status bar's one panel
  TAnnouncer* announcer_ = nullptr;  // says each status to a screen reader
  QMenu* pmMain = nullptr;
  QAction* Add1 = nullptr;
  QAction* Edit1 = nullptr;
  QAction* Delete2 = nullptr;
  QAction* Undo1 = nullptr;
  QAction* Redo1 = nullptr;
  QAction* Save1 = nullptr;  // "Save" (Ctrl+S), on the menu and from the keyboard
  QAction* Quit1 = nullptr;  // Ctrl+Q: closes the main window, as its close button does
  TEntriesModel* entries_ = nullptr;
  TProceduresModel* procedures_ = nullptr;
};
