/*
 * Runs the QML test cases under the name reportdesigner against a made-up server. scenario()
 * builds that server's tables as JSON text, and Setup hands the function to its base class
 * together with the DesignerPeer. QML reaches the peer as editView: through it a test fetches
 * report records, sets what the next file dialog answers and reads back what was asked. The dialog
 * answer and the log of dialog calls are file-level variables, shared by picker() and the peer's
 * methods.
 */
#include "cobjectitem.h"
#include "cobjectprovider.h"
#include "peercallprobe.h"
#include "scenariopagesetup.h"
#include "filepicker.h"
#include "reporteditorresources.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QtQuickTest>
#include <QtTest>

namespace {

// Wraps each name in a {"name": ...} object, the form a section's "columns" entry has here, and
// keeps the order given.
QJsonArray columns(const QStringList &names)
{
    QJsonArray list;
    for (const QString &name : names)
        list.append(QJsonObject { { "name", name } });
    return list;
}

// Builds one row for ReportFields or ReportIndicators. The base flag is stored as the number 1 or
// 0, not as a JSON boolean.
QJsonObject field(int id, int type, int number, bool base, const QString &result, const QString &definition,
                  const QString &name, int valueType, const QString &section = QString())
{
    QJsonObject object { { "id", id }, { "type", type }, { "base", base ? 1 : 0 }, { "number", number },
                         { "result", result }, { "definition", definition }, { "name", name },
                         { "value_type", valueType } };
    // A null section leaves the key out, as for the indicators, whose table has no such column. An
    // empty string that is not null would still add the key.
    if (!section.isNull())
        object.insert("section", section);
    return object;
}

// Two groups with three report types: "Passes" with its sample records,
// "Work time", and "Broken" whose samples are no array. Type 1 lists its
// base fields out of number order. Templates: a saved one (7), one whose
// settings are no JSON (8), one of a type the server does not have (9) and
// a spare one to delete (10).
QByteArray scenario()
{
    // The sample records are JSON inside a string: the "template" column holds text, so a reader
    // has to parse it separately from the scenario around it.
    const QString passes = QStringLiteral(
        R"([{"person_name":"Ivanov","door_name":"Gate","zone_name":"North","passes":3},)"
        R"({"person_name":"Petrova","door_name":"Hall","zone_name":"South","passes":5},)"
        R"({"person_name":"Sidorov","door_name":"Gate","zone_name":"North","passes":1}])");
    const QJsonArray groups { QJsonObject { { "id", 1 }, { "name", "Access" } },
                              QJsonObject { { "id", 2 }, { "name", "Time" } } };
    const QJsonArray types {
        QJsonObject { { "id", 1 }, { "name", "Passes" }, { "group", 1 }, { "template", passes } },
        QJsonObject { { "id", 2 }, { "name", "Work time" }, { "group", 2 },
                      { "template", R"([{"person_name":"Ivanov","hours":8}])" } },
        QJsonObject { { "id", 3 }, { "name", "Broken" }, { "group", 2 }, { "template", R"({"person_name":"x"})" } } };
    // Ids start again at 1 in the indicators, while numbers are unique across both lists. The rows
    // of type 1 come with the numbers 4, 1, 2, 3, 5, so code that trusts row order instead of the
    // number gives a different column order.
    const QJsonArray fields {
        field(1, 1, 4, true, "door_name", "door", "Door", 1, "SkudChannels"),
        field(2, 1, 1, false, "day", "day", "Day", 6),
        field(3, 1, 2, true, "person_name", "person", "Person", 1, "Persons"),
        field(4, 1, 3, false, "zone_name", "zone", "Zone", 1, "Areas"),
        field(5, 1, 5, false, "period", "period", "Period", 5),
        field(6, 2, 20, true, "person_name", "person", "Person", 1, "Persons"),
        field(7, 3, 30, true, "person_name", "person", "Person", 1, "Persons") };
    const QJsonArray indicators { field(1, 1, 10, true, "passes", "passes", "Passes", 3),
                                  field(2, 1, 11, false, "late", "late", "Late", 3),
                                  field(3, 2, 21, true, "hours", "hours", "Hours", 4) };
    // The editor part names fields by number, not by id: 3 is the zone (id 4), grouped at level 0,
    // 4 is the door (id 1), a column at level 1, and 10 is the passes indicator. The person field,
    // number 2, is a base field but is missing from this list; it occurs only in the filter, under
    // its definition.
    const QJsonObject saved {
        { "caption", "Zones" }, { "fixHeader", true },
        { "filter", QJsonObject { { "person", QJsonObject { { "value", "person" }, { "text", "Person" }, { "section", "Persons" } } } } },
        { "charts", QJsonObject { { "1", QJsonObject { { "key", "1" }, { "type", 2 }, { "series", 1 }, { "field", "" } } } } },
        { "editor", QJsonObject {
              { "fields", QJsonArray {
                    QJsonObject { { "number", 3 }, { "enable", true }, { "caption", "Zone" }, { "width", 140 },
                                  { "groupment", true }, { "level", 0 }, { "cell", 0 } },
                    QJsonObject { { "number", 4 }, { "enable", true }, { "caption", "Door" }, { "width", 120 },
                                  { "groupment", false }, { "level", 1 }, { "cell", 0 } } } },
              { "indicators", QJsonArray { QJsonObject { { "number", 10 }, { "enable", true }, { "caption", "Passes" },
                                                         { "width", 90 }, { "cell", 0 } } } } } } };
    const QJsonArray reports {
        QJsonObject { { "id", 7 }, { "name", "Zones" }, { "description", "Passes by zone" }, { "type", 1 },
                      { "period", "period" },
                      { "report_settings", QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact)) } },
        QJsonObject { { "id", 8 }, { "name", "Unreadable" }, { "description", "" }, { "type", 1 }, { "period", "" },
                      { "report_settings", "{not json" } },
        QJsonObject { { "id", 9 }, { "name", "Lost type" }, { "description", "" }, { "type", 99 }, { "period", "day" },
                      { "report_settings", "" } },
        QJsonObject { { "id", 10 }, { "name", "Spare" }, { "description", "" }, { "type", 2 }, { "period", "day" },
                      { "report_settings", "" } } };
    // The server keeps ":settings" as the record's "report_settings" and
    // takes the three old text fields without showing them.
    const QStringList reportFields { "id", "name", "description", "type", "period", "report_settings", "fields",
                                     "indicators", "sorts" };
    // Shared by both field tables; ReportFields alone adds "section" to it.
    const QStringList fieldColumns { "id", "type", "base", "number", "result", "definition", "name", "value_type" };
    const QJsonObject sections {
        { "ReportGroups", QJsonObject { { "columns", columns({ "id", "name" }) }, { "rows", groups } } },
        { "ReportTypes", QJsonObject { { "columns", columns({ "id", "name", "group", "template" }) }, { "rows", types } } },
        { "ReportFields", QJsonObject { { "columns", columns(fieldColumns + QStringList { "section" }) }, { "rows", fields } } },
        { "ReportIndicators", QJsonObject { { "columns", columns(fieldColumns) }, { "rows", indicators } } },
        { "Reports", QJsonObject { { "columns", columns({ "id", "name", "description", "type", "period", "report_settings" }) },
                                   { "fields", QJsonArray::fromStringList(reportFields) },
                                   { "writes", QJsonObject { { "settings", "report_settings" } } },
                                   { "rows", reports } } } };
    return QJsonDocument(QJsonObject { { "sections", sections } }).toJson();
}

