/*
 * Checks how a scene turns into plan XML and back, and how it answers broken, oversized or extreme
 * input. The tests build items with itemData() or write XML by hand, pass them through
 * createXML(), loadXML() or the file functions, and then look at the items, their data and
 * geometry. Texts are compared through elements(), which ignores order. Tests that expect a
 * refusal or its absence also keep a CLightHub alive to collect the messages, and an item placed
 * beforehand shows whether the old plan survived.
 */
#include "cgraphicdoor.h"
#include "clighthub.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphicimage.h"
#include "cgraphicscene.h"
#include "cgraphicscenegrid.h"
#include "planfixture.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QImageWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

using namespace PlanFixture;

namespace {

// Every "element" of a document as its attribute set, sorted, so documents
// compare whatever the order of items and attributes.
QStringList elements(const QString &text)
{
    QDomDocument document;
    // Text that does not parse gives one marker entry rather than an empty list, so it cannot pass
    // for a scene without items.
    if (!document.setContent(text))
        return { QStringLiteral("<not well-formed>") };
    QStringList result;
    // Finds descendants at any depth, so nested elements are listed beside their parents.
    const QDomNodeList nodes = document.documentElement().elementsByTagName(QStringLiteral("element"));
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomNamedNodeMap attributes = nodes.at(i).attributes();
        QStringList pairs;
        for (int a = 0; a < attributes.size(); ++a) {
            const QDomAttr attr = attributes.item(a).toAttr();
            pairs << attr.name() + QLatin1Char('=') + attr.value();
        }
        pairs.sort();
        result << pairs.join(QLatin1Char(';'));
    }
    result.sort();
    return result;
}

// Gives the first element below the root, or a null one if there is none or the text does not
// parse. Reading an attribute of a null element yields the default passed in.
QDomElement onlyElement(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    return document.documentElement().firstChildElement(QStringLiteral("element"));
}

QString plan(const QString &items)
{
    return QStringLiteral("<!DOCTYPE plan>\n<scene>\n") + items + QStringLiteral("</scene>\n");
}

// Walks the enum by value, so it relies on BACKGROUND and CAMERA being the ends of a range without
// gaps; a type added outside it would not be counted.
int itemCount(CGraphicScene *scene)
{
    int count = 0;
    for (int type = CGraphics::BACKGROUND; type <= CGraphics::CAMERA; ++type)
        count += scene->items(CGraphics::ItemType(type)).size();
    return count;
}

// Null when the scene has no item of the type, so a test that reads through the result needs such
// an item to exist.
CGraphicItem *firstItem(CGraphicScene *scene, CGraphics::ItemType type)
{
    const auto items = scene->items(type);
    return items.isEmpty() ? nullptr : items.first();
}

// Equal sizes give equal bytes within a run, so a test can call this again to get the expected
// content instead of storing it.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG signature and header chunk claiming the size, without the pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    QByteArray chunk("IHDR");
    char size[8];
    qToBigEndian(width, size);
    qToBigEndian(height, size + 4);
    chunk.append(size, 8);
    // The length is passed because the bytes include NULs, at which a plain C string would end.
    chunk.append("\x08\x06\x00\x00\x00", 5);
    char length[4];
    // The length field counts the data without the chunk's four-letter name: 4 bytes of width, 4
    // of height and the 5 above make 13.
    qToBigEndian(quint32(13), length);
    bytes.append(length, 4);
    bytes.append(chunk);
    bytes.append(QByteArray(4, '\0'));
    return bytes;
}

} // namespace

// The plan document: writing, reading, the default data and the files.
class TestPlanDocument : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order of declaration. A slot ending in _data is not a test
    // of its own: it fills the table whose rows its namesake is run with, one run per row.
    void emptyScene();
    void wallElement();
    void everyTypeRoundTrips();
    void flagsAndBooleans();
    void doorReadWithDefaults();
    void readDefaults();
    void lastDocumentChangesNothing();
    void wallChildren();
    void readLinesKeepTheirDirection_data();
    void readLinesKeepTheirDirection();
    void badInput_data();
    void badInput();
    void deepDocumentRefused_data();
    void deepDocumentRefused();
    void absurdCoordinatesClamped();
    void fileHelpers();
    void oversizedFilesRefused();
    void exportedDocumentImportsBack();
    void backgroundFromFileUrl();
    void importAndExport();
};

