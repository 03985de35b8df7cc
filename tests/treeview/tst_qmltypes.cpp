/*
 * Creates the tree's types from QML text and checks that import and name lead to the expected C++
 * class. The types are registered once from the table treeQmlTypes(), before an engine exists; the
 * data-driven test then builds a small page per data row and looks the result up in the same
 * table. The last test goes through the ScrollArea control from the resources and checks how it
 * places a child.
 */
#include "celementsscrollarea.h"
#include "celementsscroller.h"
#include "cpixmap.h"
#include "ctreeview.h"
#include "treeresources.h"
#include "qmltype.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

// The tree view's QML types as pages import them.
class TestQmlTypes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesCreateEveryType_data();
    void pagesCreateEveryType();
    void scrollAreaControlTakesChildren();
};

void TestQmlTypes::initTestCase()
{
    for (const QmlType &type : treeQmlTypes())
        type.registerType(type.module, type.name);
    initTreeResources();
}

void TestQmlTypes::pagesCreateEveryType_data()
{
    QTest::addColumn<QString>("import");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("className");
    // isSelectable is set to false so that the test can see a property written in QML arrive in
    // the C++ object.
    QTest::newRow("AdvancedTree") << "Tessarin.Controls" << "AdvancedTree { width: 200; height: 300; isSelectable: false }"
                                  << "CTreeView";
    QTest::newRow("RoundedPixmap") << "Tessarin.Controls" << "RoundedPixmap { width: 40; height: 40 }"
                                   << "CRoundedPixmap";
    QTest::newRow("Icon") << "Tessarin.Elements" << "Icon { color: \"#6bc57f\" }" << "CElementsIcon";
    QTest::newRow("StyledLine") << "Tessarin.Elements" << "StyledLine { style: Qt.DashLine }" << "CElementsLine";
    QTest::newRow("ReferencePoint") << "Tessarin.Elements" << "ReferencePoint { radius: 3 }"
                                    << "CElementsReferencePoint";
    QTest::newRow("ScrollerArea") << "Tessarin.Elements"
                                  << "ScrollerArea { width: 100; height: 100; content: inner; Item { id: inner; height: 300 } }"
                                  << "CElementsScrollArea";
    QTest::newRow("CPixmap") << "Tessarin.Pixmap" << "CPixmap { }" << "CPixmap";
}

void TestQmlTypes::pagesCreateEveryType()
{
    QFETCH(QString, import);
    QFETCH(QString, body);
    QFETCH(QString, className);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The page is compiled from memory. For Icon the text imports QtQuick 2.12 and
    // Tessarin.Elements 1.0 and then has the body, so a data row needs just the module name.
    component.setData(("import QtQuick 2.12\nimport " + import + " 1.0\n" + body).toUtf8(), QUrl());
    // create() returns null on a bad import or body, and errorString() then tells why. Declared
    // after the engine, the object is deleted before it.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(QString(object->metaObject()->className()), className);
    // Class and module must match in one entry; a type listed under another module doesn't count.
    bool listed = false;
    for (const QmlType &type : treeQmlTypes())
        listed |= className == type.className && import == type.module;
    QVERIFY(listed);
    if (auto *view = qobject_cast<CTreeView *>(object.data()))
        QVERIFY(!view->isSelectable());
    if (className == "CElementsScrollArea") {
        auto *bar = object->property("verticalScroller").value<CElementsScroller *>();
        QVERIFY(bar);
        QCOMPARE(bar->relation(), 100.0 / 300.0);
    }
}

void TestQmlTypes::scrollAreaControlTakesChildren()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\nimport \"qrc:/Dialogs/Controls\"\n"
                      "ScrollArea { width: 100; height: 100; Item { id: page; objectName: \"page\"; height: 400; width: 100 } }",
        QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *page = object->findChild<QQuickItem *>("page");
    QVERIFY(page);
    // This check also guards the static_cast below, since a failed QCOMPARE leaves the function.
    QCOMPARE(QString(page->parentItem()->metaObject()->className()), QString("CElementsScrollArea"));
    QCOMPARE(page->parentItem()->size(), QSizeF(100, 100));
    auto *area = static_cast<CElementsScrollArea *>(page->parentItem());
    // Being a child doesn't make the page the content; setContent() does. After it, 100 / 400
    // gives the relation 0.25.
    QVERIFY(!area->content());
    area->setContent(page);
    CElementsScroller *bar = area->verticalScroller();
    QCOMPARE(bar->relation(), 0.25);
}

int runQmlTypeTests(int argc, char **argv)
{
    TestQmlTypes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qmltypes.moc"
