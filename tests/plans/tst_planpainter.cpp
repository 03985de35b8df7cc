/*
 * Paints plan items off screen through CGraphicPainter and checks the result pixel by pixel. A
 * typical check describes an item with itemData, lets a PlanFixture scene create it, turns it into
 * a QImage with rendered or paintedAt, and then probes single pixels, counts pixels of a colour or
 * compares whole pictures. Door colours follow the channel states kept by the scene, and the area
 * bubble follows its visits model, so these are set before each painting. The expected texts and
 * sizes depend on the application font and the resources that initTestCase sets up first. The last
 * case puts all kinds of items into one picture and saves it to disk.
 */
#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphiccanvas.h"
#include "cgraphicdoor.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphicpainter.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"
#include "cvisitsmodel.h"
#include "planfixture.h"
#include "qmlkitresources.h"
#include "skudchannelstate.h"
#include "testsupport.h"
#include "treeresources.h"

#include <QBitmap>
#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QTranslator>

using namespace PlanFixture;

namespace {

// The indicator shows a model of zone 7 over visits with these names and photos.
void showVisitors(CGraphicAreaIndicator *indicator, const QStringList &names, const QStringList &photos)
{
    auto *source = new PlanFixture::VisitsSource(indicator);
    QVector<PlanFixture::Visit> visits;
    for (int i = 0; i < names.size(); ++i) {
        PlanFixture::Visit visit;
        // Ids start at 1 and follow the order of the names, so no two visits in one call share an
        // id.
        visit.id = i + 1;
        visit.area = 7;
        visit.person = names.at(i);
        // QStringList::value gives an empty string past the end, so photos may be shorter than
        // names or empty, and the remaining visits simply have no photo text.
        visit.photo = photos.value(i).toLatin1();
        visits.append(visit);
    }
    source->setVisits(visits);
    // The 7 here is the same zone that each visit above carries, so the two have to change
    // together. A second call gives the indicator a new model, which is how a case switches from
    // three visitors to five.
    indicator->setModel(new CVisitsModel(source, 1, 7));
}

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill the alpha checks and the
    // comparisons with a blank picture would read garbage.
    image.fill(Qt::transparent);
    return image;
}

// The canvas picture of the items: every pass over every item, as the canvas does.
QImage rendered(const QList<CGraphicItem *> &items, int passes, int width = 200, int height = 100, int first = 0)
{
    QImage image = blank(width, height);
    QPainter painter(&image);
    // The pass is the outer loop, so every item finishes pass 0 before any item starts pass 1;
    // merged wall crossings depend on this order. The upper bound is exclusive: first 1 with
    // passes 2 runs pass 1 alone.
    for (int pass = first; pass < passes; ++pass)
        for (CGraphicItem *item : items)
            CGraphicPainter::render(item, &painter, pass);
    return image;
}

// Paints one item in its own coordinates, with no translation to its place on the plan, whereas
// rendered draws items where they lie in the scene. Probes on this picture therefore count from
// the item's own top left corner.
QImage paintedAt(CGraphicItem *item, int width, int height)
{
    QImage image = blank(width, height);
    QPainter painter(&image);
    CGraphicPainter::paint(item, &painter);
    return image;
}

bool near(const QImage &image, int x, int y, const QColor &expected, int tolerance = 6)
{
    const QColor c = image.pixelColor(x, y);
    // The alpha condition keeps a transparent pixel from matching black, since it reads as 0, 0,
    // 0. The tolerance applies to each channel separately: with 6, a red of 134 still matches 128
    // and 135 does not.
    return c.alpha() > 200 && qAbs(c.red() - expected.red()) <= tolerance
        && qAbs(c.green() - expected.green()) <= tolerance && qAbs(c.blue() - expected.blue()) <= tolerance;
}

int countNear(const QImage &image, const QRect &rect, const QColor &expected, int tolerance = 10)
{
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds: QRect(14, 0, 32, 20) covers columns 14 to 45 and rows 0 to 19. The
    // rectangle has to lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += near(image, x, y, expected, tolerance) ? 1 : 0;
    return count;
}

// The same photo as text, as the painter takes it.
QString pngText(int width, int height, const QColor &color)
{
    return QString::fromLatin1(PlanFixture::pngHex(width, height, color));
}

// Stores a state for one channel; a door that refers to the channel shows it at its next painting,
// so callers paint again after each call. The lock state comes before the lock mode, and because
// both are plain ints the compiler will not notice a swap.
void setChannel(CGraphicScene *scene, int id, int state, bool enable, int lockState, int lockMode, int doorState,
    bool defect = false)
{
    SSkudChannelState values;
    values.state = state;
    values.enable = enable;
    values.lockState = lockState;
    values.mode = lockMode;
    values.doorState = doorState;
    values.defect = defect;
    scene->channelStates()->item(id)->store(values);
}

const QColor grey(150, 150, 150);
const QColor red(200, 50, 0);

} // namespace

// The plan painter: walls, backgrounds, doors, labels, the door and area
// bubbles, and a sample plan.
class TestPlanPainter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot before the others, and a failure in it skips them all. A slot ending
    // in _data supplies the rows for the slot of the same name.
    void initTestCase();
    void wallThickness_data();
    void wallThickness();
    void wallOutline_data();
    void wallOutline();
    void crossedWallsMerge();
    void backgrounds();
    void doors();
    void doorBadges();
    void labelGrowsToItsText();
    void nothingDrawnWhileLoading();
    void areaIndicatorCounts();
    void areaIndicatorRussianCounts_data();
    void areaIndicatorRussianCounts();
    void areaIndicatorPhotos();
    void doorBubbles();
    void doorBubbleTextsStayWithin_data();
    void doorBubbleTextsStayWithin();
    void samplePlan();
};

