/*
 * Tests the dialog's page of connection points: the fields are filled as an operator would, saved,
 * and compared with the servers table, the list, the state label and the number of settingsChanged
 * signals. Most tests run without a hub, so a saved point stays unconnected. The last ones add a
 * CDataProvider and local test peers: Save writes the row and emits settingsChanged, the hub
 * starts again and connects, and the dialog rereads the state. There the hub is also published in
 * g_DATAPROVIDER and must outlive the dialog, which is why the dialog sits in an inner block.
 */
#include "tst_connectionpoints.h"

#include "cdataprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "fclientsettings.h"
#include "rpctestsupport.h"
#include "settingsfixture.h"
#include "testcertificates.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace SettingsTest;

namespace {

// Must match the owner column of the inserted rows, since the page lists a user's own points and
// no others.
const int operatorId = 1;
// Upper limit in milliseconds for the waits on a session; they end as soon as their condition
// holds.
const int sessionTimeout = 15000;

// What the main window does for its dialog: the point list follows the
// hub's sessions, and a saved change restarts the hub.
void connectAsTheMainWindow(FClientSettings &dialog, CDataProvider *hub)
{
    // Both signals lead to the same reread, so the label and the list follow the table whichever
    // way a session changes. Qt drops these connections when either object is destroyed.
    QObject::connect(hub, &CDataProvider::connected, &dialog, &FClientSettings::updateServersModel);
    QObject::connect(hub, &CDataProvider::disconnected, &dialog, &FClientSettings::updateServersModel);
    QObject::connect(&dialog, &FClientSettings::settingsChanged, hub, &CDataProvider::start);
}

void showServers(FClientSettings &dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    click(dialog, "bServers");
}

// The result is null if the dialog has no such child, and the callers use it untested.
QSpinBox *portBox(FClientSettings &dialog)
{
    return dialog.findChild<QSpinBox *>("eServerPort");
}

QCheckBox *activeBox(FClientSettings &dialog)
{
    return dialog.findChild<QCheckBox *>("eServerActive");
}

// Fills the editor without saving. The login and password come from RpcTest, so a point filled
// here can also open a session with its peers. The port is set by setValue() and bypasses the
// keyboard; typePort() covers typed input.
void fillPoint(FClientSettings &dialog, const QString &name, const QString &address, int port, bool active)
{
    type(dialog, "eServerName", name);
    type(dialog, "eServerAddress", address);
    portBox(dialog)->setValue(port);
    type(dialog, "eServerLogin", QString::fromLatin1(RpcTest::user));
    type(dialog, "eServerPassword", QString::fromLatin1(RpcTest::password));
    activeBox(dialog)->setChecked(active);
}

// An active point of the operator ("s" at "h") with that port and connected flag.
bool storePoint(int port, bool connected)
{
    // Here authorization 1 is the "active" flag and owner 1 is operatorId. The user and password
    // columns are not named and take their defaults.
    return exec(QStringLiteral("INSERT INTO servers (name, address, port, connected, authorization, owner) "
                               "VALUES ('s', 'h', %1, %2, 1, 1)")
                    .arg(port)
                    .arg(connected ? 1 : 0));
}

// Answers the next question shown while `owner` lives with the button of that
// text, and keeps the question's text.
void answerQuestion(QObject *owner, const QString &button, QString *asked)
{
    // Must be called before the click that raises the question: that click returns only after the
    // answer, so the timer has to fire inside the box's own event loop. As a child of the owner,
    // the timer dies with it if no question comes. The string behind the pointer must live as long
    // as the polling.
    auto *poll = new QTimer(owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // No question yet, or not on screen yet: the next tick, 10 ms later, looks again.
        if (!box || !box->isVisible())
            return;
        // Stopped before the click, so one call answers one question.
        poll->stop();
        *asked = box->text();
        // Matched by exact text. If no button fits, the box stays open and the click that raised
        // it does not return.
        for (QAbstractButton *choice : box->buttons()) {
            if (choice->text() == button)
                choice->click();
        }
    });
    poll->start();
}

