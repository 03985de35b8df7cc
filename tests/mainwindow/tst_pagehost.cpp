#include "tst_pagehost.h"

#include "capplicationsettings.h"
#include "cscreenwidget.h"
#include "cfakescreens.h"
#include "cmditoolbar.h"
#include "fmain.h"
#include "fmdicontainer.h"
#include "testsupport.h"
#include "windowfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTabBar>
#include <QtTest>

namespace {

FMdiContainer *containerOf(QWidget *page)
{
    for (QWidget *up = page; up; up = up->parentWidget()) {
        if (auto *container = qobject_cast<FMdiContainer *>(up))
            return container;
    }
    return nullptr;
}

QObject *providerOf(QQuickWidget *page)
{
    return page->rootContext()->contextProperty("provider").value<QObject *>();
}

} // namespace

void TestPageHost::pageHasItsContext()
{
    WindowFixture fixture;
    QQuickWidget *page = fixture.page("PERSONS", 2);
    QCOMPARE(page->status(), QQuickWidget::Ready);
    QCOMPARE(page->resizeMode(), QQuickWidget::SizeRootObjectToView);
    // Every property was there when the page was built.
    QQuickItem *root = page->rootObject();
    QVERIFY(root);
    QCOMPARE(root->property("shownSection").toString(), QString("PERSONS"));
    QCOMPARE(root->property("shownScreen").toInt(), 2);
    QCOMPARE(root->property("providerName").toString(), QString("provider of PERSONS"));
    QCOMPARE(providerOf(page)->parent(), page);
    QCOMPARE(page->rootContext()->contextProperty("settings").value<QObject *>(),
        static_cast<QObject *>(fixture.window->settings()));

    // Without a screen the page gets a null object.
    QQuickWidget *plain = fixture.page("EVENTS");
    const QVariant screen = plain->rootContext()->contextProperty("screen");
    QVERIFY(screen.isValid());
    QCOMPARE(screen.value<QObject *>(), nullptr);
    delete page;
    delete plain;
}

void TestPageHost::openOnScreenZeroAndAnother()
{
    WindowFixture fixture(3);
    fixture.window->show();
    fixture.open("FIRST", 0);
    QCOMPARE(fixture.window->containers().size(), 1);

    // Opening on screen 2 makes the areas of screens 1 and 2, each titled
    // with its own number, and the overlays up to screen 2.
    QMdiSubWindow *sub = fixture.open("THIRD SCREEN", 2);
    const QList<FMdiContainer *> containers = fixture.window->containers();
    QCOMPARE(containers.size(), 3);
    QCOMPARE(containers.at(1)->windowTitle(), QString("Tessarin.Client (scr. 2)"));
    QCOMPARE(containers.at(2)->windowTitle(), QString("Tessarin.Client (scr. 3)"));
    QVERIFY(containers.at(1)->isWindow());
    QVERIFY(containers.at(1)->isVisible());
    QVERIFY(containers.at(2)->isVisible());
    QCOMPARE(fixture.window->screenWidgets().size(), 3);
    QVERIFY(sub->isMaximized());
    QCOMPARE(containerOf(sub->widget()), containers.at(2));
    QVERIFY(sub->testAttribute(Qt::WA_DeleteOnClose));
    // The areas went to their screens.
    QVERIFY(fixture.screens->placed.contains(qMakePair(static_cast<QWidget *>(containers.at(2)), 2)));
    // The tool bar of the area has the page's button; the area's own tabs
    // take no room.
    QCOMPARE(containers.at(2)->toolBar()->buttonsMap().size(), 1);
    fixture.open("THIRD SCREEN, SECOND PAGE", 2);
    QApplication::processEvents();
    for (QTabBar *tabs : containers.at(2)->findChildren<QTabBar *>())
        QCOMPARE(tabs->height(), 0);

    TestSupport::grab(containers.at(2), "mainwindow", "page-on-screen-3");
}

void TestPageHost::negativeScreenMeansScreenZero()
{
    WindowFixture fixture(2);
    fixture.open("ON TWO", 1);
    FMdiContainer *second = fixture.window->containers().at(1);
    second->hide();
    fixture.window->openDialog(fixture.page("NOWHERE"), -1);
    QCOMPARE(fixture.titles(0), QStringList({ "NOWHERE" }));
    QVERIFY(second->isHidden());
    // A page opened on a hidden area's screen shows it again.
    fixture.open("BACK", 1);
    QVERIFY(second->isVisible());
}

