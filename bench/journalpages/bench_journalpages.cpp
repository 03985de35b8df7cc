// Figures of the access events page against the standalone test peer (its
// own process) pushing 100 events a second: how long a pushed event waits
// from its arrival in the journal until a drawn frame shows the view at the
// newest row, the share of time the GUI thread was busy (model, view and
// painting: the software renderer draws in the GUI thread), and the resident
// memory every 30 s.
#include "benchpeer.h"
#include "benchsupport.h"
#include "ceventsmodel.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "journalfilter.h"
#include "mainwindowresources.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "testcertificates.h"
#include "treeresources.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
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


// Also written into the scenario as the push interval, so the peer's rate follows this value.
const int pushInterval = 10; // milliseconds: 100 events a second

// The events model with the arrival of every pushed event kept.
class TimedEventsModel : public CEventsModel
{
public:
    explicit TimedEventsModel(const QVariantMap &filter) : CEventsModel(nullptr, 1, filter) { }
    void receivedEvent(int server, const QString &section, const QVariantMap &event) override
    {
        // The base class goes first because the row number is read from the count it leaves: a
        // count of 3001 notes row 3000. The arrival time is read after it as well, so the model's
        // own work on the event is not part of the lag.
        CEventsModel::receivedEvent(server, section, event);
        // The clock starts with the first event and all arrivals are measured on it. The frame
        // handler reads it only when something is waiting, so it is running by then.
        if (!clock.isValid())
            clock.start();
        waiting.append({ recordsCount() - 1, clock.nsecsElapsed() });
    }
    QElapsedTimer clock;
    struct Arrival
    {
        int row;
        qint64 time;
    };
    QVector<Arrival> waiting; // rows not yet shown
};

// Describes to the peer a stored journal of 3000 events and one event to push repeatedly. The
// pushed map's id of 100000 lies well above the stored count.
QByteArray scenario()
{
    const QJsonObject map { { "operation", "insert" }, { "id", 100000 }, { "period", "now" }, { "type", 1 },
        { "direction", 1 }, { "person_id", 1 }, { "person_name", "Ivanov Ivan" }, { "device_id", 1 },
        { "device_name", "Main entrance" }, { "channel_id", 1 }, { "channel_name", "Turnstile 1" } };
    const QJsonObject root { { "journals", QJsonObject { { "Events", QJsonObject { { "count", 3000 } } } } },
        { "pushes",
            QJsonArray { QJsonObject { { "after", 3000 }, { "every", pushInterval },
                { "event", QJsonObject { { "section", "Events" }, { "map", map } } } } } } };
    return QJsonDocument(root).toJson();
}

} // namespace

