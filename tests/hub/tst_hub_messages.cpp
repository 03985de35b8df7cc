/*
 * Checks messages from the call or server push that causes them to the pixels on the screen. A
 * message passes the hub's filter, is announced at once by messageCreated, and becomes a widget
 * only when the event loop runs; tests that look at widgets therefore call settle() or poll first.
 * Expected places come from MessageStack, whose own arithmetic is pinned by literal points in
 * stackingRule_data(). Text is read from the signal's arguments: 0 is the type, 1 the title, 2 the
 * text.
 */
#include "tst_hub_messages.h"

#include "cdataprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "hubfixture.h"
#include "messagestack.h"
#include "rpctestsupport.h"
#include "testcertificates.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

QRect available()
{
    // The expected positions are computed on the last screen, so with several screens the pop-ups
    // are looked for there and not on the primary one.
    return QGuiApplication::screens().last()->availableGeometry();
}

// Lets the queued pop-up requests run.
void settle()
{
    // The second pass takes up what the first one left or caused.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The colour low in the middle of a pop-up, where only its background shows.
QRgb backgroundLow(const QImage &image)
{
    // Row 86 lies above the 90 pixel pitch, so a newer pop-up in the stack does not reach it.
    return image.pixel(image.width() / 2, 86);
}

} // namespace

void TestHubMessages::initTestCase()
{
    RpcTest::requireTestCertificates();
    QVERIFY(!QGuiApplication::screens().isEmpty());
}

void TestHubMessages::filter_data()
{
    QTest::addColumn<QString>("message");
    // A null string means that the hub drops the message; any other value is the text it must
    // announce.
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Door 3 open" << "Door 3 open";
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("blank") << "   \t " << QString();
    QTest::newRow("success") << "Success" << QString();
    // Surrounding blanks do not save the word, but it has to be the whole message, in this exact
    // case.
    QTest::newRow("success with spaces") << " Success " << QString();
    QTest::newRow("success in a sentence stays") << "Success rate 3" << "Success rate 3";
    QTest::newRow("lower-case success stays") << "success" << "success";
    QTest::newRow("access error") << "Processing access error" << QString();
    // The database wording is recognised inside a longer text and replaced as a whole, so the
    // table and column names do not reach the operator.
    QTest::newRow("unique constraint") << "Error: UNIQUE constraint failed: persons.code" << "Non unique values are specified";
    QTest::newRow("foreign key") << "FOREIGN KEY constraint failed Unable to fetch row"
                                 << "There are active links to the object being deleted. Operation aborted";
    QTest::newRow("case matters") << "unique constraint failed" << "unique constraint failed";
}

void TestHubMessages::filter()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    CDataProvider hub;
    QSignalSpy created(&hub, &CDataProvider::messageCreated);
    hub.showMessage(CMessageWidget::Warning, QString("Title"), message);
    // The signal is emitted inside showMessage(), so no event loop is needed before counting.
    QCOMPARE(created.count(), shown.isNull() ? 0 : 1);
    if (!shown.isNull())
        QCOMPARE(created.first().at(2).toString(), shown);
}

void TestHubMessages::serverTitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("title");
    QTest::newRow("error of a known server") << 2 << 1 << "Alpha: Error";
    QTest::newRow("warning") << 1 << 1 << "Alpha: Warning";
    QTest::newRow("notification") << 0 << 1 << "Alpha: Notification";
    // A type outside 0 to 2 gets the notification title.
    QTest::newRow("other type") << 5 << 1 << "Alpha: Notification";
    // Only server 1 has a record here; for id 4 there is no name, so the prefix and its colon are
    // left out.
    QTest::newRow("unknown server") << 2 << 4 << "Error";
}

void TestHubMessages::serverTitle()
{
    QFETCH(int, type);
    QFETCH(int, server);
    QFETCH(QString, title);
    CDataProvider hub;
    HubTest::addRecord(hub, 1, "Alpha");
    QSignalSpy created(&hub, &CDataProvider::messageCreated);
    hub.showMessage(CMessageWidget::Type(type), server, QString("text"));
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().at(1).toString(), title);
}

