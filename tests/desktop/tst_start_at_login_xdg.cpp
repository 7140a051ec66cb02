#include "platform/start_at_login.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString entryName = QStringLiteral("io.korvel.Notes.desktop");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray entryFor(const QByteArray &execValue)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=KORVEL Notes\n"
           "Exec=" + execValue + "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// Runs a program to its end; its exit code, or -1 when it did not finish.
int run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitCode();
}

} // namespace

// The autostart entry, written into a fresh XDG_CONFIG_HOME for each test.
class TestStartAtLoginXdg : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<StartAtLogin> m_startAtLogin;

    QString configHome() const { return m_home->filePath(QStringLiteral("config")); }
    QString autostartFolder() const { return configHome() + QStringLiteral("/autostart"); }
    QString entryPath() const { return autostartFolder() + u'/' + entryName; }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
        m_startAtLogin = createStartAtLogin();
        m_startAtLogin->setup(QStringLiteral("KORVEL Notes"), QStringLiteral("/opt/korvel/korvel-notes"));
    }

    void enableWritesTheEntry()
    {
        // The folder does not exist yet on a fresh account.
        QVERIFY(!QFileInfo::exists(autostartFolder()));
        m_startAtLogin->enable();
        QCOMPARE(readAll(entryPath()), entryFor("\"/opt/korvel/korvel-notes\""));
    }

    void execQuotesThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("exec");

        QTest::newRow("plain") << "/usr/bin/korvel-notes" << QByteArray("\"/usr/bin/korvel-notes\"");
        QTest::newRow("space") << "/home/ann/My Apps/korvel-notes"
                               << QByteArray("\"/home/ann/My Apps/korvel-notes\"");
        // A quote, $, ` and \ get a backslash inside the quotes; every
        // backslash is doubled again for the string value.
        QTest::newRow("double quote") << "/tmp/a\"b/korvel-notes" << QByteArray("\"/tmp/a\\\\\"b/korvel-notes\"");
        QTest::newRow("dollar") << "/tmp/$HOME/korvel-notes" << QByteArray("\"/tmp/\\\\$HOME/korvel-notes\"");
        QTest::newRow("backtick") << "/tmp/`id`/korvel-notes" << QByteArray("\"/tmp/\\\\`id\\\\`/korvel-notes\"");
        QTest::newRow("backslash") << "/tmp/a\\b/korvel-notes" << QByteArray("\"/tmp/a\\\\\\\\b/korvel-notes\"");
        // A literal % would start a field code.
        QTest::newRow("percent") << "/tmp/100%/korvel-notes" << QByteArray("\"/tmp/100%%/korvel-notes\"");
        QTest::newRow("single quote and semicolon") << "/tmp/ann's;x/korvel-notes"
                                                    << QByteArray("\"/tmp/ann's;x/korvel-notes\"");
        QTest::newRow("newline") << "/tmp/a\nb/korvel-notes" << QByteArray("\"/tmp/a\\nb/korvel-notes\"");
        QTest::newRow("non-ASCII") << "/home/jürgen/korvel-notes" << QByteArray("\"/home/jürgen/korvel-notes\"");
    }

    void execQuotesThePath()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, exec);

        m_startAtLogin->setup(QStringLiteral("KORVEL Notes"), path);
        m_startAtLogin->enable();
        QCOMPARE(readAll(entryPath()), entryFor(exec));

        QByteArray complaints;
        QCOMPARE(run(QStringLiteral("desktop-file-validate"), {entryPath()}, &complaints), 0);
        QCOMPARE(complaints, QByteArray());
    }

    void theEntryStartsTheProgram()
    {
        // A program in a folder whose name holds every character that needs
        // quoting, started the way a GLib-based session starts autostart entries.
        // (GLib cannot start a path with % in it at all, however it is written.)
        const QString folder = m_home->filePath(QStringLiteral("odd \"dir\" $HOME `id` \\ ann's; x"));
        QVERIFY(QDir().mkpath(folder));
        const QString marker = m_home->filePath(QStringLiteral("started"));
        const QString program = folder + QStringLiteral("/korvel-notes");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$#\" > '" + marker.toLocal8Bit() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        m_startAtLogin->setup(QStringLiteral("KORVEL Notes"), program);
        m_startAtLogin->enable();
        QByteArray output;
        QCOMPARE(run(QStringLiteral("gio"), {QStringLiteral("launch"), entryPath()}, &output), 0);
        QTRY_COMPARE(readAll(marker), QByteArray("0\n")); // started, with no arguments
    }

    void enablingTwiceWritesTheSameEntry()
    {
        m_startAtLogin->enable();
        const QByteArray first = readAll(entryPath());
        m_startAtLogin->enable();
        QCOMPARE(readAll(entryPath()), first);
        // Written through a temporary file: nothing else is left in the folder.
        QCOMPARE(QDir(autostartFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{entryName});
    }

    void disableRemovesOnlyTheEntry()
    {
        m_startAtLogin->enable();
        const QString other = autostartFolder() + QStringLiteral("/other.desktop");
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::WriteOnly));
        otherFile.close();

        m_startAtLogin->disable();
        QVERIFY(!QFileInfo::exists(entryPath()));
        QVERIFY(QFileInfo::exists(other));
    }

    void disableWithoutAnEntryDoesNotFail()
    {
        m_startAtLogin->disable();
        QVERIFY(QDir().mkpath(autostartFolder()));
        m_startAtLogin->disable();
        QVERIFY(!QFileInfo::exists(entryPath()));
    }

    void failuresAreReported()
    {
        // The config folder is a file: no autostart folder can be made in it.
        QVERIFY(QDir().mkpath(m_home->path()));
        QFile blocker(configHome());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(StartAtLoginError, m_startAtLogin->enable());

        auto notSetUp = createStartAtLogin();
        QVERIFY_THROWS_EXCEPTION(StartAtLoginError, notSetUp->enable());
    }
};

QTEST_GUILESS_MAIN(TestStartAtLoginXdg)
#include "tst_start_at_login_xdg.moc"
