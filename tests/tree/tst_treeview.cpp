/*
 * Runs a tree view against a live test peer in the same process and follows one outage from start
 * to finish. The peer serves two districts over a certificate-checked connection, the hub's server
 * object receives them, the collection stores them, and the model passes them to the view in a
 * real window. The peer is then shut down and started again on its old port, and at each stage the
 * test checks the collection, the view's state and its notice.
 */
#include "cdatacollection.h"
#include "cdatacollectionhash.h"
#include "clighthub.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "ctreemodel.h"
#include "ctreenode.h"
#include "ctreetext.h"
#include "ctreeview.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Milliseconds, and an upper limit for each wait: the QTRY macros poll and go on as soon as the
// condition holds.
const int sessionTimeout = 20000;

// Both rows have parent 0, so they are top-level nodes. The counts of 2 in the test come from
// here.
const char scenario[] = R"({ "sections": {
    "Districts": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "descriptor" },
                                { "name": "parent", "type": "Districts" } ],
        "rows": [ { "id": 10, "name": "North", "parent_id": 0 }, { "id": 11, "name": "Harbour", "parent_id": 0 } ] }
} })";

// Gives null when a certificate, the scenario or the port fails, so callers must check the result
// before use.
std::unique_ptr<CTestPeer> startPeer(quint16 port)
{
    auto peer = std::make_unique<CTestPeer>();
    if (!peer->setIdentity(TestCertificates::serverCertificate(), TestCertificates::serverKey())
        || !peer->setClientAuthorities(TestCertificates::caCertificate()))
        return nullptr;
    peer->setRequireClientCertificate(true);
    QString error;
    if (!peer->scenario().loadJson(scenario, &error) || !peer->start(port))
        return nullptr;
    return peer;
}

// -1 means that the collection has nothing stored for server 1, as distinct from 0 for an emptied
// list.
int itemCount(const CDataCollection &collection)
{
    const CDataCollectionHash *items = collection.items(1);
    return items ? items->count() : -1;
}

} // namespace

// The native tree view over a collection whose server goes away and comes back.
class TestTreeView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saysWhenServerIsGone();
};

void TestTreeView::initTestCase()
{
    RpcTest::requireTestCertificates();
}

// The server stops for good: the tree ends its loading and says the server is
// not connected; the server back on its port, the tree fills again.
void TestTreeView::saysWhenServerIsGone()
{
    std::unique_ptr<CTestPeer> peer = startPeer(0);
    QVERIFY(peer);
    // Port 0 lets the system choose, so the real number is read now, while the peer is up, for the
    // restart.
    const quint16 port = peer->serverPort();
    auto *hub = new CLightHub;
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), sessionTimeout);

    // Wired as the hub wires its shared collections.
    auto *districts = new CDataCollection("DistrictsNew", hub);
    connect(hub, &CAbstractDataProvider::serverStarted, districts, &CDataCollection::onServerConnected);
    connect(hub, &CAbstractDataProvider::disconnected, districts, &CDataCollection::onServerDisconnected);
    QTRY_COMPARE_WITH_TIMEOUT(itemCount(*districts), 2, sessionTimeout);

    CTreeModel model(districts);
    QQuickWindow window;
    window.resize(300, 200);
    auto *view = new CTreeView(window.contentItem());
    view->setSize(QSizeF(300, 200));
    view->setModel(&model);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *notice = view->findChild<QQuickItem *>("serverNotice");
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    QVERIFY(!view->isLoading());
    QVERIFY(!view->isEmpty());

    // This must free the port as well as stop the service: at the restart startPeer(port) runs
    // before the assignment destroys the old peer.
    peer->close();
    peer->closeConnections();
    QTRY_VERIFY_WITH_TIMEOUT(!server->isActive(), sessionTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), sessionTimeout);
    QVERIFY(!view->isLoading());
    // The collection is down to 0 items, yet the view does not call itself empty, so a lost server
    // is not shown as a section without data.
    QVERIFY(!view->isEmpty());
    QCOMPARE(itemCount(*districts), 0);
    QCOMPARE(qobject_cast<CTreeText *>(notice)->text(), QStringLiteral("Server is not connected"));

    // Back on the same port: the connection's next attempt finds it.
    peer = startPeer(port);
    QVERIFY(peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), sessionTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(itemCount(*districts), 2, sessionTimeout);
    QVERIFY(!notice->isVisible());
    QVERIFY(!view->isLoading());
    // Two again, not four: the refill replaces the old nodes.
    QCOMPARE(model.root()->children().size(), 2);

    // The view goes before the hub is released; the model, on the stack, outlives it.
    delete view;
    RpcTest::releaseHub(hub, sessionTimeout);
}

int runTreeViewTests(int argc, char **argv)
{
    TestTreeView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_treeview.moc"