// Types into the port field as the operator does: the old text wiped with
// Backspace, then the keys.
void typePort(FClientSettings &dialog, const QString &typed)
{
    // The spin box's inner line edit gets the keys, so its own input checks apply, as they would
    // not with setValue().
    QLineEdit *edit = portBox(dialog)->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    // A separate key press, so an empty string also works: keyClicks() then sends nothing and the
    // field stays blank.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    // The field has to take the text unaltered, even "abc" or "-1". That makes Save the place
    // where a bad port is refused, which is what typedPort() tests.
    QCOMPARE(edit->text(), typed);
}

// The page "Servers" with the first point in the editor.
void openFirstPoint(FClientSettings &dialog)
{
    showServers(dialog);
    clickRow(dialog, "listServers", 0);
}

} // namespace

// Done once, ahead of the peers and hubs that the last tests start.
void TestConnectionPoints::initTestCase()
{
    RpcTest::useTestCertificates();
}

// Runs before each test and each data row, so the first point stored gets id 1.
void TestConnectionPoints::init()
{
    QVERIFY(freshDatabase());
}

void TestConnectionPoints::cleanupTestCase()
{
    closeDatabase();
}

void TestConnectionPoints::newPointStartsWithDefaults()
{
    FClientSettings dialog(operatorId, true);
    showServers(dialog);
    QVERIFY(!visible(dialog, "wServerContext"));
    QVERIFY(!visible(dialog, "lSettings"));
    click(dialog, "bServersNew");
    QVERIFY(visible(dialog, "wServerContext"));
    // 0 stands for a point not stored yet; Save will insert it.
    QCOMPARE(dialog.serverInEditor(), 0);
    QCOMPARE(portBox(dialog)->value(), 9999);
    QVERIFY(!activeBox(dialog)->isChecked());
    QCOMPARE(text(dialog, "lServerState"), QStringLiteral("None active"));
    QCOMPARE(text(dialog, "eServerName"), QString());

    // Deleting with no stored point in the editor does nothing.
    QSignalSpy changed(&dialog, &FClientSettings::settingsChanged);
    // No answer is prepared, so a question raised here would hold up the click: Delete must return
    // without asking.
    click(dialog, "bServerDelete");
    QCOMPARE(changed.count(), 0);
}

void TestConnectionPoints::createsPointOfOperator()
{
    FClientSettings dialog(operatorId, true);
    QSignalSpy changed(&dialog, &FClientSettings::settingsChanged);
    showServers(dialog);
    click(dialog, "bServersNew");
    fillPoint(dialog, "North", "10.0.0.5", 7001, true);
    click(dialog, "bServersSave");

    // An insert leaves connected at NULL, while the update further down writes 0. The owner is the
    // id the dialog was opened with.
    QCOMPARE(rows("SELECT id, name, user, password, address, port, authorization, connected, owner FROM servers"),
        QStringList{QStringLiteral("1|North|%1|%2|10.0.0.5|7001|1|NULL|1").arg(RpcTest::user, RpcTest::password)});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dialog.serverInEditor(), 1);
    QCOMPARE(listNames(dialog, "listServers"), QStringList{"North"});
    auto *view = dialog.findChild<QListView *>("listServers");
    // Column 2 of the list model holds address and port, column 3 the flags that choose the row's
    // icon colour.
    QCOMPARE(view->model()->index(0, 2).data().toString(), QStringLiteral("10.0.0.5:7001"));
    QCOMPARE(view->model()->index(0, 3).data().toString(), QString()); // connected NULL: no flags

    // A second save updates the same row.
    type(dialog, "eServerName", "North-2");
    click(dialog, "bServersSave");
    // Still id 1 and a single row: the first Save put the new id into the editor.
    QCOMPARE(rows("SELECT id, name, connected FROM servers"), QStringList{"1|North-2|0"});
    QCOMPARE(changed.count(), 2);
}

