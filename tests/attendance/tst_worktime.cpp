/*
 * Runs a CWorkTimeModel against a scripted peer and checks the cells, headers, roles and select
 * filters that come out. Before each test, init() makes a new hub and peer, loads the JSON from
 * scenario() into the peer and waits until server 1 is active; cleanup() takes both down again.
 * Tests that need a filled table get it from make(), while the others build a model themselves to
 * see it before its answers arrive. What the peer was asked is read from its recorded frames, so a
 * test that looks at later selects clears the frames first.
 */
#include "clighthub.h"
#include "cobjectlist.h"
#include "cpeerscenario.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cworktimeitem.h"
#include "cworktimemodel.h"
#include "rpctestsupport.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Milliseconds, and only an upper limit: the QTRY macros run the event loop and go on as soon as
// their condition holds.
const int sessionTimeout = 10000;
// Frames are looked up by this exact text. If it matched no frame, the check that nothing was
// selected would pass without proving anything.
const QByteArray selectCall = "selectData(section, params)";
// Model roles count up from here in column order: person is at +1, post at +2 and day_1 at +3.
// With 34 roles, +34 is the first value past the end.
const int NumberRole = Qt::UserRole + 1;

QJsonArray columns(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QJsonArray result;
    for (const auto &column : list)
        result.append(QJsonObject { { "name", column.first }, { "type", column.second } });
    return result;
}

// A column typed Std appears in a row under its own name. A typed one such as person appears as
// two keys, person_id and person_name. Rows are not checked against the columns here, so both must
// be changed together.
QJsonObject section(const QJsonArray &columnList, const QJsonArray &rows)
{
    return { { "columns", columnList }, { "rows", rows } };
}

QJsonObject ruleUse(int id, int person, int day, const QString &code, const QString &colour, const QString &name)
{
    return { { "id", id }, { "person_id", person }, { "person_name", "" }, { "day", day }, { "code", code },
        { "color", colour }, { "name", name } };
}

// A count of 0 is a real record and differs from having none, which the model reports as -1.
QJsonObject result(int id, int person, int day, int count)
{
    return { { "id", id }, { "person_id", person }, { "person_name", "" }, { "day", day }, { "count", count } };
}

// March 2024 (31 days, the 2nd a Saturday). Person 101 works duty 7 on the
// 4th to the 8th and the 11th to the 15th; person 102 has one name word, no
// post and no duty.
QByteArray scenario()
{
    QJsonArray duties;
    // One counter runs through all the duty rows: the ten working days take ids 1 to 10, the 9th
    // takes 11 and the two rows of the 18th take 12 and 13.
    int id = 1;
    for (int day : { 4, 5, 6, 7, 8, 11, 12, 13, 14, 15 })
        duties.append(QJsonObject { { "id", id++ }, { "duty_id", 7 }, { "duty_name", "Five days" }, { "day", day },
            { "work", true } });
    // The 9th has a record saying no work, while the 2nd has no record at all. Both must come out
    // as days off.
    duties.append(QJsonObject { { "id", id++ }, { "duty_id", 7 }, { "duty_name", "Five days" }, { "day", 9 },
        { "work", false } });
    // The same key twice: the later row wins (the 18th works).
    duties.append(QJsonObject { { "id", id++ }, { "duty_id", 7 }, { "duty_name", "Five days" }, { "day", 18 },
        { "work", false } });
    duties.append(QJsonObject { { "id", id++ }, { "duty_id", 7 }, { "duty_name", "Five days" }, { "day", 18 },
        { "work", true } });

    // Each rule leaves out or spoils a different part, so that cells() can see which part falls
    // back to the plain day. Person 999 is not among the persons, so the last rule has no row to
    // appear in.
    const QJsonArray rules { ruleUse(1, 101, 5, "BT", "#1E88E5", "Business trip"),
        ruleUse(2, 101, 6, "", "#", "Remote"), ruleUse(3, 101, 7, "X", "zz12", ""),
        ruleUse(4, 101, 9, "SK", "43A047", "Sick"), ruleUse(5, 101, 11, "", "", ""),
        ruleUse(6, 999, 5, "Q", "#000000", "Nobody") };
    // The zeros fall on different kinds of day: the 4th and 13th work without a rule, the 5th has
    // a rule and the 9th is off. Only the 12th has hours to show.
    const QJsonArray results { result(1, 101, 4, 0), result(2, 101, 9, 0), result(3, 101, 12, 8),
        result(4, 101, 5, 0), result(5, 101, 13, 0) };
    const QJsonObject persons = section(
        columns({ { "id", "Std" }, { "person", "Persons" }, { "post", "Posts" }, { "duty", "Duties" },
            { "district", "Districts" } }),
        QJsonArray { QJsonObject { { "id", 101 }, { "person_id", 101 }, { "person_name", "Ivanov Ivan Ivanovich" },
                         { "post_id", 3 }, { "post_name", "Engineer" }, { "duty_id", 7 }, { "duty_name", "Five days" },
                         { "district_id", 5 }, { "district_name", "Warehouse" } },
            QJsonObject { { "id", 102 }, { "person_id", 102 }, { "person_name", "Petrov" }, { "post_id", 0 },
                { "post_name", "" }, { "duty_id", 0 }, { "duty_name", "" }, { "district_id", 6 },
                { "district_name", "Office" } } });
    const QJsonObject sections {
        { "WorkAccountingPersons", persons },
        { "WorkAccountingDuties",
            section(columns({ { "id", "Std" }, { "duty", "Duties" }, { "day", "Std" }, { "work", "Std" } }), duties) },
        { "WorkAccountingRulesUse",
            section(columns({ { "id", "Std" }, { "person", "Persons" }, { "day", "Std" }, { "code", "Std" },
                        { "color", "Std" }, { "name", "Std" } }),
                rules) },
        { "WorkAccountingResults",
            section(columns({ { "id", "Std" }, { "person", "Persons" }, { "day", "Std" }, { "count", "Std" } }),
                results) },
    };
    return QJsonDocument(QJsonObject { { "sections", sections } }).toJson();
}

