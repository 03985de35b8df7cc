/*
 * Checks what the driver offers beside running queries: its feature list, transactions, the
 * listing of tables and columns, the quoting of names, and change notifications. The tests reach
 * it through QSqlDatabase, or through db.driver() where the call exists only there or its raw
 * result matters. Several of them close the connection at the end, to show that these services
 * then fail or return nothing. Records are compared as short strings made by describe(), so one
 * comparison covers name, type, table and flags of the fields.
 */
#include "testservices.h"

#include "driverfixture.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace DriverFixture;

namespace {

// The fields of a record as "name:type:table[:auto][:required][=default]".
QStringList describe(const QSqlRecord &record)
{
    // The optional parts are added only when they apply and in a fixed order, so a NOT NULL column
    // without a default reads "code:int:items:required". A record without fields gives an empty
    // list.
    QStringList fields;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        QString text = QStringLiteral("%1:%2:%3").arg(field.name(), QString::fromLatin1(QVariant::typeToName(field.type())),
                                                      field.tableName());
        if (field.isAutoValue())
            text += QStringLiteral(":auto");
        if (field.requiredStatus() == QSqlField::Required)
            text += QStringLiteral(":required");
        // An empty default looks the same as no default here; the "=" appears only when there is
        // text to show.
        if (!field.defaultValue().toString().isEmpty())
            text += QLatin1Char('=') + field.defaultValue().toString();
        fields.append(text);
    }
    return fields;
}

} // namespace

// Runs after each test function and data row, so each of them starts without connections left by
// the one before.
void TestServices::cleanup()
{
    removeConnections();
}

// The enumerators are stored as int, a type Qt Test can keep in a column without registration, and
// are cast back in features().
void TestServices::features_data()
{
    QTest::addColumn<int>("feature");
    QTest::addColumn<bool>("has");
    QTest::newRow("Transactions") << int(QSqlDriver::Transactions) << true;
    // This agrees with size() returning -1 for queries.
    QTest::newRow("QuerySize") << int(QSqlDriver::QuerySize) << false;
    QTest::newRow("BLOB") << int(QSqlDriver::BLOB) << true;
    QTest::newRow("Unicode") << int(QSqlDriver::Unicode) << true;
    QTest::newRow("PreparedQueries") << int(QSqlDriver::PreparedQueries) << true;
    QTest::newRow("NamedPlaceholders") << int(QSqlDriver::NamedPlaceholders) << true;
    QTest::newRow("PositionalPlaceholders") << int(QSqlDriver::PositionalPlaceholders) << true;
    QTest::newRow("LastInsertId") << int(QSqlDriver::LastInsertId) << true;
    QTest::newRow("BatchOperations") << int(QSqlDriver::BatchOperations) << false;
    QTest::newRow("SimpleLocking") << int(QSqlDriver::SimpleLocking) << true;
    QTest::newRow("LowPrecisionNumbers") << int(QSqlDriver::LowPrecisionNumbers) << true;
    QTest::newRow("EventNotifications") << int(QSqlDriver::EventNotifications) << true;
    QTest::newRow("FinishQuery") << int(QSqlDriver::FinishQuery) << true;
    QTest::newRow("MultipleResultSets") << int(QSqlDriver::MultipleResultSets) << false;
    QTest::newRow("CancelQuery") << int(QSqlDriver::CancelQuery) << false;
}

void TestServices::features()
{
    QFETCH(int, feature);
    QFETCH(bool, has);
    QSqlDatabase db = addConnection(freshDirectory() + "/test.db");
    QCOMPARE(db.driver()->hasFeature(QSqlDriver::DriverFeature(feature)), has);
}

// Goes through a rolled-back and a committed transaction, then through calls made in the wrong
// state: commit without a transaction, begin inside one, a second rollback, and begin on a closed
// connection. The order matters, since each step relies on the state left by the one before.
void TestServices::transactions()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY)"}));

    QVERIFY(db.transaction());
    QVERIFY(run(db, {"INSERT INTO items VALUES (1)"}));
    QVERIFY(db.rollback());
    QCOMPARE(rows(db, "SELECT count(*) FROM items"), QStringList{"0"});

    QVERIFY(db.transaction());
    QVERIFY(run(db, {"INSERT INTO items VALUES (2)"}));
    QVERIFY(db.commit());
    QCOMPARE(rows(db, "SELECT id FROM items"), QStringList{"2"});

    // The commit above has ended the transaction, so there is nothing left to commit. The error
    // carries SQLite's text but no native code.
    QVERIFY(!db.commit());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to commit transaction"));
    QCOMPARE(db.lastError().databaseText(), QStringLiteral("cannot commit - no transaction is active"));
    QCOMPARE(db.lastError().type(), QSqlError::TransactionError);
    QCOMPARE(db.lastError().nativeErrorCode(), QString());

    QVERIFY(db.transaction());
    // A transaction cannot be nested. The refused begin must leave the outer transaction open,
    // which the successful rollback below confirms; the rollback after it then finds none.
    QVERIFY(!db.driver()->beginTransaction());
    QCOMPARE(db.driver()->lastError().driverText(), QStringLiteral("Unable to begin transaction"));
    QVERIFY(db.rollback());
    QVERIFY(!db.rollback());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to rollback transaction"));

    db.close();
    QVERIFY(!db.driver()->beginTransaction());
}

