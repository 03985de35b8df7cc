/*
 * Runs painted journal cells in real windows and checks what they leave behind: scene graph nodes,
 * the texts and colours the cells report, the clipboard, mouse reactions and pixels of grabbed
 * windows. Most tests build a CellFixture, fill its model with load or with hand-made map and page
 * replies, and wait for exposed() before they look at anything, because nodes exist only once a
 * frame has been synchronised. painted() then turns the cell's node tree into a plain Painted
 * value. After a change of row or width a test calls update() on the cell and renderFrame() on the
 * window before it reads again. Model and cell must belong to the same family, which familyOf
 * derives from the cell's name.
 */
#include "cactivitylabeledelegate.h"
#include "cactivitymodel.h"
#include "cactivityoperationdelegate.h"
#include "cactivityperioddelegate.h"
#include "ccopyhandle.h"
#include "ceventcameradelegate.h"
#include "ceventdoublestringdelegate.h"
#include "ceventiconeddelegate.h"
#include "ceventinfodelegate.h"
#include "ceventpersondelegate.h"
#include "ceventsmodel.h"
#include "cintercomeventabonentdelegate.h"
#include "cintercomeventdoublestringdelegate.h"
#include "cintercomeventiconeddelegate.h"
#include "cintercomeventinfodelegate.h"
#include "cintercomeventsmodel.h"
#include "journalfixture.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "testsupport.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QtEndian>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktextnode_p.h>
#include <QtTest>

#include <functional>
#include <memory>

using Bars = QVector<QRectF>;
// Lets a test data column hold a Bars value, as placeholderThenRow_data needs. The macro has to
// stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Bars)

namespace {

// Default cell size in pixels. Expected grid lines, badge positions and texture widths below are
// computed from it or rely on it.
constexpr int cellWidth = 200;
constexpr int cellHeight = 35;
// One fixed font, because shortening measures text with it and expects the cells to reach the same
// widths.
const QString dejaVu = QStringLiteral("DejaVu Sans");

// What one repaint left under a cell's node: rectangles with their colours,
// image nodes and text nodes, in drawing order.
struct Painted
{
    // Kept in drawing order, so first() is the lowest rectangle and last() the topmost one. Tests
    // use both ends.
    QVector<QPair<QRectF, QColor>> rects;
    // Pointers into the live scene graph, not copies. Take a new Painted after each repaint
    // instead of keeping these across frames.
    QVector<QSGImageNode *> images;
    int texts = 0;
    // Nodes of no expected kind. They still count in children, so a check on children also notices
    // them.
    int others = 0;
    int children = 0;

    // Compares the whole colour with its alpha: QColor(150, 150, 150, 40) does not match an opaque
    // grey of the same channels. Order is kept, so the result can be compared directly with a list
    // of expected bars.
    QVector<QRectF> rectsOf(const QColor &colour) const
    {
        QVector<QRectF> found;
        for (const auto &rect : rects)
            if (rect.second == colour)
                found << rect.first;
        return found;
    }
};

// Reads the node tree the cell's last synchronised frame left. Only direct children of the cell's
// own node are looked at; the node itself is not counted. A cell that has no node gives an empty
// result, the same as a node without children.
Painted painted(QQuickItem *item)
{
    Painted result;
    // The paint node is reachable only through Qt's private item class. Reading it from the test
    // is possible because the render loop here draws on the same thread.
    QSGNode *root = QQuickItemPrivate::get(item)->paintNode;
    if (!root)
        return result;
    for (QSGNode *child = root->firstChild(); child; child = child->nextSibling()) {
        ++result.children;
        if (auto *rect = dynamic_cast<QSGRectangleNode *>(child))
            result.rects.append({ rect->rect(), rect->color() });
        else if (auto *image = dynamic_cast<QSGImageNode *>(child))
            result.images << image;
        else if (dynamic_cast<QQuickTextNode *>(child))
            ++result.texts;
        else
            ++result.others;
    }
    return result;
}

// The top line and then the left line, each one pixel thick. The order matters: placeholderThenRow
// compares the list as a whole and expects the left line to be the very last rectangle.
const QVector<QRectF> gridLines { QRectF(0, 0, cellWidth, 1), QRectF(0, 0, 1, cellHeight) };

// Journal of one family with the columns its cells read.
std::unique_ptr<CJournalModel> makeModel(const QString &family)
{
    // A family other than "events" and "intercom" ends in the activity model without any
    // complaint, so a misspelt name shows up only later.
    if (family == "events")
        return std::make_unique<CEventsModel>();
    if (family == "intercom")
        return std::make_unique<CIntercomEventsModel>();
    return std::make_unique<CActivityModel>();
}

// The cell's base class decides how the model is cast. The model casts are unchecked, as is the
// last cast of the cell, so the model must come from makeModel with the family of this very cell;
// a mixed pair would be undefined behaviour.
void attach(CJournalCell *cell, CJournalModel *model)
{
    if (auto *events = qobject_cast<CAbstractEventDelegate *>(cell))
        events->setModel(static_cast<CEventsModel *>(model));
    else if (auto *intercom = qobject_cast<CAbstractIntercomEventDelegate *>(cell))
        intercom->setModel(static_cast<CIntercomEventsModel *>(model));
    else
        static_cast<CAbstractActivityDelegate *>(cell)->setModel(static_cast<CActivityModel *>(model));
}

// The twelve cells by their QML names, with their fields set as the pages set them.
CJournalCell *makeCell(const QString &kind, QQuickItem *parent)
{
    // Stays null when the name matches none of the branches below. The match is exact and
    // case-sensitive.
    CJournalCell *cell = nullptr;
    if (kind == "EventsIconedDelegate") {
        auto *c = new CEventIconedDelegate(parent);
        c->setField("type");
        cell = c;
    } else if (kind == "EventsDoubleStringDelegate") {
        auto *c = new CEventDoubleStringDelegate(parent);
        c->setFirst("time");
        c->setSecond("date");
        cell = c;
    } else if (kind == "EventsPersonDelegate") {
        cell = new CEventPersonDelegate(parent);
    } else if (kind == "EventsInfoDelegate") {
        cell = new CEventInfoDelegate(parent);
    } else if (kind == "EventsCameraDelegate") {
        auto *c = new CEventCameraDelegate(parent);
        c->setField("entry_camera");
        cell = c;
    } else if (kind == "IntercomEventIconedDelegate") {
        auto *c = new CIntercomEventIconedDelegate(parent);
        c->setField("type");
        cell = c;
    } else if (kind == "IntercomEventDoubleStringDelegate") {
        auto *c = new CIntercomEventDoubleStringDelegate(parent);
        c->setFirst("device");
        c->setSecond("person");
        cell = c;
    } else if (kind == "IntercomEventAbonentDelegate") {
        cell = new CIntercomEventAbonentDelegate(parent);
    } else if (kind == "IntercomEventInfoDelegate") {
        cell = new CIntercomEventInfoDelegate(parent);
    } else if (kind == "ActivityPeriodDelegate") {
        cell = new CActivityPeriodDelegate(parent);
    } else if (kind == "ActivityLabeleDelegate") {
        auto *c = new CActivityLabeleDelegate(parent);
        c->setField("object_name");
        cell = c;
    } else if (kind == "ActivityOperationDelegate") {
        auto *c = new CActivityOperationDelegate(parent);
        c->setField("operation");
        cell = c;
    }
    // Gives the default size, which pixels later replaces with its column widths. An unknown name
    // skips this and returns null.
    if (cell)
        cell->setSize(QSizeF(cellWidth, cellHeight));
    return cell;
}

// Works on the prefix alone: "EventsInfoDelegate" gives "events", "IntercomEventInfoDelegate"
// gives "intercom", and whatever is left counts as "activity".
QString familyOf(const QString &kind)
{
    if (kind.startsWith("Events"))
        return "events";
    return kind.startsWith("Intercom") ? "intercom" : "activity";
}

// The events family gets entry_camera on top of the shared columns, since the camera cell reads
// it. It is appended last, so its value must also be last in sampleRow.
QStringList columnsFor(const QString &family)
{
    if (family == "events")
        return eventColumns + QStringList { "entry_camera:Std" };
    return family == "intercom" ? intercomColumns : activityColumns;
}

// A filled row of each family in the order of columnsFor.
QVector<QVariant> sampleRow(const QString &family, int id)
{
    // A fixed moment instead of the current time keeps the painted texts, and with them the
    // grabbed pictures, the same from run to run.
    const QDateTime period(QDate(2024, 3, 5), QTime(9, 7, 3));
    // Values vary with the id so that neighbouring rows differ. The last one is entry_camera: odd
    // ids get 5 and even ids 0, so id 15 has a camera and id 16 has none, which pixels relies on.
    if (family == "events")
        return { id, period, 1 + id % 5, id % 2, 10, "Ivanov Ivan Ivanovich", 11, "Guard", 12, "Office",
            13, "Controller 1", 14, "Main door", "00FF", id % 3 ? 0.0 : 36.6, 1, id % 2 ? 5 : 0 };
    if (family == "intercom")
        return { id, period, 1 + id % 4, 20, "Petrov Petr", "101", 21, "Panel 1", 22, "Petrov Petr",
            "Call to flat 12" };
    return { id, period, 1 + id % 10, 30, "admin", "Persons", "Sidorov Sidor", "name" };
}

// Ids run on from firstId: a count of 16 from 15 gives ids 15 to 30, the second page in pixels.
TRows sampleRows(const QString &family, int count, int firstId = 1)
{
    TRows rows;
    for (int i = 0; i < count; ++i)
        rows << sampleRow(family, firstId + i);
    return rows;
}

// Renders one frame of the window (the basic render loop, see main.cpp).
bool renderFrame(QQuickWindow &window)
{
    // The spy is set up before the frame is requested. afterSynchronizing is emitted once the
    // items' changes have gone into the scene graph, which is the moment from which painted() can
    // see them.
    QSignalSpy frames(&window, &QQuickWindow::afterSynchronizing);
    window.update();
    // False means no frame came within three seconds. Callers wrap the call in QVERIFY so that
    // they never read stale nodes.
    return frames.wait(3000);
}

// A window with one cell over a journal model.
struct CellFixture
{
    // Declared before the model and therefore destroyed after it: at the end of a test the model
    // goes first, while the window still stands.
    QQuickWindow window;
    std::unique_ptr<CJournalModel> model;
    CJournalCell *cell = nullptr;
    QString kind;

