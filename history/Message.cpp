#include "history/Message.h"

namespace {

std::string EntryNameText(const TEntryName& entry) {
  std::string text = "#" + std::to_string(entry.number);
  if (!entry.date.empty()) text += " (" + entry.date + ")";
  return text;
}

std::string EntryNumbersText(const TEntryNumbers& entries) {
  const std::vector<TNumberRun> runs = NumberRuns(entries.numbers);
  std::string text;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (r > 0) text += r + 1 == runs.size() ? " and " : ", ";
    text += "#" + std::to_string(runs[r].first);
    if (runs[r].last != runs[r].first) text += " to #" + std::to_string(runs[r].last);
  }
  return text;
}

std::string ArgumentText(const TMessageArg& arg) {
  struct TVisitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(const TEntryName& entry) const { return EntryNameText(entry); }
    std::string operator()(const TEntryNumbers& entries) const { return EntryNumbersText(entries); }
    std::string operator()(const TPhrase& phrase) const { return EnglishText(TMessage{phrase.id, {}}); }
    std::string operator()(const TGroupedNumber& number) const { return GroupedNumberText(number.value); }
    std::string operator()(const TMessageLine& line) const { return EnglishText(line); }
  };
  return std::visit(TVisitor{}, arg);
}

}  // namespace

std::string GroupedNumberText(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::vector<TNumberRun> NumberRuns(const std::vector<std::size_t>& numbers) {
  std::vector<TNumberRun> runs;
  for (std::size_t i = 0; i < numbers.size();) {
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

std::string EnglishText(const TMessage& message) {
  std::vector<std::string> args;
  args.reserve(message.args.size());
  for (const TMessageArg& arg : message.args) args.push_back(ArgumentText(arg));
  return FillArguments(MessageForm(message.id).english, args);
}

std::string EnglishText(const TMessageLine& line) {
  std::string text;
  for (const TMessage& message : line) text += EnglishText(message);
  return text;
}
