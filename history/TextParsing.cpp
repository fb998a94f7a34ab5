/*
 * Turns typed text into numbers and dates through one digit parser that answers nullopt on
 * failure; its callers pass that on as a message value, an exception or an empty optional. Both
 * date readers split the text at its dots, convert the three parts and finish with the same
 * calendar check, so they differ in the spellings they let through and in how they report failure.
 */
#include "history/TextParsing.h"

#include <limits>
#include <optional>
#include <string>

#include "history/TarveloError.h"

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// Leading zeros do no harm: "007" gives 7.
std::optional<uint32_t> ParseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit, so value is at most 4294967295 when the next one is added and the
    // 64-bit sum cannot overflow. "4294967296" is turned away at its last digit.
    if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace

std::variant<uint32_t, TMessage> ReadIntegerText(std::string_view text) {
  if (auto value = ParseDigits(text)) return *value;
  return TMessage{TMessageId::NotAnInteger, {std::string(text)}};
}

uint32_t ParseIntegerText(std::string_view text) {
  std::variant<uint32_t, TMessage> read = ReadIntegerText(text);
  if (const TMessage* problem = std::get_if<TMessage>(&read)) throw ETarveloError(*problem);
  return std::get<uint32_t>(read);
}

// 1900 divides by 100 but not by 400 and is no leap year; 2000 is one.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table unchecked, so it must be 1 to 12. IsCalendarDate tests that before
  // it calls here.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsCalendarDate(int day, int month, int year) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysInMonth(year, month);
}

std::optional<TCalendarDate> ReadTypedDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string_view day, month, year;
  const std::size_t first = text.find('.');
  if (first == std::string_view::npos) {
    constexpr std::size_t kDigitsOnly = 8;  // DDMMYYYY
    if (text.size() != kDigitsOnly) return std::nullopt;
    day = text.substr(0, 2);
    month = text.substr(2, 2);
    year = text.substr(4);
  } else {
    const std::size_t second = text.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    day = text.substr(0, first);
    month = text.substr(first + 1, second - first - 1);
    year = text.substr(second + 1);
  }
  if (day.empty() || day.size() > 2 || month.empty() || month.size() > 2 || year.size() != 4) return std::nullopt;
  const auto d = ParseDigits(day), m = ParseDigits(month), y = ParseDigits(year);
  if (!d || !m || !y) return std::nullopt;
  const TCalendarDate date{static_cast<int>(*d), static_cast<int>(*m), static_cast<int>(*y)};
  if (!IsCalendarDate(date.day, date.month, date.year)) return std::nullopt;
  return date;
}

TCalendarDate ParseDateText(std::string_view text) {
  const auto invalid = [&] { return ETarveloError(TMessage{TMessageId::NotADate, {std::string(text)}}); };
  const std::size_t first = text.find('.');
  // Without a first dot, npos is carried over, so the one test below covers both missing dots.
  const std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
  if (second == std::string_view::npos) throw invalid();
  // Unlike ReadTypedDate, this trims nothing and sets no lengths: "001.2.2020" passes, " 1.2.2020"
  // does not.
  const auto day = ParseDigits(text.substr(0, first));
  const auto month = ParseDigits(text.substr(first + 1, second - first - 1));
  const auto year = ParseDigits(text.substr(second + 1));
  if (!day || !month || !year) throw invalid();
  if (*year > kLastYear || *month > 12 || *day > 31) throw invalid();  // before the narrowing below
  const TCalendarDate date{static_cast<int>(*day), static_cast<int>(*month), static_cast<int>(*year)};
  if (!IsCalendarDate(date.day, date.month, date.year)) throw invalid();
  return date;
}
