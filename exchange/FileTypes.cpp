#include "exchange/FileTypes.h"

#include <algorithm>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view lower) {
  return a.size() == lower.size() && std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x) == y;
         });
}

}  // namespace

std::string_view DefaultSuffix(TFileKind kind) {
  for (const TFileType& type : kFileTypes) {
    if (type.kind == kind && type.saves) return type.suffix;
  }
  return {};
}

std::optional<TFileType> FileTypeOfPath(std::string_view path) {
  // The extension of the last name of the path: "a.b/c" has none, ".csv" alone is a hidden name.
  const std::size_t name = path.find_last_of("/\\");
  const std::string_view last = name == std::string_view::npos ? path : path.substr(name + 1);
  const std::size_t dot = last.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view suffix = last.substr(dot + 1);
  for (const TFileType& type : kFileTypes) {
    if (SameIgnoringCase(suffix, type.suffix)) return type;
  }
  return std::nullopt;
}
