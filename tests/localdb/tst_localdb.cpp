#include "localdatabase.h"
#include "localdbfixture.h"
#include "testconversion.h"
#include "testlogin.h"
#include "testpasswords.h"
#include "testschemacheck.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The deployment's system scope is a folder of the test, never /etc/xdg.
    TestSupport::useTestSystemScope();
    TestSupport::showDebugLines(); // the start-up steps' lines are read by the tests
    LocalDbFixture::startUnexpectedBoxGuard();
    qInfo().noquote() << "Database driver under test:" << LocalDbFixture::testDriver()
                      << (LocalDbFixture::driverEncrypts() ? "(encrypting)" : "(not encrypting)");

    return TestSupport::runTests<TestPasswords, TestSchemaCheck, TestConversion, TestLogin>(argc, argv);
}
