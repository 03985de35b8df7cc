#include "testsupport.h"
#include "tst_cardjobs.h"
#include "tst_cardnumbers.h"
#include "tst_providercards.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return TestSupport::runTests<TestCardNumbers, TestCardJobs, TestProviderCards>(argc, argv);
}
