#pragma once
#include "cscreennumberhost.h"

#include <QList>
#include <QMainWindow>
#include <QVariant>
#include <QVariantMap>

class CApplicationSettings;
class CPageOpener;
class CScreenWidget;
class CScreens;
class FMdiContainer;
class FSections;
class QLayout;
class QMdiSubWindow;
class QQuickWidget;
class Ui_FMain;

// The main window on screen 0: the menu column on the left (the "Menu" logo
// button and one button per menu category) and the document area of screen 0.
// It keeps one document area and one screen number overlay per screen,
// follows the screens as they come and go, stores its own geometry in the
// group "0_dialog", builds the section menu from the servers' rules and hosts
// every page in a sub-window of a screen's document area.
class FMain : public QMainWindow, public CScreenNumberHost
{
    Q_OBJECT
public:
    // screens: where the screens come from; the desktop's when null. The hub
    // (g_DATAPROVIDER) must exist.
    explicit FMain(QWidget *parent = nullptr, CScreens *screens = nullptr);
    ~FMain() override;

    int screensCount() const override;
    void showScreenNumber(int screen) override;
    void hideScreenNumber(int screen) override;
    // Starts hiding the screen's number and hides its document area, unless
    // it is screen 0's.
    void hideDialog(int screen);

    CApplicationSettings *settings() const { return applicationSettings; }
    CScreens *screens() const { return screenSource; }
    QList<FMdiContainer *> containers() const { return mdiContainers; }
    QList<CScreenWidget *> screenWidgets() const { return screenNumbers; }
    FSections *sectionsPopup() const { return sections; }
    QString clientVersion() const { return version; }
    // Builds the pages of the section and object openers.
    CPageOpener *pageOpener() const { return opener; }

    // Puts a page into a new maximised sub-window of the screen's document
    // area, making the missing areas and overlays first (a negative screen
    // counts as 0).
    void openDialog(QWidget *page, int screen);
    // Moves the page of a sub-window into a new sub-window of the screen and
    // leaves the old one empty; a negative screen does nothing.
    void moveDialog(QMdiSubWindow *window, int screen);
    // Builds a page: a Qt Quick widget titled `title` with the context
    // properties `provider` (made a child of the page), `settings`, `screen`
    // (an index, or a null object when `screen` is not valid) and the given
    // ones, all set before "qrc:/Dialogs/<view>.qml" is loaded.
    QQuickWidget *createPage(const QString &title, const QString &view, QObject *provider,
        const QVariant &screen, const QVariantMap &properties = QVariantMap());

    // The caption of a category: the text after its first "_".
    static QString itemCaption(const QString &category);
    // Appends the main menu page to the pop-up.
    void createMainMenu();

public slots:
    void openAgreement(const QVariantMap &params);
    void showScreensNumbers();
    void onScreenCountChanged();
    void updateMenu();
    void switchSubMenu();
    void openSection();
    void openSectionInScreen(int screen);
    void openClientSettings();
    void openServersSettings();
    void openModulesInformation();
    void openVizor();
    void openPlan();
    void openObserver();
    void openReport();
    void openVizorInScreen(int screen);
    void openPlanInScreen(int screen);
    void openObserverInScreen(int screen);
    void openReportInScreen(int screen);
    void exitApplication();
    void clientSettingsChanged();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restoreWindow();
    void addScreenNumber(int screen);
    void placeScreenNumber(int screen);
    void closePopup();

    Ui_FMain *ui;
    FMdiContainer *baseContainer = nullptr;
    QList<FMdiContainer *> mdiContainers;
    QList<CScreenWidget *> screenNumbers;
    CScreens *screenSource = nullptr;
    FSections *sections = nullptr;
    QString version;
    CApplicationSettings *applicationSettings = nullptr;
    CPageOpener *opener = nullptr;
};