// The stored point claims to be connected, to an address about to be changed. Saving must clear
// that claim even with no hub running, because it described the old address.
void TestConnectionPoints::editResetsConnected()
{
    QVERIFY(exec("INSERT INTO servers (name, user, password, address, port, connected, authorization, owner) "
                 "VALUES ('Main', 'u', 'p', 'host', 7000, 1, 1, 1)"));
    FClientSettings dialog(operatorId, true);
    QSignalSpy changed(&dialog, &FClientSettings::settingsChanged);
    showServers(dialog);
    clickRow(dialog, "listServers", 0);
    QCOMPARE(dialog.serverInEditor(), 1);
    QCOMPARE(text(dialog, "eServerName"), QStringLiteral("Main"));
    QCOMPARE(text(dialog, "eServerPassword"), QStringLiteral("p"));
    QCOMPARE(portBox(dialog)->value(), 7000);
    QCOMPARE(text(dialog, "lServerState"), QStringLiteral("Server is connected"));

    type(dialog, "eServerAddress", "other-host");
    click(dialog, "bServersSave");
    QCOMPARE(rows("SELECT address, port, connected, authorization FROM servers"),
        QStringList{"other-host|7000|0|1"});
    QCOMPARE(changed.count(), 1);
    // The refresh after saving keeps the row selected. Its flags read "10", active and not
    // connected, because connected went from 1 to 0.
    QCOMPARE(dialog.findChild<QListView *>("listServers")->currentIndex().row(), 0);
    QCOMPARE(dialog.findChild<QListView *>("listServers")->model()->index(0, 3).data().toString(),
        QStringLiteral("10"));
}

// Each row names the button pressed and the points that remain, in list order.
void TestConnectionPoints::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("Ok") << "Ok" << QStringList { "a" };
    QTest::newRow("Cancel") << "Cancel" << QStringList { "a", "b" };
}

// The cross beside "NEW ITEM" deletes the point in the editor only once the
// operator has said so; every other section stays either way.
void TestConnectionPoints::deleteAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, left);
    QVERIFY(exec("INSERT INTO servers (name, address, port, authorization, owner) VALUES ('a', 'h', 1, 0, 1)"));
    QVERIFY(exec("INSERT INTO servers (name, address, port, authorization, owner) VALUES ('b', 'h', 2, 0, 1)"));
    FClientSettings dialog(operatorId, true);
    QSignalSpy changed(&dialog, &FClientSettings::settingsChanged);
    showServers(dialog);
    // Row 1 is "b" with id 2, the point that goes with "Ok" and stays with "Cancel".
    clickRow(dialog, "listServers", 1);
    QString asked;
    // Armed before Delete is clicked, as that click waits for the answer.
    answerQuestion(&dialog, answer, &asked);
    click(dialog, "bServerDelete");
    QCOMPARE(asked, QStringLiteral("The current connection point will be deleted! Continue?"));
    QCOMPARE(rows("SELECT name FROM servers"), left);
    QCOMPARE(listNames(dialog, "listServers"), left);
    // "Ok" gives one signal, an empty editor (0) and a hidden form. "Cancel" gives no signal, and
    // point 2 stays open in the editor.
    const bool deleted = answer == "Ok";
    QCOMPARE(changed.count(), deleted ? 1 : 0);
    QCOMPARE(dialog.serverInEditor(), deleted ? 0 : 2);
    QCOMPARE(visible(dialog, "wServerContext"), !deleted);
}

void TestConnectionPoints::showsOnlyOwnPoints()
{
    // The rows name no address or port, and the points are still listed.
    QVERIFY(exec("INSERT INTO servers (name, owner) VALUES ('mine', 1), ('theirs', 2), ('also mine', 1)"));
    FClientSettings dialog(operatorId, true); // an administrator too sees only his own
    showServers(dialog);
    QCOMPARE(listNames(dialog, "listServers"), (QStringList{"mine", "also mine"}));
}

// Pairs around both limits: 0 is refused and 1 saved, 65535 saved and 65536 refused. The rest is
// text that gives no port at all, or a number far too large.
void TestConnectionPoints::typedPort_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("abc") << "abc" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("47010") << "47010" << true;
    QTest::newRow("65535") << "65535" << true;
    QTest::newRow("65536") << "65536" << false;
    // Not cut to "7000": the whole number is seen and refused.
    QTest::newRow("70000") << "70000" << false;
}

