/*
 * Drives the time-zone models through a real client session and judges them by the calls that
 * reach a scripted peer, the values published in the hub and the state left in the model. A test
 * row starts a peer holding two records, makes a model by id, fills its table or lets it read
 * stored settings, and then saves or inspects it. The hub and the peer are shared through two
 * members that are renewed for each row. A saved model destroys itself, so what a test needs from
 * it must be read before the save, and later checks use the peer's recorded frames. Tests that
 * expect nothing to happen first flush the connection with an extra call.
 */
#include "callprobe.h"
#include "cdutytimezonesmodel.h"
#include "clighthub.h"
#include "cobjectitem.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "ctimezonesmodel.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// In milliseconds. It bounds both the wait for an active session and the release of the hub.
const int sessionTimeout = 10000;
// These call texts serve as lookup keys: recorded frames are filtered by them and scripted answers
// are attached to them. They must equal the text the models send, or a frame count stays at 0.
const QByteArray selectCall = "selectData(section, params)";
const QByteArray insertCall = "insertData(section, params)";
const QByteArray updateCall = "updateData(section, params)";
const QByteArray deleteCall = "deleteData(section, params)";

// Kinds of model a row of a table makes.
enum Made { Schedule, ScheduleOfDuty, DutyWeek, DutyWeekWithoutShifts, DutyCycle };

using Setup = std::function<void(CTimeZonesBase *)>;

// Record 5 of "Schedules", record 9 of "Duties", periods of both in the
// period sections; the settings of further records come from the reading tests.
QByteArray scenario(const QString &scheduleSettings, const QString &dutySettings)
{
    // The settings go in as a string, so the record holds the document as text and not as a nested
    // object, and malformed text can be stored as well.
    QJsonObject schedules { { "columns", QJsonArray { QJsonObject { { "name", "id" } }, QJsonObject { { "name", "name" } },
                                              QJsonObject { { "name", "detail" } }, QJsonObject { { "name", "autofill" } },
                                              QJsonObject { { "name", "settings" } }, QJsonObject { { "name", "overtime" } },
                                              QJsonObject { { "name", "late" } }, QJsonObject { { "name", "early" } } } },
        { "rows", QJsonArray { QJsonObject { { "id", 5 }, { "name", "Office" }, { "detail", "Main office" },
                      { "autofill", 1 }, { "settings", scheduleSettings }, { "overtime", 30 }, { "late", 10 },
                      { "early", 5 } } } } };
    // Compared with the schedules, this table also has type and shifts. Its id and name differ
    // from those of record 5, so a save that went to the wrong record shows up in the id and name
    // checks.
    QJsonObject duties { { "columns", QJsonArray { QJsonObject { { "name", "id" } }, QJsonObject { { "name", "name" } },
                                           QJsonObject { { "name", "detail" } }, QJsonObject { { "name", "autofill" } },
                                           QJsonObject { { "name", "settings" } }, QJsonObject { { "name", "type" } },
                                           QJsonObject { { "name", "shifts" } }, QJsonObject { { "name", "overtime" } },
                                           QJsonObject { { "name", "late" } }, QJsonObject { { "name", "early" } } } },
        { "rows", QJsonArray { QJsonObject { { "id", 9 }, { "name", "Guards" }, { "detail", "Night guards" },
                      { "autofill", 0 }, { "settings", dutySettings }, { "type", 1 }, { "shifts", true },
                      { "overtime", 0 }, { "late", 0 }, { "early", 0 } } } } };
    // Both period sections share five columns. Duties add the flag and the date of the shift a
    // period belongs to, the two values periodText prints after the times.
    const auto periodColumns = [](bool duty) {
        QJsonArray columns;
        for (const char *name : { "id", "period", "start", "end", "parent" })
            columns.append(QJsonObject { { "name", name } });
        if (duty) {
            columns.append(QJsonObject { { "name", "continue" } });
            columns.append(QJsonObject { { "name", "shift" } });
        }
        return columns;
    };
    // Periods of record 5: one inside the range the tests clear, one outside,
    // one of another schedule.
    QJsonObject scheduleItems { { "columns", periodColumns(false) },
        { "rows", QJsonArray { QJsonObject { { "id", 1 }, { "period", "2024-01-03" }, { "parent", 5 } },
                      QJsonObject { { "id", 2 }, { "period", "2024-02-03" }, { "parent", 5 } },
                      QJsonObject { { "id", 3 }, { "period", "2024-01-03" }, { "parent", 6 } } } } };
    // The date is the very first day of the range saveSequence clears, 2 to 20 January, so this
    // row also tests that the start of the range is included.
    QJsonObject dutyItems { { "columns", periodColumns(true) },
        { "rows", QJsonArray { QJsonObject { { "id", 1 }, { "period", "2024-01-02" }, { "parent", 9 } } } } };
    const QJsonObject root { { "sections", QJsonObject { { "Schedules", schedules }, { "Duties", duties },
                                               { "ScheduleItems", scheduleItems }, { "DutyItems", dutyItems } } } };
    return QJsonDocument(root).toJson();
}

// A period as text: "date start-end", for duties with " c=flag shift=date".
QString periodText(const QVariantMap &map)
{
    // Qt turns an invalid date or time into an empty string, so an unset value is visible as a gap
    // in the text and does not pass for 00:00:00.
    QString text = map.value(":period").toDate().toString(Qt::ISODate) + ' '
        + map.value(":start").toTime().toString("hh:mm:ss") + '-' + map.value(":end").toTime().toString("hh:mm:ss");
    // The presence of the key, not its value, tells a duty period from a schedule period. A
    // schedule period that wrongly carried the flag would therefore fail the text comparison.
    if (map.contains(":continue"))
        text += QStringLiteral(" c=%1 shift=%2")
                    .arg(map.value(":continue").toBool() ? 1 : 0)
                    .arg(map.value(":shift").toDate().toString(Qt::ISODate));
    return text;
}

TParams paramsOf(const CTestPeer::Frame &frame)
{
    // The parameters travel as one byte array inside the frame and unpack to a list of maps: one
    // map per period for an insert, a single map for a clearing or a record update.
    return CPeerScenario::paramsList(frame.params.value("params").toByteArray());
}

CTimeZonesModel *zones(CTimeZonesBase *model)
{
    // Gives null for a duty model. saveSequence relies on that to call setType on schedule models
    // alone; the setups use the result unchecked, so a row must pair them with the right kind.
    return qobject_cast<CTimeZonesModel *>(model);
}

CDutyTimeZonesModel *duty(CTimeZonesBase *model)
{
    return qobject_cast<CDutyTimeZonesModel *>(model);
}

