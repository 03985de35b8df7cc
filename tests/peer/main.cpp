// tessarin-peer: a stand-in for a server of the security system, for trying
// the client by hand and for scripted tests. It serves one JSON scenario over
// TLS on loopback.
#include "cpeermjpeg.h"
#include "cpeerpushes.h"
#include "ctestpeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

// Sets the peer up from the command line and serves until the event loop ends. The identity,
// authorities and login mode are in place before start(), so the first client already meets them.
// Returns 2 when an option or an input file cannot be used, 1 when listening or the camera preview
// fails, and otherwise the event loop's result.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tessarin-peer");

    QCommandLineParser parser;
    parser.setApplicationDescription("Serves a scenario of menu rules, rights and sections over the "
                                     "remote-call protocol.");
    parser.addHelpOption();
    const QCommandLineOption scenario("scenario", "Scenario file (JSON).", "file");
    const QCommandLineOption certificate("certificate", "Server certificate (PEM).", "file");
    const QCommandLineOption key("key", "Server private key (PEM, RSA).", "file");
    const QCommandLineOption ca("ca", "Authorities whose client certificates are accepted (PEM).", "file");
    const QCommandLineOption require(
        "require-client-certificate", "Refuse clients without a certificate of --ca.");
    const QCommandLineOption port("port", "TCP port; 0 picks a free one.", "number", "0");
    const QCommandLineOption address("address", "Address to listen on.", "address", "127.0.0.1");
    const QCommandLineOption ignoreLogin("ignore-login", "Do not answer the login call.");
    const QCommandLineOption replyDelay(
        "reply-delay", "Answer every call this many milliseconds after it arrived.", "milliseconds", "0");
    const QCommandLineOption logCalls("log-calls", "Print each call received: function, section and parameters.");
    parser.addOptions({ scenario, certificate, key, ca, require, port, address, ignoreLogin, replyDelay, logCalls });
    // process() ends the program itself on --help or an unknown option, so the code below only
    // sees options that parsed.
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(scenario) || !parser.isSet(certificate) || !parser.isSet(key)) {
        err << "tessarin-peer: --scenario, --certificate and --key are needed\n";
        return 2;
    }

    CTestPeer peer;
    // A peer that runs for long keeps nothing of the calls it served; what
    // --log-calls prints goes out as each call arrives.
    peer.setKeepFrames(false);
    QString error;
    // One file feeds three loaders, each reading it anew. The || stops at the first that fails, so
    // a later loader cannot overwrite its error text.
    if (!peer.scenario().load(parser.value(scenario), &error) || !peer.video().load(parser.value(scenario), &error)
        || !peer.journals().load(parser.value(scenario), &error)) {
        err << "tessarin-peer: cannot read the scenario: " << error << "\n";
        return 2;
    }
    if (!peer.setIdentity(parser.value(certificate), parser.value(key))) {
        err << "tessarin-peer: cannot read the certificate or the key\n";
        return 2;
    }
    if (parser.isSet(ca) && !peer.setClientAuthorities(parser.value(ca))) {
        err << "tessarin-peer: cannot read the authorities\n";
        return 2;
    }
    // Without --ca there is no authority to measure a client's certificate against, so the two
    // options only make sense together.
    if (parser.isSet(require) && !parser.isSet(ca)) {
        err << "tessarin-peer: --require-client-certificate needs --ca\n";
        return 2;
    }
    peer.setRequireClientCertificate(parser.isSet(require));
    if (parser.isSet(ignoreLogin))
        peer.setLoginMode(CTestPeer::IgnoreLogin);
    bool delayRead = false;
    // toInt() gives 0 for text such as "abc", which would pass as "no delay"; the flag tells that
    // case from a real 0.
    const int delay = parser.value(replyDelay).toInt(&delayRead);
    if (!delayRead || delay < 0) {
        err << "tessarin-peer: --reply-delay needs a number of milliseconds, 0 or more\n";
        return 2;
    }
    peer.setReplyDelay(delay);
    if (!peer.start(quint16(parser.value(port).toUInt()), QHostAddress(parser.value(address)))) {
        err << "tessarin-peer: cannot listen: " << peer.errorString() << "\n";
        return 1;
    }
    // Connecting after start() loses no call: connections are accepted by the event loop, which
    // does not run before exec().
    if (parser.isSet(logCalls)) {
        QObject::connect(&peer, &CTestPeer::frameReceived, [](const CTestPeer::Frame &frame) {
            // Only the first parameter set of a call is printed. A call without any gives an empty
            // map here and shows as {}.
            const QVariantMap params
                = CPeerScenario::paramsList(frame.params.value(QStringLiteral("params")).toByteArray()).value(0);
            QTextStream(stdout) << "tessarin-peer: call " << frame.function << " section="
                                << frame.params.value(QStringLiteral("section")).toString() << " params="
                                << QJsonDocument(QJsonObject::fromVariantMap(params)).toJson(QJsonDocument::Compact)
                                << Qt::endl;
        });
    }
    // Declared after the peer it points to, so it is destroyed first.
    CPeerPushes pushes(&peer);
    pushes.load(parser.value(scenario));
    // The channels' preview: "getVideo(params)" hands out the camera's address.
    CPeerMjpeg mjpeg;
    if (!mjpeg.load(parser.value(scenario), &error)) {
        err << "tessarin-peer: " << error << "\n";
        return 1;
    }
    // The reply is replaced only while the preview server runs; otherwise the scenario's own
    // answer stands.
    if (mjpeg.isRunning())
        peer.scenario().setReply("getVideo(params)", mjpeg.url());
    // Printed once everything is set up, and flushed by Qt::endl so that a reader on a pipe gets
    // it at once. With --port 0 this line is how a caller learns the port, so the number has to
    // stay last on it.
    QTextStream(stdout) << "tessarin-peer: listening on " << peer.serverAddress().toString() << ":"
                        << peer.serverPort() << Qt::endl;
    return app.exec();
}
