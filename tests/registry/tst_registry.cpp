/*
 * Compares the table of registered QML types with a hand-kept list of modules, names and classes,
 * and builds the registered types from small QML texts. Registration runs once before the tests,
 * which then share one engine. The table may be shorter than the list: types not registered are
 * only reported, while an unknown or repeated row fails. The remaining tests cover import
 * versions, parameter lists read by scripts, repeated registration, row order, and how a player
 * and a grid cell behave when a page creates them on their own.
 */
#include "caudioplayer.h"
#include "cconverter.h"
#include "cvideogriditem.h"
#include "qmlregistry.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// One expected registration. The order of the entries within a module matters too, because
// moduleRowsKeepTheirOrder compares it with the order of the table. The members point to string
// literals, so they stay valid for the whole run.
struct KnownType
{
    const char *module;
    // The name a page writes. It may differ from the class: "AdvancedTree" stands for CTreeView.
    const char *name;
    // The name the meta object of a created instance must report, compared letter for letter.
    const char *className;
};

// Every QML type the pages import, by module, with the class behind it.
const KnownType knownTypes[] = {
    { "Tessarin.DataProvider", "CDataProvider", "CDataProvider" },
    { "Tessarin.DataProvider", "FingerPrintProvider", "CFingerPrintProvider" },
    { "Tessarin.ObjectProvider", "CObjectProvider", "CObjectProvider" },
    { "Tessarin.TwainProvider", "CTwainProvider", "CTwainProvider" },
    { "Tessarin.ObjectModel", "CObjectTreeModel", "CObjectTreeModel" },
    { "Tessarin.SkudDeviceModel", "CSkudDeviceModel", "CSkudDeviceModel" },
    { "Tessarin.ParkingDeviceModel", "CParkingDeviceModel", "CParkingDeviceModel" },
    { "Tessarin.OpsDeviceModel", "COpsDeviceModel", "COpsDeviceModel" },
    { "Tessarin.ScheduleModel", "CScheduleModel", "CScheduleModel" },
    { "Tessarin.TimeZonesModel", "CTimeZonesModel", "CTimeZonesModel" },
    { "Tessarin.TimeZonesModel", "CDutyTimeZonesModel", "CDutyTimeZonesModel" },
    { "Tessarin.PersonsModel", "CPersonsModel", "CPersonsModel" },
    { "Tessarin.ObjectList", "CObjectList", "CObjectList" },
    { "Tessarin.ObjectList", "ObjectCollection", "CObjectCollection" },
    { "Tessarin.ObjectItem", "CObjectItem", "CObjectItem" },
    { "Tessarin.SkudChannels", "SkudChannelsCollection", "CSkudChannelsCollection" },
    { "Tessarin.SkudChannels", "SkudChannelsCollectionItem", "CSkudChannelsCollectionItem" },
    { "Tessarin.Executor", "Executor", "CExecutor" },
    { "Tessarin.Report", "CReport", "CReport" },
    { "Tessarin.EventsQueueModel", "CEventsQueueModel", "CEventsQueueModel" },
    { "Tessarin.ImageView", "CImageView", "CImageView" },
    { "Tessarin.ScanView", "CScanView", "CScanView" },
    { "Tessarin.EventImage", "CEventImage", "CEventImage" },
    { "Tessarin.EventRoundImage", "CEventRoundImage", "CEventRoundImage" },
    { "Qt.Widget", "QWidget", "QWidget" },
    { "Tessarin.Pixmap", "CPixmap", "CPixmap" },
    { "Tessarin.GraphicElements", "GraphicItem", "CGraphicItem" },
    { "Tessarin.GraphicElements", "GraphicScene", "CGraphicScene" },
    { "Tessarin.GraphicElements", "GraphicPopup", "CGraphicPopup" },
    { "Tessarin.GraphicElements", "GraphicBorder", "CGraphicBorder" },
    { "Tessarin.Controls", "RoundedPixmap", "CRoundedPixmap" },
    { "Tessarin.Controls", "AdvancedTree", "CTreeView" },
    { "Tessarin.ReportBrowser", "ReportBrowser", "CReportBrowser" },
    { "Tessarin.ReportEditor", "FieldMarker", "CReportEditorFieldMarker" },
    { "Tessarin.ReportEditor", "SortButton", "CReportEditorSortButton" },
    { "Tessarin.ReportEditor", "PopupButton", "CReportEditorPopupButton" },
    { "Tessarin.ReportEditor", "EditorButton", "CReportEditorButton" },
    { "Tessarin.ReportEditor", "EditorTemplate", "CReportEditorTemplate" },
    { "Tessarin.ReportEditor", "ReportEditor", "CReportEditor" },
    { "Tessarin.ReportEditor", "ReportFieldsCollection", "CReportEditorFieldsCollection" },
    { "Tessarin.ReportEditor", "ReportRect", "CReportEditorRect" },
    { "Tessarin.ReportEditor", "ReportField", "CReportEditorField" },
    { "Tessarin.ReportEditor", "Scroller", "CReportEditorScroller" },
    { "Tessarin.ReportEditor", "ScrollArea", "CReportEditorScrollArea" },
    { "Tessarin.Elements", "ScrollerArea", "CElementsScrollArea" },
    { "Tessarin.Elements", "PrintformBrowser", "CElementsPrintformBrowser" },
    { "Tessarin.Elements", "Icon", "CElementsIcon" },
    { "Tessarin.Elements", "StyledLine", "CElementsLine" },
    { "Tessarin.Elements", "ReferencePoint", "CElementsReferencePoint" },
    { "Tessarin.Elements", "SizeRect", "CElementsSizeRect" },
    { "Tessarin.Elements", "EntryArea", "CElementsEntryArea" },
    { "Tessarin.Elements", "Frontier", "CElementsFrontier" },
    { "Tessarin.Elements", "WeekSchedule", "CElementWeekSchedule" },
    { "Tessarin.Elements", "DaySchedule", "CElementDaySchedule" },
    { "Tessarin.Elements", "GistogramChart", "CGistogramChart" },
    { "Tessarin.Models", "EventsModel", "CEventsModel" },
    { "Tessarin.Models", "ActivityModel", "CActivityModel" },
    { "Tessarin.Models", "IntercomEventsModel", "CIntercomEventsModel" },
    { "Tessarin.Models", "VisitsModel", "CVisitsModel" },
    { "Tessarin.Models", "VisitDelegate", "CVisitDelegate" },
    { "Tessarin.Models", "EventsPersonDelegate", "CEventPersonDelegate" },
    { "Tessarin.Models", "EventsDoubleStringDelegate", "CEventDoubleStringDelegate" },
    { "Tessarin.Models", "EventsIconedDelegate", "CEventIconedDelegate" },
    { "Tessarin.Models", "EventsCameraDelegate", "CEventCameraDelegate" },
    { "Tessarin.Models", "EventsInfoDelegate", "CEventInfoDelegate" },
    { "Tessarin.Models", "EventQueueDelegate", "CEventQueueDelegate" },
    { "Tessarin.Models", "ActivityPeriodDelegate", "CActivityPeriodDelegate" },
    { "Tessarin.Models", "ActivityLabeleDelegate", "CActivityLabeleDelegate" },
    { "Tessarin.Models", "ActivityOperationDelegate", "CActivityOperationDelegate" },
    { "Tessarin.Models", "IntercomEventAbonentDelegate", "CIntercomEventAbonentDelegate" },
    { "Tessarin.Models", "IntercomEventDoubleStringDelegate", "CIntercomEventDoubleStringDelegate" },
    { "Tessarin.Models", "IntercomEventIconedDelegate", "CIntercomEventIconedDelegate" },
    { "Tessarin.Models", "IntercomEventInfoDelegate", "CIntercomEventInfoDelegate" },
    { "Tessarin.Models", "VideoDeviceModel", "CVideoDeviceModel" },
    { "Tessarin.Models", "SkudChannelsModel", "CSkudChannelsModel" },
    { "Tessarin.Models", "PersonsTreeModel", "CPersonsTreeModel" },
    { "Tessarin.Models", "IntercomNumbersPlansModel", "CIntercomNumbersPlansModel" },
    { "Tessarin.Models", "IntercomDistrictsModel", "CIntercomDistrictsModel" },
    { "Tessarin.Models", "AdvancedTreeModel", "CTreeModel" },
    { "Tessarin.Models", "WorkTimeModel", "CWorkTimeModel" },
    { "Tessarin.Models", "WorkTimeRow", "CWorkTimeRow" },
    { "Tessarin.Models", "VideoServerDeviceModel", "CVideoServerDeviceModel" },
    { "Tessarin.Video", "VideoChannelDragDelegate", "CVideoChannelDragDelegate" },
    { "Tessarin.Video", "MJPGPlayer", "CMJPGPlayer" },
    { "Tessarin.Video", "VideoExporter", "CVideoExporter" },
    { "Tessarin.Video", "VideoView", "CVideoView" },
    { "Tessarin.Video", "VideoPreview", "CVideoPreview" },
    { "Tessarin.Video", "VideoPlayer", "CVideoPlayer" },
    { "Tessarin.Video", "AudioPlayer", "CAudioPlayer" },
    { "Tessarin.Video", "VideoGrid", "CVideoGrid" },
    { "Tessarin.Video", "VideoGridItem", "CVideoGridItem" },
    { "Tessarin.Video", "VideoPlayerMesh", "CVideoPlayerMesh" },
    { "Tessarin.Video", "VideoPlayerLine", "CVideoPlayerLine" },
    { "Tessarin.Video", "VideoPlayerTimeline", "CVideoPlayerTimeline" },
    { "Tessarin.Video", "VideoPlayerControlPanel", "CVideoPlayerControlPanel" },
    { "Tessarin.Video", "VideoSchedule", "CVideoSchedule" },
    { "Tessarin.Video", "VideoScheduleInterval", "CVideoDayScheduleInterval" },
};

