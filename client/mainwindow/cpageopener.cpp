/*
 * Opens the client's QML pages: it creates a QQuickWidget, gives its context the data the QML
 * expects and hands it to the main window for a screen. openSection() picks a section page by the
 * button's object name, openObject() opens a page for one record, and openAgreement() starts from
 * a parameter map. They all go through newPage(), pageUrl(), attachProvider() and finishPage(), in
 * that order, because the models need the provider and the QML needs its context before it loads.
 * Models and records come from the replaceable page objects and may be null.
 */
#include "cpageopener.h"

#include "capplicationsettings.h"
#include "cdataprovider.h"
#include "clog.h"
#include "cpageobjects.h"
#include "ctwainprovider.h"
#include "fmain.h"
#include "fsections.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QQmlContext>
#include <QQuickWidget>
#include <QUrl>

namespace {

// A variant holding a null QObject pointer reaches QML as null, whereas an empty QVariant would
// arrive as undefined.
QVariant nullScreen()
{
    return QVariant::fromValue<QObject *>(nullptr);
}

// Looks the text up in the main window's translation context and only then converts it to upper
// case, because the lookup key is case-sensitive. Without a translation the name itself is used:
// Persons gives PERSONS.
QString translated(const QString &text)
{
    return QCoreApplication::translate("FMain", text.toUtf8().constData()).toUpper();
}

// The day's first server; 0 when no server is configured.
int firstServer()
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->firstServer() : 0;
}

} // namespace

CPageOpener::CPageOpener(FMain *window)
    : QObject(window)
    , window(window)
    , objects(std::make_unique<CPageObjects>())
{
}

// Defined where CPageObjects is a complete type, which unique_ptr needs in order to delete it.
CPageOpener::~CPageOpener() = default;

// Null restores the default factory, so the openers can use the member without checking it.
void CPageOpener::setPageObjects(std::unique_ptr<CPageObjects> pageObjects)
{
    objects = pageObjects ? std::move(pageObjects) : std::make_unique<CPageObjects>();
}

// The page belongs to the main window from the start. An opener must therefore either pass it to
// finishPage() or delete it, or it lingers as an unused child.
QQuickWidget *CPageOpener::newPage(const QString &title)
{
    auto *page = new QQuickWidget(window);
    page->setWindowTitle(title);
    return page;
}

// Builds the resource address from the bare view name: PersonsView gives
// qrc:/Dialogs/PersonsView.qml.
QString CPageOpener::pageUrl(const QString &view, bool logged) const
{
    const QString url = QStringLiteral("qrc:/Dialogs/") + view + QStringLiteral(".qml");
    if (logged)
        CLog::write(QStringLiteral("Dialogs"), url, true, true, false);
    return url;
}

// Publishes the provider to QML and returns it for the factories. It has to run before
// finishPage(), which loads the source.
QObject *CPageOpener::attachProvider(QQuickWidget *page)
{
    QObject *provider = objects->provider(page);
    page->rootContext()->setContextProperty(QStringLiteral("provider"), provider);
    return provider;
}

// Takes the screen twice: screenValue is what QML sees and may be null, while screen is where the
// main window opens the page.
void CPageOpener::finishPage(QQuickWidget *page, const QString &url, const QVariant &screenValue,
    const QVariantMap &properties, int screen)
{
    QQmlContext *context = page->rootContext();
    // The context is filled before setSource(), as bindings are evaluated during loading and would
    // not find the names otherwise. The screen and settings set afterwards replace entries of the
    // same name in the map.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        context->setContextProperty(it.key(), it.value());
    context->setContextProperty(QStringLiteral("screen"), screenValue);
    context->setContextProperty(QStringLiteral("settings"), window->settings());
    page->setSource(QUrl(url));
    page->setResizeMode(QQuickWidget::SizeRootObjectToView);
    window->openDialog(page, screen);
}

void CPageOpener::forwardServerSignals(QObject *model)
{
    if (!model || !g_DATAPROVIDER)
        return;
    // Connected by name because the model is known only as a QObject. A model lacking these
    // signals gives a runtime warning, not a build error. Qt drops the connections when the model
    // is destroyed.
    connect(g_DATAPROVIDER, SIGNAL(connected(int)), model, SIGNAL(serverConnected(int)));
    connect(g_DATAPROVIDER, SIGNAL(disconnected(int)), model, SIGNAL(serverDisconnected(int)));
}

// Section pages

