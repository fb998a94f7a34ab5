// The four windows by keyboard alone: Tab follows the layout of each window (a table), the header
// bar's commands are reached by Tab and run with Enter, Enter on an entry edits it, Enter in the
// address starts the write, and the info window's link opens with Enter. Enter presses the button
// that has the keyboard in every window; a message box gives the keyboard back to the window it
// came from; after the editor's "OK" the stored entry is selected; Insert adds an entry.
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTreeView>
#include <QTreeWidget>

#include "tests/TestEntries.h"
#include "tests/support/ProgramWindowsTest.h"
#include "tests/support/UiTestSupport.h"
#include "ui/windows/HeaderBar.h"
#include "ui/windows/uEditor.h"
#include "ui/windows/uInfo.h"
#include "ui/windows/uMain.h"

namespace {

// The named control of window that holds the keyboard: its focus widget, or the control that one
// is part of (the date field's text). (A tool window counts as active with its owner, so the
// window's own focus widget is asked, not the application's.)
QString FocusedControl(QWidget* window, const QStringList& names) {
  for (QWidget* w = window->focusWidget(); w; w = w->parentWidget()) {
    if (names.contains(w->objectName())) return w->objectName();
  }
  QWidget* focus = window->focusWidget();
  return focus
             ? QStringLiteral("<%1 %2>").arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName())
             : QStringLiteral("<none>");
}

}  // namespace

class TestKeyboard : public TProgramWindowsTest {
  Q_OBJECT

  QLabel* Status() { return Find<QLabel>(Main(), "stat1"); }

  QWidget* Window(const QString& name) {
    if (name == QStringLiteral("main")) return &Main();
    if (name == QStringLiteral("editor")) {
      Find<QAction>(Main(), "Add1")->trigger();
      return &Editor();
    }
    if (name == QStringLiteral("connect")) {
      ClickHeaderSection(Main(), THeaderSection::WriteToCar);
      return &Connect();
    }
    ClickHeaderSection(Main(), THeaderSection::InfoHelp);
    return &Info();
  }

