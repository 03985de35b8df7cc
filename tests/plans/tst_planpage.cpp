#include "cgraphicarea.h"
#include "cgraphiccamera.h"
#include "cgraphicdoor.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphicitemframe.h"
#include "cgraphicpopup.h"
#include "cgraphicscene.h"
#include "cgraphicscenegrid.h"
#include "qmltype.h"
#include "planfixture.h"
#include "testsupport.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

// A plan page with one item of each kind, one of them selected, the grid and
// the popup on, drawn by the OpenGL scene graph and grabbed.
class TestPlanPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageShowsEveryKind();
    void farItemShowsWhenTheViewReachesIt();
    void watchedPlanShowsEachChangeWhereItHappened();
    void stillLayersShowInTheirOrder();
    void restingFrameShowsItsOutlineWhereItsItemWasDragged();
    void labelShowsEveryLineOfItsText();
};

// The test's plan page in the view; its scene, or none when it did not load.
static CGraphicScene *openPage(QQuickView &view)
{
    view.setSource(QUrl(QStringLiteral("qrc:/plans/PlanPage.qml")));
    if (view.status() != QQuickView::Ready)
        return nullptr;
    return view.rootObject()->findChild<CGraphicScene *>(QStringLiteral("scene"));
}

void TestPlanPage::initTestCase()
{
    for (const QmlType &type : plansQmlTypes())
        type.registerType(type.module, type.name);
}