// Finds the entry by module and name together. The result points into the static list, so the
// caller does not own it, and it is null for a pair that is not listed.
const KnownType *known(const QString &module, const QString &name)
{
    for (const KnownType &type : knownTypes) {
        if (module == QLatin1String(type.module) && name == QLatin1String(type.name))
            return &type;
    }
    return nullptr;
}

// Creates `body` in a component importing `module` 1.0; the error text when it cannot.
std::unique_ptr<QObject> create(QQmlEngine &engine, const QString &imports, const QString &body, QString *error)
{
    // The component lives only for this call. The object it creates belongs to the caller, and the
    // unique_ptr deletes it at the end of the test.
    QQmlComponent component(&engine);
    // The line feed separates the imports from the object. The imports may themselves span several
    // lines, as in modulesHoldSeveralTypes.
    component.setData((imports + QStringLiteral("\n") + body).toUtf8(), QUrl());
    std::unique_ptr<QObject> object(component.create());
    // The error text has to be copied here, since the component that holds it is destroyed on
    // return. Callers that do not need it may pass null.
    if (!object && error)
        *error = component.errorString();
    return object;
}

// Builds for example "import Tessarin.Video 1.0". QML of this kind requires a version after the
// module, and the tests expect the types under 1.0.
QString importOf(const char *module)
{
    return QStringLiteral("import ") + QLatin1String(module) + QStringLiteral(" 1.0");
}

} // namespace

