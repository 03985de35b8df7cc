/*
 * Checks the video popup of a camera on a plan, from how it is built to the pixels drawn in a
 * window. The popup's factory is set for the whole program, so it is installed before the first
 * test and emptied after the last. Each test makes its own scene, gets a camera and its popup
 * through popupOf, and then drives them by signals and setters. No scene or popup passes from one
 * test to the next.
 */
#include "cgraphiccamera.h"
#include "cgraphicclosebutton.h"
#include "cgraphicgeometry.h"
#include "cgraphiclayout.h"
#include "cgraphicpainteditem.h"
#include "cgraphicplayerdecorator.h"
#include "cgraphicscene.h"
#include "cgraphicvideoplayer.h"
#include "cvideoplayer.h"
#include "cvideoplayercontrolpanel.h"

#include <QDir>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// A plan camera's popup with its live player, as the program installs it.
class TestPlanPopup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void builtAsARealtimePlayerInAFrame();
    void resizingKeepsTheFrame();
    void viewAndHideOnlySetTheState();
    void closeHidesThenCloses();
    void frameAsDrawn();

private:
    CGraphicVideoPlayer *popupOf(CGraphicScene *plan, CGraphicCamera **camera = nullptr);
};

void TestPlanPopup::initTestCase()
{
    // Must run before a camera is made, because popupOf accepts only a popup of class
    // CGraphicVideoPlayer.
    CGraphicVideoPlayer::install();
}

void TestPlanPopup::cleanupTestCase()
{
    CGraphicVideoPopup::setFactory({});
}

// Both casts act as checks: an item that is not a camera, or a popup of another class, gives null,
// so callers test the result before using it. The camera is handed out through made even when the
// popup is null.
CGraphicVideoPlayer *TestPlanPopup::popupOf(CGraphicScene *plan, CGraphicCamera **made)
{
    auto *camera = qobject_cast<CGraphicCamera *>(
        plan->createItem({ { "type", 7 }, { "x", 30 }, { "y", 45 }, { "channelId", 12 } }));
    if (made)
        *made = camera;
    return camera ? qobject_cast<CGraphicVideoPlayer *>(camera->videoPlayer()) : nullptr;
}

void TestPlanPopup::builtAsARealtimePlayerInAFrame()
{
    CGraphicScene plan;
    plan.setSize(QSizeF(800, 600));
    CGraphicVideoPlayer *popup = popupOf(&plan);
    QVERIFY(popup);
    QCOMPARE(popup->type(), CGraphics::VIDEO_PLAYER);
    QVERIFY(popup->params().isEmpty());
    QCOMPARE(QList<int>({ popup->minWidth(), popup->minHeight(), popup->maxWidth(), popup->maxHeight() }),
        QList<int>({ 160, 120, 640, 480 }));
    QVERIFY(!popup->paintedItem()->isVisible());

    // Siblings of equal z are painted in child order, so the decorator at index 0 lies under the
    // player.
    const QList<QQuickItem *> children = popup->paintedItem()->childItems();
    CVideoPlayer *player = popup->videoPlayer();
    QCOMPARE(children.indexOf(popup->decorator()), 0);
    QVERIFY(children.indexOf(player) < children.indexOf(popup->closeButton()));
    QCOMPARE(QRectF(popup->decorator()->position(), popup->decorator()->size()), QRectF(0, 0, 160, 120));
    // The frame takes 2 px on each side: 160 - 4 = 156 and 120 - 4 = 116.
    QCOMPARE(QRectF(QPointF(player->x(), player->y()), player->size()), QRectF(2, 2, 156, 116));
    QCOMPARE(popup->closeButton()->position(), QPointF(5, 5));
    QVERIFY(popup->closeButton()->z() > player->z());

    QCOMPARE(player->mode(), 0);
    QCOMPARE(player->channel(), 12);
    QCOMPARE(player->server(), plan.server());
    QCOMPARE(player->state(), CVideoPlayer::Stoping);
    CVideoPlayerControlPanel *panel = player->controlPanel();
    QVERIFY(!panel->positionEnable());
    QVERIFY(!panel->calendarEnable());
    QVERIFY(!panel->settingsEnable());
    QVERIFY(panel->playEnable());
}

void TestPlanPopup::resizingKeepsTheFrame()
{
    CGraphicScene plan;
    plan.setSize(QSizeF(800, 600));
    CGraphicVideoPlayer *popup = popupOf(&plan);
    QVERIFY(popup);
    popup->paintedItem()->setSize(QSizeF(320, 240));
    QCOMPARE(popup->decorator()->size(), QSizeF(320, 240));
    QCOMPARE(QRectF(QPointF(popup->videoPlayer()->x(), popup->videoPlayer()->y()), popup->videoPlayer()->size()), QRectF(2, 2, 316, 236));
    // Only the width changes here, so the height must stay 240 while the player becomes 640 - 4 =
    // 636 wide.
    popup->paintedItem()->setWidth(640);
    QCOMPARE(popup->decorator()->size(), QSizeF(640, 240));
    QCOMPARE(popup->videoPlayer()->size(), QSizeF(636, 236));
}

