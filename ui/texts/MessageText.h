#pragma once
// The messages of the layers below the windows (history/Message.h) in the program's language: the
// catalogue's English form through Qt's translation (its context and text are the source), with
// the arguments said in the same language. Without a translation installed, the text is the
// catalogue's English, byte for byte as tarvelo-cli prints it.

#include <QString>

#include "history/Message.h"

QString MessageText(const TMessage& message);
QString MessageText(const TMessageLine& line);  // the messages one after the other
