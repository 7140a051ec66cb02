// The floor that bench_startup compares the program with: a bare Qt Widgets
// window of the main window's size, centred on the screen like it, shown as
// soon as the application exists.

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    const QSize size(450, 650);
    window.resize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen->availableGeometry()));
    window.show();
    return app.exec();
}