void TestPlanPainter::initTestCase()
{
    QVERIFY2(QImageReader::supportedImageFormats().contains("svg"), "the SVG image plugin (libqt5svg5) is missing");
    QVERIFY2(QFontDatabase().families().contains(QStringLiteral("DejaVu Sans")), "fonts-dejavu-core is missing");
    // Fixes the default font for the whole run. Reference pictures that use a plain QFont, and the
    // text line measured in doorBubbleTextsStayWithin, rely on it.
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    initQmlKitResources();
    initTreeResources();
    // Loading one real icon proves that the resources are registered and the SVG plugin works, so
    // a missing badge later points to the painting and not to the setup.
    QVERIFY(!QImage(QStringLiteral(":/Images/Icons/White/DoorAlarm.svg")).isNull());
}

void TestPlanPainter::wallThickness_data()
{
    QTest::addColumn<int>("wallType");
    // For a nominal 30 a partition is painted 20 thick and a fence 6 thick, which gives halves of
    // 10 and 3; the other two rows keep the full 30.
    QTest::addColumn<double>("half"); // half the thickness for a wall 30 thick
    QTest::newRow("no type") << 0 << 15.0;
    QTest::newRow("wall") << 1 << 15.0;
    QTest::newRow("partition") << 2 << 10.0;
    QTest::newRow("fence") << 3 << 3.0;
}

void TestPlanPainter::wallThickness()
{
    QFETCH(int, wallType);
    QFETCH(double, half);
    auto scene = PlanFixture::scene(200, 100);
    QVariantHash more { { "color", "#808080" } };
    // Type 0 leaves the key out altogether, so that row checks what a wall without a type looks
    // like.
    if (wallType)
        more.insert(QStringLiteral("wallType"), wallType);
    CGraphicItem *wall = scene->createItem(itemData(CGraphics::WALL, 20, 50, 150, 30, 0, more));
    // With pass 0 included, the outline would colour the row just outside the fill, and the
    // transparency check below would fail.
    const QImage image = rendered({ wall }, 2, 200, 100, 1); // the fill pass alone
    const int column = wallType == 3 ? 35 : 100; // between two fence posts
    QVERIFY(near(image, column, 50, QColor(128, 128, 128)));
    // The wall's centre line is at y 50. With a half of 15, row 64 is the last filled one and row
    // 66 must be empty; with a half of 3, those rows are 52 and 54.
    QVERIFY(near(image, column, int(50 + half - 1), QColor(128, 128, 128)));
    QCOMPARE(image.pixelColor(column, int(50 + half + 1)).alpha(), 0);
    // The wall reaches half its thickness beyond both ends.
    QVERIFY(near(image, int(20 - half + 1), 50, QColor(128, 128, 128)));
    // With a half of 15, column 6 is filled and column 3 is empty. For a fence the end post starts
    // at column 15, so the empty column probed is 14.
    QCOMPARE(image.pixelColor(int(20 - half - (wallType == 3 ? 3 : 2)), 50).alpha(), 0); // fence posts reach 2 further
    if (wallType == 3) {
        // Posts 6 wide, 10 high, every 30 from the outer start (-3): x -5..1, 25..31, ...
        for (int post : { 0, 30, 60, 90, 120, 150 }) {
            // Row 54 lies below the fence's rail, which reaches only 3 from the line, so only a
            // post can fill it. For the first post column 18 is inside and column 26 is past its
            // right edge.
            QVERIFY2(near(image, 20 + post - 2, 50 + 4, QColor(128, 128, 128)), qPrintable(QString::number(post)));
            QCOMPARE(image.pixelColor(20 + post + 6, 50 + 4).alpha(), 0);
        }
    }
}

void TestPlanPainter::wallOutline_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QColor>("outline");
    // The outline is the wall's colour with 50 taken from each channel and a floor of 0. 128
    // becomes 78, the mixed colour 60, 128, 48 becomes 10, 78, 0, and 50 in every channel becomes
    // black.
    QTest::newRow("grey") << "#808080" << QColor(78, 78, 78);
    QTest::newRow("mixed") << "#3C8030" << QColor(10, 78, 0);
    QTest::newRow("dark is black") << "#323232" << QColor(0, 0, 0);
}

void TestPlanPainter::wallOutline()
{
    QFETCH(QString, color);
    QFETCH(QColor, outline);
    auto scene = PlanFixture::scene(200, 100);
    CGraphicItem *wall = scene->createItem(itemData(CGraphics::WALL, 20, 50, 150, 30, 0, { { "color", color } }));
    // Both passes are needed here: pass 0 lays down the outline and pass 1 covers its middle with
    // the fill, leaving only a thin rim to probe.
    const QImage image = rendered({ wall }, 2);
    QVERIFY(near(image, 100, 50, QColor(color), 1));
    QVERIFY(near(image, 100, 65, outline, 1)); // 15.5 below the line: outline only
    QCOMPARE(image.pixelColor(100, 67).alpha(), 0);
}

