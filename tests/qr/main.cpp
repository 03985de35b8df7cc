/*
 * Runs the TestQr slots under a QApplication, returning QtTest's exit code.
 */
#include "tst_qr.h"

#include <QApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestQr test;
    return QTest::qExec(&test, argc, argv);
}
