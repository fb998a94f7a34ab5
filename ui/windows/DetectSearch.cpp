#include "ui/windows/DetectSearch.h"

#include <QSocketNotifier>
#include <QTimer>

#include "ui/app/Command.h"

namespace {

// Datagrams taken per wake-up of the port's notifier: a flood of answers from other devices must
// not keep the window from its other events. After a full batch the notifier rests for a moment
// (on Windows timers and painting wait until no socket message is queued), then comes back for the rest.
constexpr int kDatagramsPerWakeUp = 64;
constexpr int kFloodRestMs = 1;

// Runs a function when leaving a scope, also when an error leaves it.
template <typename F>
struct TAtScopeExit {
  F f;
  ~TAtScopeExit() { f(); }
};
template <typename F>
TAtScopeExit(F) -> TAtScopeExit<F>;

}  // namespace

TDetectSearch::TDetectSearch(TInterfaceEnumerator interfaces, std::chrono::milliseconds repeat,
                             std::chrono::milliseconds hintAfter, QObject* parent)
    : QObject(parent), discovery_(std::move(interfaces)), hintAfter_(hintAfter) {
  repeat_ = new QTimer(this);
  repeat_->setObjectName(QStringLiteral("DetectRepeat"));
  repeat_->setInterval(static_cast<int>(repeat.count()));
  connect(repeat_, &QTimer::timeout, this, [this] { RunCommand([this] { AskAgain(); }); });
}

TDetectSearch::~TDetectSearch() { Stop(); }

void TDetectSearch::Start() {
  clock_.start();
  hinted_ = false;
  TAtScopeExit watch{[this] { Watch(); }};
  repeat_->stop();
  discovery_.Start();
  if (discovery_.Open()) repeat_->start();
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
  // A send that fails goes to the error report once; the search then only listens.
  repeat_->stop();
  discovery_.SendAgain();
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
    // The first gateway's answer: the search is over.
    if (const std::optional<TGatewayAnswer> gateway = discovery_.Accept(*datagram)) {
      Stop();
      emit Found(*gateway);
      return;
    }
  }
  if (!notifier_) return;
  notifier_->setEnabled(false);
  QTimer::singleShot(kFloodRestMs, notifier_, [notifier = notifier_] { notifier->setEnabled(true); });
}
