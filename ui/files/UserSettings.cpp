#include "ui/files/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

const QString kLastFolderKey = QStringLiteral("files/lastFolder");
const QString kGatewayAddressKey = QStringLiteral("enet/gatewayAddress");

}  // namespace

QString DefaultSettingsFile() {
  // An INI file on every platform (not the Windows registry), so that "delete the file" is the
  // same advice everywhere.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo"))
      .fileName();
}

TUserSettings::TUserSettings(const QString& file)
    : settings_(std::make_unique<QSettings>(file.isEmpty() ? DefaultSettingsFile() : file, QSettings::IniFormat)) {}

TUserSettings::~TUserSettings() = default;

QString TUserSettings::File() const { return settings_->fileName(); }

QString TUserSettings::LastFolder() const { return settings_->value(kLastFolderKey).toString(); }

void TUserSettings::SetLastFolder(const QString& folder) {
  if (folder == LastFolder()) return;
  settings_->setValue(kLastFolderKey, folder);
  // Written now: a program that is killed later still remembers it.
  settings_->sync();
}

QString TUserSettings::GatewayAddress() const { return settings_->value(kGatewayAddressKey).toString(); }

void TUserSettings::SetGatewayAddress(const QString& address) {
  if (address == GatewayAddress()) return;
  settings_->setValue(kGatewayAddressKey, address);
  settings_->sync();
}

bool TUserSettings::Forget() {
  settings_->clear();
  settings_->sync();
  const QString file = settings_->fileName();
  return !QFile::exists(file) || QFile::remove(file);
}