void setRange(CTimeZonesBase *model, const QDate &start, const QDate &end)
{
    model->setStart(start);
    model->setEnd(end);
}

// 1 January 2024 is a Monday, so in a week table row 0 falls on this date, row 1 on the 2nd and
// row 6 on the 7th.
const QDate monday(2024, 1, 1);
const QDate tuesday(2024, 1, 2);
const QDate sunday(2024, 1, 7);

} // namespace

// QTest columns and QFETCH carry values through the meta-type system, which needs this declaration
// for a std::function. It has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Setup)

// The save and the reading of the time-zone models against a section-store
// peer over TLS: the clearing, the wait for the server's deletion event, the
// periods, the record update, the published document and the self-deletion.
class TestTimeZonesSave : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once, and init and cleanup around every data row, so no frame,
    // message or published value passes from one row to the next.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending, so
    // the two must be renamed together.
    void saveSequence_data();
    void saveSequence();
    void generation_data();
    void generation();
    void documents_data();
    void documents();
    void twoSaveRequestsMakeOneSave();
    void deletesItselfThreeSecondsAfterSave();
    void noDeletionEventWritesNothing();
    void refusedClearingIsShownAndNothingGenerated();
    void refusedInsertStillUpdatesRecord();
    void reading_data();
    void reading();
    void badSettings_data();
    void badSettings();
    void secondUpdateReadsNothing();
    void demoRecordsRead();

private:
    // A peer with the records and server 1 on it with its session active.
    void startServer(const QString &scheduleSettings = QString(), const QString &dutySettings = QString());
    // A model of that kind on server 1, its record and periods read.
    CTimeZonesBase *make(Made made);
    // A week model of the schedule or the duty whose record holds the settings.
    std::unique_ptr<CTimeZonesBase> reader(bool isDuty, const QString &settings);
    // Saves, waits for the model's end and gives the periods it inserted.
    void save(CTimeZonesBase *model, TParams *periods = nullptr);
    // The settings document of the last record update.
    QJsonObject lastDocument() const;
    // Returns once the peer has answered a call sent after everything already queued for server 1.
    void drain();

    CLightHub *hub = nullptr;
    // Null until a test starts a peer, and null again after cleanup.
    CTestPeer *peer = nullptr;
};

void TestTimeZonesSave::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestTimeZonesSave::init()
{
    // The models get no hub through their constructors, so the global pointer has to be set before
    // a test makes its first one.
    hub = new CLightHub;
    g_DATAPROVIDER = hub;
}

void TestTimeZonesSave::cleanup()
{
    // Keys the section store did not recognise fail the row that sent them. The null test covers a
    // row that ended before it had a peer.
    if (peer)
        QVERIFY2(peer->scenario().sections().unknownKeys().isEmpty(),
            qPrintable(peer->scenario().sections().unknownKeys().join(", ")));
    // The hub is released while the peer still exists, so its sessions can end against a live
    // other side. Deleting the peer first would cut them off.
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    delete peer;
    // init renews the hub pointer but not this one, so a stale value would be used by the next
    // cleanup if that row failed to start its peer.
    peer = nullptr;
}

void TestTimeZonesSave::startServer(const QString &scheduleSettings, const QString &dutySettings)
{
    peer = RpcTest::startPeer();
    QVERIFY(peer);
    QString error;
    // The records are loaded before the connection is made, so the first select of a model already
    // finds them.
    QVERIFY2(peer->scenario().loadJson(scenario(scheduleSettings, dutySettings), &error), qPrintable(error));
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    // Models are made right after this returns, and their reading needs a session that can already
    // carry calls.
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);
}

void TestTimeZonesSave::drain()
{
    // Replies are taken to come in the order of the calls. Once this one is in, earlier calls have
    // been handled too, which gives a count of 0 frames or signals its meaning: the thing did not
    // happen, instead of not having happened yet.
    CallProbe probe;
    probe.execute("drain()", {}, &CallProbe::callReply, 1);
    QTRY_COMPARE(probe.replies.size(), 1);
}

CTimeZonesBase *TestTimeZonesSave::make(Made made)
{
    // The model gets no parent. After a save it deletes itself; a test in which no save takes
    // place has to delete it.
    CTimeZonesBase *model = nullptr;
    switch (made) {
    case Schedule:
        model = new CTimeZonesModel(nullptr, 5, 1, 0);
        break;
    case ScheduleOfDuty:
        // The last argument picks the table of a schedule model: 0 goes with record 5 of
        // Schedules, 1 with record 9 of Duties and its DutyItems periods.
        model = new CTimeZonesModel(nullptr, 9, 1, 1);
        break;
    case DutyWeek:
        // For a duty model the fourth argument chooses the form, 0 giving a document of type 1 and
        // 1 a cycle of type 2, while the last is the shifts flag written to that document.
        model = new CDutyTimeZonesModel(nullptr, 9, 1, 0, true);
        break;
    case DutyWeekWithoutShifts:
        model = new CDutyTimeZonesModel(nullptr, 9, 1, 0, false);
        break;
    case DutyCycle:
        model = new CDutyTimeZonesModel(nullptr, 9, 1, 1, true);
        break;
    }
    // Replaces the default of 3000 ms, since save waits for the model's end in every row and would
    // otherwise spend three seconds on each.
    model->setDeletionDelay(20);
    // Both selects answered: the record's values and the list's subscription are in place.
    drain();
    return model;
}

std::unique_ptr<CTimeZonesBase> TestTimeZonesSave::reader(bool isDuty, const QString &settings)
{
    // The settings go to the record the model will read; the other record gets a null string.
    startServer(isDuty ? QString() : settings, isDuty ? settings : QString());
    // A failed QVERIFY leaves startServer but not its caller, so the failure has to be asked for
    // before a model is made on a server that is not there.
    if (QTest::currentTestFailed())
        return nullptr;
    // There is no drain here, unlike in make. The answer with the settings has yet to arrive,
    // which lets the caller attach its spy to uploadSettings first; running the event loop here
    // could let the signal pass unseen.
    if (isDuty)
        return std::make_unique<CDutyTimeZonesModel>(nullptr, 9, 1, 0, true);
    return std::make_unique<CTimeZonesModel>(nullptr, 5, 1, 0);
}