void TestPlanPainter::crossedWallsMerge()
{
    auto scene = PlanFixture::scene(200, 200);
    CGraphicItem *across = scene->createItem(itemData(CGraphics::WALL, 20, 100, 160, 15, 0, { { "color", "#808080" } }));
    CGraphicItem *down = scene->createItem(itemData(CGraphics::WALL, 100, 20, 160, 15, 90, { { "color", "#808080" } }));
    // Each wall is 15 thick, so its fill ends 7.5 from its line and its outline shows at 8. The
    // point (108, 100) is on the upright wall's outline but inside the other's fill. Painting one
    // wall completely before the next would leave such outlines across the junction.
    const QImage image = rendered({ across, down }, 2, 200, 200);
    // Where the walls cross, and where one crosses the other's outline, the fill shows.
    for (const QPoint &point : { QPoint(100, 100), QPoint(100, 108), QPoint(108, 100), QPoint(92, 100) })
        QVERIFY2(near(image, point.x(), point.y(), QColor(128, 128, 128), 1), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    // Away from the crossing the outline must still be there; otherwise the checks above would
    // also pass for walls painted with no outline at all.
    QVERIFY(near(image, 60, 108, QColor(78, 78, 78), 1));
}

void TestPlanPainter::backgrounds()
{
    auto scene = PlanFixture::scene(200, 100);
    const QString small = pngText(50, 20, Qt::red);
    CGraphicItem *centred = scene->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 200, 100, 0, { { "src", small } }));
    QImage image = rendered({ centred }, 1);
    // A picture smaller than its rectangle keeps its size and is centred: (200 - 50) / 2 = 75 and
    // (100 - 20) / 2 = 40, so it fills columns 75 to 124 and rows 40 to 59. The probes sit on two
    // opposite corners and just outside them.
    QVERIFY(near(image, 75, 40, Qt::red, 0));
    QVERIFY(near(image, 124, 59, Qt::red, 0));
    QCOMPARE(image.pixelColor(74, 40).alpha(), 0);
    QCOMPARE(image.pixelColor(125, 60).alpha(), 0);

    // Drawn from right to left and bottom to top: the same place.
    CGraphicItem *reversed = scene->createItem(itemData(CGraphics::BACKGROUND, 200, 100, -200, -100, 0, { { "src", small } }));
    QCOMPARE(rendered({ reversed }, 1), image);

    // A picture larger than the rectangle is squeezed into it in each direction.
    CGraphicItem *squeezed = scene->createItem(itemData(CGraphics::BACKGROUND, 10, 10, 40, 30, 0,
        { { "src", pngText(100, 20, Qt::blue) } }));
    image = rendered({ squeezed }, 1);
    // The width shrinks from 100 to 40 while the height of 20 already fits and stays, so the
    // proportions are not kept. The picture fills columns 10 to 49.
    QVERIFY(near(image, 10, 20, Qt::blue, 0));
    QVERIFY(near(image, 49, 29, Qt::blue, 0));
    QCOMPARE(image.pixelColor(9, 20).alpha(), 0);
    QVERIFY(near(image, 30, 15, Qt::blue, 0)); // 20 high, centred in 30: rows 15..34
    QCOMPARE(image.pixelColor(30, 14).alpha(), 0);
    QCOMPARE(image.pixelColor(30, 35).alpha(), 0);

    // No picture: a faint fill; a picture that does not decode or is too large: nothing.
    CGraphicItem *empty = scene->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 200, 100));
    QCOMPARE(rendered({ empty }, 1).pixelColor(5, 5).alpha(), 10);
    CGraphicItem *broken = scene->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 200, 100, 0, { { "src", "00ab10" } }));
    QCOMPARE(rendered({ broken }, 1), blank(200, 100));
}

void TestPlanPainter::doors()
{
    auto scene = PlanFixture::scene(200, 100);
    auto *door = qobject_cast<CGraphicDoor *>(scene->createItem(itemData(CGraphics::DOOR, 0, 0, 45, 45)));
    QVERIFY(door);
    // No channels: grey and closed, or open while the open preview is on.
    QImage image = paintedAt(door, 45, 45);
    // Two probes tell the positions apart throughout this case: (20, 7) lies on the closed leaf
    // across the opening, and (2, 30) on the open leaf along the hinge side.
    QVERIFY(near(image, 20, 7, grey, 0));
    QCOMPARE(image.pixelColor(2, 30).alpha(), 0);
    door->viewOpen();
    image = paintedAt(door, 45, 45);
    QVERIFY(near(image, 2, 30, grey, 0));
    QCOMPARE(image.pixelColor(20, 7).alpha() < 100, true);
    // The preview has to end here, or the door would still be painted open when the closed green
    // state is checked further down.
    door->cancelOpen();

    // One channel online with door state 1, the other with lock mode 1: red, open, not in alarm.
    door->setData(QStringLiteral("channelId"), 3);
    door->setData(QStringLiteral("channelId2"), 4);
    setChannel(scene.get(), 3, 2, true, 0, 0, 1);
    // Channel 4 is stored as not enabled and with state 0, yet its lock mode still decides the
    // colour: without it the door below turns from red to amber.
    setChannel(scene.get(), 4, 0, false, 0, 1, 0);
    image = paintedAt(door, 45, 45);
    QVERIFY(near(image, 2, 30, red, 0));
    QVERIFY(!door->isAlarmShown());

    // Door state 1 alone: amber; nothing: green.
    setChannel(scene.get(), 4, 0, false, 0, 0, 0);
    QVERIFY(near(paintedAt(door, 45, 45), 2, 30, QColor(245, 125, 25), 0));
    setChannel(scene.get(), 3, 2, true, 0, 0, 0);
    image = paintedAt(door, 45, 45);
    QVERIFY(near(image, 20, 7, QColor(50, 200, 50), 0));
    QCOMPARE(image.pixelColor(2, 30).alpha(), 0);

    // State 2 with lock state 2: red, open, in alarm; the same offline: grey, open, in alarm.
    setChannel(scene.get(), 3, 2, true, 2, 0, 0);
    image = paintedAt(door, 45, 45);
    QVERIFY(near(image, 2, 30, red, 0));
    QVERIFY(door->isAlarmShown());
    // Only the state changes, from 2 to 1. The colour falls back to grey, but the door stays open
    // and the alarm stays set, so colour alone does not tell whether a door is in alarm.
    setChannel(scene.get(), 3, 1, true, 2, 0, 0);
    image = paintedAt(door, 45, 45);
    QVERIFY(near(image, 2, 30, grey, 0));
    QVERIFY(door->isAlarmShown());

    // Hinged at the line's end.
    door->setData(QStringLiteral("flipHorizontal"), true);
    image = paintedAt(door, 45, 45);
    // The open leaf moves to the opposite edge, column 44 of 45, and the old hinge side becomes
    // empty.
    QVERIFY(near(image, 44, 30, grey, 0));
    QCOMPARE(image.pixelColor(2, 30).alpha(), 0);

    // The opening cut into a mask covers the leaf's square and the wall's thickness.
    QBitmap mask(100, 100);
    mask.fill(Qt::color1);
    {
        // The inner block ends the painter before the mask is read. For a door, render does not
        // draw the leaf but changes the mask where the opening is.
        QPainter painter(&mask);
        CGraphicPainter::render(door, &painter, 0);
    }
    const QImage cut = mask.toImage();
    // Pixels are compared with each other instead of with fixed indexes, so the check does not
    // depend on how the bitmap numbers its two colours. (90, 90) is far outside the 45 wide door
    // and stands for the untouched mask.
    QCOMPARE(cut.pixelIndex(20, 20) == cut.pixelIndex(90, 90), false);
    QCOMPARE(cut.pixelIndex(20, 0) == cut.pixelIndex(20, 40), true);
}

