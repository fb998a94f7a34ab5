/*
 * Wraps a callable in a stack event and sends it to a private receiver, so that it passes through
 * the application's notify() before RunCommand returns.
 */
#include "ui/app/Command.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const QEvent::Type kCommandEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class TCommandEvent : public QEvent {
 public:
  explicit TCommandEvent(const std::function<void()>& command) : QEvent(kCommandEvent), command_(command) {}
  void Run() const { command_(); }

 private:
  // A reference is enough only because sendEvent is synchronous; a posted event could outlive the
  // command.
  const std::function<void()>& command_;
};

class TCommandRunner : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != kCommandEvent) return QObject::event(event);
    static_cast<TCommandEvent*>(event)->Run();
    return true;
  }
};

}  // namespace

void RunCommand(const std::function<void()>& command) {
  static TCommandRunner runner;
  TCommandEvent event(command);
  QCoreApplication::sendEvent(&runner, &event);
}
