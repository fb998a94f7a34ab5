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

// Each %n of form replaced by its argument in one pass: an argument that holds "%2" (a path, a
// host as typed) stays as it is.
QString FillArguments(const QString& form, const QStringList& args) {
  QString text;
  text.reserve(form.size());
  for (qsizetype i = 0; i < form.size(); ++i) {
    if (form[i] == QLatin1Char('%') && i + 1 < form.size() && form[i + 1] >= QLatin1Char('1') &&
        form[i + 1] <= QLatin1Char('9')) {
      const qsizetype n = form[i + 1].unicode() - '1';
      if (n < args.size()) {
        text += args[n];
        ++i;
        continue;
      }
    }
    text += form[i];
  }
  return text;
}

}  // namespace

QString MessageText(const TMessage& message) {
  const TMessageForm& form = MessageForm(message.id);
  QStringList args;
  for (const TMessageArg& arg : message.args) args << ArgumentText(arg);
  return FillArguments(QCoreApplication::translate(form.context, form.english), args);
}

QString MessageText(const TMessageLine& line) {
  QString text;
  for (const TMessage& message : line) text += MessageText(message);
  return text;
}
