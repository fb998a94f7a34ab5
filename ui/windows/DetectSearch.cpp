#include "ui/windows/DetectSearch.h"

#include <QSocketNotifier>
#include <QTimer>

namespace {

// Datagrams taken per wake-up of the port's notifier: a flood of answers from other devices must
// not keep the window from its other events. After a full batch the notifier rests for a moment
// (on Windows timers and painting wait until no socket message is queued), then comes back for the rest.
constexpr int kDatagramsPerWakeUp = 64;
constexpr int kFloodRestMs = 1;

}  // namespace

TDetectSearch::TDetectSearch(TInterfaceEnumerator interfaces, std::chrono::milliseconds repeat,
                             std::chrono::milliseconds hintAfter, std::chrono::milliseconds linger, QObject* parent)
    : QObject(parent), discovery_(std::move(interfaces), TDiscoverySession::Mode::AllGateways), hintAfter_(hintAfter) {
  repeat_ = new QTimer(this);
  repeat_->setObjectName(QStringLiteral("DetectRepeat"));
  repeat_->setInterval(static_cast<int>(repeat.count()));
  connect(repeat_, &QTimer::timeout, this, &TDetectSearch::AskAgain);
  linger_ = new QTimer(this);
  linger_->setObjectName(QStringLiteral("DetectLinger"));
  linger_->setSingleShot(true);
  linger_->setInterval(static_cast<int>(linger.count()));
  connect(linger_, &QTimer::timeout, this, &TDetectSearch::EndLinger);
}

void TDetectSearch::EndLinger() {
  if (found_.empty() || !discovery_.Open()) return;
  Stop();
  emit Ended(found_);
}

TDetectSearch::~TDetectSearch() { Stop(); }

std::optional<TMessageLine> TDetectSearch::Start() {
  clock_.start();
  hinted_ = false;
  found_.clear();
  linger_->stop();
  repeat_->stop();
  const std::optional<TMessageLine> failed = discovery_.Start();
  // A port left open by a failing send is watched all the same.
  Watch();
  if (!failed && discovery_.Open()) repeat_->start();
  return failed;
}

void TDetectSearch::Stop() {
  // The notifier stops before the socket it watches closes; it may be the one calling us, so it is
  // deleted once its signal has returned.
  if (notifier_) {
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
  }
  repeat_->stop();
  linger_->stop();
  discovery_.Close();
}

void TDetectSearch::AskAgain() {
  if (!discovery_.Open()) {
    repeat_->stop();
    return;
  }
  // A car switched on (or a gateway that wakes up) after the click is found all the same; once
  // nothing answered for a while, the window says what to check.
  if (!hinted_ && clock_.elapsed() >= hintAfter_.count()) {
    hinted_ = true;
    emit NothingAnsweredYet();
  }
  // A send that fails is reported once; the search then only listens.
  repeat_->stop();
  if (const std::optional<TMessageLine> failed = discovery_.SendAgain()) {
    emit SendFailed(*failed);
    return;
  }
  repeat_->start();
}

void TDetectSearch::Watch() {
  if (!discovery_.Open() || notifier_) return;
  notifier_ = new QSocketNotifier(static_cast<qintptr>(discovery_.Handle()), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TDetectSearch::ReadAnswers);
}

void TDetectSearch::ReadAnswers() {
  for (int i = 0; i < kDatagramsPerWakeUp && discovery_.Open(); ++i) {
    const std::optional<TDatagram> datagram = discovery_.ReadDatagram();
    if (!datagram) return;
    // The first gateway's answer fills the address; other cars on the network answer within
    // moments, and are listed until the linger is over.
    if (const std::optional<TGatewayAnswer> gateway = discovery_.Accept(*datagram)) {
      found_.push_back(*gateway);
      if (found_.size() == 1) {
        repeat_->stop();
        linger_->start();
        emit Found(*gateway);
      } else {
        emit AlsoFound(*gateway);
      }
      if (!notifier_) return;  // a slot stopped the search
    }
  }
  if (!notifier_) return;
  notifier_->setEnabled(false);
  QTimer::singleShot(kFloodRestMs, notifier_, [notifier = notifier_] { notifier->setEnabled(true); });
}
