/*
 * Parses the program's options in one pass over the arguments after the program's name, and
 * formats the help text. A help or version flag returns a fresh result holding only that action,
 * dropping quickAdd and any error already recorded. In strict mode the first unknown argument sets
 * Error with its message, and later unknown ones leave that first message as it is. --quick-add is
 * noted in either mode.
 */
#include "app/command_line.h"

#include "build_config.h"

namespace {

const QString quickAddOption = QStringLiteral("--quick-add");

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h")
           || argument == QLatin1String("-?");
}

bool isVersion(const QString &argument)
{
    return argument == QLatin1String("--version") || argument == QLatin1String("-v");
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments, bool strict)
{
    CommandLine result;
    // Index 0 is the program's name and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Help and version win over everything else, wherever they stand.
        if (isHelp(argument) || isVersion(argument)) {
            // A fresh result, so "-z --help" in strict mode still yields Help rather than Error.
            CommandLine only;
            only.action = isHelp(argument) ? Action::Help : Action::Version;
            return only;
        }
        if (argument == quickAddOption) {
            result.quickAdd = true;
        } else if (strict && result.action == Action::Run) {
            result.action = Action::Error;
            result.error = argument.startsWith(u'-')
                               ? QStringLiteral("korvel-notes: unknown option '%1'").arg(argument)
                               : QStringLiteral("korvel-notes: unexpected argument '%1'").arg(argument);
        }
    }
    return result;
}

CommandLine CommandLine::parse(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Not strict: this runs before QApplication has removed its own options, so unknown arguments
    // are let through here.
    return parse(arguments, false);
}

QString CommandLine::helpText()
{
    // %1 and %2 take the build's name and version.
    return QStringLiteral("Usage: korvel-notes [option]\n"
                          "%1 %2: adds cards to a KORVEL board from anywhere on the desktop.\n"
                          "\n"
                          "Options:\n"
                          "  --quick-add    Bring up the quick-add field of the running program, with the\n"
                          "                 cursor in the card title (starts the program if none runs).\n"
                          "                 Bind this command to a key in your desktop's keyboard\n"
                          "                 settings where the program cannot set a global hotkey.\n"
                          "  -h, --help     Show this help and exit.\n"
                          "  -v, --version  Show the version and exit.\n")
        .arg(QString::fromLatin1(BuildConfig::appName), QString::fromLatin1(BuildConfig::appVersion));
}