void CPageOpener::openSection(QObject *button, int screen, bool inScreen)
{
    // Hidden before the check, so the popup closes even when no button was passed.
    window->sectionsPopup()->hide();
    if (!button)
        return;
    const QString name = button->objectName();
    QQuickWidget *page = newPage(translated(name));
    // The plan editor shares the section, and thus the model, of the plans. Its own name remains
    // in the title and in the fillWidth choice below.
    const bool planEditor = name == QLatin1String("PlanEditor");
    const QString section = planEditor ? QStringLiteral("Plans") : name;

    using Opener = void (CPageOpener::*)(QQuickWidget *, int);
    // Sections with an opener of their own; the table is built once, on first use. A section not
    // listed here gets the generic EditView below.
    static const QHash<QString, Opener> dedicated = {
        { QStringLiteral("Events"), &CPageOpener::openEvents },
        { QStringLiteral("IntercomEvents"), &CPageOpener::openIntercomEvents },
        { QStringLiteral("Activity"), &CPageOpener::openActivity },
        { QStringLiteral("WorkAccounting"), &CPageOpener::openWorkAccounting },
        { QStringLiteral("Persons"), &CPageOpener::openPersons },
        { QStringLiteral("SkudDevices"), &CPageOpener::openSkudDevices },
        { QStringLiteral("IntercomNumbersPlans"), &CPageOpener::openIntercomNumbersPlans },
        { QStringLiteral("ParkingDevices"), &CPageOpener::openParkingDevices },
        { QStringLiteral("VideoDevices"), &CPageOpener::openVideoDevices },
        { QStringLiteral("VideoServerDevices"), &CPageOpener::openVideoServerDevices },
        { QStringLiteral("OpsDevices"), &CPageOpener::openOpsDevices },
        { QStringLiteral("ProductionCalendar"), &CPageOpener::openProductionCalendar },
    };
    // value() gives a null member pointer for an unknown section, which makes the condition false.
    if (const Opener opener = dedicated.value(section)) {
        (this->*opener)(page, screen);
        return;
    }

    const QString url = pageUrl(QStringLiteral("EditView"), true);
    QObject *provider = attachProvider(page);
    QVariantMap properties = {
        { QStringLiteral("model"), QVariant::fromValue(objects->sectionModel(provider, section, 0, false)) },
        { QStringLiteral("section"), section },
        // The report designer needs the width for its field area and preview.
        { QStringLiteral("fillWidth"), planEditor || section == QLatin1String("Reports") },
        { QStringLiteral("filter"), QVariantMap() },
    };
    // The property is set even without a scanner provider, so the QML finds null instead of an
    // undefined name.
    if (section == QLatin1String("SkudPasses")) {
        auto *hub = qobject_cast<CDataProvider *>(g_DATAPROVIDER);
        properties.insert(QStringLiteral("scaner"),
            QVariant::fromValue<QObject *>(hub ? hub->twainProvider() : nullptr));
    }
    // inScreen only decides whether QML learns the screen number; the page opens on the given
    // screen either way. openObject() differs here.
    finishPage(page, url, inScreen ? QVariant(screen) : nullScreen(), properties, screen);
}

// Shared by the three journals, which differ in view, section and model factory. It takes over the
// page and deletes it when there is no server.
void CPageOpener::openJournal(QQuickWidget *page, int screen, Journal journal, const QString &view)
{
    const int server = firstServer();
    if (server == 0) {
        delete page; // no server: there is no journal to show
        return;
    }
    // Computed once and given to both the model and the QML, so the two start from the same
    // moment.
    const QVariantMap filter = journalFilter(journal, QDateTime::currentDateTime());
    const QString url = pageUrl(view, false);
    QObject *provider = attachProvider(page);
    // Activity is the fallback of this chain and of the one below, so a further journal kind would
    // need a branch in both.
    QObject *model = journal == Journal::Events ? objects->eventsModel(provider, server, filter)
        : journal == Journal::IntercomEvents    ? objects->intercomEventsModel(provider, server, filter)
                                                : objects->activityModel(provider, server, filter);
    const QString section = journal == Journal::Events ? QStringLiteral("Events")
        : journal == Journal::IntercomEvents          ? QStringLiteral("IntercomEvents")
                                                      : QStringLiteral("Activity");
    finishPage(page, url, screen,
        { { QStringLiteral("model"), QVariant::fromValue(model) }, { QStringLiteral("section"), section },
            { QStringLiteral("filter"), filter } },
        screen);
}

void CPageOpener::openEvents(QQuickWidget *page, int screen)
{
    openJournal(page, screen, Journal::Events, QStringLiteral("EventsView"));
}

void CPageOpener::openIntercomEvents(QQuickWidget *page, int screen)
{
    openJournal(page, screen, Journal::IntercomEvents, QStringLiteral("IntercomEventsView"));
}