  // The window becomes the active one, as the user's click makes it. (A tool window counts as
  // active with its owner before it is the active window itself.)
  void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(QApplication::activeWindow(), window);
  }

 private slots:
  // Tab from the first control goes through every control of the window in the order the window
  // reads, top to bottom and left to right as its fields are filled in, and then round again.
  void tabFollowsTheLayout_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("main") << "main" << QStringList{"hdrcntrl1", "lv1", "lv2"};
    QTest::newRow("editor") << "editor" << QStringList{"dtp1",         "edtKMStand", "cbbWorkshopTYP", "edtWorkshopID",
                                                       "cbbSVCStatus", "cbbProcTYP", "cbbPROCStatus",  "btnProcADD",
                                                       "lvProcedures", "btnSAVE",    "btnCancel"};
    QTest::newRow("connect") << "connect"
                             << QStringList{"edtGWIP", "btnDetect", "mmoENET", "btnStart", "chkErase", "btnClose"};
    QTest::newRow("info") << "info" << QStringList{"btnHELP", "txtWWW"};
  }
  void tabFollowsTheLayout() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    LoadList({ExampleEntryBytes()});
    QWidget* shown = Window(window);
    Activate(shown);
    shown->findChild<QWidget*>(order.first())->setFocus(Qt::TabFocusReason);
    QStringList seen{FocusedControl(shown, order)};
    for (int i = 0; i < order.size(); ++i) {
      QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
      seen << FocusedControl(shown, order);
    }
    QCOMPARE(seen, order + QStringList{order.first()});
  }

  // The menu key and Shift+F10 open a list's menu at its current row with its first command
  // active, which a screen reader announces (a menu that opens with none active is not heard).
  void theMenuKeysOpenAListsMenuWithItsFirstCommandActive_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("menuKey");  // else Shift+F10
    QTest::addColumn<QString>("active");
    QTest::newRow("entries, Shift+F10") << "lv1" << false << "Add";
    QTest::newRow("entries, the menu key") << "lv1" << true << "Add";
    QTest::newRow("the editor's procedures, Shift+F10") << "lvProcedures" << false << "Delete";
  }
  void theMenuKeysOpenAListsMenuWithItsFirstCommandActive() {
    QFETCH(QString, list);
    QFETCH(bool, menuKey);
    QFETCH(QString, active);
    LoadList({ExampleEntryBytes()});
    QWidget* window = &Main();
    if (list == QStringLiteral("lvProcedures")) {
      Editor().EditEntry(QPersistentModelIndex(History().index(0)), ExampleEntryBytes());
      window = &Editor();
    }
    Activate(window);
    auto* view = window->findChild<QAbstractItemView*>(list);
    QVERIFY(view);
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(view->model()->index(0, 0));
    if (menuKey) {
      QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), view->mapToGlobal(QPoint(0, 0)));
      QApplication::sendEvent(view, &key);
    } else {
      QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text(), active);
    menu->close();
  }

  // The header bar's commands by keyboard: Left, Right, Home and End choose, Enter and Space run.
  void theHeaderBarsCommandsRunFromTheKeyboard() {
    Activate(&Main());
    auto* bar = Find<THeaderBar>(Main(), "hdrcntrl1");
    Lv1()->setFocus();
    QTest::keyClick(Lv1(), Qt::Key_Backtab);
    QVERIFY(bar->hasFocus());
    QCOMPARE(bar->FocusedSection(), 0);
    for (int i = 0; i < 3; ++i) QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->FocusedSection(), int(THeaderSection::ReadFromCar));
    const QString before = Status()->text();
    QTest::keyClick(bar, Qt::Key_Return);  // greyed out: Enter runs nothing
    QCOMPARE(Status()->text(), before);
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Space);  // "Save As" of an empty list
    QCOMPARE(Status()->text(), QStringLiteral("Status: Nothing to save: the list has no entries"));
    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(bar, Qt::Key_Right);  // stays on the last
    QCOMPARE(bar->FocusedSection(), int(THeaderSection::InfoHelp));
    QTest::keyClick(bar, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(Info().isVisible());
    Activate(&Main());
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Home);
    WhenModal([](QWidget* w) {
      QVERIFY(qobject_cast<QFileDialog*>(w));
      static_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(bar, Qt::Key_Return);  // "Open"
    QCOMPARE(Status()->text(), QStringLiteral("Status: File not opened"));
  }

  // Enter on an entry of the list edits it, as a double-click does.
  void enterOnAnEntryEditsIt() {
    LoadList({EntryWithProcedures(1, 3000), ExampleEntryBytes()});
    Activate(&Main());
    QTest::mouseClick(Lv1()->viewport(), Qt::LeftButton, {}, RowCenter(Lv1(), 1));
    QTest::keyClick(Lv1(), Qt::Key_Return);
    QVERIFY(Editor().isVisible());
    QCOMPARE(Find<QLineEdit>(Editor(), "edtKMStand")->text(), QStringLiteral("1000"));
    QCOMPARE(Find<QLineEdit>(Editor(), "edtWorkshopID")->text(), QStringLiteral("A1"));
  }

  // The info window's link is reached with Tab and opened with Enter or Space.
  void theLinkOpensFromTheKeyboard() {
    ClickHeaderSection(Main(), THeaderSection::InfoHelp);
    Activate(&Info());
    auto* link = Find<QLabel>(Info(), "txtWWW");
    Find<QPushButton>(Info(), "btnHELP")->setFocus();
    QTest::keyClick(Info().focusWidget(), Qt::Key_Tab);
    QCOMPARE(Info().focusWidget(), link);
    QTest::keyClick(link, Qt::Key_Return);
    QTest::keyClick(link, Qt::Key_Space);
    QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://tarvelo.github.io")),
                                  QUrl(QStringLiteral("https://tarvelo.github.io"))}));
  }

  // Enter presses the button that has the keyboard, in every window, as in any dialog ("ADD" when
  // Tab brought the keyboard to it).
  void enterPressesTheButtonWithTheKeyboard_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("HELP") << "info"
                          << "btnHELP";
    QTest::newRow("DETECT") << "connect"
                            << "btnDetect";
    QTest::newRow("Start") << "connect"
                           << "btnStart";
    QTest::newRow("Close") << "connect"
                           << "btnClose";
    QTest::newRow("ADD") << "editor"
                         << "btnProcADD";
    QTest::newRow("OK") << "editor"
                        << "btnSAVE";
    QTest::newRow("Cancel") << "editor"
                            << "btnCancel";
  }
  void enterPressesTheButtonWithTheKeyboard() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(Dir().Path().string()));  // no guide here: HELP says so
    QWidget* shown = Window(window);
    Activate(shown);
    auto* pressed = Find<QPushButton>(*shown, button.toLatin1().constData());
    if (button == QStringLiteral("btnProcADD")) Find<QComboBox>(*shown, "cbbProcTYP")->setCurrentIndex(0);
    pressed->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(pressed, &QAbstractButton::clicked);
    QString message;
    WhenMessageBox([&message](QMessageBox* box) { message = box->text(); });
    QTest::keyClick(pressed, Qt::Key_Return);
    CancelModalWatchers();
    QDir::setCurrent(before);
    QCOMPARE(clicked.count(), 1);
    if (button == QStringLiteral("btnHELP"))
      QVERIFY2(message.startsWith(QStringLiteral("The user guide is not in the folder")), qPrintable(message));
    if (button == QStringLiteral("btnSAVE")) QCOMPARE(message, QString::fromLatin1(kInvalidDataMessage));
    if (button == QStringLiteral("btnProcADD")) {
      QCOMPARE(Find<QTreeWidget>(Editor(), "lvProcedures")->topLevelItemCount(), 1);
      QVERIFY(Editor().isVisible());
    }
    if (button == QStringLiteral("btnClose") || button == QStringLiteral("btnCancel")) QVERIFY(!shown->isVisible());
    if (button == QStringLiteral("btnDetect"))
      QVERIFY(
          Find<QPlainTextEdit>(Connect(), "mmoENET")->toPlainText().startsWith(QStringLiteral("Auto detecting...")));
    if (button == QStringLiteral("btnStart")) {
      WaitForWrite();
      QVERIFY(Find<QPlainTextEdit>(Connect(), "mmoENET")->toPlainText().startsWith(QStringLiteral("[ BEGIN ]")));
    }
  }

  // When a message box closes, the window it came from has the keyboard again, on the control
  // that had it: not the main window.
  void aMessageGivesTheKeyboardBackToItsWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("HELP's message") << "info"
                                    << "btnHELP";
    QTest::newRow("the editor's refusal") << "editor"
                                          << "edtKMStand";
  }
  void aMessageGivesTheKeyboardBackToItsWindow() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(Dir().Path().string()));  // no guide here: HELP says so
    QWidget* shown = Window(window);
    Activate(shown);
    auto* focused = Find<QWidget>(*shown, control.toLatin1().constData());
    focused->setFocus(Qt::TabFocusReason);
    bool answered = false;
    WhenModal([&answered](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      QTest::keyClick(box, Qt::Key_Return);  // its "OK"
      answered = true;
    });
    // HELP by Space, the editor's "OK" by Enter in its field.
    QTest::keyClick(focused, control == QStringLiteral("btnHELP") ? Qt::Key_Space : Qt::Key_Return);
    QDir::setCurrent(before);
    QVERIFY(answered);
    QVERIFY(shown->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), shown);
    QCOMPARE(shown->focusWidget(), focused);
  }

  // After the editor's "OK" the entry it stored is selected and has the keyboard in the main
  // window, so that the user goes on from there: a new entry on top, an edited one in its place,
  // one that was deleted meanwhile at the end.
  void theStoredEntryIsSelectedAfterOk_data() {
    QTest::addColumn<int>("edited");  // the row edited, or -1 for "Add"
    QTest::addColumn<bool>("deletedMeanwhile");
    QTest::addColumn<int>("selected");
    QTest::newRow("added") << -1 << false << 0;
    QTest::newRow("edited") << 1 << false << 1;
    QTest::newRow("deleted while edited") << 1 << true << 2;
    QTest::newRow("the last edited") << 2 << false << 2;
  }
  void theStoredEntryIsSelectedAfterOk() {
    QFETCH(int, edited);
    QFETCH(bool, deletedMeanwhile);
    QFETCH(int, selected);
    LoadList({EntryWithProcedures(1, 3000), EntryWithProcedures(2, 2000), EntryWithProcedures(3, 1000)});
    Activate(&Main());
    if (edited < 0) {
      QTest::keyClick(Lv1(), Qt::Key_Insert);
      Find<QLineEdit>(Editor(), "edtKMStand")->setText(QStringLiteral("4000"));
      Find<QLineEdit>(Editor(), "edtWorkshopID")->setText(QStringLiteral("W"));
      Find<QComboBox>(Editor(), "cbbProcTYP")->setCurrentIndex(0);
      QTest::mouseClick(Find<QPushButton>(Editor(), "btnProcADD"), Qt::LeftButton);
    } else {
      QTest::mouseClick(Lv1()->viewport(), Qt::LeftButton, {}, RowCenter(Lv1(), edited));
      QTest::keyClick(Lv1(), Qt::Key_Return);
      Find<QLineEdit>(Editor(), "edtKMStand")->setText(QStringLiteral("4711"));
    }
    if (deletedMeanwhile) {
      QTest::mouseClick(Lv1()->viewport(), Qt::LeftButton, {}, RowCenter(Lv1(), edited));
      QTest::keyClick(Lv1(), Qt::Key_Delete);
    }
    Lv1()->setCurrentIndex(Lv1()->model()->index(0, 0));  // the selection elsewhere meanwhile
    Lv1()->selectionModel()->clearSelection();
    QTest::mouseClick(Find<QPushButton>(Editor(), "btnSAVE"), Qt::LeftButton);
    QVERIFY(!Editor().isVisible());
    const QModelIndexList rows = Lv1()->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().row(), selected);
    QCOMPARE(Lv1()->currentIndex().row(), selected);
    QCOMPARE(Lv1()->model()->index(selected, 2).data().toString(),
             edited < 0 ? QStringLiteral("4000") : QStringLiteral("4711"));
    // The procedures list shows the stored entry's.
    QCOMPARE(Find<QTreeView>(Main(), "lv2")->model()->rowCount(), edited < 0 ? 1 : edited + 1);
    QTRY_COMPARE(QApplication::activeWindow(), &Main());
    QCOMPARE(Main().focusWidget(), Lv1());
  }

  // Insert adds an entry, as does the platform's "New" key, wherever the keyboard is in the main window.
  void insertAddsAnEntry_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Insert on the entries") << QKeySequence(Qt::Key_Insert) << "lv1";
    QTest::newRow("Insert on the procedures") << QKeySequence(Qt::Key_Insert) << "lv2";
    QTest::newRow("New on the entries") << QKeySequence(QKeySequence::New) << "lv1";
    QTest::newRow("New on the commands") << QKeySequence(QKeySequence::New) << "hdrcntrl1";
  }
  void insertAddsAnEntry() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, focus);
    LoadList({ExampleEntryBytes()});
    Activate(&Main());
    auto* focused = Find<QWidget>(Main(), focus.toLatin1().constData());
    focused->setFocus(Qt::TabFocusReason);
    QTest::keySequence(focused, key);
    QVERIFY(Editor().isVisible());
    QCOMPARE(Find<QLineEdit>(Editor(), "edtKMStand")->text(), QString());
    QCOMPARE(Find<QTreeWidget>(Editor(), "lvProcedures")->topLevelItemCount(), 0);
    // The menu says so beside its "Add".
    QCOMPARE(Find<QAction>(Main(), "Add1")->shortcuts().first(), QKeySequence(Qt::Key_Insert));
  }
};

TARVELO_QT_TEST_MAIN(TestKeyboard)
#include "ui_keyboard_test.moc"
