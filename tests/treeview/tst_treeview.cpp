/*
 * Checks the tree view through a fixture that puts a filled collection, a model and a view into
 * one window. The view keeps a small pool of row items, and scrolling binds these to other nodes
 * instead of moving them, so most tests ask which id a pooled row shows. The scroller holds the
 * position, the inner view the rows and the selected node, and model changes pass through to both.
 * Mouse tests show the window first; the others send events or call methods on an unshown one. The
 * last test reads grabbed pixels.
 */
#include "celementsicon.h"
#include "croundedrectangle.h"
#include "ctreedelegate.h"
#include "ctreehandle.h"
#include "ctreetext.h"
#include "ctreeview.h"
#include "ctreeviewprivate.h"
#include "cverticalscroller.h"
#include "cverticalscrollhandle.h"
#include "testsupport.h"
#include "treefixture.h"
#include "treeresources.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// The native tree view: its row pool, scrolling, selection, drags and rows.
class TestTreeView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void poolSize_data();
    void poolSize();
    void poolFollowsHeight();
    void rowsRebindAfterScroll();
    void wheelStepsFourRows();
    void shortContentShowsEmptyRows();
    void emptyModel();
    void filterAndModelProperties();
    void shrinkingContentScrollsBack();
    void pressEffectGrowsAndHides();

    void clickSelectsAndReclickStopsLoader();
    void setSelectedScrollsIntoViewAndLoads();
    void setSelectedCollapsedNodeSelectsNothing();
    void updateRemovingSelectedClearsIt();
    void selectionParams();
    void dragWithoutSelection();

    void rowIcon_data();
    void rowIcon();
    void rowGeometry();
    void rowTexts();
    void dimming_data();
    void dimming();
    void dimmedRowStaysDimmedAfterUpdate();
    void handleCollapsesBranch();
    void rowsDrawnUnderOpenGl();

private:
    // Members are destroyed in reverse order: the window goes first and takes the view with it,
    // then the owner deletes the model. The view therefore doesn't outlive the model it shows, and
    // a new member must keep this order.
    struct Tree {
        QObject owner;
        CTreeModel *model;
        QQuickWindow window;
        CTreeView *view;
        Tree(const QString &selection, const QVector<TreeRow> &rows, QSizeF size = { 300, 300 },
            bool hierarchy = false)
        {
            CDataCollection *collection = filledCollection(selection, rows, &owner);
            model = hierarchy ? new HierarchyModel(collection, &owner) : new CTreeModel(collection, &owner);
            // The view sits at the window's origin, so window points in the mouse tests are view
            // points too.
            window.resize(int(size.width()) + 20, int(size.height()) + 20);
            window.setColor(Qt::white);
            view = new CTreeView(window.contentItem());
            view->setSize(size);
            view->setModel(model);
        }
        CTreeViewPrivate *inner() const { return view->innerView(); }
        CTreeDelegate *row(int i) const { return inner()->rows().at(i); }
        // 0 stands for a row without a node; the items in these tests have ids from 1 up.
        int rowId(int i) const { return row(i)->node() ? row(i)->node()->id() : 0; }
        bool show()
        {
            window.show();
            return QTest::qWaitForWindowExposed(&window);
        }
        // One notch is 120, negative downwards. The event goes straight to the view, so the window
        // needn't be shown.
        void wheel(int delta)
        {
            QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view, &event);
        }
    };
};

void TestTreeView::initTestCase()
{
    initTreeResources();
}

void TestTreeView::poolSize_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("rows");
    // Whole rows that fit, plus one for a row cut at the edge: 300 / 30 gives 10 + 1, while 299 /
    // 30 gives 9 + 1.
    QTest::newRow("300") << 300.0 << 11;
    QTest::newRow("299") << 299.0 << 10;
    QTest::newRow("30") << 30.0 << 2;
    QTest::newRow("29") << 29.0 << 1;
}