// The camera's button plays and stops the popup; the player only changes
// its state, a popup shown again keeps its channel and asks for nothing new.
void TestPlanPopup::viewAndHideOnlySetTheState()
{
    CGraphicScene plan;
    plan.setSize(QSizeF(800, 600));
    CGraphicCamera *camera = nullptr;
    CGraphicVideoPlayer *popup = popupOf(&plan, &camera);
    QVERIFY(popup);
    QSignalSpy viewed(popup, &CGraphicVideoPopup::viewed);
    // Attached after the popup is built, so the channel given at creation is not counted and the
    // spy must stay at 0 through both showings.
    QSignalSpy channel(popup->videoPlayer(), &CVideoPlayer::channelChanged);
    emit camera->playStopButton()->play();
    QVERIFY(popup->paintedItem()->isVisible());
    QCOMPARE(popup->videoPlayer()->state(), CVideoPlayer::Plaing);
    QCOMPARE(viewed.count(), 1);
    emit camera->playStopButton()->stop();
    QVERIFY(!popup->paintedItem()->isVisible());
    QCOMPARE(popup->videoPlayer()->state(), CVideoPlayer::Stoping);
    emit camera->playStopButton()->play();
    QCOMPARE(popup->videoPlayer()->state(), CVideoPlayer::Plaing);
    QCOMPARE(popup->videoPlayer()->channel(), 12);
    QCOMPARE(channel.count(), 0);
}

void TestPlanPopup::closeHidesThenCloses()
{
    CGraphicScene plan;
    plan.setSize(QSizeF(800, 600));
    CGraphicVideoPlayer *popup = popupOf(&plan);
    QVERIFY(popup);
    popup->view();
    // Both lambdas run directly inside the emit and append to one list, so the list holds the
    // order in which the signals were sent.
    QStringList order;
    connect(popup, &CGraphicVideoPopup::hided, this, [&order] { order << QStringLiteral("hided"); });
    connect(popup, &CGraphicVideoPopup::closed, this, [&order] { order << QStringLiteral("closed"); });
    emit popup->closeButton()->clicked();
    QCOMPARE(order, QStringList({ "hided", "closed" }));
    QVERIFY(!popup->paintedItem()->isVisible());
    QCOMPARE(popup->videoPlayer()->state(), CVideoPlayer::Stoping);
}

// Shown on a white plan: 2 px of the dark frame round the player's own
// light "NO VIDEO" background.
void TestPlanPopup::frameAsDrawn()
{
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(400, 300);
    // The plan hangs in the window's content item and is deleted at the end while the window still
    // exists.
    auto *plan = new CGraphicScene(window.contentItem());
    plan->setSize(QSizeF(400, 300));
    CGraphicVideoPlayer *popup = popupOf(plan);
    QVERIFY(popup);
    popup->view();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grabWindow();
    QVERIFY(!image.isNull());
    // The box is in scene coordinates and is used directly as pixel positions in the grabbed
    // image, which holds at a device pixel ratio of 1.
    const QRectF box = popup->paintedItem()->mapRectToScene(QRectF(QPointF(0, 0), popup->paintedItem()->size()));
    QCOMPARE(box.size(), QSizeF(160, 120));
    const int left = int(box.left()), top = int(box.top());
    // White under black at alpha 180: 75; the player's background #CFD2D9 is light.
    for (const QPoint &frame : { QPoint(0, 60), QPoint(1, 60), QPoint(159, 60), QPoint(80, 0), QPoint(80, 119) })
        QVERIFY2(qAbs(qGray(image.pixel(left + frame.x(), top + frame.y())) - 75) <= 4,
            qPrintable(QStringLiteral("frame at %1,%2").arg(frame.x()).arg(frame.y())));
    // The player covers x from 2 to 157 and y from 2 to 117, so these points include its outermost
    // columns and its first row.
    for (const QPoint &inside : { QPoint(2, 60), QPoint(157, 60), QPoint(80, 2), QPoint(30, 100) })
        QVERIFY2(qGray(image.pixel(left + inside.x(), top + inside.y())) > 150,
            qPrintable(QStringLiteral("player at %1,%2").arg(inside.x()).arg(inside.y())));
    QCOMPARE(qGray(image.pixel(left - 2, top + 60)), 255);
    // The saved picture keeps 4 px of plan round the popup and is there to be looked at; no check
    // depends on it.
    image.copy(box.toRect().adjusted(-4, -4, 4, 4))
        .save(QDir(QStringLiteral(TESSARIN_ARTIFACTS_DIR)).filePath(QStringLiteral("plan-video-popup.png")));
    delete plan;
}

QTEST_MAIN(TestPlanPopup)
#include "tst_planpopup.moc"
