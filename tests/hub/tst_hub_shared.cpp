/*
 * Checks the record lists and collections that a hub keeps for common use, along with the settings
 * it derives from them. Peers serve the sections in the scenario below; the hub selects them once
 * a server has started, and the tests wait for the rows to appear. A second startHub on the same
 * hub must refill the existing objects instead of replacing them, because models and other holders
 * keep pointers to them. The last test destroys the hub under a living model.
 */
#include "tst_hub_shared.h"

#include "cdatacollection.h"
#include "cdatacollectionhash.h"
#include "cdatacollectionitem.h"
#include "cdataprovider.h"
#include "cobjectlist.h"
#include "cobjecttreemodel.h"
#include "crpc.h"
#include "ctestpeer.h"
#include "hubfixture.h"
#include "rpctestsupport.h"
#include "testcertificates.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

const int sessionTimeout = 10000;
// Twelve sections kept as lists. Together with the Persons and Districts collections they account
// for the 14 selects awaited below.
const QStringList sharedSections { "Posts", "Districts", "Areas", "Schedules", "Scripts", "VisorSettings",
    "Reports", "SkudSamples", "SkudDevices", "SkudChannels", "SkudRfidSettings", "SkudRfidSettingsSsid" };

// The parent links form a small chain: person 5 belongs to district 11, Harbour, which lies in
// district 10, North. Sections absent here stay without rows.
const char scenario[] = R"({
    "rules": [ { "category": "Personnel", "section": "Persons", "enabled": true, "visible": true, "order": 1 } ],
    "sections": {
        "Posts": { "columns": [ { "name": "id" }, { "name": "name" } ],
            "rows": [ { "id": 1, "name": "Guard" }, { "id": 2, "name": "Driver" } ] },
        "Districts": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "parent", "type": "Districts" } ],
            "rows": [ { "id": 10, "name": "North", "parent_id": 0 }, { "id": 11, "name": "Harbour", "parent_id": 10 } ] },
        "Persons": { "columns": [ { "name": "id" }, { "name": "name" }, { "name": "parent", "type": "Districts" } ],
            "rows": [ { "id": 5, "name": "Ivanova", "parent_id": 11 } ] },
        "SkudRfidSettings": { "columns": [ { "name": "id" }, { "name": "enable_encription" },
                { "name": "enable_tessarin" }, { "name": "enable_tessarin_classic" }, { "name": "cell_tessarin" },
                { "name": "enable_hiksvision" } ],
            "rows": [ { "id": 1, "enable_encription": true, "enable_tessarin": true, "enable_tessarin_classic": true,
                        "cell_tessarin": 4, "enable_hiksvision": false } ] },
        "SkudRfidSettingsSsid": { "columns": [ { "name": "id" }, { "name": "ssid" } ],
            "rows": [ { "id": 1, "ssid": "ABC123" } ] }
    }
})";

} // namespace

void TestHubShared::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestHubShared::init()
{
    QVERIFY(HubTest::openDatabase());
}

void TestHubShared::cleanup()
{
    g_DATAPROVIDER = nullptr;
    qDeleteAll(peers);
    peers.clear();
    HubTest::closeDatabase();
}

CTestPeer *TestHubShared::addPeer()
{
    CTestPeer *peer = RpcTest::startPeer();
    if (peer) {
        QString error;
        // A scenario that fails to load is only logged; the peer is still returned, and the test
        // then fails on the missing rows.
        if (!peer->scenario().loadJson(scenario, &error))
            qWarning() << "scenario:" << error;
        peers.append(peer);
    }
    return peer;
}

void TestHubShared::sharedSetsExistWithoutServers()
{
    CDataProvider hub;
    // The constructor makes no lists; they appear with the first startHub, even when there is no
    // server row.
    QVERIFY(!hub.object("Posts"));
    HubTest::startHub(hub);
    for (const QString &section : sharedSections) {
        QVERIFY2(hub.object(section), qPrintable(section));
        QCOMPARE(hub.object(section)->section(), section);
        // Parenthood makes the hub the owner: the list is deleted with it.
        QCOMPARE(hub.object(section)->QObject::parent(), &hub);
        QCOMPARE(hub.object(section)->rowCount(), 0);
    }
    // Persons exists only as a collection and Posts only as a list, while Districts is kept as
    // both.
    QVERIFY(!hub.object("Persons"));
    QVERIFY(!hub.object("ParkingDevices"));
    QCOMPARE(hub.collection("Persons")->selectionName(), QString("PersonsNew"));
    QCOMPARE(hub.collection("Districts")->type(), QString("Districts"));
    QVERIFY(!hub.collection("Posts"));
    QCOMPARE(hub.collection("Persons")->servers(), QList<int>());
    // With no data for the server the settings still hold their keys, with default values.
    QCOMPARE(hub.rfidSettings(1).value("enable_encription"), QVariant(false));
    g_DATAPROVIDER = nullptr;
}

