// Unsaved changes through a crash: kept in a recovery file within about a second of each change,
// gone once saved or undone, offered at the next start after the program was killed (a real
// child program, killed by the test), never taken from a program that still runs, and a broken
// recovery file reported and set aside instead of taken.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <cstdio>

#include "history/HistoryFile.h"
#include "history/RecoveryFile.h"
#include "tests/TestEntries.h"
#include "tests/support/ProgramWindowsTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestSupport.h"
#include "ui/files/RecoveryStore.h"
#include "ui/windows/uMain.h"

namespace {

constexpr const char* kEditAndWait = "--edit-and-wait";

THistoryList ThreeEntries() {
  return {EntryWithProcedures(1, 3000), EntryWithProcedures(1, 2000), EntryWithProcedures(2, 1000)};
}
THistoryList WithoutTheTopEntry() {
  const THistoryList three = ThreeEntries();
  return THistoryList(three.begin() + 1, three.end());
}

void DeleteTopEntry(TFMain& main) {
  auto* list = main.findChild<QTreeView*>(QStringLiteral("lv1"));
  list->setCurrentIndex(list->model()->index(0, 0));
  main.findChild<QAction*>(QStringLiteral("Delete2"))->trigger();
}

// The program the test kills: the real windows, the file opened and its top entry deleted; once
// the change is kept it says so on stdout, then it runs until it is killed.
int EditAndWait(int argc, char** argv) {
  StartSocketLibrary();
  TTarveloApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  TAppOptions options;
  options.recoveryFolder = arguments.at(2);
  options.connect.writeLogFolder = arguments.at(2) + QStringLiteral("/logs");
  options.settingsFile = arguments.at(2) + QStringLiteral("/Tarvelo.ini");
  options.connect.interfaces = [](tNetworkInterfaceList& list) {
    list.clear();
    return false;
  };
  TAppWindows windows(std::move(options));
  windows.Main().show();
  windows.Main().OpenFile(arguments.at(3));
  DeleteTopEntry(windows.Main());
  QTimer kept;
  QObject::connect(&kept, &QTimer::timeout, [&] {
    if (!QFileInfo::exists(windows.Recovery().RecoveryPath())) return;
    kept.stop();
    std::printf("kept %s\n", qPrintable(windows.Recovery().RecoveryPath()));
    std::fflush(stdout);
  });
  kept.start(20);
  return app.exec();
}

}  // namespace

class TestRecovery : public TProgramWindowsTest {
  Q_OBJECT

 private:
  QString Status() { return Find<QLabel>(Main(), "stat1")->text(); }
  QString CarFile() {
    const std::string path = Dir().File("car.kelta");
    WriteBytes(path, JoinHistory(ThreeEntries()));
    return QDir::toNativeSeparators(QString::fromStdString(path));
  }
  QStringList RecoveryFiles() {
    return QDir(RecoveryFolder())
        .entryList({QStringLiteral("*.recovery"), QStringLiteral("*.broken")}, QDir::Files, QDir::Name);
  }
  void LeaveRecoveryFile(const QString& name, const TBuffer& bytes) {
    QDir().mkpath(RecoveryFolder());
    WriteBytes(QDir(RecoveryFolder()).filePath(name).toStdString(), bytes);
  }

 private slots:
  void aChangeIsKeptWithinASecondAndGoesWhenSavedOrUndone() {
    const QString car = CarFile();
    Main().OpenFile(car);
    const QString kept = App().Recovery().RecoveryPath();
    QVERIFY(!QFileInfo::exists(kept));
    DeleteTopEntry(Main());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY(QFileInfo::exists(kept));
    qInfo("kept %lld ms after the change", static_cast<long long>(clock.elapsed()));
    const TRecoveryRead read = ReadRecoveryFile(ReadBytes(kept.toStdString()));
    QVERIFY(read.recovery);
    QCOMPARE(QString::fromStdString(read.recovery->file), car);
    QCOMPARE(read.recovery->form, std::string("history"));
    QCOMPARE(read.recovery->entries, WithoutTheTopEntry());

    App().Document().UndoStack().undo();  // back to the file: nothing to keep
    QTRY_VERIFY(!QFileInfo::exists(kept));
    App().Document().UndoStack().redo();
    QTRY_VERIFY(QFileInfo::exists(kept));
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QTest::keySequence(&Main(), QKeySequence::Save);
    QVERIFY(!QFileInfo::exists(kept));
    QCOMPARE(ReadBytes(car.toStdString()), JoinHistory(WithoutTheTopEntry()));
  }

