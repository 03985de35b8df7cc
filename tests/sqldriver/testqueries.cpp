/*
 * Drives the SQL driver through QSqlQuery on small fresh databases and pins down what comes back:
 * values, column types, row ids, error texts and codes. Tests with a _data method are run once per
 * row of its table, which carries both the input and the expected outcome. Many checks let SQLite
 * itself describe a stored value, so they see what reached the database and not just what Qt reads
 * back. The helpers of DriverFixture open the database, run setup statements and turn rows into
 * strings with columns joined by '|' and NULL written as such.
 */
#include "testqueries.h"

#include "driverfixture.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimeZone>

#include <malloc.h>

using namespace DriverFixture;

// Qt Test calls this after each test function and after each of its data rows, also when a check
// failed. By then the test's local QSqlDatabase and QSqlQuery objects are destroyed, so no copy
// still holds a connection that is to be removed.
void TestQueries::cleanup()
{
    removeConnections();
}

// The two accepted rows differ from the refused one only in what follows the first statement:
// white space, with or without a semicolon, does not count as a second statement.
void TestQueries::oneStatementPerQuery_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("prepares");
    QTest::newRow("two statements") << "SELECT 1; SELECT 2" << false;
    QTest::newRow("trailing semicolon and spaces") << "SELECT 1;   \n" << true;
    QTest::newRow("trailing spaces") << "SELECT 1   " << true;
}

void TestQueries::oneStatementPerQuery()
{
    QFETCH(QString, statement);
    QFETCH(bool, prepares);
    QSqlDatabase db = openFresh();
    QSqlQuery query(db);
    QCOMPARE(query.prepare(statement), prepares);
    // A row that prepares must also run. The error checks below are only for a refused statement,
    // where the error comes from prepare() and exec() is never called.
    if (prepares) {
        QVERIFY(query.exec());
        return;
    }
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Unable to execute multiple statements at a time"));
    QCOMPARE(query.lastError().type(), QSqlError::StatementError);
    QCOMPARE(query.lastError().nativeErrorCode(), QStringLiteral("21"));
}

// The expected text joins the storage class SQLite reports and the SQL literal it would write for
// the value. Together they tell apart bindings that would print alike, such as the integer 1 and
// the text '1'.
void TestQueries::bindings_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // typeof and quote of the bound value

    const QDate date(2021, 3, 4);
    const QTime time(5, 6, 7, 89);
    QTest::newRow("bool") << QVariant(true) << "integer|1";
    QTest::newRow("int") << QVariant(-5) << "integer|-5";
    // 4000000000 does not fit a signed 32-bit integer, so a binding narrowed to int would come
    // back as a negative number.
    QTest::newRow("uint") << QVariant(4000000000u) << "integer|4000000000";
    QTest::newRow("long long") << QVariant(Q_INT64_C(1099511627776)) << "integer|1099511627776";
    QTest::newRow("double") << QVariant(1.5) << "real|1.5";
    // quote() doubles the apostrophe for the literal; the text that was bound still has one.
    QTest::newRow("text") << QVariant(QStringLiteral("it's")) << "text|'it''s'";
    QTest::newRow("bytes") << QVariant(QByteArray("\x01\xff", 2)) << "blob|X'01FF'";
    QTest::newRow("time") << QVariant(time) << "text|'05:06:07.089'";
    QTest::newRow("UTC date-time") << QVariant(QDateTime(date, time, Qt::UTC))
                                   << "text|'2021-03-04T05:06:07.089Z'";
    // The offset is given in seconds: -(3 * 3600 + 30 * 60) is -12600, which has to appear as
    // -03:30 after the unconverted local time.
    QTest::newRow("offset date-time") << QVariant(QDateTime(date, time, Qt::OffsetFromUTC, -(3 * 3600 + 30 * 60)))
                                      << "text|'2021-03-04T05:06:07.089-03:30'";
    QTest::newRow("zone date-time") << QVariant(QDateTime(date, time, QTimeZone(QByteArray("UTC+05:00"))))
                                    << "text|'2021-03-04T05:06:07.089+05:00'";
    // Local time carries no zone suffix, unlike the UTC, offset and zone rows above, so the result
    // does not depend on the zone of the machine that runs the test.
    QTest::newRow("local date-time") << QVariant(QDateTime(date, time, Qt::LocalTime))
                                     << "text|'2021-03-04T05:06:07.089'";
    QTest::newRow("date as text") << QVariant(date) << "text|'2021-03-04'";
    // SQLite integers are signed 64-bit and end at 9223372036854775807. This value is the largest
    // unsigned one, so as text it keeps its digits.
    QTest::newRow("unsigned 64 bits as text") << QVariant(Q_UINT64_C(18446744073709551615))
                                              << "text|'18446744073709551615'";
    // A null QVariant that has a type and one without a type must both be bound as NULL.
    QTest::newRow("null int") << QVariant(QVariant::Int) << "null|NULL";
    QTest::newRow("invalid") << QVariant() << "null|NULL";
}

