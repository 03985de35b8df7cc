/*
 * Drives a grid of on and off cells with simulated mouse drags and compares the mask it reports.
 * The mask is a flat JSON array stored row by row, each row padded to a multiple of 8 entries, so
 * cell (row, column) of the 10 × 10 default is entry row * 16 + column. MeshWindow holds the
 * window and turns cells into window points; a test has to call its show before it drags. Other
 * tests give masks directly to an item that has no window.
 */
#include "cvideoplayermesh.h"
#include "schedulegrab.h"

#include <QJsonArray>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using Cells = QList<QPair<int, int>>;

namespace {

// The indexes of the true entries of a mask.
QList<int> onEntries(const QJsonArray &mask)
{
    QList<int> on;
    for (int i = 0; i < mask.size(); ++i) {
        // toBool gives false for anything that is not a JSON boolean, so a 1 or a "true" does not
        // count as on.
        if (mask.at(i).toBool())
            on.append(i);
    }
    return on;
}

// Both ends are included: range(16, 19) is 16, 17, 18, 19.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int i = from; i <= to; ++i)
        values.append(i);
    return values;
}

bool allBooleans(const QJsonArray &mask)
{
    // onEntries would take a number or a null for off, so the type of the entries is checked here.
    for (const QJsonValue &value : mask) {
        if (!value.isBool())
            return false;
    }
    return true;
}

// A 480 × 320 mesh (cells 48 × 32) at (10, 10) of a window.
struct MeshWindow
{
    MeshWindow()
    {
        window.resize(500, 340);
        window.setColor(Qt::black);
        mesh = new CVideoPlayerMesh(window.contentItem());
        mesh->setPosition(QPointF(10, 10));
        mesh->setSize(QSizeF(480, 320));
    }
    // Waits until the window is exposed, since the mouse events of drag need a window that is up.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // The window point inside cell (row, column), `dx`, `dy` from its top-left.
    QPoint cell(int row, int column, int dx = 5, int dy = 5) const
    {
        // With the default offset, cell (1, 2) is x 10 + 96 + 5 = 111 and y 10 + 32 + 5 = 47.
        return QPoint(10 + column * 48 + dx, 10 + row * 32 + dy);
    }
    // An empty path is a press and a release on the same point, with no move between.
    void drag(Qt::MouseButton button, QPoint from, const QList<QPoint> &path)
    {
        QTest::mousePress(&window, button, Qt::NoModifier, from);
        for (const QPoint &point : path)
            QTest::mouseMove(&window, point);
        QTest::mouseRelease(&window, button, Qt::NoModifier, path.isEmpty() ? from : path.last());
    }
    QQuickWindow window;
    CVideoPlayerMesh *mesh = nullptr;
};

} // namespace

class TestMesh : public QObject
{
    Q_OBJECT
private slots:
    void maskIsEmptyBeforeAnyDrag();
    void dragSwitchesTheCoveredBlock();
    void dragBackRestoresTheCellsOutside();
    void rightDragSwitchesOff();
    void clickTouchesOneCell();
    void touchingEdgeDoesNotCount();
    void maskIsRead_data();
    void maskIsRead();
    void paddingFollowsTheColumns_data();
    void paddingFollowsTheColumns();
    void columnChangeKeepsTheMaskUntilTheNextDrag();
    void equalMaskEmitsNothing();
    void cellsAreDrawn();
};

void TestMesh::maskIsEmptyBeforeAnyDrag()
{
    CVideoPlayerMesh mesh;
    QCOMPARE(mesh.rowCount(), 10);
    QCOMPARE(mesh.columnCount(), 10);
    QVERIFY(mesh.mask().isEmpty());
    QSignalSpy changed(&mesh, &CVideoPlayerMesh::maskChanged);
    mesh.clear();
    // clear signals although no cell was on: the mask goes from no entries to 10 rows of 16, all
    // false.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(mesh.mask().size(), 160);
    QVERIFY(allBooleans(mesh.mask()));
    QVERIFY(onEntries(mesh.mask()).isEmpty());
}

