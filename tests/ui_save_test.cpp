// "Save" and "Save As" as the user meets them: the title that names the list's file and shows
// unsaved changes, "Save" back into the file in the form it came in, "Save As" that asks before it
// replaces a file, and the changes that make the list unsaved (and the ones that do not).
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeView>
#include <QUndoStack>
#include <functional>

#include "exchange/HistoryExchange.h"
#include "history/HistoryFile.h"
#include "tests/TestEntries.h"
#include "tests/support/ProgramWindowsTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestSupport.h"
#include "ui/app/StartArguments.h"
#include "ui/files/UserSettings.h"
#include "ui/windows/uMain.h"

namespace {

THistoryList ThreeEntries() {
  return {EntryWithProcedures(1, 3000), EntryWithProcedures(1, 2000), EntryWithProcedures(2, 1000)};
}

std::string Text(const TBuffer& bytes) { return std::string(bytes.begin(), bytes.end()); }

bool IsFileDialog(QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }

}  // namespace

class TestSave : public TProgramWindowsTest {
  Q_OBJECT

 private:
  QString Status() { return Find<QLabel>(Main(), "stat1")->text(); }
  QString Title() { return Main().windowTitle(); }
  QString PathOf(const char* name) { return QDir::toNativeSeparators(QString::fromStdString(Dir().File(name))); }

  void DeleteTopEntry() {
    Lv1()->setCurrentIndex(Lv1()->model()->index(0, 0));
    Find<QAction>(Main(), "Delete2")->trigger();
  }
  void PressSave() {
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QTest::keySequence(&Main(), QKeySequence::Save);
  }

