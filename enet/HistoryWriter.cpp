#include "enet/HistoryWriter.h"

#include <algorithm>

#include "enet/HeadUnitProtocol.h"
#include "enet/HexText.h"
#include "enet/NoAnswerReason.h"
#include "history/CodePage.h"
#include "history/RecordTexts.h"

namespace {

using enum TMessageId;
using TStepKind = TWriteStep::Kind;

TMessageLine Line(TMessageId id, std::vector<TMessageArg> args = {}) { return {TMessage{id, std::move(args)}}; }

void EndBlock(const TLogSink& log, TMessageId outcome) {
  log({});
  log(Line(outcome));
  log({});
}

// The list numbers of the entries whose fate is `fate`, top of the list first.
TEntryNumbers NumbersOf(const std::vector<TEntryFate>& fates, TEntryFate fate) {
  TEntryNumbers found;
  for (std::size_t i = 0; i < fates.size(); ++i) {
    if (fates[i] == fate) found.numbers.push_back(fates.size() - i);
  }
  return found;
}

TMessageId ForStep(const TWriteStep& step, TMessageId erase, TMessageId entry, TMessageId reset) {
  switch (step.kind) {
    case TStepKind::Erase:
      return erase;
    case TStepKind::Entry:
      return entry;
    case TStepKind::Reset:
      return reset;
  }
  return entry;
}

// A line about a step: the entry goes first among the arguments where the step is one.
TMessageLine StepLine(const TWriteStep& step, TMessageId erase, TMessageId entry, TMessageId reset,
                      std::vector<TMessageArg> args = {}) {
  if (step.kind == TStepKind::Entry) args.insert(args.begin(), step.entry);
  return Line(ForStep(step, erase, entry, reset), std::move(args));
}

// The step as an argument of a line that names it among others: "the erase request", "#7 (...)".
TMessageArg StepArgument(const TWriteStep& step) {
  switch (step.kind) {
    case TStepKind::Erase:
      return TPhrase{StepEraseRequest};
    case TStepKind::Reset:
      return TPhrase{StepResetRequest};
    case TStepKind::Entry:
      break;
  }
  return step.entry;
}

// The gateway said at once that the request did not go on to the head unit.
bool NotDelivered(const TEnetAnswer& answer) {
  return answer.missing == TNoAnswer::GatewayError && !answer.acknowledged;
}

// How one attempt of the write ended.
enum class TPassEnd {
  Completed,       // every request was sent (some may have failed)
  EraseFailed,     // the erase was refused or not answered: no entry was sent
  Stopped,         // the user stopped it
  ConnectionLost,  // the connection was gone after an entry's request
  GaveUp,          // the gateway refused a request, or the head unit asked for time past the limit
};

struct TPass {
  TPassEnd end = TPassEnd::Completed;
  TWriteState state;
  std::size_t lostAt = 0;       // the entry whose request lost the connection
  bool lostUnanswered = false;  // ConnectionLost: the head unit kept silent (else the connection went)
  bool failed = false;          // an "ERR: " line was logged
  bool reachedReset = false;    // every entry's request went (the reset was next)
  bool resetDone = false;       // the head unit confirmed its restart
};

// One attempt: erase (when asked), every entry, reset, over the open connection. It never opens
// the connection again: a request after the connection was lost would go to a new one.
class TWritePass {
 public:
  // before: where the try before left the head unit (for the first, nothing of the list sent).
  TWritePass(TEnetSession& session, const TWriteJob& job, const TLogSink& log, const TWriteObserver& observer,
             const TWriteState& before)
      : session_(session), job_(job), log_(log), observer_(observer) {
    pass_.state = before;
    pass_.state.sending.reset();
  }

