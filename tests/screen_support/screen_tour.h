#pragma once

// A walk through every screen, sheet and dialog of the program as a user
// reaches them, against an in-process test server with its fixture. At each
// stop it calls the visitor with the window as it looks then; the screenshot
// tool takes pictures, tests inspect the widgets.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTranslator;
class QWidget;
class ThemeController;

namespace ScreenTour {

// The window's minimum size: everything must fit into it.
constexpr QSize minimumWindowSize(400, 500);

struct Options
{
    QString theme = QStringLiteral("light");
    QString language = QStringLiteral("en");
    QSize windowSize = minimumWindowSize;
    // Time given to sheets, rings and fades before a stop is visited.
    int settleMs = 300;
    // Installed over the catalogue for the walk, when given.
    QTranslator *overCatalogue = nullptr;
};

// `dialog` is a window of its own standing over `window`, or null (every
// dialog of the program is drawn inside its window).
using Visitor = std::function<void(QWidget *window, const QString &stop, QWidget *dialog)>;

class Program;

// The program's services and a test server; one for any number of tours.
class Tour
{
public:
    Tour();
    ~Tour();

    // Walks every screen in the given theme and language. Returns the
    // number of stops visited.
    int run(const Options &options, const Visitor &visit);

    // Every text the test server holds that the screens may show as data:
    // names of projects, boards, lists, labels, cards and users, and its address.
    QStringList serverTexts() const;

private:
    std::unique_ptr<Program> m_program;
};

// Waits until sheets have risen and the cross-fade of `theme` has ended.
void settle(const ThemeController &theme, int ms);

} // namespace ScreenTour
