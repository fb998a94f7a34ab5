#pragma once
// The recovery file: a list the user changed and has not saved, kept beside the program's run so
// that a crash, a kill or a power cut does not take the changes with it. A short head of text
// lines, then the list as a history file's bytes:
//
//   TARVELO RECOVERY 1
//   file=/home/me/car.kelta        the list's file ("\" and line ends escaped as \\ and \n), or empty
//   form=csv-semicolon             how "Save" writes that file back, or empty
//   filestate=35 1765446286123     the file as the list last read or wrote it (a text the desktop
//                                  program gives, to see whether the file changed since); the line
//                                  is left out when there is none, as older recovery files do
//   saved=2026-12-11T10:44:46+01:00
//   entries=9
//   (an empty line)
//   <the entries, back to back, index 0 first>
//
// Reading refuses anything that does not add up (a head cut short, a count that the bytes do not
// give), so a recovery file is taken whole or not at all.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "history/HistoryList.h"
#include "history/Message.h"

struct TRecovery {
  std::string file;     // UTF-8
  std::string form;     // a name the desktop program gives the file's form
  std::string savedAt;  // when the list was kept, as ISO 8601 text
  THistoryList entries;
  std::string fileState = {};  // empty: not known
  friend bool operator==(const TRecovery&, const TRecovery&) = default;
};

TBuffer RecoveryFileBytes(const TRecovery& recovery);

// The recovery the bytes hold, or why they hold none: the id of a reason (a phrase of the
// catalogue: RecoveryNotRecovery, RecoveryHeadCut, RecoveryEntriesBroken).
struct TRecoveryRead {
  std::optional<TRecovery> recovery;
  TMessageId problem = TMessageId::RecoveryNotRecovery;
};
TRecoveryRead ReadRecoveryFile(std::span<const uint8_t> bytes);
