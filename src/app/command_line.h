#pragma once

#include <QString>
#include <QStringList>

// The program's few options. Read twice: once before the window system is
// opened (help and version need no display; Qt's own options are still
// there and are let through), and once strictly on what Qt left over.
struct CommandLine
{
    enum class Action {
        Run,
        Help,
        Version,
        Error, // an option or argument the program does not know
    };

    Action action = Action::Run;
    bool quickAdd = false;
    QString error;

    // `arguments` starts with the program's own name. Unless strict, options
    // the program does not know are left for Qt.
    static CommandLine parse(const QStringList &arguments, bool strict);
    static CommandLine parse(int argc, char **argv);
    // What --help prints: usage and every option.
    static QString helpText();
};
