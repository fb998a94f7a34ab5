/*
 * Checks the editor's form, turns it into a service entry, and turns a stored record back into
 * rows for display. On the way in, RefusalOfFields runs first and EntryOfFields converts what
 * passed it. On the way out, RefusalToShow tells whether a record's date can be displayed, and
 * ProcedureRowsOf lists its procedures. The functions share no state: refusals come back as values
 * holding translated text, so the caller decides how to show them.
 */
#include "ui/windows/EditorEntry.h"

#include <QCoreApplication>

#include "history/CodePage.h"
#include "history/CodeTables.h"
#include "history/RecordTexts.h"
#include "history/TarveloError.h"
#include "history/TextParsing.h"
#include "ui/texts/MessageText.h"

namespace {

// The editor's words (its part of the translation).
QString Tr(const char* english) { return QCoreApplication::translate("TFEditor", english); }

}  // namespace

std::optional<TEntryRefusal> RefusalOfFields(const TEditorFields& fields) {
  using Field = TEntryRefusal::Field;
  // No field gets the focus here, because one message covers all three and does not tell which is
  // empty.
  if (fields.km.isEmpty() || fields.workshopID.isEmpty() || fields.procedures.empty()) {
    return TEntryRefusal{Tr(kInvalidDataMessage), TEntryRefusal::Shown::Message, Field::None};
  }
  if (!fields.date) {
    return TEntryRefusal{
        Tr(QT_TRANSLATE_NOOP("TFEditor", "The DATE %1 is not a date of the calendar. Please correct it."))
            .arg(fields.dateText),
        TEntryRefusal::Shown::Message, Field::Date};
  }
  if (const std::optional<std::string> refused = FirstCharacterOutsideCodePage(fields.workshopID.toStdString())) {
    return TEntryRefusal{Tr(QT_TRANSLATE_NOOP("TFEditor", "The workshop ID cannot hold the character %1."))
                             .arg(QString::fromStdString(*refused)),
                         TEntryRefusal::Shown::Message, Field::WorkshopID};
  }
  return std::nullopt;
}

std::variant<TServiceFields, TEntryRefusal> EntryOfFields(const TEditorFields& fields) {
  // The km field takes digits only as typed; a paste can still bring anything.
  const std::variant<uint32_t, TMessage> km = ReadIntegerText(fields.km.toStdString());
  if (const TMessage* problem = std::get_if<TMessage>(&km)) {
    return TEntryRefusal{MessageText(*problem), TEntryRefusal::Shown::ErrorReport, TEntryRefusal::Field::KM};
  }
  // Without a date, the null QDate would give day, month and year 0; RefusalOfFields has to turn
  // that case away beforehand.
  const QDate date = fields.date.value_or(QDate());
  TServiceFields entry;
  entry.day = static_cast<uint8_t>(date.day());
  entry.month = static_cast<uint8_t>(date.month());
  entry.year = static_cast<uint16_t>(date.year());
  entry.km = std::get<uint32_t>(km);
  entry.workshopType = WorkshopTypeCode(fields.workshopType);
  entry.workshopID = fields.workshopID.toStdString();
  entry.serviceStatus = ServiceStatusCode(fields.serviceStatus);
  for (const TProcedureRow& p : fields.procedures)
    entry.procedures.push_back({p.type, StoredProcedureStatus(p.status)});
  return entry;
}

QString RefusalToShow(const TBuffer& rec, QDate first, QDate last) {
  // The form check comes first, since the count and date are read out of the record's bytes. A
  // malformed record also gives the empty answer, and ProcedureRowsOf then yields no rows for it.
  if (!IsWellFormedRecord(rec) || ProcCount(rec) == 0) return {};
  const std::string dateText = DateText(rec);
  if (!IsCalendarDate(Day(rec), Month(rec), Year(rec))) {
    // Called only for the exception, whose message becomes the answer; the parsed result is
    // dropped.
    try {
      ParseDateText(dateText);  // says why in the words every date field uses
    } catch (const ETarveloError& e) {
      return MessageText(e.Message());
    }
  }
  const QDate stored(Year(rec), Month(rec), Day(rec));
  // Both ends belong to the range: a date equal to first or last is accepted.
  if (stored < first || stored > last) {
    return Tr(QT_TRANSLATE_NOOP("TFEditor", "The date %1 is outside the range of the date picker (%2 to %3)"))
        .arg(QString::fromStdString(dateText), first.toString(QStringLiteral("d.M.yyyy")),
             last.toString(QStringLiteral("d.M.yyyy")));
  }
  return {};
}

std::vector<TProcedureRow> ProcedureRowsOf(const TBuffer& rec) {
  std::vector<TProcedureRow> rows;
  if (!IsWellFormedRecord(rec)) return rows;
  for (std::size_t i = 0; i < ProcCount(rec); ++i) {
    rows.push_back({static_cast<int>(i + 1), ProcTYP(rec, i), ProcStatus(rec, i)});
  }
  return rows;
}

std::optional<TProcedureRow> ProcedureToAdd(std::size_t rows, int typePosition, int statusPosition) {
  if (typePosition < 0 || statusPosition < 0) return std::nullopt;
  // With 3 rows and status position 0, the new row gets number 4 and status 1. The number follows
  // the row count, so after a delete it can equal that of a remaining row.
  return TProcedureRow{static_cast<int>(rows) + 1, ProcedureCodeFromListPosition(typePosition),
                       static_cast<uint8_t>(statusPosition + 1)};
}
