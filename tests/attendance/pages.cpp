/*
 * Runs the Qt Quick tests of the attendance pages against a scripted peer. A JSON scenario
 * supplies the columns and rows of four sections, and the setup object hands it to the shared page
 * setup. The QML tests then reach the peer and the object provider through one probe object, which
 * lets them read rows, push events and fetch records.
 */
#include "cobjectitem.h"
#include "cobjectprovider.h"
#include "ctestpeer.h"
#include "peercallprobe.h"
#include "scenariopagesetup.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QtQuickTest>
#include <QtTest>

namespace {

// Three schedules (a week, one whose settings are no document, one without) and two duties (by week and with a type no switch offers), and
// periods of the current month for the first schedule.
QByteArray scenario()
{
    // The periods are dated from the first of the current month, so they fall into that month
    // whenever the tests run.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // Turns field names into the scenario's column form: id becomes an object whose name is "id".
    const auto columns = [](const QStringList &names) {
        QJsonArray list;
        for (const QString &name : names)
            list.append(QJsonObject { { "name", name } });
        return list;
    };
    // The settings field holds JSON as text inside the scenario's JSON, so it is built as a string
    // and not as an object. Its first day is enabled from 08:00 to 17:00, the second disabled from
    // 09:00 to 18:00.
    const QString week = QStringLiteral(
        R"({"type": 1, "from": "2024-01-01", "to": "2024-01-31", "timezones_count": 1, "days": [)"
        R"({"enable": true, "timezones": [{"start": "08:00:00", "end": "17:00:00"}]},)"
        R"({"enable": false, "timezones": [{"start": "09:00:00", "end": "18:00:00"}]}]})");
    const QJsonArray schedules { QJsonObject { { "id", 5 }, { "name", "Office" }, { "detail", "Main office" },
                                     { "autofill", 1 }, { "settings", week }, { "overtime", 0 }, { "late", 0 },
                                     { "early", 0 } },
        QJsonObject { { "id", 6 }, { "name", "Broken" }, { "detail", "" }, { "autofill", 0 },
            { "settings", "not a document" }, { "overtime", 0 }, { "late", 0 }, { "early", 0 } },
        QJsonObject { { "id", 7 }, { "name", "Spare" }, { "detail", "" }, { "autofill", 0 }, { "settings", "" },
            { "overtime", 0 }, { "late", 0 }, { "early", 0 } } };
    // Type 7 is the value without a switch; the other duty has type 1. Both have empty settings.
    const QJsonArray duties { QJsonObject { { "id", 9 }, { "name", "Guards" }, { "detail", "" }, { "autofill", 0 },
                                  { "settings", "" }, { "type", 1 }, { "shifts", false }, { "code", "G" },
                                  { "holidays", 0 }, { "preholidays", 0 }, { "overtime", 0 }, { "late", 0 },
                                  { "early", 0 } },
        QJsonObject { { "id", 10 }, { "name", "Odd" }, { "detail", "" }, { "autofill", 0 }, { "settings", "" },
            { "type", 7 }, { "shifts", false }, { "code", "" }, { "holidays", 0 }, { "preholidays", 0 },
            { "overtime", 0 }, { "late", 0 }, { "early", 0 } } };
    // The second of the month carries two periods and the fifth one, days that every month has.
    const QString day = first.addDays(1).toString(Qt::ISODate);
    // Ids run 1, 3, 2 while the dates and start times ascend, so order by id and order by time
    // differ. All three belong to schedule 5, which leaves schedules 6 and 7 without periods.
    const QJsonArray periods { QJsonObject { { "id", 1 }, { "period", day }, { "start", "08:00:00" },
                                   { "end", "17:00:59" }, { "parent", 5 }, { "schedule", 5 } },
        QJsonObject { { "id", 3 }, { "period", day }, { "start", "18:00:00" }, { "end", "19:00:59" },
            { "parent", 5 }, { "schedule", 5 } },
        QJsonObject { { "id", 2 }, { "period", first.addDays(4).toString(Qt::ISODate) }, { "start", "10:00:00" },
            { "end", "11:00:59" }, { "parent", 5 }, { "schedule", 5 } } };
    const QStringList periodFields { "id", "period", "start", "end", "parent", "schedule" };
    // Every row's keys have to match the columns of its section. DutyItems has columns but no
    // rows, so the duties start without periods; it adds two fields to those of ScheduleItems.
    const QJsonObject sections {
        { "Schedules", QJsonObject { { "columns", columns({ "id", "name", "detail", "autofill", "settings",
                                                       "overtime", "late", "early" }) },
                           { "rows", schedules } } },
        { "Duties", QJsonObject { { "columns", columns({ "id", "name", "detail", "autofill", "settings", "type",
                                                    "shifts", "code", "holidays", "preholidays", "overtime",
                                                    "late", "early" }) },
                        { "rows", duties } } },
        { "ScheduleItems", QJsonObject { { "columns", columns(periodFields) }, { "rows", periods } } },
        { "DutyItems", QJsonObject { { "columns", columns(periodFields + QStringList { "continue", "shift" }) },
                           { "rows", QJsonArray() } } } };
    return QJsonDocument(QJsonObject { { "sections", sections } }).toJson();
}

} // namespace

// What the page tests ask of the peer and the hub beyond the calls and
// messages: rows of a section, pushed events and record objects.
class AttendancePeer : public PeerCallProbe
{
    Q_OBJECT
public:
    Q_INVOKABLE QVariantList rows(const QString &section) const
    {
        // Each row is wrapped as a variant, so QML sees an array of objects with the fields as
        // properties. The list is a copy: changing it in a test does not change the scenario.
        QVariantList list;
        for (const QVariantMap &row : peer->scenario().sections().section(section).rows)
            list.append(row);
        return list;
    }
    Q_INVOKABLE void push(const QString &section, const QVariantMap &map) { peer->pushEvent(section, map); }
    // A record object of the section, read from the server.
    Q_INVOKABLE CObjectItem *record(const QString &section, int id) const
    {
        // Needs the provider that addContext sets. By Qt's rule for invokable methods, the QML
        // engine takes ownership of a returned object that has no parent.
        return provider->getItem(section, id, 1);
    }
    // Null until addContext runs; not deleted by this class.
    CObjectProvider *provider = nullptr;
};

class Setup : public ScenarioPageSetup
{
    Q_OBJECT
public:
    // The scenario function itself is passed on, not its text.
    Setup() : ScenarioPageSetup(access, scenario) { }

protected:
    void addContext(QQmlContext *context, CObjectProvider *provider) override
    {
        // The provider arrives only now, so record() must not be called before this point.
        access.provider = provider;
        context->setContextProperty("server", 1);
        context->setContextProperty("testOutputDir", TestSupport::outputDir(QStringLiteral("attendance")));
    }

private:
    // Lives as long as the setup object, so the pages can use it during the whole run.
    AttendancePeer access;
};

// The macro supplies main() and creates the Setup object for the run. Both Q_OBJECT classes are
// defined in this source, so its moc output is included after them.
QUICK_TEST_MAIN_WITH_SETUP(attendancepages, Setup)

#include "pages.moc"
