// Figures of the access events journal against the standalone test peer
// (its own process, so the client's GUI thread does only the client's work):
// a 150-row page of a 1,000,000-row map applied, the round trip of a page,
// the cost of each pushed event at 200 a second and the share of time the
// GUI thread was busy meanwhile, and the rows held before and after a page.
#include "benchpeer.h"
#include "benchsupport.h"
#include "ceventsmodel.h"
#include "clighthub.h"
#include "cconverter.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>

namespace {

using BenchSupport::percentile;
using BenchSupport::threadCpuNanoseconds;
using BenchSupport::waitFor;


// Written to the scenario as the size of the map; the pushed event takes the next id, 1000001.
const int mapRows = 1000000;
const int pushInterval = 5; // milliseconds: 200 events a second

// The events model with the time of every live insert taken.
class TimedEventsModel : public CEventsModel
{
public:
    TimedEventsModel() : CEventsModel(nullptr, 1, {}) { }
    void receivedEvent(int server, const QString &section, const QVariantMap &event) override
    {
        // A fresh timer for each event spans the base class's call alone; storing the figure falls
        // outside it.
        QElapsedTimer timer;
        timer.start();
        CEventsModel::receivedEvent(server, section, event);
        inserts.append(timer.nsecsElapsed());
    }
    QVector<qint64> inserts;
};

// Without pushing, the peer would just serve the stored map. With it, the scenario gains one event
// repeated at pushInterval, so the rate is set in one place.
QByteArray scenario(bool pushing)
{
    QJsonObject root { { "journals", QJsonObject { { "Events", QJsonObject { { "count", mapRows } } } } } };
    if (pushing) {
        const QJsonObject map { { "operation", "insert" }, { "id", mapRows + 1 }, { "period", "now" }, { "type", 1 },
            { "direction", 1 }, { "person_id", 1 }, { "person_name", "Ivanov Ivan" }, { "device_id", 1 },
            { "device_name", "Main entrance" }, { "channel_id", 1 }, { "channel_name", "Turnstile 1" } };
        root.insert("pushes",
            QJsonArray { QJsonObject { { "after", 3000 }, { "every", pushInterval },
                { "event", QJsonObject { { "section", "Events" }, { "map", map } } } } });
    }
    return QJsonDocument(root).toJson();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // There is no window here, so the busy share measured later holds the model's and the
    // session's work on this thread and no painting.
    QCoreApplication app(argc, argv);
    BenchSupport::installQuietLog();
    const int seconds = app.arguments().value(1, QStringLiteral("60")).toInt();
    QTextStream out(stdout);
    if (!TestCertificates::available()) {
        out << "bench_journals: no test certificates in " << TestCertificates::directory()
            << " (run the tests first)" << Qt::endl;
        return 1;
    }
    RpcTest::useTestCertificates();

    QTemporaryDir work;
    const QString scenarioFile = work.filePath("journals.json");
    QFile file(scenarioFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(scenario(true)) < 0)
        return 1;
    // The text must be on disk before the peer, another process, opens the file.
    file.close();
    QProcess peer;
    const quint16 port = BenchPeer::start(peer, scenarioFile);
    if (!port) {
        out << "bench_journals: the peer did not start" << Qt::endl;
        return 1;
    }
    CLightHub *hub = BenchPeer::connect(port);
    if (!hub) {
        out << "bench_journals: no session with the peer" << Qt::endl;
        return 1;
    }

    auto *model = new TimedEventsModel;
    QElapsedTimer timer;
    // Started once the constructor has returned, so the figure is the wait for the count and the
    // first 150 rows.
    timer.start();
    waitFor([model] { return model->cachedRows() == 150; });
    out << "map of " << model->recordsCount() << " rows and its first page: " << timer.elapsed() << " ms" << Qt::endl;

    // One page, as the peer sends it, applied again and again.
    QVector<qint64> applied;
    QByteArray body;
    {
        CRpcProvider *probe = model;
        // Static because the reply handler is a plain function without captures, and a local
        // struct's member cannot reach main's automatic variables. It also lets the wait below
        // test it without a capture.
        static QByteArray captured;
        struct Catch
        {
            static void reply(CRpcProvider *, int, bool, const QByteArray &, const QByteArray &data) { captured = data; }
        };
        // Asks for 150 rows from the middle of the map and sends the answer to Catch::reply
        // instead of the model, so the raw bytes can be kept.
        probe->execute("selectPage(section, params)",
            { { "section", "Events" }, { "map", model->mapId() },
                { "params", CConverter::array(TParams { { { "offset", 500000 }, { "limit", 150 } } }) } },
            &Catch::reply, 1);
        waitFor([] { return !captured.isEmpty(); });
        body = captured;
    }
    // Feeds the same bytes straight to the model's reply handler, so neither the network nor the
    // peer is in the figure. The 200 runs leave a few samples above the 99th percentile.
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer one;
        one.start();
        CJournalModel::pageReply(model, 1, true, {}, body);
        applied.append(one.nsecsElapsed());
    }
    out << "150-row page of " << body.size() << " bytes applied: median " << percentile(applied, 0.5) << " ms, 99th "
        << percentile(applied, 0.99) << " ms (target <= 5 ms)" << Qt::endl;