  TPass Run() {
    const std::size_t n = job_.entries.size();
    Progress(0);
    if (job_.erase) {
      const TWriteStep erase{TStepKind::Erase, {}};
      if (StoppedBefore(erase)) return End(TPassEnd::Stopped);
      log_(Line(Erasing));
      pass_.state.eraseSent = true;
      State();
      const TExchange exchange = Exchange(EraseHistoryRequest(), erase);
      if (!exchange.ok) {
        // A refusal, or a gateway that did not pass the request on, leaves the head unit as it was;
        // without an answer it may have erased or not.
        if (exchange.answer.Answered() || NotDelivered(exchange.answer) || exchange.stoppedBefore) {
          pass_.state.eraseSent = false;
        }
        State();
        return End(exchange.answer.missing == TNoAnswer::Stopped && exchange.stoppedBefore ? TPassEnd::Stopped
                                                                                           : TPassEnd::EraseFailed);
      }
      pass_.state.erased = true;
      pass_.state.eraseSent = false;
      pass_.state.fates.assign(n, TEntryFate::NotSent);
      State();
      session_.Pause(session_.Timings().erasePause);
    }
    if (n > 0 && StoppedBefore(EntryStep(0))) return End(TPassEnd::Stopped);
    log_(Line(Writing));
    for (std::size_t i = 0; i < n; ++i) {
      const TWriteStep step = EntryStep(i);
      if (i > 0 && StoppedBefore(step)) return End(TPassEnd::Stopped);
      if (ClosedBefore(step)) {
        pass_.lostAt = i;
        return End(TPassEnd::ConnectionLost);
      }
      pass_.state.sending = i;
      State();
      const TExchange sent = Exchange(WriteEntryRequest(job_.entries[i]), step);
      pass_.state.sending.reset();
      TEntryFate& fate = pass_.state.fates[i];
      if (sent.ok) {
        fate = TEntryFate::Taken;
      } else if (sent.answer.Answered()) {
        fate = IsNegativeAnswer(sent.answer.uds) ? TEntryFate::Refused : TEntryFate::Unconfirmed;
      } else if (NotDelivered(sent.answer) || sent.stoppedBefore) {
        fate = TEntryFate::NotSent;
      } else {
        fate = TEntryFate::Unconfirmed;
      }
      State();
      if (!sent.answer.Answered()) {
        if (sent.answer.missing == TNoAnswer::Stopped) return End(TPassEnd::Stopped);
        // Another try would meet the same gateway, or the same hung head unit.
        if (sent.answer.missing == TNoAnswer::GatewayError || sent.answer.missing == TNoAnswer::PendingTooLong) {
          return End(TPassEnd::GaveUp);
        }
        if (!session_.Connected()) {
          pass_.lostAt = i;
          pass_.lostUnanswered = sent.answer.missing == TNoAnswer::TimedOut;
          return End(TPassEnd::ConnectionLost);
        }
      }
      session_.Pause(session_.Timings().entryPause);
      Progress(i + 1);
    }
    pass_.reachedReset = true;
    const TWriteStep reset{TStepKind::Reset, {}};
    if (StoppedBefore(reset)) return End(TPassEnd::Stopped);
    log_(Line(Finished));
    // Every entry is in: a connection lost now is no reason to write them again.
    if (!ClosedBefore(reset)) pass_.resetDone = Exchange(ResetRequest(), reset).ok;
    return End(TPassEnd::Completed);
  }

 private:
  TPass End(TPassEnd end) {
    pass_.end = end;
    return pass_;
  }

  TWriteStep EntryStep(std::size_t index) const { return {TStepKind::Entry, ListEntryName(job_.entries, index)}; }

  void Progress(std::size_t written) {
    if (observer_.progress) observer_.progress(written, job_.entries.size());
  }

  void State() {
    if (observer_.state) observer_.state(pass_.state);
  }

  // A stop takes effect before the next request, and before the step line that announces it.
  bool StoppedBefore(const TWriteStep& step) {
    if (!session_.Wait().StopRequested()) return false;
    log_(StepLine(step, StoppedBeforeErase, StoppedBeforeEntry, StoppedBeforeReset));
    session_.Disconnect();
    pass_.failed = true;
    return true;
  }

  // The car closed the connection after its last answer: nothing more can be sent over it.
  bool ClosedBefore(const TWriteStep& step) {
    if (session_.Connected()) return false;
    log_(StepLine(step, ClosedBeforeEntry, ClosedBeforeEntry, ClosedBeforeReset));
    pass_.failed = true;
    return true;
  }

  struct TExchange {
    TEnetAnswer answer;
    bool ok = false;             // the expected positive answer
    bool stoppedBefore = false;  // stopped while waiting to send the request again: it is not out
  };

