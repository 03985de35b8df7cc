/*
 * Runs the QML page tests of the timesheet and the production calendar against two scripted
 * servers. One function builds each server's sections and replies as JSON from the server's
 * number. When the QML engine appears, the setup object creates the hub, starts the peers with
 * that data and puts the provider, the peers and an output directory into the root context. The
 * tests then drive the pages and use the peers object to read call parameters and messages, change
 * results or choose the file a dialog returns. That picked path is shared state, kept in one
 * variable for the whole program.
 */
#include "clighthub.h"
#include "cobjectprovider.h"
#include "filepicker.h"
#include "pagetest.h"
#include "qmlregistry.h"
#include "rpctestsupport.h"
#include "serverpeers.h"
#include "testsupport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <QtTest>

namespace {

// Turns pairs of column name and type into a section's "columns" array, in the order given. A
// column whose type is not "Std" is filled by two fields of a row: "person" of type "Persons" goes
// with "person_id" and "person_name" in the rows below.
QJsonArray columns(const QList<QPair<QString, QString>> &list)
{
    QJsonArray result;
    for (const auto &column : list)
        result.append(QJsonObject { { "name", column.first }, { "type", column.second } });
    return result;
}

// The date goes into "name" as text, while "day" stays empty, so a test that needs the date has to
// look at the name.
QJsonObject calendarDay(int id, const QString &name, bool reduced, bool manual, int year)
{
    return { { "id", id }, { "name", name }, { "reduced", reduced }, { "manual", manual }, { "year", year },
        { "day", "" } };
}

// Server 1: the timesheet of the current month, the rules and reasons, and
// the calendar year 2024; server 2 only the calendar year 2025, without days.
QByteArray scenario(int server)
{
    const QJsonArray calendarColumns = columns({ { "id", "Std" }, { "name", "Std" } });
    // The 2024 rows that use these columns are neither sorted nor written in one date format: id 1
    // is 6 January and id 2 is 3 January, and id 6 is "2024-05-01" where the others put the day
    // first. Together they cover all four combinations of reduced and manual.
    const QJsonArray itemColumns = columns({ { "id", "Std" }, { "name", "Std" }, { "reduced", "Std" },
        { "manual", "Std" }, { "year", "Std" }, { "day", "Std" } });
    const QJsonObject replies { { "syncProductionCalendar()", "Success" },
        { "loadProductionCalendar(params)", "Success" } };
    // Server 2 also has one accounting rule, "Night". Its id 1 is the id of server 1's "Remote
    // day" too, so a rule is identified by server and id together, not by the id alone.
    if (server == 2) {
        const QJsonObject sections {
            { "ProductionCalendar",
                QJsonObject { { "columns", calendarColumns },
                    { "rows", QJsonArray { QJsonObject { { "id", 2025 }, { "name", "2025" } } } } } },
            { "ProductionCalendarItems", QJsonObject { { "columns", itemColumns }, { "rows", QJsonArray() } } },
            { "WorkAccountingRules",
                QJsonObject { { "columns",
                                  columns({ { "id", "Std" }, { "name", "Std" }, { "detail", "Std" },
                                      { "code", "Std" }, { "color", "Std" }, { "type", "Std" },
                                      { "settings", "Std" } }) },
                    { "rows",
                        QJsonArray { QJsonObject { { "id", 1 }, { "name", "Night" }, { "detail", "" },
                            { "code", "NT" }, { "color", "#5E6AC0" }, { "type", 2 },
                            { "settings", "{\"length\": 90}" } } } } } },
        };
        return QJsonDocument(QJsonObject { { "sections", sections }, { "replies", replies } }).toJson();
    }
    QJsonArray duties;
    // The duty always has 31 entries, whatever the length of the current month. Days 1 to 10 are
    // working days and 11 to 31 are not, so day 10 against day 11 shows the change.
    for (int day = 1; day <= 31; ++day)
        duties.append(QJsonObject { { "id", day }, { "duty_id", 7 }, { "duty_name", "Five days" }, { "day", day },
            { "work", day <= 10 } });
    // The rows include uneven cases on purpose for the pages: person 102 has post id 0 with an
    // empty name, and only person 101 has a rule in use (day 6) and a result (day 2). The three
    // rules' settings are a JSON object, text that does not parse, and an array, which parses but
    // is no object.
    const QJsonObject sections {
        { "WorkAccountingPersons",
            QJsonObject { { "columns",
                              columns({ { "id", "Std" }, { "person", "Persons" }, { "post", "Posts" },
                                  { "duty", "Duties" } }) },
                { "rows",
                    QJsonArray { QJsonObject { { "id", 101 }, { "person_id", 101 },
                                     { "person_name", "Ivanov Ivan Ivanovich" }, { "post_id", 3 },
                                     { "post_name", "Engineer" }, { "duty_id", 7 }, { "duty_name", "Five days" } },
                        QJsonObject { { "id", 102 }, { "person_id", 102 }, { "person_name", "Petrov" },
                            { "post_id", 0 }, { "post_name", "" }, { "duty_id", 7 },
                            { "duty_name", "Five days" } } } } } },
        { "WorkAccountingDuties",
            QJsonObject { { "columns", columns({ { "id", "Std" }, { "duty", "Duties" }, { "day", "Std" },
                                           { "work", "Std" } }) },
                { "rows", duties } } },
        { "WorkAccountingRulesUse",
            QJsonObject { { "columns",
                              columns({ { "id", "Std" }, { "person", "Persons" }, { "day", "Std" },
                                  { "code", "Std" }, { "color", "Std" }, { "name", "Std" }, { "rule", "Std" } }) },
                { "rows",
                    QJsonArray { QJsonObject { { "id", 1 }, { "person_id", 101 }, { "person_name", "" },
                        { "day", 6 }, { "code", "BT" }, { "color", "#1E88E5" }, { "name", "Leave" },
                        { "rule", 1 } } } } } },
        { "WorkAccountingResults",
            QJsonObject { { "columns", columns({ { "id", "Std" }, { "person", "Persons" }, { "day", "Std" },
                                           { "count", "Std" } }) },
                { "rows",
                    QJsonArray { QJsonObject { { "id", 1 }, { "person_id", 101 }, { "person_name", "" },
                        { "day", 2 }, { "count", 8 } } } } } },
        { "WorkAccountingRules",
            QJsonObject { { "columns",
                              columns({ { "id", "Std" }, { "name", "Std" }, { "detail", "Std" }, { "code", "Std" },
                                  { "color", "Std" }, { "type", "Std" }, { "settings", "Std" } }) },
                { "rows",
                    QJsonArray { QJsonObject { { "id", 1 }, { "name", "Remote day" }, { "detail", "At home" },
                                     { "code", "RD" }, { "color", "#42A5F6" }, { "type", 1 },
                                     { "settings", "{\"length\": 0}" } },
                        QJsonObject { { "id", 2 }, { "name", "Broken" }, { "detail", "" }, { "code", "BR" },
                            { "color", "" }, { "type", 3 }, { "settings", "not a document" } },
                        QJsonObject { { "id", 3 }, { "name", "Odd" }, { "detail", "" }, { "code", "OD" },
                            { "color", "#AD46BC" }, { "type", 4 }, { "settings", "[]" } } } } } },
        { "RegimViolationRules",
            QJsonObject { { "columns",
                              columns({ { "id", "Std" }, { "name", "Std" }, { "detail", "Std" }, { "enable", "Std" },
                                  { "remote_entrance", "Std" }, { "transit_timeout", "Std" },
                                  { "enable_late", "Std" }, { "late", "Std" }, { "enable_delay", "Std" },
                                  { "delay", "Std" }, { "enable_delay_summary", "Std" }, { "delay_summary", "Std" },
                                  { "enable_arrival", "Std" }, { "arrival", "Std" }, { "enable_departure", "Std" },
                                  { "departure", "Std" } }) },
                { "rows",
                    QJsonArray { QJsonObject { { "id", 1 }, { "name", "Main regime" }, { "detail", "Late and leaving" },
                        { "enable", true }, { "remote_entrance", 0 }, { "transit_timeout", 0 },
                        { "enable_late", 1 }, { "late", 10 }, { "enable_delay", 0 }, { "delay", 0 },
                        { "enable_delay_summary", 1 }, { "delay_summary", 30 }, { "enable_arrival", 0 },
                        { "arrival", 0 }, { "enable_departure", 1 }, { "departure", 15 } } } } } },
        { "AbsenceReasons",
            QJsonObject { { "columns", columns({ { "id", "Std" }, { "name", "Std" }, { "code", "Std" } }) },
                { "rows", QJsonArray { QJsonObject { { "id", 1 }, { "name", "Illness" }, { "code", "B" } } } } } },
        { "ProductionCalendar",
            QJsonObject { { "columns", calendarColumns },
                { "rows", QJsonArray { QJsonObject { { "id", 2024 }, { "name", "2024" } } } } } },
        { "ProductionCalendarItems",
            QJsonObject { { "columns", itemColumns },
                { "rows",
                    QJsonArray { calendarDay(1, "06.01.2024", false, false, 2024),
                        calendarDay(2, "03.01.2024", false, false, 2024),
                        calendarDay(3, "22.02.2024", true, false, 2024),
                        calendarDay(4, "08.03.2024", false, true, 2024),
                        calendarDay(5, "30.04.2024", true, true, 2024),
                        calendarDay(6, "2024-05-01", false, false, 2024) } } } },
    };
    return QJsonDocument(QJsonObject { { "sections", sections }, { "replies", replies } }).toJson();
}

// The file dialog of the calendar's "Load from file": gives the path a test set.
QString pickedPath;

// Stands in for the file dialog, so no window opens and the test does not block. The mode and the
// three strings are ignored; the answer depends only on the last setPickedFile or cancelPick.
QString pickFile(FilePicker::Mode, const QString &, const QString &, const QString &)
{
    return pickedPath;
}

} // namespace