// What the file dialogs answer in these tests: the name set last, or
// cancelled when it is empty.
QString pickedName;
// Grows by one entry with each call of picker() until takePickerCalls() empties it.
QStringList pickerCalls;
// Stands in for the file dialogs. A call is logged as "save|caption|desktop|filter", where any
// start folder that is not empty becomes "desktop", so the entries do not depend on the paths of
// the machine. All four parts go into one arg() call, which keeps a "%1" inside a caption or
// filter from being replaced.
QString picker(FilePicker::Mode mode, const QString &caption, const QString &start, const QString &filter)
{
    pickerCalls.append(QStringLiteral("%1|%2|%3|%4")
                           .arg(mode == FilePicker::Mode::Save ? "save" : "open", caption,
                                start.isEmpty() ? QStringLiteral("none") : QStringLiteral("desktop"), filter));
    return pickedName;
}

} // namespace

// What the designer tests ask beyond the peer's calls and the messages:
// records to hand the page, the generic view's notices, the file dialogs.
class DesignerPeer : public PeerCallProbe
{
    Q_OBJECT
public:
    // Null until addContext() sets it; record() uses it without a check, so it can be called only
    // after that.
    CObjectProvider *provider = nullptr;
    QStringList loaded;

    Q_INVOKABLE CObjectItem *record(int id) const { return provider->getItem(QStringLiteral("Reports"), id, 1); }
    // As the generic view: told when a new record was shown.
    Q_INVOKABLE void loadComplite(const QString &section, int id) { loaded.append(section + " " + QString::number(id)); }
    // Hands over the notices and forgets them, so the next call returns only what came in between.
    Q_INVOKABLE QStringList takeLoaded()
    {
        const QStringList taken = loaded;
        loaded.clear();
        return taken;
    }
    // The name stays in force for every later dialog until the next pick(); an empty one makes
    // them answer as cancelled.
    Q_INVOKABLE void pick(const QString &name) { pickedName = name; }
    Q_INVOKABLE QStringList takePickerCalls()
    {
        const QStringList taken = pickerCalls;
        pickerCalls.clear();
        return taken;
    }
    Q_INVOKABLE QString outputDir() const { return TestSupport::outputDir(QStringLiteral("reporteditor")); }
};

class Setup : public ScenarioPageSetup
{
    Q_OBJECT
public:
    // The scenario is passed as a function, not as finished text. The picker is installed here,
    // before the tests run, so that requests through FilePicker get their answer from picker().
    Setup() : ScenarioPageSetup(access, scenario)
    {
        initReportEditorResources();
        FilePicker::setPicker(picker);
    }

protected:
    // The provider is stored before the peer becomes visible to QML, so record() has it from the
    // first call on. The context does not take ownership of the peer.
    void addContext(QQmlContext *context, CObjectProvider *provider) override
    {
        access.provider = provider;
        context->setContextProperty("editView", &access);
    }

private:
    // A member, so it lives as long as the setup whose address-based context property points to
    // it.
    DesignerPeer access;
};

QUICK_TEST_MAIN_WITH_SETUP(reportdesigner, Setup)

#include "pages.moc"
