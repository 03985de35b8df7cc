/*
 * Presses menu buttons wired to the main window's opener slots and inspects the page that results.
 * Before each test a hub, a main window and a recording set of page objects are built afresh. A
 * press should add a QQuickWidget to one screen's MDI area; its QML context, the names it read
 * while loading, the recorded requests and the dialog log are then compared with a table row. The
 * window is destroyed before the hub it works with.
 */
#include "tst_openers.h"

#include "capplicationsettings.h"
#include "cdataprovider.h"
#include "cfakepageobjects.h"
#include "cmenubutton.h"
#include "cobjectprovider.h"
#include "cobjecttreemodel.h"
#include "cpageopener.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctwainprovider.h"
#include "fmain.h"
#include "fmdicontainer.h"
#include "fsections.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

// contextOf looks up these names and no others, so a new context property has to be added here
// before the expected lists can mention it.
const char *const pageProperties[] = { "provider", "settings", "screen", "model", "section", "fillWidth", "filter",
    "personsModel", "object", "scaner", "dialog" };

QString today()
{
    return QDate::currentDate().toString("yyyy-MM-dd");
}

// Turns a filter map into text that does not depend on the day of the run. A map with ":filter"
// becomes a single word; others list their entries in key order, which QVariantMap guarantees, as
// in {form=T13,id=0}. An empty map gives {}.
QString mapText(const QVariantMap &map)
{
    if (map.contains(":filter")) {
        // Both ends of the day must match: the start is searched for in quotes inside the
        // condition text, while the finish is compared as a whole, without quotes.
        const bool isToday = map.value(":filter").toString().contains("'" + today() + " 00:00:00'")
            && map.value(":finish").toString() == today() + " 23:59:59";
        return isToday ? "{today}" : "{another day}";
    }
    QStringList entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        entries.append(it.key() + "=" + it.value().toString());
    return "{" + entries.join(",") + "}";
}