// Gives the parameters of the last select of one section. The map is empty both when the section
// was not selected and when its select carried no parameters.
QVariantMap selectFilter(const CTestPeer &peer, const QString &sectionName)
{
    QVariantMap last;
    for (const CTestPeer::Frame &frame : peer.frames(selectCall)) {
        // A later match overwrites an earlier one. value(0) turns an empty parameter list into an
        // empty map instead of reading past its end.
        if (frame.params.value("section").toString() == sectionName)
            last = CPeerScenario::paramsList(frame.params.value("params").toByteArray()).value(0);
    }
    return last;
}

} // namespace

// The monthly timesheet: four record lists of a section-store peer over TLS
// joined into a row per person and the cells of every day.
class TestWorkTime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void itemKeepsItsChildren();
    void defaultsUntilAllFourListsReplied();
    void tableOfThePersons();
    // QtTest runs a slot ending in _data first, then calls the slot of the same name once for each
    // row it added, with init() and cleanup() around each call.
    void cells_data();
    void cells();
    void filterAsEachListReceivesIt_data();
    void filterAsEachListReceivesIt();
    void resultsOfTheShownMonthReload();
    void resultsOfAnotherMonthOrWithoutOneChangeNothing_data();
    void resultsOfAnotherMonthOrWithoutOneChangeNothing();
    void dayColumnsOfTheMonth_data();
    void dayColumnsOfTheMonth();

private:
    // A model of server 1 for March 2024 whose four lists have answered.
    std::unique_ptr<CWorkTimeModel> make();

    // Held from init() to cleanup(), which hands it to releaseHub() instead of deleting it here.
    CLightHub *hub = nullptr;
    CTestPeer *peer = nullptr;
};

void TestWorkTime::initTestCase()
{
    RpcTest::requireTestCertificates();
}

void TestWorkTime::init()
{
    hub = new CLightHub;
    // The tests never pass the hub to a model, so the global is set before any model is made.
    g_DATAPROVIDER = hub;
    peer = RpcTest::startPeer();
    QVERIFY(peer);
    QString error;
    QVERIFY2(peer->scenario().loadJson(scenario(), &error), qPrintable(error));
    // The number 1 must be the same as the last constructor argument of the models that expect
    // answers.
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);
}

void TestWorkTime::cleanup()
{
    // The hub goes first, while the peer its server is connected to still exists.
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    delete peer;
    peer = nullptr;
}

