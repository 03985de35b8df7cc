/*
 * Builds a main window per test, feeds it rule rows server by server and compares the menu that
 * results with expected object names. The helpers read the live widgets in layout or stack order
 * at each call and cache nothing, so the same helper shows the menu before and after a rebuild.
 * Server tests first add a server and then reply with its rules. Menu entries are looked up below
 * the sections pop-up, category buttons below the window.
 */
#include "tst_menu.h"

#include "cdataprovider.h"
#include "cmenubutton.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "fmain.h"
#include "fsections.h"
#include "testsupport.h"
#include "windowfixture.h"

#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Object names of the category buttons in the menu column, top down.
QStringList categoryButtons(FMain &window)
{
    QStringList names;
    QLayout *column = window.findChild<QWidget *>("wMenuLeftBottomContent")->layout();
    for (int i = 0; i < column->count(); ++i) {
        // Layout items without a widget, such as stretches and spacers, return null here and are
        // left out of the names.
        if (QWidget *widget = column->itemAt(i)->widget())
            names.append(widget->objectName());
    }
    return names;
}

QStringList pageNames(FMain &window)
{
    QStringList names;
    // The index order of the stack is the order in which pages were inserted, so comparing this
    // list checks the order of the pages as well as their presence.
    QStackedWidget *stack = window.sectionsPopup()->stackedWidget();
    for (int i = 0; i < stack->count(); ++i)
        names.append(stack->widget(i)->objectName());
    return names;
}

// The entries of a category page: object names of buttons and separators in order.
QStringList entries(FMain &window, const QString &caption)
{
    QStringList names;
    // The caption is the category without its number prefix: "10_Devices" is looked up as
    // "page_Devices_widget", the content inside the page "page_Devices".
    auto *content = window.sectionsPopup()->findChild<QWidget *>("page_" + caption + "_widget");
    // A missing page becomes a one-item list that names it, so the comparison in the test fails
    // with a readable text instead of a null pointer being used.
    if (!content)
        return { "no page " + caption };
    QLayout *layout = content->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *widget = layout->itemAt(i)->widget())
            names.append(widget->objectName());
    }
    return names;
}

// Finds buttons only: a widget of that name with another class, such as a separator, gives null.
// Callers that read the result rely on the entry being there.
CMenuButton *entry(FMain &window, const QString &name)
{
    return window.sectionsPopup()->findChild<CMenuButton *>(name);
}

} // namespace

void TestMenu::itemCaption_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::newRow("prefix") << "03_Devices" << "Devices";
    QTest::newRow("no prefix") << "Devices" << "Devices";
    // Only the text up to the first underscore is dropped, so an underscore inside the caption
    // survives. A category without one stays whole, and "9_" leaves an empty caption.
    QTest::newRow("two underscores") << "1_Time_Zones" << "Time_Zones";
    QTest::newRow("empty caption") << "9_" << "";
}

void TestMenu::itemCaption()
{
    QFETCH(QString, category);
    QFETCH(QString, caption);
    QCOMPARE(FMain::itemCaption(category), caption);
}

void TestMenu::mainMenuBeforeAnyServer_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("operator") << false
                              << QStringList({ "ClientSettings", "ModulesInformation", "ScreenNumbers", "Quit" });
    // The administrator's entry is there from the first build.
    QTest::newRow("administrator")
        << true << QStringList({ "ClientSettings", "ServerSettings", "ModulesInformation", "ScreenNumbers", "Quit" });
}

void TestMenu::mainMenuBeforeAnyServer()
{
    QFETCH(bool, admin);
    QFETCH(QStringList, names);
    WindowFixture fixture(1, admin);
    QVERIFY(categoryButtons(*fixture.window).isEmpty());
    QCOMPARE(pageNames(*fixture.window), QStringList({ "page_MainMenu" }));
    // No server has replied, so the main menu page is the only source of buttons in the pop-up.
    // The whole list is compared, which also catches an extra entry or a changed order.
    QStringList found;
    for (CMenuButton *button : fixture.window->sectionsPopup()->findChildren<CMenuButton *>())
        found.append(button->objectName());
    QCOMPARE(found, names);
    QCOMPARE(entry(*fixture.window, "Quit")->text(), QString("Exit"));
    QCOMPARE(entry(*fixture.window, "ClientSettings")->description(), QString("Edit users and connection points"));
}