void TestTimeZonesSave::save(CTimeZonesBase *model, TParams *periods)
{
    // The count from before the save lets the later check demand exactly one more insert.
    const int inserts = peer->frames(insertCall).size();
    // Attached before the save because the signal comes once. When it has come, the model pointer
    // is dangling and neither this method nor its callers may use it.
    QSignalSpy destroyed(model, &QObject::destroyed);
    // Called by name through the meta-object, so a base class pointer serves schedule and duty
    // models alike.
    QMetaObject::invokeMethod(model, "saveData");
    QTRY_COMPARE_WITH_TIMEOUT(destroyed.count(), 1, 20000);
    // The model's end says nothing about what the peer has received by then, so both frames are
    // waited for and not just counted.
    QTRY_COMPARE(peer->frames(insertCall).size(), inserts + 1);
    QTRY_VERIFY(!peer->frames(updateCall).isEmpty());
    if (periods)
        *periods = paramsOf(peer->frames(insertCall).last());
}

QJsonObject TestTimeZonesSave::lastDocument() const
{
    // Needs at least one recorded update, as last() on an empty list is undefined. Text that does
    // not parse gives an empty object, which then fails the comparison in the caller.
    const TParams update = paramsOf(peer->frames(updateCall).last());
    return QJsonDocument::fromJson(update.value(0).value(":settings").toByteArray()).object();
}

void TestTimeZonesSave::saveSequence_data()
{
    // The enum is passed as an int because Made has no meta-type declaration; saveSequence casts
    // it back.
    QTest::addColumn<int>("made");
    QTest::addColumn<bool>("week");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("periods");
    QTest::addColumn<QStringList>("updateKeys");
    QTest::addColumn<QString>("property");
    // The keys are listed in ascending order because QVariantMap::keys() returns them so and the
    // lists are compared element by element.
    const QStringList common { ":autofill", ":detail", ":id", ":name", ":settings" };
    QTest::newRow("schedule week") << int(Schedule) << true << "Schedules" << "ScheduleItems" << common
                                   << "schedule_settings";
    QTest::newRow("schedule cycle") << int(Schedule) << false << "Schedules" << "ScheduleItems" << common
                                    << "schedule_settings";
    // A schedule model on a duty record also writes the three minute settings for early, late and
    // overtime, but just in the week form; the cycle row below expects the common keys alone.
    QTest::newRow("kind 1 week") << int(ScheduleOfDuty) << true << "Duties" << "DutyItems"
                                 << QStringList { ":autofill", ":detail", ":early", ":id", ":late", ":name",
                                        ":overtime", ":settings" }
                                 << "duty_settings";
    QTest::newRow("kind 1 cycle") << int(ScheduleOfDuty) << false << "Duties" << "DutyItems" << common
                                  << "duty_settings";
    // Both duty forms add :shifts and :type to the common keys and leave :early, :late and
    // :overtime out, so those stored values are not overwritten by this save.
    QTest::newRow("duty week") << int(DutyWeek) << true << "Duties" << "DutyItems"
                               << QStringList { ":autofill", ":detail", ":id", ":name", ":settings", ":shifts",
                                      ":type" }
                               << "duty_settings";
    QTest::newRow("duty cycle") << int(DutyCycle) << false << "Duties" << "DutyItems"
                                << QStringList { ":autofill", ":detail", ":id", ":name", ":settings", ":shifts",
                                       ":type" }
                                << "duty_settings";
}

void TestTimeZonesSave::saveSequence()
{
    QFETCH(int, made);
    QFETCH(bool, week);
    QFETCH(QString, records);
    QFETCH(QString, periods);
    QFETCH(QStringList, updateKeys);
    QFETCH(QString, property);
    startServer();
    CTimeZonesBase *model = make(Made(made));
    // Duty models already got their form from the constructor in make, so the type is set for
    // schedule models alone.
    if (zones(model))
        zones(model)->setType(week ? 1 : 2);
    // Read now because the model no longer exists when the frames are checked.
    const int parent = model->schedule();
    setRange(model, QDate(2024, 1, 2), QDate(2024, 1, 20));
    // Nothing is published before the save, so the value found afterwards must come from it.
    QVERIFY(!hub->valueByName(property).isValid());
    save(model);

    const QList<CTestPeer::Frame> clearing = peer->frames(deleteCall);
    QCOMPARE(clearing.size(), 1);
    QCOMPARE(clearing.first().params.value("section").toString(), periods);
    const TParams clearingMaps = paramsOf(clearing.first());
    QCOMPARE(clearingMaps.size(), 1);
    // The :id key has to be sent although it has no value: the clearing goes by parent and date
    // range, not by a single period.
    QCOMPARE(clearingMaps.first().keys(), (QStringList { ":end", ":id", ":parent", ":start" }));
    QVERIFY(!clearingMaps.first().value(":id").isValid());
    QCOMPARE(clearingMaps.first().value(":start"), QVariant(QDate(2024, 1, 2)));
    QCOMPARE(clearingMaps.first().value(":end"), QVariant(QDate(2024, 1, 20)));
    QCOMPARE(clearingMaps.first().value(":parent"), QVariant(parent));

    QCOMPARE(peer->frames(insertCall).size(), 1);
    QCOMPARE(peer->frames(insertCall).first().params.value("section").toString(), periods);
    const QList<CTestPeer::Frame> updates = peer->frames(updateCall);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.first().params.value("section").toString(), records);
    const QVariantMap update = paramsOf(updates.first()).value(0);
    QCOMPARE(update.keys(), updateKeys);
    QCOMPARE(update.value(":id").toInt(), parent);
    QCOMPARE(update.value(":name").toString(), QString(parent == 5 ? "Office" : "Guards"));
    // The document is sent as bytes, and the same bytes are expected in the hub, so record and
    // published value cannot drift apart.
    QCOMPARE(update.value(":settings").userType(), int(QMetaType::QByteArray));
    const QByteArray text = update.value(":settings").toByteArray();
    QVERIFY(QJsonDocument::fromJson(text).isObject());
    // QJsonDocument's indented form starts nested lines with four spaces, while its compact form
    // has no line breaks at all.
    QVERIFY2(text.contains("\n    "), "written indented");
    QCOMPARE(hub->valueByName(property).toString(), QString::fromUtf8(text));
    QCOMPARE(lastDocument().value("type").toInt(), week ? 1 : 2);

    // The server cleared the parent's periods in the range, and no others.
    const CPeerSectionStore::Section stored = peer->scenario().section(periods);
    // The rows the scenario put in carry no start time, whereas periods written by a save have
    // one. A row without it is therefore an original that survived the clearing.
    QStringList left;
    for (const QVariantMap &row : stored.rows) {
        if (!row.contains("start"))
            left << row.value("id").toString();
    }
    // For schedules, row 1 of 3 January goes, row 2 stays because February lies outside the range,
    // and row 3 because its parent is 6. The one duty row, on 2 January, goes.
    const QStringList kept = periods == "ScheduleItems" ? QStringList { "2", "3" } : QStringList();
    QCOMPARE(left, kept);
}