std::unique_ptr<CWorkTimeModel> TestWorkTime::make()
{
    // The constructor takes month before year, but setFilter() takes year before month.
    auto model = std::make_unique<CWorkTimeModel>(nullptr, 3, 2024, 1);
    // On a timeout QTRY_VERIFY executes a bare return, which would not compile in a function that
    // returns a pointer. The lambda gives it a void function to leave. The test is then marked as
    // failed, but make() still returns the model.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(model->isReady(), sessionTimeout); }();
    return model;
}

void TestWorkTime::itemKeepsItsChildren()
{
    CWorkTimeItem root({ 1, 2, 3 });
    QCOMPARE(root.row(), 0);
    auto *first = new CWorkTimeItem({ 4 }, &root);
    auto *second = new CWorkTimeItem({ 5 }, &root);
    root.appendChild(first);
    root.appendChild(second);
    QCOMPARE(second->row(), 1);
    QCOMPARE(root.child(2), nullptr);
    QCOMPARE(root.columnCount(), 3);
    QCOMPARE(root.data(2).toInt(), 3);
    // A parent given to the constructor does not enter the item in that parent's child list;
    // appendChild() does. With no place in the list, row() is -1. Being declared after root, stray
    // is also destroyed before it.
    CWorkTimeItem stray({}, &root);
    QCOMPARE(stray.row(), -1);
    // A QPointer turns null when its object dies, so this shows that clearChildren() deletes the
    // items at once and does not merely forget them.
    QPointer<CWorkTimeItem> watched(first);
    root.clearChildren();
    QVERIFY(watched.isNull());
    QCOMPARE(root.childCount(), 0);
}

void TestWorkTime::defaultsUntilAllFourListsReplied()
{
    // Built directly because make() would wait for the answers. The event loop does not run before
    // the checks below, so they see the model as constructed.
    CWorkTimeModel model(nullptr, 3, 2024, 1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.code(0, 5), QStringLiteral("H"));
    QCOMPARE(model.color(0, 5), QStringLiteral("#EE999C"));
    QCOMPARE(model.background(0, 5), QStringLiteral("#F8F1E8"));
    QVERIFY(model.reasonName(0, 5).isNull());
    QCOMPARE(model.result(0, 5), -1);
    QVERIFY(model.personDuty(0).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(model.isReady(), sessionTimeout);
    QCOMPARE(model.rowCount(), 2);

    // Three of the four lists answering again leave the cells at their defaults;
    // the fourth builds the table.
    QSignalSpy updated(&model, &CWorkTimeModel::updated);
    QSignalSpy cleared(&model, &CWorkTimeModel::cleared);
    // This also starts real selects, but their answers need the event loop, which does not run
    // again until the QTRY below. Until then the signals emitted by hand are the only ones
    // counted.
    model.setFilter(2024, 3, 0);
    QCOMPARE(cleared.count(), 1);
    emit model.objectResults()->updated();
    emit model.objectPersons()->updated();
    emit model.objectRules()->updated();
    QVERIFY(!model.isReady());
    QCOMPARE(updated.count(), 0);
    QCOMPARE(model.code(0, 5), QStringLiteral("H"));
    QCOMPARE(model.result(0, 12), -1);
    emit model.objectDuties()->updated();
    QVERIFY(model.isReady());
    QCOMPARE(updated.count(), 1);
    // Each further answer rebuilds at once; the real answers bring the month back.
    emit model.objectDuties()->updated();
    QCOMPARE(updated.count(), 2);
    // The rebuilds above used whatever the lists held at that moment, so the rule's code is waited
    // for and not compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(model.code(0, 5), QStringLiteral("BT"), sessionTimeout);
    QCOMPARE(model.rowCount(), 2);
}

void TestWorkTime::tableOfThePersons()
{
    auto model = make();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->rowCount(), 2);
    // Number, person and post, then 31 days: 3 + 31 = 34.
    QCOMPARE(model->columnCount(), 34);
    // The table is flat, so a row has no children, yet columnCount() gives 34 for any parent asked
    // about here.
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);
    QCOMPARE(model->columnCount(model->index(0, 0)), 34);
    // The flags are ItemIsSelectable (1) plus ItemIsEnabled (32), so cells cannot be edited. That
    // the column is also 33 is chance.
    QCOMPARE(int(model->flags(model->index(1, 33))), 33);
    QVERIFY(!model->index(2, 0).isValid());
    QVERIFY(!model->index(0, 34).isValid());
    QVERIFY(!model->parent(model->index(1, 1)).isValid());

    const QModelIndex first = model->index(0, 0);
    QCOMPARE(model->data(first, NumberRole).toInt(), 1);
    QCOMPARE(model->data(first, NumberRole + 1).toString(), QStringLiteral("Ivanov Ivan Ivanovich"));
    QCOMPARE(model->data(first, NumberRole + 2).toString(), QStringLiteral("Engineer"));
    // Day roles have names but no value through data(); the cells are read with code(), color()
    // and the other calls taking a row and a day.
    QVERIFY(model->data(first, NumberRole + 3).isNull());
    QVERIFY(model->data(first, NumberRole + 34).isNull());
    QVERIFY(model->data(first, Qt::DisplayRole).isNull());
    // The role alone picks the value: column 5 is a day, yet it gives the number, name and post of
    // its row.
    QCOMPARE(model->data(model->index(1, 5), NumberRole).toInt(), 2);
    QCOMPARE(model->data(model->index(1, 5), NumberRole + 1).toString(), QStringLiteral("Petrov"));
    QCOMPARE(model->data(model->index(1, 5), NumberRole + 2).toString(), QString());

    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Person"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Person"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Post"));
    // A day's header is its column less 2, so column 3 is day 1 and column 33 is day 31.
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("1"));
    QCOMPARE(model->headerData(33, Qt::Horizontal).toString(), QStringLiteral("31"));
    QVERIFY(model->headerData(34, Qt::Horizontal).isNull());
    QVERIFY(model->headerData(0, Qt::Vertical).isNull());
    QVERIFY(model->headerData(0, Qt::Horizontal, Qt::EditRole).isNull());

    QCOMPARE(model->role(0), QStringLiteral("number"));
    QCOMPARE(model->role(3), QStringLiteral("day_1"));
    QCOMPARE(model->role(33), QStringLiteral("day_31"));
    QCOMPARE(model->role(34), QString());
    QCOMPARE(model->roleNames().size(), 34);
    QCOMPARE(model->personDuty(0), QStringLiteral("Five days"));
    QCOMPARE(model->personDuty(1), QString());
    QCOMPARE(model->month(), 3);
    QCOMPARE(model->year(), 2024);
}

