/*
 * Table-driven checks of two free functions: one reads an id, a server and a form out of an object
 * button's name, the other builds the period filter of a journal for one day. Each _data method
 * fills a table, and Qt Test runs the method of the same name once per row. Values pass between
 * the two halves by column name, so name and type must match on both sides. The moment is passed
 * in as an argument, so results do not depend on the clock.
 */
#include "tst_targets.h"

#include "openertargets.h"

#include <QTest>

// Both enums travel through QVariant as table values, which requires them to be declared as
// metatypes.
Q_DECLARE_METATYPE(ObjectPage)
Q_DECLARE_METATYPE(Journal)

void TestTargets::objectTarget_data()
{
    QTest::addColumn<ObjectPage>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inScreen");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("form");

    const auto V = ObjectPage::Vizor, P = ObjectPage::Plan, O = ObjectPage::Observer, R = ObjectPage::Report;
    // A visor name needs four parts, with the id second and the server fourth: "Vizor_4_eye_2"
    // gives 4 and 2. Where opens is false, the remaining columns are only fillers.
    QTest::newRow("visor") << V << "Vizor_4_eye_2" << false << true << 4 << 2 << "";
    QTest::newRow("visor, three parts") << V << "Vizor_4_2" << false << false << 0 << 0 << "";
    QTest::newRow("visor, empty icon text") << V << "Vizor_4__2" << true << true << 4 << 2 << "";
    QTest::newRow("plan") << P << "Plans_12_3" << false << true << 12 << 3 << "";
    // An id that is not a number becomes 0 and the target still opens.
    QTest::newRow("plan, id no number") << P << "Plans_x_3" << false << true << 0 << 3 << "";
    QTest::newRow("plan, two parts") << P << "Plans_12" << false << false << 0 << 0 << "";
    QTest::newRow("plan, one part") << P << "Plans" << false << false << 0 << 0 << "";
    // The server is the third part, not the last one, so the trailing 9 is ignored.
    QTest::newRow("plan, extra parts") << P << "Plans_12_3_9" << false << true << 12 << 3 << "";
    QTest::newRow("observer") << O << "Observers_5_1" << false << true << 5 << 1 << "";
    QTest::newRow("observer in screen") << O << "Observers_5_1" << true << true << 5 << 1 << "";
    // With observer id 0 the source of the server depends on inScreen: a click reads the third
    // part ("a" becomes 0), in screen the fourth (5).
    QTest::newRow("observer 0, click") << O << "Observers_0_a_5" << false << true << 0 << 0 << "";
    QTest::newRow("observer 0, in screen") << O << "Observers_0_a_5" << true << true << 0 << 5 << "";
    QTest::newRow("observer 0 short, click") << O << "Observers_0_5" << false << true << 0 << 5 << "";
    QTest::newRow("observer 0 short, in screen") << O << "Observers_0_5" << true << false << 0 << 0 << "";
    QTest::newRow("report template") << R << "Reports_7_2" << false << true << 7 << 2 << "";
    // An id of zero or below moves the server to the fourth part and makes the third the form. A
    // positive id has the server third and no form.
    QTest::newRow("report form") << R << "Reports_0_T13_2" << false << true << 0 << 2 << "T13";
    QTest::newRow("report negative id") << R << "Reports_-1_x_2" << true << true << -1 << 2 << "x";
    QTest::newRow("report 0, short") << R << "Reports_0_2" << false << false << 0 << 0 << "";
    QTest::newRow("report -3, short") << R << "Reports_-3_2" << true << false << 0 << 0 << "";
    QTest::newRow("report, two parts") << R << "Reports_7" << false << false << 0 << 0 << "";
    QTest::newRow("empty name") << R << "" << false << false << 0 << 0 << "";
    QTest::newRow("case kept") << P << "plans_12_3" << false << true << 12 << 3 << "";
}

void TestTargets::objectTarget()
{
    QFETCH(ObjectPage, page);
    QFETCH(QString, name);
    QFETCH(bool, inScreen);
    QFETCH(bool, opens);
    QFETCH(int, id);
    QFETCH(int, server);
    QFETCH(QString, form);

    // The leading :: selects the free function; the plain name would find this method, which takes
    // no arguments.
    const std::optional<SObjectTarget> target = ::objectTarget(page, name, inScreen);
    QCOMPARE(bool(target), opens);
    if (!target)
        return;
    QCOMPARE(target->id, id);
    QCOMPARE(target->server, server);
    QCOMPARE(target->form, form);
}

void TestTargets::journalFilter_data()
{
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("finish");

    QTest::newRow("access events") << Journal::Events << QDateTime(QDate(2026, 12, 26), QTime(14, 5))
                                   << "SKUD_Events.period >= '2026-12-26 00:00:00' AND "
                                      "SKUD_Events.period <= '2026-12-26 23:59:59'"
                                   << "2026-12-26 23:59:59";
    // The range covers the whole calendar day of the given moment, not the 24 hours before it.
    QTest::newRow("intercom events, a second after midnight")
        << Journal::IntercomEvents << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1))
        << "INTERCOM_Events.period >= '2027-01-01 00:00:00' AND INTERCOM_Events.period <= '2027-01-01 23:59:59'"
        << "2027-01-01 23:59:59";
    QTest::newRow("activity, last second") << Journal::Activity << QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59))
                                           << "timestamp >= '2026-03-09 00:00:00' AND timestamp <= "
                                              "'2026-03-09 23:59:59'"
                                           << "2026-03-09 23:59:59";
}

void TestTargets::journalFilter()
{
    QFETCH(Journal, journal);
    QFETCH(QDateTime, now);
    QFETCH(QString, condition);
    QFETCH(QString, finish);
    const QVariantMap filter = ::journalFilter(journal, now);
    // QVariantMap keeps its keys sorted, so this also proves that there are no other keys.
    QCOMPARE(filter.keys(), (QStringList{":filter", ":finish"}));
    QCOMPARE(filter.value(":filter").toString(), condition);
    QCOMPARE(filter.value(":finish").toString(), finish);
}