void TestTimeZonesSave::generation_data()
{
    QTest::addColumn<int>("made");
    // A row stores its preparation as a function because the model is made later, in generation,
    // after the server has started.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");

    // The template leaves Saturday and Sunday empty, so a range of seven dates gives five periods;
    // an empty day of a schedule writes nothing.
    QTest::newRow("five days on 1-7 January") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->fiveDaysTemplate();
        setRange(model, monday, sunday);
    }) << QStringList { "2024-01-01 08:00:00-17:00:00", "2024-01-02 08:00:00-17:00:00",
              "2024-01-03 08:00:00-17:00:00", "2024-01-04 08:00:00-17:00:00", "2024-01-05 08:00:00-17:00:00" };
    QStringList fullWeek;
    // The pattern has a fixed 0 before the day, so it suits single-digit days such as these seven.
    for (int day = 1; day <= 7; ++day)
        fullWeek << QStringLiteral("2024-01-0%1 00:00:00-23:59:59").arg(day);
    QTest::newRow("full week") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->fullWeekTemplate();
        setRange(model, monday, sunday);
    }) << fullWeek;
    QTest::newRow("midnight, crossing and empty zones") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        CTimeZonesModel *table = zones(model);
        // Column 0 is not a time; zone n, counted from 1, has its start in column 2n-1 and its end
        // in 2n. So zone 1 is 22:00-00:00, zone 2 is 22:00-06:00 and zone 3 keeps 00:00-00:00. In
        // none of them does the end lie after the start, and no period is written.
        table->changeTimezoneCount(3);
        table->setTimeValue(0, 1, "22:00");
        table->setTimeValue(0, 2, "00:00");
        table->setTimeValue(0, 3, "22:00");
        table->setTimeValue(0, 4, "06:00");
        setRange(model, monday, monday);
    }) << QStringList {};
    QTest::newRow("second zone of a day") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        CTimeZonesModel *table = zones(model);
        table->changeTimezoneCount(2);
        // Row 1 is Tuesday, and columns 3 and 4 belong to zone 2. Zone 1 of that day stays empty
        // and neither produces a period nor holds back the second one.
        table->setTimeValue(1, 3, "13:00");
        table->setTimeValue(1, 4, "14:30");
        setRange(model, monday, sunday);
    }) << QStringList { "2024-01-02 13:00:00-14:30:00" };
    QTest::newRow("invalid cell time dropped") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        // No such time exists, so the whole zone is left out although its end of 10:00 is valid. A
        // duty table treats a bad start differently, as its own row further down shows.
        zones(model)->setTimeValue(0, 1, "25:00");
        zones(model)->setTimeValue(0, 2, "10:00");
        setRange(model, monday, monday);
    }) << QStringList {};
    // A cycle counts from the start of the range and not from the weekday. 1 March is offset 0 and
    // takes the first row, 3 and 4 March take the two empty rows, and 5 March has offset 4, where
    // 4 mod 4 leads back to the first row.
    QTest::newRow("cycle of four reuses row 1 on 5 March") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->oneFromThreeDaysTemplate();
        setRange(model, QDate(2024, 3, 1), QDate(2024, 3, 5));
    }) << QStringList { "2024-03-01 08:00:00-23:59:00", "2024-03-02 00:00:00-07:59:00",
              "2024-03-05 08:00:00-23:59:00" };
    // No date lies between start and end, yet the insert call still goes out with an empty list:
    // save waits for one more insert frame and would fail without it.
    QTest::newRow("reversed range: empty insert") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->fullWeekTemplate();
        setRange(model, sunday, monday);
    }) << QStringList {};
    // An invalid start is handled like an empty range: nothing is generated, but the insert and
    // the record update still follow.
    QTest::newRow("invalid start date") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->fullWeekTemplate();
        setRange(model, QDate(), sunday);
    }) << QStringList {};
    QTest::newRow("week without a Sunday row") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->fullWeekTemplate();
        // Leaves rows 0 to 5, Monday to Saturday. Sunday 7 January would need row 6, so that date
        // is skipped.
        zones(model)->setRowCount(6);
        setRange(model, QDate(2024, 1, 6), QDate(2024, 1, 7));
    }) << QStringList { "2024-01-06 00:00:00-23:59:59" };

    // The full-week template supplies the outer ends: Monday keeps its 23:59:59 and Tuesday its
    // 00:00:00, so setting two times and one flag gives a shift from 20:00 to 06:00.
    const auto night = [](CTimeZonesBase *model) {
        CDutyTimeZonesModel *table = duty(model);
        table->fullWeekTemplate();
        table->setTimeValue(0, 1, "20:00");
        table->setContinue(1, 1, true);
        table->setTimeValue(1, 2, "06:00");
    };
    // The lambda copies night, since the row runs after this function has returned and a reference
    // would dangle. Tuesday's continued part carries Monday as its shift date, which ties the two
    // periods together.
    QTest::newRow("night shift into Tuesday") << int(DutyWeek) << Setup([=](CTimeZonesBase *model) {
        night(model);
        setRange(model, monday, tuesday);
    }) << QStringList { "2024-01-01 20:00:00-23:59:59 c=0 shift=2024-01-01",
              "2024-01-02 00:00:00-06:00:00 c=1 shift=2024-01-01" };
    // The range begins with the continued part, so there is no earlier date in it to belong to.
    // The shift date stays invalid and prints as nothing after the equals sign.
    QTest::newRow("continued zone on the first date") << int(DutyWeek) << Setup([=](CTimeZonesBase *model) {
        night(model);
        setRange(model, tuesday, tuesday);
    }) << QStringList { "2024-01-02 00:00:00-06:00:00 c=1 shift=" };
    QTest::newRow("without shifts two zones of a date") << int(DutyWeekWithoutShifts) << Setup([](CTimeZonesBase *model) {
        CDutyTimeZonesModel *table = duty(model);
        // A duty zone takes three columns, flag, start and end, so the times of the first zone are
        // in 1 and 2 and those of the second in 4 and 5.
        table->changeTimezoneCount(2);
        table->setContinue(0, 1, true); // ignored without shifts
        table->setTimeValue(0, 1, "08:00");
        table->setTimeValue(0, 2, "12:00");
        table->setTimeValue(0, 4, "13:00");
        table->setTimeValue(0, 5, "17:00");
        table->setTimeValue(1, 1, "09:00");
        table->setTimeValue(1, 2, "10:00");
        setRange(model, monday, tuesday);
    }) << QStringList { "2024-01-01 08:00:00-12:00:00 c=0 shift=2024-01-01",
              "2024-01-01 13:00:00-17:00:00 c=1 shift=2024-01-01",
              "2024-01-02 09:00:00-10:00:00 c=0 shift=2024-01-02" };
    // Monday has no times at all and gets a single period of 00:00-00:00 as its mark. Tuesday's
    // period has flag 1 although it is the first one written, because the flag follows the zone's
    // place in the row. Wednesday's 22:00-06:00 gives neither a period nor a mark.
    QTest::newRow("without shifts an empty date is marked") << int(DutyWeekWithoutShifts) << Setup([](CTimeZonesBase *model) {
        CDutyTimeZonesModel *table = duty(model);
        table->changeTimezoneCount(2);
        table->setTimeValue(1, 4, "09:00");
        table->setTimeValue(1, 5, "10:00");
        table->setTimeValue(2, 1, "22:00");
        table->setTimeValue(2, 2, "06:00");
        setRange(model, monday, QDate(2024, 1, 3));
    }) << QStringList { "2024-01-01 00:00:00-00:00:00 c=0 shift=2024-01-01",
              "2024-01-02 09:00:00-10:00:00 c=1 shift=2024-01-02" };
    // The same kind of empty table without shifts would write a mark for a date; with shifts the
    // list stays empty.
    QTest::newRow("with shifts an empty zone is never saved") << int(DutyWeek) << Setup([](CTimeZonesBase *model) {
        duty(model)->changeTimezoneCount(2);
        setRange(model, monday, tuesday);
    }) << QStringList {};
    QTest::newRow("end before start never, bad start from 00:00") << int(DutyWeek) << Setup([](CTimeZonesBase *model) {
        CDutyTimeZonesModel *table = duty(model);
        table->setTimeValue(0, 1, "22:00");
        table->setTimeValue(0, 2, "06:00");
        // The bad start counts as 00:00 here, giving 00:00-05:00 on Tuesday, while Monday's zone
        // with its end before its start is dropped.
        table->setTimeValue(1, 1, "25:00");
        table->setTimeValue(1, 2, "05:00");
        setRange(model, monday, tuesday);
    }) << QStringList { "2024-01-02 00:00:00-05:00:00 c=0 shift=2024-01-02" };
    // No cell is set: the cycle model starts with three rows of its own, a day from 08:00, its
    // continued night and an empty day. 4 March has offset 3, and 3 mod 3 takes the first row
    // again.
    QTest::newRow("duty cycle with its continued night") << int(DutyCycle) << Setup([](CTimeZonesBase *model) {
        setRange(model, QDate(2024, 3, 1), QDate(2024, 3, 4));
    }) << QStringList { "2024-03-01 08:00:00-23:59:59 c=0 shift=2024-03-01",
              "2024-03-02 00:00:00-07:59:59 c=1 shift=2024-03-01",
              "2024-03-04 08:00:00-23:59:59 c=0 shift=2024-03-04" };
}

