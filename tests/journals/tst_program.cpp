// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens the three journals from the Statistics
// menu, opens the type filter of each and chooses its first type; the peer
// prints the new map it is asked for. The screens are kept as
// test-output/journalpages/*.png.
#include "demoprogram.h"
#include "programscreen.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);

} // namespace

class TestJournalsProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void journalsOpenAndFilter();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }

    TestSupport::DemoProgram demo;
};

void TestJournalsProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestJournalsProgram::cleanupTestCase()
{
    demo.end();
}

void TestJournalsProgram::journalsOpenAndFilter()
{
    const QString out = TestSupport::outputDir("journalpages");
    const QString started = demo.startAndLogIn(out + "/program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    struct Journal
    {
        int entry; // among the Statistics entries: Events, a report, IntercomEvents, Activity
        const char *section;
        const char *typeTerm; // the first type of the page's list as the peer reads it
        const char *name;
    };
    const Journal journals[] = {
        { 0, "Events", "(SKUD_Events.[type] = 31)", "events" },
        { 2, "IntercomEvents", "(INTERCOM_Events.[type] = 1)", "intercom-events" },
        { 3, "Activity", "(operation = 1)", "activity" },
    };
    for (const Journal &journal : journals) {
        // "Statistics", the fifth category below the logo.
        QVERIFY(TestSupport::clickScreen(40, 347));
        QVector<int> entries;
        QTRY_VERIFY_WITH_TIMEOUT((entries = TestSupport::bandCentres(TestSupport::inkRows(
                                      screen().copy(115, 0, 40, 1000), menuIconGrey, 30)))
                                         .size()
                >= 4,
            10000);
        demo.clearSaid();
        QVERIFY(TestSupport::clickScreen(150, entries.at(journal.entry)));
        const QString map = QStringLiteral("call createMap(section, params) section=") + journal.section;
        QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(map), qPrintable(demo.peerSaid()), 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("call selectPage(section, params) section="
                                      + QString::fromLatin1(journal.section)),
            qPrintable(demo.peerSaid()), 20000);
        QVERIFY(TestSupport::menuClosed());
        QImage shot = TestSupport::settledScreen();
        QVERIFY(!shot.isNull());
        shot.save(out + "/" + journal.name + ".png");

        // The type filter, the first choice below "Characteristics": its list
        // button, then the first type of the list.
        demo.clearSaid();
        QVERIFY(TestSupport::clickScreen(303, 239));
        // The list has opened before its first type is clicked.
        QVERIFY(!(shot = TestSupport::changedScreen(shot)).isNull());
        shot.save(out + "/" + journal.name + "-types.png");
        QVERIFY(TestSupport::clickScreen(250, 280));
        QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(map) && demo.peerSaid().contains(journal.typeTerm),
            qPrintable(demo.peerSaid()), 10000);
        QVERIFY(!(shot = TestSupport::settledScreen()).isNull());
        shot.save(out + "/" + journal.name + "-filtered.png");
    }
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestJournalsProgram)
#include "tst_program.moc"