int main(int argc, char **argv)
{
    // Keeps the user's own configuration out of the run. It is set before the application object
    // exists, and the directory is removed when main returns.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("QSG_RENDER_LOOP", "basic");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    BenchSupport::installQuietLog();
    const int seconds = app.arguments().value(1, QStringLiteral("300")).toInt();
    QTextStream out(stdout);
    if (!TestCertificates::available()) {
        out << "bench_journalpages: no test certificates in " << TestCertificates::directory()
            << " (run the tests first)" << Qt::endl;
        return 1;
    }
    RpcTest::useTestCertificates();
    initQmlKitResources();
    initSectionPageResources();
    initTreeResources();
    initMainWindowResources();
    // The types have to be registered before setSource below, since the page's imports are
    // resolved while it loads. The same holds for the resources initialised above, from which the
    // qrc address is served.
    for (const QmlType &type : treeQmlTypes() + journalsQmlTypes() + videoQmlTypes() + playerQmlTypes())
        type.registerType(type.module, type.name);

    QTemporaryDir work;
    const QString scenarioFile = work.filePath("journalpages.json");
    QFile file(scenarioFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(scenario()) < 0)
        return 1;
    // Closing writes out what is still buffered, so the peer process finds the whole scenario.
    file.close();
    QProcess peer;
    const quint16 port = BenchPeer::start(peer, scenarioFile);
    if (!port) {
        out << "bench_journalpages: the peer did not start" << Qt::endl;
        return 1;
    }
    CLightHub *hub = BenchPeer::connect(port);
    if (!hub) {
        out << "bench_journalpages: no session with the peer" << Qt::endl;
        return 1;
    }

    // The date is read once, so both ends of the filter's period fall on the same day even if
    // midnight passes between the lines.
    const QDate day = QDate::currentDate();
    const QDateTime end(day, QTime(23, 59, 59));
    auto *model = new TimedEventsModel({ { ":filter", journalPeriodCondition(JournalKind::Events, QDateTime(day, QTime(0, 0)), end) },
        { ":finish", end.toString("yyyy-MM-dd hh:mm:ss") } });
    QObject owner;
    auto *provider = new CObjectProvider(&owner);
    QQuickView view;
    // Both names are set before setSource, so the page's bindings find them at their first
    // evaluation.
    view.engine()->rootContext()->setContextProperty("provider", provider);
    view.engine()->rootContext()->setContextProperty("model", model);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 800);
    view.setSource(QUrl("qrc:/Dialogs/EventsView.qml"));
    if (!view.rootObject()) {
        out << "bench_journalpages: the page did not load" << Qt::endl;
        return 1;
    }
    view.show();
    QObject *table = view.rootObject()->findChild<QObject *>("table");
    // The last row wholly inside the view: rows of 35 px below the 45 px header.
    QObject *flick = table->property("flickableItem").value<QObject *>();
    // Works from the bottom edge of the view less the header. With the view at the top and 800 px
    // high, (800 - 45) / 35 is 21.57, cut to 21 whole rows, so the last index is 20. The row half
    // in view is left out, and an event there goes on waiting.
    auto lastShownRow = [table, flick] {
        QVariant value;
        QMetaObject::invokeMethod(table, "scrollValue", Q_RETURN_ARG(QVariant, value));
        return int((value.toDouble() + flick->property("height").toDouble() - 45) / 35) - 1;
    };
    // A count alone is not enough: rows must also be held before the view has something to show.
    waitFor([model] { return model->recordsCount() > 0 && model->cachedRows() > 0; });

    // A drawn frame shows the rows of the pushed events down to the last row
    // inside the view.
    QVector<qint64> lags;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (model->waiting.isEmpty())
            return;
        const int shown = lastShownRow();
        const qint64 now = model->clock.nsecsElapsed();
        int done = 0;
        // Arrivals wait in the order they came, so the loop stops at the first row below the view.
        // With rows 3000 to 3002 waiting and 3001 the last shown, one frame yields two lags and
        // leaves the third for a later frame.
        while (done < model->waiting.size() && model->waiting.at(done).row <= shown)
            lags.append(now - model->waiting.at(done++).time);
        model->waiting.remove(0, done);
    });
    // Waits up to 10 s for the pushes to begin, then drops the lags gathered so far. Arrivals not
    // yet shown stay in the list and are counted when a frame shows them.
    waitFor([model] { return !model->waiting.isEmpty(); }, 10000);
    lags.clear();
    const int before = model->recordsCount();
    // Processor time of this thread alone. It is read beside the wall clock at both ends, and
    // their quotient is the busy share: 120 s of work in 300 s gives 40 %.
    const qint64 cpuBefore = threadCpuNanoseconds();
    QElapsedTimer running;
    running.start();
    out << "resident at start: " << BenchSupport::statusKilobytes("VmRSS:") / 1024 << " MiB" << Qt::endl;
    QTimer memory;
    QObject::connect(&memory, &QTimer::timeout, [&] {
        out << "  " << running.elapsed() / 1000 << " s: " << model->recordsCount() - before << " appended, resident "
            << BenchSupport::statusKilobytes("VmRSS:") / 1024 << " MiB, rows held " << model->cachedRows() << Qt::endl;
    });
    memory.start(30000);
    {
        // The model, the view and the timers all run inside this loop. The code after it continues
        // with the application still alive, so the last figures can be read from the open page.
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const qint64 wall = running.nsecsElapsed();
    const qint64 busy = threadCpuNanoseconds() - cpuBefore;
    const int appended = model->recordsCount() - before;
    // The two counts may differ: appended is the growth of the journal, while the other counts
    // arrivals that a frame has shown. Rows still waiting at the end are in the first alone.
    out << "pushed events over " << seconds << " s: " << appended << " appended ("
        << QString::number(appended / double(seconds), 'f', 1) << " a second), " << lags.size() << " seen in the view"
        << Qt::endl;
    out << "view lag from arrival to a frame at the newest row: median " << percentile(lags, 0.5) << " ms, 99th "
        << percentile(lags, 0.99) << " ms, longest " << percentile(lags, 1.0) << " ms (target <= 1000 ms)" << Qt::endl;
    out << "GUI thread busy: " << QString::number(100.0 * busy / wall, 'f', 1) << " % (target <= 40 %)" << Qt::endl;
    out << "resident at the end: " << BenchSupport::statusKilobytes("VmRSS:") / 1024 << " MiB, peak "
        << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB" << Qt::endl;

    // The page goes first, as its bindings use the model; the model goes before the hub is
    // released, and the peer is stopped last, so the session ends from this side.
    delete view.rootObject();
    delete model;
    RpcTest::releaseHub(hub);
    peer.terminate();
    // Gives the peer up to 5 s to exit, since the QProcess destructor kills a process that is
    // still running.
    peer.waitForFinished(5000);
    return 0;
}