// A page's source of parameter lists.
class CParamsSource : public QObject
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets a script call this through the context property that paramsListIsIterated
    // sets.
    Q_INVOKABLE TParams rows() const
    {
        // The numbers differ so that the sum 2 + 5 = 7 shows that both entries were visited, and
        // the names differ so that an index picks a recognisable one.
        return { { { "name", "first" }, { "n", 2 } }, { { "name", "second" }, { "n", 5 } } };
    }
};

class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot of this name once before the first test, so the types are registered by
    // the time any QML text is loaded.
    void initTestCase();
    void tableHoldsOnlyKnownTypes();
    void typesAreCreatedByTheirNames_data();
    void typesAreCreatedByTheirNames();
    void classNamesAreNoTypesWhereRenamed();
    void modulesHoldSeveralTypes();
    void widgetModuleImports();
    void newerVersionFails();
    void paramsListIsIterated();
    void secondRegistrationChangesNothing();
    void moduleRowsKeepTheirOrder();
    void audioPlayerFromQmlStaysStopped();
    void gridItemFromQmlHasNoPlayer();

private:
    // Shared by the tests. Objects created from it are locals of the test functions, so they are
    // gone before the engine is destroyed together with this test object.
    QQmlEngine engine;
};

void TestRegistry::initTestCase()
{
    // QML types are registered for the whole process and not for one engine, so the engine, which
    // already exists here, finds them when it resolves an import.
    registerQmlTypes();
}

