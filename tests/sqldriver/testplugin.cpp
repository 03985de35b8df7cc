/*
 * Checks the two builds of the driver plug-in, plain and AVX, first as files and then as running
 * code. The symbol and metadata tests read the libraries without loading them, so they cover both
 * builds on any processor. The tests that may load the AVX build ask cpuHasAvx2 first and skip
 * their row when it says no. The rest query the engine through connections, for how it was built
 * and for whether it keeps apart from Qt's own QSQLITE in the same process.
 */
#include "testplugin.h"

#include "driverfixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlDriverPlugin>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

namespace {

// Both instruction sets must be there: a processor with AVX2 but without FMA counts as unable to
// run the AVX build.
bool cpuHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Names of the dynamic symbols of a file, as `nm -D` with the given filter lists them.
QStringList dynamicSymbols(const QString &path, const QString &filter)
{
    QProcess nm;
    nm.start(QStandardPaths::findExecutable(QStringLiteral("nm")), {QStringLiteral("-D"), filter, path});
    // A failure comes back as a single entry with nm's message. Compared with the expected names
    // it fails the test and shows the reason, where an empty list could pass for a library without
    // symbols.
    if (!nm.waitForFinished(30000) || nm.exitCode() != 0)
        return {QStringLiteral("<nm failed: %1>").arg(QString::fromLocal8Bit(nm.readAllStandardError()))};
    QStringList names;
    const QList<QByteArray> lines = nm.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        // Defined symbols have an address before the type letter and undefined ones do not, so the
        // number of fields varies, but the name is the last one in both cases.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The output ends with a newline, so the split leaves an empty last piece that is no
        // symbol.
        if (!line.trimmed().isEmpty())
            names.append(QString::fromLatin1(fields.last()));
    }
    // Sorted so that the result can be compared with a fixed list, whatever the order in the
    // symbol table.
    names.sort();
    return names;
}

// Shared by the data methods of the symbol and metadata tests. A test fetches just the columns it
// needs; the symbol test uses only the file.
void addPluginRows()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("avx");
    QTest::newRow("libvaultbase") << QStringLiteral("libvaultbase.so") << QStringLiteral("VAULTBASE") << false;
    QTest::newRow("libvaultbase_AVX") << QStringLiteral("libvaultbase_AVX.so") << QStringLiteral("VAULTBASE_AVX") << true;
}

} // namespace

void TestPlugin::cleanup()
{
    DriverFixture::removeConnections();
}

void TestPlugin::exportsOnlyPluginEntryPoints_data()
{
    addPluginRows();
}

void TestPlugin::exportsOnlyPluginEntryPoints()
{
    QFETCH(QString, file);
    const QString path = DriverFixture::pluginPath(file);
    // Checked first so that a library that was not built shows up as its missing path and not as
    // an nm error.
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));

    QCOMPARE(dynamicSymbols(path, QStringLiteral("--defined-only")),
             (QStringList{"qt_plugin_instance", "qt_plugin_query_metadata"}));
    // Nothing of SQLite may come from outside either: another engine in the
    // process (Qt's QSQLITE) must never serve the plug-in's calls.
    const QStringList imported = dynamicSymbols(path, QStringLiteral("--undefined-only"));
    // filter() matches anywhere in a name, so an import such as sqlite3_open would be listed here
    // and fail the comparison.
    QCOMPARE(imported.filter(QStringLiteral("sqlite3")), QStringList());
    QCOMPARE(imported.filter(QStringLiteral("vaultbase")), QStringList());
}

void TestPlugin::metadata_data()
{
    addPluginRows();
}

void TestPlugin::metadata()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(bool, avx);
    // metaData() reads the JSON embedded in the library without running its code, so the AVX row
    // needs no check of the processor.
    const QJsonObject metaData = QPluginLoader(DriverFixture::pluginPath(file)).metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QSqlDriverFactoryInterface"));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("VaultbaseDriverPlugin"));
    QCOMPARE(metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray(),
             QJsonArray{key});
    // Qt's mark of an AVX2 build.
    QCOMPARE(metaData.value(QStringLiteral("archreq")).toInt() & 2, avx ? 2 : 0);
}

// A build answers to its exact key only: another letter case, a trailing space or the key of the
// other build must each give no driver.
void TestPlugin::createsDriverOnlyForItsKey_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("creates");
    QTest::newRow("own key") << "libvaultbase.so" << "VAULTBASE" << true;
    QTest::newRow("other letter case") << "libvaultbase.so" << "vaultbase" << false;
    QTest::newRow("trailing space") << "libvaultbase.so" << "VAULTBASE " << false;
    QTest::newRow("the AVX key") << "libvaultbase.so" << "VAULTBASE_AVX" << false;
    QTest::newRow("AVX build, own key") << "libvaultbase_AVX.so" << "VAULTBASE_AVX" << true;
    QTest::newRow("AVX build, plain key") << "libvaultbase_AVX.so" << "VAULTBASE" << false;
}

