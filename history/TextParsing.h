#pragma once
// Turning the editor's texts back into numbers and dates. Both raise ETarveloError with the text
// the user sees when the text is not what it must be.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "history/Message.h"

// A decimal integer of digits only, no sign, no spaces, at most 4294967295.
// Throws ETarveloError "'<text>' is not a valid integer value".
uint32_t ParseIntegerText(std::string_view text);
// The same as a value: the number, or why the text is none ("'<text>' is not a valid integer value").
std::variant<uint32_t, TMessage> ReadIntegerText(std::string_view text);

struct TCalendarDate {
  int day = 0;
  int month = 0;
  int year = 0;
  friend bool operator==(const TCalendarDate&, const TCalendarDate&) = default;
};

// A date written day, month, year with "." between them ("1.2.2020", "01.02.2020"), a real
// calendar date in the years 1 to 9999. The year is taken as written: "1.2.20" is the year 20.
// Throws ETarveloError "'<text>' is not a valid date".
TCalendarDate ParseDateText(std::string_view text);

// A date as people type it into a date field: day, month and year with "." between them, the day
// and the month in one or two digits ("1.6.2024", "01.06.2024"), or the eight digits alone
// ("01062024"); the year always in four digits, so that no century is guessed. Spaces around the
// text are ignored. nullopt for anything else, and for a day that the month does not have.
std::optional<TCalendarDate> ReadTypedDate(std::string_view text);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// True for a real calendar date in the years 1 to 9999, the dates the editor takes.
bool IsCalendarDate(int day, int month, int year);