void TestPlanPainter::doorBadges()
{
    auto scene = PlanFixture::scene(200, 100);
    CGraphicItem *door = scene->createItem(itemData(CGraphics::DOOR, 0, 0, 60, 60, 0, { { "channelId", 5 } }));
    const QRect badge(14, 0, 32, 20); // around the middle, clear of the jambs
    // Stores a new state for channel 5 and paints the same door again. The lock mode comes before
    // the lock state here, the reverse of setChannel.
    const auto image = [&](bool defect, int lockMode, int lockState) {
        setChannel(scene.get(), 5, 2, true, lockState, lockMode, 0, defect);
        return paintedAt(door, 60, 60);
    };
    const QImage plain = image(false, 0, 2);
    // Lock state 2 with no defect and no lock mode leaves no white in the badge area, which proves
    // that the white counted below comes from a badge and not from the door itself.
    QCOMPARE(countNear(plain, badge, Qt::white), 0);
    const QImage unlock = image(false, 1, 2);
    const QImage block = image(false, 2, 2);
    QVERIFY(countNear(unlock, badge, Qt::white) > 10);
    QVERIFY(countNear(block, badge, Qt::white) > 10);
    QVERIFY(unlock != block);
    // An alarm shows the diamond, whatever the lock mode.
    const QImage alarm = image(true, 0, 2);
    QVERIFY(countNear(alarm, badge, Qt::white) > 10);
    // The whole pictures are equal, so a defect does not add its sign beside the lock mode's badge
    // but replaces it.
    QCOMPARE(image(true, 2, 2), alarm);
    QVERIFY(alarm != block);
}

void TestPlanPainter::labelGrowsToItsText()
{
    auto scene = PlanFixture::scene(400, 300);
    const QString text = QStringLiteral("Главный вход");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    font.setWeight(50);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text) / 3;
    // Guards the rounding of the division above: an advance of 100 gives a width of 33 and a
    // quotient of 3, but a very small advance such as 5 would give 1 and 5, and the expected line
    // count would be wrong.
    QVERIFY(metrics.horizontalAdvance(text) / width == 3);
    CGraphicItem *label = scene->createItem(itemData(CGraphics::LABEL, 0, 0, width, 15, 0,
        { { "text", text }, { "font", "DejaVu Sans" }, { "size", 12 }, { "color", "#000000" } }));
    // The picture itself is not needed: painting is what sets the label's height, so it has to
    // happen before the geometry is read.
    paintedAt(label, width, 100);
    // The line count is the text's width divided by the label's, rounded down, plus one: 3 + 1 =
    // 4. It is not the number of lines a word wrap would give for these two words. A label 2 wider
    // than the text gives 0 + 1 = 1.
    QCOMPARE(label->geometry()->height(), 4 * metrics.lineSpacing());
    // Wide enough: one line.
    label->geometry()->setWidth(metrics.horizontalAdvance(text) + 2);
    paintedAt(label, 400, 100);
    QCOMPARE(label->geometry()->height(), metrics.lineSpacing());
}

