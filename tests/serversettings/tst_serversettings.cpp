/*
 * Opens the server settings dialog from a real main window in the test's own process and works its
 * QML page by object name, property and signal, without mouse input. Two peers load the same
 * scenario under the names North and South; what the dialog writes is checked in the frames those
 * peers record. The check functions share one open dialog and one pair of peers, so each starts
 * from the state its predecessor left, and the server switch has to come last. A separate
 * data-driven test loads a rules group alone and checks its height, open and collapsed.
 */
#include "cconverter.h"
#include "cdataprovider.h"
#include "cpeersectionstore.h"
#include "ctestpeer.h"
#include "dialogfixture.h"
#include "fmain.h"
#include "qmlkitresources.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "testsupport.h"
#include "treeresources.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using DialogFixture::addServerRow;
using DialogFixture::freshDatabase;
using DialogFixture::releaseHub;

namespace {

// Milliseconds. An upper limit for waits that depend on a peer's answer; a wait ends as soon as
// its condition holds.
const int sessionTimeout = 15000;
// These three strings are the keys under which frames() looks up recorded calls, so they must
// match the wire signature to the letter, spaces included.
const QByteArray updateFunction = "updateData(section, params)";
const QByteArray insertFunction = "insertData(section, params)";
const QByteArray deleteFunction = "deleteData(section, params)";

// The catalogue's rules by item number, as the servers number them.
const QList<int> catalogueItems = [] {
    // Gives 49 numbers: 1 to 47, then 49 and 50. Item 48 is left out, so from index 47 on a
    // position is two below its item number instead of one.
    QList<int> items;
    for (int item = 1; item <= 47; ++item)
        items.append(item);
    return items << 49 << 50;
}();

// Reads the shared scenario and puts the server's name in place of its marker, so that records of
// the two peers can be told apart. A scenario that can't be read aborts the whole run, since
// nothing after it could be tested.
QByteArray scenario(const QString &server)
{
    QFile file(QStringLiteral(SCENARIO_FILE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no scenario.json");
    // A plain text replacement changes each "%1" in the file, however often it occurs, and leaves
    // other percent signs as they are.
    return QString::fromUtf8(file.readAll()).replace(QLatin1String("%1"), server).toUtf8();
}

// Calls a function of a QML object with none, one or two arguments. The count follows from which
// variants are valid, so an invalid variant can't be passed as the only argument. A call that
// can't be made prints a warning and returns an invalid variant; it doesn't fail the test by
// itself.
QVariant call(QObject *object, const char *function, const QVariant &a = QVariant(), const QVariant &b = QVariant())
{
    QVariant result;
    bool done = false;
    if (!b.isValid() && !a.isValid())
        done = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result));
    else if (!b.isValid())
        done = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
    else
        done = QMetaObject::invokeMethod(
            object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    if (!done)
        qWarning() << "no function" << function << "on" << object;
    return result;
}

// Accepts null and returns null for it, and also for a property that is missing or holds no
// object, so a lookup can be checked once at its end.
QObject *objectProperty(QObject *object, const char *name)
{
    return object ? object->property(name).value<QObject *>() : nullptr;
}

// An object of the page by name: the rows of repeaters hang on their items only.
QObject *child(QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    // The ordinary search follows QObject ownership and is enough for most static parts of a page;
    // the walk below is the fallback.
    if (QObject *found = root->findChild<QObject *>(name))
        return found;
    // Breadth first through both trees, ownership and visual. The root is only the starting point
    // and is not a match itself.
    QList<QObject *> pending { root };
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (object != root && object->objectName() == name)
            return object;
        for (QObject *inner : object->children())
            pending.append(inner);
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *inner : item->childItems()) {
                // A visual child that is also owned by this object was queued by the loop above;
                // only those with another owner are added, which keeps such items from being
                // visited twice.
                if (inner->parent() != object)
                    pending.append(inner);
            }
        }
    }
    return nullptr;
}

// The parameter maps of a peer's last call of a function.
QVariantMap lastParams(const CTestPeer &peer, const QByteArray &function)
{
    // The peer stores the calls in order of arrival, so the last frame is the newest. The "params"
    // value is a serialised list of maps, of which the first is taken; without a call or a map the
    // result is an empty map.
    const QList<CTestPeer::Frame> frames = peer.frames(function);
    if (frames.isEmpty())
        return {};
    return CPeerSectionStore::paramsList(frames.last().params.value("params").toByteArray()).value(0);
}