void TestPlanPage::pageShowsEveryKind()
{
    QQuickView view;
    view.setSource(QUrl(QStringLiteral("qrc:/plans/PlanPage.qml")));
    QVERIFY2(view.status() == QQuickView::Ready, qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
    auto *plan = view.rootObject()->findChild<CGraphicScene *>(QStringLiteral("scene"));
    QVERIFY(plan);
    auto *bubble = view.rootObject()->findChild<CGraphicPopup *>(QStringLiteral("bubble"));
    QCOMPARE(plan->popup(), bubble);

    const QList<QVariantHash> items = {
        { { "type", 1 }, { "x", 20 }, { "y", 20 }, { "width", 600 }, { "height", 380 }, { "color", "#eef3f8" } },
        { { "type", 3 }, { "x", 60 }, { "y", 60 }, { "width", 510 }, { "height", 12 }, { "color", "#6d7480" } },
        { { "type", 3 }, { "x", 60 }, { "y", 60 }, { "width", 300 }, { "height", 12 }, { "angle", 90 },
            { "color", "#6d7480" } },
        { { "type", 4 }, { "x", 150 }, { "y", 60 }, { "width", 45 }, { "height", 45 }, { "color", "#3c8d3c" } },
        { { "type", 5 }, { "x", 60 }, { "y", 200 }, { "width", 60 }, { "height", 10 }, { "angle", 90 },
            { "color", "#7fb2e5" } },
        { { "type", 2 }, { "x", 90 }, { "y", 90 }, { "width", 200 }, { "height", 130 }, { "color", "#f0c27b" }, { "opacity", 255 },
            { "indicatorX", 150 }, { "indicatorY", 145 }, { "indicatorWidth", 80 }, { "indicatorHeight", 16 } },
        { { "type", 6 }, { "x", 320 }, { "y", 100 }, { "width", 120 }, { "height", 20 }, { "color", "#333333" } },
        { { "type", 7 }, { "x", 420 }, { "y", 260 }, { "width", 23 }, { "height", 23 }, { "color", "#9b59b6" },
            { "playerX", 450 }, { "playerY", 140 } },
    };
    CGraphicArea *area = nullptr;
    for (const QVariantHash &data : items) {
        CGraphicItem *item = plan->createItem(data);
        QVERIFY(item);
        item->unselect();
        if (auto *door = qobject_cast<CGraphicDoor *>(item)) {
            door->doorIndicator()->view();
            // As after the door's geometry is fixed: the canvases cut its opening.
            emit plan->itemGeometryChanged(CGraphics::DOOR, door);
        }
        if (auto *camera = qobject_cast<CGraphicCamera *>(item))
            camera->viewPlayer();
        if (auto *found = qobject_cast<CGraphicArea *>(item))
            area = found;
    }
    area->setIndicatorVisible(true);
    plan->setAreasMode(true);
    plan->setEditMode(true);
    area->select();
    QCOMPARE(plan->currentItem(), area);
    bubble->setPosition(QPointF(330, 180));
    bubble->setSize(QSizeF(110, 60));
    bubble->view();

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = TestSupport::grab(&view, QStringLiteral("plans"), QStringLiteral("planpage"));
    QCOMPARE(image.size(), QSize(640, 420));
    // Wall, area, popup fill and border, a red handle of the selected area.
    QVERIFY(TestSupport::closeTo(image.pixel(302, 62), QColor("#6d7480"), 8));
    QVERIFY(TestSupport::closeTo(image.pixel(260, 200), QColor("#f0c27b"), 40));
    QVERIFY(TestSupport::closeTo(image.pixel(425, 230), QColor("#fff8e0"), 8));
    QVERIFY(TestSupport::colourShare(image, QColor("#4a90d9"), 30) > 0.0005);
    QVERIFY(TestSupport::colourShare(image, QColor(255, 20, 20), 30) > 0.0001);
    // The door opening cuts the wall: the wall colour is gone under it.
    QVERIFY(!TestSupport::closeTo(image.pixel(172, 62), QColor("#6d7480"), 8));
}

// Items beyond the view are painted once the view reaches them.
void TestPlanPage::farItemShowsWhenTheViewReachesIt()
{
    QQuickView view;
    CGraphicScene *plan = openPage(view);
    QVERIFY(plan);
    plan->setViewMode(true);
    QVERIFY(plan->createItem({ { "type", 2 }, { "x", 2400 }, { "y", 90 }, { "width", 200 }, { "height", 130 },
        { "color", "#f0c27b" }, { "opacity", 255 } }));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.rootObject()->setX(-2400);
    QTRY_VERIFY(TestSupport::closeTo(view.grabWindow().pixel(100, 150), QColor("#f0c27b"), 40));
}

// While the plan is watched its areas share one picture over the
// background's, repainted only where an item changed: what the operator sees follows a recolour, a move
// and a removal, leaves no trace where an item was, and keeps the items
// nobody touched.
void TestPlanPage::watchedPlanShowsEachChangeWhereItHappened()
{
    QQuickView view;
    CGraphicScene *plan = openPage(view);
    QVERIFY(plan);
    plan->setViewMode(true);
    const auto area = [plan](int x, int y, const char *colour) {
        return plan->createItem({ { "type", 2 }, { "x", x }, { "y", y }, { "width", 80 }, { "height", 60 },
            { "color", colour }, { "opacity", 255 } });
    };
    // Under them a background picture as wide as several tiles.
    const QString png = QString::fromLatin1(PlanFixture::pngHex(600, 400, QColor("#c8e6c9")));
    QVERIFY(plan->createItem({ { "type", 1 }, { "x", 0 }, { "y", 0 }, { "width", 640 }, { "height", 420 },
        { "src", png } }));
    // More than a tile apart.
    CGraphicItem *left = area(20, 20, "#f0c27b");
    CGraphicItem *right = area(420, 20, "#f0c27b");
    QVERIFY(left && right);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto shows = [&view](int x, int y, const char *colour) {
        return TestSupport::closeTo(view.grabWindow().pixel(x, y), QColor(colour), 40);
    };
    QTRY_VERIFY(shows(30, 30, "#f0c27b"));
    QVERIFY(shows(430, 30, "#f0c27b"));
    QVERIFY(shows(300, 380, "#c8e6c9"));
    QVERIFY(shows(600, 300, "#c8e6c9"));
    const QRgb empty = view.grabWindow().pixel(300, 380);

    left->setData(QStringLiteral("color"), QStringLiteral("#4a90d9"));
    QTRY_VERIFY(shows(30, 30, "#4a90d9"));
    QVERIFY(shows(430, 30, "#f0c27b"));

    // Away from its tile, onto the corner of four others.
    left->move(460, 220);
    QTRY_VERIFY(shows(490, 250, "#4a90d9"));
    QCOMPARE(view.grabWindow().pixel(30, 30), empty);
    QVERIFY(shows(550, 290, "#4a90d9"));
    QVERIFY(shows(430, 30, "#f0c27b"));

    right->select();
    plan->removeCurrent();
    QTRY_COMPARE(view.grabWindow().pixel(430, 30), empty);
    QVERIFY(shows(490, 250, "#4a90d9"));
}

// The background, areas and walls show as one picture: each over what lies
// below it, a wall across an area over the area, and a window's opening
// cuts the wall.
void TestPlanPage::stillLayersShowInTheirOrder()
{
    QQuickView view;
    CGraphicScene *plan = openPage(view);
    QVERIFY(plan);
    plan->setViewMode(true);
    const QString png = QString::fromLatin1(PlanFixture::pngHex(640, 420, QColor("#c8e6c9")));
    const QList<QVariantHash> items = {
        { { "type", 1 }, { "x", 0 }, { "y", 0 }, { "width", 640 }, { "height", 420 },
            { "src", png } },
        { { "type", 2 }, { "x", 90 }, { "y", 90 }, { "width", 300 }, { "height", 200 }, { "color", "#f0c27b" },
            { "opacity", 255 } },
        { { "type", 3 }, { "x", 40 }, { "y", 180 }, { "width", 500 }, { "height", 12 }, { "color", "#6d7480" } },
        { { "type", 5 }, { "x", 300 }, { "y", 180 }, { "width", 60 }, { "height", 12 }, { "color", "#7fb2e5" } },
    };
    for (const QVariantHash &data : items)
        QVERIFY(plan->createItem(data));
    emit plan->itemGeometryChanged(CGraphics::WINDOW, plan->items(CGraphics::WINDOW).first());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto shows = [&view](int x, int y, const char *colour) {
        return TestSupport::closeTo(view.grabWindow().pixel(x, y), QColor(colour), 40);
    };
    QTRY_VERIFY(shows(150, 120, "#f0c27b"));
    QVERIFY(shows(20, 20, "#c8e6c9"));
    QVERIFY(shows(150, 182, "#6d7480"));
    QVERIFY(shows(60, 182, "#6d7480"));
    // The window's opening: no wall colour in it.
    QVERIFY(!shows(330, 182, "#6d7480"));
}

// In the editor an unselected item's frame rests out of sight; a press on
// the item and a drag select and move it, and its outline shows where the
// item went.
void TestPlanPage::restingFrameShowsItsOutlineWhereItsItemWasDragged()
{
    QQuickView view;
    CGraphicScene *plan = openPage(view);
    QVERIFY(plan);
    plan->grid()->setCellBinding(false);
    CGraphicItem *area = plan->createItem({ { "type", 2 }, { "x", 100 }, { "y", 100 }, { "width", 200 },
        { "height", 130 }, { "color", "#f0c27b" }, { "opacity", 255 } });
    QVERIFY(area);
    area->unselect();
    plan->setAreasMode(true);
    plan->setEditMode(true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto at = [plan](int x, int y) { return plan->mapToScene(QPointF(x, y)).toPoint(); };
    // Dark dots along a top edge (the area and the grid are light): a frame's
    // outline, drawn across the edge's pixel rows.
    const auto outlinedAt = [&view, &at](int left, int top) {
        const QImage image = view.grabWindow();
        int dark = 0;
        for (int x = left + 20; x < left + 80; ++x) {
            for (int y = top - 1; y <= top; ++y)
                dark += qGray(image.pixel(at(x, y))) < 110 ? 1 : 0;
        }
        return dark >= 10;
    };
    QTRY_VERIFY(TestSupport::closeTo(view.grabWindow().pixel(at(200, 160)), QColor("#f0c27b"), 40));
    QVERIFY(!area->frame()->isVisible());
    QVERIFY(!outlinedAt(100, 100));

    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, at(200, 160));
    QTest::mouseMove(&view, at(240, 190));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, at(240, 190));
    QVERIFY(area->selected());
    QCOMPARE(area->geometry()->x(), 140);
    QCOMPARE(area->geometry()->y(), 130);
    QTRY_VERIFY(outlinedAt(140, 130));
    QVERIFY(!outlinedAt(100, 100));
    QVERIFY(TestSupport::closeTo(view.grabWindow().pixel(at(320, 240)), QColor("#f0c27b"), 40));
}

