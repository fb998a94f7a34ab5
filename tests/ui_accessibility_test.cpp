// The four windows as assistive technology sees them (Qt's accessible interfaces, which Qt hands to
// AT-SPI on Linux and to UI Automation on Windows): every window a window with its caption, every
// control that takes the keyboard named (edits and drop-down lists after their labels), the header
// bar's commands push buttons that can be pressed, the link a link, the lists' rows as the screen
// shows them, and the message boxes named with their buttons. tests/accessibility_test.sh reads the
// same through the accessibility bus of a real desktop.
#include <QAccessible>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include "tests/TestEntries.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/ProgramWindowsTest.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/UiTestSupport.h"
#include "ui/windows/HeaderBar.h"
#include "ui/app/TarveloApplication.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/Announcer.h"
#include "ui/texts/CellReading.h"
#include "ui/texts/WriteOutcomeText.h"
#include "ui/windows/Connect.h"
#include "ui/windows/uEditor.h"
#include "ui/windows/uInfo.h"
#include "ui/windows/uMain.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The texts a control's label gives it: the label's own when the control names itself after it.
QStringList LabelsOf(QAccessibleInterface* control) {
  QStringList labels;
  for (const auto& [label, relation] : control->relations(QAccessible::Label)) labels << label->text(QAccessible::Name);
  return labels;
}

THistoryList ThreeEntries() { return {EntryWithProcedures(1, 3), ExampleEntryBytes(), EntryWithProcedures(2, 1)}; }

}  // namespace

class TestAccessibility : public TProgramWindowsTest {
  Q_OBJECT

  QWidget* Window(const QString& name) {
    if (name == QStringLiteral("main")) return &Main();
    if (name == QStringLiteral("editor")) {
      Editor().EditEntry(QPersistentModelIndex(History().index(0)), Entries()[0]);
      return &Editor();
    }
    if (name == QStringLiteral("connect")) {
      ClickHeaderSection(Main(), THeaderSection::WriteToCar);
      return &Connect();
    }
    ClickHeaderSection(Main(), THeaderSection::InfoHelp);
    return &Info();
  }

  THeaderBar* Bar() { return Find<THeaderBar>(Main(), "hdrcntrl1"); }
  QString Status() { return Find<QLabel>(Main(), "stat1")->text(); }

  void InitTest() override {
    LoadList({ExampleEntryBytes(), EntryWithProcedures(1, 3000)});
    Lv1()->setCurrentIndex(Lv1()->model()->index(0, 0));  // the procedures list shows rows too
  }

