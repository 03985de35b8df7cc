#pragma once
#include <QObject>

// Menu rules and access rights from the session replies.
class TestHubRules : public QObject
{
    Q_OBJECT
private slots:
    void menuRulesFromRows();
    void rulesOfSeveralServers();
    void repliesThatChangeNothing_data();
    void repliesThatChangeNothing();
    void rightsTable_data();
    void rightsTable();
    void aboutText();
    void withoutServers();
};
