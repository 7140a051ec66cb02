// korvel-dev-server: a local KORVEL server with demo data, so the program can
// be tried without a real server. Data lives in memory and is gone on exit.
// By default it answers as the servers of the 2.x line do (terms to accept at
// the first sign-in, no inbox lists, list replies of at most 50 cards ...);
// --ideal gives the documented API instead.

#include "support/test_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using TestSupport::RecordedRequest;
using TestSupport::TestServer;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvel-dev-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local KORVEL server with demo data, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("3000"));
    const QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not print each request."));
    const QCommandLineOption idealOption(QStringLiteral("ideal"),
                                         QStringLiteral("Answer as the documented API (inbox lists, whole lists, "
                                                        "no terms step) instead of as a 2.x server."));
    parser.addOption(portOption);
    parser.addOption(quietOption);
    parser.addOption(idealOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "korvel-dev-server: not a port number: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    const bool ideal = parser.isSet(idealOption);
    TestServer server(ideal ? TestServer::Behaviour::Ideal : TestServer::Behaviour::Version2);
    if (ideal)
        server.seedDemoData();
    else
        server.seedDemoData2();
    if (!server.start(quint16(port))) {
        err << "korvel-dev-server: cannot listen on 127.0.0.1:" << port << " (port in use?)" << Qt::endl;
        return 1;
    }

    // Method and path only: headers and bodies carry passwords and tokens.
    if (!parser.isSet(quietOption)) {
        QObject::connect(&server, &TestServer::requestReceived, &app, [&out](const RecordedRequest &request) {
            out << request.method << ' ' << request.rawPath << Qt::endl;
        });
    }

    out << "KORVEL demo server at " << server.url().toString() << Qt::endl
        << "Sign in with " << TestServer::Demo::email << " (or user name " << TestServer::Demo::username
        << "), password " << TestServer::Demo::password << Qt::endl
        << (ideal ? "Answers as the documented API." : "Answers as a 2.x server; the terms are to be accepted at the first sign-in.")
        << Qt::endl
        << "Data is kept in memory only." << Qt::endl
        << "Press Ctrl+C to stop" << Qt::endl;
    return app.exec();
}