 private slots:
  // Each window is a window (never a nameless part of another), named by its caption.
  void everyWindowIsAWindowNamedByItsCaption_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("main") << "main"
                          << "Untitled - Quenmark: BMW Tarvelo 1.00.100";
    QTest::newRow("editor") << "editor"
                            << "Service Entry Editor";
    QTest::newRow("connect") << "connect"
                             << "ENET Connection";
    QTest::newRow("info") << "info"
                          << " [i]  Info/About";
  }
  void everyWindowIsAWindowNamedByItsCaption() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QAccessibleInterface* shown = Accessible(Window(window));
    QVERIFY2(shown->role() == QAccessible::Window || shown->role() == QAccessible::Dialog,
             qPrintable(RoleName(shown->role())));
    QCOMPARE(shown->text(QAccessible::Name), name);
    QVERIFY(!shown->state().invisible);
  }

  // No control that takes the keyboard is without a name, in any window.
  void everyControlThatTakesTheKeyboardHasAName_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << "main";
    QTest::newRow("editor") << "editor";
    QTest::newRow("connect") << "connect";
    QTest::newRow("info") << "info";
  }
  void everyControlThatTakesTheKeyboardHasAName() {
    QFETCH(QString, window);
    QWidget* shown = Window(window);
    const QStringList unnamed = UnnamedControls(*shown);
    QVERIFY2(unnamed.isEmpty(),
             qPrintable(unnamed.join(QStringLiteral(", ")) + QStringLiteral("\n") + AccessibleTreeText(*shown)));
  }

  // The names a screen reader says: the lists' and the log's own, an edit's or drop-down list's
  // label (also as its "labelled by"), and a description where the control says more.
  void theControlsHaveTheirNames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("commands") << "main"
                              << "hdrcntrl1"
                              << "ToolBar"
                              << "Commands"
                              << "";
    QTest::newRow("entries")
        << "main"
        << "lv1"
        << "Tree"
        << "Service entries"
        << "Enter edits the selected entry, Ins adds one, Del deletes it; the context menu has every command";
    QTest::newRow("procedures") << "main"
                                << "lv2"
                                << "Tree"
                                << "Procedures"
                                << "The procedures of the selected service entry";
    QTest::newRow("date") << "editor"
                          << "dateText"
                          << "EditableText"
                          << "DATE"
                          << "Day, month and year, as DD.MM.YYYY";
    QTest::newRow("calendar") << "editor"
                              << "dateCalendar"
                              << "Button"
                              << "Pick the date from a calendar"
                              << "Pick the date from a calendar";  // its tool tip
    QTest::newRow("km") << "editor"
                        << "edtKMStand"
                        << "EditableText"
                        << "KM Stand"
                        << "The car's mileage in km: digits only, at most 7";
    QTest::newRow("workshop ID") << "editor"
                                 << "edtWorkshopID"
                                 << "EditableText"
                                 << "Workshop"
                                 << "The workshop's ID, at most 7 characters";
    // A drop-down list's description begins with its choice (here as loaded from the entry), which
    // Orca reads only there.
    QTest::newRow("service status") << "editor"
                                    << "cbbSVCStatus"
                                    << "ComboBox"
                                    << "Service Status"
                                    << "LATE";
    QTest::newRow("workshop type") << "editor"
                                   << "cbbWorkshopTYP"
                                   << "ComboBox"
                                   << "Workshop type"
                                   << "BMW DEALER";
    QTest::newRow("procedure count") << "editor"
                                     << "edtSVCCount"
                                     << "EditableText"
                                     << "Procedure Count"
                                     << "";
    QTest::newRow("procedure type") << "editor"
                                    << "cbbProcTYP"
                                    << "ComboBox"
                                    << "Type"
                                    << "Procedure TYPE. The procedure to add";
    QTest::newRow("procedure status") << "editor"
                                      << "cbbPROCStatus"
                                      << "ComboBox"
                                      << "Status"
                                      << "ON TIME. The status of the procedure to add";
    QTest::newRow("ADD") << "editor"
                         << "btnProcADD"
                         << "Button"
                         << "ADD"
                         << "Adds the procedure with its status to the list";
    QTest::newRow("editor's procedures") << "editor"
                                         << "lvProcedures"
                                         << "Tree"
                                         << "Procedures"
                                         << "The procedures of the entry; the context menu deletes the selected one";
    QTest::newRow("OK") << "editor"
                        << "btnSAVE"
                        << "Button"
                        << "OK"
                        << "";
    QTest::newRow("Cancel") << "editor"
                            << "btnCancel"
                            << "Button"
                            << "Cancel"
                            << "";
    QTest::newRow("address") << "connect"
                             << "edtGWIP"
                             << "EditableText"
                             << "Gateway address"
                             << "The IP address of the car's gateway (ZGW, FEM or BDC); Enter starts the write";
    QTest::newRow("DETECT") << "connect"
                            << "btnDetect"
                            << "Button"
                            << "DETECT"
                            << "Finds the car's gateway on the local networks";
    QTest::newRow("log") << "connect"
                         << "mmoENET"
                         << "EditableText"
                         << "ENET log"
                         << "";
    QTest::newRow("progress") << "connect"
                              << "prgWrite"
                              << "ProgressBar"
                              << "Entries written"
                              << "";
    QTest::newRow("Start") << "connect"
                           << "btnStart"
                           << "Button"
                           << "Start"
                           << "Writes the whole history into the car's head unit; while it runs, stops it";
    QTest::newRow("erase") << "connect"
                           << "chkErase"
                           << "CheckBox"
                           << "Erase old service data"
                           << "";
    QTest::newRow("Close") << "connect"
                           << "btnClose"
                           << "Button"
                           << "Close"
                           << "";
    QTest::newRow("HELP") << "info"
                          << "btnHELP"
                          << "Button"
                          << "HELP"
                          << "Opens the user guide";
    QTest::newRow("link") << "info"
                          << "txtWWW"
                          << "Link"
                          << "TARVELO.GITHUB.IO"
                          << "Opens the project's web page in the web browser";
    QTest::newRow("logo") << "info"
                          << "imgLOGO1"
                          << "Animation"
                          << "Tarvelo logo"
                          << "";
  }
  void theControlsHaveTheirNames() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget* shown = Window(window);
    auto* widget = shown->findChild<QWidget*>(control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface* accessible = Accessible(widget);
    QCOMPARE(RoleName(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
      // A drop-down list is named by its label; where the platform's convention has it say its
      // choice instead (AT-SPI), the label is read as its "labelled by".
      QCOMPARE(box->accessibleName(), name);
      QVERIFY2(LabelsOf(accessible).contains(name), qPrintable(LabelsOf(accessible).join(QLatin1Char('|'))));
      QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
      // Its open list says whose choices it shows.
      QCOMPARE(Accessible(box->view())->text(QAccessible::Name), name);
      return;
    }
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (qobject_cast<QLineEdit*>(widget) && control != QStringLiteral("dateText") &&
        control != QStringLiteral("edtGWIP")) {
      QVERIFY2(LabelsOf(accessible).contains(name), qPrintable(LabelsOf(accessible).join(QLatin1Char('|'))));
    }
  }

  // The header bar is a tool bar of six push buttons, each named by its caption, described by its
  // tool tip with its key, and pressed through its action as a click presses it.
  void theHeaderCommandsArePushButtonsThatRunTheirCommand_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("status");  // the status bar afterwards, or empty
    QTest::addColumn<QString>("shown");   // the window shown afterwards, or empty
    QTest::newRow("Open") << 0 << "Open"
                          << "Open (Ctrl+O)"
                          << "Ctrl+O"
                          << "Status: File not opened"
                          << "";
    QTest::newRow("Save As") << 1 << "Save As"
                             << "Save As (Ctrl+Shift+S)"
                             << "Ctrl+Shift+S"
                             << "Status: Nothing to save: the list has no entries"
                             << "";
    QTest::newRow("Clear") << 2 << "Clear"
                           << "Clear (Ctrl+L)"
                           << "Ctrl+L"
                           << "Status: Cleared from view: the list still holds its 2 entries; Ctrl+Z shows them again"
                           << "";
    QTest::newRow("Write to car") << 4 << "Write to car"
                                  << "Write to car (Ctrl+W)"
                                  << "Ctrl+W"
                                  << ""
                                  << "TFConnect";
    QTest::newRow("Info / Help") << 5 << "Info / Help"
                                 << "Info / Help (F1)"
                                 << "F1"
                                 << ""
                                 << "TFInfo";
  }
  void theHeaderCommandsArePushButtonsThatRunTheirCommand() {
    QFETCH(int, section);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, key);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    if (section == 1) LoadList({});  // "Save As" of an empty list says so without a dialog
    QAccessibleInterface* bar = Accessible(Bar());
    QCOMPARE(bar->childCount(), 6);
    QAccessibleInterface* command = bar->child(section);
    QVERIFY(command);
    QCOMPARE(bar->indexOfChild(command), section);
    QCOMPARE(command->parent(), bar);
    QCOMPARE(command->role(), QAccessible::Button);
    QCOMPARE(command->text(QAccessible::Name), name);
    QCOMPARE(command->text(QAccessible::Description), description);
    QVERIFY(command->state().focusable);
    // Where the section is on the screen, and found there.
    const QRect where(Bar()->mapToGlobal(Bar()->SectionRect(section).topLeft()), Bar()->SectionRect(section).size());
    QCOMPARE(command->rect(), where);
    QCOMPARE(bar->childAt(where.center().x(), where.center().y()), command);

    QAccessibleActionInterface* action = command->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             key.isEmpty() ? QStringList() : QStringList{key});
    if (section == 0) {
      WhenModal([](QWidget* w) {
        QVERIFY(qobject_cast<QFileDialog*>(w));
        static_cast<QDialog*>(w)->reject();
      });
    }
    action->doAction(QAccessibleActionInterface::pressAction());
    if (!status.isEmpty()) QTRY_COMPARE(Status(), status);
    if (!shown.isEmpty()) QTRY_VERIFY(Main().window()->findChild<QWidget*>(shown)->isVisible());
  }

  // "Read from car" is a push button that is greyed out: it says why, offers nothing to press, and
  // neither its action nor a click runs anything.
  void readFromCarIsGreyedOutAndSaysWhy() {
    const QString why = QStringLiteral(
        "Not available: the head unit's service history cannot be read back over ENET; Tarvelo only writes it");
    QAccessibleInterface* command = Accessible(Bar())->child(int(THeaderSection::ReadFromCar));
    QVERIFY(command);
    QCOMPARE(command->role(), QAccessible::Button);
    QCOMPARE(command->text(QAccessible::Name), QStringLiteral("Read from car"));
    QCOMPARE(command->text(QAccessible::Description), why);
    QVERIFY(command->state().disabled);
    QVERIFY(command->state().focusable);  // the keyboard reaches it, so the reason can be read
    QVERIFY(!Accessible(Bar())->child(int(THeaderSection::WriteToCar))->state().disabled);
    QCOMPARE(Bar()->SectionToolTip(int(THeaderSection::ReadFromCar)), why);
    QVERIFY(!Bar()->SectionEnabled(int(THeaderSection::ReadFromCar)));
    QVERIFY(command->actionInterface());
    QCOMPARE(command->actionInterface()->actionNames(), QStringList());

    const QString before = Status();
    command->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ClickHeaderSection(Main(), THeaderSection::ReadFromCar);
    QCoreApplication::processEvents();  // a press queued by the action would have run now
    QCOMPARE(Status(), before);
    QVERIFY(!Connect().isVisible() && !Info().isVisible() && !QApplication::activeModalWidget());
  }

  // The command with the keyboard is the bar's focused child, as Left and Right move it.
  void theCommandWithTheKeyboardIsFocused() {
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    Bar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Bar(), Qt::Key_Right);
    QTest::keyClick(Bar(), Qt::Key_Right);
    QAccessibleInterface* bar = Accessible(Bar());
    QCOMPARE(bar->focusChild(), bar->child(2));
    for (int i = 0; i < bar->childCount(); ++i) QCOMPARE(bar->child(i)->state().focused, i == 2);
    Lv1()->setFocus(Qt::TabFocusReason);
    QCOMPARE(bar->focusChild(), nullptr);
    QVERIFY(!bar->child(2)->state().focused);
  }

  // The link is a link, and pressing it opens the page as a click does.
  void theLinkIsPressedAsALink() {
    Window(QStringLiteral("info"));
    QAccessibleInterface* link = Accessible(Find<QLabel>(Info(), "txtWWW"));
    QVERIFY(link->actionInterface());
    QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://tarvelo.github.io"))});
  }

  // A list reads row by row, cell by cell, what the screen shows, under the columns' captions,
  // each cell with its column's caption (a screen reader says a column's name only when the
  // keyboard moves into it, which a list of whole rows never does); a list cleared from the
  // screen reads no row.
  void theListsReadAsTheScreenShowsThem_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::newRow("entries") << "main"
                             << "lv1";
    QTest::newRow("procedures") << "main"
                                << "lv2";
    QTest::newRow("editor's procedures") << "editor"
                                         << "lvProcedures";
  }
  void theListsReadAsTheScreenShowsThem() {
    QFETCH(QString, window);
    QFETCH(QString, list);
    auto* view = Window(window)->findChild<QAbstractItemView*>(list);
    QVERIFY(view);
    const QList<QStringList> shown = ModelTexts(view->model());
    QVERIFY(!shown.isEmpty());
    QAccessibleTableInterface* table = Accessible(view)->tableInterface();
    QVERIFY(table);
    QTRY_COMPARE(table->rowCount(), shown.size());  // once the list has laid out its rows
    QCOMPARE(table->columnCount(), shown.first().size());
    for (int c = 0; c < table->columnCount(); ++c) {
      QCOMPARE(table->columnDescription(c), view->model()->headerData(c, Qt::Horizontal).toString());
    }
    QList<QStringList> read;
    for (int r = 0; r < table->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < table->columnCount(); ++c) cells << table->cellAt(r, c)->text(QAccessible::Name);
      read << cells;
    }
    QList<QStringList> shownWithColumns;
    for (const QStringList& row : shown) {
      QStringList cells;
      for (int c = 0; c < row.size(); ++c) {
        cells << CellReading(view->model()->headerData(c, Qt::Horizontal).toString(), row[c]);
      }
      shownWithColumns << cells;
    }
    QCOMPARE(read, shownWithColumns);
    if (list == QStringLiteral("lv1")) {
      ClickHeaderSection(Main(), THeaderSection::Clear);
      QCOMPARE(table->rowCount(), 0);
    }
  }

  // What each change says at once to a screen reader, wherever the keyboard is: through the
  // window's announcer, a notification (Orca speaks it as it shows). The status bar's messages, a
  // drop-down list's new choice (which Orca would not read otherwise), what "ADD" added.
  void eachChangeIsSaidAtOnce_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said");
    QTest::newRow("Down in the workshop type") << "drop-down"
                                               << "BMW DEALER";
    QTest::newRow("ADD") << "ADD"
                         << "Added Brake fluid, LATE; procedures: 1";
    QTest::newRow("Delete") << "delete"
                            << "Deleted entry #2 (1.2.2020); Ctrl+Z brings it back";
    QTest::newRow("Clear") << "clear"
                           << "Cleared from view: the list still holds its 2 entries; Ctrl+Z shows them again";
  }
  void eachChangeIsSaidAtOnce() {
    QFETCH(QString, change);
    QFETCH(QString, said);
    const bool inEditor = change == QStringLiteral("drop-down") || change == QStringLiteral("ADD");
    if (inEditor) {
      Editor().EditNew();
      QVERIFY(QTest::qWaitForWindowActive(&Editor()));
      // Every use of the editor starts on its first field.
      QTRY_VERIFY(Find<QLineEdit>(Editor(), "dateText")->hasFocus());
    }
    auto* announcer = (inEditor ? static_cast<QWidget&>(Editor()) : static_cast<QWidget&>(Main()))
                          .findChild<TAnnouncer*>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QCOMPARE(Accessible(announcer)->role(), QAccessible::Notification);
    QSignalSpy spoken(announcer, &TAnnouncer::Said);
    if (change == QStringLiteral("drop-down")) {
      auto* workshopType = Find<QComboBox>(Editor(), "cbbWorkshopTYP");
      workshopType->setFocus(Qt::TabFocusReason);
      QTest::keyClick(workshopType, Qt::Key_Down);
      // The choice is its description too, which Orca reads as the list gets the keyboard.
      QCOMPARE(Accessible(workshopType)->text(QAccessible::Description), said);
    }
    if (change == QStringLiteral("ADD")) {
      Find<QComboBox>(Editor(), "cbbProcTYP")->setCurrentIndex(2);
      Find<QComboBox>(Editor(), "cbbPROCStatus")->setCurrentIndex(1);
      QTest::mouseClick(Find<QPushButton>(Editor(), "btnProcADD"), Qt::LeftButton);
    }
    if (change == QStringLiteral("delete")) {
      Lv1()->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(Lv1(), Qt::Key_Delete);
    }
    if (change == QStringLiteral("clear")) ClickHeaderSection(Main(), THeaderSection::Clear);
    QTRY_COMPARE(spoken.size(), 1);
    QCOMPARE(spoken.first().first().toString(), said);
    QCOMPARE(Accessible(announcer)->text(QAccessible::Name), said);
  }

  // A drop-down list changed by the program, not by the keyboard on it, says nothing.
  void aDropDownChangedByTheProgramSaysNothing() {
    Editor().EditNew();
    QSignalSpy spoken(Editor().findChild<TAnnouncer*>(QStringLiteral("announcer")), &TAnnouncer::Said);
    Find<QComboBox>(Editor(), "cbbWorkshopTYP")->setCurrentIndex(1);
    QCOMPARE(spoken.size(), 0);
    QCOMPARE(Accessible(Find<QComboBox>(Editor(), "cbbWorkshopTYP"))->text(QAccessible::Description),
             QStringLiteral("BMW DEALER"));
  }

  // The progress bar's description and the announcer say each outcome of a write in words: the
  // bar shows only a colour and a short text, and a screen reader would say "100 percent".
  void eachOutcomeOfAWriteIsSaidInWords_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("said");
    QTest::newRow("complete") << "complete"
                              << "Complete: 3 of 3 written";
    QTest::newRow("no connection") << "error"
                                   << "Error: Could not connect to target:";
    QTest::newRow("stopped") << "stopped"
                             << "Error: Stopped by the user while waiting for the answer to #2 (1.2.2020). The head "
                                "unit holds #3 of 3; #2 got no answer or an unexpected one, so it may be there too; #1 "
                                "was not written.";
  }
  void eachOutcomeOfAWriteIsSaidInWords() {
    QFETCH(QString, outcome);
    QFETCH(QString, said);
    // To be stopped, the head unit keeps the second entry waiting: only "Stop" ends that wait.
    TCarSimFaults hangs;
    if (outcome == QStringLiteral("stopped")) hangs.silentAtEntry = 2;
    SimulatedCar car(hangs);
    TAppOptions options = TestOptions();
    options.connect.gatewayPort = car.Port();
    options.connect.timings.receiveTimeout = std::chrono::minutes(1);
    Restart(options);
    LoadList(ThreeEntries());
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    auto* progress = Find<QProgressBar>(Connect(), "prgWrite");
    auto* start = Find<QPushButton>(Connect(), "btnStart");
    Find<QLineEdit>(Connect(), "edtGWIP")
        ->setText(outcome == QStringLiteral("error") ? QString() : QStringLiteral("127.0.0.1"));
    QSignalSpy spoken(Connect().findChild<TAnnouncer*>(QStringLiteral("announcer")), &TAnnouncer::Said);
    QTest::mouseClick(start, Qt::LeftButton);
    if (outcome == QStringLiteral("stopped")) {
      // "Stop" once the car has the request it keeps waiting (the erase's and two entries').
      QTRY_COMPARE_WITH_TIMEOUT(car->ReceivedRequests().size(), std::size_t{1 + 2}, 30000);
      QTest::mouseClick(start, Qt::LeftButton);
    }
    QTRY_COMPARE(start->text(), QStringLiteral("Start"));
    QAccessibleInterface* bar = Accessible(progress);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Entries written"));
    QTRY_COMPARE(bar->text(QAccessible::Description), said);
    QTRY_COMPARE(spoken.size(), 1);
    QCOMPARE(spoken.first().first().toString(), said);
    car->SetFaults({});
    // The next write starts without the last one's words.
    Find<QLineEdit>(Connect(), "edtGWIP")->setText(QStringLiteral("127.0.0.1"));
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE(bar->text(QAccessible::Description), QStringLiteral("Complete: 3 of 3 written"));
  }

  // The texts the screen reader says: a cell with its column, a write's outcome from its log block.
  void theTextsSaidAreMadeFromWhatTheScreenShows_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<QString>("said");
    QTest::newRow("complete") << true << QStringList{"[ BEGIN ]", "", "[ COMPLETE ]", ""} << "Complete: 2 of 3 written";
    QTest::newRow("one error line") << false
                                    << QStringList{"[ BEGIN ]", "", "ERR: Could not connect to target: 10.0.0.9", "",
                                                   "[ ERROR ]", ""}
                                    << "Error: Could not connect to target: 10.0.0.9";
    QTest::newRow("what went wrong and what the head unit holds")
        << false
        << QStringList{"- Writing new service history...", "ERR: Lost.", "ERR: The head unit holds #3.", "[ ERROR ]"}
        << "Error: Lost. The head unit holds #3.";
    QTest::newRow("no error line") << false << QStringList{"[ BEGIN ]", "[ ERROR ]"} << "Error: see the log";
  }
  void theTextsSaidAreMadeFromWhatTheScreenShows() {
    QFETCH(bool, complete);
    QFETCH(QStringList, block);
    QFETCH(QString, said);
    QCOMPARE(WriteOutcomeText(complete, 2, 3, block), said);
    QCOMPARE(CellReading(QStringLiteral("Date"), QStringLiteral("14.3.2024")), QStringLiteral("Date: 14.3.2024"));
  }

  // Every message box is a named alert or dialog whose text and buttons are read.
  void messageBoxesAreReadWithTheirButtons_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("message") << "message" << QStringList{"OK"};
    QTest::newRow("question") << "question" << QStringList{"Yes", "No"};
    QTest::newRow("save changes") << "save changes" << QStringList{"Save", "Discard", "Cancel"};
    QTest::newRow("error report") << "error report" << QStringList{"OK"};
  }
  void messageBoxesAreReadWithTheirButtons() {
    QFETCH(QString, kind);
    QFETCH(QStringList, buttons);
    const QString text = QStringLiteral("Something to say about %1").arg(kind);
    QString role, name, unnamed, tree;
    QStringList pushButtons;
    bool saysItsText = false;
    WhenModal([&](QWidget* w) {
      QAccessibleInterface* box = Accessible(w);
      role = RoleName(box->role());
      name = box->text(QAccessible::Name);
      unnamed = UnnamedControls(*w).join(QStringLiteral(", "));
      tree = AccessibleTreeText(*w);
      for (const TAccessibleObject& o : AccessibleObjects(*w)) {
        if (o.object->role() == QAccessible::Button) pushButtons << o.object->text(QAccessible::Name);
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
          if (o.object->text(t).startsWith(text)) saysItsText = true;
        }
      }
      static_cast<QDialog*>(w)->reject();
    });
    if (kind == QStringLiteral("message")) ShowMessage(text);
    if (kind == QStringLiteral("question")) AskYesNo(text);
    if (kind == QStringLiteral("save changes")) AskSaveChanges(text);
    if (kind == QStringLiteral("error report")) ShowErrorReport(text);
    QVERIFY2(role == QStringLiteral("AlertMessage") || role == QStringLiteral("Dialog"), qPrintable(role));
    QCOMPARE(name, QStringLiteral("Tarvelo"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed + QStringLiteral("\n") + tree));
    QVERIFY2(saysItsText, qPrintable(tree));
    pushButtons.sort();
    buttons.sort();
    QCOMPARE(pushButtons, buttons);
  }
};

TARVELO_QT_TEST_MAIN(TestAccessibility)
#include "ui_accessibility_test.moc"
