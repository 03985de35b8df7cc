#include "tst_geometry.h"

#include "capplicationsettings.h"
#include "cfakescreens.h"
#include "fmain.h"
#include "fmdicontainer.h"
#include "windowfixture.h"

#include <QSettings>
#include <QtTest>

namespace {

void store(int screen, const QVariantHash &values)
{
    CApplicationSettings().setParams(screen, "dialog", values);
}

} // namespace

void TestGeometry::containerRestore_data()
{
    QTest::addColumn<QVariantHash>("stored");
    QTest::addColumn<QRect>("normal"); // the geometry the window returns to when un-maximised
    QTest::addColumn<bool>("positioned"); // whether a position was restored

    const QRect initial(QPoint(0, 0), QSize(669, 343));
    QTest::newRow("empty group") << QVariantHash() << initial << false;
    QTest::newRow("maximized with geometry")
        << QVariantHash { { "maximized", true }, { "x", 100 }, { "y", 50 }, { "width", 800 }, { "height", 600 } }
        << initial << false;
    QTest::newRow("not maximized with geometry")
        << QVariantHash { { "maximized", false }, { "x", 100 }, { "y", 50 }, { "width", 800 }, { "height", 600 } }
        << QRect(100, 50, 800, 600) << true;
    QTest::newRow("x without y")
        << QVariantHash { { "x", 100 }, { "width", 800 }, { "height", 600 } } << QRect(0, 0, 800, 600) << false;
    QTest::newRow("width without height")
        << QVariantHash { { "x", 100 }, { "y", 50 }, { "width", 800 } } << QRect(100, 50, 669, 343) << true;
    // After a restart the store hands numbers and booleans back as text.
    QTest::newRow("values as text")
        << QVariantHash { { "maximized", "false" }, { "x", "120" }, { "y", "60" }, { "width", "700" },
               { "height", "500" } }
        << QRect(120, 60, 700, 500) << true;
}

void TestGeometry::containerRestore()
{
    QFETCH(QVariantHash, stored);
    QFETCH(QRect, normal);
    QFETCH(bool, positioned);
    WindowFixture fixture(2);
    store(1, stored);

    FMdiContainer container(nullptr, fixture.window.get(), 1);
    QVERIFY(container.isMaximized());
    QCOMPARE(container.windowTitle(), QString("Tessarin.Client (scr. 2)"));
    container.showNormal();
    QCOMPARE(container.normalGeometry().size(), normal.size());
    if (positioned) {
        // A move places the frame, a geometry the client area: the stored
        // point is the one or the other, a frame's width apart.
        const QPoint frame = container.geometry().topLeft() - container.frameGeometry().topLeft();
        const QPoint at = container.normalGeometry().topLeft();
        QVERIFY2(at == normal.topLeft() || at == normal.topLeft() + frame,
            qPrintable(QString("at %1,%2").arg(at.x()).arg(at.y())));
    }
}

void TestGeometry::containerStoresState()
{
    WindowFixture fixture(2);
    FMdiContainer container(nullptr, fixture.window.get(), 1);
    CApplicationSettings settings;
    QCOMPARE(settings.param(1, "dialog", "maximized").toBool(), true);

    container.showNormal();
    QCOMPARE(settings.param(1, "dialog", "maximized").toBool(), false);
    container.setGeometry(210, 120, 640, 420);
    QCOMPARE(settings.param(1, "dialog", "width").toInt(), 640);
    QCOMPARE(settings.param(1, "dialog", "height").toInt(), 420);
    QCOMPARE(settings.param(1, "dialog", "x").toInt(), container.pos().x());
    QCOMPARE(settings.param(1, "dialog", "y").toInt(), container.pos().y());
    // Screen 0's group is the main window's, not this area's.
    QCOMPARE(settings.param(0, "dialog", "width").toInt() == 640, false);
}

void TestGeometry::windowOpensMaximized_data()
{
    QTest::addColumn<QVariantHash>("stored");
    QTest::newRow("first start") << QVariantHash();
    QTest::newRow("left un-maximised")
        << QVariantHash { { "maximized", false }, { "x", 40 }, { "y", -30 }, { "width", 1400 }, { "height", 800 } };
}

// The base area shares the group 0_dialog and stores "maximized" true while
// the window is being built, so the window opens maximised at every start.
void TestGeometry::windowOpensMaximized()
{
    QFETCH(QVariantHash, stored);
    WindowFixture fixture;
    fixture.window.reset();
    WindowFixture::clearSettings();
    store(0, stored);

    auto *screens = new CFakeScreens(1);
    FMain window(nullptr, screens);
    screens->setParent(&window);
    QVERIFY(window.isMaximized());
    CApplicationSettings settings;
    QCOMPARE(settings.param(0, "dialog", "maximized").toBool(), true);

    // Un-maximising is stored at once.
    window.showNormal();
    QCOMPARE(settings.param(0, "dialog", "maximized").toBool(), false);
}
