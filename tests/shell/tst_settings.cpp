/*
 * Checks how CApplicationSettings keeps values per screen and page, in groups named like
 * "1_dialog" of the user's QSettings store. All cases use the same store, so init clears it before
 * each one and whole groups can be compared exactly. Two cases start this test program again as a
 * child process, because only a new process reads the file without the values QSettings holds in
 * memory, and only a child can be given another environment. settingsReadBack and
 * settingsWriteByHand do the child's side and report on standard output.
 */
#include "capplicationsettings.h"

#include <QFile>
#include <QQmlEngine>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void groupNames_data();
    void groupNames();
    void absentValues();
    void writtenValueReadsBackAtOnce();
    void survivesRestart();
    void byHandLeavesUsersOwnStore();
    void screensKeepSeparateGroups();
    void setParamsKeepsOtherKeys();
    void nestedPageName();
    void reachableFromScript();
};

// Qt Test calls this before each test function and each data row. Values left by an earlier case,
// such as x = 10 in "2_dialog", would otherwise turn up in the comparisons of whole groups.
void TestSettings::init()
{
    // Every case starts from an empty store (the test's own config directory).
    QSettings("Tessarin", "Client").clear();
}

void TestSettings::groupNames_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::newRow("main window") << 0 << "dialog" << "0_dialog";
    QTest::newRow("page on screen 12") << 12 << "ProductionCalendarView" << "12_ProductionCalendarView";
}

void TestSettings::groupNames()
{
    QFETCH(int, screen);
    QFETCH(QString, name);
    QFETCH(QString, group);
    QCOMPARE(CApplicationSettings::buildPath(screen, name), group);
}

void TestSettings::absentValues()
{
    CApplicationSettings settings;
    QVERIFY(!settings.param(1, "dialog", "never").isValid());
    QVERIFY(settings.params(3, "dialog").isEmpty());

    // Fills a neighbouring group of the same screen. Its width must not show up under "3_dialog".
    settings.setParam(3, "other", "width", 5);
    QVERIFY(settings.params(3, "dialog").isEmpty());
    QVERIFY(!settings.param(3, "dialog", "width").isValid());
}

void TestSettings::writtenValueReadsBackAtOnce()
{
    CApplicationSettings settings;
    settings.setParam(1, "dialog", "width", 800);
    QCOMPARE(settings.param(1, "dialog", "width").toInt(), 800);
    QCOMPARE(settings.params(1, "dialog"), (QVariantHash{{"width", 800}}));
}