void TestQueries::bindings()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    QSqlDatabase db = openFresh();
    QSqlQuery query(db);
    QVERIFY(query.prepare("SELECT typeof(?), quote(?)"));
    // The two placeholders are positional, so the same value is added twice: once for typeof and
    // once for quote.
    query.addBindValue(value);
    query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(query), QStringList{stored});
}

// Null and empty are different values for both strings and byte arrays. The test checks this on
// the way in through SQLite's own functions, and on the way out through the types and null state
// of the QVariants.
void TestQueries::nullAndEmptyValues()
{
    QSqlDatabase db = openFresh();
    // The value column has no declared type, so SQLite applies no conversion and typeof shows the
    // class that was bound.
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY, value)"}));
    QSqlQuery insert(db);
    QVERIFY(insert.prepare("INSERT INTO items (id, value) VALUES (?, ?)"));
    const QVariantList values{QString(), QStringLiteral(""), QByteArray(), QByteArray("")};
    // One prepared statement serves all four values. After each exec() addBindValue starts again
    // at the first placeholder, so each round supplies the id and the value anew.
    for (int i = 0; i < values.size(); ++i) {
        insert.addBindValue(i + 1);
        insert.addBindValue(values.at(i));
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
    QCOMPARE(rows(db, "SELECT id, typeof(value), length(value) FROM items ORDER BY id"),
             (QStringList{"1|null|NULL", "2|text|0", "3|null|NULL", "4|blob|0"}));

    QSqlQuery select(db);
    QVERIFY(select.exec("SELECT value FROM items ORDER BY id"));
    QVERIFY(select.next());
    QVERIFY(select.isNull(0));
    // A NULL read back still has a type: a null QVariant of type QString.
    QCOMPARE(select.value(0).userType(), int(QMetaType::QString));
    QVERIFY(select.next());
    // Comparing strings does not tell a null QString from an empty one, so the null state is
    // checked separately.
    QVERIFY(!select.isNull(0));
    QCOMPARE(select.value(0), QVariant(QStringLiteral("")));
    // Steps over row 3, the NULL from the null byte array, to row 4, the empty blob, which must
    // come back as an empty but not null array.
    QVERIFY(select.next() && select.next());
    QCOMPARE(select.value(0).userType(), int(QMetaType::QByteArray));
    QVERIFY(!select.value(0).toByteArray().isNull());
}

// Binding :id once must fill both of its places, which gives 2 + 2 = 4, and must not shift :other
// to the wrong position.
void TestQueries::namedPlaceholderTwice()
{
    QSqlDatabase db = openFresh();
    QSqlQuery query(db);
    QVERIFY(query.prepare("SELECT :id + :id, :other"));
    query.bindValue(":id", 2);
    query.bindValue(":other", "x");
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(query), QStringList{"4|x"});
}

// Too few values make exec() fail with an error that has no native code, unlike errors that carry
// an SQLite code. The failed attempt must also clear the binding position: the retry adds 1 and 2,
// and a leftover first value would make that three values for two placeholders.
void TestQueries::parameterCountMismatch()
{
    QSqlDatabase db = openFresh();
    QSqlQuery query(db);
    QVERIFY(query.prepare("SELECT ?, ?"));
    query.addBindValue(1);
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Parameter count mismatch"));
    QCOMPARE(query.lastError().type(), QSqlError::StatementError);
    QCOMPARE(query.lastError().nativeErrorCode(), QString());

    // The statement stays prepared.
    query.addBindValue(1);
    query.addBindValue(2);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(query), QStringList{"1|2"});
}

