/*
 * Checks what three dialogs show and how they behave, driving them through their widgets and QML
 * page. Tests that need servers start peers, and those that start the hub themselves write the
 * server rows to a fresh database first. The hub is put in g_DATAPROVIDER before a dialog or main
 * window is built, and those live in an inner scope so that they are gone when releaseHub takes
 * the hub down.
 */
#include "tst_dialogs.h"

#include "dialogfixture.h"
#include "cdataprovider.h"
#include "ctestpeer.h"
#include "fclientsettings.h"
#include "fmain.h"
#include "fmodulesinformation.h"
#include "fwebcamera.h"
#include "localdatabase.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// Upper limit in milliseconds for waits that depend on a peer; the QTRY macros return as soon as
// their condition holds.
const int sessionTimeout = 15000;

using DialogFixture::addServerRow;
using DialogFixture::freshDatabase;
using DialogFixture::releaseHub;

// The lines the dialog shows, without the empty ones.
QStringList shownText(FModulesInformation &dialog)
{
    // Non-breaking spaces become plain ones, so the three &nbsp; that viewBlock puts before a key
    // can be written as three ordinary spaces in the expected lines.
    return dialog.findChild<QTextEdit *>("textEdit")
        ->toPlainText()
        .replace(QChar(0xA0), ' ')
        .split('\n', Qt::SkipEmptyParts);
}

} // namespace

void TestDialogs::initTestCase()
{
    // QtTest calls this once before the first test, so scope and certificates are set before a hub
    // or peer exists.
    TestSupport::useTestSystemScope();
    RpcTest::useTestCertificates();
}

void TestDialogs::viewBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // The two-argument arg() fills both places in one pass, so a "%1" inside a key would not be
    // replaced by the value.
    const QString line = "&nbsp;&nbsp;&nbsp;<font size='4' color='#76838b'>%1:&nbsp;</font><b><font size='4'>%2"
                         "</font></b>";
    QTest::newRow("key and value") << "Version: 1.2" << line.arg("Version", "1.2");
    // The value ends at the second colon: "10:15" is cut to "10". The peer test below expects the
    // same cut in the dialog.
    QTest::newRow("second colon dropped") << "Started: 10:15" << line.arg("Started", "10");
    // A line needs a key, a colon and a value that is not blank; this row and the next two give no
    // output at all.
    QTest::newRow("empty key") << ": 1.2" << "";
    QTest::newRow("empty value") << "Version:  " << "";
    QTest::newRow("no colon") << "Version 1.2" << "";
    // The blank line adds no extra <br>, and spaces around key and value are trimmed, so "  B :2 "
    // gives B and 2.
    QTest::newRow("two lines, an empty one between")
        << "A: 1\r\n\r\n  B :2 " << line.arg("A", "1") + "<br>" + line.arg("B", "2");
    QTest::newRow("markup escaped") << "<i>Build</i>: 3 & <b>4</b>"
                                    << line.arg("&lt;i&gt;Build&lt;/i&gt;", "3 &amp; &lt;b&gt;4&lt;/b&gt;");
}

void TestDialogs::viewBlock()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(FModulesInformation::viewBlock(text), html);
}

void TestDialogs::modulesInformationClientOnly()
{
    // This hub is never started and knows no servers, so the dialog can show only the client block
    // it is given as text, without a server heading.
    auto hub = std::make_unique<CDataProvider>();
    g_DATAPROVIDER = hub.get();
    {
        FModulesInformation dialog(nullptr, "Client:2.10.3.1\r\n");
        QCOMPARE(dialog.objectName(), QString("FModulesInformation"));
        QCOMPARE(dialog.windowTitle(), QString("Modules information"));
        QCOMPARE(dialog.size(), QSize(496, 508));
        QCOMPARE(shownText(dialog), (QStringList { "Client software:", "   Client: 2.10.3.1" }));
    }
    releaseHub(hub);
}

void TestDialogs::modulesInformationFromPeers()
{
    QVERIFY(freshDatabase());
    std::unique_ptr<CTestPeer> north(RpcTest::startPeer());
    std::unique_ptr<CTestPeer> silent(RpcTest::startPeer());
    QVERIFY(north && silent);
    // The third entry has no colon and must vanish from the dialog; the first carries markup that
    // must appear as typed.
    QVERIFY(north->scenario().loadJson(R"({"modules": ["Server: Core <b>7</b>", "Started: 10:15", "bad line"]})"));
    addServerRow("North & <i>Co</i>", north->serverPort());
    addServerRow("Silent", silent->serverPort()); // reports no modules

    auto hub = std::make_unique<CDataProvider>();
    g_DATAPROVIDER = hub.get();
    hub->setUser(1);
    QSignalSpy started(hub.get(), &CDataProvider::serverStarted);
    hub->start();
    // Waiting for both servers matters: the silent one is then missing from the dialog because it
    // has no modules, not because it was late.
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, sessionTimeout);
    {
        // The spy is created before the dialog, so a signal raised during its construction would
        // be counted too.
        QSignalSpy about(hub.get(), &CDataProvider::updateModulesInfo);
        FModulesInformation dialog(nullptr, "Client:2.10.3.1\r\n");
        dialog.show();
        // The answer redraws the open dialog.
        QTRY_VERIFY_WITH_TIMEOUT(shownText(dialog).contains("Server`s software:"), sessionTimeout);
        QCOMPARE(shownText(dialog),
            (QStringList { "Client software:", "   Client: 2.10.3.1", "Server`s software:", "North & <i>Co</i>",
                "   Server: Core <b>7</b>", "   Started: 10" }));
        // Two servers are running but one signal is expected, since only one of them reports
        // modules.
        QCOMPARE(about.count(), 1);
        const QImage image = TestSupport::grab(&dialog, "openers", "modules-information");
        QVERIFY(TestSupport::colourShare(image, QColor(227, 230, 237), 3) > 0.02); // the top strip
    }
    releaseHub(hub);
}