    // Without a model the cell is left unattached, and load must not be called, because it
    // dereferences the model pointer.
    explicit CellFixture(const QString &kind, bool withModel = true)
        : kind(kind)
    {
        // Leaves ten pixels around the cell, matching its position of (10, 10). A point in the
        // cell is therefore ten pixels further right and down in the window, and tests map
        // coordinates instead of using them raw.
        window.resize(cellWidth + 20, cellHeight + 20);
        window.setColor(Qt::white);
        cell = makeCell(kind, window.contentItem());
        cell->setPosition(QPointF(10, 10));
        if (withModel) {
            model = makeModel(familyOf(kind));
            // The model is still empty here. Tests load rows afterwards, usually before exposed(),
            // so that the frame they inspect already has them.
            attach(cell, model.get());
        }
        window.show();
    }
    // Waits for the window and then for one more frame, so that rows and fields set after
    // construction are in the nodes.
    bool exposed() { return QTest::qWaitForWindowExposed(&window) && renderFrame(window); }
    // An empty column list stands for the full columns of the cell's family. Tests pass their own
    // list when they want short rows.
    void load(const TRows &rows, const QStringList &columns = QStringList())
    {
        ::load(*model, columns.isEmpty() ? columnsFor(familyOf(kind)) : columns, rows);
    }
};

// The names serve three purposes: input for makeCell, tags of data rows, and QML type names in
// qmlTypes.
QStringList allKinds()
{
    return { "EventsIconedDelegate", "EventsDoubleStringDelegate", "EventsPersonDelegate", "EventsInfoDelegate",
        "EventsCameraDelegate", "IntercomEventIconedDelegate", "IntercomEventDoubleStringDelegate",
        "IntercomEventAbonentDelegate", "IntercomEventInfoDelegate", "ActivityPeriodDelegate",
        "ActivityLabeleDelegate", "ActivityOperationDelegate" };
}

} // namespace

// The painted cells of the three journals in a window: their node trees
// after a frame, the texts they lay out, the badge, the copy handle, the
// camera's click, their textures and their pixels.
class TestJournalCells : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the others. Each slot ending in _data fills the table for
    // the test of the same name.
    void initTestCase();
    void withoutModelNothing_data();
    void withoutModelNothing();
    void releasedModelLeavesNothing();
    void placeholderThenRow_data();
    void placeholderThenRow();
    void repaintsOnlyWhatChanged();
    void shortening_data();
    void shortening();
    void texts_data();
    void texts();
    void infoText_data();
    void infoText();
    void infoCellAndCopy();
    void badge();
    void iconed_data();
    void iconed();
    void unknownOperation();
    void textureReuse();
    void missingIconTriedAgain();
    void camera();
    void qmlTypes();
    void pixels();
};

// If this fails, Qt Test runs none of the tests, which spares a list of misleading width and text
// failures on a machine without the font.
void TestJournalCells::initTestCase()
{
    initQmlKitResources();
    QVERIFY2(QFontDatabase().families().contains(dejaVu), "DejaVu Sans is not installed");
    QGuiApplication::setFont(QFont(dejaVu));
}

