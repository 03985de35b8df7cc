/*
 * Tests how a CReportEditorFieldsCollection places, finds and forgets the fields of a report. Each
 * test builds its own collection, appends fields and checks the maps, positions or signals that
 * follow, often after changing a field through the pointer it got back. Groups take the levels
 * from 0 on and push the columns to the level after the last group, while columns and indicators
 * count their cells separately. The collection is the parent of its fields, so a test deletes one
 * itself only where destruction is the subject.
 */
#include "tst_reporteditor.h"

#include "creporteditorfield.h"
#include "creporteditorfieldscollection.h"
#include "creporteditorrect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Writes a map as "key:name" entries in key order, so that one comparison covers both the
// positions and the fields at them.
QStringList names(const CReportEditorFieldsCollection::Positions &map)
{
    QStringList result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.append(QString::number(it.key()) + QLatin1Char(':') + it.value()->name());
    return result;
}

} // namespace

// In the second row a starts at level 0, g takes that level and moves it to 1, b joins a there as
// cell 1, and h takes level 1 and moves both columns to 2.
void TestReportEditor::appendsPlaceFields_data()
{
    QTest::addColumn<QString>("appends"); // c column, g group, i indicator, each with its name
    QTest::addColumn<QString>("expected"); // name=level/cell for every field
    QTest::newRow("two columns then a group") << "c:a c:b g:g" << "a=1/0 b=1/1 g=0/0";
    QTest::newRow("a second group moves the columns down") << "c:a g:g c:b g:h" << "a=2/0 b=2/1 g=0/0 h=1/0";
    QTest::newRow("indicators count by themselves") << "i:x c:a i:y" << "a=0/0 x=0/0 y=0/1";
    QTest::newRow("a group leaves its cell at 0") << "c:a c:b c:c g:g" << "a=1/0 b=1/1 c=1/2 g=0/0";
}

// Each word is one append: its first letter picks the kind and the text from the third character
// on is the name, so "g:h" appends a group h. The definition gets a prefix to keep it distinct
// from the name.
void TestReportEditor::appendsPlaceFields()
{
    QFETCH(QString, appends);
    QFETCH(QString, expected);
    CReportEditorFieldsCollection collection;
    for (const QString &append : appends.split(QLatin1Char(' '))) {
        const QString name = append.mid(2);
        if (append.startsWith(QLatin1Char('c')))
            collection.appendSectionField(name, "def_" + name);
        else if (append.startsWith(QLatin1Char('g')))
            QVERIFY(collection.appendGroupField(name, "def_" + name)->groupment());
        else
            QVERIFY(collection.appendIndicatorField(name, "def_" + name)->isIndicator());
    }
    // items() is walked by name, so the expected text is alphabetical whatever the order of the
    // appends.
    QStringList placed;
    const auto items = collection.items();
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        placed.append(it.key() + QLatin1Char('=') + QString::number(it.value()->level()) + QLatin1Char('/')
                      + QString::number(it.value()->cell()));
    QCOMPARE(placed.join(QLatin1Char(' ')), expected);
}

// Disables one field of each kind and leaves only column a enabled. The lists and the settings
// text must both drop the disabled ones.
void TestReportEditor::queriesLeaveDisabledFieldsOut()
{
    CReportEditorFieldsCollection collection;
    collection.appendSectionField("a", "a");
    CReportEditorField *b = collection.appendSectionField("b", "b");
    CReportEditorField *g = collection.appendGroupField("g", "g");
    CReportEditorField *x = collection.appendIndicatorField("x", "x");
    b->setEnable(false);
    g->setEnable(false);
    x->setEnable(false);
    QCOMPARE(names(collection.fields()), QStringList{ "0:a" });
    QVERIFY(collection.groups().isEmpty());
    QVERIFY(collection.indicators().isEmpty());
    // The settings come as JSON text and are parsed back here. One viewer field is left, a, and no
    // indicator in the editor part.
    const QJsonObject settings = QJsonDocument::fromJson(collection.settings().toUtf8()).object();
    QCOMPARE(settings["viewer"].toObject()["fields"].toArray().size(), 1);
    QCOMPARE(settings["editor"].toObject()["indicators"].toArray().size(), 0);
}

// items() is keyed by name, so the second "a" takes over the entry of the first. The differing
// definitions play no part in this.
void TestReportEditor::duplicateNameReplacesEntry()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *first = collection.appendSectionField("a", "first");
    CReportEditorField *second = collection.appendSectionField("a", "second");
    QCOMPARE(collection.items().size(), 1);
    QCOMPARE(collection.items().value("a"), second);
    // The earlier field stays alive as a child, still connected.
    QCOMPARE(first->parent(), &collection);
    QSignalSpy widths(&collection, &CReportEditorFieldsCollection::fieldWidthChanged);
    // The signal must carry the replaced field, although items() no longer leads to it.
    first->rect()->setWidth(150);
    QCOMPARE(widths.size(), 1);
    QCOMPARE(widths.first().first().value<CReportEditorField *>(), first);
}