  // One request and its answer; a problem is logged (a stop as the one line that says where it
  // took effect). While the head unit asks for more time, the observer hears of it. A gateway
  // whose diagnostic application is not ready gets the request again, a few times.
  TExchange Exchange(const TBuffer& request, const TWriteStep& step) {
    if (observer_.waiting) {
      session_.SetPendingObserver([this, step](std::chrono::milliseconds waited) {
        const auto seconds =
            static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(waited).count());
        observer_.waiting(StepLine(step, WaitingErase, WaitingEntry, WaitingReset, {seconds}).front(), waited);
      });
    }
    TExchange exchange;
    for (int attempt = 1;; ++attempt) {
      exchange.answer = session_.EnetRequest(request, kHeadUnitAddress);
      const bool notReady =
          NotDelivered(exchange.answer) && exchange.answer.gatewayError == kControlDiagnosticApplicationNotReady;
      if (!notReady || attempt > kNotReadyRetries) break;
      const std::chrono::milliseconds pause = session_.Timings().notReadyPause;
      log_(Line(NotReadyRetry,
                {StepArgument(step), static_cast<std::int64_t>(std::chrono::ceil<std::chrono::seconds>(pause).count()),
                 static_cast<std::int64_t>(attempt), static_cast<std::int64_t>(kNotReadyRetries)}));
      if (!session_.Pause(pause)) {
        exchange.answer = {{}, TNoAnswer::Stopped};
        exchange.stoppedBefore = true;
        break;
      }
    }
    session_.SetPendingObserver({});
    TMessageLine problem;
    if (exchange.answer.missing == TNoAnswer::Stopped) {
      problem = exchange.stoppedBefore
                    ? StepLine(step, StoppedBeforeErase, StoppedBeforeEntry, StoppedBeforeReset)
                    : StepLine(step, StoppedAwaitingErase, StoppedAwaitingEntry, StoppedAwaitingReset);
    } else {
      problem = AnswerProblem(exchange.answer, request, step, session_.Timings().responsePendingLimit);
    }
    exchange.ok = problem.empty();
    if (!exchange.ok) {
      log_(problem);
      pass_.failed = true;
    }
    return exchange;
  }

  TEnetSession& session_;
  const TWriteJob& job_;
  const TLogSink& log_;
  const TWriteObserver& observer_;
  TPass pass_;
};

TMessageLine WithErrPrefix(TMessageLine line) {
  line.insert(line.begin(), TMessage{ErrPrefix, {}});
  return line;
}

}  // namespace

TEntryName ListEntryName(const THistoryList& list, std::size_t index) {
  return {list.size() - index, DateText(list[index])};
}

TMessageLine HeldByHeadUnit(const std::vector<TEntryFate>& fates, bool erased) {
  const TEntryNumbers taken = NumbersOf(fates, TEntryFate::Taken);
  if (taken.numbers.size() == fates.size()) return {};
  const auto total = static_cast<std::int64_t>(fates.size());
  TMessageLine line;
  if (taken.numbers.empty()) {
    line.push_back({erased ? HoldsErasedNone : HoldsOldNone, {}});
  } else {
    line.push_back({erased ? HoldsErased : HoldsOld, {taken, total}});
  }
  if (const TEntryNumbers refused = NumbersOf(fates, TEntryFate::Refused); !refused.numbers.empty()) {
    line.push_back({HoldsRefused, {refused}});
  }
  if (const TEntryNumbers unknown = NumbersOf(fates, TEntryFate::Unconfirmed); !unknown.numbers.empty()) {
    line.push_back({unknown.numbers.size() == 1 ? HoldsUnconfirmedOne : HoldsUnconfirmedMany, {unknown}});
  }
  if (const TEntryNumbers notSent = NumbersOf(fates, TEntryFate::NotSent); !notSent.numbers.empty()) {
    line.push_back({notSent.numbers.size() == 1 ? HoldsNotWrittenOne : HoldsNotWrittenMany, {notSent}});
  }
  line.push_back({FullStop, {}});
  return line;
}

