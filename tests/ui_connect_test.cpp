// The ENET connection window as a real widget, writing into the simulated car on loopback.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeView>
#include <QPushButton>

#include "enet/HexText.h"
#include "enet/HistoryWriter.h"
#include "history/HistoryFile.h"
#include "tests/ExpectedLogs.h"
#include "tests/TestEntries.h"
#include "tests/support/ProgramWindowsTest.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestSupport.h"
#include "ui/windows/Connect.h"
#include "ui/files/WriteLogKeeper.h"
#include "ui/windows/uMain.h"

namespace {

QStringList CompleteBlock(bool erase) {
  QStringList lines;
  for (const std::string& line : CompleteWriteLog(erase)) lines << QString::fromStdString(line);
  return lines;
}

THistoryList ThreeEntries() { return {EntryWithProcedures(1, 3), ExampleEntryBytes(), EntryWithProcedures(2, 1)}; }

THistoryList SampleEntries() { return *SplitHistory(ReadBytes(TARVELO_SOURCE_DIR "/examples/sample.kelta")); }

}  // namespace

class TestConnect : public TProgramWindowsTest {
  Q_OBJECT

  QLineEdit* Address() { return Find<QLineEdit>(Connect(), "edtGWIP"); }
  QPushButton* StartButton() { return Find<QPushButton>(Connect(), "btnStart"); }
  QPushButton* DetectButton() { return Find<QPushButton>(Connect(), "btnDetect"); }
  QPushButton* CloseButton() { return Find<QPushButton>(Connect(), "btnClose"); }
  QPlainTextEdit* Log() { return Find<QPlainTextEdit>(Connect(), "mmoENET"); }
  QProgressBar* Progress() { return Find<QProgressBar>(Connect(), "prgWrite"); }
  QCheckBox* Erase() { return Find<QCheckBox>(Connect(), "chkErase"); }
  QStringList LogLines() { return Log()->toPlainText().split(QLatin1Char('\n')); }

  // The windows again, pointed at the simulated car; the ENET window shown with its address.
  void ShowFor(SimulatedCar& car) {
    TAppOptions options = TestOptions();
    options.connect.gatewayPort = car.Port();
    Restart(options);
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    QVERIFY(Connect().isVisible());
    Address()->setText(QStringLiteral("127.0.0.1"));
  }

 private slots:

  void looksAsDescribed() {
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    QCOMPARE(Connect().windowTitle(), QStringLiteral("ENET Connection"));
    QVERIFY(Connect().windowFlags() & Qt::Tool);
    QCOMPARE(Connect().size(), QSize(337, 400));
    QCOMPARE(Connect().minimumSize(), Connect().maximumSize());
    QCOMPARE(Find<QGroupBox>(Connect(), "GroupBox1")->geometry(), QRect(0, 0, 337, 41));
    QCOMPARE(Find<QGroupBox>(Connect(), "grp1")->geometry(), QRect(0, 364, 337, 36));
    QCOMPARE(Find<QGroupBox>(Connect(), "GroupBox1")->title(), QString());
    QCOMPARE(Address()->width(), 201);
    QCOMPARE(Address()->placeholderText(), QStringLiteral("CAR/ZGW/FEM/BDC IP"));
    QVERIFY(Address()->font().bold());
    QCOMPARE(Address()->maxLength(), 32767);  // no limit of our own
    QCOMPARE(DetectButton()->text(), QStringLiteral("DETECT"));
    QCOMPARE(DetectButton()->width(), 66);
    QVERIFY(Log()->isReadOnly());
    QCOMPARE(Log()->geometry(), QRect(0, 41, 337, 400 - 41 - 36));
    QCOMPARE(StartButton()->text(), QStringLiteral("Start"));
    QCOMPARE(StartButton()->width(), 75);
    QCOMPARE(Erase()->text(), QStringLiteral("Erase old service data"));
    QVERIFY(Erase()->isChecked());
    QCOMPARE(CloseButton()->text(), QStringLiteral("Close"));
    QVERIFY(StartButton()->x() < Erase()->x());
    QVERIFY(Erase()->geometry().right() < CloseButton()->x());
    QVERIFY(!Progress()->isVisible());
    QVERIFY(Log()->lineWrapMode() == QPlainTextEdit::WidgetWidth);
    // Tab follows the window as it reads, top to bottom and left to right.
    const QList<QWidget*> order = {Address(), DetectButton(), Log(), StartButton(), Erase(), CloseButton()};
    for (int i = 0; i + 1 < order.size(); ++i) {
      QWidget* next = order[i]->nextInFocusChain();
      while (next && (next->focusPolicy() == Qt::NoFocus || order[i]->isAncestorOf(next)))
        next = next->nextInFocusChain();
      QCOMPARE(next, order[i + 1]);
    }
  }

