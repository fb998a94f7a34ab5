/*
 * Writes a recovery to bytes and reads it back, as a text head closed by an empty line and then
 * the joined history entries. The writer and the reader must keep the same keys in the same order,
 * since the reader walks the head once, front to back. Text values are escaped on the way out so
 * that each stays on its own line. The reader gives back either a complete recovery or the message
 * id of a refusal.
 */
#include "history/RecoveryFile.h"

#include <charconv>
#include <string_view>

#include "history/HistoryFile.h"

namespace {

constexpr std::string_view kMagic = "TARVELO RECOVERY 1";
constexpr std::string_view kFileKey = "file=";
constexpr std::string_view kFormKey = "form=";
constexpr std::string_view kFileStateKey = "filestate=";
constexpr std::string_view kSavedKey = "saved=";
constexpr std::string_view kEntriesKey = "entries=";

// A value on one line: the path of a file may hold a line end.
std::string Escaped(std::string_view value) {
  std::string text;
  for (char c : value) {
    // The backslash is doubled so that a backslash followed by the letter n in a value, written as
    // \\n, is not read back as a line end.
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\n') {
      text += "\\n";
    } else {
      text += c;
    }
  }
  return text;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      value += text[i];
      continue;
    }
    // Steps onto the character after the backslash. A text that ends in a lone backslash is
    // refused, as is any escape other than the two that Escaped writes.
    if (++i == text.size()) return std::nullopt;
    if (text[i] == '\\') {
      value += '\\';
    } else if (text[i] == 'n') {
      value += '\n';
    } else {
      return std::nullopt;
    }
  }
  return value;
}

// Walks the head line by line.
class THeadReader {
 public:
  explicit THeadReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::string_view> Line() {
    const std::size_t end = rest_.find('\n');
    // Text without a closing line end does not count as a line, so a head cut in mid-line is
    // refused and not read as a shorter value.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return line;
  }

  // The value of the next line, which must begin with key.
  std::optional<std::string_view> Value(std::string_view key) {
    const std::optional<std::string_view> line = Line();
    if (!line || !line->starts_with(key)) return std::nullopt;
    return line->substr(key.size());
  }

  // The value of the next line when it begins with key (the line is then taken); else nothing is taken.
  std::optional<std::string_view> OptionalValue(std::string_view key) {
    // Peeks before taking: when the head lacks this line, the line that is there stays in place
    // for the next Value call.
    if (!rest_.starts_with(key)) return std::nullopt;
    return Value(key);
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace

TBuffer RecoveryFileBytes(const TRecovery& recovery) {
  std::string head(kMagic);
  head += "\n";
  head += std::string(kFileKey) + Escaped(recovery.file) + "\n";
  head += std::string(kFormKey) + Escaped(recovery.form) + "\n";
  if (!recovery.fileState.empty()) head += std::string(kFileStateKey) + Escaped(recovery.fileState) + "\n";
  head += std::string(kSavedKey) + Escaped(recovery.savedAt) + "\n";
  head += std::string(kEntriesKey) + std::to_string(recovery.entries.size()) + "\n\n";
  TBuffer bytes(head.begin(), head.end());
  const TBuffer entries = JoinHistory(recovery.entries);
  bytes.insert(bytes.end(), entries.begin(), entries.end());
  return bytes;
}

TRecoveryRead ReadRecoveryFile(std::span<const uint8_t> bytes) {
  THeadReader head(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const std::optional<std::string_view> magic = head.Line();
  if (!magic || *magic != kMagic) return {std::nullopt, TMessageId::RecoveryNotRecovery};
  const std::optional<std::string_view> file = head.Value(kFileKey);
  const std::optional<std::string_view> form = head.Value(kFormKey);
  const std::optional<std::string_view> fileState = head.OptionalValue(kFileStateKey);
  const std::optional<std::string_view> saved = head.Value(kSavedKey);
  const std::optional<std::string_view> count = head.Value(kEntriesKey);
  const std::optional<std::string_view> blank = head.Line();
  if (!file || !form || !saved || !count || !blank || !blank->empty())
    return {std::nullopt, TMessageId::RecoveryHeadCut};
  TRecovery recovery;
  std::optional<std::string> path = Unescaped(*file), formName = Unescaped(*form), savedAt = Unescaped(*saved);
  std::size_t entries = 0;
  const auto [end, error] = std::from_chars(count->data(), count->data() + count->size(), entries);
  // from_chars stops at the first non-digit and still reports success, so "9x" yields 9 with end
  // before the x; comparing end refuses it.
  if (!path || !formName || !savedAt || error != std::errc() || end != count->data() + count->size() ||
      count->empty()) {
    return {std::nullopt, TMessageId::RecoveryHeadCut};
  }
  recovery.file = std::move(*path);
  recovery.form = std::move(*formName);
  recovery.savedAt = std::move(*savedAt);
  if (fileState) {
    std::optional<std::string> state = Unescaped(*fileState);
    if (!state) return {std::nullopt, TMessageId::RecoveryHeadCut};
    recovery.fileState = std::move(*state);
  }
  // The entries are binary and may hold line-end bytes, so from here on the rest is taken as a
  // whole and not through Line.
  const std::string_view rest = head.Rest();
  const std::span<const uint8_t> list(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
  if (entries == 0) {
    // A list the user emptied: nothing may follow.
    if (!list.empty()) return {std::nullopt, TMessageId::RecoveryEntriesBroken};
    // Success is told by recovery being set; problem is merely value-initialised here and gives no
    // reason.
    return {std::move(recovery), {}};
  }
  std::optional<THistoryList> split = SplitHistory(list);
  // The count from the head catches a list cut exactly between two entries, which could still
  // split cleanly: entries=9 followed by 8 whole entries is refused.
  if (!split || split->size() != entries) return {std::nullopt, TMessageId::RecoveryEntriesBroken};
  recovery.entries = std::move(*split);
  return {std::move(recovery), {}};
}