// The rows a client wrote as ":rules": (item, rule, level).
TRows writtenRules(const QVariantMap &params)
{
    // The rules travel as one serialised table inside the parameter map, so they are unpacked a
    // second time here.
    return CConverter::parseData(params.value(":rules").toByteArray());
}

// A record picked in a tree as its row reports it (no row of the list: the
// editor asks the server for the record).
void pick(QObject *tree, const QString &section, int server, int id)
{
    // A failed QVERIFY leaves this helper only: the test is marked as failed, but the caller goes
    // on with its next line.
    QVERIFY(tree);
    QVERIFY(QMetaObject::invokeMethod(tree, "selected", Q_ARG(QString, section), Q_ARG(int, server), Q_ARG(int, -1),
        Q_ARG(int, id), Q_ARG(QString, QString()), Q_ARG(QVariant, QVariant())));
}

// Clicks a control of the page through its own signal.
void click(QObject *control)
{
    // Emitting the signal runs the handlers directly, so the control's position, and whether it is
    // covered or on a hidden tab, plays no part.
    QVERIFY(control);
    QVERIFY(QMetaObject::invokeMethod(control, "clicked"));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. The check functions are not
// slots, so that they run only from within an open dialog.
class TestServerSettings : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests; Qt Test finds it by its name.
    void initTestCase();
    void noServerShowsNoButtonsOrTabs();
    void dialogEditsProfilesUsersAndSettings();
    // The "_data" suffix ties this table to rulesGroupHeights, which then runs once per row.
    void rulesGroupHeights_data();
    void rulesGroupHeights();

private:
    // Opens the dialog from a main window and runs the checks while it is open.
    void withDialog(const std::function<void(QDialog *, QQuickWidget *, QObject *)> &checks);
    void checkProfiles(QObject *root, CTestPeer &north);
    void checkUsers(QObject *root, CTestPeer &north);
    void checkSettings(QObject *root, CTestPeer &north);
    // Changes the current server, which the other checks read as the server of the peer they are
    // given.
    void checkServerSwitch(QObject *root, int second, CTestPeer &secondPeer);
};

void TestServerSettings::initTestCase()
{
    TestSupport::useTestSystemScope();
    RpcTest::useTestCertificates();
}

// The dialog is modal, so the call that opens it doesn't return while it is open. The checks are
// therefore queued beforehand with a zero timer, which fires inside the dialog's own event loop.
void TestServerSettings::withDialog(const std::function<void(QDialog *, QQuickWidget *, QObject *)> &checks)
{
    FMain window;
    bool seen = false;
    // Declared outside the callback so that it outlives the dialog: it turns null on destruction,
    // which the last line of this function tests.
    QPointer<QDialog> open;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        open = dialog;
        if (dialog) {
            seen = true;
            auto *page = dialog->findChild<QQuickWidget *>();
            // Page and root may be null here; the callbacks test both before they use them.
            checks(dialog, page, page ? page->rootObject() : nullptr);
            // Reached even when a check failed, because a failed QVERIFY in the callback returns
            // from the callback alone. Without this call the modal loop would go on and the test
            // would hang.
            dialog->reject();
        }
    });
    window.openServersSettings();
    // The checks run only if a dialog was found, so without this line a dialog that did not open
    // would pass unnoticed.
    QVERIFY(seen);
    QVERIFY(open.isNull()); // destroyed with its page when it closed
}

