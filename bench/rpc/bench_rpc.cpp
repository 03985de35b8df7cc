// Remote calls through the whole client path (provider, controller, the
// connection's thread, TLS on loopback) against two servers in processes of
// their own: the standalone test peer and a minimal server written apart from
// it (bench/rpc/minimal-server.py, Python's ssl module). A minimal client
// written apart from the client (bench/rpc/minimal-client.py) makes the same
// calls on the same servers in the same run. Prints, side by side, for small
// calls one at a time (the client waits for each reply in its event loop, as
// a page that reads step by step does) with the servers answering at once,
// after 1 ms and after 5 ms: calls per second, the processor time per 1,000
// calls and the round trip median; then calls per second all at once, how a second client fares on the
// peer during a long batch, the peer's memory over three batches, and a large
// select reply from the peer.
#include "cconverter.h"
#include "clighthub.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcframe.h"
#include "crpcprovider.h"
#include "crpcserver.h"
#include "crpcsocket.h"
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
#include <memory>
#include <vector>

#include <time.h>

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
        if (self->loop && self->replies >= self->awaited)
            self->loop->quit();
    }
    // One call after the other, as a page that reads step by step: each
    // reply's callback makes the next call until `chainLeft` are made.
    static void chainReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
    {
        auto *self = static_cast<BenchProvider *>(provider);
        self->trips.append(double(self->trip.nsecsElapsed()) / 1000.0);
        if (self->chainLeft > 0) {
            --self->chainLeft;
            self->trip.start();
            self->execute("selectData(section, params)", self->chainParams, &BenchProvider::chainReply, server);
        }
        benchReply(provider, server, success, metadata, data);
    }
    void startChain(int server, const QVariantMap &params, int calls)
    {
        trips.clear();
        trips.reserve(calls);
        chainParams = params;
        chainLeft = calls - 1;
        trip.start();
        execute("selectData(section, params)", params, &BenchProvider::chainReply, server);
    }

    // Runs an event loop until `count` replies came, as a page waits for its
    // callback: no polling, the loop sleeps until the reply wakes it.
    bool waitForReplies(int count, int milliseconds)
    {
        if (replies >= count)
            return true;
        QEventLoop waiting;
        timeout.setSingleShot(true);
        timeout.setInterval(milliseconds);
        const QMetaObject::Connection expiry
            = QObject::connect(&timeout, &QTimer::timeout, &waiting, &QEventLoop::quit);
        timeout.start();
        loop = &waiting;
        awaited = count;
        waiting.exec();
        loop = nullptr;
        timeout.stop();
        QObject::disconnect(expiry);
        return replies >= count;
    }

    int replies = 0;
    int failures = 0;
    qint64 bytes = 0;
    QVector<double> trips; // microseconds, of the chained calls

private:
    QVariantMap chainParams;
    int chainLeft = 0;
    QElapsedTimer trip;
    QEventLoop *loop = nullptr;
    int awaited = 0;
    QTimer timeout;
};

// Handles events until done or the time is up (only for the sessions to start).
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

