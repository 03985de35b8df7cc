#include "testsupport.h"
#include "tst_cardjobs.h"
#include "tst_cardnumbers.h"
#include "tst_providercards.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestSupport::showDebugLines(); // the card jobs' log is read by the tests
    return TestSupport::runTests<TestCardNumbers, TestCardJobs, TestProviderCards>(argc, argv);
}
