// The program in German: the choice of the language, and the four windows walked widget by widget
// for any text of the English catalogue that was left untranslated. (The other window tests run in
// English, as the program does in the C locale.)
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <functional>
#include <optional>

#include "book/CodeTexts.h"
#include "enet/Discovery.h"
#include "enet/HistoryWriter.h"
#include "history/Bytes.h"
#include "history/HistoryCheck.h"
#include "history/HistoryFile.h"
#include "history/RecoveryFile.h"
#include "history/ServiceRecord.h"
#include "tests/TestEntries.h"
#include "tests/support/ProgramWindowsTest.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/TempDir.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/UiTestSupport.h"
#include "ui/windows/Connect.h"
#include "ui/models/HistoryModel.h"
#include "ui/texts/Language.h"
#include "ui/texts/MessageText.h"
#include "ui/app/StartArguments.h"
#include "ui/windows/uEditor.h"
#include "ui/windows/uInfo.h"
#include "ui/windows/uMain.h"

namespace {

// Copies the text byte for byte, with no change of encoding, so a CSV line written with "\xFC"
// reaches the file as the single byte FC.
TBuffer BytesOf(const std::string& text) { return TBuffer(text.begin(), text.end()); }

// The English texts of the catalogue whose German differs: none of them may show in German.
QSet<QString> EnglishOnlyTexts() {
  QFile file(QStringLiteral(TARVELO_SOURCE_DIR "/ui/i18n/tarvelo_de.ts"));
  // An empty set would let the later checks for leftover English pass without checking anything,
  // so a catalogue that cannot be opened ends the run at once.
  if (!file.open(QIODevice::ReadOnly)) qFatal("the translation is missing: %s", qPrintable(file.fileName()));
  QXmlStreamReader xml(&file);
  QSet<QString> english;
  QString source;
  while (!xml.atEnd()) {
    // Only opening tags matter here; the text of an element is taken by readElementText, which
    // moves the reader on to the closing tag.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // The source stands before its translation in a message, so it is kept until the translation
    // comes. After this read the reader is on the closing tag, still named "source", so the next
    // test does not take it for a translation. Child elements are read along with the text;
    // without that flag they would be an error.
    if (xml.name() == QLatin1String("source")) source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml.name() == QLatin1String("translation")) {
      const QString german = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      // Texts that read the same in both languages stay out, or a correct German window would fail
      // for showing them.
      if (german != source) english.insert(source.trimmed());
    }
  }
  return english;
}

// Every text a user can read in the window: captions, labels, buttons, group titles, cue texts,
// drop-down items, column headers, menu entries and tool tips; and what a screen reader says of the
// controls, their accessible names and descriptions.
QStringList VisibleTexts(QWidget& window) {
  QStringList texts{window.windowTitle()};
  // findChildren goes down through all levels but leaves out the window itself, which is therefore
  // added by hand.
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets << &window;
  for (QWidget* widget : widgets) {
    texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->placeholderText();
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
      texts << box->placeholderText();
      for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    }
    // A header view is a child widget of its list, so the loop meets it like any other. Its
    // captions belong to the model, though, and a header without a model has none to ask for.
    if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
      for (int i = 0; i < header->count(); ++i) {
        texts << header->model()->headerData(i, header->orientation()).toString();
        // The tool tip of a single column comes from the model under its own role; the widget's
        // toolTip() above does not include it.
        texts << header->model()->headerData(i, header->orientation(), Qt::ToolTipRole).toString();
      }
    }
  }
  // Actions are no widgets, so the search above passes them by and they need one of their own.
  for (QAction* action : window.findChildren<QAction*>()) texts << action->text() << action->toolTip();
  // Many widgets have no tool tip or accessible name. A null QString compares equal to an empty
  // one, so this drops both kinds and leaves only texts that say something.
  texts.removeAll(QString());
  return texts;
}

}  // namespace

// The tests share one piece of state, english_: initTestCase fills it and the others only read it.
// Qt Test calls initTestCase once before the other slots, so each test finds the German installed
// and the set ready. The helpers come in two kinds: ExpectGerman compares whole texts of a window,
// while ExpectNoEnglishSentence looks for English phrases inside a longer message.
class TestLanguage : public TProgramWindowsTest {
  Q_OBJECT

  QSet<QString> english_;