// With a fresh database, no server rows and a hub that is not started, the dialog must still open
// with its full frame, but with an empty page.
void TestServerSettings::noServerShowsNoButtonsOrTabs()
{
    QVERIFY(freshDatabase());
    auto hub = std::make_unique<CDataProvider>();
    // The main window takes no hub as an argument, so the global pointer is set before a window is
    // built.
    g_DATAPROVIDER = hub.get();
    hub->setUser(1);
    hub->setAdmin(true);
    withDialog([&](QDialog *dialog, QQuickWidget *page, QObject *root) {
        QVERIFY(page && root);
        QCOMPARE(dialog->windowTitle(), QString("Server settings"));
        QCOMPARE(page->windowTitle(), QString("Server settings"));
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(dialog->size(), QSize(950, 650));
        const QRect available = dialog->screen()->availableGeometry();
        // QRect's centre is rounded down: a 950 by 650 dialog has its centre 474 and 324 pixels
        // from its corner. On a 1920 by 1080 area at 0,0 the centre is 959,539, so the dialog must
        // stand at 485,215.
        QCOMPARE(dialog->pos(), QPoint(available.center().x() - 474, available.center().y() - 324));
        QVERIFY(!dialog->parent());
        auto *layout = qobject_cast<QHBoxLayout *>(dialog->layout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins());
        QVERIFY(layout->itemAt(0)->spacerItem());
        QCOMPARE(layout->itemAt(1)->widget(), page);
        QCOMPARE(page->resizeMode(), QQuickWidget::SizeRootObjectToView);
        QCOMPARE(page->source(), QUrl("qrc:/Dialogs/ServerSettings.qml"));
        QCOMPARE(page->rootContext()->contextProperty("dialog").value<QObject *>(), dialog);
        QObject *provider = page->rootContext()->contextProperty("provider").value<QObject *>();
        // Owned by the page, so the provider goes away with it when the dialog closes.
        QVERIFY(provider && provider->parent() == page);
        // A context property that was not set reads as an invalid variant; these two names must
        // stay unset on this page.
        QVERIFY(!page->rootContext()->contextProperty("settings").isValid());
        QVERIFY(!page->rootContext()->contextProperty("screen").isValid());

        QCOMPARE(root->property("servers").toList().size(), 0);
        QCOMPARE(root->property("sections").toList().size(), 0);
        // 0 stands for no selected server.
        QCOMPARE(root->property("currentServer").toInt(), 0);
        QVERIFY(!objectProperty(root, "modelProfiles"));
        QVERIFY(!objectProperty(root, "modelUsers"));
        QVERIFY(!child(root, "section_PROFILES"));
    });
    // The hub is released after withDialog has returned, when the dialog and the window are
    // already gone.
    releaseHub(hub);
}

// Runs the four checks in one dialog session against two live peers.
void TestServerSettings::dialogEditsProfilesUsersAndSettings()
{
    QVERIFY(freshDatabase());
    std::unique_ptr<CTestPeer> north(RpcTest::startPeer());
    std::unique_ptr<CTestPeer> south(RpcTest::startPeer());
    QVERIFY(north && south);
    QString error;
    QVERIFY2(north->scenario().loadJson(scenario("North"), &error), qPrintable(error));
    QVERIFY2(south->scenario().loadJson(scenario("South"), &error), qPrintable(error));
    // The port is known only once the peer is listening, so the peers start first, and both rows
    // are in the database before the hub starts.
    addServerRow("North", north->serverPort());
    addServerRow("South", south->serverPort());
    auto hub = std::make_unique<CDataProvider>();
    g_DATAPROVIDER = hub.get();
    hub->setUser(1);
    hub->setAdmin(true);
    // The spy is attached before start(), so that no connection is missed.
    QSignalSpy connected(hub.get(), &CDataProvider::connected);
    hub->start();
    // Both sessions must be up before the dialog opens, as the page is expected to list two
    // servers at once.
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, sessionTimeout);

    withDialog([&](QDialog *, QQuickWidget *page, QObject *root) {
        QVERIFY(page && root);
        // The ids and the order of the servers are read from the page, not assumed.
        const QVariantList entries = root->property("serverEntries").toList();
        QCOMPARE(entries.size(), 2);
        const int first = entries.at(0).toMap().value("id").toInt();
        const int second = entries.at(1).toMap().value("id").toInt();
        QVERIFY2(child(root, QString("server_%1").arg(second)), qPrintable(QString::number(second) + " " + entries.at(1).typeName()));
        QCOMPARE(root->property("servers").toList().size(), 2);
        QCOMPARE(root->property("sections").toList().size(), 3);
        QCOMPARE(root->property("currentServer").toInt(), first);
        QCOMPARE(root->property("currentSection").toInt(), 0);
        // The buttons stand 168 pixels apart; the tabs 120.
        QCOMPARE(child(root, QString("server_%1").arg(second))->property("x").toInt(), 8 + 168);
        // SETTINGS is the third tab: two tabs of 120 pixels stand before it.
        QCOMPARE(child(root, "section_SETTINGS")->property("x").toInt(), 240);
        // Finds the peer behind the first button by its name, so that frames are looked for at the
        // right server whichever comes first.
        CTestPeer &firstPeer = entries.at(0).toMap().value("name").toString() == "North" ? *north : *south;
        checkProfiles(root, firstPeer);
        checkUsers(root, firstPeer);
        checkSettings(root, firstPeer);
        // Comparing addresses gives the peer that was not chosen above.
        checkServerSwitch(root, second, &firstPeer == north.get() ? *south : *north);
    });
    releaseHub(hub);
}