void TestTimeZonesSave::generation()
{
    QFETCH(int, made);
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);
    startServer();
    CTimeZonesBase *model = make(Made(made));
    // Taken before the save destroys the model.
    const int parent = model->schedule();
    setup(model);
    TParams periods;
    save(model, &periods);
    // A failed check inside save ends save alone, and the periods may then be unset, so the
    // comparison below would report a misleading difference.
    if (QTest::currentTestFailed())
        return;
    QStringList written;
    for (const QVariantMap &period : periods) {
        QCOMPARE(period.value(":parent").toInt(), parent);
        written << periodText(period);
    }
    // Compares the order as well as the content: periods must come by date and, within a date, by
    // zone.
    QCOMPARE(written, expected);
    QCOMPARE(peer->frames(updateCall).size(), 1);
}

void TestTimeZonesSave::documents_data()
{
    QTest::addColumn<int>("made");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("expected");

    // The unreadable end is written as an empty string, distinct from the 00:00:00 of an untouched
    // cell. Although the row count was cut to 2 before setType(1), the document is expected to
    // hold all seven days.
    QTest::newRow("week: no length, invalid time empty") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->changeTimezoneCount(2);
        zones(model)->setTimeValue(0, 1, "08:00");
        zones(model)->setTimeValue(0, 2, "25:00");
        zones(model)->setRowCount(2);
        zones(model)->setType(1);
        setRange(model, monday, sunday);
    }) << QByteArray(R"({"type": 1, "from": "2024-01-01", "to": "2024-01-07", "timezones_count": 2, "days": [
        {"enable": true, "timezones": [{"start": "08:00:00", "end": ""}, {"start": "00:00:00", "end": "00:00:00"}]},
        {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}, {"start": "00:00:00", "end": "00:00:00"}]},
        {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}, {"start": "00:00:00", "end": "00:00:00"}]},
        {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}, {"start": "00:00:00", "end": "00:00:00"}]},
        {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}, {"start": "00:00:00", "end": "00:00:00"}]},
        {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}, {"start": "00:00:00", "end": "00:00:00"}]},
        {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}, {"start": "00:00:00", "end": "00:00:00"}]}
        ]})");
    // The template alone turns the table into a cycle, as no setType is called. The length of 4
    // equals the number of days, and a week document has no such key.
    QTest::newRow("cycle: type 2 and its length") << int(Schedule) << Setup([](CTimeZonesBase *model) {
        zones(model)->oneFromThreeDaysTemplate();
        setRange(model, QDate(2024, 3, 1), QDate(2024, 3, 31));
    }) << QByteArray(R"({"type": 2, "length": 4, "from": "2024-03-01", "to": "2024-03-31", "timezones_count": 1,
        "days": [{"enable": true, "timezones": [{"start": "08:00:00", "end": "23:59:00"}]},
                 {"enable": true, "timezones": [{"start": "00:00:00", "end": "07:59:00"}]},
                 {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}]},
                 {"enable": true, "timezones": [{"start": "00:00:00", "end": "00:00:00"}]}]})");
    // The model's initial three rows are stored unchanged. With shifts the flags come from the
    // table, so the second day holds true.
    QTest::newRow("duty cycle: shifts and stored flags") << int(DutyCycle) << Setup([](CTimeZonesBase *model) {
        setRange(model, QDate(2024, 3, 1), QDate(2024, 3, 31));
    }) << QByteArray(R"({"type": 2, "length": 3, "shifts": true, "from": "2024-03-01", "to": "2024-03-31",
        "timezones_count": 1, "days": [
        {"enable": true, "timezones": [{"continue": false, "start": "08:00:00", "end": "23:59:59"}]},
        {"enable": true, "timezones": [{"continue": true, "start": "00:00:00", "end": "07:59:59"}]},
        {"enable": true, "timezones": [{"continue": false, "start": "00:00:00", "end": "00:00:00"}]}]})");
    QTest::newRow("duty week without shifts: zone flags by order") << int(DutyWeekWithoutShifts)
                                                                   << Setup([](CTimeZonesBase *model) {
        duty(model)->changeTimezoneCount(2);
        // Set to true but stored as false: without shifts the first zone of a day gets false and
        // the second true, whatever the cells say.
        duty(model)->setContinue(0, 1, true);
        duty(model)->setRowCount(1);
        setRange(model, monday, monday);
    }) << QByteArray(R"({"type": 1, "shifts": false, "from": "2024-01-01", "to": "2024-01-01",
        "timezones_count": 2, "days": [{"enable": true, "timezones": [
        {"continue": false, "start": "00:00:00", "end": "00:00:00"},
        {"continue": true, "start": "00:00:00", "end": "00:00:00"}]}]})");
}

