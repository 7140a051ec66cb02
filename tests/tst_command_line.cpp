/*
 * Checks the command-line parser in two ways. A data table feeds argument lists through
 * CommandLine::parse and compares the chosen action, the quick-add flag and the error text. The
 * built program is also started as a child process, to check that help, version and an unknown
 * option print the right text and exit with the expected codes. runProgram strips the display
 * variables so that help and version must work without any windowing system, while the refusal
 * test instead gives the child the offscreen platform.
 */
#include "app/command_line.h"
#include "build_config.h"

#include <QProcess>
#include <QtTest>

Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// A default Run, with exitCode -1 and empty output, is what a timed-out or crashed child yields,
// so any check for exit code 0 then fails.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The real program with no display of any kind: what needs none must work.
Run runProgram(const QStringList &arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KORVEL_NOTES_EXECUTABLE), arguments);
    // After 20 s the child is killed and reaped before returning, so no stray process outlives the
    // test.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    // The exit code is only taken on a normal exit; a crash reports -1.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Passed straight to parse as its second argument; only the help, version and Qt-option
        // rows run with it false.
        QTest::addColumn<bool>("strict");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<bool>("quickAdd");

        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << true << A::Run << false;
        QTest::newRow("quick add") << QStringList{"--quick-add"} << true << A::Run << true;
        QTest::newRow("quick add twice") << QStringList{"--quick-add", "--quick-add"} << true << A::Run << true;
        QTest::newRow("help") << QStringList{"--help"} << false << A::Help << false;
        // Help overrides quick add and clears it: "--quick-add -h" gives Help with quickAdd false.
        QTest::newRow("short help after quick add") << QStringList{"--quick-add", "-h"} << true << A::Help << false;
        // Even in strict mode, a help request after an unknown option gives Help rather than
        // Error.
        QTest::newRow("help after an unknown option") << QStringList{"--frobnicate", "--help"} << true << A::Help << false;
        QTest::newRow("version") << QStringList{"--version"} << false << A::Version << false;
        // Before Qt took its own options, the rest is left for it.
        QTest::newRow("Qt's option, loosely") << QStringList{"-platform", "xcb", "--quick-add"} << false << A::Run << true;
        // A prefix of a known option is not accepted.
        QTest::newRow("unknown option") << QStringList{"--quick"} << true << A::Error << false;
        QTest::newRow("single-dash spelling") << QStringList{"-quick-add"} << true << A::Error << false;
        QTest::newRow("an argument") << QStringList{"note.txt"} << true << A::Error << false;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, strict);
        QFETCH(CommandLine::Action, action);
        QFETCH(bool, quickAdd);

        // The program name is put first, as it would be in a real argument list.
        const CommandLine line = CommandLine::parse(QStringList{"korvel-notes"} + arguments, strict);
        QCOMPARE(line.action, action);
        QCOMPARE(line.quickAdd, quickAdd);
        // An error text is present exactly when the action is Error, and it must name the first
        // argument, for example "--quick" or "note.txt".
        QCOMPARE(line.error.isEmpty(), action != CommandLine::Action::Error);
        if (action == CommandLine::Action::Error)
            QVERIFY2(line.error.contains(arguments.first()), qPrintable(line.error));
    }

    void helpListsQuickAddWithoutADisplay()
    {
        const Run run = runProgram({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QLatin1String("--quick-add")), qPrintable(run.out));
        QVERIFY(run.out.contains(QLatin1String("--help")));
        QVERIFY(run.out.startsWith(QLatin1String("Usage: korvel-notes")));
    }

    void versionWithoutADisplay()
    {
        const Run run = runProgram({QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        // The trimmed output must be exactly the name and version from the build configuration,
        // joined by one space.
        QCOMPARE(run.out.trimmed(), QStringLiteral("%1 %2").arg(QLatin1String(BuildConfig::appName),
                                                                QLatin1String(BuildConfig::appVersion)));
    }

    // Refused before anything starts, with the reason and the help.
    void unknownOptionIsRefused()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KORVEL_NOTES_EXECUTABLE), {QStringLiteral("--quickadd")});
        QVERIFY(program.waitForFinished(20000));
        // Exit code 2 marks a refused command line, unlike the 0 of help and version.
        QCOMPARE(program.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(err.contains(QLatin1String("unknown option '--quickadd'")), qPrintable(err));
        QVERIFY(err.contains(QLatin1String("--quick-add")));
    }
};

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
