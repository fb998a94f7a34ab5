#include "ui/texts/MessageText.h"

#include <QCoreApplication>
#include <QLocale>

#include "ui/texts/Language.h"

namespace {

// The program's language as the messages' one renderer takes it: Qt's translation of each form,
// thousands grouped as the language writes them ("79,300", "79.300"). UTF-8 carries every
// character there and back.
const TMessageLanguage& ProgramLanguage() {
  static const TMessageLanguage language{
      [](const TMessageForm& form) { return QCoreApplication::translate(form.context, form.english).toStdString(); },
      [](std::uint64_t value) {
        if (CurrentLanguage() == TLanguage::English) return GroupedNumberText(value);
        return QLocale(QLocale::German).toString(static_cast<qulonglong>(value)).toStdString();
      }};
  return language;
}

}  // namespace

QString MessageText(const TMessage& message) {
  return QString::fromStdString(MessageTextIn(message, ProgramLanguage()));
}

QString MessageText(const TMessageLine& line) { return QString::fromStdString(MessageTextIn(line, ProgramLanguage())); }
