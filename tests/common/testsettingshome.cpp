// Compiled into every test program: the user's own settings file
// (~/.config/Tessarin/Client.conf) is never written by a test, also when a
// test program is run by hand outside ctest. Under ctest each test has a
// settings folder of its own (XDG_CONFIG_HOME beside its working directory);
// run by hand, a test gets one under the temporary folder instead. The
// programs a test starts inherit the folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <unistd.h>

namespace {

struct TestSettingsHome
{
    TestSettingsHome()
    {
        if (qEnvironmentVariableIsSet("TESSARIN_TEST_DATA_DIR") && qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            return;
        const QString folder =
            QDir::tempPath() + QStringLiteral("/tessarin-tests-%1/config").arg(::getuid());
        QDir().mkpath(folder);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
};

const TestSettingsHome testSettingsHome;

} // namespace
