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
    const QString systemScope =
        QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath(QStringLiteral("system-scope"));
    QDir().mkpath(systemScope);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemScope);
    return TestSupport::runTests<TestAccounts, TestConnectionPoints>(argc, argv);
}
