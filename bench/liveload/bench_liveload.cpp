// The operator's two live screens under a flood of events: the access events
// journal and the visor "Main entrance" side by side in one window, as the
// program shows its pages (Qt Quick widgets painted in the GUI thread), over
// the hub's session with the standalone peer, which pushes RATE access events
// and RATE queue events a second for LOAD seconds and then falls silent for
// REST seconds. Needs an X server (run.sh starts one with software rendering;
// run.sh opengl starts one of two screens with Mesa's OpenGL).
//
//   bench_liveload [LOAD=300] [REST=60] [RATE=200] [MARKS=30]
//
// MARKS: the seconds of the load, comma-separated, at which the resident memory
// is read besides the start, the end of the load and the end of the rest.
// Printed: resident memory, the GUI thread's share of a core beside the share
// of the session's threads (which decrypt, inflate and decode every event) and
// of the peer process (which encodes, compresses and encrypts them), the age
// of the newest row when a frame first shows it (median and 99th percentile),
// the answer time of a menu click posted during the load, and how long the
// rows in view take to fill after the journal is scrolled up during the load.
// Beside the GUI thread, a minimal Python relay (bench/liveload/relay.py) logs
// in to the same peer as a client of its own and takes the same events:
// decrypts, inflates, decodes and re-encodes each; its share of a core is
// printed for the same stretch of the load.
// Sampled five times a second while the journal follows its newest rows: the
// share of samples where every row in view is a placeholder (and the longest
// run of them), and the share where the newest row in view is at most 500 ms
// old. The rates are those the hub's own connection receives.
// TESSARIN_BENCH_PAGES=journal or =visor opens only that page.
// TESSARIN_BENCH_SCREENS=2: the journal in a window on the first screen, the
// visor in one on the second, as an operator's workstation shows them.
#include "cconverter.h"
#include "ceventsmodel.h"
#include "ceventsqueuemodel.h"
#include "clighthub.h"
#include "cobjectprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "mainwindowresources.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "testcertificates.h"
#include "treeresources.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <malloc.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);

QElapsedTimer clock0;

qint64 residentKb()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// User and system time of a task or process in clock ticks.
qint64 ticksOf(const QString &statFile)
{
    QFile file(statFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = file.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of stat, counted from the state (field 3) here.
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

qint64 allThreadTicksBut(qint64 excluded)
{
    qint64 sum = 0;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        if (task.toLongLong() != excluded)
            sum += ticksOf(QStringLiteral("/proc/self/task/") + task + QStringLiteral("/stat"));
    }
    return sum;
}

double percentile(QVector<double> values, double fraction)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const int at = qBound(0, int(fraction * (values.size() - 1) + 0.5), values.size() - 1);
    return values.at(at);
}

