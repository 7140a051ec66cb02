#include "build_config.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(BuildConfig::appName));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::appVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(BuildConfig::appId));

    QWidget window;
    window.setWindowTitle(QStringLiteral("KORVEL Notes"));
    window.resize(450, 650);
    window.show();
    return app.exec();
}
