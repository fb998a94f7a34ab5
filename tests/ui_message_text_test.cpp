// What the layers below the windows tell the user, as MessageText says it: in English the very text
// tarvelo-cli prints, in German each message in German with the path, the system's words and the
// file's values as they are. The messages are made by the real code that reports them (a file that
// is missing, an import of a broken spreadsheet, the check of a history), so that a message changed
// there and forgotten in the translation fails.
#include <QApplication>
#include <QSet>
#include <QTest>
#include <cerrno>
#include <functional>
#include <system_error>

#include "enet/UdpPort.h"
#include "exchange/HistoryExchange.h"
#include "exchange/TextEncoding.h"
#include "history/CodePage.h"
#include "history/FileIo.h"
#include "history/HistoryCheck.h"
#include "history/HistoryFile.h"
#include "history/ServiceRecord.h"
#include "history/TextParsing.h"
#include "tests/TestEntries.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestSupport.h"
#include "history/Message.h"
#include "history/TarveloError.h"
#include "ui/texts/Language.h"
#include "ui/texts/MessageText.h"

namespace {

// What f throws: its message, and its what(), which is what tarvelo-cli prints.
struct TThrown {
  // Kept as ids and parameters, not as text, so the same message can later be put into English or
  // German.
  TMessageLine message;
  std::string what;
};
// Turns an exception into data, so that Table can build a row from any refusal. An ETarveloError
// keeps its structured message.
TThrown ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ETarveloError& e) {
    return {e.Message(), e.what()};
  } catch (const std::exception& e) {
    // Another exception has only its text, which becomes a Verbatim message. It reads the same in
    // both languages, so a row that expected a translated refusal fails in the German test.
    return {{{TMessageId::Verbatim, {std::string(e.what())}}}, e.what()};
  }
  // A call that unexpectedly succeeds still yields a row. Its text matches no expected German, so
  // the failure appears under that row's name and the rest of the table still runs.
  return {{{TMessageId::Verbatim, {std::string("(nothing was thrown)")}}}, "(nothing was thrown)"};
}

// The imported history is dropped, since only the refusal matters. Input that is accepted ends as
// "(nothing was thrown)".
TThrown CsvRefusal(const std::string& csv) {
  return ErrorOf([&] { ImportHistory(csv, TExchangeFormat::Csv); });
}
TThrown JsonRefusal(const std::string& json) {
  return ErrorOf([&] { ImportHistory(json, TExchangeFormat::Json); });
}

// A message as it is reported (not thrown): its English is tarvelo-cli's text.
TThrown Reported(TMessageLine message) {
  // The English must be made before the message is moved from on the next line. For these rows the
  // comparison with EnglishText holds by construction, so the comparisons with MessageText do the
  // real checking.
  std::string english = EnglishText(message);
  return {std::move(message), std::move(english)};
}

// The findings of the check, one on each line, as the write's question lists them.
TThrown Findings(const std::vector<TServiceFields>& entries, TCalendarDate today = {1, 1, 2025}) {
  // The list keeps the order of the vector, but the findings count entries from its end: of two
  // entries, the first given is entry 2 and the last is entry 1. The expected German texts depend
  // on this.
  THistoryList list;
  for (const TServiceFields& fields : entries) list.push_back(BuildServiceRecord(fields));
  TMessageLine text;
  for (const TFinding& finding : CheckHistory(list, today)) {
    // The break goes before each finding but the first, so three findings get two breaks and the
    // text has no empty last line. No findings give an empty message.
    if (!text.empty()) text.push_back({TMessageId::LineBreak, {}});
    text.push_back(finding.message);
  }
  return Reported(std::move(text));
}

// The messages of the table's rows, by the number each row holds.
std::vector<TMessageLine>& Messages() {
  // A row of Qt Test carries only an index into this vector, as a TMessageLine in a column would
  // need to be known to Qt's meta-type system. Being static, it outlives Table and is still there
  // when the test function reads the row.
  static std::vector<TMessageLine> messages;
  return messages;
}

// Starts from the example entry and changes only date and km, so the findings of a row speak of
// these alone.
TServiceFields Fields(uint8_t day, uint8_t month, uint16_t year, uint32_t km) {
  TServiceFields f = ExampleFields();
  f.day = day;
  f.month = month;
  f.year = year;
  f.km = km;
  return f;
}

const std::string kHeader =
    "#,Date,KM,Workshop type,Workshop type code,Workshop ID,Status,Status code,CNT,Procedures,"
    "Date bytes,Reserved,Workshop ID bytes,Procedure reserved\n";
// Text and codes agree here, so this cell is accepted and a refusal comes from the cell that a row
// sets wrong.
const std::string kOil = "Engine oil (1): ON TIME (1)";