void TestTreeView::poolSize()
{
    QFETCH(double, height);
    QFETCH(int, rows);
    QCOMPARE(treeRowPoolSize(height), rows);
    Tree tree("DistrictsNew", flatRows(50), QSizeF(200, height));
    QCOMPARE(tree.inner()->rows().size(), rows);
    for (int i = 0; i < rows; ++i) {
        QCOMPARE(tree.row(i)->y(), 30.0 * i);
        QCOMPARE(tree.row(i)->height(), 30.0);
        // The scroll bar takes the other 7 of the 200.
        QCOMPARE(tree.row(i)->width(), 193.0);
    }
}

void TestTreeView::poolFollowsHeight()
{
    Tree tree("DistrictsNew", flatRows(50), QSizeF(200, 300));
    // The pool grows from 11 rows to 21 and shrinks back to 11 with the height, and the bar
    // follows.
    tree.view->setHeight(600);
    QCOMPARE(tree.inner()->rows().size(), 21);
    tree.view->setHeight(300);
    QCOMPARE(tree.inner()->rows().size(), 11);
    QCOMPARE(tree.view->scroller()->height(), 300.0);
    QCOMPARE(tree.view->scroller()->x(), 193.0);
}

void TestTreeView::rowsRebindAfterScroll()
{
    Tree tree("DistrictsNew", flatRows(100), QSizeF(200, 300));
    QCOMPARE(tree.view->scroller()->max(), 3030.0);
    QCOMPARE(tree.rowId(0), 1);
    tree.view->scroller()->scrollTo(95);
    // Snapped to 90: the first row shows the fourth item.
    QCOMPARE(tree.inner()->rowOffset(), 90.0);
    for (int i = 0; i < 11; ++i)
        QCOMPARE(tree.rowId(i), 4 + i);
    tree.view->scroller()->scrollTo(1e9);
    // The furthest position is 3030 − 300 = 2730, which is 91 rows down, so item 92 is on top and
    // item 100 is in row 8. The spare row in the maximum leaves row 9 without a node; it hides its
    // content instead of showing an old item.
    QCOMPARE(tree.inner()->rowOffset(), 2730.0);
    QCOMPARE(tree.rowId(0), 92);
    QCOMPARE(tree.rowId(8), 100);
    QCOMPARE(tree.rowId(9), 0);
    QVERIFY(!tree.row(9)->contentItem()->isVisible());
}