void TestHubMessages::stackingRule_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("position");
    // The rows follow one rule: x is the area's left plus its width less 270, y its top plus its
    // height less 100, less 90 for each newer pop-up. Here 800 - 270 = 530 and 450 - 100 = 350.
    QTest::newRow("one alone") << QRect(0, 0, 800, 450) << 5 << 0 << 1 << QPoint(530, 350);
    QTest::newRow("newest of five") << QRect(0, 0, 800, 450) << 5 << 4 << 5 << QPoint(530, 350);
    // Four newer ones stand below it: 350 - 4 * 90 = -10, so the oldest of a full stack may start
    // slightly above the area.
    QTest::newRow("oldest of five") << QRect(0, 0, 800, 450) << 5 << 0 << 5 << QPoint(530, -10);
    QTest::newRow("second of three") << QRect(0, 0, 1920, 1040) << 11 << 1 << 3 << QPoint(1650, 850);
    QTest::newRow("panel above and left") << QRect(60, 30, 800, 450) << 5 << 0 << 1 << QPoint(590, 380);
    // The area's own origin counts: 1920 + 1280 - 270 = 2930 and 1024 - 100 - 90 = 834.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << 11 << 0 << 2 << QPoint(2930, 834);
    // Capacity is the number of whole 90 pixel pitches in the height, so 89 gives 0 and 180 gives
    // 2. A position is still computed when the capacity is 0.
    QTest::newRow("just under one pitch") << QRect(0, 0, 300, 89) << 0 << 0 << 1 << QPoint(30, -11);
    QTest::newRow("exactly two pitches") << QRect(0, 0, 300, 180) << 2 << 0 << 2 << QPoint(30, -10);
}

void TestHubMessages::stackingRule()
{
    QFETCH(QRect, area);
    QFETCH(int, capacity);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QPoint, position);
    QCOMPARE(MessageStack::capacity(area.height()), capacity);
    QCOMPARE(MessageStack::position(area, index, count), position);
}

void TestHubMessages::onePopupPerTitleAndText()
{
    CDataProvider hub;
    for (int i = 0; i < 3; ++i)
        hub.showMessage(CMessageWidget::Error, QString("Alpha: Error"), QString("Connection refused"));
    // Nothing is made inside the caller's handling.
    QCOMPARE(hub.messageWidgets().size(), 0);
    // The three equal requests are all waiting at this point, and running them must leave a single
    // widget.
    settle();
    QCOMPARE(hub.messageWidgets().size(), 1);

    // The text is the same as before; the other title alone makes it a separate message.
    hub.showMessage(CMessageWidget::Error, QString("Beta: Error"), QString("Connection refused"));
    settle();
    QCOMPARE(hub.messageWidgets().size(), 2);
    const QList<CMessageWidget *> widgets = hub.messageWidgets();
    // The list runs from oldest to newest, and the highest index has the lowest place on the
    // screen.
    QCOMPARE(widgets.at(1)->pos(), MessageStack::position(available(), 1, 2));
    QCOMPARE(widgets.at(0)->pos(), MessageStack::position(available(), 0, 2));
    QVERIFY(widgets.at(0)->isVisible() && widgets.at(1)->isVisible());

    // Once it is gone, the same title and text show again; the rest move down.
    widgets.at(0)->deactivate();
    // No settle() here: deactivate() takes the widget off the list and moves the others before it
    // returns.
    QCOMPARE(hub.messageWidgets().size(), 1);
    QCOMPARE(hub.messageWidgets().first()->pos(), MessageStack::position(available(), 0, 1));
    hub.showMessage(CMessageWidget::Error, QString("Alpha: Error"), QString("Connection refused"));
    settle();
    QCOMPARE(hub.messageWidgets().size(), 2);
}

void TestHubMessages::fullScreenDropsTheOldest()
{
    CDataProvider hub;
    const int capacity = MessageStack::capacity(available().height());
    // With a capacity of 1 there would be no remaining stack whose spacing could be checked.
    QVERIFY(capacity > 1);
    // A dropped widget may be deleted while the loop runs; QPointer then turns null instead of
    // dangling.
    QList<QPointer<CMessageWidget>> made;
    // One message more than fits. With a capacity of 5, titles 0 to 5 are shown and title 0 has to
    // go. The titles differ, as equal ones would share a pop-up.
    for (int i = 0; i <= capacity; ++i) {
        hub.showMessage(CMessageWidget::Notification, QString("Title %1").arg(i), QString("text"));
        settle();
        made.append(hub.messageWidgets().last());
    }
    const QList<CMessageWidget *> widgets = hub.messageWidgets();
    QCOMPARE(widgets.size(), capacity);
    // The oldest went at once; the others stand a pitch apart, newest lowest.
    QVERIFY(!made.first() || !made.first()->isVisible());
    QVERIFY(!widgets.contains(made.first().data()));
    for (int i = 0; i < widgets.size(); ++i) {
        // With the first one gone, place i in the list belongs to the widget made in round i + 1.
        QCOMPARE(widgets.at(i), made.at(i + 1).data());
        QCOMPARE(widgets.at(i)->pos(), MessageStack::position(available(), i, capacity));
    }
}