// The names are listed in sorted order, because tables() sorts the driver's answer before
// comparing. Temporary tables count as tables, and the schema table is reported only when system
// tables are asked for.
void TestServices::tables_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("tables of main and temp") << int(QSql::Tables) << QStringList{"items", "scratch"};
    QTest::newRow("views") << int(QSql::Views) << QStringList{"names"};
    QTest::newRow("tables and views") << int(QSql::Tables | QSql::Views) << QStringList{"items", "names", "scratch"};
    QTest::newRow("system tables") << int(QSql::SystemTables) << QStringList{"sqlite_master"};
    QTest::newRow("no flag") << 0 << QStringList();
}

void TestServices::tables()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)",
                     "CREATE VIEW names AS SELECT name FROM items",
                     "CREATE TEMP TABLE scratch (x)"}));
    QStringList tables = db.tables(QSql::TableType(type));
    tables.sort();
    QCOMPARE(tables, names);
}

// Field types follow the declared type names: INT gives int, NUMERIC(10,2) gives double even with
// its precision, and BIGINT gives QString. Callers that build on these records depend on this
// mapping.
void TestServices::recordAndPrimaryIndex()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY, code INT NOT NULL, name TEXT DEFAULT 'abc', "
                     "price NUMERIC(10,2), size BIGINT, flag BOOL, data BLOB)",
                     "CREATE TABLE pairs (a INT, b TEXT, PRIMARY KEY (a, b))"}));

    // The default 'abc' is reported without its SQL quotes. The id is marked auto and not
    // required, since SQLite fills it in when it is left out.
    QCOMPARE(describe(db.record("items")),
             (QStringList{"id:int:items:auto", "code:int:items:required", "name:QString:items=abc",
                          "price:double:items", "size:QString:items", "flag:bool:items", "data:QByteArray:items"}));
    // A quoted name finds the same table and is reported without its quotes, whereas a schema
    // prefix stays in the table name of the fields, as the next check shows.
    QCOMPARE(describe(db.record("\"items\"")), describe(db.record("items")));
    QCOMPARE(describe(db.record("main.items")).first(), QStringLiteral("id:int:main.items:auto"));
    QCOMPARE(describe(db.primaryIndex("items")), QStringList{"id:int:items:auto"});
    // Only the exact type name "integer" makes a key auto-valued.
    QCOMPARE(describe(db.primaryIndex("pairs")), (QStringList{"a:int:pairs", "b:QString:pairs"}));
    // An unknown table gives an empty record, the same answer as a closed connection below.
    QVERIFY(db.record("missing").isEmpty());

    db.close();
    QVERIFY(db.record("items").isEmpty());
    QVERIFY(db.primaryIndex("items").isEmpty());
}

void TestServices::escapeIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "items" << "\"items\"";
    QTest::newRow("dotted parts quoted separately") << "a.b" << "\"a\".\"b\"";
    // The inner quote is doubled and the whole is wrapped, so the three characters x"y become six.
    QTest::newRow("inner quote doubled") << "x\"y" << "\"x\"\"y\"";
    // Names that are properly quoted already come back unchanged, so escaping twice does no harm
    // to them.
    QTest::newRow("already quoted") << "\"items\"" << "\"items\"";
    QTest::newRow("already quoted parts") << "\"a\".\"b\"" << "\"a\".\"b\"";
    QTest::newRow("empty") << "" << "";
    // A name that only looks quoted is quoted as a whole, so it cannot close
    // the quoting and go on as SQL.
    QTest::newRow("half-quoted") << "\"abc" << "\"\"\"abc\"";
    // The text starts and ends with a quote, but the quotes inside are not doubled, so it is not a
    // quoted name. Its three quotes become six and two more enclose it.
    QTest::newRow("quotes around SQL")
        << "\"a\"; DROP TABLE items; --\"" << "\"\"\"a\"\"; DROP TABLE items; --\"\"\"";
}

