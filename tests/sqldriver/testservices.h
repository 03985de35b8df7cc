#pragma once
#include <QObject>

// The driver's services: features, transactions, tables, records and primary
// indexes, identifier quoting and change notifications.
class TestServices : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void features_data();
    void features();
    void transactions();
    void tables_data();
    void tables();
    void recordAndPrimaryIndex();
    void escapeIdentifier_data();
    void escapeIdentifier();
    void escapedNamesStayNames();
    void notifications();
    void notificationsEndWithClose();
};