// The processor time this process has used, all its threads, in seconds.
double processSeconds()
{
    timespec used {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

// The processor time the calling (GUI) thread has used, in seconds.
double threadSeconds()
{
    timespec used {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

struct Figures
{
    double sequential = 0; // calls per second
    double median = 0; // microseconds
    double cpuSeconds = 0; // processor time of the calls
    double guiSeconds = 0; // of which the GUI thread's
    int calls = 0;
    int failures = 0;
};

// What the minimal client printed: "calls N rate R median_us M max_us X cpu_s C".
struct ClientFigures
{
    int calls = 0;
    double rate = 0;
    double median = 0;
    double maximum = 0;
    double cpuSeconds = 0;
};

bool readClientFigures(const QByteArray &output, ClientFigures *figures)
{
    const QList<QByteArray> words = output.trimmed().split('\n').last().split(' ');
    if (words.size() != 10 || words.at(0) != "calls" || words.at(8) != "cpu_s")
        return false;
    figures->calls = words.at(1).toInt();
    figures->rate = words.at(3).toDouble();
    figures->median = words.at(5).toDouble();
    figures->maximum = words.at(7).toDouble();
    figures->cpuSeconds = words.at(9).toDouble();
    return figures->calls > 0;
}

// The minimal client against the server on `port`: `amount` calls, or, in
// the mode "seconds", calls for that long once it is told to go.
QStringList minimalClientArguments(int port, const QString &mode, const QString &amount)
{
    const QByteArray login = CConverter::array(CRpcSocket::loginParams("operator", "bench-password"));
    const QByteArray call = CConverter::array(QVariantMap {
        { "section", "Persons" }, { "params", CConverter::array(TParams { { { ":id", 1 } } }) } });
    return { TESSARIN_MINIMAL_CLIENT, QString::number(port), TestCertificates::clientCertificate(),
        TestCertificates::clientKey(), TestCertificates::caCertificate(), QString::fromLatin1(login.toHex()),
        QString::fromLatin1(call.toHex()), mode, amount };
}

bool minimalClientCalls(int port, int calls, ClientFigures *figures)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start("python3", minimalClientArguments(port, "calls", QString::number(calls)));
    return client.waitForFinished(120000) && client.exitCode() == 0
        && readClientFigures(client.readAllStandardOutput(), figures);
}

// The resident memory of a process, in MiB (0 when unknown).
double residentMiB(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Calls sent all at once, waited for together; calls per second.
bool pipelinedCalls(
    BenchProvider &provider, int server, const QVariantMap &params, int calls, double *rate, int *failures)
{
    provider.replies = 0;
    provider.failures = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < calls; ++i)
        provider.execute("selectData(section, params)", params, &BenchProvider::benchReply, server);
    if (!provider.waitForReplies(calls, 120000))
        return false;
    *rate = calls / (double(total.nsecsElapsed()) / 1e9);
    *failures += provider.failures;
    return true;
}

// Small calls to one server, one at a time: each callback makes the next
// call, and the event loop sleeps in between until a reply wakes it.
bool smallCalls(BenchProvider &provider, int server, const QVariantMap &params, int calls, Figures *figures)
{
    provider.failures = 0;
    const int before = provider.replies;
    const double cpuBefore = processSeconds();
    const double guiBefore = threadSeconds();
    QElapsedTimer total;
    total.start();
    provider.startChain(server, params, calls);
    if (!provider.waitForReplies(before + calls, 10000 + 20 * calls))
        return false;
    figures->sequential = calls / (double(total.nsecsElapsed()) / 1e9);
    figures->cpuSeconds = processSeconds() - cpuBefore;
    figures->guiSeconds = threadSeconds() - guiBefore;
    figures->calls = calls;
    figures->median = median(provider.trips);
    figures->failures = provider.failures;
    return true;
}

// One call at a time, the client and the minimal client taking turns in
// rounds on the same server, so that both meet the same load of the machine.
bool compareOneAtATime(BenchProvider &provider, int server, int port, const QVariantMap &params, int calls,
    Figures *client, ClientFigures *minimalClient)
{
    const int rounds = 5;
    const int part = qMax(1, calls / rounds);
    double clientSeconds = 0;
    double minimalSeconds = 0;
    QVector<double> clientMedians;
    QVector<double> minimalMedians;
    for (int round = 0; round < rounds; ++round) {
        Figures one;
        ClientFigures other;
        if (!smallCalls(provider, server, params, part, &one) || !minimalClientCalls(port, part, &other))
            return false;
        clientSeconds += part / one.sequential;
        minimalSeconds += other.calls / other.rate;
        clientMedians.append(one.median);
        minimalMedians.append(other.median);
        client->failures += one.failures;
        client->cpuSeconds += one.cpuSeconds;
        client->guiSeconds += one.guiSeconds;
        client->calls += one.calls;
        minimalClient->calls += other.calls;
        minimalClient->cpuSeconds += other.cpuSeconds;
    }
    client->sequential = part * rounds / clientSeconds;
    client->median = median(clientMedians);
    minimalClient->rate = minimalClient->calls / minimalSeconds;
    minimalClient->median = median(minimalMedians);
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
    // A peer and a minimal server for each reply delay; the first pair
    // answers at once and also serves the batches and the large select.
    const QVector<int> delays { 0, 1, 5 };
    std::vector<std::unique_ptr<ServerProcess>> peers;
    std::vector<std::unique_ptr<ServerProcess>> minimals;
    for (const int delay : delays) {
        peers.push_back(std::make_unique<ServerProcess>());
        if (!peers.back()->start(QCoreApplication::applicationDirPath() + "/tessarin-peer",
                { "--scenario", scenarioFile.fileName(), "--certificate", TestCertificates::serverCertificate(),
                    "--key", TestCertificates::serverKey(), "--ca", TestCertificates::caCertificate(),
                    "--require-client-certificate", "--reply-delay", QString::number(delay) })) {
            print("bench_rpc: the standalone peer does not listen");
            return 1;
        }
        minimals.push_back(std::make_unique<ServerProcess>());
        if (!minimals.back()->start("python3",
                { TESSARIN_MINIMAL_SERVER, TestCertificates::serverCertificate(), TestCertificates::serverKey(),
                    TestCertificates::caCertificate(), QString::number(delay) })) {
            print("bench_rpc: the minimal server does not listen");
            return 1;
        }
    }
    ServerProcess &peer = *peers.front();

    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CRpcController *controller = hub->rpcController();
    // Server 1 + 2 i is the peer of the i-th delay, 2 + 2 i its minimal server.
    QVector<CRpcServer *> servers;
    for (int i = 0; i < delays.size(); ++i) {
        servers.append(addServer(controller, 1 + 2 * i, "peer", peers.at(i)->port));
        servers.append(addServer(controller, 2 + 2 * i, "minimal", minimals.at(i)->port));
    }
    if (!waitFor([&] { return std::all_of(servers.begin(), servers.end(), [](CRpcServer *server) {
            return server->isActive();
        }); }, 10000)) {
        print("bench_rpc: no session");
        return 1;
    }
    BenchProvider provider;
    const QVariantMap smallParams { { "section", "Persons" },
        { "params", CConverter::array(TParams { { { ":id", 1 } } }) } };
    const QString row("  %1 %2 %3");
    int failures = 0;
    for (int i = 0; i < delays.size(); ++i) {
        // Slow replies make fewer calls do.
        const int delayCalls = delays.at(i) >= 5 ? qMax(1, calls / 5) : calls;
        Figures againstPeer;
        Figures againstMinimal;
        ClientFigures pythonPeer;
        ClientFigures pythonMinimal;
        if (!compareOneAtATime(
                provider, 1 + 2 * i, peers.at(i)->port, smallParams, delayCalls, &againstPeer, &pythonPeer)
            || !compareOneAtATime(provider, 2 + 2 * i, minimals.at(i)->port, smallParams, delayCalls,
                &againstMinimal, &pythonMinimal)) {
            print("bench_rpc: small calls did not all come back");
            return 1;
        }
        failures += againstPeer.failures + againstMinimal.failures;
        const auto perThousand = [](double seconds, int count) { return seconds * 1000.0 / qMax(1, count); };
        print(QString("small calls one at a time, the servers answering after %1 ms: %2 calls in five turns "
                      "each (selectData of one row)")
                  .arg(delays.at(i))
                  .arg(delayCalls));
        print(row.arg("", -44).arg("standalone peer", 16).arg("minimal server", 16));
        print(row.arg("client, blocking wait, calls/s", -44)
                  .arg(againstPeer.sequential, 16, 'f', 0)
                  .arg(againstMinimal.sequential, 16, 'f', 0));
        print(row.arg("minimal Python client, calls/s", -44)
                  .arg(pythonPeer.rate, 16, 'f', 0)
                  .arg(pythonMinimal.rate, 16, 'f', 0));
        print(row.arg("client, CPU-s per 1,000 calls", -44)
                  .arg(perThousand(againstPeer.cpuSeconds, againstPeer.calls), 16, 'f', 3)
                  .arg(perThousand(againstMinimal.cpuSeconds, againstMinimal.calls), 16, 'f', 3));
        print(row.arg("  of which the GUI thread's", -44)
                  .arg(perThousand(againstPeer.guiSeconds, againstPeer.calls), 16, 'f', 3)
                  .arg(perThousand(againstMinimal.guiSeconds, againstMinimal.calls), 16, 'f', 3));
        print(row.arg("minimal Python client, CPU-s per 1,000 calls", -44)
                  .arg(perThousand(pythonPeer.cpuSeconds, pythonPeer.calls), 16, 'f', 3)
                  .arg(perThousand(pythonMinimal.cpuSeconds, pythonMinimal.calls), 16, 'f', 3));
        print(row.arg("client, round trip median, us", -44)
                  .arg(againstPeer.median, 16, 'f', 0)
                  .arg(againstMinimal.median, 16, 'f', 0));
        print(row.arg("minimal Python client, median, us", -44)
                  .arg(pythonPeer.median, 16, 'f', 0)
                  .arg(pythonMinimal.median, 16, 'f', 0));
    }

    // All at once: three batches on the peer, its memory after each, and a
    // second client (the minimal one) calling the peer during the first.
    const int batch = 100000;
    QVector<double> peerBatches;
    QVector<double> peerMemory { residentMiB(peer.process.processId()) };
    ClientFigures second;
    QProcess secondClient;
    secondClient.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    secondClient.start("python3", minimalClientArguments(peer.port, "seconds", "1.0"));
    if (!secondClient.waitForReadyRead(15000) || !secondClient.readLine().startsWith("ready")) {
        print("bench_rpc: the second client did not log in");
        return 1;
    }
    secondClient.write("go\n");
    secondClient.waitForBytesWritten(1000);
    int pipelinedFailures = 0;
    for (int round = 0; round < 3; ++round) {
        double rate = 0;
        if (!pipelinedCalls(provider, 1, smallParams, batch, &rate, &pipelinedFailures)) {
            print("bench_rpc: a batch did not all come back");
            return 1;
        }
        peerBatches.append(rate);
        peerMemory.append(residentMiB(peer.process.processId()));
    }
    if (secondClient.state() != QProcess::NotRunning)
        secondClient.waitForFinished(30000);
    if (!readClientFigures(secondClient.readAllStandardOutput(), &second)) {
        print("bench_rpc: the second client did not finish");
        return 1;
    }
    double minimalBatch = 0;
    if (!pipelinedCalls(provider, 2, smallParams, batch, &minimalBatch, &pipelinedFailures)) {
        print("bench_rpc: a batch did not all come back");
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
        if (!provider.waitForReplies(before + 1, 60000)) {
            print("bench_rpc: a select got no reply");
            return 1;
        }
        selectTrips.append(double(one.nsecsElapsed()) / 1000.0);
    }

    print(QString("small calls, %1 all at once").arg(batch));
    print(row.arg("client, calls/s (peer: three batches)", -44)
              .arg(QString("%1 / %2 / %3")
                       .arg(peerBatches.at(0), 0, 'f', 0)
                       .arg(peerBatches.at(1), 0, 'f', 0)
                       .arg(peerBatches.at(2), 0, 'f', 0),
                  16)
              .arg(minimalBatch, 16, 'f', 0));
    print(QString("  peer's memory, MiB: %1 before, %2 / %3 / %4 after each batch")
              .arg(peerMemory.at(0), 0, 'f', 0)
              .arg(peerMemory.at(1), 0, 'f', 0)
              .arg(peerMemory.at(2), 0, 'f', 0)
              .arg(peerMemory.at(3), 0, 'f', 0));
    print(QString("  a second client on the peer meanwhile: %1 calls, round trip median %2 us, longest %3 ms")
              .arg(second.calls)
              .arg(second.median, 0, 'f', 0)
              .arg(second.maximum / 1000.0, 0, 'f', 1));
    print(QString("select of %1 rows from the peer (%2 replies, %3 KiB each)")
              .arg(selectRows)
              .arg(selects)
              .arg(provider.bytes / qMax(1, provider.replies) / 1024));
    print(QString("  round trip median %1 ms").arg(median(selectTrips) / 1000.0, 0, 'f', 1));
    failures += pipelinedFailures + provider.failures;
    if (failures)
        print(QString("  %1 failed replies").arg(failures));

    g_DATAPROVIDER = nullptr;
    delete hub;
    return 0;
}