void TestTimeZonesSave::documents()
{
    QFETCH(int, made);
    QFETCH(Setup, setup);
    QFETCH(QByteArray, expected);
    startServer();
    CTimeZonesBase *model = make(Made(made));
    setup(model);
    save(model);
    // Compares parsed objects, so key order and spacing in the expected text do not matter,
    // whereas an extra key, such as a length in a week, does.
    QCOMPARE(lastDocument(), QJsonDocument::fromJson(expected).object());
}

void TestTimeZonesSave::twoSaveRequestsMakeOneSave()
{
    startServer();
    // The cast is unchecked, which is fine for Schedule because make constructs exactly this class
    // for it.
    auto *model = static_cast<CTimeZonesModel *>(make(Schedule));
    model->fiveDaysTemplate();
    setRange(model, monday, sunday);
    // The second request is the other mode's: still one save.
    model->saveData();
    // Changed between the two requests so that the document shows which of them was saved.
    model->setType(2);
    save(model);
    // Gives a second insert or update time to arrive, so the counts of 1 below are final.
    drain();
    // Each request sends its own clearing, but one set of periods follows. The five periods and
    // type 1 are those of the first request, although the model had type 2 by the second.
    QCOMPARE(peer->frames(deleteCall).size(), 2);
    QCOMPARE(peer->frames(insertCall).size(), 1);
    QCOMPARE(peer->frames(updateCall).size(), 1);
    QCOMPARE(paramsOf(peer->frames(insertCall).first()).size(), 5);
    QCOMPARE(lastDocument().value("type").toInt(), 1);
}

void TestTimeZonesSave::deletesItselfThreeSecondsAfterSave()
{
    startServer();
    QPointer<CTimeZonesBase> model = make(DutyWeek);
    // Puts back the real delay that make had shortened to 20 ms; the next line confirms that a new
    // model has it by default.
    model->setDeletionDelay(3000);
    QCOMPARE(CTimeZonesModel().deletionDelay(), 3000);
    QSignalSpy destroyed(model.data(), &QObject::destroyed);
    // Started before the save, so never after the model's own timer.
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(model, "saveData");
    QTRY_COMPARE(peer->frames(updateCall).size(), 1);
    // wait() counts signals that come after it is called. With the deletion three seconds behind
    // the save, it cannot have happened while the update frame was awaited.
    QVERIFY(destroyed.wait(20000));
    // The bound lies below 3000 because Qt's coarse timers may fire up to 5 per cent early, which
    // is 150 ms here.
    QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!model);
}

void TestTimeZonesSave::noDeletionEventWritesNothing()
{
    startServer();
    // The call succeeds, but the scripted answer stands in for the store's own handling and no
    // deletion event follows. A successful reply alone must not start the writing of periods.
    peer->answer(deleteCall, "id:Std\n&id", CPeerScenario::table({}));
    QPointer<CTimeZonesBase> model = make(Schedule);
    zones(model)->fullWeekTemplate();
    zones(model)->saveData();
    // Without this the three counts could be read before the model had reacted to the reply.
    drain();
    QCOMPARE(peer->frames(deleteCall).size(), 1);
    QCOMPARE(peer->frames(insertCall).size(), 0);
    QCOMPARE(peer->frames(updateCall).size(), 0);
    QVERIFY(!hub->valueByName("schedule_settings").isValid());
    // Still usable: a deletion event of the section on that server starts the save.
    QVERIFY(model);
    // timeStr counts times from 0, so position 1 is the end of the first zone, whereas
    // setTimeValue has the start of that zone in column 1.
    QCOMPARE(zones(model)->timeStr(0, 1), QString("23:59"));
    // The event names neither a record nor a range; the section and the server are enough for the
    // waiting model to go on.
    peer->pushEvent("ScheduleItems", { { "operation", "delete_any" } });
    // The QPointer turns null when the model deletes itself, which shows that the delayed save ran
    // to its end.
    QTRY_VERIFY(!model);
    QCOMPARE(peer->frames(insertCall).size(), 1);
}

void TestTimeZonesSave::refusedClearingIsShownAndNothingGenerated()
{
    startServer();
    peer->answerError(deleteCall, 0x1000007, "Deletion refused");
    QPointer<CTimeZonesBase> model = make(DutyWeek);
    duty(model)->saveData();
    // One refusal gives one message, not one for each step that did not take place.
    QTRY_COMPARE(hub->messages.size(), 1);
    QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
    drain();
    QCOMPARE(peer->frames(insertCall).size(), 0);
    QCOMPARE(peer->frames(updateCall).size(), 0);
    QVERIFY(model);
    // No save was completed, so the model does not end itself and, having no parent, must be
    // deleted here.
    delete model;
}

