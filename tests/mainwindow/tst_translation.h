#pragma once
#include <QObject>
#include <QTranslator>

// The program's built translation, installed as start-up installs it: the
// texts the operator reads on the login dialog, the main window, its menu
// and tool bar, and the pop-up titles and server errors, are Russian.
class TestTranslation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginDialog();
    void mainWindowAndMenu();
    void toolBarMenu();
    void messagesAndServerErrors();
    void demoPageTitles();

private:
    QTranslator translator;
};