void TestPlanDocument::emptyScene()
{
    auto scene = PlanFixture::scene();
    const QString text = scene->createXML();
    QVERIFY2(text.startsWith(QLatin1String("<!DOCTYPE plan>")), qPrintable(text));
    // The document type has to come first, with no XML declaration before it; the parse below then
    // confirms that the text is a complete document with an empty root.
    QVERIFY(!text.contains(QLatin1String("<?xml")));
    QDomDocument document;
    QVERIFY(document.setContent(text));
    QCOMPARE(document.doctype().name(), QStringLiteral("plan"));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("scene"));
    QVERIFY(!document.documentElement().hasChildNodes());
}

void TestPlanDocument::wallElement()
{
    auto scene = PlanFixture::scene();
    scene->createItem(itemData(CGraphics::WALL, 0, 0, 150, 15, 0,
        { { "wallType", 2 }, { "color", QStringLiteral("#E6E6E6") } }));
    const QDomElement element = onlyElement(scene->createXML());
    const std::pair<const char *, const char *> expected[] = { { "sx", "0" }, { "sy", "0" }, { "ex", "150" },
        { "ey", "0" }, { "type", "WALL" }, { "wallType", "2" }, { "color", "#E6E6E6" }, { "x", "0" }, { "y", "0" },
        { "width", "150" }, { "angle", "0" } };
    // The default "<absent>" tells a missing attribute from one written empty. The end point
    // follows from start, width and angle: 0 + 150 at angle 0 gives ex 150 and ey 0.
    for (const auto &pair : expected)
        QCOMPARE(element.attribute(QLatin1String(pair.first), QStringLiteral("<absent>")), QLatin1String(pair.second));
    // The item was created with a height of 15, yet a wall's element leaves it out.
    QVERIFY(!element.hasAttribute(QStringLiteral("height")));
}

void TestPlanDocument::everyTypeRoundTrips()
{
    // One item of each type, with starts and widths that are multiples of the 15-pixel cell, so
    // that snapping on load does not move them and the two texts can match.
    auto scene = PlanFixture::scene(1000, 800);
    const QString picture = QString::fromLatin1(pngBytes(4, 3).toHex());
    scene->createItem(itemData(CGraphics::BACKGROUND, 30, 30, 300, 150, 0, { { "src", picture }, { "name", "a.png" } }));
    scene->createItem(itemData(CGraphics::AREA, 60, 90, 120, 60, 0, { { "color", "#0000FF" }, { "opacity", 70 },
        { "objectId", 5 }, { "objectName", QStringLiteral("Склад") }, { "indicatorMoved", 1 }, { "indicatorX", 200 }, { "indicatorY", 90 },
        { "indicatorWidth", 100 }, { "indicatorHeight", 40 } }));
    scene->createItem(itemData(CGraphics::WALL, 0, 0, 150, 15, 0, { { "wallType", 3 }, { "color", "#808080" } }));
    scene->createItem(itemData(CGraphics::DOOR, 150, 0, 45, 45, 90, { { "channelId", 3 }, { "channelId2", 4 },
        { "channelName", "A" }, { "channelName2", "B" }, { "flipHorizontal", true }, { "flipVertical", false },
        { "open", false }, { "indicatorX", 210 }, { "indicatorY", 60 }, { "indicatorWidth", 140 },
        { "indicatorHeight", 40 } }));
    scene->createItem(itemData(CGraphics::WINDOW, 15, 150, 60, 15));
    scene->createItem(itemData(CGraphics::LABEL, 300, 300, 90, 15, 0, { { "text", QStringLiteral("Холл") },
        { "font", "DejaVu Sans" }, { "size", 14 }, { "bold", true }, { "italic", false }, { "color", "#112233" } }));
    scene->createItem(itemData(CGraphics::CAMERA, 450, 450, 30, 23, 0, { { "channelId", 9 },
        { "channelName", "Cam" }, { "stream", 2 }, { "playerX", "500" }, { "playerY", "480" }, { "playerWidth", "160" },
        { "playerHeight", "120" } }));
    const QString first = scene->createXML();
    QCOMPARE(elements(first).size(), 7);

    // The text goes into a second scene because a scene ignores the document it has just written
    // itself, and the comparison would then prove nothing about reading.
    auto copy = PlanFixture::scene(1000, 800);
    copy->loadXML(first);
    QCOMPARE(itemCount(copy.get()), 7);
    const QString second = copy->createXML();
    QCOMPARE(elements(second), elements(first));
}

