// Drives the built program bin/Tessarin.Client under the test's X server.
//
// The program keeps its database in "/var/lib/Tessarin/Client" and honours
// no option to put it elsewhere. Each run therefore gets a mount namespace of
// its own in which a folder of the test stands in for /var/lib, so the
// program works on its real path while the machine's /var/lib stays
// untouched.
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

// Each test calls start(), waits for the login dialog with waitForLogin() and then acts as an
// operator through xdotool. What happened is read from outside: the exit state, the log file and
// the files below varLib.
class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void leavingLoginEndsWithCode1_data();
    void leavingLoginEndsWithCode1();
    void loginOpensMainWindow();

private:
    void start(const QString &tag);
    void waitForLogin(QString *window);
    QStringList visibleWindows();
    QString readLog();

    // Set once in initTestCase(). Without the driver no database file is expected, the restoration
    // question is allowed, and loginOpensMainWindow() is skipped.
    bool driverBuilt = false;
    QProcess program;
    QString varLib;
    QString logFile;
};

// A skip or failure in here keeps all tests of the class from running, so the tools each of them
// needs are checked at this point.
void TestProgram::initTestCase()
{
    QVERIFY2(QFile::exists(TestSupport::binDir() + "/Tessarin.Client"), "the program is built");
    QCoreApplication::addLibraryPath(TestSupport::binDir() + "/lib");
    driverBuilt = QSqlDatabase::isDriverAvailable("VAULTBASE");
    QString unused;
    if (!TestSupport::xdotool({"version"}, &unused))
        QSKIP("xdotool is not installed");
    // Tries the real namespace arguments with a harmless command. A non-zero result also covers
    // the case that unshare itself cannot be started.
    const int probe = QProcess::execute("unshare", TestSupport::namespaceArguments() + QStringList{"true"});
    if (probe != 0)
        QSKIP("mount namespaces are not available here; the program cannot be given a private /var/lib");
}

// A test that fails half-way returns with the program still running; it is ended here because the
// next start() uses the same QProcess.
void TestProgram::cleanup()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
    }
}

void TestProgram::start(const QString &tag)
{
    varLib = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath("var-lib-" + tag);
    // Emptying the folder makes every run a first start, with neither key nor database from an
    // earlier run.
    QDir(varLib).removeRecursively();
    QDir().mkpath(varLib);
    logFile = TestSupport::outputDir("localdb") + "/program-" + tag + ".log";
    QFile::remove(logFile);

    program.setProgram("unshare");
    // The folder and the program are handed to the shell as $0 and $1, so their paths need no
    // quoting inside the command. The exec replaces the shell with the program instead of leaving
    // it as a child, which matters because visibleWindows() searches by process id.
    program.setArguments(TestSupport::namespaceArguments()
                         + QStringList{"sh", "-c", "mount --bind \"$0\" /var/lib && exec \"$1\"", varLib,
                                       TestSupport::binDir() + "/Tessarin.Client"});
    program.setProcessEnvironment(TestSupport::debugLinesEnvironment());
    program.setStandardOutputFile(logFile);
    // Both streams share one file; appending keeps the second from truncating what the first has
    // written.
    program.setStandardErrorFile(logFile, QIODevice::Append);
    program.start();
    QVERIFY(program.waitForStarted(10000));
}


// Returns one window id per line of xdotool's output. The result of the call is ignored: no match
// simply gives an empty list, and callers poll.
QStringList TestProgram::visibleWindows()
{
    QString found;
    TestSupport::xdotool({"search", "--onlyvisible", "--pid", QString::number(program.processId())}, &found);
    return found.split('\n', Qt::SkipEmptyParts);
}

// Waits for the login dialog and leaves its window in `window`. Without the
// driver plug-in the database cannot be opened and the restoration question
// comes first; it is declined.
void TestProgram::waitForLogin(QString *window)
{
    // A failed check below returns only from this method, not from the test. Callers therefore
    // have to test for an empty window id.
    window->clear();
    for (int round = 0; round < 2; ++round) {
        QStringList windows;
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = visibleWindows()).isEmpty(), 30000);
        QCOMPARE(windows.size(), 1);
        QString title;
        QVERIFY(TestSupport::xdotool({"getwindowname", windows.first()}, &title));
        if (title == "Tessarin") {
            *window = windows.first();
            return;
        }
        QVERIFY2(!driverBuilt && round == 0, qPrintable("unexpected window " + title));
        qInfo("The driver plug-in is missing; declining the restoration question");
        QVERIFY(TestSupport::xdotool({"windowfocus", windows.first(), "key", "Escape"}));
        // The question must be gone before the next round, which would otherwise find the same
        // window again.
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWindows().contains(windows.first()), 10000);
    }
}