void TestRegistry::tableHoldsOnlyKnownTypes()
{
    QSet<QString> seen;
    QStringList registered;
    for (const QmlType &type : qmlTypeTable()) {
        // Module and name are joined by a space, which occurs in neither, so different pairs
        // cannot give the same key. The class is left out on purpose: the same name registered
        // twice for different classes counts as a repeat.
        const QString key = QLatin1String(type.module) + QLatin1Char(' ') + QLatin1String(type.name);
        QVERIFY2(!seen.contains(key), qPrintable("twice: " + key));
        seen.insert(key);
        // A row that is missing from the list above fails here, so a newly registered type needs
        // its entry in knownTypes as well.
        const KnownType *match = known(type.module, type.name);
        QVERIFY2(match, qPrintable("not a type the pages know: " + key));
        QCOMPARE(QString::fromLatin1(type.className), QString::fromLatin1(match->className));
        registered.append(key + QStringLiteral(" (") + QLatin1String(type.className) + QLatin1Char(')'));
    }
    // What the list has and the table lacks is collected for the log only. It does not fail the
    // test.
    QStringList missing;
    for (const KnownType &type : knownTypes) {
        if (!seen.contains(QLatin1String(type.module) + QLatin1Char(' ') + QLatin1String(type.name)))
            missing.append(QLatin1String(type.module) + QLatin1Char(' ') + QLatin1String(type.name));
    }
    qInfo().noquote() << "Registered" << registered.size() << "of" << int(std::size(knownTypes)) << "types:\n  "
                      << registered.join(QStringLiteral("\n   "));
    qInfo().noquote() << "Not in the build yet:" << missing.join(QStringLiteral(", "));
    // Registered and missing entries must add up to the whole list. If a registered type stood
    // twice in knownTypes, it would count once here and the sum would be one short.
    QCOMPARE(registered.size() + missing.size(), int(std::size(knownTypes)));
}

void TestRegistry::typesAreCreatedByTheirNames_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    // The rows come from the table and not from knownTypes, so types that are not registered
    // produce no failing row.
    for (const QmlType &type : qmlTypeTable()) {
        if (QLatin1String(type.module) == QLatin1String("Qt.Widget"))
            continue; // imported by pages, never created by one
        // The type name also becomes the row name, which is what the log shows when a type cannot
        // be created.
        QTest::newRow(type.name) << QString::fromLatin1(type.module) << QString::fromLatin1(type.name)
                                 << QString::fromLatin1(type.className);
    }
}

void TestRegistry::typesAreCreatedByTheirNames()
{
    QFETCH(QString, module);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QString error;
    // The body is just the name with empty braces. If it declared properties, the engine would
    // give the object a meta object of its own with a different class name, and the comparison
    // below would fail.
    const std::unique_ptr<QObject> object =
        create(engine, "import " + module + " 1.0", name + " {}", &error);
    QVERIFY2(object, qPrintable(error));
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    // The first comparison uses the class stated by the table and this one the class stated by the
    // list, so an error made in only one of them shows up.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), QString::fromLatin1(known(module, name)->className));
}