TMessageLine HeldIfStoppedNow(const TWriteState& state) {
  std::vector<TEntryFate> fates = state.fates;
  if (state.sending && *state.sending < fates.size()) fates[*state.sending] = TEntryFate::Unconfirmed;
  if (state.eraseSent && !state.erased) {
    TMessageLine line{{HoldsOldOrNothing, {}}};
    if (!fates.empty()) {
      const TEntryNumbers all = NumbersOf(fates, TEntryFate::NotSent);
      line.push_back({all.numbers.size() == 1 ? HoldsNotWrittenOne : HoldsNotWrittenMany, {all}});
    }
    line.push_back({FullStop, {}});
    return line;
  }
  TMessageLine line = HeldByHeadUnit(fates, state.erased);
  // A try after the first whose erase went without an answer: what the try before left, or nothing.
  if (state.eraseSent && !line.empty() && line.front().id == HoldsErased) line.front().id = HoldsErasedOrNothing;
  return line;
}

TMessageLine AnswerProblem(const TEnetAnswer& answer, std::span<const uint8_t> request, const TWriteStep& step,
                           std::chrono::milliseconds pendingLimit) {
  if (!answer.Answered()) {
    const TMessageLine reason{NoAnswerReason(answer, kHeadUnitAddress, pendingLimit)};
    if (NotDelivered(answer)) return StepLine(step, NotDeliveredErase, NotDeliveredEntry, NotDeliveredReset, {reason});
    return StepLine(step, NoAnswerToErase, NoAnswerToEntry, NoAnswerToReset, {reason});
  }
  const TBuffer expected = PositiveAnswerHead(request);
  if (answer.uds.size() >= expected.size() && std::equal(expected.begin(), expected.end(), answer.uds.begin()))
    return {};
  const TMessageArg spaced =
      answer.uds.empty() ? TMessageArg(TPhrase{EmptyMessage}) : TMessageArg(BytesToSpacedHexText(answer.uds));
  if (IsNegativeAnswer(answer.uds)) {
    TMessageLine line = StepLine(step, RefusedErase, RefusedEntry, RefusedReset, {spaced});
    if (answer.uds.size() >= 3) line.push_back({ResponseCodeName, {NegativeResponseName(answer.uds[2])}});
    return line;
  }
  return StepLine(step, UnexpectedErase, UnexpectedEntry, UnexpectedReset, {spaced});
}

void TNoticeLines::operator()(const TGatewayNotice& notice) {
  using Kind = TGatewayNotice::Kind;
  if (notice.kind == Kind::AliveCheck) {
    // Alive checks come every few seconds on some gateways: that Tarvelo answers them is said once.
    if (!aliveChecksTold_) log_(Line(AliveCheckNote));
    aliveChecksTold_ = true;
    return;
  }
  if (++skipped_ > kMaxNoticeLines + 1) return;
  if (skipped_ > kMaxNoticeLines) {
    log_(Line(NoticesCut));
    return;
  }
  const auto address = [](uint8_t a) { return BytesToHexText(TBuffer{a}); };
  const TMessageArg bytes =
      notice.bytes.empty() ? TMessageArg(TPhrase{EmptyMessage}) : TMessageArg(BytesToSpacedHexText(notice.bytes));
  switch (notice.kind) {
    case Kind::UnknownFrame:
      log_(Line(SkippedUnknownFrame, {ControlWordText(notice.control), std::string(ControlWordName(notice.control))}));
      break;
    case Kind::ForeignAnswer:
      log_(Line(SkippedForeignAnswer, {address(notice.source), address(notice.target), bytes}));
      break;
    case Kind::ExtraAck:
      log_(Line(SkippedExtraAck, {address(notice.source), address(notice.target)}));
      break;
    case Kind::AckEchoDiffers:
      log_(Line(AckEchoDiffers, {bytes}));
      break;
    case Kind::AliveCheck:
      break;
  }
}

namespace {

// What the head unit holds when a try ended: the line of the try's state, with its restart named
// when every entry went and the head unit did not confirm that it restarted.
TMessageLine HeldAfter(const TPass& pass, std::size_t entries) {
  TMessageLine held = HeldIfStoppedNow(pass.state);
  if (!pass.reachedReset || pass.resetDone) return held;
  if (held.empty()) {
    held = {{pass.state.erased ? HoldsAllErased : HoldsAllOld, {static_cast<std::int64_t>(entries)}}, {FullStop, {}}};
  }
  held.insert(held.end() - 1, TMessage{HoldsRestartUnconfirmed, {}});
  return held;
}

// The session tells the write's log what the gateway says besides its answers, while it lives.
class TNoticeGuard {
 public:
  TNoticeGuard(TEnetSession& session, const TLogSink& log) : session_(session), lines_(log) {
    session_.SetNoticeObserver([this](const TGatewayNotice& notice) { lines_(notice); });
  }
  ~TNoticeGuard() { session_.SetNoticeObserver({}); }
  TNoticeGuard(const TNoticeGuard&) = delete;
  TNoticeGuard& operator=(const TNoticeGuard&) = delete;