void TestWorkTime::cells_data()
{
    // The row is the place in the table, not a person id: 0 is person 101 and 1 is person 102.
    // Days count from 1.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("count");

    // The codes "W" and "H" are the translations' keys: no translator is installed.
    QTest::newRow("working day, no rule, no result") << 0 << 8 << "W" << "#B3B3B3" << "#00000000" << "Work" << -1;
    // A count of 0 changes only the letter; colour, background and reason stay those of a working
    // day.
    QTest::newRow("working day, count 0, no rule: untranslated H")
        << 0 << 4 << "H" << "#B3B3B3" << "#00000000" << "Work" << 0;
    QTest::newRow("working day, count 8") << 0 << 12 << "W" << "#B3B3B3" << "#00000000" << "Work" << 8;
    QTest::newRow("day without a duty record") << 0 << 2 << "H" << "#EE999C" << "#F8F1E8" << "Weekend" << -1;
    QTest::newRow("day off with count 0: -1") << 1 << 9 << "H" << "#EE999C" << "#F8F1E8" << "Weekend" << -1;
    // The background is the rule's colour with 32 in front as alpha, in Qt's #AARRGGBB form:
    // #1E88E5 becomes #321E88E5. The count is 0 here too, but the rule's code beats the H.
    QTest::newRow("rule with #colour and code") << 0 << 5 << "BT" << "#FFFFFF" << "#321E88E5" << "Business trip" << 0;
    // The missing # is supplied. The 9th has a stored count of 0, yet result() gives -1 because
    // the day is off.
    QTest::newRow("rule of colour without # on a day off")
        << 0 << 9 << "SK" << "#FFFFFF" << "#3243A047" << "Sick" << -1;
    QTest::newRow("rule of only # and no code") << 0 << 6 << "W" << "#B3B3B3" << "#00000000" << "Remote" << -1;
    QTest::newRow("rule of no colour, no code, no name") << 0 << 11 << "W" << "#B3B3B3" << "#00000000" << "Work"
                                                         << -1;
    // Parts fall back one by one: the code X is used although the colour is refused and the empty
    // name gives way to Work.
    QTest::newRow("rule colour that is no colour") << 0 << 7 << "X" << "#B3B3B3" << "#00000000" << "Work" << -1;
    QTest::newRow("later duty row of a key wins") << 0 << 18 << "W" << "#B3B3B3" << "#00000000" << "Work" << -1;
    QTest::newRow("person without duty") << 1 << 5 << "H" << "#EE999C" << "#F8F1E8" << "Weekend" << -1;
    QTest::newRow("working day, count 0 then a rule would win") << 0 << 13 << "H" << "#B3B3B3" << "#00000000"
                                                                << "Work" << 0;
    // A day or row out of range gives the same values as a day off, so callers need no bounds
    // check.
    QTest::newRow("day beyond the month") << 0 << 32 << "H" << "#EE999C" << "#F8F1E8" << "Weekend" << -1;
    QTest::newRow("row beyond the table") << 5 << 5 << "H" << "#EE999C" << "#F8F1E8" << "Weekend" << -1;
}

