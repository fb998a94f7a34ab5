#pragma once
// The write of the ENET window, from "Start" to its last log line: the job taken from the history
// as it is at "Start" (a copy: the list may change while the write runs), the check of the
// history with its question, the write itself over the window's session, and what it leaves
// behind: the log kept as a file, every frame kept for "Save trace...", and where the write stands
// for the question of a window that is closed meanwhile.

#include <QString>
#include <functional>

#include "enet/EnetSession.h"
#include "enet/HistoryWriter.h"

class THistoryDocument;

// What the window shows of a write.
struct TWriteView {
  std::function<void()> started;                         // the write begins (after the question)
  std::function<void(const QString& line)> log;          // a line of the log (empty: an empty line)
  std::function<void(int written, int total)> progress;  // entries written so far
  std::function<void(const QString& text)> waiting;      // the head unit asks for more time
};

// What "Start" was given.
struct TWriteRequest {
  QString host;  // the address as typed
  uint32_t port = kEnetPort;
  bool erase = true;
  QString vin;             // the car's VIN when "DETECT" found this address, else empty
  QString writeLogFolder;  // where the log of the write is kept
};

class TWriteDriver {
 public:
  enum class TOutcome { NotStarted, Complete, Failed };

  TWriteDriver(TEnetSession& session, const THistoryDocument& document) : session_(session), document_(document) {}

  // Checks the history (findings are asked about: "No" writes nothing, and the log says so), then
  // writes it. NotStarted: the question was answered "No"; else how the write's block ended.
  TOutcome Run(const TWriteRequest& request, const TWriteView& view);

  // Where the running (or last) write stands.
  const TWriteState& State() const { return state_; }
  // Every frame of the last write, as a pcap file; empty before the first.
  const TBuffer& LastTrace() const { return trace_; }
  int Written() const { return written_; }
  int Total() const { return total_; }

 private:
  TEnetSession& session_;
  const THistoryDocument& document_;
  TWriteState state_;
  TBuffer trace_;
  int written_ = 0;
  int total_ = 0;
};