void TestPlanDocument::flagsAndBooleans()
{
    auto scene = PlanFixture::scene();
    scene->createItem(itemData(CGraphics::LABEL, 0, 0, 90, 15, 0, { { "bold", true }, { "italic", false } }));
    QDomElement label = onlyElement(scene->createXML());
    // A label's flags are written as 1 and 0, while a door's "open" below is written as a word.
    QCOMPARE(label.attribute(QStringLiteral("bold")), QStringLiteral("1"));
    QCOMPARE(label.attribute(QStringLiteral("italic")), QStringLiteral("0"));

    // A scene of its own for the door, since onlyElement() looks at the first element only.
    auto doors = PlanFixture::scene();
    doors->createItem(itemData(CGraphics::DOOR, 0, 0, 45, 45, 0, { { "open", true } }));
    QCOMPARE(onlyElement(doors->createXML()).attribute(QStringLiteral("open")), QStringLiteral("true"));
    // "open" is never read back.
    doors->loadXML(plan(QStringLiteral("<element type=\"DOOR\" sx=\"0\" sy=\"0\" ex=\"45\" ey=\"0\" open=\"true\"/>\n")));
    QCOMPARE(firstItem(doors.get(), CGraphics::DOOR)->data(QStringLiteral("open")), QVariant(false));
}

void TestPlanDocument::doorReadWithDefaults()
{
    auto scene = PlanFixture::scene(600, 400);
    QSignalSpy edit(scene.get(), &CGraphicScene::editModeChanged);
    scene->loadXML(plan(QStringLiteral(
        "<element type=\"DOOR\" sx=\"31\" sy=\"44\" ex=\"90\" ey=\"44\" channelId=\"12\"/>\n")));
    // The whole load announces the edit mode once, however many items it makes.
    QCOMPARE(edit.count(), 1);
    QVERIFY(scene->editMode());
    QVERIFY(scene->isVisible());
    QVERIFY(!scene->isLoading());
    auto *door = qobject_cast<CGraphicDoor *>(firstItem(scene.get(), CGraphics::DOOR));
    QVERIFY(door);
    // Cells of 15: 31 → 30, 44 → 45, 90 → 90.
    QCOMPARE(door->geometry()->x0(), 30);
    QCOMPARE(door->geometry()->y0(), 45);
    QCOMPARE(door->geometry()->x1(), 90);
    QCOMPARE(door->geometry()->y1(), 45);
    // Only the channel given in the text is watched; the second one is absent, reads as 0 and adds
    // no entry.
    QCOMPARE(scene->watchedChannels(), QStringLiteral("v12c,"));
    QCOMPARE(door->data(QStringLiteral("channelId2")).toInt(), 0);
    QCOMPARE(door->data(QStringLiteral("flipHorizontal")), QVariant(false));
    CGraphicDoorIndicator *bubble = door->doorIndicator();
    QVERIFY(bubble);
    // The default bubble lies 40 pixels right of and below the snapped start: 30 + 40 = 70 and 45
    // + 40 = 85. Taken from the raw 31, 44 it would be 71, 84.
    QCOMPARE(bubble->geometry()->x(), 70);
    QCOMPARE(bubble->geometry()->y(), 85);
    QCOMPARE(bubble->geometry()->width(), 140);
    QCOMPARE(bubble->geometry()->height(), 40);
}

