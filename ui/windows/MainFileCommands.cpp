#include "ui/windows/uMain.h"

// The main window's file commands: "Open" (and a file handed to the window), "Save", "Save As"
// with the service book, and the question before anything unsaved is replaced or dropped.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <algorithm>

#include "book/ServiceBook.h"
#include "exchange/HistoryExchange.h"
#include "history/HistoryFile.h"
#include "ui/models/HistoryDocument.h"
#include "ui/files/HistoryFiles.h"
#include "ui/texts/MessageText.h"
#include "ui/platform/MessageBoxes.h"

namespace {

// The service book shows its progress (and "Cancel") when it would take longer than this.
constexpr int kBookProgressDelayMs = 500;

// The status bar holds one line: of the refusals of an import, one on each line, the first and
// how many lines more there are.
QString FirstRefusal(const TMessageLine& problem) {
  const auto isBreak = [](const TMessage& m) { return m.id == TMessageId::LineBreak; };
  const auto end = std::find_if(problem.begin(), problem.end(), isBreak);
  const QString first = MessageText(TMessageLine(problem.begin(), end));
  if (end == problem.end()) return first;
  const auto more = std::count_if(problem.begin(), problem.end(), isBreak);
  return first + TFMain::tr("; and %1 more: tarvelo-cli import lists them all").arg(more);
}

// The file-system name of a path chosen in a dialog.
std::string FileSystemName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

bool TFMain::MaySaveChanges() {
  if (!document_.Modified()) return true;
  switch (AskSaveChanges(tr("Save changes to %1?").arg(document_.DisplayName()))) {
    case TSaveAnswer::Save: {
      // A save that fails keeps the list (and the program) as it is; it has shown why, and the
      // question's caller goes on only when the list is safe.
      return SaveCommand();
    }
    case TSaveAnswer::Discard:
      return true;
    case TSaveAnswer::Cancel:
      break;
  }
  return false;
}

QString TFMain::DialogFolder() const {
  const QString listFile = document_.FilePath();
  if (!listFile.isEmpty() && QFileInfo(listFile).absoluteDir().exists()) return QFileInfo(listFile).absolutePath();
  if (!lastFolder_.isEmpty() && QDir(lastFolder_).exists()) return lastFolder_;
  return QDir::currentPath();
}

void TFMain::SetLastFolder(const QString& folder) { lastFolder_ = folder; }

void TFMain::RememberFolderOf(const QString& path) {
  lastFolder_ = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
  emit FolderUsed(lastFolder_);
}

bool TFMain::OpenHistoryFile() {
  const QString path = AskOpenHistoryPath(this, DialogFolder());
  if (path.isEmpty()) return false;
  _lastfn = path;
  RememberFolderOf(path);
  return true;
}

void TFMain::OpenCommand() {
  if (!MaySaveChanges()) return;
  if (!OpenHistoryFile()) {
    SetStatus(tr("File not opened"));
    return;
  }
  // A file chosen in the dialog that is no history says why in a message too: the user chose it
  // to work with it.
  const QString refusal = LoadPath(_lastfn);
  if (!refusal.isEmpty()) ShowErrorReport(refusal);
}

void TFMain::OpenFile(const QString& path) {
  if (!MaySaveChanges()) return;
  // The whole path, as the dialog gives it: the status bar says which file it is wherever the
  // program was started.
  LoadPath(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString TFMain::LoadPath(const QString& shown) {
  const std::string path = FileSystemName(shown);
  // The name says what the file is: a spreadsheet's or JSON's form of a history, else a history file.
  const TFileForm form = FormToOpen(path);
  const bool history = form.kind == TFileForm::Kind::HistoryFile;
  const auto verifying = [this, &shown] { SetStatus(tr("Verifying file: ") + shown); };
  TFileForm loaded;
  THistoryLoad load = LoadHistoryOfForm(path, form, verifying, &loaded);
  // A file that cannot be read goes to the error report; the list and the status stay as they were.
  if (load.outcome == THistoryLoad::Outcome::Unreadable) {
    ShowErrorReport(MessageText(load.problem));
    return {};
  }
  if (!load.Loaded()) {
    // A refused spreadsheet or JSON file says where: the line and the reason; a history file why
    // its bytes are none (empty, or where the first entry that does not fit begins).
    const QString why = history ? MessageText(load.why) : FirstRefusal(load.problem);
    SetStatus(tr("Invalid data: ") + shown +
              (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QStringLiteral(")")));
    // The message has room for every refusal of an import, one on each line.
    QString all = history ? MessageText(load.why) : MessageText(load.problem);
    if (all.isEmpty()) return tr("Invalid data: ") + shown;
    all[0] = all[0].toUpper();  // a sentence of its own
    return tr("Invalid data: ") + shown + QStringLiteral("\n\n") + all;
  }
  // "Save" writes the list back in the form it came in (a spreadsheet's file with its separator).
  document_.Load(std::move(load.entries), shown, loaded);
  // A spreadsheet's file read in another character set than UTF-8 says which.
  SetStatus(tr("File: ") + shown +
            (load.note.empty() ? QString() : QStringLiteral(" (") + MessageText(load.note) + QStringLiteral(")")));
  return {};
}

bool TFMain::MaySaveHiddenEntries() {
  if (!document_.ViewsCleared()) return true;
  const int count = document_.Model().Count();
  return AskYesNo(count == 1
                      ? tr("The entries list is cleared from the screen, but the history still holds its 1 entry, "
                           "and it is saved. Save it?")
                      : tr("The entries list is cleared from the screen, but the history still holds its %1 "
                           "entries, and all of them are saved. Save them?")
                            .arg(count));
}

bool TFMain::SaveHistoryFile() {
  // An empty history file would not be a valid one: nothing is written, and the status says why.
  if (document_.Entries().empty()) {
    SetStatus(tr("Nothing to save: the list has no entries"));
    return false;
  }
  if (!MaySaveHiddenEntries()) return false;
  const QString listFile = document_.FilePath();
  const std::optional<TSaveChoice> choice = AskSaveHistoryPath(
      this, QLocale(),
      {DialogFolder(), listFile.isEmpty() ? QString() : QFileInfo(listFile).fileName(), document_.FileForm()});
  if (!choice) return false;
  const QString& path = choice->path;
  RememberFolderOf(path);
  if (choice->form.kind == TFileForm::Kind::ServiceBook) {
    // A book to print, not a file the list can come back from: the list keeps its file.
    switch (SaveServiceBook(path)) {
      case TBookOutcome::Written:
        SetStatus(tr("File saved: ") + path);
        break;
      case TBookOutcome::Cancelled:
        SetStatus(tr("File not saved: the service book was cancelled"));
        break;
      case TBookOutcome::Failed:
        break;  // the error report said why
    }
    return false;
  }
  return SaveListAs(path, choice->form);
}

bool TFMain::SaveCommand() {
  const std::optional<TFileForm> form = document_.FileForm();
  if (document_.FilePath().isEmpty() || !form) return SaveHistoryFile();
  if (document_.Entries().empty()) {
    SetStatus(tr("Nothing to save: the list has no entries"));
    return false;
  }
  if (!MaySaveHiddenEntries()) return false;
  // Something else wrote the file since the list read or wrote it (another program, or this one
  // before a crash whose changes were taken back): it is not replaced without the user's word.
  if (document_.FileChangedOnDisk()) {
    const QString path = document_.FilePath();
    const QString written = QFileInfo(path).lastModified().toString(QStringLiteral("d.M.yyyy HH:mm"));
    if (!AskYesNo(tr("%1 has changed on disk since this list was read from it or saved into it: it was written on "
                     "%2. Replace it with this list?\n\n\"No\" leaves the file as it is; \"Save As\" saves the "
                     "list under another name.")
                      .arg(path, written))) {
      SetStatus(tr("File not saved: %1 changed on disk; Save As saves the list under another name").arg(path));
      return false;
    }
  }
  return SaveListAs(document_.FilePath(), *form);
}

bool TFMain::SaveListAs(const QString& path, TFileForm form) {
  // A file that cannot be written goes to the error report; the list stays unsaved.
  if (const std::optional<TMessageLine> problem = SaveHistoryOfForm(FileSystemName(path), document_.Entries(), form)) {
    ShowErrorReport(MessageText(*problem));
    return false;
  }
  document_.MarkSaved(path, form);
  SetStatus(tr("File saved: ") + path);
  return true;
}

TBookOutcome TFMain::SaveServiceBook(const QString& path) {
  const THistoryList& entries = document_.Entries();
  QProgressDialog progress(tr("Writing the service book..."), tr("Cancel"), 0, 0, this);
  progress.setObjectName(QStringLiteral("BookProgress"));
  // A bar of its own, which a screen reader names by what it counts; the dialog takes it.
  auto* bar = new QProgressBar(&progress);
  bar->setObjectName(QStringLiteral("BookProgressBar"));
  bar->setAccessibleName(tr("Entries typeset"));
  progress.setBar(bar);
  progress.setRange(0, static_cast<int>(entries.size()));
  progress.setWindowTitle(tr("Service book"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kBookProgressDelayMs);
  progress.setAutoReset(false);
  progress.setValue(0);
  const TBookResult written = WriteServiceBookPdf(path, entries, vin_, [&progress](std::size_t done, std::size_t) {
    progress.setValue(static_cast<int>(done));  // shows the dialog once the book would take a while
    return !progress.wasCanceled();
  });
  progress.reset();
  if (written.outcome == TBookOutcome::Failed) ShowErrorReport(MessageText(written.problem));
  return written.outcome;
}
