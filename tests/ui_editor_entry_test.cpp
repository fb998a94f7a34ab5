// The editor's rules as pure functions, without the window: what "OK" refuses and how it says so,
// the fields it stores, why an entry cannot be shown, the rows of a loaded entry and of "ADD".
#include <QTest>

#include "tests/TestEntries.h"
#include "tests/support/UiTestSupport.h"
#include "ui/windows/EditorEntry.h"

namespace {

using Field = TEntryRefusal::Field;
using Shown = TEntryRefusal::Shown;

const QString kInvalidData =
    QStringLiteral("INVALID DATA\r\nPlease check input parameters:\r\n> KM Stand\r\n> WorkshopID\r\n> Procedures done");

// Fields that "OK" takes: 1.2.2020, 1000 km, "A1", one procedure.
TEditorFields GoodFields() {
  TEditorFields fields;
  fields.dateText = QStringLiteral("01.02.2020");
  fields.date = QDate(2020, 2, 1);
  fields.km = QStringLiteral("1000");
  fields.workshopID = QStringLiteral("A1");
  fields.workshopType = 1;
  fields.serviceStatus = 1;
  fields.procedures = {{1, 1, 1}};
  return fields;
}

TBuffer EntryDated(uint8_t day, uint8_t month, uint16_t year, std::size_t procedures = 1) {
  TServiceFields fields = ExampleFields();
  fields.day = day;
  fields.month = month;
  fields.year = year;
  fields.procedures.assign(procedures, TProcedureFields{1, 1});
  return BuildServiceRecord(fields);
}

}  // namespace

class TestEditorEntry : public QObject {
  Q_OBJECT

 private slots:
  // "OK" refuses, in this order, a field left empty, a date that is no date, a workshop ID the code
  // page cannot hold; each in a message, with the keyboard on the field to correct.
  void okRefusesWhatCannotBeStored_data() {
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("workshopID");
    QTest::addColumn<int>("procedures");
    QTest::addColumn<QString>("dateText");  // "31.2.2024" and the like are no date
    QTest::addColumn<QString>("refusal");   // empty: taken
    QTest::addColumn<int>("focus");
    const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    const int none = static_cast<int>(Field::None);
    row("all there") << "1000"
                     << "A1" << 1 << "01.02.2020"
                     << "" << none;
    row("km 0") << "0"
                << "A1" << 1 << "01.02.2020"
                << "" << none;
    row("no km") << ""
                 << "A1" << 1 << "01.02.2020" << kInvalidData << none;
    row("no workshop ID") << "1000"
                          << "" << 1 << "01.02.2020" << kInvalidData << none;
    row("no procedure") << "1000"
                        << "A1" << 0 << "01.02.2020" << kInvalidData << none;
    row("no km, and no date") << ""
                              << "A1" << 1 << "31.02.2024" << kInvalidData << none;
    row("no date") << "1000"
                   << "A1" << 1 << "31.02.2024"
                   << "The DATE 31.02.2024 is not a date of the calendar. Please correct it."
                   << static_cast<int>(Field::Date);
    row("a character outside the code page")
        << "1000"
        << "A\u03A91" << 1 << "01.02.2020"
        << "The workshop ID cannot hold the character \u03A9." << static_cast<int>(Field::WorkshopID);
    row("the euro sign is in it") << "1000"
                                  << "\u20AC1" << 1 << "01.02.2020"
                                  << "" << none;
  }
  void okRefusesWhatCannotBeStored() {
    QFETCH(QString, km);
    QFETCH(QString, workshopID);
    QFETCH(int, procedures);
    QFETCH(QString, dateText);
    QFETCH(QString, refusal);
    QFETCH(int, focus);
    TEditorFields fields = GoodFields();
    fields.km = km;
    fields.workshopID = workshopID;
    fields.procedures.assign(static_cast<std::size_t>(procedures), TProcedureRow{1, 1, 1});
    fields.dateText = dateText;
    const QDate date = QDate::fromString(dateText, QStringLiteral("dd.MM.yyyy"));
    fields.date = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    const std::optional<TEntryRefusal> refused = RefusalOfFields(fields);
    if (refusal.isEmpty()) {
      QVERIFY2(!refused, refused ? qPrintable(refused->text) : "");
      return;
    }
    QVERIFY(refused);
    QCOMPARE(refused->text, refusal);
    QCOMPARE(refused->shown, Shown::Message);
    QCOMPARE(static_cast<int>(refused->focus), focus);
  }

