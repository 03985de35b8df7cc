#pragma once
#include <QObject>

// The section menu: category buttons and pages built from the rules of
// every server, rebuilt when a server is authorised or disconnects, and the
// main menu page with the administrator's entry.
class TestMenu : public QObject
{
    Q_OBJECT
private slots:
    void itemCaption_data();
    void itemCaption();
    void mainMenuBeforeAnyServer_data();
    void mainMenuBeforeAnyServer();
    void menuFromTwoServers();
    void objectButtonsCarryServerAndRecord();
    void rebuiltOnDisconnect();
    void switchSubMenuShowsPage();
};
