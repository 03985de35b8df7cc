#pragma once
#include <QObject>
#include <QList>

class QTranslator;

// The program's built translation and Qt's own, installed as start-up installs them: the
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
    void modulesInformation();
    void messagesAndServerErrors();
    void demoPageTitles();
    void qtDialogs();
    void countsAgree_data();
    void countsAgree();

private:
    QList<QTranslator *> translators;
};