void TestPlanPainter::nothingDrawnWhileLoading()
{
    auto scene = PlanFixture::scene(400, 300);
    QList<bool> drawn;
    // The handler runs inside loadXML, when the area already has its geometry but the document is
    // not finished, and paints the item at that moment. It records true if anything became
    // visible.
    connect(scene.get(), &CGraphicScene::itemGeometryChanged, this, [&](CGraphics::ItemType, CGraphicItem *item) {
        if (item->type() == CGraphics::AREA)
            drawn << (paintedAt(item, 90, 90) != blank(90, 90));
    });
    scene->loadXML(QStringLiteral("<!DOCTYPE plan><scene><element type=\"AREA\" sx=\"0\" sy=\"0\" ex=\"90\" ey=\"90\" "
                                  "opacity=\"255\"/><element type=\"WALL\" sx=\"0\" sy=\"150\" ex=\"300\" ey=\"150\" "
                                  "color=\"#808080\"/><element type=\"DOOR\" sx=\"90\" sy=\"150\" ex=\"135\" "
                                  "ey=\"150\"/></scene>"));
    // Comparing the whole list also requires exactly one report for the area; with no report the
    // list would be empty and the check would fail instead of passing unnoticed.
    QCOMPARE(drawn, QList<bool>({ false }));
    CGraphicItem *area = scene->items(CGraphics::AREA).first();
    QVERIFY(near(paintedAt(area, 90, 90), 45, 45, QColor(0, 0, 255), 0));
    // The wall canvas is rebuilt once the document is read, the door cut out.
    const QImage walls = painted(scene->layout(CGraphics::WALL));
    // The wall runs from x 0 to 300 and the door takes x 90 to 135 on the same line, so column 60
    // is plain wall and column 110 lies in the opening.
    QVERIFY(near(walls, 60, 150, QColor(128, 128, 128), 0));
    QCOMPARE(walls.pixelColor(110, 150).alpha(), 0);
}

void TestPlanPainter::areaIndicatorCounts()
{
    auto scene = PlanFixture::scene(400, 300);
    auto *area = qobject_cast<CGraphicArea *>(scene->createItem(itemData(CGraphics::AREA, 0, 0, 200, 200, 0,
        { { "objectId", 7 }, { "indicatorWidth", 80 }, { "indicatorHeight", 16 } })));
    QVERIFY(area);
    CGraphicAreaIndicator *indicator = area->areaIndicator();
    QVERIFY(indicator);
    showVisitors(indicator, { "A", "B", "C" }, {});
    // Builds the reference with the drawing calls the bubble is expected to make, so pictures can
    // be compared exactly, antialiasing included. A change to the bubble's corner radius, colours
    // or text sizes has to be repeated here and in areaIndicatorRussianCounts.
    const auto expected = [](int width, int height, const QString &text, int pixelSize) {
        QImage image = blank(width, height);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 80));
        painter.drawRoundedRect(QRectF(0, 0, width, height), 6, 6);
        QFont font;
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, text);
        return image;
    };
    const auto resized = [&](int width, int height) {
        indicator->geometry()->setWidth(width);
        indicator->geometry()->setHeight(height);
        return paintedAt(indicator, width, height);
    };
    // At 80 wide the number and the word fit; at 59 only the number remains. The text is 10 pixels
    // high in a bubble 16 high and 12 in one 30 high.
    QCOMPARE(resized(80, 16), expected(80, 16, QStringLiteral("3 visitors"), 10));
    QCOMPARE(resized(59, 16), expected(59, 16, QStringLiteral("3"), 10));
    QCOMPARE(resized(80, 30), expected(80, 30, QStringLiteral("3 visitors"), 12));
    // Too narrow for one photo and its margin: the count only.
    showVisitors(indicator, { "A", "B", "C", "D", "E" }, {});
    QCOMPARE(resized(30, 60), expected(30, 60, QStringLiteral("5"), 12));
    // No area object: nothing.
    area->setData(QStringLiteral("objectId"), 0);
    QCOMPARE(resized(80, 16), blank(80, 16));
}

void TestPlanPainter::areaIndicatorRussianCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Russian's three plural forms: one (1, 21), few (2 to 4, 22), many (5 to 20, 11 to 14).
    QTest::newRow("1") << 1 << QString("1 посетитель");
    QTest::newRow("3") << 3 << QString("3 посетителя");
    QTest::newRow("5") << 5 << QString("5 посетителей");
    QTest::newRow("11") << 11 << QString("11 посетителей");
    QTest::newRow("21") << 21 << QString("21 посетитель");
    QTest::newRow("22") << 22 << QString("22 посетителя");
}

// The bubble's count in the program's Russian: the word agrees with the number.
void TestPlanPainter::areaIndicatorRussianCounts()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QTranslator russian;
    QVERIFY(russian.load("ru_RU", TestSupport::binDir() + "/../translations/"));
    QCoreApplication::installTranslator(&russian);
    auto scene = PlanFixture::scene(400, 300);
    auto *area = qobject_cast<CGraphicArea *>(scene->createItem(itemData(CGraphics::AREA, 0, 0, 200, 200, 0,
        { { "objectId", 7 }, { "indicatorWidth", 160 }, { "indicatorHeight", 16 } })));
    QVERIFY(area);
    CGraphicAreaIndicator *indicator = area->areaIndicator();
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString::number(i));
    showVisitors(indicator, names, {});
    QImage expected = blank(160, 16);
    {
        QPainter painter(&expected);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 80));
        painter.drawRoundedRect(QRectF(0, 0, 160, 16), 6, 6);
        QFont font;
        font.setPixelSize(10);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, 160, 16), Qt::AlignCenter, text);
    }
    // The picture is taken while the translator is still installed, because the count's wording is
    // looked up through it; the reference text comes from the data row and does not need it.
    const QImage painted = paintedAt(indicator, 160, 16);
    QCoreApplication::removeTranslator(&russian);
    QCOMPARE(painted, expected);
}

