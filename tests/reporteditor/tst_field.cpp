/*
 * Drives report fields through setters, signals, JSON output and release, some created by a
 * collection and some standing alone with a null parent. Geometry takes two steps: edits go into
 * pendingRect(), and applyChanges() carries them to rect() and tells listeners, the collection
 * included. Aggregators are rebuilt from the collection's enabled group fields by an explicit
 * updateAggregators() call. Release is split too: deleteThis() makes the field answer "Error" at
 * once, while the object itself dies later in the event loop.
 */
#include "tst_reporteditor.h"

#include "creporteditorfield.h"
#include "creporteditorfieldscollection.h"
#include "creporteditorrect.h"

#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

void TestReportEditor::newFieldDefaults()
{
    CReportEditorFieldsCollection collection;
    const CReportEditorField *field = collection.appendSectionField("name", "p.name");
    QVERIFY(field->enable());
    QVERIFY(!field->groupment());
    QVERIFY(!field->sortment());
    QCOMPARE(field->sortOrder(), 0);
    QCOMPARE(field->level(), 0);
    QCOMPARE(field->cell(), 0);
    QCOMPARE(field->number(), 0);
    QCOMPARE(field->color(), QColor(Qt::white));
    QCOMPARE(field->caption(), QStringLiteral("name"));
    QCOMPARE(field->typeName(), QStringLiteral("Section"));
    QCOMPARE(field->rect()->rect(), QRectF(0, 0, 100, 30));
    // Both rectangles start equal, so applying a field that nobody has edited leaves its geometry
    // as it was.
    QCOMPARE(field->pendingRect()->rect(), QRectF(0, 0, 100, 30));
    // The rectangle is a QObject child of the field and is therefore destroyed together with it.
    QCOMPARE(field->rect()->parent(), field);
    QCOMPARE(collection.appendIndicatorField("sum", "e.sum")->typeName(), QStringLiteral("Indicator"));
}

void TestReportEditor::settersEmitOnlyOnChange()
{
    CReportEditorField field(nullptr, CReportEditor::Section, "a", "a");
    QSignalSpy captions(&field, &CReportEditorField::captionChanged);
    QSignalSpy colours(&field, &CReportEditorField::colorChanged);
    field.setCaption("a");
    QCOMPARE(captions.size(), 0);
    field.setCaption("A");
    QCOMPARE(captions.size(), 1);
    // A name that gives no colour is dropped: no signal goes out and the old white stays.
    field.setColor(QStringLiteral("no such colour"));
    QCOMPARE(colours.size(), 0);
    QCOMPARE(field.color(), QColor(Qt::white));
    field.setColor(QStringLiteral("#102030"));
    QCOMPARE(colours.size(), 1);
    QCOMPARE(field.color(), QColor(0x10, 0x20, 0x30));
}

void TestReportEditor::rectangleSignals()
{
    CReportEditorRect rect(nullptr, 1, 2, 3, 4);
    // One shared list records the order between different signals, which separate spies would not
    // show.
    QStringList order;
    connect(&rect, &CReportEditorRect::xChanged, this, [&] { order << "x"; });
    connect(&rect, &CReportEditorRect::widthChanged, this, [&] { order << "width"; });
    connect(&rect, &CReportEditorRect::levelChanged, this, [&] { order << "level"; });
    connect(&rect, &CReportEditorRect::changed, this, [&] { order << "changed"; });
    rect.setX(5);
    rect.setX(5);
    rect.setLevel(2);
    rect.setRect(5, 2, 3, 4); // equal: nothing
    // This call moves x from 5 to 0 and the width from 3 to 9, yet neither "x" nor "width" is
    // recorded: a setRect() is not broken down into signals for the single values.
    rect.setRect(0, 0, 9); // height defaults to 0
    QCOMPARE(order, (QStringList{ "x", "changed", "level", "changed" }));
    QCOMPARE(rect.rect(), QRectF(0, 0, 9, 0));
}

void TestReportEditor::applyChangesSignals_data()
{
    QTest::addColumn<QRectF>("pending");
    QTest::addColumn<int>("widthSignals");
    QTest::newRow("pending equal to current") << QRectF(0, 0, 100, 30) << 0;
    QTest::newRow("moved only") << QRectF(40, 30, 100, 30) << 0;
    QTest::newRow("new width") << QRectF(0, 0, 140, 30) << 1;
}

void TestReportEditor::applyChangesSignals()
{
    QFETCH(QRectF, pending);
    QFETCH(int, widthSignals);
    CReportEditorFieldsCollection collection;
    CReportEditorField *field = collection.appendSectionField("a", "a");
    field->pendingRect()->setRect(pending);
    // The spies are attached after the pending rectangle is set, so they count only what
    // applyChanges() sends.
    QSignalSpy widths(field, &CReportEditorField::widthChanged);
    QSignalSpy rects(field, &CReportEditorField::rectChanged);
    QSignalSpy collectionWidths(&collection, &CReportEditorFieldsCollection::fieldWidthChanged);
    field->applyChanges();
    QCOMPARE(widths.size(), widthSignals);
    QCOMPARE(collectionWidths.size(), widthSignals);
    // rectChanged comes once even when pending and current are equal, so a listener cannot take it
    // as proof of a move.
    QCOMPARE(rects.size(), 1);
    QCOMPARE(field->rect()->rect(), pending);
}

