#include "ui/windows/WriteDriver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QKeySequence>
#include <QThread>
#include <chrono>

#include "enet/SessionTrace.h"
#include "history/HistoryCheck.h"
#include "ui/models/HistoryDocument.h"
#include "ui/texts/MessageText.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/files/WriteLogKeeper.h"

namespace {

// The findings a question lists before it says how many more there are.
constexpr std::size_t kFindingsShown = 10;

QString Tr(const char* source) { return QCoreApplication::translate("TFConnect", source); }

// hidden: the entries list is cleared from the screen, so the findings speak of entries not shown.
QString FindingsQuestion(const std::vector<TFinding>& findings, bool hidden) {
  QString text = findings.size() == 1
                     ? Tr(QT_TRANSLATE_NOOP("TFConnect", "The history has 1 finding:\n"))
                     : Tr(QT_TRANSLATE_NOOP("TFConnect", "The history has %1 findings:\n")).arg(findings.size());
  if (hidden) {
    // The key as the main window's "Undo" has it: the platform's own, in its own words.
    text = Tr(QT_TRANSLATE_NOOP("TFConnect",
                                "The entries list is cleared from the screen, but all entries of the history "
                                "are written; Undo (%1) in the main window shows them again.\n\n"))
               .arg(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)) +
           text;
  }
  for (std::size_t i = 0; i < findings.size() && i < kFindingsShown; ++i) {
    text += QStringLiteral("\n") + MessageText(findings[i].message);
  }
  if (findings.size() > kFindingsShown) {
    text += Tr(QT_TRANSLATE_NOOP("TFConnect", "\n... and %1 more.")).arg(findings.size() - kFindingsShown);
  }
  return text + Tr(QT_TRANSLATE_NOOP("TFConnect", "\n\nWrite anyway?"));
}

}  // namespace

TWriteDriver::TWriteDriver(TEnetSession& session, const THistoryDocument& document, QObject* parent)
    : QObject(parent), session_(session), document_(document) {
  thread_ = new QThread(this);
  thread_->setObjectName(QStringLiteral("Write"));
  worker_ = new QObject;
  worker_->moveToThread(thread_);
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_->start();
}

TWriteDriver::~TWriteDriver() {
  Stop();
  thread_->quit();
  thread_->wait();
  // What the write said after the window's loop ended (a program that quits during a write) still
  // goes into the kept log, to its last line; the window, on its way out, hears nothing of it.
  view_ = {[] {}, [](const QString&) {}, [](int, int) {}, [](const QString&) {}, [](bool) {}};
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TWriteDriver::Stop() {
  if (running_) session_.Wait().RequestStop();
}

void TWriteDriver::Post(std::function<void()> f) {
  QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

bool TWriteDriver::Start(const TWriteRequest& request, TWriteView view) {
  if (running_) return false;
  TWriteJob job;
  job.host = request.host.toStdString();
  job.port = request.port;
  job.entries = document_.Entries();
  job.erase = request.erase;
  // Entries that "Clear" took from the screen are written all the same: the log says so.
  const bool hidden = document_.ViewsCleared();
  if (hidden) job.notes.push_back({{TMessageId::ViewsClearedWritten, {static_cast<std::int64_t>(job.entries.size())}}});

  // What the history says that is likely wrong, before it goes into the car; a write that cannot
  // start (no address, an empty list) says so at once instead of asking first.
  const bool canStart = !job.host.empty() && !job.entries.empty();
  const std::vector<TFinding> findings = canStart ? CheckHistory(job.entries, LocalToday()) : std::vector<TFinding>{};
  if (!findings.empty() && !AskYesNo(FindingsQuestion(findings, hidden))) {
    view.log(Tr(QT_TRANSLATE_NOOP(
        "TFConnect", "Nothing was written: the history has findings, and \"Write anyway?\" was answered \"No\".")));
    view.log(QString());
    return false;
  }

  view_ = std::move(view);
  running_ = true;
  // A "Stop" from now on ends this write, however soon it comes.
  session_.Wait().ClearStop();
  view_.started();
  TWriteLogHead head;
  head.started = QDateTime::currentDateTime();
  head.gateway = request.host;
  head.vin = request.vin;
  head.listFile = document_.FilePath();
  head.entries = static_cast<int>(job.entries.size());
  head.erase = job.erase;
  // The log is kept as a file too, line by line: what a car was given outlives the window.
  kept_ = std::make_unique<TWriteLogKeeper>(request.writeLogFolder);
  keeping_ = kept_->Begin(head);
  total_ = static_cast<int>(job.entries.size());
  written_ = 0;
  view_.progress(written_, total_);
  state_ = {};
  state_.fates.assign(job.entries.size(), TEntryFate::NotSent);
  QMetaObject::invokeMethod(
      worker_, [this, job = std::move(job)] { Write(job); }, Qt::QueuedConnection);
  return true;
}

void TWriteDriver::Write(const TWriteJob& job) {
  // Every frame of this write, kept for "Save trace...".
  TBuffer trace;
  TSessionTrace tracing(session_, MemoryTraceSink(trace));

  TWriteObserver observer;
  observer.progress = [this](std::size_t done, std::size_t) {
    Post([this, done] {
      written_ = static_cast<int>(done);
      view_.progress(written_, total_);
    });
  };
  // While the head unit asks for more time, the window says so, with the seconds waited.
  observer.waiting = [this](const TMessage& text, std::chrono::milliseconds) {
    Post([this, text] { view_.waiting(MessageText(text)); });
  };
  observer.state = [this](const TWriteState& state) { Post([this, state] { state_ = state; }); };
  // Each line goes into the kept log with the time the write said it.
  const bool complete = WriteServiceHistory(
      session_, job,
      [this](const TMessageLine& line) {
        const auto said =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        Post([this, line, said] {
          kept_->Line(line, QDateTime::fromMSecsSinceEpoch(said).time());
          view_.log(MessageText(line));
        });
      },
      observer);
  Post([this, complete, trace = std::move(trace)] {
    trace_ = trace;
    kept_->End();
    if (!keeping_) {
      view_.log(Tr(QT_TRANSLATE_NOOP("TFConnect", "The log of this write could not be kept in %1: %2"))
                    .arg(QDir::toNativeSeparators(kept_->Folder()), kept_->Problem()));
      view_.log(QString());
    }
    running_ = false;
    view_.finished(complete);
  });
}
