/*
 * Checks the JSON text that a field collection builds from its fields. One test compares the whole
 * text with a stored golden file, so the order and spacing of the output count too. The other two
 * parse the text and look only at the parts that change when there are no groups or no fields at
 * all.
 */
#include "tst_reporteditor.h"

#include "creporteditorfield.h"
#include "creporteditorfieldscollection.h"
#include "creporteditorrect.h"
#include "testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Answers an empty string when the file cannot be opened, so the caller has to check for that
// before comparing.
QString goldenText(const QString &name)
{
    QFile file(QFINDTESTDATA("golden/" + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The fields get numbers out of sequence (2, 7, 4, 9) and differ in kind, type, join, sorting and
// width, so that a mix-up between them shows in the text.
void TestReportEditor::settingsMatchGolden()
{
    CReportEditorFieldsCollection collection;
    CReportEditorField *name = collection.appendSectionField("name", "p.name");
    name->setNumber(2);
    name->setValueType(1);
    name->setJoin("persons");
    CReportEditorField *time = collection.appendSectionField("time", "e.time");
    time->setNumber(7);
    time->setValueType(5);
    time->setSortment(true);
    time->setSortOrder(1);
    time->rect()->setWidth(120);
    CReportEditorField *dept = collection.appendGroupField("dept", "d.dept");
    dept->setNumber(4);
    dept->setValueType(1);
    dept->setCaption("Department");
    CReportEditorField *sum = collection.appendIndicatorField("sum", "e.sum");
    sum->setNumber(9);
    sum->setValueType(4);
    sum->setCaption("Total");
    // The group field dept is already in the collection at this point, and the method for it is
    // set only after this update.
    sum->updateAggregators();
    sum->setAggregatorMethod("dept", 0);
    // A disabled column is not written at all.
    collection.appendSectionField("hidden", "h")->setEnable(false);

    const QString text = collection.settings();
    const QString golden = goldenText("settings.json");
    // A golden file that was not found fails here, not as a confusing text difference further
    // down.
    QVERIFY(!golden.isEmpty());
    if (text != golden) {
        // Keeps the differing text for a side-by-side look. It is written before the comparison
        // below, because a failing QCOMPARE leaves the function at once.
        QFile actual(TestSupport::outputDir(QStringLiteral("reporteditor")) + QStringLiteral("/settings.json"));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(text.toUtf8());
    }
    QCOMPARE(text, golden);
}

void TestReportEditor::settingsWithoutGroups()
{
    CReportEditorFieldsCollection collection;
    collection.appendSectionField("a", "a")->setNumber(3);
    collection.appendIndicatorField("x", "x")->setNumber(5);
    collection.appendIndicatorField("y", "y")->setNumber(6);
    const QJsonObject viewer = QJsonDocument::fromJson(collection.settings().toUtf8()).object()["viewer"].toObject();
    QCOMPARE(viewer["groups"].toArray(), QJsonArray());
    // The results name fields by their position in the settings, not by their number: a is 0, x is
    // 1 and y is 2, although their numbers are 3, 5 and 6.
    const QJsonArray expected{ QJsonObject{ { "field", 1 }, { "method", 1 } },
                               QJsonObject{ { "field", 2 }, { "method", 1 } } };
    QCOMPARE(viewer["results"].toArray(), expected);
}

void TestReportEditor::settingsOfEmptyCollection()
{
    CReportEditorFieldsCollection collection;
    const QJsonObject settings = QJsonDocument::fromJson(collection.settings().toUtf8()).object();
    // QJsonObject keeps its keys sorted, so the expected lists are alphabetical.
    QCOMPARE(settings.keys(), (QStringList{ "editor", "viewer" }));
    const QJsonObject viewer = settings["viewer"].toObject();
    QCOMPARE(viewer.keys(), (QStringList{ "fields", "groups", "indicators", "results" }));
    for (const QString &key : viewer.keys())
        QVERIFY(viewer[key].toArray().isEmpty());
}