void TestTreeView::wheelStepsFourRows()
{
    Tree tree("DistrictsNew", flatRows(100), QSizeF(200, 300));
    tree.wheel(-120);
    QCOMPARE(tree.inner()->rowOffset(), 120.0);
    QCOMPARE(tree.rowId(0), 5);
    tree.wheel(-120);
    QCOMPARE(tree.rowId(0), 9);
    tree.wheel(120);
    tree.wheel(120);
    // Two notches back reach the top; the third is clamped there.
    tree.wheel(120);
    QCOMPARE(tree.inner()->rowOffset(), 0.0);
    QCOMPARE(tree.rowId(0), 1);
    QWheelEvent sideways(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(tree.view, &sideways);
    QCOMPARE(tree.inner()->rowOffset(), 0.0);
}

void TestTreeView::shortContentShowsEmptyRows()
{
    Tree tree("DistrictsNew", flatRows(3), QSizeF(200, 300));
    // 3 × 30 + 30 = 120 is below the height of 300, so there is nothing to scroll. The pool still
    // has its 11 rows; those past the third item stay in place but hide content and handle.
    QCOMPARE(tree.view->scroller()->displayFrom(), 0.0);
    QVERIFY(!tree.view->scroller()->handleItem()->isVisible());
    QCOMPARE(tree.rowId(2), 3);
    QCOMPARE(tree.rowId(3), 0);
    QVERIFY(!tree.row(3)->contentItem()->isVisible());
    QVERIFY(!tree.row(3)->handleItem()->isVisible());
}

void TestTreeView::emptyModel()
{
    Tree tree("DistrictsNew", {}, QSizeF(200, 300));
    for (CTreeDelegate *row : tree.inner()->rows())
        QVERIFY(!row->contentItem()->isVisible());
    QCOMPARE(tree.view->isEmpty(), tree.model->isEmpty());
    // Without a selection the map still has its five keys, with empty strings and zeros as values.
    const QVariantMap empty{ { "type", QString() }, { "server", 0 }, { "id", 0 }, { "name", QString() },
        { "icon", QString() } };
    QCOMPARE(tree.view->selectionParams(), empty);
    // A view without a model has to answer too: it is empty and not loading.
    CTreeView bare;
    QCOMPARE(bare.filter(), QString());
    bare.setModel(nullptr);
    QVERIFY(!bare.model());
    QVERIFY(bare.isEmpty());
    QVERIFY(!bare.isLoading());
}

void TestTreeView::filterAndModelProperties()
{
    Tree tree("DistrictsNew", flatRows(30));
    QSignalSpy modelChanged(tree.view, &CTreeView::modelChanged);
    QSignalSpy filterChanged(tree.view, &CTreeView::filterChanged);
    QSignalSpy changed(tree.view, &CTreeView::changed);
    tree.view->setModel(tree.model);
    QCOMPARE(modelChanged.count(), 0);
    tree.view->setFilter("item 2");
    QCOMPARE(filterChanged.count(), 1);
    // The filter is kept in upper case, so "ITEM 2", set further down, equals the stored one and
    // gives no signal.
    QCOMPARE(tree.view->filter(), QString("ITEM 2"));
    // "Item 2" and "Item 20".."Item 29".
    QCOMPARE(tree.view->scroller()->max(), 11 * 30.0 + 30);
    QVERIFY(changed.count() > 0);
    // A new filter announces a model change as well, though the model object is the same.
    QVERIFY(modelChanged.count() > 0);
    QCOMPARE(tree.rowId(1), 20);
    tree.view->setFilter("ITEM 2");
    QCOMPARE(filterChanged.count(), 1);
}

void TestTreeView::shrinkingContentScrollsBack()
{
    Tree tree("DistrictsNew", flatRows(100), QSizeF(200, 300));
    tree.view->scroller()->scrollTo(900);
    QCOMPARE(tree.rowId(0), 31);
    // The reply replaces 100 rows by 5. The maximum falls to 5 × 30 + 30 = 180, below the height,
    // so position 900 no longer exists and the view goes back to 0.
    tree.model->collection()->applySelect(1, selectionReply(flatRows(5)));
    QCOMPARE(tree.view->scroller()->displayFrom(), 0.0);
    QCOMPARE(tree.rowId(0), 1);
    QCOMPARE(tree.rowId(5), 0);
    QVERIFY(!tree.view->scroller()->handleItem()->isVisible());
}

void TestTreeView::pressEffectGrowsAndHides()
{
    Tree tree("DistrictsNew", flatRows(5));
    QVERIFY(tree.show());
    CRoundedRectangle *effect = tree.row(1)->pressEffectItem();
    QVERIFY(!effect->isVisible());
    QTest::mousePress(&tree.window, Qt::LeftButton, Qt::NoModifier, QPoint(120, 45));
    QVERIFY(effect->isVisible());
    // A circle round the press point (x 120 in the row, 100 in the content) at mid height.
    QTRY_VERIFY(effect->width() > 20);
    // No events run between these reads, so position, size and radius belong to one step of the
    // growth.
    const QPointF centre = effect->position() + QPointF(effect->width() / 2, effect->height() / 2);
    QVERIFY(qAbs(centre.x() - 100) <= 1);
    QVERIFY(qAbs(centre.y() - 15) <= 1);
    QCOMPARE(effect->radius(), effect->width() / 2);
    // The effect ends by itself: the button is still down here.
    QTRY_VERIFY(!effect->isVisible());
    QCOMPARE(effect->width(), 0.0);
    QTest::mouseRelease(&tree.window, Qt::LeftButton, Qt::NoModifier, QPoint(120, 45));
}

void TestTreeView::clickSelectsAndReclickStopsLoader()
{
    Tree tree("DistrictsNew", flatRows(20));
    QVERIFY(tree.show());
    QSignalSpy selected(tree.view, &CTreeView::selected);
    // y 75 lies in row 2, which shows item 3. The first click selects it, starts its loader and
    // emits type, id, server and name.
    QTest::mouseClick(&tree.window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30 * 2 + 15));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0), (QList<QVariant>{ "Districts", 3, 1, "Item 3" }));
    QVERIFY(tree.row(2)->node()->isSelected());
    QVERIFY(tree.row(2)->isLoading());
    QCOMPARE(tree.row(2)->nameItem()->weight(), int(QFont::Bold));
    QCOMPARE(tree.row(1)->nameItem()->weight(), int(QFont::Normal));
    // A click on the selected row ends the loader and keeps the selection, without a second
    // signal.
    QTest::mouseClick(&tree.window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30 * 2 + 15));
    QCOMPARE(selected.count(), 1);
    QVERIFY(!tree.row(2)->isLoading());
    QVERIFY(tree.view->isSelected());
    // Another row: the old one loses its mark.
    QTest::mouseClick(&tree.window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 15));
    QCOMPARE(selected.count(), 2);
    QVERIFY(!tree.row(2)->node()->isSelected());
    QCOMPARE(tree.row(2)->nameItem()->weight(), int(QFont::Normal));
    QVERIFY(tree.row(0)->isLoading());
    tree.view->setSelectionLoading(false);
    QVERIFY(!tree.row(0)->isLoading());
}