// What the operator types into the port box of a stored point, and Save.
void TestConnectionPoints::typedPort()
{
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    // The stored 4000 is none of the typed values, so finding it afterwards proves that nothing
    // was written.
    QVERIFY(storePoint(4000, false));
    FClientSettings dialog(operatorId, true);
    QSignalSpy changed(&dialog, &FClientSettings::settingsChanged);
    openFirstPoint(dialog);
    typePort(dialog, typed);
    click(dialog, "bServersSave");
    QCOMPARE(rows("SELECT port FROM servers"), QStringList { saved ? typed : QStringLiteral("4000") });
    // A refused port must not emit the signal, which would restart the hub for nothing.
    QCOMPARE(changed.count(), saved ? 1 : 0);
    if (!saved) {
        QCOMPARE(text(dialog, "lServerState"), QStringLiteral("The port must be from 1 to 65535"));
        QCOMPARE(dialog.findChild<QLabel *>("lServerState")->styleSheet(), QStringLiteral("color: rgb(184, 98, 61);"));
    }
}

// Both rows start from a connected point; only the active box differs when it is saved.
void TestConnectionPoints::stateAfterSave_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("state");
    QTest::newRow("active") << true << "Connection error";
    QTest::newRow("not active") << false << "None active";
}

// A saved point is not connected until the hub says so again: the label
// shows that at once, not what it showed before the save.
void TestConnectionPoints::stateAfterSave()
{
    QFETCH(bool, active);
    QFETCH(QString, state);
    // Stored as connected, so the label has an old text that the save must replace. No hub runs
    // here, so nothing sets the flag back to 1.
    QVERIFY(storePoint(4000, true));
    FClientSettings dialog(operatorId, true);
    openFirstPoint(dialog);
    QCOMPARE(text(dialog, "lServerState"), QStringLiteral("Server is connected"));
    activeBox(dialog)->setChecked(active);
    click(dialog, "bServersSave");
    QCOMPARE(rows("SELECT connected FROM servers"), QStringList { "0" });
    QCOMPARE(text(dialog, "lServerState"), state);
}

// The two flags are the state of the active box and the value handed to checkServerConnection();
// the other two columns are the label's text and colour.
void TestConnectionPoints::connectionState_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("style");
    QTest::newRow("active, connected") << true << true << "Server is connected" << "color: rgb(107, 197, 127);";
    QTest::newRow("active, not connected") << true << false << "Connection error" << "color: rgb(184, 98, 61);";
    QTest::newRow("not active") << false << false << "None active" << "color: rgb(150, 150, 150);";
    // Not active but connected leaves the label as it was: the loaded state.
    QTest::newRow("not active, connected") << false << true << "Connection error" << "color: rgb(184, 98, 61);";
}

void TestConnectionPoints::connectionState()
{
    QFETCH(bool, active);
    QFETCH(bool, connected);
    QFETCH(QString, state);
    QFETCH(QString, style);
    // The stored point is active and not connected, so the label starts as "Connection error". The
    // last data row relies on that text.
    QVERIFY(storePoint(1, false));
    FClientSettings dialog(operatorId, true);
    openFirstPoint(dialog);
    QCOMPARE(text(dialog, "lServerState"), QStringLiteral("Connection error"));
    // The box is changed but not saved, so the label follows what the editor shows and not the
    // stored row: unticked with false gives "None active" although the row is still active.
    activeBox(dialog)->setChecked(active);
    dialog.checkServerConnection(connected);
    QCOMPARE(text(dialog, "lServerState"), state);
    QCOMPARE(dialog.findChild<QLabel *>("lServerState")->styleSheet(), style);
}

// The number stored and the number shown can differ: the spin box cuts 113146 to its maximum of
// 99999, while 0 lies within its range.
void TestConnectionPoints::unusableStoredPort_data()
{
    QTest::addColumn<qint64>("port");
    QTest::addColumn<int>("shown"); // in the spin box, which takes up to 99999
    QTest::newRow("113146") << qint64(113146) << 99999;
    QTest::newRow("0") << qint64(0) << 0;
}