void TestServerSettings::checkProfiles(QObject *root, CTestPeer &peer)
{
    QObject *editor = objectProperty(root, "profileEditor");
    QObject *tree = objectProperty(root, "profilesTree");
    QVERIFY(editor && tree);
    const int server = root->property("currentServer").toInt();
    // Profile 2 is the second row of the scenario, hence rows.at(1) for its expected name below.
    pick(tree, "Profiles", server, 2);
    QObject *name = child(editor, "profileName");
    const QString expectedName = peer.scenario().sections().section("Profiles").rows.at(1).value("name").toString();
    // The record arrives from the peer later than the pick, so the name is awaited; the levels
    // below are read after that.
    QTRY_COMPARE_WITH_TIMEOUT(name->property("value").toString(), expectedName, sessionTimeout);
    QVERIFY(editor->property("visible").toBool());

    // Stored rows: a rule outside the catalogue, a short row, a row without
    // a rule name and levels that are no level are left out; a catalogue
    // rule without a row reads "No".
    const QList<QPair<QString, int>> stored { { "Persons", 1 }, { "Events", 2 }, { "OpenDoorCommands", 2 },
        { "SkudDevices", 0 }, { "Areas", 0 }, { "Accesses", 0 }, { "VideoServerDevices", 0 }, { "Tasks", 0 } };
    for (const auto &rule : stored)
        QCOMPARE(call(editor, "level", rule.first).toInt(), rule.second);
    // -1 marks a rule the catalogue doesn't know, as distinct from 0 for a known rule that is off.
    QCOMPARE(call(editor, "level", "Ghosts").toInt(), -1);
    // Levels are 0, 1 and 2, while the control counts its choices from 1. A triple rule shows
    // level 1 as 2; a dual rule has no middle choice, so its level 2 is also shown as 2.
    QCOMPARE(child(editor, "rule_Persons")->property("value").toInt(), 2); // "View only"
    QCOMPARE(child(editor, "rule_OpenDoorCommands")->property("value").toInt(), 2); // "Yes"
    QCOMPARE(child(editor, "rule_Tasks")->property("value").toInt(), 1); // "No"

    // "Visor operator": four triple rules "View only", the two dual ones "Yes", all else "No".
    // "Fill" before a template is chosen changes nothing.
    QCOMPARE(child(editor, "templateBox")->property("value").toInt(), 0);
    click(child(editor, "fillTemplate"));
    QCOMPARE(call(editor, "level", "Persons").toInt(), 1);
    QCOMPARE(call(editor, "level", "OpenDoorCommands").toInt(), 2);

    child(editor, "templateBox")->setProperty("value", 4); // "Visor operator"
    click(child(editor, "fillTemplate"));
    for (const char *rule : { "Visors", "Persons", "SkudDevices", "Events" })
        QCOMPARE(child(editor, QString("rule_") + rule)->property("value").toInt(), 2);
    QCOMPARE(child(editor, "rule_DeviceModeManagement")->property("value").toInt(), 2);
    QCOMPARE(child(editor, "rule_OpenDoorCommands")->property("value").toInt(), 2);
    for (const char *rule : { "Users", "Posts", "Reports", "Areas", "OpsDevices", "IntercomEvents" })
        QCOMPARE(child(editor, QString("rule_") + rule)->property("value").toInt(), 1);

    // "View only" of the access control group leaves its command rules at "No".
    QVERIFY(QMetaObject::invokeMethod(child(editor, "rulesGroup_Access control"), "selectedViewOnly"));
    for (const char *rule : { "SkudSettings", "Areas", "Events", "OwnAreas" })
        QCOMPARE(child(editor, QString("rule_") + rule)->property("value").toInt(), 2);
    // The template had just set both command rules to "Yes", so 0 here shows that "View only"
    // switches them off and doesn't merely skip them.
    QCOMPARE(call(editor, "level", "DeviceModeManagement").toInt(), 0);
    QCOMPARE(child(editor, "rule_OpenDoorCommands")->property("value").toInt(), 1);
    QCOMPARE(call(editor, "level", "Visors").toInt(), 1); // another group keeps its rules
    QVERIFY(QMetaObject::invokeMethod(child(editor, "rulesGroup_Access control"), "selectedFull"));
    // "Full" raises the command rules as well, unlike "View only".
    QCOMPARE(call(editor, "level", "OpenDoorCommands").toInt(), 2);
    QCOMPARE(call(editor, "level", "Schedules").toInt(), 2);

    // "Full rules", then save: one row per catalogue rule at level 2, in catalogue order.
    peer.clearFrames();
    child(editor, "templateBox")->setProperty("value", 2); // "Full rules"
    click(child(editor, "fillTemplate"));
    click(child(editor, "saveProfile"));
    QTRY_VERIFY_WITH_TIMEOUT(!peer.frames(updateFunction).isEmpty(), sessionTimeout);
    // The frames were cleared before the save, so this can't be an earlier update.
    const QVariantMap params = lastParams(peer, updateFunction);
    QCOMPARE(params.value(":id").toInt(), 2);
    QCOMPARE(params.value(":name").toString(), expectedName);
    const TRows rows = writtenRules(params);
    QCOMPARE(rows.size(), catalogueItems.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).size(), 3);
        // Column 0 is the item number, column 1 the rule's name and column 2 its level.
        QCOMPARE(rows.at(i).at(0).toInt(), catalogueItems.at(i));
        QCOMPARE(rows.at(i).at(2).toInt(), 2);
    }
    QCOMPARE(rows.at(0).at(1).toString(), QString("Users"));
    // Index 20 carries item 21; the last row, index 48, carries item 50.
    QCOMPARE(rows.at(20).at(1).toString(), QString("VideoServerDevices"));
    QCOMPARE(rows.last().at(1).toString(), QString("OpenDoorCommands"));
    // The server keeps what it was sent: read back, every rule is "Full".
    QTRY_COMPARE_WITH_TIMEOUT(child(editor, "rule_Tasks")->property("value").toInt(), 3, sessionTimeout);

    // A new profile: an empty name is refused, a named one inserted with id 0.
    QVERIFY(QMetaObject::invokeMethod(tree, "created", Q_ARG(int, server), Q_ARG(QVariant, QVariantMap())));
    // No wait is needed: a new record is empty at once, without asking the server.
    QCOMPARE(name->property("value").toString(), QString());
    QCOMPARE(call(editor, "level", "Users").toInt(), 0);
    peer.clearFrames();
    click(child(editor, "saveProfile"));
    // The round trip gives a wrongly sent request time to arrive; without it an empty frame list
    // could just mean that the test looked too early.
    QVERIFY(RpcTest::roundTrip(peer, server));
    QVERIFY(peer.frames(insertFunction).isEmpty());
    // The blanks around the name must be gone in the insert below.
    QVERIFY(QMetaObject::invokeMethod(name, "setValue", Q_ARG(QVariant, "  Night shift  ")));
    child(editor, "templateBox")->setProperty("value", 3); // "Report view"
    click(child(editor, "fillTemplate"));
    click(child(editor, "saveProfile"));
    QTRY_VERIFY_WITH_TIMEOUT(!peer.frames(insertFunction).isEmpty(), sessionTimeout);
    const QVariantMap inserted = lastParams(peer, insertFunction);
    QCOMPARE(inserted.value(":id").toInt(), 0);
    QCOMPARE(inserted.value(":name").toString(), QString("Night shift"));
    QMap<QString, int> levels;
    // value() gives a default for a missing column, so a short row can't stop the test here. Keyed
    // by name, the map has the catalogue's size only if no rule is missing.
    for (const QVector<QVariant> &row : writtenRules(inserted))
        levels.insert(row.value(1).toString(), row.value(2).toInt());
    QCOMPARE(levels.size(), catalogueItems.size());
    // One rule for each level, 2, 1 and 0, so a template that gave one level to all would fail.
    QCOMPARE(levels.value("Reports"), 2);
    QCOMPARE(levels.value("SkudRouts"), 1);
    QCOMPARE(levels.value("Visors"), 0);

    // Profile 1 is never deleted; another one is.
    pick(tree, "Profiles", server, 1);
    // The editor still shows the profile edited before; the wait makes sure that profile 1 is
    // loaded before its removal is tried.
    QTRY_VERIFY_WITH_TIMEOUT(name->property("value").toString().startsWith("Administrators"), sessionTimeout);
    peer.clearFrames();
    // The function is called directly and then through the button, as both ways must be refused.
    QVERIFY(call(editor, "remove").isNull());
    click(child(editor, "deleteProfile"));
    QVERIFY(RpcTest::roundTrip(peer, server));
    QVERIFY(peer.frames(deleteFunction).isEmpty());
    // The new profile (id 3 at the server) is deleted; the editor closes on the model's report.
    pick(tree, "Profiles", server, 3);
    // Deleting before this name appears would act on profile 1, which was open until now.
    QTRY_COMPARE_WITH_TIMEOUT(name->property("value").toString(), QString("Night shift"), sessionTimeout);
    click(child(editor, "deleteProfile"));
    QTRY_COMPARE_WITH_TIMEOUT(peer.frames(deleteFunction).size(), 1, sessionTimeout);
    QCOMPARE(lastParams(peer, deleteFunction).value(":id").toInt(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->property("visible").toBool(), sessionTimeout);
    QVERIFY(!objectProperty(editor, "object"));
}

