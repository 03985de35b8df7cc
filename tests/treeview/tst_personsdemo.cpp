/*
 * Loads 100,000 persons from a test peer over a network session and checks what the tree view
 * shows of them, down to grabbed pixels. The hub is made once and becomes the global data
 * provider. The test then starts the peer, gives it the section, connects as server 1 and loads a
 * collection, which feeds a model and the view. Scrolling, icons and selection are checked on the
 * pooled rows before the window is grabbed. Cleanup releases the hub while the peer still exists.
 */
#include "clighthub.h"
#include "cdatacollection.h"
#include "celementsicon.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "ctreedelegate.h"
#include "ctreemodel.h"
#include "ctreenode.h"
#include "ctreetext.h"
#include "ctreeview.h"
#include "ctreeviewprivate.h"
#include "cverticalscroller.h"
#include "rpctestsupport.h"
#include "testcertificates.h"
#include "testsupport.h"
#include "treeresources.h"

#include <QPointer>
#include <QQuickWindow>
#include <QScopedPointer>
#include <QThread>
#include <QtTest>

namespace {
const int sessionTimeout = 10000;
const int personCount = 100000;

// The peer's "Persons": person n is "Person n" of district n / 100, every
// fifth a woman (flag 0 = 2), every seventh on an exchange pass (flag 1 = 2).
CPeerSectionStore::Section personsSection()
{
    CPeerSectionStore::Section section;
    for (const char *name : { "id", "name", "descriptor", "flags" })
        section.columns.append(CPeerSectionStore::Column{ name, "Std" });
    section.columns.append(CPeerSectionStore::Column{ "district", "Districts" });
    // The district column yields two fields, an id and a name, so five columns stand against six
    // fields. The row maps below use the field names as keys.
    section.fields = QStringList{ "id", "name", "descriptor", "flags", "district_id", "district_name" };
    section.rows.reserve(personCount);
    for (int id = 1; id <= personCount; ++id) {
        // One digit per flag: person 5 gets "20", person 7 "02" and person 35 "22".
        const QString flags = QString("%1%2").arg(id % 5 == 0 ? 2 : 0).arg(id % 7 == 0 ? 2 : 0);
        section.rows.append(QVariantMap{ { "id", id }, { "name", QString("Person %1").arg(id, 6, 10, QChar('0')) },
            { "descriptor", QString("Tab %1").arg(id) }, { "flags", flags }, { "district_id", 0 },
            { "district_name", QString() } });
    }
    return section;
}
} // namespace

// A tree view over the persons of a test server: 100,000 rows selected over
// TLS, shown, scrolled and grabbed.
class TestPersonsDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void personsFromPeerScrolled();
    void cleanupTestCase();

private:
    CLightHub *hub = nullptr;
    QScopedPointer<CTestPeer> peer;
};

void TestPersonsDemo::initTestCase()
{
    RpcTest::requireTestCertificates();
    // A failure inside a helper returns from the helper alone, so it has to be looked up here
    // before the hub is made.
    if (QTest::currentTestFailed())
        return;
    initTreeResources();
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
}

void TestPersonsDemo::personsFromPeerScrolled()
{
    peer.reset(RpcTest::startPeer());
    QVERIFY(peer);
    // The section goes in before the client connects, so the first select already finds it.
    peer->scenario().sections().setSection("Persons", personsSection());
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);

    CDataCollection persons("PersonsNew");
    persons.onServerConnected(1);
    QTRY_VERIFY_WITH_TIMEOUT(!persons.isLoading(1), 30000);
    CTreeModel model(&persons);
    QCOMPARE(model.contentHeight(), personCount * 30);

    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(420, 610);
    // Declared after the model and the window, the view is destroyed before both.
    CTreeView view(window.contentItem());
    view.setSize(QSizeF(400, 600));
    view.setModel(&model);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(view.innerView()->rows().size(), 21);

    // Half way down by the bar, then three notches of the wheel.
    view.scroller()->scrollTo(49999 * 30.0);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(QPointF(100, 100), window.mapToGlobal(QPoint(100, 100)), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &wheel);
    }
    // A notch is four rows of 30, so zero-based row 49999 + 12 is on top; ids start at 1, which
    // makes it person 50012.
    const int first = 49999 + 12 + 1;
    CTreeDelegate *top = view.innerView()->rows().at(0);
    QCOMPARE(top->nameItem()->text(), QString("Person %1").arg(first, 6, 10, QChar('0')));
    QCOMPARE(view.innerView()->rows().at(20)->node()->id(), first + 20);
    // Row of person 50020 (a woman, flag 0 = 2) and of 50029 (exchange): their icons.
    QCOMPARE(view.innerView()->rows().at(50020 - first)->iconItem()->source(),
        QString(":/Images/Icons/Green/Female.svg"));
    QCOMPARE(view.innerView()->rows().at(50029 - first)->iconItem()->source(),
        QString(":/Images/Icons/Green/MaleExchange.svg"));

    view.setSelected(first + 3);
    // Selecting starts the row's loader in place of its icon; ending it lets the icon be drawn
    // again. Person 50015 is inside the shown range, so the view stays where it is.
    view.setSelectionLoading(false);
    QImage shot;
    QTRY_VERIFY((shot = TestSupport::grab(&window, "treeview", "persons-100000")).width() > 0
        && TestSupport::closeTo(shot.pixel(20 + 4 + 11, 4 + 4), QColor("#6bc57f"), 30));
    // Twenty rows shown, each with one band of name ink (the second lines are lighter).
    const QImage names = shot.copy(50, 0, 120, 600);
    QCOMPARE(TestSupport::bands(TestSupport::inkRows(names, QColor("#808080"), 12)), 20);
    QCOMPARE(view.scroller()->displayFrom(), (first - 1) * 30.0);
}

void TestPersonsDemo::cleanupTestCase()
{
    RpcTest::releaseHub(hub, sessionTimeout);
    peer.reset();
}

int runPersonsDemoTests(int argc, char **argv)
{
    TestPersonsDemo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_personsdemo.moc"