void TestQueries::boundValuesOutliveRebinding_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("text");
    QTest::newRow("blob") << "UTF-8" << false;
    // Text is not copied either when the database keeps UTF-16.
    QTest::newRow("text in a UTF-16 database") << "UTF-16le" << true;
}

void TestQueries::boundValuesOutliveRebinding()
{
    QFETCH(QString, encoding);
    QFETCH(bool, text);
    QSqlDatabase db = openFresh();
    // The encoding has to be set before the first table is created, because SQLite fixes it once
    // the database has content.
    QVERIFY(run(db, {QStringLiteral("PRAGMA encoding = '%1'").arg(encoding),
                     "CREATE TABLE items (id INTEGER PRIMARY KEY)",
                     "INSERT INTO items (id) VALUES (1), (2), (3)"}));

    // A large value lives in memory of its own, which goes back to the system
    // as soon as it is freed (the fixed threshold keeps the allocator from
    // moving such blocks into its heap), so a binding that outlives its value
    // reads unmapped memory. Nothing but the query holds this value.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // 4 << 20 is 4194304 elements, above the threshold of 1048576 bytes for the blob and twice as
    // many bytes again for the UTF-16 string.
    const int size = 4 << 20;
    QVariant value = text ? QVariant(QString(size, QLatin1Char('a'))) : QVariant(QByteArray(size, 'a'));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Both columns depend on the row, so every step reads the bound value again.
    QVERIFY(query.prepare("SELECT length(:v) + id, substr(:v, id, 2) FROM items ORDER BY id"));
    query.bindValue(":v", value);
    // Qt's strings and byte arrays share their data, so this local reference would keep the block
    // alive and hide a binding that does not hold its own.
    value = QVariant();
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    // Rebinding while rows are still to come must not pull the value from
    // under the running statement.
    query.bindValue(":v", text ? QVariant(QStringLiteral("b")) : QVariant(QByteArray("b")));
    QStringList later;
    while (query.next())
        later.append(query.value(0).toString() + '|' + query.value(1).toString());
    // Rows 2 and 3 must still see the first value: length 4194304 plus the id, and two letters a.
    // With the rebound "b", row 2 would give 1 + 2 = 3 and an empty second column.
    QCOMPARE(later, (QStringList{QStringLiteral("%1|aa").arg(size + 2), QStringLiteral("%1|aa").arg(size + 3)}));
}

// Values take their type from the stored value: an integer arrives as 64-bit and a NULL as a null
// QString. The blob begins with a zero byte, so it is complete only if its length is used and not
// a terminator.
void TestQueries::columnValues()
{
    QSqlDatabase db = openFresh();
    QSqlQuery query(db);
    QVERIFY(query.exec("SELECT 2.7, 7, NULL, x'00ff', 'text'"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0), QVariant(2.7));
    QCOMPARE(query.value(1).userType(), int(QMetaType::LongLong));
    QCOMPARE(query.value(1).toLongLong(), 7);
    QVERIFY(query.isNull(2));
    QCOMPARE(query.value(2).userType(), int(QMetaType::QString));
    QCOMPARE(query.value(3), QVariant(QByteArray("\x00\xff", 2)));
    QCOMPARE(query.value(4), QVariant(QStringLiteral("text")));

    // The policy changes only how reals are returned. 2.7 is cut to 2 and not rounded to 3 under
    // both integer policies, while the integer 7 stays a LongLong under each of them.
    const QList<QPair<QSql::NumericalPrecisionPolicy, QVariant>> policies{
        {QSql::LowPrecisionInt32, QVariant(2)},
        {QSql::LowPrecisionInt64, QVariant(qint64(2))},
        {QSql::HighPrecision, QVariant(2.7)},
    };
    for (const auto &policy : policies) {
        QSqlQuery typed(db);
        typed.setNumericalPrecisionPolicy(policy.first);
        QVERIFY(typed.exec("SELECT 2.7, 7"));
        QVERIFY(typed.next());
        QCOMPARE(typed.value(0), policy.second);
        QCOMPARE(typed.value(1).userType(), int(QMetaType::LongLong));
    }
}

