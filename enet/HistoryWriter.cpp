#include "enet/HistoryWriter.h"

#include <algorithm>

#include "enet/HeadUnitProtocol.h"
#include "enet/HexText.h"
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

TMessageId ReasonPhrase(TNoAnswer why) {
  switch (why) {
    case TNoAnswer::NotConnected:
      return ReasonNotConnected;
    case TNoAnswer::TimedOut:
      return ReasonTimedOut;
    case TNoAnswer::ClosedByCar:
      return ReasonClosedByCar;
    case TNoAnswer::FrameTooLong:
      return ReasonFrameTooLong;
    case TNoAnswer::RequestTooLong:
      return ReasonRequestTooLong;
    case TNoAnswer::Stopped:
      return ReasonStopped;
  }
  return ReasonNotConnected;
}

// How one attempt of the write ended.
enum class TPassEnd {
  Completed,       // every request was sent (some may have failed)
  EraseFailed,     // the erase was refused or not answered: no entry was sent
  Stopped,         // the user stopped it
  ConnectionLost,  // the connection was gone after an entry's request
};

struct TPass {
  TPassEnd end = TPassEnd::Completed;
  TWriteState state;
  std::size_t lostAt = 0;       // the entry whose request lost the connection
  bool lostUnanswered = false;  // ConnectionLost: the head unit kept silent (else the connection went)
  bool failed = false;          // an "ERR: " line was logged
  bool eraseAnswered = false;   // EraseFailed: the head unit answered (it refused), else no answer came
};

// One attempt: erase (when asked), every entry, reset, over the open connection. It never opens
// the connection again: a request after the connection was lost would go to a new one.
class TWritePass {
 public:
  TWritePass(TEnetSession& session, const TWriteJob& job, const TLogSink& log, const TWriteObserver& observer)
      : session_(session), job_(job), log_(log), observer_(observer) {}

  TPass Run() {
    const std::size_t n = job_.entries.size();
    pass_.state.fates.assign(n, TEntryFate::NotSent);
    Progress(0);
    if (job_.erase) {
      const TWriteStep erase{TStepKind::Erase, {}};
      if (StoppedBefore(erase)) return End(TPassEnd::Stopped);
      log_(Line(Erasing));
      pass_.state.eraseSent = true;
      State();
      const TExchange exchange = Exchange(EraseHistoryRequest(), erase);
      if (!exchange.ok) {
        pass_.eraseAnswered = exchange.answer.Answered();
        return End(TPassEnd::EraseFailed);
      }
      pass_.state.erased = true;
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
      } else {
        fate = TEntryFate::Unconfirmed;
      }
      State();
      if (!sent.answer.Answered()) {
        if (sent.answer.missing == TNoAnswer::Stopped) return End(TPassEnd::Stopped);
        if (!session_.Connected()) {
          pass_.lostAt = i;
          pass_.lostUnanswered = sent.answer.missing == TNoAnswer::TimedOut;
          return End(TPassEnd::ConnectionLost);
        }
      }
      session_.Pause(session_.Timings().entryPause);
      Progress(i + 1);
    }
    const TWriteStep reset{TStepKind::Reset, {}};
    if (StoppedBefore(reset)) return End(TPassEnd::Stopped);
    log_(Line(Finished));
    // Every entry is in: a connection lost now is no reason to write them again.
    if (!ClosedBefore(reset)) Exchange(ResetRequest(), reset);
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
    bool ok = false;  // the expected positive answer
  };

  // One request and its answer; a problem is logged (a stop as the one line that says where it
  // took effect). While the head unit asks for more time, the observer hears of it.
  TExchange Exchange(const TBuffer& request, const TWriteStep& step) {
    if (observer_.waiting) {
      session_.SetPendingObserver([this, step](std::chrono::milliseconds waited) {
        const auto seconds =
            static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(waited).count());
        observer_.waiting(StepLine(step, WaitingErase, WaitingEntry, WaitingReset, {seconds}).front(), waited);
      });
    }
    TExchange exchange;
    exchange.answer = session_.EnetRequest(request, kHeadUnitAddress);
    session_.SetPendingObserver({});
    const TMessageLine problem = exchange.answer.missing == TNoAnswer::Stopped
                                     ? StepLine(step, StoppedAwaitingErase, StoppedAwaitingEntry, StoppedAwaitingReset)
                                     : AnswerProblem(exchange.answer, request, step);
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
  return HeldByHeadUnit(fates, state.erased);
}

TMessageLine AnswerProblem(const TEnetAnswer& answer, std::span<const uint8_t> request, const TWriteStep& step) {
  if (!answer.Answered()) {
    return StepLine(step, NoAnswerToErase, NoAnswerToEntry, NoAnswerToReset, {TPhrase{ReasonPhrase(*answer.missing)}});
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

bool WriteServiceHistory(TEnetSession& session, const TWriteJob& job, const TLogSink& log,
                         const TWriteObserver& observer) {
  session.Wait().ClearStop();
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
    log(Line(session.Wait().StopRequested() ? StoppedConnecting : CouldNotConnect, {job.host}));
    EndBlock(log, LogError);
    return false;
  }
  log(Line(Connected, {job.host}));

  for (int tries = 1;; ++tries) {
    const TPass pass = TWritePass(session, job, log, observer).Run();
    const auto finish = [&](bool failed) {
      if (pass.end != TPassEnd::EraseFailed) {
        if (const TMessageLine held = HeldByHeadUnit(pass.state.fates, pass.state.erased); !held.empty()) {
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
        return finish(pass.failed);
      case TPassEnd::EraseFailed:
        log(Line(pass.eraseAnswered ? NotErased : EraseUnanswered));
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
      log(Line(session.Wait().StopRequested() ? StoppedConnectingAgain : CouldNotConnectAgain, {job.host}));
      return finish(true);
    }
    log(Line(pass.lostUnanswered ? RestartAfterNoAnswer : RestartAfterLost, {lostAt}));
  }
}