// What the page tests ask of the two peers and the hub.
class TimesheetPeers : public ServerPeers
{
    Q_OBJECT
public:
    Q_INVOKABLE QVariantList lastParams(int server, const QString &function) const
    {
        return paramMaps(server, function);
    }
    Q_INVOKABLE int messageCount() const { return hub->messages.size(); }
    // Gives an empty map while the hub has no message, because last() must not be called on an
    // empty list.
    Q_INVOKABLE QVariantMap lastMessage() const
    {
        if (hub->messages.isEmpty())
            return {};
        return { { "title", hub->messages.last().title }, { "text", hub->messages.last().text } };
    }
    // The file the calendar's file dialog gives, with this content (it may be empty).
    Q_INVOKABLE void setPickedFile(const QString &content)
    {
        pickedPath = TestSupport::outputDir(QStringLiteral("attendance")) + QStringLiteral("/calendar.json");
        // Truncate drops the content of an earlier call, so a shorter text leaves no old tail
        // behind. The file is closed when the object goes out of scope, before the QML caller goes
        // on. Empty content still makes a file, unlike cancelPick, which leaves no path at all.
        QFile file(pickedPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content.toUtf8());
    }
    Q_INVOKABLE void cancelPick() { pickedPath.clear(); }
    // Sets the count of a person's day in the server's results; a negative
    // count takes the day's result away.
    Q_INVOKABLE void setResult(int server, int person, int day, int count)
    {
        // A reference, because the change has to reach the peer's own store. The server number
        // must be one that Setup starts, 1 or 2.
        CPeerSectionStore &store = peers.value(server)->scenario().sections();
        // Works on a copy of the section, which takes effect only when setSection writes it back
        // at the end.
        CPeerSectionStore::Section results = store.section(QStringLiteral("WorkAccountingResults"));
        QVector<QVariantMap> rows;
        int id = 0;
        for (const QVariantMap &row : qAsConst(results.rows)) {
            // The highest id is taken over all rows, also the one about to be dropped, so a
            // replaced result gets a new id. With the first row (id 1, person 101, day 2, count
            // 8), setResult(1, 101, 2, 5) drops id 1 and appends id 2 with count 5.
            id = qMax(id, row.value("id").toInt());
            if (row.value("person_id").toInt() != person || row.value("day").toInt() != day)
                rows.append(row);
        }
        // Zero is a result like any other and is stored; only a negative count leaves the day
        // without a row.
        if (count >= 0)
            rows.append({ { "id", id + 1 }, { "person_id", person }, { "person_name", "" }, { "day", day },
                { "count", count } });
        results.rows = rows;
        store.setSection(QStringLiteral("WorkAccountingResults"), results);
    }
};

