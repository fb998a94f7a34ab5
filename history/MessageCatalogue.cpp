/*
 * Keeps the English wording of the messages in one constant table and hands it out by id.
 * MessageForm takes the numeric value of an id as the index of its row, so nothing is searched,
 * and this holds only while the rows stand in the order of the enumerators. Static assertions
 * prove that order, the number of rows and the numbering of the arguments in each form before the
 * program can be built. A new message therefore needs an enumerator and a row at the same
 * position. The table never changes at run time, so callers may keep references to its rows.
 */
#include <array>

#include "history/Message.h"
#include "history/Translatable.h"

// The catalogue of the messages: each id with its English form and the context of its translation.
// The order is TMessageId's; a form's %1, %2... are its arguments in order (one may stand twice),
// and how many there are comes from the text (ArgumentCount).

namespace {

using enum TMessageId;

// The write's and the search's log ("EnetLog" in the translation). The order is TMessageId's.
constexpr std::array kCatalogue = std::to_array<TMessageForm>({
    {LogBegin, "EnetLog", TARVELO_TR_NOOP("EnetLog", "[ BEGIN ]")},
    {LogComplete, "EnetLog", TARVELO_TR_NOOP("EnetLog", "[ COMPLETE ]")},
    {LogError, "EnetLog", TARVELO_TR_NOOP("EnetLog", "[ ERROR ]")},
    {ErrPrefix, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: ")},
    {FullStop, "EnetLog", TARVELO_TR_NOOP("EnetLog", ".")},
    {ListEmpty, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Service history list is empty!")},
    {Connected, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Connected to %1")},
    {CouldNotConnect, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Could not connect to target: %1")},
    {CouldNotConnectAgain, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Could not connect to target again: %1")},
    {StoppedConnecting, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while connecting to %1.")},
    {StoppedConnectingAgain, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while connecting to %1 again.")},
    {Erasing, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Erasing current service history...")},
    {Writing, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Writing new service history...")},
    {Finished, "EnetLog", TARVELO_TR_NOOP("EnetLog", "- Finished writing, restarting Headunit...")},
    {KeepsOldEntries, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- Without the erase, the head unit keeps its old entries before the new ones.")},
    {ViewsClearedWritten, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "- The entries list is cleared from the screen: all %1 entries of the history are written.")},
    {StoppedBeforeErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user before the erase request.")},
    {StoppedBeforeEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user before %1.")},
    {StoppedBeforeReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user before the reset request.")},
    {StoppedAwaitingErase, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while waiting for the answer to the erase request.")},
    {StoppedAwaitingEntry, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while waiting for the answer to %1.")},
    {StoppedAwaitingReset, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: Stopped by the user while waiting for the answer to the reset request.")},
    {ClosedBeforeEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: The car closed the connection before %1.")},
    {ClosedBeforeReset, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The car closed the connection before the reset request.")},
    {NoAnswerToErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: No answer to the erase request (%1)")},
    {NoAnswerToEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: No answer to %1 (%2)")},
    {NoAnswerToReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: No answer to the reset request (%1)")},
    {RefusedErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Head unit refused the erase request: %1")},
    {RefusedEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Head unit refused %1: %2")},
    {RefusedReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Head unit refused the reset request: %1")},
    {ResponseCodeName, "EnetLog", TARVELO_TR_NOOP("EnetLog", " (%1)")},
    {UnexpectedErase, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Unexpected answer to the erase request: %1")},
    {UnexpectedEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Unexpected answer to %1: %2")},
    {UnexpectedReset, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: Unexpected answer to the reset request: %1")},
    {EmptyMessage, "EnetLog", TARVELO_TR_NOOP("EnetLog", "(an empty message)")},
    {NotErased, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The old service history was not erased, so nothing was written.")},
    {EraseUnanswered, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "ERR: The erase got no answer: the head unit holds its old history, or nothing if it "
                     "erased it; nothing of the list was written.")},
    {RestartAfterLost, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "- The connection was lost at %1; connected again, writing the whole history again...")},
    {RestartAfterNoAnswer, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- %1 got no answer; connected again, writing the whole history again...")},
    {TriesExhausted, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "ERR: The write stopped after %1 tries, each of which lost the connection or got no answer.")},
    {StoppedWithoutErase, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "ERR: The write stopped at %1: without the erase, another try could only add a gap or a "
                     "duplicate.")},
    {HoldsErased, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds %1 of %2")},
    {HoldsErasedNone, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds no entry of the list")},
    {HoldsOld, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds its old history and %1 of %2")},
    {HoldsOldNone, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "The head unit holds its old history and no entry of the list")},
    {HoldsOldOrNothing, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "The head unit holds its old history, or nothing if it erased it, and no entry of the list")},
    {HoldsRefused, "EnetLog", TARVELO_TR_NOOP("EnetLog", "; it refused %1")},
    {HoldsUnconfirmedOne, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "; %1 got no answer or an unexpected one, so it may be there too")},
    {HoldsUnconfirmedMany, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "; %1 got no answer or an unexpected one, so they may be there too")},
    {HoldsNotWrittenOne, "EnetLog", TARVELO_TR_NOOP("EnetLog", "; %1 was not written")},
    {HoldsNotWrittenMany, "EnetLog", TARVELO_TR_NOOP("EnetLog", "; %1 were not written")},
    {WaitingErase, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "Erasing the old history: the head unit asks for more time (%1 s)")},
    {WaitingEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "%1: the head unit asks for more time (%2 s)")},
    {WaitingReset, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "Restarting the head unit: the head unit asks for more time (%1 s)")},
    {ReasonNotConnected, "EnetLog", TARVELO_TR_NOOP("EnetLog", "no connection to the car")},
    {ReasonTimedOut, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the car did not answer in time")},
    {ReasonClosedByCar, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the car closed the connection")},
    {ReasonFrameTooLong, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the answer was longer than 4,096 bytes")},
    {ReasonRequestTooLong, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the request was too long to send")},
    {ReasonStopped, "EnetLog", TARVELO_TR_NOOP("EnetLog", "stopped by the user")},
    {ReasonConnectTimedOut, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the gateway did not accept the connection in time")},
    {ReasonPendingTooLong, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "the head unit asked for more time for longer than %1 s")},
    {GatewayTesterAddress, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "the gateway does not accept the tester address %1 (error frame 0x0040)")},
    {GatewayControlWord, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "the gateway does not know the frame's control word (error frame 0x0041)")},
    {GatewayFormat, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "the gateway found the frame malformed (error frame 0x0042)")},
    {GatewayNoUnit, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "the gateway has no control unit at address %1 (error frame 0x0043)")},
    {GatewayTooLarge, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "the request is too large for the gateway (error frame 0x0044)")},
    {GatewayNotReady, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "the gateway's diagnostic application is not ready: is the ignition on? (error frame 0x0045)")},
    {GatewayOutOfMemory, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the gateway is out of memory (error frame 0x00FF)")},
    {ConnectTimedOut, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The gateway did not accept the connection within %1 s.")},
    {NotDeliveredErase, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The erase request did not reach the head unit: %1")},
    {NotDeliveredEntry, "EnetLog", TARVELO_TR_NOOP("EnetLog", "ERR: %1 did not reach the head unit: %2")},
    {NotDeliveredReset, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "ERR: The reset request did not reach the head unit: %1")},
    {NotReadyRetry, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "- The gateway's diagnostic application is not ready for %1 (is the ignition on?); trying "
                     "again in %2 s (%3 of %4)...")},
    {StepEraseRequest, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the erase request")},
    {StepResetRequest, "EnetLog", TARVELO_TR_NOOP("EnetLog", "the reset request")},
    {AliveCheckNote, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "- The gateway checks that Tarvelo is still there (alive check); Tarvelo answers each "
                     "check at once.")},
    {SkippedUnknownFrame, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- Skipped a frame from the gateway with control word %1 (%2).")},
    {SkippedForeignAnswer, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- Skipped a diagnostic message from address %1 to %2, not the one asked: %3")},
    {SkippedExtraAck, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "- Skipped an acknowledgement (addresses %1 to %2) that was not for the request sent.")},
    {AckEchoDiffers, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "- The gateway's acknowledgement echoed %1, not the first bytes of the request.")},
    {NoticesCut, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "- Further frames that the gateway sent besides its answers are not logged here; the "
                     "trace of the write holds them.")},
    {NotErasedAgain, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "ERR: The erase of try %1 did not take place, so the head unit still holds what the try "
                     "before left; nothing more of the list was written.")},
    {EraseUnansweredAgain, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "ERR: The erase of try %1 got no answer, so the head unit may have erased what the try "
                     "before left; nothing more of the list was written.")},
    {HoldsErasedOrNothing, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "The head unit holds %1 of %2, or nothing if the last erase took place")},
    {HoldsAllErased, "EnetLog", TARVELO_TR_NOOP("EnetLog", "The head unit holds all %1 entries of the list")},
    {HoldsAllOld, "EnetLog",
     TARVELO_TR_NOOP("EnetLog", "The head unit holds its old history and all %1 entries of the list")},
    {HoldsRestartUnconfirmed, "EnetLog", TARVELO_TR_NOOP("EnetLog", "; its restart is not confirmed")},
    {FoundVin, "EnetLog", TARVELO_TR_NOOP("EnetLog", "Found %1")},
    {FoundAddress, "EnetLog", TARVELO_TR_NOOP("EnetLog", "* IP: %1")},
    {NoGatewayYet, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "No gateway has answered yet. Check the ENET cable, that the ignition is on, and that "
                     "this computer has an address on the car's network (it may take half a minute after "
                     "plugging in). Still looking...")},
    {FoundSeveral, "EnetLog",
     TARVELO_TR_NOOP("EnetLog",
                     "- %1 cars answered. The address is the first one's, %2 (VIN %3); to write to another "
                     "car, type its address.")},
    {RecoveryNotRecovery, "Recovery", TARVELO_TR_NOOP("Recovery", "it is not a recovery file of Tarvelo")},
    {RecoveryHeadCut, "Recovery", TARVELO_TR_NOOP("Recovery", "its head is cut short or damaged")},
    {RecoveryEntriesBroken, "Recovery",
     TARVELO_TR_NOOP("Recovery", "its entries are cut short or do not match their count")},

    {Verbatim, "Message", TARVELO_TR_NOOP("Message", "%1")},
    {LineBreak, "Message", TARVELO_TR_NOOP("Message", "\n")},
    {CannotOpenFile, "FileIo", TARVELO_TR_NOOP("FileIo", "Cannot open file \"%1\". %2")},
    {CannotCreateFile, "FileIo", TARVELO_TR_NOOP("FileIo", "Cannot create file \"%1\". %2")},
    {InvalidData, "HistoryFile", TARVELO_TR_NOOP("HistoryFile", "Invalid data: %1")},
    {TooBigForMemory, "HistoryFile", TARVELO_TR_NOOP("HistoryFile", "the file is too big for the memory left")},
    {NoHistoryEmpty, "HistoryFile", TARVELO_TR_NOOP("HistoryFile", "the file is empty")},
    {NoHistoryHeadCut, "HistoryFile",
     TARVELO_TR_NOOP("HistoryFile",
                     "its %1 bytes do not split into entries: the entry at byte offset %2 has only %3 of the 19 "
                     "bytes of an entry's head")},
    {NoHistoryEntryCut, "HistoryFile",
     TARVELO_TR_NOOP("HistoryFile",
                     "its %1 bytes do not split into entries: the entry at byte offset %2 announces %3 procedures "
                     "and needs %4 bytes, but only %5 are left")},
    {EntryWithDate, "Message", TARVELO_TR_NOOP("Message", "%1 (%2)")},
    {EntryRun, "Message", TARVELO_TR_NOOP("Message", "#%1 to #%2")},
    {EntriesLastAnd, "Message", TARVELO_TR_NOOP("Message", "%1 and %2")},
    {NotAnInteger, "TextParsing", TARVELO_TR_NOOP("TextParsing", "'%1' is not a valid integer value")},
    {NotADate, "TextParsing", TARVELO_TR_NOOP("TextParsing", "'%1' is not a valid date")},
    {TooManyProcedures, "ServiceRecord", TARVELO_TR_NOOP("ServiceRecord", "An entry can hold at most 255 procedures")},
    {ImportLine, "Import", TARVELO_TR_NOOP("Import", "Line %1: %2")},
    {ImportMore, "Import", TARVELO_TR_NOOP("Import", "... and %1 more entries refused")},
    {FieldMissingProcedures, "Import",
     TARVELO_TR_NOOP("Import",
                     "no \"%1\"; add it, as export writes it (an empty list for an entry without procedures)")},
    {FieldMissing, "Import", TARVELO_TR_NOOP("Import", "no \"%1\"; add it, as export writes it")},
    {KmNotNumber, "Import", TARVELO_TR_NOOP("Import", "KM \"%1\" is not a whole number from 0 to 4294967295")},
    {CodeNotNumber, "Import", TARVELO_TR_NOOP("Import", "%1 \"%2\" is not a whole number from 0 to 255")},
    {NotHexBytes, "Import", TARVELO_TR_NOOP("Import", "%1 \"%2\" is not %3 of hex")},
    {DateNotCalendar, "Import",
     TARVELO_TR_NOOP("Import", "Date \"%1\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)")},
    {DateEmpty, "Import", TARVELO_TR_NOOP("Import", "Date is empty; write the date as YYYY-MM-DD")},
    {DateYearOneDigit, "Import",
     TARVELO_TR_NOOP("Import",
                     "Date \"%1\" has a year of 1 digit; write the year in full (YYYY-MM-DD or D.M.YYYY): a "
                     "spreadsheet that saves dates with short years drops the century")},
    {DateYearDigits, "Import",
     TARVELO_TR_NOOP("Import",
                     "Date \"%1\" has a year of %2 digits; write the year in full (YYYY-MM-DD or D.M.YYYY): a "
                     "spreadsheet that saves dates with short years drops the century")},
    {CellsDisagree, "Import",
     TARVELO_TR_NOOP("Import",
                     "%1 \"%2\" does not match %3 \"%4\", which is \"%5\" (a spreadsheet may have rewritten the "
                     "text, or it was edited without the bytes): to take \"%2\", clear the %3 cell; to keep "
                     "\"%5\", clear the %1 cell")},
    {IdOutsideCodePage, "Import",
     TARVELO_TR_NOOP("Import", "Workshop ID \"%1\" holds \"%2\", which the code page cannot hold")},
    {IdTooLong, "Import",
     TARVELO_TR_NOOP("Import", "Workshop ID \"%1\" takes %2 bytes in the code page, at most %3 fit")},
    {IdZeroCharacter, "Import",
     TARVELO_TR_NOOP("Import", "Workshop ID \"%1\" holds a zero character; give its bytes in \"Workshop ID bytes\"")},
    {IdDecodedTwice, "Import",
     TARVELO_TR_NOOP("Import",
                     "Workshop ID \"%1\" looks like \"%2\" read in the wrong character set (UTF-8 read as "
                     "Western 8-bit text); open the file that export wrote again as \"Unicode (UTF-8)\", or "
                     "give the ID's bytes in \"Workshop ID bytes\"")},
    {NotTheTextOf, "Import", TARVELO_TR_NOOP("Import", "%1 \"%2\" is not the text of %3 (\"%4\")")},
    {ProceduresNotItems, "Import",
     TARVELO_TR_NOOP("Import",
                     "Procedures \"%1\" are not \"TYPE (code): STATUS (code)\" items separated by \";\", for "
                     "example \"Engine oil (1): ON TIME (1)\"")},
    {ProcedureReservedCount, "Import",
     TARVELO_TR_NOOP("Import", "Procedure reserved \"%1\" has %2 items for %3 procedures")},
    {ImportTooManyProcedures, "Import", TARVELO_TR_NOOP("Import", "%1 procedures, at most %2 fit in an entry")},
    {JsonKind, "Import",
     TARVELO_TR_NOOP("Import", "\"%1\" is %2, not a number or a text; write it as export writes it")},
    {JsonEntryNotObject, "Import",
     TARVELO_TR_NOOP("Import", "entry %1 is not an object; write it as {...}, as export does")},
    {JsonProceduresNotList, "Import",
     TARVELO_TR_NOOP("Import", "\"Procedures\" is not a list; write it as [...], as export does")},
    {JsonProcedureNotObject, "Import",
     TARVELO_TR_NOOP("Import", "procedure %1 is not an object; write it as {...}, as export does")},
    {JsonNoEntries, "Import",
     TARVELO_TR_NOOP("Import",
                     "no \"entries\" list in a JSON object; the text must be {\"entries\": [...]}, as export "
                     "writes it")},
    {JsonEntriesEmpty, "Import",
     TARVELO_TR_NOOP("Import", "the \"entries\" list is empty; a history has at least one entry")},
    {JsonDuplicateKey, "Import",
     TARVELO_TR_NOOP("Import",
                     "the key \"%1\" is there twice in one object (first on line %2); remove one of them, as "
                     "only one can count")},
    {JsonNumberOutOfRange, "Import",
     TARVELO_TR_NOOP("Import", "%1 \"%2\" is a number out of every range; write a whole number, as export writes it")},
    {JsonTooDeep, "Import",
     TARVELO_TR_NOOP("Import",
                     "the JSON is nested deeper than %1 levels; a history has five (the entries, each entry, "
                     "its procedures)")},
    {JsonSyntax, "Import", TARVELO_TR_NOOP("Import", "JSON %1")},
    {CsvQuoteNotClosed, "Import",
     TARVELO_TR_NOOP("Import",
                     "a quoted field is not closed; add its closing quote (a quote inside a quoted field is "
                     "written twice: \"\")")},
    {CsvTextAfterQuote, "Import",
     TARVELO_TR_NOOP("Import",
                     "text after the closing quote of a field; a quote inside a quoted field is written twice "
                     "(\"\"), and the field ends at its closing quote")},
    {CsvQuoteInField, "Import",
     TARVELO_TR_NOOP("Import",
                     "a quote inside a field that does not begin with one; put the whole field in quotes and "
                     "write the quote twice (\"\")")},
    {CsvNoHeader, "Import",
     TARVELO_TR_NOOP("Import", "no header row; the first line names the columns, as export writes it")},
    {CsvColumnTwice, "Import", TARVELO_TR_NOOP("Import", "the column \"%1\" is there twice; delete one of them")},
    {CsvColumnMissingOne, "Import",
     TARVELO_TR_NOOP("Import",
                     "the column \"%1\" is missing; the header row needs the columns %2, named as export names "
                     "them, separated by commas, semicolons or tabs (this one has 1 column separated by %3)")},
    {CsvColumnMissing, "Import",
     TARVELO_TR_NOOP("Import",
                     "the column \"%1\" is missing; the header row needs the columns %2, named as export names "
                     "them, separated by commas, semicolons or tabs (this one has %3 columns separated by %4)")},
    {CsvNoEntry, "Import", TARVELO_TR_NOOP("Import", "no entry below the header row; a history has at least one")},
    {CsvFieldsTab, "Import",
     TARVELO_TR_NOOP("Import", "%1 fields where the header row has %2; a field with a tab in it must be in quotes")},
    {CsvFields, "Import",
     TARVELO_TR_NOOP("Import", "%1 fields where the header row has %2; a field with a \"%3\" in it must be in quotes")},
    {Utf16HalfPair, "Import",
     TARVELO_TR_NOOP("Import",
                     "the file is UTF-16 (%1) but holds half of a character pair; save it again as UTF-16 "
                     "(\"Unicode text\") or as UTF-8")},
    {Utf16CutCharacter, "Import",
     TARVELO_TR_NOOP("Import",
                     "the file is UTF-16 (%1) but ends in the middle of a character; save it again as UTF-16 "
                     "(\"Unicode text\") or as UTF-8")},
    {Utf8MarkReadAsWestern, "Import",
     TARVELO_TR_NOOP("Import",
                     "the file begins with \"\xC3\xAF\xC2\xBB\xC2\xBF\", the UTF-8 byte order mark read as "
                     "Western 8-bit text: a spreadsheet opened this UTF-8 file in the wrong character set, which "
                     "also turns \"\xC3\xBC\" into \"\xC3\x83\xC2\xBC\"; open the file that export wrote again, "
                     "choose the character set \"Unicode (UTF-8)\" when the spreadsheet asks, and save it again")},
    {Utf8MarkNotUtf8, "Import",
     TARVELO_TR_NOOP("Import",
                     "the file begins with the UTF-8 byte order mark, but holds the byte %1, which is not "
                     "UTF-8: it was saved in another character set after it was read; open the file that export "
                     "wrote again, choose the character set \"Unicode (UTF-8)\" when the spreadsheet asks, and "
                     "save it again")},
    {ZeroByteBesideEach, "Import",
     TARVELO_TR_NOOP("Import",
                     "the file holds a zero byte beside every character, as UTF-16 text without a byte order "
                     "mark does; save it again as UTF-8, or as UTF-16 (\"Unicode text\") with the mark")},
    {FieldName, "Import", TARVELO_TR_NOOP("Import", "%1")},
    {ProcedureField, "Import", TARVELO_TR_NOOP("Import", "procedure %1's %2")},
    {PhraseTypeCode, "Import", TARVELO_TR_NOOP("Import", "type code")},
    {PhraseStatusCode, "Import", TARVELO_TR_NOOP("Import", "status code")},
    {PhraseServiceType, "Import", TARVELO_TR_NOOP("Import", "service type")},
    {PhraseStatus, "Import", TARVELO_TR_NOOP("Import", "status")},
    {PhraseReservedBytes, "Import", TARVELO_TR_NOOP("Import", "reserved bytes")},
    {OfNumberOfProcedures, "Import", TARVELO_TR_NOOP("Import", "the number of procedures")},
    {OfTypeCode, "Import", TARVELO_TR_NOOP("Import", "type code %1")},
    {OfStatusCode, "Import", TARVELO_TR_NOOP("Import", "status code %1")},
    {OfWorkshopTypeCode, "Import", TARVELO_TR_NOOP("Import", "Workshop type code %1")},
    {OfServiceStatusCode, "Import", TARVELO_TR_NOOP("Import", "Status code %1")},
    {OneByte, "Import", TARVELO_TR_NOOP("Import", "1 byte")},
    {DateBytes, "Import", TARVELO_TR_NOOP("Import", "4 bytes (day, month, year)")},
    {SixBytes, "Import", TARVELO_TR_NOOP("Import", "6 bytes")},
    {SevenBytes, "Import", TARVELO_TR_NOOP("Import", "7 bytes")},
    {JsonNull, "Import", TARVELO_TR_NOOP("Import", "null")},
    {JsonBoolean, "Import", TARVELO_TR_NOOP("Import", "boolean")},
    {JsonArray, "Import", TARVELO_TR_NOOP("Import", "array")},
    {JsonObject, "Import", TARVELO_TR_NOOP("Import", "object")},
    {JsonTextPlace, "Import", TARVELO_TR_NOOP("Import", "the JSON text")},
    {JsonItemPlace, "Import", TARVELO_TR_NOOP("Import", "item %1 of a list")},
    {ColumnsAnd, "Import", TARVELO_TR_NOOP("Import", "%1 and %2")},
    {SeparatorCommas, "Import", TARVELO_TR_NOOP("Import", "commas")},
    {SeparatorSemicolons, "Import", TARVELO_TR_NOOP("Import", "semicolons")},
    {SeparatorTabs, "Import", TARVELO_TR_NOOP("Import", "tabs")},
    {ByteOrderMark, "Import", TARVELO_TR_NOOP("Import", "byte order mark %1")},
    {ReadAsUtf16LE, "TextEncoding",
     TARVELO_TR_NOOP("TextEncoding", "read as UTF-16 LE (\"Unicode text\"), as its byte order mark says")},
    {ReadAsUtf16BE, "TextEncoding", TARVELO_TR_NOOP("TextEncoding", "read as UTF-16 BE, as its byte order mark says")},
    {ReadAsCodePage, "TextEncoding", TARVELO_TR_NOOP("TextEncoding", "read as %1, as the file is not UTF-8")},
    {CheckNotCalendarDate, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 is not a calendar date.")},
    {CheckAfterToday, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 is after today, %3.")},
    {CheckKmGoDown, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 km on %3 is less than entry %4's %5 km on %6.")},
    {CheckKmTooBig, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 km is more than the editor takes (%3).")},
    {CheckSameEntry, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the same as entry %2 (%3, %4 km).")},
    {CheckNoProcedure, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: no procedure; the editor asks for at least one.")},
    {CheckIdEmpty, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the workshop ID is empty.")},
    {CheckIdControl, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the workshop ID holds a control character (%2 at character %3).")},
    {CheckIdTooLong, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the workshop ID has %2 characters, at most %3 fit.")},
    {UdpCannotOpen, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot open the UDP port. %1")},
    {UdpClosed, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot send to %1. The UDP port is closed")},
    {UdpNotIpv4, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot send to %1. Not an IPv4 address")},
    {UdpCannotSend, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot send to %1. %2")},
});

// The table is checked as it is compiled: every id has its form, in the order of the ids.
constexpr bool CatalogueInIdOrder() {
  // Comparing each row with its own position is enough to show both order and uniqueness: position
  // i accepts just the id whose value is i, so a row given twice or put in the wrong place fails
  // at the first position that does not fit. For example, ErrPrefix has the value 3 and FullStop
  // the value 4. If their two rows changed places, the loop would meet the value 4 at i = 3 and
  // the result would be false.
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    // The cast is needed because a scoped enumeration does not turn into an integer by itself. The
    // enumerators are declared without values of their own, so they count up from 0 in the order
    // of their declaration, which is what makes them comparable with an index. An enumerator given
    // an explicit value that leaves a gap would move the ones after it away from their rows, and
    // this line would then stop the build through the assertion below.
    if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
  }
  // Reaching this point says that the rows present are in order, not that there are enough of
  // them. The loop ends at the size of the table, so a table that lacks its last rows would pass
  // here as well. The comparison of the row count in the next assertion closes that gap, and the
  // two have to be kept together.
  return true;
}
// The values start at 0, so the last one plus 1 is the number of ids. An id put in before the last
// one raises that value, and the build stops until its row is added. An id put in after
// UdpCannotSend does not, unless kLastMessageId in the header is moved to it: the sum would still
// count the former ids, the build would pass without a row for the new id, and MessageForm would
// throw when asked for it. So whoever extends the end of the enumeration has to change
// kLastMessageId in the same step.
static_assert(kCatalogue.size() == static_cast<std::size_t>(kLastMessageId) + 1, "a message id has no form");
// The right number of rows says nothing about their places, so the order has its own assertion. If
// the rows of Erasing and Writing changed places, the count would still be right, but a message
// with the id Erasing would be said with the text about writing, and nothing at run time would
// notice. The function has to stay constexpr, since a static_assert takes only a constant
// expression. The failure text does not say which row is wrong; the place to look is the first row
// whose position differs from that of its enumerator.
static_assert(CatalogueInIdOrder(), "the message catalogue is not in the order of its ids");

// A form's arguments are %1 to %n, none left out (an argument given and never said would be lost).
constexpr bool ArgumentsWithoutGaps(const char* form) {
  // Asks for each number from 1 up to the highest one that ArgumentCount finds in the form. A form
  // such as "%1 of %3" has the highest number 3; 1 is found, 2 is not, and the form is refused. A
  // form without arguments, such as the one of FullStop, has the count 0, so the loop body does
  // not run and the form passes. The numbers may stand in any order in the text, because each is
  // looked for through the whole form.
  for (int n = 1; n <= ArgumentCount(form); ++n) {
    // The flag starts afresh for each number. Declared outside the loop it would keep the true it
    // got from %1, and every later number would then count as found whether or not the form holds
    // it.
    bool found = false;
    // Looking at c[1] stays within the text: c is not at the closing zero here, so c[1] is at
    // worst that zero. A '%' at the very end gives '\0' - '0', a negative number that equals no n.
    // One digit is read after the sign, as in ArgumentCount and FillArguments, so "%10" means %1
    // followed by a 0 in all three; a change to longer numbers would have to be made in all of
    // them together. A number that stands twice, such as %2 in the form of CellsDisagree, simply
    // sets the flag again.
    for (const char* c = form; *c != '\0'; ++c) found = found || (c[0] == '%' && c[1] - '0' == n);
    // One missing number settles the answer. It matters because %n stands for args[n - 1] in
    // FillArguments: with a form that has %1 and %3 but no %2, the caller would still have to give
    // three arguments to fill %3, and the second would be dropped without a sign at run time.
    if (!found) return false;
  }
  // Here the numbers in the form are exactly 1 to ArgumentCount, as that count is already the
  // highest one there. This says nothing about the callers: a message can still be built with too
  // few or too many arguments. FillArguments then leaves the unmatched %n in the text as it is
  // written, or passes over the surplus argument, so the code that builds a message has to follow
  // the numbering of its form.
  return true;
}
// Gathers the result for the whole table, so that a single assertion also covers rows added later
// and no row has to be registered for the check. The answer is one yes or no; which form failed is
// lost on the way.
constexpr bool EveryFormWithoutGaps() {
  // Going through the table in a constant expression means that the characters of each form are
  // read by the compiler. A row's text must therefore be something it can read, such as a string
  // literal; a pointer to text put together at run time would not compile.
  for (const TMessageForm& form : kCatalogue) {
    // The check looks at the English text alone. A translated form comes from the form function of
    // a TMessageLanguage while the program runs, out of reach of any assertion here. A translation
    // that leaves out %2 would lose that argument in its language even though the English row
    // passes, so the translations have to keep the same numbers, in whatever order their grammar
    // needs.
    if (!ArgumentsWithoutGaps(form.english)) return false;
  }
  // The result also covers forms without arguments, which pass with the count 0. It does not
  // compare the context in a row's second field with the one given to TARVELO_TR_NOOP; the two are
  // written separately in each row and have to be kept the same by hand.
  return true;
}
// CheckKmGoDown shows a form that passes: its highest number is 6, and %1 to %6 are all in the
// text. Taking %4 out of it while %5 and %6 stay would stop the build here. Taking out %6, the
// highest, would not: the count would fall to 5 and the rest would still be without gaps, so the
// callers have to be changed together with the form whenever its last argument goes.
static_assert(EveryFormWithoutGaps(), "a form of the catalogue leaves out one of its arguments");

}  // namespace

// The array turns into a span, which is a pointer and a length, so no row is copied. The array
// lives as long as the program, so the span may be kept. Its elements are const, and since the
// array itself is hidden in the unnamed namespace, other files read it through this function and
// MessageForm. Element i is the form of the id with the value i, which lets a caller go from an
// index to an id and back.
std::span<const TMessageForm> MessageCatalogue() { return kCatalogue; }

// The value of the id is the index: Connected has the value 6 and finds its text, "- Connected to
// %1", in row 6. The order assertion is what makes this right; without it the lookup would return
// some other row and not fail. at() checks the bounds, so a value without a row, for example one
// cast from an integer past the last id, throws std::out_of_range and does not read beyond the
// table. The result refers to the row itself, so it stays valid for as long as the program runs.
const TMessageForm& MessageForm(TMessageId id) { return kCatalogue.at(static_cast<std::size_t>(id)); }