// A row of the columns above: date, km, workshop ID, status code, procedures, the four raw cells.
std::string Row(const std::string& date, const std::string& km, const std::string& id, const std::string& status,
                const std::string& procedures, const std::string& raw = ",,,") {
  // Leaves the texts for workshop type, status and CNT empty and fixes the workshop type code at
  // 1. Nothing is quoted here: a value with a comma must bring its own quotes. raw must hold
  // exactly three commas to keep the row at 14 fields; ",1FF,,", for example, leaves "Date bytes"
  // empty and puts 1FF into "Reserved".
  return "1," + date + "," + km + ",,1," + id + ",," + status + ",," + procedures + "," + raw + "\n";
}

// An entry left open after its last comma: the caller adds the remaining keys and the closing
// brace. It holds no line break, so the line numbers in the expected texts depend only on the
// breaks the caller writes.
const std::string kJsonEntry =
    R"({"Date": "2020-02-01", "KM": 1, "Workshop type code": 1, "Workshop ID": "A", "Status code": 2, )";

// The wording of a system error differs between platforms, so the expected texts take it from the
// standard library instead of spelling it out.
std::string SystemText(int error) { return std::generic_category().message(error); }

}  // namespace

// Table feeds both data-driven tests: it provokes each message, stores it in Messages() and adds a
// row with the expected texts, and the test function then fetches the row and renders the stored
// message. Qt Test runs the slots in the order they are declared, and a translation once installed
// stays for the rest of the run. The English test therefore has to stay before the two that
// install German.
class TestMessageText : public QObject {
  Q_OBJECT

  TempDir dir_;