void TestPlanDocument::readDefaults()
{
    auto scene = PlanFixture::scene(600, 400);
    // Each element carries little more than its type and points, so the values checked below are
    // the reader's own defaults.
    scene->loadXML(plan(QStringLiteral(
        "<element type=\"CAMERA\" sx=\"60\" sy=\"60\" ex=\"90\" ey=\"60\"/>\n"
        "<element type=\"LABEL\" sx=\"0\" sy=\"0\" ex=\"90\" ey=\"0\" text=\"x\"/>\n"
        "<element type=\"WALL\" sx=\"0\" sy=\"0\" ex=\"90\" ey=\"0\"/>\n"
        "<element type=\"AREA\" sx=\"0\" sy=\"0\" ex=\"90\" ey=\"90\"/>\n")));
    CGraphicItem *camera = firstItem(scene.get(), CGraphics::CAMERA);
    QCOMPARE(camera->data(QStringLiteral("playerWidth")).toInt(), 160);
    QCOMPARE(camera->data(QStringLiteral("playerHeight")).toInt(), 120);
    // The player's default place is 40 pixels from the camera's start, as with a door's bubble: 60
    // + 40 = 100.
    QCOMPARE(camera->data(QStringLiteral("playerX")).toInt(), 100);
    QCOMPARE(camera->data(QStringLiteral("stream")).toInt(), 0);
    CGraphicItem *label = firstItem(scene.get(), CGraphics::LABEL);
    QCOMPARE(label->data(QStringLiteral("size")).toInt(), 12);
    QCOMPARE(label->data(QStringLiteral("font")).toString(), QString());
    CGraphicItem *wall = firstItem(scene.get(), CGraphics::WALL);
    QCOMPARE(wall->data(QStringLiteral("wallType")).toInt(), 1);
    QCOMPARE(wall->data(QStringLiteral("color")).toString(), QStringLiteral("#E6E6E6"));
    CGraphicItem *area = firstItem(scene.get(), CGraphics::AREA);
    QCOMPARE(area->data(QStringLiteral("color")).toString(), QStringLiteral("#0000FF"));
    QCOMPARE(area->data(QStringLiteral("opacity")).toInt(), 50);
    // An area's end point is its opposite corner, so both sizes come from it: 90 - 0 each way.
    QCOMPARE(area->geometry()->width(), 90);
    QCOMPARE(area->geometry()->height(), 90);
}

void TestPlanDocument::lastDocumentChangesNothing()
{
    auto scene = PlanFixture::scene();
    scene->createItem(itemData(CGraphics::WALL, 0, 0, 150, 15));
    // The scene has not loaded anything yet: writing the text is enough for it to count as the
    // last document.
    const QString text = scene->createXML();
    CGraphicItem *wall = firstItem(scene.get(), CGraphics::WALL);
    QSignalSpy edit(scene.get(), &CGraphicScene::editModeChanged);
    scene->loadXML(text);
    // The same pointer shows that the item was kept, not replaced by an equal one.
    QCOMPARE(firstItem(scene.get(), CGraphics::WALL), wall);
    QCOMPARE(edit.count(), 0);
    QVERIFY(scene->isVisible());
    // Other text rebuilds the plan.
    scene->loadXML(QString(text).replace(QLatin1String("150"), QLatin1String("300")));
    QCOMPARE(itemCount(scene.get()), 1);
    // After the reload the old pointer serves as an address to compare and must not be read
    // through.
    QVERIFY(firstItem(scene.get(), CGraphics::WALL) != wall);
    // The replacement changed each "150" in the text, the end point as well as the width, so both
    // agree on 300.
    QCOMPARE(firstItem(scene.get(), CGraphics::WALL)->geometry()->width(), 300);
    QCOMPARE(edit.count(), 1);
}

