/*
 * Builds and takes down the main window together with the data hub it works on, and gives tests
 * short ways to open pages, read their titles and feed in menu rules. The global g_DATAPROVIDER
 * points to the hub for as long as the fixture lives, so two fixtures must not overlap.
 */
#include "windowfixture.h"

#include "cconverter.h"
#include "cdataprovider.h"
#include "cfakescreens.h"
#include "cmditoolbar.h"
#include "cpeerscenario.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "fmain.h"
#include "fmdicontainer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QQuickWidget>
#include <QSettings>

// The order matters: settings are emptied and the global is set before the window is constructed.
// The screens are made first because the window takes them as an argument, and are then parented
// to it, so the window deletes them.
WindowFixture::WindowFixture(int count, bool admin)
{
    clearSettings();
    hub = std::make_unique<CDataProvider>();
    hub->setAdmin(admin);
    g_DATAPROVIDER = hub.get();
    screens = new CFakeScreens(count);
    window = std::make_unique<FMain>(nullptr, screens);
    screens->setParent(window.get());
}

// The window goes while the hub still exists, and the global is cleared first so that it never
// points to a deleted hub.
WindowFixture::~WindowFixture()
{
    g_DATAPROVIDER = nullptr;
    window.reset();
    hub.reset();
}

// The store outlasts the process, so without this one test's saved state would reach the next.
void WindowFixture::clearSettings()
{
    QSettings("Tessarin", "Client").clear();
}

QQuickWidget *WindowFixture::page(const QString &title, const QVariant &screen)
{
    auto *provider = new QObject;
    provider->setObjectName("provider of " + title);
    return window->createPage(title, "TestPage", provider, screen, { { "section", title } });
}

QMdiSubWindow *WindowFixture::open(const QString &title, int screen)
{
    window->openDialog(page(title, screen), screen);
    // A negative screen is read as container 0. In creation order the newest sub-window comes
    // last, whichever is active.
    const QList<QMdiSubWindow *> windows =
        window->containers().at(qMax(0, screen))->area()->subWindowList(QMdiArea::CreationOrder);
    return windows.isEmpty() ? nullptr : windows.last();
}

QStringList WindowFixture::titles(int screen) const
{
    QStringList result;
    // A sub-window without a widget still adds an empty title, so the list's length equals the
    // number of sub-windows.
    for (QMdiSubWindow *sub : window->containers().at(screen)->area()->subWindowList(QMdiArea::CreationOrder))
        result.append(sub->widget() ? sub->widget()->windowTitle() : QString());
    return result;
}

QString WindowFixture::activeTitle(int screen) const
{
    QMdiSubWindow *active = window->containers().at(screen)->area()->activeSubWindow();
    return active && active->widget() ? active->widget()->windowTitle() : QString();
}

void WindowFixture::addServer(int id, const QString &name)
{
    CRpcServer *record = hub->rpcController()->createServer(id);
    record->setName(name);
    record->setUsing(true);
}

// Takes the id given to addServer() and passes the rows on as a successful reply, keyed by
// category and section.
void WindowFixture::replyRules(int server, const QVector<QVector<QVariant>> &rows)
{
    CDataProvider::serverReply(hub.get(), server, true, "category\nsection", CPeerScenario::table(rows));
}

// The arguments are not in column order: in the row the description stands between caption and
// icon, and `visible` is the fifth flag, after one true and three false.
QVector<QVariant> ruleRow(const QString &category, const QString &section, int order, const QString &caption,
    const QString &icon, bool visible, const QString &description)
{
    return { category, section, true, false, false, false, visible, caption, description, icon, order };
}