void CPageOpener::openActivity(QQuickWidget *page, int screen)
{
    openJournal(page, screen, Journal::Activity, QStringLiteral("ActivityView"));
}

void CPageOpener::openWorkAccounting(QQuickWidget *page, int screen)
{
    const int server = firstServer();
    if (server == 0) {
        // The page was created before the server was known, so it has to be removed here.
        delete page;
        return;
    }
    const QString url = pageUrl(QStringLiteral("WorkAccountingView"), false);
    attachProvider(page);
    // Read once, so that month and year belong to the same day even when midnight of New Year
    // passes between the two uses.
    const QDate today = QDate::currentDate();
    // The model's parent is the page, not the provider, which is attached for the QML alone.
    QObject *model = objects->workTimeModel(page, today.month(), today.year(), server);
    forwardServerSignals(model);
    finishPage(page, url, screen, { { QStringLiteral("model"), QVariant::fromValue(model) } }, screen);
}

void CPageOpener::openPersons(QQuickWidget *page, int screen)
{
    // This page's model is published as personsModel, not model, and also belongs directly to the
    // page.
    QObject *persons = objects->personsTreeModel(page);
    const QString url = pageUrl(QStringLiteral("PersonsView"), true);
    attachProvider(page);
    finishPage(page, url, screen,
        { { QStringLiteral("personsModel"), QVariant::fromValue(persons) },
            { QStringLiteral("section"), QStringLiteral("Persons") }, { QStringLiteral("fillWidth"), false },
            { QStringLiteral("filter"), QVariantMap() } },
        screen);
}

// Serves device pages whose model comes from a provider factory.
void CPageOpener::openDevices(QQuickWidget *page, int screen, const QString &view, const QString &section,
    QObject *(CPageObjects::*factory)(QObject *, const QVariantMap &))
{
    const QString url = pageUrl(view, true);
    QObject *provider = attachProvider(page);
    // The member pointer still dispatches virtually, so factories set by setPageObjects() are
    // honoured. A null result does not stop the page from opening.
    QObject *model = (objects.get()->*factory)(provider, QVariantMap());
    finishPage(page, url, screen,
        { { QStringLiteral("model"), QVariant::fromValue(model) }, { QStringLiteral("section"), section },
            { QStringLiteral("fillWidth"), false }, { QStringLiteral("filter"), QVariantMap() } },
        screen);
}

// Serves device pages whose model is constructed directly. The factory's argument is just a parent
// here; passing the provider ties the model's life to it and, through it, to the page. Unlike in
// openDevices(), the model also gets the server signals.
void CPageOpener::openOwnDevices(
    QQuickWidget *page, int screen, const QString &view, QObject *(CPageObjects::*factory)(QObject *))
{
    const QString url = pageUrl(view, true);
    QObject *provider = attachProvider(page);
    QObject *model = (objects.get()->*factory)(provider);
    forwardServerSignals(model);
    const QString section = view == QLatin1String("OpsDeviceView") ? QStringLiteral("OpsDevices")
                                                                    : QStringLiteral("VideoServerDevices");
    finishPage(page, url, screen,
        { { QStringLiteral("model"), QVariant::fromValue(model) }, { QStringLiteral("section"), section },
            { QStringLiteral("fillWidth"), false }, { QStringLiteral("filter"), QVariantMap() } },
        screen);
}

void CPageOpener::openSkudDevices(QQuickWidget *page, int screen)
{
    openDevices(page, screen, QStringLiteral("SkudDeviceView"), QStringLiteral("SkudDevices"),
        &CPageObjects::skudDeviceModel);
}

void CPageOpener::openIntercomNumbersPlans(QQuickWidget *page, int screen)
{
    openDevices(page, screen, QStringLiteral("IntercomNumbersPlanView"), QStringLiteral("IntercomNumbersPlanView"),
        &CPageObjects::intercomDeviceModel);
}

void CPageOpener::openParkingDevices(QQuickWidget *page, int screen)
{
    openDevices(page, screen, QStringLiteral("ParkingDeviceView"), QStringLiteral("ParkingDevices"),
        &CPageObjects::parkingDeviceModel);
}

void CPageOpener::openVideoDevices(QQuickWidget *page, int screen)
{
    openOwnDevices(page, screen, QStringLiteral("VideoDeviceView"), &CPageObjects::videoDeviceModel);
}

void CPageOpener::openVideoServerDevices(QQuickWidget *page, int screen)
{
    openDevices(page, screen, QStringLiteral("VideoServerDeviceView"), QStringLiteral("VideoServerDevices"),
        &CPageObjects::videoServerDeviceModel);
}