  // The address the last write went to is remembered: the next run's window starts with it. An
  // address that reached no car is not remembered.
  void theAddressOfTheLastWriteIsRememberedForTheNextRun() {
    QCOMPARE(Address()->text(), QString());  // the first run: nothing remembered
    SimulatedCar car;
    ShowFor(car);
    LoadList(ThreeEntries());
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QTRY_VERIFY(LogLines().contains(QStringLiteral("[ COMPLETE ]")));
    QTRY_VERIFY(!Connect().Writing());
    Address()->setText(QStringLiteral("127.0.0.2"));  // loopback too, where no car listens
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QTRY_VERIFY(LogLines().contains(QStringLiteral("[ ERROR ]")));
    QTRY_VERIFY(!Connect().Writing());

    Restart(TestOptions());
    QCOMPARE(Address()->text(), QStringLiteral("127.0.0.1"));
  }

  // Enter in the address is "Start"; during a write it does not stop it.
  void enterInTheAddressStartsTheWrite() {
    SimulatedCar car;
    ShowFor(car);
    LoadList(ThreeEntries());
    Connect().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Connect()));
    QTest::keyClick(Address(), Qt::Key_Return);
    WaitForWrite();
    QCOMPARE(LogLines(), CompleteBlock(true));
    QCOMPARE(car->History(), ThreeEntries());
  }

  // An empty address is reported as it is, before any question about the history's findings.
  void anEmptyAddressIsReportedBeforeTheFindings() {
    TBuffer future = ExampleEntryBytes();
    StoreBigEndian16(&future[2], 2999);  // 1.2.2999: a finding
    LoadList({future});
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    bool asked = false;
    WhenModal(
        [&](QWidget* w) {
          asked = true;
          if (auto* box = qobject_cast<QMessageBox*>(w)) box->reject();
        },
        500);
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    CancelModalWatchers();
    QVERIFY(!asked);
    QCOMPARE(LogLines(), (QStringList{"[ BEGIN ]", "", "ERR: Could not connect to target: ", "", "[ ERROR ]", ""}));
  }

  void startWritesTheListIntoTheCar() {
    SimulatedCar car;
    ShowFor(car);
    LoadList(ThreeEntries());
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(LogLines(), CompleteBlock(true));
    QCOMPARE(car->History(), ThreeEntries());
    QCOMPARE(car->ReceivedFrames().front().uds, HexTextToBytes("3101A080"));
    QCOMPARE(Progress()->value(), 3);
    QVERIFY(StartButton()->isEnabled());
    QVERIFY(DetectButton()->isEnabled());
    QVERIFY(Progress()->isVisible());  // with the outcome, until the next "Start" or "DETECT"

    // A second press adds a second block.
    Erase()->setChecked(false);
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(LogLines(), CompleteBlock(true) + CompleteBlock(false));
    QCOMPARE(car->History().size(), std::size_t{6});
  }

  void emptyListAndEmptyAddress() {
    SimulatedCar car;
    ShowFor(car);
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(LogLines(), (QStringList{"[ BEGIN ]", "", "ERR: Service history list is empty!", "", "[ ERROR ]", ""}));
    LoadList(ThreeEntries());
    Address()->clear();
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(LogLines().mid(6),
             (QStringList{"[ BEGIN ]", "", "ERR: Could not connect to target: ", "", "[ ERROR ]", ""}));
    QCOMPARE(car->Connections(), 0);
  }

  void whileAWriteRunsStartReadsStopDetectIsDisabledAndTheWriteUsesItsCopy() {
    TCarSimFaults pending;
    pending.pending = 1;  // each answer waits a second: window events run meanwhile
    SimulatedCar car(pending);
    ShowFor(car);
    LoadList(ThreeEntries());
    Erase()->setChecked(false);
    QString startText;
    bool startEnabled = false, detectEnabled = true, progressShown = false;
    QTimer::singleShot(300, [&] {
      startText = StartButton()->text();
      startEnabled = StartButton()->isEnabled();
      detectEnabled = DetectButton()->isEnabled();
      progressShown = Progress()->isVisible();
      // The user deletes every entry meanwhile; the running write keeps its own copy.
      while (!History().SHRecord().empty()) {
        QTest::mouseClick(Lv1()->viewport(), Qt::LeftButton, {}, RowCenter(Lv1(), 0));
        Find<QAction>(Main(), "Delete2")->trigger();
      }
    });
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(startText, QStringLiteral("Stop"));
    QVERIFY(startEnabled);
    QVERIFY(!detectEnabled);
    QVERIFY(progressShown);
    QVERIFY(History().SHRecord().empty());
    QCOMPARE(StartButton()->text(), QStringLiteral("Start"));
    QVERIFY(DetectButton()->isEnabled());
    QCOMPARE(car->History(), ThreeEntries());
    QCOMPARE(LogLines().last(1), QStringList{""});
    QVERIFY(LogLines().contains(QStringLiteral("[ COMPLETE ]")));
  }

  // A dialog the user leaves open (a question, "Save As") holds the car up no more than it holds
  // the write: the write runs on its own thread, and the car gets its next request within a second
  // of the dialog's opening, and the ones after it, while the dialog's own loop runs.
  void aModalDialogDuringAWriteDoesNotHoldTheCarUp() {
    TCarSimFaults slow;
    slow.pending = 1;  // each request takes the head unit's "more time" first
    SimulatedCar car(slow);
    TAppOptions options = TestOptions();
    options.connect.gatewayPort = car.Port();
    options.connect.timings.responsePendingWait = std::chrono::milliseconds(250);
    Restart(options);
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    Address()->setText(QStringLiteral("127.0.0.1"));
    LoadList(SampleEntries());
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QTRY_VERIFY(!car->ReceivedFrames().empty());

    QDialog dialog(&Main());
    std::size_t atOpen = 0, afterOneSecond = 0;
    QTimer::singleShot(0, &dialog, [&] { atOpen = car->ReceivedFrames().size(); });
    QTimer::singleShot(1000, &dialog, [&] { afterOneSecond = car->ReceivedFrames().size(); });
    QTimer::singleShot(2500, &dialog, &QDialog::accept);
    dialog.exec();
    const std::size_t atClose = car->ReceivedFrames().size();
    qInfo("requests the car got: %zu when the dialog opened, %zu a second later, %zu when it closed", atOpen,
          afterOneSecond, atClose);
    QVERIFY(afterOneSecond > atOpen);
    QVERIFY(atClose >= atOpen + 3);  // about one every 0.25 s
    WaitForWrite();
    QCOMPARE(LogLines(), CompleteBlock(true));
    QCOMPARE(car->History(), SampleEntries());
  }

  // A car that never answers: the windows still take every click at once, and "Stop" ends the
  // write before its next request.
  void clicksAreTakenAtOnceWhileTheCarIsSilentAndStopEndsTheWrite() {
    SimulatedCar car(SilentCar());
    ShowFor(car);
    LoadList(SampleEntries());

    // Every 50 ms a click on another row of the entries list, delivered as the window system
    // delivers it; the time until the selection shows it is how long the click was held back.
    QElapsedTimer clock;
    qint64 clickedAt = -1;
    qint64 longestWait = 0;
    int clicks = 0;
    connect(Lv1()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [&] {
      if (clickedAt >= 0) longestWait = std::max(longestWait, clock.elapsed() - clickedAt);
      clickedAt = -1;
    });
    QTimer clicker;
    clicker.setInterval(50);
    connect(&clicker, &QTimer::timeout, this, [&] {
      if (clickedAt >= 0) return;  // the last click is still waiting
      const int row = ++clicks % 9;
      const QPoint at = RowCenter(Lv1(), row);
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            Lv1()->viewport(),
            new QMouseEvent(type, at, Lv1()->viewport()->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
      }
      clickedAt = clock.elapsed();
    });
    // After two seconds of the car's silence, the user presses "Stop".
    QTimer::singleShot(2000, this, [this] { QTest::mouseClick(StartButton(), Qt::LeftButton); });
    clock.start();
    clicker.start();
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    const qint64 stoppedAfter = clock.elapsed();
    clicker.stop();

    qInfo("%d clicks during the write; the longest waited %lld ms", clicks, longestWait);
    QVERIFY(clicks >= 10);
    QVERIFY2(longestWait < 500,
             qPrintable(QString::number(longestWait)));  // 100 ms wanted; generous for a loaded machine
    QVERIFY2(stoppedAfter < 4500, qPrintable(QString::number(stoppedAfter)));  // well before the car's 5 s time-out
    QCOMPARE(
        LogLines(),
        (QStringList{
            "[ BEGIN ]", "", "- Connected to 127.0.0.1", "- Erasing current service history...",
            "ERR: Stopped by the user while waiting for the answer to the erase request.",
            "ERR: The erase got no answer: the head unit holds its old history, or nothing if it erased it; nothing of "
            "the list was written.",
            "", "[ ERROR ]", ""}));
    QCOMPARE(StartButton()->text(), QStringLiteral("Start"));
    QVERIFY(DetectButton()->isEnabled());
    QCOMPARE(car->ReceivedRequests().size(), std::size_t{1});
  }

  // "Stop" while the head unit keeps the sixth entry (#4) waiting: the write ends there, and says
  // what the head unit holds; the next "Start" writes the whole list.
  void stopInTheMiddleOfAWriteEndsItAndTheNextWriteGoesThrough() {
    TCarSimFaults hangs;
    hangs.silentAtEntry = 4;
    SimulatedCar car(hangs);
    TAppOptions options = TestOptions();
    options.connect.gatewayPort = car.Port();
    options.connect.timings.receiveTimeout = std::chrono::minutes(1);  // only the stop ends the wait
    Restart(options);
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    Address()->setText(QStringLiteral("127.0.0.1"));
    LoadList(SampleEntries());
    // The user presses "Stop" while the head unit keeps #6 waiting: once the car has its request
    // (the erase and four entries), as the write runs on a thread of its own.
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(car->ReceivedRequests().size(), std::size_t{1 + 4}, 30000);
    QTRY_COMPARE(Progress()->value(), 3);
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(LogLines(),
             (QStringList{"[ BEGIN ]", "", "- Connected to 127.0.0.1", "- Erasing current service history...",
                          "- Writing new service history...",
                          "ERR: Stopped by the user while waiting for the answer to #6 (8.6.2021).",
                          "ERR: The head unit holds #9 to #7 of 9; #6 got no answer or an unexpected one, so it may "
                          "be there too; #5 to #1 were not written.",
                          "", "[ ERROR ]", ""}));
    const THistoryList sample = SampleEntries();
    QCOMPARE(car->History(), THistoryList(sample.begin(), sample.begin() + 3));

    // "Start" reads "Start" again, and a new write goes through.
    QCOMPARE(StartButton()->text(), QStringLiteral("Start"));
    car->SetFaults({});
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(LogLines().mid(10), CompleteBlock(true));
    QCOMPARE(car->History(), sample);
  }

  // Every write's log is kept as a file in the user's data folder, line by line with the time;
  // the newest hundred stay.
  void theLogOfEveryWriteIsKeptAndTheNewestHundredStay() {
    QVERIFY(QDir().mkpath(WriteLogFolder()));
    const QDir folder(WriteLogFolder());
    for (int i = 0; i < kKeptWriteLogs; ++i) {
      WriteBytes(folder.filePath(QStringLiteral("write-2020-01-01-000000-%1.txt").arg(i, 3, 10, QLatin1Char('0')))
                     .toStdString(),
                 {});
    }
    SimulatedCar car;
    ShowFor(car);
    LoadList(ThreeEntries());
    Erase()->setChecked(false);
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    const QStringList logs = folder.entryList({QStringLiteral("write-*.txt")}, QDir::Files, QDir::Name);
    QCOMPARE(logs.size(), kKeptWriteLogs);
    QCOMPARE(logs.first(), QStringLiteral("write-2020-01-01-000000-001.txt"));  // the oldest went
    QFile kept(folder.filePath(logs.last()));
    QVERIFY(kept.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList lines = QString::fromUtf8(kept.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 1), QStringList{QStringLiteral("Tarvelo 1.00.100: a write to the car")});
    QVERIFY(lines[1].startsWith(QStringLiteral("Started: 20")));
    QCOMPARE(lines.mid(2, 4),
             (QStringList{"Gateway: 127.0.0.1", "List: (no file), 3 entries", "Erase old service data: no", ""}));
    QStringList logged;
    for (const QString& line : lines.mid(6, lines.size() - 7)) {
      QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d")).match(line).hasMatch(),
               qPrintable(line));
      logged << line.mid(14);
    }
    QCOMPARE(logged, CompleteBlock(false));
  }

  void aKeptLogNamesTheCarDetectFound() {
    TWriteLogHead head;
    head.started = QDateTime(QDate(2026, 12, 11), QTime(10, 44, 46, 123));
    head.gateway = QStringLiteral("169.254.10.2");
    head.vin = QStringLiteral("WBA8E9C57GK123456");
    head.listFile = QStringLiteral("/home/me/car.kelta");
    head.entries = 1;
    head.erase = true;
    const QStringList lines = WriteLogHeadText(head).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(2), (QStringList{"Gateway: 169.254.10.2", "VIN: WBA8E9C57GK123456",
                                        "List: /home/me/car.kelta, 1 entry", "Erase old service data: yes", "", ""}));
    QCOMPARE(WriteLogFileName(head.started), QStringLiteral("write-2026-12-11-104446-123.txt"));
    QCOMPARE(WriteLogLineText(QTime(10, 44, 47, 5), {{TMessageId::Connected, {std::string("169.254.10.2")}}}),
             QStringLiteral("10:44:47.005  - Connected to 169.254.10.2\n"));
    QCOMPARE(WriteLogLineText(QTime(10, 44, 47, 5), {}), QStringLiteral("10:44:47.005\n"));
  }

  void closeAndReopenKeepLogAndAddress() {
    SimulatedCar car;
    ShowFor(car);
    LoadList(ThreeEntries());
    Erase()->setChecked(false);
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    const QString log = Log()->toPlainText();
    QTest::mouseClick(CloseButton(), Qt::LeftButton);
    QVERIFY(!Connect().isVisible());
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    QVERIFY(Connect().isVisible());
    QCOMPARE(Log()->toPlainText(), log);
    QCOMPARE(Address()->text(), QStringLiteral("127.0.0.1"));
    QVERIFY(!Erase()->isChecked());
  }

  void screenshot() {
    const QByteArray folder = qgetenv("TARVELO_SCREENSHOT_DIR");
    if (folder.isEmpty()) QSKIP("set TARVELO_SCREENSHOT_DIR to a folder to take the README's screenshots");
    SimulatedCar car;
    ShowFor(car);
    LoadList(SampleEntries());
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QVERIFY(LogLines().contains(QStringLiteral("[ COMPLETE ]")));
    QVERIFY(Connect().grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/enet-connection.png")));

    // A head unit that refuses: the ERR lines wrap, and the bar shows the outcome in red.
    car->SetFaults([] {
      TCarSimFaults f;
      f.nrc = {{0x31, 0x22}};
      return f;
    }());
    Erase()->setChecked(false);
    LoadList({SampleEntries()[0], SampleEntries()[1]});
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QVERIFY(LogLines().contains(QStringLiteral("[ ERROR ]")));
    QVERIFY(Connect().grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/enet-refused.png")));
  }

  // The bar says how far the write is ("2 of 3"), then stays, full, in the colour of the outcome
  // until the next "Start" or "DETECT". A failed write's bar keeps the entries that went as its
  // value (full by its colour alone), so that a screen reader never hears "100 percent" for it.
  void theBarSaysHowFarAndThenTheOutcome() {
    SimulatedCar car;
    ShowFor(car);
    LoadList(ThreeEntries());
    QStringList seen;
    connect(Progress(), &QProgressBar::valueChanged, this, [&] { seen << Progress()->text(); });
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QVERIFY2(seen.contains(QStringLiteral("2 of 3")), qPrintable(seen.join('|')));
    QVERIFY(Progress()->isVisible());
    QCOMPARE(Progress()->value(), Progress()->maximum());
    QCOMPARE(Progress()->property("outcome").toString(), QStringLiteral("complete"));
    QCOMPARE(Progress()->text(), QStringLiteral("Complete: 3 of 3 written"));

    car->SetFaults([] {
      TCarSimFaults f;
      f.nrc = {{0x31, 0x22}};  // the erase refused: nothing went
      return f;
    }());
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(Progress()->property("outcome").toString(), QStringLiteral("error"));
    QCOMPARE(Progress()->value(), 0);
    QCOMPARE(Progress()->text(), QStringLiteral("Error: see the log"));
    QVERIFY(Progress()->isVisible());

    QTest::mouseClick(DetectButton(), Qt::LeftButton);
    QVERIFY(!Progress()->isVisible());
  }

  // A long ERR line wraps at word boundaries and shows whole: nothing to scroll sideways for.
  void longLinesWrapAndEscapeCloses() {
    TCarSimFaults refuse;
    refuse.nrc = {{0x31, 0x22}};
    SimulatedCar car(refuse);
    ShowFor(car);
    Erase()->setChecked(false);
    LoadList(SampleEntries());
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    const QString line = QStringLiteral("ERR: Head unit refused #9 (14.3.2024): 7F 31 22 (conditionsNotCorrect)");
    QVERIFY(LogLines().contains(line));
    QCOMPARE(Log()->horizontalScrollBar()->maximum(), 0);
    const QTextBlock block = Log()->document()->findBlockByNumber(static_cast<int>(LogLines().indexOf(line)));
    QVERIFY(block.layout()->lineCount() > 1);
    QVERIFY(block.layout()->lineAt(0).textLength() < line.size());
    QVERIFY(line.at(block.layout()->lineAt(0).textLength() - 1) == QLatin1Char(' '));  // broken after a word

    Connect().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Connect()));
    QTest::keyClick(Log(), Qt::Key_Escape);
    QVERIFY(!Connect().isVisible());
  }

  // "Start" checks the history first: with findings it shows them and asks, "No" the default.
  void theCheckRunsBeforeTheWriteAndAsks() {
    SimulatedCar car;
    ShowFor(car);
    TBuffer future = ExampleEntryBytes();
    StoreBigEndian16(&future[2], 2999);  // 1.2.2999
    LoadList({future, ExampleEntryBytes(), ExampleEntryBytes()});
    QString asked;
    bool noIsDefault = false;
    const auto start = [&](QMessageBox::StandardButton answer) {
      WhenModal([&, answer](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        asked = box->text();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
      });
      QTest::mouseClick(StartButton(), Qt::LeftButton);
      WaitForWrite();
      CancelModalWatchers();
    };
    start(QMessageBox::No);
    QVERIFY(noIsDefault);
    QVERIFY2(asked.startsWith(QStringLiteral("The history has 2 findings:\n\nEntry 3: 1.2.2999 is after today")),
             qPrintable(asked));
    QVERIFY(asked.contains(QStringLiteral("Entry 1: the same as entry 2")));
    QVERIFY(asked.endsWith(QStringLiteral("\n\nWrite anyway?")));
    QCOMPARE(car->Connections(), 0);  // "No": nothing is written, and the log says so
    QCOMPARE(
        LogLines(),
        (QStringList{"Nothing was written: the history has findings, and \"Write anyway?\" was answered \"No\".", ""}));

    start(QMessageBox::Yes);
    QVERIFY(LogLines().contains(QStringLiteral("[ COMPLETE ]")));
    QCOMPARE(car->History().size(), std::size_t{3});
  }

  // The log's context menu saves the log as text and the last write's frames as a pcap trace.
  void theLogAndTheTraceOfTheLastWriteCanBeSaved() {
    SimulatedCar car;
    ShowFor(car);
    LoadList(ThreeEntries());
    auto* saveTrace = Find<QAction>(Connect(), "SaveTrace1");
    QVERIFY(!saveTrace->isEnabled());  // no write yet
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QVERIFY(saveTrace->isEnabled());
    TempDir dir;
    const auto saveThrough = [&](const char* action, const std::string& name) {
      const QString path = QString::fromStdString(dir.File(name));
      WhenModal([path](QWidget* w) { AcceptFileDialog(qobject_cast<QFileDialog*>(w), path); });
      Find<QAction>(Connect(), action)->trigger();
      return ReadBytes(path.toStdString());
    };
    const TBuffer log = saveThrough("SaveLog1", "write.txt");
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(log.data()), static_cast<qsizetype>(log.size())),
             Log()->toPlainText() + QLatin1Char('\n'));

    const TBuffer trace = saveThrough("SaveTrace1", "write.pcap");
    QVERIFY(trace.size() > 24);
    const TBuffer magic = {0xD4, 0xC3, 0xB2, 0xA1};  // pcap, written little-endian
    QCOMPARE(TBuffer(trace.begin(), trace.begin() + 4), magic);
    // Every frame the car received is in it, in order.
    auto from = trace.begin();
    for (const TReceivedFrame& frame : car->ReceivedFrames()) {
      const auto at = std::search(from, trace.end(), frame.raw.begin(), frame.raw.end());
      QVERIFY(at != trace.end());
      from = at + static_cast<std::ptrdiff_t>(frame.raw.size());
    }
  }

  void aRefusingHeadUnitEndsTheBlockWithError() {
    TCarSimFaults refuse;
    refuse.nrc = {{0x31, 0x13}};
    SimulatedCar car(refuse);
    ShowFor(car);
    LoadList({ExampleEntryBytes()});
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(
        LogLines(),
        (QStringList{"[ BEGIN ]", "", "- Connected to 127.0.0.1", "- Erasing current service history...",
                     "ERR: Head unit refused the erase request: 7F 31 13 (incorrectMessageLengthOrInvalidFormat)",
                     "ERR: The old service history was not erased, so nothing was written.", "", "[ ERROR ]", ""}));
  }

  // With unsaved changes, closing during a write asks about the write first, then about the
  // changes; "Cancel" there keeps the program and the write running.
  void closingDuringAWriteAsksAboutTheWriteThenAboutUnsavedChanges() {
    SimulatedCar car(SilentCar());
    ShowFor(car);
    App().Document().Add(ExampleEntryBytes());  // a list of no file with a change
    bool quit = false;
    connect(&Main(), &TFMain::Quitting, this, [&quit] { quit = true; });
    QStringList asked;
    bool stillWriting = false;
    QTimer::singleShot(500, this, [&] {
      WhenMessageBoxAnswer(QMessageBox::Yes, [&](QMessageBox* box) {
        asked << box->text();
        WhenMessageBoxAnswer(QMessageBox::Cancel, [&](QMessageBox* second) { asked << second->text(); });
      });
      Main().close();
      stillWriting = Main().isVisible() && StartButton()->text() == QStringLiteral("Stop");
      QTest::mouseClick(StartButton(), Qt::LeftButton);  // the user stops it after all
    });
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    WaitForWrite();
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked[0].startsWith(QStringLiteral("A write to the car is running.")));
    QCOMPARE(asked[1], QStringLiteral("Save changes to Untitled?"));
    QVERIFY(stillWriting);
    QVERIFY(!quit);
    QVERIFY(Main().isWindowModified());
    QVERIFY(LogLines().contains(
        QStringLiteral("ERR: Stopped by the user while waiting for the answer to the erase request.")));
  }

  // The last test of all: the program's exit reaches every later event loop of this process.
  void closingTheMainWindowDuringAWriteAsksAndYesEndsTheProgramAtOnce() {
    SimulatedCar car(SilentCar());
    ShowFor(car);
    LoadList(SampleEntries());

    QElapsedTimer clock;
    qint64 yesAt = -1;
    QStringList asked;
    const auto closeAndAnswer = [&](QMessageBox::StandardButton answer) {
      WhenModal(
          [&, answer](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            asked << box->text();
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            QCOMPARE(box->icon(), QMessageBox::Question);
            if (answer == QMessageBox::Yes) yesAt = clock.elapsed();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
          },
          10000, [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
      Main().close();
    };
    bool stillWritingAfterNo = false;
    QTimer::singleShot(500, this, [&] { closeAndAnswer(QMessageBox::No); });
    QTimer::singleShot(1500, this, [&] {
      stillWritingAfterNo = Main().isVisible() && StartButton()->text() == QStringLiteral("Stop");
      closeAndAnswer(QMessageBox::Yes);
    });
    // The program's own event loop: the exit ends it, as the program leaves its loop when the
    // main window says it quits.
    QEventLoop programLoop;
    connect(&Main(), &TFMain::Quitting, &programLoop, [] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, this, [this] { QTest::mouseClick(StartButton(), Qt::LeftButton); });
    clock.start();
    programLoop.exec();
    const qint64 endedAt = clock.elapsed();
    // The windows go as the program's do when its loop has ended, while the write's last lines
    // may still be on their way from its thread.
    Restart(TestOptions());

    // The question says what the head unit would hold: the erase is on its way (the car keeps silent).
    QCOMPARE(asked,
             QStringList(2, QStringLiteral("A write to the car is running. If it stops now: The head unit holds its "
                                           "old history, or nothing if it erased it, and no entry of the list; #9 "
                                           "to #1 were not written.\n\nStop it and quit?")));
    QVERIFY(stillWritingAfterNo);
    QVERIFY(yesAt >= 0);
    qInfo("the program's loop ended %lld ms after \"Yes\"", endedAt - yesAt);
    QVERIFY2(endedAt - yesAt < 1000, qPrintable(QString::number(endedAt - yesAt)));
    const QStringList lastLines = {
        "ERR: Stopped by the user while waiting for the answer to the erase request.",
        "ERR: The erase got no answer: the head unit holds its old history, or nothing if it "
        "erased it; nothing of the list was written.",
        "", "[ ERROR ]", ""};
    // The log outlives the window: kept as a file, to its last line.
    const QStringList kept = QDir(WriteLogFolder()).entryList({QStringLiteral("write-*.txt")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QFile file(QDir(WriteLogFolder()).filePath(kept.first()));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList keptLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY(keptLines.contains(QStringLiteral("Gateway: 127.0.0.1")));
    QVERIFY(keptLines.contains(QStringLiteral("List: (no file), 9 entries")));
    // "HH:MM:SS.zzz  " before each line: the last lines of the window's log, in order.
    QStringList keptTail;
    for (const QString& line : keptLines.mid(keptLines.size() - 6, 5)) keptTail << line.mid(14);
    QCOMPARE(keptTail, lastLines);
  }
};

TARVELO_QT_TEST_MAIN(TestConnect)
#include "ui_connect_test.moc"
