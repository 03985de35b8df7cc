// The built program under an X server against the standalone peer with the
// demo scenario: the operator opens Constructors -> the report designer,
// picks the saved template and sees its two group rows, three columns, its
// indicator and the preview of the type's samples, with the chart in the
// chart list. The picture is kept as test-output/reports/designer.png.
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
const QColor rowIconGrey(0x77, 0x84, 0x8c);
const QColor previewText(50, 50, 50);
const QColor fieldBackground(0xEE, 0xEE, 0xEE);

QImage screen()
{
    return QGuiApplication::screens().first()->grabWindow(0).toImage();
}

} // namespace

class TestReportDesignerProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedTemplateShown();

private:
    TestSupport::DemoProgram demo;
};

void TestReportDesignerProgram::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestReportDesignerProgram::cleanupTestCase()
{
    demo.end();
}

void TestReportDesignerProgram::savedTemplateShown()
{
    const QString out = TestSupport::outputDir("reports");
    const QString started = demo.startAndLogIn(out + "/designer-program.log");
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // The menu has come and the hub reads its shared lists.
    QTRY_VERIFY_WITH_TIMEOUT(demo.peerSaid().contains("section=SkudDevices"), 30000);
    QVERIFY(!TestSupport::settledScreen().isNull());

    // "Constructors", the sixth category, then its only entry.
    QVERIFY(TestSupport::clickScreen(40, 408));
    QVector<int> entries;
    QTRY_VERIFY_WITH_TIMEOUT(
        (entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 500), menuIconGrey, 30))).size() >= 1,
        10000);
    QVERIFY(TestSupport::clickScreen(150, entries.first()));
    // The category's pop-up (it lists the other designers too) is gone before the tree is read.
    QVERIFY(TestSupport::menuClosed());
    QVERIFY(!TestSupport::settledScreen().isNull());

    // Two templates in the tree; the second is the saved one with its designer.
    QVector<int> rows;
    QTRY_VERIFY_WITH_TIMEOUT(
        (rows = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(100, 140, 60, 400), rowIconGrey, 12))).size() >= 2,
        20000);
    demo.clearSaid();
    QVERIFY(TestSupport::clickScreen(180, 140 + rows.at(1)));
    QTRY_VERIFY2_WITH_TIMEOUT(demo.peerSaid().contains(QRegularExpression("section=ReportIndicators")),
                              qPrintable(demo.peerSaid()), 20000);
    // The field area's items and the preview's grid lines on screen.
    QImage shot;
    const auto shown = [&]() {
        shot = screen();
        const double pixels = shot.width() * shot.height();
        // The preview's rows right of the left-hand column: 13 for the
        // demo's samples (two zones, three doors, nine records).
        const QVector<int> rows = TestSupport::bandCentres(
            TestSupport::inkRows(shot.copy(shot.width() * 55 / 100, 230, shot.width() * 35 / 100, 450), previewText, 40));
        return rows.size() >= 12 && TestSupport::colourShare(shot, fieldBackground, 2) * pixels > 5000;
    };
    const bool designer = TestSupport::waitFor(shown, 20000);
    shot.save(out + "/designer.png");
    QVERIFY2(designer, "the field area and the preview are not on screen");
    QVERIFY(demo.program.state() == QProcess::Running);
}

QTEST_MAIN(TestReportDesignerProgram)
#include "tst_program.moc"