void TestJournalCells::withoutModelNothing_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : allKinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// Zero children excludes the grid lines too: a cell without a model draws nothing at all, not even
// an empty frame.
void TestJournalCells::withoutModelNothing()
{
    QFETCH(QString, kind);
    CellFixture fixture(kind, false);
    QVERIFY(fixture.exposed());
    const Painted nodes = painted(fixture.cell);
    QCOMPARE(nodes.children, 0);
}

// Ends the model while its cell is still on screen and expects the cell to drop its two texts and
// its grid lines without being told to update.
void TestJournalCells::releasedModelLeavesNothing()
{
    CellFixture fixture("EventsDoubleStringDelegate");
    fixture.load(sampleRows("events", 2));
    QVERIFY(fixture.exposed());
    QCOMPARE(painted(fixture.cell).texts, 2);
    // The fixture gives up ownership first. deleteThis ends the model itself, and the fixture's
    // pointer would otherwise delete it a second time.
    CJournalModel *model = fixture.model.release();
    QPointer<CJournalModel> guard(model);
    model->deleteThis();
    // The guard turns null when the object is destroyed. The check keeps the event loop running,
    // so a deletion that happens later also passes.
    QTRY_VERIFY(!guard);
    // The model's end repaints the cell.
    QTRY_COMPARE(painted(fixture.cell).children, 0);
}

// Bars are in cell coordinates and in drawing order. Cells with the same layout share one list,
// such as the person cell and the abonent cell.
void TestJournalCells::placeholderThenRow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Bars>("bars");
    // The first bar covers exactly the rectangle where iconed later expects the picture, (4, 3,
    // 14, 14); the second one lies where the text begins.
    const Bars iconed { QRectF(4, 3, 14, 14), QRectF(20, 3, 100, 12) };
    const Bars twoLines { QRectF(5, 3, 133, 12), QRectF(5, 19, 100, 9) };
    const Bars names { QRectF(5, 3, 100, 12), QRectF(5, 19, 66, 7), QRectF(76, 19, 66, 9) };
    const Bars oneLine { QRectF(5, 3, 133, 12) };
    QTest::newRow("events iconed") << "EventsIconedDelegate" << iconed;
    QTest::newRow("events two lines") << "EventsDoubleStringDelegate" << twoLines;
    QTest::newRow("events person") << "EventsPersonDelegate" << names;
    QTest::newRow("events info") << "EventsInfoDelegate" << oneLine;
    // The bar has the same place and size as the camera picture that camera checks.
    QTest::newRow("events camera") << "EventsCameraDelegate" << Bars { QRectF(8, 8, 16, 16) };
    QTest::newRow("intercom iconed") << "IntercomEventIconedDelegate" << iconed;
    QTest::newRow("intercom two lines") << "IntercomEventDoubleStringDelegate" << twoLines;
    QTest::newRow("intercom abonent") << "IntercomEventAbonentDelegate" << names;
    QTest::newRow("intercom info") << "IntercomEventInfoDelegate" << oneLine;
    QTest::newRow("activity period") << "ActivityPeriodDelegate" << twoLines;
    QTest::newRow("activity label") << "ActivityLabeleDelegate" << oneLine;
    QTest::newRow("activity operation") << "ActivityOperationDelegate" << iconed;
}

// Takes one cell through both states: a row the map knows but whose values have not arrived is
// drawn as bars, and the page that follows replaces them with content.
void TestJournalCells::placeholderThenRow()
{
    QFETCH(QString, kind);
    QFETCH(Bars, bars);
    CellFixture fixture(kind);
    const QString family = familyOf(kind);
    // A map of 3 rows whose page has not come yet.
    CJournalModel::mapReply(fixture.model.get(), 1, true, headerOf(columnsFor(family)), CConverter::array(3));
    // Row 1 is within the three mapped rows, so the cell has a row to wait for.
    fixture.cell->setRow(1);
    QVERIFY(fixture.exposed());
    Painted nodes = painted(fixture.cell);
    QCOMPARE(nodes.rectsOf(QColor(150, 150, 150, 40)), bars);
    QCOMPARE(nodes.rectsOf(QColor(230, 230, 230)), gridLines);
    // The two extra rectangles are the grid lines. With the next check this proves that a waiting
    // cell has no text, picture or other node.
    QCOMPARE(nodes.rects.size(), bars.size() + 2);
    QCOMPARE(nodes.children, nodes.rects.size());
    // The grid lines come last, over the content.
    QCOMPARE(nodes.rects.last().first, gridLines.last());

    // The next `updated` finds the row.
    CJournalModel::pageReply(fixture.model.get(), 1, true, {},
        CConverter::array(QVariantMap { { "data", CPeerScenario::table(sampleRows(family, 3)) }, { "offset", 0 } }));
    // renderFrame only asks the window for a frame and does not touch the cell. The cell must have
    // marked itself for repainting when the page came, or the old bars would still be found below.
    QVERIFY(renderFrame(fixture.window));
    nodes = painted(fixture.cell);
    QVERIFY(nodes.rectsOf(QColor(150, 150, 150, 40)).isEmpty());
    QCOMPARE(nodes.rectsOf(QColor(230, 230, 230)), gridLines);
    // Texts and pictures are added up because the camera cell draws a picture without text, and
    // other cells draw text without a picture.
    QVERIFY2(nodes.texts + nodes.images.size() > 0, "the loaded row draws nothing");
}

// A pushed event that appends a row elsewhere leaves a shown cell as it was,
// without a frame; a page that puts other values in its row repaints it.
void TestJournalCells::repaintsOnlyWhatChanged()
{
    CellFixture fixture("EventsIconedDelegate");
    // Ids 1 to 3, so row 1 shows id 2. Its neighbour, id 3, has another type value, which makes
    // the swap further down visible.
    TRows rows = sampleRows("events", 3);
    fixture.load(rows);
    fixture.cell->setRow(1);
    QVERIFY(fixture.exposed());
    const QStringList before = fixture.cell->shownTexts();
    QVERIFY(!before.isEmpty());

    // Created after the first frames, so its count covers only what happens from here on.
    QSignalSpy frames(&fixture.window, &QQuickWindow::afterSynchronizing);
    fixture.model->receivedEvent(1, "Events",
        { { "operation", "insert" }, { "id", 40 }, { "period", QDateTime::currentDateTime() }, { "type", 5 } });
    // Growing from 3 to 4 proves that the event was accepted. Without this check the absence of a
    // repaint would prove nothing.
    QCOMPARE(fixture.model->recordsCount(), 4);
    // The row is announced at once (the first after a quiet while): the
    // cell has had the model's news once the events it posted are handled;
    // it asked for no repaint and no frame was drawn.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // No dirty flag means the cell has not queued itself for the next synchronisation. This
    // catches a needless update() even if its frame has not been drawn yet.
    QCOMPARE(QQuickItemPrivate::get(fixture.cell)->dirtyAttributes, 0u);
    QCOMPARE(frames.count(), 0);

    // Row 1 now holds id 3 instead of id 2, while the number of rows stays the same, so only the
    // values can cause the repaint.
    rows.swapItemsAt(1, 2);
    CJournalModel::pageReply(fixture.model.get(), 1, true, {},
        CConverter::array(QVariantMap { { "data", CPeerScenario::table(rows) }, { "offset", 0 } }));
    // The window is deliberately not asked for a frame here; renderFrame would hide a cell that
    // failed to request its own repaint.
    QVERIFY(frames.wait(3000));
    QVERIFY(!fixture.cell->shownTexts().isEmpty());
    QVERIFY(fixture.cell->shownTexts() != before);
}

