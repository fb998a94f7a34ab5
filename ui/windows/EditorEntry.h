#pragma once
// The entry as the editor holds it, and its rules, as pure functions (tested directly): the
// procedure rows, the fields as the user left them, what "OK" refuses, the fields "OK" stores, and
// why an entry cannot be shown. The window (uEditor) only reads its controls into TEditorFields and
// shows what these return.

#include <QDate>
#include <QtGlobal>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "history/ServiceRecord.h"

// The message of "OK" with a field left empty: five lines, CR LF between them.
inline constexpr const char* kInvalidDataMessage = QT_TRANSLATE_NOOP(
    "TFEditor", "INVALID DATA\r\nPlease check input parameters:\r\n> KM Stand\r\n> WorkshopID\r\n> Procedures done");

// One row of the procedures list. "#" is the number the row got when it was added or loaded (rows
// are not numbered again after a delete); status is the code as loaded or chosen.
struct TProcedureRow {
  int number = 0;
  uint8_t type = 0;
  uint8_t status = 0;
  friend bool operator==(const TProcedureRow&, const TProcedureRow&) = default;
};

// What the fields hold: the texts as typed and the lists' positions (-1: nothing chosen). Two
// equal values are the same form, so a use of the editor has changes when its fields differ from
// what they were when it began.
struct TEditorFields {
  QString dateText;           // the date field's text, as typed
  std::optional<QDate> date;  // its date, when the text is one of the calendar
  QString km, workshopID;
  int workshopType = -1, serviceStatus = -1;
  std::vector<TProcedureRow> procedures;
  friend bool operator==(const TEditorFields&, const TEditorFields&) = default;
};

// Why the editor refuses what it holds, and how it says so: in a message (no icon) or in the error
// report, with the keyboard then on the field to correct.
struct TEntryRefusal {
  enum class Shown { Message, ErrorReport };
  enum class Field { None, Date, KM, WorkshopID };
  QString text;
  Shown shown = Shown::Message;
  Field focus = Field::None;
  friend bool operator==(const TEntryRefusal&, const TEntryRefusal&) = default;
};

// "OK"'s checks before the entry is stored, in this order: a km, workshop ID or procedures left
// empty (the five-line message), a date that is no date of the calendar, a workshop ID with a
// character the code page cannot hold. nullopt: the fields may be stored. Nothing is ever stored in
// place of what the user typed.
std::optional<TEntryRefusal> RefusalOfFields(const TEditorFields& fields);

// The entry's fields as "OK" stores them (StoreEntry): the date, the km text read as an integer,
// the lists' positions as codes (no choice: 255 for the workshop type, 0 for the service status),
// each procedure with its stored status. A km text that is no integer (pasted) is refused for the
// error report. For fields that passed RefusalOfFields.
std::variant<TServiceFields, TEntryRefusal> EntryOfFields(const TEditorFields& fields);

// Why the editor cannot show the entry rec, in the error report's words: a stored date that is no
// date of the calendar, or one outside the date picker's range first..last. Empty when it can: an
// entry without procedures loads nothing at all, so its date is not looked at.
QString RefusalToShow(const TBuffer& rec, QDate first, QDate last);

// The rows of rec's procedures, numbered from 1.
std::vector<TProcedureRow> ProcedureRowsOf(const TBuffer& rec);

// The row "ADD" appends after rows rows, for the positions chosen in the procedure type and status
// lists: numbered rows + 1, its code mapped from the type's position, status position + 1. nullopt
// when either list has no choice.
std::optional<TProcedureRow> ProcedureToAdd(std::size_t rows, int typePosition, int statusPosition);