// A section or object button of the menu as the openers see it.
CMenuButton *menuButton(QWidget *parent, const QString &name, const QString &text)
{
    // The parent owns the button, so tests need not delete it. The object name carries the section
    // or ids, and the text supplies the page title.
    auto *button = new CMenuButton(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

enum class Press { Click, InScreen };

// The screen number matters only for InScreen; that signal is emitted directly, without going
// through the button's own menu.
void press(CMenuButton *button, Press how, int screen)
{
    if (how == Press::Click)
        button->click();
    else
        emit button->openInScreen(screen);
}

} // namespace

// Lets the enum be stored in a test data column. The macro has to stand in the global namespace,
// so it cannot move into the anonymous one above.
Q_DECLARE_METATYPE(ObjectPage)

TestOpeners::TestOpeners() = default;
// Defined here because the unique_ptr members need the full types of the hub and window, which the
// header only declares.
TestOpeners::~TestOpeners() = default;

// QtTest runs init and cleanup around every data row, so pages, requests and log lines do not
// carry over from one row to the next.
void TestOpeners::init()
{
    build(true);
}

void TestOpeners::build(bool withServers)
{
    // Stored settings are cleared before the hub and window are created, so neither can start from
    // values left by an earlier test.
    QSettings("Tessarin", "Client").clear();
    QDir().mkpath("logs");
    // The log is removed as well, since the tests count how often a page address occurs in it.
    QFile::remove("logs/Dialogs.log");
    hub = std::make_unique<CDataProvider>();
    g_DATAPROVIDER = hub.get();
    // Server 5 is created before server 3, yet the journal rows expect 3. That shows the default
    // server is not simply the one created first.
    for (int id : withServers ? QList<int> { 5, 3 } : QList<int>()) {
        CRpcServer *record = hub->rpcController()->createServer(id);
        record->setName(QString("Server %1").arg(id));
        record->setUsing(true);
    }
    window = std::make_unique<FMain>();
    // The opener owns this object; the raw pointer only reads its records and is valid until the
    // opener gets other page objects or the window dies.
    objects = new CFakePageObjects;
    window->pageOpener()->setPageObjects(std::unique_ptr<CPageObjects>(objects));
}

void TestOpeners::cleanup()
{
    // The window goes first because it and its pages use the hub. The global pointer is cleared
    // before the hub is deleted, and the page objects have died with the window.
    window.reset();
    g_DATAPROVIDER = nullptr;
    hub.reset();
    objects = nullptr;
}

QQuickWidget *TestOpeners::lastPage(int screen) const
{
    // A screen may have no container yet, so a number past the end means no page rather than an
    // error.
    if (screen >= window->containers().size())
        return nullptr;
    // Creation order makes the last entry the newest page, whichever subwindow is active or on
    // top.
    const QList<QMdiSubWindow *> windows =
        window->containers().at(screen)->area()->subWindowList(QMdiArea::CreationOrder);
    return windows.isEmpty() ? nullptr : qobject_cast<QQuickWidget *>(windows.last()->widget());
}

int TestOpeners::pageCount(int screen) const
{
    return screen < window->containers().size()
        ? window->containers().at(screen)->area()->subWindowList().size()
        : 0;
}

QStringList TestOpeners::contextOf(QQuickWidget *page) const
{
    QStringList result;
    for (const char *name : pageProperties) {
        const QVariant value = page->rootContext()->contextProperty(name);
        // A name that was never set gives an invalid variant and is left out; a property holding a
        // null object is kept and shown as "null".
        if (!value.isValid())
            continue;
        QString text;
        if (value.canConvert<QObject *>() && value.userType() == QMetaType::QObjectStar) {
            QObject *object = value.value<QObject *>();
            // Settings and scanner are recognised by address, which proves they are the window's
            // and the hub's own. Other objects show their object name, such as
            // "@sectionModel(Plans,0,false)".
            text = !object                                  ? "null"
                : object == static_cast<QObject *>(window->settings())            ? "settings"
                : object == static_cast<QObject *>(hub->twainProvider())          ? "scanner"
                                                            : "@" + object->objectName();
        } else if (value.userType() == QMetaType::QVariantMap) {
            text = mapText(value.toMap());
        } else {
            text = value.toString();
        }
        result.append(QString(name) + "=" + text);
    }
    // Sorting frees the result from the order of pageProperties, so expected lists must be sorted
    // too.
    result.sort();
    return result;
}

QStringList TestOpeners::receivedBy(QQuickWidget *page) const
{
    // The page's root object exposes what it could read as a map named "received". A page that
    // failed to load has no root and gives an empty list, which fails the comparison.
    QStringList names = page->rootObject() ? page->rootObject()->property("received").toMap().keys() : QStringList();
    names.sort();
    return names;
}

QString TestOpeners::logText() const
{
    // A missing file reads as empty text, so "nothing logged" and "no log created" look the same
    // to the tests.
    QFile log("logs/Dialogs.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void TestOpeners::sectionPages_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("screen"); // -1: a plain click
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("context");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("logged");

    // The month has no leading zero and is followed by the year, so May begins with "5,".
    const QString month = QString("%1,%2").arg(QDate::currentDate().month()).arg(QDate::currentDate().year());
    const QStringList provider { "provider in page" };
    // Context of the EditView pages. On a plain click their screen is "null", while the other
    // section pages get "0".
    auto generic = [](const QString &section, const QString &screen, const QString &fill) {
        return QStringList { "fillWidth=" + fill, "filter={}", "model=@sectionModel(" + section + ",0,false)",
            "provider=@provider", "screen=" + screen, "section=" + section, "settings=settings" };
    };
    // Device pages differ from EditView pages in that the model varies in name and fillWidth stays
    // false even when opened in a given screen.
    auto devices = [](const QString &model, const QString &section, const QString &screen) {
        return QStringList { "fillWidth=false", "filter={}", "model=@" + model, "provider=@provider",
            "screen=" + screen, "section=" + section, "settings=settings" };
    };
    // Journal pages start filtered to the current day and have no fillWidth.
    auto journal = [](const QString &model, const QString &section, const QString &screen) {
        return QStringList { "filter={today}", "model=@" + model, "provider=@provider", "screen=" + screen,
            "section=" + section, "settings=settings" };
    };

    QTest::newRow("Plans") << "Plans" << -1 << "EditView" << "PLANS" << generic("Plans", "null", "false")
                           << (provider + QStringList { "sectionModel(Plans,0,false) in provider" }) << true;
    // The editor shares the model and section "Plans" with the plain page; what sets it apart is
    // fillWidth=true and a title taken from its own button.
    QTest::newRow("PlanEditor in screen 1")
        << "PlanEditor" << 1 << "EditView" << "PLANEDITOR" << generic("Plans", "1", "true")
        << (provider + QStringList { "sectionModel(Plans,0,false) in provider" }) << true;
    // The only section here that also receives the scanner. Its entry is appended out of order,
    // which is why the test sorts the expected list.
    QTest::newRow("SkudPasses") << "SkudPasses" << -1 << "EditView" << "SKUDPASSES"
                                << (generic("SkudPasses", "null", "false") + QStringList { "scaner=scanner" })
                                << (provider + QStringList { "sectionModel(SkudPasses,0,false) in provider" })
                                << true;
    // The 3 in the model name is the default server. Journals and the timesheet leave no line in
    // the dialog log, unlike the remaining sections.
    QTest::newRow("Events") << "Events" << -1 << "EventsView" << "EVENTS"
                            << journal("eventsModel(3)", "Events", "0")
                            << (provider + QStringList { "eventsModel(3) in provider" }) << false;
    QTest::newRow("IntercomEvents in screen 2")
        << "IntercomEvents" << 2 << "IntercomEventsView" << "INTERCOMEVENTS"
        << journal("intercomEventsModel(3)", "IntercomEvents", "2")
        << (provider + QStringList { "intercomEventsModel(3) in provider" }) << false;
    QTest::newRow("Activity in screen 2") << "Activity" << 2 << "ActivityView" << "ACTIVITY"
                                          << journal("activityModel(3)", "Activity", "2")
                                          << (provider + QStringList { "activityModel(3) in provider" }) << false;
    // The timesheet gets neither filter nor section, and its model is requested in the page, not
    // in the provider.
    QTest::newRow("WorkAccounting")
        << "WorkAccounting" << -1 << "WorkAccountingView" << "WORKACCOUNTING"
        << QStringList { "model=@workTimeModel(" + month + ",3)", "provider=@provider", "screen=0",
               "settings=settings" }
        << (provider + QStringList { "workTimeModel(" + month + ",3) in page" }) << false;
    // The tree is requested before the provider here. Requests are compared unsorted, so this
    // order is part of the check. The model also arrives under another name, personsModel.
    QTest::newRow("Persons") << "Persons" << -1 << "PersonsView" << "PERSONS"
                             << QStringList { "fillWidth=false", "filter={}", "personsModel=@personsTreeModel",
                                    "provider=@provider", "screen=0", "section=Persons", "settings=settings" }
                             << QStringList { "personsTreeModel in page", "provider in page" } << true;
    QTest::newRow("SkudDevices") << "SkudDevices" << -1 << "SkudDeviceView" << "SKUDDEVICES"
                                 << devices("skudDeviceModel({})", "SkudDevices", "0")
                                 << (provider + QStringList { "skudDeviceModel({}) in provider" }) << true;
    // The section property holds the view's name here, not the name of the button.
    QTest::newRow("IntercomNumbersPlans")
        << "IntercomNumbersPlans" << -1 << "IntercomNumbersPlanView" << "INTERCOMNUMBERSPLANS"
        << devices("intercomDeviceModel({})", "IntercomNumbersPlanView", "0")
        << (provider + QStringList { "intercomDeviceModel({}) in provider" }) << true;
    QTest::newRow("ParkingDevices") << "ParkingDevices" << -1 << "ParkingDeviceView" << "PARKINGDEVICES"
                                    << devices("parkingDeviceModel({})", "ParkingDevices", "0")
                                    << (provider + QStringList { "parkingDeviceModel({}) in provider" }) << true;
    // This page receives the section "VideoServerDevices", the same value as the page in the next
    // row, though model and view differ.
    QTest::newRow("VideoDevices") << "VideoDevices" << -1 << "VideoDeviceView" << "VIDEODEVICES"
                                  << devices("videoDeviceModel", "VideoServerDevices", "0")
                                  << (provider + QStringList { "videoDeviceModel in provider" }) << true;
    QTest::newRow("VideoServerDevices in screen 2")
        << "VideoServerDevices" << 2 << "VideoServerDeviceView" << "VIDEOSERVERDEVICES"
        << devices("videoServerDeviceModel({})", "VideoServerDevices", "2")
        << (provider + QStringList { "videoServerDeviceModel({}) in provider" }) << true;
    QTest::newRow("OpsDevices") << "OpsDevices" << -1 << "OpsDeviceView" << "OPSDEVICES"
                                << devices("opsDeviceModel", "OpsDevices", "0")
                                << (provider + QStringList { "opsDeviceModel in provider" }) << true;
    QTest::newRow("ProductionCalendar")
        << "ProductionCalendar" << -1 << "ProductionCalendarView" << "PRODUCTIONCALENDAR"
        << QStringList { "filter={}", "model=@sectionModel(ProductionCalendar,0,false)", "provider=@provider",
               "screen=0", "section=ProductionCalendar", "settings=settings" }
        << (provider + QStringList { "sectionModel(ProductionCalendar,0,false) in provider" }) << true;
}

void TestOpeners::sectionPages()
{
    QFETCH(QString, section);
    QFETCH(int, screen);
    QFETCH(QString, view);
    QFETCH(QString, title);
    QFETCH(QStringList, context);
    QFETCH(QStringList, requests);
    QFETCH(bool, logged);
    context.sort();

    CMenuButton *button = menuButton(window.get(), section, section);
    connect(button, &CMenuButton::clicked, window.get(), &FMain::openSection);
    connect(button, &CMenuButton::openInScreen, window.get(), &FMain::openSectionInScreen);
    // The popup is shown first so that finding it hidden later proves the opener closed it.
    window->sectionsPopup()->show();
    press(button, screen < 0 ? Press::Click : Press::InScreen, screen);

    // A plain click is stored as -1 and must land on screen 0.
    const int target = qMax(0, screen);
    QQuickWidget *page = lastPage(target);
    QVERIFY(page);
    QVERIFY(window->sectionsPopup()->isHidden());
    QCOMPARE(page->source(), QUrl("qrc:/Dialogs/" + view + ".qml"));
    QCOMPARE(page->windowTitle(), title);
    QCOMPARE(page->resizeMode(), QQuickWidget::SizeRootObjectToView);
    QCOMPARE(contextOf(page), context);
    // Cuts "filter={today}" down to "filter". The names stay sorted after the cut because none of
    // them is the beginning of another.
    QStringList names;
    for (const QString &entry : context)
        names.append(entry.section('=', 0, 0));
    // Every property existed before the page was built.
    QCOMPARE(receivedBy(page), names);
    QCOMPARE(objects->requests, requests);
    QCOMPARE(logText().count("qrc:/Dialogs/" + view + ".qml"), logged ? 1 : 0);
}

void TestOpeners::sectionPageGetsObjectProvider()
{
    // The main window's own page objects, not the recording ones.
    window->pageOpener()->setPageObjects(nullptr);
    // Replacing the page objects destroyed the recording ones, so the pointer must not be used
    // again in this test.
    objects = nullptr;
    CMenuButton *button = menuButton(window.get(), "Plans", "Plans");
    connect(button, &CMenuButton::clicked, window.get(), &FMain::openSection);
    button->click();

    QQuickWidget *page = lastPage(0);
    QVERIFY(page);
    auto *provider =
        qobject_cast<CObjectProvider *>(page->rootContext()->contextProperty("provider").value<QObject *>());
    QVERIFY(provider);
    // Ownership forms a chain: the page owns the provider and the provider owns the model, so
    // closing the page frees both.
    QCOMPARE(provider->parent(), page);
    auto *model =
        qobject_cast<CObjectTreeModel *>(page->rootContext()->contextProperty("model").value<QObject *>());
    QVERIFY(model);
    // The qualified call is needed because item models have their own parent() taking an index,
    // which hides the one from QObject.
    QCOMPARE(model->QObject::parent(), provider);
    QCOMPARE(receivedBy(page).contains("provider"), true);
    QCOMPARE(receivedBy(page).contains("model"), true);
}

void TestOpeners::journalsAndTimesheetNeedAServer_data()
{
    QTest::addColumn<QString>("section");
    for (const char *section : { "Events", "IntercomEvents", "Activity", "WorkAccounting" })
        QTest::newRow(section) << section;
}

void TestOpeners::journalsAndTimesheetNeedAServer()
{
    QFETCH(QString, section);
    // init has already built a setup with two servers, so it is torn down and rebuilt with none;
    // firstServer() then returns 0.
    cleanup();
    build(false);
    QCOMPARE(hub->firstServer(), 0);

    CMenuButton *button = menuButton(window.get(), section, section);
    connect(button, &CMenuButton::clicked, window.get(), &FMain::openSection);
    button->click();
    QCOMPARE(pageCount(0), 0);
    // The opener has to stop before it requests even a provider, not merely fail to show the page.
    QVERIFY(objects->requests.isEmpty());
}

void TestOpeners::modelsFollowTheHub_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("model");
    QTest::newRow("VideoDevices") << "VideoDevices" << "videoDeviceModel";
    QTest::newRow("OpsDevices") << "OpsDevices" << "opsDeviceModel";
    // The name is left empty because this model's name contains the current month; the test then
    // skips the name check.
    QTest::newRow("WorkAccounting") << "WorkAccounting" << "";
}

void TestOpeners::modelsFollowTheHub()
{
    QFETCH(QString, section);
    QFETCH(QString, model);
    CMenuButton *button = menuButton(window.get(), section, section);
    connect(button, &CMenuButton::clicked, window.get(), &FMain::openSection);
    button->click();
    QQuickWidget *page = lastPage(0);
    QVERIFY(page);
    auto *made = qobject_cast<CFakeModel *>(page->rootContext()->contextProperty("model").value<QObject *>());
    QVERIFY(made);
    if (!model.isEmpty())
        QCOMPARE(made->objectName(), model);
    QSignalSpy connected(made, &CFakeModel::serverConnected);
    QSignalSpy disconnected(made, &CFakeModel::serverDisconnected);
    // The hub's signals must reach the model. Using 5 for one and 3 for the other would reveal a
    // mix-up between the two.
    emit hub->connected(5);
    emit hub->disconnected(3);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.at(0).at(0).toInt(), 5);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(disconnected.at(0).at(0).toInt(), 3);

    // Closing the page releases the model with it.
    QPointer<QObject> watched(made);
    // The page sits inside an MDI subwindow, and that is what gets closed. Deletion may wait for
    // the event loop, hence the QTRY check on the QPointer, which turns null once the model is
    // gone.
    lastPage(0)->parentWidget()->close();
    QTRY_VERIFY(!watched);
}