// Each row names a text, a correction to the available width and the expected result. The widths
// themselves are computed in shortening with the same font.
void TestJournalCells::shortening_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extra"); // pixels given beyond the text's own advance
    QTest::addColumn<QString>("shown");
    const QString text = QStringLiteral("Main entrance of building 4");
    // Must be the same font and pixel size as in shortening, or the correction would not fit the
    // width computed there.
    const QFontMetricsF metrics([] {
        QFont font(dejaVu);
        font.setPixelSize(12);
        return font;
    }());
    // Taken as the difference of two whole advances, not as the width of the character alone, so
    // that any adjustment between neighbouring characters is included.
    const qreal lastAdvance = metrics.horizontalAdvance(text) - metrics.horizontalAdvance(text.left(text.size() - 1));
    QTest::newRow("fits exactly") << text << 0 << text;
    // The space is just enough for the text without its "W", and the result still gets two dots.
    // The dots are thus not counted against the width.
    QTest::newRow("one character too long") << text + "W" << 0 << text + "..";
    // The full text's width minus its last character's, both rounded up. One character goes and
    // two dots take its place.
    QTest::newRow("last character's width short")
        << text << -qCeil(lastAdvance) << text.left(text.size() - 1) + "..";
    // The width comes out as exactly 0. The result is then an empty string, not two lone dots.
    QTest::newRow("nothing fits") << QStringLiteral("W") << -qCeil(metrics.horizontalAdvance("W")) << QString();
}

// Checks the rule twice, in a painted cell and through the static function, so the two cannot
// drift apart.
void TestJournalCells::shortening()
{
    QFETCH(QString, text);
    QFETCH(int, extra);
    QFETCH(QString, shown);
    QFont font(dejaVu);
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    // The label cell shortens its field to its width less 15 pixels.
    const QString fitting = shown.endsWith("..") ? text.left(text.size() - 1) : text;
    // When the correction is 0 and dots are expected, the width is measured on the text without
    // its last character; in the other cases on the full text. Rounding up keeps an exact fit from
    // failing on a fraction of a pixel.
    const qreal width = qCeil(metrics.horizontalAdvance(shown.endsWith("..") && extra == 0 ? fitting : text)) + extra;
    CellFixture fixture("ActivityLabeleDelegate");
    // Adds back the 15 pixels the cell takes off, so the text gets exactly the computed width.
    fixture.cell->setWidth(width + 15);
    fixture.load({ { 1, QDateTime::currentDateTime(), 1, 2, "admin", "Persons", text, "" } });
    QVERIFY(fixture.exposed());
    // When nothing fits, the cell still reports one text, an empty one, not an empty list.
    QCOMPARE(fixture.cell->shownTexts(), QStringList { shown });
    QCOMPARE(CJournalCell::shortened(text, font, width), shown);

    // A wider cell shortens again: the whole text.
    fixture.cell->setWidth(width + 15 + metrics.horizontalAdvance(text) + 1);
    // After the 15 pixels the new width leaves at least the whole advance plus one, so in each
    // data row the full text must return. This shows that the cell shortens from the model's value
    // and not from its earlier result.
    fixture.cell->update();
    QVERIFY(renderFrame(fixture.window));
    QCOMPARE(fixture.cell->shownTexts(), QStringList { text });
}

// The columns and the row belong together in each entry. first and second matter only to the two
// double string cells; for the others they are left empty.
void TestJournalCells::texts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVector<QVariant>>("row");
    QTest::addColumn<QStringList>("shown");
    const QDateTime period(QDate(2024, 3, 5), QTime(9, 7, 3));
    // A column marked Std takes one value, while post and district take two, an id and a name.
    // Four columns therefore go with six values, such as 1, period, 2, "Guard", 3, "Office".
    const QStringList dated { "id:Std", "period:Std", "post:Posts", "district:Districts" };
    // The field "time" switches the cell to time over date from the period column, so "post" has
    // no effect. Both lines use colons: 09:07:03 and 05:03:2024.
    QTest::newRow("time over date, second ignored") << "EventsDoubleStringDelegate" << "time" << "post" << dated
                                                    << QVector<QVariant> { 1, period, 2, "Guard", 3, "Office" }
                                                    << QStringList { "09:07:03", "05:03:2024" };
    QTest::newRow("two fields") << "EventsDoubleStringDelegate" << "post" << "district" << dated
                                << QVector<QVariant> { 1, period, 2, "Guard", 3, "Office" }
                                << QStringList { "Guard", "Office" };
    // An empty field is shown as "<...>" on its own line, so the reader can tell it from a cell
    // that has not drawn.
    QTest::newRow("two empty fields") << "EventsDoubleStringDelegate" << "post" << "district" << dated
                                      << QVector<QVariant> { 1, period, 2, "", 3, "" }
                                      << QStringList { "<...>", "<...>" };
    QTest::newRow("intercom time") << "IntercomEventDoubleStringDelegate" << "time" << "x" << dated
                                   << QVector<QVariant> { 1, period, 2, "", 3, "" }
                                   << QStringList { "09:07:03", "05:03:2024" };
    QTest::newRow("activity period") << "ActivityPeriodDelegate" << "" << "" << dated
                                     << QVector<QVariant> { 1, period, 2, "", 3, "" }
                                     << QStringList { "09:07:03", "05:03:2024" };
    // A value that is no date-time gives two empty lines and not the "<...>" mark. The text nodes
    // are still there, as texts counts two of them.
    QTest::newRow("activity period no date-time") << "ActivityPeriodDelegate" << "" << "" << dated
                                                  << QVector<QVariant> { 1, "yesterday", 2, "", 3, "" }
                                                  << QStringList { "", "" };
    QTest::newRow("activity label empty") << "ActivityLabeleDelegate" << "" << "" << activityColumns
                                          << QVector<QVariant> { 1, period, 3, 4, "admin", "Persons", "", "" }
                                          << QStringList { "<...>" };
    const QStringList personColumns { "id:Std", "person:Persons", "temperature:Std" };
    // Split at the first space: the first word on the upper line, all the rest on the lower one.
    QTest::newRow("person") << "EventsPersonDelegate" << "" << "" << personColumns
                            << QVector<QVariant> { 1, 2, "Ivanov Ivan Ivanovich", 0 }
                            << QStringList { "Ivanov", "Ivan Ivanovich" };
    // With no second word the name cannot be split, and the cell shows the single mark instead of
    // the one word it has.
    QTest::newRow("person of one word") << "EventsPersonDelegate" << "" << "" << personColumns
                                        << QVector<QVariant> { 1, 2, "Ivanov", 0 } << QStringList { "<...>" };
    const QStringList abonentColumns { "id:Std", "abonent:Abonents" };
    QTest::newRow("abonent") << "IntercomEventAbonentDelegate" << "" << "" << abonentColumns
                             << QVector<QVariant> { 1, 2, "Petrov Petr" } << QStringList { "Petrov", "Petr" };
    QTest::newRow("abonent without surname") << "IntercomEventAbonentDelegate" << "" << "" << abonentColumns
                                             << QVector<QVariant> { 1, 2, "" } << QStringList { "<...>" };
    // Sixteen characters repeated eight times make 128, far more than a cell of 200 pixels holds.
    // The cell reports the text uncut, unlike the label cell.
    const QString longInfo = QString("Call to flat 12 ").repeated(8);
    QTest::newRow("intercom info whole") << "IntercomEventInfoDelegate" << "" << "" << intercomColumns
                                         << QVector<QVariant> { 1, period, 3, 4, "Petrov", "101", 5, "Panel", 6,
                                                "Petrov", longInfo }
                                         << QStringList { longInfo };
    // Here an empty value means no text at all, so the list is empty and not a list with a "<...>"
    // mark.
    QTest::newRow("intercom info empty") << "IntercomEventInfoDelegate" << "" << "" << intercomColumns
                                         << QVector<QVariant> { 1, period, 3, 4, "Petrov", "101", 5, "Panel", 6,
                                                "Petrov", "" }
                                         << QStringList();
}

