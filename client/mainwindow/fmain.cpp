/*
 * Runs the client's main window: its stored geometry, the areas and numbers of the screens, the
 * section menu and the hosting of pages. updateMenu() turns the hub's categories and rules into
 * column buttons and pop-up pages, and switchSubMenu() finds a page by the name of the button
 * clicked. A section entry's click reaches a slot here that hands sender() to the page opener, and
 * the finished page comes back through openDialog(). mdiContainers and screenNumbers are indexed
 * by screen number, so both grow in order and without gaps: overlays as screens appear, areas when
 * a page first needs one.
 */
#include "fmain.h"

#include "capplicationsettings.h"
#include "cconverter.h"
#include "cdataprovider.h"
#include "cdesktopscreens.h"
#include "cgraphicvideoplayer.h"
#include "clog.h"
#include "cmditoolbar.h"
#include "cmenubutton.h"
#include "cobjectprovider.h"
#include "cpageopener.h"
#include "crpcserver.h"
#include "cscreenwidget.h"
#include "fclientsettings.h"
#include "fmdicontainer.h"
#include "fmodulesinformation.h"
#include "fsections.h"
#include "mainwindowlog.h"
#include "mainwindowresources.h"
#include "qmlregistry.h"
#include "removelayout.h"
#include "ui_fmain.h"
#include "tessarinversion.h"
#include "windowgeometry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QQmlContext>
#include <QQuickWidget>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