void TestServerSettings::checkUsers(QObject *root, CTestPeer &peer)
{
    // The page changes its section within the click, so the next line can compare without waiting.
    QVERIFY(QMetaObject::invokeMethod(child(root, "section_USERS"), "clicked"));
    QCOMPARE(root->property("currentSection").toInt(), 1);
    QObject *editor = objectProperty(root, "userEditor");
    QObject *tree = objectProperty(root, "usersTree");
    QVERIFY(editor && tree);
    const int server = root->property("currentServer").toInt();
    pick(tree, "Users", server, 2);
    QObject *name = child(editor, "userName");
    QTRY_VERIFY_WITH_TIMEOUT(name->property("value").toString().startsWith("Ivanov"), sessionTimeout);
    QCOMPARE(child(editor, "userLogin")->property("value").toString(), QString("ivanov"));
    // The control's value is the profile's id, while its view is the text shown for it.
    QCOMPARE(child(editor, "userProfile")->property("value").toInt(), 2);
    QVERIFY(child(editor, "userProfile")->property("view").toString().startsWith("Guards"));
    QCOMPARE(child(editor, "userActive")->property("value").toBool(), false);
    QCOMPARE(child(editor, "userPassword")->property("echoMode").toInt(), int(2)); // TextInput.Password

    peer.clearFrames();
    // Both texts get blanks at their ends: the login must arrive trimmed, the password unchanged.
    child(editor, "userLogin")->setProperty("value", " petrov ");
    child(editor, "userPassword")->setProperty("value", " s3cret ");
    child(editor, "userActive")->setProperty("value", true);
    child(editor, "userProfile")->setProperty("value", 1);
    click(child(editor, "saveUser"));
    QTRY_VERIFY_WITH_TIMEOUT(!peer.frames(updateFunction).isEmpty(), sessionTimeout);
    const QVariantMap params = lastParams(peer, updateFunction);
    QCOMPARE(params.value(":id").toInt(), 2);
    QCOMPARE(params.value(":login").toString(), QString("petrov"));
    QCOMPARE(params.value(":password").toString(), QString(" s3cret ")); // as typed
    QCOMPARE(params.value(":profile").toInt(), 1);
    // The type is checked too, since a number 1 would also pass the toBool() below.
    QCOMPARE(params.value(":active").type(), QVariant::Bool);
    QCOMPARE(params.value(":active").toBool(), true);

    // User 1 is never deleted.
    pick(tree, "Users", server, 1);
    QTRY_VERIFY_WITH_TIMEOUT(name->property("value").toString().startsWith("Administrator"), sessionTimeout);
    peer.clearFrames();
    QVERIFY(call(editor, "remove").isNull());
    // As with the profiles, a round trip comes before the check that nothing was sent.
    QVERIFY(RpcTest::roundTrip(peer, server));
    QVERIFY(peer.frames(deleteFunction).isEmpty());

    // A new user starts empty, without profile and inactive.
    QVERIFY(QMetaObject::invokeMethod(tree, "created", Q_ARG(int, server), Q_ARG(QVariant, QVariantMap())));
    // User 1 was open until now, so empty fields show that the old values were cleared.
    QCOMPARE(name->property("value").toString(), QString());
    QCOMPARE(child(editor, "userProfile")->property("value").toInt(), 0);
    QCOMPARE(child(editor, "userActive")->property("value").toBool(), false);
}

