#pragma once
// "DETECT" as the ENET window runs it: the vehicle identification request to every interface over
// the window's UDP port, asked again while no gateway answered, the answers read as the port's
// notifier wakes (in batches, so that a flood of other devices' answers never holds the window),
// and the first gateway's answer taken. A failing send goes to the error report; the search then
// only listens.

#include <QElapsedTimer>
#include <QObject>
#include <chrono>

#include "enet/Discovery.h"

class QSocketNotifier;
class QTimer;

class TDetectSearch : public QObject {
  Q_OBJECT
 public:
  TDetectSearch(TInterfaceEnumerator interfaces, std::chrono::milliseconds repeat, std::chrono::milliseconds hintAfter,
                QObject* parent = nullptr);
  ~TDetectSearch() override;

  // A new search: the request to every interface, then the answers. Throws ETarveloError when the
  // port cannot be opened or a send fails (the interfaces after it get no request); a port it
  // leaves open is watched all the same.
  void Start();
  // No more requests, no more answers; the port closes.
  void Stop();

 signals:
  // Nothing answered for the hint's time: the window says what to check (once per search).
  void NothingAnsweredYet();
  // The first gateway that answered; the search has stopped.
  void Found(const TGatewayAnswer& gateway);

 private:
  void Watch();
  void AskAgain();
  void ReadAnswers();

  TDiscoverySession discovery_;
  std::chrono::milliseconds hintAfter_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* repeat_ = nullptr;
  QElapsedTimer clock_;  // since the search began
  bool hinted_ = false;
};