 private:
  TEnetSession& session_;
  TNoticeLines lines_;
};

// The connect failed: why, in the log's words.
void LogConnectFailure(TEnetSession& session, const TLogSink& log, TMessageId couldNot, TMessageId stopped,
                       const std::string& host) {
  const TNoAnswer why = session.ConnectFailure();
  log(Line(why == TNoAnswer::Stopped ? stopped : couldNot, {host}));
  if (why == TNoAnswer::ConnectTimedOut) {
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(session.Timings().connectTimeout).count();
    log(Line(ConnectTimedOut, {static_cast<std::int64_t>(seconds)}));
  }
}

}  // namespace

bool WriteServiceHistory(TEnetSession& session, const TWriteJob& job, const TLogSink& log,
                         const TWriteObserver& observer) {
  log(Line(LogBegin));
  log({});
  for (const TMessageLine& note : job.notes) log(note);
  session.SetTarget(Utf8ToAnsi(job.host), job.port);  // the connection speaks 8-bit text
  if (job.entries.empty()) {
    log(Line(ListEmpty));
    EndBlock(log, LogError);
    return false;
  }
  if (!session.EnetConnect()) {
    LogConnectFailure(session, log, CouldNotConnect, StoppedConnecting, job.host);
    EndBlock(log, LogError);
    return false;
  }
  log(Line(Connected, {job.host}));
  const TNoticeGuard notices(session, log);

  // Before the first try the head unit holds its old history and nothing of the list.
  TWriteState before;
  before.fates.assign(job.entries.size(), TEntryFate::NotSent);
  for (int tries = 1;; ++tries) {
    const TPass pass = TWritePass(session, job, log, observer, before).Run();
    const auto finish = [&](bool failed) {
      // The first try's erase that did not take place has said it all: nothing was written.
      if (pass.end != TPassEnd::EraseFailed || tries > 1) {
        if (const TMessageLine held = HeldAfter(pass, job.entries.size()); !held.empty()) {
          log(WithErrPrefix(held));
        } else if (!job.erase && !failed) {
          log(Line(KeepsOldEntries));
        }
      }
      EndBlock(log, failed ? LogError : LogComplete);
      return !failed;
    };
    switch (pass.end) {
      case TPassEnd::Completed:
      case TPassEnd::Stopped:
      case TPassEnd::GaveUp:
        return finish(pass.failed);
      case TPassEnd::EraseFailed:
        if (tries == 1) {
          log(Line(pass.state.eraseSent ? EraseUnanswered : NotErased));
        } else {
          log(Line(pass.state.eraseSent ? EraseUnansweredAgain : NotErasedAgain, {static_cast<std::int64_t>(tries)}));
        }
        return finish(true);
      case TPassEnd::ConnectionLost:
        break;
    }
    // The head unit holds some of the list, and the entry whose answer was lost may or may not be
    // among them. With the erase the whole list goes in again, from the erase; without it, any
    // further entry would leave a gap or a duplicate.
    const TEntryName lostAt = ListEntryName(job.entries, pass.lostAt);
    if (!job.erase) {
      log(Line(StoppedWithoutErase, {lostAt}));
      return finish(true);
    }
    if (tries > kMaxWriteRestarts) {
      log(Line(TriesExhausted, {static_cast<std::int64_t>(tries)}));
      return finish(true);
    }
    session.Disconnect();
    if (!session.EnetConnect()) {
      LogConnectFailure(session, log, CouldNotConnectAgain, StoppedConnectingAgain, job.host);
      return finish(true);
    }
    log(Line(pass.lostUnanswered ? RestartAfterNoAnswer : RestartAfterLost, {lostAt}));
    before = pass.state;
  }
}