// A stored port that no connection can use (an old dialog took up to 99999):
// the point says why it is never connected, also after the hub's refresh.
void TestConnectionPoints::unusableStoredPort()
{
    QFETCH(qint64, port);
    QFETCH(int, shown);
    QVERIFY(exec(QStringLiteral("INSERT INTO servers (name, address, port, connected, authorization, owner) "
                                "VALUES ('old', '127.0.0.1', %1, 0, 1, 1)")
                     .arg(port)));
    FClientSettings dialog(operatorId, true);
    openFirstPoint(dialog);
    QCOMPARE(portBox(dialog)->value(), shown);
    // The text names the stored number, not the one in the spin box: 113146, although the box
    // shows 99999.
    const QString state = QStringLiteral("Port %1 is outside 1 to 65535: the server is not connected to").arg(port);
    QCOMPARE(text(dialog, "lServerState"), state);
    QCOMPARE(dialog.findChild<QLabel *>("lServerState")->styleSheet(), QStringLiteral("color: rgb(184, 98, 61);"));
    // Called directly, in place of the hub's signal. A reread must not turn the explanation into
    // the general "Connection error".
    dialog.updateServersModel();
    QCOMPARE(text(dialog, "lServerState"), state);

    // Saved with a usable port, the point is an ordinary unconnected one.
    portBox(dialog)->setValue(4000);
    click(dialog, "bServersSave");
    QCOMPARE(rows("SELECT port FROM servers"), QStringList { "4000" });
    QCOMPARE(text(dialog, "lServerState"), QStringLiteral("Connection error"));
}

// The last column is the start of the expected warning; the text that follows it is left open.
// Both kinds of save share one message on the page but log under different names.
void TestConnectionPoints::readOnlyDatabaseRefusesVisibly_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("logged");
    const QString notSaved = "The connection point was not saved: the local database cannot be written (it may be "
                             "read-only)";
    QTest::newRow("save a stored point") << "edit" << notSaved << "updateServer() the connection point is not saved: ";
    QTest::newRow("save a new point") << "new" << notSaved << "insertServer() the connection point is not saved: ";
    QTest::newRow("delete") << "delete"
                            << "The connection point was not deleted: the local database cannot be written (it may "
                               "be read-only)"
                            << "deleteServer() the connection point is not deleted: ";
}

// The database opens read-only (a file the client may read but not write):
// a change is refused where the operator looks, and once in the log.
void TestConnectionPoints::readOnlyDatabaseRefusesVisibly()
{
    QFETCH(QString, action);
    QFETCH(QString, state);
    QFETCH(QString, logged);
    // Has to come first, as nothing can be inserted once the database is reopened below.
    QVERIFY(storePoint(4000, false));
    {
        // Connect options take effect when a connection is opened, so it is closed, changed and
        // opened again. The handle is a local copy; the default connection itself stays
        // registered, and the dialog works on it reopened.
        QSqlDatabase database = QSqlDatabase::database();
        database.close();
        database.setConnectOptions("QSQLITE_OPEN_READONLY");
        QVERIFY(database.open());
    }
    FClientSettings dialog(operatorId, true);
    QSignalSpy changed(&dialog, &FClientSettings::settingsChanged);
    openFirstPoint(dialog);
    // Deleting also takes the second branch: the typed name is then an unsaved edit, which must
    // not show up in the table or the list.
    if (action == "new") {
        click(dialog, "bServersNew");
        fillPoint(dialog, "North", "127.0.0.1", 7001, true);
    } else {
        type(dialog, "eServerName", "renamed");
    }
    // Set before the click that causes the warning. The test also fails if the warning never
    // comes. The prefix is escaped because its parentheses would otherwise form a group in the
    // pattern.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(logged)));
    QString asked;
    if (action == "delete")
        answerQuestion(&dialog, "Ok", &asked);
    click(dialog, action == "delete" ? "bServerDelete" : "bServersSave");
    QCOMPARE(text(dialog, "lServerState"), state);
    QCOMPARE(dialog.findChild<QLabel *>("lServerState")->styleSheet(), QStringLiteral("color: rgb(184, 98, 61);"));
    // With nothing written there is no reason to restart the hub; the table and the list keep the
    // old point "s".
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rows("SELECT name, port FROM servers"), QStringList { "s|4000" });
    QCOMPARE(listNames(dialog, "listServers"), QStringList { "s" });
}