void TestOpeners::objectPages_data()
{
    QTest::addColumn<ObjectPage>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("screen"); // -1: a plain click
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("context");
    QTest::addColumn<QString>("request");

    // A filter argument left out is a null string and adds no entry, whereas "{}" stands for an
    // empty map that was set. Prepending keeps the list sorted, as "filter" comes before "object".
    auto page = [](const QString &object, const QString &screen, const QString &filter = QString()) {
        QStringList context { "object=@" + object, "provider=@provider", "screen=" + screen, "settings=settings" };
        if (!filter.isNull())
            context.prepend("filter=" + filter);
        return context;
    };
    const auto V = ObjectPage::Vizor, P = ObjectPage::Plan, O = ObjectPage::Observer, R = ObjectPage::Report;
    // The name is split at underscores: "Vizor_4_eye_2" gives id 4 and, from the fourth part,
    // server 2.
    QTest::newRow("visor") << V << "Vizor_4_eye_2" << -1 << "VisorView" << page("item(VisorSettings,4,2)", "null")
                           << "item(VisorSettings,4,2) in provider";
    QTest::newRow("visor in screen 1") << V << "Vizor_4_eye_2" << 1 << "VisorView"
                                       << page("item(VisorSettings,4,2)", "1")
                                       << "item(VisorSettings,4,2) in provider";
    // An empty view marks a name that must be refused. With three parts, the fourth one that holds
    // the server is absent.
    QTest::newRow("visor, three parts") << V << "Vizor_4_2" << -1 << "" << QStringList() << "";
    QTest::newRow("plan 12 of server 3") << P << "Plans_12_3" << -1 << "PlanView" << page("item(Plans,12,3)", "null")
                                         << "item(Plans,12,3) in provider";
    // An id that is not a number counts as 0 and the page still opens, so the request becomes
    // item(Plans,0,3).
    QTest::newRow("plan x of server 3") << P << "Plans_x_3" << 1 << "PlanView" << page("item(Plans,0,3)", "1")
                                        << "item(Plans,0,3) in provider";
    // The two routes treat the same name differently: a click ends with server 0, while opening in
    // a screen takes 5 from the fourth part.
    QTest::newRow("observer 0, click") << O << "Observers_0_a_5" << -1 << "ObserverView"
                                       << page("item(Observers,0,0)", "null") << "item(Observers,0,0) in provider";
    QTest::newRow("observer 0 in screen 1") << O << "Observers_0_a_5" << 1 << "ObserverView"
                                            << page("item(Observers,0,5)", "1") << "item(Observers,0,5) in provider";
    // With id 0, opening in a screen needs that fourth part, so the short name opens nothing.
    QTest::newRow("observer 0 short in screen") << O << "Observers_0_5" << 1 << "" << QStringList() << "";
    // Id 0 means a built-in form: the third part, T13, goes into the filter, the server comes from
    // the fourth, and another view is used.
    QTest::newRow("report form T13") << R << "Reports_0_T13_2" << -1 << "VornReportView"
                                     << page("report(0,2)", "null", "{form=T13,id=0}") << "report(0,2) in page";
    // With a positive id the server is already the third part, so "Reports_7_2" gives report(7,2)
    // and an empty filter.
    QTest::newRow("report template 7") << R << "Reports_7_2" << -1 << "ReportView"
                                       << page("report(7,2)", "null", "{}") << "report(7,2) in page";
    // A negative id takes its server from the fourth part, as id 0 does, but opens the ordinary
    // report view without a form.
    QTest::newRow("report id -1 in screen 2") << R << "Reports_-1_x_2" << 2 << "ReportView"
                                              << page("report(-1,2)", "2", "{}") << "report(-1,2) in page";
    QTest::newRow("report 0, short") << R << "Reports_0_2" << -1 << "" << QStringList() << "";
}