void TestTreeView::setSelectedScrollsIntoViewAndLoads()
{
    Tree tree("DistrictsNew", flatRows(100), QSizeF(200, 300));
    QSignalSpy selected(tree.view, &CTreeView::selected);
    // Unlike a click, selecting by code emits no selected signal, and it scrolls when the row is
    // out of view.
    tree.view->setSelected(50);
    // Row position 1470 lies below the shown range: the bar scrolls to it.
    QCOMPARE(tree.view->scroller()->displayFrom(), 1470.0);
    QCOMPARE(tree.rowId(0), 50);
    QVERIFY(tree.row(0)->isLoading());
    QVERIFY(tree.row(0)->loaderItem()->isVisible());
    QVERIFY(!tree.row(0)->iconItem()->isVisible());
    QCOMPARE(selected.count(), 0);
    tree.view->setSelectionLoading(false);
    QVERIFY(!tree.row(0)->isLoading());
    // Selecting the same item again doesn't restart a loader that has ended.
    tree.view->setSelected(50);
    QVERIFY(tree.view->isSelected());
    QVERIFY(!tree.row(0)->isLoading());
    // A node inside the shown range does not scroll.
    tree.view->setSelected("Districts", 52);
    // Item 52 starts at 51 × 30 = 1530, inside the shown 1470 to 1770, and is found in row 2.
    QCOMPARE(tree.view->scroller()->displayFrom(), 1470.0);
    QVERIFY(tree.row(2)->isLoading());
    QVERIFY(!tree.row(0)->node()->isSelected());
    // Another type than the model's: nothing.
    tree.view->setSelected("Persons", 10);
    QCOMPARE(tree.inner()->selectedNode()->id(), 52);
    // While the view isn't selectable, the call is ignored and the earlier selection stays.
    tree.view->setSelectable(false);
    tree.view->setSelected(10);
    QCOMPARE(tree.inner()->selectedNode()->id(), 52);
}

void TestTreeView::setSelectedCollapsedNodeSelectsNothing()
{
    QVector<TreeRow> rows{ { 1, "Building", "", 0, { 0, 0, 0, 0 } }, { 2, "Entrance", "", 1, { 0, 0, 0, 0 } } };
    Tree tree("DistrictsNew", rows, QSizeF(200, 300), true);
    tree.model->collapse(tree.model->node("Districts", 1));
    // Item 2 is under the collapsed item 1, so it has no row that could be selected or scrolled
    // to.
    tree.view->setSelected(2);
    QVERIFY(!tree.view->isSelected());
    QCOMPARE(tree.view->scroller()->displayFrom(), 0.0);
}