void TestQueries::recordsAndRowIds()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, price REAL, data BLOB, flag BOOLEAN)"}));

    QSqlQuery query(db);
    // WHERE 0 yields no rows, so the types in the record can only come from the declared column
    // types. The alias replaces the field name, but the field still names its table.
    QVERIFY(query.exec("SELECT id, name AS \"label\", price, data, flag FROM items WHERE 0"));
    QVERIFY(query.isSelect());
    QVERIFY(!query.next());
    const QSqlRecord record = query.record();
    QCOMPARE(record.count(), 5);
    QCOMPARE(record.fieldName(1), QStringLiteral("label"));
    QCOMPARE(record.field(1).tableName(), QStringLiteral("items"));
    const QList<QVariant::Type> types{QVariant::Int, QVariant::String, QVariant::Double,
                                      QVariant::ByteArray, QVariant::Bool};
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(record.field(i).type(), types.at(i));
    // The driver does not report a row count for a query, and size() is -1 for the inserts below
    // too.
    QCOMPARE(query.size(), -1);

    QSqlQuery insert(db);
    QVERIFY(!insert.lastInsertId().isValid());
    QVERIFY(insert.exec("INSERT INTO items (id, name) VALUES (41, 'x')"));
    // Without an explicit id SQLite takes the largest existing one plus 1, so the row after 41
    // gets 42. The affected count covers this last statement, not both inserts.
    QVERIFY(insert.exec("INSERT INTO items (name) VALUES ('y')"));
    QVERIFY(!insert.isSelect());
    QVERIFY(insert.record().isEmpty());
    QCOMPARE(insert.lastInsertId(), QVariant(qint64(42)));
    QCOMPARE(insert.numRowsAffected(), 1);
    QCOMPARE(insert.size(), -1);

    // Without declared types the column types follow the first row's values.
    QVERIFY(query.exec("SELECT 1, 'a', NULL"));
    QCOMPARE(query.record().field(0).type(), QVariant::Int);
    QCOMPARE(query.record().field(1).type(), QVariant::String);
    QCOMPARE(query.record().field(2).type(), QVariant::Invalid);
}

// Subject and pattern are SQL expressions put into the statement as they are, so text rows bring
// their own quotes and the NULL row can do without them.
void TestQueries::regexp_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("result");
    QTest::newRow("matches anywhere") << "'abc'" << "'b'" << "1";
    QTest::newRow("case-sensitive") << "'abc'" << "'B'" << "0";
    QTest::newRow("anchored") << "'abc'" << "'^b'" << "0";
    QTest::newRow("groups without capture") << "'abab'" << "'^(ab)+$'" << "1";
    // The subject equals the pattern, so 0 shows that a broken pattern matches nothing, without
    // falling back to a plain text comparison and without an error.
    QTest::newRow("pattern that does not compile") << "'a(b'" << "'a(b'" << "0";
    QTest::newRow("NULL subject reads as empty text") << "NULL" << "'^$'" << "1";
    // The dot has to stand for one Cyrillic letter, which takes two bytes in UTF-8, so matching
    // byte by byte would fail here.
    QTest::newRow("unicode") << "'\u0436\u0443\u043a'" << "'^\u0436.\u043a$'" << "1";
}

void TestQueries::regexp()
{
    QFETCH(QString, subject);
    QFETCH(QString, pattern);
    QFETCH(QString, result);
    QSqlDatabase db = openFresh("QSQLITE_ENABLE_REGEXP");
    QCOMPARE(rows(db, QStringLiteral("SELECT %1 REGEXP %2").arg(subject, pattern)), QStringList{result});
}

// SQLite parses the REGEXP operator but leaves its function to the application, so without the
// connect option the statement must fail with SQLite's own message.
void TestQueries::regexpOnlyOnRequest()
{
    QSqlDatabase db = openFresh();
    QSqlQuery query(db);
    QVERIFY(!query.exec("SELECT 'a' REGEXP 'a'"));
    QCOMPARE(query.lastError().databaseText(), QStringLiteral("no such function: REGEXP"));
}

