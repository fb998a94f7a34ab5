#pragma once
// How a file stands on disk, to tell later whether something else changed it: its size and the
// time it was last written, as one text ("35 1765446286123": bytes, then milliseconds since
// 1970 UTC). Two states are the same file unchanged when their texts are equal.

#include <QDateTime>
#include <QString>

// The state of the file at path now; empty when there is no such file.
QString FileStateOf(const QString& path);

// When the file of a state was last written (invalid for an empty or unknown state).
QDateTime FileStateTime(const QString& state);