void TestRegistry::classNamesAreNoTypesWhereRenamed()
{
    // Where a type was registered under a new name, the class name must not work in QML.
    // "FingerPrintProvider" is a type, for example, and "CFingerPrintProvider {}" has to fail.
    for (const QmlType &type : qmlTypeTable()) {
        if (QLatin1String(type.name) == QLatin1String(type.className))
            continue;
        QString error;
        const std::unique_ptr<QObject> object =
            create(engine, importOf(type.module), QLatin1String(type.className) + QStringLiteral(" {}"), &error);
        QVERIFY2(!object, type.className);
        // Failing is not enough. The text must show that the name was not resolved, because a
        // broken import would also give no object.
        QVERIFY2(error.contains(QStringLiteral("is not a type")), qPrintable(error));
    }
}

void TestRegistry::modulesHoldSeveralTypes()
{
    // Not a full list of the modules, only names that share one. Names the table does not hold are
    // filtered out before anything is built.
    const QList<QPair<QString, QStringList>> shared = {
        { "Tessarin.ObjectList", { "CObjectList", "ObjectCollection" } },
        { "Tessarin.DataProvider", { "CDataProvider", "FingerPrintProvider" } },
        { "Tessarin.TimeZonesModel", { "CTimeZonesModel", "CDutyTimeZonesModel" } },
        { "Tessarin.Models", { "EventsModel", "AdvancedTreeModel", "WorkTimeModel" } },
    };
    for (const auto &module : shared) {
        QStringList present;
        for (const QString &name : module.second) {
            // The outer loop runs over the expected names, so the types are created in the order
            // written above and not in table order.
            for (const QmlType &type : qmlTypeTable()) {
                if (module.first == QLatin1String(type.module) && name == QLatin1String(type.name))
                    present.append(name);
            }
        }
        // A module without any registered type cannot be imported, so it is reported and passed
        // over instead of failing.
        if (present.isEmpty()) {
            qInfo().noquote() << module.first << "is not in the build yet";
            continue;
        }
        // Puts the types into one document, for example "made: [CObjectList {}, ObjectCollection
        // {}]". They must be usable side by side after a single import. A list of QtObject accepts
        // them whether or not they are visual items.
        QString body = QStringLiteral("QtObject { property list<QtObject> made: [");
        QStringList parts;
        for (const QString &name : present)
            parts.append(name + QStringLiteral(" {}"));
        body += parts.join(QStringLiteral(", ")) + QStringLiteral("] }");
        QString error;
        // QtQml is imported in addition because QtObject comes from there.
        const std::unique_ptr<QObject> object =
            create(engine, "import QtQml 2.12\nimport " + module.first + " 1.0", body, &error);
        QVERIFY2(object, qPrintable(error));
    }
}

void TestRegistry::widgetModuleImports()
{
    QString error;
    // Only the import of Qt.Widget is under test. The Item gives the document something to create,
    // and it comes from QtQuick. QWidget itself is not instantiated.
    const std::unique_ptr<QObject> object = create(engine, "import QtQuick 2.12\nimport Qt.Widget 1.0", "Item {}", &error);
    QVERIFY2(object, qPrintable(error));
}

void TestRegistry::newerVersionFails()
{
    QString error;
    // The types are registered under 1.0, so asking for the next minor version must be refused at
    // the import, before the type name matters.
    const std::unique_ptr<QObject> object = create(engine, "import Tessarin.Executor 1.1", "Executor {}", &error);
    QVERIFY(!object);
    // This depends on the wording of the QML engine. The check makes sure that the version was the
    // reason and not an unknown module.
    QVERIFY2(error.contains(QStringLiteral("version 1.1 is not installed")), qPrintable(error));
}