void TestQueries::regexpCacheEviction()
{
    // More patterns than the cache holds, used over and over: each must still
    // give its own answer once it has been dropped and compiled again.
    QSqlDatabase db = openFresh("QSQLITE_ENABLE_REGEXP=3");
    // The recursion counts from 0 to 29 and stores the 30 words w0 to w29.
    QVERIFY(run(db, {"CREATE TABLE words (word TEXT)",
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29) "
                     "INSERT INTO words SELECT 'w' || i FROM n"}));
    // The join tests 30 * 30 = 900 pairs. The anchors let a word match only itself, since
    // otherwise the pattern w1 would also match w10 to w19. A wrong pattern taken from the cache
    // would change the count of 30.
    QCOMPARE(rows(db, "SELECT count(*) FROM words a JOIN words b ON a.word REGEXP ('^' || b.word || '$')"),
             QStringList{"30"});
}

// Each placeholder is bound to a list, and row n of the batch takes element n of each list. A null
// string in a list is stored as NULL, as in a single exec().
void TestQueries::batch()
{
    QSqlDatabase db = openFresh();
    QVERIFY(run(db, {"CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)"}));
    QSqlQuery query(db);
    QVERIFY(query.prepare("INSERT INTO items (id, name) VALUES (:id, :name)"));
    const QVariantList ids{1, 2, 3};
    const QVariantList names{"a", "b", QString()};
    query.bindValue(":id", ids);
    query.bindValue(":name", names);
    QVERIFY2(query.execBatch(), qPrintable(query.lastError().text()));
    QCOMPARE(rows(db, "SELECT id, name FROM items ORDER BY id"), (QStringList{"1|a", "2|b", "3|NULL"}));
    // The lists stay bound.
    QCOMPARE(query.boundValue(":id"), QVariant(ids));

    // Lists of different lengths are refused before anything is written.
    query.bindValue(":id", QVariantList{4, 5});
    query.bindValue(":name", QVariantList{"d"});
    QVERIFY(!query.execBatch());
    QCOMPARE(query.lastError().driverText(), QStringLiteral("Parameter count mismatch"));
    QCOMPARE(rows(db, "SELECT count(*) FROM items"), QStringList{"3"});

}

// The prepares column says at which stage the failure is expected. A syntax error is found by
// prepare() and is a statement error; the other two rows prepare well and fail when exec() fetches
// the first row, which the driver reports as a connection error.
void TestQueries::errors_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("prepares");
    QTest::addColumn<QString>("driverText");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("databaseText");

    QTest::newRow("syntax error") << QStringList() << "SELEC 1" << false << "Unable to execute statement"
                                  << int(QSqlError::StatementError) << "1" << "near \"SELEC\": syntax error";
    QTest::newRow("constraint at the first step")
        << QStringList{"CREATE TABLE items (id INTEGER PRIMARY KEY)", "INSERT INTO items VALUES (1)"}
        << "INSERT INTO items VALUES (1)" << true << "Unable to fetch row" << int(QSqlError::ConnectionError)
        << "19" << "UNIQUE constraint failed: items.id";
    // The expression is the smallest 64-bit integer, whose absolute value is one more than the
    // largest, so abs() fails only when it is evaluated.
    QTest::newRow("error at the first step")
        << QStringList() << "SELECT abs(-9223372036854775807 - 1)" << true << "Unable to fetch row"
        << int(QSqlError::ConnectionError) << "1" << "integer overflow";
}

void TestQueries::errors()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, statement);
    QFETCH(bool, prepares);
    QFETCH(QString, driverText);
    QFETCH(int, type);
    QFETCH(QString, code);
    QFETCH(QString, databaseText);

    QSqlDatabase db = openFresh();
    QVERIFY(run(db, setup));
    QSqlQuery query(db);
    QCOMPARE(query.prepare(statement), prepares);
    // When prepare() has failed, exec() is skipped so that the checks below see the error of
    // prepare() itself. In both cases the query must end up inactive.
    if (prepares)
        QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), driverText);
    QCOMPARE(int(query.lastError().type()), type);
    QCOMPARE(query.lastError().nativeErrorCode(), code);
    QCOMPARE(query.lastError().databaseText(), databaseText);
    QVERIFY(!query.isActive());
}
