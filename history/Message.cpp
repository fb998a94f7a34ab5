#include "history/Message.h"

#include <stdexcept>

#include "history/Translatable.h"

namespace {

using enum TMessageId;

// The write's and the search's log ("EnetLog" in the translation). The order is TMessageId's.
const std::vector<TMessageForm> kCatalogue = {
    {LogBegin, "EnetLog", TARVELO_TR_NOOP("EnetLog", "[ BEGIN ]"), 0},
    {LogComplete, "EnetLog", TARVELO_TR_NOOP("EnetLog", "[ COMPLETE ]"), 0},
    {LogError, "EnetLog", TARVELO_TR_NOOP("EnetLog", "[ ERROR ]"), 0},
    {ErrPrefix, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: "), 0},
    {FullStop, "EnetLog", TARVELO_TR_NOOP("EnetLog", "."), 0},
    {ListEmpty, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Service history list is empty!"), 0},
    {Connected, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Connected to %1"), 1},
    {CouldNotConnect, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Could not connect to target: %1"), 1},
    {CouldNotConnectAgain, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Could not connect to target again: %1"), 1},
    {StoppedConnecting, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while connecting to %1."), 1},
    {StoppedConnectingAgain, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while connecting to %1 again."), 1},
    {Erasing, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Erasing current service history..."), 0},
    {Writing, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Writing new service history..."), 0},
    {Finished, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Finished writing, restarting Headunit..."), 0},
    {KeepsOldEntries, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- Without the erase, the head unit keeps its old entries before the new ones."), 0},
    {ViewsClearedWritten, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- The entries list is cleared from the screen: all %1 entries of the history are written."),
     1},
    {StoppedBeforeErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user before the erase request."), 0},
    {StoppedBeforeEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user before %1."), 1},
    {StoppedBeforeReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user before the reset request."), 0},
    {StoppedAwaitingErase, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while waiting for the answer to the erase request."), 0},
    {StoppedAwaitingEntry, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while waiting for the answer to %1."), 1},
    {StoppedAwaitingReset, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while waiting for the answer to the reset request."), 0},
    {ClosedBeforeEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: The car closed the connection before %1."), 1},
    {ClosedBeforeReset, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The car closed the connection before the reset request."), 0},
    {NoAnswerToErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: No answer to the erase request (%1)"), 1},
    {NoAnswerToEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: No answer to %1 (%2)"), 2},
    {NoAnswerToReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: No answer to the reset request (%1)"), 1},
    {RefusedErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Head unit refused the erase request: %1"), 1},
    {RefusedEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Head unit refused %1: %2"), 2},
    {RefusedReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Head unit refused the reset request: %1"), 1},
    {ResponseCodeName, "EnetLog", TARVELO_TR_NOOP("EnetLog", " (%1)"), 1},
    {UnexpectedErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Unexpected answer to the erase request: %1"), 1},
    {UnexpectedEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Unexpected answer to %1: %2"), 2},
    {UnexpectedReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Unexpected answer to the reset request: %1"), 1},
    {EmptyMessage, "EnetLog", TARVELO_TR_NOOP("EnetLog", "(an empty message)"), 0},
    {NotErased, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The old service history was not erased, so nothing was written."), 0},
    {EraseUnanswered, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The erase got no answer: the head unit holds its old history, or nothing if it "
                                "erased it; nothing of the list was written."),
     0},
    {RestartAfterLost, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- The connection was lost at %1; connected again, writing the whole history again..."), 1},
    {RestartAfterNoAnswer, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- %1 got no answer; connected again, writing the whole history again..."), 1},
    {TriesExhausted, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The write stopped after %1 tries, each of which lost the connection or got no answer."),
     1},
    {StoppedWithoutErase, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The write stopped at %1: without the erase, another try could only add a gap or a "
                                "duplicate."),
     1},
    {HoldsErased, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds %1 of %2"), 2},
    {HoldsErasedNone, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds no entry of the list"), 0},
    {HoldsOld, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds its old history and %1 of %2"), 2},
    {HoldsOldNone, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds its old history and no entry of the list"), 0},
    {HoldsOldOrNothing, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "The head unit holds its old history, or nothing if it erased it, and no entry of the list"), 0},
    {HoldsRefused, "EnetLog", TARVELO_TR_NOOP("EnetLog", "; it refused %1"), 1},
    {HoldsUnconfirmedOne, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "; %1 got no answer or an unexpected one, so it may be there too"), 1},
    {HoldsUnconfirmedMany, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "; %1 got no answer or an unexpected one, so they may be there too"), 1},
    {HoldsNotWrittenOne, "EnetLog", TARVELO_TR_NOOP("EnetLog", "; %1 was not written"), 1},
    {HoldsNotWrittenMany, "EnetLog", TARVELO_TR_NOOP("EnetLog", "; %1 were not written"), 1},
    {WaitingErase, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "Erasing the old history: the head unit asks for more time (%1 s)"), 1},
    {WaitingEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "%1: the head unit asks for more time (%2 s)"), 2},
    {WaitingReset, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "Restarting the head unit: the head unit asks for more time (%1 s)"), 1},
    {ReasonNotConnected, "EnetLog", TARVELO_TR_NOOP("EnetLog", "no connection to the car"), 0},
    {ReasonTimedOut, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the car did not answer in time"), 0},
    {ReasonClosedByCar, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the car closed the connection"), 0},
    {ReasonFrameTooLong, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the answer was longer than 4,096 bytes"), 0},
    {ReasonRequestTooLong, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the request was too long to send"), 0},
    {ReasonStopped, "EnetLog", TARVELO_TR_NOOP("EnetLog", "stopped by the user"), 0},
    {FoundVin, "EnetLog", TARVELO_TR_NOOP("EnetLog", "Found %1"), 1},
    {FoundAddress, "EnetLog", TARVELO_TR_NOOP("EnetLog", "* IP: %1"), 1},
    {NoGatewayYet, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "No gateway has answered yet. Check the ENET cable, that the ignition is on, and that "
                                "this computer has an address on the car's network (it may take half a minute after "
                                "plugging in). Still looking..."),
     0},
    {RecoveryNotRecovery, "Recovery", TARVELO_TR_NOOP("Recovery", "it is not a recovery file of Tarvelo"), 0},
    {RecoveryHeadCut, "Recovery", TARVELO_TR_NOOP("Recovery", "its head is cut short or damaged"), 0},
    {RecoveryEntriesBroken, "Recovery",
     TARVELO_TR_NOOP("Recovery", "its entries are cut short or do not match their count"), 0},
};

bool CatalogueInIdOrder() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
  }
  return true;
}

std::string EntryNameText(const TEntryName& entry) {
  std::string text = "#" + std::to_string(entry.number);
  if (!entry.date.empty()) text += " (" + entry.date + ")";
  return text;
}

std::string EntryNumbersText(const TEntryNumbers& entries) {
  const std::vector<TNumberRun> runs = NumberRuns(entries.numbers);
  std::string text;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (r > 0) text += r + 1 == runs.size() ? " and " : ", ";
    text += "#" + std::to_string(runs[r].first);
    if (runs[r].last != runs[r].first) text += " to #" + std::to_string(runs[r].last);
  }
  return text;
}

std::string ArgumentText(const TMessageArg& arg) {
  struct TVisitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(const TEntryName& entry) const { return EntryNameText(entry); }
    std::string operator()(const TEntryNumbers& entries) const { return EntryNumbersText(entries); }
    std::string operator()(const TPhrase& phrase) const { return EnglishText(TMessage{phrase.id, {}}); }
  };
  return std::visit(TVisitor{}, arg);
}

}  // namespace

const std::vector<TMessageForm>& MessageCatalogue() {
  static const bool inOrder = CatalogueInIdOrder();
  if (!inOrder) throw std::logic_error("the message catalogue is not in the order of its ids");
  return kCatalogue;
}

const TMessageForm& MessageForm(TMessageId id) { return MessageCatalogue().at(static_cast<std::size_t>(id)); }

std::vector<TNumberRun> NumberRuns(const std::vector<std::size_t>& numbers) {
  std::vector<TNumberRun> runs;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j] > 0 && numbers[j + 1] == numbers[j] - 1) ++j;
    runs.push_back({numbers[i], numbers[j]});
    i = j + 1;
  }
  return runs;
}

std::string FillArguments(const std::string& form, const std::vector<std::string>& args) {
  std::string text;
  text.reserve(form.size());
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(form[i + 1] - '1');
      if (n < args.size()) {
        text += args[n];
        ++i;
        continue;
      }
    }
    text += form[i];
  }
  return text;
}

std::string EnglishText(const TMessage& message) {
  std::vector<std::string> args;
  args.reserve(message.args.size());
  for (const TMessageArg& arg : message.args) args.push_back(ArgumentText(arg));
  return FillArguments(MessageForm(message.id).english, args);
}

std::string EnglishText(const TMessageLine& line) {
  std::string text;
  for (const TMessage& message : line) text += EnglishText(message);
  return text;
}
