#pragma once
// A list's context menu from the keyboard: the menu key, and Shift+F10 (the other key Windows and
// GNOME have for it), open the menu at the list's current row with its first enabled command
// active. A screen reader announces a menu by its active command: a menu that opens with none
// active is not heard at all. The mouse's right click still opens it where it points, through the
// list's customContextMenuRequested.

class QAbstractItemView;
class QMenu;

void OpenContextMenuByKeyboard(QAbstractItemView* list, QMenu* menu);
