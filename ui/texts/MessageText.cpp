#include "ui/texts/MessageText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include "ui/texts/Language.h"

namespace {

QString Tr(const char* source) { return QCoreApplication::translate("Message", source); }

// "79,300" as the program's language writes thousands ("79.300" in German).
QString GroupedNumberText(std::uint64_t value) {
  if (CurrentLanguage() == TLanguage::English) return QString::fromStdString(::GroupedNumberText(value));
  return QLocale(QLocale::German).toString(static_cast<qulonglong>(value));
}

QString EntryNameText(const TEntryName& entry) {
  const QString number = QStringLiteral("#") + QString::number(entry.number);
  if (entry.date.empty()) return number;
  return Tr(QT_TRANSLATE_NOOP("Message", "%1 (%2)")).arg(number, QString::fromStdString(entry.date));
}

// "#9 to #8, #6 and #4 to #1".
QString EntryNumbersText(const TEntryNumbers& entries) {
  QStringList runs;
  for (const TNumberRun& run : NumberRuns(entries.numbers)) {
    runs << (run.first == run.last ? QStringLiteral("#%1").arg(run.first)
                                   : Tr(QT_TRANSLATE_NOOP("Message", "#%1 to #%2")).arg(run.first).arg(run.last));
  }
  if (runs.size() < 2) return runs.join(QString());
  const QString last = runs.takeLast();
  return Tr(QT_TRANSLATE_NOOP("Message", "%1 and %2")).arg(runs.join(QStringLiteral(", ")), last);
}

QString ArgumentText(const TMessageArg& arg) {
  struct TVisitor {
    QString operator()(const std::string& text) const { return QString::fromStdString(text); }
    QString operator()(std::int64_t number) const { return QString::number(number); }
    QString operator()(const TEntryName& entry) const { return EntryNameText(entry); }
    QString operator()(const TEntryNumbers& entries) const { return EntryNumbersText(entries); }
    QString operator()(const TPhrase& phrase) const { return MessageText(TMessage{phrase.id, {}}); }
    QString operator()(const TGroupedNumber& number) const { return GroupedNumberText(number.value); }
    QString operator()(const TMessageLine& line) const { return MessageText(line); }
  };
  return std::visit(TVisitor{}, arg);
}

}  // namespace

QString MessageText(const TMessage& message) {
  const TMessageForm& form = MessageForm(message.id);
  // The arguments go in by history's one rule (one pass: an argument that holds "%2" stays as it
  // is); UTF-8 carries every character there and back.
  std::vector<std::string> args;
  args.reserve(message.args.size());
  for (const TMessageArg& arg : message.args) args.push_back(ArgumentText(arg).toStdString());
  return QString::fromStdString(
      FillArguments(QCoreApplication::translate(form.context, form.english).toStdString(), args));
}

QString MessageText(const TMessageLine& line) {
  QString text;
  for (const TMessage& message : line) text += MessageText(message);
  return text;
}