void TestWorkTime::cells()
{
    QFETCH(int, row);
    QFETCH(int, day);
    QFETCH(QString, code);
    QFETCH(QString, colour);
    QFETCH(QString, background);
    QFETCH(QString, reason);
    QFETCH(int, count);

    auto model = make();
    QCOMPARE(model->code(row, day), code);
    QCOMPARE(model->color(row, day), colour);
    QCOMPARE(model->background(row, day), background);
    QCOMPARE(model->reasonName(row, day), reason);
    QCOMPARE(model->result(row, day), count);
}

void TestWorkTime::filterAsEachListReceivesIt_data()
{
    QTest::addColumn<int>("district");
    QTest::addColumn<int>("rows");
    QTest::newRow("district 0: no district anywhere") << 0 << 2;
    QTest::newRow("district 5") << 5 << 1;
}

void TestWorkTime::filterAsEachListReceivesIt()
{
    QFETCH(int, district);
    QFETCH(int, rows);

    auto model = make();
    // The first load sends no filter for the persons, while the duties already carry the bounds of
    // March.
    QCOMPARE(selectFilter(*peer, "WorkAccountingPersons"), QVariantMap());
    QCOMPARE(selectFilter(*peer, "WorkAccountingDuties").value(":start").toDate(), QDate(2024, 3, 1));
    QCOMPARE(selectFilter(*peer, "WorkAccountingDuties").value(":end").toDate(), QDate(2024, 3, 31));
    // Without this, selectFilter() could return a select of the first load and hide a missing new
    // one.
    peer->clearFrames();

    QSignalSpy cleared(model.get(), &CWorkTimeModel::cleared);
    model->setFilter(2024, 2, district);
    QCOMPARE(cleared.count(), 1);
    QVERIFY(!model->isReady());
    QTRY_VERIFY_WITH_TIMEOUT(model->isReady(), sessionTimeout);
    QCOMPARE(model->rowCount(), rows);
    QCOMPARE(model->month(), 2);
    QCOMPARE(model->daysInMonth(), 29);

    const QVariantMap persons = selectFilter(*peer, "WorkAccountingPersons");
    // The persons get a start as midnight of the first day and no end; the other three lists get
    // both bounds.
    QCOMPARE(persons.value(":start").toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    QVERIFY(!persons.contains(":end"));
    // For district 0 the key is left out altogether, not sent as 0.
    QCOMPARE(persons.contains(":district"), district > 0);
    for (const char *name : { "WorkAccountingRulesUse", "WorkAccountingResults" }) {
        const QVariantMap filter = selectFilter(*peer, name);
        QCOMPARE(filter.value(":start").toDate(), QDate(2024, 2, 1));
        QCOMPARE(filter.value(":end").toDate(), QDate(2024, 2, 29));
        QCOMPARE(filter.contains(":district"), district > 0);
        if (district > 0)
            QCOMPARE(filter.value(":district").toInt(), district);
    }
    const QVariantMap duties = selectFilter(*peer, "WorkAccountingDuties");
    // A QVariantMap keeps its keys sorted, so this fixed list also proves that the duties never
    // receive a district.
    QCOMPARE(duties.keys(), (QStringList { ":end", ":start" }));
    QCOMPARE(duties.value(":end").toDate(), QDate(2024, 2, 29));
}

void TestWorkTime::resultsOfTheShownMonthReload()
{
    auto model = make();
    peer->clearFrames();
    QSignalSpy cleared(model.get(), &CWorkTimeModel::cleared);
    QSignalSpy updated(model.get(), &CWorkTimeModel::updated);
    // What the cells show at the moment of the clearing.
    QVariantList atClearing;
    // A spy only counts. This lambda runs inside the signal itself and so shows that the old cells
    // are already gone when cleared() is emitted.
    connect(model.get(), &CWorkTimeModel::cleared, this,
        [&] { atClearing = { model->isReady(), model->result(0, 12) }; });
    // The month is sent as a number and the year as text; the model has to match both forms.
    peer->pushEvent("WorkAccountingResults", { { "operation", "update_any" }, { "month", 3 }, { "year", "2024" } });
    QTRY_COMPARE_WITH_TIMEOUT(cleared.count(), 1, sessionTimeout);
    QCOMPARE(atClearing, (QVariantList { false, -1 }));
    QTRY_VERIFY_WITH_TIMEOUT(model->isReady(), sessionTimeout);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(model->result(0, 12), 8);
    // Only the results were selected again.
    const QList<CTestPeer::Frame> selects = peer->frames(selectCall);
    // The other three lists keep their records, so this single answer is enough to make the model
    // ready again.
    QCOMPARE(selects.size(), 1);
    QCOMPARE(selects.first().params.value("section").toString(), QStringLiteral("WorkAccountingResults"));
}

void TestWorkTime::resultsOfAnotherMonthOrWithoutOneChangeNothing_data()
{
    QTest::addColumn<QVariantMap>("event");
    // Each row differs from a matching event in one point only, so a failure names the condition
    // that was missed.
    QTest::newRow("another month") << QVariantMap { { "operation", "update_any" }, { "month", 4 }, { "year", 2024 } };
    QTest::newRow("another year") << QVariantMap { { "operation", "update_any" }, { "month", 3 }, { "year", 2023 } };
    QTest::newRow("no month") << QVariantMap { { "operation", "update_any" }, { "year", 2024 } };
    QTest::newRow("no year") << QVariantMap { { "operation", "update_any" }, { "month", 3 } };
}

void TestWorkTime::resultsOfAnotherMonthOrWithoutOneChangeNothing()
{
    QFETCH(QVariantMap, event);
    auto model = make();
    QSignalSpy cleared(model.get(), &CWorkTimeModel::cleared);
    QSignalSpy changed(model->objectResults(), &CObject::updatedRecords);
    peer->clearFrames();
    peer->pushEvent("WorkAccountingResults", event);
    // Waiting for the list's own signal proves that the event arrived. Without it the checks below
    // would pass simply because nothing had come yet.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, sessionTimeout);
    QCOMPARE(cleared.count(), 0);
    QVERIFY(model->isReady());
    QVERIFY(peer->frames(selectCall).isEmpty());

    // A model made in QML (no month, no year) takes no event without them for its own.
    CWorkTimeModel blank;
    QCOMPARE(blank.daysInMonth(), 0);
    QCOMPARE(blank.month(), 0);
}

void TestWorkTime::dayColumnsOfTheMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("April: 30") << 4 << 2024 << 30;
    QTest::newRow("February of a leap year: 29") << 2 << 2024 << 29;
    QTest::newRow("February 2023: 28") << 2 << 2023 << 28;
    // Month 0 is no month, so there are no day columns, whatever the year.
    QTest::newRow("no month") << 0 << 2024 << 0;
}

void TestWorkTime::dayColumnsOfTheMonth()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, days);
    // The number of days follows from month and year alone, so nothing is waited for and the
    // server number can be 0.
    CWorkTimeModel model(nullptr, month, year, 0);
    QCOMPARE(model.daysInMonth(), days);
}

// Returns the result of qExec(), which is 0 when all tests pass. No application object is made
// here, so the caller must have one for the event loop.
int runWorkTimeTests(int argc, char **argv)
{
    TestWorkTime test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_worktime.moc"