void TestMenu::menuFromTwoServers()
{
    WindowFixture fixture;
    fixture.addServer(1, "Alpha");
    fixture.addServer(2, "Beta");
    // "2_Access" is sent before "10_Devices" and "5_Statistics" last, so the button order checked
    // below can't simply be the order of arrival. The rows ending in false must not show up in the
    // menu.
    fixture.replyRules(1, {
        ruleRow("2_Access", "SkudPasses", 1, "Passes", "", true, "Passes of persons"),
        ruleRow("2_Access", "SkudRouts", 2),
        ruleRow("10_Devices", "SkudDevices", 1, "Controllers"),
        ruleRow("10_Devices", "Cameras", 2, "Cameras"),
        ruleRow("10_Devices", "Hidden", 3, "Hidden", "", false),
        ruleRow("5_Statistics", "Reports_12", 1, "Daily report"),
        ruleRow("5_Statistics", "Reports_separator_1", 2),
        ruleRow("5_Statistics", "Events", 3, "Events"),
    });
    fixture.replyRules(2, {
        // The same category with the same sections: listed once.
        ruleRow("10_Devices", "SkudDevices", 1, "Controllers"),
        ruleRow("10_Devices", "Cameras", 2, "Cameras"),
        // Another section with an order number already taken.
        ruleRow("10_Devices", "Intercoms", 2, "Intercoms"),
        ruleRow("7_Vizors", "Vizors_5", 1, "Main gate", "VisorSettings"),
        ruleRow("3_Only_hidden", "Nothing", 1, "", "", false),
    });
    FMain &window = *fixture.window;

    // Categories in text order: "10_" before "2_".
    QCOMPARE(categoryButtons(window), QStringList({ "Devices", "Access", "Statistics", "Vizors" }));
    // "3_Only_hidden" would sort between Access and Statistics, but its single row is hidden, so
    // it gets neither a button nor a page. The main menu page comes after all categories.
    QCOMPARE(pageNames(window),
        QStringList({ "page_Devices", "page_Access", "page_Statistics", "page_Vizors", "page_MainMenu" }));
    QCOMPARE(window.findChild<QToolButton *>("Devices")->text(), QString("Devices"));

    // The two servers send five visible rows for Devices, but with only two order numbers:
    // SkudDevices twice at 1, Cameras twice and Intercoms once at 2. One entry remains per number.
    // Which of Cameras and Intercoms holds number 2 is left open, so just the size and the first
    // name are checked.
    QCOMPARE(entries(window, "Devices").size(), 2);
    QCOMPARE(entries(window, "Devices").first(), QString("SkudDevices"));
    QCOMPARE(entries(window, "Access"), QStringList({ "SkudPasses", "SkudRouts" }));
    // Entries for a single object get the server number appended, and the component before it if
    // the row has one: Reports_12 of server 1 becomes Reports_12_1, Vizors_5 with VisorSettings of
    // server 2 becomes Vizors_5_VisorSettings_2. Plain sections and separators keep their names.
    QCOMPARE(entries(window, "Statistics"), QStringList({ "Reports_12_1", "Reports_separator_1", "Events" }));
    QCOMPARE(entries(window, "Vizors"), QStringList({ "Vizors_5_VisorSettings_2" }));

    // Captions and descriptions, with their fallbacks.
    QCOMPARE(entry(window, "SkudPasses")->text(), QString("Passes"));
    QCOMPARE(entry(window, "SkudPasses")->description(), QString("Passes of persons"));
    // This row came with neither caption nor description: the section name stands in for the
    // first, a fixed text for the second.
    QCOMPARE(entry(window, "SkudRouts")->text(), QString("SkudRouts"));
    QCOMPARE(entry(window, "SkudRouts")->description(), QString("Reference"));
    QCOMPARE(entry(window, "Reports_12_1")->text(), QString("Daily report"));
    // A separator is a line, not a button.
    QVERIFY(!entry(window, "Reports_separator_1"));
    QCOMPARE(window.sectionsPopup()->findChild<QWidget *>("Reports_separator_1")->maximumHeight(), 1);

    // The content is never shorter than the window.
    auto *content = window.sectionsPopup()->findChild<QWidget *>("page_Access_widget");
    QVERIFY(content->height() >= window.height());
}

