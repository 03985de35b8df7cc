/*
 * Lists the conversion tests as private slots, which Qt Test finds by itself and runs in order of
 * declaration: a slot ending in _data supplies the rows for its namesake, and cleanup() follows
 * each row or plain test.
 */
#pragma once
#include <QObject>

// The conversion of a plain database into an encrypted one.
class TestConversion : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void typeIsString_data();
    void typeIsString();
    void rowsPerInsert_data();
    void rowsPerInsert();
    void copiesObjectsAndRows();
    void quotedNames();
    void batches_data();
    void batches();
    void emptySources_data();
    void emptySources();
    void failedRenameKeepsPlainFile_data();
    void failedRenameKeepsPlainFile();
    void leftoverBackupDoesNotBlock();
    void unreadableSourceChangesNothing();
    void damagedPageFailsTheWholeConversion();
    void restoreQuestion_data();
    void restoreQuestion();
    void startUpOffersRestoration();
};
