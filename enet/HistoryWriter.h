#pragma once
// The sequence that writes a service history into the head unit: connect to the gateway, erase
// the head unit's history when asked, send every entry as one RoutineControl request, reset the
// head unit. The desktop program's "Start" and `tarvelo-cli write` both run it over a session of
// their own, so their log lines are the same.
//
// The log names entries as the list does: by their number in the list's "#" column and their date
// ("#7 (21.1.2023)"). The top entry of the list, the one with the highest number, is sent first.
//
// Every answer is looked at, and the write ends with the head unit holding exactly the list, or
// with the log saying exactly what it holds:
// - A request without an answer, or one the head unit refuses, is logged as an "ERR: " line (with
//   the reason when there was no answer) and the block ends with "[ ERROR ]".
// - An erase that is refused or not answered stops the write before any entry: the old history is
//   still there, and nothing of the list was written.
// - An entry the head unit refuses does not stop the write; the end of the log names the entries
//   it did not take.
// - A connection lost at an entry (the car closed or reset it, or gave no answer, after which the
//   session gives the connection up) is never silently opened again: a resent or skipped entry
//   would be a duplicate or a gap. With the erase, the write connects again and starts over from
//   the erase, at most twice, so the head unit ends with exactly the list whatever it stored of the
//   attempt before. Without the erase, the write stops there.
// - The gateway's own error frames end the write at once, with their meaning in words; a request
//   the gateway refused so never reached the head unit. A gateway whose diagnostic application is
//   not ready yet (the ignition just switched on) gets the same request again a few times first.
// - A head unit that asks for more time past the session's limit is given up: the write stops.
// - A stop (the user's "Stop", Ctrl-C) ends it before the next request, with one line that says
//   where.
// - Without the erase, a complete write says that the head unit keeps its old entries before the
//   new ones.
// Whenever the head unit does not hold exactly the list, or its restart is not confirmed, the last
// "ERR: " line says what it holds, following it through every try of the write.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enet/EnetSession.h"
#include "history/HistoryList.h"
#include "history/Message.h"

struct TWriteJob {
  std::string host;           // the gateway as the user typed it, UTF-8 (not trimmed, not checked)
  uint32_t port = kEnetPort;  // 6801; a simulated car may listen elsewhere
  THistoryList entries;       // a copy: the user may change the list while the write runs
  bool erase = true;          // erase the head unit's history first
  // Lines the log says right after "[ BEGIN ]" and its empty line: what the caller knows of the
  // list that the user should read with the write (the desktop program: entries not shown).
  std::vector<TMessageLine> notes;
};

// How often a write that lost its connection starts over (with the erase).
inline constexpr int kMaxWriteRestarts = 2;
// How often a request goes again to a gateway whose diagnostic application was not ready (after
// the session's notReadyPause each time).
inline constexpr int kNotReadyRetries = 3;
// Lines the write's log gives to frames skipped besides the answers; the trace holds every one.
inline constexpr int kMaxNoticeLines = 5;

// One log line at a time, as messages (history/Message.h); an empty line is an empty row.
using TLogSink = std::function<void(const TMessageLine&)>;

// What became of each entry of the list in the current attempt of a write.
enum class TEntryFate {
  NotSent,      // the write ended (stopped, connection lost) before it, or has not reached it yet
  Taken,        // the head unit answered positively
  Refused,      // the head unit answered negatively
  Unconfirmed,  // no answer, or an unexpected one: the head unit may or may not hold it
};

// Where a write stands: what became of each entry so far (index 0 is the top of the list), whether
// the head unit's old history was erased, and the entry whose answer is awaited. A try after the
// first starts from where the one before left the head unit, until its own erase took place.
struct TWriteState {
  std::vector<TEntryFate> fates;
  bool erased = false;                 // an erase of this write took place: the old history is gone
  bool eraseSent = false;              // an erase went and whether it took place is not known (yet)
  std::optional<std::size_t> sending;  // the entry whose request went and whose answer is awaited
};

// What the windows and the CLI show while the write runs.
struct TWriteObserver {
  // Entries written so far, of all: after each entry's answer, and 0 when the write (re)starts.
  std::function<void(std::size_t written, std::size_t total)> progress;
  // While the head unit asks for more time ("response pending"), after each such answer, with the
  // time since the request was sent: "#7 (21.1.2023): the head unit asks for more time (12 s)".
  std::function<void(const TMessage& text, std::chrono::milliseconds waited)> waiting;
  // After every step that changes what the head unit holds (a request sent, an answer taken).
  std::function<void(const TWriteState& state)> state;
};

// Runs the sequence over session (its host and port are set from the job; its timings give the
// pauses). Returns true when the block ended with "[ COMPLETE ]", false with "[ ERROR ]". A stop of
// the session's wait ends it before its next request, also one requested before it began: the
// caller clears the stop of an earlier write first.
bool WriteServiceHistory(TEnetSession& session, const TWriteJob& job, const TLogSink& log,
                         const TWriteObserver& observer = {});

// The request a line speaks of: the erase, one entry of the list, or the reset.
struct TWriteStep {
  enum class Kind { Erase, Entry, Reset };
  Kind kind = Kind::Entry;
  TEntryName entry;  // for Kind::Entry
};

// The entry at index (0 on top) of a list of count entries, as the list names it: "#7 (21.1.2023)".
TEntryName ListEntryName(const THistoryList& list, std::size_t index);

// What an answer to the step's request says, as an "ERR: " line, or an empty row when it is the
// expected positive one. pendingLimit: how long the head unit could ask for more time.
TMessageLine AnswerProblem(const TEnetAnswer& answer, std::span<const uint8_t> request, const TWriteStep& step,
                           std::chrono::milliseconds pendingLimit = std::chrono::milliseconds(kResponsePendingLimitMs));

// What the head unit holds, or an empty row when it took every entry: "The head unit holds #9 to
// #8 of 9; #7 got no answer or an unexpected one, so it may be there too; #6 to #1 were not
// written." erased: the head unit's old history was erased before the entries (without it, the old
// history is still there before them). The write's log puts "ERR: " before it.
TMessageLine HeldByHeadUnit(const std::vector<TEntryFate>& fates, bool erased);

// What the head unit would hold if the write stopped now: the entry whose answer is awaited may be
// there or not, an erase whose answer is awaited (or never came) may have taken place or not.
TMessageLine HeldIfStoppedNow(const TWriteState& state);

// The log lines of what the gateway said besides its acknowledgements and answers: the first alive
// check, each skipped frame up to kMaxNoticeLines, then one line that says the rest is not logged.
class TNoticeLines {
 public:
  explicit TNoticeLines(const TLogSink& log) : log_(log) {}
  void operator()(const TGatewayNotice& notice);

 private:
  const TLogSink& log_;
  bool aliveChecksTold_ = false;
  int skipped_ = 0;
};
