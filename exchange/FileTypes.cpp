/*
 * Looks up names and forms in kFileTypes and turns one into the other: a path into the row its
 * extension names, a form into its row, its record text or a name to save under. Nothing is stored
 * between calls. The lookups walk the table from the top and stop at the first match, so the row
 * order decides wherever rows share an extension.
 */
#include "exchange/FileTypes.h"

#include <algorithm>

namespace {

// Folds only A to Z, and only in a, so lower must already be in lower case as the table's suffixes
// are.
bool SameIgnoringCase(std::string_view a, std::string_view lower) {
  return a.size() == lower.size() && std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x) == y;
         });
}

// The extension of the last name of the path, without its dot: "a.b/c" has none, and ".csv" alone
// is a hidden name, not an extension.
std::optional<std::string_view> SuffixOfPath(std::string_view path) {
  const std::size_t name = path.find_last_of("/\\");
  const std::string_view last = name == std::string_view::npos ? path : path.substr(name + 1);
  const std::size_t dot = last.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return last.substr(dot + 1);
}

}  // namespace

std::optional<TFileType> FileTypeOfPath(std::string_view path) {
  const std::optional<std::string_view> suffix = SuffixOfPath(path);
  // "car." gives an empty suffix and "car" none at all; both end here without a type.
  if (!suffix || suffix->empty()) return std::nullopt;
  for (const TFileType& type : kFileTypes) {
    for (std::string_view listed : type.suffixes) {
      if (!listed.empty() && SameIgnoringCase(*suffix, listed)) return type;
    }
  }
  return std::nullopt;
}

TFileForm FormToOpen(std::string_view path) {
  const std::optional<TFileType> type = FileTypeOfPath(path);
  // A row that does not open counts like an unknown extension: "book.pdf" comes back as the
  // default form, a history file.
  return type && type->opens ? type->form : TFileForm{};
}

std::optional<TFileType> FileTypeOf(TFileForm form) {
  for (const TFileType& type : kFileTypes) {
    // Compares the separator along with the kind, so {Csv, 0} and {Csv, kCsvTab} find different
    // rows.
    if (type.form == form) return type;
  }
  return std::nullopt;
}

std::string_view FormRecord(TFileForm form) {
  const std::optional<TFileType> type = FileTypeOf(form);
  return type ? type->record : std::string_view();
}

std::optional<TFileForm> FormOfRecord(std::string_view record) {
  // Rows that are never a list's file hold an empty record, so an empty text would match the first
  // of those.
  if (record.empty()) return std::nullopt;
  for (const TFileType& type : kFileTypes) {
    if (type.record == record) return type.form;
  }
  return std::nullopt;
}

std::string PathWithSuffixOf(std::string_view path, TFileForm form) {
  const std::optional<TFileType> named = FileTypeOfPath(path);
  // Compares kinds, not whole forms: ".csv" names the row with separator 0, which differs from a
  // semicolon form, yet "car.csv" must stay as given.
  if (named && named->form.kind == form.kind) return std::string(path);
  const std::optional<TFileType> type = FileTypeOf(form);
  if (!type) return std::string(path);
  std::string withSuffix(path);
  // "car." is "car" with a dot typed too many: it gets the extension after that dot.
  if (withSuffix.empty() || withSuffix.back() != '.') withSuffix += '.';
  return withSuffix + std::string(type->defaultSuffix);
}

std::optional<TFileType> OtherKindNamed(std::string_view path, TFileForm form) {
  const std::optional<TFileType> named = FileTypeOfPath(path);
  if (!named || named->form.kind == form.kind) return std::nullopt;
  return named;
}