void TestHubMessages::pushedNotificationIsAPopupOfItsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("notification") << 0 << "Alpha: Notification";
    QTest::newRow("warning") << 1 << "Alpha: Warning";
    QTest::newRow("error") << 2 << "Alpha: Error";
}

void TestHubMessages::pushedNotificationIsAPopupOfItsType()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    // Declared before the hub, so it is destroyed after it and the far end outlives the hub's
    // connection.
    QScopedPointer<CTestPeer> peer(RpcTest::startPeer());
    QVERIFY(peer);
    CDataProvider hub;
    g_DATAPROVIDER = &hub;
    CRpcServer *record = RpcTest::addServer(hub.rpcController(), 1, *peer);
    record->setName("Alpha");
    hub.rpcController()->createSocket(record);
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), 10000);
    // The spy starts once the server is active, so messages from connecting are not counted.
    QSignalSpy created(&hub, &CDataProvider::messageCreated);

    peer->pushNotify(type, "Door 3 forced");
    // The push travels through the event loop and the pop-up is queued after it, hence the
    // polling.
    QTRY_COMPARE(hub.messageWidgets().size(), 1);
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().at(0).value<CMessageWidget::Type>(), CMessageWidget::Type(type));
    QCOMPARE(created.first().at(1).toString(), title);
    QCOMPARE(created.first().at(2).toString(), QString("Door 3 forced"));
    CMessageWidget *widget = hub.messageWidgets().first();
    const QImage image = TestSupport::grab(widget, "hub", QString("notification-type-%1").arg(type));
    // Each channel may differ a little from the nominal colour; an exact match is not required.
    QVERIFY(TestSupport::closeTo(backgroundLow(image), CMessageWidget::colours(type).bottom, 12));
    // The hub is destroyed on return, and the global must not keep its address.
    g_DATAPROVIDER = nullptr;
}

void TestHubMessages::grabbedStack()
{
    CDataProvider hub;
    const QStringList texts { "Door 3 held open", "Card reader 2 offline", "Connection to Beta lost" };
    for (int type = 0; type < 3; ++type) {
        hub.showMessage(CMessageWidget::Type(type), QString("Alpha: message %1").arg(type), texts.at(type));
        settle();
    }
    const QList<CMessageWidget *> widgets = hub.messageWidgets();
    QCOMPARE(widgets.size(), 3);

    // The stack as the operator sees it: the lower right of the screen.
    const QRect area = available();
    // QRect::right() and bottom() are the last pixels inside. For an area of 800 by 450 at the
    // origin this gives x 499 to 799 and y 139 to 449, which holds three pop-ups whose oldest
    // starts at y 170.
    const QRect shown(area.right() - 300, area.bottom() - 3 * 90 - 40, 301, 3 * 90 + 41);
    QImage stack(shown.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the gaps between pop-ups need a fill.
    stack.fill(Qt::white);
    {
        // The block ends the painter before the image is saved and read. Drawing in list order
        // puts newer pop-ups over older ones.
        QPainter painter(&stack);
        for (CMessageWidget *widget : widgets)
            painter.drawImage(widget->pos() - shown.topLeft(), widget->grab().toImage());
    }
    stack.save(TestSupport::outputDir("hub") + "/popup-stack.png");
    for (int type = 0; type < 3; ++type) {
        const QPoint corner = widgets.at(type)->pos() - shown.topLeft();
        // Each one's own background shows below its text, and the older one is
        // covered only by the newer one's top 10 pixels.
        QVERIFY2(TestSupport::closeTo(stack.pixel(corner + QPoint(135, 86)), CMessageWidget::colours(type).bottom, 12),
            qPrintable(QString::number(type)));
    }
    QCOMPARE(widgets.at(1)->pos().y() - widgets.at(0)->pos().y(), 90);
    QCOMPARE(widgets.at(2)->pos().y() - widgets.at(1)->pos().y(), 90);
    QCOMPARE(widgets.at(2)->pos(), QPoint(area.x() + area.width() - 270, area.y() + area.height() - 100));
}
