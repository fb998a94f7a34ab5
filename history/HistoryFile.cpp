/*
 * Turns the bytes of a history file into a list of entries and back, and reports why a load or
 * save failed. Nothing in the bytes marks where an entry ends, so each walk reads the procedure
 * count in an entry's head to find the next one. Loading reads the whole file, runs the optional
 * callback, then hands the bytes to a parser; failures come back in the load's outcome and
 * messages. Saving joins the entries in memory before the file is touched.
 */
#include "history/HistoryFile.h"

#include <cerrno>
#include <new>
#include <system_error>

#include "history/FileIo.h"
#include "history/TarveloError.h"

std::optional<TMessage> WhyNoHistory(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return TMessage{TMessageId::NoHistoryEmpty, {}};
  const TGroupedNumber total{bytes.size()};
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    const std::size_t remaining = bytes.size() - offset;
    // The head must be whole before its count byte is read, or the read could pass the end of the
    // bytes.
    if (remaining < kRecordHeadSize) {
      return TMessage{TMessageId::NoHistoryHeadCut,
                      {total, TGroupedNumber{offset}, static_cast<std::int64_t>(remaining)}};
    }
    const uint8_t procedures = bytes[offset + kOffProcCount];
    const std::size_t size = RecordSize(procedures);
    // With 60 bytes, a first entry of 2 procedures takes 19 + 16 = 35 and leaves 25; a second with
    // 1 procedure needs 27, so it is reported at offset 35.
    if (remaining < size) {
      return TMessage{TMessageId::NoHistoryEntryCut,
                      {total, TGroupedNumber{offset}, static_cast<std::int64_t>(procedures), TGroupedNumber{size},
                       TGroupedNumber{remaining}}};
    }
    offset += size;
  }
  return std::nullopt;
}

// Must accept exactly the bytes for which WhyNoHistory gives no reason: LoadHistoryFile takes a
// failed split without a reason as memory running out.
std::optional<std::size_t> CountHistoryEntries(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  std::size_t count = 0;
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    const std::size_t remaining = bytes.size() - offset;
    if (remaining < kRecordHeadSize) return std::nullopt;
    const std::size_t size = RecordSize(bytes[offset + kOffProcCount]);
    if (remaining < size) return std::nullopt;
    offset += size;
    ++count;
  }
  return count;
}

std::optional<THistoryList> SplitHistory(std::span<const uint8_t> bytes) {
  // Walk the offsets first, so that bytes which do not split cost no copies at all, and the list
  // is allocated once.
  const std::optional<std::size_t> count = CountHistoryEntries(bytes);
  if (!count) return std::nullopt;
  try {
    THistoryList list;
    list.reserve(*count);
    std::size_t offset = 0;
    while (offset < bytes.size()) {
      // Needs no bounds checks, since CountHistoryEntries has already walked these same bytes to
      // their end.
      const std::size_t size = RecordSize(bytes[offset + kOffProcCount]);
      list.emplace_back(bytes.begin() + offset, bytes.begin() + offset + size);
      offset += size;
    }
    return list;
  } catch (const std::bad_alloc&) {
    // A file of many small entries needs far more memory as a list than as bytes. Without it the
    // split fails as a whole, like bytes that do not add up: the caller's list stays as it was.
    return std::nullopt;
  }
}

// Entry sizes are not compared with their procedure counts: one that disagrees would shift every
// later entry when the file is split. An empty list gives no bytes, which SplitHistory refuses.
TBuffer JoinHistory(const THistoryList& list) {
  std::size_t total = 0;
  for (const TBuffer& entry : list) total += entry.size();
  TBuffer bytes;
  bytes.reserve(total);
  for (const TBuffer& entry : list) bytes.insert(bytes.end(), entry.begin(), entry.end());
  return bytes;
}

void WriteHistoryFile(const std::string& path, const THistoryList& list) {
  TBuffer bytes;
  try {
    bytes = JoinHistory(list);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an ETarveloError, the one type SaveHistoryFile catches.
    throw CannotCreateFileError(path, std::error_code(ENOMEM, std::generic_category()).message());
  }
  WriteFileAtomically(path, bytes);
}

std::optional<TMessageLine> SaveHistoryFile(const std::string& path, const THistoryList& list) {
  try {
    WriteHistoryFile(path, list);
  } catch (const ETarveloError& e) {
    return e.Message();
  }
  return std::nullopt;
}

std::string THistoryLoad::ProblemText() const { return EnglishText(problem); }

std::string THistoryLoad::Message() const {
  if (outcome == Outcome::Unreadable) return ErrorReportText(ProblemText());
  // "Invalid data: <path> (the file is empty)", as the main window's status bar says it.
  if (outcome == Outcome::InvalidData && !why.empty()) return ProblemText() + " (" + EnglishText(why) + ")";
  return ProblemText();
}

THistoryLoad LoadHistoryFileAs(const std::string& path, const THistoryParser& parse,
                               const std::function<void()>& afterRead) {
  THistoryLoad load;
  TBuffer bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const ETarveloError& e) {
    load.outcome = THistoryLoad::Outcome::Unreadable;
    load.problem = e.Message();
    return load;
  }
  // Calling an empty std::function would throw, hence the test. Whatever the callback itself
  // throws reaches the caller.
  if (afterRead) afterRead();
  try {
    // Assigned only when parse returns, so a refused file leaves the entries empty.
    load.entries = parse(bytes);
  } catch (const ETarveloError& e) {
    load.outcome = THistoryLoad::Outcome::InvalidData;
    load.problem = e.Message();
  } catch (const std::bad_alloc&) {
    load.outcome = THistoryLoad::Outcome::InvalidData;
    load.problem = {{TMessageId::TooBigForMemory, {}}};
  }
  return load;
}

THistoryLoad LoadHistoryFile(const std::string& path, const std::function<void()>& afterRead) {
  TMessageLine why;
  // A parser can only return a list or throw one problem, so the detailed reason leaves through
  // the captured why.
  const auto split = [&path, &why](std::span<const uint8_t> bytes) {
    std::optional<THistoryList> entries = SplitHistory(bytes);
    if (!entries) {
      // Bytes that split and still gave no list ran out of memory on the way.
      why = {WhyNoHistory(bytes).value_or(TMessage{TMessageId::TooBigForMemory, {}})};
      throw ETarveloError(TMessage{TMessageId::InvalidData, {path}});
    }
    return std::move(*entries);
  };
  THistoryLoad load = LoadHistoryFileAs(path, split, afterRead);
  if (load.outcome == THistoryLoad::Outcome::InvalidData) load.why = std::move(why);
  return load;
}