// The painters read a read line's direction and length from its data, as
// the end point gives them.
void TestPlanDocument::readLinesKeepTheirDirection_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("width");
    // The y axis points down, so a line from y 30 to y 300 has angle 90 and length 300 - 30 = 270.
    // The row below runs from x 450 back to 30, hence 180 and 420, and the upward door gets -90
    // and 195 - 150 = 45.
    QTest::newRow("wall downwards") << "<element type=\"WALL\" sx=\"30\" sy=\"30\" ex=\"30\" ey=\"300\"/>" << 90 << 270;
    QTest::newRow("wall to the left") << "<element type=\"WALL\" sx=\"450\" sy=\"30\" ex=\"30\" ey=\"30\"/>" << 180 << 420;
    QTest::newRow("door upwards") << "<element type=\"DOOR\" sx=\"240\" sy=\"195\" ex=\"240\" ey=\"150\"/>" << -90 << 45;
}

void TestPlanDocument::readLinesKeepTheirDirection()
{
    QFETCH(QString, element);
    QFETCH(int, angle);
    QFETCH(int, width);
    // The default scene is 400 wide while one row starts at x 450: points beyond the scene's size
    // have to be kept, or the expected length of 420 would not come out.
    auto scene = PlanFixture::scene();
    scene->loadXML(QStringLiteral("<!DOCTYPE plan>\n<scene>\n") + element + QStringLiteral("\n</scene>\n"));
    // Each row holds either a wall or a door, so one of the two lists is empty and the joined list
    // has the one item.
    QList<CGraphicItem *> items = scene->items(CGraphics::WALL).values() + scene->items(CGraphics::DOOR).values();
    QCOMPARE(items.size(), 1);
    const CGraphicItem *item = items.first();
    QCOMPARE(item->data(QStringLiteral("angle")).toInt(), angle);
    QCOMPARE(item->data(QStringLiteral("width")).toInt(), width);
}

void TestPlanDocument::wallChildren()
{
    auto scene = PlanFixture::scene();
    scene->loadXML(plan(QStringLiteral(
        "<element type=\"WALL\" sx=\"0\" sy=\"0\" ex=\"90\" ey=\"0\"><children>"
        "<element type=\"WALL\" sx=\"0\" sy=\"30\" ex=\"90\" ey=\"30\"/>"
        "<element type=\"DOOR\" sx=\"0\" sy=\"60\" ex=\"45\" ey=\"60\"/>"
        "</children></element>\n")));
    // The outer wall, the inner wall and the door: children become items of the scene like their
    // parent and are counted with it.
    QCOMPARE(itemCount(scene.get()), 3);
    QCOMPARE(scene->items(CGraphics::WALL).size(), 2);
}

void TestPlanDocument::badInput_data()
{
    QTest::addColumn<QString>("content");
    // The number of items after the load. badInput() places a label first, so for text that cannot
    // be parsed this counts the label that stays, and for the other rows the items that replaced
    // it.
    QTest::addColumn<int>("items");

    QTest::newRow("not well-formed") << QStringLiteral("<scene><element type=\"WALL\"") << 1;
    // The unknown type and the foreign tag are skipped without stopping the load, which leaves the
    // window.
    QTest::newRow("unknown type and foreign element")
        << plan(QStringLiteral("<element type=\"ROOF\" sx=\"0\"/><thing type=\"WALL\"/>"
                               "<element type=\"WINDOW\" sx=\"0\" sy=\"0\" ex=\"30\" ey=\"0\"/>"))
        << 1;
    // Unreadable numbers do not drop the item: the door is still made.
    QTest::newRow("non-numeric integers")
        << plan(QStringLiteral("<element type=\"DOOR\" sx=\"abc\" sy=\"1e9x\" ex=\"-\" ey=\"\" channelId=\"x\"/>")) << 1;
    QTest::newRow("src that is no image")
        << plan(QStringLiteral("<element type=\"BACKGROUND\" sx=\"0\" sy=\"0\" ex=\"90\" ey=\"90\" src=\"zz0102\"/>"))
        << 1;
    // At four bytes a pixel the claimed size would need 1.6 billion bytes. The background item is
    // expected all the same, whatever becomes of its picture.
    QTest::newRow("20000 x 20000 PNG header")
        << plan(QStringLiteral("<element type=\"BACKGROUND\" sx=\"0\" sy=\"0\" ex=\"90\" ey=\"90\" src=\"%1\"/>")
                    .arg(QString::fromLatin1(pngHeaderOnly(20000, 20000).toHex())))
        << 1;
    QString nested = QStringLiteral("<element type=\"WALL\" sx=\"0\" sy=\"0\" ex=\"30\" ey=\"0\"/>");
    // Wraps from the inside out, so 100 rounds give 101 walls, each inside the next. A refusal of
    // the whole document would leave the label alone, a count of 1, so the expected 33 also shows
    // that this depth is accepted and only cut off.
    for (int i = 0; i < 100; ++i)
        nested = QStringLiteral("<element type=\"WALL\" sx=\"0\" sy=\"0\" ex=\"30\" ey=\"0\"><children>%1</children></element>")
                     .arg(nested);
    // The outer wall and 32 levels of children below it.
    QTest::newRow("100 nested children") << plan(nested) << 33;
}