// Compares what the cell says it shows with what is in its node tree: one text node for each
// reported text, an empty one included.
void TestJournalCells::texts()
{
    QFETCH(QString, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, columns);
    QFETCH(QVector<QVariant>, row);
    QFETCH(QStringList, shown);
    CellFixture fixture(kind);
    // Fields are replaced before the first frame, so no extra repaint is needed. Cells of the
    // other classes match neither cast and keep the fields from makeCell.
    if (auto *events = qobject_cast<CEventDoubleStringDelegate *>(fixture.cell)) {
        events->setFirst(first);
        events->setSecond(second);
    } else if (auto *intercom = qobject_cast<CIntercomEventDoubleStringDelegate *>(fixture.cell)) {
        intercom->setFirst(first);
        intercom->setSecond(second);
    }
    fixture.load({ row }, columns);
    QVERIFY(fixture.exposed());
    QCOMPARE(fixture.cell->shownTexts(), shown);
    const Painted nodes = painted(fixture.cell);
    QCOMPARE(nodes.texts, shown.size());
    QCOMPARE(nodes.rects.size(), 2); // the grid lines only
}

void TestJournalCells::infoText_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("shown");
    // 17 digits: the first one stands alone in the first byte.
    const QString seventeen = QStringLiteral("1234567890ABCDEF1");
    // Nine bytes for 17 digits: 01 23 45 67 89 0A BC DE F1.
    QByteArray bytes(9, 0);
    bytes[0] = 0x01;
    const QByteArray rest = QByteArray::fromHex("234567890ABCDEF1");
    std::copy(rest.begin(), rest.end(), bytes.begin() + 1);
    // Reads the first eight of the nine bytes, giving 0x01234567890ABCDE; the final F1 does not
    // enter the number.
    const quint64 expected = qFromBigEndian<quint64>(bytes.constData());
    // Category 1 reads the body as a hexadecimal number and shows it in decimal: 00FF becomes 255.
    // The next row has the same body in category 3, where it is shown as it stands.
    QTest::newRow("00FF category 1") << "00FF" << 1 << "255";
    QTest::newRow("00FF category 3") << "00FF" << 3 << "00FF";
    // A number of zero gives an empty text and not "0". infoCellAndCopy checks what that means for
    // the cell and its handle.
    QTest::newRow("zero") << "0" << 1 << "";
    // All 64 bits set, so the number must be handled as unsigned; a signed one would turn
    // negative.
    QTest::newRow("largest") << "FFFFFFFFFFFFFFFF" << 0 << "18446744073709551615";
    QTest::newRow("17 digits, not cut") << seventeen << 1 << QString::number(expected);
    // The "x" is dropped and the digits on both sides are joined: 000FF, which is 255.
    QTest::newRow("non-hex skipped") << "0x00FF" << 1 << "255";
    QTest::newRow("only letters") << "XYZ" << 1 << "";
}

// infoText is a static function of body and category, so no window or model is needed.
void TestJournalCells::infoText()
{
    QFETCH(QString, body);
    QFETCH(int, category);
    QFETCH(QString, shown);
    QCOMPARE(CEventInfoDelegate::infoText(body, category), shown);
}

// Follows one cell through four rows, checking text, handle and clipboard together. The handle
// must copy what is shown at that moment, not what was shown when it appeared.
void TestJournalCells::infoCellAndCopy()
{
    CellFixture fixture("EventsInfoDelegate");
    auto *cell = static_cast<CEventInfoDelegate *>(fixture.cell);
    // A known value beforehand makes sure that the later comparison cannot pass on something left
    // in the clipboard.
    QGuiApplication::clipboard()->setText("before");
    // One row for each state: a number, a zero body, an empty body and a body shown as it stands.
    // The rows are visited below in the order 0, 3, 1, 2.
    fixture.load({ { 1, "00FF", 1 }, { 2, "0", 1 }, { 3, "", 1 }, { 4, "00FF", 3 } },
        { "id:Std", "body:Std", "category:Std" });
    QVERIFY(fixture.exposed());
    QCOMPARE(cell->shownTexts(), QStringList { "255" });
    QVERIFY(cell->copyHandle()->isVisible());
    // A point inside the handle, mapped to window coordinates because mouse events are sent to the
    // window. It is computed once and used again for the later rows.
    const QPoint handle = cell->copyHandle()->mapToScene(QPointF(10, 10)).toPoint();
    // Press and release are sent apart, because the text must be in the clipboard already on the
    // press.
    QTest::mousePress(&fixture.window, Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("255"));
    QVERIFY(cell->copyHandle()->isPressed());
    QTest::mouseRelease(&fixture.window, Qt::LeftButton, Qt::NoModifier, handle);
    QVERIFY(!cell->copyHandle()->isPressed());
    // The selection clipboard exists only on some platforms, X11 among them.
    if (QGuiApplication::clipboard()->supportsSelection())
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), QString("255"));

    // Another row: the copy follows what the cell shows now.
    cell->setRow(3);
    cell->update();
    QVERIFY(renderFrame(fixture.window));
    QCOMPARE(cell->shownTexts(), QStringList { "00FF" });
    QTest::mouseClick(&fixture.window, Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("00FF"));

    // A body "0" shows nothing, the handle stays and copies the empty text.
    cell->setRow(1);
    cell->update();
    QVERIFY(renderFrame(fixture.window));
    QCOMPARE(painted(cell).texts, 0);
    QVERIFY(cell->copyHandle()->isVisible());
    QTest::mouseClick(&fixture.window, Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());

    // An empty body hides the handle.
    cell->setRow(2);
    cell->update();
    QVERIFY(renderFrame(fixture.window));
    QVERIFY(!cell->copyHandle()->isVisible());
    // The two grid lines are all that is left.
    QCOMPARE(painted(cell).children, 2);
}

