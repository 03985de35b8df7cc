// Figures of the tree data over a large section from the test peer: the
// collection's selection and its decode and build, the tree model's layout,
// one filter keystroke, one pushed event, the grouped record tree rebuilt
// over every person, and the peak memory.
#include "benchsupport.h"
#include "cdatacollection.h"
#include "cdatacollectionhash.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "cobjecttreemodel.h"
#include "cpeercollections.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "ctreemodel.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <functional>

namespace {

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int milliseconds = 60000)
{
    // The condition is called over and over, and once more when the loop ends, so it must be cheap
    // and free of side effects; one that becomes true at the last moment still counts.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Districts 1 to 20 are roots with parent 0; 21 to 40 hang below 1, 41 to 60 below 2, and 2000
// below 1999 / 20 = 99. A parent's id is smaller than its child's, so the tree has no cycles.
int parentDistrict(int district)
{
    return district <= 20 ? 0 : (district - 1) / 20;
}

// Districts 1..n nested twenty to a parent; persons spread over them.
void fillPeer(CTestPeer *peer, int persons, int districts)
{
    CPeerSectionStore::Section districtSection;
    districtSection.columns = { { "id", "Std" }, { "name", "Std" }, { "parent", "Districts" } };
    districtSection.fields = QStringList { "id", "name", "descriptor", "parent_id", "parent_name" };
    for (int id = 1; id <= districts; ++id)
        districtSection.rows.append({ { "id", id }, { "name", QStringLiteral("District %1").arg(id) },
            { "descriptor", QStringLiteral("Building %1").arg(id % 40) }, { "parent_id", parentDistrict(id) } });
    CPeerSectionStore::Section personSection;
    personSection.columns = { { "id", "Std" }, { "name", "Std" }, { "district", "Districts" } };
    personSection.fields
        = QStringList { "id", "name", "descriptor", "flags", "archive", "district_id", "district_name", "district_parent" };
    for (int id = 1; id <= persons; ++id) {
        // The remainder plus one lies in 1 to districts, so each person points to an existing
        // district: with 2000 districts, person 1999 goes to 2000 and person 2000 to 1. The count
        // of districts must not be zero.
        const int district = id % districts + 1;
        personSection.rows.append({ { "id", id }, { "name", QStringLiteral("Person %1").arg(id) },
            { "descriptor", QStringLiteral("Post %1").arg(id % 300) }, { "flags", "1" },
            { "archive", id % 50 == 0 }, { "district_id", district },
            { "district_name", QStringLiteral("District %1").arg(district) },
            { "district_parent", parentDistrict(district) } });
    }
    peer->scenario().sections().setSection("Districts", districtSection);
    peer->scenario().sections().setSection("Persons", personSection);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir config;
    // Set before the application and the objects under test exist, so that settings go to the
    // temporary folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    BenchSupport::installQuietLog();
    const QStringList arguments = app.arguments();
    const int persons = arguments.value(1, QStringLiteral("100000")).toInt();
    const int districts = arguments.value(2, QStringLiteral("2000")).toInt();
    QTextStream out(stdout);
    if (!TestCertificates::available()) {
        out << "bench_tree: no test certificates in " << TestCertificates::directory()
            << " (run the tests once first)" << Qt::endl;
        return 1;
    }
    RpcTest::useTestCertificates();
    out << "bench_tree: " << persons << " persons in " << districts << " districts" << Qt::endl;

    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    if (!peer)
        return 1;
    // Filled before the server connects, so the first selection already finds all rows.
    fillPeer(peer, persons, districts);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    if (!waitFor([server] { return server->isActive(); }))
        return 1;
    // Taken after the peer's sections are filled, so those rows belong to the baseline and the
    // growth counts what comes later.
    const qint64 startKilobytes = BenchSupport::statusKilobytes("VmRSS:");

    QElapsedTimer timer;
    timer.start();
    auto *collection = new CDataCollection(QStringLiteral("PersonsNew"), hub);
    if (!waitFor([collection] { return collection->items(1) && collection->items(1)->count() > 0; }))
        return 1;
    out << "selection from the peer, round trip: " << timer.elapsed() << " ms" << Qt::endl;

    // The reply body is made directly and outside the timer, so that the next figure holds
    // decoding and building without the round trip.
    const QByteArray body
        = CPeerCollections::select(peer->scenario().sections(), { { "section", "PersonsNew" } }).body;
    timer.restart();
    collection->applySelect(1, body);
    out << "decode and collection build (" << body.size() / 1024 << " KiB): " << timer.elapsed()
        << " ms (target 500)" << Qt::endl;

    timer.restart();
    CTreeModel model(collection);
    out << "CTreeModel layout (" << model.contentHeight() / CTreeModel::rowHeight << " rows): " << timer.elapsed()
        << " ms (target 300)" << Qt::endl;

    timer.restart();
    model.setFilter(QStringLiteral("person 12"));
    out << "filter keystroke (" << model.contentHeight() / CTreeModel::rowHeight << " rows): " << timer.elapsed()
        << " ms (target 150)" << Qt::endl;
    // Cleared so that the rebuild timed further down works on the whole tree and not on the
    // filtered rows.
    model.setFilter(QString());

    // With the default counts this is person 50000, filled into district 50000 % 2000 + 1 = 1 and
    // sent here with district 7. The loop repeats the same event, so from the second time on it
    // carries no new values.
    const QVariantMap event { { "operation", "update" }, { "id", persons / 2 }, { "name", "Renamed" },
        { "descriptor", "Post 1" }, { "flags", "100" }, { "district_id", 7 } };
    // Both directions are cut so that the model does not react to each event; the loop then times
    // the collection alone, and the explicit update below times the model.
    model.disconnect(collection);
    collection->disconnect(&model);
    QElapsedTimer eventTimer;
    eventTimer.start();
    const int events = 1000;
    for (int i = 0; i < events; ++i)
        collection->receivedEvent(1, QStringLiteral("Persons"), event);
    out << "pushed event applied to the collection: " << double(eventTimer.nsecsElapsed()) / events / 1e6
        << " ms (target 1)" << Qt::endl;
    timer.restart();
    model.update();
    out << "  and the tree model rebuilt after it: " << timer.elapsed() << " ms" << Qt::endl;
    // Read before the object list and the grouped tree exist, so their memory is outside the
    // growth figure, though not outside the peak.
    const qint64 collectionKilobytes = BenchSupport::statusKilobytes("VmRSS:");

    // The archive filter gets a null value, and the wait expects exactly as many rows as there are
    // persons, archived ones included (every 50th, 2000 of 100,000).
    CObjectList list(nullptr, QStringLiteral("Persons"), { { ":archive", QVariant() } }, 1);
    if (!waitFor([&list, persons] { return list.rowCount() == persons; }))
        return 1;
    SGroup byDistrict;
    byDistrict.name = QStringLiteral("district");
    byDistrict.type = QStringLiteral("Districts");
    byDistrict.hierarchical = true;
    SGroup records;
    records.level = 1;
    records.name = QStringLiteral("id");
    records.type = QStringLiteral("Persons");
    CObjectTreeModel grouped(nullptr, &list, 0, QStringLiteral("Persons"), {}, { byDistrict, records }, true);
    // Loading the list and constructing the model lie before the timer, so the figure is that of
    // the view call.
    timer.restart();
    grouped.view();
    out << "CObjectTreeModel grouped rebuild (" << list.rowCount() << " rows, " << grouped.rowCount()
        << " top nodes): " << timer.elapsed() << " ms (target 1500)" << Qt::endl;
    timer.restart();
    grouped.setFilter(QStringLiteral("Person 12"));
    out << "CObjectTreeModel flat filter: " << timer.elapsed() << " ms" << Qt::endl;

    // The peer runs in this process: its rows and reply buffers count too.
    out << "memory: " << (collectionKilobytes - startKilobytes) / 1024
        << " MiB resident growth over the collection's selection, build and model (peer buffers included), "
        << "peak " << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB in all" << Qt::endl;

    // Collected before the hub is deleted, since the sockets are reached through its controller.
    QList<QThread *> threads;
    for (CRpcSocket *socket : hub->rpcController()->sockets())
        threads.append(socket->thread());
    // The global is cleared first, so that nothing finds the hub through it while it is being
    // destroyed.
    g_DATAPROVIDER = nullptr;
    delete hub;
    // The socket threads are waited for, up to 30 s each, ahead of deleting the peer they were
    // connected to.
    for (QThread *thread : threads)
        thread->wait(30000);
    delete peer;
    return 0;
}