void TestServerSettings::checkSettings(QObject *root, CTestPeer &peer)
{
    // Cleared before the tab opens, so that the request made on opening is kept for the check
    // below.
    peer.clearFrames();
    QVERIFY(QMetaObject::invokeMethod(child(root, "section_SETTINGS"), "clicked"));
    QCOMPARE(root->property("currentSection").toInt(), 2);
    QObject *tab = child(root, "settingsTab");
    QVERIFY(tab);
    QCOMPARE(tab->property("current").toInt(), 0);
    QObject *view = child(tab, "settingsItemView");
    QObject *loader = child(view, "itemViewLoader");
    // Only the path is compared, whatever the scheme of the address.
    QCOMPARE(loader->property("source").toUrl().path(), QString("/Dialogs/Items/SkudRfidSettings.qml"));
    QVERIFY(objectProperty(loader, "item"));
    // Record 1 of the section on the selected server. The page may ask for
    // other sections first: the test waits for this one.
    const auto asked = [&peer] {
        // The list is built anew on each call, so the wait below sees frames that arrive while it
        // polls.
        QList<CTestPeer::Frame> frames;
        for (const CTestPeer::Frame &frame : peer.frames("selectData(section, params)")) {
            if (frame.params.value("section").toString() == "SkudRfidSettings")
                frames.append(frame);
        }
        return frames;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!asked().isEmpty(), sessionTimeout);
    for (const CTestPeer::Frame &frame : asked())
        QCOMPARE(CPeerSectionStore::paramsList(frame.params.value("params").toByteArray()).value(0).value(":id").toInt(), 1);

    const QStringList pages { "SkudRfidSettings", "VideoServerSettings", "IntercomSettings" };
    // Page 0 is already open, so the steps are 0 to 2 and 2 to 1; each has to release the page it
    // leaves.
    for (int index : { 2, 1 }) {
        // Taken before the switch: the guarded pointer turns null when the old record is
        // destroyed.
        QPointer<QObject> previous = objectProperty(tab, "object");
        call(tab, "activate", index);
        QTRY_VERIFY(previous.isNull()); // released
        QCOMPARE(loader->property("source").toUrl().path(), "/Dialogs/Items/" + pages.at(index) + ".qml");
        QVERIFY(objectProperty(loader, "item"));
    }
}

