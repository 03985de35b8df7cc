#pragma once
#include "openertargets.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class CPageObjects;
class FMain;
class QQuickWidget;

// Builds the pages the main window's openers open: a section page from the
// name of the section button that asked, one of the twelve dedicated section
// pages, an object page from an object button's name, the agreement page.
// Every page gets its context properties before its source is loaded and is
// placed on its screen by FMain::openDialog.
class CPageOpener : public QObject
{
    Q_OBJECT
public:
    explicit CPageOpener(FMain *window);
    ~CPageOpener() override;

    // Where the providers and models come from; the opener keeps it.
    void setPageObjects(std::unique_ptr<CPageObjects> objects);
    CPageObjects *pageObjects() const { return objects.get(); }

    // A section button's click (`inScreen` false, screen 0) or its "Open in
    // screen" entry.
    void openSection(QObject *button, int screen, bool inScreen);
    // An object button's click or its "Open in screen" entry.
    void openObject(ObjectPage kind, QObject *button, int screen, bool inScreen);
    void openAgreement(const QVariantMap &params);

    // The dedicated section pages, given their titled page.
    void openEvents(QQuickWidget *page, int screen);
    void openIntercomEvents(QQuickWidget *page, int screen);
    void openActivity(QQuickWidget *page, int screen);
    void openWorkAccounting(QQuickWidget *page, int screen);
    void openPersons(QQuickWidget *page, int screen);
    void openSkudDevices(QQuickWidget *page, int screen);
    void openIntercomNumbersPlans(QQuickWidget *page, int screen);
    void openParkingDevices(QQuickWidget *page, int screen);
    void openVideoDevices(QQuickWidget *page, int screen);
    void openVideoServerDevices(QQuickWidget *page, int screen);
    void openOpsDevices(QQuickWidget *page, int screen);
    void openProductionCalendar(QQuickWidget *page, int screen);

private:
    QQuickWidget *newPage(const QString &title);
    QString pageUrl(const QString &view, bool logged) const;
    QObject *attachProvider(QQuickWidget *page);
    // Sets `settings`, `screen` and the given properties, loads the source
    // and places the page.
    void finishPage(QQuickWidget *page, const QString &url, const QVariant &screenValue,
        const QVariantMap &properties, int screen);
    void openJournal(QQuickWidget *page, int screen, Journal journal, const QString &view);
    void openDevices(QQuickWidget *page, int screen, const QString &view, const QString &section,
        QObject *(CPageObjects::*factory)(QObject *, const QVariantMap &));
    void openOwnDevices(QQuickWidget *page, int screen, const QString &view,
        QObject *(CPageObjects::*factory)(QObject *));
    // The hub's connected and disconnected signals passed on to a model's
    // serverConnected and serverDisconnected.
    void forwardServerSignals(QObject *model);

    FMain *window;
    std::unique_ptr<CPageObjects> objects;
};
