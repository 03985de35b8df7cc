// The desktop's own screens behind the main window, under an X server with
// two screens: the seam reads them, and a page opened for the second screen
// lands in an area that is a window on that screen.
#include "cdataprovider.h"
#include "cdesktopscreens.h"
#include "cscreenwidget.h"
#include "fmain.h"
#include "fmdicontainer.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <QtTest>

class TestDesktopScreens : public QObject
{
    Q_OBJECT
private slots:
    void readsQtScreens();
    void areaAndOverlayOnTheirScreen();
};

void TestDesktopScreens::readsQtScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    CDesktopScreens desktop;
    QCOMPARE(desktop.count(), 2);
    QCOMPARE(desktop.geometry(1), screens.at(1)->geometry());
    QVERIFY(desktop.geometry(2).isEmpty());
}

void TestDesktopScreens::areaAndOverlayOnTheirScreen()
{
    QSettings("Tessarin", "Client").clear();
    CDataProvider hub;
    g_DATAPROVIDER = &hub;
    {
        FMain window;
        QCOMPARE(window.screensCount(), 2);
        // The constructor made an overlay for each screen.
        QCOMPARE(window.screenWidgets().size(), 2);
        QCOMPARE(window.screenWidgets().at(1)->windowHandle()->screen(), QGuiApplication::screens().at(1));

        auto *page = new QLabel("SECOND SCREEN");
        page->setWindowTitle("SECOND SCREEN");
        window.openDialog(page, 1);
        FMdiContainer *area = window.containers().at(1);
        QVERIFY(area->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(area));
        QCOMPARE(area->windowHandle()->screen(), QGuiApplication::screens().at(1));
        QVERIFY(area->isMaximized());
        // Maximised means filling its screen, also with no window manager
        // to do it (as under this X server).
        QTRY_COMPARE(area->geometry(), QGuiApplication::screens().at(1)->availableGeometry());
        TestSupport::grab(area, "mainwindow", "desktop-screen-2-area");
    }
    g_DATAPROVIDER = nullptr;
}

QTEST_MAIN(TestDesktopScreens)
#include "tst_desktopscreens.moc"
