#pragma once
// What a screen reader says when a write to the car ends, in the program's language: "Complete: 9
// of 9 written", or "Error: " and the error lines of the write's block of the log without their
// "ERR: " (what went wrong, and what the head unit holds after it). The progress bar carries the
// same text as its description.

#include <QStringList>

// blockLines: the log lines of the write, from its "[ BEGIN ]" on.
QString WriteOutcomeText(bool complete, int written, int total, const QStringList& blockLines);