// Both pages as the program shows them, with its translation loaded.
void TestConnectionPoints::shownInRussian()
{
    // Created before the dialog, so that the translation is there when the dialog looks up its
    // texts.
    TestSupport::RussianTranslation russian;
    QVERIFY2(russian.loaded(), "translations/ru_RU.qm beside bin/");
    QVERIFY(exec("INSERT INTO servers (name, address, port, connected, authorization, owner) "
                 "VALUES ('Demo server', '127.0.0.1', 47010, 0, 1, 1)"));
    FClientSettings dialog(operatorId, true);
    showServers(dialog);
    clickRow(dialog, "listServers", 0);
    QCOMPARE(dialog.findChild<QAbstractButton *>("bServers")->text(), QString("Серверы"));
    QCOMPARE(text(dialog, "lServerState"), QString("Ошибка подключения"));
    QCOMPARE(activeBox(dialog)->text(), QString("Подключение активно"));
    TestSupport::grab(&dialog, "clientsettings", "servers-page-ru");
    click(dialog, "bUsers");
    clickRow(dialog, "listUsers", 0);
    // Reached without typing a password: a stored account with both fields empty already counts as
    // correct.
    QCOMPARE(text(dialog, "lUserState"), QString("Пароль верный"));
    TestSupport::grab(&dialog, "clientsettings", "users-page-ru");
}

// Takes one point through two sessions: saved for the first peer, then moved to the second by its
// port alone. Both sessions run under row id 1, which shows that the hub replaces a session and
// does not add one.
void TestConnectionPoints::hubReconnectsToSavedPoint()
{
    std::unique_ptr<CTestPeer> first(RpcTest::startPeer());
    std::unique_ptr<CTestPeer> second(RpcTest::startPeer());
    QVERIFY(first && second);

    auto hub = std::make_unique<CDataProvider>(nullptr, QString());
    // Set before the dialog and the sessions exist, and cleared again before the hub is destroyed,
    // so the global never points at a dead hub.
    g_DATAPROVIDER = hub.get();
    hub->setUser(operatorId);
    // Both spies live through both sessions, so their counts add up: the second connection is the
    // one that brings connected to 2.
    QSignalSpy connected(hub.get(), &CDataProvider::connected);
    QSignalSpy disconnected(hub.get(), &CDataProvider::disconnected);

    {
        FClientSettings dialog(operatorId, true);
        connectAsTheMainWindow(dialog, hub.get());
        showServers(dialog);

        click(dialog, "bServersNew");
        fillPoint(dialog, "First", "127.0.0.1", first->serverPort(), true);
        click(dialog, "bServersSave");
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, sessionTimeout);
        // The signal's first argument is the id of the point in the servers table.
        QCOMPARE(connected.at(0).at(0).toInt(), 1);
        // Waited for separately: the text changes when the dialog has reread the table, not by the
        // session alone.
        QTRY_COMPARE_WITH_TIMEOUT(text(dialog, "lServerState"), QStringLiteral("Server is connected"), sessionTimeout);
        QCOMPARE(rows("SELECT connected FROM servers WHERE id = 1"), QStringList{"1"});
        const QImage image = TestSupport::grab(&dialog, "clientsettings", "servers-page");
        QCOMPARE(image.size(), QSize(884, 616));
        QVERIFY(TestSupport::colourShare(dialog.findChild<QLabel *>("lServerState")->grab().toImage(),
                    QColor(107, 197, 127), 40) > 0.0);

        // The row now names the second peer: the hub leaves the first and
        // connects the second under the same id.
        QSignalSpy secondEncrypted(second.get(), &CTestPeer::clientEncrypted);
        portBox(dialog)->setValue(second->serverPort());
        click(dialog, "bServersSave");
        QTRY_VERIFY_WITH_TIMEOUT(secondEncrypted.count() >= 1, sessionTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, sessionTimeout);
        QCOMPARE(connected.at(1).at(0).toInt(), 1);
        QVERIFY(disconnected.count() >= 1);
        // Saving set the column to 0; it returns to 1 once the hub has recorded the new session.
        QTRY_COMPARE_WITH_TIMEOUT(rows("SELECT connected FROM servers WHERE id = 1"), QStringList{"1"},
            sessionTimeout);
    }

    // Gathered while the sockets still exist, since they can no longer be asked once the hub is
    // gone. A QPointer turns null when its thread is deleted.
    QList<QPointer<QThread>> threads;
    for (CRpcSocket *socket : hub->rpcController()->sockets())
        threads.append(socket->thread());
    g_DATAPROVIDER = nullptr;
    hub.reset();
    // Either end is accepted, a thread that is deleted or one that is finished; what must not
    // happen is a thread that keeps running after its hub.
    for (const QPointer<QThread> &thread : threads)
        QTRY_VERIFY(!thread || thread->isFinished());
}