void TestTreeView::updateRemovingSelectedClearsIt()
{
    Tree tree("DistrictsNew", flatRows(10));
    tree.view->setSelected(4);
    QVERIFY(tree.inner()->isSelectionLoading());
    // The reply no longer has item 4. The view must drop both the node and the loading state, or
    // it would go on pointing to a node that has left the model.
    tree.model->collection()->applySelect(1, selectionReply(flatRows(3)));
    QVERIFY(!tree.inner()->selectedNode());
    QVERIFY(!tree.inner()->isSelectionLoading());
    QCOMPARE(tree.view->selectionParams().value("id").toInt(), 0);
    // A rebuild that keeps the item finds it again.
    tree.view->setSelected(2);
    tree.model->update();
    QCOMPARE(tree.inner()->selectedNode()->id(), 2);
    QVERIFY(tree.inner()->selectedNode()->isSelected());
}

void TestTreeView::selectionParams()
{
    QVector<TreeRow> rows{ { 7, "Ivanova", "", 0, { 2, 0, 0, 0 } }, { 8, "Petrov", "", 0, { 0, 0, 0, 0 } } };
    Tree tree("PersonsNew", rows);
    tree.view->setSelected(7);
    const QVariantMap params = tree.view->selectionParams();
    QCOMPARE(params.value("type").toString(), QString("Persons"));
    QCOMPARE(params.value("server").toInt(), 1);
    QCOMPARE(params.value("id").toInt(), 7);
    QCOMPARE(params.value("name").toString(), QString("Ivanova"));
    // Built from the type and flag 0, which is 2 for this item. The path has no leading colon,
    // unlike the icon source of a row.
    QCOMPARE(params.value("icon").toString(), QString("/Images/Icons/White/Persons_2.svg"));
    QCOMPARE(tree.view->nextParams().value("id").toInt(), 8);
    tree.view->setSelected(8);
    // Item 8 is in the last row, so nothing follows it and the id is 0.
    QCOMPARE(tree.view->nextParams().value("id").toInt(), 0);
}

void TestTreeView::dragWithoutSelection()
{
    Tree tree("DistrictsNew", flatRows(5));
    tree.view->setSelectable(false);
    QVERIFY(tree.show());
    QSignalSpy begun(tree.view, &CTreeView::dragBegined);
    QSignalSpy movedSpy(tree.view, &CTreeView::dragMoved);
    QSignalSpy finished(tree.view, &CTreeView::dragFinished);
    QSignalSpy selected(tree.view, &CTreeView::selected);
    const QPoint press(100, 30 + 12);
    QTest::mousePress(&tree.window, Qt::LeftButton, Qt::NoModifier, press);
    // A press alone isn't a drag; the first move, here by one pixel, begins it.
    QCOMPARE(begun.count(), 0);
    QTest::mouseMove(&tree.window, press + QPoint(1, 0));
    QCOMPARE(begun.count(), 1);
    // The row's top-left corner on the screen, moved by the pointer.
    const QPoint rowCorner = tree.window.mapToGlobal(QPoint(0, 30)) + QPoint(1, 0);
    const QList<QVariant> start = begun.at(0);
    QCOMPARE(start.at(0).toString(), QString("Districts"));
    QCOMPARE(start.at(1).toInt(), 2);
    QCOMPARE(start.at(2).toInt(), 1);
    QCOMPARE(start.at(3).toString(), QString("Item 2"));
    QCOMPARE(start.at(4).toPoint(), rowCorner);
    QCOMPARE(start.at(5).toString(), QString(":/Images/Icons/White/Districts_0.svg"));
    QCOMPARE(start.at(6).toString(), QString("#cdcbc6"));
    QTest::mouseMove(&tree.window, press + QPoint(5, 7));
    // The move that began the drag isn't reported as dragMoved, so the count is 1 after two moves.
    QCOMPARE(movedSpy.count(), 1);
    QTest::mouseRelease(&tree.window, Qt::LeftButton, Qt::NoModifier, press + QPoint(5, 7));
    QCOMPARE(finished.count(), 1);
    // The row's corner (0, 30) plus the whole path of (5, 7): the distance between pointer and
    // corner is kept during the drag.
    QCOMPARE(finished.at(0).at(0).toPoint(), tree.window.mapToGlobal(QPoint(5, 37)));
    QCOMPARE(selected.count(), 0);
    QVERIFY(!tree.inner()->selectedNode());
}

