/*
 * Answers each AppProcess query from QCoreApplication, so name and version are what main set; exit
 * asks the event loop to end.
 */
#include "platform/app_process_qt.h"

#include <QCoreApplication>

QString QtAppProcess::applicationName() const
{
    return QCoreApplication::applicationName();
}

QString QtAppProcess::applicationVersion() const
{
    return QCoreApplication::applicationVersion();
}

QString QtAppProcess::executablePath() const
{
    return QCoreApplication::applicationFilePath();
}

void QtAppProcess::exit(int code)
{
    QCoreApplication::exit(code);
}