void TestPlanDocument::badInput()
{
    QFETCH(QString, content);
    QFETCH(int, items);
    auto scene = PlanFixture::scene();
    scene->createItem(itemData(CGraphics::LABEL, 0, 0, 90, 15));
    QSignalSpy edit(scene.get(), &CGraphicScene::editModeChanged);
    scene->loadXML(content);
    QCOMPARE(itemCount(scene.get()), items);
    // Announced once even when the text could not be parsed, so whoever waits for the end of a
    // load is told in each case.
    QCOMPARE(edit.count(), 1);
    QVERIFY(scene->editMode());
    QVERIFY(scene->isVisible());
    // Whatever loaded can be written again.
    QCOMPARE(elements(scene->createXML()).size(), items);
}

void TestPlanDocument::deepDocumentRefused_data()
{
    QTest::addColumn<int>("levels");
    // Deep enough to exhaust the stack of a recursive parser.
    QTest::newRow("50000 nested elements") << 50000;
    // The root element is a level too, so this many elements inside it make maxDocumentDepth + 1.
    QTest::newRow("one level beyond the bound") << CGraphicScene::maxDocumentDepth;
}

void TestPlanDocument::deepDocumentRefused()
{
    QFETCH(int, levels);
    QString content;
    // A level takes seven characters, "<a>" and "</a>", so eight per level avoid regrowth: 400064
    // reserved for 50000 levels.
    content.reserve(levels * 8 + 64);
    // The window stands before the deep part, so a load that made items while still reading would
    // leave it in the scene and fail the counts below.
    content += QStringLiteral("<scene><element type=\"WINDOW\" sx=\"0\" sy=\"0\" ex=\"30\" ey=\"0\"/>");
    for (int i = 0; i < levels; ++i)
        content += QStringLiteral("<a>");
    for (int i = 0; i < levels; ++i)
        content += QStringLiteral("</a>");
    content += QStringLiteral("</scene>");
    // The hub is not handed to the scene; it has to exist before the load to receive the message.
    CLightHub hub;
    auto scene = PlanFixture::scene();
    scene->createItem(itemData(CGraphics::LABEL, 0, 0, 90, 15));
    QSignalSpy edit(scene.get(), &CGraphicScene::editModeChanged);
    scene->loadXML(content);
    // The shown plan stays: its label, and no window of the refused document.
    QCOMPARE(itemCount(scene.get()), 1);
    QCOMPARE(scene->items(CGraphics::LABEL).size(), 1);
    QCOMPARE(edit.count(), 1);
    QVERIFY(scene->editMode());
    QVERIFY(scene->isVisible());
    QCOMPARE(hub.messages.size(), 1);
    QVERIFY(hub.messages.first().text.contains(QString::number(CGraphicScene::maxDocumentDepth)));
}