// For Persons, flag 0 picks the figure, with 9 falling back to the male one, and flag 1 = 2 adds
// Exchange. These files have their own colours, so the tint is empty and colorName alone carries
// the colour. Other types use a white file named by type and flag 0, tinted by flag 1: 0, 1 and 2
// have a colour each, while 3 and 7 share one.
void TestTreeView::rowIcon_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("flag0");
    QTest::addColumn<int>("flag1");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("tint");
    QTest::addColumn<QString>("colorName");
    QTest::newRow("male") << "Persons" << 0 << 0 << ":/Images/Icons/Green/Male.svg" << "" << "#6bc57f";
    QTest::newRow("female") << "Persons" << 2 << 1 << ":/Images/Icons/Green/Female.svg" << "" << "#6bc57f";
    QTest::newRow("male superuser") << "Persons" << 3 << 0 << ":/Images/Icons/Green/MaleSuperuser.svg" << ""
                                    << "#6bc57f";
    QTest::newRow("female superuser exchange")
        << "Persons" << 4 << 2 << ":/Images/Icons/Green/FemaleSuperuserExchange.svg" << "" << "#ee7e4e";
    QTest::newRow("unknown sex is male") << "Persons" << 9 << 0 << ":/Images/Icons/Green/Male.svg" << ""
                                         << "#6bc57f";
    QTest::newRow("district 3, flag 0") << "Districts" << 3 << 0 << ":/Images/Icons/White/Districts_3.svg"
                                        << "#cdcbc6" << "#cdcbc6";
    QTest::newRow("flag 1 = 1") << "Districts" << 0 << 1 << ":/Images/Icons/White/Districts_0.svg" << "#6bc57f"
                                << "#6bc57f";
    QTest::newRow("flag 1 = 2") << "Districts" << 0 << 2 << ":/Images/Icons/White/Districts_0.svg" << "#ee7e4e"
                                << "#ee7e4e";
    QTest::newRow("flag 1 = 3") << "Districts" << 0 << 3 << ":/Images/Icons/White/Districts_0.svg" << "#77848c"
                                << "#77848c";
    QTest::newRow("flag 1 = 7") << "Districts" << 1 << 7 << ":/Images/Icons/White/Districts_1.svg" << "#77848c"
                                << "#77848c";
    QTest::newRow("persons in lower case is another type")
        << "persons" << 2 << 0 << ":/Images/Icons/White/persons_2.svg" << "#cdcbc6" << "#cdcbc6";
}

void TestTreeView::rowIcon()
{
    QFETCH(QString, type);
    QFETCH(int, flag0);
    QFETCH(int, flag1);
    QFETCH(QString, source);
    QFETCH(QString, tint);
    QFETCH(QString, colorName);
    const TreeRowIcon icon = treeRowIcon(type, flag0, flag1);
    QCOMPARE(icon.source, source);
    // name() of an invalid colour is "#000000", so a missing tint has to be turned into an empty
    // string by hand.
    QCOMPARE(icon.tint.isValid() ? icon.tint.name() : QString(), tint);
    QCOMPARE(icon.colorName, colorName);
}

