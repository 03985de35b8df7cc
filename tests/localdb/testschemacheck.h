#pragma once
#include <QObject>

// The check of `users` and `servers` at start-up.
class TestSchemaCheck : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void validate_data();
    void validate();
    void accountThatCannotBeKeptIsSkipped();
    void prepareResetsConnected();
    void firstStartCreatesEncryptedDatabase();
    void startUpSaysWhyThereIsNoDatabase_data();
    void startUpSaysWhyThereIsNoDatabase();
};