void TestServices::escapeIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(QString, escaped);
    QSqlDatabase db = addConnection(freshDirectory() + "/test.db");
    QCOMPARE(db.driver()->escapeIdentifier(identifier, QSqlDriver::TableName), escaped);
    QCOMPARE(db.driver()->escapeIdentifier(identifier, QSqlDriver::FieldName), escaped);
}

// Takes the hardest name from the table above through SQLite itself: the escaped form must create
// one table of exactly that name and leave items in place.
void TestServices::escapedNamesStayNames()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY)"}));
    const QString name = QStringLiteral("\"a\"; DROP TABLE items; --\"");
    const QString table = db.driver()->escapeIdentifier(name, QSqlDriver::TableName);
    QVERIFY(run(db, {"CREATE TABLE " + table + " (x)"}));
    QStringList tables = db.tables();
    tables.sort();
    // The odd name begins with a quote character, which sorts before the letters, so it comes
    // first.
    QCOMPARE(tables, (QStringList{name, "items"}));
}

// Follows a subscription from its start to its end: a change is reported with table, source and
// row id, a table without a subscription stays silent, and subscribing or unsubscribing twice
// fails with a warning.
void TestServices::notifications()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY)", "CREATE TABLE other (id INTEGER PRIMARY KEY)"}));
    QSqlDriver *driver = db.driver();
    QStringList received; // "table|source|row id"
    // The signal is overloaded, so QOverload picks the form with source and payload.
    connect(driver, QOverload<const QString &, QSqlDriver::NotificationSource, const QVariant &>::of(
                        &QSqlDriver::notification),
            this, [&received](const QString &name, QSqlDriver::NotificationSource source, const QVariant &payload) {
                received.append(QStringLiteral("%1|%2|%3").arg(name).arg(int(source)).arg(payload.toLongLong()));
                QCOMPARE(payload.userType(), int(QMetaType::LongLong));
            });

    QVERIFY(driver->subscribeToNotification("items"));
    // The expected warning must be announced before the call that prints it, and the test fails if
    // it does not appear.
    QTest::ignoreMessage(QtWarningMsg, "VaultBaseDriver::subscribeToNotification: Already subscribing to 'items'.");
    QVERIFY(!driver->subscribeToNotification("items"));
    QCOMPARE(driver->subscribedToNotifications(), QStringList{"items"});

    QVERIFY(run(db, {"INSERT INTO items VALUES (7)", "INSERT INTO other VALUES (1)"}));
    // Reported later, from the event loop, not from inside SQLite.
    QCOMPARE(received, QStringList());
    const QString unknownSource = QString::number(int(QSqlDriver::UnknownSource));
    // QTRY_COMPARE runs the event loop until the list matches or time runs out. The row in other
    // must not show up, since only items is subscribed.
    QTRY_COMPARE(received, QStringList{"items|" + unknownSource + "|7"});

    // After the unsubscription an insert is not reported: the change of a
    // table subscribed afterwards arrives alone.
    QVERIFY(driver->unsubscribeFromNotification("items"));
    QTest::ignoreMessage(QtWarningMsg, "VaultBaseDriver::unsubscribeFromNotification: Not subscribed to 'items'.");
    QVERIFY(!driver->unsubscribeFromNotification("items"));
    received.clear();
    QVERIFY(run(db, {"INSERT INTO items VALUES (8)"}));
    QVERIFY(driver->subscribeToNotification("other"));
    QVERIFY(run(db, {"INSERT INTO other VALUES (2)"}));
    // The insert of row 8 came first, so a report of it would stand in the list beside this one
    // and the comparison would fail.
    QTRY_COMPARE(received, QStringList{"other|" + unknownSource + "|2"});
}

// Closing the connection drops its subscriptions, and opening it again does not bring them back,
// so a client has to subscribe anew after each open. Subscribing while the connection is closed is
// refused with a warning.
void TestServices::notificationsEndWithClose()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY)"}));
    QVERIFY(db.driver()->subscribeToNotification("items"));
    db.close();
    QCOMPARE(db.driver()->subscribedToNotifications(), QStringList());
    QTest::ignoreMessage(QtWarningMsg, "VaultBaseDriver::subscribeToNotification: Database not open.");
    QVERIFY(!db.driver()->subscribeToNotification("items"));
    QVERIFY(db.open());
    QCOMPARE(db.driver()->subscribedToNotifications(), QStringList());
}
