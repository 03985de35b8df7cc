/*
 * Drives the selection dialog with mouse and key events and checks the result it holds, when it
 * signals a change and where it is placed. initTestCase builds one collection and one tree model,
 * which the tests share. openPage shows a fresh dialog with the QML page over that model, and the
 * test that asked for it deletes the dialog when done. The tests of the result map and the
 * geometry need no page.
 */
#include "cdatacollection.h"
#include "cpeercollections.h"
#include "cselectiondialog.h"
#include "ctreemodel.h"
#include "ctreeview.h"
#include "qmlkitresources.h"
#include "testsupport.h"
#include "treeresources.h"
#include "qmltype.h"

#include <QHBoxLayout>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// The selection dialog and its advanced page over a collection's tree, hosted
// the way the object provider hosts them.
class TestSelectionDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsWithIdZero();
    void setResultSignalsOnlyChanges();
    void centresOnArea_data();
    void centresOnArea();
    void placedOnItsScreen();
    void closedWithoutChoiceKeepsIdZero();
    void searchFiltersOnceAfterTyping();
    void searchAndClearButtons();
    void choosingARowFillsResultAndCloses();

private:
    // Plain pointers into one open dialog. The dialog owns the widget, and with it the page, so
    // none of them may be used once the dialog is deleted.
    struct Page
    {
        CSelectionDialog *dialog = nullptr;
        QQuickWidget *widget = nullptr;
        // Null when the page did not load or has no object named "tree"; the tests check it before
        // going on.
        CTreeView *tree = nullptr;
        QQuickItem *root = nullptr;
    };
    Page openPage();
    void typeIntoSearch(const Page &page, const QString &text);

    CDataCollection *collection = nullptr;
    CTreeModel *model = nullptr;
};

void TestSelectionDialog::initTestCase()
{
    initQmlKitResources();
    initTreeResources();
    // As the object provider does for the models it hands to pages.
    qRegisterMetaType<CTreeModel *>();
    // The types must be registered before openPage loads the page, because QML resolves them while
    // loading.
    for (const QmlType &type : treeQmlTypes())
        type.registerType(type.module, type.name);
    collection = new CDataCollection(QStringLiteral("DistrictsNew"), this);
    collection->onServerConnected(1);
    QVector<CPeerCollections::Record> rows;
    // The id is the row count before the append plus one: North 1, South 2, Harbour 3, Northern
    // pier 4. The test that chooses a row relies on South having id 2.
    for (const char *name : { "North", "South", "Harbour", "Northern pier" })
        rows.append({ rows.size() + 1, QString::fromLatin1(name), QString(), 0, { 0, 0, 0, 0 } });
    collection->applySelect(1, CPeerCollections::body(rows));
    model = new CTreeModel(collection, this);
}

TestSelectionDialog::Page TestSelectionDialog::openPage()
{
    Page page;
    page.dialog = new CSelectionDialog(nullptr);
    auto *layout = new QHBoxLayout(page.dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    page.widget = new QQuickWidget(page.dialog);
    page.widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // Both context properties are set before setSource, so the page's bindings find them on their
    // first evaluation.
    page.widget->rootContext()->setContextProperty(QStringLiteral("dialog"), page.dialog);
    page.widget->rootContext()->setContextProperty(QStringLiteral("treeModel"), model);
    page.widget->setSource(QUrl(QStringLiteral("qrc:/Dialogs/AdvancedSelectView.qml")));
    layout->addWidget(page.widget);
    page.root = page.widget->rootObject();
    if (page.root)
        page.tree = page.root->findChild<CTreeView *>(QStringLiteral("tree"));
    page.dialog->resize(640, 480);
    page.dialog->show();
    // QVERIFY returns without a value and cannot be used in a function that returns a Page, so a
    // missing exposure is only logged.
    if (!QTest::qWaitForWindowExposed(page.dialog))
        qWarning() << "the selection dialog was not exposed";
    return page;
}

void TestSelectionDialog::typeIntoSearch(const Page &page, const QString &text)
{
    auto *search = page.root->findChild<QQuickItem *>(QStringLiteral("search"));
    QVERIFY(search);
    // A click into the search line, as the operator starts typing.
    page.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.dialog));
    // The widget shows the scene from its top left corner, so scene coordinates serve as widget
    // coordinates for the click. The click must come first, as the keys go to the item with the
    // focus.
    const QPointF centre = search->mapToScene(QPointF(search->width() / 2, search->height() / 2));
    QTest::mouseClick(page.widget, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTest::keyClicks(page.widget, text);
    QCOMPARE(search->property("inputText").toString(), text);
}

void TestSelectionDialog::startsWithIdZero()
{
    CSelectionDialog dialog(nullptr, Qt::Dialog);
    // The whole map is compared, so an additional key would fail as well.
    QCOMPARE(dialog.result(), (QVariantMap{ { "id", 0 } }));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(dialog.windowFlags() & Qt::Dialog);
}

void TestSelectionDialog::setResultSignalsOnlyChanges()
{
    CSelectionDialog dialog;
    QSignalSpy changed(&dialog, &CSelectionDialog::resultChanged);
    // Equal to the starting result, hence no signal.
    dialog.setResult({ { "id", 0 } });
    QCOMPARE(changed.count(), 0);
    const QVariantMap chosen{ { "type", "Persons" }, { "server", 1 }, { "id", 7 }, { "name", "Ivanov" } };
    dialog.setResult(chosen);
    QCOMPARE(changed.count(), 1);
    dialog.setResult(chosen);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dialog.result(), chosen);
    // An empty map differs from one with an id, so clearing counts as a change.
    dialog.setResult(QVariantMap());
    QCOMPARE(changed.count(), 2);
}