QString mb(qint64 kb)
{
    return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

QJsonObject pushOf(const QString &section, int every, int count, int firstId, int after, bool queue)
{
    QJsonObject map { { "operation", "insert" }, { "id", firstId }, { "period", "now" }, { "type", 1 },
        { "direction", 1 }, { "person_id", 2 }, { "person_name", "Petrova Anna Sergeevna" }, { "post_id", 1 },
        { "post_name", "Guard" }, { "district_id", 1 }, { "district_name", "Office" }, { "device_id", 1 },
        { "device_name", "Controller 1" }, { "channel_id", 1 }, { "channel_name", "Turnstile" }, { "body", "" },
        { "temperature", 0 }, { "category", 1 }, { "entry_camera", 0 }, { "exit_camera", 0 } };
    if (queue)
        map.insert("photo", qEnvironmentVariableIsSet("TESSARIN_BENCH_NOPHOTO") ? "" : "paint:Petrova");
    // Shared: the relay's connection gets the same events, not a flood of its own.
    return { { "after", after }, { "every", every }, { "count", count }, { "shared", true },
        { "event", QJsonObject { { "section", section }, { "map", map } } } };
}

// Posts a press and a release on the button once a second from its own
// thread, so that the moment of the click does not wait for the GUI thread.
class Clicker : public QObject
{
public:
    QPushButton *button = nullptr;
    std::atomic<qint64> postedAt { -1 };
    void click()
    {
        if (postedAt.load() >= 0)
            return; // the last click is still unanswered
        postedAt = clock0.elapsed();
        const QPointF centre(button->width() / 2.0, button->height() / 2.0);
        QCoreApplication::postEvent(
            button, new QMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            button, new QMouseEvent(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QSG_RENDER_LOOP", "basic");
    QApplication app(argc, argv);
    clock0.start();
    const int loadSeconds = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
    const int restSeconds = argc > 2 ? QByteArray(argv[2]).toInt() : 60;
    const int rate = argc > 3 ? QByteArray(argv[3]).toInt() : 200;
    QList<int> marks;
    for (const QByteArray &mark : QByteArray(argc > 4 ? argv[4] : "30").split(','))
        if (mark.toInt() > 0 && mark.toInt() < loadSeconds)
            marks << mark.toInt();
    const int every = qMax(1, 1000 / rate);
    const int pushes = loadSeconds * 1000 / every;

    initQmlKitResources();
    initSectionPageResources();
    initTreeResources();
    initMainWindowResources();
    for (const QmlType &type : treeQmlTypes() + journalsQmlTypes() + personsQmlTypes() + videoQmlTypes() + playerQmlTypes())
        type.registerType(type.module, type.name);

    // The visor pages' scenario, a journal of 20,000 access events, and the flood.
    QFile visorScenario(QStringLiteral(TESSARIN_SOURCE_DIR "/tests/journals/visor/scenario.json"));
    if (!visorScenario.open(QIODevice::ReadOnly)) {
        out << "no visor scenario\n";
        return 1;
    }
    QJsonObject scenario = QJsonDocument::fromJson(visorScenario.readAll()).object();
    // The queue full from the start, as at a checkpoint in use: its 30 latest events.
    QJsonObject sections = scenario.value("sections").toObject();
    QJsonObject stored = sections.value("EventsQueue").toObject();
    const QJsonObject template_ = stored.value("rows").toArray().first().toObject();
    QJsonArray rows;
    for (int id = 1; id <= 30; ++id) {
        QJsonObject row = template_;
        row.insert("id", id);
        row.insert("period", QStringLiteral("now-%1").arg(31 - id));
        rows.append(row);
    }
    stored.insert("rows", rows);
    sections.insert("EventsQueue", stored);
    scenario.insert("sections", sections);
    scenario.insert("journals", QJsonObject { { "Events", QJsonObject { { "count", 20000 } } } });
    const int startAfter = 8000;
    scenario.insert("pushes", QJsonArray { pushOf("Events", every, pushes, 1000000, startAfter, false),
        pushOf("EventsQueue", every, pushes, 5000000, startAfter, true) });
    QTemporaryDir work;
    const QString scenarioFile = work.filePath("scenario.json");
    {
        QFile file(scenarioFile);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QJsonDocument(scenario).toJson());
    }

    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString certs = TestCertificates::directory();
    // TESSARIN_BENCH_PEER_CPUS: the cores of the peer (taskset), apart from the client's.
    const QString peerCpus = qEnvironmentVariable("TESSARIN_BENCH_PEER_CPUS");
    const QString peerProgram = QCoreApplication::applicationDirPath() + "/tessarin-peer";
    peer.start(peerCpus.isEmpty() ? peerProgram : QStringLiteral("taskset"),
        (peerCpus.isEmpty() ? QStringList() : QStringList { QStringLiteral("-c"), peerCpus, peerProgram }) + QStringList
        { "--scenario", scenarioFile, "--certificate", certs + "/server.pem", "--key", certs + "/server.key", "--ca",
            certs + "/ca.pem", "--port", "0" });
    int port = 0;
    QByteArray said;
    while (port == 0 && peer.waitForReadyRead(15000)) {
        said += peer.readAllStandardOutput();
        const int at = said.indexOf("listening on ");
        if (at >= 0 && said.indexOf('\n', at) > 0)
            port = said.mid(at, said.indexOf('\n', at) - at).split(':').last().trimmed().toInt();
    }
    if (port == 0) {
        out << "the peer did not start: " << said << "\n";
        return 1;
    }

    RpcTest::useTestCertificates();
    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CRpcServer *record = hub->rpcController()->createServer(1);
    record->setName(QStringLiteral("Server 1"));
    record->setAddress(QStringLiteral("127.0.0.1"));
    record->setPort(port);
    record->setUser(QString::fromLatin1(RpcTest::user));
    record->setPassword(QString::fromLatin1(RpcTest::password));
    record->setUsing(true);
    hub->rpcController()->createSocket(record);
    QElapsedTimer waited;
    waited.start();
    while (!record->isActive() && waited.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!record->isActive()) {
        out << "no session with the peer\n";
        return 1;
    }
    for (const char *right : { "Events", "SkudDevices", "VideoServerDevices", "Users" })
        record->rights.insert(QLatin1String(right), 1);

    // The Python relay, logged in before the pushes start.
    QProcess relay;
    relay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    relay.start(QStringLiteral("python3"),
        { QStringLiteral(TESSARIN_SOURCE_DIR "/bench/liveload/relay.py"), QString::number(port),
            TestCertificates::clientCertificate(), TestCertificates::clientKey(), TestCertificates::caCertificate(),
            QString::fromLatin1(CConverter::array(CRpcSocket::loginParams(QString::fromLatin1(RpcTest::user),
                QString::fromLatin1(RpcTest::password))).toHex()) });
    if (!relay.waitForReadyRead(15000) || !relay.readLine().startsWith("ready")) {
        out << "the relay did not log in\n";
        return 1;
    }
    // What the relay has taken so far: "events N bytes B differing D".
    const auto relayCounts = [&relay] {
        relay.write("count\n");
        QByteArray line;
        while (!line.endsWith('\n') && relay.waitForReadyRead(5000))
            line += relay.readLine();
        const QList<QByteArray> words = line.trimmed().split(' ');
        return QVector<qint64> { words.value(1).toLongLong(), words.value(3).toLongLong(), words.value(5).toLongLong() };
    };

    const bool twoScreens = qgetenv("TESSARIN_BENCH_SCREENS") == "2";
    if (twoScreens && QGuiApplication::screens().size() < 2) {
        out << "two screens asked, " << QGuiApplication::screens().size() << " found\n";
        return 1;
    }
    QWidget window;
    window.resize(twoScreens ? 1200 : 2400, 900);
    auto *layout = new QVBoxLayout(&window);
    auto *menu = new QPushButton(QStringLiteral("Menu"), &window);
    layout->addWidget(menu);
    auto *pages = new QHBoxLayout;
    layout->addLayout(pages);
    QWidget second;
    auto *secondLayout = new QVBoxLayout(&second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    QObject pageParent;
    auto *provider = new CObjectProvider(&pageParent);

    const QByteArray only = qgetenv("TESSARIN_BENCH_PAGES");
    const bool journalOn = only.isEmpty() || only == "journal";
    const bool visorOn = only.isEmpty() || only == "visor";
    auto *journalPage = new QQuickWidget(&window);
    CEventsModel *journal = provider->eventsModel(1, {});
    journalPage->rootContext()->setContextProperty("provider", provider);
    journalPage->rootContext()->setContextProperty("model", journal);
    journalPage->rootContext()->setContextProperty("section", QStringLiteral("Events"));
    journalPage->rootContext()->setContextProperty("filter", QVariantMap());
    journalPage->rootContext()->setContextProperty("screen", 0);
    journalPage->setResizeMode(QQuickWidget::SizeRootObjectToView);
    if (journalOn)
        journalPage->setSource(QUrl(QStringLiteral("qrc:/Dialogs/EventsView.qml")));
    journalPage->setMinimumSize(1100, 800);
    pages->addWidget(journalPage);
    journalPage->setVisible(journalOn);

    auto *visorPage = new QQuickWidget(twoScreens ? &second : &window);
    CObjectItem *visor = provider->getItem(QStringLiteral("VisorSettings"), 1, 1);
    visorPage->rootContext()->setContextProperty("provider", provider);
    visorPage->rootContext()->setContextProperty("object", visor);
    visorPage->rootContext()->setContextProperty("screen", QVariant());
    visorPage->rootContext()->setContextProperty("settings", QVariant());
    visorPage->setResizeMode(QQuickWidget::SizeRootObjectToView);
    if (visorOn)
        visorPage->setSource(QUrl(QStringLiteral("qrc:/Dialogs/VisorView.qml")));
    else
        visorPage->setVisible(false);
    visorPage->setMinimumSize(twoScreens ? 1200 : 1280, 800);
    if (twoScreens) {
        secondLayout->addWidget(visorPage);
        second.resize(1260, 900);
        second.winId();
        second.windowHandle()->setScreen(QGuiApplication::screens().at(1));
        second.move(QGuiApplication::screens().at(1)->geometry().topLeft());
        second.setVisible(visorOn);
    } else {
        pages->addWidget(visorPage);
    }
    window.show();

    QQuickItem *visorRoot = visorPage->rootObject();
    QQuickItem *journalRoot = journalPage->rootObject();
    QObject *table = journalRoot ? journalRoot->findChild<QObject *>(QStringLiteral("table")) : nullptr;
    if ((visorOn && !visorRoot) || (journalOn && !table)) {
        out << "the pages did not load\n";
        return 1;
    }
    const auto queue = [visorRoot] {
        return visorRoot ? qobject_cast<CEventsQueueModel *>(visorRoot->property("model").value<QObject *>()) : nullptr;
    };
    const auto ready = [&] { return (!visorOn || (queue() && queue()->rowCount() >= 30)) && journal->cachedRows() >= 150; };
    waited.restart();
    while (!ready() && waited.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!ready()) {
        out << "the pages did not fill: queue " << (queue() ? queue()->rowCount() : -1) << ", journal "
            << journal->cachedRows() << "\n";
        return 1;
    }

    const qint64 guiTask = qint64(::syscall(SYS_gettid));
    const QString guiStat = QStringLiteral("/proc/self/task/%1/stat").arg(guiTask);
    const QString peerStat = QStringLiteral("/proc/%1/stat").arg(peer.processId());
    const QString relayStat = QStringLiteral("/proc/%1/stat").arg(relay.processId());
    const double hz = double(::sysconf(_SC_CLK_TCK));

    struct Figures
    {
        qint64 startKb = 0, endKb = 0, restKb = 0, trimmedKb = 0;
        QMap<int, qint64> markKb;
        qint64 loadStart = -1, loadEnd = -1;
        qint64 guiTicks = 0, otherTicks = 0, peerTicks = 0, relayTicks = 0;
        QVector<qint64> relayFrom, relayTo;
        QVector<double> visorAge, journalAge, clicks, fills;
        int lastQueueId = 0, lastJournalId = 0;
        int queueEvents = 0, journalEvents = 0;
        qint64 scrolledAt = -1;
        int scrollFirst = 0, scrollLast = 0;
        int followSamples = 0, blankSamples = 0, blankRun = 0, longestBlankRun = 0, freshSamples = 0;
    } figures;
    figures.startKb = residentKb();

    // The age of the newest row when the first frame after the page was told
    // of it is painted.
    struct Pending
    {
        qint64 period = -1;
        int id = 0;
    } queueTold, journalTold;
    const auto toldQueue = [&] {
        CEventsQueueModel *model = queue();
        if (!model || figures.loadStart < 0 || figures.loadEnd >= 0)
            return;
        const int id = model->itemId(0);
        if (id >= 5000000 && id != figures.lastQueueId && queueTold.period < 0) {
            figures.lastQueueId = id;
            queueTold = { model->itemArchiveStart(0).addSecs(10).toMSecsSinceEpoch(), id };
        }
    };
    const auto toldJournal = [&] {
        if (figures.loadStart < 0 || figures.loadEnd >= 0 || figures.scrolledAt >= 0 || journal->rowCount() == 0)
            return;
        const int row = journal->rowCount() - 1;
        const int id = journal->value(row, QStringLiteral("id")).toInt();
        if (id >= 1000000 && id != figures.lastJournalId && journalTold.period < 0) {
            figures.lastJournalId = id;
            journalTold = { journal->value(row, QStringLiteral("period")).toDateTime().toMSecsSinceEpoch(), id };
        }
    };
    QObject::connect(journal, &CPipeModel::updated, &app, toldJournal);
    if (visorOn)
        QObject::connect(queue(), &CObjectModel::updated, &app, toldQueue);
    // Frames painted during the load, by page.
    std::atomic<int> visorFrames { 0 }, journalFrames { 0 };
    const auto renderedVisor = [&] {
        if (figures.loadStart >= 0 && figures.loadEnd < 0)
            ++visorFrames;
        if (queueTold.period >= 0) {
            figures.visorAge << double(QDateTime::currentMSecsSinceEpoch() - queueTold.period);
            queueTold.period = -1;
        }
    };
    const auto renderedJournal = [&] {
        if (figures.loadStart >= 0 && figures.loadEnd < 0)
            ++journalFrames;
        if (journalTold.period >= 0) {
            figures.journalAge << double(QDateTime::currentMSecsSinceEpoch() - journalTold.period);
            journalTold.period = -1;
        }
    };
    QObject::connect(visorPage->quickWindow(), &QQuickWindow::afterRendering, &app, renderedVisor, Qt::DirectConnection);
    QObject::connect(journalPage->quickWindow(), &QQuickWindow::afterRendering, &app, renderedJournal, Qt::DirectConnection);

    // The rows in view after a scroll up are filled: checked when the journal
    // changes and when a frame is painted.
    const auto filled = [&] {
        if (figures.scrolledAt < 0)
            return;
        for (int row = figures.scrollFirst; row <= figures.scrollLast; ++row) {
            if (!journal->rowVisible(row))
                return;
        }
        figures.fills << double(clock0.elapsed() - figures.scrolledAt);
        figures.scrolledAt = -1;
        QMetaObject::invokeMethod(table, "__toLastRow");
    };
    QObject::connect(journal, &CPipeModel::updated, &app, filled);
    QObject::connect(journalPage->quickWindow(), &QQuickWindow::afterRendering, &app, filled, Qt::QueuedConnection);
    const auto scrollUp = [&] {
        QObject *flickable = table ? table->property("flickableItem").value<QObject *>() : nullptr;
        if (!flickable || figures.scrolledAt >= 0)
            return;
        const int first = qMax(0, journal->rowCount() - 600);
        flickable->setProperty("contentY", flickable->property("originY").toReal() + first * 35.0);
        figures.scrollFirst = first;
        figures.scrollLast = first + int(flickable->property("height").toReal() / 35) - 1;
        figures.scrolledAt = clock0.elapsed();
    };

    // Five times a second while the view follows the newest rows (within 70
    // pixels of the bottom, not scrolled up by the benchmark): whether every
    // row in view is a placeholder, and the age of the newest row in view.
    QTimer sampler;
    sampler.setInterval(200);
    QObject::connect(&sampler, &QTimer::timeout, &app, [&] {
        QObject *flickable = table ? table->property("flickableItem").value<QObject *>() : nullptr;
        if (!flickable || figures.loadStart < 0 || figures.loadEnd >= 0 || figures.scrolledAt >= 0)
            return;
        const double top = flickable->property("contentY").toReal() - flickable->property("originY").toReal();
        const double height = flickable->property("height").toReal();
        const double bottom = flickable->property("contentHeight").toReal() - height - top;
        const int rows = journal->rowCount();
        if (bottom > 70 || rows == 0)
            return;
        ++figures.followSamples;
        const int first = qBound(0, int(top / 35), rows - 1);
        const int last = qBound(first, int((top + height) / 35), rows - 1);
        bool blank = true;
        qint64 newest = -1;
        for (int row = last; row >= first; --row) {
            const QVector<QVariant> values = journal->cachedRow(row);
            if (values.isEmpty())
                continue;
            blank = false;
            newest = journal->value(row, QStringLiteral("period")).toDateTime().toMSecsSinceEpoch();
            break;
        }
        if (blank) {
            ++figures.blankSamples;
            figures.longestBlankRun = qMax(figures.longestBlankRun, ++figures.blankRun);
        } else {
            figures.blankRun = 0;
        }
        if (newest >= 0 && QDateTime::currentMSecsSinceEpoch() - newest <= 500)
            ++figures.freshSamples;
    });
    if (journalOn)
        sampler.start();

    QThread clickThread;
    Clicker clicker;
    clicker.button = menu;
    QObject::connect(menu, &QPushButton::clicked, &app, [&] {
        const qint64 posted = clicker.postedAt.exchange(-1);
        if (posted >= 0 && figures.loadStart >= 0 && figures.loadEnd < 0)
            figures.clicks << double(clock0.elapsed() - posted);
    });
    QTimer clickTimer;
    clickTimer.setInterval(1000);
    clickTimer.moveToThread(&clickThread);
    QObject::connect(&clickTimer, &QTimer::timeout, &clickTimer, [&clicker] { clicker.click(); }, Qt::DirectConnection);
    QObject::connect(&clickThread, &QThread::started, &clickTimer, qOverload<>(&QTimer::start));
    clickThread.start();

    QEventLoop loop;
    const auto counted = [&](int server, const QString &section, const QVariantMap &event) {
        Q_UNUSED(server)
        if (event.value(QStringLiteral("id")).toInt() < 1000000)
            return;
        if (figures.loadStart < 0) {
            figures.loadStart = clock0.elapsed();
            figures.guiTicks = ticksOf(guiStat);
            figures.otherTicks = allThreadTicksBut(guiTask);
            figures.peerTicks = ticksOf(peerStat);
            figures.relayTicks = ticksOf(relayStat);
            figures.relayFrom = relayCounts();
            for (int mark : qAsConst(marks)) {
                QTimer::singleShot(mark * 1000, &app, [&figures, mark] {
                    figures.markKb.insert(mark, residentKb());
                    out << "  " << mark << " s: " << mb(figures.markKb.value(mark)) << Qt::endl;
                });
            }
            for (double at : { 0.4, 0.6, 0.8 })
                QTimer::singleShot(int(loadSeconds * 1000 * at), &app, scrollUp);
            QTimer::singleShot(loadSeconds * 1000, &app, [&] {
                figures.loadEnd = clock0.elapsed();
                figures.endKb = residentKb();
                const double seconds = (figures.loadEnd - figures.loadStart) / 1000.0;
                figures.guiTicks = ticksOf(guiStat) - figures.guiTicks;
                figures.otherTicks = allThreadTicksBut(guiTask) - figures.otherTicks;
                figures.peerTicks = ticksOf(peerStat) - figures.peerTicks;
                figures.relayTicks = ticksOf(relayStat) - figures.relayTicks;
                figures.relayTo = relayCounts();
                out << "  load over after " << seconds << " s: " << mb(figures.endKb) << Qt::endl;
                QTimer::singleShot(restSeconds * 1000, &loop, [&] {
                    figures.restKb = residentKb();
                    // What of it is freed heap the allocator keeps for later.
                    ::malloc_trim(0);
                    figures.trimmedKb = residentKb();
                    loop.quit();
                });
            });
        }
        if (section == QLatin1String("EventsQueue"))
            ++figures.queueEvents;
        else if (section == QLatin1String("Events"))
            ++figures.journalEvents;
    };
    struct Counter : CRpcProvider
    {
        std::function<void(int, const QString &, const QVariantMap &)> handler;
        void receivedEvent(int server, const QString &section, const QVariantMap &event) override
        {
            handler(server, section, event);
        }
    };
    Counter counter;
    counter.handler = counted;
    counter.subscribe(QStringLiteral("Events"), 1);
    counter.subscribe(QStringLiteral("EventsQueue"), 1);

    out << "bench_liveload: " << rate << " access and " << rate << " queue events a second on the hub's connection for "
        << loadSeconds << " s, then " << restSeconds << " s of quiet; journal and visor open"
        << (twoScreens ? " on two screens" : " in one window") << ", "
        << (qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software") ? "software renderer"
                                                                                   : "OpenGL")
        << Qt::endl;
    out << "  start: " << mb(figures.startKb) << Qt::endl;
    loop.exec();

    QMetaObject::invokeMethod(&clickTimer, qOverload<>(&QTimer::stop), Qt::BlockingQueuedConnection);
    clickThread.quit();
    clickThread.wait();
    const double seconds = (figures.loadEnd - figures.loadStart) / 1000.0;
    const double gui = 100.0 * figures.guiTicks / hz / seconds;
    const double others = 100.0 * figures.otherTicks / hz / seconds;
    const double peerShare = 100.0 * figures.peerTicks / hz / seconds;
    const double relayShare = 100.0 * figures.relayTicks / hz / seconds;
    const qint64 relayEvents = figures.relayTo.value(0) - figures.relayFrom.value(0);
    const qint64 at30 = figures.markKb.value(marks.isEmpty() ? 0 : marks.first(), figures.startKb);
    const auto verdict = [](bool good) { return good ? QStringLiteral("met") : QStringLiteral("MISSED"); };
    const auto row = [](const QString &what, const QString &value, const QString &target, const QString &result) {
        out << "  " << what.leftJustified(44) << value.leftJustified(34) << target.leftJustified(30) << result
            << Qt::endl;
    };
    out << Qt::endl;
    out << "  events received: " << figures.journalEvents << " access, " << figures.queueEvents << " queue ("
        << QString::number(figures.journalEvents / seconds, 'f', 1) << " and "
        << QString::number(figures.queueEvents / seconds, 'f', 1) << " a second)" << Qt::endl;
    row("figure", "measured", "target", "");
    row("memory at the end of the load", mb(figures.endKb) + " (" + mb(at30) + " at mark 1)",
        "within 10 % of mark 1", verdict(figures.endKb <= at30 * 1.1));
    // Against the first mark, as the load's own growth: the caches and heaps
    // that the first seconds of a flood fill stay, full, for its whole length.
    row(QStringLiteral("memory %1 s after the load").arg(restSeconds),
        mb(figures.restKb) + " (start " + mb(figures.startKb) + ")", "within 10 % of mark 1",
        verdict(figures.restKb <= at30 * 1.1));
    row("  of it kept by the allocator, free", mb(figures.restKb - figures.trimmedKb), "", "");
    row("GUI thread, share of a core", QString::number(gui, 'f', 1) + " %", "at most 25 %", verdict(gui <= 25));
    row("  beside: session and other threads", QString::number(others, 'f', 1) + " %", "", "");
    row("  beside: the peer process", QString::number(peerShare, 'f', 1) + " %", "", "");
    row("  beside: a Python relay of the same events", QString::number(relayShare, 'f', 1) + " % for "
            + QString::number(relayEvents) + " events", "", "");
    row("    (TLS, inflate, decode, re-encode each)",
        QString::number((figures.relayTo.value(1) - figures.relayFrom.value(1)) / 1024.0 / seconds, 'f', 0)
            + " KB of maps a second, " + QString::number(figures.relayTo.value(2)) + " not the same bytes again",
        "", "");
    row("  frames painted a second: journal / visor",
        QString::number(journalFrames / seconds, 'f', 1) + " / " + QString::number(visorFrames / seconds, 'f', 1), "", "");
    const auto ages = [](const QVector<double> &values) {
        return QString::number(percentile(values, 0.5), 'f', 0) + " / " + QString::number(percentile(values, 0.99), 'f', 0)
            + " ms (" + QString::number(values.size()) + ")";
    };
    row("visor: newest row's age, median / 99th", ages(figures.visorAge), "within 500 ms",
        verdict(!figures.visorAge.isEmpty() && percentile(figures.visorAge, 0.99) <= 500));
    row("journal: newest row's age, median / 99th", ages(figures.journalAge), "within 500 ms",
        verdict(!figures.journalAge.isEmpty() && percentile(figures.journalAge, 0.99) <= 500));
    const auto share = [](int part, int whole) {
        return whole > 0 ? 100.0 * part / whole : 0.0;
    };
    row("journal following: newest row within 500 ms",
        QString::number(share(figures.freshSamples, figures.followSamples), 'f', 1) + " % of "
            + QString::number(figures.followSamples) + " samples",
        "at least 99 %", verdict(figures.followSamples > 0 && share(figures.freshSamples, figures.followSamples) >= 99));
    row("journal following: every row in view blank",
        QString::number(share(figures.blankSamples, figures.followSamples), 'f', 1) + " %, longest "
            + QString::number(figures.longestBlankRun * 0.2, 'f', 1) + " s",
        "none", verdict(figures.followSamples > 0 && figures.blankSamples == 0));
    row("menu click answered, median / 99th", ages(figures.clicks), "within 200 ms",
        verdict(!figures.clicks.isEmpty() && percentile(figures.clicks, 1.0) <= 200));
    row("scrolled up: rows in view filled, worst", ages(figures.fills) + " max "
            + QString::number(percentile(figures.fills, 1.0), 'f', 0),
        "within 1000 ms", verdict(figures.fills.size() == 3 && percentile(figures.fills, 1.0) <= 1000));

    delete provider;
    relay.closeWriteChannel();
    relay.waitForFinished(5000);
    peer.kill();
    peer.waitForFinished(5000);
    return 0;
}