// A label of six words, as wide as a fifth of its text on one line: six
// lines high, one word a line, and every line shows, as soon as the label
// first shows and after it got a longer text.
void TestPlanPage::labelShowsEveryLineOfItsText()
{
    QQuickView view;
    CGraphicScene *plan = openPage(view);
    QVERIFY(plan);
    plan->setViewMode(true);
    const QString word = QStringLiteral("Склад");
    const QStringList words { word, word, word, word, word, word };
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    const QFontMetrics metrics(font);
    const int oneLine = metrics.horizontalAdvance(words.join(QLatin1Char(' ')));
    const int width = oneLine / 5;
    QVERIFY(width >= metrics.horizontalAdvance(word) && width < metrics.horizontalAdvance(word + ' ' + word));
    const int line = metrics.lineSpacing();
    const QVariantHash data { { "type", 6 }, { "x", 100 }, { "y", 40 }, { "width", width }, { "height", 15 },
        { "color", "#000000" }, { "font", "DejaVu Sans" }, { "size", 12 } };
    QVariantHash first = data;
    first.insert(QStringLiteral("text"), words.join(QLatin1Char(' ')));
    CGraphicItem *label = plan->createItem(first);
    QVERIFY(label);
    // A second label, first one line long, then given the six words.
    QVariantHash second = data;
    second.insert(QStringLiteral("x"), 350);
    second.insert(QStringLiteral("text"), word);
    CGraphicItem *grown = plan->createItem(second);
    QVERIFY(grown);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Dark ink in the band of each of the six lines of the label at x.
    const auto linesShown = [&](int x) {
        const QImage image = view.grabWindow();
        int shown = 0;
        for (int band = 0; band < 6; ++band) {
            int dark = 0;
            for (int y = 40 + band * line; y < 40 + (band + 1) * line; ++y) {
                for (int column = x; column < x + width; ++column)
                    dark += qGray(image.pixel(column, y)) < 100 ? 1 : 0;
            }
            shown += dark >= 10 ? 1 : 0;
        }
        return shown;
    };
    QTRY_COMPARE(linesShown(100), 6);
    QCOMPARE(label->geometry()->height(), 6 * line);
    QTRY_COMPARE(linesShown(350), 1);
    grown->setData(QStringLiteral("text"), words.join(QLatin1Char(' ')));
    QTRY_COMPARE(linesShown(350), 6);
    QCOMPARE(grown->geometry()->height(), 6 * line);
    TestSupport::grab(&view, QStringLiteral("plans"), QStringLiteral("planpage-labels"));
}

int main(int argc, char **argv)
{
    // The plan pages draw in the GUI thread, as the program's page widgets do.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    TestPlanPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planpage.moc"
