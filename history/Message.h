#pragma once
// What the layers below the windows tell the user, as values: an id and its arguments (a host, a
// count, an entry by its list number and date, a run of entries, a phrase of its own). One
// catalogue (MessageForm), checked as the program is compiled, gives each id its English form with
// %1, %2... for the arguments, and their number. One function (MessageTextIn) says a message in a
// language: EnglishText for tarvelo-cli, the kept logs and the tests; the windows give it Qt's
// translation of the same forms (ui/MessageText), so a message never goes through English to get
// there, and no other code words a message.
//
// A line of a log is a row of messages said one after the other (most lines have one; the line that
// says what the head unit holds has a clause for each kind of entry). An empty row is an empty line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

enum class TMessageId {
  // The write's log: its frame and its steps.
  LogBegin,
  LogComplete,
  LogError,
  ErrPrefix,
  FullStop,
  ListEmpty,
  Connected,
  CouldNotConnect,
  CouldNotConnectAgain,
  StoppedConnecting,
  StoppedConnectingAgain,
  Erasing,
  Writing,
  Finished,
  KeepsOldEntries,
  ViewsClearedWritten,
  // A stop, once, where it took effect.
  StoppedBeforeErase,
  StoppedBeforeEntry,
  StoppedBeforeReset,
  StoppedAwaitingErase,
  StoppedAwaitingEntry,
  StoppedAwaitingReset,
  // The car's side of a request.
  ClosedBeforeEntry,
  ClosedBeforeReset,
  NoAnswerToErase,
  NoAnswerToEntry,
  NoAnswerToReset,
  RefusedErase,
  RefusedEntry,
  RefusedReset,
  ResponseCodeName,
  UnexpectedErase,
  UnexpectedEntry,
  UnexpectedReset,
  EmptyMessage,
  NotErased,
  EraseUnanswered,
  // A try that lost its connection, or got no answer, and what followed.
  RestartAfterLost,
  RestartAfterNoAnswer,
  TriesExhausted,
  StoppedWithoutErase,
  // What the head unit holds when the write did not take every entry: the head, then a clause per
  // kind of entry, then FullStop.
  HoldsErased,
  HoldsErasedNone,
  HoldsOld,
  HoldsOldNone,
  HoldsOldOrNothing,
  HoldsRefused,
  HoldsUnconfirmedOne,
  HoldsUnconfirmedMany,
  HoldsNotWrittenOne,
  HoldsNotWrittenMany,
  // While the head unit asks for more time.
  WaitingErase,
  WaitingEntry,
  WaitingReset,
  // Why a request got no answer.
  ReasonNotConnected,
  ReasonTimedOut,
  ReasonClosedByCar,
  ReasonFrameTooLong,
  ReasonRequestTooLong,
  ReasonStopped,
  ReasonConnectTimedOut,
  ReasonPendingTooLong,
  // The gateway's own error frames, in place of an acknowledgement.
  GatewayTesterAddress,
  GatewayControlWord,
  GatewayFormat,
  GatewayNoUnit,
  GatewayTooLarge,
  GatewayNotReady,
  GatewayOutOfMemory,
  // What the gateway said besides acknowledgements and answers, and requests it did not pass on.
  ConnectTimedOut,
  NotDeliveredErase,
  NotDeliveredEntry,
  NotDeliveredReset,
  NotReadyRetry,
  StepEraseRequest,
  StepResetRequest,
  AliveCheckNote,
  SkippedUnknownFrame,
  SkippedForeignAnswer,
  SkippedExtraAck,
  AckEchoDiffers,
  NoticesCut,
  // A try after the first whose erase did not take place, and what the head unit then holds.
  NotErasedAgain,
  EraseUnansweredAgain,
  HoldsErasedOrNothing,
  HoldsAllErased,
  HoldsAllOld,
  HoldsRestartUnconfirmed,
  // The search for the car's gateway.
  FoundVin,
  FoundAddress,
  NoGatewayYet,
  FoundSeveral,
  // Why a recovery file cannot be taken.
  RecoveryNotRecovery,
  RecoveryHeadCut,
  RecoveryEntriesBroken,
  // Text that comes from outside the program (a library's words), said as it is; and the break
  // between the lines of a text of several lines.
  Verbatim,
  LineBreak,
  // Whole files.
  CannotOpenFile,
  CannotCreateFile,
  InvalidData,
  TooBigForMemory,
  // Why a file's bytes are no history.
  NoHistoryEmpty,
  NoHistoryHeadCut,
  NoHistoryEntryCut,
  // How an entry, and a run of entries, are named inside other messages.
  EntryWithDate,
  EntryRun,
  EntriesLastAnd,
  // Texts typed into a field.
  NotAnInteger,
  NotADate,
  TooManyProcedures,
  // An import's refusals: "Line 4: " and the reason, and the fields and phrases they name.
  ImportLine,
  ImportMore,
  FieldMissingProcedures,
  FieldMissing,
  KmNotNumber,
  CodeNotNumber,
  NotHexBytes,
  DateNotCalendar,
  DateEmpty,
  DateYearOneDigit,
  DateYearDigits,
  CellsDisagree,
  IdOutsideCodePage,
  IdTooLong,
  IdZeroCharacter,
  IdDecodedTwice,
  NotTheTextOf,
  ProceduresNotItems,
  ProcedureReservedCount,
  ImportTooManyProcedures,
  JsonKind,
  JsonEntryNotObject,
  JsonProceduresNotList,
  JsonProcedureNotObject,
  JsonNoEntries,
  JsonEntriesEmpty,
  JsonDuplicateKey,
  JsonNumberOutOfRange,
  JsonTooDeep,
  JsonSyntax,
  CsvQuoteNotClosed,
  CsvTextAfterQuote,
  CsvQuoteInField,
  CsvNoHeader,
  CsvColumnTwice,
  CsvColumnMissingOne,
  CsvColumnMissing,
  CsvNoEntry,
  CsvFieldsTab,
  CsvFields,
  Utf16HalfPair,
  Utf16CutCharacter,
  Utf8MarkReadAsWestern,
  Utf8MarkNotUtf8,
  ZeroByteBesideEach,
  FieldName,
  ProcedureField,
  PhraseTypeCode,
  PhraseStatusCode,
  PhraseServiceType,
  PhraseStatus,
  PhraseReservedBytes,
  OfNumberOfProcedures,
  OfTypeCode,
  OfStatusCode,
  OfWorkshopTypeCode,
  OfServiceStatusCode,
  OneByte,
  DateBytes,
  SixBytes,
  SevenBytes,
  JsonNull,
  JsonBoolean,
  JsonArray,
  JsonObject,
  JsonTextPlace,
  JsonItemPlace,
  ColumnsAnd,
  SeparatorCommas,
  SeparatorSemicolons,
  SeparatorTabs,
  ByteOrderMark,
  // The character set a spreadsheet's file was read in.
  ReadAsUtf16LE,
  ReadAsUtf16BE,
  ReadAsCodePage,
  // The check of a history before a write.
  CheckNotCalendarDate,
  CheckAfterToday,
  CheckKmGoDown,
  CheckKmTooBig,
  CheckSameEntry,
  CheckNoProcedure,
  CheckIdEmpty,
  CheckIdControl,
  CheckIdTooLong,
  // The search's UDP port.
  UdpCannotOpen,
  UdpClosed,
  UdpNotIpv4,
  UdpCannotSend,  // the last id: the catalogue ends with it
};
inline constexpr TMessageId kLastMessageId = TMessageId::UdpCannotSend;

