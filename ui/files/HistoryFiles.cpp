#include "ui/files/HistoryFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

#include "exchange/HistoryExchange.h"
#include "ui/platform/MessageBoxes.h"

namespace {

// The dialogs speak the main window's words (its part of the translation).
QString Tr(const char* english) { return QCoreApplication::translate("TFMain", english); }

QString AllFilesFilter() { return Tr(QT_TRANSLATE_NOOP("TFMain", "All files (*)")); }

// Qt's own question before its dialog replaces a file, in Qt's own translation: asked here in its
// place when the name written is not the one the dialog saw.
constexpr const char* kQtReplaceQuestion = "%1 already exists.\nDo you want to replace it?";

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString ChosenPath(const QString& path) { return QDir::toNativeSeparators(path); }

TFileType TypeOf(TFileForm form) { return FileTypeOf(form).value_or(kFileTypes[0]); }

// "Save As"'s dialog. What it writes (the form, and the name with its extension) is settled when
// the user accepts a name, while the dialog is still open: a name that says another type is asked
// about there, and the question before a file is replaced names the file that would be.
class TSaveAsDialog : public QFileDialog {
 public:
  TSaveAsDialog(QWidget* parent, const QLocale& locale, const TSaveStart& start)
      : QFileDialog(parent, Tr(QT_TRANSLATE_NOOP("TFMain", "Save BMW Service History File"))),
        forms_(SaveAsForms(locale)),
        startName_(start.name) {
    setObjectName(QStringLiteral("SaveHistoryFile"));
    // Qt's own dialog on every platform: a native one asks its question about replacing a file,
    // and closes, before the program sees the name.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (TFileForm form : forms_) filters << FilterOf(TypeOf(form));
    setNameFilters(filters);
    const TFileForm proposed = forms_[ProposedType(start.form)];
    selectNameFilter(FilterOf(TypeOf(proposed)));
    setDirectory(start.folder);
    setDefaultSuffix(Text(TypeOf(proposed).defaultSuffix));
    if (!start.name.isEmpty()) selectFile(start.name);
    connect(this, &QFileDialog::filterSelected, this, &TSaveAsDialog::TypeChosen);
  }

  // After an accepted dialog: what to write where.
  TSaveChoice Choice() const { return {ChosenPath(path_), form_}; }

  void accept() override {
    TFileForm form = SelectedForm();
    // A name without an extension gets the type's, also when the type was chosen by the program.
    setDefaultSuffix(Text(TypeOf(form).defaultSuffix));
    const QStringList files = selectedFiles();
    // A folder, "..", or nothing to save: the dialog's own business.
    if (files.size() != 1 || QFileInfo(files.first()).isDir()) {
      QFileDialog::accept();
      return;
    }
    const QString typed = files.first();
    if (const std::optional<TFileType> named = OtherKindNamed(typed.toStdString(), form)) {
      const TFileForm instead = FirstOfKind(named->form.kind);
      if (!AskYesNo(Tr(QT_TRANSLATE_NOOP("TFMain",
                                         "The name %1 says \"%2\", but the type chosen is \"%3\": the file would hold "
                                         "another type than its name says.\n\nSave it as \"%4\"? \"No\" goes back "
                                         "to the dialog to change the name or the type."))
                        .arg(QFileInfo(typed).fileName(), Tr(named->name), Tr(TypeOf(form).name),
                             Tr(TypeOf(instead).name)))) {
        return;
      }
      form = instead;
    }
    form_ = form;
    path_ = QString::fromStdString(PathWithSuffixOf(typed.toStdString(), form));
    if (path_ == typed) {
      QFileDialog::accept();  // its checks, and its question before it replaces a file
      return;
    }
    if (QFileInfo::exists(path_) &&
        QMessageBox::warning(
            this, windowTitle(),
            QCoreApplication::translate("QFileDialog", kQtReplaceQuestion).arg(QFileInfo(path_).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    QDialog::accept();
  }

 private:
  // The position among the types of the list's form: the same form; a CSV of another separator
  // (tabs) the first CSV; no form, or none of these, the history file's.
  std::size_t ProposedType(const std::optional<TFileForm>& form) const {
    if (!form) return 0;
    for (std::size_t i = 0; i < forms_.size(); ++i) {
      if (forms_[i] == *form) return i;
    }
    for (std::size_t i = 0; i < forms_.size(); ++i) {
      if (forms_[i].kind == form->kind) return i;
    }
    return 0;
  }

  TFileForm FirstOfKind(TFileForm::Kind kind) const {
    for (TFileForm form : forms_) {
      if (form.kind == kind) return form;
    }
    return forms_.front();
  }

  TFileForm SelectedForm() const {
    const QString filter = selectedNameFilter();
    for (TFileForm form : forms_) {
      if (FilterOf(TypeOf(form)) == filter) return form;
    }
    return forms_.front();
  }

  void TypeChosen(const QString& filter) {
    for (TFileForm form : forms_) {
      const TFileType type = TypeOf(form);
      if (FilterOf(type) != filter) continue;
      const QString suffix = Text(type.defaultSuffix);
      setDefaultSuffix(suffix);
      // The proposed name, still as proposed, follows the type: "car.kelta" becomes "car.pdf", so
      // that a service book is never written under the history file's name.
      const QStringList chosen = selectedFiles();
      const QString base = QFileInfo(startName_).completeBaseName();
      if (!startName_.isEmpty() && chosen.size() == 1 && QFileInfo(chosen.first()).completeBaseName() == base) {
        selectFile(base + QLatin1Char('.') + suffix);
      }
    }
  }

  std::vector<TFileForm> forms_;
  QString startName_;
  TFileForm form_;
  QString path_;
};

}  // namespace

std::vector<TFileForm> SaveAsForms(const QLocale& locale) {
  const QString decimalPoint = locale.decimalPoint();
  const char localeSeparator =
      CsvSeparatorForDecimalPoint(decimalPoint.isEmpty() ? U'.' : decimalPoint.at(0).unicode());
  std::vector<TFileForm> forms;
  for (const TFileType& type : kFileTypes) {
    if (type.saves) forms.push_back(type.form);
  }
  // The locale's CSV before the other one.
  const auto localeCsv = std::find(forms.begin(), forms.end(), TFileForm{TFileForm::Kind::Csv, localeSeparator});
  const auto firstCsv =
      std::find_if(forms.begin(), forms.end(), [](TFileForm form) { return form.kind == TFileForm::Kind::Csv; });
  if (localeCsv != forms.end() && firstCsv != forms.end()) std::rotate(firstCsv, localeCsv, localeCsv + 1);
  return forms;
}

QString FilterOf(const TFileType& type) {
  QStringList patterns;
  for (std::string_view suffix : type.suffixes) {
    if (!suffix.empty()) patterns << QStringLiteral("*.") + Text(suffix);
  }
  return Tr(type.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString AskOpenHistoryPath(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("OpenHistoryFile"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // History files first; spreadsheets and JSON as `tarvelo-cli export` writes them.
  QStringList filters;
  for (const TFileType& type : kFileTypes) {
    if (type.opens) filters << FilterOf(type);
  }
  dialog.setNameFilters(filters << AllFilesFilter());
  dialog.selectNameFilter(filters.first());
  dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return ChosenPath(dialog.selectedFiles().first());
}

std::optional<TSaveChoice> AskSaveHistoryPath(QWidget* parent, const QLocale& locale, const TSaveStart& start) {
  TSaveAsDialog dialog(parent, locale, start);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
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
  return ChosenPath(dialog.selectedFiles().first());
}
