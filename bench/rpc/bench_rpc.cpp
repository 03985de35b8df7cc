// Remote calls through the whole client path (provider, controller, the
// connection's thread, TLS on loopback) against two servers in processes of
// their own: the standalone test peer and a minimal server written apart from
// it (bench/rpc/minimal-server.py, Python's ssl module). Prints, side by side,
// calls per second for small calls one at a time and all at once, the round
// trip median, and for the peer a large select reply.
#include "cconverter.h"
#include "clighthub.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcframe.h"
#include "crpcprovider.h"
#include "crpcserver.h"
#include "testcertificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

class BenchProvider : public CRpcProvider
{
public:
    void receivedEvent(int, const QString &, const QVariantMap &) override { }
    static void benchReply(
        CRpcProvider *provider, int, bool success, const QByteArray &, const QByteArray &data)
    {
        auto *self = static_cast<BenchProvider *>(provider);
        ++self->replies;
        self->failures += success ? 0 : 1;
        self->bytes += data.size();
    }
    int replies = 0;
    int failures = 0;
    qint64 bytes = 0;
};

// Handles events until done or the time is up (the loop of the first
// benchmark of this layer, so the figures compare).
bool waitFor(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void print(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

// A server in a process of its own; its port is read from the line it
// prints once it listens ("... listening on ADDRESS:PORT").
class ServerProcess
{
public:
    bool start(const QString &program, const QStringList &arguments)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (!process.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        QByteArray output;
        while (timer.elapsed() < 15000) {
            process.waitForReadyRead(200);
            output += process.readAllStandardOutput();
            const int at = output.indexOf("listening on ");
            const int end = output.indexOf('\n', at);
            if (at >= 0 && end > at) {
                const QByteArray where = output.mid(at + 13, end - at - 13).trimmed();
                port = where.mid(where.lastIndexOf(':') + 1).toInt();
                return port > 0;
            }
            if (process.state() != QProcess::Running)
                return false;
        }
        return false;
    }
    ~ServerProcess()
    {
        process.closeWriteChannel();
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    QProcess process;
    int port = 0;
};

struct Figures
{
    double sequential = 0; // calls per second
    double median = 0; // microseconds
    double pipelined = 0;
    int failures = 0;
};

// Small calls to one server: one at a time, then all at once.
bool smallCalls(BenchProvider &provider, int server, const QVariantMap &params, int calls, Figures *figures)
{
    provider.failures = 0;
    QVector<double> roundTrips;
    roundTrips.reserve(calls);
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < calls; ++i) {
        const int before = provider.replies;
        QElapsedTimer one;
        one.start();
        provider.execute("selectData(section, params)", params, &BenchProvider::benchReply, server);
        if (!waitFor([&] { return provider.replies > before; }, 10000))
            return false;
        roundTrips.append(double(one.nsecsElapsed()) / 1000.0);
    }
    figures->sequential = calls / (double(total.nsecsElapsed()) / 1e9);
    figures->median = median(roundTrips);

    provider.replies = 0;
    total.restart();
    for (int i = 0; i < calls; ++i)
        provider.execute("selectData(section, params)", params, &BenchProvider::benchReply, server);
    if (!waitFor([&] { return provider.replies == calls; }, 120000))
        return false;
    figures->pipelined = calls / (double(total.nsecsElapsed()) / 1e9);
    figures->failures = provider.failures;
    return true;
}

// The peer's scenario: one person for the small calls, many journal rows for
// the large select.
QByteArray scenario(int rows)
{
    QJsonArray journal;
    for (int i = 0; i < rows; ++i)
        journal.append(QJsonObject { { "id", i + 1 }, { "name", QString("Person %1").arg(i + 1) },
            { "parent_id", 10 + i % 7 }, { "parent_name", QString("Department %1").arg(i % 7) },
            { "time", QString("2024-05-%1 08:%2").arg(1 + i % 28).arg(i % 60, 2, 10, QLatin1Char('0')) },
            { "active", i % 3 == 0 } });
    const QJsonArray columns { QJsonObject { { "name", "id" } }, QJsonObject { { "name", "name" } } };
    const QJsonArray journalColumns { QJsonObject { { "name", "id" } }, QJsonObject { { "name", "name" } },
        QJsonObject { { "name", "parent" }, { "type", "Districts" } }, QJsonObject { { "name", "time" } },
        QJsonObject { { "name", "active" } } };
    const QJsonObject root { { "sections",
        QJsonObject { { "Persons",
                          QJsonObject { { "columns", columns },
                              { "rows", QJsonArray { QJsonObject { { "id", 1 }, { "name", "Ivanov Ivan" } } } } } },
            { "Journal", QJsonObject { { "columns", journalColumns }, { "rows", journal } } } } } };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

CRpcServer *addServer(CRpcController *controller, int id, const QString &name, int port)
{
    CRpcServer *server = controller->createServer(id);
    server->setName(name);
    server->setAddress("127.0.0.1");
    server->setPort(port);
    server->setUser("operator");
    server->setPassword("bench-password");
    server->setUsing(true);
    controller->createSocket(server);
    return server;
}

} // namespace

int main(int argc, char **argv)
{
    // The settings this run writes stay in a folder of its own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QCoreApplication app(argc, argv);
    const int calls = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int selects = argc > 2 ? QByteArray(argv[2]).toInt() : 20;
    const int selectRows = 10000;

    if (!TestCertificates::available()) {
        QProcess::execute("bash", { TESSARIN_CERT_SCRIPT, TestCertificates::directory() });
        if (!TestCertificates::available()) {
            print("bench_rpc: no test certificates in " + TestCertificates::directory());
            return 1;
        }
    }
    QSettings settings("Tessarin", "Client");
    settings.setValue("tls/caCertificates", TestCertificates::caCertificate());
    settings.setValue("tls/clientCertificate", TestCertificates::clientCertificate());
    settings.setValue("tls/privateKey", TestCertificates::clientKey());
    settings.sync();

    QFile scenarioFile(config.filePath("scenario.json"));
    if (!scenarioFile.open(QIODevice::WriteOnly) || scenarioFile.write(scenario(selectRows)) < 0) {
        print("bench_rpc: cannot write the scenario");
        return 1;
    }
    scenarioFile.close();
    ServerProcess peer;
    if (!peer.start(QCoreApplication::applicationDirPath() + "/tessarin-peer",
            { "--scenario", scenarioFile.fileName(), "--certificate", TestCertificates::serverCertificate(),
                "--key", TestCertificates::serverKey(), "--ca", TestCertificates::caCertificate(),
                "--require-client-certificate" })) {
        print("bench_rpc: the standalone peer does not listen");
        return 1;
    }
    ServerProcess minimal;
    if (!minimal.start("python3",
            { TESSARIN_MINIMAL_SERVER, TestCertificates::serverCertificate(), TestCertificates::serverKey(),
                TestCertificates::caCertificate() })) {
        print("bench_rpc: the minimal server does not listen");
        return 1;
    }

    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CRpcController *controller = hub->rpcController();
    CRpcServer *peerServer = addServer(controller, 1, "peer", peer.port);
    CRpcServer *minimalServer = addServer(controller, 2, "minimal", minimal.port);
    if (!waitFor([&] { return peerServer->isActive() && minimalServer->isActive(); }, 10000)) {
        print("bench_rpc: no session");
        return 1;
    }
    BenchProvider provider;
    const QVariantMap smallParams { { "section", "Persons" },
        { "params", CConverter::array(TParams { { { ":id", 1 } } }) } };
    Figures againstPeer;
    Figures againstMinimal;
    if (!smallCalls(provider, 1, smallParams, calls, &againstPeer)
        || !smallCalls(provider, 2, smallParams, calls, &againstMinimal)) {
        print("bench_rpc: small calls did not all come back");
        return 1;
    }

    // A select whose reply holds many rows, from the peer.
    QVector<double> selectTrips;
    provider.replies = 0;
    provider.bytes = 0;
    provider.failures = 0;
    const QVariantMap selectParams { { "section", "Journal" }, { "params", CConverter::array(TParams { {} }) } };
    for (int i = 0; i < selects; ++i) {
        const int before = provider.replies;
        QElapsedTimer one;
        one.start();
        provider.execute("selectData(section, params)", selectParams, &BenchProvider::benchReply, 1);
        if (!waitFor([&] { return provider.replies > before; }, 60000)) {
            print("bench_rpc: a select got no reply");
            return 1;
        }
        selectTrips.append(double(one.nsecsElapsed()) / 1000.0);
    }

    const QString row("  %1 %2 %3");
    print(QString("small calls, %1 each (selectData of one row)").arg(calls));
    print(row.arg("", -24).arg("standalone peer", 16).arg("minimal server", 16));
    print(row.arg("one at a time, calls/s", -24)
              .arg(againstPeer.sequential, 16, 'f', 0)
              .arg(againstMinimal.sequential, 16, 'f', 0));
    print(row.arg("round trip median, us", -24)
              .arg(againstPeer.median, 16, 'f', 0)
              .arg(againstMinimal.median, 16, 'f', 0));
    print(row.arg("all at once, calls/s", -24)
              .arg(againstPeer.pipelined, 16, 'f', 0)
              .arg(againstMinimal.pipelined, 16, 'f', 0));
    print(QString("select of %1 rows from the peer (%2 replies, %3 KiB each)")
              .arg(selectRows)
              .arg(selects)
              .arg(provider.bytes / qMax(1, provider.replies) / 1024));
    print(QString("  round trip median %1 ms").arg(median(selectTrips) / 1000.0, 0, 'f', 1));
    const int failures = againstPeer.failures + againstMinimal.failures + provider.failures;
    if (failures)
        print(QString("  %1 failed replies").arg(failures));

    g_DATAPROVIDER = nullptr;
    delete hub;
    return 0;
}
