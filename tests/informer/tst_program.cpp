// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Constructors -> notification agents,
// picks the default e-mail agent and sees its editor with the refused last
// sending (info-agent.png); Constructors -> exchange agents shows the import
// agent with its field rules.
#include "demoprogram.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
// An active default agent's icon, and the error colour of a refused sending.
const QColor defaultGreen(0x33, 0x99, 0x66);
const QColor errorColour(0xB8, 0x62, 0x3D);
const QColor activeGreen(0x6B, 0xC5, 0x7F);
// "Constructors", the sixth category of the menu column.
const int constructorsY = 408;

} // namespace

class TestInformerProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { demo.end(); }
    void agentEditorShown();
    void exchangeAgentShown();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    // The entries of the designers' category, opened afresh.
    QVector<int> constructorEntries();

    TestSupport::DemoProgram demo;
};

void TestInformerProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString started = demo.startAndLogIn(TestSupport::outputDir("admin") + "/informer-program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The menu has come and the hub reads its shared lists.
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());
}

QVector<int> TestInformerProgram::constructorEntries()
{
    if (!TestSupport::clickScreen(40, constructorsY))
        return {};
    QVector<int> entries;
    TestSupport::waitFor([&]() {
        entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 700), menuIconGrey, 30));
        return entries.size() >= 9;
    }, 10000);
    return entries;
}

void TestInformerProgram::agentEditorShown()
{
    // The report designer, the visor, plan and observer editors, scripts,
    // tasks, then the notification agents.
    const QVector<int> entries = constructorEntries();
    QVERIFY2(entries.size() >= 9, "the designers' category lacks its nine entries");
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(6)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=InfoAgents"), qPrintable(demo.peerSaid()), 20000);
    // The default e-mail agent's icon is the one green row icon of the tree.
    QVector<int> rows;
    const bool listed = TestSupport::waitFor([&]() {
        rows = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(140, 140, 45, 500), defaultGreen, 30));
        return rows.size() >= 1;
    }, 20000);
    if (!listed)
        screen().save(TestSupport::outputDir("admin") + "/info-agents-tree.png");
    QVERIFY2(listed, "no default agent in the tree");
    QVERIFY(TestSupport::clickScreen(200, 140 + rows.first()));
    // Its editor shows the refused last sending in the error colour.
    QImage shot;
    const bool shown = TestSupport::waitFor([&]() {
        shot = screen();
        const QImage editor = shot.copy(shot.width() / 3, 100, shot.width() * 2 / 3, shot.height() - 100);
        return TestSupport::bands(TestSupport::inkRows(editor, errorColour, 10)) >= 2;
    }, 20000);
    shot.save(TestSupport::outputDir("admin") + "/info-agent.png");
    QVERIFY2(shown, "the agent's editor with its last sending is not on screen");
    QVERIFY(demo.program.state() == QProcess::Running);
}

void TestInformerProgram::exchangeAgentShown()
{
    const QVector<int> entries = constructorEntries();
    QVERIFY2(entries.size() >= 9, "the designers' category lacks its nine entries");
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(8)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=ExchangeAgents"), qPrintable(demo.peerSaid()), 20000);
    QVector<int> rows;
    QTRY_VERIFY_WITH_TIMEOUT(
        (rows = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(140, 140, 45, 500), activeGreen, 30))).size() >= 1,
        20000);
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(200, 140 + rows.first()));
    // A saved agent reads its field rules.
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=ExchangeRules"), qPrintable(demo.peerSaid()), 20000);
    const QImage agent = TestSupport::settledScreen();
    QVERIFY(!agent.isNull());
    agent.save(TestSupport::outputDir("admin") + "/exchange-agent.png");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestInformerProgram)
#include "tst_program.moc"