void TestPlanPainter::areaIndicatorPhotos()
{
    auto scene = PlanFixture::scene(400, 300);
    auto *area = qobject_cast<CGraphicArea *>(scene->createItem(itemData(CGraphics::AREA, 0, 0, 200, 200, 0,
        { { "objectId", 7 }, { "indicatorWidth", 200 }, { "indicatorHeight", 120 } })));
    CGraphicAreaIndicator *indicator = area->areaIndicator();
    const QString photo = pngText(40, 60, QColor(0, 128, 255));
    showVisitors(indicator, { "Anna", "Boris", "Vera", "Gleb", "Dina", "Egor", "Zoya" },
        { photo, photo, photo, photo, photo, photo, photo });
    QImage image = paintedAt(indicator, 200, 120);
    // Four per row from x 20, top 10; the second row of three from x 40, top 60.
    for (int x : { 40, 80, 120, 160 })
        QVERIFY(near(image, x, 30, QColor(0, 128, 255), 2));
    QVERIFY(!near(image, 15, 30, QColor(0, 128, 255), 40));
    for (int x : { 60, 100, 140 })
        QVERIFY(near(image, x, 80, QColor(0, 128, 255), 2));
    QVERIFY(!near(image, 30, 80, QColor(0, 128, 255), 40));
    QVERIFY(!near(image, 180, 80, QColor(0, 128, 255), 40));

    // 100 high: one row and the overflow line below it.
    indicator->geometry()->setHeight(100);
    image = paintedAt(indicator, 200, 100);
    QVERIFY(near(image, 40, 40, QColor(0, 128, 255), 2));
    // The wide tolerance of 60 also counts the softened edges of thin letters. The check after it
    // makes sure that no second row of photos is left where the overflow line now stands.
    QVERIFY(countNear(image, QRect(20, 70, 160, 28), Qt::white, 60) > 5);
    QVERIFY(!near(image, 60, 80, QColor(0, 128, 255), 40));
}

void TestPlanPainter::doorBubbles()
{
    auto scene = PlanFixture::scene(400, 300);
    auto *door = qobject_cast<CGraphicDoor *>(scene->createItem(itemData(CGraphics::DOOR, 0, 0, 45, 45)));
    CGraphicDoorIndicator *bubble = door->doorIndicator();
    QVERIFY(bubble);
    QCOMPARE(bubble->geometry()->width(), 140);
    QCOMPARE(bubble->geometry()->height(), 40);
    // Sets the size on every call, so a case never inherits the tall or narrow bubble of the one
    // before it, and then replaces the event shown.
    const auto shown = [&](const QVariantHash &event, int width = 140, int height = 40) {
        bubble->geometry()->setWidth(width);
        bubble->geometry()->setHeight(height);
        bubble->view(event);
        return paintedAt(bubble, width, height);
    };
    // A person event, wide: the photo at (2, 2), 37 across.
    const QString photo = pngText(30, 30, QColor(0, 128, 255));
    QImage image = shown({ { "type", 2 }, { "person", QStringLiteral("Иванов Иван") }, { "photo", photo } });
    QVERIFY(near(image, 20, 20, QColor(0, 128, 255), 2));
    QVERIFY(!near(image, 41, 20, QColor(0, 128, 255), 40));
    // This rectangle starts at column 41, right of the photo, which ends at column 38, so the
    // orange counted here can only be text.
    QVERIFY(countNear(image, QRect(41, 2, 98, 36), QColor(QStringLiteral("#EE7E4E")), 30) > 5);
    // Only the first two words of the name; post or district alike.
    QCOMPARE(shown({ { "type", 2 }, { "person", QStringLiteral("Иванов Иван Иванович") } }),
        shown({ { "type", 2 }, { "person", QStringLiteral("Иванов Иван") } }));
    QCOMPARE(shown({ { "type", 2 }, { "post", "Guard" } }, 140, 70),
        shown({ { "type", 2 }, { "district", "Guard" } }, 140, 70));
    // With both a post and a district the picture differs from the one with the post alone, so the
    // second value is not dropped.
    QVERIFY(shown({ { "type", 2 }, { "post", "Guard" } }, 140, 70)
        != shown({ { "type", 2 }, { "post", "Guard" }, { "district", "North" } }, 140, 70));

    // Code 5: the event bubble, grey disc and the icon in green.
    image = shown({ { "type", 5 } });
    QVERIFY(near(image, 7, 20, QColor(230, 230, 230), 0));
    QVERIFY(countNear(image, QRect(11, 11, 18, 18), QColor(QStringLiteral("#339966")), 30) > 5);
    // Code 40 and no type: unknown, in the person bubble.
    image = shown({ { "type", 40 } });
    QVERIFY(countNear(image, QRect(41, 2, 98, 36), QColor(QStringLiteral("#CDCBC6")), 10) > 5);
    // An event with no fields at all must give the same picture as one with an unknown code.
    QCOMPARE(shown({}), image);
    // Tall: centred photo; not above 44 high, only the photo.
    image = shown({ { "type", 2 }, { "photo", photo } }, 60, 100);
    QVERIFY(near(image, 30, 50, QColor(0, 128, 255), 2));
    QVERIFY(countNear(image, QRect(0, 60, 60, 40), QColor(QStringLiteral("#EE7E4E")), 30) > 5);
    image = shown({ { "type", 2 }, { "photo", photo } }, 60, 40);
    QCOMPARE(countNear(image, QRect(0, 0, 60, 40), QColor(QStringLiteral("#EE7E4E")), 30), 0);

    // A bubble's text too long for its width ends in an ellipsis within it;
    // one that fits stays whole.
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QString name = QStringLiteral("Константинопольский");
    const int full = metrics.horizontalAdvance(name);
    // A text exactly as wide as the limit fits and comes back unchanged, with no ellipsis.
    QCOMPARE(CGraphicPainter::fitted(name, metrics, full), name);
    const QString cut = CGraphicPainter::fitted(name, metrics, full / 2);
    QVERIFY2(cut.endsWith(QChar(0x2026)), qPrintable(cut));
    QVERIFY(metrics.horizontalAdvance(cut) <= full / 2);
    QVERIFY(name.startsWith(cut.chopped(1)) && cut.size() > 2);
    // The cut must also be the longest that fits. cut.size() - 1 is the number of letters kept and
    // so the index of the first one dropped: with three letters and the ellipsis the size is 4 and
    // name.at(3) is the next letter. Putting it back must exceed the limit.
    QVERIFY(metrics.horizontalAdvance(cut.chopped(1) + name.at(cut.size() - 1) + QChar(0x2026)) > full / 2);
}

