#pragma once
// TFConnect: the ENET connection window. "Start" writes the whole history into the car's head unit
// and logs each step; "DETECT" finds the car's gateway on the local networks.

#include <QWidget>
#include <memory>

#include "enet/Discovery.h"
#include "enet/EnetSession.h"
#include "enet/HistoryWriter.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDetectSearch;
class TAnnouncer;
class THistoryDocument;
class TWriteDriver;

// What the window talks to. The car always listens on port 6801 and its answers take their own
// time; a simulated car may listen elsewhere, and a test may hand in a list of loopback only.
struct TConnectOptions {
  uint32_t gatewayPort = kEnetPort;
  TInterfaceEnumerator interfaces = EnumInterfaces;
  TEnetTimings timings;
  std::chrono::milliseconds detectRepeat = kDiscoveryRepeat;        // "DETECT" asks again this often
  std::chrono::milliseconds detectHintAfter = kDiscoveryHintAfter;  // and says nothing answered after this
  std::chrono::milliseconds detectLinger = kDiscoveryLinger;        // and listens this long after the first answer
  QString writeLogFolder;  // where the log of every write is kept; empty: the user's data folder's "write-logs"
  QString gatewayAddress;  // what the address edit starts with (the address the last run wrote to)
};

class TFConnect : public QWidget {
  Q_OBJECT
 public:
  TFConnect(QWidget* owner, const THistoryDocument& document, TConnectOptions options = {});
  ~TFConnect() override;

  bool Writing() const { return writing_; }
  // Asks a running write to stop before its next request (an exchange in progress is given up);
  // it ends on its own thread, and the window hears of it as WriteFinished.
  void StopWrite();
  // What the head unit would hold if the running write stopped now, in the program's language.
  QString HeldIfStoppedNowText() const;
  // Where the logs of the writes are kept.
  QString WriteLogFolder() const;

 signals:
  // "DETECT" found the car's gateway: its VIN (empty when it reported none) and address.
  void GatewayFound(const QString& vin, const QString& address);
  // A write's block has its last line in the log: "[ COMPLETE ]" (true) or "[ ERROR ]".
  void WriteFinished(bool complete);
  // A write reached the head unit at address: the next run's window starts with it.
  void WroteTo(const QString& address);

 private:
  void FormCreate();
  // "Start" runs a write; while one runs, the button reads "Stop" and a press stops it.
  void btnStartClick();
  void btnCloseClick();
  void btnDetectClick();
  // The first gateway that answered "DETECT": its address fills the edit.
  void udp1DataIn(const TGatewayAnswer& gateway);

  // Appends one line to the log and keeps the newest line in view.
  void AppendLog(const QString& line);
  void SetWriting(bool writing);
  enum class TProgressState { Hidden, Running, Complete, Failed };
  void ShowProgress(TProgressState state, int written, int total);
  void RunWrite();
  void ShowLogMenu(const QPoint& at);
  void SaveLogClick();
  void SaveTraceClick();

  const THistoryDocument& document_;
  TConnectOptions options_;
  std::unique_ptr<TEnetSession> session_;  // the diagnostic connection this window writes over
  std::unique_ptr<TWriteDriver> writer_;   // "Start": the write over the session
  TDetectSearch* detect_ = nullptr;        // "DETECT", over the window's UDP port
  bool writing_ = false;
  QString foundVin_, foundAddress_;  // what "DETECT" found last

  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* edtGWIP = nullptr;
  QPushButton* btnDetect = nullptr;
  QPlainTextEdit* mmoENET = nullptr;
  QProgressBar* prgWrite = nullptr;  // the entries written, and then the outcome, below the log
  QGroupBox* grp1 = nullptr;
  QPushButton* btnStart = nullptr;
  QCheckBox* chkErase = nullptr;
  QPushButton* btnClose = nullptr;
  QAction* SaveLog1 = nullptr;  // on the log's context menu
  QAction* SaveTrace1 = nullptr;
  TAnnouncer* announcer_ = nullptr;  // says a write's outcome and what "DETECT" found to a screen reader
};
