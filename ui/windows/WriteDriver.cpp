#include "ui/windows/WriteDriver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QKeySequence>

#include "enet/SessionTrace.h"
#include "history/HistoryCheck.h"
#include "ui/models/HistoryDocument.h"
#include "ui/texts/MessageText.h"
#include "ui/app/TarveloApplication.h"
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

TWriteDriver::TOutcome TWriteDriver::Run(const TWriteRequest& request, const TWriteView& view) {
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
    return TOutcome::NotStarted;
  }

  view.started();
  // Every frame of this write, kept for "Save trace...".
  trace_.clear();
  TSessionTrace trace(session_, MemoryTraceSink(trace_));

  // The log is kept as a file too, line by line: what a car was given outlives the window.
  TWriteLogKeeper kept(request.writeLogFolder);
  TWriteLogHead head;
  head.started = QDateTime::currentDateTime();
  head.gateway = request.host;
  head.vin = request.vin;
  head.listFile = document_.FilePath();
  head.entries = static_cast<int>(job.entries.size());
  head.erase = job.erase;
  const bool keeping = kept.Begin(head);

  total_ = static_cast<int>(job.entries.size());
  written_ = 0;
  view.progress(written_, total_);
  state_ = {};
  state_.fates.assign(job.entries.size(), TEntryFate::NotSent);

  TWriteObserver observer;
  observer.progress = [this, &view](std::size_t done, std::size_t) {
    written_ = static_cast<int>(done);
    view.progress(written_, total_);
  };
  // While the head unit asks for more time, the window says so, with the seconds waited.
  observer.waiting = [&view](const TMessage& text, std::chrono::milliseconds) { view.waiting(MessageText(text)); };
  observer.state = [this](const TWriteState& state) { state_ = state; };
  const bool complete = WriteServiceHistory(
      session_, job,
      [&kept, &view](const TMessageLine& line) {
        kept.Line(line);
        view.log(MessageText(line));
      },
      observer);
  kept.End();
  if (!keeping) {
    view.log(Tr(QT_TRANSLATE_NOOP("TFConnect", "The log of this write could not be kept in %1: %2"))
                 .arg(QDir::toNativeSeparators(request.writeLogFolder), kept.Problem()));
    view.log(QString());
  }
  return complete ? TOutcome::Complete : TOutcome::Failed;
}
