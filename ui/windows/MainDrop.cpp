#include "ui/windows/uMain.h"

// A file dropped on the main window: one local file of a kind "Open" takes, taken as a copy.

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

#include "exchange/FileTypes.h"

namespace {

// The one local file that a drag carries, when "Open" takes its kind; else empty (several files,
// a folder, a web address, text).
QString DroppableFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return {};
  const QFileInfo file(url.toLocalFile());
  // The kinds of file that "Open" takes, by the names they have.
  const std::optional<TFileType> type = FileTypeOfPath(file.fileName().toStdString());
  if (file.isDir() || !type || !type->opens) return {};
  return file.filePath();
}

}  // namespace

void TFMain::dragEnterEvent(QDragEnterEvent* event) { TakeDrag(event); }

void TFMain::dragMoveEvent(QDragMoveEvent* event) { TakeDrag(event); }

void TFMain::dropEvent(QDropEvent* event) {
  if (!TakeDrag(event)) return;
  const QString path = DroppableFile(event->mimeData());
  // Opened once the drop has returned: the program the file came from waits for the drop to end
  // (on Windows a drag holds the file manager), and must not wait for a message box here.
  QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
}

bool TFMain::TakeDrag(QDropEvent* event) {
  // The file is only read, never taken away: a file manager proposes "move" when Shift is held,
  // and deletes the file it moved once the drop is accepted as a move.
  const Qt::DropActions possible = event->possibleActions();
  const Qt::DropAction action = possible.testFlag(Qt::CopyAction)   ? Qt::CopyAction
                                : possible.testFlag(Qt::LinkAction) ? Qt::LinkAction
                                                                    : Qt::IgnoreAction;
  if (action == Qt::IgnoreAction || DroppableFile(event->mimeData()).isEmpty()) {
    event->ignore();  // the pointer shows that nothing would happen
    return false;
  }
  event->setDropAction(action);
  event->accept();
  return true;
}