// Steps one cell through five temperatures and checks when the badge is visible, its text and
// colour, and that its position follows the width of the cell.
void TestJournalCells::badge()
{
    CellFixture fixture("EventsPersonDelegate");
    auto *cell = static_cast<CEventPersonDelegate *>(fixture.cell);
    // The values lie around the two limits: 36.6 and 37 on either side of the colour change, 0 and
    // -1 on the side where the badge is hidden.
    fixture.load({ { 1, 2, "Ivanov Ivan", 36.6 }, { 2, 2, "Ivanov Ivan", 37 }, { 3, 2, "Ivanov Ivan", 38.2 },
                     { 4, 2, "Ivanov Ivan", 0 }, { 5, 2, "Ivanov Ivan", -1 } },
        { "id:Std", "person:Persons", "temperature:Std" });
    QQuickItem *rectangle = cell->badgeRectangle();
    QQuickItem *text = cell->badgeText();
    QVERIFY(!rectangle->isVisible());
    // Placed by the constructor, before the cell had a width; moved when painted.
    QCOMPARE(rectangle->position(), QPointF(-36, 4));
    // The badge starts 36 pixels before the right edge and is 32 wide, leaving 4 pixels free. With
    // a width of 0 that gave x = -36; at 200 it gives 164.
    QCOMPARE(rectangle->size(), QSizeF(32, 14));
    QVERIFY(fixture.exposed());
    struct Case
    {
        int row;
        bool shown;
        QString text;
        QColor colour;
    };
    // 37 already has the second colour and is written without a decimal part.
    const QVector<Case> cases { { 0, true, "36.6", QColor("#6BC57F") }, { 1, true, "37", QColor("#B8623D") },
        { 2, true, "38.2", QColor("#B8623D") }, { 3, false, {}, {} }, { 4, false, {}, {} } };
    for (const Case &c : cases) {
        cell->setRow(c.row);
        cell->update();
        QVERIFY(renderFrame(fixture.window));
        QCOMPARE(rectangle->isVisible(), c.shown);
        QCOMPARE(text->isVisible(), c.shown);
        // Text, colour and position of a hidden badge are left unchecked, as nothing of them is
        // seen.
        if (c.shown) {
            QCOMPARE(text->property("text").toString(), c.text);
            QCOMPARE(rectangle->property("color").value<QColor>(), c.colour);
            QCOMPARE(rectangle->x(), qreal(cellWidth - 36));
        }
    }
    // The badge follows the cell's width.
    cell->setWidth(300);
    cell->setRow(0);
    cell->update();
    QVERIFY(renderFrame(fixture.window));
    // At a width of 300 the badge text must start at 264. The rectangle's position was checked in
    // the loop, so here it is the text's turn.
    QCOMPARE(text->x(), qreal(300 - 36));
}

// Covers which fields each iconed cell understands. An empty text stands for a field it does not
// understand, where only the grid lines are expected.
void TestJournalCells::iconed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // empty: grid lines only
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("icon");
    const QColor green("#339966");
    QTest::newRow("access type 1") << "EventsIconedDelegate" << "type" << 1 << "Normal passage" << green << true;
    QTest::newRow("access direction 1") << "EventsIconedDelegate" << "direction" << 1 << "Entry" << green << true;
    QTest::newRow("access direction 0") << "EventsIconedDelegate" << "direction" << 0 << "Exit" << QColor("#EE7E4E")
                                        << true;
    // Field names are case-sensitive: "Type" with a capital draws nothing, although "type" with
    // the same code does.
    QTest::newRow("access Type") << "EventsIconedDelegate" << "Type" << 1 << "" << QColor() << false;
    QTest::newRow("intercom type 3") << "IntercomEventIconedDelegate" << "type" << 3 << "Calling" << green << true;
    QTest::newRow("intercom direction") << "IntercomEventIconedDelegate" << "direction" << 1 << "" << QColor() << false;
    QTest::newRow("activity operation 2") << "ActivityOperationDelegate" << "operation" << 2 << "Change data" << green
                                          << true;
    QTest::newRow("activity other field") << "ActivityOperationDelegate" << "section" << 1 << "" << QColor() << false;
}

void TestJournalCells::iconed()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(bool, icon);
    CellFixture fixture(kind);
    fixture.cell->setProperty("field", field);
    // The same code goes into type, direction and operation, so the field name alone decides which
    // text and colour come out.
    fixture.load({ { 1, code, code, code } }, { "id:Std", "type:Std", "direction:Std", "operation:Std" });
    QVERIFY(fixture.exposed());
    // The second pass looks at the tree after a repaint. Nodes left over from the first frame
    // would show up as a doubled picture or text.
    for (int repaint = 0; repaint < 2; ++repaint) {
        const Painted nodes = painted(fixture.cell);
        QCOMPARE(nodes.images.size(), icon ? 1 : 0);
        if (icon) {
            QSGImageNode *image = nodes.images.first();
            QCOMPARE(image->rect(), QRectF(4, 3, 14, 14));
            // The texture is as wide as the cell and shown whole.
            QCOMPARE(image->texture()->textureSize().width(), cellWidth);
            QCOMPARE(image->sourceRect(), QRectF(QPointF(0, 0), image->texture()->textureSize()));
        }
        QCOMPARE(fixture.cell->shownTexts(), text.isEmpty() ? QStringList() : QStringList { text });
        // The colour is checked through the cell's own report, since text nodes are only counted
        // by painted().
        QCOMPARE(fixture.cell->shownColours(), text.isEmpty() ? QVector<QColor>() : QVector<QColor> { colour });
        QCOMPARE(nodes.texts, text.isEmpty() ? 0 : 1);
        QCOMPARE(nodes.rects.size(), 2);
        if (text.isEmpty())
            QCOMPARE(nodes.children, 2);
        fixture.cell->update();
        QVERIFY(renderFrame(fixture.window));
    }
}

// A known field with a code that has no entry differs from an unknown field: the cell reports one
// empty text here, while iconed expects an empty list.
void TestJournalCells::unknownOperation()
{
    CellFixture fixture("ActivityOperationDelegate");
    fixture.load({ { 1, 999 } }, { "id:Std", "operation:Std" });
    QVERIFY(fixture.exposed());
    const Painted nodes = painted(fixture.cell);
    QVERIFY(nodes.images.isEmpty());
    QCOMPARE(fixture.cell->shownTexts(), QStringList { QString() });
}