void TestMenu::objectButtonsCarryServerAndRecord()
{
    WindowFixture fixture;
    fixture.addServer(3, "Gamma");
    fixture.replyRules(3, {
        ruleRow("7_Vizors", "Vizors_5", 1, "Main gate", "VisorSettings"),
        ruleRow("4_Plans", "Plans_21", 1, "Ground floor"),
        ruleRow("5_Statistics", "Reports_12", 1, "Daily"),
        ruleRow("1_Contingent", "Persons", 1, "Persons"),
    });
    struct Expected
    {
        const char *name;
        int server;
        int record;
    };
    // The record is the number in the section name, 21 for Plans_21, and not the order number,
    // which is 1 in each row. A section without such a number has record 0 but still carries its
    // server.
    const Expected expected[] = {
        { "Vizors_5_VisorSettings_3", 3, 5 },
        { "Plans_21_3", 3, 21 },
        { "Reports_12_3", 3, 12 },
        { "Persons", 3, 0 },
    };
    for (const Expected &item : expected) {
        CMenuButton *button = entry(*fixture.window, item.name);
        // Stops the test with the missing entry's name before the pointer is used below.
        QVERIFY2(button, item.name);
        QCOMPARE(button->property("server").toInt(), item.server);
        QCOMPARE(button->property("record").toInt(), item.record);
    }
}

void TestMenu::rebuiltOnDisconnect()
{
    WindowFixture fixture;
    fixture.addServer(1, "Alpha");
    fixture.addServer(2, "Beta");
    fixture.replyRules(1, { ruleRow("1_Devices", "SkudDevices", 1) });
    fixture.replyRules(2, { ruleRow("1_Devices", "SkudDevices", 1), ruleRow("2_Plans", "Plans_4", 1) });
    QCOMPARE(categoryButtons(*fixture.window), QStringList({ "Devices", "Plans" }));
    // The QPointer turns null when the page is destroyed. The test doesn't return to the event
    // loop before checking it, so the rebuild has to delete the page at once; a deferred deletion
    // would still leave it set.
    QPointer<QWidget> oldPage = fixture.window->sectionsPopup()->findChild<QWidget *>("page_Devices");

    // The hub drops a server's rules, then says it is gone.
    fixture.hub->rpcController()->server(2)->setRules({});
    emit fixture.hub->disconnected(2);
    // Devices stays because server 1 lists it too, while Plans came from server 2 alone and goes
    // with it.
    QCOMPARE(categoryButtons(*fixture.window), QStringList({ "Devices" }));
    QCOMPARE(pageNames(*fixture.window), QStringList({ "page_Devices", "page_MainMenu" }));
    QCOMPARE(entries(*fixture.window, "Devices"), QStringList({ "SkudDevices" }));
    // Nothing of the old menu is kept.
    QVERIFY(!oldPage);

    fixture.hub->rpcController()->server(1)->setRules({});
    emit fixture.hub->disconnected(1);
    // With the last server gone the menu is back to its state before any server: no category
    // buttons, just the main menu page.
    QVERIFY(categoryButtons(*fixture.window).isEmpty());
    QCOMPARE(pageNames(*fixture.window), QStringList({ "page_MainMenu" }));
}

void TestMenu::switchSubMenuShowsPage()
{
    WindowFixture fixture;
    fixture.window->show();
    // The position and height compared below are those of a window on screen, so the test waits
    // until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    fixture.addServer(1, "Alpha");
    fixture.replyRules(1, { ruleRow("1_Devices", "SkudDevices", 1, "Controllers", "Controllers") });
    FSections *popup = fixture.window->sectionsPopup();

    // click() runs the connected slots before it returns, so the pop-up can be checked without
    // waiting.
    fixture.window->findChild<QToolButton *>("Devices")->click();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->stackedWidget()->currentWidget()->objectName(), QString("page_Devices"));
    QCOMPARE(popup->height(), fixture.window->height());
    // The pop-up is placed in global coordinates: level with the top of the window and 80 pixels
    // in from its left edge, wherever the window itself stands.
    QCOMPARE(popup->pos(), fixture.window->mapToGlobal(QPoint(80, 0)));
    TestSupport::grab(popup, "mainwindow", "menu-devices");

    fixture.window->findChild<QToolButton *>("MainMenu")->click();
    QCOMPARE(popup->stackedWidget()->currentWidget()->objectName(), QString("page_MainMenu"));
    // A menu entry hides the pop-up on its way to the page.
    fixture.window->findChild<CMenuButton *>("SkudDevices")->click();
    QVERIFY(!popup->isVisible());
}