void TestMesh::dragSwitchesTheCoveredBlock()
{
    MeshWindow view;
    QVERIFY(view.show());
    QSignalSpy changed(view.mesh, &CVideoPlayerMesh::maskChanged);
    view.drag(Qt::LeftButton, view.cell(0, 0), {view.cell(1, 2), view.cell(2, 3)});
    QCOMPARE(onEntries(view.mesh->mask()), range(0, 3) + range(16, 19) + range(32, 35));
    QCOMPARE(view.mesh->mask().size(), 160);
    QVERIFY(allBooleans(view.mesh->mask()));
    // One change for the press and one for each move; the release adds none.
    QCOMPARE(changed.count(), 3);
    QVERIFY(view.mesh->isOn(2, 3));
    QVERIFY(!view.mesh->isOn(3, 3));
}

void TestMesh::dragBackRestoresTheCellsOutside()
{
    MeshWindow view;
    QVERIFY(view.show());
    // Marks a cell before the drag under test, to show that a shrinking rectangle leaves earlier
    // cells alone.
    view.drag(Qt::LeftButton, view.cell(9, 9), {});
    // Out to a large rectangle, back to the one cell (0, 0).
    view.drag(Qt::LeftButton, view.cell(0, 0), {view.cell(6, 7), view.cell(0, 0, 10, 10)});
    QCOMPARE(onEntries(view.mesh->mask()), QList<int>({0, 9 * 16 + 9}));
}

void TestMesh::rightDragSwitchesOff()
{
    MeshWindow view;
    QVERIFY(view.show());
    view.drag(Qt::LeftButton, view.cell(0, 0), {view.cell(0, 5)});
    QCOMPARE(onEntries(view.mesh->mask()), range(0, 5));
    // Over cells 3..5 that are on and 6..8 that are off.
    view.drag(Qt::RightButton, view.cell(0, 3), {view.cell(1, 8)});
    // Cells 6 to 8 and row 1 were off and stay off, so the right button clears and does not
    // toggle.
    QCOMPARE(onEntries(view.mesh->mask()), range(0, 2));
}

void TestMesh::clickTouchesOneCell()
{
    MeshWindow view;
    QVERIFY(view.show());
    view.drag(Qt::LeftButton, view.cell(4, 6, 20, 20), {});
    QCOMPARE(onEntries(view.mesh->mask()), QList<int>({4 * 16 + 6}));
}

void TestMesh::touchingEdgeDoesNotCount()
{
    MeshWindow view;
    QVERIFY(view.show());
    // From the top-left corner of cell (1, 1) to a point inside cell (2, 2): the
    // cells left of and above (1, 1) only touch the rectangle.
    view.drag(Qt::LeftButton, view.cell(1, 1, 0, 0), {view.cell(2, 2)});
    // Rows and columns 1 and 2 remain, for instance 2 * 16 + 1 = 33.
    QCOMPARE(onEntries(view.mesh->mask()), QList<int>({17, 18, 33, 34}));
}

void TestMesh::maskIsRead_data()
{
    QTest::addColumn<QJsonArray>("mask");
    QTest::addColumn<Cells>("on");
    // Entries 0 to 9 fill row 0, 10 to 15 are padding, and 16 to 19 are the first four cells of
    // row 1.
    QJsonArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.append(true);
    QTest::newRow("20 entries") << twenty
        << Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9},
               {1, 0}, {1, 1}, {1, 2}, {1, 3}});
    QTest::newRow("1 is not true") << QJsonArray{1, true, "true", 1.0}
        << Cells({{0, 1}});
    // The padding entries are true, and so is entry 153, which is cell (9, 9).
    QJsonArray padded;
    for (int i = 0; i < 160; ++i)
        padded.append(i % 16 >= 10 || i == 16 * 9 + 9);
    QTest::newRow("padding is not read") << padded << Cells({{9, 9}});
    QTest::newRow("empty") << QJsonArray() << Cells();
}

