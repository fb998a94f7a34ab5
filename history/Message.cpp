/*
 * Turns a message value into text for one language. MessageTextIn first renders each argument
 * through ArgumentText, then Say fetches the language's form of the id and FillArguments puts the
 * rendered arguments in. An argument that is itself a phrase or a row of messages goes back
 * through MessageTextIn, so nested parts are said in the same language. The language object is
 * handed down by reference through the whole recursion, and nothing here changes it.
 */
#include "history/Message.h"

namespace {

std::string Say(TMessageId id, const std::vector<std::string>& args, const TMessageLanguage& language) {
  return FillArguments(language.form(MessageForm(id)), args);
}

std::string EntryNameText(const TEntryName& entry, const TMessageLanguage& language) {
  const std::string number = "#" + std::to_string(entry.number);
  if (entry.date.empty()) return number;
  return Say(TMessageId::EntryWithDate, {number, entry.date}, language);
}

// "#9 to #8, #6 and #4 to #1".
std::string EntryNumbersText(const TEntryNumbers& entries, const TMessageLanguage& language) {
  std::vector<std::string> runs;
  for (const TNumberRun& run : NumberRuns(entries.numbers)) {
    runs.push_back(run.first == run.last
                       ? "#" + std::to_string(run.first)
                       : Say(TMessageId::EntryRun, {std::to_string(run.first), std::to_string(run.last)}, language));
  }
  // An empty list gives an empty text and a single run stands alone; the joining form below needs
  // two parts.
  if (runs.size() < 2) return runs.empty() ? std::string() : runs.front();
  std::string first;
  // For the runs "#9 to #8", "#6" and "#4 to #1", first becomes "#9 to #8, #6" and the last run is
  // left for %2.
  for (std::size_t r = 0; r + 1 < runs.size(); ++r) first += (r > 0 ? ", " : "") + runs[r];
  return Say(TMessageId::EntriesLastAnd, {first, runs.back()}, language);
}

std::string ArgumentText(const TMessageArg& arg, const TMessageLanguage& language) {
  struct TVisitor {
    const TMessageLanguage& language;
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(const TEntryName& entry) const { return EntryNameText(entry, language); }
    std::string operator()(const TEntryNumbers& entries) const { return EntryNumbersText(entries, language); }
    // The phrase is said without arguments, so a %1 in its form would stay in the text as written.
    std::string operator()(const TPhrase& phrase) const { return MessageTextIn(TMessage{phrase.id, {}}, language); }
    std::string operator()(const TGroupedNumber& number) const { return language.groupedNumber(number.value); }
    std::string operator()(const TMessageLine& line) const { return MessageTextIn(line, language); }
  };
  return std::visit(TVisitor{language}, arg);
}

}  // namespace

std::string GroupedNumberText(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: 1234567 gets one at i = 1 (6
    // left) and at i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::vector<TNumberRun> NumberRuns(const std::vector<std::size_t>& numbers) {
  std::vector<TNumberRun> runs;
  for (std::size_t i = 0; i < numbers.size();) {
    // The test for > 0 in the loop keeps 0 - 1 from wrapping round to the largest std::size_t.
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j] > 0 && numbers[j + 1] == numbers[j] - 1) ++j;
    runs.push_back({numbers[i], numbers[j]});
    i = j + 1;
  }
  return runs;
}

std::string FillArguments(const std::string& form, const std::vector<std::string>& args) {
  std::string text;
  text.reserve(form.size());
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(form[i + 1] - '1');
      // A number without an argument falls through: its '%' is copied below and its digit on the
      // next turn.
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

const TMessageLanguage& EnglishLanguage() {
  static const TMessageLanguage english{[](const TMessageForm& form) { return std::string(form.english); },
                                        [](std::uint64_t value) { return GroupedNumberText(value); }};
  return english;
}

std::string MessageTextIn(const TMessage& message, const TMessageLanguage& language) {
  std::vector<std::string> args;
  args.reserve(message.args.size());
  for (const TMessageArg& arg : message.args) args.push_back(ArgumentText(arg, language));
  return Say(message.id, args, language);
}

std::string MessageTextIn(const TMessageLine& line, const TMessageLanguage& language) {
  std::string text;
  for (const TMessage& message : line) text += MessageTextIn(message, language);
  return text;
}

std::string EnglishText(const TMessage& message) { return MessageTextIn(message, EnglishLanguage()); }

std::string EnglishText(const TMessageLine& line) { return MessageTextIn(line, EnglishLanguage()); }