void TestTimeZonesSave::refusedInsertStillUpdatesRecord()
{
    startServer();
    // Unlike a refused clearing, a refusal at this stage does not stop the sequence: the record
    // update, the publishing and the self-deletion still follow.
    peer->answerError(insertCall, 0x1000007, "Periods refused");
    QPointer<CTimeZonesBase> model = make(Schedule);
    model->setDeletionDelay(1000);
    zones(model)->fullWeekTemplate();
    setRange(model, monday, sunday);
    zones(model)->saveData();
    QTRY_COMPARE(hub->messages.size(), 1);
    QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
    QTRY_COMPARE(peer->frames(updateCall).size(), 1);
    // The refused call did carry the whole week, one period for each date from 1 to 7 January.
    QCOMPARE(paramsOf(peer->frames(insertCall).first()).size(), 7);
    QVERIFY(hub->valueByName("schedule_settings").isValid());
    // The stored record holds the same bytes as the update call, so the server kept the document
    // unaltered.
    QCOMPARE(peer->scenario().section("Schedules").rows.first().value("settings").toByteArray(),
        paramsOf(peer->frames(updateCall).first()).first().value(":settings").toByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(!model, 3000);
}

void TestTimeZonesSave::reading_data()
{
    QTest::addColumn<bool>("isDuty");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("zoneCount");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // Stands for a time that is absent or belongs to a disabled day. Text that cannot be read as a
    // time gives an invalid QTime instead, and the rows keep the two apart.
    const QTime zero(0, 0);
    // The row count comes from the four entries in days, not from the length of 7. The second day
    // has no end and reads as 00:00, and a day without the enable key is treated like a disabled
    // one.
    QTest::newRow("4 days whatever the length") << false
        << R"({"type": 2, "length": 7, "from": "2024-03-01", "to": "2024-03-31", "timezones_count": 1, "days": [
           {"enable": true, "timezones": [{"start": "08:00:00", "end": "20:00:00"}]},
           {"enable": true, "timezones": [{"start": "20:00:00"}]}, {"enable": false}, {}]})"
        << 1
        << QList<QVariantList> { { QTime(8, 0), QTime(20, 0) }, { QTime(20, 0), zero }, { zero, zero },
               { zero, zero } }
        << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    // The times of a disabled day are not taken over: both zones read as zeros although the first
    // is given as 08:00 to 09:00.
    QTest::newRow("disabled day of 2 zones") << false
        << R"({"from": "2024-01-01", "to": "2024-01-07", "timezones_count": 2, "days": [{"enable": false,
           "timezones": [{"start": "08:00:00", "end": "09:00:00"}]}]})"
        << 2 << QList<QVariantList> { { zero, zero, zero, zero } } << monday << sunday;
    // 30 February does not exist and the end date is absent, so both dates are invalid. The time
    // 7:00 is refused too, since it is not in the hh:mm:ss form of the other entries.
    QTest::newRow("bad time and date") << false
        << R"({"from": "2024-02-30", "timezones_count": 1, "days": [{"enable": true, "timezones": [
           {"start": "25:61:00", "end": "7:00"}]}]})"
        << 1 << QList<QVariantList> { { QTime(), QTime() } } << QDate() << QDate();
    // The count is raised to 1, and the second zone in the text is then beyond it and ignored.
    QTest::newRow("zone count 0 reads as 1") << false
        << R"({"timezones_count": 0, "days": [{"enable": true, "timezones": [{"start": "01:00:00", "end": "02:00:00"},
           {"start": "03:00:00", "end": "04:00:00"}]}]})"
        << 1 << QList<QVariantList> { { QTime(1, 0), QTime(2, 0) } } << QDate() << QDate();
    QTest::newRow("zone count -3 reads as 1") << false << R"({"timezones_count": -3, "days": [{"enable": false}]})"
                                              << 1 << QList<QVariantList> { { zero, zero } } << QDate() << QDate();
    // The upper limit for a schedule is 64 zones. The day names just one, and the cells of the
    // others stay without a value, so two values are expected and not 128.
    QTest::newRow("zone count 1e9 reads as 64") << false
        << R"({"timezones_count": 1e9, "days": [{"enable": true, "timezones": [{"start": "01:00:00",
           "end": "02:00:00"}]}]})"
        << 64 << QList<QVariantList> { { QTime(1, 0), QTime(2, 0) } } << QDate() << QDate();
    // A document without days is still accepted: the signal comes with 0 rows and the zone count
    // of 3.
    QTest::newRow("no days") << false << R"({"timezones_count": 3})" << 3 << QList<QVariantList> {} << QDate()
                             << QDate();

    // A duty row holds 6 zones of 3 values, 18 in all, whatever the zone count. Shorter expected
    // rows are filled up with a false flag and zero times by the test itself.
    QTest::newRow("duty rows padded to 18") << true
        << R"({"type": 1, "shifts": true, "from": "2024-01-01", "to": "2024-01-14", "timezones_count": 2, "days": [
           {"enable": true, "timezones": [{"continue": false, "start": "20:00:00", "end": "23:59:59"},
                                          {"start": "01:00:00", "end": "02:00:00"}]},
           {"enable": true, "timezones": [{"continue": true, "start": "00:00:00", "end": "06:00:00"}]},
           {"enable": false}]})"
        << 2
        << QList<QVariantList> { { false, QTime(20, 0), QTime(23, 59, 59), false, QTime(1, 0), QTime(2, 0) },
               { true, zero, QTime(6, 0) }, { false, zero, zero, false, zero, zero } }
        << monday << QDate(2024, 1, 14);
    // Six is the limit for duties, where a schedule allows 64.
    QTest::newRow("duty zone count 1e9 reads as 6") << true
        << R"({"timezones_count": 1e9, "days": [{"enable": false}]})" << 6
        << QList<QVariantList> { { false, zero, zero, false, zero, zero, false, zero, zero, false, zero, zero, false,
               zero, zero, false, zero, zero } }
        << QDate() << QDate();
}

void TestTimeZonesSave::reading()
{
    QFETCH(bool, isDuty);
    QFETCH(QString, settings);
    QFETCH(int, zoneCount);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // Held by a unique_ptr, which is possible because this test never saves and the model
    // therefore does not delete itself.
    const std::unique_ptr<CTimeZonesBase> model = reader(isDuty, settings);
    QVERIFY(model);
    QSignalSpy upload(model.get(), &CTimeZonesBase::uploadSettings);
    QTRY_COMPARE(upload.count(), 1);
    // The signal carries type, row count, zone count, start and end, and must agree with what the
    // model itself reports afterwards.
    QCOMPARE(upload.first(), (QVariantList { model->type(), rows.size(), zoneCount, start, end }));
    QCOMPARE(model->timeZonesCount(), zoneCount);
    QCOMPARE(model->settingsRowCount(), rows.size());
    QCOMPARE(model->rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        QVariantList values;
        // For a schedule two positions past the expected values are read as well, so a surplus
        // value makes the lists differ.
        const int width = isDuty ? 18 : rows.at(row).size() + 2;
        for (int position = 0; position < width; ++position) {
            const QVariant value = isDuty ? static_cast<CDutyTimeZonesModel *>(model.get())->timeValue(row, position)
                                          : static_cast<CTimeZonesModel *>(model.get())->timeValue(row, position);
            // Skips cells that hold nothing. A cell with an unreadable time passes, since a
            // QVariant holding an invalid QTime is itself valid.
            if (value.isValid())
                values.append(value);
        }
        QVariantList expected = rows.at(row);
        while (isDuty && expected.size() < 18)
            expected << false << QTime(0, 0) << QTime(0, 0);
        QCOMPARE(values, expected);
    }
    if (isDuty) {
        QCOMPARE(model->settingsColumnCount(), 19);
    } else {
        // One leading column and two for each zone: 2 zones give 5 columns, and the last section,
        // number 4, is headed t2_End.
        QCOMPARE(model->settingsColumnCount(), 1 + 2 * zoneCount);
        QCOMPARE(model->headerData(2 * zoneCount, Qt::Horizontal).toString(),
            QStringLiteral("t%1_End").arg(zoneCount));
    }
    // Values that were limited or unreadable in an otherwise well-formed document are accepted
    // without a message.
    QVERIFY(hub->messages.isEmpty());
}

