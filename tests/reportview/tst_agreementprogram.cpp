// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Access -> Passes, starts a new pass and
// asks for the visitor's consent; the hub opens the agreement page, which
// asks the server for the consent form and shows it.
#include "demoprogram.h"
#include "programsupport.h"
#include "testsupport.h"

#include <QProcess>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
// The label cells of the server's consent form.
const QColor labelCell(0xee, 0xf1, 0xf7);
// Right of the section tree, where pages show.
const QRect formArea(330, 80, 950, 640);

bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > qRed(pixel) + 50 && qGreen(pixel) > qBlue(pixel) + 50;
}

bool isOrange(QRgb pixel)
{
    return TestSupport::closeTo(pixel, QColor(0xee, 0x7e, 0x4e), 24);
}

// The centre of the pixels `matches` picks inside `area`; null when fewer
// than 40 match.
QPoint centreOf(const QImage &shot, const QRect &area, bool (*matches)(QRgb))
{
    qint64 x = 0;
    qint64 y = 0;
    int count = 0;
    const QRect inside = area & shot.rect();
    for (int row = inside.top(); row <= inside.bottom(); ++row) {
        for (int column = inside.left(); column <= inside.right(); ++column) {
            if (matches(shot.pixel(column, row))) {
                x += column;
                y += row;
                ++count;
            }
        }
    }
    return count < 40 ? QPoint() : QPoint(int(x / count), int(y / count));
}

} // namespace

using ReportProgram::screen;

class TestAgreementProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void consentOpensAgreement();

private:
    TestSupport::DemoProgram demo;
};

void TestAgreementProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAgreementProgram::cleanupTestCase()
{
    demo.end();
}

void TestAgreementProgram::consentOpensAgreement()
{
    const QString out = TestSupport::outputDir("reports");
    const QString started = demo.startAndLogIn(out + "/agreement-program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The menu has come and the hub reads its shared lists.
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());
    // "Access", the second category, then its first entry, "Passes".
    QVERIFY(TestSupport::clickScreen(40, 164));
    QVector<int> entries;
    QVERIFY(TestSupport::waitFor(
        [&] {
            entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 400), menuIconGrey, 30));
            return !entries.isEmpty();
        },
        10000));
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(150, entries.at(0)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudPasses"), qPrintable(demo.peerSaid()), 20000);

    // The round green "add" button under the tree starts a new pass.
    QPoint add;
    QVERIFY(TestSupport::waitFor([&] { return !(add = centreOf(screen(), QRect(200, 500, 200, 250), isGreen)).isNull(); },
        10000));
    screen().save(out + "/agreement-passes.png");
    QVERIFY(TestSupport::clickScreen(add.x(), add.y()));

    // A new pass has no consent yet: its orange button asks for it.
    QPoint consent;
    QImage shot;
    const bool asked = TestSupport::waitFor(
        [&] { return !(consent = centreOf(shot = screen(), QRect(600, 100, 500, 150), isOrange)).isNull(); }, 10000);
    shot.save(out + "/agreement-new-pass.png");
    QVERIFY(asked);
    // The form's four label cells cover some 6 % of the area; the pass page
    // has little of their colour.
    const double before = TestSupport::colourShare(shot.copy(formArea), labelCell, 3);
    QVERIFY2(before < 0.02, qPrintable(QString::number(before)));
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(consent.x(), consent.y()));

    // The hub opens the agreement page, which asks the server for the
    // consent form of passes once and paints it.
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains("createReports(params)"), qPrintable(demo.peerSaid()), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::colourShare((shot = screen()).copy(formArea), labelCell, 3) > 0.04, 20000);
    shot = TestSupport::settledScreen();
    QVERIFY(!shot.isNull());
    shot.save(out + "/agreement.png");
    const QString said = demo.peerSaid();
    QCOMPARE(said.count("createReports(params)"), 1);
    QVERIFY2(said.contains(R"("filter":{"form":"Agreement","module":"Passes"})"), qPrintable(said));
    // The new pass's page stays behind the agreement: the consent button is
    // not on the agreement page.
    QVERIFY(centreOf(shot, QRect(600, 100, 500, 150), isOrange).isNull());
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestAgreementProgram)
#include "tst_agreementprogram.moc"