// Compares texture pointers over several repaints: the texture must stay the same object while
// icon and colour stay the same, and be replaced when the colour changes.
void TestJournalCells::textureReuse()
{
    CellFixture fixture("EventsIconedDelegate");
    // Types 1 and 4 share a colour, not an icon; 3 has another colour.
    fixture.load({ { 1, 1 }, { 2, 1 }, { 3, 3 } }, { "id:Std", "type:Std" });
    QVERIFY(fixture.exposed());
    // Reads the tree anew at each call, since a repaint may have exchanged the nodes. Null means
    // that no picture was drawn.
    const auto textureOf = [&] {
        const Painted nodes = painted(fixture.cell);
        return nodes.images.isEmpty() ? nullptr : nodes.images.first()->texture();
    };
    QSGTexture *first = textureOf();
    QVERIFY(first);
    fixture.cell->update();
    QVERIFY(renderFrame(fixture.window));
    QCOMPARE(textureOf(), first);
    // Row 1 has another id but the same type, so the texture must depend on the look and not on
    // the row.
    fixture.cell->setRow(1); // the same icon and colour
    fixture.cell->update();
    QVERIFY(renderFrame(fixture.window));
    QCOMPARE(textureOf(), first);
    fixture.cell->setRow(2); // another colour
    fixture.cell->update();
    QVERIFY(renderFrame(fixture.window));
    QSGTexture *other = textureOf();
    QVERIFY(other);
    QVERIFY(other != first);
}

// A picture that could not be found must not be remembered as missing: each repaint looks for it
// again, and the text is drawn in the meantime.
void TestJournalCells::missingIconTriedAgain()
{
    // Switches the debug output on, because the messages expected below are the only sign that the
    // picture was looked for.
    TestSupport::showDebugLines(QStringLiteral("tessarin.journals.debug=true"));
    // Operation 1's picture belongs to the local database's resources and the
    // kit's icons, taken away here (a program may link them or not): the text
    // alone, and the picture asked again.
    Q_CLEANUP_RESOURCE(localdb);
    Q_CLEANUP_RESOURCE(icons);
    CellFixture fixture("ActivityOperationDelegate");
    fixture.cell->setProperty("field", QStringLiteral("operation"));
    fixture.load({ { 1, 1 } }, { "id:Std", "operation:Std" });
    const QRegularExpression line("CCellIcon::prepare\\(\\) no picture :/Images/Icons/White/add.svg");
    QTest::ignoreMessage(QtDebugMsg, line);
    QVERIFY(fixture.exposed());
    QVERIFY(painted(fixture.cell).images.isEmpty());
    // Each ignoreMessage stands for one message, and the test fails if it does not come. This
    // second one proves that the repaint tried again.
    QTest::ignoreMessage(QtDebugMsg, line);
    fixture.cell->update();
    QVERIFY(renderFrame(fixture.window));
    QVERIFY(painted(fixture.cell).images.isEmpty());
    QCOMPARE(fixture.cell->shownTexts(), QStringList { "Append data" });
    // Registers the icons again, since resources belong to the whole process and the tests that
    // follow draw pictures too.
    Q_INIT_RESOURCE(icons);
    TestSupport::showDebugLines(QStringLiteral("tessarin.*.debug=false"));
}

