/*
 * Runs the test slots of TestReportEditor as one program.
 */
#include "tst_reporteditor.h"

#include <QTest>

QTEST_MAIN(TestReportEditor)
