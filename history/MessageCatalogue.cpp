#include <stdexcept>

#include "history/Message.h"
#include "history/Translatable.h"

// The catalogue of the messages: each id with its English form and the context of its translation.
// The order is TMessageId's; a form's %1, %2... are its arguments in order (one may stand twice).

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

    {Verbatim, "Message", TARVELO_TR_NOOP("Message", "%1"), 1},
    {LineBreak, "Message", TARVELO_TR_NOOP("Message", "\n"), 0},
    {CannotOpenFile, "FileIo", TARVELO_TR_NOOP("FileIo", "Cannot open file \"%1\". %2"), 2},
    {CannotCreateFile, "FileIo", TARVELO_TR_NOOP("FileIo", "Cannot create file \"%1\". %2"), 2},
    {InvalidData, "HistoryFile", TARVELO_TR_NOOP("HistoryFile", "Invalid data: %1"), 1},
    {TooBigForMemory, "HistoryFile", TARVELO_TR_NOOP("HistoryFile", "the file is too big for the memory left"), 0},
    {NotAnInteger, "TextParsing", TARVELO_TR_NOOP("TextParsing", "'%1' is not a valid integer value"), 1},
    {NotADate, "TextParsing", TARVELO_TR_NOOP("TextParsing", "'%1' is not a valid date"), 1},
    {TooManyProcedures, "ServiceRecord", TARVELO_TR_NOOP("ServiceRecord", "An entry can hold at most 255 procedures"), 0},
    {ImportLine, "Import", TARVELO_TR_NOOP("Import", "Line %1: %2"), 2},
    {ImportMore, "Import", TARVELO_TR_NOOP("Import", "... and %1 more entries refused"), 1},
    {FieldMissingProcedures, "Import",
     TARVELO_TR_NOOP("Import", "no \"%1\"; add it, as export writes it (an empty list for an entry without procedures)"), 1},
    {FieldMissing, "Import", TARVELO_TR_NOOP("Import", "no \"%1\"; add it, as export writes it"), 1},
    {KmNotNumber, "Import", TARVELO_TR_NOOP("Import", "KM \"%1\" is not a whole number from 0 to 4294967295"), 1},
    {CodeNotNumber, "Import", TARVELO_TR_NOOP("Import", "%1 \"%2\" is not a whole number from 0 to 255"), 2},
    {NotHexBytes, "Import", TARVELO_TR_NOOP("Import", "%1 \"%2\" is not %3 of hex"), 3},
    {DateNotCalendar, "Import",
     TARVELO_TR_NOOP("Import", "Date \"%1\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)"), 1},
    {DateEmpty, "Import", TARVELO_TR_NOOP("Import", "Date is empty; write the date as YYYY-MM-DD"), 0},
    {DateYearOneDigit, "Import",
     TARVELO_TR_NOOP("Import", "Date \"%1\" has a year of 1 digit; write the year in full (YYYY-MM-DD or D.M.YYYY): a "
                               "spreadsheet that saves dates with short years drops the century"),
     1},
    {DateYearDigits, "Import",
     TARVELO_TR_NOOP("Import", "Date \"%1\" has a year of %2 digits; write the year in full (YYYY-MM-DD or D.M.YYYY): a "
                               "spreadsheet that saves dates with short years drops the century"),
     2},
    {CellsDisagree, "Import",
     TARVELO_TR_NOOP("Import", "%1 \"%2\" does not match %3 \"%4\", which is \"%5\" (a spreadsheet may have rewritten the "
                               "text, or it was edited without the bytes): to take \"%2\", clear the %3 cell; to keep "
                               "\"%5\", clear the %1 cell"),
     5},
    {IdOutsideCodePage, "Import",
     TARVELO_TR_NOOP("Import", "Workshop ID \"%1\" holds \"%2\", which the code page cannot hold"), 2},
    {IdTooLong, "Import", TARVELO_TR_NOOP("Import", "Workshop ID \"%1\" takes %2 bytes in the code page, at most %3 fit"), 3},
    {IdZeroCharacter, "Import",
     TARVELO_TR_NOOP("Import", "Workshop ID \"%1\" holds a zero character; give its bytes in \"Workshop ID bytes\""), 1},
    {IdDecodedTwice, "Import",
     TARVELO_TR_NOOP("Import", "Workshop ID \"%1\" looks like \"%2\" read in the wrong character set (UTF-8 read as "
                               "Western 8-bit text); open the file that export wrote again as \"Unicode (UTF-8)\", or "
                               "give the ID's bytes in \"Workshop ID bytes\""),
     2},
    {NotTheTextOf, "Import", TARVELO_TR_NOOP("Import", "%1 \"%2\" is not the text of %3 (\"%4\")"), 4},
    {ProceduresNotItems, "Import",
     TARVELO_TR_NOOP("Import", "Procedures \"%1\" are not \"TYPE (code): STATUS (code)\" items separated by \";\", for "
                               "example \"Engine oil (1): ON TIME (1)\""),
     1},
    {ProcedureReservedCount, "Import",
     TARVELO_TR_NOOP("Import", "Procedure reserved \"%1\" has %2 items for %3 procedures"), 3},
    {ImportTooManyProcedures, "Import", TARVELO_TR_NOOP("Import", "%1 procedures, at most %2 fit in an entry"), 2},
    {JsonKind, "Import",
     TARVELO_TR_NOOP("Import", "\"%1\" is %2, not a number or a text; write it as export writes it"), 2},
    {JsonEntryNotObject, "Import",
     TARVELO_TR_NOOP("Import", "entry %1 is not an object; write it as {...}, as export does"), 1},
    {JsonProceduresNotList, "Import",
     TARVELO_TR_NOOP("Import", "\"Procedures\" is not a list; write it as [...], as export does"), 0},
    {JsonProcedureNotObject, "Import",
     TARVELO_TR_NOOP("Import", "procedure %1 is not an object; write it as {...}, as export does"), 1},
    {JsonNoEntries, "Import",
     TARVELO_TR_NOOP("Import", "no \"entries\" list in a JSON object; the text must be {\"entries\": [...]}, as export "
                               "writes it"),
     0},
    {JsonEntriesEmpty, "Import",
     TARVELO_TR_NOOP("Import", "the \"entries\" list is empty; a history has at least one entry"), 0},
    {JsonDuplicateKey, "Import",
     TARVELO_TR_NOOP("Import", "the key \"%1\" is there twice in one object (first on line %2); remove one of them, as "
                               "only one can count"),
     2},
    {JsonNumberOutOfRange, "Import",
     TARVELO_TR_NOOP("Import", "%1 \"%2\" is a number out of every range; write a whole number, as export writes it"), 2},
    {JsonTooDeep, "Import",
     TARVELO_TR_NOOP("Import", "the JSON is nested deeper than %1 levels; a history has five (the entries, each entry, "
                               "its procedures)"),
     1},
    {JsonSyntax, "Import", TARVELO_TR_NOOP("Import", "JSON %1"), 1},
    {CsvQuoteNotClosed, "Import",
     TARVELO_TR_NOOP("Import", "a quoted field is not closed; add its closing quote (a quote inside a quoted field is "
                               "written twice: \"\")"),
     0},
    {CsvTextAfterQuote, "Import",
     TARVELO_TR_NOOP("Import", "text after the closing quote of a field; a quote inside a quoted field is written twice "
                               "(\"\"), and the field ends at its closing quote"),
     0},
    {CsvQuoteInField, "Import",
     TARVELO_TR_NOOP("Import", "a quote inside a field that does not begin with one; put the whole field in quotes and "
                               "write the quote twice (\"\")"),
     0},
    {CsvNoHeader, "Import",
     TARVELO_TR_NOOP("Import", "no header row; the first line names the columns, as export writes it"), 0},
    {CsvColumnTwice, "Import", TARVELO_TR_NOOP("Import", "the column \"%1\" is there twice; delete one of them"), 1},
    {CsvColumnMissingOne, "Import",
     TARVELO_TR_NOOP("Import", "the column \"%1\" is missing; the header row needs the columns %2, named as export names "
                               "them, separated by commas, semicolons or tabs (this one has 1 column separated by %3)"),
     3},
    {CsvColumnMissing, "Import",
     TARVELO_TR_NOOP("Import", "the column \"%1\" is missing; the header row needs the columns %2, named as export names "
                               "them, separated by commas, semicolons or tabs (this one has %3 columns separated by %4)"),
     4},
    {CsvNoEntry, "Import", TARVELO_TR_NOOP("Import", "no entry below the header row; a history has at least one"), 0},
    {CsvFieldsTab, "Import",
     TARVELO_TR_NOOP("Import", "%1 fields where the header row has %2; a field with a tab in it must be in quotes"), 2},
    {CsvFields, "Import",
     TARVELO_TR_NOOP("Import", "%1 fields where the header row has %2; a field with a \"%3\" in it must be in quotes"), 3},
    {Utf16HalfPair, "Import",
     TARVELO_TR_NOOP("Import", "the file is UTF-16 (%1) but holds half of a character pair; save it again as UTF-16 "
                               "(\"Unicode text\") or as UTF-8"),
     1},
    {Utf16CutCharacter, "Import",
     TARVELO_TR_NOOP("Import", "the file is UTF-16 (%1) but ends in the middle of a character; save it again as UTF-16 "
                               "(\"Unicode text\") or as UTF-8"),
     1},
    {Utf8MarkReadAsWestern, "Import",
     TARVELO_TR_NOOP("Import", "the file begins with \"\xC3\xAF\xC2\xBB\xC2\xBF\", the UTF-8 byte order mark read as "
                               "Western 8-bit text: a spreadsheet opened this UTF-8 file in the wrong character set, which "
                               "also turns \"\xC3\xBC\" into \"\xC3\x83\xC2\xBC\"; open the file that export wrote again, "
                               "choose the character set \"Unicode (UTF-8)\" when the spreadsheet asks, and save it again"),
     0},
    {Utf8MarkNotUtf8, "Import",
     TARVELO_TR_NOOP("Import", "the file begins with the UTF-8 byte order mark, but holds the byte %1, which is not "
                               "UTF-8: it was saved in another character set after it was read; open the file that export "
                               "wrote again, choose the character set \"Unicode (UTF-8)\" when the spreadsheet asks, and "
                               "save it again"),
     1},
    {ZeroByteBesideEach, "Import",
     TARVELO_TR_NOOP("Import", "the file holds a zero byte beside every character, as UTF-16 text without a byte order "
                               "mark does; save it again as UTF-8, or as UTF-16 (\"Unicode text\") with the mark"),
     0},
    {FieldName, "Import", TARVELO_TR_NOOP("Import", "%1"), 1},
    {ProcedureField, "Import", TARVELO_TR_NOOP("Import", "procedure %1's %2"), 2},
    {PhraseTypeCode, "Import", TARVELO_TR_NOOP("Import", "type code"), 0},
    {PhraseStatusCode, "Import", TARVELO_TR_NOOP("Import", "status code"), 0},
    {PhraseServiceType, "Import", TARVELO_TR_NOOP("Import", "service type"), 0},
    {PhraseStatus, "Import", TARVELO_TR_NOOP("Import", "status"), 0},
    {PhraseReservedBytes, "Import", TARVELO_TR_NOOP("Import", "reserved bytes"), 0},
    {OfNumberOfProcedures, "Import", TARVELO_TR_NOOP("Import", "the number of procedures"), 0},
    {OfTypeCode, "Import", TARVELO_TR_NOOP("Import", "type code %1"), 1},
    {OfStatusCode, "Import", TARVELO_TR_NOOP("Import", "status code %1"), 1},
    {OfWorkshopTypeCode, "Import", TARVELO_TR_NOOP("Import", "Workshop type code %1"), 1},
    {OfServiceStatusCode, "Import", TARVELO_TR_NOOP("Import", "Status code %1"), 1},
    {OneByte, "Import", TARVELO_TR_NOOP("Import", "1 byte"), 0},
    {DateBytes, "Import", TARVELO_TR_NOOP("Import", "4 bytes (day, month, year)"), 0},
    {SixBytes, "Import", TARVELO_TR_NOOP("Import", "6 bytes"), 0},
    {SevenBytes, "Import", TARVELO_TR_NOOP("Import", "7 bytes"), 0},
    {JsonNull, "Import", TARVELO_TR_NOOP("Import", "null"), 0},
    {JsonBoolean, "Import", TARVELO_TR_NOOP("Import", "boolean"), 0},
    {JsonArray, "Import", TARVELO_TR_NOOP("Import", "array"), 0},
    {JsonObject, "Import", TARVELO_TR_NOOP("Import", "object"), 0},
    {JsonTextPlace, "Import", TARVELO_TR_NOOP("Import", "the JSON text"), 0},
    {JsonItemPlace, "Import", TARVELO_TR_NOOP("Import", "item %1 of a list"), 1},
    {ColumnsAnd, "Import", TARVELO_TR_NOOP("Import", "%1 and %2"), 2},
    {SeparatorCommas, "Import", TARVELO_TR_NOOP("Import", "commas"), 0},
    {SeparatorSemicolons, "Import", TARVELO_TR_NOOP("Import", "semicolons"), 0},
    {SeparatorTabs, "Import", TARVELO_TR_NOOP("Import", "tabs"), 0},
    {ByteOrderMark, "Import", TARVELO_TR_NOOP("Import", "byte order mark %1"), 1},
    {ReadAsUtf16LE, "TextEncoding",
     TARVELO_TR_NOOP("TextEncoding", "read as UTF-16 LE (\"Unicode text\"), as its byte order mark says"), 0},
    {ReadAsUtf16BE, "TextEncoding", TARVELO_TR_NOOP("TextEncoding", "read as UTF-16 BE, as its byte order mark says"), 0},
    {ReadAsCodePage, "TextEncoding", TARVELO_TR_NOOP("TextEncoding", "read as %1, as the file is not UTF-8"), 1},
    {CheckNotCalendarDate, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 is not a calendar date."), 2},
    {CheckAfterToday, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 is after today, %3."), 3},
    {CheckKmGoDown, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 km on %3 is less than entry %4's %5 km on %6."), 6},
    {CheckKmTooBig, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: %2 km is more than the editor takes (%3)."), 3},
    {CheckSameEntry, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the same as entry %2 (%3, %4 km)."), 4},
    {CheckNoProcedure, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: no procedure; the editor asks for at least one."), 1},
    {CheckIdEmpty, "HistoryCheck", TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the workshop ID is empty."), 1},
    {CheckIdControl, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the workshop ID holds a control character (%2 at character %3)."), 3},
    {CheckIdTooLong, "HistoryCheck",
     TARVELO_TR_NOOP("HistoryCheck", "Entry %1: the workshop ID has %2 characters, at most %3 fit."), 3},
    {UdpCannotOpen, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot open the UDP port. %1"), 1},
    {UdpClosed, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot send to %1. The UDP port is closed"), 1},
    {UdpNotIpv4, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot send to %1. Not an IPv4 address"), 1},
    {UdpCannotSend, "UdpPort", TARVELO_TR_NOOP("UdpPort", "Cannot send to %1. %2"), 2},
};

bool CatalogueInIdOrder() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
  }
  return true;
}

}  // namespace

const std::vector<TMessageForm>& MessageCatalogue() {
  static const bool inOrder = CatalogueInIdOrder();
  if (!inOrder) throw std::logic_error("the message catalogue is not in the order of its ids");
  return kCatalogue;
}

const TMessageForm& MessageForm(TMessageId id) { return MessageCatalogue().at(static_cast<std::size_t>(id)); }
