#pragma once
// The one error type that the core raises towards the user: a file that cannot be read or
// created, a text that is not a valid integer or date, an import it refuses. It carries what
// happened as a message (history/Message.h); what() is the message's English, which tarvelo-cli
// prints through ErrorReportText, and the desktop program's error report says the message in the
// program's language.

#include <stdexcept>
#include <string>

#include "history/Message.h"

class ETarveloError : public std::runtime_error {
 public:
  explicit ETarveloError(TMessageLine message)
      : std::runtime_error(EnglishText(message)), message_(std::move(message)) {}
  explicit ETarveloError(TMessage message) : ETarveloError(TMessageLine{std::move(message)}) {}
  const TMessageLine& Message() const { return message_; }

 private:
  TMessageLine message_;
};

// The text as the error report shows it: a full stop is appended when the code of the last
// character is above that of "." (so "...file." and "...1.2" stay as they are, "...directory"
// gets one).
std::string ErrorReportText(const std::string& text);
