#pragma once
// The program's own accessible interfaces, for assistive technology (screen readers over AT-SPI on
// Linux, UI Automation on Windows), where Qt's would not tell what a control is or does:
//   - the main window's header bar: a tool bar of pressable commands (ui/windows/HeaderBarAccessible);
//   - the info window's link: a link that can be pressed (ui/windows/LinkLabel), and its logo an animation;
//   - an announcer (ui/platform/Announcer): a notification, named by what it says;
//   - every one-line edit: its whole text, read as one run (ui/platform/LineEditAccessible);
//   - a window that is a plain QWidget (the editor, the ENET window, the info window): a window
//     named by its caption, where Qt would present a nameless part of another window ("filler").
// Installed once, after the application object is made and before any window is.

void InstallAccessibleFactory();