 private slots:
  // "Save" writes the list back into the file it came from, in the form it came in: a history
  // file as a history file, a spreadsheet's CSV with its separator, JSON as JSON.
  void saveWritesTheListBackInItsFilesForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");  // -1 history file, else TExchangeFormat
    QTest::addColumn<char>("separator");
    const auto text = [](const std::string& t) { return QByteArray::fromStdString(t); };
    const TBuffer history = JoinHistory(ThreeEntries());
    QTest::newRow("history file") << "car.kelta"
                                  << QByteArray(reinterpret_cast<const char*>(history.data()),
                                                static_cast<qsizetype>(history.size()))
                                  << -1 << ',';
    QTest::newRow("CSV, commas") << "car.csv" << text(ExportHistory(ThreeEntries(), TExchangeFormat::Csv, {kCsvComma}))
                                 << static_cast<int>(TExchangeFormat::Csv) << kCsvComma;
    QTest::newRow("CSV, semicolons") << "car.csv"
                                     << text(ExportHistory(ThreeEntries(), TExchangeFormat::Csv, {kCsvSemicolon}))
                                     << static_cast<int>(TExchangeFormat::Csv) << kCsvSemicolon;
    QTest::newRow("CSV, tabs") << "car.csv" << text(ExportHistory(ThreeEntries(), TExchangeFormat::Csv, {kCsvTab}))
                               << static_cast<int>(TExchangeFormat::Csv) << kCsvTab;
    QTest::newRow("JSON") << "car.json" << text(ExportHistory(ThreeEntries(), TExchangeFormat::Json))
                          << static_cast<int>(TExchangeFormat::Json) << ',';
  }
  void saveWritesTheListBackInItsFilesForm() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(char, separator);
    const QString path = PathOf(name.toUtf8().constData());
    WriteBytes(path.toStdString(), TBuffer(bytes.begin(), bytes.end()));
    Main().OpenFile(path);
    QCOMPARE(Title(), name + QStringLiteral("[*] - Quenmark: BMW Tarvelo 1.00.100"));
    QVERIFY(!Main().isWindowModified());

    DeleteTopEntry();
    QVERIFY(Main().isWindowModified());
    bool asked = false;
    WhenModal([&asked](QWidget*) { asked = true; }, 300);
    PressSave();
    QVERIFY(!asked);  // the list has its file: no dialog
    const THistoryList three = ThreeEntries();
    const THistoryList saved(three.begin() + 1, three.end());
    const TBuffer written = ReadBytes(path.toStdString());
    if (format < 0) {
      QCOMPARE(written, JoinHistory(saved));
    } else {
      const auto exchange = static_cast<TExchangeFormat>(format);
      QCOMPARE(Text(written), ExportHistory(saved, exchange, {separator}));
    }
    QCOMPARE(Status(), QStringLiteral("Status: File saved: ") + path);
    QVERIFY(!Main().isWindowModified());
  }

  // A list of no file goes to "Save As"; the file chosen there becomes the list's file, and the
  // next "Save" writes into it without asking.
  void aListOfNoFileIsSavedAsAndKeepsThatFile() {
    QCOMPARE(Title(), QStringLiteral("Untitled[*] - Quenmark: BMW Tarvelo 1.00.100"));
    App().Document().Add(ExampleEntryBytes());
    QVERIFY(Main().isWindowModified());
    const QString path = PathOf("new.kelta");
    WhenModal([path](QWidget* w) { AcceptFileDialog(qobject_cast<QFileDialog*>(w), path); });
    PressSave();
    QCOMPARE(ReadBytes(path.toStdString()), ExampleEntryBytes());
    QCOMPARE(Title(), QStringLiteral("new.kelta[*] - Quenmark: BMW Tarvelo 1.00.100"));
    QVERIFY(!Main().isWindowModified());

    App().Document().Add(EntryWithProcedures(2, 4000));
    bool asked = false;
    WhenModal([&asked](QWidget*) { asked = true; }, 300);
    PressSave();
    QVERIFY(!asked);
    QCOMPARE(ReadBytes(path.toStdString()), JoinHistory({EntryWithProcedures(2, 4000), ExampleEntryBytes()}));
  }

  // "Save As" onto a file that is there asks the platform's question first: "Yes" replaces it,
  // "No" leaves it untouched and the dialog open.
  void saveAsOntoAnExistingFileAsksFirst_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
  }
  void saveAsOntoAnExistingFileAsksFirst() {
    QFETCH(bool, replace);
    const QString path = PathOf("big.kelta");
    const THistoryList thousand(1000, EntryWithProcedures(2, 5000));
    WriteBytes(path.toStdString(), JoinHistory(thousand));
    App().Document().Load(ThreeEntries(), {}, std::nullopt);

    QString question;
    bool dialogStayed = false;
    WhenModal(
        [&](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          WhenMessageBoxAnswer(replace ? QMessageBox::Yes : QMessageBox::No, [&](QMessageBox* box) {
            question = box->text();
            QCOMPARE(box->icon(), QMessageBox::Warning);
          });
          AcceptFileDialog(dialog, path);
          // After "No" the dialog is still there, for another name; the user cancels it.
          dialogStayed = dialog->isVisible();
          if (dialogStayed) dialog->reject();
        },
        10000, IsFileDialog);
    ClickHeaderSection(Main(), THeaderSection::SaveAs);
    QVERIFY2(question.contains(QStringLiteral("big.kelta already exists")), qPrintable(question));
    QCOMPARE(dialogStayed, !replace);
    QCOMPARE(ReadBytes(path.toStdString()), JoinHistory(replace ? ThreeEntries() : thousand));
    QCOMPARE(Status(), replace ? QStringLiteral("Status: File saved: ") + path : QStringLiteral("Status: Hello world"));
  }

  // Unsaved is what differs from the file: a change undone is none, "Clear" is none (it only
  // empties the views), a change made again after an undo is one again.
  void unsavedMeansDifferentFromTheFile() {
    const QString path = PathOf("car.kelta");
    WriteBytes(path.toStdString(), JoinHistory(ThreeEntries()));
    Main().OpenFile(path);
    ClickHeaderSection(Main(), THeaderSection::Clear);
    QVERIFY(!Main().isWindowModified());
    DeleteTopEntry();  // nothing selected while cleared: nothing deleted
    QVERIFY(!Main().isWindowModified());
    App().Document().UndoStack().undo();  // the views show the entries again
    DeleteTopEntry();
    QVERIFY(Main().isWindowModified());
    App().Document().UndoStack().undo();
    QVERIFY(!Main().isWindowModified());
    App().Document().UndoStack().redo();
    QVERIFY(Main().isWindowModified());
    PressSave();
    QVERIFY(!Main().isWindowModified());
    App().Document().UndoStack().undo();  // back before the save: differs from the file again
    QVERIFY(Main().isWindowModified());
  }

  // Where "Open" and "Save As" start, over two runs that share the test's own settings file: the
  // folder of the list's file (and its name, for "Save As"), else the folder last used, else the
  // working folder. "--reset-settings" forgets it.
  void theDialogsStartWhereTheUserWorks() {
    struct Start {
      QString folder, name;
    };
    // The dialog of section: where it started; then path is chosen in it, or it is cancelled.
    const auto dialogOf = [this](THeaderSection section, const QString& path = {}) {
      Start started;
      WhenModal(
          [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            started.folder = QDir(dialog->directory()).canonicalPath();
            started.name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            if (path.isEmpty()) {
              dialog->reject();
            } else {
              AcceptFileDialog(dialog, path);
            }
          },
          10000, IsFileDialog);
      ClickHeaderSection(Main(), section);
      return started;
    };
    const QString working = QDir::current().canonicalPath();
    QDir(QString::fromStdString(Dir().Path().string())).mkpath(QStringLiteral("work"));
    QDir(QString::fromStdString(Dir().Path().string())).mkpath(QStringLiteral("other"));
    const QString work = QDir(PathOf("work")).canonicalPath();
    const QString other = QDir(PathOf("other")).canonicalPath();
    const QString car = PathOf("other/car.kelta");
    WriteBytes(car.toStdString(), JoinHistory(ThreeEntries()));

    // First run, nothing remembered: the working folder, and no name for a list of no file.
    Start at = dialogOf(THeaderSection::Open);
    QCOMPARE(at.folder, working);
    LoadList(ThreeEntries());
    at = dialogOf(THeaderSection::SaveAs, PathOf("work/new.kelta"));
    QCOMPARE(at.folder, working);
    QCOMPARE(at.name, QString());
    LoadList(ThreeEntries());  // a list of no file again: the folder last used
    at = dialogOf(THeaderSection::Open);
    QCOMPARE(at.folder, work);

    // The next run starts there too.
    Restart(TestOptions());
    at = dialogOf(THeaderSection::Open, car);
    QCOMPARE(at.folder, work);
    QCOMPARE(Entries(), ThreeEntries());
    // "Save As" of the opened list: its file's folder and name.
    at = dialogOf(THeaderSection::SaveAs);
    QCOMPARE(at.folder, other);
    QCOMPARE(at.name, QStringLiteral("car.kelta"));
    Restart(TestOptions());
    QCOMPARE(dialogOf(THeaderSection::Open).folder, other);

    // A remembered folder that is gone: the working folder.
    QVERIFY(QDir(other).removeRecursively());
    Restart(TestOptions());
    QCOMPARE(dialogOf(THeaderSection::Open).folder, working);

    // Forgotten: the settings file goes, and the next run starts as the first did.
    QVERIFY(ParseStartArguments({QStringLiteral("--reset-settings")}).resetSettings);
    QVERIFY(!ParseStartArguments({QStringLiteral("car.kelta")}).resetSettings);
    Restart(TestOptions());
    dialogOf(THeaderSection::Open, PathOf("work/new.kelta"));
    QVERIFY(QFile::exists(SettingsFile()));
    QVERIFY(TUserSettings(SettingsFile()).Forget());
    QVERIFY(!QFile::exists(SettingsFile()));
    LoadList({});
    Restart(TestOptions());
    QCOMPARE(dialogOf(THeaderSection::Open).folder, working);
  }

  // "Save As" of a spreadsheet's list proposes its name in its own type; choosing another type
  // changes the name's extension with it, so a service book never takes the list's file name.
  void saveAsProposesTheListsNameInItsType() {
    const QString path = PathOf("car.csv");
    const std::string csv = ExportHistory(ThreeEntries(), TExchangeFormat::Csv, {kCsvSemicolon});
    WriteBytes(path.toStdString(), TBuffer(csv.begin(), csv.end()));
    Main().OpenFile(path);
    QString name, filter, afterPdf;
    WhenModal(
        [&](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          name = edit->text();
          filter = dialog->selectedNameFilter();
          const QString pdf = QStringLiteral("PDF service book (*.pdf)");
          dialog->selectNameFilter(pdf);
          emit dialog->filterSelected(pdf);  // as a choice in the dialog's list of types says it
          afterPdf = edit->text();
          dialog->reject();
        },
        10000, IsFileDialog);
    ClickHeaderSection(Main(), THeaderSection::SaveAs);
    QCOMPARE(name, QStringLiteral("car.csv"));
    QCOMPARE(filter, QStringLiteral("CSV for spreadsheets, separated by semicolons (*.csv)"));
    QCOMPARE(afterPdf, QStringLiteral("car.pdf"));
  }

  // "Save As" writes a file under the name of what it holds. Each row: the name typed, the type
  // chosen in the dialog and a file that is there before; the questions that come, each with its
  // answer; the one file written (empty: none, and the dialog stays open) and what it holds.
  void saveAsNamesTheFileAsWhatItHolds_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("holds");  // history, csv-comma, csv-semicolon, json, pdf
    const QString history = QStringLiteral("BMW SERVICE HISTORY FILES (*.kelta *.bin)");
    const QString commas = QStringLiteral("CSV for spreadsheets, separated by commas (*.csv)");
    const QString semicolons = QStringLiteral("CSV for spreadsheets, separated by semicolons (*.csv)");
    const QString json = QStringLiteral("JSON (*.json)");
    const QString pdf = QStringLiteral("PDF service book (*.pdf)");
    // The question about a name that says another type: the name, what it says, the type chosen,
    // what "Yes" saves it as.
    const auto says = [](const char* name, const char* named, const char* chosen, const char* instead) {
      return QStringLiteral(
                 "The name %1 says \"%2\", but the type chosen is \"%3\": the file would hold another "
                 "type than its name says.\n\nSave it as \"%4\"? \"No\" goes back to the dialog to "
                 "change the name or the type.")
          .arg(QLatin1String(name), QLatin1String(named), QLatin1String(chosen), QLatin1String(instead));
    };
    const auto exists = [](const char* name) {
      return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QLatin1String(name));
    };
    const QStringList none;
    const QList<int> noAnswers;
    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    // The type's extension added to a name without one of its own.
    row("car, history") << "car" << history << "" << none << noAnswers << "car.bin"
                        << "history";
    row("car, semicolons") << "car" << semicolons << "" << none << noAnswers << "car.csv"
                           << "csv-semicolon";
    row("car, JSON") << "car" << json << "" << none << noAnswers << "car.json"
                     << "json";
    row("car, book") << "car" << pdf << "" << none << noAnswers << "car.pdf"
                     << "pdf";
    row("car.2019, history") << "car.2019" << history << "" << none << noAnswers << "car.2019.bin"
                             << "history";
    row("car.txt, commas") << "car.txt" << commas << "" << none << noAnswers << "car.txt.csv"
                           << "csv-comma";
    // A name with one of the type's extensions keeps it, in either case.
    row("car.kelta, history") << "car.kelta" << history << "" << none << noAnswers << "car.kelta"
                              << "history";
    row("car.bin, history") << "car.bin" << history << "" << none << noAnswers << "car.bin"
                            << "history";
    row("CAR.CSV, semicolons") << "CAR.CSV" << semicolons << "" << none << noAnswers << "CAR.CSV"
                               << "csv-semicolon";
    // A name that says another type is asked about before anything is written.
    const QStringList csvAsHistory{says("car.csv", "CSV for spreadsheets", "BMW SERVICE HISTORY FILES",
                                        "CSV for spreadsheets, separated by commas")};
    row("car.csv, history, Yes") << "car.csv" << history << "" << csvAsHistory << QList<int>{yes} << "car.csv"
                                 << "csv-comma";
    row("car.csv, history, No") << "car.csv" << history << "" << csvAsHistory << QList<int>{no} << ""
                                << "";
    row("car.kelta, JSON, Yes") << "car.kelta" << json << ""
                                << QStringList{says("car.kelta", "BMW SERVICE HISTORY FILES", "JSON",
                                                    "BMW SERVICE HISTORY FILES")}
                                << QList<int>{yes} << "car.kelta"
                                << "history";
    row("car.json, book, Yes") << "car.json" << pdf << ""
                               << QStringList{says("car.json", "JSON", "PDF service book", "JSON")} << QList<int>{yes}
                               << "car.json"
                               << "json";
    row("car.pdf, history, Yes") << "car.pdf" << history << ""
                                 << QStringList{says("car.pdf", "PDF service book", "BMW SERVICE HISTORY FILES",
                                                     "PDF service book")}
                                 << QList<int>{yes} << "car.pdf"
                                 << "pdf";
    row("car.pdf, commas, No") << "car.pdf" << commas << ""
                               << QStringList{says("car.pdf", "PDF service book",
                                                   "CSV for spreadsheets, separated by commas", "PDF service book")}
                               << QList<int>{no} << ""
                               << "";
    // The question before a file is replaced names the file that would be: the name as written.
    row("car.txt, commas, car.txt.csv there, Yes")
        << "car.txt" << commas << "car.txt.csv" << QStringList{exists("car.txt.csv")} << QList<int>{yes}
        << "car.txt.csv"
        << "csv-comma";
    row("car.txt, commas, car.txt.csv there, No")
        << "car.txt" << commas << "car.txt.csv" << QStringList{exists("car.txt.csv")} << QList<int>{no} << ""
        << "";
    row("car.txt, commas, car.txt there") << "car.txt" << commas << "car.txt" << none << noAnswers << "car.txt.csv"
                                          << "csv-comma";
    row("car.csv, history, Yes, car.csv there, No")
        << "car.csv" << history << "car.csv" << QStringList{csvAsHistory.first(), exists("car.csv")}
        << QList<int>{yes, no} << ""
        << "";
  }
  void saveAsNamesTheFileAsWhatItHolds() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, existing);
    QFETCH(QStringList, questions);
    QFETCH(QList<int>, answers);
    QFETCH(QString, written);
    QFETCH(QString, holds);
    // Decimals with a point: the CSV separated by commas is the one "Yes" saves a ".csv" name as.
    struct TLocaleGuard {
      QLocale before;
      ~TLocaleGuard() { QLocale::setDefault(before); }
    } locale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = PathOf("saves");
    QVERIFY(QDir().mkpath(folder));
    const auto filesInFolder = [folder] { return QDir(folder).entryList(QDir::Files, QDir::Name); };
    const TBuffer old{'o', 'l', 'd'};
    if (!existing.isEmpty()) WriteBytes(QDir(folder).filePath(existing).toStdString(), old);
    const QStringList before = filesInFolder();
    LoadList(ThreeEntries());

    // The questions that came, in turn: each answered as the row says, and the folder as it was
    // while it was open.
    QStringList asked;
    QList<QStringList> folderWhenAsked;
    std::function<void()> answerNext = [&] {
      if (asked.size() >= answers.size()) return;
      WhenMessageBoxAnswer(static_cast<QMessageBox::StandardButton>(answers[asked.size()]), [&](QMessageBox* box) {
        asked << box->text();
        folderWhenAsked << filesInFolder();
        answerNext();  // the next question comes once this one is answered
      });
    };
    bool dialogStayed = false;
    WhenModal(
        [&](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          // The user chooses the type in the dialog's list of types, then types the name.
          dialog->selectNameFilter(filter);
          emit dialog->filterSelected(filter);
          answerNext();
          AcceptFileDialog(dialog, QDir(folder).filePath(typed));
          // Refused: the dialog is still there, for another name or type; the user cancels it.
          dialogStayed = dialog->isVisible();
          if (dialogStayed) dialog->reject();
        },
        10000, IsFileDialog);
    ClickHeaderSection(Main(), THeaderSection::SaveAs);
    CancelModalWatchers();

    QCOMPARE(asked, questions);
    for (const QStringList& files : folderWhenAsked) QCOMPARE(files, before);  // nothing written yet
    QCOMPARE(dialogStayed, written.isEmpty());
    QStringList after = before;
    if (!written.isEmpty() && !after.contains(written)) after << written;
    after.sort();
    QCOMPARE(filesInFolder(), after);  // the one file written, under that name, and no other
    if (!existing.isEmpty() && existing != written) {
      QCOMPARE(ReadBytes(QDir(folder).filePath(existing).toStdString()), old);
    }
    if (written.isEmpty()) {
      QCOMPARE(Status(), QStringLiteral("Status: Hello world"));
      QCOMPARE(Title(), QStringLiteral("Untitled[*] - Quenmark: BMW Tarvelo 1.00.100"));
      return;
    }
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(written));
    const TBuffer bytes = ReadBytes(path.toStdString());
    const auto exported = [](TExchangeFormat format, char separator) {
      const std::string text = ExportHistory(ThreeEntries(), format, {separator});
      return TBuffer(text.begin(), text.end());
    };
    if (holds == QStringLiteral("history")) QCOMPARE(bytes, JoinHistory(ThreeEntries()));
    if (holds == QStringLiteral("csv-comma")) QCOMPARE(bytes, exported(TExchangeFormat::Csv, kCsvComma));
    if (holds == QStringLiteral("csv-semicolon")) QCOMPARE(bytes, exported(TExchangeFormat::Csv, kCsvSemicolon));
    if (holds == QStringLiteral("json")) QCOMPARE(bytes, exported(TExchangeFormat::Json, kCsvComma));
    if (holds == QStringLiteral("pdf")) QCOMPARE(std::string(bytes.begin(), bytes.begin() + 5), std::string("%PDF-"));
    QCOMPARE(Status(), QStringLiteral("Status: File saved: ") + path);
    if (holds == QStringLiteral("pdf")) return;  // a book to print: the list keeps its file (none)
    // The saved file is the list's file now, and "Open" reads it back as what it holds.
    QCOMPARE(Title(), written + QStringLiteral("[*] - Quenmark: BMW Tarvelo 1.00.100"));
    LoadList({});
    Main().OpenFile(path);
    QCOMPARE(Status(), QStringLiteral("Status: File: ") + path);
    QCOMPARE(Entries(), ThreeEntries());
  }

  // An empty list cannot be a history file: "Save" says so and keeps the list unsaved.
  void anEmptiedListIsNotSaved() {
    const QString path = PathOf("one.kelta");
    WriteBytes(path.toStdString(), ExampleEntryBytes());
    Main().OpenFile(path);
    DeleteTopEntry();
    PressSave();
    QCOMPARE(Status(), QStringLiteral("Status: Nothing to save: the list has no entries"));
    QCOMPARE(ReadBytes(path.toStdString()), ExampleEntryBytes());
    QVERIFY(Main().isWindowModified());
  }
};

TARVELO_QT_TEST_MAIN(TestSave)
#include "ui_save_test.moc"
