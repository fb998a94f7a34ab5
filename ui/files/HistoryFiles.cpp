#include "ui/files/HistoryFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <span>

#include "history/FileIo.h"
#include "history/HistoryFile.h"

namespace {

// The dialogs speak the main window's words (its part of the translation).
QString Tr(const char* english) { return QCoreApplication::translate("TFMain", english); }

QString HistoryFilter() { return Tr(QT_TRANSLATE_NOOP("TFMain", "BMW SERVICE HISTORY FILES (*.kelta *.bin)")); }
QString AllFilesFilter() { return Tr(QT_TRANSLATE_NOOP("TFMain", "All files (*)")); }
QString CsvFilter() { return Tr(QT_TRANSLATE_NOOP("TFMain", "CSV for spreadsheets (*.csv)")); }
QString CsvCommaFilter() {
  return Tr(QT_TRANSLATE_NOOP("TFMain", "CSV for spreadsheets, separated by commas (*.csv)"));
}
QString CsvSemicolonFilter() {
  return Tr(QT_TRANSLATE_NOOP("TFMain", "CSV for spreadsheets, separated by semicolons (*.csv)"));
}
QString JsonFilter() { return Tr(QT_TRANSLATE_NOOP("TFMain", "JSON (*.json)")); }
QString ServiceBookFilter() { return Tr(QT_TRANSLATE_NOOP("TFMain", "PDF service book (*.pdf)")); }

QString ChosenPath(const QFileDialog& dialog) { return QDir::toNativeSeparators(dialog.selectedFiles().first()); }

QString SuffixOf(TFileKind kind) {
  const std::string_view suffix = DefaultSuffix(kind);
  return QString::fromLatin1(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

// The position among types of the list's form: the same kind, format and separator; a CSV of
// another separator (tabs) the first CSV; no form, or none of these, the history file's.
std::size_t TypeOfForm(const std::vector<TSaveType>& types, const std::optional<TSaveType>& form) {
  if (!form) return 0;
  const auto sameKind = [&form](const TSaveType& type) {
    return type.kind == form->kind && (type.kind != TSaveType::Kind::Exchange || type.exchange == form->exchange);
  };
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (sameKind(types[i]) && types[i].options.csvSeparator == form->options.csvSeparator) return i;
  }
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (sameKind(types[i])) return i;
  }
  return 0;
}

}  // namespace

std::vector<TSaveType> SaveTypes(const QLocale& locale) {
  using Kind = TSaveType::Kind;
  const QString decimalPoint = locale.decimalPoint();
  const char localeSeparator =
      CsvSeparatorForDecimalPoint(decimalPoint.isEmpty() ? U'.' : decimalPoint.at(0).unicode());
  const TSaveType comma = ExchangeFileType(TExchangeFormat::Csv, kCsvComma);
  const TSaveType semicolon = ExchangeFileType(TExchangeFormat::Csv, kCsvSemicolon);
  std::vector<TSaveType> types{HistoryFileType()};
  types.push_back(localeSeparator == kCsvSemicolon ? semicolon : comma);
  types.push_back(localeSeparator == kCsvSemicolon ? comma : semicolon);
  types.push_back(ExchangeFileType(TExchangeFormat::Json, kCsvComma));
  types.push_back({ServiceBookFilter(), SuffixOf(TFileKind::ServiceBook), Kind::ServiceBook, {}, {}});
  return types;
}

TSaveType HistoryFileType() {
  return {HistoryFilter(), SuffixOf(TFileKind::HistoryFile), TSaveType::Kind::HistoryFile, {}, {}};
}

TSaveType ExchangeFileType(TExchangeFormat format, char csvSeparator) {
  if (format == TExchangeFormat::Json) {
    return {JsonFilter(), SuffixOf(TFileKind::Json), TSaveType::Kind::Exchange, TExchangeFormat::Json, {}};
  }
  const QString filter = csvSeparator == kCsvSemicolon ? CsvSemicolonFilter()
                         : csvSeparator == kCsvComma   ? CsvCommaFilter()
                                                       : CsvFilter();
  return {filter, SuffixOf(TFileKind::Csv), TSaveType::Kind::Exchange, TExchangeFormat::Csv, {csvSeparator}};
}

QString AskOpenHistoryPath(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("OpenHistoryFile"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // History files first; spreadsheets and JSON as `tarvelo-cli export` writes them.
  dialog.setNameFilters({HistoryFilter(), CsvFilter(), JsonFilter(), AllFilesFilter()});
  dialog.selectNameFilter(HistoryFilter());
  dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return ChosenPath(dialog);
}

std::optional<TSaveChoice> AskSaveHistoryPath(QWidget* parent, const QLocale& locale, const TSaveStart& start) {
  QFileDialog dialog(parent, Tr(QT_TRANSLATE_NOOP("TFMain", "Save BMW Service History File")));
  dialog.setObjectName(QStringLiteral("SaveHistoryFile"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const std::vector<TSaveType> types = SaveTypes(locale);
  QStringList filters;
  for (const TSaveType& type : types) filters << type.filter;
  dialog.setNameFilters(filters);
  const TSaveType& proposed = types[TypeOfForm(types, start.form)];
  dialog.selectNameFilter(proposed.filter);
  dialog.setDirectory(start.folder);
  dialog.setDefaultSuffix(proposed.defaultSuffix);
  if (!start.name.isEmpty()) dialog.selectFile(start.name);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &types, &start](const QString& filter) {
    for (const TSaveType& type : types) {
      if (type.filter != filter) continue;
      dialog.setDefaultSuffix(type.defaultSuffix);
      // The proposed name, still as proposed, follows the type: "car.kelta" becomes "car.pdf", so
      // that a service book is never written under the history file's name.
      const QStringList chosen = dialog.selectedFiles();
      const QString base = QFileInfo(start.name).completeBaseName();
      if (!start.name.isEmpty() && chosen.size() == 1 && QFileInfo(chosen.first()).completeBaseName() == base) {
        dialog.selectFile(base + QLatin1Char('.') + type.defaultSuffix);
      }
    }
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The type chosen in the dialog decides what is written, whatever the name ends with.
  const QString filter = dialog.selectedNameFilter();
  for (const TSaveType& type : types) {
    if (type.filter == filter) return TSaveChoice{ChosenPath(dialog), type};
  }
  return TSaveChoice{ChosenPath(dialog), types.front()};
}

QString AskSavePath(QWidget* parent, const QString& name, const QString& title, const QString& filter,
                    const QString& suffix) {
  QFileDialog dialog(parent, title);
  dialog.setObjectName(name);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setDirectory(QDir::currentPath());
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return ChosenPath(dialog);
}

std::optional<TMessageLine> SaveHistoryAs(const std::string& path, const THistoryList& entries, const TSaveType& type) {
  if (type.kind != TSaveType::Kind::Exchange) return SaveHistoryFile(path, entries);
  const std::string text = ExportHistory(entries, type.exchange, type.options);
  return SaveFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
