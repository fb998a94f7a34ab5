#pragma once
// The row a list's keyboard is on, told to assistive technology whenever the list gets the
// keyboard. Qt tells a screen reader first which cell is current and then that the list itself has
// the focus, and the reader speaks what was focused last: only the list's name, never the row (and
// in a list of one row, where Down moves nowhere, that row was never heard). Once the list has the
// keyboard, its current cell is focused again, from the event loop, after Qt's own events.

class QAbstractItemView;

void AnnounceCurrentRowOnFocus(QAbstractItemView* list);