void TestHubShared::sharedSetsFillAndAreReadAgainOnStart()
{
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    HubTest::addServerRow(1, "Alpha", *peer);
    CDataProvider hub;
    HubTest::startHub(hub);
    CObjectList *posts = hub.object("Posts");
    CDataCollection *persons = hub.collection("Persons");
    CDataCollection *districts = hub.collection("Districts");
    QTRY_COMPARE_WITH_TIMEOUT(posts->rowCount(), 2, sessionTimeout);
    // items(1) is null until the server's rows have arrived, so it is tested before its count.
    QTRY_VERIFY_WITH_TIMEOUT(persons->items(1) && persons->items(1)->count() == 1, sessionTimeout);
    QTRY_VERIFY(districts->items(1) && districts->items(1)->count() == 2);
    QCOMPARE(persons->item(1, 5)->parent(), 11);
    // The stored value is padded on the left with zeros to 32 characters: 26 zeros and then
    // ABC123.
    QTRY_COMPARE(hub.rfidSettings(1).value("ssid").toString(), QString("ABC123").rightJustified(32, '0'));
    const QVariantMap rfid = hub.rfidSettings(1);
    QCOMPARE(rfid.value("enable_tessarin_classic"), QVariant(true));
    QCOMPARE(rfid.value("cell_tessarin"), QVariant(4));
    // Server 2 does not exist and gets the defaults, not the values of server 1.
    QCOMPARE(hub.rfidSettings(2).value("enable_encription"), QVariant(false));

    // The settings changed: the same lists and collections read their sections again.
    const int selects = peer->frames("selectData(section, params)").size();
    QSignalSpy cleared(posts, &CObjectList::dataCleared);
    HubTest::startHub(hub);
    QCOMPARE(hub.object("Posts"), posts);
    QCOMPARE(hub.collection("Persons"), persons);
    // The list is emptied within startHub itself, so the two rows awaited next can only come from
    // a new reading.
    QCOMPARE(cleared.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(posts->rowCount(), 2, sessionTimeout);
    QTRY_VERIFY(persons->items(1) && persons->items(1)->count() == 1);
    QTRY_VERIFY(peer->frames("selectData(section, params)").size() >= selects + 14);
    g_DATAPROVIDER = nullptr;
}

void TestHubShared::accessErrorsOfSharedListsAreNotShown()
{
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    // Each select is refused for lack of access, whichever section it names.
    peer->answerError("selectData(section, params)", CRpc::noAccessCode, "No access");
    HubTest::addServerRow(1, "Alpha", *peer);
    CDataProvider hub;
    QSignalSpy created(&hub, &CDataProvider::messageCreated);
    HubTest::startHub(hub);
    QTRY_VERIFY_WITH_TIMEOUT(peer->frames("selectData(section, params)").size() >= 14, sessionTimeout);
    // One more round trip: every select reply has come back by then.
    QTRY_VERIFY(!peer->frames("accessRights(void)").isEmpty());
    // An ordinary list on the same section meets the same refusal and does show it. The count of
    // exactly one then proves both that messages work and that the shared lists raised none.
    CObjectList own(nullptr, "Posts", {}, 1);
    QTRY_COMPARE(created.count(), 1);
    QCOMPARE(hub.object("Posts")->rowCount(), 0);
    g_DATAPROVIDER = nullptr;
}

void TestHubShared::modelOnSharedListOutlivesTheHub()
{
    CTestPeer *peer = addPeer();
    QVERIFY(peer);
    HubTest::addServerRow(1, "Alpha", *peer);
    auto *hub = new CDataProvider;
    HubTest::startHub(*hub);
    CObjectTreeModel model(nullptr, hub->object("Districts"), 0, "Districts", {},
        { SGroup { 0, "id", "Districts", true, 0 } }, true);
    // The tester checks the model's consistency on each change, including the loss of its list. It
    // is a child of the model and is deleted with it.
    new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest, &model);
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, sessionTimeout);
    // North is the only top row and holds Harbour as its child.
    QCOMPARE(model.rowCount(model.index(0, 0)), 1);
    g_DATAPROVIDER = nullptr;
    delete hub;
    // The list died with the hub, and the model has to drop its pointer and its rows.
    QVERIFY(!model.object());
    QCOMPARE(model.rowCount(), 0);
    // Filtering afterwards must not reach for the deleted list.
    model.setFilter("North");
    QCOMPARE(model.rowCount(), 0);
}