// Coordinates far outside any plan are taken as the bound, then snapped,
// and a line between them keeps its true length.
void TestPlanDocument::absurdCoordinatesClamped()
{
    auto scene = PlanFixture::scene();
    scene->loadXML(plan(QStringLiteral(
        "<element type=\"WINDOW\" sx=\"-2147483648\" sy=\"0\" ex=\"2147483647\" ey=\"0\"/>"
        "<element type=\"LABEL\" sx=\"2147483640\" sy=\"-2147483640\" ex=\"2147483640\" ey=\"-2147483640\"/>")));
    // Start and end of the label coincide, and an item of zero length is still kept.
    QCOMPARE(itemCount(scene.get()), 2);
    const int limit = CGraphicScene::coordinateLimit;
    // The multiples of the 15-pixel cell nearest to the bounds.
    const int low = -((limit + 7) / 15) * 15;
    // Adding 7, half a cell in whole pixels, before the integer division rounds to the nearest
    // cell: a limit of 100 would give 107 / 15 = 7 cells, which is 105. The result may thus lie
    // slightly beyond the limit itself.
    const int high = ((limit + 7) / 15) * 15;
    const CGraphicGeometry *window = firstItem(scene.get(), CGraphics::WINDOW)->geometry();
    QCOMPARE(window->x0(), low);
    QCOMPARE(window->x1(), high);
    // The difference of the raw coordinates does not fit an int, so this holds only if both ends
    // are bounded before the length is taken.
    QCOMPARE(window->width(), high - low);
    const CGraphicGeometry *label = firstItem(scene.get(), CGraphics::LABEL)->geometry();
    QCOMPARE(label->x0(), high);
    QCOMPARE(label->y0(), low);
}

void TestPlanDocument::fileHelpers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The explicit length keeps the leading NUL. It has to come back as "00", which shows that
    // bytes are read as binary and each gives two digits.
    file.write(QByteArray("\x00\xab\x10", 3));
    file.close();
    auto scene = PlanFixture::scene();
    QCOMPARE(scene->fileContent(path), QStringLiteral("00ab10"));
    // Both helpers take a local path as well as a file URL, and give an empty string for a file
    // that does not exist.
    QCOMPARE(scene->fileContent(QUrl::fromLocalFile(path).toString()), QStringLiteral("00ab10"));
    QCOMPARE(scene->fileName(QUrl::fromLocalFile(path).toString()), QStringLiteral("a.png"));
    QCOMPARE(scene->fileName(path), QStringLiteral("a.png"));
    QCOMPARE(scene->fileName(dir.filePath(QStringLiteral("missing.png"))), QString());
    QCOMPARE(scene->fileContent(dir.filePath(QStringLiteral("missing.png"))), QString());
}