void TestReportEditor::jsonOfField()
{
    CReportEditorField field(nullptr, CReportEditor::Indicator, "sum", "e.sum", 7);
    field.setCaption("Total");
    field.setColor(QColor(Qt::red));
    field.setJoin("events");
    field.setValueType(4);
    field.rect()->setWidth(120);
    const QJsonObject plain = field.json(3, 2);
    // The value is 5 for the arguments 3 and 2, in keeping with their sum.
    QCOMPARE(plain.value("field").toInt(), 5);
    QVERIFY(!plain.contains("sortOrder"));
    // QJsonObject returns its keys sorted, so the expected list is alphabetical; a key added to
    // the output has to be added here as well.
    QCOMPARE(plain.keys(), (QStringList{ "color", "definition", "field", "fieldType", "join", "name", "result",
                                         "sortment", "valueType", "width" }));
    QCOMPARE(plain.value("color").toString(), QStringLiteral("#FFFFFF")); // the field colour is not written
    QCOMPARE(plain.value("fieldType").toInt(), 1);
    // "name" carries the caption, not the name "sum" given to the constructor.
    QCOMPARE(plain.value("name").toString(), QStringLiteral("Total"));
    QCOMPARE(plain.value("width").toDouble(), 120.0);
    // "sortOrder" is written once sortment is on; before this call the key was absent.
    field.setSortment(true);
    field.setSortOrder(1);
    QCOMPARE(field.json(0, 0).value("sortOrder").toInt(), 1);
}

void TestReportEditor::aggregatorsFollowEnabledGroups()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *dept = collection.appendGroupField("dept", "d");
    CReportEditorField *post = collection.appendGroupField("post", "p");
    CReportEditorField *sum = collection.appendIndicatorField("sum", "s");
    sum->updateAggregators();
    QCOMPARE(sum->aggregatorsCount(), 2);
    QCOMPARE(sum->aggregatorName(0), QStringLiteral("dept"));
    QCOMPARE(sum->aggregatorName(1), QStringLiteral("post"));
    QCOMPARE(sum->aggregatorName(2), QString());
    sum->setAggregatorMethod("dept", 0);
    sum->setAggregatorMethod("post", 4);
    sum->updateAggregators();
    QCOMPARE(sum->aggregatorMethod("dept"), 0); // Count is kept
    // Disabling the group drops its entry together with method 4; after enabling it again the
    // method is back at the default 1.
    post->setEnable(false);
    sum->updateAggregators();
    QCOMPARE(sum->aggregatorsCount(), 1);
    post->setEnable(true);
    sum->updateAggregators();
    QCOMPARE(sum->aggregatorMethod("post"), 1);
    QCOMPARE(sum->aggregatorMethod("unknown"), 1);
    // A column field has no aggregators to rebuild.
    dept->setAggregatorMethod("dept", 3);
    dept->updateAggregators();
    QCOMPARE(dept->aggregatorsCount(), 0);
    QCOMPARE(dept->aggregatorMethod("dept"), 3);
}

void TestReportEditor::releasedFieldAnswersError()
{
    CReportEditorFieldsCollection collection;
    // QPointer turns null when the object is destroyed, which lets the test tell a released field
    // from a deleted one.
    QPointer<CReportEditorField> field = collection.appendSectionField("name", "p.name");
    field->deleteThis();
    QVERIFY(!field->isValid());
    QCOMPARE(field->name(), QStringLiteral("Error"));
    QCOMPARE(field->json(0, 0).value("result").toString(), QStringLiteral("name"));
    field->deleteThis(); // a second call does nothing
    QVERIFY(field);
    // The deletion is deferred, so the field is still there until QTRY_VERIFY lets the event loop
    // run.
    QTRY_VERIFY(field.isNull());
}

void TestReportEditor::fieldWithoutCollectionHasNoGroups()
{
    CReportEditorField field(nullptr, CReportEditor::Indicator, "sum", "s");
    field.setAggregatorMethod("dept", 0);
    // With no collection there are no groups to match, so the method 0 set for "dept" is discarded
    // and the default 1 is read.
    field.updateAggregators();
    QCOMPARE(field.aggregatorsCount(), 0);
    QCOMPARE(field.aggregatorMethod("dept"), 1);
    field.deleteThis();
    QCOMPARE(field.name(), QStringLiteral("Error"));
    // The field lives on the stack: a deferred delete delivered to it would call delete on memory
    // that never came from new.
    QCoreApplication::removePostedEvents(&field, QEvent::DeferredDelete);
}
