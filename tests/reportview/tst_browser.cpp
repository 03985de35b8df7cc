// The browser's engines and their worker threads: replaced documents,
// released threads, and destruction while a build is running.
#include "creportbackend.h"
#include "creportbrowser.h"
#include "creportscrollarea.h"
#include "creportscrollcontent.h"
#include "reportfixture.h"
#include "reportviewtestsupport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace ReportViewTest;

class TestReportBrowser : public QObject
{
    Q_OBJECT
private slots:
    void withoutDocumentNothingHappens();
    void twoDocumentsInQuickSuccession();
    void destructionDuringALargeBuild_data();
    void destructionDuringALargeBuild();
};

void TestReportBrowser::withoutDocumentNothingHappens()
{
    CReportBrowser browser;
    browser.setSize(QSizeF(640, 480));
    QCOMPARE(browser.scrollArea()->size(), QSizeF(640, 480));
    QVERIFY(!browser.engine());
    QVERIFY(!browser.workerThread());
    browser.viewLevel(0);
    browser.print();
    browser.exportPdf();
    browser.exportXlsx();
    browser.printSettings();
    QCOMPARE(browser.contentScale(), 100.0);
}

void TestReportBrowser::twoDocumentsInQuickSuccession()
{
    CReportBrowser browser;
    QSignalSpy ready(&browser, &CReportBrowser::ready);
    browser.setSource(gatesDocument(2, false));
    QPointer<QThread> firstThread = browser.workerThread();
    QPointer<CReportBackend> first = browser.engine();
    const quintptr firstThreadId = quintptr(firstThread.data());
    std::atomic<quintptr> diedIn { 0 };
    connect(first.data(), &QObject::destroyed, first.data(),
        [&diedIn] { diedIn = quintptr(QThread::currentThread()); }, Qt::DirectConnection);

    browser.setSource(gatesDocument(1, false));
    QPointer<CReportBackend> second = browser.engine();
    QVERIFY(second != first);
    QTRY_COMPARE(ready.count(), 1);
    QTRY_VERIFY(first.isNull());
    QCOMPARE(diedIn.load(), firstThreadId);
    QTRY_VERIFY(firstThread.isNull());
    // The first engine and its thread are gone: no late ready of it can come.
    QCOMPARE(ready.count(), 1);
    QVERIFY(browser.isReady());
    QCOMPARE(browser.scrollArea()->content()->source(), second.data());
    QVERIFY(layout(*second).filter(QRegularExpression(QStringLiteral("^G1"))).isEmpty());

    // A level change after ready reaches the engine in the GUI thread.
    browser.viewLevel(0);
    const auto expected = build(gatesDocument(1, false));
    expected->viewLevel(0);
    QCOMPARE(layout(*second), layout(*expected));
    // The report's group count shows everything.
    browser.viewLevel(1);
    QCOMPARE(layout(*second), layout(*build(gatesDocument(1, false))));
}

void TestReportBrowser::destructionDuringALargeBuild_data()
{
    QTest::addColumn<int>("stage");
    QTest::newRow("while parsing") << int(CReportBackend::Stage::Parsing);
    QTest::newRow("while walking") << int(CReportBackend::Stage::Walking);
}

void TestReportBrowser::destructionDuringALargeBuild()
{
    QFETCH(int, stage);
    ReportFixtureOptions options;
    options.rows = 100000;
    options.levels = 3;
    const QByteArray document = ReportFixture::document(options);
    auto *browser = new CReportBrowser;
    QSignalSpy ready(browser, &CReportBrowser::ready);
    browser->setSource(document);
    QPointer<QThread> thread = browser->workerThread();
    QPointer<CReportBackend> engine = browser->engine();
    // Destroyed once the build has reached the stage, however fast the machine.
    QTRY_VERIFY_WITH_TIMEOUT(engine && int(engine->stage()) >= stage, 30000);
    QVERIFY(ready.isEmpty());
    QElapsedTimer timer;
    timer.start();
    delete browser;
    const qint64 waited = timer.elapsed();
    qInfo() << "destruction waited" << waited << "ms";
    QVERIFY(waited < CReportBrowser::stopTimeoutMs + 500);
    // Whether it stopped in time or ends later on its own, nothing is left.
    QTRY_VERIFY_WITH_TIMEOUT(engine.isNull(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 30000);
    QCOMPARE(ready.count(), 0);
}

int runBrowserTests(int argc, char **argv)
{
    TestReportBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browser.moc"