QString TestProgram::readLog()
{
    QFile file(logFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestProgram::leavingLoginEndsWithCode1_data()
{
    QTest::addColumn<QStringList>("leave"); // xdotool commands; %1 is the dialog's window
    QTest::newRow("Esc") << QStringList{"windowfocus", "%1", "key", "Escape"};
    // The click goes to a fixed point relative to the dialog's window, so a changed layout has to
    // be followed here.
    QTest::newRow("Cancel button") << QStringList{"mousemove", "--window", "%1", "254", "322", "click", "1"};
}

void TestProgram::leavingLoginEndsWithCode1()
{
    QFETCH(QStringList, leave);
    // currentDataTag() gives a plain char pointer; the QByteArray makes this a comparison of text,
    // not of addresses.
    start(QTest::currentDataTag() == QByteArray("Esc") ? "escape" : "cancel");

    QString dialog;
    waitForLogin(&dialog);
    QVERIFY2(!dialog.isEmpty(), "the login dialog is the one window shown");

    for (QString &argument : leave)
        argument.replace("%1", dialog);
    QVERIFY(TestSupport::xdotool(leave));

    QVERIFY2(program.waitForFinished(20000), "the program ends when the login is left");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);

    // The database was prepared on the program's own path before the login.
    const QString log = readLog();
    QVERIFY2(log.contains("databaseConnect() /var/lib/Tessarin/Client/"), qPrintable(log));
    // Qt's own plug-in paths, then "lib" beside the program.
    const QString programLib = QFileInfo(TestSupport::binDir()).canonicalFilePath() + "/lib";
    const QRegularExpression paths("main\\(\\) library paths \\((.*)\\)\\n");
    // Turns the logged list into plain paths: "/a", "/b/lib" in quotes becomes the two entries /a
    // and /b/lib. Without a matching line the list has one empty entry, and the size check fails
    // with the log as its message.
    const QStringList listed = paths.match(log).captured(1).remove('"').split(", ");
    QVERIFY2(listed.size() >= 2, qPrintable(log));
    QCOMPARE(listed.last(), programLib);
    // The key file is expected even without the driver, unlike the database file.
    QVERIFY(QFile::exists(varLib + "/Tessarin/Client/settings.key"));
    if (driverBuilt) {
        QVERIFY2(log.contains("Database connect"), qPrintable(log));
        QVERIFY(QFile::exists(varLib + "/Tessarin/Client/settings.db"));
    }
}

void TestProgram::loginOpensMainWindow()
{
    if (!driverBuilt)
        QSKIP("The VAULTBASE driver plug-in is not built; the program has no database to log in against");
    start("login");
    QString dialog;
    waitForLogin(&dialog);
    QVERIFY(!dialog.isEmpty());

    QVERIFY(TestSupport::xdotool({"windowfocus", dialog, "type", "--delay", "20", "admin"}));
    QVERIFY(TestSupport::xdotool({"key", "Tab"}));
    QVERIFY(TestSupport::xdotool({"type", "--delay", "20", "vorpe"}));
    QVERIFY(TestSupport::xdotool({"key", "Return"}));

    QString title;
    // With --all a window must match both the process id and the name. The anchored pattern keeps
    // the login dialog, titled just Tessarin, from being taken for the main window.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(program.processId()),
                                      "--name", "^Tessarin\\.Client$"},
                                     &title),
                             30000);
    QVERIFY(program.state() == QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(20000));

    // Neither the key nor the password reached the log.
    QFile keyFile(varLib + "/Tessarin/Client/settings.key");
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    const QByteArray key = keyFile.readAll().trimmed();
    QCOMPARE(key.size(), 25);
    const QString log = readLog();
    // Finding the login line first proves that the log covers the login, which gives the two
    // absence checks below their meaning.
    QVERIFY2(log.contains("logged in as user 1"), qPrintable(log));
    QVERIFY(!log.contains(QString::fromLatin1(key)));
    QVERIFY(!log.contains("vorpe"));
}

QTEST_MAIN(TestProgram)
#include "tst_localdb_program.moc"