// Files beyond the caps are refused with a message that names the cap.
void TestPlanDocument::oversizedFilesRefused()
{
    QTemporaryDir dir;
    CLightHub hub;
    auto scene = PlanFixture::scene();
    scene->createItem(itemData(CGraphics::LABEL, 0, 0, 90, 15));

    // Sparse files: the size counts, not what the disk holds.
    QFile picture(dir.filePath(QStringLiteral("big.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    QVERIFY(picture.resize(100 * 1024 * 1024));
    picture.close();
    QCOMPARE(scene->fileContent(picture.fileName()), QString());
    QCOMPARE(hub.messages.size(), 1);
    QVERIFY(hub.messages.last().text.contains(QStringLiteral("big.png")));
    // The message names the cap in whole MiB, so the division here has to match the one that
    // builds the text.
    QVERIFY(hub.messages.last().text.contains(QString::number(CGraphicImage::maxBytes / (1024 * 1024))));

    QFile document(dir.filePath(QStringLiteral("big.xml")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    // One byte over the cap is enough for a refusal.
    QVERIFY(document.resize(CGraphicScene::maxDocumentBytes + 1));
    document.close();
    QVERIFY(!scene->importXmlFile(document.fileName()));
    QCOMPARE(hub.messages.size(), 2);
    QVERIFY(hub.messages.last().text.contains(QStringLiteral("big.xml")));
    // The refused import leaves the plan as it was, with its label.
    QCOMPARE(itemCount(scene.get()), 1);
}

// A background of 34 MiB travels as 68 MiB of text: what the export wrote,
// the import reads.
void TestPlanDocument::exportedDocumentImportsBack()
{
    QTemporaryDir dir;
    CLightHub hub;
    // Hexadecimal text takes two characters a byte, so 34 MiB of picture is this string twice, 68
    // MiB of characters.
    const QString picture(34 * 1024 * 1024, QLatin1Char('a'));
    QString path = dir.filePath(QStringLiteral("large.xml"));
    {
        // The inner scope frees the exporting scene and its large text before the import builds
        // its own.
        auto scene = PlanFixture::scene();
        scene->createItem(itemData(CGraphics::BACKGROUND, 0, 0, 90, 90, 0, { { "src", picture + picture }, { "name", "a.png" } }));
        QVERIFY(scene->exportXmlFile(path));
    }
    // Makes sure the file really is larger than 64 MiB. maxDocumentBytes has to stay above the 68
    // MiB of text plus the markup, or the import below is refused.
    QVERIFY(QFileInfo(path).size() > 64 * 1024 * 1024);
    auto copy = PlanFixture::scene();
    QVERIFY(copy->importXmlFile(path));
    QCOMPARE(hub.messages.size(), 0);
    CGraphicItem *background = firstItem(copy.get(), CGraphics::BACKGROUND);
    QVERIFY(background);
    QCOMPARE(background->data(QStringLiteral("src")).toString().size(), 2 * picture.size());
}

void TestPlanDocument::backgroundFromFileUrl()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("План 1.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngBytes(20, 10));
    file.close();
    // Fully encoded, the space becomes %20 and the Cyrillic letters become percent codes too, so
    // the helpers have to decode the URL before they can find the file.
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QVERIFY(url.contains(QLatin1String("%20")));
    auto scene = PlanFixture::scene();
    QCOMPARE(scene->fileName(url), QStringLiteral("План 1.png"));
    const QString content = scene->fileContent(url);
    QCOMPARE(QByteArray::fromHex(content.toLatin1()), pngBytes(20, 10));
}

void TestPlanDocument::importAndExport()
{
    QTemporaryDir dir;
    auto scene = PlanFixture::scene();
    scene->createItem(itemData(CGraphics::WALL, 0, 0, 150, 15, 0, { { "color", "#123456" }, { "wallType", 1 } }));
    scene->createItem(itemData(CGraphics::WINDOW, 30, 30, 90, 15));
    const QString path = dir.filePath(QStringLiteral("plan"));
    QVERIFY(scene->exportXmlFile(path));
    QVERIFY(QFile::exists(path)); // no extension added
    auto copy = PlanFixture::scene();
    // The export was given a plain path and the import gets the URL of the same file, so both
    // forms are covered.
    QVERIFY(copy->importXmlFile(QUrl::fromLocalFile(path).toString()));
    QCOMPARE(elements(copy->createXML()), elements(scene->createXML()));
    QVERIFY(!copy->importXmlFile(dir.filePath(QStringLiteral("missing.xml"))));
    // Missing directories are not created; the export reports failure instead.
    QVERIFY(!scene->exportXmlFile(dir.filePath(QStringLiteral("no/such/dir.xml"))));

    // A NUL byte ends the text.
    QFile withNul(dir.filePath(QStringLiteral("nul.xml")));
    QVERIFY(withNul.open(QIODevice::WriteOnly));
    withNul.write(plan(QStringLiteral("<element type=\"WINDOW\" sx=\"0\" sy=\"0\" ex=\"30\" ey=\"0\"/>")).toUtf8());
    // Six bytes: the NUL and the five characters after it. Without the length the array would end
    // at the NUL and be empty.
    withNul.write(QByteArray("\0<junk", 6));
    withNul.close();
    QVERIFY(copy->importXmlFile(withNul.fileName()));
    // Before this import the copy held a wall and a window, so a count of 1 shows that the old
    // plan was replaced and that the tail after the NUL did not spoil the document.
    QCOMPARE(itemCount(copy.get()), 1);
    QCOMPARE(copy->items(CGraphics::WINDOW).size(), 1);
}

// Called from main() once the application object exists; the result is the number of failed tests,
// which main() adds up.
int runPlanDocumentTests(int argc, char **argv)
{
    TestPlanDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plandocument.moc"