void TestPlugin::createsDriverOnlyForItsKey()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(bool, creates);
    // instance() below loads the library and runs its code, so the check has to come before it.
    if (file.contains(QLatin1String("AVX")) && !cpuHasAvx2())
        QSKIP("this processor cannot load the AVX2 build");

    QPluginLoader loader(DriverFixture::pluginPath(file));
    // The cast gives null both when loading failed and when the object is no SQL driver plug-in;
    // the loader's error text goes into the message.
    auto *plugin = qobject_cast<QSqlDriverPlugin *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QSqlDriver *driver = plugin->create(key);
    QCOMPARE(driver != nullptr, creates);
    if (driver) {
        QVERIFY(!driver->isOpen());
        // Without a parent the driver belongs to the caller, hence the delete below, which does
        // nothing for a null pointer.
        QCOMPARE(driver->parent(), nullptr);
    }
    delete driver;
}

void TestPlugin::engineBuild()
{
    QSqlDatabase db = DriverFixture::openFresh();
    QVERIFY(db.isOpen());
    const QStringList options = DriverFixture::rows(db, "PRAGMA compile_options");
    for (const char *option : {"THREADSAFE=2", "USE_URI", "OMIT_LOAD_EXTENSION", "DEFAULT_PAGE_SIZE=4096",
                               "MAX_PAGE_SIZE=65536", "DEFAULT_MMAP_SIZE=0", "MAX_MMAP_SIZE=0", "TEMP_STORE=2",
                               "EXTRA_INIT=vaultbase_initialize", "EXTRA_SHUTDOWN=vaultbase_shutdown",
                               "ENABLE_MATH_FUNCTIONS", "ENABLE_COLUMN_METADATA"})
        QVERIFY2(options.contains(QLatin1String(option)), option);

    // The extensions every connection gets while it opens.
    const QStringList modules = DriverFixture::rows(db, "PRAGMA module_list");
    for (const char *module : {"csv", "carray", "fsdir", "generate_series"})
        QVERIFY2(modules.contains(QLatin1String(module)), module);
    // Calls the added functions instead of just finding them: the root of 16 is 4, a 256-bit hash
    // has 32 bytes, and the series from 1 to 3 is joined to 1,2,3. rows puts a bar between
    // columns.
    QCOMPARE(DriverFixture::rows(db, "SELECT sqrt(16), length(sha3('abc', 256)), "
                                     "(SELECT group_concat(value) FROM generate_series(1, 3))"),
             QStringList{"4|32|1,2,3"});
    // Memory mapping stays off whatever a connection asks for.
    QCOMPARE(DriverFixture::rows(db, "PRAGMA mmap_size = 1048576"), QStringList{"0"});
}

void TestPlugin::worksBesideQtSqlite_data()
{
    QTest::addColumn<QString>("driver");
    QTest::newRow("VAULTBASE") << "VAULTBASE";
    QTest::newRow("VAULTBASE_AVX") << "VAULTBASE_AVX";
}

void TestPlugin::worksBesideQtSqlite()
{
    QFETCH(QString, driver);
    if (driver.endsWith(QLatin1String("AVX")) && !cpuHasAvx2())
        QSKIP("this processor cannot load the AVX2 build");
    QVERIFY2(QSqlDatabase::isDriverAvailable(driver), qPrintable(QSqlDatabase::drivers().join(' ')));
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));

    const QString dir = DriverFixture::freshDirectory();
    const QStringList schema{"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)",
                             "INSERT INTO items (name) VALUES ('first'), ('second')"};

    // Both engines open, write and read at the same time, each on its own file.
    QSqlDatabase ours = DriverFixture::addConnection(dir + "/ours.db", QString(), QString(), driver);
    QSqlDatabase qts = DriverFixture::addConnection(dir + "/qts.db", QString(), QString(), "QSQLITE");
    QVERIFY2(ours.open(), qPrintable(ours.lastError().text()));
    QVERIFY2(qts.open(), qPrintable(qts.lastError().text()));
    QVERIFY(DriverFixture::run(ours, schema));
    QVERIFY(DriverFixture::run(qts, schema));
    // The third row goes to one database only, so a mix-up of the engines or files would show in
    // the two results below.
    QVERIFY(DriverFixture::run(ours, {"INSERT INTO items (name) VALUES ('third')"}));

    // Closed and reopened while the QSQLITE connection stays open: the rows must come from the
    // file, and the other engine must not notice the close.
    ours.close();
    QVERIFY2(ours.open(), qPrintable(ours.lastError().text()));
    QCOMPARE(DriverFixture::rows(ours, "SELECT id, name FROM items ORDER BY id"),
             (QStringList{"1|first", "2|second", "3|third"}));
    QCOMPARE(DriverFixture::rows(qts, "SELECT id, name FROM items ORDER BY id"),
             (QStringList{"1|first", "2|second"}));

    // Each connection runs on its own engine: the plug-in's is built
    // multi-threaded, Debian's library serialized.
    QVERIFY(DriverFixture::rows(ours, "PRAGMA compile_options").contains("THREADSAFE=2"));
    QVERIFY(!DriverFixture::rows(qts, "PRAGMA compile_options").contains("THREADSAFE=2"));
    QCOMPARE(ours.driver()->handle().typeName(), "sqlite3*");
}
