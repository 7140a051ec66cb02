// The program's one version, the project version, as each place that shows
// or ships it carries it: the about page, the update check, the AppStream
// release entry, the Debian package and the Windows version resource. (The
// built package and the compiled Windows resource are read back by the
// package test and the Windows units.)

#include "screen_support/screen_rig.h"
#include "ui/screens/about_screen.h"
#include "core/services/package_info.h"
#include "core/services/update_service.h"
#include "support/run_task.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

const QString projectVersion = QStringLiteral(KORVEL_PROJECT_VERSION);

QString readBuilt(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every capture of the pattern in the text (the same version, wherever it
// is written).
QStringList captures(const QString &text, const QString &pattern)
{
    QStringList found;
    auto matches = QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text);
    while (matches.hasNext())
        found.append(matches.next().captured(1));
    return found;
}

} // namespace

class TestVersionAgreement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScreenTest::setUpProgram(u"tst_version_agreement"_s);
        QVERIFY(QRegularExpression(u"^\\d+\\.\\d+\\.\\d+$"_s).match(projectVersion).hasMatch());
    }

    void aboutPage()
    {
        ThemeController theme;
        AboutScreen screen(std::make_shared<ScreenTest::RecordingUrlLauncher>(), theme);
        QCOMPARE(screen.findChild<QLabel *>(u"versionText"_s)->text(), u"v"_s + projectVersion);
    }

    void updateCheck()
    {
        // As the update check and the settings page ask for it.
        QCOMPARE(PackageInfo::current().version, projectVersion);
        UpdateService service(UpdateService::Options{});
        QCOMPARE(TestSupport::runTask(service.getPackageInfo()).version, projectVersion);
    }

    void appStreamRelease()
    {
        const QString metainfo = readBuilt(QStringLiteral(KORVEL_BUILT_METAINFO));
        QVERIFY2(!metainfo.isEmpty(), KORVEL_BUILT_METAINFO);
        QXmlStreamReader xml(metainfo);
        QString newest;
        while (xml.readNextStartElement() || !xml.atEnd()) {
            if (xml.isStartElement() && xml.name() == "release"_L1) {
                newest = xml.attributes().value("version"_L1).toString();
                break;
            }
            if (xml.isStartElement() && xml.name() != "component"_L1 && xml.name() != "releases"_L1)
                xml.skipCurrentElement();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(newest, projectVersion);
    }

    void debianPackage()
    {
        const QString config = readBuilt(QStringLiteral(KORVEL_CPACK_CONFIG));
        QVERIFY2(!config.isEmpty(), KORVEL_CPACK_CONFIG);
        QCOMPARE(captures(config, u"^set\\(CPACK_PACKAGE_VERSION \"([^\"]*)\"\\)"_s), QStringList{projectVersion});
        // A Debian-only version would win over the package version.
        QCOMPARE(captures(config, u"^set\\(CPACK_DEBIAN_PACKAGE_VERSION \"([^\"]*)\"\\)"_s), QStringList());
    }

    void windowsResource()
    {
        const QString script = readBuilt(QStringLiteral(KORVEL_WINDOWS_RC));
        QVERIFY2(!script.isEmpty(), KORVEL_WINDOWS_RC);
        const QString numeric = QString(projectVersion).replace(u'.', u',') + u",0"_s;
        QCOMPARE(captures(script, u"^(?:FILEVERSION|PRODUCTVERSION) (\\S+)$"_s), QStringList({numeric, numeric}));
        QCOMPARE(captures(script, u"VALUE \"(?:FileVersion|ProductVersion)\", \"([^\"]*)\""_s),
                 QStringList({projectVersion, projectVersion}));
    }
};

QTEST_MAIN(TestVersionAgreement)
#include "tst_version_agreement.moc"