void TestDialogs::clientSettingsFromMainWindow()
{
    QVERIFY(freshDatabase());
    std::unique_ptr<CTestPeer> peer(RpcTest::startPeer());
    QVERIFY(peer);
    auto hub = std::make_unique<CDataProvider>();
    g_DATAPROVIDER = hub.get();
    hub->setUser(1);
    hub->setAdmin(true);
    QSignalSpy connected(hub.get(), &CDataProvider::connected);
    {
        FMain window;
        // A failed QVERIFY inside the lambda leaves only the lambda, so this flag tells the test
        // body whether the dialog was found.
        bool seen = false;
        // openClientSettings blocks while the modal dialog is open. The checks are queued first
        // and run from the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<FClientSettings *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = true;
            QCOMPARE(dialog->windowTitle(), QString("Application settings"));
            QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
            dialog->findChild<QAbstractButton *>("bServersNew")->click();
            dialog->findChild<QLineEdit *>("eServerName")->setText("Peer");
            dialog->findChild<QLineEdit *>("eServerAddress")->setText("127.0.0.1");
            dialog->findChild<QSpinBox *>("eServerPort")->setValue(peer->serverPort());
            dialog->findChild<QLineEdit *>("eServerLogin")->setText(QString::fromLatin1(RpcTest::user));
            dialog->findChild<QLineEdit *>("eServerPassword")->setText(QString::fromLatin1(RpcTest::password));
            dialog->findChild<QCheckBox *>("eServerActive")->setChecked(true);
            dialog->findChild<QAbstractButton *>("bServersSave")->click();
            // The main window restarted the hub before the save returned.
            QVERIFY(hub->server(1));
            QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, sessionTimeout);
            // The label is waited for separately, as it may change later than the hub's connected
            // signal.
            QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QLabel *>("lServerState")->text(),
                QString("Server is connected"), sessionTimeout);
            // Ends the modal loop; without it openClientSettings would not return to the test.
            dialog->reject();
        });
        window.openClientSettings();
        QVERIFY(seen);
        QVERIFY(!window.findChild<FClientSettings *>()); // destroyed when it closed
    }
    releaseHub(hub);
}

void TestDialogs::webCameraSaysNoCamera()
{
    QObject owner;
    FWebCamera dialog(nullptr, &owner);
    QCOMPARE(dialog.objectName(), QString("FWebCamera"));
    QCOMPARE(dialog.windowTitle(), QString("Web camera"));
    QCOMPARE(dialog.size(), QSize(565, 394));
    QQuickItem *root = dialog.page()->rootObject();
    QVERIFY(root);
    // With a camera present the page has no notice to check, so the rest is skipped; the title and
    // size checks above still count.
    if (root->property("cameraAvailable").toBool())
        QSKIP("This workstation has a camera");
    // The page reaches C++ through these two context properties, so they must be the very objects
    // passed in or created here, hence the comparison by address.
    QCOMPARE(dialog.page()->rootContext()->contextProperty("owner").value<QObject *>(), &owner);
    QCOMPARE(dialog.page()->rootContext()->contextProperty("dialog").value<QObject *>(), &dialog);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(root->property("notice").toString(), QString("No camera is available"));
    const QImage image = TestSupport::grab(&dialog, "openers", "web-camera");
    QVERIFY(TestSupport::colourShare(image, Qt::white, 30) > 0.0005); // the notice's text
    QVERIFY(TestSupport::colourShare(image, QColor("#ee7e4e"), 10) > 0.005); // the close button

    auto *close = root->findChild<QQuickItem *>("closeButton");
    QVERIFY(close);
    // mouseClick wants a point in the widget, so the button's centre is mapped from item to scene
    // coordinates, which match those of the QQuickWidget.
    const QPointF centre = close->mapToScene(QPointF(close->width() / 2, close->height() / 2));
    QTest::mouseClick(dialog.page(), Qt::LeftButton, {}, centre.toPoint());
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestDialogs::webCameraCentresOnPrimaryScreen_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("current width") << 565;
    QTest::newRow("wider") << 801;
}

void TestDialogs::webCameraCentresOnPrimaryScreen()
{
    QFETCH(int, width);
    FWebCamera dialog(nullptr, nullptr);
    // Moves the dialog off centre first, so the final position can only come from
    // changeWidgetWidth.
    dialog.move(3, 4);
    dialog.changeWidgetWidth(width);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(dialog.width(), width);
    QCOMPARE(dialog.height(), 394);
    // Right and bottom are the last pixels inside the area, as in QRect, and each division rounds
    // down on its own. For an area of 1920 by 1040 at 0,0 and width 565: right is 1919, x is 959 -
    // 282 = 677, y is 519 - 197 = 322. Width 801 gives x = 959 - 400 = 559.
    const int right = area.x() + area.width() - 1;
    const int bottom = area.y() + area.height() - 1;
    QCOMPARE(dialog.pos(), QPoint((area.x() + right) / 2 - width / 2, (area.y() + bottom) / 2 - 394 / 2));
}