void TestRegistry::paramsListIsIterated()
{
    // Declared before the context and the object, and therefore destroyed after them. A context
    // property does not take ownership, so the source must outlive whatever can still read it.
    CParamsSource source;
    // A child of the root context keeps the name "source" out of the shared engine's root, where
    // the other tests would see it.
    QQmlContext context(engine.rootContext());
    context.setContextProperty(QStringLiteral("source"), &source);
    QQmlComponent component(&engine);
    // The list is fetched once into "rows" and then used as a script array: its length, an entry
    // by index with a key read as a property, and a loop over the entries.
    component.setData("import QtQml 2.12\n"
                      "QtObject {\n"
                      "    property var rows: source.rows()\n"
                      "    property int count: rows.length\n"
                      "    property string second: rows[1].name\n"
                      "    property int total: { var sum = 0; for (var i = 0; i < rows.length; ++i) sum += rows[i].n;"
                      " return sum }\n"
                      "}\n",
        QUrl());
    const std::unique_ptr<QObject> object(component.create(&context));
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("count").toInt(), 2);
    QCOMPARE(object->property("second").toString(), QStringLiteral("second"));
    QCOMPARE(object->property("total").toInt(), 7);
    // The type must also be known to the meta-type system under this exact name, because the
    // return type of an invokable method is looked up by its name.
    QVERIFY(QMetaType::type("TParams") != QMetaType::UnknownType);
}

void TestRegistry::secondRegistrationChangesNothing()
{
    // An unknown type gives a negative id, so this check keeps the comparison below from passing
    // with two equal failures.
    const int before = qmlTypeId("Tessarin.ObjectItem", 1, 0, "CObjectItem");
    QVERIFY(before >= 0);
    // The second call must leave the type under its old id. A registration that really ran again
    // would hand out a new one.
    registerQmlTypes();
    QCOMPARE(qmlTypeId("Tessarin.ObjectItem", 1, 0, "CObjectItem"), before);
}

// The rows of one module are registered in the order the pages know them
// (those not in the build yet left out).
void TestRegistry::moduleRowsKeepTheirOrder()
{
    const QString module = QStringLiteral("Tessarin.ReportEditor");
    QStringList registered;
    for (const QmlType &type : qmlTypeTable()) {
        if (module == QLatin1String(type.module))
            registered.append(QLatin1String(type.name));
    }
    // Takes the known names in their own order but keeps only the registered ones. If just
    // SortButton and ReportField were registered, both lists would have to start with SortButton.
    // With none registered, both are empty and the test passes.
    QStringList present;
    for (const KnownType &type : knownTypes) {
        if (module == QLatin1String(type.module) && registered.contains(QLatin1String(type.name)))
            present.append(QLatin1String(type.name));
    }
    QCOMPARE(registered, present);
}

// One made by a page has no video player to follow: it never plays.
void TestRegistry::audioPlayerFromQmlStaysStopped()
{
    QString error;
    const std::unique_ptr<QObject> object = create(engine, "import Tessarin.Video 1.0", "AudioPlayer {}", &error);
    // The cast gives null both when creation failed and when the object has another class, so one
    // check covers the two cases.
    auto *audio = qobject_cast<CAudioPlayer *>(object.get());
    QVERIFY2(audio, qPrintable(error));
    // The slots are called directly, since nothing is connected to this player. The state change
    // comes first, to show that it does not start playback by itself.
    audio->onStateChanged();
    audio->onAudioReceived({ { "audiotype", 8 } }, QByteArray(160, char(0xD5)));
    // The 160 bytes handed over above were dropped and not queued.
    QCOMPARE(audio->bufferedBytes(), 0);
}

// A cell made by a page belongs to no grid: it has no player, and showing a
// channel in it only records the channel.
void TestRegistry::gridItemFromQmlHasNoPlayer()
{
    QString error;
    const std::unique_ptr<QObject> object = create(engine, "import Tessarin.Video 1.0", "VideoGridItem {}", &error);
    auto *cell = qobject_cast<CVideoGridItem *>(object.get());
    QVERIFY2(cell, qPrintable(error));
    QCOMPARE(cell->player(), nullptr);
    // Without a player the cell still counts as active once a channel is set. The state therefore
    // follows the recorded channel and not a running picture.
    cell->view(3, QStringLiteral("Gate"));
    QVERIFY(cell->active());
    cell->onCleared();
    QVERIFY(!cell->active());
    // Neither showing nor clearing the channel has left a child item in the cell.
    QVERIFY(cell->childItems().isEmpty());
}

// A QApplication is needed because widget classes are among the registered types. It is declared
// before the test object, whose engine member requires an application, and so it also outlives
// that engine.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestRegistry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registry.moc"