  // Every message of the table: its name, the English the lower layer wrote, the German.
  void Table() {
    // Names and types of the three columns must match the QFETCH calls in the tests; Qt Test
    // checks them only at run time.
    QTest::addColumn<int>("message");
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<QString>("german");
    // Table runs once for each of the two tests, so the messages of the earlier run are dropped
    // and the indices start at 0 again.
    Messages().clear();
    // The message is stored first, so its index is the size less one: the first row gets 0. Adding
    // the row and storing the message belong together, or the index would point at another row's
    // message.
    const auto row = [](const char* name, const TThrown& thrown, const std::string& german) {
      Messages().push_back(thrown.message);
      // The English stays as raw bytes, to be compared exactly with what() output, while the
      // German is decoded from UTF-8 into a QString, the type MessageText returns.
      QTest::newRow(name) << static_cast<int>(Messages().size() - 1) << QByteArray::fromStdString(thrown.what)
                          << QString::fromStdString(german);
    };
    const auto csv = [&row](const char* name, const std::string& input, const std::string& german) {
      row(name, CsvRefusal(input), german);
    };
    const auto json = [&row](const char* name, const std::string& input, const std::string& german) {
      row(name, JsonRefusal(input), german);
    };

    // Files: the path and the system's words stay.
    const std::string missing = dir_.File("missing.kelta");
    // The file is never created, so the open fails with ENOENT. The temporary folder's path
    // differs between runs, hence the expected text is put together from it.
    row("a file that is not there", ErrorOf([&] { ReadWholeFile(missing); }),
        "Die Datei „" + missing + "“ kann nicht geöffnet werden. " + SystemText(ENOENT));
    const std::string nowhere = dir_.File("no-folder/saved.kelta");
    // The parent folder is never made. Writing does not create it and fails with ENOENT, reported
    // as a file that cannot be created rather than opened.
    row("a file in a folder that is not there", ErrorOf([&] { WriteHistoryFile(nowhere, {ExampleEntryBytes()}); }),
        "Die Datei „" + nowhere + "“ kann nicht erstellt werden. " + SystemText(ENOENT));
#ifdef _WIN32
    // Windows has no '"' in file names (it refuses them with another error than a missing file).
    const std::string odd = dir_.File("Report %2. 100% done.kelta");
#else
    // Forms mark their places with %1 and so on. If the path were filled in and the result scanned
    // again, the "%2" in this name would be replaced by the system's words, and the expected path
    // would no longer appear unchanged.
    const std::string odd = dir_.File("Report \"%2\". 100% done.kelta");
#endif
    row("a path that looks like a form", ErrorOf([&] { ReadWholeFile(odd); }),
        "Die Datei „" + odd + "“ kann nicht geöffnet werden. " + SystemText(ENOENT));
    const std::string cut = dir_.File("cut.kelta");
    // The file exists and can be read, but three bytes do not make up an entry. The loader hands
    // this back in its problem field and does not throw, so the row uses Reported.
    WriteBytes(cut, {1, 2, 3});
    row("a history file that does not split", Reported(LoadHistoryFile(cut).problem), "Ungültige Daten: " + cut);
    // Only a file beyond the memory left is refused so; the loader's words, as it writes them.
    row("a file too big for the memory", Reported({{TMessageId::TooBigForMemory, {}}}),
        "die Datei ist zu groß für den freien Arbeitsspeicher");

    // Fields.
    row("a km that is no integer", ErrorOf([] { ParseIntegerText("12a"); }), "„12a“ ist keine gültige ganze Zahl");
    row("an empty km", ErrorOf([] { ParseIntegerText(""); }), "„“ ist keine gültige ganze Zahl");
    // The form is right and each number is plausible alone, but April has 30 days.
    row("a date that is none", ErrorOf([] { ParseDateText("31.4.2020"); }), "„31.4.2020“ ist kein gültiges Datum");
    // 256 is the first count beyond the limit of 255.
    row("an entry of 256 procedures", ErrorOf([] { EntryWithProcedures(256); }),
        "Ein Eintrag fasst höchstens 255 Arbeiten");

    // The character set an exchange file was read in.
    row("UTF-16 LE", Reported(EncodingNote(TTextEncoding::Utf16LE)),
        "als UTF-16 LE („Unicode-Text“) gelesen, wie ihre Byte-Order-Mark sagt");
    row("UTF-16 BE", Reported(EncodingNote(TTextEncoding::Utf16BE)),
        "als UTF-16 BE gelesen, wie ihre Byte-Order-Mark sagt");
    // The name of the code page depends on the system, so the expected text asks for it as well.
    row("the code page", Reported(EncodingNote(TTextEncoding::CodePage)),
        "als " + CodePageName() + " gelesen, da die Datei kein UTF-8 ist");

    // The check's findings, several at once as the question before a write lists them.
    row("not a calendar date", Findings({Fields(31, 2, 2020, 1000)}), "Eintrag 1: 31.2.2020 ist kein Kalenderdatum.");
    // Passes its own today, since the default of 1.1.2025 lies after every date used in these
    // rows. With today at 1.1.2020, an entry of 1.2.2020 is in the future.
    row("after today", Findings({Fields(1, 2, 2020, 1000)}, {1, 1, 2020}),
        "Eintrag 1: Der 1.2.2020 liegt nach dem heutigen Tag (1.1.2020).");
    // The newer entry comes first in the list and is therefore entry 2; its 500 km are compared
    // with the 79300 km of the older entry 1. The German groups digits with dots: 79.300.
    row("km going down", Findings({Fields(1, 3, 2020, 500), Fields(1, 2, 2020, 79300)}),
        "Eintrag 2: 500 km am 1.3.2020 sind weniger als die 79.300 km von Eintrag 1 am 1.2.2020.");
    row("km beyond the editor", Findings({Fields(1, 2, 2020, 12345678)}),
        "Eintrag 1: 12.345.678 km sind mehr, als der Editor annimmt (9.999.999).");
    row("the same entry twice", Findings({Fields(1, 2, 2020, 1000), Fields(1, 2, 2020, 1000)}),
        "Eintrag 1: derselbe wie Eintrag 2 (1.2.2020, 1.000 km).");
    TServiceFields bare = ExampleFields();
    bare.procedures.clear();
    bare.workshopID = "";
    TServiceFields control = ExampleFields();
    control.workshopID = "A\x01";
    // One entry can have several findings. The bare entry comes first in the list, so its two
    // findings, as entry 2, stand before the one of entry 1. The control character is the second
    // character of "A\x01", hence place 2.
    row("several findings", Findings({bare, control}),
        "Eintrag 2: keine Arbeit; der Editor verlangt mindestens eine.\n"
        "Eintrag 2: Die Werkstatt-ID ist leer.\n"
        "Eintrag 1: Die Werkstatt-ID enthält ein Steuerzeichen (U+0001 an Stelle 2).");
    // An entry's 7 bytes never hold 8 characters: the check's words for them, as it would say them.
    row("a workshop ID too long", Reported({*WorkshopIDProblem(4, "ABCDEFGH")}),
        "Eintrag 4: Die Werkstatt-ID hat 8 Zeichen, höchstens 7 passen.");

    // A spreadsheet's refusals: the column names and the cells' values as the file has them.
    csv("an empty file", "",
        "Zeile 1: keine Kopfzeile; die erste Zeile nennt die Spalten, wie der Export sie schreibt");
    csv("only the header", kHeader, "Zeile 1: kein Eintrag unter der Kopfzeile; eine Historie hat mindestens einen");
    // A header without any separator counts as one column separated by commas. This row covers the
    // singular "1 Spalte", the next one the plural and another separator.
    csv("a missing column, one column", "Date\n2020-02-01\n",
        "Zeile 1: die Spalte „KM“ fehlt; die Kopfzeile braucht die Spalten Date, KM, Workshop type code, Workshop ID, "
        "Status code und Procedures, benannt wie der Export sie benennt, getrennt durch Kommas, Semikolons oder "
        "Tabulatoren (diese hat 1 Spalte, getrennt durch Kommas)");
    csv("a missing column, semicolons", "Date;Status\n2020-02-01;1\n",
        "Zeile 1: die Spalte „KM“ fehlt; die Kopfzeile braucht die Spalten Date, KM, Workshop type code, Workshop ID, "
        "Status code und Procedures, benannt wie der Export sie benennt, getrennt durch Kommas, Semikolons oder "
        "Tabulatoren (diese hat 2 Spalten, getrennt durch Semikolons)");
    // The header also lacks Workshop ID and other needed columns, yet the repeated one is
    // reported: duplicates are refused before missing columns.
    csv("a column twice", "Date,KM,Date\n", "Zeile 1: die Spalte „Date“ gibt es zweimal; löschen Sie eine davon");
    csv("an open quote", kHeader + "1,\"2020-02-01,1000\n",
        "Zeile 2: ein Feld in Anführungszeichen ist nicht geschlossen; ergänzen Sie das schließende Anführungszeichen "
        "(ein Anführungszeichen in einem Feld in Anführungszeichen wird doppelt geschrieben: \"\")");
    csv("a quote inside a field", kHeader + "1,20\"20,1000\n",
        "Zeile 2: ein Anführungszeichen in einem Feld, das nicht mit einem beginnt; setzen Sie das ganze Feld in "
        "Anführungszeichen und schreiben Sie das Anführungszeichen doppelt (\"\")");
    csv("text after a closing quote", kHeader + "1,\"2020\"-02-01\n",
        "Zeile 2: Text nach dem schließenden Anführungszeichen eines Felds; ein Anführungszeichen in einem Feld in "
        "Anführungszeichen wird doppelt geschrieben (\"\"), und das Feld endet an seinem schließenden Anführungszeichen");
    csv("a short row", kHeader + "1,2020-02-01\n",
        "Zeile 2: 2 Felder, wo die Kopfzeile 14 hat; ein Feld mit einem „,“ darin muss in Anführungszeichen stehen");
    // The separator is taken from the header, here with just the six required columns. A tab would
    // be invisible between quotation marks, so the message names it by a word where the row above
    // shows the comma itself.
    csv("a short row, tabs", "Date\tKM\tWorkshop type code\tWorkshop ID\tStatus code\tProcedures\n2020-02-01\t1\n",
        "Zeile 2: 2 Felder, wo die Kopfzeile 6 hat; ein Feld mit einem Tabulator darin muss in Anführungszeichen stehen");
    csv("not a calendar date", kHeader + Row("2020-02-30", "1000", "A1", "2", kOil),
        "Zeile 2: Datum „2020-02-30“ ist kein Kalenderdatum in der Form JJJJ-MM-TT (oder T.M.JJJJ)");
    csv("a year of 2 digits", kHeader + Row("21.01.23", "1000", "A1", "2", kOil),
        "Zeile 2: Datum „21.01.23“ hat eine Jahreszahl mit 2 Stellen; schreiben Sie das Jahr vollständig (JJJJ-MM-TT "
        "oder T.M.JJJJ): Eine Tabellenkalkulation, die Daten mit kurzen Jahreszahlen speichert, lässt das Jahrhundert weg");
    // One digit needs a wording of its own, as the sentence with "2 Stellen" would be wrong in the
    // singular.
    csv("a year of 1 digit", kHeader + Row("1.1.5", "1000", "A1", "2", kOil),
        "Zeile 2: Datum „1.1.5“ hat eine einstellige Jahreszahl; schreiben Sie das Jahr vollständig (JJJJ-MM-TT oder "
        "T.M.JJJJ): Eine Tabellenkalkulation, die Daten mit kurzen Jahreszahlen speichert, lässt das Jahrhundert weg");
    csv("no date", kHeader + Row("", "1000", "A1", "2", kOil),
        "Zeile 2: Das Datum ist leer; schreiben Sie es als JJJJ-MM-TT");
    // The date text is empty too, but the refusal speaks of the bytes: an empty date is allowed to
    // be given by "Date bytes", which must then be 4 bytes long.
    csv("date bytes of 3 bytes", kHeader + Row("", "1000", "A1", "2", kOil, "28 0D 07,,,"),
        "Zeile 2: Feld „Date bytes“: „28 0D 07“ ist kein Hex-Text von 4 Bytes (Tag, Monat, Jahr)");
    // The cell is quoted so that its comma does not split it into two fields, which would shift
    // the rest of the row.
    csv("km with a thousands separator", kHeader + Row("2020-02-01", "\"1,000\"", "A1", "2", kOil),
        "Zeile 2: Feld „KM“: „1,000“ ist keine ganze Zahl von 0 bis 4294967295");
    csv("a status code out of range", kHeader + Row("2020-02-01", "1000", "A1", "256", kOil),
        "Zeile 2: Feld „Status code“: „256“ ist keine ganze Zahl von 0 bis 255");
    // The first procedure is valid and the second has the type code 300, so the message must count
    // to procedure 2 within the cell.
    csv("a procedure's type code out of range",
        kHeader + Row("2020-02-01", "1000", "A1", "2", kOil + "; Brake (300): LATE (2)"),
        "Zeile 2: Feld Typcode von Arbeit 2: „300“ ist keine ganze Zahl von 0 bis 255");
    csv("procedures without codes", kHeader + Row("2020-02-01", "1000", "A1", "2", "Engine oil: ON TIME"),
        "Zeile 2: Feld „Procedures“: „Engine oil: ON TIME“ sind keine durch „;“ getrennten Angaben der Form "
        "„TYPE (code): STATUS (code)“, zum Beispiel „Engine oil (1): ON TIME (1)“");
    csv("a workshop ID of 8 bytes", kHeader + Row("2020-02-01", "1000", "ABCDEFGH", "2", kOil),
        "Zeile 2: Werkstatt-ID „ABCDEFGH“ braucht 8 Bytes in der Codepage, höchstens 7 passen");
    // The two bytes are one Cyrillic letter in UTF-8. The row counts on a code page that lacks it.
    csv("a character the code page cannot hold", kHeader + Row("2020-02-01", "1000", "A\xD0\x96", "2", kOil),
        "Zeile 2: Werkstatt-ID „A\xD0\x96“ enthält „\xD0\x96“, das die Codepage nicht darstellen kann");
    // The ID was "Mü", in UTF-8 4D C3 BC. Read as 8-bit text, C3 and BC become two characters,
    // which written as UTF-8 again are C3 83 and C2 BC. The importer undoes this to show what the
    // ID probably was.
    csv("a workshop ID read in the wrong character set",
        kHeader + Row("2020-02-01", "1000", "M\xC3\x83\xC2\xBC", "2", kOil),
        "Zeile 2: Werkstatt-ID „M\xC3\x83\xC2\xBC“ sieht aus wie „M\xC3\xBC“, im falschen Zeichensatz gelesen (UTF-8 als "
        "westeuropäischer 8-Bit-Text); öffnen Sie die Datei, die der Export geschrieben hat, noch einmal als "
        "„Unicode (UTF-8)“, oder geben Sie die Bytes der ID im Feld „Workshop ID bytes“ an");
    csv("workshop ID bytes of 1 byte", kHeader + Row("2020-02-01", "1000", "A1", "2", kOil, ",,41,"),
        "Zeile 2: Feld „Workshop ID bytes“: „41“ ist kein Hex-Text von 7 Bytes");
    csv("a reserved byte of 3 digits", kHeader + Row("2020-02-01", "1000", "A1", "2", kOil, ",1FF,,"),
        "Zeile 2: Feld „Reserved“: „1FF“ ist kein Hex-Text von 1 Byte");
    csv("a procedure's reserved bytes", kHeader + Row("2020-02-01", "1000", "A1", "2", kOil, ",,,ZZ"),
        "Zeile 2: Feld reservierte Bytes von Arbeit 1: „ZZ“ ist kein Hex-Text von 6 Bytes");
    // Six bytes are the right length for one procedure, so the group itself is valid; only the
    // number of groups, one for two procedures, is refused.
    csv("procedure reserved of another count",
        kHeader + Row("2020-02-01", "1000", "A1", "2", kOil + "; " + kOil, ",,,00 00 00 00 00 01"),
        "Zeile 2: Feld „Procedure reserved“: „00 00 00 00 00 01“ hat 1 Angaben für 2 Arbeiten");
    // Written out because Row leaves the status text empty, and only a text that is present can
    // contradict its code.
    csv("a status text of another code",
        kHeader + "1,2020-02-01,1000,,1,A1,ON TIME,2,,Engine oil (1): ON TIME (1),,,,\n",
        "Zeile 2: Feld „Status“: „ON TIME“ ist nicht der Text für „Status code“ 2 („LATE“)");
    csv("a workshop type text of another code",
        kHeader + "1,2020-02-01,1000,Independent,1,A1,,2,,Engine oil (1): ON TIME (1),,,,\n",
        "Zeile 2: Feld „Workshop type“: „Independent“ ist nicht der Text für „Workshop type code“ 1 („BMW Service“)");
    csv("a count of other procedures", kHeader + "1,2020-02-01,1000,,1,A1,,2,3,Engine oil (1): ON TIME (1),,,,\n",
        "Zeile 2: Feld „CNT“: „3“ ist nicht der Text für die Anzahl der Arbeiten („1“)");
    csv("a procedure's status text", kHeader + Row("2020-02-01", "1000", "A1", "2", "Engine oil (1): LATE (1)"),
        "Zeile 2: Feld Status von Arbeit 1: „LATE“ ist nicht der Text für Statuscode 1 („ON TIME“)");
    csv("a procedure's type text", kHeader + Row("2020-02-01", "1000", "A1", "2", "Engine oyl (1): ON TIME (1)"),
        "Zeile 2: Feld Bezeichnung von Arbeit 1: „Engine oyl“ ist nicht der Text für Typcode 1 („Engine oil“)");
    // The bytes are day 1, month 2 and the year with its high byte first: 07 E4 is 7 * 256 + 228 =
    // 2020. They give 2020-02-01, one day before the text, and the message offers a way to keep
    // either.
    csv("a date that does not match its bytes", kHeader + Row("2020-02-02", "1000", "A1", "2", kOil, "01 02 07 E4,,,"),
        "Zeile 2: „2020-02-02“ in Feld „Date“ passt nicht zu „01 02 07 E4“ in Feld „Date bytes“, das „2020-02-01“ "
        "ergibt (eine Tabellenkalkulation hat den Text vielleicht umgeschrieben, oder er wurde ohne die Bytes "
        "geändert): Um „2020-02-02“ zu übernehmen, leeren Sie das Feld „Date bytes“; um „2020-02-01“ zu behalten, "
        "leeren Sie das Feld „Date“");
    csv("256 procedures",
        kHeader + Row("2020-02-01", "1000", "A1", "2",
                      [] {
                        std::string procedures = kOil;
                        // Starts at 1 because the string already holds one procedure; 255 more
                        // make 256, one beyond the limit.
                        for (int i = 1; i < 256; ++i) procedures += "; " + kOil;
                        return procedures;
                      }()),
        "Zeile 2: 256 Arbeiten, in einen Eintrag passen höchstens 255");
    std::string manyRows = kHeader;
    std::string manyGerman;
    for (int i = 0; i < 22; ++i) {
      manyRows += Row("2020-02-01", "x", "A1", "2", kOil);
      if (i < 20)
        manyGerman += "Zeile " + std::to_string(i + 2) + ": Feld „KM“: „x“ ist keine ganze Zahl von 0 bis 4294967295\n";
    }
    csv("more refusals than are listed", manyRows, manyGerman + "... und 2 weitere Einträge abgelehnt");

    // The character set of the bytes.
    csv("UTF-16 cut in a character",
        std::string("\xFF\xFE"
                    "D\0a",
                    5),
        "Zeile 1: die Datei ist UTF-16 (Byte-Order-Mark FF FE), endet aber mitten in einem Zeichen; speichern Sie sie "
        "noch einmal als UTF-16 („Unicode-Text“) oder als UTF-8");
    // D8 00 is the first half of a pair, but the next unit, 00 44, is a plain "D". The literal is
    // split before "D" because a hex escape would take that letter as a further digit. The length
    // 6 is given because the text contains zero bytes, at which a plain literal would end.
    csv("UTF-16 with half a pair",
        std::string("\xFE\xFF"
                    "\xD8\x00"
                    "\x00"
                    "D",
                    6),
        "Zeile 1: die Datei ist UTF-16 (Byte-Order-Mark FE FF), enthält aber die Hälfte eines Zeichenpaars; speichern "
        "Sie sie noch einmal als UTF-16 („Unicode-Text“) oder als UTF-8");
    // The length is given for the same reason: without it the string would end after "D" and no
    // zero byte would reach the importer.
    csv("UTF-16 without its mark", std::string("D\0a\0", 4),
        "Zeile 1: die Datei enthält neben jedem Zeichen ein Nullbyte, wie UTF-16-Text ohne Byte-Order-Mark; speichern "
        "Sie sie noch einmal als UTF-8 oder als UTF-16 („Unicode-Text“) mit der Byte-Order-Mark");
    csv("the UTF-8 mark before other bytes",
        "\xEF\xBB\xBF"
        "Date\n\xFC\n",
        "Zeile 2: die Datei beginnt mit der UTF-8-Byte-Order-Mark, enthält aber das Byte 0xFC, das kein UTF-8 ist: Sie "
        "wurde nach dem Lesen in einem anderen Zeichensatz gespeichert; öffnen Sie die Datei, die der Export "
        "geschrieben hat, noch einmal, wählen Sie den Zeichensatz „Unicode (UTF-8)“, wenn die Tabellenkalkulation "
        "fragt, und speichern Sie sie noch einmal");
    // Each byte of the mark EF BB BF was taken for a character and written as UTF-8 again: EF
    // became C3 AF, BB became C2 BB and BF became C2 BF.
    csv("the UTF-8 mark read as 8-bit text",
        "\xC3\xAF\xC2\xBB\xC2\xBF"
        "Date\n",
        "Zeile 1: die Datei beginnt mit „\xC3\xAF\xC2\xBB\xC2\xBF“, der UTF-8-Byte-Order-Mark, als westeuropäischer "
        "8-Bit-Text gelesen: Eine Tabellenkalkulation hat diese UTF-8-Datei im falschen Zeichensatz geöffnet, was auch "
        "„\xC3\xBC“ zu „\xC3\x83\xC2\xBC“ macht; öffnen Sie die Datei, die der Export geschrieben hat, noch einmal, "
        "wählen Sie den Zeichensatz „Unicode (UTF-8)“, wenn die Tabellenkalkulation fragt, und speichern Sie sie noch "
        "einmal");

    // JSON's refusals.
    json("not an object", "[]",
         "Zeile 1: keine Liste „entries“ in einem JSON-Objekt; der Text muss {\"entries\": [...]} lauten, wie der "
         "Export ihn schreibt");
    json("no entries", "{\"entries\": []}",
         "Zeile 1: die Liste „entries“ ist leer; eine Historie hat mindestens einen Eintrag");
    // A missing key has no line of its own, so the message gives the line where the entry's object
    // begins, not that of its last key.
    json("a missing key", "{\"entries\": [\n{\"Date\": \"2020-02-01\",\n \"Workshop type code\": 1}]}",
         "Zeile 2: Feld „KM“ fehlt; ergänzen Sie es, wie der Export es schreibt");
    // A CNT of 0 does not stand in for the list: an entry without procedures still has to say so
    // with an empty one.
    json("no procedures", "{\"entries\": [\n" + kJsonEntry + "\"CNT\": 0}]}",
         "Zeile 2: Feld „Procedures“ fehlt; ergänzen Sie es, wie der Export es schreibt (eine leere Liste für einen "
         "Eintrag ohne Arbeiten)");
    json("a procedure without its type code",
         "{\"entries\": [\n" + kJsonEntry + "\"Procedures\": [\n{\"Status code\": 1}]}]}",
         "Zeile 3: Feld „Type code“ von Arbeit 1 fehlt; ergänzen Sie es, wie der Export es schreibt");
    json("km as a list", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\n\"KM\": [5]}]}",
         "Zeile 3: „KM“ ist eine Liste, keine Zahl und kein Text; schreiben Sie den Wert, wie der Export ihn schreibt");
    json(
        "km as true", "{\"entries\": [{\"Date\": \"2020-02-01\", \"KM\": true}]}",
        "Zeile 1: „KM“ ist ein Wahrheitswert, keine Zahl und kein Text; schreiben Sie den Wert, wie der Export ihn schreibt");
    json("an entry that is no object", "{\"entries\": [\n3]}",
         "Zeile 2: Eintrag 1 ist kein Objekt; schreiben Sie ihn als {...}, wie der Export");
    json("procedures not a list", "{\"entries\": [" + kJsonEntry + "\n\"Procedures\": 3}]}",
         "Zeile 2: „Procedures“ ist keine Liste; schreiben Sie es als [...], wie der Export");
    json("a procedure that is no object", "{\"entries\": [" + kJsonEntry + "\"Procedures\": [\n7]}]}",
         "Zeile 2: Arbeit 1 ist kein Objekt; schreiben Sie sie als {...}, wie der Export");
    // The entry lacks other keys as well, but the repeated one is reported, with the lines of both
    // places.
    json(
        "a key twice", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": 5,\n\"KM\": 6}]}",
        "Zeile 3: der Schlüssel „KM“ steht zweimal in einem Objekt (zuerst in Zeile 2); entfernen Sie einen davon, denn "
        "nur einer kann gelten");
    // 1e999 is valid JSON, but larger than a double can hold (about 1.8e308). The message quotes
    // the number as it was written.
    json("a number beyond every range", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": 1e999}]}",
         "Zeile 2: „KM“: „1e999“ ist eine Zahl außerhalb jedes Wertebereichs; schreiben Sie eine ganze Zahl, wie der "
         "Export sie schreibt");
    // An element of a list has no key, so the message names it by its position, counted from 1.
    // The row below has neither key nor list and is named as the JSON text itself.
    json(
        "a number beyond every range in a list", "{\"entries\": [1e999]}",
        "Zeile 1: Element 1 einer Liste: „1e999“ ist eine Zahl außerhalb jedes Wertebereichs; schreiben Sie eine ganze "
        "Zahl, wie der Export sie schreibt");
    json(
        "a number beyond every range alone", "1e999",
        "Zeile 1: JSON-Text: „1e999“ ist eine Zahl außerhalb jedes Wertebereichs; schreiben Sie eine ganze Zahl, wie der "
        "Export sie schreibt");
    // The doubled backslash leaves the escape for the JSON reader, which turns it into a real zero
    // character. The message must not carry that character on, so it shows it as the four visible
    // characters \x00.
    json(
        "a zero character in the workshop ID",
        "{\"entries\": [{\"Date\": \"2020-02-01\", \"KM\": 1, \"Workshop type code\": 1,\n"
        "\"Workshop ID\": \"A\\u0000B\"}]}",
        "Zeile 2: Werkstatt-ID „A\\x00B“ enthält ein Nullzeichen; geben Sie ihre Bytes im Feld „Workshop ID bytes“ an");
    // The 70 brackets are never closed, so the text is also a syntax error at its end. The depth
    // has to be refused on the way down, before the end is reached.
    json(
        "nested too deep", std::string(70, '['),
        "Zeile 1: das JSON ist tiefer als 64 Ebenen verschachtelt; eine Historie hat fünf (die Einträge, jeder Eintrag, "
        "seine Arbeiten)");
    // The JSON reader's own words after "JSON" stay as the library gives them, as the system's do.
    json("a syntax error", "{\n  \"entries\": [\n    {\"Date\": }\n  ]\n}",
         "Zeile 3: JSON syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal");

    // The search's UDP port: a closed one is refused before anything is sent.
    row("a closed UDP port", ErrorOf([] {
          // The port is never opened. The remote host and port are set all the same, because the
          // message names them.
          TUdpPort port;
          port.SetRemoteHost("169.254.255.255");
          port.SetRemotePort(6811);
          const char request[] = {0, 0, 0, 0, 0, 0x11};
          port.SendDatagram(request, sizeof request);
        }),
        "Senden an 169.254.255.255:6811 nicht möglich. Der UDP-Port ist geschlossen");
    row("not an IPv4 address", Reported({{TMessageId::UdpNotIpv4, {std::string("car.local:6811")}}}),
        "Senden an car.local:6811 nicht möglich. Keine IPv4-Adresse");
    // Built from its id and parameters, as such a refusal depends on the state of the system. The
    // first parameter is the address with its port, the second the system's words.
    row("a send the system refused",
        Reported({{TMessageId::UdpCannotSend, {std::string("10.0.0.255:6811"), SystemText(EACCES)}}}),
        "Senden an 10.0.0.255:6811 nicht möglich. " + SystemText(EACCES));
    row("a port the system refused", Reported({{TMessageId::UdpCannotOpen, {SystemText(EMFILE)}}}),
        "Der UDP-Port kann nicht geöffnet werden. " + SystemText(EMFILE));

    // A text from outside the program stays as it is.
    row("a text from outside", Reported({{TMessageId::Verbatim, {std::string("Something the system said")}}}),
        "Something the system said");
  }