void TestServerSettings::checkServerSwitch(QObject *root, int second, CTestPeer &secondPeer)
{
    QVERIFY(QMetaObject::invokeMethod(child(root, "section_PROFILES"), "clicked"));
    QObject *editor = objectProperty(root, "profileEditor");
    QObject *tree = objectProperty(root, "profilesTree");
    const int first = root->property("currentServer").toInt();
    // Opens a record on the first server, so that the switch has something to close.
    pick(tree, "Profiles", first, 2);
    QTRY_VERIFY_WITH_TIMEOUT(objectProperty(editor, "object"), sessionTimeout);
    // Three guarded pointers to what belongs to the first server; after the switch all must be
    // null.
    QPointer<QObject> record = objectProperty(editor, "object");
    QPointer<QObject> profiles = objectProperty(root, "modelProfiles");
    QPointer<QObject> users = objectProperty(root, "modelUsers");

    // The selected server again does nothing.
    QVERIFY(QMetaObject::invokeMethod(child(root, QString("server_%1").arg(first)), "clicked"));
    // The same model object shows that nothing was rebuilt.
    QCOMPARE(objectProperty(root, "modelProfiles"), profiles.data());

    // Drops what the second server was asked before, so that only requests caused by the switch
    // count.
    secondPeer.clearFrames();
    QVERIFY(QMetaObject::invokeMethod(child(root, QString("server_%1").arg(second)), "clicked"));
    QCOMPARE(root->property("currentServer").toInt(), second);
    // The editor lets go of its record at once, while the objects themselves may be destroyed a
    // little later, hence the wait below.
    QVERIFY(!objectProperty(editor, "object"));
    QVERIFY(!editor->property("visible").toBool());
    QTRY_VERIFY(record.isNull() && profiles.isNull() && users.isNull());
    QObject *model = objectProperty(root, "modelProfiles");
    QVERIFY(model && objectProperty(root, "modelUsers"));
    // The tree must follow to the new model, as the old one no longer exists.
    QCOMPARE(objectProperty(tree, "treeModel"), model);
    // Both trees ask the other server for their records.
    QTRY_VERIFY_WITH_TIMEOUT(secondPeer.frames("selectData(section, params)").size() >= 2, sessionTimeout);
    QStringList asked;
    for (const CTestPeer::Frame &frame : secondPeer.frames("selectData(section, params)"))
        asked.append(frame.params.value("section").toString());
    // The order of the two requests is left open.
    QVERIFY(asked.contains("Profiles"));
    QVERIFY(asked.contains("Users"));
}