void TestSelectionDialog::centresOnArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");
    // left = (l + r) / 2 - (w - 1) / 2 with r = l + width - 1, the same for the top.
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QSize(640, 540) << QPoint(959 - 319, 539 - 269);
    // One pixel more in each direction moves the corner to 639, 269.
    QTest::newRow("odd width") << QRect(0, 0, 1920, 1080) << QSize(641, 541) << QPoint(959 - 320, 539 - 270);
    // The area's offset counts: right is 1920 + 1280 - 1 = 3199 and the middle 2559, bottom is 30
    // + 994 - 1 = 1023 and the middle 526, so the corner is 2240, 257.
    QTest::newRow("second screen under a panel") << QRect(1920, 30, 1280, 994) << QSize(640, 540)
                                                 << QPoint(2559 - 319, 526 - 269);
}

void TestSelectionDialog::centresOnArea()
{
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(QPoint, topLeft);
    QCOMPARE(::centredOnArea(available, size), QRect(topLeft, size));
}

void TestSelectionDialog::placedOnItsScreen()
{
    CSelectionDialog dialog;
    dialog.resize(640, 300);
    // The argument becomes the height in place of 300, while the width stays; the position is
    // worked out from the new size.
    dialog.placeOnScreen(540);
    QCOMPARE(dialog.height(), 540);
    QCOMPARE(dialog.width(), 640);
    QCOMPARE(dialog.geometry(), ::centredOnArea(dialog.screen()->availableGeometry(), QSize(640, 540)));
}

void TestSelectionDialog::closedWithoutChoiceKeepsIdZero()
{
    Page page = openPage();
    QVERIFY(page.tree);
    page.dialog->close();
    // Read after close(), so the dialog has to outlive its closing; the test deletes it itself.
    QCOMPARE(page.dialog->result(), (QVariantMap{ { "id", 0 } }));
    delete page.dialog;
}

void TestSelectionDialog::searchFiltersOnceAfterTyping()
{
    Page page = openPage();
    QVERIFY(page.tree);
    // Watching starts before the first key, so a filter change during the typing would be counted
    // too.
    QSignalSpy filtered(page.tree, &CTreeView::filterChanged);
    typeIntoSearch(page, QStringLiteral("nor"));
    auto *timer = page.root->property("searchTimer").value<QObject *>();
    QVERIFY(timer);
    QCOMPARE(timer->property("interval").toInt(), 500);
    // Nothing is filtered while the operator types.
    QCOMPARE(filtered.count(), 0);
    QTRY_COMPARE(filtered.count(), 1);
    // The filter holds the typed text in upper case, while the search line keeps it as typed.
    QCOMPARE(page.tree->filter(), QStringLiteral("NOR"));
    // The timer is a single shot and has stopped: nothing more is pending.
    QVERIFY(!timer->property("repeat").toBool());
    QTRY_VERIFY(!timer->property("running").toBool());
    // Three keys led to a single change, counted again now that the timer has stopped.
    QCOMPARE(filtered.count(), 1);
    delete page.dialog;
}

void TestSelectionDialog::searchAndClearButtons()
{
    Page page = openPage();
    QVERIFY(page.tree);
    typeIntoSearch(page, QStringLiteral("har"));
    // Applies the text at once: the filter is compared on the next line without waiting for the
    // timer.
    QMetaObject::invokeMethod(page.root, "searchNow");
    QCOMPARE(page.tree->filter(), QStringLiteral("HAR"));
    // Empties the filter and the search line together.
    QMetaObject::invokeMethod(page.root, "clearSearch");
    QCOMPARE(page.tree->filter(), QString());
    QCOMPARE(page.root->property("searchText").toString(), QString());
    // The timer of the typing before does not bring the filter back: once
    // it no longer runs (stopped, or fired), the filter is still empty.
    auto *timer = page.root->property("searchTimer").value<QObject *>();
    QVERIFY(timer);
    QVERIFY(!timer->property("repeat").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!timer->property("running").toBool(), 10000);
    QCOMPARE(page.tree->filter(), QString());
    delete page.dialog;
}

void TestSelectionDialog::choosingARowFillsResultAndCloses()
{
    // The same row chosen in two dialogs gives equal maps.
    QVariantMap results[2];
    // Each round opens a new dialog, which starts again from id zero, so the second choice has to
    // signal as the first did.
    for (QVariantMap &result : results) {
        Page page = openPage();
        QVERIFY(page.tree);
        QSignalSpy changed(page.dialog, &CSelectionDialog::resultChanged);
        // The second row: the tree starts 50 px from the top, rows are 30 px.
        QTest::mouseClick(page.widget, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50 + 30 + 15));
        QTRY_COMPARE(changed.count(), 1);
        result = page.dialog->result();
        // Checked without waiting: once the change of the result is seen, the dialog must already
        // be hidden.
        QVERIFY(!page.dialog->isVisible());
        delete page.dialog;
    }
    // The type is "Districts" although the collection was made as "DistrictsNew".
    QCOMPARE(results[0].value("type").toString(), QStringLiteral("Districts"));
    QCOMPARE(results[0].value("id").toInt(), 2);
    QCOMPARE(results[0].value("name").toString(), QStringLiteral("South"));
    // The server whose rows initTestCase applied.
    QCOMPARE(results[0].value("server").toInt(), 1);
    QCOMPARE(results[1], results[0]);
}

QTEST_MAIN(TestSelectionDialog)
#include "tst_selectiondialog.moc"
