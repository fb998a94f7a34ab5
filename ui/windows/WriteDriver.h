#pragma once
// The write of the ENET window, from "Start" to its last log line: the job taken from the history
// as it is at "Start" (a copy: the list may change while the write runs), the check of the
// history with its question, the write itself over the window's session, and what it leaves
// behind: the log kept as a file, every frame kept for "Save trace...", and where the write stands
// for the question of a window that is closed meanwhile.
//
// The job and the question are the window's thread's. The write runs on a thread of its own, with
// its trace, so that nothing the user does in the windows (a dialog left open, a menu) holds the
// car up; what it says reaches the window as queued calls on the window's thread, in the order it
// said it, and goes into the kept log there, with the time it was said. The write's thread runs
// nothing of Qt but those calls: a Windows program whose thread of Qt's own had used Qt's file and
// time code hung in its exit under Wine (in libstdc++'s thread-exit key, its lock never freed).

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "enet/EnetSession.h"
#include "enet/HistoryWriter.h"

class QThread;
class THistoryDocument;
class TWriteLogKeeper;

// What the window shows of a write. Every call comes on the window's thread.
struct TWriteView {
  std::function<void()> started;                         // the write begins (after the question)
  std::function<void(const QString& line)> log;          // a line of the log (empty: an empty line)
  std::function<void(int written, int total)> progress;  // entries written so far
  std::function<void(const QString& text)> waiting;      // the head unit asks for more time
  std::function<void(bool complete)> finished;           // the block's last line is in the log
};

// What "Start" was given.
struct TWriteRequest {
  QString host;  // the address as typed
  uint32_t port = kEnetPort;
  bool erase = true;
  QString vin;             // the car's VIN when "DETECT" found this address, else empty
  QString writeLogFolder;  // where the log of the write is kept
};

class TWriteDriver : public QObject {
  Q_OBJECT
 public:
  // The session is the write's from Start until finished: nothing else may use it meanwhile.
  TWriteDriver(TEnetSession& session, const THistoryDocument& document, QObject* parent = nullptr);
  // Stops a running write before its next request and waits for its thread's last line (the kept
  // log then holds every line).
  ~TWriteDriver() override;

  // Checks the history (findings are asked about: "No" writes nothing, and the log says so), then
  // starts the write on its thread. False when it did not start.
  bool Start(const TWriteRequest& request, TWriteView view);
  bool Running() const { return running_; }
  // Ends a running write before its next request (an exchange in progress is given up).
  void Stop();

  // Where the running (or last) write stands, as the window's thread last heard.
  const TWriteState& State() const { return state_; }
  // Every frame of the last finished write, as a pcap file; empty before the first.
  const TBuffer& LastTrace() const { return trace_; }
  int Written() const { return written_; }
  int Total() const { return total_; }

 private:
  // On the write's thread: the write itself and its trace. Nothing of Qt runs there but the
  // posting of what the write says.
  void Write(const TWriteJob& job);
  // Runs f on the window's thread, after what was posted before it.
  void Post(std::function<void()> f);

  TEnetSession& session_;
  const THistoryDocument& document_;
  QThread* thread_ = nullptr;
  QObject* worker_ = nullptr;  // lives on thread_: what is posted to it runs there
  TWriteView view_;
  std::unique_ptr<TWriteLogKeeper> kept_;  // the running (or last) write's kept log
  bool keeping_ = false;                   // its file could be made
  bool running_ = false;
  TWriteState state_;
  TBuffer trace_;
  int written_ = 0;
  int total_ = 0;
};
