#pragma once
// The folder where the program keeps what must outlive a window or a crash: the logs of the writes
// to cars and the recovery files of unsaved lists. The user's data folder of the platform
// (~/.local/share/Tarvelo on Linux, %APPDATA%\Tarvelo on Windows), or the folder TARVELO_DATA_DIR
// names (a portable install, the tests).

#include <QString>

QString UserDataFolder();