void TestOpeners::objectPages()
{
    QFETCH(ObjectPage, kind);
    QFETCH(QString, name);
    QFETCH(int, screen);
    QFETCH(QString, view);
    QFETCH(QStringList, context);
    QFETCH(QString, request);

    // The text differs from the object name on purpose: the title "MAIN ENTRANCE" can then come
    // only from the text, in capitals.
    CMenuButton *button = menuButton(window.get(), name, "Main entrance");
    switch (kind) {
    case ObjectPage::Vizor:
        connect(button, &CMenuButton::clicked, window.get(), &FMain::openVizor);
        connect(button, &CMenuButton::openInScreen, window.get(), &FMain::openVizorInScreen);
        break;
    case ObjectPage::Plan:
        connect(button, &CMenuButton::clicked, window.get(), &FMain::openPlan);
        connect(button, &CMenuButton::openInScreen, window.get(), &FMain::openPlanInScreen);
        break;
    case ObjectPage::Observer:
        connect(button, &CMenuButton::clicked, window.get(), &FMain::openObserver);
        connect(button, &CMenuButton::openInScreen, window.get(), &FMain::openObserverInScreen);
        break;
    case ObjectPage::Report:
        connect(button, &CMenuButton::clicked, window.get(), &FMain::openReport);
        connect(button, &CMenuButton::openInScreen, window.get(), &FMain::openReportInScreen);
        break;
    }
    window->sectionsPopup()->show();
    press(button, screen < 0 ? Press::Click : Press::InScreen, screen);
    // This holds for refused names too: the popup closes whether or not a page opens.
    QVERIFY(window->sectionsPopup()->isHidden());

    const int target = qMax(0, screen);
    if (view.isEmpty()) {
        QCOMPARE(pageCount(target), 0);
        // A refused name must leave no trace: no page, no request and no log line.
        QVERIFY(objects->requests.isEmpty());
        QCOMPARE(logText(), QString());
        return;
    }
    QQuickWidget *page = lastPage(target);
    QVERIFY(page);
    QCOMPARE(page->source(), QUrl("qrc:/Dialogs/" + view + ".qml"));
    QCOMPARE(page->windowTitle(), QString("MAIN ENTRANCE"));
    QCOMPARE(contextOf(page), context);
    QStringList names;
    // The expected lists were written in sorted order, so unlike in sectionPages no sorting is
    // needed before this.
    for (const QString &entry : context)
        names.append(entry.section('=', 0, 0));
    QCOMPARE(receivedBy(page), names);
    QCOMPARE(objects->requests, (QStringList { "provider in page", request }));
    QCOMPARE(logText().count("qrc:/Dialogs/" + view + ".qml"), 1);
}