void CPageOpener::openOpsDevices(QQuickWidget *page, int screen)
{
    openOwnDevices(page, screen, QStringLiteral("OpsDeviceView"), &CPageObjects::opsDeviceModel);
}

void CPageOpener::openProductionCalendar(QQuickWidget *page, int screen)
{
    const QString section = QStringLiteral("ProductionCalendar");
    const QString url = pageUrl(QStringLiteral("ProductionCalendarView"), true);
    QObject *provider = attachProvider(page);
    // The same factory call as for the generic section pages; only the view differs.
    QObject *model = objects->sectionModel(provider, section, 0, false);
    finishPage(page, url, screen,
        { { QStringLiteral("model"), QVariant::fromValue(model) }, { QStringLiteral("section"), section },
            { QStringLiteral("filter"), QVariantMap() } },
        screen);
}

// Object pages

void CPageOpener::openObject(ObjectPage kind, QObject *button, int screen, bool inScreen)
{
    window->sectionsPopup()->hide();
    if (!button)
        return;
    // Resolved before a page is created, so a name that gives no target leaves nothing to clean
    // up.
    const std::optional<SObjectTarget> target = objectTarget(kind, button->objectName(), inScreen);
    if (!target)
        return;
    auto *sender = qobject_cast<QAbstractButton *>(button);
    // The button's text is used as it stands, without the translation lookup of section pages. A
    // sender that is not a button leaves the title empty.
    QQuickWidget *page = newPage(sender ? sender->text().toUpper() : QString());

    QString view;
    switch (kind) {
    case ObjectPage::Vizor:
        view = QStringLiteral("VisorView");
        break;
    case ObjectPage::Plan:
        view = QStringLiteral("PlanView");
        break;
    case ObjectPage::Observer:
        view = QStringLiteral("ObserverView");
        break;
    case ObjectPage::Report:
        // Id 0 stands for a report chosen by its form, which has a view of its own.
        view = target->id == 0 ? QStringLiteral("VornReportView") : QStringLiteral("ReportView");
        break;
    }
    const QString url = pageUrl(view, true);
    QObject *provider = attachProvider(page);

    QObject *object = nullptr;
    QVariantMap properties;
    switch (kind) {
    case ObjectPage::Vizor:
        object = objects->item(provider, QStringLiteral("VisorSettings"), target->id, target->server);
        break;
    case ObjectPage::Plan:
        object = objects->item(provider, QStringLiteral("Plans"), target->id, target->server);
        if (object && g_DATAPROVIDER) {
            // Unlike forwardServerSignals(), this listens to serverStarted and calls slots of the
            // plan directly. The connections are by name, since the object is a plain QObject.
            connect(g_DATAPROVIDER, SIGNAL(serverStarted(int)), object, SLOT(serverConnected(int)));
            connect(g_DATAPROVIDER, SIGNAL(disconnected(int)), object, SLOT(serverDisconnected(int)));
        }
        break;
    case ObjectPage::Observer:
        object = objects->item(provider, QStringLiteral("Observers"), target->id, target->server);
        break;
    case ObjectPage::Report:
        object = objects->report(provider, target->id, target->server);
        // Only a report with id 0 needs the filter to carry its form. For id 7 the filter is empty
        // and the object alone identifies the report.
        properties.insert(QStringLiteral("filter"),
            target->id == 0 ? QVariantMap { { QStringLiteral("id"), 0 }, { QStringLiteral("form"), target->form } }
                            : QVariantMap());
        break;
    }
    // Set for each kind, even when the object is null, so the QML can test the name.
    properties.insert(QStringLiteral("object"), QVariant::fromValue(object));
    // Screen 2 with inScreen gives QML 2 and opens there; without it QML gets null and the page
    // opens on screen 0.
    finishPage(page, url, inScreen ? QVariant(screen) : nullScreen(), properties, inScreen ? screen : 0);
}

// Needs no button and leaves the sections popup alone. The report object is requested with id 0,
// and the page opens on screen 0 with a null screen in QML.
void CPageOpener::openAgreement(const QVariantMap &params)
{
    // A missing or non-numeric server entry becomes 0.
    const int server = params.value(QStringLiteral("server")).toInt();
    QQuickWidget *page = newPage(QCoreApplication::translate("FMain", "Agreement").toUpper());
    const QString url = pageUrl(QStringLiteral("AgreementView"), true);
    QObject *provider = attachProvider(page);
    QObject *object = objects->report(provider, 0, server);
    finishPage(page, url, nullScreen(),
        { { QStringLiteral("object"), QVariant::fromValue(object) }, { QStringLiteral("filter"), QVariantMap() } },
        0);
}
