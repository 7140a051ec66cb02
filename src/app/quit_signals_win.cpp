#include "app/quit_signals.h"

// Windows ends a GUI program through its window messages (the end of the
// session reaches Qt's session handling), never by these signals.
QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
}

QuitSignals::~QuitSignals() = default;

void QuitSignals::_received()
{
}
