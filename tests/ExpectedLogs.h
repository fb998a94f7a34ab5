#pragma once
// The log of a write that every request went through, as the ENET window and tarvelo-cli print it.
#include <string>
#include <vector>

inline std::vector<std::string> CompleteWriteLog(bool erase, const std::string& host = "127.0.0.1") {
  std::vector<std::string> lines = {"[ BEGIN ]", "", "- Connected to " + host};
  if (erase) lines.push_back("- Erasing current service history...");
  lines.push_back("- Writing new service history...");
  lines.push_back("- Finished writing, restarting Headunit...");
  // Without the erase, the log says that the new entries follow the old ones in the head unit.
  if (!erase) lines.push_back("- Without the erase, the head unit keeps its old entries before the new ones.");
  for (const char* line : {"", "[ COMPLETE ]", ""}) lines.push_back(line);
  return lines;
}