// deleteThis() works in two steps: the field leaves the maps at once, while the object itself goes
// later, from the event loop.
void TestReportEditor::releasedFieldLeavesEveryMap()
{
    CReportEditorFieldsCollection collection;
    collection.appendSectionField("a", "a");
    // QPointer turns null when its object is destroyed, so the test can wait for the release
    // without touching a dangling pointer.
    QPointer<CReportEditorField> group = collection.appendGroupField("g", "g");
    QPointer<CReportEditorField> indicator = collection.appendIndicatorField("x", "x");
    group->deleteThis();
    indicator->deleteThis();
    // Gone before the release has even happened.
    QCOMPARE(collection.items().keys(), QStringList{ "a" });
    QVERIFY(collection.groups().isEmpty());
    QVERIFY(collection.indicators().isEmpty());
    // Keeps the event loop running until both objects are gone, and fails if they are still there
    // at the timeout.
    QTRY_VERIFY(group.isNull() && indicator.isNull());
    // The counts that place new fields forgot them as well.
    CReportEditorField *next = collection.appendGroupField("h", "h");
    // Had g still been counted, h would get level 1; in the same way a remembered x would put y at
    // cell 1.
    QCOMPARE(next->level(), 0);
    QCOMPARE(collection.appendIndicatorField("y", "y")->cell(), 0);
    collection.updateLevels();
    QCOMPARE(names(collection.groups()), QStringList{ "0:h" });
    // A field destroyed with no deleteThis leaves the maps too.
    delete collection.items().value("a");
    // The field's own destruction has to take it out, or items() would keep a pointer to freed
    // memory.
    QCOMPARE(collection.items().keys(), (QStringList{ "h", "y" }));
    QVERIFY(collection.fields().isEmpty());
}

// clearItems() forgets the fields without destroying them, so pointers taken earlier, such as a,
// stay valid until the collection goes.
void TestReportEditor::clearStartsOverAndKeepsFields()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *a = collection.appendSectionField("a", "a");
    collection.appendGroupField("g", "g");
    collection.appendIndicatorField("x", "x");
    collection.clearItems();
    QVERIFY(collection.items().isEmpty());
    QCOMPARE(a->parent(), &collection); // nothing released
    // After the clear the counts start at 0 again. With a still counted, b would land at cell 1,
    // and with g still counted, at level 1.
    CReportEditorField *b = collection.appendSectionField("b", "b");
    QCOMPARE(b->level(), 0);
    QCOMPARE(b->cell(), 0);
    QCOMPARE(collection.appendIndicatorField("y", "y")->cell(), 0);
}

// A handler of fieldEnableChanged may append fields, so the maps must be up to date when the
// signal is sent, not just afterwards.
void TestReportEditor::enableRebuildsMapsBeforeSignal()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *a = collection.appendSectionField("a", "a");
    CReportEditorField *b = collection.appendSectionField("b", "b");
    // Both at cell 0: the rebuilt columns map holds one entry, the old one two.
    b->setCell(0);
    // Stays at -1 if the signal never arrives, which the final comparison also catches.
    int cellAtSignal = -1;
    // The new column's cell is the number of entries in the columns map: 1 from the rebuilt map, 2
    // from one left as it was.
    connect(&collection, &CReportEditorFieldsCollection::fieldEnableChanged, this,
            [&](CReportEditorField *) { cellAtSignal = collection.appendSectionField("c", "c")->cell(); });
    a->setEnable(false);
    QCOMPARE(cellAtSignal, 1);
}

// Move signals are passed on for an indicator as well as for a column, and the argument tells
// which field moved.
void TestReportEditor::signalsCarryTheField()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *a = collection.appendSectionField("a", "a");
    CReportEditorField *x = collection.appendIndicatorField("x", "x");
    QSignalSpy starts(&collection, &CReportEditorFieldsCollection::fieldMoveStarted);
    QSignalSpy finishes(&collection, &CReportEditorFieldsCollection::fieldMoveFinished);
    QSignalSpy sorts(&collection, &CReportEditorFieldsCollection::fieldSortChanged);
    QSignalSpy enables(&collection, &CReportEditorFieldsCollection::fieldEnableChanged);
    QSignalSpy refreshes(&collection, &CReportEditorFieldsCollection::needRefrashTemplate);
    x->moveStart();
    QVERIFY(x->isMoving());
    x->moveFinish();
    // Switching the sort on and changing its order are reported separately, which makes two
    // fieldSortChanged signals.
    a->setSortment(true);
    a->setSortOrder(1);
    x->setEnable(false); // indicators are not connected to enable changes
    collection.refrashTemplate();
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts.first().first().value<CReportEditorField *>(), x);
    QCOMPARE(finishes.size(), 1);
    QCOMPARE(sorts.size(), 2);
    QCOMPARE(enables.size(), 0);
    QCOMPARE(refreshes.size(), 1);
}

// Two columns at the same cell compete for one key of the fields() map, so only one is listed.
// Column b wins although a was appended later, which shows that the names decide and not the order
// of the appends.
void TestReportEditor::queryTieKeepsLaterName()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *b = collection.appendSectionField("b", "b");
    CReportEditorField *a = collection.appendSectionField("a", "a");
    a->setCell(0);
    b->setCell(0);
    QCOMPARE(names(collection.fields()), QStringList{ "0:b" });
}