void TestTimeZonesSave::badSettings_data()
{
    QTest::addColumn<bool>("isDuty");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("shown");
    // An empty field is the normal state of a record without settings, so it is expected to bring
    // no message, unlike the malformed texts below.
    QTest::newRow("empty field of a new record") << false << "" << false;
    QTest::newRow("no JSON") << false << "{\"days\": [" << true;
    QTest::newRow("JSON array") << false << "[1, 2]" << true;
    // The zone count of 2 is readable, but the document is refused as a whole: the test still
    // expects a count of 1 afterwards.
    QTest::newRow("days no array") << false << R"({"timezones_count": 2, "days": {"enable": true}})" << true;
    QTest::newRow("duty no JSON") << true << "type=1" << true;
}

void TestTimeZonesSave::badSettings()
{
    QFETCH(bool, isDuty);
    QFETCH(QString, settings);
    QFETCH(bool, shown);
    const std::unique_ptr<CTimeZonesBase> model = reader(isDuty, settings);
    QVERIFY(model);
    QSignalSpy upload(model.get(), &CTimeZonesBase::uploadSettings);
    // There is no signal to wait for, so the drain marks the point by which the reading has been
    // handled.
    drain();
    QCOMPARE(upload.count(), 0);
    // The model keeps its starting state: seven rows, one zone and today as the start date.
    QCOMPARE(model->settingsRowCount(), 7);
    QCOMPARE(model->timeZonesCount(), 1);
    QCOMPARE(model->startDate(), QDate::currentDate());
    QCOMPARE(hub->messages.size(), shown ? 1 : 0);
    if (shown)
        QCOMPARE(hub->messages.first().text, QString("The schedule settings of the record cannot be read"));
}

void TestTimeZonesSave::secondUpdateReadsNothing()
{
    startServer(R"({"timezones_count": 1, "days": [{"enable": true, "timezones": [
        {"start": "08:00:00", "end": "09:00:00"}]}]})");
    // May live on the stack because nothing is saved here, so it does not delete itself.
    CTimeZonesModel model(nullptr, 5, 1, 0);
    QSignalSpy upload(&model, &CTimeZonesModel::uploadSettings);
    QTRY_COMPARE(upload.count(), 1);
    QCOMPARE(model.settingsRowCount(), 1);
    // The model keeps its record object as a child, which gives the test a way to see when the
    // change has reached the client.
    CObjectItem *record = model.findChild<CObjectItem *>();
    QVERIFY(record);
    // The record changes on the server and its update arrives.
    peer->pushEvent("Schedules",
        { { "operation", "update" }, { "id", 5 },
            { "settings", R"({"timezones_count": 2, "days": [{"enable": false}, {"enable": false}]})" } });
    // Waits until the record itself shows the new text. Otherwise an unchanged model would prove
    // nothing, as the update could still be on its way.
    QTRY_COMPARE(record->view("settings").contains("\"timezones_count\": 2"), true);
    drain();
    QCOMPARE(upload.count(), 1);
    // The new document has two disabled days, so a second reading would give 2 rows and an end
    // time of 00:00 in place of 09:00. The model keeps its table, which protects edits in
    // progress.
    QCOMPARE(model.settingsRowCount(), 1);
    QCOMPARE(model.timeStr(0, 1), QString("09:00"));
}

void TestTimeZonesSave::demoRecordsRead()
{
    // startServer is not used because it loads the two-record scenario, while this test needs the
    // demo's records.
    peer = RpcTest::startPeer();
    QVERIFY(peer);
    QFile file(TestSupport::sourceDir() + "/tests/demo/demo-scenario.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The demo's operators are not the test's.
    QJsonObject demo = QJsonDocument::fromJson(file.readAll()).object();
    demo.remove("users");
    QString error;
    QVERIFY2(peer->scenario().loadJson(QJsonDocument(demo).toJson(), &error), qPrintable(error));
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), sessionTimeout);
    CTimeZonesModel schedule(nullptr, 1, 1, 0);
    // Within this function the name hides the helper duty() from the top of the file.
    CDutyTimeZonesModel duty(nullptr, 1, 1, 2, true);
    QSignalSpy scheduleRead(&schedule, &CTimeZonesModel::uploadSettings);
    QSignalSpy dutyRead(&duty, &CDutyTimeZonesModel::uploadSettings);
    // One signal is expected from each model. The sum does not tell them apart, but the checks
    // below would fail for a model left in its starting state.
    QTRY_COMPARE(scheduleRead.count() + dutyRead.count(), 2);
    QCOMPARE(schedule.settingsRowCount(), 7);
    // Row 4 is Friday with its end at 17:00; row 5, Saturday, is empty and reads 00:00.
    QCOMPARE(schedule.timeStr(4, 1), QString("17:00"));
    QCOMPARE(schedule.timeStr(5, 1), QString("00:00"));
    QCOMPARE(duty.settingsRowCount(), 4);
    // Row 1 continues the shift that begins at 20:00 in row 0, so the stored flag must survive the
    // reading.
    QCOMPARE(duty.getContinue(1, 1), QVariant(true));
    QCOMPARE(duty.timeValue(0, 1), QVariant(QTime(20, 0)));
    QVERIFY(hub->messages.isEmpty());
}

// Returns what QTest::qExec gives: 0 when all tests pass, otherwise a value other than 0.
int runTimeZonesSaveTests(int argc, char **argv)
{
    TestTimeZonesSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timezonessave.moc"