namespace {

// Reading in restoreWindow() and writing in the three event handlers must use this same group and
// the same key names, or the window forgets its place.
const QString windowGroup = QStringLiteral("dialog");

// Null when there is no hub or it is not a CDataProvider, so callers test the result before using
// it.
CDataProvider *hub()
{
    return qobject_cast<CDataProvider *>(g_DATAPROVIDER);
}

// The icon of a resource; none, and no complaint, when the client ships no
// image of that name.
QIcon resourceIcon(const QString &path)
{
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

// Takes up the free height below the entries and so keeps them at the top. The layout it is added
// to becomes its owner.
QSpacerItem *menuSpacer()
{
    return new QSpacerItem(5, 5, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

const char categoryPageStyle[] =
    "QScrollArea { background: none; background-color: rgb(227, 230, 237); border: none; } "
    "QScrollBar:vertical { min-height: 40px; width: 7px; background-color: rgba(0, 0, 0, 0); }"
    "QScrollBar::groove { border-radius: 3px; }"
    "QScrollBar::handle { background-color: rgba(0, 0, 0, 20); border-radius: 3px; } "
    "QScrollBar::handle:vertical { height: 7px; } "
    "QScrollBar::add-line,  QScrollBar::sub-line { background: none; border: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }";
const char categoryContentStyle[] =
    "background-color: rgb(227, 230, 237);\tborder: none; border-right: 1px solid rgb(84, 110, 122)";
const char separatorStyle[] = "min-height: 1px; max-height: 1px; height: 1px; background-color: rgba(0, 0, 0, 50)";

// What a section button opens, by the caption of its category.
struct OpenerSlots
{
    // Both slots learn which button was used from sender(), so they have to be connected directly
    // to the button's own signals.
    void (FMain::*click)();
    void (FMain::*inScreen)(int);
    bool objectButton; // opens one stored object of a server
};

// Expects the caption from itemCaption(), not the raw category. Under "Statistics" the section's
// name decides as well: "Reports_7" opens as a report, while a section without that prefix falls
// through to the ordinary section opener.
OpenerSlots openerOf(const QString &caption, const QString &section)
{
    if (caption == QLatin1String("Vizors"))
        return { &FMain::openVizor, &FMain::openVizorInScreen, true };
    if (caption == QLatin1String("Plans"))
        return { &FMain::openPlan, &FMain::openPlanInScreen, true };
    if (caption == QLatin1String("Observers"))
        return { &FMain::openObserver, &FMain::openObserverInScreen, true };
    if (caption == QLatin1String("Statistics") && section.startsWith(QLatin1String("Reports_")))
        return { &FMain::openReport, &FMain::openReportInScreen, true };
    return { &FMain::openSection, &FMain::openSectionInScreen, false };
}

} // namespace

// The order matters. The settings exist before anything can move, resize or change the state of
// the window, because those handlers write to them. The pop-up exists before createMainMenu() adds
// a page to its stack, and the base area is in the list before the screens are counted. Restoring
// the geometry comes last, when the window's contents are in place.
FMain::FMain(QWidget *parent, CScreens *screens)
    : QMainWindow(parent)
    , ui(new Ui_FMain)
    , version(QStringLiteral(TESSARIN_VERSION_TEXT))
{
    initMainWindowResources();
    // Screens passed in stay the caller's and must outlive this window; the desktop's own are a
    // child of it.
    screenSource = screens ? screens : new CDesktopScreens(this);
    applicationSettings = new CApplicationSettings(this);
    opener = new CPageOpener(this);

    registerQmlTypes();
    // Plan cameras show their live picture in a video player popup.
    CGraphicVideoPlayer::install();

    connect(g_DATAPROVIDER, &CAbstractDataProvider::authorized, this, &FMain::updateMenu);
    connect(g_DATAPROVIDER, &CAbstractDataProvider::disconnected, this, &FMain::updateMenu);
    connect(screenSource, &CScreens::countChanged, this, &FMain::onScreenCountChanged);

    sections = new FSections(this, this);

    ui->setupUi(this);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The flags leave out the close button, so the menu's "Exit" entry is the way out that this
    // window offers. The dialogs below copy these flags and add the close button back.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint);

    createMainMenu();
    connect(ui->MainMenu, &QToolButton::clicked, this, &FMain::switchSubMenu);

    baseContainer = new FMdiContainer(this, this, 0);
    ui->lMdi->addWidget(baseContainer);
    mdiContainers.append(baseContainer);

    // Overlay 0 is made whatever the count says; the call after it adds those of the other
    // screens.
    addScreenNumber(0);
    onScreenCountChanged();
    restoreWindow();
}

FMain::~FMain()
{
    delete ui;
    // The other screens' areas and the overlays are windows of their own
    // screens, not children.
    for (FMdiContainer *container : qAsConst(mdiContainers)) {
        if (container != baseContainer)
            delete container;
    }
    qDeleteAll(screenNumbers);
}

// Works on a copy of the stored values, so the move and resize handlers, which write to the same
// group, cannot change them halfway through. Only the maximised case shows the window here;
// otherwise showing it is left to whoever created it.
void FMain::restoreWindow()
{
    const QVariantHash params = applicationSettings->params(0, windowGroup);
    qCDebug(lcMainWindow) << "FMain::FMain() geometry" << params;
    const SWindowGeometry stored = SWindowGeometry::fromParams(params);
    if (stored.empty || stored.maximized) {
        showMaximized();
        return;
    }
    // The top is held at 0 or below it on the screen, so that the title bar stays within reach: a
    // stored y of -8 becomes 0. A negative x is kept, since a screen may lie to the left of the
    // first one.
    if (stored.hasPosition)
        move(stored.position.x(), qMax(0, stored.position.y()));
    if (stored.hasSize)
        setGeometry(QRect(pos(), stored.size));
}

// Runs for a maximised window too. Those values do not disturb the next start, because
// restoreWindow() looks at `maximized` before it uses a position or size.
void FMain::moveEvent(QMoveEvent *event)
{
    applicationSettings->setParam(0, windowGroup, QStringLiteral("x"), event->pos().x());
    applicationSettings->setParam(0, windowGroup, QStringLiteral("y"), event->pos().y());
    QMainWindow::moveEvent(event);
}

void FMain::resizeEvent(QResizeEvent *event)
{
    applicationSettings->setParam(0, windowGroup, QStringLiteral("width"), event->size().width());
    applicationSettings->setParam(0, windowGroup, QStringLiteral("height"), event->size().height());
    QMainWindow::resizeEvent(event);
}

void FMain::changeEvent(QEvent *event)
{
    // Qt sends this event after the state has changed, so isMaximized() already gives the new
    // state.
    if (event->type() == QEvent::WindowStateChange)
        applicationSettings->setParam(0, windowGroup, QStringLiteral("maximized"), isMaximized());
    QMainWindow::changeEvent(event);
}

// Screens and their numbers

int FMain::screensCount() const
{
    return screenSource->count();
}

// Appends, so `screen` must equal the present size of the list; otherwise overlay and screen
// number drift apart. The overlay has no parent and is deleted in the destructor. It is placed on
// its screen before it is first shown, as CScreens::place() requires.
void FMain::addScreenNumber(int screen)
{
    auto *overlay = new CScreenWidget(nullptr, screen);
    screenSource->place(overlay, screen);
    screenNumbers.append(overlay);
}

// Puts the overlay near the top right corner. QRect::right() is left + width - 1, so a screen 1920
// wide at 0,0 gives x = 1919 - 109 = 1810 and y = 10. The index is not checked here;
// showScreenNumber() has done that.
void FMain::placeScreenNumber(int screen)
{
    const QRect geometry = screenSource->geometry(screen);
    screenNumbers.at(screen)->move(geometry.right() - 109, geometry.top() + 10);
}

void FMain::showScreenNumber(int screen)
{
    if (screen < 0 || screen >= screenNumbers.size())
        return;
    // Placed anew at each showing, so a changed resolution or arrangement of the screens is
    // followed.
    placeScreenNumber(screen);
    screenNumbers.at(screen)->beginShow();
}

void FMain::hideScreenNumber(int screen)
{
    if (screen >= 0 && screen < screenNumbers.size())
        screenNumbers.at(screen)->beginHide();
}

void FMain::hideDialog(int screen)
{
    // The two lists are checked separately because they can differ in length: a screen on which no
    // page was opened may have an overlay but no area.
    hideScreenNumber(screen);
    if (screen < 0 || screen >= mdiContainers.size())
        return;
    FMdiContainer *container = mdiContainers.at(screen);
    if (container && container != baseContainer)
        container->hide();
}

void FMain::showScreensNumbers()
{
    const int count = screensCount();
    for (int i = 0; i < count; ++i) {
        // Counting up from 0 means a missing overlay is met exactly when i equals the size of the
        // list, as addScreenNumber() needs.
        if (i >= screenNumbers.size())
            addScreenNumber(i);
        showScreenNumber(i);
    }
}

// With fewer screens than areas, the highest areas are given up and their pages move to screen 0.
// With three areas and one screen left, indexes 2 and 1 go and the loop stops at size 1. The base
// area is skipped, so even a count of 0 leaves it standing. Overlays are not removed here, which
// is why their list can be longer than the number of screens.
void FMain::onScreenCountChanged()
{
    const int count = screensCount();
    if (count < mdiContainers.size()) {
        // Going downwards keeps removeAt() from shifting the indexes still to be visited.
        for (int index = mdiContainers.size() - 1; index >= 0 && count < mdiContainers.size(); --index) {
            FMdiContainer *container = mdiContainers.at(index);
            if (!container || container == baseContainer)
                continue;
            for (QMdiSubWindow *window : container->area()->subWindowList(QMdiArea::CreationOrder)) {
                QWidget *page = window->widget();
                if (!page)
                    continue;
                // The page gets its new sub-window before the old one is emptied and closed. The
                // sub-windows made by openDialog() delete themselves on closing, and a page still
                // inside would be deleted with them.
                openDialog(page, 0);
                window->setWidget(nullptr);
                container->area()->removeSubWindow(window);
                window->close();
            }
            container->toolBar()->update();
            container->hide();
            // Out of the list first, so that nothing reaches the area by its index while its
            // deletion waits for the event loop.
            mdiContainers.removeAt(index);
            container->deleteLater();
        }
        return;
    }
    // New screens get an overlay only; their document areas wait for openDialog().
    while (screenNumbers.size() < count)
        addScreenNumber(screenNumbers.size());
}

// Page host

void FMain::openDialog(QWidget *page, int screen)
{
    const int index = qMax(0, screen);
    if (index >= mdiContainers.size()) {
        // Fills the list up to the wanted screen, since position and screen number must agree:
        // with only the base area present, a page for screen 2 creates areas 1 and 2 and shows
        // both.
        while (mdiContainers.size() <= index) {
            auto *container = new FMdiContainer(nullptr, this, mdiContainers.size());
            mdiContainers.append(container);
            container->show();
        }
        while (screenNumbers.size() <= index)
            addScreenNumber(screenNumbers.size());
    }

    FMdiContainer *container = mdiContainers.at(index);
    qCDebug(lcMainWindow).noquote() << "FMain::openDialog()" << page->windowTitle() << "on screen" << index;
    auto *window = new QMdiSubWindow(container->area());
    // Closing the sub-window deletes it together with its page, and with the provider that
    // createPage() made a child of that page.
    window->setAttribute(Qt::WA_DeleteOnClose);
    page->setParent(window);
    window->setWidget(page);
    window->setWindowTitle(page->windowTitle());
    container->area()->addSubWindow(window);
    window->showMaximized();

    // An existing area may have been hidden by hideDialog(). Screen 0 needs no such step, as its
    // area is part of the main window.
    if (screen > 0 && container->isHidden())
        container->show();
    container->toolBar()->update();
}

void FMain::moveDialog(QMdiSubWindow *window, int screen)
{
    // A negative screen has to be stopped here, because openDialog() would take it for screen 0
    // and move the page after all.
    if (screen < 0 || !window || !window->widget())
        return;
    openDialog(window->widget(), screen);
    window->setWidget(nullptr);
}

// The main window is the page's parent until openDialog() puts it into a sub-window. A null
// provider is allowed and reaches the page as a null `provider`.
QQuickWidget *FMain::createPage(const QString &title, const QString &view, QObject *provider,
    const QVariant &screen, const QVariantMap &properties)
{
    auto *page = new QQuickWidget(this);
    page->setWindowTitle(title);
    const QString url = QStringLiteral("qrc:/Dialogs/") + view + QStringLiteral(".qml");
    CLog::write(QStringLiteral("Dialogs"), url, true, true, false);

    QQmlContext *context = page->rootContext();
    if (provider)
        provider->setParent(page);
    context->setContextProperty(QStringLiteral("provider"), provider);
    context->setContextProperty(QStringLiteral("settings"), applicationSettings);
    context->setContextProperty(QStringLiteral("screen"),
        screen.isValid() ? screen : QVariant::fromValue<QObject *>(nullptr));
    // Set after the fixed properties, so a key named `provider`, `settings` or `screen` replaces
    // the value given above.
    for (auto it = properties.begin(); it != properties.end(); ++it)
        context->setContextProperty(it.key(), it.value());

    // Loading comes after the context is filled, so that the page's bindings find their names on
    // first evaluation.
    page->setSource(QUrl(url));
    page->setResizeMode(QQuickWidget::SizeRootObjectToView);
    return page;
}

// Section menu

QString FMain::itemCaption(const QString &category)
{
    // Only the first "_" counts: "10_Statistics" gives "Statistics", "1_A_B" gives "A_B", and a
    // category without one is returned whole.
    const int separator = category.indexOf(QLatin1Char('_'));
    return separator < 0 ? category : category.mid(separator + 1);
}

void FMain::createMainMenu()
{
    QStackedWidget *stack = sections->stackedWidget();
    auto *page = new QWidget(stack);
    // switchSubMenu() looks for "page_" plus the button's object name, so this must match the name
    // of ui->MainMenu.
    page->setObjectName(QStringLiteral("page_MainMenu"));
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    struct Entry
    {
        const char *name;
        const char *caption;
        const char *description;
        const char *icon;
        void (FMain::*slot)();
        bool adminOnly;
    };
    // QT_TR_NOOP only marks the texts for translation; tr() translates them below each time the
    // menu is built. The order here is the order on the page.
    static const Entry entries[] = {
        { "ClientSettings", QT_TR_NOOP("Application settings"), QT_TR_NOOP("Edit users and connection points"),
            "ClientSettings", &FMain::openClientSettings, false },
        { "ServerSettings", QT_TR_NOOP("Servers settings"), QT_TR_NOOP("Edit data accesses rules"), "ServerSettings",
            &FMain::openServersSettings, true },
        { "ModulesInformation", QT_TR_NOOP("Modules"), QT_TR_NOOP("Check modules information"), "Modules",
            &FMain::openModulesInformation, false },
        { "ScreenNumbers", QT_TR_NOOP("Define displays"), QT_TR_NOOP("View screens numbers"), "ScreenNumbers",
            &FMain::showScreensNumbers, false },
        { "Quit", QT_TR_NOOP("Exit"), QT_TR_NOOP("Close application"), "Quit", &FMain::exitApplication, false },
    };
    // Read at build time. The menu built in the constructor may precede the log-in, so
    // updateMenu() builds this page again after `authorized` and the administrator's entry can
    // appear then.
    const bool admin = hub() && hub()->admin();
    for (const Entry &entry : entries) {
        if (entry.adminOnly && !admin)
            continue;
        auto *button = new CMenuButton(page);
        button->setObjectName(QLatin1String(entry.name));
        button->setText(tr(entry.caption));
        button->setDescription(tr(entry.description));
        button->setIcon(QIcon(QStringLiteral(":/Images/Icons/Sections/") + QLatin1String(entry.icon)
            + QStringLiteral(".svg")));
        button->setIconSize(QSize(24, 24));
        connect(button, &CMenuButton::clicked, this, entry.slot);
        layout->addWidget(button);
    }
    layout->addItem(menuSpacer());
    stack->addWidget(page);
}

// Rebuilds the whole menu whenever a server authorises the client or disconnects. New buttons and
// pages are gathered in lists and put in place after the old ones are cleared, so the clearing
// does not meet them. Without a hub the old menu stays.
void FMain::updateMenu()
{
    CDataProvider *provider = hub();
    if (!provider)
        return;
    QLayout *column = ui->wMenuLeftBottomContent->layout();
    removeLayout(column);

    QStackedWidget *stack = sections->stackedWidget();
    QList<QToolButton *> newButtons;
    QList<QScrollArea *> newPages;
    for (const QString &category : provider->categories()) {
        const QString caption = itemCaption(category);

        auto *button = new QToolButton(ui->wMenuLeftBottomContent);
        // The untranslated caption ties button and page together: the button "Plans" opens
        // "page_Plans". The page's inner widget gets the suffix "_widget", which keeps it out of
        // that search by exact name.
        button->setObjectName(caption);
        button->setMinimumWidth(80);
        button->setMaximumWidth(80);
        button->setIcon(resourceIcon(QStringLiteral(":/Images/Icons/Categories/") + caption + QStringLiteral(".svg")));
        button->setText(tr(caption.toUtf8().constData()));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setCheckable(false);
        connect(button, &QToolButton::clicked, this, &FMain::switchSubMenu);
        newButtons.append(button);

        auto *page = new QScrollArea(stack);
        page->setObjectName(QStringLiteral("page_") + caption);
        page->setWidgetResizable(true);
        page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page->setStyleSheet(QLatin1String(categoryPageStyle));
        auto *content = new QWidget(stack);
        content->setObjectName(QStringLiteral("page_") + caption + QStringLiteral("_widget"));
        content->setStyleSheet(QLatin1String(categoryContentStyle));
        auto *contentLayout = new QVBoxLayout(content);
        contentLayout->setSpacing(0);
        contentLayout->setContentsMargins(0, 0, 0, 0);
        int height = 0;
        QStringList listed;

        for (const QString &section : provider->sections(category)) {
            const SRule rule = provider->rule(section);
            if (!rule.visible)
                continue;
            // An empty caption or icon falls back to the section's name, an empty description to
            // "Reference".
            const QString text = rule.caption.isEmpty() ? section : tr(rule.caption.toUtf8().constData());
            const QString description =
                rule.description.isEmpty() ? tr("Reference") : tr(rule.description.toUtf8().constData());
            const QString iconName = rule.icon.isEmpty() ? section : rule.icon;

            // The text compared is 17 characters long, so this is a test for a prefix and several
            // numbered separators can exist. It must come before openerOf(), which would take a
            // name starting with "Reports_" for a report.
            if (caption == QLatin1String("Statistics") && section.left(17) == QLatin1String("Reports_separator")) {
                auto *separator = new QWidget(content);
                separator->setStyleSheet(QLatin1String(separatorStyle));
                separator->setObjectName(section);
                contentLayout->addWidget(separator);
                height += 1;
                continue;
            }

            auto *entry = new CMenuButton(content);
            entry->setObjectName(section);
            entry->setForm(this);
            entry->setText(text);
            entry->setDescription(description);
            entry->setIcon(resourceIcon(QStringLiteral(":/Images/Icons/Sections/") + iconName + QStringLiteral(".svg")));
            entry->setIconSize(QSize(24, 24));
            entry->setContextEnable(true);
            // The openers read what the button opens from these, not from its name.
            entry->setProperty("server", rule.server);
            // The field between the first and second "_" as a number: "Plans_12" gives 12. A
            // section without such a field, or with one that is not a number, gives 0.
            entry->setProperty("record", section.section(QLatin1Char('_'), 1, 1).toInt());

            const OpenerSlots opener = openerOf(caption, section);
            if (opener.objectButton) {
                // Object buttons name their server (and a visor its icon text).
                QString name = section + QLatin1Char('_');
                // For server 3, "Plans_12" becomes "Plans_12_3"; a visor "Vizors_5" with the icon
                // "door" becomes "Vizors_5_door_3". The rule's own icon is used, not the fallback,
                // so an empty one leaves two underscores in a row.
                if (opener.click == &FMain::openVizor)
                    name += rule.icon + QLatin1Char('_');
                entry->setObjectName(name + QString::number(rule.server));
            }
            connect(entry, &CMenuButton::clicked, this, opener.click);
            connect(entry, &CMenuButton::openInScreen, this, opener.inScreen);
            contentLayout->addWidget(entry);
            height += entry->currentHeight();
            listed.append(entry->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"'));
        }
        qCDebug(lcMainWindow).noquote() << "FMain::updateMenu()" << caption << QStringLiteral("\"") + button->text() + QStringLiteral("\":")
                           << listed.join(QStringLiteral(", "));

        contentLayout->addItem(menuSpacer());
        // At least as high as the window, so that a short list fills the pop-up: entries of 640 in
        // a window of 900 give 900, and the spacer takes the other 260. A list of 1200 keeps its
        // 1200 and scrolls.
        content->setFixedHeight(qMax(this->height(), height));
        page->setWidget(content);
        newPages.append(page);
    }

    removeLayout(column);
    for (QToolButton *button : newButtons)
        column->addWidget(button);
    column->addItem(menuSpacer());

    removeLayout(stack->layout());
    for (QScrollArea *page : newPages)
        stack->addWidget(page);
    // The main menu's page shares the stack that was just cleared, so it has to be built again,
    // and after the clearing.
    createMainMenu();
}

// Serves the main menu button and the category buttons alike. Without a sending button or a page
// of the matching name it returns and leaves the pop-up as it is.
void FMain::switchSubMenu()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    const QString name = QStringLiteral("page_") + button->objectName();
    QWidget *page = nullptr;
    for (QWidget *candidate : sections->stackedWidget()->findChildren<QWidget *>(name)) {
        page = candidate;
        break;
    }
    if (!page)
        return;
    const QRect current = sections->geometry();
    sections->setGeometry(current.left(), current.top(), current.width(), height());
    sections->stackedWidget()->setCurrentWidget(page);
    // The pop-up is positioned in global coordinates, 80 pixels in, which is the fixed width of
    // the category buttons, so it opens beside the column.
    sections->move(mapToGlobal(QPoint(80, 0)));
    sections->show();
}

// The dialogs below call this before exec(), so that the pop-up does not stay open while they run.
void FMain::closePopup()
{
    sections->hide();
}

// Openers and the main menu's own entries

void FMain::openAgreement(const QVariantMap &params)
{
    opener->openAgreement(params);
}

// This slot and the other openers work only when called through a signal: sender() is null in a
// plain call.
void FMain::openSection()
{
    opener->openSection(sender(), 0, false);
}

void FMain::openSectionInScreen(int screen)
{
    // The last argument lets the opener tell a chosen screen 0 from a plain click, which also
    // passes 0.
    opener->openSection(sender(), screen, true);
}

void FMain::openClientSettings()
{
    closePopup();
    CDataProvider *provider = hub();
    FClientSettings dialog(provider ? provider->user() : 0, provider && provider->admin(), this);
    dialog.setWindowTitle(tr("Application settings"));
    dialog.setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    connect(&dialog, &FClientSettings::settingsChanged, this, &FMain::clientSettingsChanged);
    // Looks up the hub and the server at each call, since either may be gone by then; a missing
    // one gives an empty text.
    dialog.setConnectionFault([this](qint32 server) {
        CDataProvider *provider = hub();
        CRpcServer *record = provider ? provider->server(server) : nullptr;
        return record ? record->fault() : QString();
    });
    // Keeps the dialog's server list current while it is open. The connections end when the dialog
    // is destroyed on return.
    if (g_DATAPROVIDER) {
        connect(g_DATAPROVIDER, &CAbstractDataProvider::connected, &dialog, &FClientSettings::updateServersModel);
        connect(g_DATAPROVIDER, &CAbstractDataProvider::disconnected, &dialog,
            &FClientSettings::updateServersModel);
    }
    dialog.exec();
}

void FMain::openServersSettings()
{
    closePopup();
    // The page edits what the servers keep about the operators: it reaches
    // them only through its own object provider.
    auto *dialog = new QDialog;
    auto *layout = new QHBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(0);
    auto *page = new QQuickWidget(dialog);
    page->setWindowTitle(tr("Server settings"));
    page->rootContext()->setContextProperty(QStringLiteral("dialog"), dialog);
    page->rootContext()->setContextProperty(QStringLiteral("provider"), new CObjectProvider(page));
    page->setSource(QUrl(QStringLiteral("qrc:/Dialogs/ServerSettings.qml")));
    page->setResizeMode(QQuickWidget::SizeRootObjectToView);
    layout->addWidget(page);
    dialog->setWindowTitle(tr("Server settings"));
    dialog->setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    dialog->setGeometry(dialog->x(), dialog->y(), 950, 650);
    // Centres the 950 x 650 dialog, frame not counted. QRect::center() rounds down, hence 474 and
    // 324 instead of 475 and 325: an available area of 1920 x 1040 at 0,0 has its centre at
    // 959,519, which gives 485,195 and equal margins on opposite sides.
    const QRect available = dialog->screen()->availableGeometry();
    dialog->move(available.center().x() - 474, available.center().y() - 324);
    dialog->exec();
    // Takes the page and its object provider along, as they are its child and grandchild.
    delete dialog;
}

void FMain::openModulesInformation()
{
    closePopup();
    FModulesInformation dialog(this, tr("Client:") + version + QStringLiteral("\r\n"));
    dialog.setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    dialog.exec();
}

void FMain::openVizor()
{
    opener->openObject(ObjectPage::Vizor, sender(), 0, false);
}

void FMain::openPlan()
{
    opener->openObject(ObjectPage::Plan, sender(), 0, false);
}

void FMain::openObserver()
{
    opener->openObject(ObjectPage::Observer, sender(), 0, false);
}

void FMain::openReport()
{
    opener->openObject(ObjectPage::Report, sender(), 0, false);
}

void FMain::openVizorInScreen(int screen)
{
    opener->openObject(ObjectPage::Vizor, sender(), screen, true);
}

void FMain::openPlanInScreen(int screen)
{
    opener->openObject(ObjectPage::Plan, sender(), screen, true);
}

void FMain::openObserverInScreen(int screen)
{
    opener->openObject(ObjectPage::Observer, sender(), screen, true);
}

void FMain::openReportInScreen(int screen)
{
    opener->openObject(ObjectPage::Report, sender(), screen, true);
}

void FMain::exitApplication()
{
    // Ends the event loop with result 0; the windows are not closed from here.
    QCoreApplication::exit(0);
}

// Empties the column at once and starts the hub again. The buttons come back through updateMenu()
// when the hub next reports an authorisation or a disconnection.
void FMain::clientSettingsChanged()
{
    removeLayout(ui->wMenuLeftBottomContent->layout());
    if (CDataProvider *provider = hub())
        provider->start();
}