void TestMesh::maskIsRead()
{
    QFETCH(QJsonArray, mask);
    QFETCH(Cells, on);
    CVideoPlayerMesh mesh;
    // Starts from a full mask, so the empty test row also has something to replace.
    mesh.clear();
    mesh.setMask(mask);
    // The mask comes back as it was given, even when it is short or holds other types.
    QCOMPARE(mesh.mask(), mask);
    Cells seen;
    // Runs past the 10 × 10 cells, where isOn has to answer false.
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) {
            if (mesh.isOn(r, c))
                seen.append({r, c});
        }
    }
    QCOMPARE(seen, on);
}

void TestMesh::paddingFollowsTheColumns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rowLength");
    QTest::newRow("8 unpadded") << 8 << 8;
    QTest::newRow("10 to 16") << 10 << 16;
    QTest::newRow("17 to 24") << 17 << 24;
    QTest::newRow("1 to 8") << 1 << 8;
    QTest::newRow("0 empty") << 0 << 0;
}

void TestMesh::paddingFollowsTheColumns()
{
    QFETCH(int, columns);
    QFETCH(int, rowLength);
    CVideoPlayerMesh mesh;
    mesh.setRowCount(3);
    mesh.setColumnCount(columns);
    // This length matches none of the expected sizes, so the size checked below comes from clear.
    mesh.setMask(QJsonArray{true, true, true, true, true, true, true, true, true, true, true, true, true, true,
        true, true, true, true, true, true, true, true, true, true, true});
    mesh.clear();
    QCOMPARE(mesh.mask().size(), 3 * rowLength);
    QCOMPARE(meshPaddedRow(columns), rowLength);
}

void TestMesh::columnChangeKeepsTheMaskUntilTheNextDrag()
{
    MeshWindow view;
    QVERIFY(view.show());
    view.mesh->clear();
    QSignalSpy columns(view.mesh, &CVideoPlayerMesh::columnCountChanged);
    view.mesh->setColumnCount(12);
    view.mesh->setColumnCount(12);
    QCOMPARE(columns.count(), 1);
    QCOMPARE(view.mesh->mask().size(), 160);
    // Cells are now 40 px wide: (0, 11) is the last column.
    view.drag(Qt::LeftButton, QPoint(10 + 11 * 40 + 5, 15), {});
    // 12 columns still pad to 16, so the size stays 160 even after the drag; 17 columns pad to 24
    // and give 240.
    QCOMPARE(view.mesh->mask().size(), 160);
    QCOMPARE(onEntries(view.mesh->mask()), QList<int>({11}));
    view.mesh->setColumnCount(17);
    view.drag(Qt::LeftButton, QPoint(12, 15), {});
    QCOMPARE(view.mesh->mask().size(), 240);
}

void TestMesh::equalMaskEmitsNothing()
{
    CVideoPlayerMesh mesh;
    QSignalSpy changed(&mesh, &CVideoPlayerMesh::maskChanged);
    // A new mesh has an empty mask, so this is no change.
    mesh.setMask(QJsonArray());
    QCOMPARE(changed.count(), 0);
    mesh.setMask(QJsonArray{true});
    mesh.setMask(QJsonArray{true});
    QCOMPARE(changed.count(), 1);
}

void TestMesh::cellsAreDrawn()
{
    MeshWindow view;
    QVERIFY(view.show());
    view.drag(Qt::LeftButton, view.cell(0, 0), {});
    const QImage shot = grabbed(&view.window, "mesh");
    if (shot.isNull())
        QSKIP("this platform grabs no window");
    // "#A06BC57F" over black, the off grey at alpha 50, the 1-px gap.
    const QColor on(0x6B * 0xA0 / 255, 0xC5 * 0xA0 / 255, 0x7F * 0xA0 / 255);
    const QColor off(240 * 50 / 255, 240 * 50 / 255, 240 * 50 / 255);
    QVERIFY(TestSupport::closeTo(shot.pixel(view.cell(0, 0, 20, 20)), on, 6));
    QVERIFY(TestSupport::closeTo(shot.pixel(view.cell(5, 5, 20, 20)), off, 6));
    // Offset 47 is the last pixel column of a 48 px cell, which belongs to the gap.
    QVERIFY(TestSupport::closeTo(shot.pixel(view.cell(5, 5, 47, 20)), Qt::black, 6));
}

int runMeshTests(int argc, char **argv)
{
    TestMesh test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mesh.moc"