void TestPlanPainter::doorBubbleTextsStayWithin_data()
{
    QTest::addColumn<QVariantHash>("event");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shortened");
    const QVariantHash unknown { { "type", 0 } };
    const QVariantHash entry { { "type", 1 }, { "direction", 1 }, { "person", QStringLiteral("Константинопольский Александр") },
        { "post", QStringLiteral("Главный бухгалтер") }, { "district", QStringLiteral("Бухгалтерия") } };
    // This row and the next differ only in width, so width alone decides whether the text is
    // shortened. The entry rows carry a long name but expect false, because the test inspects only
    // the lowest line.
    QTest::newRow("unknown event, 140 x 40") << unknown << QSize(140, 40) << true;
    QTest::newRow("unknown event, 200 x 40") << unknown << QSize(200, 40) << false;
    QTest::newRow("unknown event, tall 60 x 100") << unknown << QSize(60, 100) << true;
    QTest::newRow("entry of a long name, 140 x 40") << entry << QSize(140, 40) << false;
    QTest::newRow("entry of a long name, 140 x 70") << entry << QSize(140, 70) << false;
}

// The door bubble in the program's Russian: no text reaches the bubble's
// border, and the event text that does not fit its line ends in an
// ellipsis (its last few columns of ink lie on the baseline, dots) rather
// than in a letter cut through.
void TestPlanPainter::doorBubbleTextsStayWithin()
{
    QFETCH(QVariantHash, event);
    QFETCH(QSize, size);
    QFETCH(bool, shortened);
    QTranslator russian;
    QVERIFY(russian.load("ru_RU", TestSupport::binDir() + "/../translations/"));
    QCoreApplication::installTranslator(&russian);
    auto scene = PlanFixture::scene(400, 300);
    auto *door = qobject_cast<CGraphicDoor *>(scene->createItem(itemData(CGraphics::DOOR, 0, 0, 45, 45)));
    CGraphicDoorIndicator *bubble = door->doorIndicator();
    bubble->geometry()->setWidth(size.width());
    bubble->geometry()->setHeight(size.height());
    bubble->view(event);
    const QImage image = paintedAt(bubble, size.width(), size.height());
    QCoreApplication::removeTranslator(&russian);
    // Saved before the checks, so the picture is on disk even when one of them fails and leaves
    // the function.
    image.save(TestSupport::outputDir(QStringLiteral("plans")) + QStringLiteral("/door-bubble-") + QString::number(size.width())
        + 'x' + QString::number(size.height()) + '-' + event.value("type").toString() + QStringLiteral(".png"));
    const auto ink = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 235; };
    // Inside the border, clear of its rounded corners.
    for (int y = 7; y < size.height() - 7; ++y) {
        // The last column, width - 1, belongs to the border and is left out. For a bubble 140 wide
        // the columns checked are 136 to 138.
        for (int x = size.width() - 4; x <= size.width() - 2; ++x)
            QVERIFY2(!ink(x, y), qPrintable(QStringLiteral("ink at (%1, %2)").arg(x).arg(y)));
    }
    // The event line, the lowest: the rows of ink of its last three columns.
    int lowest = -1;
    // Searches upwards from just above the lower border and stops at the first row with ink, which
    // is the bottom of the event line. The -1 means nothing found yet and keeps both loops
    // running.
    for (int y = size.height() - 4; y > 4 && lowest < 0; --y) {
        for (int x = 3; x < size.width() - 4 && lowest < 0; ++x)
            lowest = ink(x, y) ? y : -1;
    }
    // One ascent of the application font above the lowest ink bounds the event line, so letters of
    // the lines above it do not affect the search for its right end.
    const int band = lowest - QFontMetrics(QGuiApplication::font()).ascent();
    int last = -1;
    for (int x = size.width() - 5; x >= 0 && last < 0; --x) {
        for (int y = band; y <= lowest && last < 0; ++y)
            last = ink(x, y) ? x : -1;
    }
    QVERIFY(lowest > 0 && last > 0);
    // The starting values lie outside the picture on opposite sides, so the first ink pixel sets
    // both top and bottom.
    int top = size.height();
    int bottom = -1;
    for (int x = last - 2; x <= last; ++x) {
        for (int y = band; y <= lowest; ++y) {
            if (ink(x, y)) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // The dots of an ellipsis are low and a letter is tall. Ink on rows 30 to 31 gives 1 and
    // counts as shortened; ink on rows 23 to 31 gives 8 and does not.
    QCOMPARE(bottom - top < 3, shortened);
}

void TestPlanPainter::samplePlan()
{
    auto scene = PlanFixture::scene(480, 320);
    QList<CGraphicItem *> canvas;
    canvas << scene->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 480, 320, 0,
        { { "src", pngText(480, 320, QColor(238, 243, 248)) } }));
    // Each row is x, y, length and angle. Four walls enclose x 30 to 450 and y 30 to 290, and the
    // fifth divides the space at x 240.
    const QList<QList<int>> walls = { { 30, 30, 420, 0 }, { 30, 30, 260, 90 }, { 30, 290, 420, 0 }, { 450, 30, 260, 90 },
        { 240, 30, 260, 90 } };
    for (const QList<int> &w : walls)
        canvas << scene->createItem(itemData(CGraphics::WALL, w[0], w[1], w[2], 15, w[3], { { "color", "#6D7480" } }));
    QImage image = blank(480, 320);
    {
        // This painter ends with its block, since an image can have only one active painter and
        // the next one is opened on the same image. The background takes part in pass 0 only, so
        // it cannot cover the walls in pass 1.
        QPainter painter(&image);
        for (int pass = 0; pass < 2; ++pass)
            for (CGraphicItem *item : canvas)
                if (pass == 0 || item->type() == CGraphics::WALL)
                    CGraphicPainter::render(item, &painter, pass);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto place = [&](CGraphicItem *item, const QPointF &at, double angle, const QSize &size) {
        painter.save();
        painter.translate(at);
        painter.rotate(angle);
        // Painter transformations apply to the item in reverse order: the item is first shifted
        // back by its own offsets, then turned, then moved to its place. It therefore turns about
        // the point given in at.
        painter.translate(-CGraphicPainter::offsetX(item), -CGraphicPainter::offsetY(item));
        CGraphicPainter::paint(item, &painter);
        painter.restore();
        Q_UNUSED(size);
    };
    CGraphicItem *area = scene->createItem(itemData(CGraphics::AREA, 60, 60, 150, 200, 0,
        { { "objectId", 3 }, { "color", "#1FCCAA" }, { "opacity", 60 }, { "indicatorWidth", 120 }, { "indicatorHeight", 60 } }));
    place(area, QPointF(60, 60), 0, QSize(150, 200));
    // The five numbers follow setChannel's order: state, enable, lock state, lock mode, door
    // state.
    const QList<std::pair<QVector<int>, QString>> doors = { { { 0, 0, 0, 0, 0 }, "grey" }, { { 2, 1, 0, 0, 0 }, "green" },
        { { 2, 1, 0, 0, 1 }, "amber" }, { { 2, 1, 2, 0, 0 }, "red" } };
    int x = 270;
    int id = 20;
    for (const auto &door : doors) {
        setChannel(scene.get(), id, door.first[0], door.first[1], door.first[2], door.first[3], door.first[4]);
        CGraphicItem *item = scene->createItem(itemData(CGraphics::DOOR, x, 30, 40, 40, 0, { { "channelId", id } }));
        place(item, QPointF(x, 30), 0, QSize(40, 40));
        x += 45;
        // Each door gets its own channel; with a shared one every call would overwrite the state
        // of the doors before it. The doors are 40 wide and 45 apart, so the four fill x 270 to
        // 445 and stay inside the right wall at 450.
        ++id;
    }
    CGraphicItem *label = scene->createItem(itemData(CGraphics::LABEL, 280, 150, 150, 20, 0,
        { { "text", QStringLiteral("Склад №2") }, { "size", 14 }, { "bold", true } }));
    place(label, QPointF(280, 150), 0, QSize(150, 20));
    auto *indicator = qobject_cast<CGraphicArea *>(area)->areaIndicator();
    showVisitors(indicator, { "Anna", "Boris", "Vera" }, {});
    painter.save();
    // The bubble is painted in its own coordinates, so this translation alone decides where it
    // appears in the picture.
    painter.translate(75, 190);
    CGraphicPainter::paint(indicator, &painter);
    painter.restore();
    auto *door = qobject_cast<CGraphicDoor *>(scene->items(CGraphics::DOOR).first());
    door->doorIndicator()->view(QVariantHash{ { "type", 1 }, { "direction", 1 }, { "person", QStringLiteral("Петров Пётр") },
        { "post", QStringLiteral("Инженер") }, { "district", QStringLiteral("Отдел 5") } });
    door->doorIndicator()->geometry()->setHeight(60);
    door->doorIndicator()->geometry()->setWidth(160);
    painter.save();
    painter.translate(290, 200);
    CGraphicPainter::paint(door->doorIndicator(), &painter);
    painter.restore();
    painter.end();

    // QImage::save does not create directories, so the path has to exist first. It is relative to
    // the working directory.
    QDir().mkpath(QStringLiteral("test-output/plans"));
    QVERIFY(image.save(QStringLiteral("test-output/plans/sampleplan.png")));
    // The rectangle covers columns 260 to 459 and rows 25 to 74, which takes in all four doors. A
    // door state that loses its colour fails here, because each of the four colours must appear on
    // more than 10 pixels.
    for (const QColor &colour : { grey, QColor(50, 200, 50), QColor(245, 125, 25), red })
        QVERIFY(countNear(image, QRect(260, 25, 200, 50), colour, 4) > 10);
}

// Runs all the cases and returns Qt Test's result, 0 when everything passed. The caller has to
// create the QGuiApplication first, as the cases use fonts and the font database.
int runPlanPainterTests(int argc, char **argv)
{
    TestPlanPainter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planpainter.moc"
