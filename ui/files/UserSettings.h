#pragma once
// What the desktop program remembers between runs, so that the user goes on where they worked: the
// folder of the last file opened or saved, and the gateway address the last write went to. Nothing
// else: no entry, no list, no log (unsaved lists and write logs live in the user's data folder,
// ui/files/UserDataFolder). Kept as a small text file in the platform's place for settings
// (~/.config/Tarvelo/Tarvelo.ini on Linux, %APPDATA%\Tarvelo\Tarvelo.ini on Windows), written at
// once on each change; `tarvelo --reset-settings` forgets it all, as deleting the file does.

#include <QString>
#include <memory>

class QSettings;

class TUserSettings {
 public:
  // The settings kept in file (an INI file); empty: DefaultSettingsFile().
  explicit TUserSettings(const QString& file = {});
  ~TUserSettings();
  TUserSettings(const TUserSettings&) = delete;
  TUserSettings& operator=(const TUserSettings&) = delete;

  QString File() const;

  // Empty when nothing is remembered.
  QString LastFolder() const;
  void SetLastFolder(const QString& folder);
  QString GatewayAddress() const;
  void SetGatewayAddress(const QString& address);

  // Forgets everything: the file goes. True when nothing is left of it.
  bool Forget();

 private:
  std::unique_ptr<QSettings> settings_;
};

// The platform's place for the program's settings file.
QString DefaultSettingsFile();