    QVector<qint64> trips;
    // The offsets run from 0 to 19 * 45000 = 855000, so each trip asks for a different page and
    // all of them lie wholly inside the million rows.
    for (int i = 0; i < 20; ++i) {
        // The spy is made before the request, so the update cannot slip past it. A new one for
        // each trip starts again from zero.
        QSignalSpy updated(model, &CPipeModel::updated);
        QElapsedTimer trip;
        trip.start();
        model->updatePage(i * 45000, 150);
        waitFor([&updated] { return updated.count() > 0; }, 10000);
        trips.append(trip.nsecsElapsed());
    }
    out << "page round trip through the peer: median " << percentile(trips, 0.5) << " ms" << Qt::endl;

    // Pushed events: the peer pushes one every 5 ms from 3 s after the session began.
    waitFor([model] { return !model->inserts.isEmpty(); }, 10000);
    // Inserts timed while the pages were being measured are dropped, so the list and the counters
    // read next cover the same stretch.
    model->inserts.clear();
    const int before = model->recordsCount();
    const qint64 cpuBefore = threadCpuNanoseconds();
    QElapsedTimer pushing;
    pushing.start();
    {
        // Events arrive while this loop runs and are handled on this thread. Nothing else is asked
        // of the model meanwhile, so the processor time is that of live work.
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The wall time is taken first and the processor time straight after it, matching the pair
    // read at the start. For a run of 60 s, 12 s of processor time gives 20 %.
    const qint64 wall = pushing.nsecsElapsed();
    const qint64 busy = threadCpuNanoseconds() - cpuBefore;
    const int appended = model->recordsCount() - before;
    // Received counts the calls to receivedEvent; appended is the growth of the record count. A
    // gap between them would mean events that did not add a row.
    out << "pushed events over " << seconds << " s: " << model->inserts.size() << " received, " << appended
        << " appended (" << QString::number(appended / double(seconds), 'f', 1) << " a second)" << Qt::endl;
    out << "live insert: median " << percentile(model->inserts, 0.5) << " ms, 99th " << percentile(model->inserts, 0.99)
        << " ms, longest " << percentile(model->inserts, 1.0) << " ms (target <= 0.5 ms)" << Qt::endl;
    out << "GUI thread busy: " << QString::number(100.0 * busy / wall, 'f', 1) << " % (target <= 20 %)" << Qt::endl;
    out << "rows held before a page: " << model->cachedRows() << Qt::endl;
    // The page reply replaces the cache: the smallest cache seen at an update after the call.
    int smallest = model->cachedRows();
    // Pushes go on while the page is awaited, so the cache grows again after the reply: a reading
    // taken later could show 153 rows instead of 150. Keeping the minimum over the updates holds
    // on to the moment of the replacement.
    const QMetaObject::Connection watch = QObject::connect(
        model, &CPipeModel::updated, [model, &smallest] { smallest = qMin(smallest, model->cachedRows()); });
    // Asks again for the page at the window's present offset, so the window stays where it is and
    // just the rows gathered beyond it are let go.
    model->updatePage(model->windowOffset(), 150);
    // Gives up after 10 s. The smallest size seen so far is then printed, which can be the size
    // from before the call.
    waitFor([&smallest] { return smallest <= 150; }, 10000);
    // The handler refers to a local variable and would otherwise run at each later update, so it
    // is removed once the figure is known.
    QObject::disconnect(watch);
    out << "rows held after a page: " << smallest << " (back to the window)" << Qt::endl;
    out << "resident peak: " << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB" << Qt::endl;

    // The model is deleted while the hub still exists, and the hub is released before the peer
    // stops, so neither is left with a session whose other end has gone.
    delete model;
    RpcTest::releaseHub(hub);
    peer.terminate();
    peer.waitForFinished(5000);
    return 0;
}