// The picture is drawn with and without a camera, but only a row with one reacts to the mouse. The
// signal belongs to the release; the press only darkens the cell.
void TestJournalCells::camera()
{
    CellFixture fixture("EventsCameraDelegate");
    auto *cell = static_cast<CEventCameraDelegate *>(fixture.cell);
    QSignalSpy clicks(cell, &CEventCameraDelegate::clicked);
    // Row 0 has the camera value 0, meaning no camera, and row 1 has 5.
    fixture.load({ { 1, 0 }, { 2, 5 } }, { "id:Std", "entry_camera:Std" });
    QVERIFY(fixture.exposed());
    Painted nodes = painted(cell);
    QCOMPARE(nodes.images.size(), 1);
    QCOMPARE(nodes.images.first()->rect(), QRectF(8, 8, 16, 16));
    QCOMPARE(nodes.images.first()->texture()->textureSize().width(), 16);
    // The middle of the 16 pixel picture that starts at (8, 8). With the cell at (10, 10) this is
    // (26, 26) in the window.
    const QPoint centre = cell->mapToScene(QPointF(16, 16)).toPoint();
    QTest::mouseClick(&fixture.window, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(clicks.count(), 0);

    cell->setRow(1);
    cell->update();
    QVERIFY(renderFrame(fixture.window));
    QTest::mousePress(&fixture.window, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(renderFrame(fixture.window));
    nodes = painted(cell);
    // The press adds a faint dark rectangle over the full cell. It has to be the first one, so
    // that picture and grid lines stay on top of it.
    QCOMPARE(nodes.rects.first(), qMakePair(QRectF(0, 0, cellWidth, cellHeight), QColor(0, 0, 0, 20)));
    QTest::mouseRelease(&fixture.window, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(renderFrame(fixture.window));
    // After the release only the grid lines remain, so the dark rectangle is gone.
    QCOMPARE(painted(cell).rects.size(), 2);
}

// Creates each cell from QML text, which proves that its name is registered, that the type can be
// created and that row can be set as a property.
void TestJournalCells::qmlTypes()
{
    QQmlEngine engine;
    for (const QmlType &row : journalsQmlTypes())
        row.registerType(row.module, row.name);
    for (const QString &kind : allKinds()) {
        QQmlComponent component(&engine);
        // The QML is given as bytes with an empty address, so nothing is loaded from disk. The
        // value 2 is read back below to show that the binding reached the C++ property.
        component.setData(QString("import Tessarin.Models 1.0\n%1 { row: 2 }").arg(kind).toUtf8(), QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *cell = qobject_cast<CJournalCell *>(object.get());
        QVERIFY(cell);
        QCOMPARE(cell->row(), 2);
        // Derives the class name from the QML name: "EventsInfoDelegate" becomes
        // "CEventInfoDelegate". Intercom names contain "Event" but not "Events", so they only get
        // the leading "C".
        QCOMPARE(QString(cell->metaObject()->className()), "C" + QString(kind).replace("Events", "Event"));
    }
}

// Builds a whole page of each journal, 20 rows of cells side by side, and checks the picture
// twice: with the last six rows still waiting, and after their page has come.
void TestJournalCells::pixels()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("pixels are checked under Xvfb");
    // Only changes the names of the grabbed pictures, so that the two renderers do not share them.
    // The checks are the same for both.
    const bool software = qgetenv("QT_QUICK_BACKEND") == "software";
    // kinds and widths run in parallel: entry c of each describes column c, so the two lists must
    // have the same length.
    struct Journal
    {
        QString name;
        QString family;
        QStringList kinds;
        QVector<int> widths;
    };
    const QVector<Journal> journals {
        { "events", "events",
            { "EventsCameraDelegate", "EventsDoubleStringDelegate", "EventsPersonDelegate", "EventsDoubleStringDelegate",
                "EventsIconedDelegate", "EventsIconedDelegate", "EventsInfoDelegate" },
            { 35, 75, 200, 200, 100, 200, 200 } },
        { "intercom", "intercom",
            { "IntercomEventDoubleStringDelegate", "IntercomEventIconedDelegate", "IntercomEventAbonentDelegate",
                "IntercomEventDoubleStringDelegate", "IntercomEventInfoDelegate" },
            { 75, 160, 200, 200, 250 } },
        { "activity", "activity",
            { "ActivityPeriodDelegate", "ActivityOperationDelegate", "ActivityLabeleDelegate",
                "ActivityLabeleDelegate", "ActivityLabeleDelegate" },
            { 75, 200, 120, 150, 200 } },
    };
    for (const Journal &journal : journals) {
        // Declared before the model, so the model is destroyed first, as in CellFixture.
        QQuickWindow window;
        window.setColor(Qt::white);
        int total = 0;
        for (int w : journal.widths)
            total += w;
        // Exactly as large as the cells: the columns' widths added up, 1010 pixels for events, by
        // 20 rows of 35.
        window.resize(total, 20 * cellHeight);
        auto model = makeModel(journal.family);
        // 30 rows in the map, the page holding the first 14: rows 14..19 wait for theirs.
        CJournalModel::mapReply(model.get(), 1, true, headerOf(columnsFor(journal.family)), CConverter::array(30));
        CJournalModel::pageReply(model.get(), 1, true, {},
            CConverter::array(
                QVariantMap { { "data", CPeerScenario::table(sampleRows(journal.family, 14)) }, { "offset", 0 } }));
        for (int r = 0; r < 20; ++r) {
            int x = 0;
            for (int c = 0; c < journal.kinds.size(); ++c) {
                CJournalCell *cell = makeCell(journal.kinds[c], window.contentItem());
                // The events journal uses this kind twice. Column 1 keeps time over date from
                // makeCell, and column 3 gets two named fields.
                if (journal.kinds[c] == "EventsDoubleStringDelegate" && c == 3) {
                    static_cast<CEventDoubleStringDelegate *>(cell)->setFirst("channel");
                    static_cast<CEventDoubleStringDelegate *>(cell)->setSecond("device");
                }
                // Column 4 shows the direction, while column 5 keeps the type set by makeCell.
                if (journal.kinds[c] == "EventsIconedDelegate" && c == 4)
                    static_cast<CEventIconedDelegate *>(cell)->setField("direction");
                // The label cells begin at column 2, so c - 2 turns columns 2, 3 and 4 into user,
                // section and object_name.
                if (journal.kinds[c] == "ActivityLabeleDelegate")
                    cell->setProperty("field", QStringList { "user", "section", "object_name" }.value(c - 2));
                cell->setPosition(QPointF(x, r * cellHeight));
                // Replaces the default size from makeCell with the width of this column.
                cell->setSize(QSizeF(journal.widths[c], cellHeight));
                cell->setRow(r);
                attach(cell, model.get());
                x += journal.widths[c];
            }
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(renderFrame(window));
        const QImage shot = TestSupport::grab(&window, "journalcells",
            journal.name + (software ? "-software" : ""));
        QVERIFY(!shot.isNull());
        // A grid line on top of the first row, a placeholder bar in row 15,
        // dark text in the loaded rows and none in the placeholder rows.
        const int firstTextX = journal.widths[0] + 6;
        QVERIFY(TestSupport::closeTo(shot.pixel(firstTextX + 20, 0), QColor(230, 230, 230), 4));
        const QColor bar = QColor(150, 150, 150);
        // The bar's grey with alpha 40 laid over white: 105 * 40 / 255 is 16 in whole numbers, so
        // each channel comes to 239.
        const QColor barOnWhite(255 - (255 - 150) * 40 / 255, 255 - (255 - 150) * 40 / 255, 255 - (255 - 150) * 40 / 255);
        // Cell point (10, 8) in the second column of row 15. It lies inside the first placeholder
        // bar of all three kinds that can stand there.
        QVERIFY(TestSupport::closeTo(shot.pixel(journal.widths[0] + 10, 15 * cellHeight + 8), barOnWhite, 6));
        Q_UNUSED(bar)
        const QImage loaded = shot.copy(0, 0, total, 14 * cellHeight);
        // Rows 14 to 19, a strip of 6 * 35 = 210 pixels that holds only waiting cells so far.
        const QImage waiting = shot.copy(0, 14 * cellHeight, total, 6 * cellHeight);
        QVERIFY2(TestSupport::colourShare(loaded, QColor(80, 80, 80), 40) > 0.001, "no text in the loaded rows");
        // Exactly zero: not one pixel near the text colour may appear where values are still
        // missing.
        QCOMPARE(TestSupport::colourShare(waiting, QColor(80, 80, 80), 40), 0.0);

        // The page of the waiting rows: the same cells now paint them, icons
        // and texts in their own places (the software renderer draws nodes
        // added to a node it drew before).
        CJournalModel::pageReply(model.get(), 1, true, {},
            CConverter::array(QVariantMap {
                { "data", CPeerScenario::table(sampleRows(journal.family, 16, 15)) }, { "offset", 14 } }));
        // As in placeholderThenRow, no cell is told to update; the waiting ones must have asked
        // for it when the page came.
        QVERIFY(renderFrame(window));
        const QImage later = TestSupport::grab(&window, "journalcells",
            journal.name + "-paged" + (software ? "-software" : ""));
        const QImage paged = later.copy(0, 14 * cellHeight, total, 6 * cellHeight);
        QVERIFY2(TestSupport::colourShare(paged, QColor(80, 80, 80), 40) > 0.001, "no text in the paged rows");
        // The same point as before the page. It must no longer have the tint of the bar.
        QVERIFY(!TestSupport::closeTo(later.pixel(journal.widths[0] + 10, 15 * cellHeight + 8), barOnWhite, 2));
        if (journal.name == "events") {
            // Row 14 (id 15) has a camera: a dark icon in (8, 8, 16, 16) of its cell.
            const QImage camera = later.copy(8, 14 * cellHeight + 8, 16, 16);
            QVERIFY(TestSupport::colourShare(camera, QColor(80, 80, 80), 60) > 0.05);
            // Row 15 (id 16) has none: grey.
            QVERIFY(TestSupport::colourShare(later.copy(8, 15 * cellHeight + 8, 16, 16), QColor(80, 80, 80), 60) < 0.01);
        }
    }
}

// Returns the result of qExec, which is 0 when nothing failed. A QGuiApplication must already
// exist, because qExec does not create one and the tests open windows.
int runJournalCellTests(int argc, char **argv)
{
    TestJournalCells test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journalcells.moc"