  // The cells of every row of a list, as shown.
  static QStringList Cells(QAbstractItemModel* model) {
    // The cells come row by row in one flat list, from the top level of the model only. A test
    // that looks for a word in it learns that the word is shown, not in which column.
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    }
    return cells;
  }

  // The sentences of the English catalogue: each text's words between its %1, %2 parts, where they
  // are long enough to be a phrase of their own. None of them may show in a German message.
  QStringList EnglishSentences() const {
    // One digit after the percent sign is enough to split at; the pattern is built once and kept,
    // as this function runs for each text checked.
    static const QRegularExpression kPart(QStringLiteral("%\\d"));
    QStringList sentences;
    for (const QString& source : english_) {
      for (const QString& piece : source.split(kPart)) {
        // Short pieces would turn up by chance in German sentences or file names, so a piece needs
        // 12 characters and a space. "[ COMPLETE ]" has exactly 12 and is kept; "[ BEGIN ]" has 9
        // and is dropped, as is the "Found" of "Found %1". The quotation mark before a %1 stays
        // part of its piece.
        if (piece.trimmed().size() >= 12 && piece.trimmed().contains(QLatin1Char(' '))) sentences << piece.trimmed();
      }
    }
    return sentences;
  }
  // Searches for the phrases anywhere in the text, because a message carries paths and numbers
  // around its words. A failing QVERIFY2 returns from this helper only: the test is marked as
  // failed, but its caller goes on with the next line.
  void ExpectNoEnglishSentence(const QString& text) const {
    for (const QString& sentence : EnglishSentences()) {
      QVERIFY2(!text.contains(sentence),
               qPrintable(QStringLiteral("\"") + sentence + QStringLiteral("\" in: ") + text));
    }
  }

  // What the next message box says while action runs (its only button closes it), with its icon.
  struct TShownBox {
    // Stays empty, with NoIcon below, when no box came up, so comparing it with the expected
    // message also proves that there was a box.
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };
  // The watcher is set before the action, because a modal box holds the action up until it is
  // closed. It writes into the local variable shown, so it has to be cancelled before this
  // function returns; a watcher left over could also take the box of a later step.
  TShownBox BoxShownBy(const std::function<void()>& action) {
    TShownBox shown;
    WhenMessageBox([&shown](QMessageBox* box) { shown = {box->text(), box->icon()}; });
    action();
    CancelModalWatchers();
    return shown;
  }

  // Opens path through "Open" and its file dialog, as a user does; gone: the file goes away once
  // the dialog has taken it, before it is read.
  void OpenThroughTheDialog(const QString& path, bool gone = false) {
    // The last argument picks out file dialogs. Callers may have a watcher for a message box
    // waiting at the same time, and this one must not take that box for its dialog.
    WhenModal(
        [path, gone](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          QVERIFY(dialog);
          // The file has to exist while the dialog checks the name and be gone when the program
          // reads it. The accepted signal lies between the two: it is emitted when the dialog
          // closes with its choice, and the connected function runs at once.
          if (gone) QObject::connect(dialog, &QDialog::accepted, [path] { QFile::remove(path); });
          AcceptFileDialog(dialog, path);
        },
        10000, [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
    // Comes last, since the watcher must already be waiting when the click brings up the dialog.
    ClickHeaderSection(Main(), THeaderSection::Open);
  }

  // Checks both ways: no text of the window may be an English source, and each expected German
  // text must be there. The first alone would pass for a window with hardly any text, the second
  // alone would miss a single caption left in English.
  void ExpectGerman(QWidget& window, const QStringList& german) {
    const QStringList texts = VisibleTexts(window);
    QVERIFY2(texts.size() >= german.size(), qPrintable(window.objectName()));
    for (const QString& text : texts) {
      // A text is English when it is a source of the catalogue, also with a prefix it is shown with.
      const QString core = text.trimmed().remove(QLatin1Char('&'));
      // The whole text is compared after the mnemonic marks are gone, so "&Save" is looked up as
      // "Save". A longer text that merely contains an English source passes here; messages of that
      // kind go through ExpectNoEnglishSentence.
      QVERIFY2(!english_.contains(core),
               qPrintable(window.objectName() + QStringLiteral(": \"") + text + QLatin1Char('"')));
    }
    for (const QString& word : german) {
      // The expected texts are looked up as the widget holds them, neither trimmed nor freed of
      // mnemonic marks, so their blanks count as well.
      QVERIFY2(texts.contains(word),
               qPrintable(window.objectName() + QStringLiteral(" lacks \"") + word + QLatin1Char('"')));
    }
  }

 private slots:
  // Before any window is made: the program's and Qt's German.
  void initTestCase() {
    english_ = EnglishOnlyTexts();
    // The reader also stops at an XML error, and the set then holds just what came before it. The
    // lower bound catches such a cut-off catalogue, which would weaken the later checks without a
    // sign.
    QVERIFY(english_.size() > 100);
    // A text is translated at the moment the program asks for it. Captions given to a window
    // before this line would have been fetched in English.
    QVERIFY(InstallTranslations(*qobject_cast<QApplication*>(QCoreApplication::instance()), TLanguage::German));
    QCOMPARE(CurrentLanguage(), TLanguage::German);
  }

  // Each row gives the three places in their order of rank. The rows where two of them disagree
  // are the ones that prove the order: "en" on the command line beats "de" in the environment and
  // a German system.
  void theLanguageFollowsTheCommandLineThenTheEnvironmentThenTheSystem_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("german");
    // An empty column is a choice not made; a value that names no language is passed over.
    QTest::newRow("German system") << QString() << QString() << "de_DE" << true;
    // The language part of the locale decides, not the country.
    QTest::newRow("Austrian system") << QString() << QString() << "de_AT" << true;
    QTest::newRow("Swiss German system") << QString() << QString() << "de_CH" << true;
    QTest::newRow("English system") << QString() << QString() << "en_GB" << false;
    QTest::newRow("French system") << QString() << QString() << "fr_FR" << false;
    QTest::newRow("C locale") << QString() << QString() << "C" << false;
    QTest::newRow("--lang de on an English system") << "de" << QString() << "en_US" << true;
    QTest::newRow("--lang en on a German system") << "en" << QString() << "de_DE" << false;
    QTest::newRow("--lang DE in capitals") << "DE" << QString() << "en_US" << true;
    QTest::newRow("TARVELO_LANG=de") << QString() << "de"
                                     << "en_US" << true;
    QTest::newRow("TARVELO_LANG=en") << QString() << "en"
                                     << "de_DE" << false;
    QTest::newRow("--lang over TARVELO_LANG") << "en"
                                              << "de"
                                              << "de_DE" << false;
    // The environment must get its turn after an unknown value. If "fr" ended the search, or if
    // the search went straight to the system, en_US would give English; only "de" from the
    // environment makes this row true.
    QTest::newRow("--lang fr is passed over") << "fr"
                                              << "de"
                                              << "en_US" << true;
    // The value is a blank and not a null string, so it reaches ChooseLanguage as a choice that
    // was made. It names no language, and the German system decides.
    QTest::newRow("an empty TARVELO_LANG is passed over") << QString() << " "
                                                          << "de_DE" << true;
  }
  void theLanguageFollowsTheCommandLineThenTheEnvironmentThenTheSystem() {
    QFETCH(QString, commandLine);
    QFETCH(QString, environment);
    QFETCH(QString, system);
    QFETCH(bool, german);
    // Null and empty strings differ here: a null QString stands for a place that says nothing and
    // becomes nullopt, while anything else, even a blank, is passed on as given.
    const auto choice = [](const QString& value) {
      return value.isNull() ? std::nullopt : std::optional<QString>(value);
    };
    QCOMPARE(ChooseLanguage(choice(commandLine), choice(environment), QLocale(system)) == TLanguage::German, german);
  }

  void theLanguageArgumentIsFoundInEitherForm() {
    QCOMPARE(ParseStartArguments({}).language, std::nullopt);
    QCOMPARE(ParseStartArguments({QStringLiteral("--lang"), QStringLiteral("de")}).language, QStringLiteral("de"));
    QCOMPARE(ParseStartArguments({QStringLiteral("--lang=en")}).language, QStringLiteral("en"));
    // The last of several arguments wins, whichever form it has. The value is kept as typed, "DE"
    // in capitals; that capitals are accepted is up to ChooseLanguage, which the table above
    // tests.
    QCOMPARE(
        ParseStartArguments({QStringLiteral("--lang=en"), QStringLiteral("--lang"), QStringLiteral("DE")}).language,
        QStringLiteral("DE"));
    QVERIFY(!ParseStartArguments({QStringLiteral("--lang")}).error.isEmpty());  // no value: refused, not guessed
    QCOMPARE(HelpDocumentName(TLanguage::German), QStringLiteral("tarvelo_help_de.pdf"));
    QCOMPARE(HelpDocumentName(TLanguage::English), QStringLiteral("tarvelo_help.pdf"));
  }

  // The writer's and the search's lines as the ENET log shows them in German, from the same
  // messages that tarvelo-cli prints in English: the car's bytes, addresses and the names of
  // negative response codes as they are, entries by their list numbers and dates.
  void theLogSpeaksGerman() {
    using enum TMessageId;
    // The entry that many rows speak of: both languages show it as "#7 (21.1.2023)", with the date
    // text unchanged.
    const TEntryName seven{7, "21.1.2023"};
    // HeldByHeadUnit makes a line without the error prefix, so it is put in front as a message of
    // its own. It becomes "ERR: " in English and "FEHLER: " in German.
    const auto held = [](TMessageLine line) {
      line.insert(line.begin(), TMessage{ErrPrefix, {}});
      return line;
    };
    // One message line with its text in both languages. A line may have several messages, whose
    // texts are joined: a refusal ending in "7F 31 13" and a response code name give "7F 31 13
    // (incorrectMessageLengthOrInvalidFormat)".
    struct Row {
      const char* name;
      TMessageLine line;
      const char* english;
      const char* german;
    };
    // In the rows about what the head unit holds, the fates stand in the order of writing, from
    // the highest list number down. Five fates Taken, Taken, Unconfirmed, NotSent, NotSent are
    // thus #5 to #1: #5 to #4 are held, #3 may be, #2 to #1 were not written. The flag after them
    // tells whether the old history was erased; with false the text names the old history as well.
    const Row rows[] = {
        {"begin", {{LogBegin, {}}}, "[ BEGIN ]", "[ BEGINN ]"},
        {"complete", {{LogComplete, {}}}, "[ COMPLETE ]", "[ FERTIG ]"},
        {"connected",
         {{Connected, {std::string("169.254.10.2")}}},
         "- Connected to 169.254.10.2",
         "- Verbunden mit 169.254.10.2"},
        {"refused entry",
         {{RefusedEntry, {seven, std::string("7F 31 13")}},
          {ResponseCodeName, {std::string("incorrectMessageLengthOrInvalidFormat")}}},
         "ERR: Head unit refused #7 (21.1.2023): 7F 31 13 (incorrectMessageLengthOrInvalidFormat)",
         "FEHLER: Die Headunit hat #7 (21.1.2023) abgelehnt: 7F 31 13 (incorrectMessageLengthOrInvalidFormat)"},
        {"refused erase",
         {{RefusedErase, {std::string("7F 31 22")}}, {ResponseCodeName, {std::string("conditionsNotCorrect")}}},
         "ERR: Head unit refused the erase request: 7F 31 22 (conditionsNotCorrect)",
         "FEHLER: Die Headunit hat die Löschanfrage abgelehnt: 7F 31 22 (conditionsNotCorrect)"},
        {"no answer",
         {{NoAnswerToEntry, {seven, TPhrase{ReasonClosedByCar}}}},
         "ERR: No answer to #7 (21.1.2023) (the car closed the connection)",
         "FEHLER: Keine Antwort auf #7 (21.1.2023) (das Auto hat die Verbindung geschlossen)"},
        {"stopped before the reset",
         {{StoppedBeforeReset, {}}},
         "ERR: Stopped by the user before the reset request.",
         "FEHLER: Vom Benutzer gestoppt vor der Neustartanfrage."},
        {"stopped awaiting an answer",
         {{StoppedAwaitingEntry, {seven}}},
         "ERR: Stopped by the user while waiting for the answer to #7 (21.1.2023).",
         "FEHLER: Vom Benutzer gestoppt beim Warten auf die Antwort auf #7 (21.1.2023)."},
        {"connecting again",
         {{StoppedConnectingAgain, {std::string("127.0.0.1")}}},
         "ERR: Stopped by the user while connecting to 127.0.0.1 again.",
         "FEHLER: Vom Benutzer gestoppt beim erneuten Verbinden mit 127.0.0.1."},
        {"restart after a lost connection",
         {{RestartAfterLost, {seven}}},
         "- The connection was lost at #7 (21.1.2023); connected again, writing the whole history again...",
         "- Die Verbindung brach bei #7 (21.1.2023) ab; neu verbunden, die ganze Historie wird noch einmal geschrieben..."},
        {"restart after no answer",
         {{RestartAfterNoAnswer, {seven}}},
         "- #7 (21.1.2023) got no answer; connected again, writing the whole history again...",
         "- Auf #7 (21.1.2023) kam keine Antwort; neu verbunden, die ganze Historie wird noch einmal geschrieben..."},
        {"stopped without the erase",
         {{StoppedWithoutErase, {seven}}},
         "ERR: The write stopped at #7 (21.1.2023): without the erase, another try could only add a gap or a duplicate.",
         "FEHLER: Das Schreiben wurde bei #7 (21.1.2023) beendet: Ohne Löschen könnte ein weiterer Versuch nur eine Lücke "
         "oder ein Duplikat erzeugen."},
        {"held, erased",
         held(HeldByHeadUnit(
             {TEntryFate::Taken, TEntryFate::Taken, TEntryFate::Unconfirmed, TEntryFate::NotSent, TEntryFate::NotSent},
             true)),
         "ERR: The head unit holds #5 to #4 of 5; #3 got no answer or an unexpected one, so it may be there too; #2 to #1 "
         "were not written.",
         "FEHLER: Die Headunit enthält #5 bis #4 von 5; auf #3 kam keine oder eine unerwartete Antwort, daher kann er auch "
         "dort sein; #2 bis #1 wurden nicht geschrieben."},
        {"held, refused",
         held(HeldByHeadUnit(
             {TEntryFate::Taken, TEntryFate::Refused, TEntryFate::Taken, TEntryFate::Refused, TEntryFate::Taken},
             false)),
         "ERR: The head unit holds its old history and #5, #3 and #1 of 5; it refused #4 and #2.",
         "FEHLER: Die Headunit enthält ihre alte Historie und #5, #3 und #1 von 5; sie hat #4 und #2 abgelehnt."},
        {"held, nothing",
         held(HeldByHeadUnit({TEntryFate::Unconfirmed, TEntryFate::NotSent, TEntryFate::NotSent}, true)),
         "ERR: The head unit holds no entry of the list; #3 got no answer or an unexpected one, so it may be there too; "
         "#2 to #1 were not written.",
         "FEHLER: Die Headunit enthält keinen Eintrag der Liste; auf #3 kam keine oder eine unerwartete Antwort, daher "
         "kann er auch dort sein; #2 bis #1 wurden nicht geschrieben."},
        {"keeps its old entries",
         {{KeepsOldEntries, {}}},
         "- Without the erase, the head unit keeps its old entries before the new ones.",
         "- Ohne Löschen behält die Headunit ihre alten Einträge vor den neuen."},
        {"found", FoundLines({"WBA8E9C57GK123456", "169.254.10.2"})[0], "Found WBA8E9C57GK123456",
         "Gefunden: WBA8E9C57GK123456"},
        {"address", FoundLines({"WBA8E9C57GK123456", "169.254.10.2"})[1], "* IP: 169.254.10.2", "* IP: 169.254.10.2"},
        {"waiting",
         {{WaitingEntry, {seven, std::int64_t{12}}}},
         "#7 (21.1.2023): the head unit asks for more time (12 s)",
         "#7 (21.1.2023): Die Headunit bittet um mehr Zeit (12 s)"},
        {"an empty answer",
         {{UnexpectedReset, {TPhrase{EmptyMessage}}}},
         "ERR: Unexpected answer to the reset request: (an empty message)",
         "FEHLER: Unerwartete Antwort auf die Neustartanfrage: (eine leere Nachricht)"},
    };
    for (const Row& row : rows) {
      // The English is compared as well, so that a row cannot pass with a message other than the
      // one its German belongs to.
      QCOMPARE(QString::fromStdString(EnglishText(row.line)), QString::fromUtf8(row.english));
      // QCOMPARE would not say which row failed; the name does. The first failing row ends the
      // test.
      QVERIFY2(MessageText(row.line) == QString::fromUtf8(row.german), row.name);
    }
  }

  // Every message of the catalogue has its German, with each of its arguments: a message cannot
  // fall back to English, or lose a value, without this failing.
  void everyMessageHasItsGermanWithItsArguments() {
    for (const TMessageForm& form : MessageCatalogue()) {
      const QString english = QString::fromUtf8(form.english);
      // translate() gives back the English text when the catalogue has no German for it, so a
      // missing translation shows up below as German equal to English.
      const QString german = QCoreApplication::translate(form.context, form.english);
      QVERIFY2(!german.isEmpty(), form.english);
      // Texts that read the same in both languages ("[ BEGIN ]" does not) are the exceptions.
      static const QSet<QString> kSameInGerman = {
          QStringLiteral("."),  QStringLiteral(" (%1)"),   QStringLiteral("* IP: %1"), QStringLiteral("%1"),
          QStringLiteral("\n"), QStringLiteral("JSON %1"), QStringLiteral("null"),     QStringLiteral("%1 (%2)")};
      QVERIFY2(german != english || kSameInGerman.contains(english), form.english);
      // The English form sets the number of values. For "%1 (%2)" it is 2: the German must have %1
      // and %2, in whatever order its grammar wants, and the check after the loop refuses a %3,
      // for which the message carries no value.
      const int arguments = ArgumentCount(form.english);
      for (int n = 1; n <= arguments; ++n) {
        QVERIFY2(german.contains(QStringLiteral("%") + QString::number(n)), form.english);
        QVERIFY2(english.contains(QStringLiteral("%") + QString::number(n)), form.english);
      }
      QVERIFY2(!german.contains(QStringLiteral("%") + QString::number(arguments + 1)), form.english);
    }
  }

  void theMainWindowIsGerman() {
    // With an entry loaded, the column headers and lists are checked as a user sees them, not only
    // as an empty window.
    LoadList({ExampleEntryBytes()});
    ExpectGerman(Main(),
                 {QStringLiteral("Öffnen"), QStringLiteral("Speichern unter"), QStringLiteral("In Auto schreiben"),
                  QStringLiteral("Datum"), QStringLiteral("km-Stand"), QStringLiteral("Werkstatttyp"),
                  QStringLiteral("Hinzufügen"), QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")});
    QVERIFY(Find<QLabel>(Main(), "stat1")->text().startsWith(QStringLiteral("Status: Hallo Welt")));
  }

  void theListsShowTheCodeTablesInGerman() {
    // The example entry: a BMW dealer, late, with engine oil on time; an entry with a status
    // outside the table keeps its number.
    TServiceFields unknown = ExampleFields();
    // Seven lies outside the table of statuses, so no translated word exists for it. The German
    // must still show the number, or the user could not tell what the entry holds.
    unknown.serviceStatus = 7;
    LoadList({ExampleEntryBytes(), BuildServiceRecord(unknown)});
    auto* entries = Find<QTreeView>(Main(), "lv1");
    const QStringList cells = Cells(entries->model());
    QVERIFY2(cells.contains(QStringLiteral("BMW-Service")), qPrintable(cells.join(QLatin1Char('|'))));
    QVERIFY2(cells.contains(QStringLiteral("VERSPÄTET")), qPrintable(cells.join(QLatin1Char('|'))));
    QVERIFY2(cells.contains(QStringLiteral("UNBEKANNT(7)")), qPrintable(cells.join(QLatin1Char('|'))));
    // The second list shows the procedures of the current entry, so the example entry in the first
    // row has to be made current before the cells of that list are read.
    entries->setCurrentIndex(entries->model()->index(0, 0));
    const QStringList procedures = Cells(Find<QTreeView>(Main(), "lv2")->model());
    QVERIFY2(procedures.contains(QStringLiteral("Motoröl")), qPrintable(procedures.join(QLatin1Char('|'))));
    QVERIFY2(procedures.contains(QStringLiteral("PÜNKTLICH")), qPrintable(procedures.join(QLatin1Char('|'))));
    // Whole cells are looked up, over both lists, so a code name that has no German is found even
    // if the words named above are right.
    for (const QString& cell : cells + procedures) QVERIFY2(!english_.contains(cell), qPrintable(cell));
    // The history itself stays as it was: translation is only what the windows show.
    QCOMPARE(Entries()[0], ExampleEntryBytes());
  }

  void theEditorIsGerman() {
    LoadList({ExampleEntryBytes()});
    // The editor needs the place of the entry and its bytes. A persistent index keeps pointing at
    // the same entry when rows are added or removed around it.
    Editor().EditEntry(QPersistentModelIndex(History().index(0)), ExampleEntryBytes());
    ExpectGerman(Editor(),
                 {QStringLiteral("Serviceeintrag bearbeiten"), QStringLiteral("Abbrechen"),
                  QStringLiteral("HINZUFÜGEN"), QStringLiteral("FREIE WERKSTATT"), QStringLiteral("BMW-HÄNDLER"),
                  QStringLiteral("ÜBERFÄLLIG"), QStringLiteral("Motoröl"), QStringLiteral("Hauptuntersuchung")});
    // The procedures list keeps the status number in front of the translated word.
    auto* procedures = Find<QTreeWidget>(Editor(), "lvProcedures");
    QVERIFY(procedures->topLevelItemCount() > 0);
    // Expects one digit from 0 to 3, a space and a capital letter, as in "1 PÜNKTLICH". The
    // umlauts are listed because the range A-Z does not contain them.
    QVERIFY2(procedures->topLevelItem(0)->text(3).contains(QRegularExpression(QStringLiteral("^[0-3] [A-ZÄÖÜ]"))),
             qPrintable(procedures->topLevelItem(0)->text(3)));
    for (int i = 0; i < procedures->topLevelItemCount(); ++i) {
      for (int c = 0; c < procedures->columnCount(); ++c) {
        const QString cell = procedures->topLevelItem(i)->text(c);
        // Everything up to the first space is cut off, since a number in front would hide an
        // English word from the lookup: "1 ON TIME" is looked up as "ON TIME".
        QVERIFY2(!english_.contains(cell.section(QLatin1Char(' '), 1)), qPrintable(cell));
      }
    }
  }

  void theEnetWindowIsGerman() {
    // The ENET window is reached by the command in the header bar, so its texts are read in the
    // state in which a user first sees them.
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    ExpectGerman(Connect(), {QStringLiteral("ENET-Verbindung"), QStringLiteral("SUCHEN"),
                             QStringLiteral("Alte Servicedaten löschen"), QStringLiteral("Schließen"),
                             QStringLiteral("Protokoll speichern...")});
  }

  void theInfoWindowIsGerman() {
    ClickHeaderSection(Main(), THeaderSection::InfoHelp);
    // The blanks inside " [i]  Info/Über" are part of the button's text and must match.
    ExpectGerman(Info(), {QStringLiteral("HILFE"), QStringLiteral(" [i]  Info/Über"), QStringLiteral("Tarvelo-Logo")});
  }

  // A screen reader names every control in German, and the header bar's commands by their German
  // captions.
  void everyControlIsNamedInGerman_data() {
    // The window is passed by name, not as a pointer, because the data function runs before the
    // test opens anything.
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << "main";
    QTest::newRow("editor") << "editor";
    QTest::newRow("connect") << "connect";
    QTest::newRow("info") << "info";
  }
  void everyControlIsNamedInGerman() {
    QFETCH(QString, window);
    // The editor needs an entry to edit; the other windows are opened with the same list, so the
    // rows differ only in the window.
    LoadList({ExampleEntryBytes()});
    QWidget* shown = &Main();
    if (window == QStringLiteral("editor")) {
      Editor().EditEntry(QPersistentModelIndex(History().index(0)), ExampleEntryBytes());
      shown = &Editor();
    } else if (window == QStringLiteral("connect")) {
      ClickHeaderSection(Main(), THeaderSection::WriteToCar);
      shown = &Connect();
    } else if (window == QStringLiteral("info")) {
      ClickHeaderSection(Main(), THeaderSection::InfoHelp);
      shown = &Info();
    }
    // A control without a name would slip through the check for English below, as an empty text is
    // no English source. So the names must be there first, and the whole tree is printed when one
    // is lacking.
    const QStringList unnamed = UnnamedControls(*shown);
    QVERIFY2(unnamed.isEmpty(),
             qPrintable(unnamed.join(QStringLiteral(", ")) + QStringLiteral("\n") + AccessibleTreeText(*shown)));
    for (const TAccessibleObject& o : AccessibleObjects(*shown)) {
      // The name and the description are asked of the accessible object itself, which covers parts
      // that are no widgets of their own and so do not appear in VisibleTexts.
      for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description}) {
        const QString text = o.object->text(t).trimmed();
        QVERIFY2(!english_.contains(text),
                 qPrintable(RoleName(o.object->role()) + QStringLiteral(": \"") + text + QLatin1Char('"')));
      }
    }
    if (window == QStringLiteral("main")) {
      QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Find<QWidget>(Main(), "hdrcntrl1"));
      QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Befehle"));
      QStringList commands;
      // The commands are the children of the bar's accessible object, in the order shown. The
      // indexes below count from 0: 3 is "Aus Auto lesen" and 4 is "In Auto schreiben".
      for (int i = 0; i < bar->childCount(); ++i) commands << bar->child(i)->text(QAccessible::Name);
      QCOMPARE(commands, (QStringList{QStringLiteral("Öffnen"), QStringLiteral("Speichern unter"),
                                      QStringLiteral("Leeren"), QStringLiteral("Aus Auto lesen"),
                                      QStringLiteral("In Auto schreiben"), QStringLiteral("Info / Hilfe")}));
      // The description adds the shortcut to the caption, with the key named in German: Strg for
      // Ctrl.
      QCOMPARE(bar->child(4)->text(QAccessible::Description), QStringLiteral("In Auto schreiben (Strg+W)"));
      // "Read from car" is greyed out and says why.
      QVERIFY(bar->child(3)->state().disabled);
      QCOMPARE(bar->child(3)->text(QAccessible::Description),
               QStringLiteral("Nicht verfügbar: Die Servicehistorie der Headunit kann über ENET nicht zurückgelesen "
                              "werden; Tarvelo schreibt sie nur"));
    }
  }

 private:
  // The windows pointed at the simulated car, the sample written into it; the log's lines.
  QStringList WriteTheSample(SimulatedCar& car) {
    // The simulated car has its port once it exists, and the windows take the port from the
    // options they are started with. So the order is car, options, restart, and only then the
    // list, which must go into the restarted windows.
    TAppOptions options = TestOptions();
    options.connect.gatewayPort = car.Port();
    Restart(options);
    LoadList(*SplitHistory(ReadBytes(TARVELO_SOURCE_DIR "/examples/sample.kelta")));
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    Find<QLineEdit>(Connect(), "edtGWIP")->setText(QStringLiteral("127.0.0.1"));
    QTest::mouseClick(Find<QPushButton>(Connect(), "btnStart"), Qt::LeftButton);
    // The click only starts the write. The log is complete, and may be read, after this wait.
    WaitForWrite();
    return Find<QPlainTextEdit>(Connect(), "mmoENET")->toPlainText().split(QLatin1Char('\n'));
  }

 private slots:
  // A write and a refused one, as the ENET window logs them in German.
  void aWriteIsLoggedInGerman() {
    SimulatedCar car;
    QStringList lines = WriteTheSample(car);
    // Just the first six lines have a fixed place; the second is the empty line after the heading.
    // The later ones are looked up wherever they stand.
    QCOMPARE(lines.mid(0, 6),
             (QStringList{QStringLiteral("[ BEGINN ]"), QString(), QStringLiteral("- Verbunden mit 127.0.0.1"),
                          QStringLiteral("- Aktuelle Servicehistorie wird gelöscht..."),
                          QStringLiteral("- Neue Servicehistorie wird geschrieben..."),
                          QStringLiteral("- Schreiben beendet, Headunit wird neu gestartet...")}));
    QVERIFY(lines.contains(QStringLiteral("[ FERTIG ]")));
    QCOMPARE(Find<QProgressBar>(Connect(), "prgWrite")->text(), QStringLiteral("Fertig: 9 von 9 geschrieben"));
    QCOMPARE(car->History(), Entries());  // what the car gets is the same in every language

    // Makes the car refuse service 31 with the code 22, which the log then shows as "7F 31 22".
    // The erase request is the first to meet it, so nothing may be written after that.
    car->SetFaults([] {
      TCarSimFaults f;
      f.nrc = {{0x31, 0x22}};
      return f;
    }());
    QTest::mouseClick(Find<QPushButton>(Connect(), "btnStart"), Qt::LeftButton);
    WaitForWrite();
    // Read anew, since lines holds a copy of the log as it was after the first write.
    lines = Find<QPlainTextEdit>(Connect(), "mmoENET")->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(lines.contains(
        QStringLiteral("FEHLER: Die Headunit hat die Löschanfrage abgelehnt: 7F 31 22 (conditionsNotCorrect)")));
    QVERIFY(lines.contains(
        QStringLiteral("FEHLER: Die alte Servicehistorie wurde nicht gelöscht, daher wurde nichts geschrieben.")));
    QVERIFY(lines.contains(QStringLiteral("[ FEHLER ]")));
    // An error line that kept its English prefix would start with "ERR:"; the expected lines above
    // could be there and one such line besides them.
    for (const QString& line : lines) QVERIFY2(!line.startsWith(QStringLiteral("ERR:")), qPrintable(line));
  }

  // The README's German screenshots: the main window with the sample, the ENET window after a write.
  void screenshot() {
    const QByteArray folder = qgetenv("TARVELO_SCREENSHOT_DIR");
    // Without the folder this is skipped and not failed, so an ordinary run writes no pictures.
    if (folder.isEmpty()) QSKIP("set TARVELO_SCREENSHOT_DIR to a folder to take the README's screenshots");
    SimulatedCar car;
    QVERIFY(WriteTheSample(car).contains(QStringLiteral("[ FERTIG ]")));
    auto* entries = Find<QTreeView>(Main(), "lv1");
    // Selects an entry as a user would, so that the picture also shows its procedures in the
    // second list.
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, RowCenter(entries, 2));
    Find<QLabel>(Main(), "stat1")
        ->setText(QStringLiteral("Status: Datei: sample.kelta"));  // not the build folder's path
    // The environment gives the folder as bytes in the system's encoding, hence fromLocal8Bit.
    // save() returns false for a folder that does not exist, which fails the test.
    QVERIFY(Main().grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/main-window-de.png")));
    QVERIFY(Connect().grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/enet-connection-de.png")));
  }

  // HILFE opens the German guide, which the build makes beside the program.
  void helpOpensTheGermanGuide() {
    ClickHeaderSection(Main(), THeaderSection::InfoHelp);
    // The current folder belongs to the whole process. It is set back right after the click and
    // before the first check, because a failing check returns at once and would leave the later
    // tests in the wrong folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(TARVELO_BINARY_DIR "/ui"));
    QTest::mouseClick(Find<QPushButton>(Info(), "btnHELP"), Qt::LeftButton);
    QDir::setCurrent(before);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0], QUrl::fromLocalFile(QStringLiteral(TARVELO_BINARY_DIR "/ui/tarvelo_help_de.pdf")));
    QVERIFY(QFile::exists(opened[0].toLocalFile()));
  }

  // What the layers below the windows tell the user, in German through the real windows: the
  // error report of a file that cannot be read or written, of a km that is no number, the status
  // of a refused spreadsheet, and the question before a write.
  void aFileThatCannotBeOpenedIsReportedInGerman() {
    // The catalogue has the lower layers' English, so that the checks below could see it.
    QVERIFY(EnglishSentences().contains(QStringLiteral("Cannot open file \"")));
    // This phrase comes from a text that opens with a quoted %1. The quotation mark before the
    // value is too short to be kept as a piece, while the one after it stays at the start of this
    // phrase.
    QVERIFY(EnglishSentences().contains(QStringLiteral("' is not a valid integer value")));
    const QString missing = QDir::toNativeSeparators(QString::fromStdString(Dir().File("fehlt.kelta")));
    // The file must be there at first, or the dialog would not accept its name; passing true below
    // removes it before it is read.
    WriteBytes(Dir().File("fehlt.kelta"), ExampleEntryBytes());
    const TShownBox shown = BoxShownBy([&] { OpenThroughTheDialog(missing, true); });
    // The end of the message is the system's own wording of the error. It is no text of the
    // catalogue, so it stays in English here and ExpectNoEnglishSentence does not object to it.
    QCOMPARE(shown.text, QStringLiteral("Die Datei „") + missing +
                             QStringLiteral("“ kann nicht geöffnet werden. No such file or directory."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    ExpectNoEnglishSentence(shown.text);
  }

  void savingIntoAMissingFolderIsReportedInGerman() {
    LoadList({ExampleEntryBytes()});
    // The folder "weg" is not created, so the file cannot be made in it.
    const QString target = QDir::toNativeSeparators(QString::fromStdString(Dir().File("weg/gespeichert.kelta")));
    // Two watchers wait at once: the one of BoxShownBy for the message box, and the one set here
    // for the file dialog that comes first. The filter on file dialogs keeps them apart.
    const TShownBox shown = BoxShownBy([&] {
      WhenModal(
          [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            AcceptFileDialog(dialog, target);
          },
          10000, [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
      ClickHeaderSection(Main(), THeaderSection::SaveAs);
    });
    QCOMPARE(shown.text, QStringLiteral("Die Datei „") + target +
                             QStringLiteral("“ kann nicht erstellt werden. No such file or directory."));
    ExpectNoEnglishSentence(shown.text);
    QVERIFY(!QFile::exists(target));
  }

  // The types of "Save As" by their German names, and its question about a name that says another
  // type in German too.
  void saveAsSpeaksGerman() {
    // A German user's locale: spreadsheets split CSV at semicolons, which come first.
    const QLocale before;
    // The default locale holds for the whole process, so it is put back below before the first
    // comparison; a failure there would otherwise hand the German locale on to the tests that
    // follow.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LoadList({ExampleEntryBytes()});
    // The name ends in .csv while the type chosen in the dialog is still the first one, the
    // history files. This contradiction is what brings up the question.
    const QString target = QString::fromStdString(Dir().File("auto.csv"));
    QStringList filters;
    QString question;
    WhenModal(
        [&](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          QVERIFY(dialog);
          filters = dialog->nameFilters();
          // Set inside the handler of the dialog, because the question comes up while the dialog
          // is being accepted. It has to be waiting before AcceptFileDialog is called.
          WhenMessageBoxAnswer(QMessageBox::No, [&question](QMessageBox* box) { question = box->text(); });
          AcceptFileDialog(dialog, target);
          // The answer "Nein" leads back into the dialog, which would then stay open and block the
          // test; rejecting it ends the command without a file.
          dialog->reject();
        },
        10000, [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
    ClickHeaderSection(Main(), THeaderSection::SaveAs);
    CancelModalWatchers();
    QLocale::setDefault(before);
    QCOMPARE(filters, (QStringList{"BMW-SERVICEHISTORIE-DATEIEN (*.kelta *.bin)",
                                   "CSV für Tabellenkalkulationen, durch Semikolons getrennt (*.csv)",
                                   "CSV für Tabellenkalkulationen, durch Kommas getrennt (*.csv)",
                                   "JSON-Datei (*.json)", "Serviceheft als PDF (*.pdf)"}));
    QCOMPARE(question,
             QStringLiteral("Der Name auto.csv sagt „CSV für Tabellenkalkulationen“, gewählt ist aber der "
                            "Typ „BMW-SERVICEHISTORIE-DATEIEN“: Die Datei enthielte einen anderen Typ, als "
                            "ihr Name sagt.\n\nAls „CSV für Tabellenkalkulationen, durch Semikolons getrennt“ "
                            "speichern? „Nein“ führt zurück in den Dialog, um den Namen oder den Typ zu "
                            "ändern."));
    QVERIFY(!QFile::exists(target));
  }

  void aKmThatIsNoNumberIsReportedInGerman() {
    Find<QAction>(Main(), "Add1")->trigger();
    Find<QLineEdit>(Editor(), "edtKMStand")->setText(QStringLiteral("12a"));  // pasted past the digits-only typing
    // The workshop, and below it a procedure with its status, fill in the rest of the entry, so
    // that the km is the thing the save complains about.
    QTest::keyClicks(Find<QLineEdit>(Editor(), "edtWorkshopID"), QStringLiteral("W"));
    Find<QComboBox>(Editor(), "cbbProcTYP")->setCurrentIndex(0);
    Find<QComboBox>(Editor(), "cbbPROCStatus")->setCurrentIndex(0);
    QTest::mouseClick(Find<QPushButton>(Editor(), "btnProcADD"), Qt::LeftButton);
    const TShownBox shown =
        BoxShownBy([&] { QTest::mouseClick(Find<QPushButton>(Editor(), "btnSAVE"), Qt::LeftButton); });
    QCOMPARE(shown.text, QStringLiteral("„12a“ ist keine gültige ganze Zahl."));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    ExpectNoEnglishSentence(shown.text);
    // The editor stays open with what was typed, and no entry has reached the history.
    QVERIFY(Editor().isVisible());
    QVERIFY(Entries().empty());
  }

  void anEntryWhoseDateIsNoneIsReportedInGerman() {
    TBuffer entry = ExampleEntryBytes();
    // The first byte is the day. The example entry is of 1.2.2020, so this makes it 31.2.2020, a
    // date that does not exist.
    entry[0] = 31;  // 31.2.2020
    LoadList({entry});
    const TShownBox shown = BoxShownBy([&] { DoubleClickRow(Find<QTreeView>(Main(), "lv1"), 0); });
    QCOMPARE(shown.text, QStringLiteral("„31.2.2020“ ist kein gültiges Datum."));
    ExpectNoEnglishSentence(shown.text);
    // The message takes the place of the editor, which must not open with a date it cannot show.
    QVERIFY(!Editor().isVisible());
  }

  void aRefusedSpreadsheetIsReportedInGermanInTheStatus() {
    const std::string header = "Date,KM,Workshop type code,Workshop ID,Status code,Procedures\n";
    const std::string row = "2020-02-01,1000,1,A1,2,Engine oil (1): ON TIME (1)\n";
    const std::string refused = Dir().File("abgelehnt.csv");
    WriteBytes(refused, BytesOf(header + "2020-02-01,1.000,1,A1,2,Engine oil (1): ON TIME (1)\n" + "2020-02-30," +
                                row.substr(11)));
    QString said;
    WhenMessageBox([&said](QMessageBox* box) { said = box->text(); });
    OpenThroughTheDialog(QString::fromStdString(refused));
    const QString status = Find<QLabel>(Main(), "stat1")->text();
    QCOMPARE(status,
             QStringLiteral("Status: Ungültige Daten: ") + QString::fromStdString(refused) +
                 QStringLiteral(" (Zeile 2: Feld „KM“: „1.000“ ist keine ganze Zahl von 0 bis 4294967295; und 1 "
                                "weitere: tarvelo-cli import nennt sie alle)"));
    ExpectNoEnglishSentence(status);
    // The message lists every refusal, in German too.
    QVERIFY2(said.startsWith(QStringLiteral("Ungültige Daten: ") + QString::fromStdString(refused) +
                             QStringLiteral("\n\nZeile 2: Feld „KM“")),
             qPrintable(said));
    ExpectNoEnglishSentence(said);
    // A refused file brings in nothing, not even in part.
    QVERIFY(Entries().empty());

    // A history file that is none says why, in German.
    const std::string cut = Dir().File("kurz.kelta");
    // An entry's head has 19 bytes. The first 19 zeros are read as one entry without procedures,
    // which leaves a single byte at offset 19: the "1 der 19 Bytes" of the message.
    WriteBytes(cut, TBuffer(20, 0));
    // Emptied so that the comparison below cannot be met by the text of the previous box.
    said.clear();
    WhenMessageBox([&said](QMessageBox* box) { said = box->text(); });
    OpenThroughTheDialog(QString::fromStdString(cut));
    // The first letter is left out because the same sentence appears twice: in the status within
    // brackets as "die 20 Bytes", and in the box at the start of a paragraph as "Die 20 Bytes".
    const QString why = QStringLiteral(
        "ie 20 Bytes der Datei ergeben keine ganzen Einträge: Der Eintrag bei Byte-Offset 19 hat nur 1 der 19 Bytes "
        "eines Eintragskopfes");
    QCOMPARE(Find<QLabel>(Main(), "stat1")->text(), QStringLiteral("Status: Ungültige Daten: ") +
                                                        QString::fromStdString(cut) + QStringLiteral(" (d") + why +
                                                        QStringLiteral(")"));
    QCOMPARE(said, QStringLiteral("Ungültige Daten: ") + QString::fromStdString(cut) + QStringLiteral("\n\nD") + why +
                       QStringLiteral("."));

    // A file that Excel saved in the code page loads, and the status says how it was read.
    const std::string ansi = Dir().File("excel.csv");
    // The byte FC is "ü" in Windows-1252 and cannot occur in valid UTF-8, so the program has to
    // notice that the file is in another encoding. The comma ends the hex escape; a letter from A
    // to F in its place would be read as part of it.
    WriteBytes(ansi, BytesOf(header + "2020-02-01,1000,1,M\xFC,2,Engine oil (1): ON TIME (1)\n"));
    OpenThroughTheDialog(QString::fromStdString(ansi));
    QCOMPARE(Find<QLabel>(Main(), "stat1")->text(),
             QStringLiteral("Status: Datei: ") + QString::fromStdString(ansi) +
                 QStringLiteral(" (als Windows-1252 gelesen, da die Datei kein UTF-8 ist)"));
    QCOMPARE(History().Count(), 1);
  }

  void theQuestionBeforeAWriteListsTheFindingsInGerman() {
    TBuffer future = ExampleEntryBytes();
    // The year is in bytes 2 and 3, the high byte first: 2999 is stored as 0B B7. Day and month
    // stay at 1.2.
    StoreBigEndian16(&future[2], 2999);  // 1.2.2999
    // List numbers run down from the top, so the first of these three is entry 3, the one in the
    // future. The two others are equal, which gives the second finding: entry 1 is the same as
    // entry 2.
    LoadList({future, ExampleEntryBytes(), ExampleEntryBytes()});
    ClickHeaderSection(Main(), THeaderSection::WriteToCar);
    Find<QLineEdit>(Connect(), "edtGWIP")->setText(QStringLiteral("127.0.0.1"));
    QString asked;
    WhenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      asked = box->text();
      // "Nein" ends the command before anything is written, so this test needs no simulated car.
      QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(Connect(), "btnStart"), Qt::LeftButton);
    CancelModalWatchers();
    // The message names the current day, so the expected text is made from LocalToday(), with day
    // and month without leading zeros as in "1.2.2999".
    const QString today = [] {
      const TCalendarDate d = LocalToday();
      return QStringLiteral("%1.%2.%3").arg(d.day).arg(d.month).arg(d.year);
    }();
    QCOMPARE(asked,
             QStringLiteral("Die Historie hat 2 Befunde:\n\nEintrag 3: Der 1.2.2999 liegt nach dem heutigen Tag (") +
                 today +
                 QStringLiteral(").\nEintrag 1: derselbe wie Eintrag 2 (1.2.2020, 1.000 km).\n\nTrotzdem schreiben?"));
    ExpectNoEnglishSentence(asked);

    // With the entries cleared from the screen, it says so first, with the key of "Undo" as the
    // main window has it: the platform's, in German.
    ClickHeaderSection(Main(), THeaderSection::Clear);
    asked.clear();
    WhenMessageBoxAnswer(QMessageBox::No, [&asked](QMessageBox* box) { asked = box->text(); });
    QTest::mouseClick(Find<QPushButton>(Connect(), "btnStart"), Qt::LeftButton);
    // The key is read from the action itself in the form the platform shows, and the question must
    // name the same one; the next line then makes sure that this form is German.
    const QString undoKey = Find<QAction>(Main(), "Undo1")->shortcut().toString(QKeySequence::NativeText);
    QCOMPARE(undoKey, QStringLiteral("Strg+Z"));
    QVERIFY2(asked.startsWith(QStringLiteral("Die Eintragsliste ist auf dem Bildschirm geleert, aber alle Einträge der "
                                             "Historie werden geschrieben; Rückgängig (") +
                              undoKey + QStringLiteral(") im Hauptfenster zeigt sie wieder.\n\nDie Historie hat 2")),
             qPrintable(asked));
  }

  // The offer of changes a program left: German text and buttons; Escape decides later, and the
  // status bar says so in German.
  void theOfferOfLeftChangesIsGerman() {
    const std::string car = Dir().File("auto.kelta");
    WriteBytes(car, ExampleEntryBytes());
    // The folder for recovery files need not exist yet, and writing the file does not show that it
    // would be created.
    QDir().mkpath(RecoveryFolder());
    // Stands for what an ended program left behind: the file it had open, the time, and the
    // entries that were not saved. It has to be in place before StartWith, which makes the program
    // look for it.
    WriteBytes(QDir(RecoveryFolder()).filePath(QStringLiteral("gone.recovery")).toStdString(),
               RecoveryFileBytes({car, "history", "2026-12-11T10:44:46+01:00", {ExampleEntryBytes()}}));
    QString question;
    QStringList buttons;
    WhenModal(
        [&](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          question = box->text();
          // The mnemonic marks are removed, as only the words are compared.
          for (QAbstractButton* button : box->buttons()) buttons << button->text().remove(QLatin1Char('&'));
          QTest::keyClick(box, Qt::Key_Escape);
        },
        10000, [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
    // The watcher was set first because the offer belongs to the start. It may come only once
    // events are handled, so the next line waits for the question instead of checking it once.
    StartWith(QString());
    QTRY_VERIFY(!question.isEmpty());
    QVERIFY2(question.startsWith(QStringLiteral("Tarvelo wurde beendet, ohne die Änderungen an ")),
             qPrintable(question));
    QVERIFY2(question.endsWith(QStringLiteral("„Später entscheiden“ (oder Escape) bewahrt sie für den nächsten Start "
                                              "auf; nur „Löschen“ löscht sie.")),
             qPrintable(question));
    ExpectNoEnglishSentence(question);
    // The order of the buttons depends on the platform's style, so both lists are compared sorted.
    buttons.sort();
    QCOMPARE(buttons,
             (QStringList{QStringLiteral("Ja"), QStringLiteral("Löschen"), QStringLiteral("Später entscheiden")}));
    QTRY_VERIFY(
        Find<QLabel>(Main(), "stat1")
            ->text()
            .startsWith(QStringLiteral("Status: Änderungen an auto.kelta noch nicht wiederhergestellt (beim nächsten "
                                       "Start wieder angeboten); aufbewahrt in ")));
    // Deciding later must not restore anything: the list stays empty.
    QVERIFY(Entries().empty());
  }

  // Qt's own words come from Qt's German catalogue: the buttons of a question.
  void questionsHaveGermanButtons() {
    LoadList({ExampleEntryBytes()});
    Editor().EditEntry(QPersistentModelIndex(History().index(0)), ExampleEntryBytes());
    // The changed km gives the editor something to lose; without a change, EditNew would have no
    // reason to ask.
    Find<QLineEdit>(Editor(), "edtKMStand")->setText(QStringLiteral("1"));
    QStringList buttons;
    QString question;
    // EditNew does not return while its question is open. The timer fires in the event loop that
    // the question runs, finds it as the active modal window, reads it and closes it.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Without a box the question stays empty, and the check after EditNew reports the failure
      // instead of a crash here.
      if (!box) return;
      question = box->text();
      for (QAbstractButton* button : box->buttons()) buttons << button->text().remove(QLatin1Char('&'));
      box->button(QMessageBox::No)->click();
    });
    Editor().EditNew();
    QVERIFY2(question.startsWith(QStringLiteral("Der Eintrag im Editor hat Änderungen")), qPrintable(question));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
  }
};

// The class with its Q_OBJECT is declared in a .cpp file, so the code that moc makes for it has to
// be included below, after the class, for the test slots to be found.
TARVELO_QT_TEST_MAIN(TestLanguage)
#include "ui_language_test.moc"