// The port of a connected point wiped and saved, then typed back and saved:
// the point ends connected, as the page says, without "Connection is active"
// switched off and on.
void TestConnectionPoints::correctedPortReconnects()
{
    std::unique_ptr<CTestPeer> peer(RpcTest::startPeer());
    QVERIFY(peer);
    auto hub = std::make_unique<CDataProvider>(nullptr, QString());
    g_DATAPROVIDER = hub.get();
    hub->setUser(operatorId);
    {
        FClientSettings dialog(operatorId, true);
        connectAsTheMainWindow(dialog, hub.get());
        showServers(dialog);
        click(dialog, "bServersNew");
        fillPoint(dialog, "Main", "127.0.0.1", peer->serverPort(), true);
        click(dialog, "bServersSave");
        QTRY_COMPARE_WITH_TIMEOUT(text(dialog, "lServerState"), QStringLiteral("Server is connected"), sessionTimeout);

        // The empty port is refused, so the row keeps its number. The second Save then writes the
        // same port again, which clears the connected flag and needs the hub to report the session
        // anew.
        typePort(dialog, QString());
        click(dialog, "bServersSave");
        typePort(dialog, QString::number(peer->serverPort()));
        click(dialog, "bServersSave");
        QCOMPARE(rows("SELECT port FROM servers"), QStringList { QString::number(peer->serverPort()) });
        // The refused save must not have switched the point off.
        QVERIFY(activeBox(dialog)->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(text(dialog, "lServerState"), QStringLiteral("Server is connected"), sessionTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(rows("SELECT connected FROM servers"), QStringList { "1" }, sessionTimeout);
        // The page, the table and the hub itself must agree; the first two could show a state that
        // the hub no longer has.
        QVERIFY(hub->serverConnected(1));
    }
    // release() hands over the bare pointer after the dialog is gone, so the unique_ptr does not
    // delete the hub a second time.
    RpcTest::releaseHub(hub.release());
}

// A server whose certificate is refused: the point's state says so, as the
// main window lets the dialog ask the hub.
void TestConnectionPoints::pointSaysWhyItDoesNotConnect()
{
    CTestPeer foreign;
    QVERIFY(foreign.setIdentity(TestCertificates::foreignCertificate(), TestCertificates::foreignKey()));
    // Port 0 lets the system choose a free one; serverPort() gives the number that goes into the
    // point.
    QVERIFY(foreign.start(0, QHostAddress("127.0.0.1")));
    auto hub = std::make_unique<CDataProvider>(nullptr, QString());
    g_DATAPROVIDER = hub.get();
    hub->setUser(operatorId);
    {
        FClientSettings dialog(operatorId, true);
        QObject::connect(&dialog, &FClientSettings::settingsChanged, hub.get(), &CDataProvider::start);
        // The lambda holds the hub's unique_ptr by reference, so the dialog must be gone before
        // the hub is released. An empty string, for an unknown point or one without a fault,
        // leaves the plain "Connection error".
        dialog.setConnectionFault([&hub](qint32 server) {
            CRpcServer *record = hub->server(server);
            return record ? record->fault() : QString();
        });
        showServers(dialog);
        click(dialog, "bServersNew");
        fillPoint(dialog, "Foreign", "127.0.0.1", foreign.serverPort(), true);
        click(dialog, "bServersSave");
        // Straight after saving, the connection attempt has not yet failed, so no reason is given;
        // the refused certificate shows up only while the wait below lets events run.
        QCOMPARE(text(dialog, "lServerState"), QStringLiteral("Connection error"));
        // The dialog reads the state again on the hub's signals; here by hand.
        QTRY_COMPARE_WITH_TIMEOUT((dialog.updateServersModel(), text(dialog, "lServerState")),
            QStringLiteral("Connection error: the server's certificate is not trusted"), sessionTimeout);
    }
    RpcTest::releaseHub(hub.release());
}