// One entry of the list as the list names it: its number ("#" column, the bottom entry is #1) and
// its date: "#7 (21.1.2023)", or "#7" without a date.
struct TEntryName {
  std::size_t number = 0;
  std::string date;
  friend bool operator==(const TEntryName&, const TEntryName&) = default;
};

// Entries by their list numbers, in the order they are given (a write sends the top one first, so
// its numbers fall): "#9 to #8, #6 and #4 to #1". Numbers that follow each other downwards form a
// run.
struct TEntryNumbers {
  std::vector<std::size_t> numbers;
  friend bool operator==(const TEntryNumbers&, const TEntryNumbers&) = default;
};

// A phrase of the catalogue standing in another message ("the car did not answer in time").
struct TPhrase {
  TMessageId id;
  friend bool operator==(const TPhrase&, const TPhrase&) = default;
};

// A number with its thousands grouped as the language writes them: "79,300", "79.300".
struct TGroupedNumber {
  std::uint64_t value = 0;
  friend bool operator==(const TGroupedNumber&, const TGroupedNumber&) = default;
};

struct TMessage;
// Messages said one after the other: a line of a log, an argument made of messages of its own
// (a field of an import, "procedure 2's type code").
using TMessageLine = std::vector<TMessage>;

// Text arguments are UTF-8 and said as they are (hosts, VINs, the car's bytes, names of codes,
// paths, values of a file's cells).
using TMessageArg =
    std::variant<std::string, std::int64_t, TEntryName, TEntryNumbers, TPhrase, TGroupedNumber, TMessageLine>;

struct TMessage {
  TMessageId id;
  std::vector<TMessageArg> args;
  friend bool operator==(const TMessage&, const TMessage&) = default;
};

// The English form of an id and the context its translation is found under. %1, %2... stand for
// the arguments in order (one may stand twice).
struct TMessageForm {
  TMessageId id;
  const char* context;
  const char* english;
};

// How many arguments a form takes: its highest %n (the forms use %1 to %9 and leave none out).
constexpr int ArgumentCount(const char* form) {
  int count = 0;
  for (const char* c = form; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] >= '1' && c[1] <= '9' && c[1] - '0' > count) count = c[1] - '0';
  }
  return count;
}

const TMessageForm& MessageForm(TMessageId id);
// Every form of the catalogue, in the order of TMessageId.
std::span<const TMessageForm> MessageCatalogue();

// How a language says messages: its form of each catalogue text (English: the text itself), and a
// number with its thousands grouped ("79,300", "79.300").
struct TMessageLanguage {
  std::function<std::string(const TMessageForm& form)> form;
  std::function<std::string(std::uint64_t value)> groupedNumber;
};
const TMessageLanguage& EnglishLanguage();

// The message in the language: its form with the arguments filled in, each said in the language
// too (an entry, a run of entries, a phrase, a number, the messages of a line).
std::string MessageTextIn(const TMessage& message, const TMessageLanguage& language);
std::string MessageTextIn(const TMessageLine& line, const TMessageLanguage& language);  // one after the other

std::string EnglishText(const TMessage& message);
std::string EnglishText(const TMessageLine& line);  // the messages one after the other

// "1,234,567": the English grouping of a number.
std::string GroupedNumberText(std::uint64_t value);

// The runs of entry numbers that fall by one: {9, 8, 6, 4, 3} gives {9, 8}, {6, 6}, {4, 3}.
struct TNumberRun {
  std::size_t first;
  std::size_t last;
};
std::vector<TNumberRun> NumberRuns(const std::vector<std::size_t>& numbers);

// Fills %1, %2... of form with args in one pass: an argument that itself holds "%2" stays as it is.
std::string FillArguments(const std::string& form, const std::vector<std::string>& args);