  // What "OK" stores: every field as its code, no choice as 255 and 0, a loaded status outside the
  // table as 0; a km text that is no integer goes to the error report, the keyboard to the km.
  void okStoresTheFieldsAsCodes() {
    TEditorFields fields = GoodFields();
    fields.dateText = QStringLiteral("01.12.2020");
    fields.date = QDate(2020, 12, 1);
    fields.km = QStringLiteral("4294967295");
    fields.workshopType = -1;
    fields.serviceStatus = -1;
    fields.procedures = {{1, 100, 3}, {3, 7, 9}};
    const std::variant<TServiceFields, TEntryRefusal> stored = EntryOfFields(fields);
    QVERIFY(std::holds_alternative<TServiceFields>(stored));
    const TServiceFields expected{1, 12, 2020, 4294967295u, 255, "A1", 0, {{100, 3}, {7, 0}}};
    QVERIFY(std::get<TServiceFields>(stored) == expected);

    fields = GoodFields();
    QVERIFY(std::get<TServiceFields>(EntryOfFields(fields)) ==
            (TServiceFields{1, 2, 2020, 1000, 1, "A1", 2, {{1, 1}}}));

    for (const QString& km : {QStringLiteral("12a"), QStringLiteral("4294967296"), QStringLiteral(" 1")}) {
      fields.km = km;
      const std::variant<TServiceFields, TEntryRefusal> refused = EntryOfFields(fields);
      QVERIFY2(std::holds_alternative<TEntryRefusal>(refused), qPrintable(km));
      QCOMPARE(
          std::get<TEntryRefusal>(refused),
          (TEntryRefusal{QStringLiteral("'%1' is not a valid integer value").arg(km), Shown::ErrorReport, Field::KM}));
    }
  }

  // An entry the editor cannot show says why, in the error report's words; one without procedures
  // loads nothing, so its date does not matter.
  void whyAnEntryCannotBeShown_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("procedures");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a date") << 1 << 12 << 2020 << 1 << "";
    QTest::newRow("29 February of a leap year") << 29 << 2 << 2024 << 1 << "";
    QTest::newRow("31 April") << 31 << 4 << 2020 << 1 << "'31.4.2020' is not a valid date";
    QTest::newRow("month 13") << 1 << 13 << 2020 << 1 << "'1.13.2020' is not a valid date";
    QTest::newRow("before the picker's range")
        << 31 << 12 << 1600 << 1
        << "The date 31.12.1600 is outside the range of the date picker (1.1.1601 to 31.12.9999)";
    QTest::newRow("the picker's first day") << 1 << 1 << 1601 << 1 << "";
    QTest::newRow("no procedures, no date") << 31 << 4 << 2020 << 0 << "";
  }
  void whyAnEntryCannotBeShown() {
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, procedures);
    QFETCH(QString, refusal);
    const TBuffer entry = EntryDated(static_cast<uint8_t>(day), static_cast<uint8_t>(month),
                                     static_cast<uint16_t>(year), static_cast<std::size_t>(procedures));
    QCOMPARE(RefusalToShow(entry, QDate(1601, 1, 1), QDate(9999, 12, 31)), refusal);
  }

  // A loaded entry's rows are numbered from 1; "ADD" numbers its row after the rows there are and
  // maps the lists' positions to codes, and adds nothing while either list has no choice.
  void theRowsOfALoadedEntryAndOfAdd() {
    const std::vector<TProcedureRow> loaded{{1, 1, 1}, {2, 100, 3}};
    QVERIFY(ProcedureRowsOf(ExampleEntryBytes()) == loaded);
    QVERIFY(ProcedureRowsOf(EntryWithProcedures(0)).empty());
    QVERIFY(ProcedureRowsOf(TBuffer{1, 2, 3}).empty());

    struct Case {
      std::size_t rows;
      int type, status;
      std::optional<TProcedureRow> added;
    };
    const Case cases[] = {
        {0, -1, 0, std::nullopt},
        {0, 0, -1, std::nullopt},
        {0, 0, 0, TProcedureRow{1, 1, 1}},
        {2, 6, 2, TProcedureRow{3, 10, 3}},
        {4, 13, 1, TProcedureRow{5, 100, 2}},
        {254, 12, 0, TProcedureRow{255, 33, 1}},
    };
    for (const Case& c : cases) {
      QVERIFY2(ProcedureToAdd(c.rows, c.type, c.status) == c.added,
               qPrintable(QStringLiteral("%1 rows, type %2, status %3").arg(c.rows).arg(c.type).arg(c.status)));
    }
  }
};

TARVELO_QT_TEST_MAIN(TestEditorEntry)
#include "ui_editor_entry_test.moc"