 private slots:
  // First, before any translation is installed: the program in English.
  void inEnglishEveryTextIsTheOneWritten_data() { Table(); }
  void inEnglishEveryTextIsTheOneWritten() {
    QFETCH(int, message);
    QFETCH(QByteArray, english);
    // Checks the precondition for each row: with a translation installed, the last comparison
    // could no longer expect English.
    QCOMPARE(CurrentLanguage(), TLanguage::English);
    QCOMPARE(QByteArray::fromStdString(EnglishText(Messages().at(message))), english);
    // Takes the way the windows take, through the translation lookup. With no translation
    // installed it must give the same bytes as EnglishText.
    QCOMPARE(MessageText(Messages().at(message)).toUtf8(), english);
  }

  void inGermanEveryTextIsGerman_data() { Table(); }
  void inGermanEveryTextIsGerman() {
    QFETCH(int, message);
    QFETCH(QString, german);
    // The function runs once for each row, so the translation is installed for the first row only
    // and the others find it in place.
    if (CurrentLanguage() != TLanguage::German) {
      QVERIFY(InstallTranslations(*qobject_cast<QApplication*>(QCoreApplication::instance()), TLanguage::German));
    }
    QCOMPARE(MessageText(Messages().at(message)), german);
  }

  // Every form of these layers has its German in the translation, different from its English
  // (but the ones that read the same in German).
  void everyFormIsTranslated() {
    // Installs German itself if needed, so that this test also works when it is run alone.
    if (CurrentLanguage() != TLanguage::German) {
      QVERIFY(InstallTranslations(*qobject_cast<QApplication*>(QCoreApplication::instance()), TLanguage::German));
    }
    // Only forms of the lower layers are checked here; the catalogue's forms in other contexts are
    // passed over.
    const QSet<QString> contexts = {"FileIo", "HistoryFile",  "TextParsing",  "ServiceRecord",
                                    "Import", "TextEncoding", "HistoryCheck", "UdpPort"};
    const QSet<QString> sameInGerman = {"JSON %1", "null"};
    int forms = 0;
    for (const TMessageForm& form : MessageCatalogue()) {
      if (!contexts.contains(QString::fromLatin1(form.context))) continue;
      // Counted before the forms that read alike are skipped, so the number covers every form in
      // these contexts.
      ++forms;
      const QString english = QString::fromUtf8(form.english);
      if (sameInGerman.contains(english)) continue;
      // Qt returns the source text when it finds no translation, so a result equal to the English
      // means that the German is missing.
      QVERIFY2(QCoreApplication::translate(form.context, form.english) != english, form.english);
    }
    // If the contexts were renamed or the catalogue came back empty, the loop would check nothing
    // and pass. The minimum count makes that a failure.
    QVERIFY(forms > 60);
  }
};

TARVELO_QT_TEST_MAIN(TestMessageText)
#include "ui_message_text_test.moc"