void TestOpeners::planFollowsItsServer()
{
    CMenuButton *button = menuButton(window.get(), "Plans_12_3", "Plan");
    connect(button, &CMenuButton::clicked, window.get(), &FMain::openPlan);
    button->click();
    QQuickWidget *page = lastPage(0);
    QVERIFY(page);
    auto *plan = qobject_cast<CFakeItem *>(page->rootContext()->contextProperty("object").value<QObject *>());
    QVERIFY(plan);
    // Server 3 comes from the button's name. Each list must hold it exactly once, so a doubled
    // connection would fail as well.
    emit hub->serverStarted(3);
    emit hub->disconnected(3);
    QCOMPARE(plan->started, QList<int> { 3 });
    QCOMPARE(plan->lost, QList<int> { 3 });
}

void TestOpeners::agreementPage_data()
{
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("object");
    QTest::newRow("no server") << QVariantMap() << "report(0,0)";
    // Only the server is taken from the parameters: id 9 does not appear in report(0,5). A missing
    // or non-numeric server counts as 0, and the page opens all the same.
    QTest::newRow("server 5") << QVariantMap { { "server", 5 }, { "id", 9 } } << "report(0,5)";
    QTest::newRow("server no number") << QVariantMap { { "server", "x" } } << "report(0,0)";
}

void TestOpeners::agreementPage()
{
    QFETCH(QVariantMap, params);
    QFETCH(QString, object);
    window->sectionsPopup()->show();
    // Called directly with parameters, as no menu button is involved; the title is therefore fixed
    // instead of taken from a button's text.
    window->openAgreement(params);
    QVERIFY(window->sectionsPopup()->isVisible()); // not touched
    QQuickWidget *page = lastPage(0);
    QVERIFY(page);
    QCOMPARE(page->source(), QUrl("qrc:/Dialogs/AgreementView.qml"));
    QCOMPARE(page->windowTitle(), QString("AGREEMENT"));
    QCOMPARE(contextOf(page),
        (QStringList { "filter={}", "object=@" + object, "provider=@provider", "screen=null", "settings=settings" }));
    // Checks that the page could read all five properties while loading, not only that they are
    // set afterwards.
    QCOMPARE(receivedBy(page), (QStringList { "filter", "object", "provider", "screen", "settings" }));
}