void TestTreeView::rowGeometry()
{
    QVector<TreeRow> rows{ { 1, "Town", "", 0, { 0, 0, 0, 0 } }, { 2, "Street", "", 1, { 0, 0, 0, 0 } },
        { 3, "Building", "", 2, { 0, 0, 0, 0 } }, { 4, "Entrance", "", 3, { 0, 0, 0, 0 } } };
    Tree tree("DistrictsNew", rows, QSizeF(300, 300), true);
    // A level indents by 20 and the handle takes 20 more. At level 2 the handle is at 40 and the
    // content at 60, with the icon 4 and the name 30 further in. The content gets the rest of the
    // 293 left beside the bar.
    CTreeDelegate *row = tree.row(2);
    QCOMPARE(row->node()->level(), 2);
    QVERIFY(row->handleItem()->isVisible());
    QCOMPARE(row->handleItem()->x(), 40.0);
    QCOMPARE(row->mapFromItem(row->iconItem(), QPointF()).x(), 64.0);
    QCOMPARE(row->mapFromItem(row->nameItem(), QPointF()).x(), 90.0);
    QCOMPARE(row->contentItem()->width(), 293.0 - 60.0);
    // The innermost row has no branch to open, so its handle is hidden, but the content keeps that
    // space: 3 × 20 + 20 = 80.
    QVERIFY(!tree.row(3)->handleItem()->isVisible());
    QCOMPARE(tree.row(3)->contentItem()->x(), 80.0);
}

void TestTreeView::rowTexts()
{
    QVector<TreeRow> rows{ { 1, "Alpha", "", 0, { 0, 0, 0, 0 } }, { 2, "Beta", "second line", 0, { 0, 0, 0, 0 } } };
    Tree tree("DistrictsNew", rows);
    // A name alone sits at 8; with a description it moves up to 3 to leave room for the second
    // line at 15.
    QCOMPARE(tree.row(0)->nameItem()->y(), 8.0);
    QVERIFY(!tree.row(0)->descriptionItem()->isVisible());
    QCOMPARE(tree.row(1)->nameItem()->y(), 3.0);
    QCOMPARE(tree.row(1)->descriptionItem()->y(), 15.0);
    QVERIFY(tree.row(1)->descriptionItem()->isVisible());
    QCOMPARE(tree.row(1)->descriptionItem()->text(), QString("second line"));
    tree.row(0)->node()->setCountIsVisible(true);
    for (int i = 0; i < 12; ++i)
        tree.row(0)->node()->appendItemsCount();
    // updateData() takes the node's new count into the row's text.
    tree.row(0)->updateData();
    QCOMPARE(tree.row(0)->nameItem()->text(), QString("Alpha (12)"));
}

// A row dims when its fourth flag is set and the archive is shown; either alone isn't enough. The
// third flag doesn't dim, and a list of three flags has no fourth one and counts as clear.
void TestTreeView::dimming_data()
{
    QTest::addColumn<QVector<quint8>>("flags");
    QTest::addColumn<bool>("archiveShown");
    QTest::addColumn<bool>("dimmed");
    QTest::newRow("flag 3, archive hidden") << QVector<quint8>{ 0, 0, 0, 1 } << false << false;
    QTest::newRow("flag 3, archive shown") << QVector<quint8>{ 0, 0, 0, 1 } << true << true;
    QTest::newRow("archived, flag 3 clear") << QVector<quint8>{ 0, 0, 1, 0 } << true << false;
    QTest::newRow("three flags only") << QVector<quint8>{ 0, 0, 1 } << true << false;
}

void TestTreeView::dimming()
{
    QFETCH(QVector<quint8>, flags);
    QFETCH(bool, archiveShown);
    QFETCH(bool, dimmed);
    Tree tree("DistrictsNew", { { 1, "Old", "", 0, flags } });
    tree.model->viewArchive(archiveShown);
    CTreeDelegate *row = tree.row(0);
    QVERIFY(row->node());
    QCOMPARE(row->isDimmed(), dimmed);
    const qreal opacity = dimmed ? 0.5 : 1.0;
    QCOMPARE(row->iconItem()->opacity(), opacity);
    QCOMPARE(row->nameItem()->opacity(), opacity);
    QCOMPARE(row->descriptionItem()->opacity(), opacity);
}

