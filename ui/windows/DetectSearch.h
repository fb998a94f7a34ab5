#pragma once
// "DETECT" as the ENET window runs it: the vehicle identification request to every interface over
// the window's UDP port, asked again while no gateway answered, the answers read as the port's
// notifier wakes (in batches, so that a flood of other devices' answers never holds the window),
// and the first gateway's answer taken; then it listens a moment longer, for the other cars on the
// same network, and ends. A failing send is told as a value; the search then only listens.

#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <vector>

#include "enet/Discovery.h"

class QSocketNotifier;
class QTimer;

class TDetectSearch : public QObject {
  Q_OBJECT
 public:
  TDetectSearch(TInterfaceEnumerator interfaces, std::chrono::milliseconds repeat, std::chrono::milliseconds hintAfter,
                std::chrono::milliseconds linger = kDiscoveryLinger, QObject* parent = nullptr);
  ~TDetectSearch() override;

  // A new search: the request to every interface, then the answers. The failure when the port
  // cannot be opened or a send fails (the interfaces after it get no request); a port it leaves open
  // is watched all the same.
  std::optional<TMessageLine> Start();
  // No more requests, no more answers; the port closes.
  void Stop();
  // While it listens on after the first answer: ends the search now, as the linger's end would.
  void EndLinger();

 signals:
  // Nothing answered for the hint's time: the window says what to check (once per search).
  void NothingAnsweredYet();
  // A request sent again failed; the search only listens from now on.
  void SendFailed(const TMessageLine& problem);
  // The first gateway that answered; no more requests go out.
  void Found(const TGatewayAnswer& gateway);
  // Another car that answered while the search listened on after the first.
  void AlsoFound(const TGatewayAnswer& gateway);
  // The search has stopped, the linger after the first answer over: every car that answered, the
  // first one first.
  void Ended(const std::vector<TGatewayAnswer>& found);

 private:
  void Watch();
  void AskAgain();
  void ReadAnswers();

  TDiscoverySession discovery_;
  std::chrono::milliseconds hintAfter_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* repeat_ = nullptr;
  QTimer* linger_ = nullptr;  // from the first answer to the end of the search
  std::vector<TGatewayAnswer> found_;
  QElapsedTimer clock_;  // since the search began
  bool hinted_ = false;
};
