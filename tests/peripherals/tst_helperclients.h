/*
 * Declares a Qt Test suite whose private slots the test runner finds and calls in the order they
 * stand here. initTestCase runs once before them and cleanup after each one, while a slot ending
 * in _data fills the table for the test it is named after.
 */
#pragma once
#include <QObject>

// The fingerprint and scanner clients against the stand-in helper program.
class TestHelperClients : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void fingerPrintSignalsAnswersInOrder();
    void fingerPrintAnswerInTwoPieces();
    void fingerPrintOversizedFrameIsRefused();
    void fingerPrintRestartEndsTheRunningProgram();
    void fingerPrintUnreadableTemplatesFail();
    void fingerPrintLateListenerIsAnError();
    void fingerPrintDisconnectSignalsNothing();
    void fingerPrintWriteTimeoutClosesSilently();
    void missingProgram();

    void scannerSources_data();
    void scannerSources();
    void scannerScansOnlyWhenReady();
    void scannerCommandFailure();
    void scannerHandlesOneFramePerNotification();
    void scannerLateListenerAndDisconnect_data();
    void scannerLateListenerAndDisconnect();
    void scannerImageFromFile();
};
