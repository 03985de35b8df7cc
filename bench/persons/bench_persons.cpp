// Figures of the persons trees over a large section from the test peer: the
// persons tree of the record lists rebuilt, a person pushed into the built
// tree until the tree is rebuilt, and the district and person tree of the
// collections rebuilt.
#include "benchsupport.h"
#include "cdatacollection.h"
#include "cdatacollectionhash.h"
#include "cobjectlist.h"
#include "cpersonsmodel.h"
#include "cpersonstreemodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "personshub.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

using BenchSupport::waitForSignal;

// Ten top districts (organizations), each holding a chain of units; persons
// spread over every district, every hundredth one archived.
void fillStore(CTestPeer *peer, int persons, int districts)
{
    CPeerSectionStore::Section districtRows;
    districtRows.columns = { { "id", "Std" }, { "name", "Std" }, { "parent", "Districts" } };
    districtRows.fields = QStringList { "id", "name", "descriptor", "flags", "parent_id", "parent_name" };
    // The step of 10 makes ten parallel chains: unit 25 hangs under 15, 15 under 5, and 5 has
    // parent 0, the top level. With the default 2000 districts each chain is 200 units deep, so
    // the tree is deep as well as wide.
    for (int id = 1; id <= districts; ++id) {
        const int parent = id <= 10 ? 0 : id - 10;
        districtRows.rows.append({ { "id", id }, { "name", QStringLiteral("Unit %1").arg(id) },
            { "flags", id <= 10 ? "1" : "4" }, { "parent_id", parent } });
    }
    CPeerSectionStore::Section personRows;
    personRows.columns = { { "id", "Std" }, { "name", "Std" }, { "district", "Districts" } };
    personRows.fields = QStringList { "id", "name", "descriptor", "flags", "archive", "district_id", "district_name" };
    for (int id = 1; id <= persons; ++id) {
        // The remainder runs from 0 to districts, one value more than there are units. With 2000
        // districts, person 2000 goes to unit 2000, person 2001 gets 0 and so belongs to no unit,
        // and person 2002 starts again at unit 1.
        personRows.rows.append({ { "id", id }, { "name", QStringLiteral("Surname %1 Name").arg(id) },
            { "descriptor", QStringLiteral("Post %1").arg(id % 100) }, { "flags", id % 2 ? "1" : "2" },
            { "archive", id % 100 == 0 }, { "district_id", id % (districts + 1) } });
    }
    peer->scenario().sections().setSection("Districts", districtRows);
    peer->scenario().sections().setSection("Persons", personRows);
}

} // namespace

int main(int argc, char **argv)
{
    // Declared first so that the directory outlives everything below and is removed when main
    // returns. The variable is set before the application object exists, so settings looked up
    // later go to the temporary directory.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    BenchSupport::installQuietLog();
    // An absent argument takes the default, but text that is not a number becomes 0 and gives an
    // empty section.
    const int persons = app.arguments().value(1, QStringLiteral("100000")).toInt();
    const int districts = app.arguments().value(2, QStringLiteral("2000")).toInt();
    QTextStream out(stdout);
    if (!TestCertificates::available()) {
        out << "bench_persons: no test certificates in " << TestCertificates::directory()
            << " (run the tests once first)" << Qt::endl;
        return 1;
    }
    RpcTest::useTestCertificates();
    out << "bench_persons: " << persons << " persons in " << districts << " districts" << Qt::endl;

    auto *hub = new CPersonsHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    if (!peer)
        return 1;
    // The rows are in place before the client connects, so the first load already gets the full
    // sections.
    fillStore(peer, persons, districts);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    // The state is tested before waiting, because a signal emitted earlier would not come again.
    if (!server->isActive() && !waitForSignal(hub, &CLightHub::connected))
        return 1;

    auto *districtList = new CObjectList(hub, QStringLiteral("Districts"), {}, 1);
    hub->lists.insert(QStringLiteral("Districts"), districtList);
    if (!districtList->isLoaded() && !waitForSignal(districtList, &CObjectList::dataLoaded))
        return 1;

    auto *model = new CPersonsModel(hub, {}, true, false, false);
    if (!waitForSignal(model->object(), &CObjectList::dataLoaded))
        return 1;
    // Started only after the person rows have arrived, so loading is left out of the figure.
    QElapsedTimer timer;
    timer.start();
    model->view();
    out << "CPersonsModel rebuild (" << model->object()->rowCount() << " persons, " << model->rowCount()
        << " top rows): " << timer.elapsed() << " ms (target 1500)" << Qt::endl;

    // The rows use ids 1 to persons, so this one is free.
    const int newId = persons + 1;
    timer.restart();
    // Unit 11 sits under unit 1, so the new person lands below the top level.
    peer->pushEvent(QStringLiteral("Persons"),
        { { "operation", "insert" }, { "id", newId }, { "name", "Pushed Person" }, { "district_id", 11 } });
    // An update may come without the new row, so the loop goes on until the id is found or a wait
    // fails. A failure is only reported, and the run continues.
    bool inserted = false;
    while (!inserted && waitForSignal(model, &CPersonsModel::updated))
        inserted = model->object()->row(1, newId) >= 0;
    out << "pushed insert until the tree is rebuilt: " << timer.elapsed() << " ms (target 1500)"
        << (inserted ? "" : " (the person did not arrive)") << Qt::endl;

    for (const char *section : { "Persons", "Districts" }) {
        auto *collection = new CDataCollection(QLatin1String(section) + QStringLiteral("New"), hub);
        hub->collections.insert(QLatin1String(section), collection);
        // Called by hand, since the connection was made before this collection existed.
        collection->onServerConnected(1);
        if (collection->isLoading(1) && !waitForSignal(collection, &CDataCollection::updated))
            return 1;
    }
    CPersonsTreeModel tree;
    timer.restart();
    tree.update();
    // Height divided by the row height gives the number of rows.
    out << "CPersonsTreeModel rebuild (" << tree.contentHeight() / CTreeModel::rowHeight << " rows): "
        << timer.elapsed() << " ms (target 300)" << Qt::endl;
    // VmHWM is the peak resident size of the whole process, so the rows built by fillStore count
    // too.
    out << "peak memory: " << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB" << Qt::endl;

    // The model was built on the hub, so it goes first.
    delete model;
    RpcTest::releaseHub(hub);
    delete peer;
    return 0;
}
