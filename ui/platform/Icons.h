#pragma once
// The program's icons, drawn by code on a grid of 24 x 24, at whatever size and screen scale they
// are shown (sharp at 150 % and 200 %): the six header sections and the popup commands. The
// editor's "Delete" shares the main window's.

#include <QIcon>

enum class TIconId { Open, SaveAs, Clear, ReadFromCar, WriteToCar, InfoHelp, Add, Edit, Delete, Application };

inline constexpr int kIconSize = 24;

QIcon TarveloIcon(TIconId id);