void TestTreeView::dimmedRowStaysDimmedAfterUpdate()
{
    Tree tree("DistrictsNew", { { 1, "Old", "", 0, { 0, 0, 0, 1 } } });
    tree.model->viewArchive(true);
    QVERIFY(tree.row(0)->isDimmed());
    // A pushed update carries three flags: the fourth, which dims, stays.
    tree.model->collection()->receivedEvent(1, "Districts",
        { { "operation", "update" }, { "id", 1 }, { "name", "Older" }, { "flags", "010" }, { "parent_id", 0 } });
    // The update may be applied later than the call. The new name proves that it has arrived;
    // without this wait the dimming checks could pass on the old state.
    QTRY_COMPARE(tree.row(0)->nameItem()->text(), QString("Older"));
    QVERIFY(tree.row(0)->isDimmed());
    QCOMPARE(tree.row(0)->nameItem()->opacity(), 0.5);
}

void TestTreeView::handleCollapsesBranch()
{
    QVector<TreeRow> rows{ { 1, "Building", "", 0, { 0, 0, 0, 0 } }, { 2, "Entrance 1", "", 1, { 0, 0, 0, 0 } },
        { 3, "Entrance 2", "", 1, { 0, 0, 0, 0 } }, { 4, "Yard", "", 0, { 0, 0, 0, 0 } } };
    Tree tree("DistrictsNew", rows, QSizeF(300, 300), true);
    QVERIFY(tree.show());
    QCOMPARE(tree.rowId(1), 2);
    // The file names tell the state of the branch: expand.svg while it is open, collapse.svg once
    // it is closed.
    QCOMPARE(tree.row(0)->handleItem()->imageItem()->source(), QString("qrc:/Images/Icons/Controls/expand.svg"));
    QTest::mouseClick(&tree.window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 15));
    // Both entrances leave the rows, so item 4 moves up to row 1 and the maximum becomes 2 × 30 +
    // 30 = 90.
    QCOMPARE(tree.rowId(1), 4);
    QVERIFY(!tree.row(0)->handleItem()->isExpanded());
    QCOMPARE(tree.row(0)->handleItem()->imageItem()->source(), QString("qrc:/Images/Icons/Controls/collapse.svg"));
    QCOMPARE(tree.view->scroller()->max(), 90.0);
    QTest::mouseClick(&tree.window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 15));
    QCOMPARE(tree.rowId(1), 2);
}

void TestTreeView::rowsDrawnUnderOpenGl()
{
    QVector<TreeRow> rows{ { 1, "Districts one", "", 0, { 0, 1, 0, 0 } },
        { 2, "Archived", "", 0, { 0, 1, 0, 1 } } };
    Tree tree("DistrictsNew", rows, QSizeF(300, 120));
    tree.model->viewArchive(true);
    tree.view->setSelected(1);
    // A running loader would hide the icon whose pixel is read below.
    tree.view->setSelectionLoading(false);
    QVERIFY(tree.show());
    QImage shot;
    // The window is grabbed again until the tint appears, as the icon may not be in the first
    // picture. x is 20 for the handle, 4 for the gap and 11 into the icon.
    QTRY_VERIFY((shot = TestSupport::grab(&tree.window, "treeview", "tree-rows")).width() > 0
        && TestSupport::closeTo(shot.pixel(20 + 4 + 11, 4 + 11), QColor("#6bc57f"), 3));
    // The dimmed row's icon: the tint at half opacity over white.
    const QColor half(0xb5, 0xe2, 0xbf);
    // Half way between tint and white: for red, (0x6b + 0xff) / 2 = (107 + 255) / 2 = 181, which
    // is 0xb5.
    QVERIFY(TestSupport::closeTo(shot.pixel(20 + 4 + 11, 30 + 4 + 11), half, 4));
    // Name ink of the first row (grey text) between x 50 and 150.
    const QImage nameBand = shot.copy(50, 8, 100, 15);
    // Thin letters cover little of the band, so a share above 2 % is enough to show that text was
    // drawn.
    QVERIFY(TestSupport::colourShare(nameBand, QColor("#808080"), 40) > 0.02);
}

int runTreeViewTests(int argc, char **argv)
{
    TestTreeView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_treeview.moc"