void TestPageHost::moveKeepsPageAndProperties()
{
    WindowFixture fixture(2);
    QMdiSubWindow *sub = fixture.open("MOVING", 1);
    auto *page = qobject_cast<QQuickWidget *>(sub->widget());
    QPointer<QObject> provider = providerOf(page);
    QQuickItem *root = page->rootObject();

    // The tool bar moves it back to screen 0.
    CMdiToolBar *bar = fixture.window->containers().at(1)->toolBar();
    bar->onNeedMoveToScreen(sub->winId(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(fixture.titles(0), QStringList({ "MOVING" }));
    QCOMPARE(containerOf(page), fixture.window->containers().at(0));
    QVERIFY(provider);
    QCOMPARE(page->rootObject(), root);
    QCOMPARE(root->property("shownScreen").toInt(), 1);
    QCOMPARE(root->property("shownSection").toString(), QString("MOVING"));
    // The emptied area of screen 2 is hidden.
    QVERIFY(fixture.titles(1).isEmpty());
    QVERIFY(fixture.window->containers().at(1)->isHidden());
}

void TestPageHost::moveToNegativeScreenKeepsPage()
{
    WindowFixture fixture(2);
    QMdiSubWindow *sub = fixture.open("STAYS", 1);
    QPointer<QWidget> page = sub->widget();
    fixture.window->containers().at(1)->toolBar()->onNeedMoveToScreen(sub->winId(), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(page);
    QCOMPARE(fixture.titles(1), QStringList({ "STAYS" }));
}

void TestPageHost::closingReleasesPageAndProvider()
{
    WindowFixture fixture;
    QMdiSubWindow *sub = fixture.open("CLOSED", 0);
    QPointer<QWidget> page = sub->widget();
    QPointer<QObject> provider = providerOf(qobject_cast<QQuickWidget *>(page.data()));
    fixture.window->containers().at(0)->toolBar()->onClosed(sub->winId());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!page);
    QVERIFY(!provider);
    // The base area is never hidden.
    fixture.window->show();
    QVERIFY(fixture.window->containers().at(0)->isVisible());
}

void TestPageHost::lostScreensMovePagesToScreenZero()
{
    WindowFixture fixture(3);
    fixture.open("ZERO", 0);
    fixture.open("ONE A", 1);
    fixture.open("ONE B", 1);
    fixture.open("TWO", 2);
    QPointer<FMdiContainer> one = fixture.window->containers().at(1);
    QPointer<FMdiContainer> two = fixture.window->containers().at(2);

    fixture.screens->setCount(1);
    // From the highest screen down; pages in their order within an area.
    QCOMPARE(fixture.titles(0), QStringList({ "ZERO", "TWO", "ONE A", "ONE B" }));
    QCOMPARE(fixture.window->containers().size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!one);
    QVERIFY(!two);
    // The overlays of lost screens stay.
    QCOMPARE(fixture.window->screenWidgets().size(), 3);
    QCOMPARE(fixture.window->containers().at(0)->toolBar()->buttonsMap().size(), 4);
}

void TestPageHost::lostScreenWithoutPages()
{
    WindowFixture fixture(2);
    QMdiSubWindow *sub = fixture.open("ALONE", 1);
    fixture.window->containers().at(1)->toolBar()->onClosed(sub->winId());
    fixture.screens->setCount(1);
    QCOMPARE(fixture.window->containers().size(), 1);
    QVERIFY(fixture.titles(0).isEmpty());
    // A screen that comes back gets its area with the next page.
    fixture.screens->setCount(2);
    fixture.open("AGAIN", 1);
    QCOMPARE(fixture.window->containers().size(), 2);
}

void TestPageHost::screenNumbersOfPresentScreens()
{
    WindowFixture fixture(1);
    fixture.screens->setCount(2);
    QCOMPARE(fixture.window->screenWidgets().size(), 2);
    fixture.screens->setCount(1);
    // The overlay of the screen that went stays, but is not shown.
    QCOMPARE(fixture.window->screenWidgets().size(), 2);
    fixture.window->showScreensNumbers();
    QVERIFY(fixture.window->screenWidgets().at(0)->isVisible());
    QVERIFY(!fixture.window->screenWidgets().at(1)->isVisible());
    QCOMPARE(fixture.window->screenWidgets().at(0)->pos(), QPoint(1279 - 109, 10));
    // Indexes without an overlay are ignored.
    fixture.window->showScreenNumber(5);
    fixture.window->hideScreenNumber(-1);
    // Hiding screen 0's area only starts hiding its number.
    fixture.window->show();
    fixture.window->hideDialog(0);
    QVERIFY(fixture.window->containers().at(0)->isVisible());
}