// The expected height is the header's 20, the body and 6 more. The body is the minimal height, or
// with useImplicit the larger of minimal and content: 150 against 100 gives 20 + 150 + 6 = 176,
// and 50 against 100 gives 126.
void TestServerSettings::rulesGroupHeights_data()
{
    QTest::addColumn<bool>("useImplicit");
    QTest::addColumn<int>("minimal");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("expected"); // the header is 20 high
    QTest::newRow("minimal height") << false << 40 << 100 << 20 + 40 + 6;
    QTest::newRow("implicit height") << true << 0 << 100 << 20 + 100 + 6;
    QTest::newRow("implicit below the minimal") << true << 150 << 100 << 20 + 150 + 6;
    QTest::newRow("implicit above the minimal") << true << 50 << 100 << 20 + 100 + 6;
}

void TestServerSettings::rulesGroupHeights()
{
    QFETCH(bool, useImplicit);
    QFETCH(int, minimal);
    QFETCH(int, content);
    QFETCH(int, expected);
    // Declared before the component and the group, so it is destroyed after them.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The group is built from text so that each row can put in its own numbers. The address given
    // with it serves as the base for the document.
    component.setData(QString("import QtQuick 2.12\nimport \"qrc:/Dialogs/Controls\"\n"
                              "RulesGroup { useImplicitHeight: %1; minimalHeight: %2; header.collapsable: true\n"
                              "    Rectangle { width: 10; height: %3 } }")
                          .arg(useImplicit ? "true" : "false")
                          .arg(minimal)
                          .arg(content)
                          .toUtf8(),
        QUrl("qrc:/Dialogs/RulesGroupTest.qml"));
    std::unique_ptr<QObject> group(component.create());
    QVERIFY2(group, qPrintable(component.errorString()));
    QCOMPARE(group->property("height").toInt(), expected);
    QCOMPARE(group->property("expandedHeight").toInt(), expected);
    // Collapsed it is the header alone, its content hidden once the fade ends.
    QObject *header = objectProperty(group.get(), "header");
    // The flag is set before the signal is sent, so the handler finds the new state.
    header->setProperty("isCollaps", true);
    QVERIFY(QMetaObject::invokeMethod(header, "clicked"));
    // Height and visibility change over time, so both are awaited.
    QTRY_COMPARE(group->property("height").toInt(), 20);
    QTRY_VERIFY(!group->property("contentVisible").toBool());
    header->setProperty("isCollaps", false);
    QVERIFY(QMetaObject::invokeMethod(header, "clicked"));
    QVERIFY(group->property("contentVisible").toBool()); // visible as the expansion starts
    // Opening again must bring back the first height, not a value from the middle of the
    // animation.
    QTRY_COMPARE(group->property("height").toInt(), expected);
}

// Written out instead of a QTEST macro because the three resource sets are registered first; the
// page and the group are loaded from qrc addresses. The application object comes before them and
// before widgets are created, and a failed test gives a nonzero exit code.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initQmlKitResources();
    initSectionPageResources();
    initTreeResources();
    TestServerSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serversettings.moc"
