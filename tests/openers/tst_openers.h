#pragma once
#include <QObject>
#include <QStringList>
#include <memory>

class CDataProvider;
class CFakePageObjects;
class FMain;
class QQuickWidget;

// Every section and object opener of the main window: the page it opens,
// the context properties the page received before it was built, the models
// it asked for and the screen it went to.
class TestOpeners : public QObject
{
    Q_OBJECT
public:
    TestOpeners();
    ~TestOpeners() override;

private slots:
    void init();
    void cleanup();
    void sectionPages_data();
    void sectionPages();
    void sectionPageGetsObjectProvider();
    void journalsAndTimesheetNeedAServer_data();
    void journalsAndTimesheetNeedAServer();
    void modelsFollowTheHub_data();
    void modelsFollowTheHub();
    void objectPages_data();
    void objectPages();
    void planFollowsItsServer();
    void agreementPage_data();
    void agreementPage();

private:
    void build(bool withServers);
    // The page last put on a screen; null when there is none.
    QQuickWidget *lastPage(int screen) const;
    int pageCount(int screen) const;
    // "name=value" for every context property the page has, sorted; objects
    // by name, the settings store as "settings", the scanner as "scanner".
    QStringList contextOf(QQuickWidget *page) const;
    // The names the page itself could read while it was built.
    QStringList receivedBy(QQuickWidget *page) const;
    QString logText() const;

    std::unique_ptr<CDataProvider> hub;
    std::unique_ptr<FMain> window;
    CFakePageObjects *objects = nullptr;
};
