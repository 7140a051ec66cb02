// Renders every screen, sheet and dialog of the program to PNG files, in the
// light and the dark theme and in every language, at the window's minimum
// size, for looking the program over without clicking through it. Runs on
// the offscreen platform against an in-process test server with its fixture;
// touches no user settings and no credential store.
//
//     korvel-screenshots <output folder> [language...]

#include "core/l10n/app_localizations.h"
#include "screen_support/screen_tour.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

// The offscreen platform draws no window frames: a dialog that the desktop
// decorates gets a plain title bar with its title, so that the picture shows
// what the user reads.
void drawDialog(QPixmap &picture, const QWidget *window, QWidget *dialog)
{
    QPainter painter(&picture);
    const QPoint at = dialog->geometry().topLeft() - window->geometry().topLeft();
    const bool decorated = dialog->windowType() != Qt::Popup;
    const int titleHeight = decorated ? 30 : 0;
    const QRect frame(at - QPoint(1, titleHeight + 1), dialog->size() + QSize(2, titleHeight + 2));
    painter.fillRect(frame, QColor(0x80, 0x80, 0x80));
    if (decorated) {
        const QRect bar(frame.topLeft() + QPoint(1, 1), QSize(dialog->width(), titleHeight));
        painter.fillRect(bar, dialog->palette().color(QPalette::Window).darker(110));
        painter.setPen(dialog->palette().color(QPalette::WindowText));
        painter.drawText(bar.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, dialog->windowTitle());
    }
    painter.drawPixmap(at, dialog->grab());
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures without a display, and no credential store to write a token to.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir nowhere;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + nowhere.filePath(QStringLiteral("no-bus")).toLocal8Bit());

    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [language...]\n", qPrintable(args.value(0)));
        return 2;
    }
    const QDir folder(args.at(1));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    QStringList languages = args.mid(2);
    if (languages.isEmpty())
        languages = AppLocalizations::supportedLanguages();
    TestSupport::isolateUserFolders();

    ScreenTour::Tour tour;
    int count = 0;
    for (const QString &theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        for (const QString &language : languages) {
            ScreenTour::Options options;
            options.theme = theme;
            options.language = language;
            options.settleMs = 500;
            tour.run(options, [&](QWidget *window, const QString &stop, QWidget *dialog) {
                QPixmap picture = window->grab();
                if (dialog)
                    drawDialog(picture, window, dialog);
                const QString file = folder.filePath(QStringLiteral("%1-%2-%3.png").arg(stop, language, theme));
                if (!picture.save(file)) {
                    qWarning("could not write %s", qPrintable(file));
                    return;
                }
                std::printf("%s\n", qPrintable(file));
                ++count;
            });
        }
    }
    std::printf("%d pictures in %s\n", count, qPrintable(folder.absolutePath()));
    return count > 0 ? 0 : 1;
}
