#pragma once
// The log of every write to a car, kept as a text file in the user's data folder (its folder
// "write-logs"), so that what a car was given is never lost with the window: each line with the
// time it was logged, after a head that names the gateway, the VIN (when "DETECT" found it), the
// list and the erase choice. Lines are flushed as they come, so a program that dies during a
// write leaves the log up to its last line. The newest kKeptWriteLogs files are kept.
//
// The lines are the catalogue's English, as tarvelo-cli prints them, whatever the window's language.

#include <QDateTime>
#include <QFile>
#include <QString>

#include "history/Message.h"

inline constexpr int kKeptWriteLogs = 100;

struct TWriteLogHead {
  QDateTime started;
  QString gateway;   // as typed
  QString vin;       // empty when "DETECT" found none for this address
  QString listFile;  // the list's file, or empty for a list of no file
  int entries = 0;
  bool erase = true;
};

// The head of a kept log, one line each, ending with an empty line.
QString WriteLogHeadText(const TWriteLogHead& head);
// A log line as the file keeps it: "10:44:46.123  - Connected to 192.168.0.10".
QString WriteLogLineText(const QTime& at, const TMessageLine& line);
// The file name of a write begun at started: "write-2026-12-11-104446-123.txt" (sorts by time).
QString WriteLogFileName(const QDateTime& started);

class TWriteLogKeeper {
 public:
  explicit TWriteLogKeeper(QString folder) : folder_(std::move(folder)) {}

  // Starts the log of a write. False, with the reason in Problem(), when its file cannot be made;
  // the write goes on without it.
  bool Begin(const TWriteLogHead& head);
  // A line, with the time it was said (the time of the call when none is given).
  void Line(const TMessageLine& line, const QTime& said = QTime::currentTime());
  // Closes the file and removes the oldest logs beyond kKeptWriteLogs.
  void End();

  QString Path() const { return file_.fileName(); }
  QString Folder() const { return folder_; }
  QString Problem() const { return problem_; }

 private:
  void Prune() const;

  QString folder_;
  QFile file_;
  QString problem_;
};