// Qt Quick Test finds the slots below by their names through the meta-object, so they must keep
// their names and stay invokable.
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup() { PageTest::initPageResources(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The types and context properties have to be in place before the QML that uses them is
        // loaded, which is why all the wiring happens in this slot.
        registerQmlTypes();
        hub = new CLightHub;
        // The picker is a process-wide setting, so cleanupTestCase sets it back to null.
        FilePicker::setPicker(&pickFile);
        // The scenario function is handed over with the list of server numbers, and its parameter
        // is such a number, so each server can get different data.
        access.start(hub, { 1, 2 }, scenario);
        page = new QObject;
        provider = new CObjectProvider(page);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        // The context does not take ownership of the object. It is a member of Setup and so
        // outlives the engine's use of it during the tests.
        context->setContextProperty("peers", &access);
        context->setContextProperty("testOutputDir", TestSupport::outputDir(QStringLiteral("attendance")));
    }

    void cleanupTestCase()
    {
        // Teardown runs from the user to the used: the page object, which the provider was
        // constructed with, goes first, then the hub, and the peers stop last, after their client
        // has gone.
        delete page;
        RpcTest::releaseHub(hub);
        access.stop();
        FilePicker::setPicker(nullptr);
    }

private:
    CLightHub *hub = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    TimesheetPeers access;
};

QUICK_TEST_MAIN_WITH_SETUP(timesheetpages, Setup)

#include "timesheetpages.moc"
