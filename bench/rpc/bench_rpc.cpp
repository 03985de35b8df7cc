// Remote calls through the whole client path (provider, controller, the
// connection's thread, TLS on loopback) against the test peer in a thread of
// its own. Prints calls per second and round-trip medians for small calls and
// for a large select reply, and what share of the time compression takes.
#include "cconverter.h"
#include "clighthub.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcframe.h"
#include "crpcprovider.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "testcertificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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

// Mean microseconds one call of work takes, over enough rounds.
double microsecondsPer(const std::function<void()> &work, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

struct Costs
{
    double clientMicroseconds = 0; // compress the call, decompress the reply
    double peerMicroseconds = 0; // decompress the call, compress the reply
};

Costs compressionCosts(const QByteArray &callPayload, const QByteArray &replyPayload, int rounds)
{
    const QByteArray callBlock = qCompress(callPayload, 9);
    const QByteArray replyBlock = qCompress(replyPayload, 9);
    QByteArray sink;
    Costs costs;
    costs.clientMicroseconds = microsecondsPer([&] { sink = qCompress(callPayload, 9); }, rounds)
        + microsecondsPer([&] { CRpcFrame::uncompress(replyBlock, 1 << 30, &sink); }, rounds);
    costs.peerMicroseconds
        = microsecondsPer([&] { CRpcFrame::uncompress(callBlock, 1 << 30, &sink); }, rounds)
        + microsecondsPer([&] { sink = qCompress(replyPayload, 9); }, rounds);
    return costs;
}

void print(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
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

    // The peer answers in a thread of its own.
    const QVariantMap smallParams { { "section", "Persons" },
        { "params", CConverter::array(TParams { { { ":id", 1 }, { ":name", "Ivanov" } } }) } };
    const QByteArray smallMetadata = "id:Std\nname:Std\n&id\nname";
    const TRows smallRows { { 1, QString("Ivanov Ivan") } };
    TRows bigRows;
    bigRows.reserve(selectRows);
    for (int i = 0; i < selectRows; ++i)
        bigRows.append({ i + 1, QString("Person %1").arg(i + 1), 10 + i % 7,
            QString("Department %1").arg(i % 7),
            QString("2024-05-%1 08:%2").arg(1 + i % 28).arg(i % 60, 2, 10, QLatin1Char('0')), i % 3 == 0 });
    const QByteArray bigMetadata
        = "id:Std\nname:Std\nparent:Districts\ntime:Std\nactive:Std\n&id\nname\nparent_id\n"
          "parent_name\ntime\nactive";

    QThread peerThread;
    auto *peer = new CTestPeer;
    peer->setIdentity(TestCertificates::serverCertificate(), TestCertificates::serverKey());
    peer->setClientAuthorities(TestCertificates::caCertificate());
    peer->setRequireClientCertificate(true);
    peer->answerTable("smallCall(section, params)", smallMetadata, smallRows);
    peer->answerTable("selectData(section, params)", bigMetadata, bigRows);
    peer->moveToThread(&peerThread);
    peerThread.start();
    bool listening = false;
    QMetaObject::invokeMethod(
        peer, [&] { listening = peer->start(); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        print("bench_rpc: the peer cannot listen");
        return 1;
    }

    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CRpcController *controller = hub->rpcController();
    CRpcServer *server = controller->createServer(1);
    server->setName("bench");
    server->setAddress("127.0.0.1");
    server->setPort(peer->serverPort());
    server->setUser("operator");
    server->setPassword("bench-password");
    server->setUsing(true);
    controller->createSocket(server);
    if (!waitFor([&] { return server->isActive(); }, 10000)) {
        print("bench_rpc: no session");
        return 1;
    }
    BenchProvider provider;

    // Small calls, one at a time: the round trip.
    QVector<double> roundTrips;
    roundTrips.reserve(calls);
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < calls; ++i) {
        const int before = provider.replies;
        QElapsedTimer one;
        one.start();
        provider.execute("smallCall(section, params)", smallParams, &BenchProvider::benchReply, 1);
        if (!waitFor([&] { return provider.replies > before; }, 10000)) {
            print("bench_rpc: a small call got no reply");
            return 1;
        }
        roundTrips.append(double(one.nsecsElapsed()) / 1000.0);
    }
    const double sequentialSeconds = double(total.nsecsElapsed()) / 1e9;

    // Small calls, all at once.
    provider.replies = 0;
    total.restart();
    for (int i = 0; i < calls; ++i)
        provider.execute("smallCall(section, params)", smallParams, &BenchProvider::benchReply, 1);
    if (!waitFor([&] { return provider.replies == calls; }, 120000)) {
        print("bench_rpc: pipelined calls did not all come back");
        return 1;
    }
    const double pipelinedSeconds = double(total.nsecsElapsed()) / 1e9;

    // A select whose reply holds many rows.
    QVector<double> selectTrips;
    provider.replies = 0;
    provider.bytes = 0;
    const QVariantMap selectParams { { "section", "Persons" },
        { "params", CConverter::array(TParams { {} }) } };
    total.restart();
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
    const double selectSeconds = double(total.nsecsElapsed()) / 1e9;

    // What the same payloads cost to compress and decompress, alone.
    const QUuid uid = QUuid::createUuid();
    const QByteArray smallCall = CRpcFrame::query(uid, "smallCall(section, params)", smallParams);
    const QByteArray smallReply
        = CRpcFrame::payload("RPL", uid, smallMetadata, CPeerScenario::table(smallRows));
    const QByteArray selectCall = CRpcFrame::query(uid, "selectData(section, params)", selectParams);
    const QByteArray bigReply = CRpcFrame::payload("RPL", uid, bigMetadata, CPeerScenario::table(bigRows));
    const Costs smallCosts = compressionCosts(smallCall, smallReply, 2000);
    const Costs bigCosts = compressionCosts(selectCall, bigReply, qMax(3, selects / 4));
    // Shares of the mean time per call; pings and the login are left out (a
    // few frames against thousands).
    const double sequentialWall = sequentialSeconds * 1e6 / calls;
    const double pipelinedWall = pipelinedSeconds * 1e6 / calls;
    const double bigWall = selectSeconds * 1e6 / selects;
    const double smallBoth = smallCosts.clientMicroseconds + smallCosts.peerMicroseconds;

    print(QString("small calls (%1 each, payload %2 B out, %3 B back)")
              .arg(calls)
              .arg(smallCall.size())
              .arg(smallReply.size()));
    print(QString("  one at a time: %1 calls/s, round trip median %2 us")
              .arg(calls / sequentialSeconds, 0, 'f', 0)
              .arg(median(roundTrips), 0, 'f', 0));
    print(QString("  all at once:   %1 calls/s").arg(calls / pipelinedSeconds, 0, 'f', 0));
    print(QString("  compression:   client %1 us + peer %2 us per call; %3 % of a call one at a time, %4 % "
                  "all at once")
              .arg(smallCosts.clientMicroseconds, 0, 'f', 1)
              .arg(smallCosts.peerMicroseconds, 0, 'f', 1)
              .arg(100.0 * smallBoth / sequentialWall, 0, 'f', 1)
              .arg(100.0 * smallBoth / pipelinedWall, 0, 'f', 1));
    print(QString("select of %1 rows (%2 replies, payload %3 KiB, %4 KiB compressed)")
              .arg(selectRows)
              .arg(selects)
              .arg(bigReply.size() / 1024)
              .arg(qCompress(bigReply, 9).size() / 1024));
    print(QString("  round trip median %1 ms, %2 selects/s, %3 rows/s")
              .arg(median(selectTrips) / 1000.0, 0, 'f', 1)
              .arg(selects / selectSeconds, 0, 'f', 2)
              .arg(selects * selectRows / selectSeconds, 0, 'f', 0));
    print(QString("  compression:   client %1 ms + peer %2 ms per select; %3 % + %4 % of the mean round trip")
              .arg(bigCosts.clientMicroseconds / 1000.0, 0, 'f', 2)
              .arg(bigCosts.peerMicroseconds / 1000.0, 0, 'f', 2)
              .arg(100.0 * bigCosts.clientMicroseconds / bigWall, 0, 'f', 1)
              .arg(100.0 * bigCosts.peerMicroseconds / bigWall, 0, 'f', 1));
    if (provider.failures)
        print(QString("  %1 failed replies").arg(provider.failures));

    g_DATAPROVIDER = nullptr;
    delete hub;
    waitFor([] { return false; }, 300); // lets the connection finish
    QMetaObject::invokeMethod(
        peer, [peer] { delete peer; }, Qt::BlockingQueuedConnection);
    peerThread.quit();
    peerThread.wait();
    return 0;
}