void TestSettings::survivesRestart()
{
    {
        // The block destroys the settings object before the file is opened, so the check reads
        // what remains once its user is gone.
        CApplicationSettings settings;
        settings.setParam(1, "dialog", "width", 800);
        settings.setParam(1, "dialog", "maximized", true);
    }

    // The store is the user's Tessarin/Client.conf, under this test's own
    // configuration directory.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tessarin/Client.conf";
    QFile conf(file);
    QVERIFY2(conf.open(QIODevice::ReadOnly), qPrintable(file));
    const QString stored = QString::fromUtf8(conf.readAll());
    QVERIFY2(stored.contains("[1_dialog]"), qPrintable(stored));
    QVERIFY2(stored.contains("width=800"), qPrintable(stored));

    // A new process sees text values that convert back.
    QProcess restarted;
    // QSettings shares its loaded values within a process, so another object here could still
    // return the typed int and bool. The child has only the file's text.
    restarted.start(QCoreApplication::applicationFilePath(), {"--read-setting", "1", "dialog", "width", "maximized"});
    QVERIFY(restarted.waitForFinished(30000));
    QCOMPARE(restarted.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(restarted.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Both values come back as strings. "800" converts to 800 and, being neither empty, "0" nor
    // "false", to true; "true" is no number, so it gives 0 as an integer.
    QCOMPARE(lines, (QStringList{"width QString 800 800 true", "maximized QString true 0 true"}));
}

// Prints "<key> <type> <text> <as integer> <as boolean>" for each key, as the restarted client reads it.
int settingsReadBack(const QStringList &arguments)
{
    // Expects the screen, the page name and at least one key; the exit code 2 tells the caller
    // that something is missing.
    if (arguments.size() < 3)
        return 2;
    CApplicationSettings settings;
    QTextStream out(stdout);
    for (int i = 2; i < arguments.size(); ++i) {
        const QVariant value = settings.param(arguments.at(0).toInt(), arguments.at(1), arguments.at(i));
        out << arguments.at(i) << " " << value.typeName() << " " << value.toString() << " " << value.toInt() << " "
            << (value.toBool() ? "true" : "false") << "\n";
    }
    return 0;
}

// Run by hand, outside ctest (no test folders in the environment), a test
// program still keeps away from the user's own ~/.config/Tessarin/Client.conf.
void TestSettings::byHandLeavesUsersOwnStore()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Starts from the full environment and changes only what decides where the configuration goes,
    // so the child otherwise runs as this process does.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_CONFIG_HOME");
    environment.remove("TESSARIN_TEST_DATA_DIR");
    environment.insert("HOME", home.path());
    QProcess byHand;
    byHand.setProcessEnvironment(environment);
    byHand.start(QCoreApplication::applicationFilePath(), { "--write-setting" });
    // Also false when the child could not be started, so the exit code below belongs to a finished
    // run.
    QVERIFY(byHand.waitForFinished(30000));
    QCOMPARE(byHand.exitCode(), 0);
    const QString written = QString::fromUtf8(byHand.readAllStandardOutput()).trimmed();
    // The file must exist at the printed path. Otherwise the two checks below would also pass if
    // nothing had been written.
    QVERIFY2(QFile::exists(written), qPrintable(written));
    QVERIFY2(!written.startsWith(home.path()), qPrintable(written));
    QVERIFY(!QFile::exists(home.path() + "/.config/Tessarin/Client.conf"));
}

// Writes a value as the client does and prints the file it went to.
int settingsWriteByHand()
{
    {
        CApplicationSettings settings;
        settings.setParam(0, "dialog", "width", 640);
    }
    // Asks QSettings for the path instead of building it, so the parent learns where this process
    // really stores its values. The temporary stream flushes when it is destroyed, at the end of
    // the statement.
    QTextStream(stdout) << QSettings("Tessarin", "Client").fileName() << "\n";
    return 0;
}

void TestSettings::screensKeepSeparateGroups()
{
    CApplicationSettings settings;
    settings.setParam(0, "PersonsView", "listPartWidth", 300);
    settings.setParam(1, "PersonsView", "listPartWidth", 420);
    // Screen 10 shares its first digit with screen 1. A lookup by the bare prefix "1" would mix up
    // the two groups.
    settings.setParam(10, "PersonsView", "other", 1);

    QCOMPARE(settings.params(0, "PersonsView"), (QVariantHash{{"listPartWidth", 300}}));
    QCOMPARE(settings.params(1, "PersonsView"), (QVariantHash{{"listPartWidth", 420}}));
    QVERIFY(!settings.param(1, "PersonsView", "other").isValid());
}

void TestSettings::setParamsKeepsOtherKeys()
{
    CApplicationSettings settings;
    settings.setParam(2, "dialog", "x", 10);
    settings.setParams(2, "dialog", {{"width", 640}, {"height", 480}});
    // Replaces width only: x from setParam and height from the first setParams stay, so a caller
    // can save some of a page's values without reading the others first.
    settings.setParams(2, "dialog", {{"width", 800}});

    QCOMPARE(settings.params(2, "dialog"), (QVariantHash{{"x", 10}, {"width", 800}, {"height", 480}}));
}

void TestSettings::nestedPageName()
{
    CApplicationSettings settings;
    // QSettings takes the slash as a group separator, so this value lies in a group Inner inside
    // "0_Outer". It is therefore seen from both pages: as "Inner/k" from Outer and as "k" from
    // Outer/Inner.
    settings.setParam(0, "Outer/Inner", "k", 5);
    settings.setParam(0, "Outer", "own", "a");

    QCOMPARE(settings.params(0, "Outer"), (QVariantHash{{"Inner/k", 5}, {"own", "a"}}));
    QCOMPARE(settings.param(0, "Outer", "Inner/k").toInt(), 5);
    QCOMPARE(settings.params(0, "Outer/Inner"), (QVariantHash{{"k", 5}}));
}

void TestSettings::reachableFromScript()
{
    // Pages call the store from QML with plain script values.
    auto settings = std::make_unique<CApplicationSettings>();
    QQmlEngine engine;
    // newQObject would otherwise hand an object without a parent to the script engine, whose
    // garbage collector could delete it while the unique_ptr still owns it. The engine is declared
    // later and so goes first.
    QQmlEngine::setObjectOwnership(settings.get(), QQmlEngine::CppOwnership);
    engine.globalObject().setProperty("settings", engine.newQObject(settings.get()));

    // The script's value is its last expression, the array. The absent value is read before the
    // first setParam, since afterwards the key exists.
    const QJSValue result = engine.evaluate(
        "var absent = settings.param(1, 'ProductionCalendarView', 'listPartWidth');"
        "settings.setParam(1, 'ProductionCalendarView', 'listPartWidth', 250);"
        "settings.setParam(1, 'ProductionCalendarView', 'open', true);"
        "[absent === undefined, settings.param(1, 'ProductionCalendarView', 'listPartWidth'),"
        " settings.param(1, 'ProductionCalendarView', 'open')]");
    // A script exception does not reach C++ as one; it comes back as an error value.
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.property(0).toBool(), true);
    QCOMPARE(result.property(1).toInt(), 250);
    QCOMPARE(result.property(2).toBool(), true);
    QCOMPARE(settings->params(1, "ProductionCalendarView"), (QVariantHash{{"listPartWidth", 250}, {"open", true}}));
}

int runSettingsTests(int argc, char **argv)
{
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
