#include "testsupport.h"
#include "tst_accounts.h"
#include "tst_connectionpoints.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The deployment's system scope is a folder of the test, never /etc/xdg.
    TestSupport::useTestSystemScope();
    return TestSupport::runTests<TestAccounts, TestConnectionPoints>(argc, argv);
}