  // A real program, killed while it holds a change: while it runs, another program leaves its
  // recovery file alone; once it is gone, the next start offers the change, and "Yes" shows it
  // as the unsaved changes of its file.
  void changesOfAProgramThatWasKilledAreOfferedAtTheNextStart() {
    const QString car = CarFile();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kEditAndWait), RecoveryFolder(), car});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains('\n') && clock.elapsed() < 60000) {
      child.waitForReadyRead(100);
      said += child.readAllStandardOutput();
    }
    QVERIFY2(said.startsWith("kept "), said.constData());
    const QString childsFile = QString::fromLocal8Bit(said.mid(5).trimmed());
    QVERIFY(QFileInfo::exists(childsFile));

    // A second program while the first still runs: nothing is offered, nothing taken.
    bool asked = false;
    WhenModal([&asked](QWidget*) { asked = true; }, 1000);
    StartWith(QString());
    QTest::qWait(1200);
    QVERIFY(!asked);
    QVERIFY(Entries().empty());
    QVERIFY(QFileInfo::exists(childsFile));

    child.kill();  // SIGKILL on POSIX, TerminateProcess on Windows: nothing runs after it
    QVERIFY(child.waitForFinished(30000));
    QVERIFY(QFileInfo::exists(childsFile));

    QString question;
    WhenMessageBoxAnswer(QMessageBox::Yes, [&question](QMessageBox* box) {
      question = box->text();
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));  // Enter by habit deletes nothing
      QCOMPARE(box->escapeButton()->text(), QStringLiteral("Decide later"));
    });
    StartWith(QString());
    QTRY_VERIFY(!question.isEmpty());
    QVERIFY2(question.startsWith(QStringLiteral("Tarvelo ended without saving the changes to ") + car +
                                 QStringLiteral(". They were kept at ")),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral(
                 ": a list of 2 entries.\n\nShow them as the unsaved changes of that file? \"Decide later\" (or "
                 "Escape) keeps them for the next start; only \"Delete them\" deletes them.")),
             qPrintable(question));
    QCOMPARE(Entries(), WithoutTheTopEntry());
    QCOMPARE(Main().windowTitle(), QStringLiteral("car.kelta[*] - Quenmark: BMW Tarvelo 1.00.100"));
    QVERIFY(Main().isWindowModified());
    QVERIFY(Status().startsWith(QStringLiteral("Status: Recovered: the unsaved changes to ") + car));
    // The change is this program's now: kept in its own file, the dead program's file gone.
    QVERIFY(QFileInfo::exists(App().Recovery().RecoveryPath()));
    QVERIFY(!QFileInfo::exists(childsFile));
    QCOMPARE(ReadBytes(car.toStdString()), JoinHistory(ThreeEntries()));  // nothing saved without the user
  }

  // The offer at the start: "Yes" takes the changes, "Delete them" deletes them, and Escape or the
  // question's close button decide later: the file stays, the status bar says where, and the next
  // start asks again.
  void theOfferIsAnsweredAndOnlyDeleteThemDeletes_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");  // the changes show in the list
    QTest::addColumn<bool>("kept");   // the dead program's file stays for the next start
    QTest::newRow("Yes") << "Yes" << true << false;
    QTest::newRow("Delete them") << "Delete them" << false << false;
    QTest::newRow("Escape") << "Escape" << false << true;
    QTest::newRow("the close button") << "close" << false << true;
  }
  void theOfferIsAnsweredAndOnlyDeleteThemDeletes() {
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    QFETCH(bool, kept);
    // A list of one entry: its question has two places to fill, and gets no more than two.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg")));
    const QString car = CarFile();
    const THistoryList one{ThreeEntries()[1]};
    LeaveRecoveryFile(QStringLiteral("gone.recovery"),
                      RecoveryFileBytes({car.toStdString(), "history", "2026-12-11T10:44:46+01:00", one}));
    const QString left = QDir::toNativeSeparators(QDir(RecoveryFolder()).filePath(QStringLiteral("gone.recovery")));
    QString question;
    WhenModal(
        [&](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          question = box->text();
          if (answer == QLatin1String("Yes")) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
          } else if (answer == QLatin1String("Delete them")) {
            auto* erase = box->findChild<QPushButton*>(QStringLiteral("DeleteThem"));
            QCOMPARE(erase->text(), QStringLiteral("Delete them"));
            QTest::mouseClick(erase, Qt::LeftButton);
          } else if (answer == QLatin1String("Escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
          } else {
            box->close();  // as the window system's close button asks
          }
        },
        10000, [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
    StartWith(QString());
    QTRY_VERIFY(!question.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(question, QStringLiteral("Tarvelo ended without saving the changes to ") + car +
                           QStringLiteral(". They were kept at ") +
                           QDateTime::fromString(QStringLiteral("2026-12-11T10:44:46+01:00"), Qt::ISODate)
                               .toLocalTime()
                               .toString(QStringLiteral("d.M.yyyy HH:mm")) +
                           QStringLiteral(": a list of 1 entry.\n\nShow them as the unsaved changes of that file? "
                                          "\"Decide later\" (or Escape) keeps them for the next start; only "
                                          "\"Delete them\" deletes them."));
    QCOMPARE(QFileInfo::exists(left), kept);
    QCOMPARE(Entries(), taken ? one : THistoryList{});
    QCOMPARE(Main().isWindowModified(), taken);
    if (kept) {
      QCOMPARE(Status(), QStringLiteral("Status: Changes to car.kelta not recovered yet (offered again at the next "
                                        "start); kept in ") +
                             left);
      // Offered again: this time taken.
      question.clear();
      WhenMessageBoxAnswer(QMessageBox::Yes, [&question](QMessageBox* box) { question = box->text(); });
      StartWith(QString());
      QTRY_VERIFY(!question.isEmpty());
      QCOMPARE(Entries(), one);
      QVERIFY(!QFileInfo::exists(left));
    } else if (!taken) {
      QCOMPARE(RecoveryFiles(), QStringList());
      QCOMPARE(Status(), QStringLiteral("Status: Hello world"));
    }
    QCOMPARE(ReadBytes(car.toStdString()), JoinHistory(ThreeEntries()));  // the file itself never changes here
  }

  // The list's file changed after the changes were kept: the offer says so, and "Save" of the
  // taken changes asks before it replaces the newer file ("No" leaves it as it is).
  void changesOlderThanTheirFileSaySoAndSaveAsksBeforeReplacingIt() {
    const QString car = CarFile();
    Main().OpenFile(car);
    DeleteTopEntry(Main());
    App().Recovery().KeepNow();
    const TRecoveryRead kept = ReadRecoveryFile(ReadBytes(App().Recovery().RecoveryPath().toStdString()));
    QVERIFY(kept.recovery);
    QVERIFY(!kept.recovery->fileState.empty());  // how car.kelta stood when it was read
    // What the dead program left, and then someone else's save into the file.
    LeaveRecoveryFile(QStringLiteral("gone.recovery"), RecoveryFileBytes(*kept.recovery));
    App().Document().UndoStack().undo();  // this program holds nothing unsaved
    const THistoryList newer{EntryWithProcedures(3, 9000)};
    WriteBytes(car.toStdString(), JoinHistory(newer));
    const QString writtenOn = QFileInfo(car).lastModified().toString(QStringLiteral("d.M.yyyy HH:mm"));

    QString question;
    WhenMessageBoxAnswer(QMessageBox::Yes, [&question](QMessageBox* box) { question = box->text(); });
    StartWith(QString());
    QTRY_VERIFY(!question.isEmpty());
    QVERIFY2(question.contains(QStringLiteral("a list of 2 entries.\n\nThe file has changed since then: it was "
                                              "written on ") +
                               writtenOn +
                               QStringLiteral(". Saving these changes into it will ask before it replaces the newer "
                                              "file.\n\nShow them")),
             qPrintable(question));
    QCOMPARE(Entries(), WithoutTheTopEntry());

    // "Save": asked first; "No" leaves the newer file as it is, and the list unsaved.
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QString asked;
    WhenMessageBoxAnswer(QMessageBox::No, [&asked](QMessageBox* box) {
      asked = box->text();
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    });
    QTest::keySequence(&Main(), QKeySequence::Save);
    QCOMPARE(asked, car +
                        QStringLiteral(" has changed on disk since this list was read from it or saved into it: it "
                                       "was written on ") +
                        writtenOn +
                        QStringLiteral(". Replace it with this list?\n\n\"No\" leaves the file as it is; \"Save As\" "
                                       "saves the list under another name."));
    QCOMPARE(ReadBytes(car.toStdString()), JoinHistory(newer));
    QVERIFY(Main().isWindowModified());
    QCOMPARE(Status(), QStringLiteral("Status: File not saved: ") + car +
                           QStringLiteral(" changed on disk; Save As saves the list under another name"));

    // "Yes" replaces it; the next "Save" asks no more.
    const auto pressSave = [this] {
      Main().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&Main()));
      QTest::keySequence(&Main(), QKeySequence::Save);
    };
    WhenMessageBoxAnswer(QMessageBox::Yes);
    pressSave();
    QCOMPARE(ReadBytes(car.toStdString()), JoinHistory(WithoutTheTopEntry()));
    QVERIFY(!Main().isWindowModified());
    App().Document().Add(ExampleEntryBytes());
    bool askedAgain = false;
    WhenModal([&askedAgain](QWidget*) { askedAgain = true; }, 300);
    pressSave();
    QCOMPARE(ReadBytes(car.toStdString()),
             JoinHistory({ExampleEntryBytes(), WithoutTheTopEntry()[0], WithoutTheTopEntry()[1]}));
    QVERIFY(!askedAgain);
    CancelModalWatchers();
  }

  // A recovery file that does not add up is never taken: the error report says which file and
  // why, and the file is set aside (kept, renamed), so the next start does not ask again.
  void aRecoveryFileThatCannotBeReadIsReportedAndSetAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    TBuffer good = RecoveryFileBytes({"/tmp/car.kelta", "history", "2026-12-11T10:44:46+01:00", ThreeEntries()});
    const auto text = [](const TBuffer& b) {
      return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    };
    QTest::newRow("not a recovery file") << QByteArray("PK\x03\x04 a zip file")
                                         << "it is not a recovery file of Tarvelo";
    QTest::newRow("empty") << QByteArray() << "it is not a recovery file of Tarvelo";
    QTest::newRow("head cut short") << text(good).left(40) << "its head is cut short or damaged";
    TBuffer cut = good;
    cut.resize(cut.size() - 3);
    QTest::newRow("last entry cut short") << text(cut) << "its entries are cut short or do not match their count";
    QByteArray miscounted = text(good);
    miscounted.replace("entries=3", "entries=4");
    QTest::newRow("count that the entries do not give")
        << miscounted << "its entries are cut short or do not match their count";
  }
  void aRecoveryFileThatCannotBeReadIsReportedAndSetAside() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    LeaveRecoveryFile(QStringLiteral("gone.recovery"), TBuffer(bytes.begin(), bytes.end()));
    QString report;
    WhenMessageBox([&report](QMessageBox* box) {
      QCOMPARE(box->icon(), QMessageBox::Critical);
      report = box->text();
    });
    StartWith(QString());
    QTRY_VERIFY(!report.isEmpty());
    const QString file = QDir::toNativeSeparators(QDir(RecoveryFolder()).filePath(QStringLiteral("gone.recovery")));
    QCOMPARE(report, QStringLiteral("The unsaved changes kept in ") + file + QStringLiteral(" cannot be read: ") + why +
                         QStringLiteral(". The file was set aside as ") + file + QStringLiteral(".broken."));
    QCOMPARE(RecoveryFiles(), QStringList{QStringLiteral("gone.recovery.broken")});
    QVERIFY(Entries().empty());
  }
};

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == kEditAndWait) return EditAndWait(argc, argv);
  StartSocketLibrary();
  UseDesktopSizedOffscreenScreen();
  TTarveloApplication app(argc, argv);
  TestRecovery test;
  return QTest::qExec(&test, argc, argv);
}

#include "ui_recovery_test.moc"
